// Character typing of a 16 M-unit buffer of mixed running text (English,
// accented Latin, Russian, Greek, Chinese, Hindi, digits and punctuation), as
// the search engine types each buffer once before its scans: UTF-16 through
// the 65,536-entry table, and 8-bit text through its code page (a single-byte
// code page by table, Shift-JIS and UTF-8 character by character).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/Character_types.h"
#include "platform/Code_pages.h"

namespace {

constexpr size_t kLength = 16u << 20;

std::u16string MakeText(const std::vector<std::u16string>& words) {
  std::mt19937 rng(7);
  std::u16string text;
  text.reserve(kLength + 64);
  while (text.size() < kLength) {
    text += words[rng() % words.size()];
    const unsigned r = rng() % 100;
    text += r < 5 ? u".\r\n" : r < 12 ? u", " : u" ";
  }
  text.resize(kLength);
  return text;
}

const std::u16string& MixedText() {
  static const std::u16string text = MakeText({
      u"the",    u"corpus", u"of",   u"language", u"1,024",   u"café",   u"naïve",
      u"Zürich", u"señor",  u"язык", u"слово",    u"Москва",  u"γλώσσα", u"λέξη",
      u"语言",   u"文本",   u"中文", u"भाषा",     u"शब्द",     u"2024",   u"(see)",
      u"don't",  u"e-mail", u"€5",   u"§3",       u"«quote»", u"ÆØÅ",    u"\U0001F600",
  });
  return text;
}

// Western text that 1252 can hold, so every byte is a real character.
const std::string& WesternBytes() {
  static const std::string bytes = Platform::Utf16ToCodePage(
      1252, MakeText({u"the", u"corpus", u"of", u"language", u"1,024", u"café", u"naïve", u"Zürich",
                      u"señor", u"€5", u"§3", u"«quote»", u"ÆØÅ", u"don't"}));
  return bytes;
}

void SetCounters(benchmark::State& state, size_t units) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * units));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * units));
}

void BM_GetCharTypes(benchmark::State& state) {
  const std::u16string& text = MixedText();
  std::vector<uint16_t> types(text.size());
  for (auto _ : state) {
    Platform::GetCharTypes(text.data(), text.size(), types.data());
    benchmark::DoNotOptimize(types.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, text.size());
}
BENCHMARK(BM_GetCharTypes)->Unit(benchmark::kMillisecond);

void BM_GetCharTypes8_1252(benchmark::State& state) {
  const std::string& bytes = WesternBytes();
  std::vector<uint16_t> types(bytes.size());
  for (auto _ : state) {
    Platform::GetCharTypes8(bytes.data(), bytes.size(), 1252, types.data());
    benchmark::DoNotOptimize(types.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, bytes.size());
}
BENCHMARK(BM_GetCharTypes8_1252)->Unit(benchmark::kMillisecond);

void BM_GetCharTypes8_Multibyte(benchmark::State& state) {
  const uint32_t code_page = static_cast<uint32_t>(state.range(0));
  const std::string bytes = Platform::Utf16ToCodePage(code_page, MixedText());
  std::vector<uint16_t> types(bytes.size());
  for (auto _ : state) {
    Platform::GetCharTypes8(bytes.data(), bytes.size(), code_page, types.data());
    benchmark::DoNotOptimize(types.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, bytes.size());
}
BENCHMARK(BM_GetCharTypes8_Multibyte)->Arg(932)->Arg(65001)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
