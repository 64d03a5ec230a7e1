/*
 * Tests conversion between UTF-16 and code pages. It covers round trips for each supported code
 * page, controls kept as they are, unmappable text written as '?', and invalid bytes read as
 * U+FFFD. It also checks that output grows with input, that the default ANSI code page stands in
 * for code page 0 and for unsupported pages, and that conversion works from many threads.
 * CodePageReader is tested as a step-by-step decoder that reports each character with the number
 * of bytes it took. The LCID tests map locale identifiers to ANSI code pages and to ICU locale
 * names, and back.
 */
#include "platform/Code_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Unicode_strings.h"

namespace Platform {
namespace {

// Renders bytes as spaced upper-case hex pairs, so a failed comparison prints readable bytes, NULs
// included; the byte 0xE9 becomes "E9 ".
std::string Hex(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
    out += ' ';
  }
  return out;
}

struct ConversionCase {
  uint32_t code_page;
  std::u16string text;
  std::string bytes;
};

TEST(CodePages, RoundTripsEveryCommonCodePage) {
  const ConversionCase cases[] = {
      {1252, u"caf\u00E9 \u20AC", "caf\xE9 \x80"},
      {1250, u"\u0151\u0159", "\xF5\xF8"},
      {1251, u"\u0416\u0436", "\xC6\xE6"},
      {1253, u"\u03B1\u03A9", "\xE1\xD9"},
      {1254, u"\u011F\u0130", "\xF0\xDD"},
      {1255, u"\u05D0", "\xE0"},
      {1256, u"\u0628", "\xC8"},
      {1257, u"\u0105", "\xE0"},
      {1258, u"\u0103", "\xE3"},
      {874, u"\u0E01", "\xA1"},
      {932, u"a\u3042", "a\x82\xA0"},
      {936, u"\u4E2D", "\xD6\xD0"},
      {949, u"\uAC00", "\xB0\xA1"},
      {950, u"\u4E2D", "\xA4\xA4"},
      {65001, u"\u00E9\U0001F600", "\xC3\xA9\xF0\x9F\x98\x80"},
      {1200, u"a\u00E9", std::string("a\0\xE9\0", 4)},
      {1201, u"a\u00E9", std::string("\0a\0\xE9", 4)},
      {20127, u"abc", "abc"},
      {28591, u"\u00E9\u00FF", "\xE9\xFF"},
      {1252, u"", ""},
  };
  // Each row is checked both ways: the byte string must be what encoding gives and must decode
  // back to the same text.
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(Utf16ToCodePage(c.code_page, c.text)), Hex(c.bytes)) << c.code_page;
    EXPECT_EQ(CodePageToUtf16(c.code_page, c.bytes), c.text) << c.code_page;
  }
}

TEST(CodePages, ControlsMapToThemselvesInEveryCodePage) {
  // ICU's tables for 932 and the OEM code pages exchange 0x1A, 0x1C and 0x7F;
  // U+001A and U+001C are search-syntax codes, so they must come through as is.
  const std::u16string controls = u"\u001A\u001Ba\u001C\u007F";
  const std::string bytes =
      "\x1A\x1B"
      "a\x1C\x7F";
  for (uint32_t cp : {932u, 437u, 850u, 866u, 936u, 1252u, 65001u}) {
    EXPECT_EQ(Hex(Utf16ToCodePage(cp, controls)), Hex(bytes)) << cp;
    EXPECT_EQ(CodePageToUtf16(cp, bytes), controls) << cp;
  }
  // In a mixed string too, 0x1A stays a single byte after the two bytes of the kana.
  EXPECT_EQ(Hex(Utf16ToCodePage(932, u"\u3042\u001A")), Hex("\x82\xA0\x1A"));

  // The reader keeps the same control mapping as whole-string decoding.
  CodePageReader reader(932, "\x1A\x7F");
  char32_t c;
  size_t byte_count;
  ASSERT_TRUE(reader.Next(c, byte_count));
  EXPECT_EQ(c, U'\u001A');
  ASSERT_TRUE(reader.Next(c, byte_count));
  EXPECT_EQ(c, U'\u007F');
}

TEST(CodePages, UnmappableCharactersBecomeQuestionMarks) {
  // No best fit: o with double acute is not written as a plain o in 1252.
  const ConversionCase cases[] = {
      {1252, u"\u0151\u4E2Dx", "??x"},
      {932, u"\u00E9", "?"},
      {20127, u"\u00E9", "?"},
      {28591, u"\u20AC", "?"},
      {65001, u"a" + std::u16string(1, char16_t{0xD800}) + u"b", "a?b"},
      {1252, std::u16string(1, char16_t{0xDC00}), "?"},
  };
  // A lone surrogate has no encoding in any code page, UTF-8 included, so it also becomes '?'.
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(Utf16ToCodePage(c.code_page, c.text)), Hex(c.bytes)) << c.code_page;
  }
}

