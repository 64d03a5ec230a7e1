/*
 * Implements the header's buffer routines on top of the shared run loops. The finders pass a
 * whole-pattern match predicate to FindByProbes, which filters starts on three probe characters
 * before calling it. The compactions share one shape: a read index r and a write index w that
 * never passes it, MoveDown copying each kept run from r down to w, and a terminator at w at the
 * end. The table routines build a 256-entry byte map once per call and then translate byte by
 * byte. The checksums add words lane-wise under SSE2 and finish one word at a time.
 */
#include "core/Bare_assemb.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/Bare_assemb_runs.h"
#include "core/Basic_unicode_chars.h"

namespace Bare_assemb {
namespace {

using namespace runs;
using Basic_unicode_chars::carriage_return_char;
using Basic_unicode_chars::line_feed_char;

// Character-type flags (CT_CTYPE1) given to the zero-width joiners.
constexpr uint16_t kTypeDefined = 0x0200;
constexpr uint16_t kTypeDefinedAlpha = 0x0300;

// Length of a zero-terminated text, or limit + 1 if it is longer than limit;
// never reads past the terminator.
template <typename T>
int BoundedLength(const T* text, int limit) {
  // Stopping at limit + 1 tells "longer than limit" apart from "exactly limit" without reading
  // further: limit 3 on "abcdef" reads four characters and returns 4.
  int n = 0;
  while (n <= limit && text[n] != T(0)) ++n;
  return n;
}

// Index of the first occurrence of pattern[0, m) in text[0, n), or -1.
template <typename T>
int FindRun(const T* text, int n, const T* pattern, int m) {
  // The m > n test also keeps the precondition of FindByProbes (1 <= m <= n).
  if (m <= 0 || m > n) return -1;
  const auto matches = [pattern, m](const T* at) {
    return std::memcmp(at, pattern, size_t(m) * sizeof(T)) == 0;
  };
  // The pattern serves as both forms; with kTwoForms false the second is never consulted.
  return FindByProbes<false>(text, n, m, pattern, pattern, matches);
}

template <typename T>
const T* FindPattern(const T* text, const T* pattern, int length) {
  if (text == nullptr || pattern == nullptr || length <= 0) return nullptr;
  // A pattern longer than length measures length + 1 and so fails FindRun's m > n test, with no
  // character of it read beyond that.
  const int at = FindRun(text, length, pattern, BoundedLength(pattern, length));
  return at < 0 ? nullptr : text + at;
}

template <typename T>
const T* FindPatternEitherCase(const T* text, const T* lower, const T* upper, int length) {
  if (text == nullptr || lower == nullptr || upper == nullptr || length <= 0) return nullptr;
  const int m = BoundedLength(lower, length);
  // Bounding upper by m and requiring exactly m rejects an upper pattern shorter or longer than
  // the lower one: lower "ab" with upper "ABC" measures 3 and gives nullptr.
  if (m == 0 || m > length || BoundedLength(upper, m) != m) return nullptr;
  const auto matches = [lower, upper, m](const T* at) {
    for (int i = 0; i < m; ++i)
      if (at[i] != lower[i] && at[i] != upper[i]) return false;
    return true;
  };
  const int at = FindByProbes<true>(text, length, m, lower, upper, matches);
  return at < 0 ? nullptr : text + at;
}

template <typename T>
int HowFarEqual(const T* a, const T* b, int length) {
  const int at = length > 0 ? FirstDifference(a, b, length) : -1;
  // Example: length 5 with the first difference at index 1 gives 3; a difference only at index 4
  // gives 0, the same as no difference.
  return at < 0 ? 0 : length - at - 1;
}

template <typename T>
void ReplaceCarriageReturnsBySpace(T* buffer, int length) {
  // Blanking the LF inside the visit does not disturb the scan, which looks only for CR.
  ForEachEqual(buffer, length, T(carriage_return_char), [buffer, length](int i) {
    buffer[i] = T(' ');
    if (i + 1 < length && buffer[i + 1] == T(line_feed_char)) buffer[i + 1] = T(' ');
  });
}

void SetTypeAt(const char16_t* text, uint16_t* types, int length, char16_t c, uint16_t type) {
  ForEachEqual(text, length, c, [types, type](int i) { types[i] = type; });
}

// Copies a run of characters down to the write position of a compaction.
template <typename T>
void MoveDown(T* buffer, int to, int from, int count) {
  // memmove, because source and destination overlap whenever fewer than count characters have been
  // dropped so far.
  if (to != from && count > 0) std::memmove(buffer + to, buffer + from, size_t(count) * sizeof(T));
}

// Drops (or blanks) the spans from an opening character to the first
// closing character among the window characters that start at it.
int DropSpans(char* buffer, int length, char opening, char closing, int window, bool delete_span) {
  if (length <= 0) return 0;
  // Invariant: buffer[0, w) holds the output so far and w <= r, so each copy down lands on text
  // already read.
  int w = 0, r = 0;
  // No closing character stands at or beyond this index; lets a text full of
  // unmatched openings be done in one pass instead of one search each.
  int no_closing_from = length;
  for (;;) {
    const int next = FindEqual(buffer + r, length - r, opening);
    if (next < 0) break;
    MoveDown(buffer, w, r, next);
    w += next;
    r += next;
    const int reach = std::min(window, length - r);
    // The search starts at the opening character itself, which is why an opening equal to the
    // closing one makes a one-character span.
    const int close = r < no_closing_from && reach > 0 ? FindEqual(buffer + r, reach, closing) : -1;
    if (close < 0) {
      // Only a search that reached the buffer's end proves there is no closing from r on; a window
      // that stopped short proves nothing beyond it. Example: "a(b(c(" with ')' sets this to 1 at
      // the first opening, and the openings at 3 and 5 skip their searches.
      if (r + reach == length) no_closing_from = std::min(no_closing_from, r);
      // The unmatched opening is stepped over without being copied, so it is dropped whether or
      // not delete_span is set.
      ++r;
      continue;
    }
    // Example: "ab(cd)ef" with '(' and ')' finds the opening at 2 and the closing 3 further on, a
    // span of 4; deleting gives "abef" and 4, blanking gives "ab    ef" and 8.
    const int span = close + 1;
    if (!delete_span) {
      Fill(buffer + w, span, ' ');
      w += span;
    }
    r += span;
  }
  MoveDown(buffer, w, r, length - r);
  w += length - r;
  // When nothing was dropped w equals length, so this writes the one character past the buffer
  // that the header requires room for.
  buffer[w] = 0;
  return w;
}

template <typename T>
T LoadLittleEndian(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) {
    T swapped = 0;
    // Byte i of the native value becomes the i-th lowest byte of the result: bytes 01 02 read
    // big-endian as 0x0102 and come out as 0x0201, their little-endian value.
    for (size_t i = 0; i < sizeof(T); ++i) swapped = T(swapped << 8 | ((v >> (8 * i)) & 0xFF));
    v = swapped;
  }
  return v;
}

// The wrap-around sum of count little-endian words of type T.
template <typename T>
T SumWords(const void* data, int count) {
  const auto* p = static_cast<const unsigned char*>(data);
  T sum = 0;
  int i = 0;
#ifdef __SSE2__
  constexpr int L = kLanes<T>;
  __m128i acc = _mm_setzero_si128();
  for (; i + L <= count; i += L) {
    const __m128i x = Load(p + size_t(i) * sizeof(T));
    acc = sizeof(T) == 2 ? _mm_add_epi16(acc, x) : _mm_add_epi32(acc, x);
  }
  T lanes[L];
  std::memcpy(lanes, &acc, sizeof(lanes));
  // Summing each lane and then the lanes gives the sequential sum, because wrap-around addition
  // does not depend on order.
  for (T lane : lanes) sum = T(sum + lane);
#endif
  // Tail words, and every word when SSE2 is absent.
  for (; i < count; ++i) sum = T(sum + LoadLittleEndian<T>(p + size_t(i) * sizeof(T)));
  return sum;
}

}  // namespace

