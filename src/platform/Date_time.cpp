/*
 * Converts Unix time to local day-count date-times, reads "now" from a clock that a caller can
 * replace, and splits date-times into calendar, time-of-day and weekday fields.
 */
#include "platform/Date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace Platform {

TDateTime DateTimeFromUnixTime(std::time_t seconds, long nanoseconds) {
  std::tm local{};
  localtime_r(&seconds, &local);
  // Adding tm_gmtoff shifts the instant to local wall time before dividing into days; at offset
  // +3600, second 0 gives 25569 + 3600/86400 ≈ 25569.0417.
  const double local_seconds = static_cast<double>(seconds) + local.tm_gmtoff + nanoseconds * 1e-9;
  return kUnixEpochDay + local_seconds / kSecondsPerDay;
}

namespace {

// Starts empty, so Now falls back to the system clock until SetClock stores one.
TClock& SetClockFunction() {
  static TClock clock;
  return clock;
}

}  // namespace

void SetClock(TClock clock) { SetClockFunction() = std::move(clock); }

TDateTime Now() {
  if (const TClock& clock = SetClockFunction()) return clock();
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
  const auto nanoseconds =
      std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch - seconds);
  return DateTimeFromUnixTime(static_cast<std::time_t>(seconds.count()),
                              static_cast<long>(nanoseconds.count()));
}

TDateTime Date() { return std::floor(Now()); }

void DecodeDate(TDateTime t, int32_t& year, int32_t& month, int32_t& day) {
  int64_t full_year = 0;
  DateFrom1899(static_cast<int64_t>(std::floor(t)), full_year, month, day);
  year = static_cast<int32_t>(full_year);
}

void DecodeTime(TDateTime t, int32_t& hour, int32_t& minute, int32_t& second,
                int32_t& millisecond) {
  constexpr int64_t kMillisecondsPerDay = 86400000;
  // Only the fraction's size counts, so -1.25 decodes as 06:00.
  const double fraction = std::fabs(t - std::trunc(t));
  // The clamp keeps a fraction that rounds to a full day at 23:59:59.999 rather than hour 24.
  const int64_t ms =
      std::min<int64_t>(std::llround(fraction * kMillisecondsPerDay), kMillisecondsPerDay - 1);
  hour = static_cast<int32_t>(ms / 3600000);
  minute = static_cast<int32_t>(ms / 60000 % 60);
  second = static_cast<int32_t>(ms / 1000 % 60);
  millisecond = static_cast<int32_t>(ms % 1000);
}

int32_t DayOfWeek(TDateTime t) {
  // Day 0, 30 December 1899, was a Saturday.
  const int64_t day = static_cast<int64_t>(std::floor(t));
  // Adding 7 and taking the remainder again keeps negative days in range; day -1 gives 6, a
  // Friday.
  return static_cast<int32_t>(((day + 6) % 7 + 7) % 7) + 1;
}

}  // namespace Platform
