// The user's locale and the number and date settings it gives.
//
// The user's default locale is the process locale as ICU reads it (LC_ALL,
// LC_MESSAGES, LANG) until a host names another by LCID; a process locale
// that has no LCID of a language ("C", "POSIX") counts as en-US, 0x0409. ICU's own default
// locale is left alone.
//
// Date and time formats are pictures in the library's own notation:
//   d dd      day          ddd dddd  short and long day name
//   m mm      month        mmm mmmm  short and long month name
//   yy yyyy   year         h hh      hour     n nn  minute   s ss  second
//   ampm      the AM or PM text (12-hour clock)
//   /         the date separator       :  the time separator
//   "..." '...'  literal text
// built from ICU's patterns for the locale (so en-US gives "m/d/yyyy").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Format.h"

namespace Platform {

struct TFormatSettings : FormatSettings {
  char16_t date_separator = u'/';
  char16_t time_separator = u':';
  char16_t list_separator = u',';
  std::u16string short_date_format = u"dd/mm/yyyy";
  std::u16string long_date_format = u"dddd, d mmmm yyyy";
  std::u16string short_time_format = u"hh:nn";
  std::u16string long_time_format = u"hh:nn:ss";
  std::u16string time_am_string = u"AM";
  std::u16string time_pm_string = u"PM";
  std::array<std::u16string, 12> short_month_names = {u"Jan", u"Feb", u"Mar", u"Apr",
                                                      u"May", u"Jun", u"Jul", u"Aug",
                                                      u"Sep", u"Oct", u"Nov", u"Dec"};
  std::array<std::u16string, 12> long_month_names = {
      u"January", u"February", u"March",     u"April",   u"May",      u"June",
      u"July",    u"August",   u"September", u"October", u"November", u"December"};
  // Sunday first.
  std::array<std::u16string, 7> short_day_names = {u"Sun", u"Mon", u"Tue", u"Wed",
                                                   u"Thu", u"Fri", u"Sat"};
  std::array<std::u16string, 7> long_day_names = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                                  u"Thursday", u"Friday", u"Saturday"};
};

// The settings of an ICU locale name ("en_US", "de", "ar_EG", ...). Values
// ICU cannot give keep the defaults above. The list separator is ';' where
// the decimal separator is ',', else ','.
TFormatSettings FormatSettingsForLocale(std::string_view locale_name);
// The settings of an LCID; those of en-US when ICU does not know it.
TFormatSettings FormatSettingsForLcid(uint32_t lcid);

// Whether a locale measures in metric units: true unless ICU reports the US
// system for it.
bool LocaleUsesMetric(std::string_view locale_name);

// The abbreviations after which a full stop ends no sentence in a locale
// ("Mr.", "U.S.", "Prof.", ... in English), from the sentence-break
// suppressions of ICU's data (CLDR's "standard" set, as the locale keyword
// "@ss=standard" selects it); the locale's parents are looked in too.
// Empty for a locale without any, or one ICU does not know.
std::vector<std::u16string> SentenceBreakSuppressions(std::string_view locale_name);

// The user's default locale.
uint32_t UserDefaultLCID();
std::string UserDefaultLocaleName();
// Makes lcid the user's default locale; false, changing nothing, when ICU
// does not know it.
bool SetUserDefaultLCID(uint32_t lcid);

// Builds a picture of the notation above from an ICU date-time pattern.
// With kDate or kTime, the first separator character (not a letter, space
// or format control such as a direction mark) is the pattern's separator: it is stored in
// `separator` and written as '/' or ':' wherever it occurs. Other literal text is quoted where the
// picture would read it as a field.
enum class TPictureSeparator { kNone, kDate, kTime };
std::u16string PictureFromIcuPattern(std::u16string_view pattern, TPictureSeparator take,
                                     char16_t& separator);

}  // namespace Platform
