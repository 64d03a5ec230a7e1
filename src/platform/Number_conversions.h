// Integers to and from UTF-16 text, by the rules users' typed numbers and
// stored settings follow: optional leading spaces, an optional sign, then
// decimal digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X".
// Nothing may follow the digits, and the value must fit the type; a
// hexadecimal number may use the whole unsigned width ("$FFFFFFFF" is -1 as
// an int32_t). Only ASCII digits count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// The value of a hexadecimal digit (either case); -1 for any other character.
int HexDigitValue(char16_t c);

// Text to integers: false, leaving value alone, when s does not convert.
bool TryStrToInt(std::u16string_view s, int32_t& value);
bool TryStrToInt64(std::u16string_view s, int64_t& value);
int32_t StrToIntDef(std::u16string_view s, int32_t default_value);

// Integers to text.
std::u16string IntToStr(int64_t value);
std::u16string UIntToStr(uint64_t value);
// Upper-case hexadecimal, zero-padded to at least `digits` digits.
std::u16string IntToHex(uint64_t value, int digits);

}  // namespace Platform
