#include "search/Bare_assemb3_finder.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <string>

#include "core/Bare_assemb_runs.h"
#include "platform/Character_types.h"
#include "platform/Code_pages.h"
#include "search/User_input_wildcard_parsing.h"

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace Bare_assemb3 {

thread_local THandleTextSectionProc HandleSentenceEndProc = [](int32_t, int32_t) {};
thread_local THandleTextSectionProc HandleParagraphEndProc = [](int32_t, int32_t) {};
thread_local THandleTextSectionProc HandleHeadingEndProc = [](int32_t, int32_t) {};
thread_local THandleTextSectionProc HandleSectionEndProc = [](int32_t, int32_t) {};

namespace {

namespace uwp = User_input_wildcard_parsing;
using Wdef::TSearchStatsRec;

constexpr uint16_t kPunctMask = 0x0010;

// Whether a type entry has any of the bits of mask. A marker entry has none:
// its low bits hold a marker code, not character types.
inline bool Is(uint16_t type, uint16_t mask) {
  return static_cast<int16_t>(type & (kMarkerBit | mask)) > 0;
}
inline bool IsWhite(uint16_t type) { return Is(type, kWhiteSpaceMask); }
inline bool IsWhiteOrPunct(uint16_t type) { return Is(type, kWhiteOrPunctMask); }
inline bool IsLetterOrDigit(uint16_t type) { return Is(type, kLetterOrDigitMask); }
inline bool IsDigit(uint16_t type) { return Is(type, kDigitMask); }
inline bool InTag(uint16_t type) { return (type & kInTagBit) != 0; }

inline uint16_t Code(char16_t c) { return c; }
inline uint16_t Code(uint8_t c) { return c; }

#ifdef __SSE2__
// Bit masks of a block of 64 positions, one bit per position, and bit
// counts: the instructions every x86-64 processor has (SSE2, population
// count in software).
struct PlainLanes {
  // Entries whose bits under mask, read as a signed number, are above
  // zero: with kMarkerBit in mask, a marker entry is never one.
  static uint64_t Positive(const uint16_t* t, uint16_t mask) {
    using namespace Bare_assemb::runs;
    const __m128i m = Splat<uint16_t>(mask);
    const __m128i zero = _mm_setzero_si128();
    uint64_t bits = 0;
    for (int q = 0; q < 4; ++q) {
      const __m128i a = _mm_cmpgt_epi16(_mm_and_si128(Load(t + 16 * q), m), zero);
      const __m128i b = _mm_cmpgt_epi16(_mm_and_si128(Load(t + 16 * q + 8), m), zero);
      bits |= uint64_t(unsigned(_mm_movemask_epi8(_mm_packs_epi16(a, b)))) << (16 * q);
    }
    return bits;
  }
  // Entries with the sign bit (kMarkerBit), which signed packing keeps.
  static uint64_t Signs(const uint16_t* t) {
    using namespace Bare_assemb::runs;
    uint64_t bits = 0;
    for (int q = 0; q < 4; ++q)
      bits |= uint64_t(unsigned(
                  _mm_movemask_epi8(_mm_packs_epi16(Load(t + 16 * q), Load(t + 16 * q + 8)))))
              << (16 * q);
    return bits;
  }
  // Entries with any bit of mask.
  static uint64_t AnyOf(const uint16_t* t, uint16_t mask) {
    using namespace Bare_assemb::runs;
    const __m128i m = Splat<uint16_t>(mask);
    const __m128i zero = _mm_setzero_si128();
    uint64_t bits = 0;
    for (int q = 0; q < 4; ++q) {
      const __m128i a = _mm_cmpeq_epi16(_mm_and_si128(Load(t + 16 * q), m), zero);
      const __m128i b = _mm_cmpeq_epi16(_mm_and_si128(Load(t + 16 * q + 8), m), zero);
      bits |= uint64_t(unsigned(_mm_movemask_epi8(_mm_packs_epi16(a, b)))) << (16 * q);
    }
    return ~bits;
  }
  // Positions whose character is one of the count values in v.
  // Requires: 1 <= count <= 3.
  template <typename CharT>
  static uint64_t EqualAny(const CharT* s, const char16_t* v, int count) {
    using namespace Bare_assemb::runs;
    const __m128i v0 = Splat<CharT>(static_cast<CharT>(v[0]));
    const __m128i v1 = Splat<CharT>(static_cast<CharT>(v[count > 1 ? 1 : 0]));
    const __m128i v2 = Splat<CharT>(static_cast<CharT>(v[count > 2 ? 2 : 0]));
    auto equal_any = [&](__m128i x) {
      __m128i e = Equal<CharT>(x, v0);
      if (count > 1) e = _mm_or_si128(e, Equal<CharT>(x, v1));
      if (count > 2) e = _mm_or_si128(e, Equal<CharT>(x, v2));
      return e;
    };
    uint64_t bits = 0;
    for (int q = 0; q < 4; ++q) {
      if constexpr (sizeof(CharT) == 1) {
        bits |= uint64_t(unsigned(_mm_movemask_epi8(equal_any(Load(s + 16 * q))))) << (16 * q);
      } else {
        const __m128i a = equal_any(Load(s + 16 * q));
        const __m128i b = equal_any(Load(s + 16 * q + 8));
        bits |= uint64_t(unsigned(_mm_movemask_epi8(_mm_packs_epi16(a, b)))) << (16 * q);
      }
    }
    return bits;
  }
  static int Count(uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return int((x * 0x0101010101010101u) >> 56);
  }
};

// The same with AVX2 and POPCNT, for processors that have them (chosen at
// run time). Only code compiled for that target calls these, so passing
// vectors between them is safe whatever the default target's ABI.
#define VT7_AVX2_TARGET gnu::target("avx2,bmi,bmi2,popcnt")
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
struct Avx2Lanes {
  [[VT7_AVX2_TARGET]] static __m256i Load(const void* p) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
  }
  // One bit per 16-bit lane of two lane masks (a first), in order: packing
  // works within 128-bit halves, the permutation puts them back in order.
  [[VT7_AVX2_TARGET]] static uint32_t Bits16(__m256i a, __m256i b) {
    return uint32_t(_mm256_movemask_epi8(_mm256_permute4x64_epi64(_mm256_packs_epi16(a, b), 0xD8)));
  }
  [[VT7_AVX2_TARGET]] static uint64_t Positive(const uint16_t* t, uint16_t mask) {
    const __m256i m = _mm256_set1_epi16(static_cast<int16_t>(mask));
    const __m256i zero = _mm256_setzero_si256();
    uint64_t bits = 0;
    for (int q = 0; q < 2; ++q) {
      const __m256i a = _mm256_cmpgt_epi16(_mm256_and_si256(Load(t + 32 * q), m), zero);
      const __m256i b = _mm256_cmpgt_epi16(_mm256_and_si256(Load(t + 32 * q + 16), m), zero);
      bits |= uint64_t(Bits16(a, b)) << (32 * q);
    }
    return bits;
  }
  [[VT7_AVX2_TARGET]] static uint64_t Signs(const uint16_t* t) {
    return uint64_t(Bits16(Load(t), Load(t + 16))) | uint64_t(Bits16(Load(t + 32), Load(t + 48)))
                                                         << 32;
  }
  [[VT7_AVX2_TARGET]] static uint64_t AnyOf(const uint16_t* t, uint16_t mask) {
    const __m256i m = _mm256_set1_epi16(static_cast<int16_t>(mask));
    const __m256i zero = _mm256_setzero_si256();
    uint64_t bits = 0;
    for (int q = 0; q < 2; ++q) {
      const __m256i a = _mm256_cmpeq_epi16(_mm256_and_si256(Load(t + 32 * q), m), zero);
      const __m256i b = _mm256_cmpeq_epi16(_mm256_and_si256(Load(t + 32 * q + 16), m), zero);
      bits |= uint64_t(Bits16(a, b)) << (32 * q);
    }
    return ~bits;
  }
  template <typename CharT>
  [[VT7_AVX2_TARGET]] static __m256i Splat(char16_t v) {
    if constexpr (sizeof(CharT) == 1) return _mm256_set1_epi8(static_cast<char>(v));
    return _mm256_set1_epi16(static_cast<int16_t>(v));
  }
  template <typename CharT>
  [[VT7_AVX2_TARGET]] static __m256i EqualLanes(__m256i a, __m256i b) {
    if constexpr (sizeof(CharT) == 1) return _mm256_cmpeq_epi8(a, b);
    return _mm256_cmpeq_epi16(a, b);
  }
  template <typename CharT>
  [[VT7_AVX2_TARGET]] static __m256i EqualAnyLanes(__m256i x, __m256i v0, __m256i v1, __m256i v2,
                                                   int count) {
    __m256i e = EqualLanes<CharT>(x, v0);
    if (count > 1) e = _mm256_or_si256(e, EqualLanes<CharT>(x, v1));
    if (count > 2) e = _mm256_or_si256(e, EqualLanes<CharT>(x, v2));
    return e;
  }
  template <typename CharT>
  [[VT7_AVX2_TARGET]] static uint64_t EqualAny(const CharT* s, const char16_t* v, int count) {
    const __m256i v0 = Splat<CharT>(v[0]);
    const __m256i v1 = Splat<CharT>(v[count > 1 ? 1 : 0]);
    const __m256i v2 = Splat<CharT>(v[count > 2 ? 2 : 0]);
    if constexpr (sizeof(CharT) == 1)
      return uint64_t(
                 uint32_t(_mm256_movemask_epi8(EqualAnyLanes<CharT>(Load(s), v0, v1, v2, count)))) |
             uint64_t(uint32_t(
                 _mm256_movemask_epi8(EqualAnyLanes<CharT>(Load(s + 32), v0, v1, v2, count))))
                 << 32;
    uint64_t bits = 0;
    for (int q = 0; q < 2; ++q)
      bits |= uint64_t(Bits16(EqualAnyLanes<CharT>(Load(s + 32 * q), v0, v1, v2, count),
                              EqualAnyLanes<CharT>(Load(s + 32 * q + 16), v0, v1, v2, count)))
              << (32 * q);
    return bits;
  }
  [[VT7_AVX2_TARGET]] static int Count(uint64_t x) { return __builtin_popcountll(x); }
};
#pragma GCC diagnostic pop
#endif

// Per block of 64 positions: word beginnings, markers and candidate starts,
// one bit per position.
struct BlockMasks {
  uint64_t begins = 0;
  uint64_t markers = 0;
  uint64_t candidates = 0;
  uint64_t verified = 0;  // candidates known to be hits of a plain word
};

// The longest plain word whose hits the block masks verify whole.
constexpr int kMaxVerified = 16;

template <typename CharT>
class WordsFinder;

template <typename CharT>
class Finder {
 public:
  Finder(const TFindWantedArgs& a, TSearchStatsRec& stats, bool& in_heading)
      : args_(a),
        text_(static_cast<const CharT*>(a.start)),
        types_(a.start_type),
        lo_(a.lower),
        up_(a.upper),
        ti_(a.title),
        n_(a.sw_length),
        first_type_(a.types_first != nullptr ? a.types_first : a.start_type),
        st_(stats),
        in_heading_(in_heading) {
    end_ = a.to_go > 0 && text_ != nullptr && types_ != nullptr ? size_t(a.to_go) : 0;
    if (a.types_last != nullptr && end_ > 0)
      end_ = a.types_last >= types_ ? std::min(end_, size_t(a.types_last - types_)) : 0;
    if (n_ > 0) ChooseCandidates();
  }

  // The first hit.
  TFindWantedHit Find() {
    TFindWantedHit found;
    if (n_ > 0)
      Scan([&](const TFindWantedHit& hit) {
        found = hit;
        return false;
      });
    SetOutOf();
    return found;
  }

  // Every hit, each handed to on_hit with the statistics as they stand at
  // it, until on_hit says stop; the number handed over.
  int64_t FindAll(const TFoundWantedProc& on_hit) {
    int64_t hits = 0;
    if (n_ > 0)
      Scan([&](const TFindWantedHit& hit) {
        ++hits;
        SetOutOf();
        return on_hit(hit);
      });
    SetOutOf();
    return hits;
  }

 private:
  friend class WordsFinder<CharT>;
  enum class AsteriskRun : uint8_t { kNone, kInWord, kBeforeSpace };

  // The forms (cases) of one search character that a text character can be.
  struct Forms {
    char16_t c[3] = {};
    int count = 0;
  };

  // The outcome of comparing one text character with one search character.
  struct Step {
    size_t next_i;    // text position after what was consumed
    int next_k;       // next search character
    AsteriskRun run;  // an asterisk run starts
  };

  // Candidate starts: the case forms of a plain first character; for a
  // wildcard, the character types it can match, or every position.
  void ChooseCandidates() {
    plain_word_ = std::all_of(lo_, lo_ + n_, [](char16_t c) { return c > u' '; });
    const char16_t c = lo_[0];
    const bool space_next = n_ > 1 && lo_[1] == u' ';
    AddVariant(c);
    switch (c) {
      case uwp::kOneCharCode:
        space_next ? void(all_ = true) : void(type_bits_ = kLetterMask | kDigitMask | kPunctMask);
        return;
      case uwp::kOneLetterCode:
        space_next ? void(all_ = true) : void(type_bits_ = kLetterMask);
        return;
      case uwp::kNumberCode:
        type_bits_ = kDigitMask;
        return;
      case uwp::kAnyWordCode:
      case uwp::kAsteriskCode:
        all_ = true;
        return;
      default:
        if (!args_.case_sensitive) {
          AddVariant(up_[0]);
          AddVariant(ti_[0]);
        }
        // A plain first character is followed, outside markup, by the text
        // character that the second must equal when that one is plain too.
        second_is_plain_ = c != u' ' && n_ > 1 && lo_[1] > u' ';
        if (second_is_plain_) AddForms(seconds_, 1);
        // A short plain word is compared whole in the masks of a block
        // without markup, bounds included.
        verifiable_ = plain_word_ && n_ <= kMaxVerified;
        if (verifiable_)
          for (int k = 1; k < n_; ++k) AddForms(forms_[k], k);
    }
  }
  bool SecondRulesOut(size_t j) const {
    if (!second_is_plain_ || InTag(types_[j + 1])) return false;
    if (j + 1 >= end_) return true;
    const uint16_t t = Code(text_[j + 1]);
    return t != lo_[1] && (args_.case_sensitive || (t != up_[1] && t != ti_[1]));
  }
  // The case forms of search character k.
  void AddForms(Forms& forms, int k) const {
    AddForm(forms, lo_[k]);
    if (!args_.case_sensitive) {
      AddForm(forms, up_[k]);
      AddForm(forms, ti_[k]);
    }
  }
  static void AddForm(Forms& forms, char16_t v) {
    if (sizeof(CharT) == 1 && v > 0xFF) return;  // no byte holds it
    if (std::find(forms.c, forms.c + forms.count, v) == forms.c + forms.count)
      forms.c[forms.count++] = v;
  }
  void AddVariant(char16_t v) { AddForm(variants_, v); }
  bool IsCandidate(size_t j) const {
    const uint16_t t = Code(text_[j]);
    for (int v = 0; v < variants_.count; ++v)
      if (t == variants_.c[v]) return true;
    return all_ || Is(types_[j], type_bits_);
  }

  void SetOutOf() {
#ifdef __SSE2__
    _mm_storeu_si128(Segments(st_.out_of), _mm_loadu_si128(Segments(st_.position)));
#else
    for (int k = Wdef::sentence_stats; k < Wdef::kTextStatsKinds; ++k)
      st_.out_of[k] = st_.position[k];
#endif
  }

  // The scan: whole blocks go by bit masks, visiting only candidates and
  // markers in order; the tail goes one position at a time. Both count
  // exactly the same. After a hit the scan goes on from the next position
  // within the same masks, as long as on_hit(hit) returns true.
  template <typename OnHit>
  void Scan(OnHit&& on_hit) {
    size_t p = 0;
#ifdef __SSE2__
    const bool go_on = ScanLevel() == TScanLevel::kAvx2 ? ScanBlocksAvx2(on_hit, p)
                                                        : ScanBlocks<PlainLanes>(on_hit, p);
    if (!go_on) return;
#endif
    TFindWantedHit hit;
    for (size_t j = p; j < end_; ++j) {
      CountPosition(j);
      if (IsCandidate(j) && !SecondRulesOut(j) && MatchAt(j, hit) && !on_hit(hit)) return;
    }
  }

#ifdef __SSE2__
  template <typename OnHit>
  [[VT7_AVX2_TARGET]] bool ScanBlocksAvx2(OnHit& on_hit, size_t& p) {
    return ScanBlocks<Avx2Lanes>(on_hit, p);
  }

  // The whole blocks from p on, leaving p after the last; false when on_hit
  // stopped the search. Inlined into each level's caller, so that the
  // level's instructions are inlined into it.
  template <typename Lanes, typename OnHit>
  [[gnu::always_inline]] inline bool ScanBlocks(OnHit& on_hit, size_t& p) {
    TFindWantedHit hit;
    // A block reads the type entry after its last position, which the
    // padding guarantees for the last full block.
    for (; p + 64 <= end_; p += 64) {
      const BlockMasks m = Masks<Lanes>(p);
      uint64_t begins = m.begins;
      // Word beginnings are added up only where the statistics are read:
      // at a marker and at a hit (no lambda: its body would not be
      // compiled for the level's target).
      for (uint64_t events = m.candidates | m.markers; events != 0; events &= events - 1) {
        const int b = std::countr_zero(events);
        const uint64_t bit = uint64_t{1} << b;
        const uint64_t upto = bit | (bit - 1);
        if ((m.markers & bit) != 0) {
          AddWordBeginnings(Lanes::Count(begins & upto));
          begins &= ~upto;
          CountPosition(p + b);
        }
        if ((m.candidates & bit) == 0) continue;
        if ((m.verified & bit) != 0)
          Hit(p + b, p + b + size_t(n_), hit);
        else if (SecondRulesOut(p + b) || !MatchAt(p + b, hit))
          continue;
        AddWordBeginnings(Lanes::Count(begins & upto));
        begins &= ~upto;
        if (!on_hit(hit)) return false;
      }
      AddWordBeginnings(Lanes::Count(begins));
    }
    return true;
  }

  template <typename Lanes>
  [[gnu::always_inline]] inline BlockMasks Masks(size_t p) const {
    BlockMasks m;
    CommonMasks<Lanes>(p, m);
    uint64_t tags = kTagsUnknown;
    WordMasks<Lanes>(p, m, tags);
    return m;
  }

  // What every word's scan of a block shares: markers and word beginnings.
  template <typename Lanes>
  [[gnu::always_inline]] inline void CommonMasks(size_t p, BlockMasks& m) const {
    const uint16_t* const t = types_ + p;
    m.markers = Lanes::Signs(t);
    const uint64_t white = Lanes::Positive(t, kMarkerBit | kWhiteSpaceMask);
    m.begins = white & ~((white >> 1) | (uint64_t{IsWhite(t[64])} << 63));
  }

  // This word's candidates in the block (and those known to be hits).
  // tags: the block's markup bits, or kTagsUnknown until some word needs
  // them.
  // (A block whose only markup is its first position looks again: harmless.)
  static constexpr uint64_t kTagsUnknown = 1;
  template <typename Lanes>
  [[gnu::always_inline]] inline void WordMasks(size_t p, BlockMasks& m, uint64_t& tags) const {
    m.candidates = m.verified = 0;
    if (all_) {
      m.candidates = ~uint64_t{0};
      return;
    }
    const uint16_t* const t = types_ + p;
    if (type_bits_ != 0) m.candidates = Lanes::Positive(t, kMarkerBit | type_bits_);
    if (variants_.count == 0) return;
    m.candidates |= Lanes::EqualAny(text_ + p, variants_.c, variants_.count);
    if (m.candidates == 0 || (!verifiable_ && seconds_.count == 0)) return;
    if (tags == kTagsUnknown) tags = Lanes::AnyOf(t, kInTagBit);
    if (verifiable_ && tags == 0) {
      Verify<Lanes>(p, m);
    } else if (seconds_.count > 0) {
      // A candidate whose next position is neither markup nor a form of
      // the second character is ruled out here already, as SecondRulesOut
      // would rule it out (the last position's successor is left to it).
      const uint64_t next_ok = Lanes::EqualAny(text_ + p, seconds_.c, seconds_.count) | tags;
      m.candidates &= (next_ok >> 1) | (uint64_t{1} << 63);
    }
  }

  // In a block without markup, a plain word's candidates are compared
  // character by character and their bounds tested, all in masks; a
  // candidate that passes and whose word and bounds lie in the block is a
  // hit as MatchPlainAt would find it. The first position's left bound and
  // the words that run past the block are left to MatchPlainAt.
  template <typename Lanes>
  [[gnu::always_inline]] inline void Verify(size_t p, BlockMasks& m) const {
    const uint64_t past_block = ~uint64_t{0} << (64 - n_);  // words running past the block
    for (int k = 1; k < n_ && m.candidates != 0; ++k) {
      const uint64_t forms =
          forms_[k].count > 0 ? Lanes::EqualAny(text_ + p, forms_[k].c, forms_[k].count) : 0;
      m.candidates &= (forms >> k) | (~uint64_t{0} << (64 - k));
    }
    if (m.candidates == 0) return;
    const uint64_t word = Lanes::Positive(types_ + p, kMarkerBit | kLetterOrDigitMask);
    if (args_.left_bounded) m.candidates &= ~(word << 1);
    if (args_.right_bounded) m.candidates &= ~(word >> n_) | past_block;
    m.verified = m.candidates & ~past_block & ~uint64_t{1};
  }
#endif

  // Statistics.

  // The four segment kinds' word positions are read and written as one
  // 16-byte unit: a wide read of bytes that narrower writes have just
  // changed stalls the processor (the writes cannot be forwarded), and the
  // statistics are read at every hit.
#ifdef __SSE2__
  static __m128i* Segments(int32_t* by_kind) {
    return reinterpret_cast<__m128i*>(by_kind + Wdef::sentence_stats);
  }
#endif

  void AddWordBeginnings(int count) {
    st_.number[Wdef::word_stats] += count;
#ifdef __SSE2__
    static_assert(Wdef::sentence_stats == 1 && Wdef::paragraph_stats == 2 &&
                  Wdef::heading_stats == 3 && Wdef::section_stats == 4);
    const __m128i add = _mm_set_epi32(count, in_heading_ ? count : 0, count, count);
    __m128i* const at = Segments(st_.position);
    _mm_storeu_si128(at, _mm_add_epi32(_mm_loadu_si128(at), add));
#else
    st_.position[Wdef::sentence_stats] += count;
    st_.position[Wdef::paragraph_stats] += count;
    st_.position[Wdef::section_stats] += count;
    if (in_heading_) st_.position[Wdef::heading_stats] += count;
#endif
  }

  // The thread's handler of a segment kind, looked up at its first use in
  // a search: each look-up of a thread's own variable in a shared library
  // is a call, too dear for every marker or every one-hit search.
  const THandleTextSectionProc& Handler(Wdef::text_stats_type kind) {
    const THandleTextSectionProc*& handler = handlers_[kind];
    if (handler == nullptr)
      handler = kind == Wdef::sentence_stats    ? &HandleSentenceEndProc
                : kind == Wdef::paragraph_stats ? &HandleParagraphEndProc
                : kind == Wdef::heading_stats   ? &HandleHeadingEndProc
                                                : &HandleSectionEndProc;
    return *handler;
  }

  void EndSegment(Wdef::text_stats_type kind) {
    const THandleTextSectionProc& handler = Handler(kind);
    if (handler) handler(st_.number[kind], st_.position[kind]);
    ++st_.number[kind];
#ifdef __SSE2__
    __m128i* const at = Segments(st_.position);
    const __m128i lane = _mm_cmpeq_epi32(_mm_set_epi32(4, 3, 2, 1), _mm_set1_epi32(kind));
    _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(lane, _mm_loadu_si128(at)),
                                      _mm_and_si128(lane, _mm_set1_epi32(1))));
#else
    st_.position[kind] = 1;
#endif
  }

  void CountPosition(size_t j) {
    const uint16_t type = types_[j];
    if ((type & kMarkerBit) == 0) {
      if (IsWhite(type) && !IsWhite(types_[j + 1])) AddWordBeginnings(1);
      return;
    }
    switch (type & kMarkerCodeMask) {
      case kSentenceStart:
        if (args_.has_sentence_ends) break;
        [[fallthrough]];
      case kSentenceEnd:
        EndSegment(Wdef::sentence_stats);
        break;
      case kParagraphStart:
        if (args_.has_paragraph_ends) break;
        [[fallthrough]];
      case kParagraphEnd:
        EndSegment(Wdef::paragraph_stats);
        break;
      case kHeadingStart:
        in_heading_ = true;
        if (!args_.has_heading_ends) EndSegment(Wdef::heading_stats);
        break;
      case kHeadingEnd:
        EndSegment(Wdef::heading_stats);
        in_heading_ = false;
        break;
      case kSectionStart:
        if (args_.has_section_ends) break;
        [[fallthrough]];
      case kSectionEnd:
        EndSegment(Wdef::section_stats);
        break;
      default:
        break;
    }
  }

  // Matching.

  bool NextIsSpace(int k) const { return k + 1 < n_ && lo_[k + 1] == u' '; }

  // The any-word code: text character i and what follows up to the next
  // white space, markup skipped whole. Within the word's own tag markup,
  // markup makes it run through the next white space and take the next
  // search character as matched.
  void ConsumeWord(size_t i, int k, bool in_tag_pattern, Step& s) const {
    size_t e = i + 1;
    while (e < end_) {
      const uint16_t type = types_[e];
      if (InTag(type)) {
        if (in_tag_pattern) {
          while (e < end_ && !IsWhite(types_[e])) ++e;
          if (e < end_) ++e;
          s.next_k = std::min(k + 2, n_);
          break;
        }
        while (e < end_ && InTag(types_[e])) ++e;
        continue;
      }
      if (IsWhite(type)) break;
      ++e;
    }
    s.next_i = e;
  }

  bool Compare(size_t i, int k, bool in_tag_pattern, Step& s) const {
    const uint16_t t = Code(text_[i]);
    const uint16_t type = types_[i];
    const char16_t c = lo_[k];
    s = {i + 1, k + 1, AsteriskRun::kNone};
    if (t == c) return true;
    switch (c) {
      case uwp::kOneCharCode:
      case uwp::kOneLetterCode:
        if (NextIsSpace(k) && IsWhiteOrPunct(type)) {
          s.next_i = i;  // matches nothing before a space
          return true;
        }
        return Is(type,
                  c == uwp::kOneLetterCode ? kLetterMask : kLetterMask | kDigitMask | kPunctMask);
      case uwp::kNumberCode:
        if (!IsDigit(type)) return false;
        while (s.next_i < end_ && IsDigit(types_[s.next_i])) ++s.next_i;
        return true;
      case uwp::kAnyWordCode:
        ConsumeWord(i, k, in_tag_pattern, s);
        return true;
      case uwp::kAsteriskCode: {
        int last = k;  // several asterisks stand for one
        while (last + 1 < n_ && lo_[last + 1] == uwp::kAsteriskCode) ++last;
        s.next_k = last + 1;
        if (last + 1 >= n_) return true;  // a final asterisk: one character
        if (lo_[last + 1] != u' ') {
          if (t <= 0x20) return false;  // a run never takes white space in
          s.run = AsteriskRun::kInWord;
        } else if (IsWhiteOrPunct(type)) {
          s.next_i = i;
        } else {
          s.run = AsteriskRun::kBeforeSpace;
        }
        return true;
      }
      default:
        break;
    }
    return !args_.case_sensitive && (t == up_[k] || t == ti_[k]);
  }

  bool LeftBoundOk(size_t j) const {
    if (types_ + j <= first_type_) return true;
    const uint16_t before = types_[ptrdiff_t(j) - 1];
    return InTag(before) || !IsLetterOrDigit(before);
  }

  void SkipWhite(size_t& i) const {
    const uint16_t mask = args_.skip_punctuation ? kWhiteOrPunctMask : kWhiteSpaceMask;
    while (i < end_ && Is(types_[i], mask)) ++i;
  }

  // One attempt from position j.
  bool MatchAt(size_t j, TFindWantedHit& hit) {
    return plain_word_ ? MatchPlainAt(j, hit) : MatchWildAt(j, hit);
  }

  // A word of plain characters only (no codes, no spaces) needs none of the
  // wildcard, space and asterisk rules: each character must equal one of
  // its forms, with markup between them passed over.
  bool MatchPlainAt(size_t j, TFindWantedHit& hit) {
    if (InTag(types_[j]) || (args_.left_bounded && !LeftBoundOk(j))) return false;
    size_t i = j;
    for (int k = 0; k < n_; ++k, ++i) {
      if (k > 0)
        while (i < end_ && InTag(types_[i])) ++i;
      if (i >= end_) return false;
      const uint16_t t = Code(text_[i]);
      if (t != lo_[k] && (args_.case_sensitive || (t != up_[k] && t != ti_[k]))) return false;
    }
    if (args_.right_bounded && IsLetterOrDigit(types_[i])) return false;
    Hit(j, i, hit);
    return true;
  }

  bool MatchWildAt(size_t j, TFindWantedHit& hit) {
    bool in_tag_pattern = lo_[0] == uwp::kTagOpenCode;
    Step s;
    if (!Compare(j, 0, in_tag_pattern, s)) return false;
    if (InTag(types_[j]) && !in_tag_pattern) return false;
    if (args_.left_bounded && !LeftBoundOk(j)) return false;

    size_t i = j;
    int k = 0;
    AsteriskRun run = AsteriskRun::kNone;
    // The in-word asterisk run to go back to when the rest fails.
    int star_k = -1;
    size_t star_resume = 0;
    bool star_in_tag = false;
    auto take = [&](const Step& step, char16_t c) {
      i = step.next_i;
      k = step.next_k;
      run = step.run;
      if (c == uwp::kTagCloseCode) in_tag_pattern = false;
      if (c == u' ') SkipWhite(i);
    };
    take(s, lo_[0]);

    for (;;) {
      if (run == AsteriskRun::kBeforeSpace) {
        if (i < end_ && IsWhiteOrPunct(types_[i])) {
          run = AsteriskRun::kNone;
          continue;
        }
        if (i < end_ && Code(text_[i]) > 0x20) {
          ++i;
          continue;
        }
      } else if (run == AsteriskRun::kInWord) {
        if (i < end_) {
          const char16_t c = lo_[k];
          const bool in_tag = in_tag_pattern || c == uwp::kTagOpenCode;
          if (Compare(i, k, in_tag, s)) {
            star_k = k;
            star_resume = i;
            star_in_tag = in_tag_pattern;
            in_tag_pattern = in_tag;
            take(s, c);
            continue;
          }
          if (Code(text_[i]) > 0x20) {
            ++i;
            continue;
          }
        }
      } else if (k >= n_) {
        if (!args_.right_bounded || !IsLetterOrDigit(types_[i])) {
          Hit(j, i, hit);
          return true;
        }
      } else {
        const char16_t c = lo_[k];
        if (c == uwp::kTagOpenCode) in_tag_pattern = true;
        if (!in_tag_pattern)
          while (i < end_ && InTag(types_[i])) ++i;
        if (i < end_) {
          if (Compare(i, k, in_tag_pattern, s)) {
            take(s, c);
            continue;
          }
          if (c == u' ' && !in_tag_pattern && IsWhiteOrPunct(types_[i])) {
            take({i + 1, k + 1, AsteriskRun::kNone}, c);
            continue;
          }
        }
      }
      // The attempt failed here: the last asterisk run, if any, absorbs the character that
      // ended it and goes on.
      if (star_k < 0 || Code(text_[star_resume]) <= 0x20) return false;
      i = star_resume + 1;
      k = star_k;
      in_tag_pattern = star_in_tag;
      run = AsteriskRun::kInWord;
      star_k = -1;
    }
  }

  void Hit(size_t j, size_t end, TFindWantedHit& hit) const {
    size_t extended = end;
    if (!args_.right_bounded)
      while (extended < end_ &&
             (IsLetterOrDigit(types_[extended]) || types_[extended] == kDefinedOnly))
        ++extended;
    hit.where = text_ + j;
    hit.exact_hit_len = int32_t(end - j);
    hit.hit_characters = int32_t(extended - j);
  }

  const TFindWantedArgs& args_;
  const CharT* text_;
  const uint16_t* types_;
  size_t end_ = 0;  // positions [0, end_) may start or hold a hit
  const char16_t* lo_;
  const char16_t* up_;
  const char16_t* ti_;
  int n_;
  const uint16_t* first_type_;  // the left bound never looks before it
  Forms variants_;              // of the first character: candidate starts
  Forms seconds_;               // of a plain second character
  Forms forms_[kMaxVerified];   // of each character of a verifiable word
  uint16_t type_bits_ = 0;
  bool all_ = false;
  bool second_is_plain_ = false;
  bool plain_word_ = false;
  bool verifiable_ = false;
  const THandleTextSectionProc* handlers_[Wdef::kTextStatsKinds] = {};  // by kind, once used
  TSearchStatsRec& st_;  // the caller's, kept up to date as the scan goes
  bool& in_heading_;
};

