/*
 * Parses UTF-16 text to integers through ParseMagnitude, which splits off the sign and base and
 * accumulates digits as an unsigned magnitude bounded by the target's unsigned width;
 * TryStrToSigned then range-checks decimal values and applies the sign by unsigned negation.
 * Decimal output collects digits from the low end and reverses them; hexadecimal output prepends
 * them.
 */
#include "platform/Number_conversions.h"

#include <iterator>
#include <limits>
#include <type_traits>

namespace Platform {

int HexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

namespace {

int DigitValue(char16_t c, int base) {
  const int v = HexDigitValue(c);
  // A hex letter is out of range in base 10, so 'A' gives -1 there.
  return v < base ? v : -1;
}

// Reads the number into a sign and a magnitude no larger than `limit`.
bool ParseMagnitude(std::u16string_view s, uint64_t limit, bool& negative, bool& hexadecimal,
                    uint64_t& magnitude) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  negative = false;
  // One sign, before any prefix: "-$10" converts, "$-10" does not.
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  hexadecimal = false;
  if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
    hexadecimal = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    hexadecimal = true;
    i += 2;
  }
  const int base = hexadecimal ? 16 : 10;
  // An empty text, spaces only, or a sign or prefix with no digits after it fails.
  if (i == s.size()) return false;
  magnitude = 0;
  for (; i < s.size(); ++i) {
    const int digit = DigitValue(s[i], base);
    // Stops before overflow: with limit 255, magnitude 25 and digit 6 give (255 - 6) / 10 = 24,
    // below 25, so "256" fails while "255" passes.
    if (digit < 0 || magnitude > (limit - digit) / base) return false;
    magnitude = magnitude * base + digit;
  }
  return true;
}

template <typename Int>
bool TryStrToSigned(std::u16string_view s, Int& value) {
  using Unsigned = std::make_unsigned_t<Int>;
  constexpr uint64_t kMax = std::numeric_limits<Int>::max();
  bool negative, hexadecimal;
  uint64_t magnitude;
  if (!ParseMagnitude(s, std::numeric_limits<Unsigned>::max(), negative, hexadecimal, magnitude)) {
    return false;
  }
  // Decimal allows max when positive and max + 1 when negative, so "-2147483648" fits an int32_t
  // and "2147483648" does not; hexadecimal keeps the raw bits.
  if (!hexadecimal && magnitude > kMax + (negative ? 1 : 0)) return false;
  const Unsigned bits = static_cast<Unsigned>(magnitude);
  // Negating in the unsigned type wraps, so "-$1" becomes -1.
  value = static_cast<Int>(negative ? static_cast<Unsigned>(0 - bits) : bits);
  return true;
}

}  // namespace

bool TryStrToInt(std::u16string_view s, int32_t& value) { return TryStrToSigned(s, value); }
bool TryStrToInt64(std::u16string_view s, int64_t& value) { return TryStrToSigned(s, value); }

int32_t StrToIntDef(std::u16string_view s, int32_t default_value) {
  int32_t value = default_value;
  return TryStrToInt(s, value) ? value : default_value;
}

std::u16string UIntToStr(uint64_t value) {
  // 20 digits hold the largest uint64_t, 18446744073709551615.
  char16_t digits[20];
  int n = 0;
  do {
    digits[n++] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  return std::u16string(std::make_reverse_iterator(digits + n), std::make_reverse_iterator(digits));
}

std::u16string IntToStr(int64_t value) {
  if (value >= 0) return UIntToStr(static_cast<uint64_t>(value));
  // Negated as unsigned so INT64_MIN, which has no positive int64_t, gives 9223372036854775808.
  return u'-' + UIntToStr(0 - static_cast<uint64_t>(value));
}

std::u16string IntToHex(uint64_t value, int digits) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string result;
  do {
    result.insert(result.begin(), kHex[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  // Pads only when shorter: IntToHex(0xAB, 4) gives "00AB", IntToHex(0x12345, 4) keeps all five
  // digits.
  if (static_cast<int>(result.size()) < digits) result.insert(0, digits - result.size(), u'0');
  return result;
}

}  // namespace Platform
