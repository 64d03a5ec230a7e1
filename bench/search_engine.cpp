// One search-and-act engine over a 16 M-character buffer of running text:
// the buffer is prepared (its type array built once) and then searched for
// 0 (the preparation alone), 1 or 10 words, every hit going to the event,
// each word in a pass of its own or all in one pass. Reports characters of
// the buffer per second ("items_per_second"), so 10 words cost less than
// ten times one word by the share of the type array.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "search/Search_engines.h"
#include "search/Search_parsing.h"
#include "settings/Wdef_settings.h"

namespace {

using namespace Search_engines;

constexpr size_t kLength = 16u << 20;

// Words drawn with frequencies falling off as 1/rank, in sentences of about
// twelve words ending with a full stop.
std::u16string MakeText() {
  static const char16_t* const kWords[] = {
      u"the",       u"of",         u"and",       u"to",          u"a",        u"in",       u"that",
      u"is",        u"was",        u"he",        u"for",         u"it",       u"with",     u"as",
      u"his",       u"on",         u"be",        u"at",          u"by",       u"had",      u"not",
      u"are",       u"but",        u"from",      u"or",          u"have",     u"an",       u"they",
      u"which",     u"one",        u"you",       u"were",        u"her",      u"all",      u"she",
      u"there",     u"would",      u"their",     u"we",          u"him",      u"been",     u"has",
      u"when",      u"who",        u"will",      u"more",        u"no",       u"if",       u"out",
      u"so",        u"said",       u"what",      u"up",          u"its",      u"about",    u"into",
      u"than",      u"them",       u"can",       u"only",        u"other",    u"new",      u"some",
      u"could",     u"time",       u"these",     u"two",         u"may",      u"then",     u"do",
      u"harbour",   u"river",      u"corpus",    u"language",    u"contract", u"counted",  u"cat",
      u"caf\u00e9", u"na\u00efve", u"ship-yard", u"concordance", u"ships",    u"shipping",
  };
  constexpr size_t kCount = std::size(kWords);
  std::vector<double> cumulative(kCount);
  double sum = 0;
  for (size_t r = 0; r < kCount; ++r) cumulative[r] = sum += 1.0 / double(r + 1);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> draw(0, sum);
  std::u16string text;
  text.reserve(kLength + 32);
  for (int n = 0; text.size() < kLength; ++n) {
    const double x = draw(rng);
    size_t r = 0;
    while (cumulative[r] < x) ++r;
    text += kWords[r];
    text += n % 12 == 11 ? u". " : u" ";
  }
  text.resize(kLength);
  return text;
}

const std::u16string& Text() {
  static const std::u16string text = MakeText();
  return text;
}

// Words of every kind of frequency and form.
std::vector<TSearch_word_format_rec> Words(int n) {
  static const char16_t* const kTyped[] = {
      u"river",    u"the", u"ship*",   u"*ing",    u"caf\u00e9",
      u"new time", u"c?t", u"harbour", u"==Cat==", u"language",
  };
  std::vector<TSearch_word_format_rec> words(n);
  for (int i = 0; i < n; ++i)
    Search_parsing::Parsed_SearchWord(Wdef::TIgnore_tag_type{}, kTyped[i], words[i]);
  return words;
}

void BM_EngineSearch(benchmark::State& state) {
  const std::u16string& text = Text();
  std::vector<TSearch_word_format_rec> words = Words(int(state.range(0)));
  int64_t hits = 0;
  TSearchAndDoEngine engine(true, true, 0x0409, nullptr);
  auto on_hit = [&](TSearchAndDoEngine*, const TSearchFound_Rec&) {
    ++hits;
    return true;
  };
  for (auto _ : state) {
    engine.PrepareFirst(text.c_str(), int64_t(2 * kLength), 0, on_hit, nullptr);
    for (TSearch_word_format_rec& word : words) {
      engine.ClearChunkTextStats();
      Wdef::Global_in_heading = false;
      engine.SearchAndDo(&word);
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kLength));
  state.counters["hits"] = benchmark::Counter(double(hits) / double(state.iterations()));
}
BENCHMARK(BM_EngineSearch)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The same words sought together in one pass (SearchAndDoAll).
void BM_EngineSearchTogether(benchmark::State& state) {
  const std::u16string& text = Text();
  std::vector<TSearch_word_format_rec> words = Words(int(state.range(0)));
  std::vector<TSearch_word_format_rec*> items;
  std::vector<int32_t> numbers;
  for (size_t i = 0; i < words.size(); ++i) {
    items.push_back(&words[i]);
    numbers.push_back(int32_t(i));
  }
  int64_t hits = 0;
  TSearchAndDoEngine engine(true, true, 0x0409, nullptr);
  auto on_hit = [&](TSearchAndDoEngine*, const TSearchFound_Rec&) {
    ++hits;
    return true;
  };
  for (auto _ : state) {
    engine.PrepareFirst(text.c_str(), int64_t(2 * kLength), 0, on_hit, nullptr);
    engine.ClearChunkTextStats();
    Wdef::Global_in_heading = false;
    engine.SearchAndDoAll(items, numbers);
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kLength));
  state.counters["hits"] = benchmark::Counter(double(hits) / double(state.iterations()));
}
BENCHMARK(BM_EngineSearchTogether)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// A collection built one typed word at a time: each addition looks its
// typed text up, so the whole costs about linear time in the words added.
void BM_AddingWords(benchmark::State& state) {
  const int n = int(state.range(0));
  std::vector<std::u16string> typed;
  for (int i = 0; i < n; ++i)
    typed.push_back(u"w" + std::u16string(1, char16_t(u'a' + i % 26)) +
                    std::u16string(1, char16_t(0x4E00 + i)));
  for (auto _ : state) {
    TSearchWordItems words(Wdef::TIgnore_tag_type{}, 0x0409, true);
    for (const std::u16string& t : typed) words.AddedSearchWords(t);
    benchmark::DoNotOptimize(words.Count());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(BM_AddingWords)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
