// Text as lines show it: typed units without markup and inserted segment
// markers, white space as single spaces, and the terminal columns that
// characters take (two for wide East Asian characters, none for marks).
//
// The routines read the units and the type array a caller holds (as
// Text_segmenting builds them); they keep nothing and touch no
// process-wide state, so any thread may call them. Ill-formed UTF-8 is
// read without going past its end (a cut sequence counts as one
// character).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Text_display {

// Columns.
int32_t Columns(char32_t c);
int32_t ColumnsOf(std::string_view utf8);

// Typed text: units[p] with type types[p].
// Whether a unit of this type is shown (not markup, not a marker).
bool IsShown(uint16_t type);
// Appends units [from, to) as shown to out.
void AppendShown(const char16_t* units, const uint16_t* types, size_t from, size_t to,
                 std::u16string& out);
// The same in UTF-8: the bytes Platform::ToUtf8 gives for what AppendShown
// appends (a lone surrogate becomes U+FFFD), without the UTF-16 string.
void AppendShownUtf8(const char16_t* units, const uint16_t* types, size_t from, size_t to,
                     std::string& out);
// The position from which units up to `end` fill about `columns` columns.
size_t StartForColumns(const char16_t* units, const uint16_t* types, size_t end, int32_t columns);
// The position up to which units from `start` fill about `columns` columns;
// at most size.
size_t EndForColumns(const char16_t* units, const uint16_t* types, size_t size, size_t start,
                     int32_t columns);

// Padding for terminals.
// The last `columns` columns of text, padded on the left with spaces; the
// first `columns` columns, padded on the right when pad is set.
std::string RightAligned(std::string_view utf8, int32_t columns);
std::string LeftAligned(std::string_view utf8, int32_t columns, bool pad);

}  // namespace Text_display
