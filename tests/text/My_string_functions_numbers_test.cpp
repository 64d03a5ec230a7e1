/*
 * Checks number formatting and parsing: large numbers and fixed decimals in two user locales,
 * month names in number lists, ordinal patterns, p-value text, byte sizes, small digit and hex
 * conversions, code lists in hex and decimal, and range text turned into flags and integers and
 * back. InLocaleTest saves the user default locale in SetUp and restores it in TearDown, and Use
 * fails the test if a locale cannot be set. Tests that hook Mykpsmall::AYieldProcessProc or the
 * log clear the hook afterwards.
 */
#include "text/My_string_functions_numbers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "../support/Temp_folder.h"
#include "environment/Logging_utilities.h"
#include "environment/Mykpsmall.h"
#include "environment/Wingenok.h"
#include "platform/Locale.h"
#include "platform/Number_conversions.h"
#include "platform/Unicode_strings.h"
#include "text/My_string_functions_escapes.h"

namespace My_string_functions {
namespace {

using Platform::ToUtf8;

// Runs a test in a given user locale and restores the one before.
class InLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = Platform::UserDefaultLCID(); }
  void TearDown() override { Wingenok::SetUserDefaultLocale(saved_); }
  void Use(uint32_t lcid) { ASSERT_TRUE(Wingenok::SetUserDefaultLocale(lcid)); }
  uint32_t saved_ = 0;
};

using LargeNumberTest = InLocaleTest;

TEST_F(LargeNumberTest, ThousandsMillionsAndBeyond) {
  struct Case {
    float x;
    std::u16string english, german;
  } cases[] = {
      {0, u"0", u"0"},
      {999, u"999", u"999"},
      {1000, u"1,000", u"1.000"},  // not above 1000: not divided
      {1500, u"1.5K", u"1,5K"},
      {999999, u"1,000.0K", u"1.000,0K"},
      {2500000, u"2.5M", u"2,5M"},
      {7.26e9f, u"7.3G", u"7,3G"},
      {3e12f, u"3.0Yikes", u"3,0Yikes"},
      {-2500000, u"-2,500,000", u"-2.500.000"},
  };
  Use(0x0409);
  // Up to 1000 the number is shown whole with thousands separators; above it, it is divided into
  // K, M, G, then "Yikes", with one decimal, 999999 rounding to 1,000.0 yet staying in K. The
  // negative value is not divided.
  for (const Case& c : cases) EXPECT_EQ(EasiestNRepresentationOfLargeNumber(c.x), c.english) << c.x;
  Use(0x0407);
  for (const Case& c : cases) EXPECT_EQ(EasiestNRepresentationOfLargeNumber(c.x), c.german) << c.x;
}

TEST_F(LargeNumberTest, NonFiniteValuesReturnAtOnce) {
  Use(0x0409);
  const float infinity = std::numeric_limits<float>::infinity();
  // Infinities and NaN give fixed text.
  EXPECT_EQ(EasiestNRepresentationOfLargeNumber(infinity), u"INF");
  EXPECT_EQ(EasiestNRepresentationOfLargeNumber(-infinity), u"-INF");
  EXPECT_EQ(EasiestNRepresentationOfLargeNumber(std::numeric_limits<float>::quiet_NaN()), u"NAN");
}

using DecimalsTest = InLocaleTest;

