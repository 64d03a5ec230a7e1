/*
 * Out-of-line members of T3SortState: setting and flipping the direction flags, sign reversal for
 * descending comparisons, the busy check, and SortRun, which marks the state busy for one sort
 * entry point. On destruction SortRun puts back the yield hook and resets the sort record to the
 * first level.
 */
#include "containers/Sortablelists.h"

namespace Sortablelists {

ESortBusy::ESortBusy() : Platform::Exception("list is busy sorting") {}

void T3SortState::SetAscending(bool first_sort, bool second_sort, bool third_sort) {
  fAscending_ = {first_sort, second_sort, third_sort};
}

void T3SortState::SetSortToAscend(Tsort_num srt, bool Value) { fAscending_[srt] = Value; }

bool T3SortState::ToggledMainSortAscending() {
  fAscending_[sort_first_sort] = !fAscending_[sort_first_sort];
  return fAscending_[sort_first_sort];
}

int32_t T3SortState::AscendingSwapped(int32_t comparison) const {
  if (!fAscending_[current_sort_rec_.current_sort_doing]) return comparison;
  // Negating INT32_MIN would overflow, so it maps to 1, which keeps only the reversed sign.
  if (comparison == INT32_MIN) return 1;
  return -comparison;
}

void T3SortState::CheckNotSorting() const {
  if (BusySorting_) throw ESortBusy();
}

T3SortState::SortRun::SortRun(T3SortState& state, int32_t first_var)
    : state_(state), first_var_(first_var), active_(!state.BusySorting_) {
  // A nested run, started from a comparison or a yield, leaves the state as it is, and its
  // destructor must leave it alone too.
  if (!active_) return;
  state_.BusySorting_ = true;
  state_.current_sort_rec_ = {sort_first_sort, first_var};
  if (!state_.yielding_) saved_hook_ = std::exchange(Mykpsmall::AYieldProcessProc, nullptr);
}

T3SortState::SortRun::~SortRun() {
  if (!active_) return;
  if (!state_.yielding_) Mykpsmall::AYieldProcessProc = std::move(saved_hook_);
  state_.current_sort_rec_ = {sort_first_sort, first_var_};
  state_.BusySorting_ = false;
}

}  // namespace Sortablelists
