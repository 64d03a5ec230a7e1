/*
 * Converts between UTF-16 and UTF-8 with ICU's macros, one code point at a time, replacing
 * ill-formed input with U+FFFD, and measures zero-terminated UTF-16 strings.
 */
#include "platform/Unicode_strings.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace Platform {

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  // One byte per unit fits pure ASCII; longer output just grows.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    UChar32 c;
    U16_NEXT(text.data(), i, text.size(), c);
    // U16_NEXT hands back a lone surrogate as itself; replacing it keeps the output well-formed
    // UTF-8.
    if (U_IS_SURROGATE(c)) c = 0xFFFD;
    uint8_t bytes[4];
    int32_t n = 0;
    U8_APPEND_UNSAFE(bytes, n, c);  // c is a scalar value: at most 4 bytes
    out.append(reinterpret_cast<const char*>(bytes), n);
  }
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  int32_t length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    // U8_NEXT gives a negative value for an ill-formed sequence.
    if (c < 0) c = 0xFFFD;
    if (U_IS_BMP(c)) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      // A supplementary code point becomes a surrogate pair: U+1F600 becomes D83D DE00.
      out.push_back(U16_LEAD(c));
      out.push_back(U16_TRAIL(c));
    }
  }
  return out;
}

size_t StrLen16(const char16_t* text) {
  if (text == nullptr) return 0;
  return std::char_traits<char16_t>::length(text);
}

}  // namespace Platform
