// Sorting 1,000,000 generated words by a user's alphabet of 30 units, four
// of them digraphs (a Spanish-Welsh mix), against std::sort of the same words
// by plain code units. Target: CustomLinesSorted within 3 times std::sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "text/My_string_functions_lists.h"

namespace {

constexpr int kWords = 1000000;
constexpr char16_t kAlphabet[] =
    u"a, b, c, ch, d, dd, e, f, ff, g, h, i, j, l, ll, m, n, ñ, o, p, q, r, rr, s, t, u, v, "
    u"w, y, z";

std::vector<std::u16string> Words() {
  const std::u16string letters = u"abccdefghijllmnñoprrstuvwyzABC";
  std::mt19937 rng(27);
  std::vector<std::u16string> words(kWords);
  for (std::u16string& w : words) {
    w.resize(3 + rng() % 8);
    for (char16_t& c : w) c = letters[rng() % letters.size()];
  }
  return words;
}

void BM_CustomLinesSorted(benchmark::State& state) {
  Platform::TStringList lines;
  for (std::u16string& w : Words()) lines.Add(std::move(w));
  const auto prepared = My_string_functions::CustomSortPreparedStringlist(kAlphabet);
  for (auto _ : state)
    benchmark::DoNotOptimize(My_string_functions::CustomLinesSorted(lines, *prepared));
  state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_CustomLinesSorted)->Unit(benchmark::kMillisecond);

void BM_StdSortCodeUnits(benchmark::State& state) {
  const std::vector<std::u16string> words = Words();
  for (auto _ : state) {
    std::vector<std::u16string> copy = words;
    std::sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_StdSortCodeUnits)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
