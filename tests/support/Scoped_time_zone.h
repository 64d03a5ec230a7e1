// Sets TZ for a scope and restores it afterwards.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace vt7_test {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    const char* old = std::getenv("TZ");
    // Records whether TZ existed, so the destructor can unset it instead of setting it to an empty
    // value.
    had_ = old != nullptr;
    if (had_) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    // Calling tzset after each change makes the C library read TZ again for later local-time
    // conversions.
    had_ ? ::setenv("TZ", old_.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  bool had_ = false;
  std::string old_;
};

}  // namespace vt7_test
