// Character escapes that let users type characters by number in settings and
// search words:
//   "{CHR(" number ")}"  the number in decimal, or in hexadecimal as "x1F",
//                        "1FH" or "$1F" (the "{CHR(" is found without regard
//                        to case);
//   "#" hex-marks digits [";"]  one or more of X x $ H h, then hexadecimal
//                        digits, and an optional ";" that belongs to the escape;
//   "#" digits           ASCII decimal digits.
// A code converts when it names a Unicode code point (0 to 0x10FFFF); one
// above 0xFFFF becomes a surrogate pair. An escape that does not convert is
// left as it stands. Escapes are read once, from left to right: a character
// that an escape produced is never read as the start of another escape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace My_string_functions {

// Whole texts.

// Writes every character whose code is below threshold as "{CHR(" + decimal
// code + ")}", and so also every "#" that starts an escape and every "{"
// that starts "{CHR(" (in any case): the reader gives the text back.
std::u16string VTFormattedWorkStringToReadableString(std::u16string_view text, int32_t threshold);

// Replaces every "{CHR(...)}" and "#" escape by its character, yielding to
// the host once per escape examined.
std::u16string VTFormattedReadableStringToWorkString(std::u16string_view text);

// Single escapes, for routines that read them in their own way.

enum class ChrNumberForms { kDecimalOnly, kAnyBase };

// One escape read at a position: its length in code units and its code.
struct EscapeRead {
  size_t length = 0;  // 0: no convertible escape starts here
  char32_t code = 0;
};

// The "{CHR(...)}" escape starting at text[at], if it converts.
EscapeRead ReadChrEscape(std::u16string_view text, size_t at, ChrNumberForms forms);
// The "#" escape starting at text[at], if it converts.
EscapeRead ReadHashEscape(std::u16string_view text, size_t at);

// Replaces escapes from the left as described above ("{CHR(" numbers read in
// the given forms). Returns the last code converted, or -1 when none was.
int32_t ReplaceCharacterEscapes(std::u16string& text, ChrNumberForms forms);

// Hexadecimal notations: upper-cases text; a leading "X" becomes "$"; a
// trailing "H" is removed and "$" put in front. "x1f" and "1fh" give "$1F".
std::u16string BracedNumberStrToDigitalformat(std::u16string_view text);

}  // namespace My_string_functions
