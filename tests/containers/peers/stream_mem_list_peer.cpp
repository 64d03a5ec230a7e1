// The other process of the shared-memory list tests. Modes:
//   load NAME                 loads the list NAME and prints "true" or
//                             "false", the count, then one item a line
//   write NAME K ITEM...      writes the items as list NAME; before item K
//                             prints "blocked" and waits to be killed;
//                             otherwise prints the result and waits for
//                             standard input to close
//   map NAME OFFSET COUNT     opens the map NAME, prints its size and the
//                             COUNT bytes at OFFSET in hex, then writes them
//                             back reversed
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Byte_string_mem_list.h"
#include "containers/myStreamMemLists.h"
#include "platform/Unicode_strings.h"

namespace {

int Load(const std::u16string& name) {
  vt7_test::ByteStringMemList list(name);
  const bool ok = list.LoadFromMemmap();
  std::printf("%s %d\n", ok ? "true" : "false", list.Count());
  for (int32_t i = 0; i < list.Count(); ++i) std::printf("%s\n", list.At(i).c_str());
  return 0;
}

int Write(const std::u16string& name, int block_before, int count, char** items) {
  vt7_test::ByteStringMemList list(name);
  for (int i = 0; i < count; ++i) list.Append(items[i]);
  list.before_write = [block_before](int32_t i) {
    if (i != block_before) return;
    std::printf("blocked\n");
    std::fflush(stdout);
    for (;;) ::pause();
  };
  std::printf("%s\n", list.CopyToMemmap() ? "true" : "false");
  std::fflush(stdout);
  char ignored;
  while (::read(STDIN_FILENO, &ignored, 1) > 0) {
  }
  return 0;
}

int Map(const std::u16string& name, int32_t offset, int32_t count) {
  myStreamMemLists::TFlexibleSizeMap map(name, 0);
  std::string bytes(static_cast<size_t>(std::max(count, 0)), '\0');
  const int32_t n = map.ReadFromMemmap(bytes.data(), offset, count);
  std::printf("%d ", map.Size());
  for (int32_t i = 0; i < n; ++i) std::printf("%02x", static_cast<unsigned char>(bytes[i]));
  std::printf("\n");
  std::reverse(bytes.begin(), bytes.begin() + n);
  map.WriteToMemmap(bytes.data(), offset, n);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  const std::u16string name = argc > 2 ? Platform::FromUtf8(argv[2]) : u"";
  if (mode == "load") return Load(name);
  if (mode == "write" && argc > 3) return Write(name, std::atoi(argv[3]), argc - 4, argv + 4);
  if (mode == "map" && argc > 4) return Map(name, std::atoi(argv[3]), std::atoi(argv[4]));
  std::fprintf(stderr, "usage: %s load|write|map NAME ...\n", argv[0]);
  return 2;
}
