// Hash indexes of strings for the word, sequence and sentence routines, so
// that a known word is found in constant time however long the text.
// Look-ups are exact, code unit by code unit. Each index keeps its own copy
// of every key, in one buffer, numbered 0, 1, 2, ... in order of entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace My_string_functions::internal {

class StringIndex {
 public:
  static constexpr int32_t kAbsent = -1;

  // The number of key, or kAbsent.
  int32_t Find(std::u16string_view key) const;
  // The number of key, entering it first when absent; `added` tells which.
  int32_t FindOrAdd(std::u16string_view key, bool& added);

  size_t Size() const { return hashes_.size(); }
  std::u16string_view Key(size_t number) const {
    return std::u16string_view(keys_).substr(offsets_[number],
                                             offsets_[number + 1] - offsets_[number]);
  }
  void Clear();

  // Key numbers in ascending code-unit order of their keys.
  std::vector<uint32_t> AscendingOrder() const;

 private:
  size_t SlotOf(std::u16string_view key, size_t hash) const;
  void Grow();

  std::u16string keys_;
  std::vector<size_t> offsets_{0};  // key n is keys_[offsets_[n], offsets_[n + 1])
  std::vector<size_t> hashes_;      // per key
  std::vector<uint32_t> slots_;     // open addressing: key number + 1, 0 when free
};

// Distinct strings with a frequency each.
class StringCounter {
 public:
  // Adds 1 to the frequency of key, entering it with 1 when absent; true
  // when it was absent.
  bool Increment(std::u16string_view key);
  int32_t FrequencyOf(std::u16string_view key) const;  // 0 when absent

  size_t Size() const { return index_.Size(); }
  std::u16string_view Key(size_t number) const { return index_.Key(number); }
  int32_t Frequency(size_t number) const { return frequencies_[number]; }

  std::vector<uint32_t> AscendingOrder() const { return index_.AscendingOrder(); }
  // Larger frequencies first; equal ones in ascending code-unit order.
  std::vector<uint32_t> FrequencyOrder() const;

 private:
  StringIndex index_;
  std::vector<int32_t> frequencies_;
};

}  // namespace My_string_functions::internal
