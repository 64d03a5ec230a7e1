// Checksums of whole files: My4Checksum (the wrapping sum of little-endian
// 32-bit words; a last partial word is not summed) over exactly a file's
// bytes. Two files with the same bytes have the same checksum.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Streams.h"

namespace File_utils {

// Results are saved through one opened with Platform::kReplaceFile and
// committed once the checksum is stored, so a failed save leaves an older
// result whole.
class TMyCheckSumFileStream : public Platform::TFileStream {
 public:
  using Platform::TFileStream::TFileStream;

  // The checksum of the bytes from the current position to the end, read
  // in chunks of whole words (the same sum as one block; the last
  // (size mod 4) bytes stay unsummed). A short read raises
  // Platform::EReadError.
  uint32_t GetChecksum();
};

// 0 when DriveAndFileExist(name) is false; otherwise the checksum of the
// whole file.
uint32_t CheckSumOfAFile(const std::u16string& name);

}  // namespace File_utils
