/*
 * Checks the exact stream form of each holder and reads it back. It also covers the comparison
 * helpers and the typed lists built on the base list: sorted insertion and bisection, scanning
 * once the order is broken, counters that wrap, multi-key sorts, and the defaults getters give for
 * bad indices. Factory lambdas build each holder full and empty, so one loop can write it, read
 * it, write it again and cut it short. The locale-aware test changes my_default_sort and restores
 * the saved value at its end.
 */
#include "containers/Useful_classes_holders.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "../support/Le_bytes.h"

namespace Useful_classes {
namespace {

using vt7_test::Bytes;
using vt7_test::BytesOf;
using vt7_test::Cat;
using vt7_test::Le32;

// Widens every value to int64 so one helper serves signed, unsigned and 64-bit lists. An unsigned
// value such as 0xFFFFFFFF stays positive when widened.
template <typename List>
std::vector<int64_t> Values(const List& list) {
  std::vector<int64_t> out;
  for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list.GetAValue(i));
  return out;
}
using V = std::vector<int64_t>;

// Stream forms of the holders

TEST(Holders, EachHolderWritesItsExactFormAndReadsItBack) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TUsefulBaseListObject>()> make_full;
    std::function<std::unique_ptr<TUsefulBaseListObject>()> make_empty;
    Bytes expected;
  };
  // The expected bytes of 1.5f are copied from memory, so the test never spells out the float's
  // encoding.
  const float one_and_half = 1.5f;
  Bytes single(4);
  std::memcpy(single.data(), &one_and_half, 4);
  const Case cases[] = {
      {"longint", [] { return std::make_unique<TLongIntHolder>(-2); },
       [] { return std::make_unique<TLongIntHolder>(); }, Le32(-2)},
      {"cardinal",
       [] { return std::make_unique<TCardinalHolder>(0x80000001u); },
       [] { return std::make_unique<TCardinalHolder>(); },
       {1, 0, 0, 0x80}},
      {"single", [] { return std::make_unique<TSingleHolder>(1.5f); },
       [] { return std::make_unique<TSingleHolder>(); }, single},
      {"int64", [] { return std::make_unique<TInt64Holder>(int64_t{-3}); },
       [] { return std::make_unique<TInt64Holder>(); },
       Bytes{0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"integer and single",
       [] {
         return std::make_unique<TIntegerAndSingleHolder>(TIntegerAndSingleRec{7, 1.5f});
       },
       [] { return std::make_unique<TIntegerAndSingleHolder>(); }, Cat({Le32(7), single})},
      {"cardinal and freq",
       [] {
         return std::make_unique<TCardinalAndFreqHolder>(TCardinalAndFreq{9, -1});
       },
       [] { return std::make_unique<TCardinalAndFreqHolder>(); }, Cat({Le32(9), Le32(-1)})},
      {"integer and 3 cardinals",
       [] {
         return std::make_unique<TIntegerAnd3CardinalsHolder>(
             TIntegerAnd3CardinalsRec{5, {1, 2, 3}});
       },
       [] { return std::make_unique<TIntegerAnd3CardinalsHolder>(); },
       Cat({Le32(5), Le32(1), Le32(2), Le32(3)})},
      {"string column and colour",
       [] {
         // The string goes after the fixed fields in the same form WriteAString gives: a 32-bit
         // length, then UTF-16 units.
         return std::make_unique<TStringColumnAndColourHolder>(
             TStringColumnAndColourRec{2, 0xFF, u"ab"});
       },
       [] { return std::make_unique<TStringColumnAndColourHolder>(); },
       Cat({Le32(2), Le32(0xFF), Le32(2), {'a', 0, 'b', 0}})},
      {"2 strings and 2 integers",
       [] {
         // An empty second string still writes its zero length.
         return std::make_unique<T2StringsAnd2IntegersHolder>(
             T2StringsAnd2IntegersRec{1, 2, u"x", u""});
       },
       [] { return std::make_unique<T2StringsAnd2IntegersHolder>(); },
       Cat({Le32(1), Le32(2), Le32(1), {'x', 0}, Le32(0)})},
      {"2 longints (no form)",
       [] {
         // Holders with no stream form write nothing, yet both the save and the read report
         // success.
         return std::make_unique<T2LongIntHolder>(T2_longint_rec{1, 2});
       },
       [] { return std::make_unique<T2LongIntHolder>(); },
       {}},
      {"word freq (no form)",
       [] {
         return std::make_unique<TWordFreqAndSourceNumHolder>(TWordFreqAndSourceNum{u"w", 1, 2});
       },
       [] { return std::make_unique<TWordFreqAndSourceNumHolder>(); },
       {}},
  };
  // The holder is written, the bytes compared, read into an empty holder and written again. The
  // second write must give the same bytes, showing that read and write share one layout.
  for (const Case& c : cases) {
    Platform::TMemoryStream s;
    ASSERT_TRUE(c.make_full()->SaveToStream(s)) << c.name;
    EXPECT_EQ(BytesOf(s), c.expected) << c.name;
    // Read back and written again: the same bytes.
    s.SetPosition(0);
    auto back = c.make_empty();
    ASSERT_TRUE(back->ReadFromStream(s)) << c.name;
    Platform::TMemoryStream again;
    back->SaveToStream(again);
    EXPECT_EQ(BytesOf(again), c.expected) << c.name;
    // One byte short: false.
    if (c.expected.empty()) continue;
    // Dropping only the last byte leaves the final field incomplete, and each holder must report
    // false.
    Platform::TMemoryStream cut;
    cut.WriteBuffer(c.expected.data(), c.expected.size() - 1);
    cut.SetPosition(0);
    EXPECT_FALSE(c.make_empty()->ReadFromStream(cut)) << c.name;
  }
}

