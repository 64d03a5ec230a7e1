#include "text/Text_decoding.h"

#ifdef __SSE2__
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/unorm2.h>

#include "platform/Character_types.h"
#include "platform/Code_pages.h"
#include "platform/Number_conversions.h"
#include "search/Bare_assemb3_finder.h"

namespace Text_decoding {

namespace {

constexpr char16_t kReplacement = 0xFFFD;
// Unicode's stream-safe text format: a COMBINING GRAPHEME JOINER (which
// form C leaves alone and may start afresh before) goes before a character
// that would make more than thirty non-starters in a row.
constexpr char16_t kJoiner = 0x034F;
constexpr uint8_t kMostNonStarters = 30;
// Units between places where form C may start afresh, at most: thirty
// non-starters of two units after a starter of up to six, with room. A
// joiner also goes before a character that would make the stretch longer,
// which only a run of starters combining backwards can (Hangul vowels,
// Indic vowel signs), so that pieces are normalised as the whole is.
constexpr size_t kLongestStretch = 72;
constexpr size_t kHeadBytes = 64 * 1024;

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The length of a UTF-8 sequence from its lead byte; 0 for a byte that
// cannot lead one.
int SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The code point of a complete sequence of n bytes, or -1 when it is
// ill-formed (bad continuation, overlong, surrogate, beyond U+10FFFF).
// How many of the first `most` bytes at p continue a sequence. A lead
// byte and the continuation bytes after it, up to its length, are one
// replacement when they make no character, whether or not a piece's end
// falls between them.
size_t ContinuationBytes(const uint8_t* p, size_t most) {
  size_t k = 0;
  while (k < most && (p[k] & 0xC0) == 0x80) ++k;
  return k;
}

int32_t DecodeSequence(const uint8_t* p, int n) {
  for (int k = 1; k < n; ++k)
    if ((p[k] & 0xC0) != 0x80) return -1;
  int32_t c = 0;
  switch (n) {
    case 2:
      return ((p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    case 3:
      c = ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
      return c < 0x800 || (c >= 0xD800 && c <= 0xDFFF) ? -1 : c;
    case 4:
      c = ((p[0] & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
      return c < 0x10000 || c > 0x10FFFF ? -1 : c;
    default:
      return -1;
  }
}

// What decoded units ask of the steps after decoding, one bit each.
enum : uint8_t {
  kMayChangeInFormC = 1,  // ICU's quick check for form C says no or maybe, or a non-starter
  kCombiningMark = 2,
  // Form C may not start afresh before it, or it begins with non-starters:
  // the stream-safe count must look at it.
  kCounted = 4,
  kEveryStep = kMayChangeInFormC | kCombiningMark | kCounted,
};

// ICU's normalisers to form C, to canonical and to compatibility
// decomposition; nullptr if ICU has none.
struct TNormalisers {
  const icu::Normalizer2* nfc = nullptr;
  const UNormalizer2* nfc_c = nullptr;  // the same, for ICU's C calls
  const icu::Normalizer2* nfd = nullptr;
  const icu::Normalizer2* nfkd = nullptr;
};

const TNormalisers& Normalisers() {
  static const TNormalisers normalisers = [] {
    TNormalisers n;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
    const UNormalizer2* nfc_c = unorm2_getNFCInstance(&status);
    if (U_SUCCESS(status)) n = {nfc, nfc_c, nfd, nfkd};
    return n;
  }();
  return normalisers;
}

// The ICU normaliser to form C; nullptr if ICU has none.
const icu::Normalizer2* Nfc() { return Normalisers().nfc; }

// What the stream-safe count needs of a character. Requires Nfc().
struct TSafeInfo {
  uint8_t leading = 0;   // non-starters opening its compatibility decomposition
  uint8_t trailing = 0;  // and closing it
  uint8_t units = 1;     // its units as given or canonically decomposed, the more
  bool only_non_starters = false;
  bool boundary_before = true;  // form C may start afresh before it
};

TSafeInfo SafeInfoOf(UChar32 c) {
  const TNormalisers& n = Normalisers();
  TSafeInfo info;
  info.boundary_before = n.nfc->hasBoundaryBefore(c);
  info.units = uint8_t(U16_LENGTH(c));
  if (n.nfkd->isInert(c)) return info;  // most characters: a starter, alone
  if (c >= 0xAC00 && c <= 0xD7A3) {     // a Hangul syllable: two or three letters
    info.units = (c - 0xAC00) % 28 == 0 ? 2 : 3;
    return info;
  }
  icu::UnicodeString d;
  if (!n.nfkd->getDecomposition(c, d)) d.setTo(c);
  int32_t at = 0;
  while (at < d.length() && u_getCombiningClass(d.char32At(at)) != 0) {
    ++info.leading;
    at = d.moveIndex32(at, 1);
  }
  info.only_non_starters = at == d.length();
  for (int32_t end = d.length(); end > at && u_getCombiningClass(d.char32At(end - 1)) != 0;
       end = d.moveIndex32(end, -1))
    ++info.trailing;
  if (info.only_non_starters) info.trailing = info.leading;
  icu::UnicodeString canonical;
  const int32_t canonical_units = n.nfd->getDecomposition(c, canonical) ? canonical.length() : 0;
  info.units = uint8_t(std::max(U16_LENGTH(c), canonical_units));
  return info;
}

// SafeInfoOf for code points up to U+FFFF.
const TSafeInfo* SafeInfos() {
  static const auto* table = [] {
    auto* infos = new std::array<TSafeInfo, 0x10000>{};
    for (UChar32 c = 0; c < 0x10000; ++c) (*infos)[size_t(c)] = SafeInfoOf(c);
    return infos;
  }();
  return table->data();
}

// The start of the character that ends before units[end] and after `from`.
size_t CharacterBefore(const char16_t* units, size_t from, size_t end) {
  if (end - from >= 2 && U16_IS_TRAIL(units[end - 1]) && U16_IS_LEAD(units[end - 2]))
    return end - 2;
  return end - 1;
}

UChar32 CodePointAt(const char16_t* units, size_t at, size_t end) {
  if (U16_IS_LEAD(units[at]) && at + 1 < end && U16_IS_TRAIL(units[at + 1]))
    return U16_GET_SUPPLEMENTARY(units[at], units[at + 1]);
  return units[at];
}

// The bits of each UTF-16 unit; a surrogate is taken to need every step.
// Units below U+0300 need none.
const uint8_t* UnitSteps() {
  static const auto* table = [] {
    auto* steps = new std::array<uint8_t, 0x10000>{};
    const TNormalisers& n = Normalisers();
    for (uint32_t c = 0x300; c < 0x10000; ++c) {
      if (U16_IS_SURROGATE(c)) {
        (*steps)[c] = kEveryStep;
        continue;
      }
      if (Platform::IsCombiningMark(char16_t(c))) (*steps)[c] |= kCombiningMark;
      // Most units are inert in both forms (a starter in form C that
      // decomposes to nothing else), which ICU tells quickest: they need
      // nothing more, and every program builds this table.
      if (n.nfc != nullptr && n.nfc->isInert(UChar32(c)) && n.nfkd->isInert(UChar32(c))) continue;
      // A non-starter passes the quick check alone but may stand out of
      // order among its neighbours.
      if (u_getIntPropertyValue(UChar32(c), UCHAR_NFC_QUICK_CHECK) != UNORM_YES ||
          u_getCombiningClass(UChar32(c)) != 0)
        (*steps)[c] |= kMayChangeInFormC;
      // No boundary before it in compatibility decomposition: that
      // decomposition begins with a non-starter.
      if (n.nfc != nullptr &&
          (!n.nfc->hasBoundaryBefore(UChar32(c)) || !n.nfkd->hasBoundaryBefore(UChar32(c))))
        (*steps)[c] |= kCounted;
    }
    return steps;
  }();
  return table->data();
}

// Whether none of the 8 units at p reaches U+0300 (units below need no
// step).
#ifdef __SSE2__
bool AllBelowSteps(const char16_t* p) {
  const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i over = _mm_subs_epu16(units, _mm_set1_epi16(0x2FF));
  return _mm_movemask_epi8(_mm_cmpeq_epi16(over, _mm_setzero_si128())) == 0xFFFF;
}
#else
bool AllBelowSteps(const char16_t* p) {
  for (int k = 0; k < 8; ++k)
    if (p[k] >= 0x300) return false;
  return true;
}
#endif

// The steps that units [0, n) need, together.
uint8_t StepsOf(const char16_t* units, size_t n) {
  const uint8_t* steps = UnitSteps();
  uint8_t all = 0;
  size_t k = 0;
  for (; k + 8 <= n; k += 8)
    if (!AllBelowSteps(units + k))
      for (size_t j = k; j < k + 8; ++j) all |= steps[units[j]];
  for (; k < n; ++k) all |= steps[units[k]];
  return all;
}

// The first of units [from, end) that needs one of the steps `wanted`, or
// end.
size_t FirstNeeding(const char16_t* units, size_t from, size_t end, uint8_t wanted) {
  const uint8_t* steps = UnitSteps();
  size_t k = from;
  for (;;) {
    while (k + 8 <= end && AllBelowSteps(units + k)) k += 8;
    const size_t stop = std::min(end, k + 8);
    for (; k < stop; ++k)
      if ((steps[units[k]] & wanted) != 0) return k;
    if (k == end) return end;
  }
}

#ifdef __SSE2__
// The types of the 128 ASCII characters split into their low and high
// bytes, each a table that one byte permutation of AVX-512 looks up 64
// bytes at a time.
struct AsciiTypeBytes {
  alignas(64) uint8_t low[128];
  alignas(64) uint8_t high[128];
};

// The table, when this processor has the permutation (AVX-512 VBMI) and
// the scan level in use is the widest (a test or benchmark may set the
// plain one); nullptr otherwise.
const AsciiTypeBytes* AsciiTypesToPermute() {
  static const bool usable = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
  }();
  static const AsciiTypeBytes table = [] {
    AsciiTypeBytes t;
    const uint16_t* types = Platform::CharTypeTable();
    for (int c = 0; c < 128; ++c) {
      t.low[c] = uint8_t(types[c]);
      t.high[c] = uint8_t(types[c] >> 8);
    }
    return t;
  }();
  return usable && Bare_assemb3::ScanLevel() == Bare_assemb3::TScanLevel::kAvx2 ? &table : nullptr;
}

// WidenAscii's blocks of 64 bytes: units widened and types looked up by
// permutation, every byte of a block at once. Stops at the first block
// with a byte beyond ASCII (its run widened) or with fewer than 64 bytes
// left; returns how many it did, with `whole` set when it stopped for
// want of bytes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
// GCC 12's own extraction of a half warns of its unset filler (clang
// has no such warning, and refuses to ignore one it does not know).
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
[[gnu::target("avx512f,avx512bw,avx512vbmi")]] size_t WidenAscii64(const uint8_t* p, size_t n,
                                                                   char16_t* units, uint16_t* types,
                                                                   const AsciiTypeBytes& table,
                                                                   bool& whole) {
  const __m512i low0 = _mm512_load_si512(table.low);
  const __m512i low1 = _mm512_load_si512(table.low + 64);
  const __m512i high0 = _mm512_load_si512(table.high);
  const __m512i high1 = _mm512_load_si512(table.high + 64);
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const __m512i bytes = _mm512_loadu_si512(p + i);
    const uint64_t beyond = _mm512_movepi8_mask(bytes);
    const __m512i low = _mm512_permutex2var_epi8(low0, bytes, low1);
    const __m512i high = _mm512_permutex2var_epi8(high0, bytes, high1);
    // Each half of 32 bytes widened to 32 entries, in order (no lambda:
    // its body would not be compiled for this target).
    for (int half = 0; half < 2; ++half) {
      const __m256i unit_bytes =
          half == 0 ? _mm512_castsi512_si256(bytes) : _mm512_extracti64x4_epi64(bytes, 1);
      const __m256i lows =
          half == 0 ? _mm512_castsi512_si256(low) : _mm512_extracti64x4_epi64(low, 1);
      const __m256i highs =
          half == 0 ? _mm512_castsi512_si256(high) : _mm512_extracti64x4_epi64(high, 1);
      _mm512_storeu_si512(units + i + 32 * size_t(half), _mm512_cvtepu8_epi16(unit_bytes));
      _mm512_storeu_si512(types + i + 32 * size_t(half),
                          _mm512_or_si512(_mm512_cvtepu8_epi16(lows),
                                          _mm512_slli_epi16(_mm512_cvtepu8_epi16(highs), 8)));
    }
    if (beyond != 0) {
      whole = false;
      return i + size_t(__builtin_ctzll(beyond));
    }
  }
  whole = true;
  return i;
}
#pragma GCC diagnostic pop
#endif

// Widens the run of ASCII bytes at p into units with their types, sixteen
// at a time (64 where the processor can), up to the first byte beyond
// ASCII or the last sixteen of the n bytes; returns how many it did.
// Requires room for n units: the units and types after the run may be
// written over.
size_t WidenAscii(const uint8_t* p, size_t n, char16_t* units, uint16_t* types) {
  size_t i = 0;
#ifdef __SSE2__
  if (const AsciiTypeBytes* table = AsciiTypesToPermute(); table != nullptr && n >= 64) {
    bool whole = false;
    i = WidenAscii64(p, n, units, types, *table, whole);
    if (!whole) return i;
  }
  const uint16_t* table = Platform::CharTypeTable();
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const int beyond = _mm_movemask_epi8(bytes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(units + i), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(units + i + 8), _mm_unpackhi_epi8(bytes, zero));
    if (beyond != 0) {
      const size_t run = size_t(__builtin_ctz(unsigned(beyond)));
      for (size_t k = i; k < i + run; ++k) types[k] = table[p[k]];
      return i + run;
    }
    for (size_t k = i; k < i + 16; ++k) types[k] = table[p[k]];
  }
#else
  (void)p, (void)n, (void)units, (void)types;
#endif
  return i;
}

void AppendCodePoint(int32_t c, const uint16_t* table, TUnitBuffer& out) {
  if (c < 0x10000) {
    out.Append(char16_t(c), table[c]);
    return;
  }
  c -= 0x10000;
  const char16_t hi = char16_t(0xD800 + (c >> 10));
  const char16_t lo = char16_t(0xDC00 + (c & 0x3FF));
  out.Append(hi, table[hi]);
  out.Append(lo, table[lo]);
}

}  // namespace

TEncodingChoice DetectEncoding(std::string_view head, uint32_t forced_code_page,
                               uint32_t fallback_code_page) {
  TEncodingChoice choice;
  head = head.substr(0, kHeadBytes);
  if (StartsWith(head, "\xEF\xBB\xBF")) {
    choice.bom_size = 3;
    return choice;
  }
  if (StartsWith(head, "\xFF\xFE") || StartsWith(head, "\xFE\xFF")) {
    choice.encoding = head[0] == '\xFF' ? TEncoding::kUtf16LE : TEncoding::kUtf16BE;
    choice.code_page = head[0] == '\xFF' ? Platform::CP_UTF16LE : Platform::CP_UTF16BE;
    choice.bom_size = 2;
    return choice;
  }
  // UTF-16 without a mark: zero bytes on one side of the pairs only.
  size_t zero_even = 0, zero_odd = 0;
  for (size_t i = 0; i + 1 < head.size(); i += 2) {
    zero_even += head[i] == 0;
    zero_odd += head[i + 1] == 0;
  }
  const size_t pairs = head.size() / 2;
  if (zero_odd > 8 * zero_even && zero_odd * 20 >= pairs && zero_odd > 0) {
    choice.encoding = TEncoding::kUtf16LE;
    choice.code_page = Platform::CP_UTF16LE;
    return choice;
  }
  if (zero_even > 8 * zero_odd && zero_even * 20 >= pairs && zero_even > 0) {
    choice.encoding = TEncoding::kUtf16BE;
    choice.code_page = Platform::CP_UTF16BE;
    return choice;
  }
  if (zero_even + zero_odd > 0 || (head.size() % 2 == 1 && head.back() == 0)) {
    choice.binary = true;
    return choice;
  }
  // A code page the user gives is for 8-bit texts: a text in well-formed
  // UTF-8 beyond ASCII stays UTF-8 (ASCII reads alike in both); which it is
  // comes out as the text is decoded.
  uint32_t code_page = forced_code_page != 0 ? forced_code_page : fallback_code_page;
  code_page = code_page == Platform::CP_UTF8 ? code_page : Platform::EffectiveCodePage(code_page);
  choice.fallback_code_page = code_page == Platform::CP_UTF8 ? 0 : code_page;
  return choice;
}

std::u16string EncodingName(const TEncodingChoice& choice) {
  switch (choice.encoding) {
    case TEncoding::kUtf8:
      return u"UTF-8";
    case TEncoding::kUtf16LE:
      return u"UTF-16LE";
    case TEncoding::kUtf16BE:
      return u"UTF-16BE";
    default:
      return u"code page " + Platform::IntToStr(int64_t(choice.code_page));
  }
}

TDecoder::TDecoder(const TEncodingChoice& choice, bool normalise)
    : choice_(choice), normalise_(normalise), offset_(int64_t(choice.bom_size)) {
  if (choice.encoding == TEncoding::kSingleByte) UseCodePage(choice.code_page);
}

void TDecoder::UseCodePage(uint32_t code_page) {
  choice_.code_page = code_page;
  choice_.fallback_code_page = 0;
  if (!Platform::IsSingleByteCodePage(code_page)) {
    choice_.encoding = TEncoding::kMultiByte;
    return;
  }
  choice_.encoding = TEncoding::kSingleByte;
  std::string all(256, '\0');
  for (int b = 0; b < 256; ++b) all[size_t(b)] = char(b);
  const std::u16string units = Platform::CodePageToUtf16(code_page, all);
  const uint16_t* table = Platform::CharTypeTable();
  const uint8_t* steps = UnitSteps();
  code_page_steps_ = 0;
  ascii_as_is_ = true;
  for (int b = 0; b < 256; ++b) {
    byte_units_[b] = units.size() == 256 ? units[size_t(b)] : kReplacement;
    byte_types_[b] = table[byte_units_[b]];
    code_page_steps_ |= steps[byte_units_[b]];
    if (b < 0x80 && byte_units_[b] != b) ascii_as_is_ = false;
  }
}

bool TDecoder::SwitchedAtBadByte(size_t offset) {
  if (choice_.fallback_code_page != 0 && !multi_byte_seen_) {
    UseCodePage(choice_.fallback_code_page);
    return true;
  }
  if (bad_offset_ < 0) bad_offset_ = offset_ + int64_t(offset);
  ++bad_bytes_;
  return false;
}

void TDecoder::Decode(std::string_view bytes, bool at_end, TUnitBuffer& out) {
  const size_t start = out.size();
  uint8_t held_steps = 0;
  if (!held_.empty()) {
    out.Reserve(held_.size());
    const uint16_t* table = Platform::CharTypeTable();
    const uint8_t* steps = UnitSteps();
    for (char16_t u : held_) {
      out.Append(u, table[u]);
      held_steps |= steps[u];
    }
    held_.clear();
  }
  // A lead surrogate held back has not been counted yet.
  const size_t fresh = out.size() - (lead_uncounted_ ? 1 : 0);
  steps_ = lead_uncounted_ ? uint8_t(kEveryStep) : uint8_t(0);
  DecodeBytes(bytes, at_end, out);
  offset_ += int64_t(bytes.size());
  if (normalise_ && Nfc() != nullptr) MakeStreamSafe(out, fresh, at_end);
  steps_ |= held_steps;
  Finish(out, start, at_end);
}

void TDecoder::MakeStreamSafe(TUnitBuffer& out, size_t fresh, bool at_end) {
  size_t end = out.size();
  const char16_t* units = out.units();
  lead_uncounted_ = false;
  if (end == fresh) return;
  if ((steps_ & kCounted) == 0) {
    // Nothing to count: the count starts again at the last character
    // (looked up alone, so that texts with nothing to count never build
    // the table).
    const TSafeInfo last = SafeInfoOf(units[end - 1]);
    non_starters_ = last.trailing;
    stretch_ = last.units;
    return;
  }
  if (!at_end && U16_IS_LEAD(units[end - 1])) {
    --end;  // its trail may come with the next piece
    lead_uncounted_ = true;
  }
  const uint8_t* steps = UnitSteps();
  const TSafeInfo* infos = SafeInfos();
  std::vector<size_t> joiners;  // where one goes
  for (size_t k = fresh; k < end;) {
    const size_t from = k;
    k = FirstNeeding(units, k, end, kCounted);
    if (k > from) {
      const TSafeInfo& last = infos[units[k - 1]];
      non_starters_ = last.trailing;
      stretch_ = last.units;
      continue;
    }
    const UChar32 c = CodePointAt(units, k, end);
    const TSafeInfo info = c < 0x10000 ? infos[c] : SafeInfoOf(c);
    if (non_starters_ + info.leading > kMostNonStarters ||
        (!info.boundary_before && stretch_ + info.units > kLongestStretch)) {
      joiners.push_back(k);
      non_starters_ = 0;
      stretch_ = 1;
    }
    non_starters_ = info.only_non_starters ? uint8_t(non_starters_ + info.leading) : info.trailing;
    stretch_ = info.boundary_before ? info.units : uint8_t(stretch_ + info.units);
    k += size_t(U16_LENGTH(c));
  }
  if (joiners.empty()) return;
  const std::u16string tail(units + joiners[0], out.size() - joiners[0]);
  out.SetSize(joiners[0]);
  out.Reserve(tail.size() + joiners.size());
  const uint16_t* table = Platform::CharTypeTable();
  size_t next = 0;
  for (size_t k = 0; k < tail.size(); ++k) {
    if (next < joiners.size() && joiners[next] == joiners[0] + k) {
      out.Append(kJoiner, table[kJoiner]);
      ++next;
    }
    out.Append(tail[k], table[tail[k]]);
  }
  steps_ |= steps[kJoiner];
}

void TDecoder::DecodeBytes(std::string_view bytes, bool at_end, TUnitBuffer& out) {
  const size_t before = out.size();
  switch (choice_.encoding) {
    case TEncoding::kUtf8:
      DecodeUtf8(bytes, at_end, out);  // notes the steps as it goes
      return;
    case TEncoding::kUtf16LE:
    case TEncoding::kUtf16BE:
      DecodeUtf16(bytes, at_end, out);
      break;
    case TEncoding::kSingleByte:
      DecodeSingleByte(bytes, out);
      if (code_page_steps_ == 0) return;  // none of its characters needs any
      break;
    case TEncoding::kMultiByte:
      DecodeMultiByte(bytes, at_end, out);
      break;
  }
  steps_ |= StepsOf(out.units() + before, out.size() - before);
}

void TDecoder::DecodeMultiByte(std::string_view bytes, bool at_end, TUnitBuffer& out) {
  carry_.append(bytes);
  if (!at_end) return;
  const std::u16string units = Platform::CodePageToUtf16(choice_.code_page, carry_);
  carry_.clear();
  out.Reserve(units.size());
  const uint16_t* table = Platform::CharTypeTable();
  for (char16_t u : units) out.Append(u, table[u]);
}

namespace {

// The last position p in [from, at] (at the start of a character) where
// normalisation may start afresh: a character with a boundary before it,
// or from. The stream-safe text keeps such places at most kLongestStretch
// units apart; the look back stops there all the same.
size_t LastBoundary(const icu::Normalizer2& nfc, const char16_t* units, size_t from, size_t at,
                    size_t end) {
  size_t p = at;
  while (!nfc.hasBoundaryBefore(CodePointAt(units, p, end)) && p > from && at - p < kLongestStretch)
    p = CharacterBefore(units, from, p);
  return p;
}

}  // namespace

void TDecoder::Finish(TUnitBuffer& out, size_t start, bool at_end) {
  const icu::Normalizer2* nfc = normalise_ ? Nfc() : nullptr;
  const size_t end = out.size();
  if (nfc != nullptr && (steps_ & kMayChangeInFormC) != 0) {
    // The units before the first that may change are starters in form C
    // already: the quick check starts where form C may start afresh
    // before that one.
    const size_t first = FirstNeeding(out.units(), start, end, kMayChangeInFormC);
    if (first < end) NormaliseFrom(out, LastBoundary(*nfc, out.units(), start, first, end));
  }
  if (nfc != nullptr && !at_end && out.size() > start) {
    // The last character may yet combine with what the next piece brings.
    // A lead surrogate there may be half of one: look back from the
    // character before it.
    size_t last = CharacterBefore(out.units(), start, out.size());
    if (U16_IS_LEAD(out.units()[last]) && last > start)
      last = CharacterBefore(out.units(), start, last);
    const size_t from = LastBoundary(*nfc, out.units(), start, last, out.size());
    held_.assign(out.units() + from, out.units() + out.size());
    out.SetSize(from);
  }
  if (out.size() > start) {
    if ((steps_ & kCombiningMark) != 0)
      word_before_ = Bare_assemb3::JoinCombiningMarks(out.units() + start, out.types() + start,
                                                      out.size() - start, word_before_);
    else
      word_before_ = (out.types()[out.size() - 1] & Bare_assemb3::kLetterOrDigitMask) != 0;
  }
  steps_ = 0;
}

void TDecoder::NormaliseFrom(TUnitBuffer& out, size_t from) {
  const TNormalisers& n = Normalisers();
  const size_t end = out.size();
  const char16_t* units = out.units();
  const uint16_t* types = out.types();
  // ICU's quick check ends where form C may start afresh.
  auto passing_from = [&](size_t at) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t yes = unorm2_spanQuickCheckYes(n.nfc_c, units + at, int32_t(end - at), &status);
    return U_SUCCESS(status) ? at + size_t(yes) : at;
  };
  const size_t rewritten = passing_from(from);
  if (rewritten == end) return;
  scratch_.Clear();
  for (size_t at = rewritten; at < end;) {
    // The stretch that does not pass, up to where form C may start
    // afresh again (stream-safe text keeps it short), normalised alone.
    size_t stop = at + size_t(U16_LENGTH(CodePointAt(units, at, end)));
    while (stop < end && !n.nfc->hasBoundaryBefore(CodePointAt(units, stop, end)))
      stop += size_t(U16_LENGTH(CodePointAt(units, stop, end)));
    AppendNormalised(units + at, stop - at);
    at = stop;
    const size_t passing = at < end ? passing_from(at) : at;
    scratch_.Reserve(passing - at);
    std::memcpy(scratch_.units() + scratch_.size(), units + at, (passing - at) * sizeof(char16_t));
    std::memcpy(scratch_.types() + scratch_.size(), types + at, (passing - at) * sizeof(uint16_t));
    scratch_.SetSize(scratch_.size() + (passing - at));
    at = passing;
  }
  out.SetSize(rewritten);
  out.Reserve(scratch_.size());
  std::memcpy(out.units() + rewritten, scratch_.units(), scratch_.size() * sizeof(char16_t));
  std::memcpy(out.types() + rewritten, scratch_.types(), scratch_.size() * sizeof(uint16_t));
  out.SetSize(rewritten + scratch_.size());
  steps_ |= kCombiningMark;  // decompositions may bring marks
}

void TDecoder::AppendNormalised(const char16_t* units, size_t count) {
  const UNormalizer2* nfc = Normalisers().nfc_c;
  UChar normal[256];
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = unorm2_normalize(nfc, units, int32_t(count), normal, 256, &status);
  std::u16string longer;
  const char16_t* result = normal;
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    longer.resize(size_t(length));
    status = U_ZERO_ERROR;
    length = unorm2_normalize(nfc, units, int32_t(count), longer.data(), length, &status);
    result = longer.data();
  }
  if (U_FAILURE(status)) {  // kept as it is
    result = units;
    length = int32_t(count);
  }
  scratch_.Reserve(size_t(length));
  const uint16_t* table = Platform::CharTypeTable();
  for (int32_t k = 0; k < length; ++k) scratch_.Append(result[k], table[result[k]]);
}

