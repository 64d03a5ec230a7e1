/*
 * Tests the Bare_assemb buffer routines: finding a character or pattern, exactly or in either
 * case, and comparing two buffers. It also covers replacing or blanking characters in place,
 * capitalising and cutting words with lists of code-page letters, and compacting routines that
 * shorten text and return its new length, plus byte-order marks and checksums. Fixed tables pin
 * the edge cases: zero and negative lengths, null pointers, and matches on the last position.
 * Randomised tests with fixed seeds compare each routine with a plain loop written here. Every
 * buffer comes from Exact, sized to what a routine may touch and padded with '#', so an untouched
 * slot stays visible.
 */
#include "core/Bare_assemb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace Bare_assemb {
namespace {

// Buffers are heap blocks of exactly the size a routine may touch, so the
// sanitizer reports any read or write past them.
template <typename T>
std::vector<T> Exact(std::basic_string_view<T> text, int extra = 0) {
  // Slots past the text start as '#', which lets the compacting tests see whether a terminator was
  // written.
  std::vector<T> v(text.size() + size_t(extra), T('#'));
  std::copy(text.begin(), text.end(), v.begin());
  return v;
}
// These are plain wrappers, because a std::u16string or std::string argument does not deduce T for
// basic_string_view<T>.
std::vector<char16_t> ExactW(std::u16string_view text, int extra = 0) { return Exact(text, extra); }
std::vector<char> ExactA(std::string_view text, int extra = 0) { return Exact(text, extra); }

// Random text over a small alphabet, so that partial matches abound.
template <typename T>
std::basic_string<T> RandomText(std::mt19937& rng, int length, std::basic_string_view<T> alphabet) {
  std::basic_string<T> s(size_t(length), T(0));
  for (auto& c : s) c = alphabet[rng() % alphabet.size()];
  return s;
}

// ---- Finding

TEST(FastStrScan, FindsFirstOccurrenceAtEveryOffsetAndLength) {
  // An at of -1 plants no hit; otherwise hits go at at and at + 3 where they fit, and the first
  // must be reported.
  for (int length = 0; length <= 70; ++length) {
    for (int at = -1; at < length; ++at) {
      std::u16string text(size_t(length), u'a');
      std::string text8(size_t(length), 'a');
      for (int hit : {at, at + 3}) {  // the first of two
        if (at < 0 || hit >= length) continue;
        // Both hits are outside ASCII; where char is signed, '\x80' is a negative value.
        text[hit] = u'\u20AC';
        text8[hit] = '\x80';
      }
      auto w = ExactW(text);
      auto a = ExactA(text8);
      const char16_t* hit = FastStrScanW(w.data(), u'\u20AC', length);
      const char* hit8 = FastStrScan(a.data(), '\x80', length);
      EXPECT_EQ(hit, at < 0 ? nullptr : w.data() + at) << length << " " << at;
      EXPECT_EQ(hit8, at < 0 ? nullptr : a.data() + at) << length << " " << at;
    }
  }
}

TEST(FastStrScan, EmptyOrNegativeLengthFindsNothing) {
  const char16_t text[] = u"abc";
  EXPECT_EQ(FastStrScanW(text, u'a', 0), nullptr);
  EXPECT_EQ(FastStrScanW(text, u'a', -5), nullptr);
  EXPECT_EQ(FastStrScan("abc", 'a', 0), nullptr);
  // 'c' is at index 2, outside a length of 2.
  EXPECT_EQ(FastStrScanW(text, u'c', 2), nullptr);  // beyond the length
}

TEST(FastStrPos, SpecifiedCases) {
  struct Case {
    std::u16string text;
    int length;
    const char16_t* pattern;
    int expected;  // -1 for nil
  } cases[] = {
      {u"abc", 3, u"abc", 0},                                     // exactly as long as the text
      {u"xxabc", 5, u"abc", 2},                                   // ending on the last character
      {u"abcabc", 6, u"bc", 1},                                   // the first of two
      {u"abcabc", 5, u"abc", 0},                                  // the second is cut by the length
      {u"ababc", 4, u"abc", -1},                                  // only outside the length
      {u"abc", 3, u"", -1},                                       // empty pattern
      {u"abc", 3, u"abcd", -1},                                   // longer than the length
      {u"abc", 0, u"a", -1},                                      // length 0
      {u"abc", -1, u"a", -1},                                     // negative length
      {u"a\u00e9b", 3, u"\u00e9", 1}, {u"aaaaab", 6, u"aab", 3},  // overlapping partial matches
  };
  for (const auto& c : cases) {
    auto text = ExactW(c.text);
    const char16_t* hit = FastStrPosW(text.data(), c.pattern, c.length);
    EXPECT_EQ(hit, c.expected < 0 ? nullptr : text.data() + c.expected)
        << std::string(c.text.begin(), c.text.end());
  }
  const char16_t some[] = u"abc";
  // A null text or pattern finds nothing.
  EXPECT_EQ(FastStrPosW(nullptr, u"a", 3), nullptr);
  EXPECT_EQ(FastStrPosW(some, nullptr, 3), nullptr);
  EXPECT_EQ(FastStrPos(nullptr, "a", 3), nullptr);
  const char eight[] = "say hello";
  EXPECT_EQ(FastStrPos(eight, "hello", 9), eight + 4);
  // "hello" occupies indexes 4 to 8; a length of 8 cuts its last letter off.
  EXPECT_EQ(FastStrPos(eight, "hello", 8), nullptr);
}

// Leftmost start s in [0, n - m] at which every character matches.
template <typename T, typename Match>
int ReferenceFind(std::basic_string_view<T> text, int m, Match match) {
  // Starts run only while s + m stays within the text, so a pattern longer than the text gives -1
  // at once.
  for (int s = 0; s + m <= int(text.size()); ++s) {
    bool all = true;
    // match(c, i) decides whether text character c fits pattern position i: equality for exact
    // search, either form for case-blind search.
    for (int i = 0; i < m && all; ++i) all = match(text[s + i], i);
    if (all) return s;
  }
  return -1;
}

TEST(FastStrPos, AgreesWithAPlainSearchOverManyLengths) {
  std::mt19937 rng(7);
  for (int round = 0; round < 3000; ++round) {
    // Lengths run from 0 to 89 and patterns from 1 to 12, so patterns are often as long as the
    // text or longer.
    const int length = int(rng() % 90);
    const int m = 1 + int(rng() % 12);
    // 'a' appears twice in the text alphabet, so runs of it and partial matches are common.
    const auto text = RandomText<char16_t>(rng, length, u"aab\u00e9");
    const auto pattern = RandomText<char16_t>(rng, m, u"ab\u00e9");
    const auto expected =
        ReferenceFind<char16_t>(text, m, [&](char16_t c, int i) { return c == pattern[i]; });
    auto w = ExactW(text);
    const char16_t* hit = FastStrPosW(w.data(), pattern.c_str(), length);
    ASSERT_EQ(hit ? int(hit - w.data()) : -1, expected) << round;

    // Truncating to char turns U+00E9 into the byte 0xE9, so the narrow copies keep every position
    // and the same expected index.
    const std::string text8(text.begin(), text.end()), pattern8(pattern.begin(), pattern.end());
    auto a = ExactA(text8);
    const char* hit8 = FastStrPos(a.data(), pattern8.c_str(), length);
    ASSERT_EQ(hit8 ? int(hit8 - a.data()) : -1, expected) << round;
  }
}

// The pattern comes in a lower and an upper form of equal length; a text character matches a
// position if it equals either form there.
TEST(FastStrIPos, ExaminesEveryStartIncludingTheLast) {
  struct Case {
    std::u16string text;
    const char16_t* lower;
    const char16_t* upper;
    int expected;
  } cases[] = {
      {u"abc", u"abc", u"ABC", 0},       // as long as the text
      {u"xxAbC", u"abc", u"ABC", 2},     // ends on the last character
      {u"xxAbCabc", u"abc", u"ABC", 2},  // the first of two
      {u"xyz", u"y", u"Y", 1},           // one character, lower form
      {u"xYz", u"y", u"Y", 1},           // one character, upper form
      {u"xAz", u"y", u"Y", -1},         {u"\u0130STANBUL", u"istanbul", u"\u0130STANBUL", 0},
      {u"abc", u"abc", u"AB", -1},  // patterns of unequal length
      {u"abc", u"ab", u"ABC", -1},      {u"abc", u"", u"", -1},
      {u"ab", u"abc", u"ABC", -1},  // longer than the text
  };
  for (const auto& c : cases) {
    auto text = ExactW(c.text);
    // The text's full length is passed, so a match ending on the last character must be found.
    const char16_t* hit = FastStrIPosW(text.data(), c.lower, c.upper, int(c.text.size()));
    EXPECT_EQ(hit, c.expected < 0 ? nullptr : text.data() + c.expected)
        << std::string(c.text.begin(), c.text.end());
  }
  const char16_t text[] = u"abc";
  EXPECT_EQ(FastStrIPosW(nullptr, u"a", u"A", 3), nullptr);
  EXPECT_EQ(FastStrIPosW(text, nullptr, u"A", 3), nullptr);
  EXPECT_EQ(FastStrIPosW(text, u"a", nullptr, 3), nullptr);
  EXPECT_EQ(FastStrIPosW(text, u"a", u"A", 0), nullptr);
  const char eight[] = "Say HeLLo";
  EXPECT_EQ(FastStrIPos(eight, "hello", "HELLO", 9), eight + 4);
}

TEST(FastStrIPos, AgreesWithAPlainSearchOverManyLengths) {
  std::mt19937 rng(11);
  for (int round = 0; round < 3000; ++round) {
    const int length = int(rng() % 90);
    const int m = 1 + int(rng() % 12);
    const auto text = RandomText<char16_t>(rng, length, u"aAbBc");
    const auto lower = RandomText<char16_t>(rng, m, u"ab");
    std::u16string upper = lower;
    // Subtracting 0x20 turns 'a' (0x61) into 'A' (0x41) and 'b' into 'B'.
    for (auto& c : upper) c = char16_t(c - 0x20);
    const auto expected = ReferenceFind<char16_t>(
        text, m, [&](char16_t c, int i) { return c == lower[i] || c == upper[i]; });
    auto w = ExactW(text);
    const char16_t* hit = FastStrIPosW(w.data(), lower.c_str(), upper.c_str(), length);
    ASSERT_EQ(hit ? int(hit - w.data()) : -1, expected) << round;

    const std::string text8(text.begin(), text.end());
    const std::string lower8(lower.begin(), lower.end()), upper8(upper.begin(), upper.end());
    auto a = ExactA(text8);
    const char* hit8 = FastStrIPos(a.data(), lower8.c_str(), upper8.c_str(), length);
    ASSERT_EQ(hit8 ? int(hit8 - a.data()) : -1, expected) << round;
  }
}

// ---- Comparing

TEST(EqualContents, ComparesExactlyTheLength) {
  for (int length = 0; length <= 40; ++length) {
    for (int differ = -1; differ < length; ++differ) {
      std::u16string a(size_t(length), u'x');
      std::u16string b = a;
      if (differ >= 0) b[differ] = u'\u0178';  // differs in the high byte only
      auto wa = ExactW(a), wb = ExactW(b);
      // The narrow texts change to 'y' instead, since a char cannot hold U+0178.
      const std::string a8(a.begin(), a.end()), b8(size_t(length), 'x');
      std::string c8 = b8;
      if (differ >= 0) c8[differ] = 'y';
      auto xa = ExactA(a8), xb = ExactA(c8);
      EXPECT_EQ(EqualContentsW(wa.data(), wb.data(), length), differ < 0);
      EXPECT_EQ(EqualContentsA(xa.data(), xb.data(), length), differ < 0);
      // Characters left after the differing one; 0 if it is the last.
      const int far = differ < 0 ? 0 : length - differ - 1;
      EXPECT_EQ(HowFarEqualContentsW(wa.data(), wb.data(), length), far) << length << differ;
      EXPECT_EQ(HowFarEqualContentsA(xa.data(), xb.data(), length), far) << length << differ;
    }
  }
  // A zero or negative length compares nothing and counts as equal.
  EXPECT_TRUE(EqualContentsW(u"a", u"b", 0));
  EXPECT_TRUE(EqualContentsA("a", "b", -3));
  EXPECT_EQ(HowFarEqualContentsA("abc", "abd", 3), 0);  // only the last differs
  EXPECT_EQ(HowFarEqualContentsA("abc", "xbc", 3), 2);
  EXPECT_EQ(HowFarEqualContentsW(u"abc", u"xbc", -1), 0);
}

// ---- Replacing and blanking

TEST(ReplaceInPlace, CharactersBecomeSpaces) {
  struct Case {
    const char* name;
    // Each routine is wrapped to one signature so a single loop runs them all; n is the text's
    // length.
    void (*run)(char16_t*, int);
    std::u16string text, expected;
  } cases[] = {
      {"character", [](char16_t* b, int n) { ReplaceCharacterBySpaceW(b, u'_', n); }, u"a_b__c_",
       u"a b  c "},
      {"control", [](char16_t* b, int n) { ReplaceControlCharsBySpaceW(b, n); },
       u"a\tb\x01\x1f\x20\x7f\x80\uffff\r\n", u"a b   \x7f\x80\uffff  "},
      {"carriage return", [](char16_t* b, int n) { ReplaceCarriageReturnsBySpaceW(b, n); },
       u"a\r\nb\rc\n\r\r\nd\r", u"a  b c\n   d "},
      {"blank", [](char16_t* b, int n) { BlankOutSomeBytesW(b, n - 2); }, u"abcdef", u"    ef"},
      {"zero", [](char16_t* b, int n) { ZeroSomeBytesW(b, n - 1); }, u"abc",
       std::u16string(u"\0\0c", 3)},
  };
  // Traced: the control case turns only characters below 0x20 into spaces, keeping 0x7F, 0x80 and
  // 0xFFFF. The carriage-return case blanks each CR and each LF right after a CR, but the lone LF
  // after 'c' stays. The blanking counts are in characters, so 4 on "abcdef" leaves "ef".
  for (const auto& c : cases) {
    auto buffer = ExactW(c.text);
    c.run(buffer.data(), int(c.text.size()));
    EXPECT_EQ(std::u16string(buffer.begin(), buffer.end()), c.expected) << c.name;
  }
}

TEST(ReplaceInPlace, EightBitForms) {
  struct Case {
    const char* name;
    void (*run)(char*, int);
    std::string text, expected;
  } cases[] = {
      {"character", [](char* b, int n) { ReplaceCharacterBySpace(b, '\xe9', n); }, "caf\xe9\xe9!",
       "caf  !"},
      {"control", [](char* b, int n) { ReplaceControlCharsBySpaceA(b, n); },
       std::string("a\0b\x1f\x20\x7f\x80\xff", 8), "a b \x20\x7f\x80\xff"},
      {"carriage return", [](char* b, int n) { ReplaceCarriageReturnsBySpaceA(b, n); },
       "a\r\nb\n\r", "a  b\n "},
      {"tab", [](char* b, int n) { ReplaceTabsBySpace(b, n); }, "\ta\t\tb", " a  b"},
      {"blank", [](char* b, int n) { BlankOutSomeBytesA(b, n); }, "abc", "   "},
  };
  // In the eight-bit forms, 0x80 and 0xFF stay though they are negative where char is signed, NUL
  // counts as a control character, and in "\n\r" the LF stays while the CR goes.
  for (const auto& c : cases) {
    auto buffer = ExactA(c.text);
    c.run(buffer.data(), int(c.text.size()));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), c.expected) << c.name;
  }
}

