// The length-prefixed 8-bit string that stored settings records carry for
// the extra lower-case and upper-case letters of a code page beyond ASCII
// (two of them, parallel: the same position holds a letter's two forms).
//
// Byte format: one length byte, then 128 character bytes; byte alignment, so
// it can sit at any offset of a stored record. A length byte read from a file
// may exceed the capacity; readers go through Length(), which clamps it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace Bare_assemb_types {

struct ANSILower_or_upperStr_type {
  static constexpr int kCapacity = 128;

  uint8_t length = 0;
  std::array<char, kCapacity> chars = {};

  // The number of characters in use, never more than the capacity.
  constexpr int Length() const { return length < kCapacity ? length : kCapacity; }
  constexpr std::string_view View() const { return {chars.data(), size_t(Length())}; }
  // Keeps the first kCapacity characters of text.
  constexpr void Assign(std::string_view text) {
    length = uint8_t(text.size() < size_t(kCapacity) ? text.size() : size_t(kCapacity));
    chars = {};
    for (int i = 0; i < length; ++i) chars[i] = text[i];
  }
};

static_assert(sizeof(ANSILower_or_upperStr_type) == 129);
static_assert(alignof(ANSILower_or_upperStr_type) == 1);
static_assert(std::is_standard_layout_v<ANSILower_or_upperStr_type> &&
              std::is_trivially_copyable_v<ANSILower_or_upperStr_type>);

}  // namespace Bare_assemb_types
