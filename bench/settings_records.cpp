// Reading stored records from a memory stream: 100,000 chosen-file records
// (the current 64-byte form, each told from the older form by its marker and
// given no day number of its own, so the date conversion runs) and a
// 100,000-item streamable string list (words of 4 to 11 letters). Bytes per
// second count the stream's bytes.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "platform/Streams.h"
#include "settings/Convert_old_record_types.h"
#include "settings/Wdef_lists.h"

namespace {

constexpr int kItems = 100000;

void ChosenFileRecords(benchmark::State& state) {
  Platform::TMemoryStream stream;
  for (int i = 0; i < kItems; ++i) {
    Wdef::TChosenFile_BaseRec rec{};
    rec.FolderData = i % 50;
    rec.Date = 45000.0 + i % 3000;
    rec.Size = 1000 + i;
    Convert_old_record_types::TChosenFileRecToStream(stream, rec);
  }
  Wdef::TChosenFile_BaseRec rec;
  for (auto _ : state) {
    stream.SetPosition(0);
    for (int i = 0; i < kItems; ++i) Convert_old_record_types::TChosenFileRecFromStream(stream, rec);
    benchmark::DoNotOptimize(rec);
  }
  state.SetBytesProcessed(state.iterations() * stream.Size());
}
BENCHMARK(ChosenFileRecords)->Unit(benchmark::kMillisecond);

void StreamableStringList(benchmark::State& state) {
  std::mt19937 random(7);
  Wdef::TMyStreamableStringlist list;
  for (int i = 0; i < kItems; ++i) {
    std::u16string word(4 + random() % 8, u'a');
    for (char16_t& c : word) c = static_cast<char16_t>(u'a' + random() % 26);
    list.Add(word);
  }
  Platform::TMemoryStream stream;
  list.SaveToStream(stream);
  Wdef::TMyStreamableStringlist back;
  for (auto _ : state) {
    stream.SetPosition(0);
    if (!back.ReadFromStream(stream)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(back.Count());
  }
  state.SetBytesProcessed(state.iterations() * stream.Size());
}
BENCHMARK(StreamableStringList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