TEST(ReplaceInPlace, LongBuffersAgreeWithAPlainLoop) {
  std::mt19937 rng(3);
  for (int length = 0; length < 100; ++length) {
    // U+0120 has the low byte 0x20 and U+2000 the low byte 0, so only a full 16-bit comparison
    // leaves them as they are.
    const auto text = RandomText<char16_t>(rng, length, u"a \t\x1f\r\n\u0120\u2000");
    auto got = ExactW(text);
    ReplaceControlCharsBySpaceW(got.data(), length);
    std::u16string expected = text;
    // In the reference, every character below 0x20 becomes a space.
    for (auto& c : expected)
      if (c < 0x20) c = u' ';
    EXPECT_EQ(std::u16string(got.begin(), got.end()), expected);

    got = ExactW(text);
    ReplaceCharacterBySpaceW(got.data(), u'\u0120', length);
    expected = text;
    std::replace(expected.begin(), expected.end(), u'\u0120', u' ');
    EXPECT_EQ(std::u16string(got.begin(), got.end()), expected);
  }
}

// No routine may touch the buffer for a count of zero or less.
TEST(ReplaceInPlace, NothingForZeroOrNegativeCounts) {
  auto buffer = ExactW(u"abc");
  BlankOutSomeBytesW(buffer.data(), 0);
  BlankOutSomeBytesW(buffer.data(), -2);
  ZeroSomeBytesW(buffer.data(), -1);
  ReplaceControlCharsBySpaceW(buffer.data(), -1);
  EXPECT_EQ(std::u16string(buffer.begin(), buffer.end()), u"abc");
  char eight[] = "abc";
  BlankOutSomeBytesA(eight, -1);
  ReplaceTabsBySpace(eight, -1);
  EXPECT_STREQ(eight, "abc");
}