// Several words in one pass: each block's markers and word beginnings are
// read and counted once (by the first word's finder: all share the
// caller's statistics), each word's candidates come from its own masks,
// and a position's hits go out in the order of the words.
template <typename CharT>
class WordsFinder {
 public:
  // Requires: count >= 1.
  WordsFinder(const TFindWantedArgs* words, size_t count, TSearchStatsRec& stats, bool& in_heading)
      : masks_(count) {
    finders_.reserve(count);
    for (size_t w = 0; w < count; ++w) {
      finders_.emplace_back(words[w], stats, in_heading);
      if (finders_[w].n_ > 0) active_.push_back(w);
    }
  }

  int64_t FindAll(const TFoundWordProc& on_hit) {
    int64_t hits = 0;
    Finder<CharT>& lead = finders_.front();
    auto hand_over = [&](size_t word, const TFindWantedHit& hit) {
      ++hits;
      lead.SetOutOf();
      return on_hit(word, hit);
    };
    if (!active_.empty()) Scan(hand_over);
    lead.SetOutOf();
    return hits;
  }

 private:
  template <typename OnHit>
  void Scan(OnHit& on_hit) {
    Finder<CharT>& lead = finders_.front();
    size_t p = 0;
#ifdef __SSE2__
    const bool go_on = ScanLevel() == TScanLevel::kAvx2 ? ScanBlocksAvx2(on_hit, p)
                                                        : ScanBlocks<PlainLanes>(on_hit, p);
    if (!go_on) return;
#endif
    TFindWantedHit hit;
    for (size_t j = p; j < lead.end_; ++j) {
      lead.CountPosition(j);
      for (size_t a = 0; a < active_.size();) {
        Finder<CharT>& f = finders_[active_[a]];
        if (f.IsCandidate(j) && !f.SecondRulesOut(j) && f.MatchAt(j, hit)) {
          const TWordGoOn go_on = on_hit(active_[a], hit);
          if (go_on == TWordGoOn::kStopAll) return;
          if (go_on == TWordGoOn::kStopWord) {
            if (!Stop(a)) return;
            continue;
          }
        }
        ++a;
      }
    }
  }

