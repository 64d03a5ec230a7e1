// Dates as users type them and day numbers as files store them. The input is
// UTF-16: a pattern, a line feed, then the text read by it (all of it is
// also a free-form date); its first 16 bytes are also read as two stored day
// numbers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "environment/Juliandateroutines.h"
#include "environment/Wdef_time_lines.h"
#include "support/Fuzz_support.h"

using namespace Juliandateroutines;

namespace Fuzz_support {

// Each of the three patterns is followed by the same date written with that pattern, so the reader
// starts from text it can read; the last two seeds have an empty pattern before the line feed.
std::vector<std::string> Seeds() {
  const TYrMmDyHrMn rec{1990, 5, 17, 13, 45};
  std::vector<std::string> seeds;
  for (const std::u16string_view format : {u"dd/mm/yyyy", u"yyyy-mm-dd hh:nn", u"d/m/yy"})
    seeds.push_back(
        Utf16Bytes(std::u16string(format) + u"\n" + StringFromTYrMmDyHrMn(rec, format)));
  seeds.push_back(Utf16Bytes(u"\n1990/5/17"));
  seeds.push_back(Utf16Bytes(u"\n-500"));
  return seeds;
}

}  // namespace Fuzz_support

namespace {

// Aborting makes the fuzzer keep the input as a crash whenever a checked rule fails.
void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "out of range: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string input = Fuzz_support::Utf16(data, size);
  // Without a line feed, the pattern is empty and the whole input is the text.
  const size_t line_feed = input.find(u'\n');
  const std::u16string_view format = line_feed == input.npos
                                         ? std::u16string_view()
                                         : std::u16string_view(input).substr(0, line_feed);
  const std::u16string_view text = line_feed == input.npos
                                       ? std::u16string_view(input)
                                       : std::u16string_view(input).substr(line_feed + 1);

  TYrMmDyHrMn rec{};
  TryDatefromUsersString(text, format, rec);
  // Both readers get the same text and pattern, so they must agree on every field.
  Require(DatefromUsersString(text, format) == rec, "the two readers differ");
  // Zero is within range, being the value rec starts with.
  Require(rec.day >= 0 && rec.day <= 31 && rec.month >= 0 && rec.month <= 12, "day or month");
  Require(rec.hour >= 0 && rec.hour <= 23 && rec.minute >= 0 && rec.minute <= 59, "time");
  StringFromTYrMmDyHrMn(rec, format);
  // This reader gets the whole input, pattern line included.
  Require(IsDayNumber(UserStrDateAndTimeParsed(input)), "free-form date");

  double stored[2] = {};
  // With fewer than 16 bytes, the rest of stored stays zero; any bytes may form NaN or infinity.
  std::memcpy(stored, data, std::min(size, sizeof stored));
  // Every basis from 0 to 12 is tried; even ones pass true to JulianToStringRemovingConst.
  for (uint8_t basis = 0; basis <= 12; ++basis) {
    const auto b = static_cast<Wdef::TTimeLinePlotbase>(basis);
    JulianToStringRemovingConst(stored[0], b, basis % 2 == 0);
    const TYearMonthDay ymd = JulianDateToYearMonthDayRemovingConst(stored[0]);
    Wdef::StartOfPeriod(ymd, b);
    Wdef::EndOfPeriod(ymd, b);
    Require(Wdef::PeriodsBetween(stored[0], stored[1], b) >= 0, "period count");
    Require(Wdef::PeriodNumberFor(stored[0], stored[1], b) >= 0, "period number");
    Wdef::TTimeLineDataRec timeline{};
    timeline.basis = b;
    timeline.start_date = stored[0];
    timeline.finish_date = stored[1];
    timeline.periods = size;
    // size % 7 gives an index from 0 to 6, the same for both calls.
    JulianDateDetails(static_cast<int64_t>(size % 7), timeline);
    JulianDateStrFromTimelineData(static_cast<int64_t>(size % 7), timeline, true);
  }
  return 0;
}