// Code page 1252 letters beyond ASCII: e acute, e grave, s caron.
Bare_assemb_types::ANSILower_or_upperStr_type List(std::string_view letters) {
  Bare_assemb_types::ANSILower_or_upperStr_type list;
  // Assign fills the record's length and chars from letters.
  list.Assign(letters);
  return list;
}

TEST(CapitaliseABuffer, AsciiAndListedLetters) {
  struct Case {
    std::string lowers, uppers, text, expected;
  } cases[] = {
      {"", "", "abz{~ AZ09", "ABZ{~ AZ09"},
      {"\xe9\xe8\x9a", "\xc9\xc8\x8a", "caf\xe9 \xe8\x9a\xff", "CAF\xc9 \xc8\x8a\xff"},
      // Only the first min(lengths) positions pair up.
      {"\xe9\xe8", "\xc9", "\xe9\xe8", "\xc9\xe8"},
      // A letter listed twice takes its first partner.
      {"\xe9\xe9", "\xc9\xca", "\xe9", "\xc9"},
  };
  // With empty lists only a to z are raised, and '{' and '~', just past 'z', stay. Listed letters
  // are raised by their position in the lists, and 0xFF, which is unlisted, stays.
  for (const auto& c : cases) {
    auto buffer = ExactA(c.text);
    CapitaliseABuffer(buffer.data(), List(c.lowers), List(c.uppers), int(c.text.size()));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), c.expected) << c.text;
  }
}

