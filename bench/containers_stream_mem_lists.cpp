// Handing a list over through shared memory (CopyToMemmap, LoadFromMemmap)
// beside saving and loading the same list through a memory stream, for a
// million 12-byte items and for a thousand items of 64 KiB. The shared-memory
// hand-over should take at most 1.5 times the stream's time, and move large
// items at 1 GB/s or more.
//
// Each item goes into the region as a lead word (its byte count) and its
// bytes, the way the suite's tools write theirs; into the stream as its
// holder's stream form. Loading builds a new holder per item either way.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "containers/Useful_classes_base.h"
#include "containers/myStreamMemLists.h"
#include "platform/Streams.h"

namespace {

// Twelve bytes of record.
class SmallHolder : public Useful_classes::TUsefulBaseListObject {
 public:
  // Three int32 values, twelve bytes, read and written as one block.
  int32_t values[3] = {};
  // Succeeds only when all twelve bytes come back, so a short read fails the whole load.
  bool ReadFromStream(Platform::TStream& s) override {
    return s.Read(values, sizeof values) == sizeof values;
  }
  bool SaveToStream(Platform::TStream& s) override {
    return s.Write(values, sizeof values) == sizeof values;
  }
};

// 64 KiB of bytes, stored with their length.
class BlockHolder : public Useful_classes::TUsefulBaseListObject {
 public:
  std::vector<uint8_t> bytes;
  // Reads the int32 count first and rejects a negative one before resizing. It then needs exactly
  // that many bytes: 65536 after the count for a 64 KiB block.
  bool ReadFromStream(Platform::TStream& s) override {
    int32_t n = 0;
    if (!Platform::ReadValue(s, n) || n < 0) return false;
    bytes.resize(static_cast<size_t>(n));
    return s.Read(bytes.data(), bytes.size()) == bytes.size();
  }
  // The count goes first, so the stream form is 4 + 65536 = 65540 bytes per block, the same size
  // SizeofHolderData gives for the region.
  bool SaveToStream(Platform::TStream& s) override {
    const auto n = static_cast<int32_t>(bytes.size());
    return Platform::WriteValue(s, n) && s.Write(bytes.data(), bytes.size()) == bytes.size();
  }
};

class SmallMemList : public myStreamMemLists::TMyStreamMemList {
 public:
  // The name becomes the shared-memory region's name.
  explicit SmallMemList(const std::u16string& name)
      : TMyStreamMemList(Useful_classes::HolderClass<SmallHolder>(12), name) {}
  SmallHolder* At(int32_t i) const { return HolderAt<SmallHolder>(i); }

 protected:
  // Four bytes of lead word plus twelve record bytes make 16 per item, so a million items need
  // 16,000,000 bytes of item data in the region.
  int32_t SizeofHolderData(int32_t) override { return 4 + 12; }
  // Writes the lead word, always 12 here, then the three values, together the 16 bytes
  // SizeofHolderData gives.
  bool WriteHolderToMap(int32_t i) override {
    const int32_t lead = 12;
    memmap->WriteToMemmap(&lead, memmap->Position(), 4);
    memmap->WriteToMemmap(At(i)->values, memmap->Position(), 12);
    return true;
  }
  // Reads twelve value bytes at the current position. A short read returns 0; otherwise the new
  // holder joins the list and the twelve bytes read are returned.
  int32_t ReadHolderFromMap() override {
    auto holder = std::make_unique<SmallHolder>();
    if (memmap->ReadFromMemmap(holder->values, memmap->Position(), 12) != 12) return 0;
    AddHolder(std::move(holder));
    return 12;
  }
};

class BlockMemList : public myStreamMemLists::TMyStreamMemList {
 public:
  explicit BlockMemList(const std::u16string& name)
      : TMyStreamMemList(Useful_classes::HolderClass<BlockHolder>(4), name) {}
  BlockHolder* At(int32_t i) const { return HolderAt<BlockHolder>(i); }

