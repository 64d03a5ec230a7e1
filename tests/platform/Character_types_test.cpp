#include "platform/Character_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

struct TypeCase {
  char16_t c;
  uint16_t flags;
};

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
  ExpectTypes({{u'\u0660', 0x0204}, {u'\u0966', 0x0204}, {u'\u0E50', 0x0204}});
}

TEST(CharType, FullWidthForms) {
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

TEST(GetCharTypes, TypesEveryUnitIncludingSurrogateHalves) {
  const std::u16string text = u"a\U0001F600B 1";
  std::vector<uint16_t> types(text.size() + 1, 0xBEEF);
  GetCharTypes(text.data(), text.size(), types.data());
  EXPECT_EQ(types, (std::vector<uint16_t>{0x0382, 0x0200, 0x0200, 0x0381, 0x0248, 0x0284, 0xBEEF}));
}

TEST(GetCharTypes, AgreesWithTheTableOverTheWholeRange) {
  // An odd length exercises the tail after the unrolled loop.
  std::u16string text;
  for (uint32_t c = 0; c < 0x10000; ++c) text.push_back(static_cast<char16_t>(c));
  text.push_back(u'x');
  std::vector<uint16_t> types(text.size());
  GetCharTypes(text.data(), text.size(), types.data());
  const uint16_t* table = CharTypeTable();
  for (size_t i = 0; i < text.size(); ++i) ASSERT_EQ(types[i], table[text[i]]) << i;
}

TEST(GetCharTypes, ZeroLengthWritesNothing) {
  uint16_t sentinel = 0xBEEF;
  GetCharTypes(u"abc", 0, &sentinel);
  EXPECT_EQ(sentinel, 0xBEEF);
}

}  // namespace
}  // namespace Platform
