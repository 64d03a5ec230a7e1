/*
 * Implements the hash tables declared in the header. StringTable stores each key once in one
 * shared buffer and finds it by linear probing over 16-byte slots. StringIndex uses the table's
 * 32-bit value as an entry number, and StringCounter uses it as a frequency. KeyOrder sorts items
 * taken from a table, reading their keys eight units at a time. BatchedCounter queues keys with
 * their hashes, prefetches, and then hands each key to StringCounter::Increment with the hash
 * already computed.
 */
#include "text/My_string_functions_index.h"

#include <algorithm>
#include <functional>

namespace My_string_functions::internal {

namespace {

// Units [from, from + 4) of s packed with the first in the top bits.
uint64_t Packed(std::u16string_view s, size_t from) {
  // Units past the end of s count as 0, so for s = u"ab" and from 0 the result is
  // 0x0061006200000000.
  uint64_t packed = 0;
  for (size_t i = from; i < from + 4; ++i) packed = packed << 16 | (i < s.size() ? s[i] : 0u);
  return packed;
}

// Loads the eight units of an item's key from unit `from` on.
void LoadUnits(const StringTable& table, KeyOrder::Item& item, size_t from) {
  const std::u16string_view s = table.Key(item.key);
  item.head = Packed(s, from);
  item.next = Packed(s, from + 4);
  // This needs from <= s.size(). It holds because the sort only goes deeper for keys with more
  // than eight units left. The cap of 9 makes every key that runs past this chunk compare alike on
  // length.
  item.left = static_cast<uint32_t>(std::min<size_t>(s.size() - from, 9));
}

bool UnitsBefore(const KeyOrder::Item& a, const KeyOrder::Item& b) {
  // Zero padding can't tell a real U+0000 from the end of the key, so left breaks the tie: u"ab"
  // (left 2) sorts before u"ab" followed by U+0000 (left 3).
  if (a.head != b.head) return a.head < b.head;
  if (a.next != b.next) return a.next < b.next;
  return a.left < b.left;
}

bool SameUnits(const KeyOrder::Item& a, const KeyOrder::Item& b) {
  return a.head == b.head && a.next == b.next && a.left == b.left;
}

}  // namespace

// StringTable

uint32_t StringTable::HashOf(std::u16string_view key) {
  const size_t h = std::hash<std::u16string_view>{}(key);
  return static_cast<uint32_t>(h ^ (h >> 32));
}

StringTable::KeyRef StringTable::RefOf(const Slot& slot) const {
  const uint64_t offset = slot.key >> 24;
  const auto length = static_cast<uint32_t>(slot.key & kLongLength);
  if (length < kLongLength) return {offset, length};
  // Lengths of kLongLength or more were recorded by PackedKey in long_keys_. Offsets only grow as
  // keys are appended, so that vector stays sorted and a binary search on the offset finds the
  // record.
  return *std::lower_bound(long_keys_.begin(), long_keys_.end(), offset,
                           [](const KeyRef& k, uint64_t o) { return k.offset < o; });
}

uint64_t StringTable::PackedKey(uint64_t offset, size_t length) {
  if (length >= kLongLength) {
    long_keys_.push_back({offset, static_cast<uint32_t>(length)});
    length = kLongLength;
  }
  return offset << 24 | length;
}

size_t StringTable::SlotOf(std::u16string_view key, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  const uint64_t packed_length = std::min<size_t>(key.size(), kLongLength);
  // slots_ has a power-of-two size, so masking wraps the probe. Probing ends at the key or at the
  // first free slot, and a free slot exists because FindOrAdd grows the table before it passes
  // three quarters full.
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const Slot& s = slots_[slot];
    if (s.key == kFree) return slot;
    // Hash and packed length are checked before the characters, so most mismatches never read the
    // buffer. Long keys all share the marker length and are told apart by the full comparison.
    if (s.hash == hash && (s.key & kLongLength) == packed_length && Key(RefOf(s)) == key)
      return slot;
  }
}

void StringTable::Grow() {
  // Doubling keeps the size a power of two, starting at 64. Slots are placed again from their
  // stored hash, so no key is re-read, and no equality test is needed because keys are distinct.
  std::vector<Slot> slots(std::max<size_t>(64, slots_.size() * 2));
  const size_t mask = slots.size() - 1;
  for (const Slot& s : slots_) {
    if (s.key == kFree) continue;
    size_t slot = s.hash & mask;
    while (slots[slot].key != kFree) slot = (slot + 1) & mask;
    slots[slot] = s;
  }
  slots_ = std::move(slots);
}

const int32_t* StringTable::Find(std::u16string_view key) const {
  if (slots_.empty()) return nullptr;
  const Slot& s = slots_[SlotOf(key, HashOf(key))];
  return s.key == kFree ? nullptr : &s.value;
}