  // Takes the a-th active word out; false when none is left.
  bool Stop(size_t a) {
    active_.erase(active_.begin() + ptrdiff_t(a));
    return !active_.empty();
  }

#ifdef __SSE2__
  template <typename OnHit>
  [[VT7_AVX2_TARGET]] bool ScanBlocksAvx2(OnHit& on_hit, size_t& p) {
    return ScanBlocks<Avx2Lanes>(on_hit, p);
  }

  // As Finder::ScanBlocks, for every active word at once.
  template <typename Lanes, typename OnHit>
  [[gnu::always_inline]] inline bool ScanBlocks(OnHit& on_hit, size_t& p) {
    Finder<CharT>& lead = finders_.front();
    TFindWantedHit hit;
    for (; p + 64 <= lead.end_; p += 64) {
      BlockMasks common;
      lead.template CommonMasks<Lanes>(p, common);
      uint64_t tags = Finder<CharT>::kTagsUnknown;
      uint64_t candidates = 0;
      for (size_t w : active_) {
        finders_[w].template WordMasks<Lanes>(p, masks_[w], tags);
        candidates |= masks_[w].candidates;
      }
      uint64_t begins = common.begins;
      for (uint64_t events = candidates | common.markers; events != 0; events &= events - 1) {
        const int b = std::countr_zero(events);
        const uint64_t bit = uint64_t{1} << b;
        const uint64_t upto = bit | (bit - 1);
        if ((common.markers & bit) != 0) {
          lead.AddWordBeginnings(Lanes::Count(begins & upto));
          begins &= ~upto;
          lead.CountPosition(p + b);
        }
        if ((candidates & bit) == 0) continue;
        for (size_t a = 0; a < active_.size(); ++a) {
          Finder<CharT>& f = finders_[active_[a]];
          const BlockMasks& m = masks_[active_[a]];
          if ((m.candidates & bit) == 0) continue;
          if ((m.verified & bit) != 0)
            f.Hit(p + b, p + b + size_t(f.n_), hit);
          else if (f.SecondRulesOut(p + b) || !f.MatchAt(p + b, hit))
            continue;
          lead.AddWordBeginnings(Lanes::Count(begins & upto));
          begins &= ~upto;
          const TWordGoOn go_on = on_hit(active_[a], hit);
          if (go_on == TWordGoOn::kStopAll) return false;
          if (go_on == TWordGoOn::kStopWord) {
            if (!Stop(a)) return false;
            --a;
          }
        }
      }
      lead.AddWordBeginnings(Lanes::Count(begins));
    }
    return true;
  }
#endif