const char* FastStrScan(const char* buffer, char c, int length) noexcept {
  const int at = length > 0 ? FindEqual(buffer, length, c) : -1;
  return at < 0 ? nullptr : buffer + at;
}
const char16_t* FastStrScanW(const char16_t* buffer, char16_t c, int length) noexcept {
  const int at = length > 0 ? FindEqual(buffer, length, c) : -1;
  return at < 0 ? nullptr : buffer + at;
}

const char* FastStrPos(const char* text, const char* pattern, int length) noexcept {
  return FindPattern(text, pattern, length);
}
const char16_t* FastStrPosW(const char16_t* text, const char16_t* pattern, int length) noexcept {
  return FindPattern(text, pattern, length);
}

const char* FastStrIPos(const char* text, const char* lower_pattern, const char* upper_pattern,
                        int length) noexcept {
  return FindPatternEitherCase(text, lower_pattern, upper_pattern, length);
}
const char16_t* FastStrIPosW(const char16_t* text, const char16_t* lower_pattern,
                             const char16_t* upper_pattern, int length) noexcept {
  return FindPatternEitherCase(text, lower_pattern, upper_pattern, length);
}

bool EqualContentsA(const char* a, const char* b, int length) noexcept {
  return length <= 0 || std::memcmp(a, b, size_t(length)) == 0;
}
bool EqualContentsW(const char16_t* a, const char16_t* b, int length) noexcept {
  return length <= 0 || std::memcmp(a, b, size_t(length) * sizeof(char16_t)) == 0;
}

