// Small buffer routines of the finder's unit: an integer scan, a character
// replacement and the removal of one character from a buffer. (The word
// finder of this unit lives in search/.)
//
// Buffers are a pointer and a length in elements; a length of 0 or below
// means an empty buffer. Nothing allocates or raises.
#pragma once

#include <cstdint>

namespace Bare_assemb3 {

// The 1-based position of the first element equal to value, or 0 when it is
// absent (or count is 0, or values is nullptr).
int ScanForInt(int32_t value, const int32_t* values, int count) noexcept;

// Every occurrence of old_char becomes new_char, in place.
void ReplaceChar1ByChar2W(char16_t* buffer, char16_t old_char, char16_t new_char,
                          int length) noexcept;

// Removes every occurrence of c and closes the gaps; writes a terminating
// zero after the last kept character (nothing at all for length 0) and
// returns the new length. Requires: room for one character beyond length.
int RemoveCharA(char* buffer, char c, int length) noexcept;
int RemoveCharW(char16_t* buffer, char16_t c, int length) noexcept;

}  // namespace Bare_assemb3