// The stored length 5001 is one over the default limit seen in the string tests, and enough 'a'
// bytes follow that only the length can fail. The column holder returns false while the
// two-strings holder raises.
TEST(Holders, StringLengthOverTheLimitFailsOrRaisesAsEachHolderDoes) {
  const Bytes bytes = Cat({Le32(1), Le32(2), Le32(5001), Bytes(10002, 'a'), Le32(0)});
  Platform::TMemoryStream s;
  s.WriteBuffer(bytes.data(), bytes.size());
  s.SetPosition(0);
  TStringColumnAndColourHolder column;
  EXPECT_FALSE(column.ReadFromStream(s));
  s.SetPosition(0);
  T2StringsAnd2IntegersHolder two;
  EXPECT_THROW(two.ReadFromStream(s), EFileReadError);
}

// Comparisons and helpers

TEST(Comparisons, SignsAndOrders) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    int32_t got;
    int32_t expected;
  } cases[] = {
      {"cardinal max vs 1", CompareCardinals(0xFFFFFFFFu, 1), 1},
      {"longint -1 vs 1", CompareLongints(-1, 1), -1},
      {"int64", CompareInt64s(INT64_MIN, 0), -1},
      {"singles", CompareSingles(2.5f, 1.0f), 1},
      {"NaN equals everything", CompareSingles(nan, 1.0f), 0},
      {"bytes", CompareBytes(200, 100), 1},
      {"16-bit words", Compare16BitWords(0xFFFF, 1), 1},
      {"chars", CompareChars(u'a', u'b'), -1},
      {"later date first", CompareDates(45000.5, 45000.25), -1},
      {"julian dates", CompareJulianDates(1.0, 2.0), 1},
      {"strings by code units", Compare2Strings(u"a", u"B"), 1},
      {"prefix", Compare2Strings(u"ab", u"abc"), -1},
      {"crude", CrudeStringComparison(u"abd", u"abc") > 0, 1},
      {"crude stops at zero", CrudeStringComparison(u"ab\0x", u"ab\0y"), 0},
      {"crude null", CrudeStringComparison(nullptr, u""), 0},
      {"3 cardinals freq unsigned", CompareIntAnd3CardinalsFreq({-1, {}}, {1, {}}), 1},
      {"2 cardinals freq signed", CompareIntAnd2CardinalsFreq({-1, {}}, {1, {}}), -1},
      {"card2", Compare2CardinalsCard2({0, 5}, {9, 4}), 1},
      {"3 cardinals card3", CompareIntAnd3CardinalsCard3({0, {0, 0, 1}}, {0, {0, 0, 2}}), -1},
  };
  // Worked signs: by code units, 'a' (0x61) comes after 'B' (0x42). Both date comparisons return
  // -1 when the first date is later. CompareIntAnd3CardinalsFreq treats -1 as 0xFFFFFFFF and puts
  // it after 1, while the 2-cardinals version compares the sign. Only the sign of
  // CrudeStringComparison is checked when the texts differ.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(Comparisons, LocaleAwareFollowsTheFlags) {
  const uint32_t english = 0x0409;
  const uint32_t saved = my_default_sort;
  struct Case {
    uint32_t flags;
    std::u16string a, b;
    int32_t expected;
  } cases[] = {
      {0, u"a", u"B", -1},          // alphabetical, unlike code units
      {0, u"a", u"A", -1},          // case still counts
      {0x1, u"a", u"A", 0},         // NORM_IGNORECASE
      {0x1, u"e", u"\u00e9", -1},   // accents still count
      {0x3, u"E", u"\u00e9", 0},    // and ignoring non-spacing marks
      {0x4, u"co-op", u"coop", 0},  // NORM_IGNORESYMBOLS
  };
  // Each case sets the flags and expects the string form and the wide-pointer form to agree. 0x3
  // combines the first two flags.
  for (const Case& c : cases) {
    my_default_sort = c.flags;
    EXPECT_EQ(LCIDStringComparison(c.a, c.b, english), c.expected) << c.flags;
    EXPECT_EQ(ComparePWidechar(english, c.a.c_str(), c.b.c_str()), c.expected) << c.flags;
  }
  my_default_sort = 0x3;
  EXPECT_EQ(ComparePAnsichar(english, "\xE9t\xE9", "ETE"), 0);  // 8-bit text in code page 1252
  // Restored so later tests see the previous flags.
  my_default_sort = saved;
}