TEST(CodePages, InvalidBytesDecodeAsReplacementNeverAs1A) {
  const ConversionCase cases[] = {
      {932, u"\uFFFD\uFFFD\uFFFDa",
       "\xFF\x80\xA0"
       "a"},
      {932, u"a\uFFFD", "a\x82"},  // lead byte at the end
      {65001, u"a\uFFFD\uFFFD", "a\xC3\xFF"},
      {20127, u"\uFFFD", "\x80"},
      {1252, u"\u0081\u001A", "\x81\x1A"},  // a real 0x1A byte is still U+001A
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf8(CodePageToUtf16(c.code_page, c.bytes)), ToUtf8(c.text)) << c.code_page;
  }
}

TEST(CodePages, OutputIsSizedByNeed) {
  const std::u16string kana(5000, u'\u3042');
  const std::string sjis = Utf16ToCodePage(932, kana);
  // 932 takes two bytes per kana and UTF-8 takes three, so 5000 kana give 10000 and 15000 bytes
  // with nothing cut off.
  EXPECT_EQ(sjis.size(), 10000u);
  EXPECT_EQ(CodePageToUtf16(932, sjis), kana);
  EXPECT_EQ(Utf16ToCodePage(CP_UTF8, kana).size(), 15000u);
}

TEST(CodePages, KnowsWhichCodePagesItCanConvert) {
  for (uint32_t cp : {874u,  932u,  936u,  949u,  950u,  1200u, 1201u,  1250u,  1251u,  1252u,
                      1253u, 1254u, 1255u, 1256u, 1257u, 1258u, 20127u, 28591u, 28592u, 65001u}) {
    EXPECT_TRUE(CodePageSupported(cp)) << cp;
    // EffectiveCodePage returns a supported code page unchanged and the current default for
    // anything else, 0 included.
    EXPECT_EQ(EffectiveCodePage(cp), cp);
  }
  for (uint32_t cp : {0u, 1u, 12345u}) {
    EXPECT_FALSE(CodePageSupported(cp)) << cp;
    EXPECT_EQ(EffectiveCodePage(cp), DefaultAnsiCodePage());
  }
  EXPECT_TRUE(IsSingleByteCodePage(1252));
  EXPECT_TRUE(IsSingleByteCodePage(28591));
  EXPECT_FALSE(IsSingleByteCodePage(932));
  EXPECT_FALSE(IsSingleByteCodePage(65001));
}

// Puts the default ANSI code page back however the test ends.
struct DefaultAnsiCodePageRestorer {
  // Read at construction, before the test changes anything.
  uint32_t saved = DefaultAnsiCodePage();
  ~DefaultAnsiCodePageRestorer() { SetDefaultAnsiCodePage(saved); }
};

TEST(CodePages, CodePageZeroFollowsTheDefaultAnsiCodePage) {
  DefaultAnsiCodePageRestorer restorer;
  // The test expects to start from 1252. The restorer puts back what it saved even when an
  // assertion below ends the test early.
  ASSERT_EQ(DefaultAnsiCodePage(), 1252u);
  EXPECT_EQ(CodePageToUtf16(CP_ACP, "\xC6"), u"\u00C6");
  EXPECT_EQ(CodePageToUtf16(12345, "\xC6"), u"\u00C6");  // unsupported: the default too

  EXPECT_TRUE(SetDefaultAnsiCodePage(1251));
  EXPECT_EQ(CodePageToUtf16(CP_ACP, "\xC6"), u"\u0416");
  EXPECT_EQ(Utf16ToCodePage(CP_ACP, u"\u0416"), "\xC6");
  // Zero and unsupported values are refused and leave the default at 1251.
  EXPECT_FALSE(SetDefaultAnsiCodePage(0));
  EXPECT_FALSE(SetDefaultAnsiCodePage(12345));
  EXPECT_EQ(DefaultAnsiCodePage(), 1251u);
}

TEST(CodePages, ConvertersAreSafeToShareBetweenThreads) {
  const std::pair<uint32_t, std::u16string> work[] = {
      {932, u"\u3042\u3044x"}, {65001, u"\u00E9\U0001F600"}, {1251, u"\u0416"}, {1252, u"\u00E9"}};
  std::vector<std::thread> threads;
  std::vector<int> failures(8, 0);
  // Eight threads each run 500 round trips over the four rows in turn, each starting at a
  // different row. Each thread counts its failures in its own slot, so no counter is shared.
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) {
        const auto& [cp, text] = work[(t + i) % 4];
        if (CodePageToUtf16(cp, Utf16ToCodePage(cp, text)) != text) ++failures[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(8, 0));
}

struct ReadStep {
  char32_t c;
  size_t byte_count;
  bool operator==(const ReadStep&) const = default;
};

