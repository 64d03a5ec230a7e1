/*
 * Fills and reads fixed UTF-16 text fields, and moves raw bytes between records and a stream;
 * ReadRecord and WriteRecord build on the byte helpers, which succeed only when the stream moved
 * every requested byte.
 */
#include "settings/Wdef_storage.h"

#include <algorithm>

namespace Wdef {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

void SetFixedText(std::span<char16_t> field, std::u16string_view text) {
  std::fill(field.begin(), field.end(), u'\0');
  // Without this return, field.size() - 1 would wrap around for a zero-length field.
  if (field.empty()) return;
  // One unit is kept for the terminating zero: a 5-unit field given "abcdef" receives "abcd".
  size_t count = std::min(text.size(), field.size() - 1);
  // A pair cut in half would leave a lone surrogate in the stored text.
  if (count < text.size() && count > 0 && IsHighSurrogate(text[count - 1])) --count;
  std::copy_n(text.begin(), count, field.begin());
}

std::u16string GetFixedText(std::span<const char16_t> field) {
  // A field holding no zero yields all of its units.
  const auto end = std::find(field.begin(), field.end(), u'\0');
  return std::u16string(field.begin(), end);
}

bool ReadBytes(Platform::TStream& stream, void* buffer, size_t count) {
  return stream.Read(buffer, count) == count;
}

bool WriteBytes(Platform::TStream& stream, const void* buffer, size_t count) {
  return stream.Write(buffer, count) == count;
}

}  // namespace Wdef
