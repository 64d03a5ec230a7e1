// Highlighting a text in a rich-edit control and writing it as RTF: 50,000
// hits of 20 words in a text of about a million characters coloured (the
// aim: within 0.5 s), and the coloured control written as RTF (the aim: 50
// MB of RTF a second or more).
#include <benchmark/benchmark.h>

#include <string>

#include "containers/Useful_classes_holders.h"
#include "containers/Useful_classes_string_lists.h"
#include "painting/Rtf_utils.h"
#include "platform/Rtf_writer.h"

namespace {

constexpr int kWords = 20;
constexpr int kHits = 50000;

std::u16string Word(int i) { return u"target" + std::u16string(1, char16_t(u'a' + i)) + u"x"; }

// Each hit among filler words, about 21 characters apart, ten to a line:
// 1.07 M characters.
std::u16string Text() {
  static const char16_t* const kFiller[] = {u"the", u"of", u"river", u"stone", u"and"};
  std::u16string text;
  for (int k = 0; k < kHits; ++k) {
    text += Word(k % kWords) + u" " + kFiller[k % 5] + u" " + kFiller[(k / 5) % 5] + u" to ";
    if (k % 10 == 9) text += u"\r\n";
  }
  return text;
}

void BM_ColourAllTheseWords(benchmark::State& state) {
  const std::u16string text = Text();
  Useful_classes::TSimpleSearchlist list(Useful_classes::DefaultSimpleSearchSettings());
  for (int i = 0; i < kWords; ++i) {
    list.AddOne({Word(i), 1, {My_types::myLeftBounded, My_types::myRightBounded}});
  }
  Useful_classes::T3LongintList found;
  bool running = false;
  for (auto _ : state) {
    state.PauseTiming();
    Platform::TRichEdit edit;
    edit.SetText(text);
    state.ResumeTiming();
    Rtf_utils::RichEdit_ColourAllTheseWords(edit, u"", 0x0000FF, 0x00FFFF, 0x808080, 0, {}, {},
                                            &list, &found, nullptr, running);
  }
  if (found.Count() != kHits) state.SkipWithError("wrong number of hits");
  state.counters["chars"] = static_cast<double>(text.size());
  state.SetItemsProcessed(state.iterations() * found.Count());
}
BENCHMARK(BM_ColourAllTheseWords)->Unit(benchmark::kMillisecond);

void BM_RichEditToRtf(benchmark::State& state) {
  Platform::TRichEdit edit;
  edit.SetText(Text());
  for (int32_t i = 0; i < edit.TextLength(); i += 20) {
    edit.SetAttributes(i, 8, {0x0000FF, 0x00FFFF, {Platform::TFontStyle::fsBold}});
  }
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string rtf = Platform::RichEditToRtf(edit);
    bytes += rtf.size();
    benchmark::DoNotOptimize(rtf.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_RichEditToRtf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
