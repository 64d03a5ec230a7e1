// RGBA bitmaps: a width, a height and one 32-bit pixel 0xAARRGGBB (straight,
// not premultiplied, alpha) per position, row by row from the top. A new or
// resized bitmap is fully transparent. PNG images are read and written with
// libpng; a PNG read distrusts its header: images wider or taller than
// the caller allows (at most kMaxPngSide), damaged data and truncated files
// are refused whole, the size before any pixel is decoded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class TBitmap {
 public:
  static constexpr int32_t kMaxPngSide = 4096;

  TBitmap() = default;
  TBitmap(int32_t width, int32_t height) { SetSize(width, height); }

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // Negative sizes count as 0. Clears every pixel to transparent.
  void SetSize(int32_t width, int32_t height);

  // Pixels; reading outside gives 0, writing outside does nothing.
  uint32_t Pixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, uint32_t argb);
  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  std::vector<uint32_t>& Pixels() { return pixels_; }
  // Fills every pixel of a rectangle (clipped to the bitmap).
  void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t argb);

  // PNG. LoadFromPng leaves the bitmap unchanged when it fails.
  bool LoadFromPng(std::string_view bytes, int32_t max_side = kMaxPngSide);
  std::string SaveToPng() const;  // empty for an empty bitmap
  bool SaveToPngFile(const std::u16string& file_name) const;

  friend bool operator==(const TBitmap&, const TBitmap&) = default;

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint32_t> pixels_;
};

// A colour 0x00BBGGRR as an opaque pixel, and back.
uint32_t OpaquePixel(int32_t colour);
int32_t ColourOfPixel(uint32_t argb);

}  // namespace Platform
