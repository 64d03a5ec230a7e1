// Bytes as files and streams store them: little-endian integers, UTF-16LE
// text, and the contents of a memory stream.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Streams.h"

namespace vt7_test {

using Bytes = std::vector<uint8_t>;

inline Bytes Le32(int32_t v) {
  Bytes b(4);
  const uint32_t u = static_cast<uint32_t>(v);
  for (int k = 0; k < 4; ++k) b[size_t(k)] = uint8_t(u >> (8 * k));
  return b;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline Bytes BytesOf(Platform::TMemoryStream& s) {
  return Bytes(s.Memory(), s.Memory() + s.Size());
}

inline std::string Utf16LE(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

}  // namespace vt7_test
