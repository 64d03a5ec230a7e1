/*
 * Implements TBitmap as a row-major vector of 0xAARRGGBB pixels, with bounds-checked access,
 * clipped rectangle fills and PNG reading and writing through libpng's simplified API. LoadFromPng
 * checks the header size against the limit before decoding. It decodes into a separate vector that
 * replaces pixels_ only on success, so a failed read leaves the bitmap as it was. SaveToPngFile
 * encodes in memory and then hands the bytes to ReplaceFileContents. OpaquePixel and ColourOfPixel
 * convert between 0x00BBGGRR colours and pixels by swapping the red and blue bytes.
 */
#include "platform/Bitmap.h"

#include <png.h>

#include <algorithm>

#include "platform/File_system.h"

namespace Platform {

// Size and pixels.

void TBitmap::SetSize(int32_t width, int32_t height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // A zero on either side makes both sides zero, so Empty() and an empty pixels_ agree. For
  // example, SetSize(5, 0) gives a 0×0 bitmap.
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  // The product is taken in size_t, so a large width times height does not overflow int32_t.
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
}

uint32_t TBitmap::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // Pixels are indexed as y * width + x. For example, (2, 1) in a bitmap 4 wide is element 6.
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void TBitmap::SetPixel(int32_t x, int32_t y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = argb;
}

void TBitmap::Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t argb) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  for (int32_t y = top; y < bottom; ++y) {
    // After clipping, right - left can be negative when left lies beyond the width. The max with 0
    // keeps the count from going negative, and a bottom at or above top runs no rows.
    std::fill_n(pixels_.begin() + static_cast<size_t>(y) * width_ + left, std::max(right - left, 0),
                argb);
  }
}

uint32_t OpaquePixel(int32_t colour) {
  const uint32_t c = static_cast<uint32_t>(colour);
  // This swaps the red and blue bytes and sets alpha to 0xFF. For example, colour 0x00112233
  // becomes pixel 0xFF332211.
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

int32_t ColourOfPixel(uint32_t argb) {
  // Alpha is dropped, so this inverts OpaquePixel exactly for opaque pixels.
  return static_cast<int32_t>(((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF));
}

// PNG, through libpng's simplified interface; BGRA in memory is 0xAARRGGBB
// on a little-endian machine.

bool TBitmap::LoadFromPng(std::string_view bytes, int32_t max_side) {
  // max_side is clamped to 0..kMaxPngSide. A max_side of 0 or less therefore refuses every image,
  // and no caller can go above kMaxPngSide.
  const auto limit = static_cast<png_uint_32>(std::clamp(max_side, 0, kMaxPngSide));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Only the header is read here, so the size check below runs before any pixel data is decoded.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  if (image.width == 0 || image.height == 0 || image.width > limit || image.height > limit) {
    png_image_free(&image);
    return false;
  }
  // In BGRA byte order, a little-endian uint32_t holds the value 0xAARRGGBB, which is the layout
  // pixels_ uses.
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
  // A row stride of 0 means rows are packed width by width into pixels.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  width_ = static_cast<int32_t>(image.width);
  height_ = static_cast<int32_t>(image.height);
  pixels_ = std::move(pixels);
  return true;
}

std::string TBitmap::SaveToPng() const {
  if (Empty()) return {};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width_);
  image.height = static_cast<png_uint_32>(height_);
  image.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  // The first call passes a null buffer and only reports the size needed. The second call writes
  // into a buffer of that size and may lower size, hence the resize.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels_.data(), 0, nullptr)) return {};
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels_.data(), 0, nullptr)) {
    return {};
  }
  out.resize(size);
  return out;
}

bool TBitmap::SaveToPngFile(const std::u16string& file_name) const {
  const std::string png = SaveToPng();
  // An empty bitmap encodes to nothing, so no file is written and the result is false.
  return !png.empty() && ReplaceFileContents(file_name, png);
}

}  // namespace Platform
