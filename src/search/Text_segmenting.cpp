#include "search/Text_segmenting.h"

#include <unicode/uchar.h>

#ifdef __SSE2__
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bitset>
#include <string_view>

#include "platform/Character_types.h"
#include "text/My_string_functions_sentences.h"

namespace Text_segmenting {

namespace {

namespace ba3 = Bare_assemb3;
constexpr size_t kNone = size_t(-1);
constexpr uint16_t kLineBreakType = Platform::C1_DEFINED | Platform::C1_SPACE | Platform::C1_CNTRL;
constexpr size_t kRuleLookAhead = 64 * 1024;

inline bool IsWhite(uint16_t type) {
  return static_cast<int16_t>(type & (ba3::kMarkerBit | ba3::kWhiteSpaceMask)) > 0;
}
inline bool IsLetterOrDigit(uint16_t type) {
  return static_cast<int16_t>(type & (ba3::kMarkerBit | ba3::kLetterOrDigitMask)) > 0;
}
inline bool IsLineBreak(char16_t c) {
  return c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 ||
         c == 0x2029;
}

// The library's sentence-end tests, one bit per unit: punctuation that may
// end a sentence, and those of them that do not when a lower-case letter or
// a digit follows directly; and the punctuation that may not (made once,
// not by every segmenter).
struct SentenceEndTables {
  std::bitset<0x10000> may_end;
  std::bitset<0x10000> not_before_lower;
  std::bitset<0x10000> never_ends;
  SentenceEndTables() {
    for (uint32_t c = 0x21; c < 0x10000; ++c) {
      if ((Platform::CharType(char16_t(c)) & Platform::C1_PUNCT) == 0) continue;
      const bool any = My_string_functions::PunctuationMayEndSentence(char16_t(c), 0);
      may_end[c] = any;
      never_ends[c] = !any;
      not_before_lower[c] =
          any && !My_string_functions::PunctuationMayEndSentence(char16_t(c), Platform::C1_LOWER);
    }
  }
};
const SentenceEndTables& EndTables() {
  static const SentenceEndTables tables;
  return tables;
}

bool IsClosingPunctuation(char16_t c) {
  const int8_t k = u_charType(c);
  return k == U_END_PUNCTUATION || k == U_FINAL_PUNCTUATION;
}

// A 16-bit hash of units [0, n), for a filter that passes every
// abbreviation and few other tokens.
uint16_t TokenHash(const char16_t* units, size_t n) {
  uint32_t h = 2166136261u;
  for (size_t k = 0; k < n; ++k) h = (h ^ units[k]) * 16777619u;
  return uint16_t(h ^ (h >> 16));
}

// A 16-bit hash of two units, one to one for ASCII.
uint16_t PairHash(char16_t first, char16_t second) { return uint16_t((first << 5) ^ second); }

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// Whether units[i..] begins with the ASCII text `word`, case ignored.
bool HasWordAt(const char16_t* units, size_t i, size_t n, std::u16string_view word) {
  if (i + word.size() > n) return false;
  for (size_t k = 0; k < word.size(); ++k)
    if (Lower(units[i + k]) != word[k]) return false;
  return true;
}

enum class Markup : uint8_t { kNone, kHeadingOpen, kHeadingClose, kSectionOpen, kSectionClose };

// The kind of the tag units[i, i + length).
Markup MarkupOf(const char16_t* units, size_t i, size_t length) {
  const size_t n = i + length;
  auto name_ends = [&](size_t at) { return at < n && (units[at] == u'>' || units[at] <= u' '); };
  if (HasWordAt(units, i, n, u"<head>")) return Markup::kHeadingOpen;
  if (HasWordAt(units, i, n, u"</head>")) return Markup::kHeadingClose;
  if (HasWordAt(units, i, n, u"<section") && name_ends(i + 8)) return Markup::kSectionOpen;
  if (HasWordAt(units, i, n, u"</section>")) return Markup::kSectionClose;
  return Markup::kNone;
}

constexpr size_t kLongestMarkupTag = 256;

// Units that can change the segmenter's state beyond "in white space or
// not": line breaks and other spaces that are not blanks, markers, and
// punctuation but for the `quiet` kind (no sentence end, no markup opener:
// commas, hyphens, brackets, most quotes).
inline bool IsLoud(uint16_t type) {
  return (type & ba3::kMarkerBit) != 0 ||
         (type & (Platform::C1_SPACE | Platform::C1_BLANK)) == Platform::C1_SPACE;
}
inline bool IsEvent(char16_t unit, uint16_t type, const std::bitset<0x10000>& quiet) {
  return IsLoud(type) || ((type & Platform::C1_PUNCT) != 0 && !quiet[unit]);
}

// In a block of `width` units at `units` whose movemask bytes mark loud
// units (loud_bits) and punctuation to look up (mark_bits, one bit a unit):
// the offset of the first event, or width when there is none. Punctuation
// before the first loud unit is an event unless quiet.
inline size_t FirstEventInBlock(const char16_t* units, unsigned loud_bits, unsigned mark_bits,
                                size_t width, const std::bitset<0x10000>& quiet) {
  const size_t first_loud = loud_bits != 0 ? size_t(__builtin_ctz(loud_bits)) / 2 : width;
  for (; mark_bits != 0; mark_bits &= mark_bits - 1) {
    const size_t k = size_t(__builtin_ctz(mark_bits)) / 2;
    if (k >= first_loud) break;
    if (!quiet[units[k]]) return k;
  }
  return first_loud;
}

// The first position in [i, n) whose unit is an event, or n; units and
// types [i, that position) are copied to out_units and out_types as they
// are scanned (a block may write up to seven entries more, which the
// caller's room allows).
size_t CopyUpToEvent(const char16_t* units, const uint16_t* types, size_t i, size_t n,
                     const std::bitset<0x10000>& quiet, char16_t* out_units, uint16_t* out_types) {
#ifdef __SSE2__
  // Blocks of eight; punctuation is looked up one by one.
  const __m128i marker = _mm_set1_epi16(int16_t(ba3::kMarkerBit));
  const __m128i punct = _mm_set1_epi16(Platform::C1_PUNCT);
  const __m128i space_blank = _mm_set1_epi16(Platform::C1_SPACE | Platform::C1_BLANK);
  const __m128i space = _mm_set1_epi16(Platform::C1_SPACE);
  const __m128i zero = _mm_setzero_si128();
  const __m128i ones = _mm_set1_epi16(-1);
  for (; i + 8 <= n; i += 8, out_units += 8, out_types += 8) {
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(types + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out_types), t);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out_units),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i)));
    const __m128i loud =
        _mm_or_si128(_mm_xor_si128(_mm_cmpeq_epi16(_mm_and_si128(t, marker), zero), ones),
                     _mm_cmpeq_epi16(_mm_and_si128(t, space_blank), space));
    const __m128i marks = _mm_xor_si128(_mm_cmpeq_epi16(_mm_and_si128(t, punct), zero), ones);
    const unsigned loud_bits = unsigned(_mm_movemask_epi8(loud));
    const unsigned mark_bits = unsigned(_mm_movemask_epi8(marks)) & 0x5555u;
    if ((loud_bits | mark_bits) == 0) continue;
    const size_t event = FirstEventInBlock(units + i, loud_bits, mark_bits, 8, quiet);
    if (event < 8) return i + event;
  }
