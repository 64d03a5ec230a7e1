// A set of enumeration values stored as a bit mask of a fixed number of
// bytes: bit n of the mask (byte n / 8, bit n % 8) stands for the value with
// ordinal n. Standard-layout and trivially copyable, so a set can sit inside
// a stored record and be written byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace Platform {

template <typename E, size_t Bytes>
class EnumSet {
 public:
  constexpr EnumSet() = default;
  constexpr EnumSet(std::initializer_list<E> values) {
    for (E v : values) Include(v);
  }

  constexpr bool Contains(E v) const {
    const size_t n = Ordinal(v);
    return n < kBits && (bits_[n / 8] >> (n % 8)) & 1;
  }
  // Values beyond the set's width are ignored.
  constexpr void Include(E v) {
    const size_t n = Ordinal(v);
    if (n < kBits) bits_[n / 8] = static_cast<uint8_t>(bits_[n / 8] | (1u << (n % 8)));
  }
  constexpr void Exclude(E v) {
    const size_t n = Ordinal(v);
    if (n < kBits) bits_[n / 8] = static_cast<uint8_t>(bits_[n / 8] & ~(1u << (n % 8)));
  }
  constexpr void Set(E v, bool present) { present ? Include(v) : Exclude(v); }
  constexpr void Clear() {
    for (auto& b : bits_) b = 0;
  }
  constexpr bool Empty() const {
    for (auto b : bits_)
      if (b != 0) return false;
    return true;
  }

  // The stored mask, little-endian (byte 0 holds values 0 to 7).
  constexpr uint64_t Mask() const {
    uint64_t m = 0;
    for (size_t i = 0; i < Bytes && i < 8; ++i) m |= uint64_t{bits_[i]} << (8 * i);
    return m;
  }
  static constexpr EnumSet FromMask(uint64_t m) {
    EnumSet s;
    for (size_t i = 0; i < Bytes && i < 8; ++i) s.bits_[i] = static_cast<uint8_t>(m >> (8 * i));
    return s;
  }

  friend constexpr bool operator==(const EnumSet& a, const EnumSet& b) {
    for (size_t i = 0; i < Bytes; ++i)
      if (a.bits_[i] != b.bits_[i]) return false;
    return true;
  }
  friend constexpr EnumSet operator|(EnumSet a, const EnumSet& b) {
    for (size_t i = 0; i < Bytes; ++i) a.bits_[i] = static_cast<uint8_t>(a.bits_[i] | b.bits_[i]);
    return a;
  }
  friend constexpr EnumSet operator&(EnumSet a, const EnumSet& b) {
    for (size_t i = 0; i < Bytes; ++i) a.bits_[i] = static_cast<uint8_t>(a.bits_[i] & b.bits_[i]);
    return a;
  }

 private:
  static constexpr size_t kBits = Bytes * 8;
  static constexpr size_t Ordinal(E v) { return static_cast<size_t>(v); }

  uint8_t bits_[Bytes] = {};
};

}  // namespace Platform
