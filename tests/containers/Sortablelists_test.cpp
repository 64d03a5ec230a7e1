/*
 * Tests the three-key sort of the sortable lists by sorting items that carry three int keys and
 * checking the result against a plain std::sort of the same keys. KeyList supplies the owner's two
 * hooks: SetBase keeps the pivot's key, and the comparison returns the sign of item minus that
 * base for the variable the current level sorts on. Results are compared after Project, because
 * the sort is not stable. Further tests cover sub-ranges, direction flags, the global yield hook,
 * nested sort requests, a throwing comparison and deletion while a sort runs.
 */
#include "containers/Sortablelists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <stdexcept>
#include <vector>

namespace Sortablelists {
namespace {

using Keys = std::array<int32_t, 3>;
struct Item {
  Keys k;
};

// Folds a 64-bit difference to -1, 0 or 1; the caller widens to int64 first, so keys near the
// int32 limits cannot overflow the subtraction.
int32_t Sign(int64_t d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

// An owner of the usual kind: sort variable n sorts on key n; SetBase
// captures the base's key, the comparison returns item minus base.
template <typename Base>
class KeyList : public Base {
 public:
  // Called once per base the sort takes; bases_set counts those calls so the yield test can match
  // one yield to each.
  void SetBase(Item* P, int32_t sortvar) override {
    base_ = P->k[sortvar];
    ++bases_set;
  }
  // The comparison reads the variable and level from current_sort_rec on every call, so one lambda
  // serves all three levels. It records which levels ran, runs the optional on_compare hook and
  // returns item minus base.
  auto Compare() {
    return [this](Item* a) {
      levels_seen[this->current_sort_rec().current_sort_doing] = true;
      if (on_compare) on_compare();
      return Sign(int64_t{a->k[this->current_sort_rec().current_sort_var]} - base_);
    };
  }
  void Fill(const std::vector<Keys>& keys) {
    for (const Keys& k : keys) this->Add(std::make_unique<Item>(Item{k}));
  }
  std::vector<Keys> Keyed() const {
    std::vector<Keys> out;
    for (int32_t i = 0; i < this->Count(); ++i) out.push_back(this->Items(i)->k);
    return out;
  }
  int bases_set = 0;
  std::array<bool, 3> levels_seen{};
  std::function<void()> on_compare;

 private:
  int32_t base_ = 0;
};
using List = KeyList<T3SortYieldingList<Item>>;

// Each key is drawn from [0, domain); a small domain such as 4 gives long runs of equal keys,
// which exercise the inner levels.
std::vector<Keys> RandomKeys(int n, int domain, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<Keys> keys(n);
  for (Keys& k : keys)
    for (int32_t& v : k) v = static_cast<int32_t>(rng() % domain);
  return keys;
}

// The order a sort on `vars` with `ascending` must give (keys only: sorts
// are not stable, so equal items are interchangeable).
std::vector<Keys> Expected(std::vector<Keys> keys, std::vector<int> vars,
                           std::array<bool, 3> ascending) {
  std::sort(keys.begin(), keys.end(), [&](const Keys& a, const Keys& b) {
    for (size_t level = 0; level < vars.size(); ++level) {
      const int v = vars[level];
      if (a[v] != b[v]) return ascending[level] ? a[v] < b[v] : a[v] > b[v];
    }
    return false;
  });
  return keys;
}

// Moves the keys named in vars into the leading slots and zeroes the rest, so orders that differ
// only among items equal on the sorted keys compare equal; vars {2, 0} turns {a, b, c} into {c, a,
// 0}.
std::vector<Keys> Project(std::vector<Keys> keys, const std::vector<int>& vars) {
  for (Keys& k : keys) {
    Keys p{};
    for (size_t i = 0; i < vars.size(); ++i) p[i] = k[vars[i]];
    k = p;
  }
  return keys;
}

TEST(ThreeKeySort, EveryLevelCountAndDirection) {
  const std::vector<Keys> data = RandomKeys(400, 4, 1);  // long runs of equal keys
  const std::vector<std::vector<int>> orders = {{2}, {1, 0}, {0, 1, 2}, {2, 0, 1}};
  for (const auto& vars : orders) {
    for (int mask = 0; mask < 8; ++mask) {
      // Bit 0 sets the first level's direction, bit 1 the second's and bit 2 the third's; mask 5
      // gives ascending, descending, ascending.
      const std::array<bool, 3> asc = {bool(mask & 1), bool(mask & 2), bool(mask & 4)};
      List list;
      list.Fill(data);
      list.SetAscending(asc[0], asc[1], asc[2]);
      if (vars.size() == 1) list.DoASingleSort(list.Compare(), vars[0]);
      if (vars.size() == 2) list.DoADoubleSort(list.Compare(), vars[0], vars[1]);
      if (vars.size() == 3) list.DoATrebleSort(list.Compare(), vars[0], vars[1], vars[2]);
      EXPECT_EQ(Project(list.Keyed(), vars), Project(Expected(data, vars, asc), vars))
          << "vars " << vars.size() << " mask " << mask;
      EXPECT_TRUE(list.sorted());
      EXPECT_FALSE(list.BusySorting());
      // After a finished sort the level in progress is back at the first.
      EXPECT_EQ(list.current_sort_rec().current_sort_doing, sort_first_sort);
    }
  }
}

TEST(ThreeKeySort, ThirdLevelStaysWithinFirstKeyRuns) {
  // Neighbours across the first-key boundary share the second key: a third
  // level taken over second-key runs alone would mix them.
  const std::vector<Keys> data = {{1, 5, 9}, {1, 5, 1}, {2, 5, 0}, {2, 5, 7}, {1, 4, 3}};
  List list;
  list.Fill(data);
  list.SetAscending(true, true, true);
  // Sorting on key 0 splits the items into the run starting {1, 4, 3} and the run starting {2, 5,
  // 0}; the third key may only reorder items within one of these.
  list.DoATrebleSort(list.Compare(), 0, 1, 2);
  EXPECT_EQ(list.Keyed(),
            (std::vector<Keys>{{1, 4, 3}, {1, 5, 1}, {1, 5, 9}, {2, 5, 0}, {2, 5, 7}}));
}

TEST(ThreeKeySort, RepeatedVariablesSkipTheirLevel) {
  const std::vector<Keys> data = RandomKeys(100, 3, 2);
  List twice;
  twice.Fill(data);
  twice.SetAscending(true, true, true);
  // With the same variable twice, the second level adds nothing and the comparison is never called
  // for it.
  twice.DoADoubleSort(twice.Compare(), 1, 1);
  EXPECT_EQ(Project(twice.Keyed(), {1}), Project(Expected(data, {1}, {true}), {1}));
  EXPECT_FALSE(twice.levels_seen[sort_second_sort]);

  // First and second the same, third different: runs of that key by the third.
  List treble;
  treble.Fill(data);
  treble.SetAscending(true, true, false);
  treble.DoATrebleSort(treble.Compare(), 0, 0, 2);
  EXPECT_EQ(Project(treble.Keyed(), {0, 2}),
            Project(Expected(data, {0, 2}, {true, false}), {0, 2}));
}

TEST(ThreeKeySort, RangesAreClampedAndOnlyTheRangeMoves) {
  const std::vector<Keys> data = {{5}, {4}, {3}, {2}, {1}};
  List list;
  list.Fill(data);
  list.SetAscending(true, false, false);
  // Only positions 1 to 3 ({4}, {3}, {2}) are sorted, ascending; the {5} before them and the {1}
  // after them stay in place.
  list.DoASingleSort(list.Compare(), 0, 1, 3);
  EXPECT_EQ(list.Keyed(), (std::vector<Keys>{{5}, {2}, {3}, {4}, {1}}));
  // Bounds outside the list are clamped to its ends, so this sorts all five items.
  list.DoASingleSort(list.Compare(), 0, -5, 100);
  EXPECT_EQ(list.Keyed(), (std::vector<Keys>{{1}, {2}, {3}, {4}, {5}}));

  List one;
  one.Fill({{1}});
  // A single item gets no sort at all: no base is set and sorted() stays false.
  one.DoATrebleSort(one.Compare(), 0, 1, 2);
  EXPECT_FALSE(one.sorted());  // one item: nothing to sort
  EXPECT_EQ(one.bases_set, 0);
}

TEST(ThreeKeySort, ClearedFlagsAndItemMinusBaseGiveDescendingOrder) {
  List list;
  list.Fill({{2}, {9}, {4}});
  // No SetAscending call here: with the direction flags left cleared, item-minus-base comparisons
  // put larger keys first.
  list.DoASingleSort(list.Compare(), 0);
  EXPECT_EQ(list.Keyed(), (std::vector<Keys>{{9}, {4}, {2}}));
}

TEST(ThreeKeySort, DirectionHelpers) {
  List list;
  EXPECT_FALSE(list.Ascending(sort_first_sort));
  EXPECT_TRUE(list.ToggledMainSortAscending());
  EXPECT_FALSE(list.ToggledMainSortAscending());
  list.SetSortToAscend(sort_first_sort, true);
  // With the level ascending the result is negated; INT32_MIN maps to 1, since negating it would
  // overflow.
  EXPECT_EQ(list.AscendingSwapped(5), -5);
  EXPECT_EQ(list.AscendingSwapped(INT32_MIN), 1);
  list.SetSortToAscend(sort_first_sort, false);
  EXPECT_EQ(list.AscendingSwapped(5), 5);
}

class YieldHook : public ::testing::Test {
 protected:
  // The hook is global and the tests set it to lambdas that capture locals, so it is cleared
  // before those locals go out of scope.
  void TearDown() override { Mykpsmall::AYieldProcessProc = nullptr; }
};

TEST_F(YieldHook, YieldingListYieldsOncePerPartitionTheOtherNever) {
  const std::vector<Keys> data = RandomKeys(1000, 1000, 3);
  int yields = 0;
  Mykpsmall::AYieldProcessProc = [&] { ++yields; };
  List yielding;
  yielding.Fill(data);
  yielding.DoASingleSort(yielding.Compare(), 0);
  // The yielding list calls the hook exactly as often as it sets a base.
  EXPECT_EQ(yields, yielding.bases_set);

  yields = 0;
  KeyList<T3SortNonYieldingList<Item>> quiet;
  quiet.Fill(data);
  // MyYieldProcess called from inside the non-yielding sort must not reach the hook; after the
  // sort the hook answers again.
  quiet.on_compare = [] { Mykpsmall::MyYieldProcess(); };
  quiet.DoATrebleSort(quiet.Compare(), 0, 1, 2);
  EXPECT_EQ(yields, 0);
  ASSERT_TRUE(Mykpsmall::AYieldProcessProc);  // restored
  Mykpsmall::MyYieldProcess();
  EXPECT_EQ(yields, 1);
}

TEST_F(YieldHook, SortRequestedDuringASortIsIgnored) {
  List list;
  list.Fill({{3}, {1}, {2}});
  List other;
  other.Fill({{3}, {1}, {2}});
  int nested = 0;
  // From the comparison and from a yield: the list itself is left alone,
  // another list sorts normally.
  list.on_compare = [&] {
    // The nested requests are made only on the first comparison, so the outer sort still has to
    // finish.
    if (nested++ == 0) {
      list.DoASingleSort(list.Compare(), 0);
      other.SetAscending(true, true, true);
      other.DoASingleSort(other.Compare(), 0);
    }
  };
  // A sort of the same list asked for from the yield hook is ignored, just like one asked for from
  // the comparison.
  Mykpsmall::AYieldProcessProc = [&] { list.DoADoubleSort(list.Compare(), 0, 1); };
  list.SetAscending(true, true, true);
  list.DoASingleSort(list.Compare(), 0);
  EXPECT_EQ(list.Keyed(), (std::vector<Keys>{{1}, {2}, {3}}));
  EXPECT_EQ(other.Keyed(), (std::vector<Keys>{{1}, {2}, {3}}));
}

TEST_F(YieldHook, ExceptionInTheComparisonLeavesTheListUsable) {
  int hook_calls = 0;
  Mykpsmall::AYieldProcessProc = [&] { ++hook_calls; };
  KeyList<T3SortNonYieldingList<Item>> list;
  list.Fill(RandomKeys(50, 5, 4));
  int compares = 0;
  list.on_compare = [&] {
    // The throw comes partway through the sort, which leaves the items in a partial order.
    if (++compares == 60) throw std::runtime_error("user data");
  };
  list.SetAscending(true, true, true);
  EXPECT_THROW(list.DoATrebleSort(list.Compare(), 0, 1, 2), std::runtime_error);
  EXPECT_FALSE(list.BusySorting());
  EXPECT_EQ(list.current_sort_rec().current_sort_doing, sort_first_sort);
  EXPECT_EQ(list.Count(), 50);
  // The hook was restored even though the sort left by an exception.
  Mykpsmall::MyYieldProcess();
  EXPECT_EQ(hook_calls, 1);  // the hook is back

  list.on_compare = nullptr;
  const std::vector<Keys> now = list.Keyed();
  list.DoATrebleSort(list.Compare(), 0, 1, 2);
  // The list sorts correctly from whatever order the failed sort left behind.
  EXPECT_EQ(list.Keyed(), Expected(now, {0, 1, 2}, {true, true, true}));
}

TEST(ThreeKeySort, RemovingItemsDuringASortRaises) {
  List list;
  list.Fill({{3}, {1}, {2}});
  // Deleting from the comparison raises ESortBusy, and the list still holds all three items.
  list.on_compare = [&] { list.Delete(0); };
  EXPECT_THROW(list.DoASingleSort(list.Compare(), 0), ESortBusy);
  EXPECT_EQ(list.Count(), 3);
  list.on_compare = nullptr;
  list.Delete(0);
  // Out-of-range indexes are ignored by Delete and give nullptr from Items.
  list.Delete(7);  // ignored
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(2), nullptr);
  EXPECT_EQ(list.Items(-1), nullptr);
  EXPECT_NE(list.Extract(1), nullptr);
  EXPECT_EQ(list.Count(), 1);
}

TEST(ThreeKeySort, TakesTheLibraryCallbackType) {
  List list;
  list.Fill({{2}, {1}, {3}});
  list.SetAscending(true, false, false);
  auto typed = list.Compare();
  // The library's callback takes void*, so the typed comparison is wrapped with a cast back to
  // Item*.
  const Mykpsmall::TCompareFunctOfObject compare = [&](void* a) {
    return typed(static_cast<Item*>(a));
  };
  list.DoASingleSort(compare, 0);
  EXPECT_EQ(list.Keyed(), (std::vector<Keys>{{1}, {2}, {3}}));
}

}  // namespace
}  // namespace Sortablelists