#endif
  for (; i < n && !IsEvent(units[i], types[i], quiet); ++i) {
    *out_units++ = units[i];
    *out_types++ = types[i];
  }
  return i;
}

#ifdef __SSE2__
// How many units the block scan of sixteen compares with: ".", "!", "?",
// "<" and the tag opener.
constexpr size_t kLoudAscii = 5;

// CopyUpToEvent in blocks of sixteen with AVX2 (chosen at run time), where
// ASCII punctuation is told quiet or loud in the block itself: prose has a
// comma, apostrophe or hyphen in many blocks, and looking each up broke
// the run of blocks. Only punctuation beyond ASCII and the `loud` units
// are looked up. Requires: ASCII units typed as Platform types them;
// loud[0, kLoudAscii) holds every ASCII punctuation unit that is not quiet
// (spare entries 0).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
[[gnu::target("avx2,bmi")]] size_t CopyUpToEventAvx2(const char16_t* units, const uint16_t* types,
                                                     size_t i, size_t n,
                                                     const std::bitset<0x10000>& quiet,
                                                     const char16_t* loud, char16_t* out_units,
                                                     uint16_t* out_types) {
  const size_t start = i;
  const __m256i space_blank = _mm256_set1_epi16(Platform::C1_SPACE | Platform::C1_BLANK);
  const __m256i space = _mm256_set1_epi16(Platform::C1_SPACE);
  const __m256i punct = _mm256_set1_epi16(Platform::C1_PUNCT);
  const __m256i above = _mm256_set1_epi16(0x20);
  const __m256i beyond = _mm256_set1_epi16(0x80);
  const __m256i zero = _mm256_setzero_si256();
  __m256i loud_units[kLoudAscii];
  for (size_t k = 0; k < kLoudAscii; ++k) loud_units[k] = _mm256_set1_epi16(int16_t(loud[k]));
  for (; i + 16 <= n; i += 16) {
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(types + i));
    const __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out_types + (i - start)), t);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out_units + (i - start)), u);
    // Markers (the sign bit) and spaces that are not blanks.
    const __m256i loud_types = _mm256_or_si256(
        _mm256_cmpgt_epi16(zero, t), _mm256_cmpeq_epi16(_mm256_and_si256(t, space_blank), space));
    // Units 0x21-0x7F but the loud ones: quiet when typed punctuation (a
    // unit at or above 0x8000 is below zero here, so never among them).
    const __m256i ascii =
        _mm256_and_si256(_mm256_cmpgt_epi16(u, above), _mm256_cmpgt_epi16(beyond, u));
    __m256i loud_ascii = _mm256_cmpeq_epi16(u, loud_units[0]);
    for (size_t k = 1; k < kLoudAscii; ++k)
      loud_ascii = _mm256_or_si256(loud_ascii, _mm256_cmpeq_epi16(u, loud_units[k]));
    // Lanes that are no punctuation to look up: not typed punctuation, or
    // quiet ASCII.
    const __m256i settled = _mm256_or_si256(_mm256_cmpeq_epi16(_mm256_and_si256(t, punct), zero),
                                            _mm256_andnot_si256(loud_ascii, ascii));
    const unsigned loud_bits = unsigned(_mm256_movemask_epi8(loud_types));
    const unsigned mark_bits = ~unsigned(_mm256_movemask_epi8(settled)) & 0x55555555u;
    if ((loud_bits | mark_bits) == 0) continue;
    const size_t event = FirstEventInBlock(units + i, loud_bits, mark_bits, 16, quiet);
    if (event < 16) return i + event;
  }
  return CopyUpToEvent(units, types, i, n, quiet, out_units + (i - start), out_types + (i - start));
}
#pragma GCC diagnostic pop
#endif