  std::vector<Finder<CharT>> finders_;
  std::vector<size_t> active_;     // words not stopped, in order
  std::vector<BlockMasks> masks_;  // each word's, of the current block
};

}  // namespace

// Building the type array.

void PadCharTypeArray(uint16_t* types, size_t length) {
  std::fill(types + length, types + length + kTypeArrayPadding, kTypePaddingEntry);
}

std::vector<uint16_t> BuildCharTypeArray(const char16_t* text, size_t length) {
  std::vector<uint16_t> types(length + kTypeArrayPadding);
  if (length > 0) Platform::GetCharTypes(text, length, types.data());
  JoinCombiningMarks(text, types.data(), length, false);
  PadCharTypeArray(types.data(), length);
  return types;
}

std::vector<uint16_t> BuildCharTypeArray8(const uint8_t* text, size_t length, uint32_t code_page) {
  std::vector<uint16_t> types(length + kTypeArrayPadding);
  if (length > 0)
    Platform::GetCharTypes8(reinterpret_cast<const char*>(text), length, code_page, types.data());
  PadCharTypeArray(types.data(), length);
  return types;
}

// Finding.

namespace {

std::atomic<TScanLevel>& LevelInUse() {
  static std::atomic<TScanLevel> level{BestScanLevel()};
  return level;
}

}  // namespace