TEST_F(DecimalsTest, PictureOfDecimalsThousandsAndPercent) {
  struct Case {
    double x;
    int32_t decimals;
    bool thousands, percent;
    std::u16string english, german;
  } cases[] = {
      {1234567.891, 2, true, false, u"1,234,567.89", u"1.234.567,89"},
      {1234567.891, 2, false, false, u"1234567.89", u"1234567,89"},
      {1234.5, 0, true, false, u"1,235", u"1.235"},
      {12.345, 1, false, true, u"12.3%", u"12,3%"},
      {0.5, 3, false, false, u"0.500", u"0,500"},
      {-0.004, 2, false, false, u"0.00", u"0,00"},
      {2.5, -3, false, false, u"3", u"3"},
  };
  Use(0x0409);
  for (const Case& c : cases) {
    // Percent appends "%" without scaling. A tiny negative rounds to "0.00" with no sign, and
    // negative decimals act as 0, so 2.5 becomes "3".
    EXPECT_EQ(FormattedWithDecimals(c.x, c.decimals, c.thousands, c.percent), c.english) << c.x;
  }
  Use(0x0407);
  for (const Case& c : cases) {
    EXPECT_EQ(FormattedWithDecimals(c.x, c.decimals, c.thousands, c.percent), c.german) << c.x;
  }
}

using MonthsTest = InLocaleTest;

TEST_F(MonthsTest, FirstOccurrenceOfEachMonthNumber) {
  Use(0x0409);
  // Each month number is named only the first time it appears, so "01,01" gives "Jan,01"; 13 is
  // left as it is.
  EXPECT_EQ(HumanAbbreviatedNumberListStringToMonths(u"01-03,12"), u"Jan-Mar,Dec");
  EXPECT_EQ(HumanAbbreviatedNumberListStringToMonths(u"01,01"), u"Jan,01");
  EXPECT_EQ(HumanAbbreviatedNumberListStringToMonths(u"13"), u"13");
  Use(0x040C);
  // Names come from the current locale's short month names, index 1 for "02".
  EXPECT_EQ(HumanAbbreviatedNumberListStringToMonths(u"02"),
            Wingenok::UserDefaultFormatSettings.short_month_names[1]);
  EXPECT_EQ(Wingenok::UserDefaultFormatSettings.short_month_names[1], u"févr.");
}

TEST(OrdinalTest, LastDigitDecides) {
  struct Case {
    int32_t n;
    std::u16string pattern;
  } cases[] = {{1, u"%dst"},   {2, u"%dnd"},   {3, u"%drd"},   {4, u"%dth"}, {11, u"%dst"},
               {12, u"%dnd"},  {13, u"%drd"},  {22, u"%dnd"},  {0, u"%dth"}, {-1, u"%dth"},
               {-22, u"%dth"}, {101, u"%dst"}, {1000, u"%dth"}};
  // Only the last digit matters, so 11 to 13 take st, nd and rd; 0 and the negatives here take th.
  for (const Case& c : cases) EXPECT_EQ(OrdinalFormatOf(c.n), c.pattern) << c.n;
}

TEST(PValueTest, SnapsAndTrims) {
  struct Case {
    long double p;
    std::u16string text;
  } cases[] = {
      {0.05L, u"0.05"},
      {0.0500001L, u"0.05"},  // within a ten-thousandth of 0.05
      {0.049996L, u"0.05"},
      {0.0499L, u"0.0499"},
      {0.001L, u"0.001"},
      {0.00100005L, u"0.001"},
      {0.0010002L, u"0.0010002"},
      {0.1L, u"0.1"},
      {1e-10L, u"0.0000000001"},
      {1e-11L, u"0.00000000001"},  // rounded to 16 decimals
      {1.0L, u"1."},
      {0.0L, u"0."},
      {0.123456789012345678L, u"0.1234567890123457"},
      {0.25L, u"0.25"},
  };
  // Values snap to 0.05 or 0.001 within a ten-thousandth of that value: 0.049996 is 4e-6 from
  // 0.05, inside 5e-6, while 0.0010002 is 2e-7 from 0.001, outside 1e-7. Trailing zeros go but the
  // point stays, as in "1." and "0.".
  for (const Case& c : cases) EXPECT_EQ(PValueStr(c.p), c.text) << static_cast<double>(c.p);
}

TEST(PValueTest, LargeValuesReadBackAsThemselves) {
  for (long double p : {1e150L, 1e300L, -1e200L, 1e4000L}) {
    const std::string text = ToUtf8(PValueStr(p));
    // The text holds only sign, digits and point, no exponent, and strtold reads it back exactly.
    EXPECT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
    EXPECT_EQ(std::strtold(text.c_str(), nullptr), p) << text;
  }
}

