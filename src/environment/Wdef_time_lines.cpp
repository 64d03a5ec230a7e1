/*
 * Implements time-line period arithmetic on proleptic dates and on stored day numbers.
 * StartOfPeriod and EndOfPeriod work on year-month-day values and first check them with
 * IsPeriodDate. PeriodsBetween and PeriodNumberFor take day numbers, check them with IsDayNumber,
 * and pass them to CountPeriods. CountPeriods divides the calendar-year distance for the
 * year-based bases and converts the whole-day distance with exact integer ratios for the others.
 * Neither group keeps any state between calls.
 */
#include "environment/Wdef_time_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Date_time.h"

namespace Wdef {

namespace {

using Juliandateroutines::kClearedYearMonthDay;

// The years in a period of millennia, centuries or decades; 0 for other
// bases.
int32_t YearsPerPeriod(TTimeLinePlotbase basis) {
  switch (basis) {
    case TTimeLinePlotbase::tlpb_millennia:
      return 1000;
    case TTimeLinePlotbase::tlpb_centuries:
      return 100;
    case TTimeLinePlotbase::tlpb_decades:
      return 10;
    default:
      return 0;
  }
}

// A date of -4499..5499 other than the cleared one (a stored-only 29
// February counts).
bool IsPeriodDate(const TYearMonthDay& ymd) {
  if (ymd == kClearedYearMonthDay || ymd.year < Juliandateroutines::kFirstYear ||
      ymd.year > Juliandateroutines::kLastYear || ymd.month < 1 || ymd.month > 12 || ymd.day < 1)
    return false;
  // A day beyond the month's length passes only as 29 February, and only when IsLeapYear holds for
  // the year shifted by 4500.
  return ymd.day <= Platform::DaysInMonth(ymd.year, ymd.month) ||
         (ymd.month == 2 && ymd.day == 29 && Platform::IsLeapYear(ymd.year + 4500));
}

// Rounds toward minus infinity where plain '/' truncates: for -450 and 100, -450 / 100 is -4 with
// remainder -50, so q becomes -5 and the result is -500; for 1999 and 10 it is 1990.
int32_t FloorToMultiple(int32_t year, int32_t step) {
  const int32_t q = year / step - (year % step < 0);
  return q * step;
}

// The day a day number falls in: days start at .5.
int64_t DayOf(double x) { return static_cast<int64_t>(std::floor(x - 0.5)); }

// |year(b) - year(a)| and the whole days between a and b. Requires: both are
// day numbers.
struct Span {
  int64_t years;
  int64_t days;
};
// years compares the calendar years of the two dates, not the time elapsed: 31 December 1999 to 1
// January 2000 gives 1 year and 1 day.
Span SpanBetween(double a, double b) {
  const int32_t year_a = Juliandateroutines::JulianDateToYearMonthDayRemovingConst(a).year;
  const int32_t year_b = Juliandateroutines::JulianDateToYearMonthDayRemovingConst(b).year;
  return {std::abs(int64_t{year_b} - year_a), std::abs(DayOf(b) - DayOf(a))};
}

// Whole years and months in a span of days: 365.25 = 1461/4 and
// 30.4375 = 487/16 days, rounded up or down.
int64_t YearsIn(int64_t days, bool up) { return (4 * days + (up ? 1460 : 0)) / 1461; }
// Adding 486 rounds up without lifting an exact multiple: 31 days give (496 + 486) / 487 = 2
// months rounded up and 496 / 487 = 1 rounded down; in YearsIn, 1461 days give 4 years either way.
int64_t MonthsIn(int64_t days, bool up) { return (16 * days + (up ? 486 : 0)) / 487; }

int32_t CountPeriods(double a, double b, TTimeLinePlotbase basis, bool round_up) {
  const Span span = SpanBetween(a, b);
  // Millennia, centuries and decades divide the calendar-year distance and truncate, so 1950 and
  // 2049 are 0 centuries apart.
  if (const int32_t step = YearsPerPeriod(basis)) return static_cast<int32_t>(span.years / step);
  switch (basis) {
    case TTimeLinePlotbase::tlpb_years:
      return static_cast<int32_t>(YearsIn(span.days, round_up));
    case TTimeLinePlotbase::tlpb_months:
      return static_cast<int32_t>(MonthsIn(span.days, round_up));
    case TTimeLinePlotbase::tlpb_weeks:
      // Weeks are four times the month count, so they always come in steps of 4.
      return static_cast<int32_t>(4 * MonthsIn(span.days, round_up));
    case TTimeLinePlotbase::tlpb_days:
      return static_cast<int32_t>(span.days);
    default:
      return 0;
  }
}

}  // namespace

TYearMonthDay StartOfPeriod(const TYearMonthDay& ymd, TTimeLinePlotbase basis) {
  if (!IsPeriodDate(ymd)) return kClearedYearMonthDay;
  // -450 in centuries starts at -500-01-01.
  if (const int32_t step = YearsPerPeriod(basis)) return {FloorToMultiple(ymd.year, step), 1, 1};
  switch (basis) {
    case TTimeLinePlotbase::tlpb_years:
      return {ymd.year, 1, 1};
    case TTimeLinePlotbase::tlpb_months:
    case TTimeLinePlotbase::tlpb_weeks:
      return {ymd.year, ymd.month, 1};
    default:
      return ymd;
  }
}

TYearMonthDay EndOfPeriod(const TYearMonthDay& ymd, TTimeLinePlotbase basis) {
  if (!IsPeriodDate(ymd)) return kClearedYearMonthDay;
  // The last year is the floored start plus step minus 1: -450 in centuries ends at -401-12-31.
  if (const int32_t step = YearsPerPeriod(basis))
    return {FloorToMultiple(ymd.year, step) + step - 1, 12, 31};
  switch (basis) {
    case TTimeLinePlotbase::tlpb_years:
      return {ymd.year, 12, 31};
    case TTimeLinePlotbase::tlpb_months:
    case TTimeLinePlotbase::tlpb_weeks:
      // A stored-only 29 February ends its own month.
      return {ymd.year, ymd.month, std::max(Platform::DaysInMonth(ymd.year, ymd.month), ymd.day)};
    default:
      return ymd;
  }
}

int32_t PeriodsBetween(double a, double b, TTimeLinePlotbase basis) {
  using Juliandateroutines::IsDayNumber;
  // SpanBetween requires day numbers, so the check has to come before CountPeriods is called.
  if (!IsDayNumber(a) || !IsDayNumber(b)) return 0;
  // The + 1 counts the period that holds the start as well: years 1900 and 2000 give 100 / 100 + 1
  // = 2 centuries.
  if (YearsPerPeriod(basis) != 0) return CountPeriods(a, b, basis, false) + 1;
  switch (basis) {
    case TTimeLinePlotbase::tlpb_years:
    case TTimeLinePlotbase::tlpb_months:
    case TTimeLinePlotbase::tlpb_weeks:
    case TTimeLinePlotbase::tlpb_days:
      return CountPeriods(a, b, basis, true);
    default:
      return 1;
  }
}

int32_t PeriodNumberFor(double start, double d, TTimeLinePlotbase basis) {
  using Juliandateroutines::IsDayNumber;
  if (!IsDayNumber(start) || !IsDayNumber(d)) return 0;
  // Rounding down gives the index of the period that holds d; for bases that CountPeriods does not
  // handle, the result is 0.
  return CountPeriods(start, d, basis, false);
}

}  // namespace Wdef