TScanLevel BestScanLevel() {
#ifdef __SSE2__
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
      __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt"))
    return TScanLevel::kAvx2;
#endif
  return TScanLevel::kPlain;
}

TScanLevel ScanLevel() { return LevelInUse().load(std::memory_order_relaxed); }

void SetScanLevel(TScanLevel level) {
  LevelInUse().store(std::min(level, BestScanLevel()), std::memory_order_relaxed);
}

TFindWantedHit NewFindWantedInBuffer(const TFindWantedArgs& args, Wdef::TSearchStatsRec& stats,
                                     bool& in_heading) {
  if (args.in_unicode) return Finder<char16_t>(args, stats, in_heading).Find();
  return Finder<uint8_t>(args, stats, in_heading).Find();
}

int64_t NewFindAllWantedInBuffer(const TFindWantedArgs& args, Wdef::TSearchStatsRec& stats,
                                 bool& in_heading, const TFoundWantedProc& on_hit) {
  if (args.in_unicode) return Finder<char16_t>(args, stats, in_heading).FindAll(on_hit);
  return Finder<uint8_t>(args, stats, in_heading).FindAll(on_hit);
}

int64_t NewFindAllWordsInBuffer(const std::vector<TFindWantedArgs>& words,
                                Wdef::TSearchStatsRec& stats, bool& in_heading,
                                const TFoundWordProc& on_hit) {
  if (words.empty()) return 0;
  if (words.front().in_unicode)
    return WordsFinder<char16_t>(words.data(), words.size(), stats, in_heading).FindAll(on_hit);
  return WordsFinder<uint8_t>(words.data(), words.size(), stats, in_heading).FindAll(on_hit);
}