TEST(ByteSizeTest, UnitsChangeAtEachThreshold) {
  struct Case {
    uint64_t n;
    std::u16string text;
  } cases[] = {
      {0, u"0bytes"},          {1048576, u"1048576bytes"},
      {1048577, u"1024Kb"},    {8388608, u"8192Kb"},
      {8388609, u"8Mb"},       {8589934592ULL, u"8192Mb"},
      {8589934593ULL, u"8Gb"}, {UINT64_MAX, u"17179869183Gb"},
  };
  // Bytes are kept up to 1048576, then whole Kb, above 8388608 whole Mb, and above 8589934592
  // whole Gb; UINT64_MAX / 2^30 truncates to 17179869183.
  for (const Case& c : cases) EXPECT_EQ(ValueToByteStr(c.n), c.text) << c.n;
}

TEST(SmallConversionTest, LeftZerosDigitsAndPositions) {
  EXPECT_EQ(WithLeftZeros(4, 5), u"0005");
  EXPECT_EQ(WithLeftZeros(2, 12345), u"12345");
  // The width counts the minus sign and zeros go before it, so -5 in four gives "00-5"; a longer
  // number is not cut.
  EXPECT_EQ(WithLeftZeros(4, -5), u"00-5");
  EXPECT_EQ(WithLeftZeros(0, 0), u"0");

  EXPECT_EQ(DigitsOnlyOf(u"-12"), u"-12");  // converts: unchanged
  EXPECT_EQ(DigitsOnlyOf(u"$1F"), u"$1F");
  // Text that reads as a number, "$" hex included, comes back unchanged; otherwise only ASCII
  // digits remain, so the minus in "a1b2-3" and the Arabic-Indic digit both go.
  EXPECT_EQ(DigitsOnlyOf(u"a1b2-3"), u"123");
  EXPECT_EQ(DigitsOnlyOf(u"\u0661x"), u"");

  struct Case {
    std::u16string s;
    int32_t from, position;
  } cases[] = {{u"abc12", 1, 4}, {u"abc12", 5, 5}, {u"abc12", 6, -1}, {u"abc12", -4, 4},
               {u"abc", 1, -1},  {u"", 1, -1},     {u"7", 0, 1}};
  // Positions are 1-based; a start below 1 acts as 1, and a start past the end or no digit gives
  // -1.
  for (const Case& c : cases) EXPECT_EQ(PositionOfNumberInString(c.s, c.from), c.position);
}

TEST(SmallConversionTest, IntegerInsideSquareBrackets) {
  struct Case {
    std::u16string s;
    int32_t value;
  } cases[] = {
      {u"no brackets 12", 0},
      {u"[12]", 12},
      {u"item[345]", 345},
      {u"[12", 12},  // the last character is read too
      {u"[7", 7},
      {u"[]", 0},  // no digits: 0 rather than an error
      {u"[", 0},
      {u"[abc]", 0},
      {u"1[2a3]", 23},
      {u"[99999999999]", 0},  // does not fit
  };
  // Digits between "[" and "]" are joined past other characters, "1[2a3]" giving 23, and a value
  // too large for int32 gives 0.
  for (const Case& c : cases) EXPECT_EQ(IntegerInsideSquareBrackets(c.s), c.value) << ToUtf8(c.s);
}