// Each boundary is the step times its index, rounded half to even. 100 over 4 gives 25, 50, 75,
// 100. 10 over 4 steps of 2.5 gives 2.5 to 2, then 5, 7.5 to 8, and 10.
TEST(Helpers, ByteDivisionsAndExchanges) {
  EXPECT_EQ(ComputedByteDivisions(100, 4), (std::vector<int64_t>{25, 50, 75, 100}));
  EXPECT_EQ(ComputedByteDivisions(10, 4), (std::vector<int64_t>{2, 5, 8, 10}));  // 2.5 to even
  // Zero or negative division counts give no boundaries at all.
  EXPECT_TRUE(ComputedByteDivisions(100, 0).empty());
  EXPECT_TRUE(ComputedByteDivisions(100, -3).empty());
  // The step is single precision: 1e10 + 7 over 1 is 1e10 + 7 rounded to 24 bits.
  EXPECT_EQ(ComputedByteDivisions(10000000007, 1), (std::vector<int64_t>{10000000000}));
  // Rounded up past the total (beyond int64 for the largest), the last
  // boundaries stop at it: never negative, never going backwards.
  EXPECT_EQ(ComputedByteDivisions(10000000600, 1), (std::vector<int64_t>{10000000600}));
  // For each count tried, the boundaries must number as many as asked, never decrease from 0, and
  // end exactly at INT64_MAX.
  for (int32_t n : {1, 2, 3, 7}) {
    const std::vector<int64_t> bounds = ComputedByteDivisions(INT64_MAX, n);
    ASSERT_EQ(bounds.size(), size_t(n));
    EXPECT_EQ(bounds.back(), INT64_MAX) << n;
    for (size_t i = 0; i < bounds.size(); ++i) {
      EXPECT_GE(bounds[i], i == 0 ? 0 : bounds[i - 1]) << n << " " << i;
    }
  }

  // Swaps both fields: a becomes {3,4} and b becomes {1,2}.
  T2_longint_rec a{1, 2}, b{3, 4};
  ExchangeTwoDoubleLongintRecs(a, b);
  EXPECT_EQ(a.long0, 3);
  EXPECT_EQ(b.long1, 2);
}

// Lists with a default key

