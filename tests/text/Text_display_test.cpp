#include "text/Text_display.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/Unicode_strings.h"
#include "search/Bare_assemb3_finder.h"

namespace Text_display {
namespace {

TEST(TextDisplayTest, ColumnsOfCharacters) {
  struct Case {
    char32_t c;
    int32_t columns;
  } cases[] = {
      {U'\t', 0},         {U'\x1F', 0},       {U' ', 1},      {U'a', 1},      {U'~', 1},
      {U'\x7F', 1},       {U'\u00E9', 1},     {U'\u0301', 0}, {U'\u20DD', 0}, {U'\u200B', 0},
      {U'\u03BB', 1},     {U'\u4E2D', 2},     {U'\uFF21', 2}, {U'\uFF61', 1}, {U'\U0001F600', 2},
      {U'\U00020000', 2}, {U'\U0001D400', 1},
  };
  // Twice: the second answer of a character comes from what the first kept.
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases)
      EXPECT_EQ(Columns(c.c), c.columns) << std::hex << uint32_t(c.c) << " round " << round;
}

// Typed text as a line shows it: markers and markup left out, white space
// and control characters one space however many, the rest as it is.
TEST(TextDisplayTest, ShownTextLeavesOutMarkersAndMarkupAndFoldsWhiteSpace) {
  namespace ba3 = Bare_assemb3;
  // Units typed by their letters: 'w' white, 'c' a control character
  // typed as a letter, 'm' a marker, 't' markup, anything else a letter.
  auto typed = [](const std::u16string& kinds, std::u16string& units,
                  std::vector<uint16_t>& types) {
    for (char16_t k : kinds) {
      switch (k) {
        case u'w':
          units += u' ', types.push_back(0x0048);
          break;
        case u'c':
          units += u'\x01', types.push_back(0x0102);
          break;
        case u'm':
          units += char16_t(ba3::kSentenceStart),
              types.push_back(ba3::kMarkerBit | ba3::kSentenceStart);
          break;
        case u't':
          units += u'<', types.push_back(ba3::kInTagBit | 0x0010);
          break;
        default:
          units += k, types.push_back(0x0102);
          break;
      }
    }
    types.resize(types.size() + ba3::kTypeArrayPadding);
  };
  struct Case {
    std::u16string kinds;
    size_t from, to;
    std::u16string before;  // already in the line
    std::u16string shown;
  } cases[] = {
      {u"abwwd", 0, 5, u"", u"ab d"}, {u"amb", 0, 3, u"", u"ab"},  {u"wmwab", 0, 5, u"", u" ab"},
      {u"attttb", 0, 6, u"", u"ab"},  {u"acb", 0, 3, u"", u"a b"}, {u"wab", 0, 3, u"x ", u"x ab"},
      {u"abxyef", 2, 4, u"", u"xy"},  {u"ab", 1, 1, u"z", u"z"},
  };
  for (const Case& c : cases) {
    std::u16string units;
    std::vector<uint16_t> types;
    typed(c.kinds, units, types);
    std::u16string out = c.before;
    AppendShown(units.data(), types.data(), c.from, c.to, out);
    EXPECT_EQ(out, c.shown) << Platform::ToUtf8(c.kinds);
  }
}

// The UTF-8 form gives the bytes of the UTF-16 form converted, on random
// stretches of units of every kind: ASCII, two- and three-byte characters,
// surrogate pairs, lone and split by a marker, white space, control
// characters, markers and markup, after a line that ends or not in a space.
TEST(TextDisplayTest, ShownTextInUtf8IsTheShownTextConverted) {
  namespace ba3 = Bare_assemb3;
  const struct {
    char16_t unit;
    uint16_t type;
  } kinds[] = {
      {u'a', 0x0102},
      {u'\u00E9', 0x0102},
      {u'\u4E2D', 0x0100},
      {char16_t(0xD83D), 0x0000},
      {char16_t(0xDE00), 0x0000},
      {u' ', 0x0048},
      {u'\n', 0x0068},
      {u'\x01', 0x0102},
      {char16_t(ba3::kSentenceStart), ba3::kMarkerBit | ba3::kSentenceStart},
      {u'<', ba3::kInTagBit | 0x0010},
  };
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    const size_t n = random() % 24;
    std::u16string units;
    std::vector<uint16_t> types;
    for (size_t k = 0; k < n; ++k) {
      const auto& kind = kinds[random() % std::size(kinds)];
      units += kind.unit;
      types.push_back(kind.type);
    }
    types.resize(n + ba3::kTypeArrayPadding);
    const size_t from = n == 0 ? 0 : random() % n;
    const size_t to = from + (n == from ? 0 : random() % (n - from + 1));
    const std::string before = round % 2 == 0 ? "" : "x ";
    std::u16string wide = Platform::FromUtf8(before);
    AppendShown(units.data(), types.data(), from, to, wide);
    std::string narrow = before;
    AppendShownUtf8(units.data(), types.data(), from, to, narrow);
    ASSERT_EQ(narrow, Platform::ToUtf8(wide)) << "round " << round;
  }
}

TEST(TextDisplayTest, AlignedTextKeepsWholeCharactersThatFit) {
  struct Case {
    std::string text;
    int32_t columns;
    std::string right;  // RightAligned
    std::string left;   // LeftAligned, padded
  } cases[] = {
      {"abc", 5, "  abc", "abc  "},
      {"abcdef", 3, "def", "abc"},
      {"", 2, "  ", "  "},
      {"abc", 0, "", ""},
      // A mark takes no column: it comes along wherever the cut falls.
      {"xe\xCC\x81y", 2, "e\xCC\x81y", "xe\xCC\x81"},
      {"xe\xCC\x81y", 1, "\xCC\x81y", "x"},
      // A wide character that does not fit leaves its columns as padding.
      {"\xE4\xB8\xAD\xE6\x96\x87", 3, " \xE6\x96\x87", "\xE4\xB8\xAD "},
      // A sequence cut by the end is one character.
      {"ab\xE4\xB8", 2, "b\xE4\xB8", "ab"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RightAligned(c.text, c.columns), c.right) << c.text << " in " << c.columns;
    EXPECT_EQ(LeftAligned(c.text, c.columns, true), c.left) << c.text << " in " << c.columns;
    std::string unpadded = c.left;  // the same without the padding
    unpadded.resize(unpadded.find_last_not_of(' ') + 1);
    EXPECT_EQ(LeftAligned(c.text, c.columns, false), unpadded) << c.text << " in " << c.columns;
  }
  EXPECT_EQ(ColumnsOf("a\xE4\xB8\xAD\xCC\x81 b"), 5);
}

}  // namespace
}  // namespace Text_display
