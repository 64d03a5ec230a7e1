// The word finder over a 16 M-character buffer of running text, walked to
// its end one call per hit (each call resumes one character after the
// previous hit) and in one call handing over every hit, as the engine walks
// it, beside the building of the buffer's type array. Reports
// characters per second ("items_per_second").
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "search/Bare_assemb3_finder.h"
#include "search/Search_parsing.h"

namespace {

using namespace Bare_assemb3;

// 16u << 20 is 16,777,216 UTF-16 units, and every items_per_second figure counts characters of
// this one buffer.
constexpr size_t kLength = 16u << 20;

// Sentences of words drawn with frequencies that fall off as 1/rank, with
// capitals after full stops, commas, a few numbers and accented words, and
// paragraphs ending in CR LF. "serendipity" stands a handful of times.
std::u16string MakeText() {
  // The words are listed by rank. The word at index r is drawn with weight 1/(r+1), so the first
  // entries dominate and the last ones are rare.
  static const char16_t* const kWords[] = {
      u"the",     u"of",      u"and",     u"to",       u"a",         u"in",          u"that",
      u"is",      u"was",     u"he",      u"for",      u"it",        u"with",        u"as",
      u"his",     u"on",      u"be",      u"at",       u"by",        u"had",         u"not",
      u"are",     u"but",     u"from",    u"or",       u"have",      u"an",          u"they",
      u"which",   u"one",     u"you",     u"were",     u"her",       u"all",         u"she",
      u"there",   u"would",   u"their",   u"we",       u"him",       u"been",        u"has",
      u"when",    u"who",     u"will",    u"more",     u"no",        u"if",          u"out",
      u"so",      u"said",    u"what",    u"up",       u"its",       u"about",       u"into",
      u"than",    u"them",    u"can",     u"only",     u"other",     u"new",         u"some",
      u"could",   u"time",    u"these",   u"two",      u"may",       u"then",        u"do",
      u"first",   u"any",     u"my",      u"now",      u"such",      u"like",        u"our",
      u"over",    u"man",     u"me",      u"even",     u"most",      u"made",        u"after",
      u"also",    u"did",     u"many",    u"before",   u"must",      u"through",     u"back",
      u"years",   u"where",   u"much",    u"your",     u"way",       u"well",        u"down",
      u"should",  u"because", u"each",    u"just",     u"those",     u"people",      u"how",
      u"too",     u"little",  u"state",   u"good",     u"very",      u"make",        u"world",
      u"still",   u"own",     u"see",     u"men",      u"work",      u"long",        u"get",
      u"here",    u"between", u"both",    u"life",     u"being",     u"under",       u"never",
      u"day",     u"same",    u"another", u"know",     u"while",     u"last",        u"might",
      u"us",      u"great",   u"old",     u"year",     u"off",       u"come",        u"since",
      u"against", u"go",      u"came",    u"right",    u"used",      u"take",        u"three",
      u"harbour", u"river",   u"corpus",  u"language", u"contract",  u"counted",     u"cat",
      u"café",    u"naïve",   u"résumé",  u"don't",    u"ship-yard", u"concordance",
  };
  constexpr size_t kCount = std::size(kWords);
  std::vector<double> cumulative(kCount);
  double sum = 0;
  // cumulative[r] is the running sum 1 + 1/2 + ... + 1/(r+1). The first three values are 1, 1.5
  // and about 1.833.
  for (size_t r = 0; r < kCount; ++r) cumulative[r] = sum += 1.0 / double(r + 1);
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> draw(0, sum);
  std::u16string text;
  text.reserve(kLength + 64);
  bool capital = true;
  while (text.size() < kLength) {
    std::u16string word;
    const unsigned r = rng() % 1000;
    if (r < 8) {
      // About 8 words in 1,000 are numbers such as 3,000, built from one digit from 1 to 9
      // followed by ",000"; these give the number searches their hits.
      word = std::u16string(1, char16_t(u'1' + rng() % 9)) + u",000";
    } else {
      const double u = draw(rng);
      // lower_bound returns the first cumulative value not below u, which turns the uniform draw
      // into a rank. For example, u = 1.2 passes 1 and stops at 1.5, giving index 1, "of".
      word = kWords[std::lower_bound(cumulative.begin(), cumulative.end(), u) - cumulative.begin()];
    }
    // Only a lowercase ASCII first letter is raised, by subtracting 0x20; a number keeps its first
    // digit.
    if (capital && word[0] >= u'a' && word[0] <= u'z') word[0] = char16_t(word[0] - 0x20);
    text += word;
    const unsigned p = rng() % 100;
    // p decides what follows the word: 1 in 100 gets a full stop and CR LF, 5 in 100 a full stop
    // and a space, and 5 in 100 a comma. capital is set for the next word after either kind of
    // full stop (p < 6).
    capital = p < 6;
    text += p == 0 ? u".\r\n" : p < 6 ? u". " : p < 11 ? u", " : u" ";
  }
  // resize cuts the final word at exactly kLength units, so the buffer length is fixed whatever
  // that word was.
  text.resize(kLength);
  // Three 13-unit spans, at a fifth, at a half and at 1,000 units before the end, are overwritten
  // with the word and a space on each side, so it stands alone three times. kLength - 1000 + 13
  // still lies inside the buffer.
  for (size_t at : {kLength / 5, kLength / 2, kLength - 1000})
    text.replace(at, 13, u" serendipity ");
  return text;
}

// The text is built on the first call and then shared, and every benchmark calls this before its
// timing loop, so MakeText stays out of the timings.
const std::u16string& Text() {
  static const std::u16string text = MakeText();
  return text;
}

// The raw array comes from BuildCharTypeArray and is then adjusted by HandleMiddleChars with the
// apostrophe and by HandleMiddleCharsInNumbers. BM_BuildTypeArray times only the first of these
// three steps.
const std::vector<uint16_t>& Types() {
  static const std::vector<uint16_t> types = [] {
    std::vector<uint16_t> t = BuildCharTypeArray(Text().data(), Text().size());
    HandleMiddleChars(Text().data(), t.data(), u"'", Text().size(), true, false, false);
    HandleMiddleCharsInNumbers(true, false, Text().data(), t.data(), Text().size());
    return t;
  }();
  return types;
}

void BM_BuildTypeArray(benchmark::State& state) {
  const std::u16string& text = Text();
  for (auto _ : state) {
    // A fresh vector is made on each iteration, so the time includes allocating 16 M entries as
    // well as filling them.
    std::vector<uint16_t> types = BuildCharTypeArray(text.data(), text.size());
    benchmark::DoNotOptimize(types.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// The finder's arguments for the whole buffer and a parsed word.
TFindWantedArgs ArgsFor(const Wdef::TSearch_word_format_rec& rec) {
  const std::vector<uint16_t>& types = Types();
  TFindWantedArgs args;
  args.start = Text().data();
  args.start_type = types.data();
  args.to_go = int32_t(Text().size());
  args.types_first = types.data();
  // types_first and types_last bound the whole type array, with last being its final entry, not
  // one past it. start, start_type and to_go are the fields WalkBuffer moves before each call.
  args.types_last = types.data() + types.size() - 1;
  args.upper = rec.copies[Wdef::upper_copy].c_str();
  args.lower = rec.copies[Wdef::lower_copy].c_str();
  // These pointers point into rec's strings, so rec has to outlive the args; each caller keeps rec
  // in the same scope as the args.
  args.title = rec.copies[Wdef::title_copy].c_str();
  args.sw_length = uint16_t(rec.search_text.size());
  args.left_bounded = rec.flags.Contains(My_types::myLeftBounded);
  args.right_bounded = rec.flags.Contains(My_types::myRightBounded);
  return args;
}

// Walks the whole buffer for one word, one call per hit; reports the hits
// and words counted.
void WalkBuffer(benchmark::State& state, const char16_t* typed) {
  const std::u16string& text = Text();
  const std::vector<uint16_t>& types = Types();
  Wdef::TSearch_word_format_rec rec;
  Search_parsing::Parsed_SearchWord({}, typed, rec);
  TFindWantedArgs args = ArgsFor(rec);
  int64_t hits = 0;
  int32_t words = 0;
  for (auto _ : state) {
    Wdef::TSearchStatsRec stats;
    bool in_heading = false;
    // hits is reset, and stats and in_heading are declared fresh, on every iteration, so both
    // counters report one full walk rather than a sum over iterations.
    hits = 0;
    for (size_t from = 0; from < text.size();) {
      args.start = text.data() + from;
      args.start_type = types.data() + from;
      args.to_go = int32_t(text.size() - from);
      const TFindWantedHit hit = NewFindWantedInBuffer(args, stats, in_heading);
      // A null where ends the walk for the rest of the buffer.
      if (hit.where == nullptr) break;
      ++hits;
      // The next call starts one unit past the hit's address. A hit at unit 100 makes from 101,
      // and to_go becomes kLength - 101.
      from = size_t(static_cast<const char16_t*>(hit.where) - text.data()) + 1;
    }
    words = stats.number[Wdef::word_stats];
    benchmark::DoNotOptimize(words);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  state.counters["hits"] = double(hits);
  state.counters["words"] = double(words);
}

// The same walk in one call that hands over every hit.
void WalkBufferAtOnce(benchmark::State& state, const char16_t* typed) {
  Wdef::TSearch_word_format_rec rec;
  Search_parsing::Parsed_SearchWord({}, typed, rec);
  const TFindWantedArgs args = ArgsFor(rec);
  int64_t hits = 0;
  int32_t words = 0;
  for (auto _ : state) {
    Wdef::TSearchStatsRec stats;
    bool in_heading = false;
    hits = 0;
    // One call covers the whole buffer; the callback counts each hit and returns true for every
    // one.
    NewFindAllWantedInBuffer(args, stats, in_heading, [&](const TFindWantedHit& hit) {
      benchmark::DoNotOptimize(hit.where);
      ++hits;
      return true;
    });
    words = stats.number[Wdef::word_stats];
    benchmark::DoNotOptimize(words);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Text().size()));
  state.counters["hits"] = double(hits);
  state.counters["words"] = double(words);
}

void BM_FindRareWord(benchmark::State& state) { WalkBuffer(state, u"serendipity"); }
void BM_FindFrequentWord(benchmark::State& state) { WalkBuffer(state, u"the"); }
void BM_FindWildcardWord(benchmark::State& state) { WalkBuffer(state, u"c*t"); }
void BM_FindNumber(benchmark::State& state) { WalkBuffer(state, u"#"); }
void BM_FindAllRareWord(benchmark::State& state) { WalkBufferAtOnce(state, u"serendipity"); }
void BM_FindAllFrequentWord(benchmark::State& state) { WalkBufferAtOnce(state, u"the"); }
void BM_FindAllWildcardWord(benchmark::State& state) { WalkBufferAtOnce(state, u"c*t"); }
void BM_FindAllNumber(benchmark::State& state) { WalkBufferAtOnce(state, u"#"); }

// The frequent and the rare word with the block scan held to the plain
// x86-64 instructions, beside the best level the processor runs above.
void WalkPlain(benchmark::State& state, const char16_t* typed) {
  // The level is read before the run and restored after it, so the benchmarks that follow run at
  // the level that was in force before. The plain level holds through all of WalkBufferAtOnce,
  // setup and timing alike.
  const TScanLevel best = ScanLevel();
  SetScanLevel(TScanLevel::kPlain);
  WalkBufferAtOnce(state, typed);
  SetScanLevel(best);
}
void BM_FindAllFrequentWordPlain(benchmark::State& state) { WalkPlain(state, u"the"); }
void BM_FindAllRareWordPlain(benchmark::State& state) { WalkPlain(state, u"serendipity"); }

BENCHMARK(BM_BuildTypeArray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRareWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFrequentWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindWildcardWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAllRareWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAllFrequentWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAllWildcardWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAllNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAllFrequentWordPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAllRareWordPlain)->Unit(benchmark::kMillisecond);

}  // namespace

// BENCHMARK_MAIN supplies main, which parses the benchmark flags and runs the benchmarks
// registered above.
BENCHMARK_MAIN();
