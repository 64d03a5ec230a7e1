// Conversions through which texts enter and leave the library: UTF-16 to
// and from 8-bit code pages (by code page number or by locale), copies
// into the two shared 256-unit buffers, precomposition, CR LF line ends,
// and appending lines to text files in UTF-16 or in the default code page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace My_string_functions {

// Line ends.
// s with CR LF line ends: a CR goes before every LF that has none, and a
// LF after every CR followed by something other than LF (a CR that ends s
// stays alone). added is the number of units inserted. Yields once per
// unit.
std::u16string UnixStringToWindowsStringW(int32_t& added, std::u16string_view s);
std::string UnixStringToWindowsString(int32_t& added, std::string_view s);

}  // namespace My_string_functions
