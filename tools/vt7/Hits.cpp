/*
 * Orders hits for THitList's sort, by position or on up to three keys. The sort sets a base hit
 * with SetBase and compares each holder with it through CompareWithBase. The current sort record
 * tells which key level is being compared.
 */
#include "Hits.h"

namespace vt7 {

namespace {

// Folds a 64-bit difference to -1, 0 or 1, so it fits the int32 result without overflow.
int32_t Sign(int64_t x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }

}  // namespace

int32_t ComparePositions(const THit& a, const THit& b) {
  // Compares file index, then offset, then search number. Widening to 64 bits before subtracting
  // keeps the difference exact: file 2 against 5 gives -1.
  if (a.file_index != b.file_index) return Sign(int64_t(a.file_index) - b.file_index);
  if (a.offset != b.offset) return Sign(a.offset - b.offset);
  return Sign(int64_t(a.search_number) - b.search_number);
}

THitList::THitList(const THitTexts& texts, std::vector<TSortKey> keys)
    : texts_(texts), keys_(std::move(keys)) {
  // No keys means ascending position; SetAscending gets false for levels beyond the keys given.
  if (keys_.empty()) keys_.push_back({TSortKey::kPosition, 0, false});
  SetAscending(!keys_[0].descending, keys_.size() > 1 && !keys_[1].descending,
               keys_.size() > 2 && !keys_[2].descending);
}

void THitList::SetBase(THitHolder* P, int32_t /*SortVar*/) { base_ = P; }

int32_t THitList::CompareWithBase(const THitHolder* a) const {
  const int32_t level = current_sort_rec().current_sort_var;
  const TSortKey& key = keys_[size_t(level)];
  const THit& x = a->hit;
  const THit& base = base_->hit;
  int32_t c = 0;
  switch (key.kind) {
    case TSortKey::kFile:
      c = Sign(int64_t(x.file_index) - base.file_index);
      break;
    case TSortKey::kPosition:
      c = ComparePositions(x, base);
      break;
    default:  // the keys are stored folded, so a plain comparison orders them
      c = Sign(texts_.Key(x, level).compare(texts_.Key(base, level)));
      break;
  }
  // The last level breaks ties by position.
  if (c == 0 && size_t(level) + 1 == keys_.size()) c = ComparePositions(x, base);
  return c;
}

void THitList::SortOnKeys() {
  auto compare = [this](THitHolder* a) { return CompareWithBase(a); };
  // Makes one, two or three passes according to the key count; with more than three keys only the
  // first three are passed to the sort.
  switch (keys_.size()) {
    case 1:
      DoASingleSort(compare, 0);
      break;
    case 2:
      DoADoubleSort(compare, 0, 1);
      break;
    default:
      DoATrebleSort(compare, 0, 1, 2);
      break;
  }
}

}  // namespace vt7
