// Numbers as the grids, status lines and settings dialogs show them, and
// back: sizes, p-values, ordinals, zero-padded and digit-only forms, number
// ranges such as "1-3,5,7-9", and the plain character-code encodings used
// when settings are stored. Strings are UTF-16; positions are 1-based.
//
// Ranges are comma-separated items, each a number or two numbers joined by
// "-"; "1-3,5,7-9" is the compact form of 1, 2, 3, 5, 7, 8, 9.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/String_lists.h"

namespace My_string_functions {

// Numbers to text, in the user's locale (Wingenok::UserDefaultFormatSettings).
// x divided by 1000 while above 1000, then with one decimal and "K", "M",
// "G" or "Yikes" for one, two, three or more divisions; without division,
// whole with thousands separators ("1,000", "1.5K", "2.5M").
std::u16string EasiestNRepresentationOfLargeNumber(float x);
// x through the picture "###0,." (thousands) or "###0." followed by
// `decimals` zeros (decimals held to 0 to 18), then "%" when percent is set.
std::u16string FormattedWithDecimals(double x, int32_t decimals, bool thousands, bool percent);
// s with the first "01", then the first "02", and so on to "12", each
// replaced by that month's short name.
std::u16string HumanAbbreviatedNumberListStringToMonths(std::u16string_view s);

// Numbers to text, locale-independent.
// The pattern for an ordinal, chosen by the last digit only: "%dst", "%dnd",
// "%drd" for 1, 2, 3 (so 11 gives "%dst"), else "%dth" (negatives too).
std::u16string OrdinalFormatOf(int32_t n);
// p snapped to 0.05 or to a power of ten from 0.1 to 1e-10 when within a
// ten-thousandth of it, then in fixed notation with 16 decimals, trailing
// zeros removed ("0.05", "0.001", "1.").
std::u16string PValueStr(long double p);
// n with its unit, no space: bytes up to 1,048,576, then whole Kb up to
// 8,388,608, whole Mb up to 8,589,934,592, whole Gb above.
std::u16string ValueToByteStr(uint64_t n);
// The decimal form of value padded on the left with '0' to width
// characters (a minus sign is not moved: -5 in 4 gives "00-5").
std::u16string WithLeftZeros(int32_t width, int32_t value);

// Reading numbers.
// True when s converts to an integer, or when it holds only '%', ',', '.'
// and decimal digits of any script (so "" and "12,5%" are numbers).
bool IsANumber(std::u16string_view s);
// s when it converts to an integer, else its characters '0' to '9'.
std::u16string DigitsOnlyOf(std::u16string_view s);
// The number made of the digits '0' to '9' after the first '[' (through the
// last character); 0 when there is no '[', no such digit, or the number
// does not fit.
int32_t IntegerInsideSquareBrackets(std::u16string_view s);
// The first position at or after from (below 1 counts as 1) holding '0' to
// '9'; -1 when there is none.
int32_t PositionOfNumberInString(std::u16string_view s, int32_t from);
bool ContainsAlphanumCharacter(std::u16string_view s);  // a letter or digit
std::u16string ValueString(std::u16string_view s);      // the text after the first '='
// n as a code unit when below 0x10000, else '?'.
char16_t WideCharFromCardinal(uint32_t n);
std::u16string WideStringFromCardinal(uint32_t n);

// Character-code encodings (no key: plain encodings of the characters).
// Each code point in hexadecimal, at least two digits, followed by ','
// (a surrogate pair is one code point; an unpaired surrogate its unit).
std::u16string ToHexNumStr(std::u16string_view s);
// Reads each comma-terminated item of any length as a hexadecimal code:
// below 0x10000 one unit (an item that is not hexadecimal gives U+0000),
// up to 0x10FFFF a surrogate pair. Empty items, negative codes, surrogate
// code points and codes above 0x10FFFF give nothing; text after the last
// ',' is ignored.
std::u16string FromHexNumStr(std::u16string_view t);
// Each code unit in decimal followed by ','.
std::u16string PwdToNumStr(std::u16string_view s);
// Reads each comma-terminated decimal item as a code: up to 0xFFFF one unit,
// up to 0x10FFFF a surrogate pair; empty items and items that do not
// convert are skipped, and text after the last ',' is ignored. Yields once
// per item.
std::u16string FromNumStr(std::u16string_view t);

// Ranges.
// Clears every flag, then sets those the range text names: the flag of
// number n is at index n (as_is) or n - 1, clamped to the array. A piece
// "a-b" sets a through b (nothing when b comes before a), "-b" sets 1
// through b whatever the index base, a lone number its own flag; pieces and
// their numbers are trimmed, and pieces that do not convert are ignored. An empty array is
// left alone. Yields once per comma.
void ConvertStringToRangeOfBoolean(std::u16string_view s, bool as_is, std::span<bool> flags);
// A new list of each value plus offset, in decimal.
std::unique_ptr<Platform::TStringList> TArrayOfIntegersToStringlist(std::span<const int32_t> values,
                                                                    int32_t offset);
// The compact range text of ascending numbers: runs of consecutive numbers
// become "a-b". Items that do not convert are skipped; the text never ends
// with an open "-".
std::u16string HumanAbbreviatedNumberListString(std::span<const int32_t> values, int32_t offset);
std::u16string HumanAbbreviatedNumberListString(const Platform::TStringList& numbers);
// The most numbers a range text may expand to: "0-2147483647" would
// otherwise take all memory. A text past it is refused before anything is
// built, with a line in the log.
constexpr int64_t kMaxExpandedNumbers = 16777216;
// Every number of a range text, comma-separated ("1-3,5" gives "1,2,3,5").
// A span whose start is missing starts at 0; a span that ends before it
// starts gives nothing. Empty when refused.
std::u16string HumanAbbreviatedNumberListStringExpanded(std::u16string_view s);
// The same numbers, each minus offset (wrapping), replacing the contents of
// ints; ints empty when refused.
void HumanAbbreviatedNumberListStringAsIntegers(std::u16string_view s, int32_t offset,
                                                std::vector<int32_t>& ints);
// The n-th number (from 1) of the trimmed, expanded range text; empty when
// there is none. Spans are counted, not expanded, so any text is answered
// at once.
std::u16string ANumberInHumanString(std::u16string_view s, int32_t n);

}  // namespace My_string_functions
