/*
 * Sums a file with My4Checksum in chunks of 1 MiB, from the stream's current position to its end,
 * so memory use stays bounded however large the file is.
 */
#include "files/File_utils_checksum.h"

#include <algorithm>
#include <memory>

#include "core/Bare_assemb.h"
#include "files/File_utils.h"

namespace File_utils {

uint32_t TMyCheckSumFileStream::GetChecksum() {
  // A multiple of 4, so that words never straddle two chunks.
  constexpr int64_t kChunk = 1 << 20;
  std::unique_ptr<uint8_t[]> chunk(new uint8_t[kChunk]);
  uint32_t sum = 0;
  for (int64_t left = Size() - Position(); left > 0;) {
    const int64_t n = std::min(left, kChunk);
    ReadBuffer(chunk.get(), static_cast<size_t>(n));
    sum += Bare_assemb::My4Checksum(chunk.get(), static_cast<int>(n));
    left -= n;
  }
  return sum;
}

uint32_t CheckSumOfAFile(const std::u16string& name) {
  // A name that is not a regular file gives 0, as does an empty file.
  if (!DriveAndFileExist(name)) return 0;
  TMyCheckSumFileStream stream(name, Platform::fmOpenRead | Platform::fmShareDenyNone);
  return stream.GetChecksum();
}

}  // namespace File_utils