std::vector<ReadStep> ReadAll(uint32_t code_page, std::string_view bytes) {
  CodePageReader reader(code_page, bytes);
  std::vector<ReadStep> steps;
  ReadStep step;
  while (reader.Next(step.c, step.byte_count)) steps.push_back(step);
  return steps;
}

TEST(CodePageReader, TellsWhichBytesMakeEachCharacter) {
  // In 932, a, the two-byte kana and b read as 1, 2 and 1 bytes, and the last lead byte with
  // nothing after it reads as U+FFFD using one byte. In 1201 each unit takes two bytes, so the
  // big-endian pair D83D DE00 is one code point of four bytes.
  EXPECT_EQ(ReadAll(932,
                    "a\x82\xA0"
                    "b\x82"),
            (std::vector<ReadStep>{{U'a', 1}, {U'\u3042', 2}, {U'b', 1}, {U'\uFFFD', 1}}));
  EXPECT_EQ(ReadAll(65001, "\xC3\xA9\xF0\x9F\x98\x80!\xFF"),
            (std::vector<ReadStep>{{U'\u00E9', 2}, {U'\U0001F600', 4}, {U'!', 1}, {U'\uFFFD', 1}}));
  EXPECT_EQ(ReadAll(1252, "\x80z"), (std::vector<ReadStep>{{U'\u20AC', 1}, {U'z', 1}}));
  EXPECT_EQ(ReadAll(1201, std::string("\0a\xD8\x3D\xDE\x00", 6)),
            (std::vector<ReadStep>{{U'a', 2}, {U'\U0001F600', 4}}));
  EXPECT_TRUE(ReadAll(932, "").empty());
}

struct LcidCase {
  uint32_t lcid;
  uint32_t code_page;
};

TEST(Lcids, AnsiCodePages) {
  // 0 means no ANSI code page is known for that LCID. 0x0400, 0x0800 and 0 give 1252, 0x10407
  // gives the same as 0x0407, and 0x1234 gives 0.
  const LcidCase cases[] = {
      {0x0409, 1252}, {0x0809, 1252}, {0x0407, 1252}, {0x10407, 1252},  // sort bits ignored
      {0x040C, 1252}, {0x0C0A, 1252}, {0x0413, 1252}, {0x0416, 1252},  {0x041D, 1252},
      {0x0415, 1250}, {0x0405, 1250}, {0x040E, 1250}, {0x0418, 1250},  {0x041A, 1250},
      {0x081A, 1250}, {0x0C1A, 1251}, {0x0419, 1251}, {0x0422, 1251},  {0x0402, 1251},
      {0x0408, 1253}, {0x041F, 1254}, {0x042C, 1254}, {0x082C, 1251},  {0x0443, 1254},
      {0x0843, 1251}, {0x040D, 1255}, {0x0401, 1256}, {0x0C01, 1256},  {0x0429, 1256},
      {0x0420, 1256}, {0x0425, 1257}, {0x0426, 1257}, {0x0427, 1257},  {0x042A, 1258},
      {0x041E, 874},  {0x0411, 932},  {0x0804, 936},  {0x1004, 936},   {0x0404, 950},
      {0x0C04, 950},  {0x1404, 950},  {0x0412, 949},  {0x0439, 0},     {0x0437, 0},
      {0x042B, 0},    {0x0449, 0},    {0x0850, 0},    {0x1234, 0},     {0x0400, 1252},
      {0x0800, 1252}, {0x0000, 1252},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiCodePageOfLcid(c.lcid), c.code_page) << std::hex << c.lcid;
  }
}

TEST(Lcids, IcuLocaleNames) {
  const std::pair<uint32_t, std::string> cases[] = {
      {0x0409, "en_US"},
      {0x041F, "tr_TR"},
      {0x0404, "zh_Hant_TW"},
      {0x281A, "sr_Cyrl_RS"},
      {0x10407, "de_DE@collation=phonebook"},
      {0x1234, ""},  // unknown: ICU leaves its output untouched
      {0x7FFF, ""},
  };
  for (const auto& [lcid, name] : cases) {
    // Sort bits come through in the name as a collation keyword.
    EXPECT_EQ(LocaleNameOfLcid(lcid), name) << std::hex << lcid;
  }
}

TEST(Lcids, FromLocaleNames) {
  // Both _ and - separators are accepted, zh_TW resolves to the same LCID as zh-Hant-TW, and an
  // unknown or empty name gives 0.
  const std::pair<std::string, uint32_t> cases[] = {
      {"en_US", 0x0409}, {"en-US", 0x0409},      {"tr_TR", 0x041F}, {"zh-Hant-TW", 0x0404},
      {"zh_TW", 0x0404}, {"sr_Latn_RS", 0x241A}, {"xx_YY", 0},      {"", 0},
  };
  for (const auto& [name, lcid] : cases) {
    EXPECT_EQ(LcidOfLocaleName(name), lcid) << name;
  }
}

}  // namespace
}  // namespace Platform
