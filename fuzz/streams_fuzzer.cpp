// The stream readers of the suite's files: length-prefixed buffers (wide
// and 8-bit), null-terminated and short strings, read one after another
// as the first byte's bits choose, and the checksum of a whole file.
#include <cstring>

#include "containers/Useful_classes_base.h"
#include "files/File_utils_checksum.h"
#include "files/Myfilestreamu.h"
#include "support/Fuzz_support.h"

namespace {

using namespace Myfilestreamu;

// Reads one item of the kind chosen; the stream's own errors and the
// readers' refusals raise.
void ReadOne(Platform::TStream& stream, unsigned kind) {
  switch (kind % 6) {
    case 0:
      ReadUnknownLengthPointer(stream, true);
      break;
    case 1:
      ReadUnknownLengthPointerMaxSize(stream, false, 1 << 20);
      break;
    case 2:
      ReadWidePchar(stream);
      break;
    case 3:
      ReadAnsiPchar(stream);
      break;
    case 4:
      ReadShortString(stream);
      break;
    default:
      ReadUnknownLengthPointerMaxSize(stream, true, 0);
      break;
  }
}

}  // namespace

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  Platform::TMemoryStream stream;
  WriteUnknownLengthPointer(stream, u"wide text", true);
  WriteKnownLengthPointer(stream, "ansi", false, 4);
  WriteWidePchar(stream, u"pchar \u263a");
  WriteAnsiPchar(stream, "ansi pchar");
  WriteShortString(stream, "short");
  // The kinds in base 6, lowest digit first: 0, 1, 2, 3, 4 as written.
  const uint32_t in_order = 0 + 1 * 6 + 2 * 36 + 3 * 216 + 4 * 1296;
  std::string kinds(4, '\0');
  std::memcpy(kinds.data(), &in_order, 4);
  return {kinds + Bytes(stream)};
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  uint32_t kinds = 0;
  std::memcpy(&kinds, data, 4);
  Platform::TMemoryStream stream;
  Fuzz_support::Load(stream, data + 4, size - 4);
  try {
    for (int i = 0; i < 10 && stream.Position() < stream.Size(); ++i, kinds /= 6) {
      ReadOne(stream, kinds);
    }
  } catch (const Platform::Exception&) {
  }
  File_utils::TMyCheckSumFileStream file(Fuzz_support::FileWith(data, size), Platform::fmOpenRead);
  file.GetChecksum();
  return 0;
}