void TDecoder::DecodeUtf8(std::string_view bytes, bool at_end, TUnitBuffer& out) {
  const uint16_t* table = Platform::CharTypeTable();
  const size_t piece_size = bytes.size();
  // Finish a character cut by the previous piece.
  while (!carry_.empty() && !bytes.empty()) {
    const int len = SequenceLength(uint8_t(carry_[0]));
    while (carry_.size() < size_t(len) && !bytes.empty() && (uint8_t(bytes[0]) & 0xC0) == 0x80) {
      carry_.push_back(bytes[0]);
      bytes.remove_prefix(1);
    }
    const bool cut_short = carry_.size() < size_t(len) && !bytes.empty();
    if (!cut_short && carry_.size() < size_t(len)) break;  // still waiting
    const int32_t c =
        cut_short ? -1 : DecodeSequence(reinterpret_cast<const uint8_t*>(carry_.data()), len);
    if (c < 0 && SwitchedAtBadByte(0)) {
      // Nothing beyond ASCII came before: the character's bytes and the
      // rest are read in the code page.
      const std::string rest = carry_ + std::string(bytes);
      carry_.clear();
      DecodeBytes(rest, at_end, out);
      return;
    }
    out.Reserve(2);
    if (c >= 0) {
      multi_byte_seen_ = true;
      steps_ |= c < 0x10000 ? UnitSteps()[c] : uint8_t(kEveryStep);
    }
    if (c < 0) bad_bytes_ += int64_t(carry_.size()) - 1;
    AppendCodePoint(c < 0 ? kReplacement : c, table, out);
    carry_.clear();
  }
  out.Reserve(bytes.size() + 1);
  const uint8_t* steps = UnitSteps();
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t n = bytes.size();
  char16_t* units = out.units();
  uint16_t* types = out.types();
  size_t o = out.size();
  size_t i = 0;
  // An ill-formed byte at i: true when the rest of the piece was read in
  // the code page the text turned out to be in.
  auto bad_byte = [&] {
    if (!SwitchedAtBadByte(piece_size - n + i)) return false;
    out.SetSize(o);
    DecodeBytes(bytes.substr(i), at_end, out);
    return true;
  };
  while (i < n) {
    // Runs of ASCII, the common case, go without branches per byte.
    const size_t ascii = WidenAscii(p + i, n - i, units + o, types + o);
    i += ascii;
    o += ascii;
    while (i + 8 <= n) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      if ((word & 0x8080808080808080u) != 0) break;
      for (int k = 0; k < 8; ++k) {
        const uint8_t b = p[i + size_t(k)];
        units[o + size_t(k)] = b;
        types[o + size_t(k)] = table[b];
      }
      i += 8;
      o += 8;
    }
    if (i >= n) break;
    const uint8_t b = p[i];
    if (b < 0x80) {
      units[o] = b;
      types[o++] = table[b];
      ++i;
      continue;
    }
    const int len = SequenceLength(b);
    if (len == 0) {
      if (bad_byte()) return;
      units[o] = kReplacement;
      types[o++] = table[kReplacement];
      ++i;
      continue;
    }
    if (i + size_t(len) > n) {
      // Cut by the end of the piece: wait for the rest, unless a byte that
      // cannot continue it is already there.
      bool continues = true;
      for (size_t k = i + 1; k < n; ++k) continues = continues && (p[k] & 0xC0) == 0x80;
      if (!continues || at_end) {
        if (bad_byte()) return;
        units[o] = kReplacement;
        types[o++] = table[kReplacement];
        const size_t more = ContinuationBytes(p + i + 1, n - i - 1);
        bad_bytes_ += int64_t(more);
        i += 1 + more;
        continue;
      }
      carry_.assign(reinterpret_cast<const char*>(p + i), n - i);
      break;
    }
    const int32_t c = DecodeSequence(p + i, len);
    if (c < 0) {
      if (bad_byte()) return;
      units[o] = kReplacement;
      types[o++] = table[kReplacement];
      const size_t more = ContinuationBytes(p + i + 1, size_t(len) - 1);
      bad_bytes_ += int64_t(more);
      i += 1 + more;
      continue;
    }
    multi_byte_seen_ = true;
    if (c < 0x10000) {
      steps_ |= steps[c];
      units[o] = char16_t(c);
      types[o++] = table[c];
    } else {
      steps_ = kEveryStep;
      const int32_t v = c - 0x10000;
      units[o] = char16_t(0xD800 + (v >> 10));
      types[o] = table[units[o]];
      ++o;
      units[o] = char16_t(0xDC00 + (v & 0x3FF));
      types[o] = table[units[o]];
      ++o;
    }
    i += size_t(len);
  }
  out.SetSize(o);
  if (at_end && !carry_.empty()) {
    if (SwitchedAtBadByte(piece_size - carry_.size())) {
      const std::string rest = std::move(carry_);
      carry_.clear();
      DecodeBytes(rest, at_end, out);
      return;
    }
    bad_bytes_ += int64_t(carry_.size()) - 1;
    out.Reserve(1);
    out.Append(kReplacement, table[kReplacement]);
    carry_.clear();
  }
}