TEST(CapitaliseABuffer, LengthByteBeyondCapacityReadsNoFurther) {
  // Heap blocks of the record's exact size: reading past it is reported.
  auto lowers = std::make_unique<Bare_assemb_types::ANSILower_or_upperStr_type>();
  auto uppers = std::make_unique<Bare_assemb_types::ANSILower_or_upperStr_type>();
  // The length claims more letters than chars can hold; the test expects reading to stop at the
  // end of chars, with every slot pairing 0xE9 with 0xC9.
  lowers->length = uppers->length = 255;  // a damaged record
  lowers->chars.fill('\xe9');
  uppers->chars.fill('\xc9');
  char text[] = "\xe9t\xe9";
  CapitaliseABuffer(text, *lowers, *uppers, 3);
  EXPECT_STREQ(text, "\xc9T\xc9");
  // The text is already in capitals, so nothing is blanked.
  CutLowercaseWords(text, *lowers, *uppers, 3);
  EXPECT_STREQ(text, "\xc9T\xc9");
}

TEST(CutLowercaseWords, BlanksLowerCaseLettersBeforeAWordsFirstCapital) {
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"the Cat sat eBay", "    Cat      Bay"},
      {"iPhone 3gS x1y", " Phone 3 S  1 "},                    // digits keep the flag as it is
      {"a[b]c", " [ ] "},                                      // 0x5B-0x60 stay
      {"Ab\tcd", "Ab\t  "},                                    // a control character ends the word
      {"\xe9t\xe9 \xc9t\xe9 x\xc9t", "    \xc9t\xe9  \xc9t"},  // listed letters
      {"\xff\xe9", "\xff "},  // unlisted bytes stay, flag unchanged
  };
  const auto lowers = List("\xe9"), uppers = List("\xc9");
  // Traced on the first case: 'the' and 'sat' hold no capital and go; in 'Cat' the C sets the flag
  // and 'at' stays; in 'eBay' only the 'e' before the B goes. A space or a control character
  // clears the flag.
  for (const auto& c : cases) {
    auto buffer = ExactA(c.text);
    CutLowercaseWords(buffer.data(), lowers, uppers, int(c.text.size()));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), c.expected) << c.text;
  }
}

