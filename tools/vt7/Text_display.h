// Text as lines show it: the units of a chunk without markup and inserted
// markers, white space as single spaces, and the terminal columns that
// characters take (two for wide East Asian characters, none for marks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Corpus_input.h"

namespace vt7 {

int32_t Columns(char32_t c);
int32_t ColumnsOf(std::string_view utf8);

// Whether chunk position p is shown (not markup, not a marker).
bool IsShown(const TTextChunk& chunk, size_t p);

// Appends units [from, to) as shown to out.
void AppendShown(const TTextChunk& chunk, size_t from, size_t to, std::u16string& out);
// The position from which units up to `end` fill about `columns` columns.
size_t StartForColumns(const TTextChunk& chunk, size_t end, int32_t columns);
// The position up to which units from `start` fill about `columns` columns.
size_t EndForColumns(const TTextChunk& chunk, size_t start, int32_t columns);

// The last `columns` columns of text, padded on the left with spaces; the
// first `columns` columns, padded on the right when pad is set.
std::string RightAligned(std::string_view utf8, int32_t columns);
std::string LeftAligned(std::string_view utf8, int32_t columns, bool pad);

}  // namespace vt7