void TDecoder::DecodeUtf16(std::string_view bytes, bool at_end, TUnitBuffer& out) {
  const uint16_t* table = Platform::CharTypeTable();
  const bool little = choice_.encoding == TEncoding::kUtf16LE;
  auto unit_of = [little](uint8_t a, uint8_t b) {
    return little ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
  };
  out.Reserve(bytes.size() / 2 + 2);
  if (!carry_.empty() && !bytes.empty()) {
    const char16_t u = unit_of(uint8_t(carry_[0]), uint8_t(bytes[0]));
    out.Append(u, table[u]);
    carry_.clear();
    bytes.remove_prefix(1);
  }
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t pairs = bytes.size() / 2;
  char16_t* units = out.units() + out.size();
  uint16_t* types = out.types() + out.size();
  for (size_t k = 0; k < pairs; ++k) {
    const char16_t u = unit_of(p[2 * k], p[2 * k + 1]);
    units[k] = u;
    types[k] = table[u];
  }
  out.SetSize(out.size() + pairs);
  if (bytes.size() % 2 == 1) {
    if (at_end)
      out.Append(kReplacement, table[kReplacement]);
    else
      carry_.assign(1, bytes.back());
  }
}

void TDecoder::DecodeSingleByte(std::string_view bytes, TUnitBuffer& out) {
  out.Reserve(bytes.size());
  char16_t* units = out.units() + out.size();
  uint16_t* types = out.types() + out.size();
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t n = bytes.size();
  size_t k = 0;
  while (k < n) {
    if (ascii_as_is_) k += WidenAscii(p + k, n - k, units + k, types + k);
    // What a run of ASCII leaves, one by one: bytes beyond it, the last few.
    for (bool first = true; k < n && (first || !ascii_as_is_ || p[k] >= 0x80 || n - k < 16);
         first = false, ++k) {
      units[k] = byte_units_[p[k]];
      types[k] = byte_types_[p[k]];
    }
  }
  out.SetSize(out.size() + n);
}

namespace internal {
uint8_t UnitStepsOf(char16_t unit) { return UnitSteps()[unit]; }
}  // namespace internal

}  // namespace Text_decoding
