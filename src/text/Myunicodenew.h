// Null-terminated copies, small scans and fills over UTF-16 text, and the
// recognisers of the escape characters of typed search text.
//
// Every New... routine returns a fresh copy that the caller owns; the
// Delete... routines free one early and leave the pointer null.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Myunicodenew {

// Owned null-terminated copies.
std::unique_ptr<char[]> NewPAnsichar(std::string_view s);
std::unique_ptr<char16_t[]> NewPWideChar(std::u16string_view s);
// Count units plus a terminating zero. The copy stops at s's own
// terminator, the rest is zero. nullptr for a null source; a count below 0
// counts as 0.
std::unique_ptr<char[]> NewLenPAnsichar(const char* s, int32_t count);
std::unique_ptr<char16_t[]> NewLenPWidechar(const char16_t* s, int32_t count);
// At most max units of the zero-terminated s, then a zero; nullptr for a
// null source.
std::unique_ptr<char[]> StrNewLen(const char* s, int32_t max);
std::unique_ptr<char16_t[]> StrNewWLen(const char16_t* s, int32_t max);
void DeletePAnsichar(std::unique_ptr<char[]>& p);
void DeletePWideChar(std::unique_ptr<char16_t[]>& p);

// Scans and fills.
// The first 1-based position at or after from (below 1 counts as 1)
// holding ch; 0 when there is none.
int32_t StrScanIndex(std::u16string_view s, char16_t ch, int32_t from);
// s with every tab replaced by n spaces (none for n below 1).
std::u16string ExpandTabbedWideString(std::u16string_view s, int32_t n);
// Fills byte_count / 2 units with ch. Requires: buffer holds that many.
void FillWChar(char16_t* buffer, int32_t byte_count, char16_t ch);

// The 4-byte checksum of a buffer: the byte_count / 4 whole little-endian
// 32-bit words summed with wrap-around.
uint32_t CheckSumOfABufferful(const void* buffer, int32_t byte_count);

// Escape characters of typed search text.
inline bool IsHashSymbol(char16_t ch) { return ch == 0x001B; }
inline bool IsHashOrBrace(char16_t ch) { return ch == u'#' || ch == u'{'; }

}  // namespace Myunicodenew