// Preparing the type array.

bool JoinCombiningMarks(const char16_t* text, uint16_t* types, size_t length, bool word_before) {
  // A mark is typed C1_DEFINED alone, as few other characters are; the
  // entry before it, joined already when it is a mark too, tells whether a
  // word goes on.
  auto is_word = [](uint16_t type) {
    return static_cast<int16_t>(type & (kMarkerBit | kLetterOrDigitMask)) > 0;
  };
  size_t i = 0;
  while (i < length) {
#ifdef __SSE2__
    const __m128i defined_only = _mm_set1_epi16(static_cast<int16_t>(Platform::C1_DEFINED));
    for (; i + 8 <= length; i += 8) {
      const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(types + i));
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(t, defined_only)) != 0) break;
    }
    const size_t block_end = std::min(length, i + 8);
#else
    const size_t block_end = length;
#endif
    for (; i < block_end; ++i) {
      if (types[i] == Platform::C1_DEFINED && text[i] >= 0x300 &&
          Platform::IsCombiningMark(text[i]) && (i == 0 ? word_before : is_word(types[i - 1])))
        types[i] |= Platform::C1_ALPHA;
    }
  }
  return length == 0 ? word_before : is_word(types[length - 1]);
}

namespace {

// The nearest position before (step -1) or after (step +1) i that is not
// markup, or -1 when there is none inside the buffer.
ptrdiff_t NeighbourOutsideTags(const uint16_t* types, size_t length, size_t i, int step) {
  ptrdiff_t n = ptrdiff_t(i) + step;
  while (n >= 0 && n < ptrdiff_t(length) && InTag(types[n])) n += step;
  return n >= 0 && n < ptrdiff_t(length) ? n : -1;
}

template <typename CharT>
void JoinMiddleChars(const CharT* text, uint16_t* types, const std::u16string& middles,
                     size_t length, bool may_stand_at_right, bool may_stand_at_left) {
  for (char16_t middle : middles) {
    for (size_t i = 0; i < length; ++i) {
      if (Code(text[i]) != middle || InTag(types[i])) continue;
      uint16_t joined = kJoinedLetterType;
      bool ok = true;
      for (int step : {-1, +1}) {
        if (step < 0 ? may_stand_at_left : may_stand_at_right) continue;
        const ptrdiff_t n = NeighbourOutsideTags(types, length, i, step);
        if (n < 0 || !IsLetterOrDigit(types[n])) {
          ok = false;
          break;
        }
        if (IsDigit(types[n])) joined = kJoinedDigitType;
      }
      if (ok) types[i] = joined;
    }
  }
}

}  // namespace

