/*
 * Reads a locale's number symbols, month and day names, AM/PM texts and date and time patterns
 * from ICU into TFormatSettings, turning each ICU pattern into the library's picture notation
 * through PictureFromIcuPattern. FormatSettingsForLocale runs the three readers in turn on a
 * default-filled struct and caches the result per locale name under a mutex, so later calls only
 * copy. The user's default locale is one function-local static that UserDefaultLCID and
 * UserDefaultLocaleName read and SetUserDefaultLCID overwrites. Measurement system and
 * sentence-break abbreviations are asked of ICU on every call.
 */
#include "platform/Locale.h"

#include <unicode/uchar.h>
#include <unicode/udat.h>
#include <unicode/udatpg.h>
#include <unicode/uloc.h>
#include <unicode/ulocdata.h>
#include <unicode/unum.h>
#include <unicode/ures.h>

#include <map>
#include <memory>
#include <mutex>

#include "platform/Code_pages.h"

namespace Platform {

namespace {

constexpr uint32_t kEnglishUS = 0x0409;
constexpr uint32_t kInvariant = 0x007F;  // what ICU gives for "C" and "POSIX"

struct UserLocale {
  uint32_t lcid;
  std::string name;
};

UserLocale& CurrentUserLocale() {
  // Built once, on first use, from ICU's default locale; an LCID of 0 or the invariant LCID is
  // replaced by en-US, with its name from LocaleNameOfLcid.
  static UserLocale user = [] {
    const std::string name = uloc_getDefault();
    const uint32_t lcid = LcidOfLocaleName(name);
    if (lcid == 0 || lcid == kInvariant)
      return UserLocale{kEnglishUS, LocaleNameOfLcid(kEnglishUS)};
    return UserLocale{lcid, name};
  }();
  return user;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// ICU results as UTF-16 strings; empty on failure.
template <typename Fill>
std::u16string IcuString(Fill fill) {
  UChar buffer[256];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = fill(buffer, 256, &status);
  // A result longer than 256 units reports a failure or a larger length, and either gives an empty
  // string, so callers keep their defaults.
  if (U_FAILURE(status) || length <= 0 || length > 256) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(buffer), length);
}

struct CloseDateFormat {
  void operator()(UDateFormat* f) const { udat_close(f); }
};
struct CloseNumberFormat {
  void operator()(UNumberFormat* f) const { unum_close(f); }
};
struct ClosePatternGenerator {
  void operator()(UDateTimePatternGenerator* g) const { udatpg_close(g); }
};

void ReadNumberSymbols(const char* locale, TFormatSettings& settings) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UNumberFormat, CloseNumberFormat> format(
      unum_open(UNUM_DECIMAL, nullptr, 0, locale, nullptr, &status));
  if (U_FAILURE(status)) return;
  const std::u16string decimal = IcuString([&](UChar* b, int32_t n, UErrorCode* s) {
    return unum_getSymbol(format.get(), UNUM_DECIMAL_SEPARATOR_SYMBOL, b, n, s);
  });
  const std::u16string grouping = IcuString([&](UChar* b, int32_t n, UErrorCode* s) {
    return unum_getSymbol(format.get(), UNUM_GROUPING_SEPARATOR_SYMBOL, b, n, s);
  });
  // A decimal symbol longer than one unit keeps the default; a grouping symbol that is not one
  // unit turns grouping off with 0. The list separator follows whichever decimal separator ends up
  // set.
  if (decimal.size() == 1) settings.decimal_separator = decimal[0];
  settings.thousand_separator = grouping.size() == 1 ? grouping[0] : 0;
  settings.list_separator = settings.decimal_separator == u',' ? u';' : u',';
}

void ReadNames(const char* locale, TFormatSettings& settings) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UDateFormat, CloseDateFormat> format(
      udat_open(UDAT_DEFAULT, UDAT_DEFAULT, locale, nullptr, 0, nullptr, 0, &status));
  if (U_FAILURE(status)) return;
  // Only non-empty texts replace the defaults, so a name ICU cannot give stays in English.
  auto symbol = [&](UDateFormatSymbolType type, int32_t index, std::u16string& target) {
    std::u16string text = IcuString([&](UChar* b, int32_t n, UErrorCode* s) {
      return udat_getSymbols(format.get(), type, index, b, n, s);
    });
    if (!text.empty()) target = std::move(text);
  };
  for (int32_t m = 0; m < 12; ++m) {
    symbol(UDAT_SHORT_MONTHS, m, settings.short_month_names[m]);
    symbol(UDAT_MONTHS, m, settings.long_month_names[m]);
  }
  for (int32_t d = 0; d < 7; ++d) {  // ICU numbers the days from Sunday = 1
    symbol(UDAT_SHORT_WEEKDAYS, d + 1, settings.short_day_names[d]);
    symbol(UDAT_WEEKDAYS, d + 1, settings.long_day_names[d]);
  }
  symbol(UDAT_AM_PMS, 0, settings.time_am_string);
  symbol(UDAT_AM_PMS, 1, settings.time_pm_string);
}

