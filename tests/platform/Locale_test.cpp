/*
 * Tests locale data drawn from ICU: separators, date and time pictures and month and day names for
 * locale names and LCIDs, the translation of ICU date and time patterns into these pictures,
 * measurement systems, sentence-break suppression words, and the user default locale that a host
 * may set by LCID. Expectations come from ICU's data for each locale.
 */
#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Unicode_strings.h"

namespace Platform {
namespace {

TEST(LocaleSettingsTest, NumberAndDateSettingsFromIcu) {
  struct Case {
    const char* locale;
    char16_t decimal, thousand, date_separator, list_separator;
    std::u16string short_date;
    std::u16string january;
  } cases[] = {
      {"en_US", u'.', u',', u'/', u',', u"m/d/yyyy", u"Jan"},
      {"en_GB", u'.', u',', u'/', u',', u"dd/mm/yyyy", u"Jan"},
      {"de_DE", u',', u'.', u'.', u';', u"d/m/yyyy", u"Jan."},
      {"ja_JP", u'.', u',', u'/', u',', u"yyyy/m/d", u"1\u6708"},
  };
  // Each failure names the locale it came from.
  for (const Case& c : cases) {
    const TFormatSettings s = FormatSettingsForLocale(c.locale);
    EXPECT_EQ(s.decimal_separator, c.decimal) << c.locale;
    EXPECT_EQ(s.thousand_separator, c.thousand) << c.locale;
    EXPECT_EQ(s.date_separator, c.date_separator) << c.locale;
    EXPECT_EQ(s.list_separator, c.list_separator) << c.locale;
    EXPECT_EQ(s.short_date_format, c.short_date) << c.locale;
    EXPECT_EQ(s.short_month_names[0], c.january) << c.locale;
  }
  const TFormatSettings us = FormatSettingsForLocale("en_US");
  EXPECT_EQ(us.long_month_names[11], u"December");
  EXPECT_EQ(us.short_day_names[0], u"Sun");
  EXPECT_EQ(us.long_day_names[6], u"Saturday");
  // The character between "h:nn" and "ampm" is left unchecked.
  EXPECT_EQ(us.short_time_format.substr(0, 4), u"h:nn");  // then a space of ICU's choice
  EXPECT_EQ(us.short_time_format.substr(5), u"ampm");
  EXPECT_EQ(us.time_pm_string, u"PM");
  EXPECT_EQ(FormatSettingsForLcid(0x0407).decimal_separator, u',');             // de-DE
  // An LCID that maps to no locale gives the en-US settings.
  EXPECT_EQ(FormatSettingsForLcid(0x7FFFFFFF).short_date_format, u"m/d/yyyy");  // unknown: en-US
}

TEST(LocaleSettingsTest, PicturesFromIcuPatterns) {
  using K = TPictureSeparator;
  struct Case {
    std::u16string pattern;
    K take;
    std::u16string picture;
    // The separator the conversion reports, which a case with kNone or without any separator
    // leaves at 0.
    char16_t separator;  // 0: unchanged
  } cases[] = {
      {u"M/d/y", K::kDate, u"m/d/yyyy", u'/'},
      {u"dd.MM.yy", K::kDate, u"dd/mm/yy", u'.'},
      {u"y-MM-dd", K::kDate, u"yyyy/mm/dd", u'-'},
      {u"y. M. d.", K::kDate, u"yyyy/ m/ d/", u'.'},
      {u"d\u200f/M\u200f/y", K::kDate, u"d\u200f/m\u200f/yyyy", u'/'},  // marks are not separators
      {u"EEEE, MMMM d, y", K::kNone, u"dddd, mmmm d, yyyy", 0},
      {u"EEEE, d 'de' MMMM 'de' y", K::kNone, u"dddd, d\" de \"mmmm\" de \"yyyy", 0},
      {u"y\u5e74M\u6708d\u65e5", K::kNone, u"yyyy\u5e74m\u6708d\u65e5", 0},
      {u"h:mm a", K::kTime, u"h:nn ampm", u':'},
      {u"HH.mm.ss", K::kTime, u"hh:nn:ss", u'.'},
      {u"h 'o''clock' a", K::kTime, u"h\" o'clock \"ampm", 0},
      {u"GGGG y", K::kNone, u" yyyy", 0},  // fields the picture lacks are dropped
  };
  for (const Case& c : cases) {
    // Reset for every case, so a case that reports no separator can be told apart from one that
    // does.
    char16_t separator = 0;
    EXPECT_EQ(PictureFromIcuPattern(c.pattern, c.take, separator), c.picture) << ToUtf8(c.pattern);
    EXPECT_EQ(separator, c.separator) << ToUtf8(c.pattern);
  }
}

TEST(LocaleSettingsTest, MeasurementSystems) {
  EXPECT_FALSE(LocaleUsesMetric("en_US"));
  EXPECT_TRUE(LocaleUsesMetric("en_GB"));
  EXPECT_TRUE(LocaleUsesMetric("fr_FR"));
  EXPECT_TRUE(LocaleUsesMetric("ja"));
}

// The abbreviations after which a full stop ends no sentence, from ICU's
// data: a locale's own, its parent's for a regional locale, none for a
// locale without any or one ICU does not know.
TEST(LocaleSettingsTest, SentenceBreakSuppressions) {
  // The lambda builds the whole list on each call and looks for an exact match, so "Mr" without
  // its full stop is not found.
  auto has = [](std::string_view locale, std::u16string_view word) {
    const std::vector<std::u16string> words = SentenceBreakSuppressions(locale);
    return std::find(words.begin(), words.end(), word) != words.end();
  };
  EXPECT_TRUE(has("en", u"Mr."));
  EXPECT_TRUE(has("en_US", u"U.S."));
  EXPECT_TRUE(has("de_DE", u"Dr."));
  EXPECT_TRUE(has("fr", u"Prof."));
  EXPECT_FALSE(has("en", u"Mr"));
  EXPECT_TRUE(SentenceBreakSuppressions("ja").empty());
  // A locale unknown to ICU gives an empty list, not an error.
  EXPECT_TRUE(SentenceBreakSuppressions("zz_ZZ").empty());
  for (const std::u16string& word : SentenceBreakSuppressions("en")) EXPECT_FALSE(word.empty());
}

TEST(UserLocaleTest, HostMaySetTheLocaleByLcid) {
  // The current LCID is kept so the end of the test can restore it; EXPECT failures do not stop
  // the test, so the restore still runs.
  const uint32_t saved = UserDefaultLCID();
  EXPECT_NE(saved, 0u);
  EXPECT_FALSE(UserDefaultLocaleName().empty());

  EXPECT_TRUE(SetUserDefaultLCID(0x041F));  // tr-TR
  EXPECT_EQ(UserDefaultLCID(), 0x041Fu);
  // The name uses the underscore form, as ICU locale names do.
  EXPECT_EQ(UserDefaultLocaleName(), "tr_TR");
  EXPECT_FALSE(SetUserDefaultLCID(0x7FFFFFFF));  // unknown: unchanged
  EXPECT_EQ(UserDefaultLCID(), 0x041Fu);
  SetUserDefaultLCID(saved);
}

}  // namespace
}  // namespace Platform
