/*
 * Exercises the locale helpers. They turn an LCID into a country, currency, language names and
 * code pages, list a language's varieties and currencies, enumerate the known LCIDs, classify
 * scripts and trim system language names. Queries go through the replaceable GetLocaleDataProc.
 * Two guard classes swap that reader, or the user's default LCID, for the length of one test and
 * put them back in their destructors. Both settings are process-wide, so each test that changes
 * them does so through a guard. The one test that sets the reader to nullptr leaves the restoring
 * to its stub guard.
 */
#include "language/Locale_utilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/Code_pages.h"
#include "platform/Locale.h"

namespace Locale_utilities {
namespace {

// Answers from a table of its own for the length of a test, then puts the
// default reader back.
class StubLocaleData {
 public:
  // The destructor reinstalls DefaultGetLocaleData, not whatever reader was there before, so the
  // guard relies on the default being in place when it is built.
  explicit StubLocaleData(TGetLocaleFunct stub) { GetLocaleDataProc = std::move(stub); }
  ~StubLocaleData() { GetLocaleDataProc = DefaultGetLocaleData; }
};

// The user's default locale for the length of a test.
class ScopedUserLcid {
 public:
  // If the platform refuses the LCID, the EXPECT marks the test failed, but the body still runs
  // under whatever default was in force.
  explicit ScopedUserLcid(uint32_t lcid) { EXPECT_TRUE(Platform::SetUserDefaultLCID(lcid)); }
  ~ScopedUserLcid() { Platform::SetUserDefaultLCID(saved_); }

