// Reading one text of 8 MB from a file into segmented chunks, as a search
// does before its finder runs: read, decode to UTF-16 with the type array
// and plant the sentence and paragraph markers (with the English
// abbreviations, as vt7 sets them), against reading and decoding alone
// (no markers: only markup typed). Bytes per second are bytes of the file.
//
// The text: ASCII prose like bench/corpus's, sentences of 4 to 24 words
// from a vocabulary of 5,000 with commas, semicolons, quotes, brackets,
// numbers such as "3.5", "Mr." before names, and "." "?" "!" ends; a
// paragraph every 2 to 8 sentences, blank lines between them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "files/Corpus_reading.h"
#include "platform/Unicode_strings.h"

namespace {

std::string Prose(size_t size) {
  std::mt19937 rng(20261213);
  std::vector<std::string> vocabulary(5000);
  for (auto& word : vocabulary) {
    const int length = 1 + int(rng() % 9);
    for (int i = 0; i < length; ++i) word.push_back(char('a' + rng() % 26));
  }
  auto word = [&] { return vocabulary[std::min(rng() % 5000, rng() % 5000)]; };
  std::string text;
  while (text.size() < size) {
    const int sentences = 2 + int(rng() % 7);
    for (int s = 0; s < sentences; ++s) {
      const bool quoted = rng() % 8 == 0;
      if (quoted) text += "\"";
      std::string first = rng() % 10 == 0 ? "Mr. " + word() : word();
      first[0] = char(first[0] - 32);
      text += first;
      const int words = 4 + int(rng() % 21);
      for (int w = 1; w < words; ++w) {
        const unsigned r = rng() % 40;
        if (r == 0) text += ",";
        if (r == 1) text += ";";
        text += " ";
        if (r == 2) text += "(" + word() + ") ";
        if (r == 3) text += std::to_string(rng() % 100) + "." + std::to_string(rng() % 10) + " ";
        text += word();
      }
      text += ".?!"[rng() % 10 == 0 ? 1 + rng() % 2 : 0];
      if (quoted) text += "\"";
      text += s + 1 < sentences ? " " : "\n\n";
    }
  }
  return text;
}

const std::string& TextFile() {
  static const std::string path = [] {
    const std::string file =
        (std::filesystem::temp_directory_path() / "vt7_bench_corpus_reading.txt").string();
    const std::string text = Prose(size_t(8) << 20);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return file;
  }();
  return path;
}

void ReadText(benchmark::State& state, bool markers) {
  Corpus_input::TInputFile input;
  input.path = TextFile();
  input.name = Platform::FromUtf8(input.path);
  input.size = int64_t(std::filesystem::file_size(input.path));
  Corpus_input::TCorpusOptions options;
  options.markers = markers;
  options.segments.abbreviations = {u"Mr.", u"Mrs.", u"Dr.", u"U.S.", u"e.g.", u"i.e.", u"etc."};
  Corpus_reading::TTextReader reader(options);
  size_t units = 0;
  for (auto _ : state) {
    std::u16string problem;
    bool skipped = false;
    const Corpus_reading::TChunkHandler handle = [&](const Corpus_reading::TTextChunk& chunk) {
      units += chunk.size;
    };
    if (!reader.Read(input, 0, handle, problem, skipped)) state.SkipWithError("not read");
  }
  benchmark::DoNotOptimize(units);
  state.SetBytesProcessed(int64_t(state.iterations()) * input.size);
}

void BM_ReadDecodePlant(benchmark::State& state) { ReadText(state, true); }
void BM_ReadDecodeOnly(benchmark::State& state) { ReadText(state, false); }

}  // namespace

BENCHMARK(BM_ReadDecodePlant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
