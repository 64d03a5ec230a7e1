#include "text/Myunicodenew.h"

#include <gtest/gtest.h>

#include <string>

namespace Myunicodenew {
namespace {

TEST(NullTerminatedCopyTest, NewCopiesCarryATerminator) {
  auto a = NewPAnsichar("abc");
  EXPECT_STREQ(a.get(), "abc");
  auto w = NewPWideChar(u"h\u00e9");
  EXPECT_EQ(std::u16string(w.get()), u"h\u00e9");
  EXPECT_EQ(NewPWideChar(u"")[0], 0);
  DeletePAnsichar(a);
  DeletePWideChar(w);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(w, nullptr);
}

TEST(NullTerminatedCopyTest, LengthCopiesStopAtTheSourceTerminator) {
  // The source holds "ab", then its terminator, then bytes that must not be read.
  const char source[] = {'a', 'b', 0, 'X', 'Y'};
  auto a = NewLenPAnsichar(source, 4);
  const char expected[] = {'a', 'b', 0, 0, 0};
  EXPECT_EQ(std::string(a.get(), 5), std::string(expected, 5));

  auto cut = NewLenPAnsichar("abcdef", 3);
  EXPECT_STREQ(cut.get(), "abc");
  auto w = NewLenPWidechar(u"abcdef", 2);
  EXPECT_EQ(std::u16string(w.get()), u"ab");
  auto none = NewLenPWidechar(u"abc", -5);
  EXPECT_EQ(none[0], 0);

  EXPECT_EQ(NewLenPAnsichar(nullptr, 5), nullptr);
  EXPECT_EQ(NewLenPWidechar(nullptr, 5), nullptr);
}

TEST(NullTerminatedCopyTest, StrNewLenCopiesAtMostMax) {
  struct Case {
    const char16_t* source;
    int32_t max;
    std::u16string expected;
  } cases[] = {{u"hello", 3, u"hel"}, {u"hello", 99, u"hello"}, {u"hello", 0, u""}, {u"", 5, u""}};
  for (const Case& c : cases) {
    EXPECT_EQ(std::u16string(StrNewWLen(c.source, c.max).get()), c.expected);
  }
  EXPECT_STREQ(StrNewLen("hello", 2).get(), "he");
  EXPECT_EQ(StrNewLen(nullptr, 3), nullptr);
  EXPECT_EQ(StrNewWLen(nullptr, 3), nullptr);
}

TEST(ScanAndFillTest, StrScanIndexIsOneBased) {
  struct Case {
    std::u16string s;
    char16_t ch;
    int32_t from;
    int32_t expected;
  } cases[] = {
      {u"abcabc", u'b', 1, 2}, {u"abcabc", u'b', 2, 2}, {u"abcabc", u'b', 3, 5},
      {u"abcabc", u'b', 6, 0}, {u"abcabc", u'b', 0, 2}, {u"abcabc", u'b', -3, 2},
      {u"abcabc", u'z', 1, 0}, {u"", u'a', 1, 0},       {u"abc", u'c', 99, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrScanIndex(c.s, c.ch, c.from), c.expected) << c.from;
  }
}

TEST(ScanAndFillTest, TabsExpandToNSpaces) {
  EXPECT_EQ(ExpandTabbedWideString(u"a\tb\t\tc", 2), u"a  b    c");
  EXPECT_EQ(ExpandTabbedWideString(u"a\tb", 0), u"ab");
  EXPECT_EQ(ExpandTabbedWideString(u"no tabs", 4), u"no tabs");
}

TEST(ScanAndFillTest, FillWCharFillsHalfTheByteCount) {
  char16_t buffer[6] = {1, 1, 1, 1, 1, 1};
  FillWChar(buffer, 7, u'x');  // three whole units
  EXPECT_EQ(std::u16string(buffer, 6), (std::u16string{u'x', u'x', u'x', 1, 1, 1}));
  FillWChar(buffer, 0, u'y');
  FillWChar(buffer, -4, u'y');
  EXPECT_EQ(buffer[0], u'x');
}

TEST(ScanAndFillTest, ChecksumSumsWholeWords) {
  const unsigned char bytes[] = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 9};
  EXPECT_EQ(CheckSumOfABufferful(bytes, 13), 2u);  // wraps; the partial word is not summed
  EXPECT_EQ(CheckSumOfABufferful(bytes, 3), 0u);
}

TEST(EscapeCharacterTest, HashAndBrace) {
  EXPECT_TRUE(IsHashSymbol(0x001B));
  EXPECT_FALSE(IsHashSymbol(u'#'));
  EXPECT_TRUE(IsHashOrBrace(u'#'));
  EXPECT_TRUE(IsHashOrBrace(u'{'));
  EXPECT_FALSE(IsHashOrBrace(u'}'));
}

}  // namespace
}  // namespace Myunicodenew
