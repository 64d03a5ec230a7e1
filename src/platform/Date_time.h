// Date-time values as the suite stores them: a double counting days from
// 30 December 1899 at midnight, the fraction being the time of day. Values
// are local time.
#pragma once

#include <cstdint>
#include <ctime>

namespace Platform {

using TDateTime = double;

// Days from 30 December 1899 to 1 January 1970.
inline constexpr int32_t kUnixEpochDay = 25569;
inline constexpr double kSecondsPerDay = 86400.0;

// The local date-time of a point given in seconds (and nanoseconds) since the
// Unix epoch.
TDateTime DateTimeFromUnixTime(std::time_t seconds, long nanoseconds = 0);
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