TEST(ZeroWidthJoiners, SetTheirTypeEntries) {
  const std::u16string text = u"a\u200Db\u200Cc\u200D";
  std::vector<uint16_t> types(text.size(), 0x0101);
  // The first call marks the U+200D positions 1 and 5; the second, over five characters, marks the
  // U+200C at position 3 and keeps the earlier entries.
  SetZeroWidthJoinersToDefined(text.data(), types.data(), int(text.size()));
  EXPECT_EQ(types, (std::vector<uint16_t>{0x0101, 0x0200, 0x0101, 0x0101, 0x0101, 0x0200}));
  SetZeroWidthNonJoinersToDefinedAlpha(text.data(), types.data(), int(text.size()) - 1);
  EXPECT_EQ(types, (std::vector<uint16_t>{0x0101, 0x0200, 0x0101, 0x0300, 0x0101, 0x0200}));
}

TEST(Swap2Strings, ExchangesAdjacentStrings) {
  struct Case {
    std::u16string text;
    int first, second;
    std::u16string expected;
  } cases[] = {
      {u"abcXY", 3, 2, u"XYabc"},
      {u"abcdef", 2, 4, u"cdefab"},  // two cycles
      {u"abcdef", 3, 3, u"defabc"},
      {u"abcdefg", 6, 1, u"gabcdef"},
      {u"abXYz", 2, 2, u"XYabz"},  // the rest of the buffer is left alone
      {std::u16string(u"\0bc", 3), 1, 2, std::u16string(u"\0bc", 3)},
      {u"abc", 0, 3, u"abc"},  // an empty string: nothing to do
      {u"abc", 3, 0, u"abc"},
      {u"abc", -1, 2, u"abc"},
      {u"abc", 2, -1, u"abc"},
  };
  // Exchanging strings of first and second characters rotates those first + second characters: {2,
  // 4} on "abcdef" moves "cdef" ahead of "ab". Zero or negative lengths leave the buffer alone.
  for (const auto& c : cases) {
    auto buffer = ExactW(c.text);
    Swap2Strings(buffer.data(), c.first, c.second);
    EXPECT_EQ(std::u16string(buffer.begin(), buffer.end()), c.expected) << c.first << c.second;
  }
}

