// Day numbers: dates from the year -4499 to 5499 as the suite stores them.
//
// A day number is the float64 astronomical Julian date, at midnight, of the
// proleptic Gregorian date whose year is the true year plus 4500 (so its
// fraction is .5): that platform date-time plus 2415018.5. Result files of
// every release hold such numbers, so the encoding never changes.
//
// The shift moves leap years: 4500 = 100 (mod 400), so the stored calendar
// has 29 February in the true years 1900, 1500, 2300 ... and lacks it in
// 2000, 1600, 2400 .... Dates are judged in the true calendar: 29 February
// 1900 does not exist (no number), and the real 29 February 2000, which has
// no stored day of its own, takes the number of 28 February. A stored-only
// day in an older file decodes as stored.
//
// 0 means "no date" when encoding. Decoding anything that is not a day
// number gives the cleared date, -4001-01-01, never today.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Date_time.h"
#include "platform/Locale.h"
#include "settings/Wdef_settings.h"

namespace Juliandateroutines {

// Records.
struct TYearMonthDay {
  int32_t year;  // the true year: 0 is 1 BC
  int32_t month;
  int32_t day;
  friend bool operator==(const TYearMonthDay&, const TYearMonthDay&) = default;
};
static_assert(sizeof(TYearMonthDay) == 12);
using TYearMonthDayArray = std::vector<TYearMonthDay>;

struct TYrMmDyHrMn {
  int32_t year;
  int32_t month;
  int32_t day;
  int32_t hour;
  int32_t minute;
  friend bool operator==(const TYrMmDyHrMn&, const TYrMmDyHrMn&) = default;
};
static_assert(sizeof(TYrMmDyHrMn) == 20);

// The bounds of one period of a time line and its middle.
struct TDateTimeDetailsRec {
  TYearMonthDay period_start;
  TYearMonthDay period_mid;
  TYearMonthDay period_end;
  friend bool operator==(const TDateTimeDetailsRec&, const TDateTimeDetailsRec&) = default;
};
static_assert(sizeof(TDateTimeDetailsRec) == 36 &&
              offsetof(TDateTimeDetailsRec, period_mid) == 12 &&
              offsetof(TDateTimeDetailsRec, period_end) == 24);

// The cleared date, which stands for "no date", and its day number.
inline constexpr TYearMonthDay kClearedYearMonthDay{-4001, 1, 1};
inline constexpr double kClearedDayNumber = 1903316.5;
void ClearAYearMonthDayRec(TYearMonthDay& ymd);
constexpr TYearMonthDay AClearYearMonthDayRec() { return kClearedYearMonthDay; }

// The day numbers that decode: [kFirstDayNumber, kEndDayNumber), the true
// years -4499 to 5499.
inline constexpr double kFirstDayNumber = 1721425.5;
inline constexpr double kEndDayNumber = 5373484.5;
inline constexpr int32_t kFirstYear = -4499;
inline constexpr int32_t kLastYear = 5499;
constexpr bool IsDayNumber(double x) { return x >= kFirstDayNumber && x < kEndDayNumber; }

// Conversions.
// The day number of a true date: month first clamped to 1..12 and day to
// 1..31; 0 for a date that still does not exist (30 February) or a year
// outside -4499..5499.
double YearMonthDayToJulianAddingConst(const TYearMonthDay& ymd);
// The Julian date of the date taken literally (no shift), clamped likewise;
// 0 unless it is a date of the years 1 to 9999.
double YearMonthDayToJulianDateSemConvertir(const TYearMonthDay& ymd);
// The day number of the calendar date of a platform date-time (the time of
// day dropped); 0 when it has none in the range.
double DateTimeToJulianAddingConst(Platform::TDateTime dt);
// The true date of a day number (fractions count as their day); the cleared
// date for 0, NaN, infinities and anything outside the range.
TYearMonthDay JulianDateToYearMonthDayRemovingConst(double x);
// The calendar date of a platform date-time of the years 1 to 9999, less
// 4500 years when asked; the cleared date for any other value.
TYearMonthDay DateToYearMonthDay(Platform::TDateTime dt, bool remove_const);
TYearMonthDay DateToYearMonthDayRemovingConst(Platform::TDateTime dt);
// The platform date-time of a packed FAT file time and date (seconds in
// two-second steps); 1 January 1970, as the directory walk gives for a
// file without a DOS date, when a field is impossible.
Platform::TDateTime LastModTimeAndDateToDateTime(uint16_t time, uint16_t date);

// Format settings, taken from the user's locale when the library loads.
// Dates typed by users are read with these: date separator "/", short date
// format "dd/mm/yyyy", long time format "hh:nn:ss", time separator ":".
extern Platform::TFormatSettings Global_StringToDateTimeFormat;
// The month names of the labels below.
extern Platform::TFormatSettings Global_DateDisplayFormat;

// Labels of dates on time lines. A date that is not one (month outside
// 1..12, day outside the month) is labelled "??"; a stored-only 29 February
// is a date here.
using Wdef::TTimeLinePlotbase;
// "yyyy" for millennia to years, "yyyy/mmm" for months, "yyyy/mmm/dd" for
// weeks and days, "yyyy/mmm/dd hh" for hours, "yyyy/mmm/dd hh:nn" for the
// rest.
std::u16string TimeLineBasisFormatString(TTimeLinePlotbase basis);
// The date by the basis's format, its year with at least four digits and a
// sign ("1990/May/17", "-0500/Jul"), month names short.
std::u16string YearMonthDayAsString(const TYearMonthDay& ymd, TTimeLinePlotbase basis);
// The short label of a tick: the year ("1990", "-500") for millennia to
// years, the short month name for months, the week of the month for weeks
// (1 to 4: days 1-7, 8-14, 15-21, 22 on), the day for days, the hour for
// hours, else "yy/mmm/dd hh:nn" with the year's last two digits, signed.
std::u16string AbbreviatedYearMonthDayAsString(const TYearMonthDay& ymd, TTimeLinePlotbase basis);
// The full or short label of a day number; "??" for the cleared date and
// for what is not a day number.
std::u16string JulianToStringRemovingConst(double x, TTimeLinePlotbase basis, bool abbreviated);

// The year of a two-digit year 0..99, by POSIX's rule (no clock): 00-68
// are 2000-2068, 69-99 are 1969-1999.
constexpr int32_t YearOfTwoDigits(int32_t yy) { return yy < 69 ? 2000 + yy : 1900 + yy; }

// Dates and times by a user's pattern: runs of d (day), m (month), y (year),
// h (hour) and n (minute); any other character stands for itself.
// Written: a run of 1 gives the number, of 2 at least two digits; "yy" and
// "yyyy" give the whole year with at least two or four digits; runs of other
// lengths give nothing.
std::u16string StringFromTYrMmDyHrMn(const TYrMmDyHrMn& rec, std::u16string_view format);
// Read: all zero unless the text is exactly as long as the pattern. Numbers
// are ASCII digits; "yyyy" takes a leading "-"; "yy" reads 00-68 as
// 2000-2068 and 69-99 as 1969-1999. A failed year is 0; another failed
// field takes its lower bound (day 1..31, month 1..12, hour 0..23, minute
// 0..59, clamped to these); fields the pattern lacks stay 0.
TYrMmDyHrMn DatefromUsersString(std::u16string_view text, std::u16string_view format);
// The same, true only when the length is right and every field of the
// pattern is a number within its range.
bool TryDatefromUsersString(std::u16string_view text, std::u16string_view format, TYrMmDyHrMn& rec);
// The day number of a date typed as a year alone (1 July of it) or as
// year/month/day, trimmed and longer than 3 units; anything else, including
// "<no date found>" and dates that do not exist, gives kClearedDayNumber.
double UserStrDateAndTimeParsed(std::u16string_view text);

// Periods of a stored time line, counted from 1: the span from start_date
// to finish_date cut into max(periods, 1) equal parts. The details hold the
// middle's date and the bounds of its period (Wdef::StartOfPeriod,
// EndOfPeriod); the label is the middle's. A period outside the time line,
// an unknown basis or start and finish that are not day numbers give the
// cleared date in all three and "??".
TDateTimeDetailsRec JulianDateDetails(int64_t i, const Wdef::TTimeLineDataRec& timeline);
std::u16string JulianDateStrFromTimelineData(int64_t i, const Wdef::TTimeLineDataRec& timeline,
                                             bool abbreviated);

// Timing.
// The date-time at the last StartTiming.
extern Platform::TDateTime Global_StartTime;
void StartTiming();
// Days since the last StartTiming, by the steady clock (changes to the
// system time do not count); restarts the timing when asked.
double ElapsedTime(bool restart);

}  // namespace Juliandateroutines
