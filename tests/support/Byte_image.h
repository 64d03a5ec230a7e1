// Test fixtures laid out by hand: a zero-filled image of n bytes with
// little-endian numbers and text put at stated offsets. It knows nothing of
// the library's records, so an offset mistake in a record cannot be copied
// into the fixture that tests it. Also a stream that counts what its reader
// asked of it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/Streams.h"

namespace vt7_test {

class ByteImage {
 public:
  explicit ByteImage(size_t size) : bytes_(size, 0) {}

  ByteImage& U8(size_t at, uint8_t v) { return Raw(at, &v, 1); }
  ByteImage& I16(size_t at, int16_t v) { return Raw(at, &v, 2); }
  ByteImage& I32(size_t at, int32_t v) { return Raw(at, &v, 4); }
  ByteImage& I64(size_t at, int64_t v) { return Raw(at, &v, 8); }
  ByteImage& F32(size_t at, float v) { return Raw(at, &v, 4); }
  ByteImage& F64(size_t at, double v) { return Raw(at, &v, 8); }
  // 8-bit bytes as they stand, and a short string (length byte first).
  ByteImage& Bytes(size_t at, std::string_view b) { return Raw(at, b.data(), b.size()); }
  ByteImage& Short(size_t at, std::string_view b) {
    U8(at, static_cast<uint8_t>(b.size()));
    return Bytes(at + 1, b);
  }
  // UTF-16LE units, no terminator.
  ByteImage& Wide(size_t at, std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) I16(at + 2 * i, static_cast<int16_t>(text[i]));
    return *this;
  }
  // Another image's bytes at an offset.
  ByteImage& Image(size_t at, const ByteImage& other) {
    return Raw(at, other.bytes_.data(), other.bytes_.size());
  }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  size_t size() const { return bytes_.size(); }

 private:
  ByteImage& Raw(size_t at, const void* p, size_t n) {
    std::memcpy(bytes_.data() + at, p, n);  // a fixture beyond its size is a test bug
    return *this;
  }
  std::vector<uint8_t> bytes_;
};

// A read-only stream over fixed bytes that counts its reads: how many bytes
// were delivered, and how many reads were asked for after one came back
// short (a reader that saw the end must stop asking).
class CountingStream : public Platform::TStream {
 public:
  explicit CountingStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  size_t Read(void* buffer, size_t count) override {
    if (saw_short_read_) ++reads_after_short_;
    const size_t left = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
    const size_t n = std::min(count, left);
    if (n > 0) std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    delivered_ += n;
    if (n < count) saw_short_read_ = true;
    return n;
  }
  size_t Write(const void*, size_t) override { return 0; }
  int64_t Seek(int64_t offset, Platform::TSeekOrigin origin) override {
    const int64_t base = origin == Platform::soBeginning ? 0
                         : origin == Platform::soCurrent ? static_cast<int64_t>(position_)
                                                         : static_cast<int64_t>(bytes_.size());
    if (base + offset < 0) return -1;
    position_ = static_cast<size_t>(base + offset);
    return base + offset;
  }
  int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }
  bool SetSize(int64_t) override { return false; }

  size_t delivered() const { return delivered_; }
  int reads_after_short() const { return reads_after_short_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
  size_t delivered_ = 0;
  bool saw_short_read_ = false;
  int reads_after_short_ = 0;
};

}  // namespace vt7_test
