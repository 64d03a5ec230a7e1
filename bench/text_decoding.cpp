// Decoding texts into UTF-16 units with their character types as the
// corpus reader does it (pieces of 32 KB, the units handed on after each),
// over about 16 MB each: prose in UTF-8 that is nearly all ASCII with some
// letters, quotes and words beyond it (in form C already, as most texts
// are), with form C and without; plain ASCII; the prose in UTF-16LE and in
// code page 1252; and prose with decomposed accents, which form C changes.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "search/Unit_buffer.h"
#include "text/My_string_functions_encodings.h"
#include "text/Text_decoding.h"

namespace {

using Text_decoding::DetectEncoding;
using Text_decoding::TDecoder;
using Text_decoding::TEncodingChoice;

constexpr size_t kBytes = 16 << 20;
constexpr size_t kPieceBytes = 32 << 10;

enum class TKind { kProse, kAscii, kUtf16, kCodePage1252, kDecomposed };

// Words drawn by a fixed generator: about one character in a hundred
// beyond ASCII, in UTF-8.
std::string Prose(bool ascii_only, bool decomposed) {
  static const char* const kAsciiWords[] = {
      "the",       "of",      "and",    "to",    "in",      "a",      "is",    "that",
      "for",       "it",      "as",     "was",   "with",    "be",     "by",    "on",
      "not",       "he",      "this",   "are",   "or",      "his",    "from",  "at",
      "which",     "but",     "have",   "an",    "had",     "they",   "you",   "were",
      "their",     "one",     "all",    "we",    "can",     "her",    "has",   "there",
      "been",      "if",      "more",   "when",  "will",    "would",  "who",   "so",
      "no",        "science", "people", "world", "time",    "house",  "water", "list",
      "3,439,000", "6.8",     "well,",  "day.",  "harbour", "garden", "(see",  "below)"};
  static const char* const kWider[] = {"caf\xC3\xA9",
                                       "na\xC3\xAFve",
                                       "Stra\xC3\x9F"
                                       "e",
                                       "\xE2\x80\x9Cquoted\xE2\x80\x9D",
                                       "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82",
                                       "\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE",
                                       "r\xC3\xA9sum\xC3\xA9"};
  static const char* const kDecomposed[] = {"cafe\xCC\x81", "nai\xCC\x88ve",
                                            "re\xCC\x81sume\xCC\x81"};
  std::string text;
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  while (text.size() < kBytes) {
    const uint32_t r = next();
    if (!ascii_only && r % 64 == 0)
      text += decomposed ? kDecomposed[next() % 3] : kWider[next() % 7];
    else
      text += kAsciiWords[r % (sizeof kAsciiWords / sizeof *kAsciiWords)];
    text += r % 97 == 0 ? ".\n\n" : r % 13 == 0 ? ", " : " ";
  }
  return text;
}

// The text of a kind in its bytes.
const std::string& Text(TKind kind) {
  static const std::string prose = Prose(false, false);
  static const std::string ascii = Prose(true, false);
  static const std::string decomposed = Prose(false, true);
  static const std::string utf16 = [] {
    const std::u16string units =
        My_string_functions::ConvertedToWideString(65001, prose.data(), int32_t(prose.size()));
    std::string bytes = "\xFF\xFE";
    for (char16_t u : units) bytes += char(u & 0xFF), bytes += char(u >> 8);
    return bytes;
  }();
  static const std::string cp1252 = [] {
    // The prose's letters that code page 1252 has; the rest are dropped.
    const std::u16string units =
        My_string_functions::ConvertedToWideString(65001, prose.data(), int32_t(prose.size()));
    std::u16string latin;
    for (char16_t u : units)
      if (u < 0x100) latin += u;
    return My_string_functions::ConvertedFromWideString(1252, latin);
  }();
  switch (kind) {
    case TKind::kProse:
      return prose;
    case TKind::kAscii:
      return ascii;
    case TKind::kUtf16:
      return utf16;
    case TKind::kCodePage1252:
      return cp1252;
    case TKind::kDecomposed:
      return decomposed;
  }
  return prose;
}

void BM_Decode(benchmark::State& state, TKind kind, bool normalise) {
  const std::string& text = Text(kind);
  const TEncodingChoice choice =
      DetectEncoding(text, kind == TKind::kCodePage1252 ? 1252 : 0, 1252);
  Unit_buffer::TUnitBuffer units;
  size_t total = 0;
  for (auto _ : state) {
    TDecoder decoder(choice, normalise);
    std::string_view bytes(text);
    bytes.remove_prefix(choice.bom_size);
    total = 0;
    for (size_t at = 0; at <= bytes.size(); at += kPieceBytes) {
      units.Clear();
      decoder.Decode(bytes.substr(std::min(at, bytes.size()), kPieceBytes), at >= bytes.size(),
                     units);
      total += units.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  state.counters["units"] = double(total);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Decode, utf8_prose_form_c, TKind::kProse, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, utf8_prose_as_spelt, TKind::kProse, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, ascii_form_c, TKind::kAscii, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, ascii_as_spelt, TKind::kAscii, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, utf16le_form_c, TKind::kUtf16, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, utf16le_as_spelt, TKind::kUtf16, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, cp1252_form_c, TKind::kCodePage1252, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, cp1252_as_spelt, TKind::kCodePage1252, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, utf8_decomposed_form_c, TKind::kDecomposed, true)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