TEST(SmallConversionTest, IsANumber) {
  struct Case {
    std::u16string s;
    bool number;
  } cases[] = {
      {u"", true},
      {u"12", true},
      {u"-12", true},
      {u"12,5%", true},
      {u"1.234,5", true},
      {u"12a", false},
      {u"\u0663\u0664", true},
      {u"1 2", false},
      {u"-1.5", false},
      {u"$1F", true},
      {u"%", true},
      {u"\u00e9", false},
      {u"1\U0001D7CF,5", true},  // mathematical bold digit one, beyond U+FFFF
      {u"\U00010400", false},    // a letter beyond U+FFFF
  };
  // Unicode decimal digits count, ones beyond U+FFFF stored as a pair included; a space, an
  // accented letter or a letter beyond U+FFFF makes text not a number, while the empty string
  // counts as one.
  for (const Case& c : cases) EXPECT_EQ(IsANumber(c.s), c.number) << ToUtf8(c.s);
}

TEST(SmallConversionTest, AlphanumValuesAndCardinals) {
  EXPECT_TRUE(ContainsAlphanumCharacter(u"--a--"));
  EXPECT_TRUE(ContainsAlphanumCharacter(u" 7 "));
  EXPECT_TRUE(ContainsAlphanumCharacter(u"\u05d0"));
  EXPECT_FALSE(ContainsAlphanumCharacter(u"-,.; "));
  EXPECT_FALSE(ContainsAlphanumCharacter(u""));
  // Letters and digits beyond U+FFFF: a CJK ideograph, Deseret capital I and
  // a mathematical bold zero; a symbol there is neither.
  for (std::u16string_view s : {u"\U00020000", u"\U00010400", u"(\U0001D7CE)"})
    EXPECT_TRUE(ContainsAlphanumCharacter(s)) << ToUtf8(s);
  EXPECT_FALSE(ContainsAlphanumCharacter(u"\U0001F600!"));

  // ValueString returns everything after the first "=", and empty when there is none.
  EXPECT_EQ(ValueString(u"key=value=more"), u"value=more");
  EXPECT_EQ(ValueString(u"key="), u"");
  EXPECT_EQ(ValueString(u"no equals"), u"");

  EXPECT_EQ(WideCharFromCardinal(0x41), u'A');
  EXPECT_EQ(WideCharFromCardinal(0xFFFF), u'\uFFFF');
  // A value above 0xFFFF does not fit one unit and gives "?".
  EXPECT_EQ(WideCharFromCardinal(0x10000), u'?');
  EXPECT_EQ(WideStringFromCardinal(0x4E2D), u"\u4e2d");
}

TEST(HexNotationTest, EveryNotationReadsAsTheSameNumber) {
  struct Case {
    std::u16string typed, digital;
    int32_t value;
  } cases[] = {
      {u"x1f", u"$1F", 31},  {u"X1F", u"$1F", 31}, {u"1fh", u"$1F", 31},   {u"1FH", u"$1F", 31},
      {u"$ff", u"$FF", 255}, {u"10", u"10", 10},   {u"0x1f", u"0X1F", 31},
  };
  for (const Case& c : cases) {
    // A leading x or trailing h becomes a "$" prefix with upper-case digits, "0x" is only
    // upper-cased, and plain decimal passes through; TryStrToInt reads each result as the same
    // value.
    const std::u16string digital = BracedNumberStrToDigitalformat(c.typed);
    EXPECT_EQ(digital, c.digital) << ToUtf8(c.typed);
    int32_t value = -1;
    EXPECT_TRUE(Platform::TryStrToInt(digital, value)) << ToUtf8(digital);
    EXPECT_EQ(value, c.value) << ToUtf8(c.typed);
  }
}

