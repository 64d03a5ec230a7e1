/*
 * Tests the date layer: encoding year, month and day into a shifted day number and decoding it
 * back, turning platform date-times and packed FAT times into the same numbers, writing labels for
 * each time-line basis, reading and printing dates by user patterns or free-form text, and cutting
 * time lines into periods. Each check goes by exact numbers, so a change to an encoding rule shows
 * up as a changed constant. The tests share process-wide state: Global_DateDisplayFormat, which
 * LabelsTest saves and restores; the platform clock, which is replaced and then reset with
 * SetClock(nullptr); and Global_StartTime, set by StartTiming.
 */
#include "environment/Juliandateroutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "environment/Wdef_time_lines.h"
#include "files/PeruseDir.h"
#include "messages/Juliandateroutines_texts.h"

namespace Juliandateroutines {
namespace {

using Platform::DaysInMonth;
using Platform::IsLeapYear;
using enum Wdef::TTimeLinePlotbase;

// Takes the three fields separately so tables can build numbers inline; like the encoder it
// returns 0 for a date that does not exist, so a mistyped date in a table silently expects 0.
double DayNumberOf(int32_t year, int32_t month, int32_t day) {
  return YearMonthDayToJulianAddingConst({year, month, day});
}

// Labels with English month names, whatever the user's locale.
class LabelsTest : public testing::Test {
 protected:
  // Default-constructed settings give the short month names the expected labels spell, such as
  // "May" and "Feb".
  void SetUp() override { Global_DateDisplayFormat = Platform::TFormatSettings{}; }
  // Restoring matters because MonthNamesComeFromTheDisplaySettings writes "mai" into the global;
  // without this, later tests in the process would print it.
  void TearDown() override { Global_DateDisplayFormat = saved_; }

