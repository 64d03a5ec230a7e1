// Conversions between the library's UTF-16 strings and UTF-8, for file
// names, terminals and tests. Ill-formed input never raises: an unpaired
// surrogate or a bad UTF-8 sequence becomes U+FFFD.
//
// UTF-16 text is char16_t / std::u16string throughout the library: wchar_t
// is 32 bits on Linux, so wide C routines must never touch UTF-16 data.
#pragma once

#include <string>
#include <string_view>

namespace Platform {

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// Code-unit length of a zero-terminated UTF-16 string; 0 for nullptr.
size_t StrLen16(const char16_t* text);

}  // namespace Platform