TEST(CodeEncodingTest, HexadecimalBothWays) {
  EXPECT_EQ(ToHexNumStr(u"A\n\u00ff"), u"41,0A,FF,");
  // Each code point, a surrogate pair taken as one, becomes upper-case hex of at least two digits
  // followed by a comma.
  EXPECT_EQ(ToHexNumStr(u"\u4e2d\U0001F600"), u"4E2D,1F600,");
  EXPECT_EQ(ToHexNumStr(u""), u"");

  struct Case {
    std::u16string text;
    std::u16string decoded;
  } cases[] = {
      {u"41,0A,FF,", u"A\n\u00ff"},
      {u"4E2D,42,", u"\u4e2dB"},  // a long item does not shift the next
      {u"1F600,", u"\U0001F600"},
      {u"10FFFF,", u"\U0010FFFF"},
      {u"110000,41,", u"A"},                   // above the last code point
      {u"D800,41,", u"A"},                     // surrogate code point
      {u"-41,42,", u"B"},                      // negative
      {u"ZZ,41,", std::u16string(u"\0A", 2)},  // not hexadecimal
      {u"41,,42,", u"AB"},
      {u"41,42", u"A"},  // text after the last comma is ignored
      {u"ffffffffffffff,41,", u"A"},
  };
  // Only comma-ended items are read; out-of-range, surrogate, negative and over-long values are
  // skipped, while an item that is not hex gives a zero unit.
  for (const Case& c : cases) EXPECT_EQ(FromHexNumStr(c.text), c.decoded) << ToUtf8(c.text);

  const std::u16string all = u"Caf\u00e9 \u4e2d\u6587 \u05e9\u05dc\u05d5\u05dd \U0001F600!";
  EXPECT_EQ(FromHexNumStr(ToHexNumStr(all)), all);
}

TEST(CodeEncodingTest, DecimalBothWays) {
  EXPECT_EQ(PwdToNumStr(u"Ab1"), u"65,98,49,");
  struct Case {
    std::u16string text;
    std::u16string decoded;
  } cases[] = {
      {u"65,98,49,", u"Ab1"},      {u"65,,66,", u"AB"}, {u"65,x,66,", u"AB"},   {u"65,66", u"A"},
      {u"128512,", u"\U0001F600"}, {u"-5,65,", u"A"},   {u"1114112,65,", u"A"}, {u"", u""},
  };
  // Unlike the hex reader, a non-numeric item here is skipped rather than read as 0; out-of-range
  // and negative items are skipped too.
  for (const Case& c : cases) EXPECT_EQ(FromNumStr(c.text), c.decoded) << ToUtf8(c.text);

  const std::u16string with_lone_surrogate = std::u16string(u"a") + char16_t(0xD800) + u"\u00e9";
  // A lone surrogate survives the decimal round trip.
  EXPECT_EQ(FromNumStr(PwdToNumStr(with_lone_surrogate)), with_lone_surrogate);

  int yields = 0;
  Mykpsmall::AYieldProcessProc = [&] { ++yields; };
  FromNumStr(u"65,66,67,tail");
  Mykpsmall::AYieldProcessProc = nullptr;
  // The yield hook runs once for each comma-ended item, three here; "tail" is not read.
  EXPECT_EQ(yields, 3);
}

// Renders n flags as "1" and "0", first flag first.
std::u16string FlagsText(const bool* flags, size_t n) {
  std::u16string text;
  for (size_t i = 0; i < n; ++i) text += flags[i] ? u'1' : u'0';
  return text;
}

TEST(RangeTest, RangeTextToFlags) {
  struct Case {
    std::u16string range;
    bool as_is;
    std::u16string flags;  // ten flags, index 0 first
  } cases[] = {
      {u"2-4", false, u"0111000000"},       {u"2-4", true, u"0011100000"},
      {u"1-3,5,7-9", false, u"1110101110"}, {u" 1 - 3 , 5 ", false, u"1110100000"},
      {u"-3", false, u"1110000000"},  // from number 1
      {u"-3", true, u"0111000000"},         {u"4-2", false, u"0000000000"},
      {u"0", false, u"1000000000"},  // clamped to the array
      {u"25", false, u"0000000001"},        {u"8-99", false, u"0000000111"},
      {u"x,3,y-z,", false, u"0010000000"},  {u"", false, u"0000000000"},
  };
  for (const Case& c : cases) {
    bool flags[10];
    std::fill(std::begin(flags), std::end(flags), true);  // cleared first
    // Numbers count from 1 unless as_is, so "2-4" sets indexes 1 to 3, or 2 to 4 as is. Values
    // outside the array clamp to its ends, a span with no start begins at number 1, a reversed
    // span sets nothing and items that do not read are skipped.
    ConvertStringToRangeOfBoolean(c.range, c.as_is, flags);
    EXPECT_EQ(FlagsText(flags, 10), c.flags) << ToUtf8(c.range) << " as_is " << c.as_is;
  }
  // An empty span of flags is accepted and nothing is written.
  ConvertStringToRangeOfBoolean(u"1-3", false, std::span<bool>());  // empty: left alone

  int yields = 0;
  Mykpsmall::AYieldProcessProc = [&] { ++yields; };
  bool flags[3];
  ConvertStringToRangeOfBoolean(u"1,2,3", false, flags);
  Mykpsmall::AYieldProcessProc = nullptr;
  // Three items give two yields.
  EXPECT_EQ(yields, 2);
}

