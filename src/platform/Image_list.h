// A list of images of one size, as tool bars and menus take their icons
// from, drawn normally or greyed (for disabled controls).
//
// Stored form (".res"): a zip archive (platform/Archive) whose entries
// "0000.png", "0001.png", ... hold the images in list order as PNG. Reading
// distrusts the file: entries are taken by their numbers, so a missing,
// damaged or wrong-sized image leaves a transparent slot and the numbers of
// the others never shift; each such slot is reported. A file that is no
// archive, or that numbers an image kMaxImages or beyond, leaves the list
// empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Object.h"

namespace Platform {

class TImageList : public TObject {
 public:
  static constexpr int32_t kMaxImages = 10000;

  TImageList() = default;
  TImageList(int32_t width, int32_t height) : width_(width), height_(height) {}

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Clears the list and sets the size of its images.
  void SetSize(int32_t width, int32_t height);
  const std::u16string& Name() const { return name_; }
  void SetName(std::u16string name) { name_ = std::move(name); }

  int32_t Count() const { return static_cast<int32_t>(images_.size()); }
  void Clear() { images_.clear(); }
  // Appends a copy; an image of another size is refused (-1). Its index.
  int32_t Add(const TBitmap& image);
  // The image at index; an empty bitmap for a bad index or a slot whose
  // stored image could not be read.
  const TBitmap& Image(int32_t index) const;
  // Copies image index into bitmap (resized to the list's size); false,
  // leaving bitmap alone, for a bad index.
  bool GetBitmap(int32_t index, TBitmap& bitmap) const;

  // Draws image index with its top-left corner at (x, y); greyed when not
  // enabled. Nothing for a bad index.
  void Draw(TCanvas& canvas, int32_t x, int32_t y, int32_t index, bool enabled = true) const;

  // The stored form. Load replaces the list; its problems (one line each)
  // go to `problems` when given. False when the file is missing, is no
  // archive, or holds too many slots: the list is then empty.
  bool LoadFromResFile(const std::u16string& file_name,
                       std::vector<std::u16string>* problems = nullptr);
  bool SaveToResFile(const std::u16string& file_name) const;

  friend bool operator==(const TImageList& a, const TImageList& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && a.images_ == b.images_;
  }

 private:
  int32_t width_ = 16;
  int32_t height_ = 16;
  std::u16string name_;
  std::vector<TBitmap> images_;
};

// The greyed form of an image: each pixel's luminance, at half its alpha.
TBitmap GreyedImage(const TBitmap& image);

}  // namespace Platform