int HowFarEqualContentsA(const char* a, const char* b, int length) noexcept {
  return HowFarEqual(a, b, length);
}
int HowFarEqualContentsW(const char16_t* a, const char16_t* b, int length) noexcept {
  return HowFarEqual(a, b, length);
}

void ReplaceCharacterBySpace(char* buffer, char c, int length) noexcept {
  ReplaceEqual(buffer, length, c, ' ');
}
void ReplaceCharacterBySpaceW(char16_t* buffer, char16_t c, int length) noexcept {
  ReplaceEqual(buffer, length, c, u' ');
}

void ReplaceControlCharsBySpaceA(char* buffer, int length) noexcept {
  ReplaceBelow(buffer, length, ' ', ' ');
}
void ReplaceControlCharsBySpaceW(char16_t* buffer, int length) noexcept {
  ReplaceBelow(buffer, length, u' ', u' ');
}

void ReplaceCarriageReturnsBySpaceA(char* buffer, int length) noexcept {
  ReplaceCarriageReturnsBySpace(buffer, length);
}
void ReplaceCarriageReturnsBySpaceW(char16_t* buffer, int length) noexcept {
  ReplaceCarriageReturnsBySpace(buffer, length);
}

void ReplaceTabsBySpace(char* buffer, int length) noexcept {
  ReplaceEqual(buffer, length, '\t', ' ');
}

void BlankOutSomeBytesA(char* buffer, int count) noexcept { Fill(buffer, count, ' '); }
void BlankOutSomeBytesW(char16_t* buffer, int count) noexcept { Fill(buffer, count, u' '); }
void ZeroSomeBytesW(char16_t* buffer, int count) noexcept { Fill(buffer, count, u'\0'); }

void CapitaliseABuffer(char* buffer, const ANSILower_or_upperStr_type& lowers,
                       const ANSILower_or_upperStr_type& uppers, int length) noexcept {
  if (length <= 0) return;
  unsigned char map[256];
  for (int c = 0; c < 256; ++c) map[c] = static_cast<unsigned char>(c);
  // 0x20 is the ASCII distance from a lower-case letter to its capital.
  for (int c = 'a'; c <= 'z'; ++c) map[c] = static_cast<unsigned char>(c - 0x20);
  // Backwards, so that a letter listed twice takes its first partner.
  for (int i = std::min(lowers.Length(), uppers.Length()) - 1; i >= 0; --i) {
    const unsigned char lower = Code(lowers.chars[i]);
    // Only bytes above 'z' are taken from the lists, so they cannot change the ASCII mapping.
    if (lower > 0x7A) map[lower] = Code(uppers.chars[i]);
  }
  auto* p = reinterpret_cast<unsigned char*>(buffer);
  for (int i = 0; i < length; ++i) p[i] = map[p[i]];
}

void CutLowercaseWords(char* buffer, const ANSILower_or_upperStr_type& lowers,
                       const ANSILower_or_upperStr_type& uppers, int length) noexcept {
  if (length <= 0) return;
  enum : unsigned char { kOther, kSeparator, kCapital, kLower };
  unsigned char kind[256];
  for (int c = 0; c < 256; ++c) {
    // Only bytes up to the space end a word. Digits and punctuation are kOther and neither start
    // nor end one, so the lower-case letters of "X-yz" are kept.
    kind[c] = c <= 0x20              ? kSeparator
              : c >= 'A' && c <= 'Z' ? kCapital
              : c >= 'a' && c <= 'z' ? kLower
                                     : kOther;
  }
  // The lower list is tested first, so it wins over the upper one.
  for (char c : uppers.View())
    if (Code(c) > 0x7A) kind[Code(c)] = kCapital;
  for (char c : lowers.View())
    if (Code(c) > 0x7A) kind[Code(c)] = kLower;

  // Example: "fooBar baz Qux" becomes "   Bar     Qux"; each byte is classified before it is
  // blanked.
  bool capitalised = false;
  for (int i = 0; i < length; ++i) {
    switch (kind[Code(buffer[i])]) {
      case kSeparator:
        capitalised = false;
        break;
      case kCapital:
        capitalised = true;
        break;
      case kLower:
        if (!capitalised) buffer[i] = ' ';
        break;
      default:
        break;
    }
  }
}

void SetZeroWidthJoinersToDefined(const char16_t* text, uint16_t* types, int length) noexcept {
  SetTypeAt(text, types, length, Basic_unicode_chars::zero_width_joiner, kTypeDefined);
}
void SetZeroWidthNonJoinersToDefinedAlpha(const char16_t* text, uint16_t* types,
                                          int length) noexcept {
  SetTypeAt(text, types, length, Basic_unicode_chars::zero_width_non_joiner, kTypeDefinedAlpha);
}

