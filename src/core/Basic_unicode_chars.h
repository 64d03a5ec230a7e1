// The code points that the buffer primitives and the word finder name.
#pragma once

namespace Basic_unicode_chars {

// The replacement for every removed or blanked character.
inline constexpr char16_t space_char = u' ';
// Replaced or collapsed by the cleaning primitives.
inline constexpr char16_t tab_char = u'\t';
inline constexpr char16_t carriage_return_char = u'\r';
inline constexpr char16_t line_feed_char = u'\n';
// Given character-type flags of their own before a search.
inline constexpr char16_t zero_width_joiner = u'\u200D';
inline constexpr char16_t zero_width_non_joiner = u'\u200C';
// Byte-order marks at the head of a 16-bit buffer; the second is what a
// big-endian buffer shows when read as little-endian.
inline constexpr char16_t byte_order_mark = u'\uFEFF';
inline constexpr char16_t reversed_byte_order_mark = u'\uFFFE';

}  // namespace Basic_unicode_chars