StringTable::Entry StringTable::FindOrAdd(std::u16string_view key, uint32_t hash,
                                          int32_t new_value) {
  // Growing first keeps the table at most three quarters full: with 64 slots, adding a 49th key
  // grows it, since 49 * 4 = 196 > 192. An empty table grows to 64 here. Growing before SlotOf
  // also keeps the reference s valid.
  if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
  Slot& s = slots_[SlotOf(key, hash)];
  const bool added = s.key == kFree;
  if (added) {
    s.key = PackedKey(keys_.size(), key.size());
    s.hash = hash;
    s.value = new_value;
    keys_.append(key);
    ++size_;
  }
  // value refers into slots_, so the next insertion that grows the table invalidates it.
  return {s.value, RefOf(s), added};
}

void StringTable::Clear() {
  keys_.clear();
  slots_.clear();
  long_keys_.clear();
  size_ = 0;
}

// KeyOrder

void KeyOrder::SortAscending(const StringTable& table, std::vector<Item>& items) {
  // Ranges of items that agree on their first 8 x depth units, every one
  // with more units to come; kept on a stack rather than in recursion, as
  // keys may share very long beginnings.
  struct Range {
    size_t begin;
    size_t end;
    size_t depth;
  };
  // Each range is sorted on its current eight units. Every run of items that are equal on those
  // units and have more left is then pushed, to be sorted on the next eight. For example,
  // u"abcdefghX" and u"abcdefghY" tie at depth 0 with left 9 and are ordered at depth 1 by X and
  // Y.
  std::vector<Range> ranges = {{0, items.size(), 0}};
  while (!ranges.empty()) {
    const Range r = ranges.back();
    ranges.pop_back();
    const auto begin = items.begin() + static_cast<ptrdiff_t>(r.begin);
    const auto end = items.begin() + static_cast<ptrdiff_t>(r.end);
    for (auto it = begin; it != end; ++it) LoadUnits(table, *it, 8 * r.depth);
    std::sort(begin, end, [](const Item& a, const Item& b) { return UnitsBefore(a, b); });
    for (auto run = begin; run != end;) {
      auto run_end = run + 1;
      while (run_end != end && SameUnits(*run, *run_end)) ++run_end;
      // A run with left at most 8 is already fully compared: equal units and equal counts mean
      // equal keys.
      if (run_end - run > 1 && run->left > 8)
        ranges.push_back({static_cast<size_t>(run - items.begin()),
                          static_cast<size_t>(run_end - items.begin()), r.depth + 1});
      run = run_end;
    }
  }
}

void KeyOrder::SortByValueDescending(const StringTable& table, std::vector<Item>& items) {
  // Sorting by key first lets the stable sort by value leave equal values in ascending key order.
  SortAscending(table, items);
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.value > b.value; });
}

// StringIndex

int32_t StringIndex::Find(std::u16string_view key) const {
  const int32_t* number = table_.Find(key);
  return number == nullptr ? kAbsent : *number;
}

int32_t StringIndex::FindOrAdd(std::u16string_view key, bool& added) {
  // The new number is the count before the insert, so numbers stay dense and follow the order of
  // entry; numbered_ maps each number back to its key.
  const StringTable::Entry entry = table_.FindOrAdd(key, static_cast<int32_t>(numbered_.size()));
  added = entry.added;
  if (added) numbered_.push_back(entry.key);
  return entry.value;
}

// StringCounter

bool StringCounter::Increment(std::u16string_view key, uint32_t hash) {
  // An absent key enters with 0 and is then incremented like any other key, so it ends at 1.
  const StringTable::Entry entry = table_.FindOrAdd(key, hash, 0);
  ++entry.value;
  return entry.added;
}

int32_t StringCounter::FrequencyOf(std::u16string_view key) const {
  const int32_t* frequency = table_.Find(key);
  return frequency == nullptr ? 0 : *frequency;
}

std::vector<KeyOrder::Item> StringCounter::Items() const {
  std::vector<KeyOrder::Item> items;
  items.reserve(table_.Size());
  table_.ForEach([&](StringTable::KeyRef key, int32_t value) {
    KeyOrder::Item item;
    item.key = key;
    item.value = value;
    items.push_back(item);
  });
  return items;
}

std::vector<KeyOrder::Item> StringCounter::AscendingOrder() const {
  std::vector<KeyOrder::Item> items = Items();
  KeyOrder::SortAscending(table_, items);
  return items;
}

std::vector<KeyOrder::Item> StringCounter::FrequencyOrder() const {
  std::vector<KeyOrder::Item> items = Items();
  KeyOrder::SortByValueDescending(table_, items);
  return items;
}

// BatchedCounter

void BatchedCounter::Flush() {
  // Add already prefetched each slot. This pass fetches the characters those slots hold, so the
  // increments below tend to find both in cache.
  for (const Pending& p : pending_) counter_.PrefetchKey(p.hash);
  for (const Pending& p : pending_) {
    const std::u16string_view key = std::u16string_view(keys_).substr(p.offset, p.length);
    if (counter_.Increment(key, p.hash) && on_new_) on_new_(p.tag);
  }
  // Clearing both buffers restarts offsets at zero for the next batch. on_new_ has already heard
  // the tags of new keys, in the order they were added.
  pending_.clear();
  keys_.clear();
}

}  // namespace My_string_functions::internal