void HandleMiddleChars(const void* buffer, uint16_t* types, std::u16string_view middle_chars,
                       size_t length, bool in_unicode, bool may_stand_at_right,
                       bool may_stand_at_left, uint32_t code_page) {
  if (buffer == nullptr || types == nullptr) return;
  if (in_unicode) {
    JoinMiddleChars(static_cast<const char16_t*>(buffer), types, std::u16string(middle_chars),
                    length, may_stand_at_right, may_stand_at_left);
    return;
  }
  // Each middle character as the one byte that stands for it in the code
  // page; one the code page cannot hold in a byte cannot occur.
  std::u16string bytes;
  for (char16_t middle : middle_chars) {
    const std::string encoded =
        Platform::Utf16ToCodePage(code_page, std::u16string_view(&middle, 1));
    if (encoded.size() == 1 && (encoded[0] != '?' || middle == u'?'))
      bytes.push_back(static_cast<uint8_t>(encoded[0]));
  }
  JoinMiddleChars(static_cast<const uint8_t*>(buffer), types, bytes, length, may_stand_at_right,
                  may_stand_at_left);
}

namespace {

template <typename CharT>
void JoinNumberSeparators(bool spaces_join_digits, const CharT* text, uint16_t* types,
                          size_t length) {
  for (size_t i = 0; i + 2 < length; ++i) {
    if (!IsDigit(types[i]) || IsDigit(types[i + 1]) || !IsDigit(types[i + 2])) continue;
    const uint16_t c = Code(text[i + 1]);
    if (c == 0x00B7 || c == u'.' || c == u',' || (spaces_join_digits && c == u' '))
      types[i + 1] = kJoinedDigitType;
  }
}

}  // namespace

void HandleMiddleCharsInNumbers(bool in_unicode, bool spaces_join_digits, const void* buffer,
                                uint16_t* types, size_t length) {
  if (buffer == nullptr || types == nullptr) return;
  if (in_unicode)
    JoinNumberSeparators(spaces_join_digits, static_cast<const char16_t*>(buffer), types, length);
  else
    JoinNumberSeparators(spaces_join_digits, static_cast<const uint8_t*>(buffer), types, length);
}

}  // namespace Bare_assemb3
