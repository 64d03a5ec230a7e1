// The corpus lists' counting alone: the texts of the folder VT7_CORPUS
// names, or else of bench/corpus/data under the current folder (made by
// bench/corpus/make_corpus), read and decoded once, their chunks kept, then
// counted by one Word_lists::TWordCounter per iteration (words, or pairs
// within sentences) and listed, without the reading that `vt7 wordlist`
// and `vt7 ngrams` add. Skipped when the corpus has not been generated.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/Corpus_input.h"
#include "files/Corpus_reading.h"
#include "search/Bare_assemb3_finder.h"
#include "text/Word_lists.h"

namespace {

namespace fs = std::filesystem;

struct TKeptChunks {
  std::vector<std::unique_ptr<Text_segmenting::TSegmentedText>> texts;
  std::vector<Corpus_reading::TTextChunk> chunks;
};

// The corpus's chunks as the reader hands them on, with markers or not.
const TKeptChunks& Chunks(bool markers) {
  static TKeptChunks kept[2];
  TKeptChunks& k = kept[markers];
  if (!k.chunks.empty()) return k;
  const char* named = std::getenv("VT7_CORPUS");
  const fs::path data = named != nullptr ? fs::path(named) : fs::path("bench/corpus/data");
  if (!fs::is_directory(data)) return k;
  Corpus_input::TCorpusOptions options;
  options.markers = markers;
  const Corpus_input::TProblemSink problems;
  const std::vector<Corpus_input::TInputFile> inputs =
      Corpus_input::ChooseInputs({data.u16string()}, options, problems);
  options.jobs = 1;
  Corpus_reading::ReadInputs(inputs, options,
                             [&](const Corpus_reading::TTextChunk& chunk) {
                               auto text = std::make_unique<Text_segmenting::TSegmentedText>();
                               text->buffer.Reserve(chunk.size);
                               for (size_t i = 0; i < chunk.size; ++i)
                                 text->buffer.Append(chunk.units()[i], chunk.types()[i]);
                               Bare_assemb3::PadCharTypeArray(text->buffer.types(), chunk.size);
                               Corpus_reading::TTextChunk copy;
                               copy.file_index = chunk.file_index;
                               copy.text = text.get();
                               copy.size = chunk.size;
                               copy.first = chunk.first;
                               copy.last = chunk.last;
                               k.chunks.push_back(copy);
                               k.texts.push_back(std::move(text));
                             },
                             problems, {});
  return k;
}

// range(0): words in an entry (1: the word list).
void BM_CorpusCounting(benchmark::State& state) {
  const size_t n = size_t(state.range(0));
  const TKeptChunks& kept = Chunks(n > 1);
  if (kept.chunks.empty()) {
    state.SkipWithError("no corpus in bench/corpus/data (bench/corpus/make_corpus makes it)");
    return;
  }
  Word_lists::TListOptions options;
  options.n = n;
  size_t units = 0;
  for (const auto& chunk : kept.chunks) units += chunk.size;
  int64_t rows = 0;
  for (auto _ : state) {
    Word_lists::TWordCounter counter(options);
    for (const auto& chunk : kept.chunks) counter.Add(chunk);
    rows = int64_t(counter.List()->size());
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = double(rows);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(units));
}

}  // namespace

// The fastest run too: on a shared machine the others only add to it.
BENCHMARK(BM_CorpusCounting)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
      return *std::min_element(v.begin(), v.end());
    });

BENCHMARK_MAIN();