// ---- Compacting

// Runs a compacting routine on an exact buffer with one slot for the
// terminator; returns what it left in the first result + 1 slots.
struct Compacted {
  int result;
  std::u16string kept;  // up to the result
  char16_t after;       // the slot at the result: 0 if a terminator was written
};
template <typename Run>
Compacted CompactW(std::u16string_view text, Run run) {
  // One slot past the text, holding '#', shows whether a terminator was written.
  auto buffer = ExactW(text, 1);
  const int result = run(buffer.data(), int(text.size()));
  return {result, std::u16string(buffer.data(), size_t(std::max(result, 0))),
          result >= 0 ? buffer[size_t(result)] : u'#'};
}

TEST(RemoveRedundantSpaceW, CollapsesRunsOfSpaces) {
  struct Case {
    std::u16string text, expected;
  } cases[] = {
      {u"a  b", u"a b"},
      {u"a  ", u"a "},
      {u"  a", u" a"},
      {u"a b c", u"a b c"},
      {u"a     b  c d", u"a b c d"},
      {u" ", u" "},
      {u"   ", u" "},
      {u"a\t\tb", u"a\t\tb"},  // only spaces
  };
  for (const auto& c : cases) {
    // Runs of spaces shrink to one and tabs are not merged; the result is the new length, and a
    // terminator follows it.
    const auto r = CompactW(c.text, RemoveRedundantSpaceW);
    EXPECT_EQ(r.kept, c.expected);
    EXPECT_EQ(r.result, int(c.expected.size()));
    EXPECT_EQ(r.after, 0);
  }
  auto empty = ExactW(u"x");
  // Length 0 returns 0 and writes nothing, not even a terminator.
  EXPECT_EQ(RemoveRedundantSpaceW(empty.data(), 0), 0);
  EXPECT_EQ(empty[0], u'x');
}

TEST(RemoveRedundantSpaceW, AgreesWithAPlainLoop) {
  std::mt19937 rng(5);
  for (int round = 0; round < 500; ++round) {
    const auto text = RandomText<char16_t>(rng, int(rng() % 80), u"a  ");
    std::u16string expected;
    for (char16_t c : text)
      if (c != u' ' || expected.empty() || expected.back() != u' ') expected += c;
    const auto r = CompactW(text, RemoveRedundantSpaceW);
    ASSERT_EQ(r.kept, expected);
    // Empty text gets no terminator; any other text is terminated.
    ASSERT_EQ(r.after, text.empty() ? u'#' : 0);
  }
}

TEST(CutDoubleCRLFsW, KeepsOnePairOfEachRun) {
  struct Case {
    std::u16string text, expected;
    bool terminated;
  } cases[] = {
      {u"\r\n\r\n\r\nx", u"\r\nx", true},
      {u"a\r\n\r\nb\r\nc\r\n\r\n", u"a\r\nb\r\nc\r\n", true},
      {u"a\r\nb", u"a\r\nb", false},  // unchanged: no terminator
      {u"\r\r\n\r\n\n", u"\r\r\n\n", true},
      {u"\r\n\r", u"\r\n\r", false},  // a half pair at the end
      {u"\n\r\n\r\n", u"\n\r\n", true},
  };
  for (const auto& c : cases) {
    const auto r = CompactW(c.text, CutDoubleCRLFsW);
    // In these cases a terminator is expected exactly when the text got shorter.
    EXPECT_EQ(r.kept, c.expected);
    EXPECT_EQ(r.result, int(c.expected.size()));
    EXPECT_EQ(r.after, c.terminated ? u'\0' : u'#');
  }
}

TEST(CutDoubleCRLFsW, AgreesWithTheCharacterLoop) {
  std::mt19937 rng(9);
  for (int round = 0; round < 1000; ++round) {
    const auto text = RandomText<char16_t>(rng, int(rng() % 60), u"\r\n\r\nx");
    const int n = int(text.size());
    // pair(i) holds when a CR LF starts at i within the text.
    auto pair = [&](int i) { return i + 1 < n && text[i] == u'\r' && text[i + 1] == u'\n'; };
    std::u16string expected;
    for (int r = 0; r < n; ++r) {
      while (pair(r) && pair(r + 2)) r += 2;
      expected += text[r];
    }
    const auto got = CompactW(text, CutDoubleCRLFsW);
    ASSERT_EQ(got.kept, expected);
  }
}

