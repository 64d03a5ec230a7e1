/*
 * Tests FormatFloat, which renders a double through a picture string, and FormatDateTime, which
 * renders a day count with a time-of-day fraction. In a picture, '0' forces a digit, '#' shows one
 * only when needed, and ',' in the integer part turns on grouping. Quoted text is copied, E+ or E-
 * gives scientific form, and ';' separates the positive, negative and zero sections. Separators
 * come from the settings passed in.
 */
#include "platform/Format_pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Unicode_strings.h"

namespace Platform {
namespace {

TEST(FormatFloatTest, PicturesWithDefaultSeparators) {
  struct Case {
    std::u16string picture;
    double value;
    std::u16string text;
  } cases[] = {
      {u"###0,.00", 1234567.891, u"1,234,567.89"},
      {u"###0,.00", -1234.5, u"-1,234.50"},
      {u"###0,.00", 0.5, u"0.50"},
      {u"###0,.", 1234567.6, u"1,234,568"},  // no fraction digits: no separator
      {u"###0.", 1234567.4, u"1234567"},
      {u"###0.000", 3.14159, u"3.142"},
      {u"####,.00", 0.5, u".50"},  // no '0' before the point: no leading zero
      {u"####,.00", 1000, u"1,000.00"},
      {u"0.00", 0.125, u"0.13"},  // half away from zero
      {u"0.00", -0.125, u"-0.13"},
      {u"0.00", -0.001, u"0.00"},  // rounds to zero: no sign
      {u"0.0#", 2.5, u"2.5"},
      {u"0.0#", 2.567, u"2.57"},
      {u"0.##", 2, u"2"},
      {u"00000", 42, u"00042"},
      {u"#", 0, u""},
      {u"#,##0", 999.5, u"1,000"},
      {u"#,##0", 123456789012.0, u"123,456,789,012"},
      {u"0%", 42, u"42%"},
      {u"\"Total: \"0", 7, u"Total: 7"},
      {u"'a.b' 0.0", 7, u"a.b 7.0"},
      {u"##-##", 1234, u"12-34"},
      {u"0.00E+00", 12345, u"1.23E+04"},
      {u"0.00E+00", 0.00012345, u"1.23E-04"},
      {u"0.0E-0", 12345, u"1.2E4"},
      {u"0.00E+00", 9.999, u"1.00E+01"},  // rounding carries into the exponent
      {u"#,##0;(#,##0)", -1234, u"(1,234)"},
      {u"#,##0;(#,##0);-", 0, u"-"},
      {u"#,##0;(#,##0);zero", 0.2, u"zero"},  // rounds to zero
      {u"0;", -5, u"-5"},                     // empty negative section
      {u"", 1.5, u"1.5"},
      {u"", -1234567.125, u"-1234567.125"},
      {u"", 1e20, u"1E20"},
      {u"", 1.0 / 3, u"0.333333333333333"},
  };
  // An empty picture gives a general form with up to 15 significant digits, so 1/3 gives fifteen
  // threes, and 1e20 is written in E notation.
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFloat(c.picture, c.value), c.text) << ToUtf8(c.picture) << " of " << c.value;
  }
}

TEST(FormatFloatTest, SeparatorsComeFromTheSettings) {
  // FormatSettings takes the decimal separator first, then the thousand separator. A zero thousand
  // separator turns grouping off even when the picture asks for it.
  FormatSettings german{u',', u'.'};
  EXPECT_EQ(FormatFloat(u"###0,.00", 1234567.891, german), u"1.234.567,89");
  FormatSettings none{u'.', 0};
  EXPECT_EQ(FormatFloat(u"#,##0.0", 1234567.25, none), u"1234567.3");
  FormatSettings french{u',', u'\u202f'};
  EXPECT_EQ(FormatFloat(u"#,##0.00", 1234.5, french), u"1\u202f234,50");
}

TEST(FormatFloatTest, NonFiniteValues) {
  EXPECT_EQ(FormatFloat(u"0.00", std::numeric_limits<double>::infinity()), u"INF");
  EXPECT_EQ(FormatFloat(u"0.00", -std::numeric_limits<double>::infinity()), u"-INF");
  // Infinities and NaN bypass the picture and give INF, -INF or NAN.
  EXPECT_EQ(FormatFloat(u"0.00", std::nan("")), u"NAN");
}

TEST(FormatDateTimeTest, FieldsAndLiterals) {
  TFormatSettings settings;  // English names, '/' and ':'
  // Tuesday 5 March 2024, 14:07:09.045
  const TDateTime t = 45356 + (14 * 3600 + 7 * 60 + 9.045) / 86400.0;
  struct Case {
    std::u16string picture;
    std::u16string text;
  } cases[] = {
      {u"d/m/yy", u"5/3/24"},
      {u"dd/mm/yyyy", u"05/03/2024"},
      {u"ddd dddd", u"Tue Tuesday"},
      {u"mmm mmmm", u"Mar March"},
      {u"h:n:s", u"14:7:9"},
      {u"hh:nn:ss.zzz", u"14:07:09.045"},
      {u"hh:mm", u"14:07"},  // m after an hour is the minute
      {u"hh:nn dd/mm", u"14:07 05/03"},
      {u"h:nn ampm", u"2:07 PM"},
      {u"h:nn am/pm", u"2:07 pm"},
      {u"h:nn A/P", u"2:07 P"},
      {u"YYYY-MM-DD", u"2024-03-05"},
      {u"\"Day\" d 'of' mmmm", u"Day 5 of March"},
      {u"ddddd", u"05/03/2024"},
      {u"c", u"05/03/2024 14:07:09"},
      {u"t", u"14:07"},
  };
  // ddddd is the short date, t the short time and c both together. Upper-case field letters act
  // like lower-case ones, and am/pm keeps the case it is written in.
  for (const Case& c : cases)
    EXPECT_EQ(FormatDateTime(c.picture, t, settings), c.text) << ToUtf8(c.picture);

  // '/' and ':' in a picture stand for the settings' separators, not for themselves.
  settings.date_separator = u'.';
  settings.time_separator = u'-';
  EXPECT_EQ(FormatDateTime(u"dd/mm/yyyy hh:nn", t, settings), u"05.03.2024 14-07");
  // Midnight is 12 AM in the 12-hour form.
  EXPECT_EQ(FormatDateTime(u"h ampm", 45356.0, settings), u"12 AM");
}

}  // namespace
}  // namespace Platform