// The first position in [i, n) whose unit is `a` or `b`, or n.
size_t FindEither(const char16_t* units, size_t i, size_t n, char16_t a, char16_t b) {
#ifdef __SSE2__
  const __m128i va = _mm_set1_epi16(int16_t(a));
  const __m128i vb = _mm_set1_epi16(int16_t(b));
  for (; i + 8 <= n; i += 8) {
    const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
    const unsigned bits =
        unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(u, va), _mm_cmpeq_epi16(u, vb))));
    if (bits != 0) return i + size_t(__builtin_ctz(bits)) / 2;
  }
#endif
  for (; i < n && units[i] != a && units[i] != b; ++i) {
  }
  return i;
}

}  // namespace

// TSegmentedText.

size_t TSegmentedText::InsertedBefore(size_t p) const {
  return size_t(std::lower_bound(inserted.begin(), inserted.end(), uint32_t(p)) - inserted.begin());
}

void TSegmentedText::MoveRestTo(size_t size, TSegmentedText& rest) {
  const size_t rest_size = buffer.size() - size;
  rest.buffer.Clear();
  rest.buffer.Reserve(rest_size);
  std::memcpy(rest.buffer.units(), buffer.units() + size, rest_size * sizeof(char16_t));
  std::memcpy(rest.buffer.types(), buffer.types() + size, rest_size * sizeof(uint16_t));
  rest.buffer.SetSize(rest_size);
  buffer.SetSize(size);
  const auto first_rest = std::lower_bound(inserted.begin(), inserted.end(), uint32_t(size));
  rest.inserted.clear();
  rest.markers = {};
  for (auto p = first_rest; p != inserted.end(); ++p) {
    rest.inserted.push_back(*p - uint32_t(size));
    const uint16_t type = rest.buffer.types()[*p - size];
    if ((type & ba3::kMarkerBit) != 0) {
      ++rest.markers[type & ba3::kMarkerCodeMask];
      --markers[type & ba3::kMarkerCodeMask];
    }
  }
  inserted.erase(first_rest, inserted.end());
  rest.cut = cut > size ? cut - size : 0;
  cut = 0;
}