void ReadPatterns(const char* locale, TFormatSettings& settings) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UDateTimePatternGenerator, ClosePatternGenerator> generator(
      udatpg_open(locale, &status));
  if (U_FAILURE(status)) return;
  auto picture = [&](const char16_t* skeleton, TPictureSeparator take, char16_t& separator,
                     std::u16string& target) {
    const std::u16string pattern = IcuString([&](UChar* b, int32_t n, UErrorCode* s) {
      return udatpg_getBestPattern(generator.get(), reinterpret_cast<const UChar*>(skeleton), -1, b,
                                   n, s);
    });
    if (!pattern.empty()) target = PictureFromIcuPattern(pattern, take, separator);
  };
  // A sink for the long date, which takes no separator, so only the short date sets
  // date_separator.
  char16_t unused = 0;
  picture(u"yMd", TPictureSeparator::kDate, settings.date_separator, settings.short_date_format);
  picture(u"yMMMMEEEEd", TPictureSeparator::kNone, unused, settings.long_date_format);
  picture(u"jm", TPictureSeparator::kTime, settings.time_separator, settings.short_time_format);
  // Both time pictures may set time_separator; the long one runs second, so its separator wins
  // when they differ.
  picture(u"jms", TPictureSeparator::kTime, settings.time_separator, settings.long_time_format);
}

// The picture field for a run of one ICU pattern letter; empty for letters
// the picture has no field for.
std::u16string FieldForIcuLetters(char16_t letter, size_t count) {
  // Several ICU letters share one field: L with M, Y and u with y, and every hour letter with h.
  // Longer runs fall to the longest form, so MMMMM becomes mmmm and a year of any count but 2
  // becomes yyyy.
  switch (letter) {
    case u'y':
    case u'Y':
    case u'u':
      return count == 2 ? u"yy" : u"yyyy";
    case u'M':
    case u'L':
      return count == 1 ? u"m" : count == 2 ? u"mm" : count == 3 ? u"mmm" : u"mmmm";
    case u'd':
      return count == 1 ? u"d" : u"dd";
    case u'E':
    case u'c':
    case u'e':
      return count <= 3 ? u"ddd" : u"dddd";
    case u'H':
    case u'h':
    case u'K':
    case u'k':
      return count == 1 ? u"h" : u"hh";
    case u'm':
      return count == 1 ? u"n" : u"nn";
    case u's':
      return count == 1 ? u"s" : u"ss";
    case u'a':
    case u'b':
    case u'B':
      return u"ampm";
    default:
      return {};
  }
}

// Literal text as the picture must hold it.
void AppendLiteral(std::u16string& picture, const std::u16string& literal) {
  bool needs_quotes = false;
  for (char16_t c : literal) {
    // Quoting is needed for a letter, which the picture would read as a field, for '/' or ':',
    // which it would read as a separator, and for a quote mark; a literal such as ", " goes in
    // bare.
    if (IsAsciiLetter(c) || c == u'/' || c == u':' || c == u'"' || c == u'\'') needs_quotes = true;
  }
  if (!needs_quotes) {
    picture += literal;
    return;
  }
  const char16_t quote = literal.find(u'"') == std::u16string::npos ? u'"' : u'\'';
  picture += quote;
  picture += literal;
  picture += quote;
}

}  // namespace

