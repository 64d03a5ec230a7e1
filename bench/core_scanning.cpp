// The scanning primitives over a 16 M-character buffer of running text, side
// by side with the standard library doing the same job. The sought word
// stands once, near the end, so every search crosses the whole buffer past
// many near misses (words that start and end with the same letters).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "core/Bare_assemb.h"

namespace {

// 16 << 20 is 16,777,216 UTF-16 characters, or 32 MiB.
constexpr size_t kLength = 16u << 20;
// The lower- and upper-case forms below match this word letter for letter. None of the three
// appears in the word table.
constexpr char16_t kWord[] = u"Serendipitous";
constexpr char16_t kWordLower[] = u"serendipitous";
constexpr char16_t kWordUpper[] = u"SERENDIPITOUS";
// '@' occurs in no word or separator, so its only occurrence is the one MakeText plants.
constexpr char16_t kRareChar = u'@';

// Sentences of common words with Zipf-like frequencies, some accented,
// capitalised after a full stop, in paragraphs ending with CR LF.
std::u16string MakeText() {
  static const char16_t* const kWords[] = {
      u"the",      u"of",         u"and",       u"to",     u"a",         u"in",        u"is",
      u"that",     u"for",        u"it",        u"as",     u"was",       u"with",      u"be",
      u"by",       u"on",         u"not",       u"he",     u"this",      u"are",       u"or",
      u"his",      u"from",       u"at",        u"which",  u"but",       u"have",      u"an",
      u"had",      u"they",       u"you",       u"were",   u"their",     u"one",       u"all",
      u"we",       u"can",        u"her",       u"has",    u"there",     u"been",      u"if",
      u"more",     u"when",       u"will",      u"would",  u"who",       u"so",        u"no",
      u"she",      u"other",      u"its",       u"may",    u"these",     u"some",      u"what",
      u"them",     u"than",       u"time",      u"into",   u"only",      u"do",        u"could",
      u"new",      u"about",      u"two",       u"first",  u"then",      u"also",      u"any",
      u"like",     u"said",       u"language",  u"corpus", u"words",     u"sentences", u"texts",
      u"speakers", u"series",     u"seasons",   u"sounds", u"sentence",  u"serious",   u"serenity",
      u"studious", u"suspicious", u"delicious", u"précis", u"café",      u"naïve",     u"façade",
      u"résumé",   u"Zürich",     u"señor",     u"über",   u"coöperate",
  };
  // 96 words.
  constexpr size_t kCount = std::size(kWords);
  std::mt19937 rng(2024);
  std::u16string text;
  // The loop can overshoot by one word and its separator, at most 13 characters, which the 64
  // spare characters cover before resize cuts back.
  text.reserve(kLength + 64);
  bool sentence_start = true;
  while (text.size() < kLength) {
    // Zipf-like: the square of a uniform draw favours the first words.
    const double u = std::uniform_real_distribution<double>(0, 1)(rng);
    // With 96 words, u = 0.5 gives 0.25 × 96 = 24, which is "which". Any u below about 0.102 gives
    // index 0, "the", so roughly one word in ten is "the". Since u stays below 1, the index stays
    // below 96.
    std::u16string word = kWords[size_t(u * u * kCount)];
    // Only 'a' to 'z' are lowered by 0x20 into capitals. A word starting with another letter, such
    // as "Zürich", is left as it is.
    if (sentence_start && word[0] >= u'a' && word[0] <= u'z') word[0] = char16_t(word[0] - 0x20);
    text += word;
    const unsigned r = rng() % 100;
    sentence_start = r < 7;
    // Of the 100 values of r, 0 ends a paragraph with ".\r\n" and 1 to 6 end a sentence with ". ".
    // 7 to 11 give ", " and the other 88 a space. Only a full stop makes the next word
    // capitalised.
    text += r < 7 ? (r == 0 ? u".\r\n" : u". ") : r < 12 ? u", " : u" ";
  }
  // This can cut the last word short, but the length is then exactly kLength.
  text.resize(kLength);
  const size_t at = kLength - 100;
  // The word takes characters kLength - 100 to kLength - 88, over whatever text was there. The
  // rare character follows at kLength - 10.
  text.replace(at, std::size(kWord) - 1, kWord);
  text[kLength - 10] = kRareChar;
  return text;
}

const std::u16string& Text() {
  // Built once, and each benchmark takes its own copy.
  static const std::u16string text = MakeText();
  return text;
}

void Count(benchmark::State& state) {
  // Per iteration this counts 33,554,432 bytes and 16,777,216 characters, whatever the function
  // returns.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kLength * sizeof(char16_t)));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kLength));
}

// ---- Finding a word

void BM_FastStrPosW(benchmark::State& state) {
  const std::u16string text = Text();
  for (auto _ : state)
    benchmark::DoNotOptimize(Bare_assemb::FastStrPosW(text.data(), kWord, int(kLength)));
  Count(state);
}
BENCHMARK(BM_FastStrPosW);

void BM_U16StringViewFind(benchmark::State& state) {
  const std::u16string text = Text();
  const std::u16string_view view(text);
  for (auto _ : state) benchmark::DoNotOptimize(view.find(kWord));
  Count(state);
}
BENCHMARK(BM_U16StringViewFind);

void BM_FastStrIPosW(benchmark::State& state) {
  const std::u16string text = Text();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        Bare_assemb::FastStrIPosW(text.data(), kWordLower, kWordUpper, int(kLength)));
  Count(state);
}
BENCHMARK(BM_FastStrIPosW);

