// Inner loops shared by the buffer primitives of Bare_assemb and Bare_assemb3:
// finding, comparing, replacing and filling over whole runs, sixteen bytes at
// a time with SSE2 where the processor has it and one element at a time for
// the tail (and everywhere without SSE2). Element types are char, char16_t
// and int32_t; characters compare by their unsigned code values.
//
// Requires of every routine: n >= 0 and the n elements readable (writable
// where the routine writes). Nothing here allocates.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Bare_assemb::runs {

template <typename T>
constexpr auto Code(T c) {
  return static_cast<std::make_unsigned_t<T>>(c);
}

#ifdef __SSE2__
template <typename T>
constexpr int kLanes = 16 / sizeof(T);

inline __m128i Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline void Store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

template <typename T>
inline __m128i Splat(T v) {
  if constexpr (sizeof(T) == 1) return _mm_set1_epi8(static_cast<char>(v));
  if constexpr (sizeof(T) == 2) return _mm_set1_epi16(static_cast<int16_t>(v));
  if constexpr (sizeof(T) == 4) return _mm_set1_epi32(static_cast<int32_t>(v));
}

template <typename T>
inline __m128i Equal(__m128i a, __m128i b) {
  if constexpr (sizeof(T) == 1) return _mm_cmpeq_epi8(a, b);
  if constexpr (sizeof(T) == 2) return _mm_cmpeq_epi16(a, b);
  if constexpr (sizeof(T) == 4) return _mm_cmpeq_epi32(a, b);
}

// Lanes whose unsigned value is at most the limit's (characters only).
template <typename T>
inline __m128i AtMost(__m128i x, __m128i limit) {
  const __m128i zero = _mm_setzero_si128();
  if constexpr (sizeof(T) == 1) return _mm_cmpeq_epi8(_mm_subs_epu8(x, limit), zero);
  if constexpr (sizeof(T) == 2) return _mm_cmpeq_epi16(_mm_subs_epu16(x, limit), zero);
}

// One bit per lane (the lowest bit of the lane's bytes) of a lane mask.
template <typename T>
inline unsigned LaneBits(__m128i mask) {
  constexpr unsigned kFirstByteOfLane = sizeof(T) == 1 ? 0xFFFF : sizeof(T) == 2 ? 0x5555 : 0x1111;
  return static_cast<unsigned>(_mm_movemask_epi8(mask)) & kFirstByteOfLane;
}
template <typename T>
inline int LowestLane(unsigned bits) {
  return __builtin_ctz(bits) / static_cast<int>(sizeof(T));
}

// Where mask is set, the lane of to; elsewhere the lane of x.
inline __m128i Select(__m128i mask, __m128i to, __m128i x) {
  return _mm_or_si128(_mm_and_si128(mask, to), _mm_andnot_si128(mask, x));
}
#endif

// Index of the first element equal to v, or -1.
template <typename T>
int FindEqual(const T* p, int n, T v) {
  if constexpr (sizeof(T) == 1) {
    const void* hit = n > 0 ? std::memchr(p, Code(v), size_t(n)) : nullptr;
    return hit ? int(static_cast<const T*>(hit) - p) : -1;
  }
  int i = 0;
#ifdef __SSE2__
  constexpr int L = kLanes<T>;
  const __m128i needle = Splat(v);
  for (; i + 2 * L <= n; i += 2 * L) {
    const __m128i a = Equal<T>(Load(p + i), needle);
    const __m128i b = Equal<T>(Load(p + i + L), needle);
    if (_mm_movemask_epi8(_mm_or_si128(a, b)) == 0) continue;
    const unsigned bits = LaneBits<T>(a);
    return bits ? i + LowestLane<T>(bits) : i + L + LowestLane<T>(LaneBits<T>(b));
  }
#endif
  for (; i < n; ++i)
    if (p[i] == v) return i;
  return -1;
}

// Calls visit(i) for the index of every element equal to v, in order.
template <typename T, typename Visit>
void ForEachEqual(const T* p, int n, T v, Visit visit) {
  for (int i = 0; i < n;) {
    const int next = FindEqual(p + i, n - i, v);
    if (next < 0) return;
    visit(i + next);
    i += next + 1;
  }
}

// Index of the first element where a and b differ, or -1.
template <typename T>
int FirstDifference(const T* a, const T* b, int n) {
  int i = 0;
#ifdef __SSE2__
  constexpr int L = kLanes<T>;
  for (; i + L <= n; i += L) {
    const unsigned same =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Load(a + i), Load(b + i))));
    if (same != 0xFFFF) return i + __builtin_ctz(~same) / static_cast<int>(sizeof(T));
  }
