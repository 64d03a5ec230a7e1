/*
 * Tests the character-type flags: the 16-bit flag word for single UTF-16 units, for whole code
 * points, for whole characters at an index in a string, for buffers of units, and for the bytes of
 * text in a given code page. Most expectations are fixed flag words. Two tests tie the tables to
 * other sources instead: the per-unit general categories and the combining-mark test must match
 * ICU's u_charType for every BMP unit, and each single-byte code-page table must equal the type of
 * each byte once decoded.
 */
#include "platform/Character_types.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <string>
#include <vector>

#include "platform/Code_pages.h"

namespace Platform {
namespace {

struct TypeCase {
  char16_t c;
  uint16_t flags;
};

// Reports each mismatch with its unit in hex, and every row still runs after a failure.
void ExpectTypes(const std::vector<TypeCase>& cases) {
  for (const auto& [c, flags] : cases) {
    EXPECT_EQ(CharType(c), flags) << std::hex << "U+" << static_cast<unsigned>(c);
  }
}

TEST(CharType, WorkedExamples) {
  ExpectTypes({{u' ', 0x0248},
               {u'\t', 0x0268},
               {u'A', 0x0381},
               {u'a', 0x0382},
               {u'0', 0x0284},
               {u',', 0x0210},
               {u'\u20AC', 0x0200},
               {u'\u200D', 0x0220}});
}

TEST(CharType, Latin) {
  ExpectTypes({{u'F', 0x0381},
               {u'G', 0x0301},
               {u'f', 0x0382},
               {u'g', 0x0302},
               {u'Z', 0x0301},
               {u'9', 0x0284},
               {u'\u00C9', 0x0301},
               {u'\u00E9', 0x0302},
               {u'\u00DF', 0x0302},
               {u'\u01C5', 0x0303},  // Dz with caron: title case
               {u'\u0131', 0x0302},
               {u'\u0130', 0x0301}});
}

TEST(CharType, OtherScripts) {
  ExpectTypes({
      {u'\u0391', 0x0301}, {u'\u03B1', 0x0302}, {u'\u03C2', 0x0302},  // Greek
      {u'\u0416', 0x0301}, {u'\u0436', 0x0302},                       // Cyrillic
      {u'\u05D0', 0x0300}, {u'\u05B0', 0x0200}, {u'\u05BE', 0x0210},  // Hebrew letter, point, maqaf
      {u'\u0628', 0x0300}, {u'\u064B', 0x0200}, {u'\u060C', 0x0210},  // Arabic letter, mark, comma
      {u'\u0640', 0x0300},                                            // tatweel (Lm)
      {u'\u4E2D', 0x0300}, {u'\u3042', 0x0300}, {u'\u30FC', 0x0300},  // CJK, kana
      {u'\uAC00', 0x0300}, {u'\u3001', 0x0210},                       // Hangul, ideographic comma
      {u'\u0915', 0x0300}, {u'\u093F', 0x0200}, {u'\u0964', 0x0210},  // Devanagari
      {u'\u0E01', 0x0300}, {u'\u2163', 0x0300},                       // Thai, Roman numeral (Nl)
  });
}

TEST(CharType, DigitsOfOtherScriptsAreDigitsButNotHex) {
  // These zeros differ from ASCII 0 (0x0284) only by 0x0080, the same value that separates F
  // (0x0381) from G (0x0301).
  ExpectTypes({{u'\u0660', 0x0204}, {u'\u0966', 0x0204}, {u'\u0E50', 0x0204}});
}

TEST(CharType, FullWidthForms) {
  // Full-width digits and A to F take the same words as their ASCII forms, and full-width G onward
  // drop back to the word of a plain letter, as ASCII G does.
  ExpectTypes({{u'\uFF10', 0x0284},
               {u'\uFF19', 0x0284},
               {u'\uFF21', 0x0381},
               {u'\uFF26', 0x0381},
               {u'\uFF27', 0x0301},
               {u'\uFF41', 0x0382},
               {u'\uFF46', 0x0382},
               {u'\uFF47', 0x0302},
               {u'\uFF0C', 0x0210}});
}

TEST(CharType, ControlsAndSpaces) {
  // Line-breaking controls and U+0085 get 0x0228, while other C0 and C1 controls get 0x0220.
  // No-break space and ideographic space share the word of the ASCII space, unlike em space and
  // the line and paragraph separators.
  ExpectTypes({{u'\0', 0x0220},
               {u'\n', 0x0228},
               {u'\v', 0x0228},
               {u'\f', 0x0228},
               {u'\r', 0x0228},
               {u'\u001A', 0x0220},
               {u'\u001F', 0x0220},
               {u'\u007F', 0x0220},
               {u'\u0080', 0x0220},
               {u'\u0085', 0x0228},
               {u'\u00A0', 0x0248},
               {u'\u2003', 0x0208},
               {u'\u2028', 0x0208},
               {u'\u2029', 0x0208},
               {u'\u3000', 0x0248}});
}

TEST(CharType, FormatControls) {
  ExpectTypes({{u'\u070F', 0x0220},
               {u'\u200C', 0x0220},
               {u'\u200E', 0x0220},
               {u'\u202E', 0x0220},
               {u'\u2060', 0x0220},
               {u'\u206A', 0x0220},
               {u'\uFEFF', 0x0260},
               {u'\uFFF9', 0x0220},
               {u'\u00AD', 0x0230}});  // soft hyphen: Cf and in the Latin-1 punctuation run
}

TEST(CharType, SymbolsAndLatin1Additions) {
  ExpectTypes({{u'$', 0x0210},      {u'+', 0x0210},      {u'<', 0x0210},      {u'=', 0x0210},
               {u'>', 0x0210},      {u'^', 0x0210},      {u'`', 0x0210},      {u'|', 0x0210},
               {u'~', 0x0210},      {u'-', 0x0210},      {u'_', 0x0210},      {u'\'', 0x0210},
               {u'\u00A2', 0x0210}, {u'\u00A9', 0x0210}, {u'\u00BC', 0x0210}, {u'\u00BE', 0x0210},
               {u'\u00D7', 0x0210}, {u'\u00F7', 0x0210}, {u'\u00B2', 0x0214}, {u'\u00B3', 0x0214},
               {u'\u00B9', 0x0214}, {u'\u00AA', 0x0312}, {u'\u00BA', 0x0312}, {u'\u00B5', 0x0312},
               {u'\u2071', 0x0302}, {u'\u207F', 0x0302}, {u'\u2122', 0x0200}, {u'\u221E', 0x0200},
               {u'\uFFFD', 0x0200}});
}

TEST(CharType, SurrogatesPrivateUseAndUnassigned) {
  // Surrogate halves and private-use units get 0x0200, while unassigned units and noncharacters
  // get 0.
  ExpectTypes({{char16_t{0xD800}, 0x0200},
               {char16_t{0xDBFF}, 0x0200},
               {char16_t{0xDC00}, 0x0200},
               {char16_t{0xDFFF}, 0x0200},
               {u'\uE000', 0x0200},
               {u'\uF8FF', 0x0200},
               {u'\u0378', 0},
               {u'\uFDD0', 0},
               {u'\uFFFE', 0},
               {u'\uFFFF', 0}});
}

// The categories handed over range by range are ICU's for every unit, and
// a combining mark is one of the three mark categories.
TEST(CharType, EveryUnitsCategoryIsIcus) {
  // BmpCategories holds one category byte per BMP unit, indexed directly by the unit.
  const uint8_t* categories = BmpCategories();
  size_t wrong = 0;
  for (uint32_t c = 0; c < 0x10000; ++c) {
    const int8_t icu = u_charType(UChar32(c));
    const bool mark =
        icu == U_NON_SPACING_MARK || icu == U_COMBINING_SPACING_MARK || icu == U_ENCLOSING_MARK;
    // Only the first mismatch goes through ADD_FAILURE and the rest are just counted, so a
    // wholesale error does not flood the log but still fails the count check.
    if ((categories[c] != uint8_t(icu) || IsCombiningMark(char16_t(c)) != mark) && wrong++ == 0)
      ADD_FAILURE() << "U+" << std::hex << c;
  }
  EXPECT_EQ(wrong, 0u);
}

TEST(GetCharTypes, TypesEveryUnitIncludingSurrogateHalves) {
  const std::u16string text = u"a\U0001F600B 1";
  // The vector has one slot more than the text, preset to 0xBEEF, so a write past the end would
  // show in the comparison.
  std::vector<uint16_t> types(text.size() + 1, 0xBEEF);
  GetCharTypes(text.data(), text.size(), types.data());
  // Typed unit by unit, the emoji's two halves each get 0x0200.
  EXPECT_EQ(types, (std::vector<uint16_t>{0x0382, 0x0200, 0x0200, 0x0381, 0x0248, 0x0284, 0xBEEF}));
}

TEST(CharTypeAt, WholeCharactersBeyondTheBmp) {
  // Deseret capital and small I, an ideograph, a mathematical bold zero, an
  // emoji, Ugaritic word divider (Po), an unpaired high and low surrogate.
  const std::u16string text =
      u"\U00010400\U00010428\U00020000\U0001D7CE\U0001F600\U0001039F"
      u"\xD800"
      u"a\xDC00";
  const std::vector<uint16_t> expected = {0x0301, 0x0301, 0x0302, 0x0302, 0x0300,
                                          0x0300, 0x0204, 0x0204, 0x0200, 0x0200,
                                          0x0210, 0x0210, 0x0200, 0x0382, 0x0200};
  ASSERT_EQ(text.size(), expected.size());
  for (size_t i = 0; i < text.size(); ++i) EXPECT_EQ(CharTypeAt(text, i), expected[i]) << i;
  EXPECT_EQ(CharTypeOfCodePoint(U'a'), 0x0382);
  EXPECT_EQ(CharTypeOfCodePoint(0x10FFFF), 0);  // a noncharacter
  // Values past 0x10FFFF are not code points and get 0, like noncharacters.
  EXPECT_EQ(CharTypeOfCodePoint(0x110000), 0);
}

TEST(GetCharTypes, AgreesWithTheTableOverTheWholeRange) {
  // An odd length exercises the tail after the unrolled loop.
  std::u16string text;
  // Holds all 65536 units in order plus one more, 65537 units in all.
  for (uint32_t c = 0; c < 0x10000; ++c) text.push_back(static_cast<char16_t>(c));
  text.push_back(u'x');
  std::vector<uint16_t> types(text.size());
  GetCharTypes(text.data(), text.size(), types.data());
  const uint16_t* table = CharTypeTable();
  // CharTypeTable is indexed directly by unit, so each of its slots must match what the bulk
  // routine wrote.
  for (size_t i = 0; i < text.size(); ++i) ASSERT_EQ(types[i], table[text[i]]) << i;
}

TEST(GetCharTypes, ZeroLengthWritesNothing) {
  uint16_t sentinel = 0xBEEF;
  // A zero length must not touch the output, even though the input pointer points at text.
  GetCharTypes(u"abc", 0, &sentinel);
  EXPECT_EQ(sentinel, 0xBEEF);
}

struct ByteCase {
  uint32_t code_page;
  unsigned char byte;
  uint16_t flags;
};

TEST(CharTypeTable8, TypesEachByteByItsCodePage) {
  // Typed alone, a byte that only starts a multi-byte character gets 0x0200; the 932 and 65001
  // rows show this for 0x82 and 0xC3.
  const ByteCase cases[] = {
      {1252, 'A', 0x0381},  {1252, 0x20, 0x0248},  {1252, 0x80, 0x0200},  // euro sign
      {1252, 0xE9, 0x0302}, {1252, 0xC9, 0x0301},  {1252, 0x9F, 0x0301},  // e acute, Y diaeresis
      {1252, 0xA0, 0x0248}, {1252, 0xB2, 0x0214},  {1252, 0x81, 0x0220},  // 0x81 decodes to U+0081
      {1251, 0xC6, 0x0301}, {1251, 0xE6, 0x0302},  {1253, 0xE1, 0x0302},
      {1255, 0xE0, 0x0300}, {874, 0xA1, 0x0300},   {874, 0xF0, 0x0204},  // Thai digit zero
      {932, 'A', 0x0381},   {932, 0x82, 0x0200},   {932, 0xB1, 0x0300},  // lead byte, katakana
      {65001, 'a', 0x0382}, {65001, 0xC3, 0x0200},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharTypeTable8(c.code_page)[c.byte], c.flags)
        << c.code_page << " byte " << std::hex << static_cast<int>(c.byte);
  }
}

TEST(CharTypeTable8, CodePageZeroAndUnknownCodePagesUseTheDefault) {
  // This relies on the process still having 1252 as its default; the code-page test that changes
  // the default puts it back.
  ASSERT_EQ(DefaultAnsiCodePage(), 1252u);
  // An unknown or zero code page gives back the very same table pointer as 1252, not just an equal
  // table.
  EXPECT_EQ(CharTypeTable8(0), CharTypeTable8(1252));
  EXPECT_EQ(CharTypeTable8(12345), CharTypeTable8(1252));
}

TEST(CharTypeTable8, AgreesWithTypingTheDecodedText) {
  for (uint32_t cp : {874u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u, 1258u}) {
    const uint16_t* table = CharTypeTable8(cp);
    for (int b = 0; b < 256; ++b) {
      const std::u16string decoded = CodePageToUtf16(cp, std::string(1, static_cast<char>(b)));
      // Each of these single-byte code pages decodes every byte to exactly one unit, so the table
      // entry can be compared with that unit's type.
      ASSERT_EQ(decoded.size(), 1u) << cp << " " << b;
      ASSERT_EQ(table[b], CharType(decoded[0])) << cp << " " << b;
    }
  }
}

struct Buffer8Case {
  uint32_t code_page;
  std::string bytes;
  std::vector<uint16_t> types;
};

TEST(GetCharTypes8, EveryByteOfACharacterGetsItsType) {
  // Every byte of a character carries that character's type. Both bytes of the 936 ideograph get
  // 0x0300, both bytes of each UTF-16LE unit get that unit's type, and the four bytes of the UTF-8
  // emoji get 0x0200, as do a stray or cut-off byte.
  const Buffer8Case cases[] = {
      {1252, "A \xE9,", {0x0381, 0x0248, 0x0302, 0x0210}},
      {1251, "\xC6\xE6", {0x0301, 0x0302}},
      {932, "a\x82\xA0 \x82", {0x0382, 0x0300, 0x0300, 0x0248, 0x0200}},  // cut-off lead byte
      {936,
       "\xD6\xD0"
       "1",
       {0x0300, 0x0300, 0x0284}},
      {65001,
       "\xC3\xA9\xF0\x9F\x98\x80z",
       {0x0302, 0x0302, 0x0200, 0x0200, 0x0200, 0x0200, 0x0302}},
      {65001,
       "\xFF"
       "a",
       {0x0200, 0x0382}},
      {1200, std::string("A\0\xE9\0", 4), {0x0381, 0x0381, 0x0302, 0x0302}},
      {0, "\xC6", {0x0301}},  // the default ANSI code page, 1252
      {1252, "", {}},
  };
  for (const auto& c : cases) {
    std::vector<uint16_t> types(c.bytes.size() + 1, 0xBEEF);
    GetCharTypes8(c.bytes.data(), c.bytes.size(), c.code_page, types.data());
    std::vector<uint16_t> expected = c.types;
    expected.push_back(0xBEEF);
    EXPECT_EQ(types, expected) << c.code_page << " " << c.bytes;
  }
}

}  // namespace
}  // namespace Platform