TEST(LongintList, SortedInsertionKeepsTheOrder) {
  TVTLongintList list;
  for (int32_t v : {5, 1, 3}) list.AddOne(v);
  EXPECT_EQ(Values(list), (V{5, 1, 3}));  // unsorted: appended
  list.SortAscendingDefault();
  struct Step {
    int32_t x;
    int32_t index;
    V after;
  } steps[] = {
      {4, 2, {1, 3, 4, 5}},
      {3, 1, {1, 3, 3, 4, 5}},  // before the equal one
      {0, 0, {0, 1, 3, 3, 4, 5}},
      {9, 6, {0, 1, 3, 3, 4, 5, 9}},
  };
  // On the sorted list, each AddOne returns where the value went. A second 3 lands at index 1,
  // ahead of the existing 3. 0 goes to the front, and 9, larger than all, goes to the end.
  for (const Step& s : steps) {
    EXPECT_EQ(list.AddOne(s.x), s.index) << s.x;
    EXPECT_EQ(Values(list), s.after) << s.x;
  }
  EXPECT_TRUE(list.sorted());
  EXPECT_EQ(list.Find(4), 4);
  EXPECT_EQ(list.Find(2), -1);
  EXPECT_EQ(list.nearest(), 2);  // where the bisection stopped
  // One of the two 3s is removed and true is returned. 8 is absent, so nothing changes.
  EXPECT_TRUE(list.FindAndFree(3));
  EXPECT_FALSE(list.FindAndFree(8));
  EXPECT_EQ(Values(list), (V{0, 1, 3, 4, 5, 9}));

  // On an empty sorted list, Find and nearest both give -1, and the first AddOne lands at 0.
  TVTLongintList empty;
  empty.SortAscendingDefault();
  EXPECT_EQ(empty.Find(1), -1);
  EXPECT_EQ(empty.nearest(), -1);
  EXPECT_EQ(empty.AddOne(1), 0);
}

TEST(LongintList, OutOfOrderChangesFallBackToScanning) {
  TVTLongintList list;
  for (int32_t v : {1, 2, 3, 4}) list.AddOne(v);
  list.SortAscendingDefault();
  list.InsertOne(0, 10);  // breaks the order
  EXPECT_EQ(list.IndexOf(10), 0);
  EXPECT_EQ(list.IndexOf(4), 4);
  EXPECT_EQ(list.AddOne(2), 5);  // appended, not bisected into a wrong place

  // The cardinal list appends both new values here: 5 after the largest, and 0 at the end too,
  // where Find still locates it at index 4.
  TCardinalList cards;
  for (uint32_t v : {3u, 1u, 2u}) cards.AddOne(v);
  cards.SortAscendingDefault();
  EXPECT_EQ(cards.AddOne(5), 3);  // appends, still in order
  EXPECT_EQ(cards.Find(5), 3);
  EXPECT_EQ(cards.AddOne(0), 4);  // appends, out of order now
  EXPECT_EQ(cards.Find(0), 4);
  EXPECT_EQ(cards.IndexOf(2), 1);

  // Values beyond 32 bits sort and bisect as numbers. 8 goes between 7 and 2^40, and
  // RemoveDuplicates keeps all four distinct values.
  TVTInt64List big;
  for (int64_t v : {int64_t{1} << 40, int64_t{-5}, int64_t{7}}) big.AddOne(v);
  big.SortAscendingDefault();
  EXPECT_EQ(big.AddOne(8), 2);
  EXPECT_EQ(Values(big), (V{-5, 7, 8, int64_t{1} << 40}));
  EXPECT_EQ(big.FindInSorted(int64_t{1} << 40), 3);
  big.RemoveDuplicates();
  EXPECT_EQ(big.Count(), 4);
}

