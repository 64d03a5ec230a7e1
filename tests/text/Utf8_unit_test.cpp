#include "text/Utf8_unit.h"

#include <gtest/gtest.h>

#include "environment/Mykpsmall.h"

namespace Utf8_unit {
namespace {

TEST(Utf8SignatureTest, RecognisedInEveryForm) {
  const std::string sig = UTF8SignatureAsUTF8String();
  ASSERT_EQ(sig, "\xEF\xBB\xBF");
  EXPECT_TRUE(IsUTF8SignatureA("\xEF\xBB\xBFtext"));
  EXPECT_TRUE(IsUTF8Signature(sig.data()));
  const char16_t wide[] = {0xEF, 0xBB, 0xBF, u'a', 0};
  EXPECT_TRUE(IsUTF8SignatureW(wide));

  EXPECT_FALSE(IsUTF8SignatureA(nullptr));
  EXPECT_FALSE(IsUTF8SignatureW(nullptr));
  EXPECT_FALSE(IsUTF8Signature(nullptr));
  EXPECT_FALSE(IsUTF8SignatureA(""));          // stops at the terminator
  EXPECT_FALSE(IsUTF8SignatureA("\xEF\xBB"));  // short text
  EXPECT_FALSE(IsUTF8SignatureA("\xFF\xFE"));  // the UTF-16 marks are not it
  EXPECT_FALSE(IsUTF8SignatureA("\xFE\xFF"));
  EXPECT_FALSE(IsUTF8SignatureW(u"\xFEFF"));
}

TEST(Utf8LengthTest, CountsByLeadBytes) {
  struct Case {
    std::string bytes;
    int32_t chars;
  } cases[] = {
      {"", 0},
      {"hello", 5},
      {"h\xC3\xA9llo", 5},          // two-byte é
      {"\xE2\x82\xAC", 1},          // euro sign
      {"\xF0\x9F\x98\x80!", 2},     // emoji, then ASCII
      {"\xF8\x88\x80\x80\x80", 1},  // five-byte form counts as one
      {"\x80", 1},                  // continuation byte: byte length
      {"ab\xFF", 3},                // 0xFF: byte length
      {"abc\xE2\x82", 5},           // cut short at the end: byte length
      {"\xC3\xA9\xC3", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(UTF8LengthInChars(c.bytes), c.chars) << c.bytes;
}

TEST(CheckedUtfTest, DecidesOnTheFirstMultiByteSequence) {
  struct Case {
    std::string bytes;
    bool result;
    bool all_ascii;
  } cases[] = {
      {"", true, true},
      {"plain ASCII text\r\n", true, true},
      {"\xC3\xA9", true, false},
      {"caf\xC3\xA9", true, false},
      {"\xE2\x82\xAC", true, false},
      {"\xF0\x9F\x98\x80", true, false},
      {"\xF4\x8F\xBF\xBF", true, false},  // U+10FFFF, the last code point
      {"\xED\x9F\xBF", true, false},      // U+D7FF, just below the surrogates
      {"\xEE\x80\x80", true, false},      // U+E000, just above them
      {"\xC3\xA9\xFF\xFF", true, false},  // bytes after the first sequence are not read
      {"\xC0\x80", false, true},          // overlong NUL
      {"\xC1\xBF", false, true},          // overlong
      {"\xE0\x80\x80", false, true},      // overlong three-byte form
      {"\xE0\x9F\xBF", false, true},
      {"\xF0\x8F\xBF\xBF", false, true},   // overlong four-byte form
      {"\xED\xA0\x80", false, false},      // high surrogate D800
      {"\xED\xBF\xBF", false, false},      // low surrogate DFFF
      {"\xF4\x90\x80\x80", false, false},  // U+110000
      {"\xF5\x80\x80\x80", false, false},
      {"\xF8\x88\x80\x80\x80", false, false},  // five-byte form
      {"\xFE", false, false},
      {"\x80", false, true},        // stray continuation byte
      {"ab\xE2\x82", false, true},  // cut short at the end
      {"\xC3\x28", false, true},    // second byte not a continuation
      {"\xE2\x28\xAC", false, true},
      {"\xF0\x9F\x98\x28", false, true},
  };
  for (const Case& c : cases) {
    bool all_ascii = false;
    EXPECT_EQ(CheckedUTF(c.bytes, all_ascii), c.result) << testing::PrintToString(c.bytes);
    if (c.result) {
      EXPECT_EQ(all_ascii, c.all_ascii) << testing::PrintToString(c.bytes);
    }
  }
}

TEST(CheckedUtfTest, YieldsOncePerByteExamined) {
  int yields = 0;
  Mykpsmall::AYieldProcessProc = [&] { ++yields; };
  bool all_ascii;
  EXPECT_TRUE(CheckedUTF("abc\xC3\xA9xyz", all_ascii));
  Mykpsmall::AYieldProcessProc = nullptr;
  EXPECT_EQ(yields, 4);
}

TEST(Utf8LeadTableTest, MatchesTheReferenceConverter) {
  struct Case {
    uint8_t lead;
    int trailing;
  } cases[] = {{0x00, 0}, {0x7F, 0}, {0x80, 0}, {0xBF, 0}, {0xC0, 1}, {0xDF, 1}, {0xE0, 2},
               {0xEF, 2}, {0xF0, 3}, {0xF7, 3}, {0xF8, 4}, {0xFB, 4}, {0xFC, 5}, {0xFF, 5}};
  for (const Case& c : cases) EXPECT_EQ(TrailingBytesForUTF8(c.lead), c.trailing) << int(c.lead);
}

}  // namespace
}  // namespace Utf8_unit