// The case-insensitive search done with the standard library.
void BM_StdSearchEitherCase(benchmark::State& state) {
  const std::u16string text = Text();
  const std::u16string_view lower(kWordLower), upper(kWordUpper);
  for (auto _ : state) {
    const auto hit = std::search(text.begin(), text.end(), lower.begin(), lower.end(),
                                 [&](char16_t c, const char16_t& p) {
                                   // std::search passes the predicate a reference into the
                                   // pattern, so its offset from lower.data() is the letter's
                                   // index. At index 1, p is 'e' and upper[1] is 'E', so either
                                   // case matches.
                                   return c == p || c == upper[size_t(&p - lower.data())];
                                 });
    benchmark::DoNotOptimize(hit);
  }
  Count(state);
}
BENCHMARK(BM_StdSearchEitherCase);

// ---- Finding a character

void BM_FastStrScanW(benchmark::State& state) {
  const std::u16string text = Text();
  for (auto _ : state)
    benchmark::DoNotOptimize(Bare_assemb::FastStrScanW(text.data(), kRareChar, int(kLength)));
  Count(state);
}
BENCHMARK(BM_FastStrScanW);

void BM_StdFind(benchmark::State& state) {
  const std::u16string text = Text();
  for (auto _ : state) benchmark::DoNotOptimize(std::find(text.begin(), text.end(), kRareChar));
  Count(state);
}
BENCHMARK(BM_StdFind);

void BM_U16StringViewFindChar(benchmark::State& state) {
  const std::u16string text = Text();
  const std::u16string_view view(text);
  for (auto _ : state) benchmark::DoNotOptimize(view.find(kRareChar));
  Count(state);
}
BENCHMARK(BM_U16StringViewFindChar);

// ---- Comparing

void BM_EqualContentsW(benchmark::State& state) {
  // Two separate copies with equal contents, so no comparison can stop early: each must run all
  // 16,777,216 characters.
  const std::u16string a = Text(), b = Text();
  for (auto _ : state)
    benchmark::DoNotOptimize(Bare_assemb::EqualContentsW(a.data(), b.data(), int(kLength)));
  Count(state);
}
BENCHMARK(BM_EqualContentsW);

void BM_HowFarEqualContentsW(benchmark::State& state) {
  const std::u16string a = Text(), b = Text();
  for (auto _ : state)
    benchmark::DoNotOptimize(Bare_assemb::HowFarEqualContentsW(a.data(), b.data(), int(kLength)));
  Count(state);
}
BENCHMARK(BM_HowFarEqualContentsW);

void BM_Memcmp(benchmark::State& state) {
  const std::u16string a = Text(), b = Text();
  // memcmp over the same 32 MiB as the UTF-16 comparisons, as a baseline.
  for (auto _ : state)
    benchmark::DoNotOptimize(std::memcmp(a.data(), b.data(), kLength * sizeof(char16_t)));
  Count(state);
}
BENCHMARK(BM_Memcmp);

}  // namespace

BENCHMARK_MAIN();