TEST(RangeTest, NumbersToCompactText) {
  struct Case {
    std::vector<int32_t> values;
    int32_t offset;
    std::u16string text;
  } cases[] = {
      {{1, 2, 3, 5, 7, 8, 9}, 0, u"1-3,5,7-9"},
      {{0, 1, 2, 4}, 1, u"1-3,5"},
      {{5}, 0, u"5"},
      {{}, 0, u""},
      {{1, 3, 5}, 0, u"1,3,5"},
      {{1, 2}, 0, u"1-2"},
      {{4, 5, 6}, 0, u"4-6"},
      {{1, 2, 3, 4, 10}, 0, u"1-4,10"},
      {{3, 3, 4}, 0, u"3,3-4"},
  };
  for (const Case& c : cases) {
    // Runs of consecutive values become "a-b" and the offset is added to each value, so 0,1,2,4
    // with offset 1 gives "1-3,5"; a repeated value starts a new piece, as "3,3-4" shows.
    EXPECT_EQ(HumanAbbreviatedNumberListString(c.values, c.offset), c.text) << ToUtf8(c.text);
    auto list = TArrayOfIntegersToStringlist(c.values, c.offset);
    ASSERT_EQ(list->Count(), static_cast<int32_t>(c.values.size()));
    // The list built with the offset gives the same text, so its lines hold values with the offset
    // already added.
    EXPECT_EQ(HumanAbbreviatedNumberListString(*list), c.text);
  }

  Platform::TStringList list;
  for (const char16_t* s : {u"1", u"2", u"3", u"x"}) list.Add(s);
  EXPECT_EQ(HumanAbbreviatedNumberListString(list), u"1-3");  // never an open "-"
  list.Clear();
  for (const char16_t* s : {u"1", u"2", u"x", u"3"}) list.Add(s);
  // Lines that are not numbers are passed over without breaking a run, wherever they stand.
  EXPECT_EQ(HumanAbbreviatedNumberListString(list), u"1-3");
}

TEST(RangeTest, CompactTextExpanded) {
  struct Case {
    std::u16string range;
    std::u16string expanded;
  } cases[] = {
      {u"1-3,5", u"1,2,3,5"}, {u"1-3,5,7-9", u"1,2,3,5,7,8,9"},
      {u"5", u"5"},           {u"", u""},
      {u"3-1,4", u"4"},       {u"-2", u"0,1,2"},  // a span without a start begins at 0
      {u"2,,4", u"2,4"},      {u"1, 2", u"1,2"},
      {u"a,3", u"3"},
  };
  for (const Case& c : cases) {
    // A reversed span is dropped, a span with no start begins at 0, and empty or non-numeric items
    // and spaces are passed over.
    EXPECT_EQ(HumanAbbreviatedNumberListStringExpanded(c.range), c.expanded) << ToUtf8(c.range);
  }

  std::vector<int32_t> ints = {99};
  // The offset is subtracted here and the vector is replaced, so 99 is gone: 1-3,5 less 1 gives
  // 0,1,2,4.
  HumanAbbreviatedNumberListStringAsIntegers(u"1-3,5", 1, ints);
  EXPECT_EQ(ints, (std::vector<int32_t>{0, 1, 2, 4}));

  // Both ways: compact text of the expanded numbers is the text itself.
  for (const std::u16string range : {u"1-3,5,7-9", u"2,4-6,10-11,20"}) {
    HumanAbbreviatedNumberListStringAsIntegers(range, 0, ints);
    EXPECT_EQ(HumanAbbreviatedNumberListString(ints, 0), range);
  }

  // The n-th number of the expansion, counted from 1, as text; 0 or a count past the end gives
  // empty.
  EXPECT_EQ(ANumberInHumanString(u" 1-3,5 ", 1), u"1");
  EXPECT_EQ(ANumberInHumanString(u"1-3,5", 4), u"5");
  EXPECT_EQ(ANumberInHumanString(u"1-3,5", 5), u"");
  EXPECT_EQ(ANumberInHumanString(u"1-3,5", 0), u"");
}