// The span routines, one character at a time as their contract reads.
std::string ReferenceSpans(std::string text, char opening, char closing, int window, bool del) {
  // For each opening, a closing is sought from the opening itself within window characters, so one
  // character can close its own span. A found span becomes spaces or is removed, and an opening
  // with no closing is dropped alone.
  std::string out;
  const int n = int(text.size());
  for (int r = 0; r < n; ++r) {
    if (text[r] != opening) {
      out += text[r];
      continue;
    }
    int close = -1;
    for (int i = r; i < n && i < r + window && close < 0; ++i)
      if (text[i] == closing) close = i;
    if (close < 0) continue;
    // For example, "<ab>" from 1 to 4 becomes 4 spaces.
    if (!del) out.append(size_t(close - r + 1), ' ');
    r = close;
  }
  return out;
}

template <typename Run>
std::pair<std::string, int> CompactA(std::string_view text, Run run) {
  auto buffer = ExactA(text, 1);
  const int result = run(buffer.data(), int(text.size()));
  // Every case here expects a terminator unless the text is empty.
  EXPECT_EQ(buffer[size_t(result)], text.empty() ? '#' : '\0');
  return {std::string(buffer.data(), size_t(result)), result};
}

TEST(BetweenChars, SpecifiedCases) {
  struct Case {
    std::string text;
    char opening, closing;
    int window;  // 0 or above: CleanBetweenChars; -1: ClearBetweenChars
    bool del;
    std::string expected;
  } cases[] = {
      {"x<ab>y<abcdef>z", '<', '>', 4, false, "x    yabcdef>z"},
      {"x<ab>y<abcdef>z", '<', '>', 4, true, "xyabcdef>z"},
      {"x<ab>y<abcdef>z", '<', '>', -1, true, "xyz"},
      {"a<b<c>d", '<', '>', -1, true, "ad"},  // an opening inside a span
      {"a<b", '<', '>', -1, true, "ab"},      // no closing: the opening alone goes
      {"a|b|c", '|', '|', -1, true, "abc"},   // same character: a one-character span
      {"a|b", '|', '|', 3, false, "a b"},
      {"ab<c", '<', '>', 1000, true, "abc"},  // a long span never reads past the end
      {"ab<c>", '<', '>', 1000, false, "ab   "},
      {"a<>b", '<', '>', 0, true, "a>b"},  // a window of nothing finds nothing
      {"a<>b", '<', '>', 2, true, "ab"},
      {"<<<<>", '<', '>', -1, true, ""},
  };
  // Traced on the first case: with window 4, "<ab>" closes 3 characters on and is blanked, but
  // "<abcdef>" closes 7 characters on, so only its '<' is dropped.
  for (const auto& c : cases) {
    const auto got = CompactA(c.text, [&](char* b, int n) {
      return c.window < 0 ? ClearBetweenChars(b, c.opening, c.closing, n)
                          : CleanBetweenChars(b, c.opening, c.closing, n, c.window, c.del);
    });
    EXPECT_EQ(got.first, c.expected) << c.text << " " << c.window;
    EXPECT_EQ(got.second, int(c.expected.size()));
  }
}

TEST(BetweenChars, AgreeWithTheCharacterLoop) {
  std::mt19937 rng(13);
  for (int round = 0; round < 2000; ++round) {
    const auto text = RandomText<char>(rng, int(rng() % 60), "<>aab");
    // A window of -1 selects ClearBetweenChars, whose reference is a window of the whole text with
    // deletion.
    const int window = int(rng() % 8) - 1;
    const bool del = rng() % 2;
    const int n = int(text.size());
    const auto got = CompactA(text, [&](char* b, int len) {
      return window < 0 ? ClearBetweenChars(b, '<', '>', len)
                        : CleanBetweenChars(b, '<', '>', len, window, del);
    });
    ASSERT_EQ(got.first, ReferenceSpans(text, '<', '>', window < 0 ? n : window, window < 0 || del))
        << text << " " << window << " " << del;
  }
}

TEST(LengthConvertedToUnix, RemovesLineFeedsWithoutTerminator) {
  struct Case {
    std::string text, expected;
  } cases[] = {{"a\r\nb\r\n", "a\rb\r"}, {"\n\n", ""}, {"abc", "abc"}, {"", ""}};
  for (const auto& c : cases) {
    auto buffer = ExactA(c.text);
    // Each LF goes and each CR stays; the new length is returned.
    const int n = LengthConvertedToUnix(buffer.data(), int(c.text.size()));
    EXPECT_EQ(std::string(buffer.data(), size_t(n)), c.expected);
  }
}

