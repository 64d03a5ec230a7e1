// A list of byte strings handed through shared memory, as the tests and
// their peer program use it: each item's lead word is its length, its bytes
// follow. A string of no bytes would end the list, so items are not empty.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "containers/Useful_classes_base.h"
#include "containers/myStreamMemLists.h"

namespace vt7_test {

class ByteStringHolder : public Useful_classes::TUsefulBaseListObject {
 public:
  std::string bytes;
};

class ByteStringMemList : public myStreamMemLists::TMyStreamMemList {
 public:
  explicit ByteStringMemList(const std::u16string& name)
      : TMyStreamMemList(Useful_classes::HolderClass<ByteStringHolder>(0), name) {}

  void Append(std::string bytes) {
    auto holder = std::make_unique<ByteStringHolder>();
    holder->bytes = std::move(bytes);
    Add(std::move(holder));
  }
  const std::string& At(int32_t i) const { return HolderAt<ByteStringHolder>(i)->bytes; }

  // Called before item i is written; a test writer blocks or lies in it.
  std::function<void(int32_t i)> before_write;
  // Added to the size the list declares for every item.
  int32_t size_error = 0;

 protected:
  int32_t SizeofHolderData(int32_t i) override {
    return 4 + static_cast<int32_t>(At(i).size()) + size_error;
  }
  bool WriteHolderToMap(int32_t i) override {
    if (before_write) before_write(i);
    const auto n = static_cast<int32_t>(At(i).size());
    memmap->WriteToMemmap(&n, memmap->Position(), 4);
    memmap->WriteToMemmap(At(i).data(), memmap->Position(), n);
    return true;
  }
  int32_t ReadHolderFromMap() override {
    const int32_t at = memmap->Position();
    const int32_t n = memmap->GetMemL(at - 4);
    if (n > memmap->Size() - at) return 0;
    std::string bytes(static_cast<size_t>(n), '\0');
    if (memmap->ReadFromMemmap(bytes.data(), at, n) != n) return 0;
    Append(std::move(bytes));
    return n;
  }
};

}  // namespace vt7_test
