// Colour texts as the platform's class library writes them in settings and
// form files: the constant name of a named colour ("clRed", "clMoneyGreen",
// "clBtnFace", ...), otherwise "$" and eight upper-case hexadecimal digits
// of the 0x00BBGGRR value. Names compare without regard to case.
//
// Named colours: the 16 basic ones (clBlack .. clWhite), clMoneyGreen,
// clSkyBlue, clCream, clMedGray, clNone (0x1FFFFFFF), clDefault
// (0x20000000) and the system colours 0xFF000000 + index (clScrollBar 0 ..
// clMenuBar 30).
#pragma once

#include <string>
#include <string_view>

#include "platform/Canvas.h"

namespace Platform {

// The colour's constant name, else "$" + eight hexadecimal digits.
std::u16string ColorToString(TColor colour);
// A constant name; false (colour untouched) for any other text.
bool IdentToColor(std::u16string_view name, TColor& colour);
// A constant name, or a 32-bit integer as TryStrToInt reads it ("$0000FF",
// "255"). False, colour untouched, for anything else.
bool TryStringToColor(std::u16string_view text, TColor& colour);

}  // namespace Platform
