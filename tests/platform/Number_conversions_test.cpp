/*
 * Tests conversions between text and integers: strict parsing into 32- and 64-bit values with
 * decimal or hexadecimal forms and range checks, and formatting of signed, unsigned and
 * hexadecimal text.
 */
#include "platform/Number_conversions.h"

#include <gtest/gtest.h>

#include "platform/Unicode_strings.h"

namespace Platform {
namespace {

TEST(NumberConversionTest, TextToInt32) {
  struct Case {
    std::u16string text;
    bool ok;
    int32_t value;
  } cases[] = {
      {u"0", true, 0},
      {u"42", true, 42},
      {u"-42", true, -42},
      {u"+7", true, 7},
      {u"   12", true, 12},  // leading spaces
      {u"007", true, 7},
      {u"2147483647", true, 2147483647},
      {u"-2147483648", true, INT32_MIN},
      {u"2147483648", false, 0},
      {u"-2147483649", false, 0},
      {u"$1F", true, 31},
      {u"x1f", true, 31},
      {u"0X10", true, 16},
      {u"-$10", true, -16},
      {u"$FFFFFFFF", true, -1},  // hexadecimal may use the unsigned width
      {u"$100000000", false, 0},
      {u"", false, 0},
      {u" ", false, 0},
      {u"-", false, 0},
      {u"$", false, 0},
      {u"12 ", false, 0},  // nothing after the digits
      {u"1.5", false, 0},
      {u"12a", false, 0},
      {u"\u0661\u0662", false, 0},  // other scripts' digits do not count
      {u"1G", false, 0},
  };
  // The value starts at 99 to prove a failed parse leaves it untouched, while StrToIntDef returns
  // its default of -7 on the same failures.
  for (const Case& c : cases) {
    int32_t value = 99;
    EXPECT_EQ(TryStrToInt(c.text, value), c.ok) << ToUtf8(c.text);
    EXPECT_EQ(value, c.ok ? c.value : 99) << ToUtf8(c.text);
    EXPECT_EQ(StrToIntDef(c.text, -7), c.ok ? c.value : -7);
  }
}

TEST(NumberConversionTest, TextToInt64) {
  int64_t value = 0;
  EXPECT_TRUE(TryStrToInt64(u"9223372036854775807", value));
  EXPECT_EQ(value, INT64_MAX);
  EXPECT_TRUE(TryStrToInt64(u"-9223372036854775808", value));
  EXPECT_EQ(value, INT64_MIN);
  EXPECT_FALSE(TryStrToInt64(u"9223372036854775808", value));
  // 4294967296 is 2 to the 32nd, out of 32-bit range but well inside 64 bits.
  EXPECT_TRUE(TryStrToInt64(u"4294967296", value));
  EXPECT_EQ(value, 4294967296LL);
}

TEST(NumberConversionTest, IntegersToText) {
  EXPECT_EQ(IntToStr(0), u"0");
  EXPECT_EQ(IntToStr(-123), u"-123");
  EXPECT_EQ(IntToStr(INT64_MIN), u"-9223372036854775808");
  EXPECT_EQ(UIntToStr(UINT64_MAX), u"18446744073709551615");
  // The width is a minimum number of digits: 5 is padded to "05", while 0x1F600 keeps all five
  // digits.
  EXPECT_EQ(IntToHex(0x1F, 2), u"1F");
  EXPECT_EQ(IntToHex(5, 2), u"05");
  EXPECT_EQ(IntToHex(0x1F600, 2), u"1F600");
  EXPECT_EQ(IntToHex(0, 0), u"0");
  // Lowercase hex letters count, and a non-hex character gives -1.
  EXPECT_EQ(HexDigitValue(u'b'), 11);
  EXPECT_EQ(HexDigitValue(u'g'), -1);
}

}  // namespace
}  // namespace Platform