// TSegmenter.

TSegmenter::TSegmenter(const TSegmentOptions& options)
    : options_(options),
      wide_(Bare_assemb3::ScanLevel() == Bare_assemb3::TScanLevel::kAvx2),
      runs_allowed_(options.tag_open == 0 ||
                    (Platform::CharType(options.tag_open) & Platform::C1_PUNCT) != 0) {
  quiet_punctuation_ = EndTables().never_ends;
  quiet_punctuation_[u'<'] = false;
  quiet_punctuation_[options.tag_open] = false;
  size_t loud = 0;
  for (char16_t c = 0x21; c < 0x80; ++c) {
    if ((Platform::CharType(c) & Platform::C1_PUNCT) == 0 || quiet_punctuation_[c]) continue;
    if (loud == loud_ascii_.size()) {
      wide_ = false;  // too many to compare with
      break;
    }
    loud_ascii_[loud++] = c;
  }
  for (const std::u16string& word : options.abbreviations) {
    if (word.empty() || word.back() != u'.') continue;
    abbreviations_.insert(word);
    abbreviation_starts_[word.front()] = true;
    abbreviation_hashes_[TokenHash(word.data(), word.size() - 1)] = true;
    const size_t n = word.size() - 1;  // units before the full stop
    if (n == 1) abbreviation_single_[word[0]] = true;
    if (n >= 2) abbreviation_pairs_[PairHash(word[n - 2], word[n - 1])] = true;
    longest_abbreviation_ = std::max(longest_abbreviation_, word.size());
  }
}

bool TSegmenter::EndsAbbreviation(const char16_t* units, size_t i, size_t from) const {
  if (abbreviations_.empty()) return false;
  const TUnitBuffer& b = text_->buffer;
  // Most tokens are told apart by their last unit or two before the token
  // is looked for: a one-unit abbreviation by the last, a longer one by
  // the last two. They are read where they came from when they came in
  // this piece (only a marker can stand between them in the text, and
  // then the token is the last unit alone): the text's copy of them was
  // written so recently that reading it back waits.
  const size_t size = b.size();
  if (size == 0) return false;
  const char16_t* tail = i >= from + 2 ? units + i : b.units() + size;
  const char16_t last = tail[-1];
  if (!abbreviation_single_[last] && (size < 2 || !abbreviation_pairs_[PairHash(tail[-2], last)]))
    return false;
  // The token so far: back to white space, markup or a marker.
  size_t k = b.size();
  while (k > 0 && !IsWhite(b.types()[k - 1]) && (b.types()[k - 1] & ba3::kMarkerBit) == 0) {
    if (b.size() - k >= longest_abbreviation_) return false;
    --k;
  }
  while (k < b.size() && !IsLetterOrDigit(b.types()[k])) ++k;  // an opening bracket or quote
  // Most tokens are told apart by their first unit or their hash, with no
  // string made and looked up.
  if (k == b.size() || !abbreviation_starts_[b.units()[k]] ||
      !abbreviation_hashes_[TokenHash(b.units() + k, b.size() - k)])
    return false;
  token_.assign(b.units() + k, b.size() - k);
  token_.push_back(u'.');
  return abbreviations_.contains(token_);
}

bool TSegmenter::Quiet() const {
  return runs_allowed_ && !end_seen_ && points_.empty() && !paragraph_pending_ &&
         !heading_open_pending_ && !section_open_pending_;
}

// In the quiet state, a stretch without events only moves in and out of
// white space: its units are copied whole, and the gap that ends it (if
// any) is noted as the unit-by-unit walk would note it. The position after
// the stretch.
size_t TSegmenter::CopyQuietRun(const char16_t* units, const uint16_t* types, size_t i, size_t n) {
  TUnitBuffer& b = text_->buffer;
  b.Reserve(n - i + 8);
  const size_t out = b.size();
#ifdef __SSE2__
  static_assert(std::tuple_size_v<decltype(loud_ascii_)> == kLoudAscii);
  const size_t end = wide_ ? CopyUpToEventAvx2(units, types, i, n, quiet_punctuation_,
                                               loud_ascii_.data(), b.units() + out, b.types() + out)
                           : CopyUpToEvent(units, types, i, n, quiet_punctuation_, b.units() + out,
                                           b.types() + out);
#else
  const size_t end =
      CopyUpToEvent(units, types, i, n, quiet_punctuation_, b.units() + out, b.types() + out);
#endif
  if (end == i) return i;
  size_t k = end;
  while (k > i && IsWhite(types[k - 1])) --k;
  if (k < end) {
    if (k > i || !in_gap_) {
      gap_start_ = out + (k - i);
      line_breaks_ = 0;
    }
    in_gap_ = true;
  } else {
    in_gap_ = false;
  }
  b.SetSize(out + (end - i));
  last_unit_ = units[end - 1];
  return end;
}