// AddOneOrIncFreq adds 1 to the frequency of an equal cardinal, ignoring the frequency passed, or
// inserts the new pair as given. Sorted on cardinals, 5 goes from 1 to 2, and the new 6 lands at
// index 2 between 5 and 7.
TEST(CardinalAndFreqList, AddOrIncrementInBothModes) {
  TCardinalAndFreqList list;
  for (uint32_t c : {7u, 2u, 5u}) list.AddOneOrIncFreq({c, 1});
  list.SortOnCardinals();
  EXPECT_EQ(list.AddOneOrIncFreq({5, 10}), 1);
  EXPECT_EQ(list.GetACardAndFreq(1).f, 2);
  EXPECT_EQ(list.AddOneOrIncFreq({6, 10}), 2);
  EXPECT_EQ(list.GetACardAndFreq(2).c, 6u);
  EXPECT_EQ(list.GetACardAndFreq(2).f, 10);
  EXPECT_EQ(list.GetACardAndFreq(3).c, 7u);

  list.SortOnFrequencies(true);  // 6:10, 5:2, then 2 and 7 with 1
  EXPECT_EQ(list.GetACardAndFreq(0).c, 6u);
  EXPECT_EQ(list.IndexOf(7) >= 2, true);
  const int32_t seven = list.IndexOf(7);
  EXPECT_EQ(list.AddOneOrIncFreq({7, 0}), seven);  // found by scanning
  EXPECT_EQ(list.GetACardAndFreq(seven).f, 2);
  EXPECT_EQ(list.AddOneOrIncFreq({1, 3}), 4);  // appended
  // In ascending frequency, 6 with its 10 comes last at index 4.
  list.SortOnFrequencies(false);
  EXPECT_EQ(list.GetACardAndFreq(4).c, 6u);

  // A frequency set to the int32 maximum gains 1 on the next match.
  list.SetACardAndFreq(0, {100, std::numeric_limits<int32_t>::max()});
  list.AddOneOrIncFreq({100, 0});
  EXPECT_EQ(list.GetACardAndFreq(0).f, std::numeric_limits<int32_t>::min());  // wraps
}

// The key is the single, not the integer. Before sorting, Find reaches 1.5 at index 2. After
// sorting to 0.5, 1.5, 2.5, the integer 2 is first and 2.5 is at index 2.
TEST(IntegerAndSingleList, FindsOnTheSingle) {
  TIntegerAndSingleList list;
  EXPECT_EQ(list.AddOne({1, 2.5f}), 0);
  list.AddOne({2, 0.5f});
  list.AddOne({3, 1.5f});
  EXPECT_EQ(list.Find(1.5f), 2);
  list.SortAscendingDefault();
  EXPECT_EQ(list.GetOne(0).int_, 2);
  EXPECT_EQ(list.Find(2.5f), 2);
  EXPECT_EQ(list.Find(9.0f), -1);
}

// Getters and setters on bad indices

TEST(Lists, BadIndicesGiveTheDefaults) {
  TVTLongintList longs;
  TCardinalList cards;
  TVTInt64List int64s;
  TIntegerAndSingleList singles;
  TCardinalAndFreqList freqs;
  TWordFreqAndSourceNumList words;
  T2LongintList twos;
  T3LongintList threes;
  T4LongintList fours;
  TIntegerAnd3CardinalsList cards3;
  TDoublePointerList pointers;
  TStringColumnAndColourList columns;
  T2StringsAnd2IntegersList strings;
  longs.AddOne(1);
  columns.AddOne({1, 2, u"x"});
  // Indices -1, 5 (past both lists) and INT32_MIN all miss. Value getters return -1 for signed
  // fields, 0 for unsigned and empty for strings. The out-parameter getters return false and leave
  // their argument as it was.
  for (int32_t bad : {-1, 5, std::numeric_limits<int32_t>::min()}) {
    EXPECT_EQ(longs.GetAValue(bad), -1);
    EXPECT_EQ(cards.GetAValue(bad), 0u);
    EXPECT_EQ(int64s.GetAValue(bad), -1);
    EXPECT_EQ(singles.GetOne(bad).s, 0.0f);
    EXPECT_EQ(freqs.GetACardAndFreq(bad).c, 0u);
    EXPECT_EQ(words.GetOne(bad).w, u"");
    EXPECT_EQ(twos.GetADouble(bad).long0, -1);
    EXPECT_EQ(threes.GetATriple(bad).long2, -1);
    EXPECT_EQ(fours.GetAQuad(bad).long3, -1);
    TIntegerAnd3CardinalsRec r{9, {}};
    EXPECT_FALSE(cards3.GetAValue(bad, r));
    EXPECT_EQ(r.freq, 9);
    T2_Pointer p{&r, nullptr};
    EXPECT_FALSE(pointers.GetADoublePointer(bad, p));
    EXPECT_EQ(p.p1, &r);
    EXPECT_EQ(columns.GetAColumn(bad), -1);
    EXPECT_EQ(columns.GetABackgroundColour(bad), -1);
    EXPECT_EQ(columns.GetAString(bad), u"");
    EXPECT_EQ(columns.GetAStringColumnAndColour(bad).s, u"");
    EXPECT_EQ(strings.GetTwoStringsAndInt(bad).int1, 0);
    // Setters ignore them.
    columns.SetAString(bad, u"no");
    columns.SetAColumn(bad, 7);
    twos.SetADouble(bad, {1, 1});
    twos.AddToOneFreq(bad, 1, t2_long0);
    cards3.SetAFreq(bad, 1);
    freqs.SetACardAndFreq(bad, {1, 1});
  }
  // The one valid row shows that the bad-index setters changed nothing, then that the setters work
  // at index 0.
  EXPECT_EQ(columns.GetAStringColumnAndColour(0).s, u"x");
  columns.SetAString(0, u"y");
  columns.SetABackgroundColour(0, 0x123456);
  EXPECT_EQ(columns.GetAString(0), u"y");
  EXPECT_EQ(columns.GetABackgroundColour(0), 0x123456);
}

