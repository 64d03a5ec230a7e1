/*
 * Checks the helpers for null-terminated copies, one-based scanning, tab expansion, buffer filling
 * and checksums, escape and search-word conversions, and text measurement. Copies come back as
 * owning pointers that the Delete functions set to null. Length-limited copies stop at the
 * source's terminator and pad the rest with zeros, and a null source gives null. Measurement runs
 * through a canvas on which every unit is 10 pixels wide and which can be told to refuse.
 */
#include "text/Myunicodenew.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Fixed_canvas.h"
#include "platform/Unicode_strings.h"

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
  // Asking for 4 units copies "ab" and stops at the terminator, and every unit up to the fifth
  // reads as zero.
  auto a = NewLenPAnsichar(source, 4);
  const char expected[] = {'a', 'b', 0, 0, 0};
  EXPECT_EQ(std::string(a.get(), 5), std::string(expected, 5));

  auto cut = NewLenPAnsichar("abcdef", 3);
  EXPECT_STREQ(cut.get(), "abc");
  auto w = NewLenPWidechar(u"abcdef", 2);
  EXPECT_EQ(std::u16string(w.get()), u"ab");
  // A negative length gives an empty string, not null.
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

// The scan starts at a one-based position, and a start of zero or less acts as 1. A start past the
// last match, or past the end, gives 0.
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
  // Each tab becomes exactly n spaces rather than padding to a tab stop, so two tabs give four
  // spaces; an n of 0 deletes the tabs.
  EXPECT_EQ(ExpandTabbedWideString(u"a\tb\t\tc", 2), u"a  b    c");
  EXPECT_EQ(ExpandTabbedWideString(u"a\tb", 0), u"ab");
  EXPECT_EQ(ExpandTabbedWideString(u"no tabs", 4), u"no tabs");
}

TEST(ScanAndFillTest, FillWCharFillsHalfTheByteCount) {
  char16_t buffer[6] = {1, 1, 1, 1, 1, 1};
  // The count is in bytes, so 7 bytes fill 7 / 2 = 3 units. A zero or negative count leaves the
  // buffer unchanged.
  FillWChar(buffer, 7, u'x');  // three whole units
  EXPECT_EQ(std::u16string(buffer, 6), (std::u16string{u'x', u'x', u'x', 1, 1, 1}));
  FillWChar(buffer, 0, u'y');
  FillWChar(buffer, -4, u'y');
  EXPECT_EQ(buffer[0], u'x');
}

TEST(ScanAndFillTest, ChecksumSumsWholeWords) {
  const unsigned char bytes[] = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 9};
  // The words read as 1, 0xFFFFFFFF and 2; their sum 0x100000002 wraps to 2, and the trailing 9 is
  // ignored. Three bytes hold no whole word, so the sum is 0.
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

// The buffer is first filled with x, so the loop shows that every unit after the text is zeroed. A
// surrogate pair that would straddle the 80-unit limit is dropped whole, leaving 79 units.
TEST(SearchWordBufferTest, EightyUnitsZeroFilled) {
  Basic_types::eightywidechar buffer;
  buffer.fill(u'x');
  StringToSearch_word_type32(u"search*", buffer);
  EXPECT_EQ(Search_word_type32ToString(buffer), u"search*");
  for (size_t i = 7; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0) << i;

  const std::u16string long_text(100, u'w');
  StringToSearch_word_type32(long_text, buffer);
  EXPECT_EQ(Search_word_type32ToString(buffer), long_text.substr(0, 80));
  EXPECT_EQ(buffer[80], 0);

  const std::u16string pair_at_limit = std::u16string(79, u'a') + u"\U0001F600";
  StringToSearch_word_type32(pair_at_limit, buffer);
  EXPECT_EQ(Search_word_type32ToString(buffer), std::u16string(79, u'a'));

  StringToSearch_word_type32(u"", buffer);
  EXPECT_EQ(Search_word_type32ToString(buffer), u"");
}

// The result is the last code replaced, or -1 when none is. CHR is matched in any letter case and
// takes decimal only; a code beyond U+FFFF becomes a surrogate pair.
TEST(EscapeCharacterTest, ChrAndHashEscapesReplaced) {
  struct Case {
    std::u16string in, out;
    int32_t last;
  } cases[] = {
      {u"plain", u"plain", -1},
      {u"a{CHR(65)}b", u"aAb", 65},
      {u"{chr(233)}t{Chr(233)}", u"\u00e9t\u00e9", 233},
      {u"#65#66", u"AB", 66},
      {u"{CHR(x41)}", u"{CHR(x41)}", -1},  // decimal only inside CHR
      {u"x{CHR(128512)}", u"x\U0001F600", 128512},
  };
  for (const Case& c : cases) {
    std::u16string s = c.in;
    EXPECT_EQ(MyFormatValidNumberStr(s), c.last) << Platform::ToUtf8(c.in);
    EXPECT_EQ(s, c.out) << Platform::ToUtf8(c.in);
  }
}

// On failure the size is reset to zero, and a length beyond the string is capped at its end.
// Extent-ex reports 3 units fitting in 35 pixels, since 30 fits but 40 does not, and fills dx with
// running totals up to the full 50.
TEST(MeasuringTest, ExtentsThroughTheCanvas) {
  Platform::TFixedCanvas canvas;  // every unit 10 pixels wide
  Platform::TSize size{1, 1};
  EXPECT_TRUE(GetTextExtentW(&canvas, u"abcdef", 4, size));
  EXPECT_EQ(size.cx, 40);
  EXPECT_TRUE(GetTextExtentW(&canvas, u"ab", 99, size));
  EXPECT_EQ(size.cx, 20);
  EXPECT_FALSE(GetTextExtentW(&canvas, u"ab", 0, size));
  EXPECT_EQ(size, Platform::TSize{});
  EXPECT_FALSE(GetTextExtentW(nullptr, u"ab", 2, size));
  canvas.refuse_measuring = true;
  EXPECT_FALSE(GetTextExtentW(&canvas, u"ab", 2, size));
  EXPECT_EQ(size, Platform::TSize{});
  canvas.refuse_measuring = false;

  int32_t fit = -1;
  int32_t dx[5] = {};
  ASSERT_TRUE(GetTextExtentExPointW(&canvas, u"hello", 35, &fit, dx, size));
  EXPECT_EQ(fit, 3);
  EXPECT_EQ(size.cx, 50);
  EXPECT_EQ(dx[0], 10);
  EXPECT_EQ(dx[4], 50);
  // A null canvas fails and still sets fit to 0.
  EXPECT_FALSE(GetTextExtentExPointW(nullptr, u"hello", 35, &fit, nullptr, size));
  EXPECT_EQ(fit, 0);
}

}  // namespace
}  // namespace Myunicodenew
