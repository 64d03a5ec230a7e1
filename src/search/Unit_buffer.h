// Growable arrays that keep their storage from text to text, and the pair
// of them that segmenting and searching work on: UTF-16 units with one
// character-type entry per unit, aligned, plus the padding entries the
// finder reads after the last unit.
//
// Nothing is zero-filled: a grown array holds whatever was there, so every
// caller writes what it reads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "search/Bare_assemb3_finder.h"

namespace Unit_buffer {

template <typename T>
class TGrowArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  T* data() const { return data_.get(); }
  size_t capacity() const { return capacity_; }
  // Makes room for n elements, keeping the first `keep`.
  void Reserve(size_t n, size_t keep) {
    if (n <= capacity_) return;
    const size_t grown = std::max(n, capacity_ + capacity_ / 2);
    auto bigger = std::make_unique_for_overwrite<T[]>(grown);
    if (keep > 0) std::memcpy(bigger.get(), data_.get(), keep * sizeof(T));
    data_ = std::move(bigger);
    capacity_ = grown;
  }

 private:
  std::unique_ptr<T[]> data_;
  size_t capacity_ = 0;
};

// Units and their types; size() units are valid, and room is kept for the
// finder's padding entries after them.
class TUnitBuffer {
 public:
  char16_t* units() const { return units_.data(); }
  uint16_t* types() const { return types_.data(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Room for n more units (and the padding after them).
  void Reserve(size_t n) {
    const size_t need = size_ + n + Bare_assemb3::kTypeArrayPadding;
    units_.Reserve(need, size_);
    types_.Reserve(need, size_);
  }
  void Append(char16_t unit, uint16_t type) {
    units_.data()[size_] = unit;
    types_.data()[size_] = type;
    ++size_;
  }
  // Requires: n <= size().
  void SetSize(size_t n) { size_ = n; }
  void Clear() { size_ = 0; }
  // Drops the first n units.
  void DropFront(size_t n) {
    n = std::min(n, size_);
    std::memmove(units(), units() + n, (size_ - n) * sizeof(char16_t));
    std::memmove(types(), types() + n, (size_ - n) * sizeof(uint16_t));
    size_ -= n;
  }

 private:
  TGrowArray<char16_t> units_;
  TGrowArray<uint16_t> types_;
  size_t size_ = 0;
};

}  // namespace Unit_buffer