// Tuple lists

using Triple = std::array<int32_t, 3>;
// Flattens each record so whole lists can be compared with expected arrays.
std::vector<Triple> Triples(const T3LongintList& list) {
  std::vector<Triple> out;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const T3_longint_rec r = list.GetATriple(i);
    out.push_back({r.long0, r.long1, r.long2});
  }
  return out;
}

TEST(TupleLists, MultiKeySorts) {
  const std::vector<Triple> data = {{3, 1, 2}, {1, 2, 2}, {2, 1, 1}, {1, 1, 2}, {0, 2, 1}};
  struct Case {
    uint8_t first, second, third;
    std::vector<Triple> expected;
  } cases[] = {
      {t3_long1, t3_long2, t3_long0, {{2, 1, 1}, {1, 1, 2}, {3, 1, 2}, {0, 2, 1}, {1, 2, 2}}},
      {t3_long1, t3_long1, t3_long0, {{1, 1, 2}, {2, 1, 1}, {3, 1, 2}, {0, 2, 1}, {1, 2, 2}}},
      {t3_long2, t3_long0, t3_long0, {{0, 2, 1}, {2, 1, 1}, {1, 2, 2}, {1, 1, 2}, {3, 1, 2}}},
      {t3_long0, 7, t3_long1, {{3, 1, 2}, {1, 2, 2}, {2, 1, 1}, {1, 1, 2}, {0, 2, 1}}},  // bad key
  };
  // TripleSort orders by the first key, breaks ties with the second, then with the third. A
  // repeated key only repeats a comparison. A key outside the record, 7 here, leaves the list in
  // its original order.
  for (const Case& c : cases) {
    T3LongintList list;
    for (const Triple& r : data) list.AddOne({r[0], r[1], r[2]});
    list.TripleSort(c.first, c.second, c.third);
    auto got = Triples(list);
    if (c.first == t3_long2) {  // ties on (long2, long0) at {1,2,2} and {1,1,2}: either order
      EXPECT_EQ(got[0], c.expected[0]);
      EXPECT_EQ(got[1], c.expected[1]);
      EXPECT_EQ(got[4], c.expected[4]);
      EXPECT_EQ(got[2][0], 1);
      EXPECT_EQ(got[3][0], 1);
    } else {
      EXPECT_EQ(got, c.expected) << int(c.first) << int(c.second) << int(c.third);
    }
  }

  T4LongintList fours;
  for (const T4_longint_rec& r :
       {T4_longint_rec{2, 0, 5, 0}, T4_longint_rec{1, 0, 5, 0}, T4_longint_rec{0, 0, 4, 0}})
    fours.AddOne(r);
  // Ties at long2 = 5 are settled by long0, so the quads come out by long0 and the list is flagged
  // sorted.
  fours.TripleSort(t4_long2, t4_long2, t4_long0);
  EXPECT_EQ(fours.GetAQuad(0).long0, 0);
  EXPECT_EQ(fours.GetAQuad(1).long0, 1);
  EXPECT_EQ(fours.GetAQuad(2).long0, 2);
  EXPECT_TRUE(fours.sorted());
}