 private:
  // Member initializers run when the fixture is constructed, before SetUp, so this holds the
  // settings in force before the test replaced them.
  const Platform::TFormatSettings saved_ = Global_DateDisplayFormat;
};

// Pins exact day numbers in both directions, so stored numbers keep decoding to the same dates.
// Each day starts on a half, e.g. 17 May 1990 is 4091620.5. The first row, {-4499, 1, 1} at
// 1721425.5, equals the unshifted Julian date of 1 January of the year 1 in
// JulianDatesWithoutTheShift.
TEST(DayNumbersTest, StoredNumbersOfEarlierReleases) {
  const struct {
    TYearMonthDay ymd;
    double number;
  } cases[] = {
      {{-4499, 1, 1}, 1721425.5}, {{0, 1, 1}, 3364651.5},     {{1066, 7, 1}, 3754180.5},
      {{1990, 5, 17}, 4091620.5}, {{2024, 2, 29}, 4103960.5}, {{5499, 12, 31}, 5373483.5},
      {{-4001, 1, 1}, 1903316.5}, {{-1000, 3, 3}, 2999469.5}, {{-500, 7, 1}, 3182211.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ymd.year);
    EXPECT_EQ(YearMonthDayToJulianAddingConst(c.ymd), c.number);
    EXPECT_EQ(JulianDateToYearMonthDayRemovingConst(c.number), c.ymd);
  }
  // The cleared date has its own fixed number, and ClearAYearMonthDayRec must reset a record to
  // the same value AClearYearMonthDayRec returns.
  EXPECT_EQ(YearMonthDayToJulianAddingConst(kClearedYearMonthDay), kClearedDayNumber);
  TYearMonthDay ymd{1990, 5, 17};
  ClearAYearMonthDayRec(ymd);
  EXPECT_EQ(ymd, AClearYearMonthDayRec());
}

// The encoder first clamps the month to 1..12 and the day to 1..31, then refuses, with 0, a day
// past the month's real length or a year outside -4499..5499. So {1990, 1, 40} becomes 31 January,
// while {1990, 2, 30} survives clamping and is refused because February 1990 has 28 days.
TEST(DayNumbersTest, EncodingClampsThenRefusesDatesThatDoNotExist) {
  const struct {
    TYearMonthDay ymd;
    TYearMonthDay same_as;  // {0,0,0}: no number
  } cases[] = {
      {{1990, 13, 17}, {1990, 12, 17}},
      {{1990, 0, 17}, {1990, 1, 17}},
      {{1990, 1, 40}, {1990, 1, 31}},
      {{1990, 1, -3}, {1990, 1, 1}},
      {{1990, 2, 30}, {}},
      {{1990, 4, 31}, {}},
      {{1990, 2, 31}, {}},
      {{-4500, 12, 31}, {}},
      {{5500, 1, 1}, {}},
      {{INT32_MIN, 1, 1}, {}},
      {{INT32_MAX, 1, 1}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ymd.year << "-" << c.ymd.month << "-" << c.ymd.day);
    // Year 0 in same_as marks "no number"; no substitute date in the table lies in year 0.
    const double expected = c.same_as.year == 0 ? 0.0 : YearMonthDayToJulianAddingConst(c.same_as);
    EXPECT_EQ(YearMonthDayToJulianAddingConst(c.ymd), expected);
  }
}

// The stored calendar is the true one shifted by 4500 years, whose leap
// years differ in the centuries.
TEST(DayNumbersTest, LeapDaysAreJudgedInTheTrueCalendar) {
  // 29 February of a true common year that is a stored leap year: no number.
  for (const int32_t year : {1900, 1500, 2300, -100, -4100})
    EXPECT_EQ(YearMonthDayToJulianAddingConst({year, 2, 29}), 0) << year;
  // The real 29 February of years = 0 (mod 400): 28 February's number, so
  // the date is not lost; 1 March follows it directly.
  for (const int32_t year : {2000, 1600, 2400, 0, -400, -4400}) {
    // Years divisible by 400 are true leap years, but the encoder gives their 29 February the same
    // number as 28 February, so two true dates share one number.
    SCOPED_TRACE(year);
    const double feb28 = YearMonthDayToJulianAddingConst({year, 2, 28});
    EXPECT_NE(feb28, 0);
    EXPECT_EQ(YearMonthDayToJulianAddingConst({year, 2, 29}), feb28);
    // Because the leap day takes no number of its own, 1 March is exactly one after 28 February.
    EXPECT_EQ(YearMonthDayToJulianAddingConst({year, 3, 1}), feb28 + 1);
  }
  // A stored-only day of an older file decodes as stored.
  const double feb28_1900 = YearMonthDayToJulianAddingConst({1900, 2, 28});
  // The number after 28 February 1900 decodes to 29 February 1900, a date the encoder refuses;
  // such a number can only come from data already stored.
  EXPECT_EQ(JulianDateToYearMonthDayRemovingConst(feb28_1900 + 1), (TYearMonthDay{1900, 2, 29}));
  EXPECT_EQ(JulianDateToYearMonthDayRemovingConst(feb28_1900 + 2), (TYearMonthDay{1900, 3, 1}));
}

// Valid numbers run from 1721425.5 (1 January -4499) up to, but not including, 5373484.5, the end
// of 31 December 5499. Anything else, including NaN, infinities, huge magnitudes and the smallest
// denormal, decodes to the cleared date.
TEST(DayNumbersTest, WhatIsNotADayNumberDecodesAsTheClearedDate) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (const double x : {0.0, -1.0, std::nan(""), kInf, -kInf, 1721425.4, 5373484.5, 1e300, -1e300,
                         9.3e18, std::numeric_limits<double>::denorm_min()}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(JulianDateToYearMonthDayRemovingConst(x), kClearedYearMonthDay);
  }
  // A day runs from its .5 to the next .5, so 5373484.4999 is still the last day.
  EXPECT_EQ(JulianDateToYearMonthDayRemovingConst(5373484.4999), (TYearMonthDay{5499, 12, 31}));
  // Fractions belong to the day they fall in.
  EXPECT_EQ(JulianDateToYearMonthDayRemovingConst(4091620.5 + 0.999), (TYearMonthDay{1990, 5, 17}));
  EXPECT_EQ(JulianDateToYearMonthDayRemovingConst(4091620.5 - 0.001), (TYearMonthDay{1990, 5, 16}));
}

// Walks every day number in range. The only numbers that do not survive decode then encode are 29
// February of true years that are not leap years. ASSERT stops at the first failure instead of
// printing thousands.
TEST(DayNumbersTest, DecodingThenEncodingGivesBackEveryNumberButStoredOnlyDays) {
  int64_t stored_only = 0;
  for (double x = kFirstDayNumber; x < kEndDayNumber; x += 1) {
    const TYearMonthDay ymd = JulianDateToYearMonthDayRemovingConst(x);
    if (ymd.month == 2 && ymd.day == 29 && !IsLeapYear(ymd.year)) {
      ++stored_only;
      ASSERT_EQ(YearMonthDayToJulianAddingConst(ymd), 0) << x;
      continue;
    }
    ASSERT_EQ(YearMonthDayToJulianAddingConst(ymd), x) << ymd.year << "-" << ymd.month;
  }
  // These are the century years that leave 300 after division by 400, -4100 through 5100: (5100 +
  // 4100) / 400 + 1 = 24.
  EXPECT_EQ(stored_only, 24);  // -4100, -3700, ..., 5100
}

// Walks every true date from kFirstYear to kLastYear. Each must encode to a valid number and
// decode back, except the real 29 February of years divisible by 400, which decodes as the 28th it
// shares a number with.
TEST(DayNumbersTest, EncodingThenDecodingGivesBackEveryTrueDate) {
  double previous = 0;
  for (int32_t year = kFirstYear; year <= kLastYear; ++year) {
    for (int32_t month = 1; month <= 12; ++month) {
      for (int32_t day = 1; day <= DaysInMonth(year, month); ++day) {
        const TYearMonthDay ymd{year, month, day};
        const double x = YearMonthDayToJulianAddingConst(ymd);
        ASSERT_TRUE(IsDayNumber(x)) << year << "-" << month << "-" << day;
        const bool shares_feb28 = month == 2 && day == 29 && year % 400 == 0;
        const TYearMonthDay expected = shares_feb28 ? TYearMonthDay{year, 2, 28} : ymd;
        ASSERT_EQ(JulianDateToYearMonthDayRemovingConst(x), expected);
        // GE rather than GT because that shared leap day repeats the previous number.
        ASSERT_GE(x, previous);  // day numbers keep the order of dates
        previous = x;
      }
    }
  }
}

// The platform counts days from 30 December 1899 with the time as a fraction; 0.625 is 15:00.
TEST(DayNumbersTest, PlatformDateTimes) {
  // 17 May 1990 at 15:00 is the platform's day 33010.
  EXPECT_EQ(DateTimeToJulianAddingConst(33010.625), 4091620.5);
  EXPECT_EQ(DateToYearMonthDay(33010.625, false), (TYearMonthDay{1990, 5, 17}));
  // The RemovingConst form reports the stored, shifted year: 1990 - 4500 = -2510.
  EXPECT_EQ(DateToYearMonthDayRemovingConst(33010.625), (TYearMonthDay{-2510, 5, 17}));
  // Negative values are floored to whole days, so -0.25 lands on day -1, 29 December 1899, not day
  // 0.
  EXPECT_EQ(DateToYearMonthDay(-0.25, false), (TYearMonthDay{1899, 12, 29}));
  // A file dated 29 February 2000 keeps a date.
  const double feb29_2000 = static_cast<double>(Platform::DaysFrom1899(2000, 2, 29));
  EXPECT_EQ(DateTimeToJulianAddingConst(feb29_2000),
            YearMonthDayToJulianAddingConst({2000, 2, 28}));
  // The years 1 to 9999 decode; true years past 5499 have no day number.
  const double first = -693593.0;  // 1 January of the year 1
  const double end = 2958466.0;    // 1 January 10000
  EXPECT_EQ(DateToYearMonthDay(first, false), (TYearMonthDay{1, 1, 1}));
  EXPECT_EQ(DateToYearMonthDay(end - 0.5, false), (TYearMonthDay{9999, 12, 31}));
  // 31 December 9999 still decodes to a date but lies past 5499, so it has no day number.
  EXPECT_EQ(DateTimeToJulianAddingConst(end - 0.5), 0);
  // Outside years 1 to 9999, or for non-finite input, both values of the flag give the cleared
  // date and the conversion gives 0.
  for (const double dt : {first - 0.5, end, std::nan(""), 1e300, -1e300}) {
    SCOPED_TRACE(dt);
    EXPECT_EQ(DateToYearMonthDay(dt, false), kClearedYearMonthDay);
    EXPECT_EQ(DateToYearMonthDay(dt, true), kClearedYearMonthDay);
    EXPECT_EQ(DateTimeToJulianAddingConst(dt), 0);
  }
}

// This form returns plain Julian dates with no shift, over true years 1 to 9999, and keeps 29
// February 2000 as its own day: 2451544.5 + 31 + 28 = 2451603.5. It clamps fields like the shifted
// encoder, so {1999, 14, 40} is 31 December 1999, one before 1 January 2000.
TEST(DayNumbersTest, JulianDatesWithoutTheShift) {
  EXPECT_EQ(YearMonthDayToJulianDateSemConvertir({2000, 1, 1}), 2451544.5);
  EXPECT_EQ(YearMonthDayToJulianDateSemConvertir({1, 1, 1}), 1721425.5);
  EXPECT_EQ(YearMonthDayToJulianDateSemConvertir({2000, 2, 29}), 2451603.5);
  EXPECT_EQ(YearMonthDayToJulianDateSemConvertir({1999, 14, 40}), 2451543.5);  // 31 Dec
  // A common year's 29 February, and the years 0, 10000 and -4001, all give 0.
  for (const TYearMonthDay& ymd : {TYearMonthDay{1900, 2, 29}, TYearMonthDay{0, 1, 1},
                                   TYearMonthDay{10000, 1, 1}, TYearMonthDay{-4001, 1, 1}})
    EXPECT_EQ(YearMonthDayToJulianDateSemConvertir(ymd), 0) << ymd.year;
}

// FAT dates pack year - 1980 in bits 9 to 15, month in bits 5 to 8 and day in bits 0 to 4; times
// pack hours in bits 11 to 15, minutes in bits 5 to 10 and seconds halved in bits 0 to 4.
TEST(DayNumbersTest, FatFileTimes) {
  const auto pack_date = [](int y, int m, int d) {
    return static_cast<uint16_t>((y - 1980) << 9 | m << 5 | d);
  };
  const auto pack_time = [](int h, int n, int s) {
    return static_cast<uint16_t>(h << 11 | n << 5 | s / 2);
  };
  const double may17 = static_cast<double>(Platform::DaysFrom1899(1990, 5, 17));
  // DOUBLE_EQ because 15:30:58 becomes the fraction 55858 / 86400, which is not exact in binary.
  EXPECT_DOUBLE_EQ(LastModTimeAndDateToDateTime(pack_time(15, 30, 58), pack_date(1990, 5, 17)),
                   may17 + (15 * 3600 + 30 * 60 + 58) / 86400.0);
  // 2107 is 1980 + 127, the largest year seven bits can hold; a zero time field is midnight.
  EXPECT_EQ(LastModTimeAndDateToDateTime(0, pack_date(2107, 12, 31)),
            static_cast<double>(Platform::DaysFrom1899(2107, 12, 31)));
  const struct {
    uint16_t time;
    uint16_t date;
  } impossible[] = {
      {0, 0},                       // month 0, day 0
      {0, pack_date(1990, 13, 1)},  // month 13
      {0, pack_date(1990, 2, 30)},  // 30 February
      {0, pack_date(2100, 2, 29)},  // not a leap year
      {pack_time(24, 0, 0), pack_date(1990, 5, 17)},
      {static_cast<uint16_t>(60 << 5), pack_date(1990, 5, 17)},  // minute 60
      {30, pack_date(1990, 5, 17)},                              // second 60
  };
  // Any field out of range, including a seconds field of 30 (60 seconds) or a leap day in 2100,
  // gives kNoDosDate instead of a date.
  for (const auto& c : impossible)
    EXPECT_EQ(LastModTimeAndDateToDateTime(c.time, c.date), PeruseDir::kNoDosDate)
        << c.time << " " << c.date;
}

// SetClock installs a fixed clock so StartTiming records a known start. Elapsed times are in days,
// so 1.0 / 24 is one hour.
TEST(TimingTest, ElapsedTimeCountsFromTheStartMarkAndRestarts) {
  Platform::SetClock([] { return 45000.5; });
  StartTiming();
  EXPECT_EQ(Global_StartTime, 45000.5);
  const double first = ElapsedTime(true);
  EXPECT_GE(first, 0);
  EXPECT_LT(first, 1.0 / 24);  // well below an hour
  const double second = ElapsedTime(false);
  EXPECT_GE(second, 0);
  EXPECT_LT(second, 1.0 / 24);
  // Passing nullptr puts the real clock back; the following check shows it is no longer frozen,
  // and other tests rely on real time.
  Platform::SetClock(nullptr);
  EXPECT_NE(Platform::Now(), 45000.5);
}

// There is one format per basis index 0 to 11; an index past them, here 200, gets the full format
// of index 0. Unary plus prints the uint8_t as a number, not a character.
TEST_F(LabelsTest, BasisFormats) {
  const std::u16string expected[] = {
      u"yyyy/mmm/dd hh:nn",
      u"yyyy",
      u"yyyy",
      u"yyyy",
      u"yyyy",
      u"yyyy/mmm",
      u"yyyy/mmm/dd",
      u"yyyy/mmm/dd",
      u"yyyy/mmm/dd hh",
      u"yyyy/mmm/dd hh:nn",
      u"yyyy/mmm/dd hh:nn",
      u"yyyy/mmm/dd hh:nn",
  };
  for (uint8_t b = 0; b < std::size(expected); ++b)
    EXPECT_EQ(TimeLineBasisFormatString(static_cast<TTimeLinePlotbase>(b)), expected[b]) << +b;
  EXPECT_EQ(TimeLineBasisFormatString(static_cast<TTimeLinePlotbase>(200)), u"yyyy/mmm/dd hh:nn");
}

// All labels are for 4091620.5, 17 May 1990 at 00:00. Short forms keep the field that changes
// within the basis: the week of the month ("3" for the 17th), the unpadded day or hour, or a
// two-digit year for the bases with full time.
TEST_F(LabelsTest, FullAndShortLabelsOfEveryBasis) {
  const struct {
    TTimeLinePlotbase basis;
    std::u16string full;
    std::u16string abbreviated;
  } cases[] = {
      {tlpb_unknown, u"1990/May/17 00:00", u"90/May/17 00:00"},
      {tlpb_millennia, u"1990", u"1990"},
      {tlpb_centuries, u"1990", u"1990"},
      {tlpb_decades, u"1990", u"1990"},
      {tlpb_years, u"1990", u"1990"},
      {tlpb_months, u"1990/May", u"May"},
      {tlpb_weeks, u"1990/May/17", u"3"},
      {tlpb_days, u"1990/May/17", u"17"},
      {tlpb_hours, u"1990/May/17 00", u"0"},
      {tlpb_datafield, u"1990/May/17 00:00", u"90/May/17 00:00"},
      {tlpb_custom, u"1990/May/17 00:00", u"90/May/17 00:00"},
      {tlpb_spare, u"1990/May/17 00:00", u"90/May/17 00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.basis));
    EXPECT_EQ(JulianToStringRemovingConst(4091620.5, c.basis, false), c.full);
    EXPECT_EQ(JulianToStringRemovingConst(4091620.5, c.basis, true), c.abbreviated);
  }
}

// Full labels pad the year to four digits after any minus sign ("-0500", "0012"). The two-digit
// short year keeps the sign, so -500 becomes "-00" and -1990 "-90", while the centuries short
// label shows the whole year.
TEST_F(LabelsTest, YearsBeforeTheCommonEraAndShortYears) {
  EXPECT_EQ(JulianToStringRemovingConst(3182211.5, tlpb_months, false), u"-0500/Jul");
  EXPECT_EQ(JulianToStringRemovingConst(3182211.5, tlpb_centuries, true), u"-500");
  EXPECT_EQ(JulianToStringRemovingConst(3182211.5, tlpb_custom, true), u"-00/Jul/01 00:00");
  EXPECT_EQ(YearMonthDayAsString({12, 1, 5}, tlpb_years), u"0012");
  EXPECT_EQ(YearMonthDayAsString({0, 1, 5}, tlpb_days), u"0000/Jan/05");
  EXPECT_EQ(YearMonthDayAsString({-4499, 1, 1}, tlpb_years), u"-4499");
  EXPECT_EQ(AbbreviatedYearMonthDayAsString({12, 1, 5}, tlpb_years), u"12");
  EXPECT_EQ(AbbreviatedYearMonthDayAsString({-1990, 1, 5}, tlpb_unknown), u"-90/Jan/05 00:00");
  EXPECT_EQ(AbbreviatedYearMonthDayAsString({2005, 1, 5}, tlpb_unknown), u"05/Jan/05 00:00");
}

// Weeks are the 7-day blocks of the month, counted from the 1st, and days 29 to 31 stay in week 4,
// so a month never has a week 5.
TEST_F(LabelsTest, WeeksOfTheMonth) {
  const struct {
    int32_t day;
    std::u16string week;
  } cases[] = {{1, u"1"},  {7, u"1"},  {8, u"2"},  {14, u"2"}, {15, u"3"},
               {21, u"3"}, {22, u"4"}, {28, u"4"}, {31, u"4"}};
  for (const auto& c : cases)
    EXPECT_EQ(AbbreviatedYearMonthDayAsString({1990, 1, c.day}, tlpb_weeks), c.week) << c.day;
}

TEST_F(LabelsTest, WhatIsNotADateIsLabelledUnknown) {
  for (const double x : {0.0, kClearedDayNumber, std::nan(""), -1e300, 5373484.5})
    for (const bool abbreviated : {false, true})
      EXPECT_EQ(JulianToStringRemovingConst(x, tlpb_days, abbreviated), u"??") << x;
  for (const TYearMonthDay& ymd :
       {TYearMonthDay{1990, 2, 30}, TYearMonthDay{1990, 13, 1}, TYearMonthDay{1990, 0, 1},
        TYearMonthDay{1990, 4, 0}, TYearMonthDay{2000, 2, 30}, TYearMonthDay{2100, 2, 29}}) {
    EXPECT_EQ(YearMonthDayAsString(ymd, tlpb_days), u"??") << ymd.month << "/" << ymd.day;
    EXPECT_EQ(AbbreviatedYearMonthDayAsString(ymd, tlpb_days), u"??");
  }
  // A stored-only day of an older file prints as stored.
  EXPECT_EQ(JulianToStringRemovingConst(DayNumberOf(1900, 2, 28) + 1, tlpb_days, false),
            u"1900/Feb/29");
}

// The names array is zero-based, so index 4 is May; the fixture restores the global afterwards.
TEST_F(LabelsTest, MonthNamesComeFromTheDisplaySettings) {
  Global_DateDisplayFormat.short_month_names[4] = u"mai";
  EXPECT_EQ(JulianToStringRemovingConst(4091620.5, tlpb_days, false), u"1990/mai/17");
  EXPECT_EQ(JulianToStringRemovingConst(4091620.5, tlpb_months, true), u"mai");
}

// A run of one letter prints the field unpadded and a run of two pads it to two digits; "yy" pads
// the year but never cuts it, so 2024 stays "2024". "yyyy" pads to four after the sign. A lone "y"
// and runs of three print nothing, and other characters are copied.
TEST(UsersPatternsTest, Printing) {
  const struct {
    TYrMmDyHrMn rec;
    std::u16string format;
    std::u16string expected;
  } cases[] = {
      {{2024, 3, 5, 7, 9}, u"dd/mm/yy hh:nn", u"05/03/2024 07:09"},
      {{2024, 3, 5, 7, 9}, u"d/m/yyyy h:n", u"5/3/2024 7:9"},
      {{5, 12, 25, 23, 59}, u"yyyy-mm-dd", u"0005-12-25"},
      {{5, 12, 25, 23, 59}, u"yy", u"05"},
      {{-500, 1, 1, 0, 0}, u"yyyy", u"-0500"},
      {{2024, 3, 5, 7, 9}, u"ddd|mmm|yyy|y|hhh", u"||||"},  // runs of no meaning
      {{2024, 3, 5, 7, 9}, u"at hh; dd", u"at 07; 05"},
      {{2024, 3, 5, 7, 9}, u"", u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringFromTYrMmDyHrMn(c.rec, c.format), c.expected)
        << testing::PrintToString(c.format);
}

// The text must be exactly as long as the pattern, or nothing is read and the record is all zeros.
// Otherwise each field is read at the pattern's positions, other characters are not compared, and
// bad values are clamped or defaulted with a false result. Two-digit years 00 to 68 mean 2000 to
// 2068 and 69 to 99 mean 1969 to 1999. A day or month that is not plain ASCII digits becomes 1,
// and an unreadable year becomes 0.
TEST(UsersPatternsTest, Reading) {
  const struct {
    std::u16string text;
    std::u16string format;
    TYrMmDyHrMn expected;
    bool all_read;
  } cases[] = {
      {u"17/05/1990", u"dd/mm/yyyy", {1990, 5, 17, 0, 0}, true},
      {u"17/05/90", u"dd/mm/yyyy", {}, false},  // wrong length
      {u"17/05/1990 ", u"dd/mm/yyyy", {}, false},
      {u"17/05/24", u"dd/mm/yy", {2024, 5, 17, 0, 0}, true},
      {u"17/05/90", u"dd/mm/yy", {1990, 5, 17, 0, 0}, true},
      {u"01/01/68", u"dd/mm/yy", {2068, 1, 1, 0, 0}, true},
      {u"01/01/69", u"dd/mm/yy", {1969, 1, 1, 0, 0}, true},
      {u"01/01/00", u"dd/mm/yy", {2000, 1, 1, 0, 0}, true},
      {u"17/05/-500", u"dd/mm/yyyy", {-500, 5, 17, 0, 0}, true},
      {u"17/05/-5", u"dd/mm/yy", {0, 5, 17, 0, 0}, false},
      {u"99/05/1990", u"dd/mm/yyyy", {1990, 5, 31, 0, 0}, false},
      {u"17/xx/1990", u"dd/mm/yyyy", {1990, 1, 17, 0, 0}, false},
      {u"00/00/1990", u"dd/mm/yyyy", {1990, 1, 1, 0, 0}, false},
      {u"17/05/+990", u"dd/mm/yyyy", {0, 5, 17, 0, 0}, false},
      {u"17/05/$7C6", u"dd/mm/yyyy", {0, 5, 17, 0, 0}, false},
      {u" 7/05/1990", u"dd/mm/yyyy", {1990, 5, 1, 0, 0}, false},
      {u"17/05/19 0", u"dd/mm/yyyy", {0, 5, 17, 0, 0}, false},
      {u"\uff11\uff17/05/1990", u"dd/mm/yyyy", {1990, 5, 1, 0, 0}, false},  // full-width digits
      {u"17/05/199", u"dd/mm/yyy", {0, 5, 17, 0, 0}, false},
      {u"1990-05-17 25:61", u"yyyy-mm-dd hh:nn", {1990, 5, 17, 23, 59}, false},
      {u"1990-05-17 -1:-5", u"yyyy-mm-dd hh:nn", {1990, 5, 17, 0, 0}, false},
      {u"5/3/2024 7:09", u"d/m/yyyy h:nn", {2024, 3, 5, 7, 9}, true},
      {u"17.05.1990", u"dd/mm/yyyy", {1990, 5, 17, 0, 0}, true},  // other characters skipped
      {u"", u"", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(DatefromUsersString(c.text, c.format), c.expected);
    // Every field starts at 1, so the checks prove the reader overwrites all fields even when it
    // fails.
    TYrMmDyHrMn rec{1, 1, 1, 1, 1};
    EXPECT_EQ(TryDatefromUsersString(c.text, c.format, rec), c.all_read);
    EXPECT_EQ(rec, c.expected);
  }
}

// A lone year gives 1 July of that year, and year/month/day must be three slash-separated fields
// with no inner spaces. Spaces and tabs around a lone year are allowed. The year needs four
// characters counting a minus sign and must lie in -4499..5499. A real leap day shares 28
// February's number; everything else gives the cleared number.
TEST(UsersPatternsTest, FreeFormDates) {
  const double feb28_2000 = DayNumberOf(2000, 2, 28);
  const struct {
    std::u16string text;
    double expected;
  } cases[] = {
      {u"1990", DayNumberOf(1990, 7, 1)},
      {u"  1990\t", DayNumberOf(1990, 7, 1)},
      {u"-500", DayNumberOf(-500, 7, 1)},
      {u"1990/5/17", 4091620.5},
      {u"1990/05/17", 4091620.5},
      {u"-500/7/1", 3182211.5},
      {u"2000/2/29", feb28_2000},
      {u"1990/2/30", kClearedDayNumber},
      {u"1900/2/29", kClearedDayNumber},
      {u"1990/13/40", kClearedDayNumber},
      {u"1990/0/1", kClearedDayNumber},
      {u"1990/5/0", kClearedDayNumber},
      {u"1990/-5/17", kClearedDayNumber},
      {u"1990/ 5/17", kClearedDayNumber},
      {u"1990/5", kClearedDayNumber},
      {u"1990/5/17/1", kClearedDayNumber},
      {u"1990//17", kClearedDayNumber},
      {u"+1990", kClearedDayNumber},
      {u"$7C6", kClearedDayNumber},
      {u"990", kClearedDayNumber},  // too short
      {u"99999", kClearedDayNumber},
      {u"-5000", kClearedDayNumber},
      {u"4294969286", kClearedDayNumber},  // 1990 beyond 32 bits
      {u"4294969286/5/17", kClearedDayNumber},
      {u"1990/4294967301/17", kClearedDayNumber},  // 5 beyond 32 bits
      {u"<no date found>", kClearedDayNumber},
      {u"1990<", kClearedDayNumber},
      {u"", kClearedDayNumber},
      {u"1990 AD", kClearedDayNumber},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UserStrDateAndTimeParsed(c.text), c.expected) << testing::PrintToString(c.text);
  // The "unknown date" text from the message catalogue also parses to the cleared number, so
  // reading that label back gives no date.
  EXPECT_EQ(UserStrDateAndTimeParsed(Message_catalogue::LoadResString(VTUnknown_date_str)),
            kClearedDayNumber);
}

TEST(ParsingSettingsTest, DatesAreReadDayMonthYearWithSlashes) {
  EXPECT_EQ(Global_StringToDateTimeFormat.date_separator, u'/');
  EXPECT_EQ(Global_StringToDateTimeFormat.short_date_format, u"dd/mm/yyyy");
  EXPECT_EQ(Global_StringToDateTimeFormat.long_time_format, u"hh:nn:ss");
  EXPECT_EQ(Global_StringToDateTimeFormat.time_separator, u':');
  // There are 12 names, one for each basis from tlpb_unknown to tlpb_spare, so the enumerator can
  // index the array.
  EXPECT_EQ(TimeLinePlotbaseStr.size(), 12u);
  EXPECT_EQ(Message_catalogue::LoadResString(TimeLinePlotbaseStr[static_cast<int>(tlpb_datafield)]),
            u"data field");
}

// Random texts through every reader: nothing crashes and every result is in
// its range.
TEST(UsersPatternsTest, RandomTextsStayInRange) {
  // A fixed seed makes every run draw the same texts, so a failure can be reproduced. The alphabet
  // mixes pattern letters, signs, a full-width digit and the two halves of a surrogate pair, which
  // may appear alone.
  std::mt19937 random(19);
  const std::u16string alphabet = u"0123456789//--+ <$xdmyhn:.\uff11\xd800\xdc00";
  const std::u16string formats[] = {u"dd/mm/yyyy", u"d/m/yy", u"yyyy-mm-dd hh:nn", u"yyy", u"x"};
  auto text_of = [&](size_t max_length) {
    std::u16string s(random() % (max_length + 1), u' ');
    for (char16_t& c : s) c = alphabet[random() % alphabet.size()];
    return s;
  };
  for (int n = 0; n < 100000; ++n) {
    const std::u16string text = text_of(16);
    // Odd n takes the fixed formats in turn; even n uses random text as the format too.
    const std::u16string format = n % 2 ? formats[n / 2 % std::size(formats)] : text_of(16);
    TYrMmDyHrMn rec{};
    TryDatefromUsersString(text, format, rec);
    ASSERT_EQ(DatefromUsersString(text, format), rec);
    // Zero is allowed because a length mismatch leaves every field at zero.
    ASSERT_TRUE(rec.day == 0 || (rec.day >= 1 && rec.day <= 31));
    ASSERT_TRUE(rec.month == 0 || (rec.month >= 1 && rec.month <= 12));
    ASSERT_TRUE(rec.hour >= 0 && rec.hour <= 23 && rec.minute >= 0 && rec.minute <= 59);
    // Four characters with a minus sign reach at most -999, and four digits at most 9999.
    ASSERT_TRUE(rec.year >= -999 && rec.year <= 9999);
    StringFromTYrMmDyHrMn(rec, format);
    const double x = UserStrDateAndTimeParsed(text);
    ASSERT_TRUE(IsDayNumber(x)) << x;
    const TYearMonthDay ymd = JulianDateToYearMonthDayRemovingConst(x);
    // n % 13 reaches 12, one past tlpb_spare, so an unknown basis must still give some text.
    ASSERT_FALSE(YearMonthDayAsString(ymd, static_cast<TTimeLinePlotbase>(n % 13)).empty());
  }
}

// Millennia, centuries and decades round the year down toward minus infinity, so -450 is in the
// century -500..-401 and -1 in the decade -10..-1. Week periods span the whole month, and hours
// and unknown span just the day. February ends on its true last day unless the date is itself the
// stored-only 29 February 1900.
TEST(PeriodsTest, StartAndEndOfPeriods) {
  const struct {
    TYearMonthDay date;
    TTimeLinePlotbase basis;
    TYearMonthDay start;
    TYearMonthDay end;
  } cases[] = {
      {{-450, 6, 15}, tlpb_centuries, {-500, 1, 1}, {-401, 12, 31}},
      {{-450, 6, 15}, tlpb_millennia, {-1000, 1, 1}, {-1, 12, 31}},
      {{-450, 6, 15}, tlpb_decades, {-450, 1, 1}, {-441, 12, 31}},
      {{-1, 6, 15}, tlpb_decades, {-10, 1, 1}, {-1, 12, 31}},
      {{0, 6, 15}, tlpb_millennia, {0, 1, 1}, {999, 12, 31}},
      {{-1000, 1, 1}, tlpb_millennia, {-1000, 1, 1}, {-1, 12, 31}},
      {{1990, 5, 17}, tlpb_millennia, {1000, 1, 1}, {1999, 12, 31}},
      {{1990, 5, 17}, tlpb_centuries, {1900, 1, 1}, {1999, 12, 31}},
      {{1990, 5, 17}, tlpb_decades, {1990, 1, 1}, {1999, 12, 31}},
      {{1990, 5, 17}, tlpb_years, {1990, 1, 1}, {1990, 12, 31}},
      {{1990, 5, 17}, tlpb_months, {1990, 5, 1}, {1990, 5, 31}},
      {{1990, 5, 17}, tlpb_weeks, {1990, 5, 1}, {1990, 5, 31}},
      {{1990, 5, 17}, tlpb_days, {1990, 5, 17}, {1990, 5, 17}},
      {{1990, 5, 17}, tlpb_hours, {1990, 5, 17}, {1990, 5, 17}},
      {{1990, 5, 17}, tlpb_unknown, {1990, 5, 17}, {1990, 5, 17}},
      {{-4, 2, 10}, tlpb_months, {-4, 2, 1}, {-4, 2, 29}},
      {{-100, 2, 10}, tlpb_months, {-100, 2, 1}, {-100, 2, 28}},
      {{1900, 2, 29}, tlpb_months, {1900, 2, 1}, {1900, 2, 29}},  // stored-only day
      {{1900, 2, 28}, tlpb_months, {1900, 2, 1}, {1900, 2, 28}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.date.year << " basis " << static_cast<int>(c.basis));
    EXPECT_EQ(Wdef::StartOfPeriod(c.date, c.basis), c.start);
    EXPECT_EQ(Wdef::EndOfPeriod(c.date, c.basis), c.end);
  }
  for (const TYearMonthDay& bad :
       {kClearedYearMonthDay, TYearMonthDay{1990, 2, 30}, TYearMonthDay{1990, 13, 1},
        TYearMonthDay{1990, 0, 1}, TYearMonthDay{6000, 1, 1}, TYearMonthDay{INT32_MIN, 1, 1}}) {
    // Cleared, non-existent and out-of-range dates give the cleared date for both start and end.
    EXPECT_EQ(Wdef::StartOfPeriod(bad, tlpb_centuries), kClearedYearMonthDay) << bad.year;
    EXPECT_EQ(Wdef::EndOfPeriod(bad, tlpb_months), kClearedYearMonthDay) << bad.year;
  }
}

TEST(PeriodsTest, EveryDateLiesInItsOwnPeriod) {
  // The key sorts dates, since months stay below 16 and days below 32.
  const auto order = [](const TYearMonthDay& d) {
    return (int64_t{d.year} * 16 + d.month) * 32 + d.day;
  };
  // Stepping 7 years keeps the run short while still visiting every remainder of the leap cycles.
  for (int32_t year = kFirstYear; year <= kLastYear; year += 7) {
    for (int32_t month = 1; month <= 12; ++month) {
      const TYearMonthDay date{year, month, DaysInMonth(year, month)};
      for (uint8_t b = 0; b <= static_cast<uint8_t>(tlpb_spare); ++b) {
        const auto basis = static_cast<TTimeLinePlotbase>(b);
        if (date == kClearedYearMonthDay) continue;
        ASSERT_LE(order(Wdef::StartOfPeriod(date, basis)), order(date)) << year << " " << +b;
        ASSERT_GE(order(Wdef::EndOfPeriod(date, basis)), order(date)) << year << " " << +b;
      }
    }
  }
}

// PeriodsBetween counts periods including a partial one, and PeriodNumberFor counts only complete
// ones; the order of the two numbers does not matter. Lengths are averages: 1461 days is 4 ×
// 365.25 and 487 days is 16 × 30.4375 (365.25 / 12), so one day less gives 3 and 15. Weeks count
// four per month: 64 = 16 × 4 and 60 = 15 × 4. With the same date twice, days give 0 but decades
// still give 1 between.
TEST(PeriodsTest, CountingPeriods) {
  const double jan1_1990 = DayNumberOf(1990, 1, 1);
  const struct {
    double a;
    double b;
    TTimeLinePlotbase basis;
    int32_t between;
    int32_t number;
  } cases[] = {
      {DayNumberOf(1900, 1, 1), DayNumberOf(1900, 1, 1), tlpb_days, 0, 0},
      {DayNumberOf(1900, 1, 1), DayNumberOf(1900, 1, 1), tlpb_decades, 1, 0},
      {jan1_1990, jan1_1990 + 1461, tlpb_years, 4, 4},  // four years exactly
      {jan1_1990, jan1_1990 + 1460, tlpb_years, 4, 3},
      {jan1_1990, jan1_1990 + 1, tlpb_years, 1, 0},
      {jan1_1990, jan1_1990 + 487, tlpb_months, 16, 16},  // sixteen months exactly
      {jan1_1990, jan1_1990 + 486, tlpb_months, 16, 15},
      {jan1_1990, jan1_1990 + 487, tlpb_weeks, 64, 64},
      {jan1_1990, jan1_1990 + 486, tlpb_weeks, 64, 60},
      {jan1_1990, jan1_1990 + 40, tlpb_days, 40, 40},
      {jan1_1990 + 40, jan1_1990, tlpb_days, 40, 40},  // either order
      {jan1_1990 + 40.9, jan1_1990 + 0.2, tlpb_days, 40, 40},
      {DayNumberOf(1995, 1, 1), DayNumberOf(2004, 12, 31), tlpb_decades, 1, 0},
      {DayNumberOf(-450, 1, 1), DayNumberOf(50, 1, 1), tlpb_centuries, 6, 5},
      {DayNumberOf(-4499, 1, 1), DayNumberOf(5499, 12, 31), tlpb_millennia, 10, 9},
      {DayNumberOf(-4499, 1, 1), DayNumberOf(5499, 12, 31), tlpb_days, 3652058, 3652058},
      {jan1_1990, jan1_1990 + 400, tlpb_hours, 1, 0},
      {jan1_1990, jan1_1990 + 400, tlpb_custom, 1, 0},
      {0, jan1_1990, tlpb_days, 0, 0},
      {jan1_1990, std::nan(""), tlpb_decades, 0, 0},
      {jan1_1990, 1e300, tlpb_custom, 0, 0},
  };
  // Hours and custom give 1 and 0, and an invalid day number, NaN or 1e300 as either end gives 0
  // and 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << static_cast<int>(c.basis));
    EXPECT_EQ(Wdef::PeriodsBetween(c.a, c.b, c.basis), c.between);
    EXPECT_EQ(Wdef::PeriodNumberFor(c.a, c.b, c.basis), c.number);
  }
}

// Value-initialization zero-fills the record, so every field other than these four stays 0.
Wdef::TTimeLineDataRec TimeLine(TTimeLinePlotbase basis, double start, double finish,
                                uint32_t periods) {
  Wdef::TTimeLineDataRec timeline{};
  timeline.basis = basis;
  timeline.start_date = start;
  timeline.finish_date = finish;
  timeline.periods = periods;
  return timeline;
}

// Periods are counted from 1, and the details hold the period's start, middle and end. Labels are
// written from the middle date, so the first century of -500..-300 is labelled "-0451". With 0
// periods stored, the whole line from 1990 to 2000 is one decade, and its middle is 1 January
// 1995.
TEST_F(LabelsTest, PeriodsOfStoredTimeLines) {
  const struct {
    Wdef::TTimeLineDataRec timeline;
    int64_t i;
    TDateTimeDetailsRec details;
    std::u16string label;
    std::u16string abbreviated;
  } cases[] = {
      {TimeLine(tlpb_years, DayNumberOf(1990, 1, 1), DayNumberOf(1991, 1, 1), 1),
       1,
       {{1990, 1, 1}, {1990, 7, 2}, {1990, 12, 31}},
       u"1990",
       u"1990"},
      {TimeLine(tlpb_centuries, DayNumberOf(-500, 1, 1), DayNumberOf(-300, 1, 1), 2),
       1,
       {{-500, 1, 1}, {-451, 12, 31}, {-401, 12, 31}},
       u"-0451",
       u"-451"},
      {TimeLine(tlpb_centuries, DayNumberOf(-500, 1, 1), DayNumberOf(-300, 1, 1), 2),
       2,
       {{-400, 1, 1}, {-351, 12, 31}, {-301, 12, 31}},
       u"-0351",
       u"-351"},
      {TimeLine(tlpb_months, DayNumberOf(1990, 1, 1), DayNumberOf(1991, 1, 1), 12),
       2,
       {{1990, 2, 1}, {1990, 2, 15}, {1990, 2, 28}},
       u"1990/Feb",
       u"Feb"},
      {TimeLine(tlpb_days, DayNumberOf(1990, 1, 1), DayNumberOf(1990, 1, 11), 10),
       10,
       {{1990, 1, 10}, {1990, 1, 10}, {1990, 1, 10}},
       u"1990/Jan/10",
       u"10"},
      // No periods stored: the whole time line is one.
      {TimeLine(tlpb_decades, DayNumberOf(1990, 1, 1), DayNumberOf(2000, 1, 1), 0),
       1,
       {{1990, 1, 1}, {1995, 1, 1}, {1999, 12, 31}},
       u"1995",
       u"1995"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.i);
    EXPECT_EQ(JulianDateDetails(c.i, c.timeline), c.details);
    EXPECT_EQ(JulianDateStrFromTimelineData(c.i, c.timeline, false), c.label);
    EXPECT_EQ(JulianDateStrFromTimelineData(c.i, c.timeline, true), c.abbreviated);
  }
}

TEST_F(LabelsTest, PeriodsOutsideATimeLineAreUnknown) {
  const double start = DayNumberOf(1990, 1, 1);
  const double finish = DayNumberOf(1991, 1, 1);
  const struct {
    Wdef::TTimeLineDataRec timeline;
    int64_t i;
  } cases[] = {
      {TimeLine(tlpb_months, start, finish, 12), 0},
      {TimeLine(tlpb_months, start, finish, 12), 13},
      {TimeLine(tlpb_months, start, finish, 12), -1},
      {TimeLine(tlpb_months, start, finish, 12), INT64_MAX},
      {TimeLine(tlpb_months, start, finish, 0), 2},
      {TimeLine(static_cast<TTimeLinePlotbase>(12), start, finish, 12), 1},
      {TimeLine(static_cast<TTimeLinePlotbase>(255), start, finish, 12), 1},
      {TimeLine(tlpb_months, 0, finish, 12), 1},
      {TimeLine(tlpb_months, start, std::nan(""), 12), 1},
      {TimeLine(tlpb_months, start, 1e300, 12), 1},
  };
  const TDateTimeDetailsRec cleared{kClearedYearMonthDay, kClearedYearMonthDay,
                                    kClearedYearMonthDay};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.i);
    EXPECT_EQ(JulianDateDetails(c.i, c.timeline), cleared);
    EXPECT_EQ(JulianDateStrFromTimelineData(c.i, c.timeline, false), u"??");
    EXPECT_EQ(JulianDateStrFromTimelineData(c.i, c.timeline, true), u"??");
  }
}

}  // namespace
}  // namespace Juliandateroutines
