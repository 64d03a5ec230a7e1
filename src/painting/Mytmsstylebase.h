// The visual style in force. The suite's windows follow one of 13 colour
// styles of their component library; the library names them, here they are
// numbered 0 to 12 in that library's order. A style value may hold any
// byte: colour getters give their "other" colour beyond 12.
#pragma once

#include <cstdint>

namespace Mytmsstylebase {

enum TTMSStyle : uint8_t {
  tms_style_blue,
  tms_style_pink,
  tms_style_olive,
  tms_style_very_light_blue,
  tms_style_light_blue,
  tms_style_blue_and_grey,
  tms_style_blue_and_yellow,
  tms_style_silver_and_yellow,
  tms_style_dark_grey_and_yellow,
  tms_style_mid_grey_and_yellow,
  tms_style_light_grey_and_yellow,
  tms_style_grey_and_green,
  tms_style_grey,
};
inline constexpr int kTMSStyleCount = 13;
static_assert(tms_style_grey == kTMSStyleCount - 1 && sizeof(TTMSStyle) == 1);

// The style in force; tms_style_silver_and_yellow (7) until the host sets it.
extern TTMSStyle GlobalTMSStyle;

}  // namespace Mytmsstylebase
