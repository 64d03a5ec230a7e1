/*
 * Tests the Unicode case functions: upper, lower and title mapping under default and Turkic rules,
 * upper-casing a raw UTF-16 buffer in place, case-insensitive comparison, and choosing the rules
 * from a locale name or an LCID. The mappings never change the number of UTF-16 units, which an
 * in-place mapping needs. The exhaustive loops over code points check this, and also check that
 * every text compares equal to its own upper and lower case.
 */
#include "platform/Case_mapping.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Unicode_strings.h"

namespace Platform {
namespace {

constexpr CaseRules kDefault = CaseRules::kDefault;
constexpr CaseRules kTurkic = CaseRules::kTurkic;

struct MapCase {
  std::u16string text;
  CaseRules rules;
  std::u16string expected;
};

TEST(CaseMapping, Upper) {
  const MapCase cases[] = {
      {u"stra\u00DFe", kDefault, u"STRA\u00DFE"},  // sharp s has no one-unit capital
      {u"istanbul", kDefault, u"ISTANBUL"},
      {u"istanbul", kTurkic, u"\u0130STANBUL"},
      {u"\u0131i", kDefault, u"II"},
      {u"\u03AC\u03BB\u03C6\u03B1\u03C2", kDefault, u"\u0386\u039B\u03A6\u0391\u03A3"},  // Greek
      {u"\u0436\u0451", kDefault, u"\u0416\u0401"},                                      // Cyrillic
      {u"\u01C6\u01C5", kDefault, u"\u01C4\u01C4"},              // dz digraphs
      {u"\u0149\uFB00\uFB13", kDefault, u"\u0149\uFB00\uFB13"},  // full mappings only: unchanged
      {u"a\U00010428b", kDefault, u"A\U00010400B"},              // Deseret: a pair stays a pair
      {u"\u05D0\u4E2D1,", kDefault, u"\u05D0\u4E2D1,"},          // caseless
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUpper(c.text, c.rules), c.expected) << ToUtf8(c.text);
  }
}

TEST(CaseMapping, Lower) {
  const MapCase cases[] = {
      {u"\u0130STANBUL", kDefault, u"istanbul"},
      {u"ISTANBUL", kDefault, u"istanbul"},
      {u"ISTANBUL", kTurkic, u"\u0131stanbul"},
      {u"\u0130I", kTurkic, u"i\u0131"},
      {u"\u1E9E", kDefault, u"\u00DF"},
      {u"\u03A3\u0391\u03A3", kDefault, u"\u03C3\u03B1\u03C3"},  // no final-sigma context
      {u"\u01C5", kDefault, u"\u01C6"},
      {u"\u212A\u2126", kDefault, u"k\u03C9"},  // Kelvin and ohm signs
      {u"\U00010400", kDefault, u"\U00010428"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToLower(c.text, c.rules), c.expected) << ToUtf8(c.text);
  }
}

TEST(CaseMapping, TitleChar) {
  EXPECT_EQ(ToTitleChar(U'\u01C6'), U'\u01C5');
  EXPECT_EQ(ToTitleChar(U'a'), U'A');
  EXPECT_EQ(ToTitleChar(U'i', kTurkic), U'\u0130');
  EXPECT_EQ(ToTitleChar(U'\u00DF'), U'\u00DF');
}

TEST(CaseMapping, InPlaceStaysInsideTheBuffer) {
  // The length ends between the halves of a pair: the lone lead half is left
  // as it is and the unit after the length is not touched.
  std::u16string text = u"ab\U00010428c";
  ToUpperInPlace(text.data(), 3);
  EXPECT_EQ(text, u"AB\U00010428c");

  std::u16string lone = u"x";
  lone += char16_t{0xDC00};
  lone += u"y";
  // A lone trail half is passed over unchanged, while the letters on either side of it are still
  // mapped.
  ToUpperInPlace(lone.data(), lone.size());
  EXPECT_EQ(lone, std::u16string(u"X") + char16_t{0xDC00} + u"Y");
}

TEST(CaseMapping, KeepsTheLengthOfEveryCodePoint) {
  for (CaseRules rules : {kDefault, kTurkic}) {
    // The loop ends once c passes 0x10FFFF; surrogate code points are skipped because they are not
    // characters on their own.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      const int units = c > 0xFFFF ? 2 : 1;
      for (char32_t mapped : {ToUpperChar(c, rules), ToLowerChar(c, rules), ToTitleChar(c, rules),
                              FoldCaseChar(c, rules)}) {
        // A BMP code point must map inside the BMP and a supplementary one outside it, so the
        // UTF-16 length of every mapping stays the same.
        ASSERT_EQ(mapped > 0xFFFF ? 2 : 1, units) << std::hex << static_cast<uint32_t>(c);
      }
    }
  }
}

