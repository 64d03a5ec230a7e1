// Character classes shared by the sentence and word routines. Text is UTF-16
// and positions stay in code units, but every class is decided on the code
// point a unit belongs to: both halves of a surrogate pair answer for the
// character they encode, so a letter beyond U+FFFF is a letter. An unpaired
// surrogate is classified as itself (category Cs).
//
// A letter is any of Lu Ll Lt Lm Lo; a digit is Nd; a mark is Mn Mc Me.
// A word character is a letter, a digit or a mark: vowel signs and viramas
// of Indic scripts, Hebrew points and Arabic harakat belong to the word they
// stand in.
#pragma once

#include <unicode/uchar.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace My_string_functions::internal {

// 65,536 general categories, one per BMP code point, built once.
const uint8_t* BuildBmpCategories();

// The general category (a UCharCategory value) of a code point.
inline uint8_t CategoryOf(char32_t c) {
  static const uint8_t* const bmp = BuildBmpCategories();
  return c <= 0xFFFF ? bmp[c] : static_cast<uint8_t>(u_charType(static_cast<UChar32>(c)));
}

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The code point that text[i] belongs to. Requires: i < text.size().
inline char32_t CodePointAt(std::u16string_view text, size_t i) {
  const char16_t c = text[i];
  if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
    return 0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00);
  if (IsLowSurrogate(c) && i > 0 && IsHighSurrogate(text[i - 1]))
    return 0x10000 + ((char32_t{text[i - 1]} - 0xD800) << 10) + (c - 0xDC00);
  return c;
}

// Units taken by the code point that starts at text[i] (1 or 2).
inline size_t UnitsAt(std::u16string_view text, size_t i) {
  return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
}

inline bool IsLetterCategory(uint8_t k) {
  return k >= U_UPPERCASE_LETTER && k <= U_OTHER_LETTER;  // Lu Ll Lt Lm Lo
}
inline bool IsMarkCategory(uint8_t k) {
  return k >= U_NON_SPACING_MARK && k <= U_COMBINING_SPACING_MARK;  // Mn Me Mc
}
inline bool IsLetter(char32_t c) { return IsLetterCategory(CategoryOf(c)); }
inline bool IsDecimalDigit(char32_t c) { return CategoryOf(c) == U_DECIMAL_DIGIT_NUMBER; }
inline bool IsLetterOrDigit(char32_t c) {
  const uint8_t k = CategoryOf(c);
  return IsLetterCategory(k) || k == U_DECIMAL_DIGIT_NUMBER;
}
inline bool IsWordChar(char32_t c) {
  const uint8_t k = CategoryOf(c);
  return IsLetterCategory(k) || k == U_DECIMAL_DIGIT_NUMBER || IsMarkCategory(k);
}
inline bool IsLowerCase(char32_t c) { return CategoryOf(c) == U_LOWERCASE_LETTER; }
inline bool IsUpperCase(char32_t c) { return CategoryOf(c) == U_UPPERCASE_LETTER; }

// Spaces and controls that trimming removes: code units up to U+0020 and
// the separators (Zs Zl Zp) and controls (Cc) beyond, such as U+00A0 and the
// ideographic space U+3000.
inline bool IsTrimmable(char16_t c) {
  if (c <= 0x20) return true;
  const uint8_t k = CategoryOf(c);
  return k == U_SPACE_SEPARATOR || k == U_LINE_SEPARATOR || k == U_PARAGRAPH_SEPARATOR ||
         k == U_CONTROL_CHAR;
}

inline std::u16string_view Trimmed(std::u16string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsTrimmable(text[first])) ++first;
  while (last > first && IsTrimmable(text[last - 1])) --last;
  return text.substr(first, last - first);
}

}  // namespace My_string_functions::internal
