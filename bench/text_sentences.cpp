// Sentence splitting, word lists (the Parts' and the fast table of
// Word_lists) and word-pair lists over 1 M and 10 M
// characters of generated running text, with ICU's sentence break iterator
// over the same text for comparison, both as bare boundaries and made into
// the same list of trimmed sentences. Items per second are characters per
// second: equal rates at both sizes mean linear time.
//
// The text: sentences of 4 to 24 words drawn from a Zipf-distributed
// vocabulary of 200,000 Latin, Cyrillic and Greek words (so new words keep
// coming as the text grows), with commas, quotes, brackets, numbers such as
// "3.5", abbreviations before lower case ("Dr. smith"), and "." "?" "!"
// ends.
#include <benchmark/benchmark.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Character_types.h"
#include "platform/String_lists.h"
#include "text/My_string_functions_sentences.h"
#include "text/My_string_functions_words.h"
#include "text/Word_lists.h"

namespace {

constexpr uint32_t kEnglishUS = 0x0409;

std::u16string RandomWord(std::mt19937& rng) {
  static const std::u16string alphabets[] = {u"abcdefghijklmnopqrstuvwxyz",
                                             u"абвгдежзийклмнопрстуфхцчшщыэюя",
                                             u"αβγδεζηθικλμνξοπρστυφχψω"};
  const std::u16string& letters = alphabets[rng() % 10 < 8 ? 0 : 1 + rng() % 2];
  std::u16string word;
  const int length = 2 + static_cast<int>(rng() % 9);
  for (int i = 0; i < length; ++i) word.push_back(letters[rng() % letters.size()]);
  return word;
}

// Generated running text of exactly `size` code units, one paragraph.
const std::u16string& Text(size_t size) {
  static std::map<size_t, std::u16string> texts;
  std::u16string& text = texts[size];
  if (!text.empty()) return text;
  std::mt19937 rng(20240501);
  std::vector<std::u16string> vocabulary(200000);
  for (auto& word : vocabulary) word = RandomWord(rng);
  // Zipf (s = 1) by inverse transform over the cumulative weights.
  std::vector<double> cumulative(vocabulary.size());
  double total = 0;
  for (size_t i = 0; i < vocabulary.size(); ++i) cumulative[i] = total += 1.0 / (i + 1);
  std::uniform_real_distribution<double> uniform(0, total);
  auto word = [&]() -> const std::u16string& {
    const double u = uniform(rng);
    return vocabulary[std::lower_bound(cumulative.begin(), cumulative.end(), u) -
                      cumulative.begin()];
  };
  text.reserve(size + 200);
  while (text.size() < size) {
    const int words = 4 + static_cast<int>(rng() % 21);
    for (int w = 0; w < words; ++w) {
      std::u16string next = word();
      if (w == 0)
        next[0] = static_cast<char16_t>(next[0] - 32);  // capital (ASCII, Cyrillic, Greek)
      const uint32_t r = rng() % 100;
      if (r < 6)
        next += u",";
      else if (r < 8)
        next = u"\u201c" + next + u"\u201d";
      else if (r < 9)
        next = u"(" + next + u")";
      else if (r < 10)
        next = u"3.5";
      else if (r < 11)
        next = u"Dr. smith";
      text += next;
      text += w + 1 < words ? u" " : u"";
    }
    const uint32_t r = rng() % 10;
    text += r < 7 ? u". " : (r < 9 ? u"? " : u"! ");
  }
  text.resize(size);
  return text;
}

void BM_SentencesFromParagraph(benchmark::State& state) {
  const std::u16string& text = Text(static_cast<size_t>(state.range(0)));
  int64_t sentences = 0;
  for (auto _ : state) {
    const auto list = My_string_functions::SentencesFromParagraph(text, u"", kEnglishUS, 100);
    sentences = list->Count();
    benchmark::DoNotOptimize(sentences);
  }
  state.counters["sentences"] = static_cast<double>(sentences);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same sentences as spans of the text, no string made for each.
void BM_SentenceSpansFromParagraph(benchmark::State& state) {
  const std::u16string& text = Text(static_cast<size_t>(state.range(0)));
  int64_t sentences = 0;
  for (auto _ : state) {
    const auto spans = My_string_functions::SentenceSpansFromParagraph(text, u"", 100);
    sentences = static_cast<int64_t>(spans.size());
    benchmark::DoNotOptimize(sentences);
  }
  state.counters["sentences"] = static_cast<double>(sentences);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ICU's English sentence breaks, or null with the benchmark skipped.
std::unique_ptr<icu::BreakIterator> EnglishSentenceBreaks(benchmark::State& state) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createSentenceInstance(icu::Locale::getEnglish(), status));
  if (U_FAILURE(status)) {
    state.SkipWithError("no ICU sentence break iterator");
    return nullptr;
  }
  return breaks;
}

void BM_IcuSentenceBreakIterator(benchmark::State& state) {
  const std::u16string& text = Text(static_cast<size_t>(state.range(0)));
  const std::unique_ptr<icu::BreakIterator> breaks = EnglishSentenceBreaks(state);
  if (!breaks) return;
  const icu::UnicodeString alias(false, text.data(), static_cast<int32_t>(text.size()));
  int64_t sentences = 0;
  for (auto _ : state) {
    breaks->setText(alias);
    sentences = 0;
    for (int32_t at = breaks->first(); at != icu::BreakIterator::DONE; at = breaks->next())
      ++sentences;
    benchmark::DoNotOptimize(sentences);
  }
  state.counters["sentences"] = static_cast<double>(sentences - 1);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same boundaries made into the list of trimmed sentences that
// SentencesFromParagraph returns: the like-for-like comparison.
void BM_IcuSentencesToStringList(benchmark::State& state) {
  const std::u16string& text = Text(static_cast<size_t>(state.range(0)));
  const std::unique_ptr<icu::BreakIterator> breaks = EnglishSentenceBreaks(state);
  if (!breaks) return;
  const icu::UnicodeString alias(false, text.data(), static_cast<int32_t>(text.size()));
  const std::u16string_view view(text);
  int64_t sentences = 0;
  for (auto _ : state) {
    breaks->setText(alias);
    Platform::TStringList list;
    int32_t from = breaks->first();
    for (int32_t to = breaks->next(); to != icu::BreakIterator::DONE;
         from = to, to = breaks->next()) {
      std::u16string_view piece = view.substr(from, to - from);
      while (!piece.empty() && piece.front() <= u' ') piece.remove_prefix(1);
      while (!piece.empty() && piece.back() <= u' ') piece.remove_suffix(1);
      if (!piece.empty()) list.Add(std::u16string(piece));
    }
    sentences = list.Count();
    benchmark::DoNotOptimize(sentences);
  }
  state.counters["sentences"] = static_cast<double>(sentences);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SimpleWordListOfTxt(benchmark::State& state) {
  const std::u16string& text = Text(static_cast<size_t>(state.range(0)));
  int64_t entries = 0;
  for (auto _ : state) {
    const auto list = My_string_functions::SimpleWordListOfTxt(text, 1, false);
    entries = list->Count();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The library's fast word table over the same text: typed as a reader
// types what it decodes, counted as one chunk and listed by falling
// frequency; case-sensitive, as SimpleWordListOfTxt is.
void BM_WordListsCounter(benchmark::State& state) {
  const std::u16string& text = Text(static_cast<size_t>(state.range(0)));
  Text_segmenting::TSegmentedText typed;
  Word_lists::TListOptions options;
  options.case_sensitive = true;
  int64_t entries = 0;
  for (auto _ : state) {
    typed.buffer.Clear();
    typed.buffer.Reserve(text.size());
    for (char16_t u : text) typed.buffer.Append(u, 0);
    Platform::GetCharTypes(text.data(), text.size(), typed.buffer.types());
    Bare_assemb3::PadCharTypeArray(typed.buffer.types(), text.size());
    Corpus_reading::TTextChunk chunk;
    chunk.text = &typed;
    chunk.size = text.size();
    chunk.first = chunk.last = true;
    Word_lists::TWordCounter counter(options);
    counter.Add(chunk);
    entries = static_cast<int64_t>(counter.List()->size());
    benchmark::DoNotOptimize(entries);
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SimpleNGramListOfTxt2(benchmark::State& state) {
  const std::u16string& text = Text(static_cast<size_t>(state.range(0)));
  int64_t entries = 0;
  for (auto _ : state) {
    const auto list = My_string_functions::SimpleNGramListOfTxt(text, 2, 100, false, nullptr);
    entries = list->Count();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The engine's typing of whole buffers.
void BM_GetStringTypeExNT2000(benchmark::State& state) {
  const std::u16string& text = Text(static_cast<size_t>(state.range(0)));
  std::vector<uint16_t> types(text.size());
  for (auto _ : state) {
    const bool typed = My_string_functions::GetStringTypeExNT2000(
        true, kEnglishUS, My_string_functions::CT_CTYPE1, text.data(),
        static_cast<int32_t>(text.size()), types.data());
    benchmark::DoNotOptimize(typed);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// 100,000 full stops in a row, then a capital: the look-ahead must not rescan.
void BM_SentencesFromParagraphFullStops(benchmark::State& state) {
  const std::u16string text = u"A" + std::u16string(100000, u'.') + u" B";
  for (auto _ : state) {
    const auto list = My_string_functions::SentencesFromParagraph(text, u"", kEnglishUS, 100);
    benchmark::DoNotOptimize(list->Count());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SentencesFromParagraph)->Apply(Sizes);
BENCHMARK(BM_SentenceSpansFromParagraph)->Apply(Sizes);
BENCHMARK(BM_IcuSentenceBreakIterator)->Apply(Sizes);
BENCHMARK(BM_IcuSentencesToStringList)->Apply(Sizes);
BENCHMARK(BM_SimpleWordListOfTxt)->Apply(Sizes);
BENCHMARK(BM_WordListsCounter)->Apply(Sizes);
BENCHMARK(BM_SimpleNGramListOfTxt2)->Apply(Sizes);
BENCHMARK(BM_GetStringTypeExNT2000)->Apply(Sizes);
BENCHMARK(BM_SentencesFromParagraphFullStops)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
