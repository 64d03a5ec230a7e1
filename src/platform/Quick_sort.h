// The one quicksort behind every list sort of the library: Hoare partition
// around the middle item, recursion into the smaller part and a loop on the
// larger (stack depth O(log n)), scans clamped to the range so that an
// inconsistent comparison (a NaN, a callback that changes its mind) leaves
// the items in some order but never reads outside the range. Not stable.
//
// The caller supplies three callables over positions:
//   set_pivot(p)      once per partition, before any comparison; p is the
//                     middle position. Callers that compare against a
//                     captured key capture it here.
//   compare(i, p)     sign of the item at i against the pivot item, which is
//                     at position p (p follows the pivot through exchanges).
//   exchange(i, j)    swaps the items at i and j.
// Exceptions from the callables pass through; the items are then in some
// order but all present.
#pragma once

#include <cstdint>

namespace Platform {

template <typename SetPivot, typename Compare, typename Exchange>
void QuickSort(int32_t lo, int32_t hi, SetPivot& set_pivot, Compare& compare, Exchange& exchange) {
  while (lo < hi) {
    int32_t p = lo + (hi - lo) / 2;
    set_pivot(p);
    int32_t i = lo;
    int32_t j = hi;
    do {
      while (i < hi && compare(i, p) < 0) ++i;
      while (j > lo && compare(j, p) > 0) --j;
      if (i <= j) {
        if (i != j) {
          exchange(i, j);
          if (p == i) {
            p = j;
          } else if (p == j) {
            p = i;
          }
        }
        ++i;
        --j;
      }
    } while (i <= j);
    // Both parts are strictly smaller than [lo, hi]: i > lo and j < hi.
    if (j - lo < hi - i) {
      QuickSort(lo, j, set_pivot, compare, exchange);
      lo = i;
    } else {
      QuickSort(i, hi, set_pivot, compare, exchange);
      hi = j;
    }
  }
}

// Sorts [lo, hi] with a two-position comparison (negative: the item at i
// goes before the item at j).
template <typename CompareAt, typename Exchange>
void QuickSortByPosition(int32_t lo, int32_t hi, CompareAt compare_at, Exchange exchange) {
  auto set_pivot = [](int32_t) {};
  auto compare = [&compare_at](int32_t i, int32_t p) { return compare_at(i, p); };
  QuickSort(lo, hi, set_pivot, compare, exchange);
}

}  // namespace Platform