// Traced on "h:mm a" with kTime: h gives h, ':' is the first candidate so found becomes ':' and
// ':' is written, mm gives nn, the space waits as literal and is flushed bare before a gives ampm,
// giving "h:nn ampm" with separator ':'.
std::u16string PictureFromIcuPattern(std::u16string_view pattern, TPictureSeparator take,
                                     char16_t& separator) {
  const char16_t placeholder = take == TPictureSeparator::kDate ? u'/' : u':';
  char16_t found = 0;
  std::u16string picture, literal;
  auto flush_literal = [&] {
    AppendLiteral(picture, literal);
    literal.clear();
  };
  for (size_t i = 0; i < pattern.size();) {
    const char16_t c = pattern[i];
    if (IsAsciiLetter(c)) {
      size_t end = i;
      while (end < pattern.size() && pattern[end] == c) ++end;
      flush_literal();
      picture += FieldForIcuLetters(c, end - i);
      i = end;
    } else if (c == u'\'') {
      // Quoted text; '' is a quote mark.
      size_t end = i + 1;
      while (end < pattern.size()) {
        if (pattern[end] == u'\'') {
          if (end + 1 < pattern.size() && pattern[end + 1] == u'\'') {
            literal += u'\'';
            end += 2;
            continue;
          }
          break;
        }
        literal += pattern[end++];
      }
      if (end == i + 1 && end < pattern.size()) literal += u'\'';  // '' outside quotes
      // Skips the closing quote; an unterminated quote runs to the end, leaving i past the size,
      // which ends the loop.
      i = end + 1;
    } else {
      // Once a separator is found only the same character counts, so in "d.M.y, H:mm" with kDate
      // the dots become '/' while the comma, space and ':' stay literal.
      const bool is_separator = take != TPictureSeparator::kNone && !u_isspace(c) &&
                                u_charType(c) != U_FORMAT_CHAR && (found == 0 || c == found);
      if (is_separator) {
        found = c;
        flush_literal();
        picture += placeholder;
      } else {
        literal += c;
      }
      ++i;
    }
  }
  flush_literal();
  // The caller's separator changes only when one was found.
  if (found != 0) separator = found;
  return picture;
}

TFormatSettings FormatSettingsForLocale(std::string_view locale_name) {
  // ICU takes milliseconds to give a locale's patterns, and several of the
  // library's globals ask for the user's locale as a program starts: each
  // locale is read once. (Never freed, so that it outlives every global.)
  static std::mutex mutex;
  // std::less<> lets find take the string_view directly; names are keyed exactly as given, so two
  // spellings of one locale are read and stored separately.
  static auto* known = new std::map<std::string, TFormatSettings, std::less<>>;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = known->find(locale_name);
  if (it == known->end()) {
    const std::string locale(locale_name);
    TFormatSettings settings;
    ReadNumberSymbols(locale.c_str(), settings);
    ReadNames(locale.c_str(), settings);
    ReadPatterns(locale.c_str(), settings);
    it = known->emplace(locale, std::move(settings)).first;
  }
  return it->second;
}

TFormatSettings FormatSettingsForLcid(uint32_t lcid) {
  std::string name = LocaleNameOfLcid(lcid);
  if (name.empty()) name = LocaleNameOfLcid(kEnglishUS);
  return FormatSettingsForLocale(name);
}

bool LocaleUsesMetric(std::string_view locale_name) {
  const std::string locale(locale_name);
  UErrorCode status = U_ZERO_ERROR;
  const UMeasurementSystem system = ulocdata_getMeasurementSystem(locale.c_str(), &status);
  // A failed lookup counts as metric, as does every system but the US one.
  return U_FAILURE(status) || system != UMS_US;
}

std::vector<std::u16string> SentenceBreakSuppressions(std::string_view locale_name) {
  std::vector<std::u16string> words;
  const std::string locale(locale_name);
  UErrorCode status = U_ZERO_ERROR;
  // The break-iterator data tree; a locale ICU has no data for gives the
  // default locale's, which is not what was asked for.
  std::unique_ptr<UResourceBundle, decltype(&ures_close)> bundle(
      ures_open(U_ICUDATA_NAME "-brkitr", locale.c_str(), &status), &ures_close);
  if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING) return words;
  std::unique_ptr<UResourceBundle, decltype(&ures_close)> exceptions(
      ures_getByKey(bundle.get(), "exceptions", nullptr, &status), &ures_close);
  std::unique_ptr<UResourceBundle, decltype(&ures_close)> sentence(
      ures_getByKey(exceptions.get(), "SentenceBreak", nullptr, &status), &ures_close);
  // An ICU call does nothing when status already holds a failure, so this one check covers either
  // missing key.
  if (U_FAILURE(status)) return words;
  const int32_t count = ures_getSize(sentence.get());
  for (int32_t i = 0; i < count; ++i) {
    int32_t length = 0;
    // Each entry has its own status, so an unreadable or empty entry is skipped without ending the
    // list.
    UErrorCode item_status = U_ZERO_ERROR;
    const UChar* word = ures_getStringByIndex(sentence.get(), i, &length, &item_status);
    if (U_SUCCESS(item_status) && length > 0)
      words.emplace_back(reinterpret_cast<const char16_t*>(word), size_t(length));
  }
  return words;
}

uint32_t UserDefaultLCID() { return CurrentUserLocale().lcid; }
std::string UserDefaultLocaleName() { return CurrentUserLocale().name; }

bool SetUserDefaultLCID(uint32_t lcid) {
  std::string name = LocaleNameOfLcid(lcid);
  if (name.empty()) return false;
  CurrentUserLocale() = UserLocale{lcid, std::move(name)};
  return true;
}

}  // namespace Platform
