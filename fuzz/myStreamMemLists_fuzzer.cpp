// Loads a list from a shared-memory region holding the input bytes as they
// are, size word and lead words included, as a hostile or broken writer
// might leave them. The reader's items are byte strings whose lead word is
// their length; nothing may be read outside the region.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "containers/Useful_classes_base.h"
#include "containers/myStreamMemLists.h"

namespace {

class BytesHolder : public Useful_classes::TUsefulBaseListObject {
 public:
  std::string bytes;
};

class BytesMemList : public myStreamMemLists::TMyStreamMemList {
 public:
  explicit BytesMemList(const std::u16string& name)
      : TMyStreamMemList(Useful_classes::HolderClass<BytesHolder>(0), name) {}

 protected:
  int32_t SizeofHolderData(int32_t) override { return 4; }
  bool WriteHolderToMap(int32_t) override { return false; }
  int32_t ReadHolderFromMap() override {
    const int32_t at = memmap->Position();
    const int32_t n = memmap->GetMemL(at - 4);
    if (n > memmap->Size() - at) return 0;
    auto holder = std::make_unique<BytesHolder>();
    holder->bytes.resize(static_cast<size_t>(n));
    if (memmap->ReadFromMemmap(holder->bytes.data(), at, n) != n) return 0;
    AddHolder(std::move(holder));
    return n;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string name = "fuzz" + std::to_string(::getpid());
  const std::u16string name16(name.begin(), name.end());
  // The writer's map makes the region; its size word is then overwritten
  // with whatever the input says.
  myStreamMemLists::TFlexibleSizeMap region(name16, static_cast<int32_t>(size));
  if (size > 0 && region.ConvertPointer(0) != nullptr) {
    std::memcpy(region.ConvertPointer(0), data, size);
  }
  BytesMemList reader(name16);
  reader.LoadFromMemmap();
  return 0;
}
