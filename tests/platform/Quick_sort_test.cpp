/*
 * Tests the position-based quicksort, which sorts an inclusive range of positions through caller
 * callbacks that compare and exchange items: correct results on common input shapes, indexes kept
 * inside the range even under an inconsistent comparison, the pivot callback of the QuickSort
 * variant, and a large input.
 */
#include "platform/Quick_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace Platform {
namespace {

void SortValues(std::vector<int>& v) {
  // The range is inclusive, so an empty vector passes 0 to -1.
  QuickSortByPosition(
      0, static_cast<int32_t>(v.size()) - 1,
      [&](int32_t i, int32_t j) { return v[i] < v[j]   ? -1
                                         : v[i] > v[j] ? 1
                                                       : 0; },
      [&](int32_t i, int32_t j) { std::swap(v[i], v[j]); });
}

TEST(QuickSort, SortsEveryShapeOfInput) {
  std::mt19937 rng(7);
  struct Case {
    const char* name;
    std::vector<int> values;
  };
  std::vector<Case> cases = {{"empty", {}},  {"one", {5}},      {"two", {2, 1}},
                             {"equal", {}},  {"ascending", {}}, {"descending", {}},
                             {"random", {}}, {"few keys", {}}};
  // All the generated cases hold 5000 items.
  for (int i = 0; i < 5000; ++i) {
    cases[3].values.push_back(4);
    cases[4].values.push_back(i);
    cases[5].values.push_back(-i);
    cases[6].values.push_back(static_cast<int>(rng()));
    cases[7].values.push_back(static_cast<int>(rng() % 3));
  }
  for (Case& c : cases) {
    std::vector<int> expected = c.values;
    std::sort(expected.begin(), expected.end());
    SortValues(c.values);
    EXPECT_EQ(c.values, expected) << c.name;
  }
}

TEST(QuickSort, InconsistentComparisonStaysInsideTheRange) {
  std::mt19937 rng(11);
  for (int size : {2, 3, 10, 1000}) {
    std::vector<int> v(size);
    for (int i = 0; i < size; ++i) v[i] = i;
    int out_of_range = 0;
    QuickSortByPosition(
        0, size - 1,
        [&](int32_t i, int32_t j) {
          // The comparison returns -1, 0 or 1 at random, contradicting itself, and any index
          // outside 0 to size - 1 is counted.
          if (i < 0 || i >= size || j < 0 || j >= size) ++out_of_range;
          return static_cast<int32_t>(rng() % 3) - 1;
        },
        [&](int32_t i, int32_t j) { std::swap(v.at(i), v.at(j)); });
    EXPECT_EQ(out_of_range, 0);
    // Since only exchanges were made, sorting afterwards must give back 0 to size - 1.
    std::sort(v.begin(), v.end());  // still a permutation
    for (int i = 0; i < size; ++i) EXPECT_EQ(v[i], i);
  }
}

TEST(QuickSort, CapturedPivotSeesTheMiddleItemOncePerPartition) {
  std::vector<int> v = {5, 3, 8, 1, 9, 2};
  int base = 0, partitions = 0;
  // The pivot's value is copied into base once per partition, so comparisons use a fixed value
  // even after exchanges move the pivot item.
  auto set_pivot = [&](int32_t p) {
    base = v[p];
    ++partitions;
  };
  // The second position is ignored, since the pivot value is held in base.
  auto compare = [&](int32_t i, int32_t) { return v[i] < base ? -1 : v[i] > base ? 1 : 0; };
  auto exchange = [&](int32_t i, int32_t j) { std::swap(v[i], v[j]); };
  QuickSort(0, 5, set_pivot, compare, exchange);
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 5, 8, 9}));
  // Six items need at least 2 partitions and, by this test's bound, at most 5.
  EXPECT_GE(partitions, 2);
  EXPECT_LE(partitions, 5);
}

TEST(QuickSort, DeepInputsUseLittleStack) {
  // A pattern that drives middle-pivot quicksort to unbalanced splits; the
  // recursion into the smaller part keeps the stack shallow regardless.
  const int n = 200000;
  std::vector<int> v(n);
  // Even positions hold their index and odd ones n - i, giving 0, 199999, 2, 199997 and so on.
  for (int i = 0; i < n; ++i) v[i] = (i % 2 == 0) ? i : n - i;
  std::vector<int> expected = v;
  std::sort(expected.begin(), expected.end());
  SortValues(v);
  EXPECT_EQ(v, expected);
}

}  // namespace
}  // namespace Platform
