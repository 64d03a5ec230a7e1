// The building blocks of the stored settings records: a one-byte boolean,
// arrays indexed by an enumeration, 8-bit short strings, the in-memory slot
// of a field that is never stored, and the helpers that fill fixed text
// fields and read or write a whole record on a stream.
//
// Byte format of every block: little-endian, no padding of its own. A stored
// boolean is one byte, 0 or 1 when written and true for any non-zero byte
// when read. A short string is one length byte and N character bytes; a
// length byte above N (a damaged or hostile file) reads as N. A fixed text
// field of N UTF-16 units holds at most N - 1 units followed by zeros.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Streams.h"

namespace Wdef {

// A boolean as stored: one byte. Never a C++ bool over stored bytes, whose
// values other than 0 and 1 are undefined behaviour.
struct StoredBool {
  uint8_t value;

  constexpr operator bool() const { return value != 0; }
  constexpr StoredBool& operator=(bool b) {
    value = b ? 1 : 0;
    return *this;
  }
};
static_assert(sizeof(StoredBool) == 1 && std::is_trivially_copyable_v<StoredBool>);

// A number stored at an offset that its type's alignment does not allow
// (inside byte-packed records): kept as bytes, read and written by value, so
// that no misaligned reference to it can ever be formed.
template <typename T>
struct Unaligned {
  static_assert(std::is_trivially_copyable_v<T>);
  std::array<uint8_t, sizeof(T)> bytes;

  constexpr operator T() const { return std::bit_cast<T>(bytes); }
  constexpr Unaligned& operator=(T value) {
    bytes = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
    return *this;
  }
};

// A fixed array indexed by an enumeration whose ordinals run from 0 to N - 1.
// Requires: the index is a value of the enumeration below N.
template <typename E, typename T, size_t N>
struct EnumArray {
  std::array<T, N> items;

  constexpr T& operator[](E e) { return items[static_cast<size_t>(e)]; }
  constexpr const T& operator[](E e) const { return items[static_cast<size_t>(e)]; }
  static constexpr size_t size() { return N; }
};

// A length-prefixed 8-bit string of capacity N (N + 1 bytes).
template <size_t N>
struct ShortString {
  static_assert(N <= 255);
  static constexpr size_t kCapacity = N;

  uint8_t length;
  std::array<char, N> chars;

  // The characters in use; a length byte above the capacity is clamped.
  constexpr size_t Length() const { return length < N ? length : N; }
  constexpr std::string_view View() const { return {chars.data(), Length()}; }
  // Zero-fills, then keeps the first N bytes of text.
  constexpr void Assign(std::string_view text) {
    chars = {};
    length = static_cast<uint8_t>(text.size() < N ? text.size() : N);
    for (size_t i = 0; i < length; ++i) chars[i] = text[i];
  }
};

// The 4-byte place of a field that exists only in the running program (a
// string, a list, a reference). The real value lives beside the record; the
// slot is zero in records built here, and whatever a file holds there (old
// releases stored addresses) is carried along but never interpreted.
struct InMemorySlot {
  std::array<uint8_t, 4> unused;
};
static_assert(sizeof(InMemorySlot) == 4 && alignof(InMemorySlot) == 1);

// Fixed text fields. Set zero-fills the field and copies at most
// field.size() - 1 units of text, never leaving half of a surrogate pair at
// the cut; Get reads to the first zero or to the end of the field.
void SetFixedText(std::span<char16_t> field, std::u16string_view text);
std::u16string GetFixedText(std::span<const char16_t> field);

// Zero-fills any record: every byte, padding included.
template <typename Rec>
void ZeroFill(Rec& rec) {
  static_assert(std::is_trivially_copyable_v<Rec>);
  std::memset(static_cast<void*>(&rec), 0, sizeof(Rec));
}

// Corrections that a record type applies after every read, whatever was
// stored (stored colour sets that hide their text, derived flags). Record
// types that need one declare an overload of AfterRead beside themselves.
template <typename Rec>
void AfterRead(Rec&) {}

// Whole records on a stream. ReadRecord zero-fills rec, reads sizeof(rec)
// bytes into it and applies the record's AfterRead correction; true only when
// every byte arrived (a short read keeps the bytes that did). WriteRecord
// writes the bytes as they stand; true only when all were written. The
// stream's own exceptions pass to the caller.
bool ReadBytes(Platform::TStream& stream, void* buffer, size_t count);
bool WriteBytes(Platform::TStream& stream, const void* buffer, size_t count);

template <typename Rec>
bool ReadRecord(Platform::TStream& stream, Rec& rec) {
  static_assert(std::is_trivially_copyable_v<Rec> && std::is_standard_layout_v<Rec>);
  ZeroFill(rec);
  const bool complete = ReadBytes(stream, &rec, sizeof(Rec));
  AfterRead(rec);
  return complete;
}

template <typename Rec>
bool WriteRecord(Platform::TStream& stream, const Rec& rec) {
  static_assert(std::is_trivially_copyable_v<Rec> && std::is_standard_layout_v<Rec>);
  return WriteBytes(stream, &rec, sizeof(Rec));
}

}  // namespace Wdef
