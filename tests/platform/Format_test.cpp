/*
 * Tests Format, a printf-like formatter over a UTF-16 pattern and a vector of typed FormatArg
 * values, along with its fixed-point digit helpers. The static_asserts fix at compile time which
 * argument types FormatArg accepts. ExpectFormats runs a table through Format and compares the
 * results as UTF-8 so failures print readably. A missing argument, a wrong type or a malformed
 * pattern throws EConvertError, whose message quotes the pattern.
 */
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/Unicode_strings.h"

namespace Platform {
namespace {

// Arguments with no specifier of their own do not compile.
static_assert(!std::is_constructible_v<FormatArg, bool>);
static_assert(!std::is_constructible_v<FormatArg, char>);
static_assert(!std::is_constructible_v<FormatArg, const char*>);
static_assert(!std::is_constructible_v<FormatArg, char32_t>);
static_assert(std::is_constructible_v<FormatArg, char16_t>);
static_assert(std::is_constructible_v<FormatArg, uint8_t>);

struct FormatCase {
  std::u16string pattern;
  std::vector<FormatArg> args;
  std::u16string expected;
};

// Settings default to '.' decimal and ',' thousand separators, as the tables without settings
// show.
void ExpectFormats(const std::vector<FormatCase>& cases, const FormatSettings& settings = {}) {
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf8(Format(c.pattern, c.args, settings)), ToUtf8(c.expected)) << ToUtf8(c.pattern);
  }
}

TEST(Format, Integers) {
  // Precision on %d is a minimum digit count that ignores the sign, so -5 at %.4d gives -0005. %u
  // and %x read a negative value in its own type's width, 32 bits for -1 and 64 for int64_t.
  ExpectFormats({
      {u"%d", {42}, u"42"},
      {u"%d", {-42}, u"-42"},
      {u"%D", {7}, u"7"},
      {u"%d", {std::numeric_limits<int64_t>::min()}, u"-9223372036854775808"},
      {u"%d", {std::numeric_limits<uint64_t>::max()}, u"18446744073709551615"},
      {u"%.4d", {-5}, u"-0005"},
      {u"%5.4d", {2024}, u" 2024"},
      {u"%.2d", {7}, u"07"},
      {u"%.3d", {1234}, u"1234"},
      {u"%.0d", {0}, u"0"},
      {u"%u", {3000000000u}, u"3000000000"},
      {u"%u", {-1}, u"4294967295"},  // two's complement in the argument's own width
      {u"%u", {int64_t{-1}}, u"18446744073709551615"},
      {u"%x", {255}, u"FF"},
      {u"%X", {0xabc}, u"ABC"},
      {u"%.8x", {0x00FF8000u}, u"00FF8000"},
      {u"%x", {-1}, u"FFFFFFFF"},
      {u"%x", {int64_t{-2}}, u"FFFFFFFFFFFFFFFE"},
      {u"%x", {uint8_t{200}}, u"C8"},
  });
}

TEST(Format, FixedPoint) {
  // %f defaults to two decimals and rounds half away from zero on the stored binary value, which
  // is why 2.675 gives 2.67. Precision stops at 18 decimals.
  ExpectFormats({
      {u"%f", {3.14159}, u"3.14"},
      {u"%4.1f", {7.0}, u" 7.0"},
      {u"%.0f", {2.5}, u"3"},  // half away from zero
      {u"%.0f", {-2.5}, u"-3"},
      {u"%.2f", {0.125}, u"0.13"},
      {u"%.2f", {2.675}, u"2.67"},  // 2.67499999999999982236431605997495353221893310546875
      {u"%.1f", {0.05}, u"0.1"},
      {u"%.1f", {0.04}, u"0.0"},
      {u"%.2f", {-0.001}, u"0.00"},  // no minus for a value that rounds to zero
      {u"%.2f", {9.999}, u"10.00"},
      {u"%.0f", {0.6}, u"1"},
      {u"%f", {1e20}, u"100000000000000000000.00"},
      {u"%.3f", {123456789.123456789}, u"123456789.123"},
      {u"%.20f", {0.5}, u"0.500000000000000000"},  // at most 18 decimals
      {u"%f", {5}, u"5.00"},                       // integers are welcome
      {u"%f", {std::nan("")}, u"NAN"},
      {u"%f", {-std::numeric_limits<double>::infinity()}, u"-INF"},
  });
}

TEST(Format, ThousandSeparators) {
  // %n works as %f with thousand grouping, and text after it, such as K, is copied as is.
  ExpectFormats({
      {u"%n", {1234567.891}, u"1,234,567.89"},
      {u"%0.n", {1000.0}, u"1,000"},
      {u"%.0n", {999.5}, u"1,000"},
      {u"%.1nK", {1.5}, u"1.5K"},
      {u"%n", {-1234.5}, u"-1,234.50"},
      {u"%.0n", {int64_t{1234567}}, u"1,234,567"},
      {u"%.0n", {-123}, u"-123"},
      {u"%.0n", {123456}, u"123,456"},
  });
  // With ',' as decimal and '.' as thousand separator, both %n and %f follow the settings.
  ExpectFormats({{u"%n", {1234.5}, u"1.234,50"}, {u"%.1f", {2.25}, u"2,3"}},
                FormatSettings{u',', u'.'});
  ExpectFormats({{u"%n", {1234.5}, u"1234.50"}}, FormatSettings{u'.', 0});
}

