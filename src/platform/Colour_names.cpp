/*
 * Converts colour values to and from the class library's text form through one table of value and
 * name pairs, searched linearly in both directions. ColorToString returns the first entry whose
 * value matches, otherwise "$" and hex digits. IdentToColor matches names without regard to case.
 * TryStringToColor tries a name first and falls back to integer parsing only when no name matches.
 */
#include "platform/Colour_names.h"

#include <array>
#include <cstdint>

#include "platform/Case_mapping.h"
#include "platform/Number_conversions.h"
#include "platform/System_colours.h"

namespace Platform {

namespace {

struct NamedColour {
  TColor colour;
  const char16_t* name;
};

// Sets the top byte on the index, so System(5) is 0xFF000005; the header describes these as the
// system colours.
constexpr TColor System(int index) { return static_cast<TColor>(0xFF000000u | index); }

// In the platform's order: what a value maps back to is its first name.
constexpr std::array<NamedColour, 52> kNames = {{
    {0x000000, u"clBlack"},
    {0x000080, u"clMaroon"},
    {0x008000, u"clGreen"},
    {0x008080, u"clOlive"},
    {0x800000, u"clNavy"},
    {0x800080, u"clPurple"},
    {0x808000, u"clTeal"},
    {0x808080, u"clGray"},
    {0xC0C0C0, u"clSilver"},
    {0x0000FF, u"clRed"},
    {0x00FF00, u"clLime"},
    {0x00FFFF, u"clYellow"},
    {0xFF0000, u"clBlue"},
    {0xFF00FF, u"clFuchsia"},
    {0xFFFF00, u"clAqua"},
    {0xFFFFFF, u"clWhite"},
    {0xC0DCC0, u"clMoneyGreen"},
    {0xF0CAA6, u"clSkyBlue"},
    {0xF0FBFF, u"clCream"},
    {0xA4A0A0, u"clMedGray"},
    {0x1FFFFFFF, u"clNone"},
    {0x20000000, u"clDefault"},
    {System(0), u"clScrollBar"},
    {System(1), u"clBackground"},
    {System(2), u"clActiveCaption"},
    {System(3), u"clInactiveCaption"},
    {System(4), u"clMenu"},
    {System(5), u"clWindow"},
    {System(6), u"clWindowFrame"},
    {System(7), u"clMenuText"},
    {System(8), u"clWindowText"},
    {System(9), u"clCaptionText"},
    {System(10), u"clActiveBorder"},
    {System(11), u"clInactiveBorder"},
    {System(12), u"clAppWorkSpace"},
    {System(13), u"clHighlight"},
    {System(14), u"clHighlightText"},
    {System(15), u"clBtnFace"},
    {System(16), u"clBtnShadow"},
    {System(17), u"clGrayText"},
    {System(18), u"clBtnText"},
    {System(19), u"clInactiveCaptionText"},
    {System(20), u"clBtnHighlight"},
    {System(21), u"cl3DDkShadow"},
    {System(22), u"cl3DLight"},
    {System(23), u"clInfoText"},
    {System(24), u"clInfoBk"},
    {System(26), u"clHotLight"},
    {System(27), u"clGradientActiveCaption"},
    {System(28), u"clGradientInactiveCaption"},
    {System(29), u"clMenuHighlight"},
    {System(30), u"clMenuBar"},
}};

}  // namespace

// A value with no table entry, such as 0x123456, comes out as "$00123456".
std::u16string ColorToString(TColor colour) {
  for (const NamedColour& n : kNames)
    if (n.colour == colour) return n.name;
  // The cast formats the colour from its unsigned 32-bit pattern rather than as a signed int.
  return u"$" + IntToHex(static_cast<uint32_t>(colour), 8);
}

// The first case-insensitive match wins, and colour is written only on a match.
bool IdentToColor(std::u16string_view name, TColor& colour) {
  for (const NamedColour& n : kNames) {
    if (EqualIgnoringCase(name, n.name)) {
      colour = n.colour;
      return true;
    }
  }
  return false;
}

bool TryStringToColor(std::u16string_view text, TColor& colour) {
  // Names come first, so "clRed" never reaches the integer parser.
  if (IdentToColor(text, colour)) return true;
  int32_t value = 0;
  if (!TryStrToInt(text, value)) return false;
  // Any 32-bit integer is accepted, including values that have no name in the table.
  colour = value;
  return true;
}

}  // namespace Platform
