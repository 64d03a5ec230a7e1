// Lists that sort their items on up to three keys, each ascending or
// descending on its own, and let the host's message pump run while they
// sort (MyYieldProcess once per partition).
//
// The list does not know its items' keys. The owner (a subclass) overrides
// SetBase to capture the key of a "base" item for a sort variable, and hands
// each sort a comparison `int32_t compare(Item* a)` of an item against that
// base: negative, zero or positive; zero delimits the runs of equal keys that
// the next level sorts. Any callable will do (a lambda is inlined into the
// sort; a Mykpsmall::TCompareFunctOfObject works as well). The owner may
// consult current_sort_rec, comparison_itemnum and base_itemnum in both.
//
// With a level's flag set, items that compare below the base go first; with
// it clear (the state after construction), items that compare above it go
// first. Sorts are not stable. Third-level runs lie within runs equal on both
// the first and the second key.
//
// The list owns its items. A sort requested while one is running (from the
// comparison or from a message handled during a yield) is ignored; removing
// or inserting items while a sort runs raises ESortBusy. An exception from
// the comparison or SetBase ends the sort and passes to the caller with the
// list usable: every item present, not busy, the yield hook and the sort
// record as before.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "environment/Mykpsmall.h"
#include "platform/Exception.h"
#include "platform/Quick_sort.h"

namespace Sortablelists {

enum Tsort_num : uint8_t { sort_first_sort, sort_second_sort, sort_third_sort };
using TAscendingSort = std::array<bool, 3>;

struct TCurrentSortRec {
  Tsort_num current_sort_doing = sort_first_sort;
  int32_t current_sort_var = 0;  // the owner's sort variable at that level
};

class ESortBusy : public Platform::Exception {
 public:
  ESortBusy();
};

// Direction flags and sort state, independent of the item type.
class T3SortState {
 public:
  virtual ~T3SortState() = default;

  void SetAscending(bool first_sort, bool second_sort, bool third_sort);
  void SetSortToAscend(Tsort_num srt, bool Value);
  bool ToggledMainSortAscending();  // flips the first level's flag; the new value
  bool Ascending(Tsort_num srt) const { return fAscending_[srt]; }
  // For owners' comparisons: -comparison while the current level's flag is
  // set, else comparison (as its sign when negating would overflow).
  int32_t AscendingSwapped(int32_t comparison) const;

  bool BusySorting() const { return BusySorting_; }
  bool sorted() const { return sorted_; }  // once any sort has run
  const TCurrentSortRec& current_sort_rec() const { return current_sort_rec_; }
  int32_t comparison_itemnum() const { return comparison_itemnum_; }
  int32_t base_itemnum() const { return base_itemnum_; }

 protected:
  explicit T3SortState(bool yielding) : yielding_(yielding) {}
  void CheckNotSorting() const;  // raises ESortBusy

  // One sort entry point: busy for its lifetime; restores the yield hook
  // (cleared while a non-yielding list sorts) and the sort record to the
  // first level at its end, however the sort ends.
  class SortRun {
   public:
    SortRun(T3SortState& state, int32_t first_var);
    ~SortRun();
    SortRun(const SortRun&) = delete;
    SortRun& operator=(const SortRun&) = delete;
    bool Active() const { return active_; }

   private:
    T3SortState& state_;
    int32_t first_var_;
    bool active_;
    Mykpsmall::TYieldProcessProc saved_hook_;
  };

  const bool yielding_;
  bool BusySorting_ = false;
  TAscendingSort fAscending_{};
  TCurrentSortRec current_sort_rec_;
  bool sorted_ = false;
  int32_t comparison_itemnum_ = 0;
  int32_t base_itemnum_ = 0;
};

template <typename Item>
class T3SortYieldingList : public T3SortState {
 public:
  T3SortYieldingList() : T3SortState(true) {}

  // The items, owned. Items() is nullptr for a bad index; Delete and
  // Exchange ignore bad indices; Insert clamps its index into [0, Count].
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  Item* Items(int32_t index) const { return IndexOK(index) ? items_[At(index)].get() : nullptr; }
  int32_t Add(std::unique_ptr<Item> item);
  void Insert(int32_t index, std::unique_ptr<Item> item);
  void Delete(int32_t index);
  std::unique_ptr<Item> Extract(int32_t index);  // removes without freeing; nullptr if bad
  void Exchange(int32_t index1, int32_t index2);
  void Clear();

