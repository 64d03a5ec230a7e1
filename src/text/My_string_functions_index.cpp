#include "text/My_string_functions_index.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace My_string_functions::internal {

namespace {

size_t HashOf(std::u16string_view key) { return std::hash<std::u16string_view>{}(key); }

}  // namespace

size_t StringIndex::SlotOf(std::u16string_view key, size_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const uint32_t entry = slots_[slot];
    if (entry == 0) return slot;
    if (hashes_[entry - 1] == hash && Key(entry - 1) == key) return slot;
  }
}

void StringIndex::Grow() {
  std::vector<uint32_t> slots(std::max<size_t>(64, slots_.size() * 2), 0);
  const size_t mask = slots.size() - 1;
  for (size_t number = 0; number < hashes_.size(); ++number) {
    size_t slot = hashes_[number] & mask;
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = static_cast<uint32_t>(number + 1);
  }
  slots_ = std::move(slots);
}

int32_t StringIndex::Find(std::u16string_view key) const {
  if (slots_.empty()) return kAbsent;
  const uint32_t entry = slots_[SlotOf(key, HashOf(key))];
  return entry == 0 ? kAbsent : static_cast<int32_t>(entry - 1);
}

int32_t StringIndex::FindOrAdd(std::u16string_view key, bool& added) {
  if ((hashes_.size() + 1) * 2 > slots_.size()) Grow();  // at most half full
  const size_t hash = HashOf(key);
  const size_t slot = SlotOf(key, hash);
  added = slots_[slot] == 0;
  if (!added) return static_cast<int32_t>(slots_[slot] - 1);
  keys_.append(key);
  offsets_.push_back(keys_.size());
  hashes_.push_back(hash);
  slots_[slot] = static_cast<uint32_t>(hashes_.size());
  return static_cast<int32_t>(hashes_.size() - 1);
}

void StringIndex::Clear() {
  keys_.clear();
  offsets_.assign(1, 0);
  hashes_.clear();
  slots_.clear();
}

std::vector<uint32_t> StringIndex::AscendingOrder() const {
  std::vector<uint32_t> order(Size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return Key(a) < Key(b); });
  return order;
}

bool StringCounter::Increment(std::u16string_view key) {
  bool added = false;
  const int32_t number = index_.FindOrAdd(key, added);
  if (added) {
    frequencies_.push_back(1);
  } else {
    ++frequencies_[static_cast<size_t>(number)];
  }
  return added;
}

int32_t StringCounter::FrequencyOf(std::u16string_view key) const {
  const int32_t number = index_.Find(key);
  return number == StringIndex::kAbsent ? 0 : frequencies_[static_cast<size_t>(number)];
}

std::vector<uint32_t> StringCounter::FrequencyOrder() const {
  std::vector<uint32_t> order(Size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
    if (frequencies_[a] != frequencies_[b]) return frequencies_[a] > frequencies_[b];
    return Key(a) < Key(b);
  });
  return order;
}

}  // namespace My_string_functions::internal
