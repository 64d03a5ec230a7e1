// Icon files.
//
// A 6-byte header (reserved, type, count; 16-bit little-endian)
// and `count` 16-byte directory entries, each pointing at a PNG image or a
// DIB (a BITMAPINFOHEADER, a palette for 1, 4 and 8 bits, the colour rows
// bottom-up, then a 1-bit AND mask whose set bits are transparent; 32-bit
// rows carry their own alpha). Only type 1 (icons) is read. Nothing in the
// file is trusted: reading stops at the end of the file whatever the count
// says, and an entry whose image lies outside the file, does not decode or
// decodes to another size than its entry gives is passed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"

namespace Platform {

struct TIconDirEntry {
  uint8_t w;  // 0 stands for 256
  uint8_t h;
  uint8_t colours;
  uint8_t reserved;
  uint16_t planes;
  uint16_t bitcount;
  uint32_t bytes;   // image data size
  uint32_t offset;  // from the start of the file
};
static_assert(sizeof(TIconDirEntry) == 16 && offsetof(TIconDirEntry, planes) == 4 &&
              offsetof(TIconDirEntry, bitcount) == 6 && offsetof(TIconDirEntry, bytes) == 8 &&
              offsetof(TIconDirEntry, offset) == 12);

// The directory entries of an icon file's bytes (as many as the bytes hold,
// at most the count); empty unless the header says type 1.
std::vector<TIconDirEntry> IconDirectory(std::string_view bytes);
// The image of one entry; false when it lies outside bytes, does not decode
// or is not the entry's size.
bool DecodeIconImage(std::string_view bytes, const TIconDirEntry& entry, TBitmap& image);
// The image of the size (pixels) from an icon file's bytes: of the entries
// of that size, the one with the most bits per pixel that decodes.
bool IconImageOfSize(std::string_view bytes, int32_t size, TBitmap& image);

}  // namespace Platform
