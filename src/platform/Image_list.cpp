/*
 * Keeps a list of same-sized bitmaps, draws them plain or greyed, and stores them in an archive
 * with one PNG entry per slot. Add and SetSize keep every non-empty image at the list's size. An
 * empty bitmap marks a slot whose stored image could not be read, and GetBitmap, Draw and
 * SaveToResFile each accept such a slot. EntryName and SlotOf map slot numbers to entry names and
 * back.
 */
#include "platform/Image_list.h"

#include <algorithm>
#include <cstdio>

#include "platform/Archive.h"
#include "platform/Unicode_strings.h"

namespace Platform {

namespace {

// "0000.png" ... : the entry of slot n.
std::u16string EntryName(int32_t n) {
  char name[16];
  // %04d pads to four digits at least: slot 12 becomes "0012.png" and slot 12345 becomes
  // "12345.png".
  std::snprintf(name, sizeof name, "%04d.png", n);
  return FromUtf8(name);
}

// The slot an entry name stands for, or -1: four or more digits, ".png".
int32_t SlotOf(std::u16string_view name) {
  // Lengths 8 to 12 allow four to eight digits, so the number fits an int32. "0012.png" gives 12,
  // while "12.png" is refused.
  if (name.size() < 8 || name.size() > 12 || !name.ends_with(u".png")) return -1;
  int32_t n = 0;
  for (char16_t c : name.substr(0, name.size() - 4)) {
    if (c < u'0' || c > u'9') return -1;
    n = n * 10 + (c - u'0');
  }
  return n;
}

}  // namespace

void TImageList::SetSize(int32_t width, int32_t height) {
  // Negative sizes become 0. The images are dropped because none of them would match the new size.
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  images_.clear();
}

int32_t TImageList::Add(const TBitmap& image) {
  if (image.Width() != width_ || image.Height() != height_) return -1;
  images_.push_back(image);
  return Count() - 1;
}

const TBitmap& TImageList::Image(int32_t index) const {
  // A static empty bitmap lets a bad index still return a reference.
  static const TBitmap kNone;
  return index >= 0 && index < Count() ? images_[index] : kNone;
}

bool TImageList::GetBitmap(int32_t index, TBitmap& bitmap) const {
  if (index < 0 || index >= Count()) return false;
  if (images_[index].Empty()) {
    bitmap.SetSize(width_, height_);  // a slot whose image could not be read
  } else {
    bitmap = images_[index];
  }
  return true;
}

void TImageList::Draw(TCanvas& canvas, int32_t x, int32_t y, int32_t index, bool enabled) const {
  if (index < 0 || index >= Count()) return;
  canvas.Draw(x, y, enabled ? images_[index] : GreyedImage(images_[index]));
}

TBitmap GreyedImage(const TBitmap& image) {
  TBitmap grey = image;
  for (uint32_t& p : grey.Pixels()) {
    const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    // Luminance with BT.601 weights: pure red 255 gives 255 * 299 / 1000 = 76. The alpha byte is
    // halved, so 255 becomes 127.
    const uint32_t y = (r * 299 + g * 587 + b * 114) / 1000;
    p = ((p >> 25) << 24) | (y << 16) | (y << 8) | y;
  }
  return grey;
}

// The stored form.

bool TImageList::LoadFromResFile(const std::u16string& file_name,
                                 std::vector<std::u16string>* problems) {
  auto report = [&](const std::u16string& problem) {
    if (problems != nullptr) problems->push_back(file_name + u": " + problem);
  };
  images_.clear();
  TArchive archive(file_name);
  if (!archive.IsOpen()) {
    report(u"cannot be read as an image list");
    return false;
  }
  // Slots by entry number; the highest number sets the count.
  std::vector<int64_t> entry_of;
  for (int64_t i = 0; i < archive.EntryCount(); ++i) {
    TArchive::TEntry entry;
    if (!archive.Entry(i, entry)) continue;
    const int32_t slot = SlotOf(entry.name);
    if (slot < 0 || slot >= kMaxImages) {
      report(u"entry \"" + entry.name + u"\" is no image of the list");
      // A number at or past kMaxImages ends the read with the list empty, before any slot vector
      // of that size is made.
      if (slot >= kMaxImages) {
        entry_of.clear();
        report(u"too many images");
        return false;
      }
      continue;
    }
    if (static_cast<size_t>(slot) >= entry_of.size()) entry_of.resize(slot + 1, -1);
    // When two names give the same number, such as "0001.png" and "00001.png", the later archive
    // entry takes the slot.
    entry_of[slot] = i;
  }
  // Each image is at most a 32-bit bitmap of the list's size in PNG.
  const int64_t max_bytes = int64_t{width_} * height_ * 8 + 65536;
  images_.assign(entry_of.size(), TBitmap());  // an empty slot draws as transparent
  // For 16 by 16 images the extract limit is 16 * 16 * 8 + 65536 = 67584 bytes.
  for (size_t slot = 0; slot < entry_of.size(); ++slot) {
    std::string bytes;
    TBitmap image;
    const std::u16string name = EntryName(static_cast<int32_t>(slot));
    if (entry_of[slot] < 0) {
      report(u"image " + name + u" is missing");
    } else if (archive.Extract(entry_of[slot], bytes, max_bytes) !=
                   TArchive::TExtractResult::kExtracted ||
               !image.LoadFromPng(bytes, std::max(width_, height_))) {
      report(u"image " + name + u" is damaged");
    } else if (image.Width() != width_ || image.Height() != height_) {
      report(u"image " + name + u" has the wrong size");
    } else {
      images_[slot] = std::move(image);
    }
  }
  // Slot problems are only reported; the read still succeeds.
  return true;
}

bool TImageList::SaveToResFile(const std::u16string& file_name) const {
  // Every image is encoded before the archive is made, so that a failure
  // leaves no half-written list.
  std::vector<std::string> pngs;
  for (const TBitmap& image : images_) {
    // An empty slot is written as a blank bitmap of the list's size, so the numbers of the slots
    // after it stay the same in the file.
    pngs.push_back(image.Empty() ? TBitmap(width_, height_).SaveToPng() : image.SaveToPng());
    if (pngs.back().empty()) return false;
  }
  TArchive archive;
  if (!archive.Create(file_name)) return false;
  bool added = true;
  for (int32_t i = 0; i < Count() && added; ++i) added = archive.AddEntry(EntryName(i), pngs[i], 0);
  return archive.Close() && added;
}

}  // namespace Platform