void Swap2Strings(char16_t* buffer, int first_length, int second_length) noexcept {
  if (first_length <= 0 || second_length <= 0 || buffer[0] == 0) return;
  // Example: first 2 and second 3 on "abXYZ" gives "XYZab", moved in place with no scratch buffer.
  std::rotate(buffer, buffer + first_length, buffer + first_length + second_length);
}

int SearchAndReplaceFastW(char16_t* buffer, const char16_t* search, const char16_t* replacement,
                          int length, int search_length) noexcept {
  if (length <= 0) return 0;
  // A missing or unfitting search text leaves the buffer as is and returns its length, with no
  // terminator written.
  if (search == nullptr || search_length <= 0 || search_length > length) return length;
  // Bounding by search_length makes a longer replacement measure search_length + 1, which is
  // refused below before anything is written.
  const int replacement_length = replacement ? BoundedLength(replacement, search_length) : 0;
  if (replacement_length > search_length) return -1;
  int w = 0, r = 0;
  for (;;) {
    const int next = FindRun(buffer + r, length - r, search, search_length);
    if (next < 0) break;
    MoveDown(buffer, w, r, next);
    w += next;
    // The replacement is no longer than the search text, so w never passes r and writing it never
    // overwrites unread text.
    if (replacement_length > 0)
      std::memcpy(buffer + w, replacement, size_t(replacement_length) * sizeof(char16_t));
    w += replacement_length;
    // Resuming after the whole match keeps occurrences from overlapping: "aaa" searched for "aa"
    // is replaced once.
    r += next + search_length;
  }
  MoveDown(buffer, w, r, length - r);
  w += length - r;
  // Example: "aXXbXX" with "XX" and "y" gives "ayby", returns 4 and writes the terminator at 4.
  if (w < length) buffer[w] = 0;
  return w;
}

int RemoveRedundantSpaceW(char16_t* buffer, int length) noexcept {
  if (length <= 0) return 0;
  int w = 0, r = 0;
  for (;;) {
    const int next = FindRun(buffer + r, length - r, u"  ", 2);
    if (next < 0) break;
    MoveDown(buffer, w, r, next + 1);  // up to and with the run's first space
    // Example: "a   b" keeps "a " here, then skips the other two spaces, giving "a b" and 3.
    w += next + 1;
    r += next + 1;
    while (r < length && buffer[r] == u' ') ++r;
  }
  MoveDown(buffer, w, r, length - r);
  w += length - r;
  buffer[w] = 0;
  return w;
}

int CutDoubleCRLFsW(char16_t* buffer, int length) noexcept {
  if (length <= 0) return 0;
  const auto crlf_at = [buffer, length](int i) {
    // The bound check lets the loop below probe r + 2 near the end without reading past length.
    return i + 1 < length && buffer[i] == u'\r' && buffer[i + 1] == u'\n';
  };
  int w = 0, r = 0;
  for (;;) {
    const int next = FindRun(buffer + r, length - r, u"\r\n\r\n", 4);
    if (next < 0) break;
    MoveDown(buffer, w, r, next);
    w += next;
    // Example: "x", three CR LF pairs and "y": r stops at the third pair, and the final copy moves
    // that pair and "y" down, giving length 4.
    r += next;
    while (crlf_at(r) && crlf_at(r + 2)) r += 2;  // keeps the run's last pair
  }
  MoveDown(buffer, w, r, length - r);
  w += length - r;
  // Written only when shorter, so an unchanged buffer needs no room past length.
  if (w < length) buffer[w] = 0;
  return w;
}

int ClearBetweenChars(char* buffer, char opening, char closing, int length) noexcept {
  // A window of the whole length lets every closing search reach the buffer's end.
  return DropSpans(buffer, length, opening, closing, length, true);
}

int CleanBetweenChars(char* buffer, char opening, char closing, int length, int longest_span,
                      bool delete_span) noexcept {
  return DropSpans(buffer, length, opening, closing, longest_span, delete_span);
}

int LengthConvertedToUnix(char* buffer, int length) noexcept {
  return length > 0 ? RemoveEqual(buffer, length, '\n') : 0;
}

bool UnicodeSigned(const void* head) noexcept {
  if (head == nullptr) return false;
  const auto* b = static_cast<const unsigned char*>(head);
  return (b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF);
}

bool UnicodeByteReversed(const void* head) noexcept {
  if (head == nullptr) return false;
  const auto* b = static_cast<const unsigned char*>(head);
  return b[0] == 0xFE && b[1] == 0xFF;
}

uint16_t My2Checksum(const void* data, int word_count) noexcept {
  return word_count > 0 ? SumWords<uint16_t>(data, word_count) : 0;
}

uint32_t My4Checksum(const void* data, int byte_count) noexcept {
  return byte_count >= 4 ? SumWords<uint32_t>(data, byte_count / 4) : 0;
}

}  // namespace Bare_assemb