  // Captures the base item's key for `sortvar`; the base class does nothing.
  virtual void SetBase(Item* /*P*/, int32_t /*sortvar*/) {}

  // Sorts [start, finish] (clamped into the list) at the current level.
  template <typename Compare>
  void DoAPrivateSort(Compare&& compare, int32_t sortvar, int32_t start, int32_t finish);

  // Entry points: the range forms clamp start up to 0 and finish down to
  // Count-1; the others sort the whole list.
  template <typename Compare>
  void DoASingleSort(Compare&& compare, int32_t sortvar, int32_t start, int32_t finish);
  template <typename Compare>
  void DoASingleSort(Compare&& compare, int32_t sortvar) {
    DoASingleSort(compare, sortvar, 0, Count() - 1);
  }
  template <typename Compare>
  void DoADoubleSort(Compare&& compare, int32_t SortVarFirst, int32_t SortVarSecond, int32_t start,
                     int32_t finish);
  template <typename Compare>
  void DoADoubleSort(Compare&& compare, int32_t SortVarFirst, int32_t SortVarSecond) {
    DoADoubleSort(compare, SortVarFirst, SortVarSecond, 0, Count() - 1);
  }
  template <typename Compare>
  void DoATrebleSort(Compare&& compare, int32_t SortVarFirst, int32_t SortVarSecond,
                     int32_t SortVarThird, int32_t start, int32_t finish);
  template <typename Compare>
  void DoATrebleSort(Compare&& compare, int32_t SortVarFirst, int32_t SortVarSecond,
                     int32_t SortVarThird) {
    DoATrebleSort(compare, SortVarFirst, SortVarSecond, SortVarThird, 0, Count() - 1);
  }

 protected:
  explicit T3SortYieldingList(bool yielding) : T3SortState(yielding) {}

 private:
  static size_t At(int32_t index) { return static_cast<size_t>(index); }
  bool IndexOK(int32_t index) const { return index >= 0 && index < Count(); }
  bool Clamp(int32_t& start, int32_t& finish) const;
  // Sorts on `next_var` at `next_level` each run of at least two items
  // equal on `scan_var`, then calls then(run_start, run_end).
  template <typename Compare, typename Then>
  void SortRuns(Compare& compare, Tsort_num scan_level, int32_t scan_var, Tsort_num next_level,
                int32_t next_var, int32_t start, int32_t finish, Then then);

