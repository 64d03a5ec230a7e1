// Icon files: the directory and every entry's image (PNG or DIB with its
// palette and mask), and the image of each listed size. Nothing may read
// outside the input, whatever its counts, offsets and sizes say.
#include "platform/Icon_files.h"
#include "support/Fuzz_support.h"

namespace {

template <typename T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// An icon file of one image: header, entry, data.
std::string IconFile(uint8_t side, uint16_t bitcount, const std::string& data) {
  std::string out;
  for (uint16_t v : {0, 1, 1}) Put<uint16_t>(out, v);
  Put(out, Platform::TIconDirEntry{side, side, 0, 0, 1, bitcount, uint32_t(data.size()), 22});
  return out + data;
}

// A DIB of 4 x 4 pixels at 8 bits with a two-colour palette and a mask.
std::string Dib8() {
  std::string out;
  for (uint32_t v : {40u, 4u, 8u}) Put(out, v);
  Put<uint16_t>(out, 1);
  Put<uint16_t>(out, 8);
  for (uint32_t v : {0u, 0u, 0u, 0u, 2u, 0u}) Put(out, v);
  Put<uint32_t>(out, 0x000000);
  Put<uint32_t>(out, 0x0000FF);
  out += std::string(16, '\1') + std::string(16, '\0');
  return out;
}

}  // namespace

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  Platform::TBitmap image(16, 16);
  image.Fill(2, 2, 14, 14, 0xFF3366CC);
  return {IconFile(16, 32, image.SaveToPng()), IconFile(4, 8, Dib8())};
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Platform::TBitmap image;
  for (const Platform::TIconDirEntry& entry : Platform::IconDirectory(bytes)) {
    Platform::DecodeIconImage(bytes, entry, image);
    Platform::IconImageOfSize(bytes, entry.w == 0 ? 256 : entry.w, image);
  }
  return 0;
}