void TSegmenter::Start(TSegmentedText& text) {
  text_ = &text;
  text.inserted.clear();
  text.cut = 0;
  text.markers = {};
  text.buffer.Clear();
  text.buffer.Reserve(1);
  text.inserted.push_back(0);
  text.buffer.Append(u'\n', kLineBreakType);
  blank_lines_ = options_.paragraphs != TParagraphRule::kAtLineBreaks;
  rule_chosen_ = options_.paragraphs != TParagraphRule::kAuto;
  in_gap_ = true;
  gap_start_ = 0;
  line_breaks_ = 0;
  last_unit_ = u'\n';
  paragraph_pending_ = true;
  heading_open_pending_ = section_open_pending_ = in_heading_ = false;
  end_seen_ = white_after_end_ = false;
  glued_mark_ = {kNone, kNone};
  points_.clear();
}

void TSegmenter::ChooseParagraphRule(const char16_t* units, const uint16_t* types, size_t from,
                                     size_t n) {
  rule_chosen_ = true;
  blank_lines_ = false;
  int breaks = 0;
  const size_t end = std::min(n, from + kRuleLookAhead);
  for (size_t i = from; i < end; ++i) {
    if (!IsWhite(types[i])) {
      breaks = 0;
    } else if (IsLineBreak(units[i]) && !(units[i] == u'\n' && i > from && units[i - 1] == u'\r')) {
      if (++breaks == 2) {
        blank_lines_ = true;
        return;
      }
    }
  }
}

void TSegmenter::Insert(size_t p, const char16_t* markers, size_t count) {
  TUnitBuffer& b = text_->buffer;
  b.Reserve(count);
  const size_t old_size = b.size();
  if (p < old_size) {
    std::memmove(b.units() + p + count, b.units() + p, (old_size - p) * sizeof(char16_t));
    std::memmove(b.types() + p + count, b.types() + p, (old_size - p) * sizeof(uint16_t));
  }
  for (size_t k = 0; k < count; ++k) {
    b.units()[p + k] = markers[k];
    b.types()[p + k] = uint16_t(ba3::kMarkerBit | markers[k]);
    ++text_->markers[markers[k]];
  }
  b.SetSize(old_size + count);
  auto& ins = text_->inserted;
  // Markers are mostly planted at the end, after every earlier one.
  auto at = ins.empty() || ins.back() < p ? ins.end()
                                          : std::lower_bound(ins.begin(), ins.end(), uint32_t(p));
  for (auto it = at; it != ins.end(); ++it) *it += uint32_t(count);
  for (size_t k = 0; k < count; ++k) at = ins.insert(at, uint32_t(p + k)) + 1;
  auto moved = [&](size_t& q) {
    if (q != kNone && q >= p) q += count;
  };
  moved(gap_start_);
  moved(glued_mark_.at);
  moved(glued_mark_.gap_start);
  for (Point& point : points_) {
    moved(point.at);
    moved(point.gap_start);
  }
}

void TSegmenter::SentenceBoundaryAt(const Point& point) {
  const char16_t marker = ba3::kSentenceStart;
  Insert(point.at, &marker, 1);
  ++sentences_;
  if (point.gap_start != kNone) text_->cut = std::max(text_->cut, point.gap_start);
}

void TSegmenter::DecideSentences(bool starts) {
  if (starts)
    for (size_t k = points_.size(); k-- > 0;) SentenceBoundaryAt(points_[k]);
  points_.clear();
}

