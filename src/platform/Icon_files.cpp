/*
 * Reads icon files from raw bytes. IconDirectory lists the directory entries, DecodeIconImage cuts
 * one entry's bytes out of the file and decodes them as PNG or as a DIB, and IconImageOfSize
 * combines the two to pick an image by its pixel size. Each step checks its bounds against the
 * bytes it was given before reading. A decoded image is kept only when its size matches what its
 * entry states.
 */
#include "platform/Icon_files.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

template <typename T>
T Load(std::string_view bytes, size_t at) {
  T value;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

int32_t EntrySide(uint8_t byte) { return byte == 0 ? 256 : byte; }

// DIB images: BITMAPINFOHEADER, palette, colour rows, AND mask rows (both
// bottom-up, rows padded to four bytes).
constexpr size_t kInfoHeaderSize = 40;

// Decodes uncompressed 1, 4, 8, 24 and 32-bit DIBs into opaque-or-transparent pixels. It fails,
// leaving image untouched, when the header, the palette or the colour rows do not fit in dib.
bool DecodeDib(std::string_view dib, TBitmap& image) {
  if (dib.size() < kInfoHeaderSize) return false;
  const uint32_t header_size = Load<uint32_t>(dib, 0);
  const int32_t width = Load<int32_t>(dib, 4);
  const int32_t double_height = Load<int32_t>(dib, 8);
  const uint16_t bits = Load<uint16_t>(dib, 14);
  const uint32_t compression = Load<uint32_t>(dib, 16);
  const uint32_t colours_used = Load<uint32_t>(dib, 32);
  if (header_size < kInfoHeaderSize || header_size > dib.size() || compression != 0 || width <= 0 ||
      width > 256 || double_height <= 0 || double_height > 512 || double_height % 2 != 0) {
    return false;
  }
  // The stored height counts the colour rows and the mask rows together, hence the halving.
  const int32_t height = double_height / 2;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  // With colours_used 0 the palette is full: 4 bits gives 1 << 4 = 16 entries of 4 bytes each.
  const uint64_t palette_count =
      bits <= 8 ? (colours_used == 0 ? uint64_t{1} << bits : colours_used) : 0;
  if (palette_count > 256) return false;
  const uint64_t palette_at = header_size;
  // Rows are padded to whole 32-bit words. Width 10 at 24 bits gives (240 + 31) / 32 * 4 = 32
  // bytes, and a 1-bit mask row of that width takes 4.
  const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  const uint64_t rows_at = palette_at + palette_count * 4;
  const uint64_t mask_stride = (static_cast<uint64_t>(width) + 31) / 32 * 4;
  const uint64_t mask_at = rows_at + stride * height;
  if (mask_at > dib.size()) return false;
  // Some writers leave out the mask of a 32-bit image; its alpha then rules.
  const bool has_mask = mask_at + mask_stride * height <= dib.size();
  if (!has_mask && bits != 32) return false;
  auto palette = [&](uint32_t index) -> uint32_t {
    if (index >= palette_count) return 0xFF000000;
    return 0xFF000000 | (Load<uint32_t>(dib, palette_at + index * 4) & 0x00FFFFFF);
  };
  TBitmap out(width, height);
  bool any_alpha = false;
  for (int32_t y = 0; y < height; ++y) {
    const uint64_t row = rows_at + stride * (height - 1 - y);
    for (int32_t x = 0; x < width; ++x) {
      uint32_t pixel = 0;
      if (bits == 32) {
        pixel = Load<uint32_t>(dib, row + x * 4);
        any_alpha = any_alpha || (pixel >> 24) != 0;
      } else if (bits == 24) {
        pixel = 0xFF000000 | static_cast<uint8_t>(dib[row + x * 3]) |
                (static_cast<uint8_t>(dib[row + x * 3 + 1]) << 8) |
                (static_cast<uint8_t>(dib[row + x * 3 + 2]) << 16);
      } else {
        // Packed pixels sit high bits first. At 4 bits, x = 3 starts at bit 12, in the second
        // byte, shifted by 8 - 4 - 4 = 0 to keep its low nibble.
        const uint64_t bit = uint64_t{static_cast<uint32_t>(x)} * bits;
        const uint8_t byte = static_cast<uint8_t>(dib[row + bit / 8]);
        const uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        pixel = palette(index);
      }
      out.SetPixel(x, y, pixel);
    }
  }
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      uint32_t pixel = out.Pixel(x, y);
      // A 32-bit image whose alpha bytes are all zero is taken as opaque and shaped by its mask
      // instead.
      if (bits == 32 && !any_alpha) pixel |= 0xFF000000;
      if (has_mask) {
        const uint8_t byte =
            static_cast<uint8_t>(dib[mask_at + mask_stride * (height - 1 - y) + x / 8]);
        const bool transparent = (byte >> (7 - x % 8)) & 1;
        // A set mask bit clears the pixel, unless a 32-bit image carries its own alpha.
        if (transparent && (bits != 32 || !any_alpha)) pixel = 0;
      }
      out.SetPixel(x, y, pixel);
    }
  }
  image = std::move(out);
  return true;
}

}  // namespace

std::vector<TIconDirEntry> IconDirectory(std::string_view bytes) {
  std::vector<TIconDirEntry> entries;
  if (bytes.size() < 6 || Load<uint16_t>(bytes, 2) != 1) return entries;
  const uint16_t count = Load<uint16_t>(bytes, 4);
  // Stops at the count or at the end of the bytes: a 38-byte file (6 + 2 * 16) yields 2 entries
  // even when the count says 5.
  for (size_t i = 0; i < count && 6 + (i + 1) * sizeof(TIconDirEntry) <= bytes.size(); ++i) {
    entries.push_back(Load<TIconDirEntry>(bytes, 6 + i * sizeof(TIconDirEntry)));
  }
  return entries;
}

bool DecodeIconImage(std::string_view bytes, const TIconDirEntry& entry, TBitmap& image) {
  // After the first test, size minus offset cannot underflow, so comparing against it keeps offset
  // plus length from wrapping.
  if (entry.offset > bytes.size() || entry.bytes > bytes.size() - entry.offset) return false;
  const std::string_view data = bytes.substr(entry.offset, entry.bytes);
  TBitmap decoded;
  const bool ok =
      data.starts_with("\x89PNG") ? decoded.LoadFromPng(data, 256) : DecodeDib(data, decoded);
  if (!ok || decoded.Width() != EntrySide(entry.w) || decoded.Height() != EntrySide(entry.h)) {
    return false;
  }
  image = std::move(decoded);
  return true;
}

bool IconImageOfSize(std::string_view bytes, int32_t size, TBitmap& image) {
  std::vector<TIconDirEntry> entries = IconDirectory(bytes);
  // A stable sort on bitcount, deepest first, keeps file order among equal depths, so the first
  // matching entry that decodes wins.
  std::stable_sort(
      entries.begin(), entries.end(),
      [](const TIconDirEntry& a, const TIconDirEntry& b) { return a.bitcount > b.bitcount; });
  for (const TIconDirEntry& entry : entries) {
    if (EntrySide(entry.w) == size && DecodeIconImage(bytes, entry, image)) return true;
  }
  return false;
}

}  // namespace Platform
