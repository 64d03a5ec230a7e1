// Colour schemes by number: the tools tell search words and languages apart
// by cycling through five colour sets. N selects row N mod 5 (the truncating
// remainder); a negative remainder takes the last row.
#pragma once

#include <cstdint>

#include "settings/My_types_mini_colours.h"

namespace Language_utils {

using My_types_mini::TColour;

// Text, selected text, background, selected background of the row.
My_types_mini::TMyCanvasColourRec SearchFoundColoursFromNumber(int32_t n);
// The same, bold both by default and when highlighted.
My_types_mini::TMyCanvasColourRecAndTypeface SearchFoundColoursAndFontStyleFromNumber(int32_t n);
// 0xFF0000, 0x006400, 0x8B0000, 0xD30094 for remainders 1 to 4; the base
// text colour of the style in force for 0 and negative remainders.
TColour TextColourFromNumber(int32_t n);

}  // namespace Language_utils
