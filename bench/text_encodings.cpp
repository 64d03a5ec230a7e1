// The conversions every text passes through on its way into the library,
// over a 16 MB text, with a plain reference alongside: 8-bit code pages to
// UTF-16 and back (single- and double-byte), the UTF-8 check, CR LF line
// ends and precomposition.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/Unicode_strings.h"
#include "text/My_string_functions_encodings.h"
#include "text/Utf8_unit.h"

namespace {

using namespace My_string_functions;

// 16 << 20 is 16,777,216, the size of the 8-bit texts in bytes and, halved, of the Japanese text
// in UTF-16 units.
constexpr size_t kBytes = 16 << 20;

// Western text in code page 1252: words, accents, line feeds.
const std::string& Latin1Text() {
  // Built once on first call and shared by every benchmark that reads it, so its cost falls
  // outside the timed loops.
  static const std::string text = [] {
    const std::string line =
        "Le caf\xE9 \xE0 c\xF4t\xE9 du th\xE9\xE2tre, na\xEFve \x80 et fa\xE7"
        "ade.\n";
    std::string t;
    while (t.size() < kBytes) t += line;
    // The loop stops on the first append that reaches kBytes, so this trims the last copy and the
    // text may end mid-line.
    t.resize(kBytes);
    return t;
  }();
  return text;
}

const std::u16string& Utf16Text() {
  // Decodes exactly kBytes bytes, so the wide text follows Latin1Text, including its cut-off last
  // line.
  static const std::u16string text =
      ConvertedToWideString(1252, Latin1Text().data(), static_cast<int32_t>(kBytes));
  return text;
}

const std::u16string& JapaneseText() {
  static const std::u16string text = [] {
    // Ten units per line; the loop below adds lines until there are at least kBytes / 2 units
    // (8,388,610 here, as 838,861 lines), with no trimming.
    const std::u16string line = u"\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8\u3002\n";
    std::u16string t;
    while (t.size() < kBytes / 2) t += line;
    return t;
  }();
  return text;
}

void SetBytes(benchmark::State& state, size_t bytes) {
  // The product is taken in size_t before the cast, so large iteration counts do not overflow int.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_CodePage1252ToUtf16(benchmark::State& state) {
  const std::string& text = Latin1Text();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ConvertedToWideString(1252, text.data(), static_cast<int32_t>(text.size())));
  }
  SetBytes(state, text.size());
}

void BM_Utf16ToCodePage1252(benchmark::State& state) {
  const std::u16string& text = Utf16Text();
  for (auto _ : state) benchmark::DoNotOptimize(ConvertedFromWideString(1252, text));
  SetBytes(state, text.size());
}

void BM_Utf16ToCodePage932(benchmark::State& state) {
  const std::u16string& text = JapaneseText();
  for (auto _ : state) benchmark::DoNotOptimize(ConvertedFromWideString(932, text));
  SetBytes(state, text.size());
}

// Reference: widening bytes one for one, as a lower bound for any decoder.
void BM_Reference_WidenBytes(benchmark::State& state) {
  const std::string& text = Latin1Text();
  for (auto _ : state) {
    std::u16string wide(text.size(), u'\0');
    // Going through unsigned char keeps bytes above 0x7F positive: 0xE9 becomes U+00E9 and not the
    // sign-extended 0xFFE9.
    std::transform(text.begin(), text.end(), wide.begin(),
                   [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
    benchmark::DoNotOptimize(wide);
  }
  SetBytes(state, text.size());
}

void BM_CheckedUTF_AllAscii(benchmark::State& state) {
  const std::string text(kBytes, 'a');
  for (auto _ : state) {
    // The all-ASCII result is written but never read; only the call is timed.
    bool all_ascii;
    benchmark::DoNotOptimize(Utf8_unit::CheckedUTF(text, all_ascii));
  }
  SetBytes(state, text.size());
}

void BM_UTF8LengthInChars(benchmark::State& state) {
  // Accented letters take two bytes here and the euro sign three, so the byte count exceeds the
  // unit count.
  const std::string text = Platform::ToUtf8(Utf16Text());
  for (auto _ : state) benchmark::DoNotOptimize(Utf8_unit::UTF8LengthInChars(text));
  SetBytes(state, text.size());
}

void BM_UnixStringToWindowsStringW(benchmark::State& state) {
  const std::u16string& text = Utf16Text();
  for (auto _ : state) {
    int32_t added;
    benchmark::DoNotOptimize(UnixStringToWindowsStringW(added, text));
  }
  // Each UTF-16 unit is two bytes.
  SetBytes(state, text.size() * 2);
}

void BM_EnsurePrecomposed(benchmark::State& state) {
  const std::u16string& text = Utf16Text();
  // The text comes from code page 1252 and holds only precomposed letters, so this times a pass
  // that finds nothing to compose.
  for (auto _ : state) benchmark::DoNotOptimize(EnsurePrecomposed(text));
  SetBytes(state, text.size() * 2);
}

BENCHMARK(BM_CodePage1252ToUtf16)->Unit(benchmark::kMillisecond);
// Registered right after the 1252 decoder so the two rates appear side by side.
BENCHMARK(BM_Reference_WidenBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToCodePage1252)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToCodePage932)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckedUTF_AllAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UTF8LengthInChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnixStringToWindowsStringW)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnsurePrecomposed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