struct CompareCase {
  std::u16string a;
  std::u16string b;
  CaseRules rules;
  int expected;
};

TEST(CaseMapping, CompareIgnoringCase) {
  const CompareCase cases[] = {
      {u"", u"", kDefault, 0},
      {u"Hello", u"hELLO", kDefault, 0},
      {u"abc", u"ABD", kDefault, -1},
      {u"abc", u"AB", kDefault, 1},
      {u"ab", u"ABC", kDefault, -1},
      {u"_", u"A", kDefault, -1},  // folded to lower case: '_' < 'a'
      {u"stra\u00DFe", u"STRASSE", kDefault, 1},
      {u"\u1E9E", u"\u00DF", kDefault, 0},
      {u"\u01C4", u"\u01C5", kDefault, 0},
      {u"\u03C2", u"\u03A3", kDefault, 0},  // final sigma
      {u"I", u"\u0131", kDefault, 0},
      {u"\u0130", u"i", kDefault, 0},
      {u"I", u"i", kTurkic, 1},
      {u"I", u"\u0131", kTurkic, 0},
      {u"\u0130", u"i", kTurkic, 0},
      {u"\U00010400", u"\U00010428", kDefault, 0},
      {u"\uFFFF", u"\U00010000", kDefault, -1},  // by code point, not by code unit
  };
  for (const auto& c : cases) {
    // Each pair is also checked swapped, so the sign must flip exactly, and EqualIgnoringCase must
    // agree with a zero result.
    EXPECT_EQ(CompareIgnoringCase(c.a, c.b, c.rules), c.expected)
        << ToUtf8(c.a) << " / " << ToUtf8(c.b);
    EXPECT_EQ(CompareIgnoringCase(c.b, c.a, c.rules), -c.expected);
    EXPECT_EQ(EqualIgnoringCase(c.a, c.b, c.rules), c.expected == 0);
  }
}

TEST(CaseMapping, EveryTextEqualsItsOwnUpperAndLowerCase) {
  for (CaseRules rules : {kDefault, kTurkic}) {
    // This pass stops at 0x1FFFF, covering the BMP and the first supplementary plane.
    for (char32_t c = 0; c <= 0x1FFFF; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      std::u16string text;
      if (c > 0xFFFF) {
        // Builds the surrogate pair by hand: 0xD7C0 is 0xD800 less (0x10000 >> 10), so for c =
        // 0x10400 the lead is 0xD801 and the trail is 0xDC00.
        text = {static_cast<char16_t>(0xD7C0 + (c >> 10)),
                static_cast<char16_t>(0xDC00 | (c & 0x3FF))};
      } else {
        text = {static_cast<char16_t>(c)};
      }
      ASSERT_TRUE(EqualIgnoringCase(text, ToUpper(text, rules), rules)) << std::hex << (uint32_t)c;
      ASSERT_TRUE(EqualIgnoringCase(text, ToLower(text, rules), rules)) << std::hex << (uint32_t)c;
    }
  }
}

TEST(CaseMapping, RulesForLocales) {
  // Turkic rules come from tr and az in either letter case, with any region or script, and from
  // tur; trk and other languages keep the default rules.
  for (const char* name : {"tr", "tr_TR", "TR", "az-Latn-AZ", "az_Cyrl", "tur"}) {
    EXPECT_EQ(CaseRulesForLocale(name), kTurkic) << name;
  }
  for (const char* name : {"", "en_US", "trk", "fr", "de@collation=phonebook"}) {
    EXPECT_EQ(CaseRulesForLocale(name), kDefault) << name;
  }
  EXPECT_EQ(CaseRulesForLcid(0x041F), kTurkic);
  EXPECT_EQ(CaseRulesForLcid(0x042C), kTurkic);
  EXPECT_EQ(CaseRulesForLcid(0x082C), kTurkic);
  EXPECT_EQ(CaseRulesForLcid(0x0409), kDefault);
  EXPECT_EQ(CaseRulesForLcid(0x0407), kDefault);
}

}  // namespace
}  // namespace Platform