// At the first unit of a token that follows white space.
void TSegmenter::StartSegmentsAtToken() {
  const size_t at = text_->buffer.size();
  if (paragraph_pending_) {
    DecideSentences(true);
    end_seen_ = white_after_end_ = false;
  }
  std::array<char16_t, 4> markers{};
  size_t count = 0;
  if (section_open_pending_) markers[count++] = ba3::kSectionStart;
  if (heading_open_pending_) markers[count++] = ba3::kHeadingStart;
  if (paragraph_pending_) {
    markers[count++] = ba3::kSentenceStart;
    markers[count++] = ba3::kParagraphStart;
    ++sentences_;
    ++paragraphs_;
    if (gap_start_ != kNone && gap_start_ > 0) text_->cut = std::max(text_->cut, gap_start_);
  }
  if (heading_open_pending_) in_heading_ = true;
  paragraph_pending_ = heading_open_pending_ = section_open_pending_ = false;
  if (count > 0) Insert(at, markers.data(), count);
}

size_t TSegmenter::TagLength(const char16_t* units, size_t i, size_t n, bool at_end) const {
  const char16_t open = units[i];
  const bool tags = options_.tag_open != 0 && open == options_.tag_open;
  if (!tags && open != u'<') return 0;
  const char16_t close = tags ? options_.tag_close : u'>';
  const size_t limit =
      tags ? size_t(std::max<int32_t>(options_.max_tag_length, 2)) : kLongestMarkupTag;
  for (size_t j = i + 1; j < n && j - i < limit; ++j) {
    if (units[j] == close) {
      const size_t length = j + 1 - i;
      return tags || MarkupOf(units, i, length) != Markup::kNone ? length : 0;
    }
    if (units[j] == open) return 0;
  }
  if (i + limit > n && !at_end) return kNone;
  return 0;
}

void TSegmenter::CopyTag(const char16_t* units, size_t i, size_t length) {
  const Markup markup = MarkupOf(units, i, length);
  if (markup == Markup::kHeadingOpen) heading_open_pending_ = true;
  if (markup == Markup::kSectionOpen) section_open_pending_ = true;
  if (markup == Markup::kHeadingClose) {
    if (heading_open_pending_) {
      heading_open_pending_ = false;  // an empty heading
    } else if (in_heading_) {
      const char16_t marker = ba3::kHeadingEnd;
      Insert(in_gap_ ? gap_start_ : text_->buffer.size(), &marker, 1);
      in_heading_ = false;
    }
  }
  if (!in_gap_) {
    in_gap_ = true;
    gap_start_ = text_->buffer.size();
    line_breaks_ = 0;
    glued_mark_ = {kNone, kNone};
  }
  if (end_seen_) white_after_end_ = true;
  TUnitBuffer& b = text_->buffer;
  b.Reserve(length);
  for (size_t k = 0; k < length; ++k) b.Append(units[i + k], kMarkupType);
  last_unit_ = units[i + length - 1];
}

size_t TSegmenter::Feed(const char16_t* units, const uint16_t* types, size_t from, size_t n,
                        bool at_end, TSegmentedText& text) {
  text_ = &text;
  if (!rule_chosen_) ChooseParagraphRule(units, types, from, n);
  const SentenceEndTables& ends = EndTables();
  TUnitBuffer& b = text.buffer;
  b.Reserve(n - from);
  size_t i = from;
  while (i < n) {
    if (Quiet()) {
      i = CopyQuietRun(units, types, i, n);
      if (i == n) break;
    }
    const char16_t c = units[i];
    const uint16_t t = types[i];
    if (c == u'<' || (c == options_.tag_open && c != 0)) {
      const size_t length = TagLength(units, i, n, at_end);
      if (length == kNone) break;
      if (length > 0) {
        CopyTag(units, i, length);
        b.Reserve(n - i);
        i += length;
        continue;
      }
    }
    if (IsWhite(t)) {
      if (!in_gap_) {
        in_gap_ = true;
        gap_start_ = b.size();
        line_breaks_ = 0;
        glued_mark_ = {kNone, kNone};
      }
      if (IsLineBreak(c) && !(c == u'\n' && last_unit_ == u'\r')) {
        ++line_breaks_;
        if (!blank_lines_ || line_breaks_ >= 2) paragraph_pending_ = true;
      }
      if (end_seen_) white_after_end_ = true;
    } else {
      if (in_gap_) {
        in_gap_ = false;
        if (end_seen_ && white_after_end_ && !paragraph_pending_) {
          if (!IsClosingPunctuation(c)) {
            points_.push_back({b.size(), gap_start_});
            end_seen_ = white_after_end_ = false;
          } else {
            // Closes the sentence when white space or the end follows; glued
            // to the next word it opens it (German », Swedish ”).
            glued_mark_ = {b.size(), gap_start_};
          }
        }
        if (paragraph_pending_ || heading_open_pending_ || section_open_pending_)
          StartSegmentsAtToken();
      }
      if (IsLetterOrDigit(t)) {
        if (end_seen_) {
          points_.push_back(glued_mark_.at != kNone ? glued_mark_ : Point{b.size(), kNone});
          end_seen_ = white_after_end_ = false;
          glued_mark_ = {kNone, kNone};
        }
        if (!points_.empty()) DecideSentences((t & Platform::C1_LOWER) == 0);
      } else if (ends.may_end[c]) {
        if (i + 1 >= n && !at_end) break;
        const uint16_t next = i + 1 < n ? types[i + 1] : ba3::kTypePaddingEntry;
        if ((!ends.not_before_lower[c] ||
             (next & (Platform::C1_LOWER | Platform::C1_DIGIT)) == 0) &&
            !(c == u'.' && EndsAbbreviation(units, i, from))) {
          end_seen_ = true;
          white_after_end_ = false;
        }
      }
      b.Reserve(n - i);
    }
    b.Append(c, t);
    last_unit_ = c;
    ++i;
  }
  if (at_end) {
    DecideSentences(true);
  } else {
    CutLongStretch(text);
  }
  return i;
}

