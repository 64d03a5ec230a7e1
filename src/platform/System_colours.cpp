/*
 * Turns a colour into a plain RGB value: a colour with every bit of its high byte set is looked up
 * by its low three bytes in a fixed table of 31 entries, and any other colour simply loses its
 * high byte.
 */
#include "platform/System_colours.h"

#include <array>

namespace Platform {

namespace {
// COLOR_SCROLLBAR (0) to COLOR_MENUBAR (30), as 0x00BBGGRR.
constexpr std::array<TColor, 31> kDefaultScheme = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,
};
}  // namespace

TColor ColorToRGB(TColor colour) {
  // All eight high bits must be set, so 0x01123456 counts as a plain colour and gives 0x123456.
  if ((colour & kSystemColourBit) == kSystemColourBit) {
    const uint32_t index = static_cast<uint32_t>(colour) & 0x00FFFFFF;
    return index < kDefaultScheme.size() ? kDefaultScheme[index] : 0;
  }
  return colour & 0x00FFFFFF;
}

}  // namespace Platform
