// The hash index behind the word, sequence and sentence lists: exact keys,
// growth, keys of any length, and the order the lists come back in.
#include "text/My_string_functions_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace My_string_functions::internal {
namespace {

// Reads each item back to its key text through the counter that produced it, so an order can be
// compared with plain strings.
std::vector<std::u16string> Keys(const StringCounter& counter,
                                 const std::vector<KeyOrder::Item>& items) {
  std::vector<std::u16string> keys;
  for (const KeyOrder::Item& item : items) keys.emplace_back(counter.Key(item));
  return keys;
}

TEST(StringCounterTest, CountsGrowsAndOrders) {
  StringCounter counter;
  // Keys that tie on their first eight units, prefixes, a zero unit, and a
  // surrogate pair that sorts below U+FF21 by code unit.
  const std::vector<std::u16string> keys = {
      u"abcdefghZ", u"abcdefghA", u"abcdefgh",   u"abc", std::u16string(u"ab\0c", 4),
      u"ab",        u"\uff21",    u"\U00010400", u""};
  // Each of the nine distinct keys is new, so Increment returns true; the two repeats of "abc"
  // return false and bring its frequency to 3.
  for (const std::u16string& key : keys) EXPECT_TRUE(counter.Increment(key));
  EXPECT_FALSE(counter.Increment(u"abc"));
  EXPECT_FALSE(counter.Increment(u"abc"));
  // Every generated key starts with "k" and is distinct, so Size grows by exactly 100000: i and i
  // + 65536 share a third unit once cast to char16_t, but 65536 % 26 is 16, so i = 0 gives "ka"
  // and i = 65536 gives "kq".
  for (int i = 0; i < 100000; ++i)
    counter.Increment(u"k" + std::u16string(1, u'a' + i % 26) +
                      std::u16string(1, static_cast<char16_t>(i)));
  EXPECT_EQ(counter.FrequencyOf(u"abc"), 3);
  EXPECT_EQ(counter.FrequencyOf(u"ABC"), 0);
  EXPECT_EQ(counter.FrequencyOf(std::u16string(u"ab\0c", 4)), 1);
  EXPECT_EQ(counter.Size(), keys.size() + 100000 - 0);

  std::vector<KeyOrder::Item> order = counter.AscendingOrder();
  order.resize(6);
  EXPECT_EQ(Keys(counter, order),
            (std::vector<std::u16string>{u"", u"ab", std::u16string(u"ab\0c", 4), u"abc",
                                         u"abcdefgh", u"abcdefghA"}));
  const std::vector<KeyOrder::Item> all = counter.AscendingOrder();
  EXPECT_EQ(counter.Key(all[all.size() - 2]), u"\U00010400");
  EXPECT_EQ(counter.Key(all.back()), u"\uff21");
  EXPECT_EQ(counter.Key(counter.FrequencyOrder().front()), u"abc");
}

TEST(StringCounterTest, KeysLongerThan16MUnits) {
  const std::u16string long_key((1 << 24) + 5, u'a');
  StringCounter counter;
  EXPECT_TRUE(counter.Increment(long_key));
  EXPECT_TRUE(counter.Increment(u"b"));
  EXPECT_FALSE(counter.Increment(long_key));
  EXPECT_TRUE(counter.Increment(long_key + u"a"));
  EXPECT_EQ(counter.FrequencyOf(long_key), 2);
  const std::vector<KeyOrder::Item> order = counter.AscendingOrder();
  ASSERT_EQ(order.size(), 3u);
  // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of over sixteen million
  // units; the key ending in an extra "a" follows its prefix, and both precede "b".
  EXPECT_TRUE(counter.Key(order[0]) == long_key);
  EXPECT_TRUE(counter.Key(order[1]) == long_key + u"a");
  EXPECT_EQ(counter.Key(order[2]), u"b");
}

// Numbers are handed out from 0 in the order keys first arrive, and added tells whether FindOrAdd
// made a new entry.
TEST(StringIndexTest, NumbersInOrderOfEntry) {
  StringIndex index;
  bool added = false;
  EXPECT_EQ(index.FindOrAdd(u"x", added), 0);
  EXPECT_TRUE(added);
  EXPECT_EQ(index.FindOrAdd(u"y", added), 1);
  EXPECT_EQ(index.FindOrAdd(u"x", added), 0);
  EXPECT_FALSE(added);
  EXPECT_EQ(index.Find(u"y"), 1);
  EXPECT_EQ(index.Find(u"z"), StringIndex::kAbsent);
  EXPECT_EQ(index.Key(1), u"y");
}

}  // namespace
}  // namespace My_string_functions::internal
