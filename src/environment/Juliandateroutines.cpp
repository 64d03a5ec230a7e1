/*
 * Converts between true calendar dates, platform date-times and day numbers, and turns them into
 * time-line labels and strings in users' patterns. Encoding goes through EncodeTrueDate, which
 * checks the date in the true calendar and then counts days in the calendar shifted by kShift
 * years. Decoding goes through DateOfDay, which subtracts the shift again. Labels are built by
 * LabelOf from fixed patterns, while users' patterns are walked run by run with RunAt and the
 * field table kFieldRules. Locale format settings are built into globals at load, and a
 * steady-clock start point is shared by StartTiming and ElapsedTime.
 */
#include "environment/Juliandateroutines.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "environment/Wdef_time_lines.h"
#include "files/PeruseDir.h"
#include "messages/Juliandateroutines_texts.h"
#include "platform/Format.h"
#include "text/My_string_functions_chars.h"

namespace Juliandateroutines {

namespace {

// The Julian date of 30 December 1899, day 0 of the platform date-time.
constexpr double kJulianOfDayZero = 2415018.5;
constexpr int32_t kShift = 4500;
// Platform date-times of the years 1 to 9999.
constexpr double kFirstDateTime = -693593.0;
constexpr double kEndDateTime = 2958466.0;

// The day number of a true date whose month is 1..12 and day 1..31.
double EncodeTrueDate(int32_t year, int32_t month, int32_t day) {
  if (year < kFirstYear || year > kLastYear) return 0;
  // Checked against the true year, so 29 February 1900 gives 0 here, while 29 February 2000 passes
  // and is moved to 28 February below.
  if (day > Platform::DaysInMonth(year, month)) return 0;
  const int64_t stored_year = int64_t{year} + kShift;
  // The real 29 February of a year = 0 (mod 400) has no stored day: it shares
  // 28 February's, rather than losing its date.
  if (month == 2 && day == 29 && !Platform::IsLeapYear(stored_year)) day = 28;
  return static_cast<double>(Platform::DaysFrom1899(stored_year, month, day)) + kJulianOfDayZero;
}

// The date of a whole day counted from 30 December 1899, less `shift` years.
TYearMonthDay DateOfDay(int64_t day, int32_t shift) {
  int64_t year = 0;
  TYearMonthDay ymd{};
  // DateFrom1899 gives the year of the shifted calendar as a 64-bit value; it is narrowed to 32
  // bits only after the shift is removed.
  Platform::DateFrom1899(day, year, ymd.month, ymd.day);
  ymd.year = static_cast<int32_t>(year - shift);
  return ymd;
}

// The settings of the user's locale, read here rather than copied from
// Wingenok::UserDefaultFormatSettings, which may not be set up yet when this
// unit's globals are.
Platform::TFormatSettings UserLocaleSettings() {
  return Platform::FormatSettingsForLocale(Platform::UserDefaultLocaleName());
}

// Starts from the locale, so every field not set here keeps the user's value; only the separators
// and the two formats are fixed.
Platform::TFormatSettings ParsingSettings() {
  Platform::TFormatSettings settings = UserLocaleSettings();
  settings.date_separator = u'/';
  settings.short_date_format = u"dd/mm/yyyy";
  settings.long_time_format = u"hh:nn:ss";
  settings.time_separator = u':';
  return settings;
}

// Month and day form a date of the true calendar, or are a stored-only
// 29 February.
bool FormsADate(const TYearMonthDay& ymd) {
  if (ymd.month < 1 || ymd.month > 12 || ymd.day < 1) return false;
  // The length test uses the true year and the leap test the shifted year: true 1900 is stored as
  // 6400, a leap year, so 1900-02-29 is accepted here even though EncodeTrueDate refuses it.
  return ymd.day <= Platform::DaysInMonth(ymd.year, ymd.month) ||
         (ymd.month == 2 && ymd.day == 29 && Platform::IsLeapYear(int64_t{ymd.year} + kShift));
}

// A whole number of ASCII digits, with a leading "-" when allowed, that
// fits in 32 bits.
bool ReadInteger(std::u16string_view s, bool allow_minus, int32_t& value) {
  const bool negative = allow_minus && !s.empty() && s.front() == u'-';
  if (negative) s.remove_prefix(1);
  if (s.empty()) return false;
  int64_t n = 0;
  for (const char16_t c : s) {
    if (c < u'0' || c > u'9') return false;
    n = n * 10 + (c - u'0');
    // The bound is one higher for a negative number, so "-2147483648" reads while "2147483648"
    // fails. n is at most 2^31 before each multiply, so the 64-bit arithmetic cannot overflow. A
    // lone "-" or a leading "+" fails.
    if (n > int64_t{INT32_MAX} + negative) return false;
  }
  value = static_cast<int32_t>(negative ? -n : n);
  return true;
}

// The fields of users' patterns other than the year, with their ranges.
struct FieldRule {
  char16_t letter;
  int32_t TYrMmDyHrMn::*member;
  int32_t low;
  int32_t high;
};
// Only TryDatefromUsersString uses the bounds, to test and clamp a field it reads; y has no entry
// and is handled apart.
constexpr FieldRule kFieldRules[] = {
    {u'd', &TYrMmDyHrMn::day, 1, 31},
    {u'm', &TYrMmDyHrMn::month, 1, 12},
    {u'h', &TYrMmDyHrMn::hour, 0, 23},
    {u'n', &TYrMmDyHrMn::minute, 0, 59},
};
const FieldRule* RuleOf(char16_t letter) {
  for (const FieldRule& rule : kFieldRules)
    if (rule.letter == letter) return &rule;
  return nullptr;
}

// The length of the run of one letter starting at i. Requires: i < size.
size_t RunAt(std::u16string_view format, size_t i) {
  size_t run = 1;
  while (i + run < format.size() && format[i + run] == format[i]) ++run;
  return run;
}

// Label pieces: "yyyy" (a signed year of at least four digits in five
// places), "yy" (its last two digits, signed), "mmm" (short month name),
// "dd" "d" (day), "hh" "h" (hour, 0 here), "nn" (minute, 0 here), "w" (week
// of the month, 1 to 4); other characters are copied.
// Requires: FormsADate(ymd).
std::u16string LabelOf(const TYearMonthDay& ymd, std::u16string_view pattern) {
  std::u16string out;
  const auto take = [&pattern](std::u16string_view piece) {
    if (!pattern.starts_with(piece)) return false;
    pattern.remove_prefix(piece.size());
    return true;
  };
  // Longer pieces are tried first, so "yyyy" is not read as two "yy" and "dd" not as two "d"; an
  // "mm" matches no piece and is copied letter by letter.
  while (!pattern.empty()) {
    if (take(u"yyyy")) {
      // Five places with at least four digits: 1990 becomes " 1990" with a leading space, and -500
      // becomes "-0500".
      out += Platform::Format(u"%5.4d", {ymd.year});
    } else if (take(u"yy")) {
      // The sign comes from the year and the digits from its remainder: -1999 gives "-99", 2005
      // gives "05".
      out += Platform::Format(ymd.year < 0 ? u"-%.2d" : u"%.2d", {std::abs(ymd.year % 100)});
    } else if (take(u"mmm")) {
      out += Global_DateDisplayFormat.short_month_names[ymd.month - 1];
    } else if (take(u"dd")) {
      out += Platform::Format(u"%.2d", {ymd.day});
    } else if (take(u"d")) {
      out += Platform::Format(u"%d", {ymd.day});
    } else if (take(u"hh") || take(u"nn")) {
      out += u"00";
    } else if (take(u"h")) {
      out += u"0";
    } else if (take(u"w")) {
      // Day 22 gives 21/7 + 1 = 4, and day 29 would give 5 but is capped at 4, so days 22 onward
      // share week 4.
      out += Platform::Format(u"%d", {std::min((ymd.day - 1) / 7 + 1, 4)});
    } else {
      out += pattern.front();
      pattern.remove_prefix(1);
    }
  }
  return out;
}

// The middle of period i of a time line; false when there is none.
bool MiddleOfPeriod(int64_t i, const Wdef::TTimeLineDataRec& timeline, double& middle) {
  const double start = timeline.start_date;
  const double finish = timeline.finish_date;
  // A periods value of 0 or less counts as one period spanning the whole line.
  const int64_t periods = std::max<int64_t>(timeline.periods, 1);
  if (static_cast<uint8_t>(timeline.basis) > static_cast<uint8_t>(TTimeLinePlotbase::tlpb_spare) ||
      !IsDayNumber(start) || !IsDayNumber(finish) || i < 1 || i > periods)
    return false;
  const double step = (finish - start) / static_cast<double>(periods);
  // Example: start 100.5, finish 130.5 and 3 periods give a step of 10, so the middle of period 2
  // is 100.5 + 1.5 * 10 = 115.5.
  middle = start + (static_cast<double>(i) - 0.5) * step;
  return IsDayNumber(middle);
}

// Set when the library loads, so ElapsedTime counts from then until StartTiming is first called;
// Global_StartTime stays 0 until that call.
std::chrono::steady_clock::time_point steady_start = std::chrono::steady_clock::now();

}  // namespace

Platform::TFormatSettings Global_StringToDateTimeFormat = ParsingSettings();
Platform::TFormatSettings Global_DateDisplayFormat = UserLocaleSettings();
Platform::TDateTime Global_StartTime = 0;

void ClearAYearMonthDayRec(TYearMonthDay& ymd) { ymd = kClearedYearMonthDay; }

// Conversions

double YearMonthDayToJulianAddingConst(const TYearMonthDay& ymd) {
  // The clamp comes before the existence check, so month 13 becomes December and day 0 becomes the
  // 1st rather than failing.
  return EncodeTrueDate(ymd.year, std::clamp(ymd.month, 1, 12), std::clamp(ymd.day, 1, 31));
}

double YearMonthDayToJulianDateSemConvertir(const TYearMonthDay& ymd) {
  const int32_t month = std::clamp(ymd.month, 1, 12);
  const int32_t day = std::clamp(ymd.day, 1, 31);
  // No shift and no 29 February adjustment: the date is checked and counted in the plain calendar,
  // so 2000-02-30 keeps day 30, exceeds 29 days and gives 0.
  if (ymd.year < 1 || ymd.year > 9999 || day > Platform::DaysInMonth(ymd.year, month)) return 0;
  return static_cast<double>(Platform::DaysFrom1899(ymd.year, month, day)) + kJulianOfDayZero;
}

double DateTimeToJulianAddingConst(Platform::TDateTime dt) {
  const TYearMonthDay ymd = DateToYearMonthDay(dt, false);
  // The date-time is decoded without the shift and re-encoded as a true date, so a date-time in
  // the years 5500 to 9999 decodes, but EncodeTrueDate returns 0 for it.
  return ymd == kClearedYearMonthDay ? 0 : EncodeTrueDate(ymd.year, ymd.month, ymd.day);
}

TYearMonthDay JulianDateToYearMonthDayRemovingConst(double x) {
  if (!IsDayNumber(x)) return kClearedYearMonthDay;
  // x - kFirstDayNumber is not negative, so truncation is the floor.
  const int64_t day = static_cast<int64_t>(x - kFirstDayNumber) +
                      static_cast<int64_t>(kFirstDayNumber - kJulianOfDayZero);
  // Example: any x in [kFirstDayNumber, kFirstDayNumber + 1) gives day -693593, the first platform
  // day of year 1, which less 4500 years is 1 January -4499.
  return DateOfDay(day, kShift);
}

TYearMonthDay DateToYearMonthDay(Platform::TDateTime dt, bool remove_const) {
  // Written as a negated conjunction so that NaN, for which both comparisons are false, is
  // rejected too.
  if (!(dt >= kFirstDateTime && dt < kEndDateTime)) return kClearedYearMonthDay;
  const int64_t day =
      static_cast<int64_t>(dt - kFirstDateTime) + static_cast<int64_t>(kFirstDateTime);
  return DateOfDay(day, remove_const ? kShift : 0);
}

TYearMonthDay DateToYearMonthDayRemovingConst(Platform::TDateTime dt) {
  return DateToYearMonthDay(dt, true);
}

Platform::TDateTime LastModTimeAndDateToDateTime(uint16_t time, uint16_t date) {
  // FAT packing: in the date word, bits 9-15 hold years since 1980, bits 5-8 the month and bits
  // 0-4 the day; in the time word, bits 11-15 hold the hour, 5-10 the minute and 0-4 the seconds
  // halved.
  const int32_t year = 1980 + (date >> 9);
  const int32_t month = (date >> 5) & 15;
  const int32_t day = date & 31;
  const int32_t hour = time >> 11;
  const int32_t minute = (time >> 5) & 63;
  const int32_t second = (time & 31) * 2;
  // The bit fields can hold impossible values, such as month 0 or 13-15, hour 24-31 or second
  // 60-62, and each of these falls back to the no-DOS-date value.
  if (month < 1 || month > 12 || day < 1 || day > Platform::DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59)
    return PeruseDir::kNoDosDate;
  return static_cast<double>(Platform::DaysFrom1899(year, month, day)) +
         (hour * 3600 + minute * 60 + second) / Platform::kSecondsPerDay;
}

// Labels

std::u16string TimeLineBasisFormatString(TTimeLinePlotbase basis) {
  using enum TTimeLinePlotbase;
  switch (basis) {
    case tlpb_millennia:
    case tlpb_centuries:
    case tlpb_decades:
    case tlpb_years:
      return u"yyyy";
    case tlpb_months:
      return u"yyyy/mmm";
    case tlpb_weeks:
    case tlpb_days:
      return u"yyyy/mmm/dd";
    case tlpb_hours:
      return u"yyyy/mmm/dd hh";
    default:
      return u"yyyy/mmm/dd hh:nn";
  }
}

std::u16string YearMonthDayAsString(const TYearMonthDay& ymd, TTimeLinePlotbase basis) {
  if (!FormsADate(ymd)) return u"??";
  // The trimming drops the space that the "yyyy" piece puts before a positive year.
  return std::u16string(
      My_string_functions::internal::Trimmed(LabelOf(ymd, TimeLineBasisFormatString(basis))));
}

std::u16string AbbreviatedYearMonthDayAsString(const TYearMonthDay& ymd, TTimeLinePlotbase basis) {
  if (!FormsADate(ymd)) return u"??";
  using enum TTimeLinePlotbase;
  switch (basis) {
    case tlpb_millennia:
    case tlpb_centuries:
    case tlpb_decades:
    case tlpb_years:
      return Platform::Format(u"%d", {ymd.year});
    case tlpb_months:
      return LabelOf(ymd, u"mmm");
    case tlpb_weeks:
      return LabelOf(ymd, u"w");
    case tlpb_days:
      return LabelOf(ymd, u"d");
    case tlpb_hours:
      return LabelOf(ymd, u"h");
    default:
      // The finest bases get the whole date with a two-digit year; there is no "yyyy" piece, so no
      // leading space appears.
      return LabelOf(ymd, u"yy/mmm/dd hh:nn");
  }
}

std::u16string JulianToStringRemovingConst(double x, TTimeLinePlotbase basis, bool abbreviated) {
  const TYearMonthDay ymd = JulianDateToYearMonthDayRemovingConst(x);
  if (ymd.year == kClearedYearMonthDay.year) return u"??";
  return abbreviated ? AbbreviatedYearMonthDayAsString(ymd, basis)
                     : YearMonthDayAsString(ymd, basis);
}

// Users' patterns

std::u16string StringFromTYrMmDyHrMn(const TYrMmDyHrMn& rec, std::u16string_view format) {
  std::u16string out;
  for (size_t i = 0; i < format.size();) {
    const char16_t c = format[i];
    const size_t run = RunAt(format, i);
    i += run;
    if (c == u'y') {
      // Length 2 or 4 writes the whole year, not its last two digits: 2005 under "yy" gives
      // "2005", and 5 under "yyyy" gives "0005".
      if (run == 2 || run == 4) out += Platform::Format(run == 2 ? u"%.2d" : u"%.4d", {rec.year});
    } else if (const FieldRule* rule = RuleOf(c)) {
      if (run <= 2) out += Platform::Format(run == 1 ? u"%d" : u"%.2d", {rec.*rule->member});
    } else {
      out.append(run, c);
    }
  }
  return out;
}

bool TryDatefromUsersString(std::u16string_view text, std::u16string_view format,
                            TYrMmDyHrMn& rec) {
  // Cleared first, so a length mismatch, and any field the pattern lacks, leave zeros.
  rec = {};
  if (text.size() != format.size()) return false;
  bool all_read = true;
  for (size_t i = 0; i < format.size();) {
    const char16_t c = format[i];
    const size_t run = RunAt(format, i);
    // Characters other than field letters are not compared with the text, so "2001-05-06" reads
    // under "yyyy/mm/dd".
    const std::u16string_view field = text.substr(i, run);
    i += run;
    int32_t value = -1;
    if (c == u'y') {
      const bool read = (run == 2 || run == 4) && ReadInteger(field, run == 4, value);
      all_read = all_read && read;
      rec.year = !read ? 0 : run == 4 ? value : YearOfTwoDigits(value);
    } else if (const FieldRule* rule = RuleOf(c)) {
      const bool read = run <= 2 && ReadInteger(field, false, value);
      all_read = all_read && read && value >= rule->low && value <= rule->high;
      // A failed field is read as -1 and clamped to its lower bound, and an out-of-range field to
      // the nearer bound: month "ab" gives 1, minute "75" gives 59, and both make the result
      // false.
      rec.*rule->member = std::clamp(read ? value : -1, rule->low, rule->high);
    }
  }
  return all_read;
}

TYrMmDyHrMn DatefromUsersString(std::u16string_view text, std::u16string_view format) {
  TYrMmDyHrMn rec{};
  TryDatefromUsersString(text, format, rec);
  return rec;
}

double UserStrDateAndTimeParsed(std::u16string_view text) {
  const std::u16string_view t = My_string_functions::internal::Trimmed(text);
  // At least four units are needed, so a bare year must have four characters: "1990" and "-500"
  // pass, "990" does not.
  if (t.size() <= 3 || t.find(u'<') != t.npos ||
      t.find(Message_catalogue::LoadResString(VTUnknown_date_str)) != t.npos) {
    return kClearedDayNumber;
  }
  // A bare year means 1 July of that year; the slashed form overwrites month and day.
  TYearMonthDay ymd{0, 7, 1};
  if (!ReadInteger(t, true, ymd.year)) {
    const size_t slash1 = t.find(u'/');
    const size_t slash2 = slash1 == t.npos ? t.npos : t.find(u'/', slash1 + 1);
    // Exactly two slashes are required, and the date is checked in the true calendar: "1900/2/29"
    // fails, while "2000/2/29" passes and is encoded as 28 February.
    if (slash2 == t.npos || t.find(u'/', slash2 + 1) != t.npos ||
        !ReadInteger(t.substr(0, slash1), true, ymd.year) ||
        !ReadInteger(t.substr(slash1 + 1, slash2 - slash1 - 1), false, ymd.month) ||
        !ReadInteger(t.substr(slash2 + 1), false, ymd.day) || ymd.month < 1 || ymd.month > 12 ||
        ymd.day < 1 || ymd.day > Platform::DaysInMonth(ymd.year, ymd.month))
      return kClearedDayNumber;
  }
  // A bare year is not range-checked above; one outside -4499..5499 makes the encoder return 0,
  // which becomes the cleared number.
  const double x = YearMonthDayToJulianAddingConst(ymd);
  return x == 0 ? kClearedDayNumber : x;
}

// Time lines

TDateTimeDetailsRec JulianDateDetails(int64_t i, const Wdef::TTimeLineDataRec& timeline) {
  double middle = 0;
  if (!MiddleOfPeriod(i, timeline, middle))
    return {kClearedYearMonthDay, kClearedYearMonthDay, kClearedYearMonthDay};
  const TYearMonthDay mid = JulianDateToYearMonthDayRemovingConst(middle);
  // The bounds come from the middle's date and the basis, not from the cut points of the span.
  return {Wdef::StartOfPeriod(mid, timeline.basis), mid, Wdef::EndOfPeriod(mid, timeline.basis)};
}

std::u16string JulianDateStrFromTimelineData(int64_t i, const Wdef::TTimeLineDataRec& timeline,
                                             bool abbreviated) {
  double middle = 0;
  if (!MiddleOfPeriod(i, timeline, middle)) return u"??";
  return JulianToStringRemovingConst(middle, timeline.basis, abbreviated);
}

// Timing

void StartTiming() {
  Global_StartTime = Platform::Now();
  steady_start = std::chrono::steady_clock::now();
}

double ElapsedTime(bool restart) {
  const auto now = std::chrono::steady_clock::now();
  const std::chrono::duration<double> seconds = now - steady_start;
  // The span is measured before restarting, so the value returned is the period that just ended;
  // restarting also resets Global_StartTime.
  if (restart) StartTiming();
  return seconds.count() / Platform::kSecondsPerDay;
}

}  // namespace Juliandateroutines