TEST(Format, TextAndCharacters) {
  const std::u16string owned = u"owned";
  // %s takes owned strings, views, C strings and single char16_t values, and a null pointer prints
  // nothing. Precision cuts by code units but never splits a surrogate pair, so %.1s of one emoji
  // gives nothing.
  ExpectFormats({
      {u"%s", {u"abc"}, u"abc"},
      {u"%s", {owned}, u"owned"},
      {u"%s", {std::u16string_view(u"view")}, u"view"},
      {u"%s", {static_cast<const char16_t*>(nullptr)}, u""},
      {u"%s", {u'x'}, u"x"},
      {u"%.3s", {u"abcdef"}, u"abc"},
      {u"%.1s", {u"\U0001F600"}, u""},  // a pair is not cut in half
      {u"[%s]", {u""}, u"[]"},
  });
}

TEST(Format, WidthJustificationAndStar) {
  // '-' left-justifies and a width never truncates. '*' takes the width or precision from the next
  // argument, and a negative star width left-justifies.
  ExpectFormats({
      {u"%-10s|", {u"ab"}, u"ab        |"},
      {u"%10s|", {u"ab"}, u"        ab|"},
      {u"%2s", {u"abcd"}, u"abcd"},
      {u"%5d", {42}, u"   42"},
      {u"%-5d|", {42}, u"42   |"},
      {u"%*d", {5, 42}, u"   42"},
      {u"%*d|", {-5, 42}, u"42   |"},
      {u"%.*f", {1, 2.25}, u"2.3"},
      {u"%*.*f", {6, 1, 2.25}, u"   2.3"},
  });
}

TEST(Format, IndexesPercentsAndPlainText) {
  // An index N: picks argument N, and later plain specifiers go on from N+1, so %1:s %s over a, b,
  // c gives b c.
  ExpectFormats({
      {u"%1:s %0:s", {u"a", u"b"}, u"b a"},
      {u"%1:s %s", {u"a", u"b", u"c"}, u"b c"},
      {u"%0:s%0:s", {u"x"}, u"xx"},
      {u"%0:-4d|", {7}, u"7   |"},
      {u"%%", {}, u"%"},
      {u"%d%%", {5}, u"5%"},
      {u"plain", {}, u"plain"},
      {u"", {}, u""},
      {u"%d", {1, 2}, u"1"},  // unused arguments are ignored
      {u"%dst %dnd", {1, 22}, u"1st 22nd"},
      {u"Only %dMb space left on %s -- Proceed?",
       {12, u"/home"},
       u"Only 12Mb space left on /home -- Proceed?"},
  });
}

TEST(Format, MismatchesRaiseInsteadOfReadingWhatIsNotThere) {
  // Each pattern must throw: a missing argument, a wrong type such as a double for %d, an unknown
  // letter, a dangling % or flag, or a width or precision too large.
  const std::vector<FormatCase> cases = {
      {u"%d", {}, u""},     {u"%s %s", {u"a"}, u""},   {u"%2:d", {1, 2}, u""},
      {u"%d", {u"x"}, u""}, {u"%d", {1.5}, u""},       {u"%x", {2.0}, u""},
      {u"%u", {u'c'}, u""}, {u"%s", {5}, u""},         {u"%f", {u"x"}, u""},
      {u"%q", {1}, u""},    {u"%c", {u'x'}, u""},      {u"abc%", {}, u""},
      {u"%5", {1}, u""},    {u"%-", {1}, u""},         {u"%*d", {u"x", 1}, u""},
      {u"%*d", {}, u""},    {u"%99999999d", {1}, u""}, {u"%.*d", {100000000, 1}, u""},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(Format(c.pattern, c.args), EConvertError) << ToUtf8(c.pattern);
  }
  // Beyond the type of the exception, its message must quote the pattern that failed.
  try {
    Format(u"%d files", {u"x"});
    FAIL();
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find(u"%d files"), std::u16string::npos);
  }
}

TEST(FormatDigitsTest, FixedPointDigitsAsFWritesThem) {
  struct Case {
    double value;
    int decimals;
    bool negative;
    std::u16string integer_digits, fraction_digits;
  } cases[] = {
      {0.125, 2, false, u"0", u"13"},  // half away from zero
      {-1234.5, 0, true, u"1235", u""},
      {-0.001, 2, false, u"0", u"00"},  // rounds to zero: no sign
      {999.996, 2, false, u"1000", u"00"},
      {1e20, 1, false, u"100000000000000000000", u"0"},
  };
  for (const Case& c : cases) {
    // FixedPointDigitsOf splits a rounded value into a sign and two digit strings. 999.996 at two
    // decimals carries into a fourth integer digit, and -0.001 loses its sign because it rounds to
    // zero.
    const FixedPointDigits digits = FixedPointDigitsOf(c.value, c.decimals);
    EXPECT_EQ(digits.negative, c.negative) << c.value;
    EXPECT_EQ(digits.integer_digits, c.integer_digits) << c.value;
    EXPECT_EQ(digits.fraction_digits, c.fraction_digits) << c.value;
  }
  // GroupedDigits puts the separator every three digits from the right, and a zero separator
  // leaves the digits as they are.
  EXPECT_EQ(GroupedDigits(u"1234567", u','), u"1,234,567");
  EXPECT_EQ(GroupedDigits(u"123", u','), u"123");
  EXPECT_EQ(GroupedDigits(u"1234", 0), u"1234");
}

}  // namespace
}  // namespace Platform