#endif
  for (; i < n; ++i)
    if (a[i] != b[i]) return i;
  return -1;
}

// Every element equal to from becomes to. Blocks without one are not
// written back, so untouched memory stays clean.
template <typename T>
void ReplaceEqual(T* p, int n, T from, T to) {
  int i = 0;
#ifdef __SSE2__
  constexpr int L = kLanes<T>;
  const __m128i f = Splat(from);
  const __m128i t = Splat(to);
  for (; i + L <= n; i += L) {
    const __m128i x = Load(p + i);
    const __m128i hit = Equal<T>(x, f);
    if (_mm_movemask_epi8(hit) != 0) Store(p + i, Select(hit, t, x));
  }
#endif
  for (; i < n; ++i)
    if (p[i] == from) p[i] = to;
}

// Every character whose code is below limit becomes to. Requires: limit > 0.
template <typename T>
void ReplaceBelow(T* p, int n, T limit, T to) {
  int i = 0;
#ifdef __SSE2__
  constexpr int L = kLanes<T>;
  const __m128i highest = Splat(static_cast<T>(Code(limit) - 1));
  const __m128i t = Splat(to);
  for (; i + L <= n; i += L) {
    const __m128i x = Load(p + i);
    const __m128i hit = AtMost<T>(x, highest);
    if (_mm_movemask_epi8(hit) != 0) Store(p + i, Select(hit, t, x));
  }
#endif
  for (; i < n; ++i)
    if (Code(p[i]) < Code(limit)) p[i] = to;
}

template <typename T>
void Fill(T* p, int n, T v) {
  if constexpr (sizeof(T) == 1) {
    if (n > 0) std::memset(p, Code(v), size_t(n));
    return;
  }
  int i = 0;
#ifdef __SSE2__
  const __m128i x = Splat(v);
  for (; i + kLanes<T> <= n; i += kLanes<T>) Store(p + i, x);
#endif
  for (; i < n; ++i) p[i] = v;
}

// Removes every element equal to c, closing the gaps run by run; returns
// the new length. Writes nothing beyond it.
template <typename T>
int RemoveEqual(T* p, int n, T c) {
  int w = FindEqual(p, n, c);
  if (w < 0) return n;
  for (int r = w + 1; r < n;) {
    const int next = FindEqual(p + r, n - r, c);
    const int run = next < 0 ? n - r : next;
    std::memmove(p + w, p + r, size_t(run) * sizeof(T));
    w += run;
    r += run + 1;
  }
  return w;
}

// The first start s in [0, n - m] at which match(text + s) holds, where
// match tests the whole pattern against form_a (or form_b, character by
// character, with kTwoForms); -1 if none. Candidates are filtered a block at
// a time on three probe characters (first, middle, last), which rejects
// nearly every start of ordinary text without calling match.
// Requires: 1 <= m <= n; form_a and form_b hold m characters.
template <bool kTwoForms, typename T, typename Match>
int FindByProbes(const T* text, int n, int m, const T* form_a, const T* form_b, Match match) {
  const int last_start = n - m;
  const int probes[3] = {0, m / 2, m - 1};
  const auto probe_hits = [&](const T* at) {
    for (int p : probes)
      if (at[p] != form_a[p] && (!kTwoForms || at[p] != form_b[p])) return false;
    return true;
  };
  int s = 0;
#ifdef __SSE2__
  constexpr int L = kLanes<T>;
  __m128i a[3], b[3];
  for (int k = 0; k < 3; ++k) {
    a[k] = Splat(form_a[probes[k]]);
    b[k] = Splat(form_b[probes[k]]);
  }
  for (; s + L - 1 <= last_start; s += L) {
    __m128i hits = _mm_set1_epi8(-1);
    for (int k = 0; k < 3; ++k) {
      const __m128i x = Load(text + s + probes[k]);
      __m128i hit = Equal<T>(x, a[k]);
      if constexpr (kTwoForms) hit = _mm_or_si128(hit, Equal<T>(x, b[k]));
      hits = _mm_and_si128(hits, hit);
    }
    for (unsigned bits = LaneBits<T>(hits); bits; bits &= bits - 1) {
      const int k = s + LowestLane<T>(bits);
      if (match(text + k)) return k;
    }
  }
#endif
  for (; s <= last_start; ++s)
    if (probe_hits(text + s) && match(text + s)) return s;
  return -1;
}

}  // namespace Bare_assemb::runs
