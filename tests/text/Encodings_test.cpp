// Code-page conversions, the shared fixed buffers, precomposition and
// appending lines in either encoding.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../support/Temp_folder.h"
#include "platform/Code_pages.h"
#include "platform/Exception.h"
#include "platform/Streams.h"
#include "platform/Unicode_strings.h"
#include "text/My_string_functions_encodings.h"

namespace My_string_functions {
namespace {

namespace fs = std::filesystem;
using Platform::ToUtf8;

constexpr uint32_t kRussian = 0x0419, kJapanese = 0x0411, kHindi = 0x0439, kEnglish = 0x0409;

TEST(CodePageTest, ToUtf16ByCodePageLocaleAndDefault) {
  struct Case {
    uint32_t code_page;
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {1252, "caf\xE9 \x80", u"caf\u00e9 \u20ac"},
      {1251, "\xCF\xF0\xE8\xE2\xE5\xF2", u"\u041f\u0440\u0438\u0432\u0435\u0442"},
      {1253, "\xE1\xE2\xE3", u"\u03b1\u03b2\u03b3"},
      {932, "\x93\xFA\x96\x7B", u"\u65e5\u672c"},
      {65001, "\xE2\x82\xAC", u"\u20ac"},
      {1252, "", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        ConvertedToWideString(c.code_page, c.bytes.data(), static_cast<int32_t>(c.bytes.size())),
        c.text)
        << c.code_page;
  }
  EXPECT_EQ(ConvertedToWideString(1252, "abcdef", 3), u"abc");  // the count decides
  EXPECT_EQ(ConvertedToWideString(1252, nullptr, 5), u"");
  EXPECT_EQ(ConvertedToWideString(TLcid{kRussian}, "\xCF\xF0"), u"\u041f\u0440");
  EXPECT_EQ(ConvertedToWideString(TLcid{kJapanese}, "\x93\xFA"), u"\u65e5");
  EXPECT_EQ(ConvertedToWideString(TLcid{kRussian}, nullptr), u"");
  EXPECT_EQ(ConvertedToWideString("caf\xE9"), u"caf\u00e9");  // default 1252
}

TEST(CodePageTest, FromUtf16SizedByNeed) {
  struct Case {
    uint32_t code_page;
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {1252, u"caf\u00e9 \u20ac", "caf\xE9 \x80"},
      {1252, u"\u041f!", "?!"},  // not in the code page
      {1251, u"\u041f\u0440\u0438", "\xCF\xF0\xE8"},
      {932, u"\u65e5\u672c\u8a9e", "\x93\xFA\x96\x7B\x8C\xEA"},  // twice the characters
      {936, u"\u4e2d\u6587", "\xD6\xD0\xCE\xC4"},
      {65001, u"\U0001F600", "\xF0\x9F\x98\x80"},
      {1252, std::u16string(u"ab\0cd", 5), "ab"},  // up to the first zero
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertedFromWideString(c.code_page, c.text), c.bytes) << c.code_page;
  }
  EXPECT_EQ(ConvertedFromWideString(TLcid{kJapanese}, u"\u65e5\u672c"), "\x93\xFA\x96\x7B");
  EXPECT_EQ(ConvertedFromWideString(TLcid{kRussian}, u"\u0416"), "\xC6");
  EXPECT_EQ(ConvertedFromWideString(u"\u00e9"), "\xE9");

  // A Unicode-only locale converts with the process default code page.
  const uint32_t saved = Platform::DefaultAnsiCodePage();
  ASSERT_TRUE(Platform::SetDefaultAnsiCodePage(1251));
  EXPECT_EQ(ConvertedFromWideString(TLcid{kHindi}, u"\u0416"), "\xC6");
  EXPECT_EQ(ConvertedFromWideString(u"\u0416"), "\xC6");
  Platform::SetDefaultAnsiCodePage(saved);

