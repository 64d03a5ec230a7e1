// Null-terminated copies, small scans and fills over UTF-16 text, and the
// recognisers of the escape characters of typed search text.
//
// Every New... routine returns a fresh copy that the caller owns; the
// Delete... routines free one early and leave the pointer null.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Basic_types.h"
#include "platform/Canvas.h"
#include "platform/Geometry.h"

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

// Search-word text buffers (Wdef::search_word_type32: 81 units).
// Zero-fills the buffer and copies at most 80 units of s, never ending
// inside a surrogate pair.
void StringToSearch_word_type32(std::u16string_view s, Basic_types::eightywidechar& buffer);
// The text up to the buffer's first zero.
std::u16string Search_word_type32ToString(const Basic_types::eightywidechar& buffer);

// Escape characters of typed search text.
inline bool IsHashSymbol(char16_t ch) { return ch == 0x001B; }
inline bool IsHashOrBrace(char16_t ch) { return ch == u'#' || ch == u'{'; }
// Replaces, from the left, each "{CHR(" decimal number ")}" and each "#"
// escape by its character (see My_string_functions_escapes.h); returns the
// last code converted, or -1 when none was.
int32_t MyFormatValidNumberStr(std::u16string& s);

// Measuring text.
// The extent of the first count units of s (all of them when count is
// larger) in the canvas's font; false, with a zero size, for a count below
// 1, a null canvas, or a canvas that cannot measure.
bool GetTextExtentW(Platform::TCanvas* dc, std::u16string_view s, int32_t count,
                    Platform::TSize& size);
// How much of a text fits in max_extent pixels: fit receives the number of
// units that fit and dx[i] (when dx is not null) the extent of the first
// i + 1 units; size the extent of the whole text. False when the canvas
// cannot measure. Requires: dx holds text.size() entries.
using TGetTextExtentExPointWFunc =
    std::function<bool(Platform::TCanvas* dc, std::u16string_view text, int32_t max_extent,
                       int32_t* fit, int32_t* dx, Platform::TSize& size)>;
// Set when the library loads to a routine that measures through the canvas;
// a host may install the platform's own.
extern TGetTextExtentExPointWFunc GetTextExtentExPointW;

}  // namespace Myunicodenew