 private:
  // Initialised before the constructor body runs, so it captures the default LCID from before the
  // swap.
  const uint32_t saved_ = Platform::UserDefaultLCID();
};

TEST(LocaleQueriesTest, DefaultReaderAnswersFromIcu) {
  const ScopedUserLcid user(0x0409);
  EXPECT_EQ(CountryFromLCID(0x0409), u"United States");
  EXPECT_EQ(CurrencyFromLCID(0x0409), u"$");
  EXPECT_EQ(WindowsCodepageFromLCID(0x0409), 1252);
  EXPECT_EQ(DOSCodepageFromLCID(0x0409), 437);
  EXPECT_EQ(EnglishLanguageNameFromLCID(0x0409), u"English");
  EXPECT_EQ(LocalLanguageNameFromLCID(0x0409), u"English (United States)");
  EXPECT_EQ(CountryFromLCID(0x0809), u"United Kingdom");
  EXPECT_EQ(CurrencyFromLCID(0x0809), u"£");
  EXPECT_EQ(DOSCodepageFromLCID(0x0809), 850);
  // 0x10409 differs from 0x0409 only above the low 16 bits, and the expected country is the same.
  EXPECT_EQ(CountryFromLCID(0x10409), u"United States");  // sort bits ignored
  // Both LCIDs are expected to give empty strings and zero code pages from every query rather than
  // an error.
  for (const uint32_t invalid : {0xFFFFu, 0x7FFFu}) {
    SCOPED_TRACE(invalid);
    EXPECT_EQ(CountryFromLCID(invalid), u"");
    EXPECT_EQ(CurrencyFromLCID(invalid), u"");
    EXPECT_EQ(EnglishLanguageNameFromLCID(invalid), u"");
    EXPECT_EQ(LocalLanguageNameFromLCID(invalid), u"");
    EXPECT_EQ(WindowsCodepageFromLCID(invalid), 0);
    EXPECT_EQ(DOSCodepageFromLCID(invalid), 0);
  }
  std::u16string text = u"old";
  // The text starts non-empty so the check proves that the reader clears the output for an info
  // type it does not answer.
  DefaultGetLocaleData(0x0409, 0x0003, text);  // a type it does not answer
  EXPECT_EQ(text, u"");
}

TEST(LocaleQueriesTest, PseudoLocalesAreTheUsersDefault) {
  const ScopedUserLcid user(0x0809);
  // These three LCIDs are expected to resolve to the user default set just above, so each must
  // match the answers for 0x0809.
  for (const uint32_t pseudo : {0x0000u, 0x0400u, 0x0800u}) {
    EXPECT_EQ(CountryFromLCID(pseudo), u"United Kingdom") << pseudo;
    EXPECT_EQ(CurrencyFromLCID(pseudo), u"£");
    EXPECT_EQ(DOSCodepageFromLCID(pseudo), 850);
  }
}

TEST(LocaleQueriesTest, OemCodePages) {
  const struct {
    uint32_t lcid;
    uint32_t oem;
  } cases[] = {
      {0x0409, 437}, {0x0809, 850},  {0x0407, 850}, {0x040C, 850}, {0x0415, 852}, {0x0405, 852},
      {0x0419, 866}, {0x0C1A, 866},  {0x0408, 737}, {0x041F, 857}, {0x040D, 862}, {0x0401, 720},
      {0x0429, 720}, {0x0426, 775},  {0x041E, 874}, {0x0411, 932}, {0x0804, 936}, {0x0412, 949},
      {0x0404, 950}, {0x042A, 1258}, {0x0439, 0},   {0x0437, 0},   {0xFFFF, 0},   {0x10409, 437},
  };
  // Calls the platform layer directly rather than going through the reader. The table expects 0
  // for 0x0439, 0x0437 and 0xFFFF, and the same page for 0x10409 as for 0x0409.
  for (const auto& c : cases) EXPECT_EQ(Platform::OemCodePageOfLcid(c.lcid), c.oem) << c.lcid;
}

TEST(LocaleQueriesTest, AnswersComeThroughTheReplaceableQuery) {
  const StubLocaleData stub([](uint32_t lcid, uint32_t info_type, std::u16string& text) {
    if (info_type == LOCALE_IDEFAULTCODEPAGE) text = lcid == 1 ? u"850" : u"abc";
    if (info_type == LOCALE_IDEFAULTANSICODEPAGE) text = u"";
    if (info_type == LOCALE_SENGCOUNTRY) text = u"Ruritania";
    if (info_type == LOCALE_SCURRENCY) text = u"R$";
    if (info_type == LOCALE_SLANGUAGE) text = u"Ruritanian (Ruritania)";
    if (info_type == LOCALE_SENGLANGUAGE) text = u"Ruritanian";
  });
  // The code-page reply is parsed as a number: LCID 1 gets "850" and returns 850, while LCID 2
  // gets "abc" and returns 0. The empty ANSI reply also yields 0.
  EXPECT_EQ(DOSCodepageFromLCID(1), 850);
  EXPECT_EQ(DOSCodepageFromLCID(2), 0);
  EXPECT_EQ(WindowsCodepageFromLCID(1), 0);
  EXPECT_EQ(CountryFromLCID(1), u"Ruritania");
  EXPECT_EQ(CurrencyFromLCID(1), u"R$");
  EXPECT_EQ(LocalLanguageNameFromLCID(1), u"Ruritanian (Ruritania)");
  EXPECT_EQ(EnglishLanguageNameFromLCID(1), u"Ruritanian");
  // With no reader installed, every query falls back to an empty string or 0. The stub's
  // destructor still reinstalls the default afterwards.
  GetLocaleDataProc = nullptr;  // no query at all
  EXPECT_EQ(CountryFromLCID(1), u"");
  EXPECT_EQ(DOSCodepageFromLCID(1), 0);
}

TEST(LocaleQueriesTest, VarietiesAndCurrenciesOfALanguage) {
  // One entry per country among the candidates of the same language; 0x0407 is left out. Entries
  // come back sorted by country name, with each LCID stored as the entry's object.
  const auto list = LCIDSubVarieties(0x0809, {0x0409, 0x0407, 0x0C09, 0x0809});
  ASSERT_EQ(list->Count(), 3);
  const std::pair<std::u16string, int32_t> expected[] = {
      {u"Australia", 0x0C09}, {u"United Kingdom", 0x0809}, {u"United States", 0x0409}};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(list->Strings(i), expected[i].first);
    EXPECT_EQ(list->ObjectAsInteger(i), expected[i].second);
  }
  // Five candidates collapse to two comma-separated currencies.
  EXPECT_EQ(LCIDAllCurrencyString(0x0409, {0x0409, 0x0809, 0x1009, 0x0C09, 0x0407}), u"$,£");
  // A neutral locale has no country; an LCID ICU does not know is skipped.
  const auto english = LCIDSubVarieties(0x0009, {0x0009, 0x0409, 0x0409, 0xFC09});
  // The repeated 0x0409 gives one entry, and the neutral 0x0009 and the unknown 0xFC09 give none,
  // leaving a single country.
  ASSERT_EQ(english->Count(), 1);
  EXPECT_EQ(english->Strings(0), u"United States");
  EXPECT_EQ(LCIDSubVarieties(0x0409, {})->Count(), 0);
  EXPECT_EQ(LCIDAllCurrencyString(0x0409, {0xFC09}), u"");
}

TEST(LocaleQueriesTest, EveryKnownLcidOnceInOrder) {
  // The list is expected sorted, free of duplicates and free of zero, which makes the
  // binary_search checks below meaningful.
  const TArrayOfLCID all = AllKnownLCIDs();
  ASSERT_GT(all.size(), 100u);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  EXPECT_EQ(std::set<uint32_t>(all.begin(), all.end()).size(), all.size());
  EXPECT_EQ(std::count(all.begin(), all.end(), 0u), 0);
  for (const uint32_t lcid : {0x0409u, 0x0809u, 0x0407u, 0x0411u})
    EXPECT_TRUE(std::binary_search(all.begin(), all.end(), lcid)) << lcid;
}

TEST(ScriptsTest, BitTablesForEveryPrimaryLanguage) {
  // Primary language numbers for which each predicate should be true; every other value in 0..1023
  // should give false.
  const std::set<uint32_t> unicode = {0x01, 0x04, 0x0D, 0x11, 0x12, 0x1E, 0x29, 0x2A, 0x63};
  const std::set<uint32_t> combining = {0x01, 0x1E, 0x29, 0x39, 0x45, 0x47, 0x48, 0x49, 0x4A, 0x4B,
                                        0x4C, 0x51, 0x53, 0x54, 0x5B, 0x5E, 0x61, 0x63, 0x6A};
  for (uint32_t language = 0; language < 1024; ++language) {
    SCOPED_TRACE(language);
    // Bits above the low ten, bit 16 included, are expected to be ignored, so each language is
    // tried with four different upper parts.
    for (const uint32_t sub : {0x0000u, 0x0400u, 0xFC00u, 0x10000u}) {
      EXPECT_EQ(LanguageRequiresUnicode(sub | language), unicode.count(language) == 1);
      EXPECT_EQ(LanguageHasCombiningCharacters(sub | language), combining.count(language) == 1);
    }
  }
  EXPECT_FALSE(LanguageRequiresUnicode(0x0439));  // Hindi
  EXPECT_TRUE(LanguageHasCombiningCharacters(0x0439));
  // With all bits set the low ten bits are 0x3FF, which is not in the unicode set.
  EXPECT_FALSE(LanguageRequiresUnicode(0xFFFFFFFF));
}

TEST(SystemNamesTest, ShortenedAndVariantNames) {
  // Shortening keeps the text before " (xxx", and the variant is the part inside it, with nested
  // brackets and trailing spaces dropped. Without that marker the name stays whole, and the
  // variant turns the brackets into a single space.
  const struct {
    std::u16string s;
    std::u16string shortened;
    std::u16string variant;
  } cases[] = {
      {u"English (xxx United States)", u"English", u"United States"},
      {u"English (xxx(Canada) )", u"English", u"Canada"},
      {u"Deutsch (Schweiz)", u"Deutsch (Schweiz)", u"Deutsch Schweiz"},
      {u" (xxx", u"", u""},
      {u"", u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.s));
    EXPECT_EQ(ShortenedSysLanguageName(c.s), c.shortened);
    EXPECT_EQ(SysLanguageVariantName(c.s), c.variant);
  }
}

}  // namespace
}  // namespace Locale_utilities