// A range text typed or stored with a huge span is refused before anything
// is built (it used to run until memory ran out), and logged; finding one
// number in it needs no expansion at all.
TEST(RangeTest, HugeSpansRefusedAndCountedNotExpanded) {
  vt7_test::TempFolder folder;
  // The log goes to a file in the temp folder and its text is gathered by the observer; both are
  // reset after the loop.
  Logging_utilities::SetLogFilename(folder.Path16("run.log"));
  Logging_utilities::keeping_log = true;
  std::u16string logged;
  Logging_utilities::log_observer = [&](std::u16string_view out) { logged += out; };

  for (const std::u16string range :
       {u"0-2147483647", u"1-16777217", u"1-8388608,1-8388608,5", u"-2147483648-2147483647"}) {
    // Each range totals more than 16777216 numbers; the third reaches 16777217 only when its two
    // spans are added together.
    EXPECT_EQ(HumanAbbreviatedNumberListStringExpanded(range), u"") << ToUtf8(range);
    std::vector<int32_t> ints = {99};
    HumanAbbreviatedNumberListStringAsIntegers(range, 0, ints);
    EXPECT_TRUE(ints.empty()) << ToUtf8(range);
  }
  EXPECT_NE(logged.find(u"range text refused"), std::u16string::npos);
  Logging_utilities::log_observer = nullptr;
  Logging_utilities::keeping_log = false;
  Logging_utilities::SetLogFilename(u"");

  // Exactly at the limit is still expanded.
  std::vector<int32_t> ints;
  HumanAbbreviatedNumberListStringAsIntegers(u"1-16777216", 0, ints);
  ASSERT_EQ(ints.size(), 16777216u);
  EXPECT_EQ(ints.back(), 16777216);

  // Counting runs through a span without building it: 0-2147483647 starts at 0, so its
  // 2147483647th number is 2147483646, and in "5,10-2147483647" the third number is 11, after 5
  // and 10.
  EXPECT_EQ(ANumberInHumanString(u"0-2147483647", 2147483647), u"2147483646");
  EXPECT_EQ(ANumberInHumanString(u"-2147483648-2147483647,7", 2147483647), u"2147483646");
  EXPECT_EQ(ANumberInHumanString(u"5,10-2147483647", 3), u"11");
  EXPECT_EQ(ANumberInHumanString(u"3-1,4", 1), u"4");  // an empty span counts nothing
}

// Offsets wrap at the ends of the 32-bit range instead of overflowing.
TEST(RangeTest, OffsetWrapsAtTheEnds) {
  std::vector<int32_t> ints;
  // The offset is subtracted with wrapping: 2147483647 - (-1) wraps to INT32_MIN, and 0 - (-1)
  // gives 1.
  HumanAbbreviatedNumberListStringAsIntegers(u"2147483647,0", -1, ints);
  EXPECT_EQ(ints, (std::vector<int32_t>{INT32_MIN, 1}));
}

}  // namespace
}  // namespace My_string_functions
