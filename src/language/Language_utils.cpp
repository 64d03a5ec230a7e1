/*
 * Maps any integer to one of five fixed colour rows, or to a text colour, by its remainder mod 5.
 * The bold variant reuses the same row.
 */
#include "language/Language_utils.h"

#include <array>

#include "painting/Mytmsstylebase.h"
#include "painting/Tms_utils.h"

namespace Language_utils {

namespace {

constexpr std::array<My_types_mini::TMyCanvasColourRec, 5> kSchemes = {{
    {{0xFFFFFF, 0x006400, 0x006400, 0xFFFFFF}},
    {{0xF0FBFF, 0x8B0000, 0x8B0000, 0xF0FBFF}},
    {{0xFFFFFF, 0xFFFFFF, 0x800080, 0x800080}},
    {{0xF0FBFF, 0x000080, 0x000080, 0xF0FBFF}},
    {{0xFFFFFF, 0x800000, 0x800000, 0xFFFFFF}},
}};

constexpr std::array<TColour, 5> kTextColours = {0, 0xFF0000, 0x006400, 0x8B0000, 0xD30094};

// Worked cases: 7 gives row 2, and -3 gives a remainder of -3 and so row 4, as does every negative
// remainder.
int32_t RowOf(int32_t n) {
  const int32_t remainder = n % 5;
  return remainder < 0 ? 4 : remainder;
}

}  // namespace

My_types_mini::TMyCanvasColourRec SearchFoundColoursFromNumber(int32_t n) {
  return kSchemes[RowOf(n)];
}

My_types_mini::TMyCanvasColourRecAndTypeface SearchFoundColoursAndFontStyleFromNumber(int32_t n) {
  using My_types_mini::TMy_typeface;
  return {SearchFoundColoursFromNumber(n), {TMy_typeface::tf_bold}, {TMy_typeface::tf_bold}, {}};
}

TColour TextColourFromNumber(int32_t n) {
  const int32_t remainder = n % 5;
  // Slot 0 of kTextColours is never read, because a remainder of 0 or below takes the style's
  // colour instead. For example, n = 6 reads slot 1.
  if (remainder <= 0) return Tms_utils::GetABaseTMSTextColour(Mytmsstylebase::GlobalTMSStyle);
  return kTextColours[remainder];
}

}  // namespace Language_utils
