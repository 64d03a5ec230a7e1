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

}  // namespace Platform
