// Hash indexes of strings for the word, sequence and sentence routines, so
// that a known word is found in constant time however long the text.
// Look-ups are exact, code unit by code unit. Each index keeps its own copy
// of every key, in one buffer.
//
// The tables are open-addressed and at most three quarters full; a slot of
// 16 bytes holds the key's place in the buffer, its hash and its value, so
// that finding a key touches one slot and the key's characters, nothing
// else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace My_string_functions::internal {

// Keys with a 32-bit value each.
class StringTable {
 public:
  // Where a key's characters lie in the buffer.
  struct KeyRef {
    uint64_t offset = 0;
    uint32_t length = 0;
  };

  // A key found or entered, and its value; valid until the next insertion.
  struct Entry {
    int32_t& value;
    KeyRef key;
    bool added;
  };

  static uint32_t HashOf(std::u16string_view key);

  // The value of key, or nullptr.
  const int32_t* Find(std::u16string_view key) const;
  // The entry of key, entering key with new_value first when absent.
  Entry FindOrAdd(std::u16string_view key, int32_t new_value) {
    return FindOrAdd(key, HashOf(key), new_value);
  }
  // The same with the key's hash given (hash == HashOf(key)).
  Entry FindOrAdd(std::u16string_view key, uint32_t hash, int32_t new_value);
  // Asks the processor to fetch the slot where a key of this hash is looked
  // up first.
  void Prefetch(uint32_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  }
  // Then, once that slot has arrived, the characters of the key it holds
  // when the hashes agree.
  void PrefetchKey(uint32_t hash) const {
    if (slots_.empty()) return;
    const Slot& slot = slots_[hash & (slots_.size() - 1)];
    if (slot.key != kFree && slot.hash == hash) __builtin_prefetch(&keys_[slot.key >> 24]);
  }

  size_t Size() const { return size_; }
  std::u16string_view Key(KeyRef ref) const {
    return std::u16string_view(keys_).substr(ref.offset, ref.length);
  }
  // Calls visit(ref, value) for every key, in no particular order.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const Slot& slot : slots_)
      if (slot.key != kFree) visit(RefOf(slot), slot.value);
  }
  void Clear();

 private:
  // A slot's key: the offset in the buffer in the top 40 bits, the length
  // in the low 24; lengths from kLongLength up are kept in long_keys_.
  static constexpr uint64_t kFree = UINT64_MAX;
  static constexpr uint32_t kLongLength = (1u << 24) - 1;
  struct Slot {
    uint64_t key = kFree;
    uint32_t hash = 0;
    int32_t value = 0;
  };
  static_assert(sizeof(Slot) == 16);

  KeyRef RefOf(const Slot& slot) const;
  uint64_t PackedKey(uint64_t offset, size_t length);
  size_t SlotOf(std::u16string_view key, uint32_t hash) const;
  void Grow();

  std::u16string keys_;
  std::vector<Slot> slots_;
  std::vector<KeyRef> long_keys_;  // in order of offset
  size_t size_ = 0;
};

// Orders keys in ascending code-unit order, with few visits to their
// characters: keys are sorted eight units at a time, by those units packed
// into two integers and by how many units are left; only keys that agree on
// all of them, and go on, are read and sorted again on their next eight.
class KeyOrder {
 public:
  struct Item {
    StringTable::KeyRef key;
    int32_t value = 0;
    // Of the eight units being compared: the first four, the first in the
    // top bits and 0 past the end; the next four; the units left, up to 9
    // (more than eight).
    uint64_t head = 0;
    uint64_t next = 0;
    uint32_t left = 0;
  };
  // Ascending keys.
  static void SortAscending(const StringTable& table, std::vector<Item>& items);
  // Larger values first; equal values in ascending order of their keys.
  static void SortByValueDescending(const StringTable& table, std::vector<Item>& items);
};

// Distinct strings numbered 0, 1, 2, ... in order of entry.
class StringIndex {
 public:
  static constexpr int32_t kAbsent = -1;

  int32_t Find(std::u16string_view key) const;  // the number of key, or kAbsent
  // The number of key, entering it first when absent; `added` tells which.
  int32_t FindOrAdd(std::u16string_view key, bool& added);

  size_t Size() const { return numbered_.size(); }
  std::u16string_view Key(size_t number) const { return table_.Key(numbered_[number]); }

 private:
  StringTable table_;
  std::vector<StringTable::KeyRef> numbered_;
};

// Distinct strings with a frequency each.
class StringCounter {
 public:
  // Adds 1 to the frequency of key, entering it with 1 when absent; true
  // when it was absent.
  bool Increment(std::u16string_view key) { return Increment(key, StringTable::HashOf(key)); }
  bool Increment(std::u16string_view key, uint32_t hash);
  void Prefetch(uint32_t hash) const { table_.Prefetch(hash); }
  void PrefetchKey(uint32_t hash) const { table_.PrefetchKey(hash); }
  int32_t FrequencyOf(std::u16string_view key) const;  // 0 when absent

  size_t Size() const { return table_.Size(); }
  std::u16string_view Key(const KeyOrder::Item& item) const { return table_.Key(item.key); }
  // Every key with its frequency (the item's value), in ascending order of
  // the keys, or by frequency (larger first, equal ones ascending).
  std::vector<KeyOrder::Item> AscendingOrder() const;
  std::vector<KeyOrder::Item> FrequencyOrder() const;

 private:
  std::vector<KeyOrder::Item> Items() const;

  StringTable table_;
};

// Feeds a StringCounter in batches: keys wait until a batch is full, while
// the table slots they will look at are fetched; then the keys those slots
// hold are fetched, and only then is the batch counted, so that the waits
// for memory overlap when the table has outgrown the caches. on_new, when given, hears the tag of
// each key that was absent, in order of the keys. Flush before reading the counter.
class BatchedCounter {
 public:
  using NewKeyEvent = std::function<void(size_t tag)>;

  explicit BatchedCounter(StringCounter& counter, NewKeyEvent on_new = nullptr)
      : counter_(counter), on_new_(std::move(on_new)) {}

  void Add(std::u16string_view key, size_t tag) {
    const uint32_t hash = StringTable::HashOf(key);
    counter_.Prefetch(hash);
    pending_.push_back({keys_.size(), key.size(), hash, tag});
    keys_.append(key);
    if (pending_.size() == kBatch) Flush();
  }
  void Flush();

 private:
  static constexpr size_t kBatch = 32;
  struct Pending {
    size_t offset;
    size_t length;
    uint32_t hash;
    size_t tag;
  };

  StringCounter& counter_;
  NewKeyEvent on_new_;
  std::u16string keys_;
  std::vector<Pending> pending_;
};

}  // namespace My_string_functions::internal
