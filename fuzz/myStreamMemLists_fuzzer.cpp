// Lists loaded from shared memory: the input is a region's bytes as they
// are, size word and lead words included, as a broken or hostile writer
// might leave them. The reader's items are byte strings whose lead word is
// their length. A load that succeeds must copy back to the bytes it read.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "../tests/containers/peers/Byte_string_mem_list.h"
#include "containers/myStreamMemLists.h"
#include "support/Fuzz_support.h"

namespace {

// The tests' byte-string list, which can also hand back its region's bytes.
class BytesMemList : public vt7_test::ByteStringMemList {
 public:
  using ByteStringMemList::ByteStringMemList;
  // The region's published bytes.
  std::string Region() {
    std::string bytes(static_cast<size_t>(memmap->Size()), '\0');
    bytes.resize(static_cast<size_t>(memmap->ReadFromMemmap(bytes.data(), 0, memmap->Size())));
    return bytes;
  }
};

std::u16string RegionName(const char* role) {
  const std::string name = std::string("fuzz_") + role + std::to_string(::getpid());
  return std::u16string(name.begin(), name.end());
}

}  // namespace

std::vector<std::string> Fuzz_support::Seeds() {
  std::vector<std::string> seeds;
  for (const auto& items : {std::vector<std::string>{}, std::vector<std::string>{"a", "bc", "def"},
                            std::vector<std::string>{std::string(300, 'x'), "\x00\x01"}}) {
    BytesMemList writer(RegionName("seed"));
    for (const std::string& item : items) writer.Append(item);
    if (writer.CopyToMemmap()) seeds.push_back(writer.Region());
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  // A map makes the region with room for the input, which then overwrites
  // everything, the size word too.
  myStreamMemLists::TFlexibleSizeMap region(RegionName("in"), static_cast<int32_t>(size));
  if (size > 0 && region.ConvertPointer(0) != nullptr) {
    std::memcpy(region.ConvertPointer(0), data, size);
  }
  BytesMemList reader(RegionName("in"));
  if (!reader.LoadFromMemmap()) return 0;
  BytesMemList writer(RegionName("out"));
  for (int32_t i = 0; i < reader.Count(); ++i) {
    writer.Append(reader.At(i));
  }
  // The items follow the size word as they did in the input (a list ended
  // early by a lead word of 0 copies back shorter).
  if (!writer.CopyToMemmap()) std::abort();
  const std::string copied = writer.Region().substr(4);
  if (copied.size() + 4 > size || std::memcmp(copied.data(), data + 4, copied.size()) != 0) {
    std::abort();
  }
  return 0;
}
