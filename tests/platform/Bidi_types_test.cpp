#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Bidi_types.h"
#include "platform/Unicode_strings.h"

namespace {

using namespace Platform;

std::vector<uint16_t> Types2(std::u16string_view text) {
  std::vector<uint16_t> types(text.size());
  GetCharTypes2(text.data(), text.size(), types.data());
  return types;
}

std::vector<uint16_t> Types3(std::u16string_view text) {
  std::vector<uint16_t> types(text.size());
  GetCharTypes3(text.data(), text.size(), types.data());
  return types;
}

struct ClassCase {
  char16_t c;
  uint16_t type;
};

TEST(BidiTypes, EveryClassMapsToItsCode) {
  const ClassCase cases[] = {
      {u'a', C2_LEFTTORIGHT},       {u'\u05D0', C2_RIGHTTOLEFT},  // Hebrew alef
      {u'\u0627', C2_RIGHTTOLEFT},                                // Arabic alef (AL)
      {u'7', C2_EUROPENUMBER},      {u'+', C2_EUROPESEPARATOR},   {u'%', C2_EUROPETERMINATOR},
      {u'\u0663', C2_ARABICNUMBER}, {u',', C2_COMMONSEPARATOR},   {u'\u2029', C2_BLOCKSEPARATOR},
      {u'\t', C2_SEGMENTSEPARATOR}, {u' ', C2_WHITESPACE},        {u'<', C2_OTHERNEUTRAL},
      {u'\u200D', C2_OTHERNEUTRAL},                                // BN
      {u'\u200C', C2_OTHERNEUTRAL}, {u'\u202B', C2_OTHERNEUTRAL},  // RLE
      {u'\u2067', C2_OTHERNEUTRAL},                                // RLI
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(Types2(std::u16string(1, c.c))[0], c.type);
  }
}

TEST(BidiTypes, MarksTakeTheClassBeforeThem) {
  // shin + qamats + lamed + holam: a pointed Hebrew word is right-to-left throughout.
  EXPECT_EQ(Types2(u"\u05E9\u05B8\u05DC\u05B9"), std::vector<uint16_t>(4, C2_RIGHTTOLEFT));
  // Arabic with fatha and shadda.
  EXPECT_EQ(Types2(u"\u0643\u064E\u062A\u0651"), std::vector<uint16_t>(4, C2_RIGHTTOLEFT));
  // A combining acute after a Latin letter, and two marks in a row.
  EXPECT_EQ(Types2(u"e\u0301\u0302"), std::vector<uint16_t>(3, C2_LEFTTORIGHT));
  // After a space the mark is white space too; at the start it is a neutral.
  EXPECT_EQ(Types2(u"\u0301a \u0301"),
            (std::vector<uint16_t>{C2_OTHERNEUTRAL, C2_LEFTTORIGHT, C2_WHITESPACE, C2_WHITESPACE}));
}

TEST(BidiTypes, SurrogatePairsShareTheirCodePointsClass) {
  // U+10900 PHOENICIAN LETTER ALF is right-to-left; a lone surrogate is neutral.
  EXPECT_EQ(Types2(u"\U00010900a\xD800"), (std::vector<uint16_t>{C2_RIGHTTOLEFT, C2_RIGHTTOLEFT,
                                                                 C2_LEFTTORIGHT, C2_OTHERNEUTRAL}));
}

TEST(BidiTypes, Ctype3Flags) {
  const auto t = Types3(u"A!\u05B8\u0640\u4E00\uFF21\u30A2\u3042\U00010900");
  EXPECT_EQ(t[0], C3_ALPHA | C3_HALFWIDTH);
  EXPECT_TRUE(t[1] & C3_SYMBOL);
  EXPECT_TRUE(t[1] > 7);
  EXPECT_TRUE(t[2] & C3_NONSPACING);
  EXPECT_TRUE(t[2] & C3_DIACRITIC);
  EXPECT_TRUE(t[3] & C3_KASHIDA);
  EXPECT_TRUE(t[4] & C3_IDEOGRAPH);
  EXPECT_TRUE(t[4] & C3_FULLWIDTH);
  EXPECT_TRUE(t[5] & C3_FULLWIDTH);
  EXPECT_TRUE(t[6] & C3_KATAKANA);
  EXPECT_TRUE(t[7] & C3_HIRAGANA);
  EXPECT_EQ(t[8], C3_ALPHA | C3_HIGHSURROGATE);
  EXPECT_EQ(t[9], C3_ALPHA | C3_LOWSURROGATE);
}

}  // namespace
