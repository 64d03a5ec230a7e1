/*
 * Tests three Bare_assemb3 routines. ScanForInt returns the 1-based position of the first match or
 * 0. ReplaceChar1ByChar2W swaps one character for another within a length. RemoveCharW and
 * RemoveCharA drop a character, close the gaps and write a terminator after what they kept.
 */
#include "core/Bare_assemb3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Bare_assemb3 {
namespace {

TEST(ScanForInt, OneBasedPositionOrZero) {
  const std::vector<int32_t> values = {5, -1, 7, 5, 0x7FFFFFFF};
  struct Case {
    int32_t value;
    int count;
    int expected;
  } cases[] = {
      {5, 5, 1},  {-1, 5, 2}, {0x7FFFFFFF, 5, 5}, {7, 2, 0},  // beyond the count
      {42, 5, 0},                                             // absent: 0, not the value
      {5, 0, 0},  {5, -3, 0},
  };
  // For {7, 2, 0}, 7 sits at index 2, just past a count of 2, so it is not found.
  for (const auto& c : cases)
    EXPECT_EQ(ScanForInt(c.value, values.data(), c.count), c.expected) << c.value << " " << c.count;
  EXPECT_EQ(ScanForInt(5, nullptr, 3), 0);
}

TEST(ScanForInt, FindsAtEveryPositionOfLongArrays) {
  for (int count = 1; count < 40; ++count) {
    for (int at = 0; at < count; ++at) {
      std::vector<int32_t> values(size_t(count), 3);
      values[size_t(at)] = -9;
      // A second -9 five places on checks that the first match is the one reported.
      if (at + 5 < count) values[size_t(at) + 5] = -9;
      EXPECT_EQ(ScanForInt(-9, values.data(), count), at + 1);
      // A count equal to the position stops just short of it; with at 0 the count is 0.
      EXPECT_EQ(ScanForInt(-9, values.data(), at), 0);
    }
  }
}

TEST(ReplaceChar1ByChar2W, ReplacesEveryOccurrenceWithinTheLength) {
  for (int length = 0; length < 40; ++length) {
    std::u16string text;
    // One character in three is 'a', the others U+05D0, whose high byte is nonzero.
    for (int i = 0; i < length; ++i) text += i % 3 ? u'\u05D0' : u'a';
    std::vector<char16_t> buffer(text.begin(), text.end());
    buffer.push_back(u'\u05D0');  // outside the length
    ReplaceChar1ByChar2W(buffer.data(), u'\u05D0', u'\u05D1', length);
    std::replace(text.begin(), text.end(), u'\u05D0', u'\u05D1');
    EXPECT_EQ(std::u16string(buffer.begin(), buffer.end() - 1), text);
    EXPECT_EQ(buffer.back(), u'\u05D0');
  }
}

TEST(RemoveChar, ClosesTheGapsAndTerminates) {
  struct Case {
    std::u16string text, expected;
  } cases[] = {
      {u"a-b--c-", u"abc"},
      {u"---", u""},
      {u"abc", u"abc"},
      {u"-a", u"a"},
      {u"a-b-c-d-e-f-g-h-i-j-k-l-m-n-o-p-q-r", u"abcdefghijklmnopqr"},
  };
  for (const auto& c : cases) {
    std::vector<char16_t> wide(c.text.begin(), c.text.end());
    wide.push_back(u'#');  // room for the terminator
    // The returned count is the kept length; the extra slot gives room for the terminator when
    // nothing is removed.
    const int kept = RemoveCharW(wide.data(), u'-', int(c.text.size()));
    EXPECT_EQ(std::u16string(wide.data(), size_t(kept)), c.expected);
    EXPECT_EQ(wide[size_t(kept)], 0);

    std::vector<char> narrow(c.text.begin(), c.text.end());
    narrow.push_back('#');
    const int kept8 = RemoveCharA(narrow.data(), '-', int(c.text.size()));
    EXPECT_EQ(std::string(narrow.data(), size_t(kept8)),
              std::string(c.expected.begin(), c.expected.end()));
    EXPECT_EQ(narrow[size_t(kept8)], 0);
  }
  std::vector<char16_t> untouched = {u'#'};
  EXPECT_EQ(RemoveCharW(untouched.data(), u'-', 0), 0);
  EXPECT_EQ(untouched[0], u'#');  // length 0: not even a terminator
}

}  // namespace
}  // namespace Bare_assemb3