TEST(TupleLists, CountersTotalsAndLookups) {
  T2LongintList list;
  list.AddOne({std::numeric_limits<int32_t>::max(), 1});
  list.AddOne({5, 1});
  list.IncOne(0, t2_long0);
  EXPECT_EQ(list.GetADouble(0).long0, std::numeric_limits<int32_t>::min());  // wraps
  list.AddToOneFreq(1, 10, t2_long1);
  list.AddToOneFreq(1, 10, 2);  // no such field
  EXPECT_EQ(list.GetADouble(1).long1, 11);
  // long1 totals 1 + 11 = 12. long0 totals INT32_MIN + 5 after the wrap. An unknown field totals
  // 0.
  EXPECT_EQ(list.TotalOf(t2_long1), 12);
  EXPECT_EQ(list.TotalOf(t2_long0), std::numeric_limits<int32_t>::min() + 5);
  EXPECT_EQ(list.TotalOf(9), 0);
  EXPECT_EQ(list.LongIndexOf(11, t2_long1), 1);
  EXPECT_EQ(list.LongIndexOf(3, t2_long1), -1);
  list.SetADouble(1, {-4, -4});
  // Ascending on long0, INT32_MIN stays ahead of -4, so row 1 still holds -4.
  list.SortDefault(t2_long0);
  EXPECT_EQ(list.GetADouble(1).long0, -4);

  Platform::TMemoryStream s;
  list.AddOne({1, 1});
  ASSERT_TRUE(list.SaveToStream(s));
  EXPECT_EQ(BytesOf(s), Cat({Le32(3), {1}}));  // no stream form: the count alone
  s.SetPosition(0);
  T2LongintList back;
  ASSERT_TRUE(back.ReadFromStream(s));
  ASSERT_EQ(back.Count(), 3);
  // The three rows read back are default-built, with fields of 0.
  EXPECT_EQ(back.GetADouble(2).long0, 0);
}

// Lists without a default key

TEST(WordFreqList, CursorHighestAndFrequencySort) {
  TWordFreqAndSourceNumList list;
  // HighestFrequency starts from 0, so a list whose frequencies are all below 1 reports 0.
  EXPECT_EQ(list.HighestFrequency(), 0);
  list.AddOne({u"a", -3, 1});
  EXPECT_EQ(list.HighestFrequency(), 0);  // all below 1
  list.AddOne({u"b", 7, 2});
  list.AddOne({u"c", 4, 3});
  EXPECT_EQ(list.HighestFrequency(), 7);
  // Sorted highest frequency first, GetNext walks b (7), c (4), a (-3), then returns an empty
  // record.
  list.SortOnFreqs();
  EXPECT_EQ(list.GetNext().w, u"b");
  EXPECT_EQ(list.GetNext().w, u"c");
  EXPECT_EQ(list.GetNext().w, u"a");
  EXPECT_EQ(list.GetNext().w, u"");  // past the end
  list.Clear();
  list.AddOne({u"d", 1, 1});
  EXPECT_EQ(list.GetNext().w, u"d");  // the cursor went back to 0
}

// Frequencies compare as unsigned, so -1 sorts after 2. With index 2 raised from 0 to 2, the order
// is 1, 2, -1.
TEST(IntegerAnd3CardinalsList, SortsOnTheFrequencyAsUnsigned) {
  TIntegerAnd3CardinalsList list;
  for (int32_t f : {1, -1, 0}) list.AddOne({f, {}});
  list.SetAFreq(2, 2);
  list.SortAscendingDefault();
  std::vector<int32_t> freqs;
  for (int32_t i = 0; i < list.Count(); ++i) {
    TIntegerAnd3CardinalsRec r;
    list.GetAValue(i, r);
    freqs.push_back(r.freq);
  }
  EXPECT_EQ(freqs, (std::vector<int32_t>{1, 2, -1}));
}

// Each value is written as 2 little-endian bytes with no count, so the reader is told how many to
// read. Asking for 3 where 2 exist returns false but keeps the 2 read, and index 2 is null.
TEST(SmallintList, ValuesWithoutACount) {
  TSmallintList list;
  list.Add(-2);
  list.Add(0x1234);
  Platform::TMemoryStream s;
  ASSERT_TRUE(list.SaveToStream(s));
  EXPECT_EQ(BytesOf(s), (Bytes{0xFE, 0xFF, 0x34, 0x12}));
  s.SetPosition(0);
  TSmallintList back;
  EXPECT_FALSE(back.ReadFromStream(3, s));  // only two there
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Items(0)->int_, -2);
  EXPECT_EQ(back.Items(2), nullptr);
  back.Clear();
  EXPECT_EQ(back.Count(), 0);
}

}  // namespace
}  // namespace Useful_classes