  const std::u16string round_trip = u"\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8";
  const std::string bytes = ConvertedFromWideString(932, round_trip);
  EXPECT_EQ(ConvertedToWideString(932, bytes.data(), static_cast<int32_t>(bytes.size())),
            round_trip);
}

TEST(SharedBufferTest, AtMost255UnitsZeroFilled) {
  const std::u16string long_text(300, u'x');
  const char16_t* copy = GetCopyOfWideSTringEncodedASUnicode(long_text, kEnglish);
  EXPECT_EQ(std::u16string(copy), long_text.substr(0, 255));
  EXPECT_EQ(copy[255], 0);

  copy = GetCopyOfWideSTringEncodedASUnicode(u"short", kEnglish);
  EXPECT_EQ(std::u16string(copy), u"short");
  for (int i = 5; i < 256; ++i) ASSERT_EQ(copy[i], 0) << i;  // the longer text is gone

  const std::string long_bytes(400, 'a');
  const char* ansi = GetCopyOfAnsiEncodedAsAnsi(long_bytes, kEnglish);
  EXPECT_EQ(std::string(ansi), long_bytes.substr(0, 255));

  copy = GetCopyOfAnsiEncodedAsUnicode("\xCF\xF0\xE8", kRussian);
  EXPECT_EQ(std::u16string(copy), u"\u041f\u0440\u0438");
  ansi = GetCopyOfWideSTringEncodedAsAnsi(u"\u041f\u0440\u0438", kRussian);
  EXPECT_EQ(std::string(ansi), "\xCF\xF0\xE8");
}

TEST(SharedBufferTest, NeverSplitsAPairOrADoubleByteCharacter) {
  // 254 units, then a surrogate pair across the 255-unit limit.
  const std::u16string text = std::u16string(254, u'a') + u"\U0001F600" + u"b";
  const char16_t* copy = GetCopyOfWideSTringEncodedASUnicode(text, kEnglish);
  EXPECT_EQ(std::u16string(copy), std::u16string(254, u'a'));

  const std::u16string fits = std::u16string(253, u'a') + u"\U0001F600";
  EXPECT_EQ(std::u16string(GetCopyOfWideSTringEncodedASUnicode(fits, kEnglish)), fits);

  // 200 Japanese characters take 400 bytes in code page 932: 127 whole ones fit.
  const std::u16string japanese(200, u'\u65e5');
  const char* ansi = GetCopyOfWideSTringEncodedAsAnsi(japanese, kJapanese);
  EXPECT_EQ(std::string(ansi).size(), 254u);
  EXPECT_EQ(ConvertedToWideString(932, ansi, 254), std::u16string(127, u'\u65e5'));
  EXPECT_EQ(ansi[254], 0);
  EXPECT_EQ(ansi[255], 0);

  const std::u16string mixed = u"a" + japanese;  // odd start: the cut moves by one
  ansi = GetCopyOfWideSTringEncodedAsAnsi(mixed, kJapanese);
  EXPECT_EQ(std::string(ansi).size(), 255u);
}

TEST(PrecomposedTest, ComposesWhatUnicodeComposes) {
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"", u""},
      {u"cafe\u0301", u"caf\u00e9"},
      {u"A\u030a", u"\u00c5"},
      {u"\u212b", u"\u00c5"},         // the Angstrom sign
      {u"\u1100\u1161", u"\uac00"},   // Hangul jamo
      {u"a\u0323\u0302", u"\u1ead"},  // two marks, one letter
      {u"already \u00e9", u"already \u00e9"},
      {u"\U0001D15E", u"\U0001D157\U0001D165"},  // an exclusion grows
      {std::u16string(1, char16_t(0xD800)) + u"e\u0301",
       std::u16string(1, char16_t(0xD800)) + u"\u00e9"},
  };
  for (const Case& c : cases) EXPECT_EQ(EnsurePrecomposed(c.in), c.out) << ToUtf8(c.in);

  std::u16string many;
  for (int i = 0; i < 5000; ++i) many += u"\u0958";  // each decomposes to two units
  EXPECT_EQ(EnsurePrecomposed(many).size(), 10000u);
}

class AppendTest : public ::testing::Test {
 protected:
  std::u16string PathOf(const char* name) { return Platform::FromUtf8((folder_ / name).string()); }
  std::string Contents(const char* name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const char* name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  const vt7_test::TempFolder temp_;
  const fs::path folder_ = temp_.Path();
};

Platform::TStringList& Lines(Platform::TStringList& list,
                             std::initializer_list<const char16_t*> l) {
  list.Clear();
  for (const char16_t* s : l) list.Add(s);
  return list;
}

TEST_F(AppendTest, UnicodeLinesGetTheMarkOnce) {
  Platform::TStringList list;
  UnicodeAppendToTextFile(PathOf("u.txt"), Lines(list, {u"a", u"\u00e9"}));
  UnicodeAppendToTextFile(PathOf("u.txt"), Lines(list, {u"z"}));
  EXPECT_EQ(Contents("u.txt"), std::string("\xFF\xFE"
                                           "a\0\r\0\n\0\xE9\0\r\0\n\0z\0\r\0\n\0",
                                           20));

  Write("ansi.txt", "8-bit\r\n");
  EXPECT_THROW(UnicodeAppendToTextFile(PathOf("ansi.txt"), list), Platform::EInOutError);
  EXPECT_EQ(Contents("ansi.txt"), "8-bit\r\n");
}

TEST_F(AppendTest, AnsiLinesInTheDefaultCodePage) {
  Platform::TStringList list;
  Write("a.txt", "first\r\n");
  AnsiAppendToTextFile(PathOf("a.txt"), Lines(list, {u"caf\u00e9", u"\u20ac \u041f"}));
  EXPECT_EQ(Contents("a.txt"), "first\r\ncaf\xE9\r\n\x80 ?\r\n");

  EXPECT_THROW(AnsiAppendToTextFile(PathOf("missing.txt"), list), Platform::EFOpenError);
  EXPECT_FALSE(fs::exists(folder_ / "missing.txt"));

  Write("wide.txt", std::string("\xFF\xFEx\0", 4));
  EXPECT_THROW(AnsiAppendToTextFile(PathOf("wide.txt"), list), Platform::EInOutError);
  EXPECT_EQ(Contents("wide.txt").size(), 4u);
}

}  // namespace
}  // namespace My_string_functions