  std::vector<std::unique_ptr<Item>> items_;
};

// Sorts as T3SortYieldingList with the yield hook cleared, so that nothing
// else runs while it sorts.
template <typename Item>
class T3SortNonYieldingList : public T3SortYieldingList<Item> {
 public:
  T3SortNonYieldingList() : T3SortYieldingList<Item>(false) {}
};

// Implementation.

template <typename Item>
int32_t T3SortYieldingList<Item>::Add(std::unique_ptr<Item> item) {
  items_.push_back(std::move(item));
  return Count() - 1;
}

template <typename Item>
void T3SortYieldingList<Item>::Insert(int32_t index, std::unique_ptr<Item> item) {
  CheckNotSorting();
  index = index < 0 ? 0 : (index > Count() ? Count() : index);
  items_.insert(items_.begin() + index, std::move(item));
}

template <typename Item>
void T3SortYieldingList<Item>::Delete(int32_t index) {
  CheckNotSorting();
  if (IndexOK(index)) items_.erase(items_.begin() + index);
}

template <typename Item>
std::unique_ptr<Item> T3SortYieldingList<Item>::Extract(int32_t index) {
  CheckNotSorting();
  if (!IndexOK(index)) return nullptr;
  std::unique_ptr<Item> item = std::move(items_[At(index)]);
  items_.erase(items_.begin() + index);
  return item;
}

template <typename Item>
void T3SortYieldingList<Item>::Exchange(int32_t index1, int32_t index2) {
  if (IndexOK(index1) && IndexOK(index2)) items_[At(index1)].swap(items_[At(index2)]);
}

template <typename Item>
void T3SortYieldingList<Item>::Clear() {
  CheckNotSorting();
  items_.clear();
}

template <typename Item>
bool T3SortYieldingList<Item>::Clamp(int32_t& start, int32_t& finish) const {
  if (start < 0) start = 0;
  if (finish > Count() - 1) finish = Count() - 1;
  return start < finish;
}

template <typename Item>
template <typename Compare>
void T3SortYieldingList<Item>::DoAPrivateSort(Compare&& compare, int32_t sortvar, int32_t start,
                                              int32_t finish) {
  sorted_ = true;
  current_sort_rec_.current_sort_var = sortvar;
  if (!Clamp(start, finish)) return;
  auto set_pivot = [&](int32_t p) {
    Mykpsmall::MyYieldProcess();
    base_itemnum_ = p;
    SetBase(items_[At(p)].get(), sortvar);
  };
  auto exchange = [this](int32_t i, int32_t j) { items_[At(i)].swap(items_[At(j)]); };
  if (fAscending_[current_sort_rec_.current_sort_doing]) {
    auto below_base_first = [&](int32_t i, int32_t) -> int32_t {
      comparison_itemnum_ = i;
      return compare(items_[At(i)].get());
    };
    Platform::QuickSort(start, finish, set_pivot, below_base_first, exchange);
  } else {
    auto above_base_first = [&](int32_t i, int32_t) -> int32_t {
      comparison_itemnum_ = i;
      const int32_t c = compare(items_[At(i)].get());
      return c > 0 ? -1 : (c < 0 ? 1 : 0);
    };
    Platform::QuickSort(start, finish, set_pivot, above_base_first, exchange);
  }
}

template <typename Item>
template <typename Compare, typename Then>
void T3SortYieldingList<Item>::SortRuns(Compare& compare, Tsort_num scan_level, int32_t scan_var,
                                        Tsort_num next_level, int32_t next_var, int32_t start,
                                        int32_t finish, Then then) {
  int32_t c = start;
  while (c < finish) {
    current_sort_rec_ = {scan_level, scan_var};
    base_itemnum_ = c;
    SetBase(items_[At(c)].get(), scan_var);
    int32_t last = c;
    while (last < finish) {
      comparison_itemnum_ = last + 1;
      if (compare(items_[At(last + 1)].get()) != 0) break;
      ++last;
    }
    if (last > c) {
      current_sort_rec_ = {next_level, next_var};
      DoAPrivateSort(compare, next_var, c, last);
      then(c, last);
    }
    c = last + 1;
  }
  current_sort_rec_ = {scan_level, scan_var};
}

template <typename Item>
template <typename Compare>
void T3SortYieldingList<Item>::DoASingleSort(Compare&& compare, int32_t sortvar, int32_t start,
                                             int32_t finish) {
  SortRun run(*this, sortvar);
  if (!run.Active() || !Clamp(start, finish)) return;
  DoAPrivateSort(compare, sortvar, start, finish);
}

template <typename Item>
template <typename Compare>
void T3SortYieldingList<Item>::DoADoubleSort(Compare&& compare, int32_t SortVarFirst,
                                             int32_t SortVarSecond, int32_t start, int32_t finish) {
  SortRun run(*this, SortVarFirst);
  if (!run.Active() || !Clamp(start, finish)) return;
  DoAPrivateSort(compare, SortVarFirst, start, finish);
  if (SortVarFirst == SortVarSecond) return;
  SortRuns(compare, sort_first_sort, SortVarFirst, sort_second_sort, SortVarSecond, start, finish,
           [](int32_t, int32_t) {});
}

template <typename Item>
template <typename Compare>
void T3SortYieldingList<Item>::DoATrebleSort(Compare&& compare, int32_t SortVarFirst,
                                             int32_t SortVarSecond, int32_t SortVarThird,
                                             int32_t start, int32_t finish) {
  SortRun run(*this, SortVarFirst);
  if (!run.Active() || !Clamp(start, finish)) return;
  DoAPrivateSort(compare, SortVarFirst, start, finish);
  auto no_further_level = [](int32_t, int32_t) {};
  if (SortVarFirst != SortVarSecond) {
    auto third_level = [&](int32_t run_start, int32_t run_end) {
      if (SortVarSecond == SortVarThird) return;
      SortRuns(compare, sort_second_sort, SortVarSecond, sort_third_sort, SortVarThird, run_start,
               run_end, no_further_level);
    };
    SortRuns(compare, sort_first_sort, SortVarFirst, sort_second_sort, SortVarSecond, start, finish,
             third_level);
  } else if (SortVarSecond != SortVarThird) {
    SortRuns(compare, sort_second_sort, SortVarSecond, sort_third_sort, SortVarThird, start, finish,
             no_further_level);
  }
}

}  // namespace Sortablelists