 protected:
  // Lead word plus block: 65540 bytes for each 64 KiB item, about 65.5 MB for the thousand.
  int32_t SizeofHolderData(int32_t i) override {
    return 4 + static_cast<int32_t>(At(i)->bytes.size());
  }
  bool WriteHolderToMap(int32_t i) override {
    const auto n = static_cast<int32_t>(At(i)->bytes.size());
    memmap->WriteToMemmap(&n, memmap->Position(), 4);
    memmap->WriteToMemmap(At(i)->bytes.data(), memmap->Position(), n);
    return true;
  }
  int32_t ReadHolderFromMap() override {
    // The lead word sits four bytes before the current position, so the byte count is read from
    // there.
    const int32_t n = memmap->GetMemL(memmap->Position() - 4);
    // Refuses a count larger than the bytes left in the region, before anything is allocated for
    // it.
    if (n > memmap->Size() - memmap->Position()) return 0;
    auto holder = std::make_unique<BlockHolder>();
    holder->bytes.resize(static_cast<size_t>(n));
    if (memmap->ReadFromMemmap(holder->bytes.data(), memmap->Position(), n) != n) return 0;
    AddHolder(std::move(holder));
    // Returns the data bytes read, without the lead word, as the small list returns 12.
    return n;
  }
};

std::u16string RegionName(const char* kind) {
  // The process id keeps regions of concurrent runs apart. Every character here is ASCII, so
  // widening each char gives the UTF-16 name.
  const std::string name = std::string("bench_") + kind + "_" + std::to_string(::getpid());
  return std::u16string(name.begin(), name.end());
}

// The lists, filled once: the writer holds the items, the reader loads them.
template <typename List>
struct Lists {
  // The writer and the reader get the same region name.
  explicit Lists(const char* kind) : writer(RegionName(kind)), reader(RegionName(kind)) {}
  List writer;
  List reader;
};

// Static, so that the regions are unlinked when the program ends.
Lists<SmallMemList>& Small() {
  // Static and filled on first call. The values i, 7i and -i stay within int32 for i under a
  // million.
  static Lists<SmallMemList> lists("small");
  if (lists.writer.Count() == 0) {
    for (int32_t i = 0; i < 1000000; ++i) {
      auto holder = std::make_unique<SmallHolder>();
      holder->values[0] = i;
      holder->values[1] = i * 7;
      holder->values[2] = -i;
      lists.writer.Add(std::move(holder));
    }
  }
  return lists;
}

Lists<BlockMemList>& Large() {
  static Lists<BlockMemList> lists("large");
  if (lists.writer.Count() == 0) {
    for (int32_t i = 0; i < 1000; ++i) {
      auto holder = std::make_unique<BlockHolder>();
      // Each block is 65536 copies of the low byte of i.
      holder->bytes.assign(65536, static_cast<uint8_t>(i));
      lists.writer.Add(std::move(holder));
    }
  }
  return lists;
}

// One extra save, only to learn the size of the stream form for the byte rate.
int64_t StreamBytes(Useful_classes::TUsefulBaseList& list) {
  Platform::TMemoryStream stream;
  list.SaveToStream(stream);
  return stream.Size();
}

template <typename L>
void CopyToMemmap(benchmark::State& state, L& lists) {
  for (auto _ : state) {
    if (!lists.writer.CopyToMemmap()) state.SkipWithError("CopyToMemmap failed");
  }
  // The rate uses the region's size after the last copy.
  state.SetBytesProcessed(state.iterations() * int64_t{lists.writer.memmap->Size()});
}

template <typename L>
void LoadFromMemmap(benchmark::State& state, L& lists) {
  // The writer fills the region once before timing, so each iteration only loads.
  if (!lists.writer.CopyToMemmap()) state.SkipWithError("CopyToMemmap failed");
  for (auto _ : state) {
    if (!lists.reader.LoadFromMemmap()) state.SkipWithError("LoadFromMemmap failed");
  }
  state.SetBytesProcessed(state.iterations() * int64_t{lists.writer.memmap->Size()});
  // Frees the holders the reader loaded so they do not carry over into later benchmarks.
  lists.reader.Clear();
}

template <typename L>
void SaveToMemoryStream(benchmark::State& state, L& lists) {
  for (auto _ : state) {
    Platform::TMemoryStream stream;
    lists.writer.SaveToStream(stream);
    // Keeps the stream's memory observable so the save is not dropped.
    benchmark::DoNotOptimize(stream.Memory());
  }
  state.SetBytesProcessed(state.iterations() * StreamBytes(lists.writer));
}

template <typename L>
void LoadFromMemoryStream(benchmark::State& state, L& lists) {
  Platform::TMemoryStream stream;
  lists.writer.SaveToStream(stream);
  for (auto _ : state) {
    // Clear is inside the timed loop, so freeing the previous load's holders counts in this
    // figure.
    lists.reader.Clear();
    // Rewound because the previous read left the position at the end.
    stream.SetPosition(0);
    if (!lists.reader.ReadFromStream(stream)) state.SkipWithError("ReadFromStream failed");
  }
  state.SetBytesProcessed(state.iterations() * stream.Size());
  lists.reader.Clear();
}

// Each wrapper binds one fixture to one of the four timing patterns, so small and large items run
// the same code.
void BM_Small_CopyToMemmap(benchmark::State& s) { CopyToMemmap(s, Small()); }
void BM_Small_SaveToMemoryStream(benchmark::State& s) { SaveToMemoryStream(s, Small()); }
void BM_Small_LoadFromMemmap(benchmark::State& s) { LoadFromMemmap(s, Small()); }
void BM_Small_LoadFromMemoryStream(benchmark::State& s) { LoadFromMemoryStream(s, Small()); }
void BM_Large_CopyToMemmap(benchmark::State& s) { CopyToMemmap(s, Large()); }
void BM_Large_SaveToMemoryStream(benchmark::State& s) { SaveToMemoryStream(s, Large()); }
void BM_Large_LoadFromMemmap(benchmark::State& s) { LoadFromMemmap(s, Large()); }
void BM_Large_LoadFromMemoryStream(benchmark::State& s) { LoadFromMemoryStream(s, Large()); }

BENCHMARK(BM_Small_CopyToMemmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Small_SaveToMemoryStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Small_LoadFromMemmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Small_LoadFromMemoryStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Large_CopyToMemmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Large_SaveToMemoryStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Large_LoadFromMemmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Large_LoadFromMemoryStream)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
