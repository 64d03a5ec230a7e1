// Wdef's period arithmetic for time lines: the period a date falls in, how
// many periods lie between two day numbers, and which of them a date is in.
//
// Periods of years are aligned by floor division, so that a date lies in its
// own period for negative years too (-450 is in the century -500 to -401).
// Spans are counted on stored day numbers exactly: a year is 365.25 days, a
// month 30.4375 days and a week a quarter of a month.
#pragma once

#include <cstdint>

#include "environment/Juliandateroutines.h"
#include "settings/Wdef_settings.h"

namespace Wdef {

using Juliandateroutines::TYearMonthDay;

// The first and last day of the period of a date: 1 January and 31 December
// of its millennium, century, decade or year; the first and last day of its
// month for months and weeks; the date itself for other bases. The cleared
// date for the cleared date and for what is not a date of -4499..5499.
TYearMonthDay StartOfPeriod(const TYearMonthDay& ymd, TTimeLinePlotbase basis);
TYearMonthDay EndOfPeriod(const TYearMonthDay& ymd, TTimeLinePlotbase basis);

// The periods a time line from a to b needs (either order): the year
// distance divided by 1000, 100 or 10, plus 1, for millennia, centuries and
// decades; the day span in years, months or days rounded up (a whole span
// stays whole); four a month for weeks; 1 for other bases. 0 when a or b is
// not a day number.
int32_t PeriodsBetween(double a, double b, TTimeLinePlotbase basis);
// The period, counted from 0, of the day number d on a time line starting
// at start: as above, truncated, and 0 for other bases or for arguments
// that are not day numbers.
int32_t PeriodNumberFor(double start, double d, TTimeLinePlotbase basis);

}  // namespace Wdef