TEST(SearchAndReplaceFastW, ReplacesInPlaceWhenTheReplacementFits) {
  struct Case {
    std::u16string text;
    const char16_t* search;
    const char16_t* replacement;
    int result;
    std::u16string expected;  // the first result characters
    bool terminated;
  } cases[] = {
      {u"colour and colours", u"ou", u"o~", 18, u"colo~r and colo~rs", false},
      {u"colour and colours", u"ou", u"o", 16, u"color and colors", true},
      {u"colour", u"colour", nullptr, 0, u"", true},
      {u"aaaa", u"aa", u"b", 2, u"bb", true},  // non-overlapping, left to right
      {u"abc", u"x", u"y", 3, u"abc", false},
      {u"abc", u"b", u"yy", -1, u"abc", false},  // does not fit: untouched
  };
  for (const auto& c : cases) {
    auto buffer = ExactW(c.text, 1);
    const int n = int(c.text.size());
    const int search_length = int(std::char_traits<char16_t>::length(c.search));
    const int result =
        SearchAndReplaceFastW(buffer.data(), c.search, c.replacement, n, search_length);
    EXPECT_EQ(result, c.result);
    // On -1 the whole text is compared to show it was left untouched.
    const int kept = result < 0 ? n : result;
    EXPECT_EQ(std::u16string(buffer.data(), size_t(kept)), c.expected);
    EXPECT_EQ(buffer[size_t(kept)], c.terminated ? u'\0' : u'#');
  }
}

// ---- Byte-order marks and checksums

TEST(ByteOrderMarks, AtAnyAddress) {
  struct Case {
    unsigned char b0, b1;
    bool is_signed, reversed;
  } cases[] = {
      {0xFF, 0xFE, true, false},
      {0xFE, 0xFF, true, true},
      {0xFE, 0xFE, false, false},
      {0xEF, 0xBB, false, false},
  };
  for (const auto& c : cases) {
    // Offset 1 puts the mark at an odd address; FF FE counts as signed, FE FF as signed and
    // reversed, and other pairs as neither.
    for (int offset = 0; offset < 2; ++offset) {
      auto buffer = std::make_unique<unsigned char[]>(2 + size_t(offset));
      buffer[size_t(offset)] = c.b0;
      buffer[size_t(offset) + 1] = c.b1;
      EXPECT_EQ(UnicodeSigned(buffer.get() + offset), c.is_signed);
      EXPECT_EQ(UnicodeByteReversed(buffer.get() + offset), c.reversed);
    }
  }
  // A null pointer is neither.
  EXPECT_FALSE(UnicodeSigned(nullptr));
  EXPECT_FALSE(UnicodeByteReversed(nullptr));
}

TEST(Checksums, SpecifiedCases) {
  const unsigned char words[] = {0xFF, 0xFF, 0x02, 0x00};
  // The count is in 16-bit words: 0xFFFF + 0x0002 = 0x10001, cut to 0x0001.
  EXPECT_EQ(My2Checksum(words, 2), 0x0001);
  EXPECT_EQ(My2Checksum(words, 0), 0);
  EXPECT_EQ(My2Checksum(words, -1), 0);
  const unsigned char seven[] = {1, 2, 3, 4, 9, 9, 9};
  // The size is in bytes; only the one whole word 0x04030201 counts and the three trailing bytes
  // are ignored, so sizes below 4 give 0.
  EXPECT_EQ(My4Checksum(seven, 7), 0x04030201u);
  for (int size = -1; size < 4; ++size) EXPECT_EQ(My4Checksum(seven, size), 0u) << size;
  const unsigned char wraps[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0};
  // 0xFFFFFFFF + 2 wraps to 1.
  EXPECT_EQ(My4Checksum(wraps, 8), 1u);
}

TEST(Checksums, SumLittleEndianWordsAtEveryOffset) {
  std::mt19937 rng(17);
  std::vector<unsigned char> bytes(300);
  for (auto& b : bytes) b = static_cast<unsigned char>(rng());
  // Offsets 0 to 3 give every alignment; the reference adds little-endian words, and My2Checksum
  // takes size / 2 words.
  for (int offset = 0; offset < 4; ++offset) {
    for (int size = 0; size < 260; size += 3) {
      uint16_t sum2 = 0;
      uint32_t sum4 = 0;
      for (int i = 0; i + 1 < size; i += 2)
        sum2 = uint16_t(sum2 + (bytes[offset + i] | bytes[offset + i + 1] << 8));
      for (int i = 0; i + 3 < size; i += 4)
        sum4 += uint32_t(bytes[offset + i]) | uint32_t(bytes[offset + i + 1]) << 8 |
                uint32_t(bytes[offset + i + 2]) << 16 | uint32_t(bytes[offset + i + 3]) << 24;
      EXPECT_EQ(My2Checksum(bytes.data() + offset, size / 2), sum2) << offset << " " << size;
      EXPECT_EQ(My4Checksum(bytes.data() + offset, size), sum4) << offset << " " << size;
    }
  }
}

}  // namespace
}  // namespace Bare_assemb
