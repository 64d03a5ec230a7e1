// Date-time values as the suite stores them: a double counting days from
// 30 December 1899 at midnight, the fraction being the time of day. Values
// are local time.
//
// Calendar arithmetic is proleptic Gregorian with astronomical year numbers
// (year 0 is 1 BC), in 64-bit integers, so that it never depends on the time
// zone or on the C library's range of years.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

namespace Platform {

using TDateTime = double;

// Days from 30 December 1899 to 1 January 1970.
inline constexpr int32_t kUnixEpochDay = 25569;
inline constexpr double kSecondsPerDay = 86400.0;

// Calendar arithmetic.
constexpr bool IsLeapYear(int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}
// Requires: month 1..12.
constexpr int32_t DaysInMonth(int64_t year, int32_t month) {
  constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}
// Days from 30 December 1899 to a date. Requires: month 1..12, |year| below
// 10^12 (day may be any number; it counts on from the first of the month).
constexpr int64_t DaysFrom1899(int64_t year, int32_t month, int64_t day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 693899;  // 693899: 0000-03-01 to 1899-12-30
}
// The date of a day counted from 30 December 1899. Requires: |days| below
// 10^14.
constexpr void DateFrom1899(int64_t days, int64_t& year, int32_t& month, int32_t& day) {
  const int64_t z = days + 693899;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t day_of_era = z - era * 146097;
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t shifted_month = (5 * day_of_year + 2) / 153;  // March is 0
  day = static_cast<int32_t>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  month = static_cast<int32_t>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  year = year_of_era + era * 400 + (month <= 2);
}

// The local date-time of a point given in seconds (and nanoseconds) since the
// Unix epoch.
TDateTime DateTimeFromUnixTime(std::time_t seconds, long nanoseconds = 0);

// The clock. Now and Date read the system clock unless a clock has been set
// (tests set one to fix "now"); an empty clock restores the system's.
using TClock = std::function<TDateTime()>;
void SetClock(TClock clock);
TDateTime Now();
TDateTime Date();  // today at midnight

// Calendar fields of a date-time (proleptic Gregorian).
void DecodeDate(TDateTime t, int32_t& year, int32_t& month, int32_t& day);
// The time of day, rounded to the millisecond (a time that rounds up to
// midnight gives 23:59:59.999).
void DecodeTime(TDateTime t, int32_t& hour, int32_t& minute, int32_t& second, int32_t& millisecond);
// 1 for Sunday to 7 for Saturday.
int32_t DayOfWeek(TDateTime t);

}  // namespace Platform