// With nothing undecided, the last white space that follows a word, looked
// for among the last units only: a longer word waits for the next piece.
void TSegmenter::CutLongStretch(TSegmentedText& text) const {
  constexpr size_t kLookBack = 4096;
  const size_t size = text.buffer.size();
  if (size < text.cut + kLongestUncutStretch || !points_.empty() || end_seen_ ||
      glued_mark_.at != kNone || paragraph_pending_ || heading_open_pending_ ||
      section_open_pending_)
    return;
  const uint16_t* types = text.buffer.types();
  const size_t floor = std::max(text.cut + 1, size - std::min(size, kLookBack));
  for (size_t k = size - 1; k > floor; --k) {
    if (IsWhite(types[k]) && !IsWhite(types[k - 1])) {
      text.cut = k;
      return;
    }
  }
}

size_t TSegmenter::TypeMarkup(TSegmentedText& text, size_t from, bool at_end) const {
  const char16_t* units = text.buffer.units();
  uint16_t* types = text.buffer.types();
  const size_t n = text.buffer.size();
  const char16_t other_open = options_.tag_open != 0 ? options_.tag_open : u'<';
  size_t i = from;
  while ((i = FindEither(units, i, n, u'<', other_open)) < n) {
    const size_t length = TagLength(units, i, n, at_end);
    if (length == kNone) break;
    if (length == 0) {
      ++i;
      continue;
    }
    std::fill_n(types + i, length, kMarkupType);
    i += length;
  }
  size_t p = i;
  while (p > 1 && IsLetterOrDigit(types[p - 1])) --p;
  if (p > 1) text.cut = std::max(text.cut, p - 1);
  return i;
}

void TSegmenter::Dropped(size_t n) {
  auto moved = [n](size_t& q) {
    if (q != kNone) q = q >= n ? q - n : kNone;
  };
  moved(gap_start_);
  moved(glued_mark_.at);
  moved(glued_mark_.gap_start);
  for (Point& point : points_) {
    moved(point.at);
    moved(point.gap_start);
  }
}

void SegmentText(std::u16string_view text, const TSegmentOptions& options, TSegmentedText& out) {
  TUnitBuffer typed;
  typed.Reserve(text.size());
  Platform::GetCharTypes(text.data(), text.size(), typed.types());
  std::copy(text.begin(), text.end(), typed.units());
  typed.SetSize(text.size());
  Bare_assemb3::JoinCombiningMarks(typed.units(), typed.types(), typed.size(), false);
  TSegmenter segmenter(options);
  segmenter.Start(out);
  segmenter.Feed(typed.units(), typed.types(), 0, typed.size(), true, out);
  out.buffer.Reserve(0);
  Bare_assemb3::PadCharTypeArray(out.buffer.types(), out.buffer.size());
}

}  // namespace Text_segmenting
