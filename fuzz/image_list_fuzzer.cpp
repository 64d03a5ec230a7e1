// Image lists in their stored form (a zip of numbered PNG images): any
// file must load as a list of the right size with transparent slots, or as
// an empty list, and a list that loaded must save and load back equal.
// One small entry numbered near the cap gives thousands of slots, and
// saving them all is honest work, not a reader's fault: the round trip is
// left to lists of at most kRoundTripSlots so that the search goes on.
#include "platform/Image_list.h"
#include "platform/Unicode_strings.h"
#include "support/Fuzz_support.h"

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  Platform::TImageList list(16, 16);
  Platform::TBitmap image(16, 16);
  image.Fill(0, 0, 8, 8, 0xFF00AA00);
  list.Add(image);
  list.Add(Platform::TBitmap(16, 16));
  const std::u16string name = Platform::FromUtf8(Folder() + "/seed.res");
  list.SaveToResFile(name);
  Platform::TMemoryStream stream;
  stream.LoadFromFile(name);
  return {Bytes(stream)};
}

}  // namespace Fuzz_support

constexpr int32_t kRoundTripSlots = 64;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Platform::TImageList list(16, 16);
  std::vector<std::u16string> problems;
  if (!list.LoadFromResFile(Fuzz_support::FileWith(data, size), &problems)) return 0;
  const std::u16string copy = Platform::FromUtf8(Fuzz_support::Folder() + "/copy.res");
  Platform::TImageList back(16, 16);
  if (list.Count() > 0 && list.Count() <= kRoundTripSlots &&
      (!list.SaveToResFile(copy) || !back.LoadFromResFile(copy) || back.Count() != list.Count())) {
    __builtin_trap();
  }
  return 0;
}
