#include "text/My_string_functions_sentences.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Bidi_types.h"
#include "platform/Character_types.h"
#include "platform/Code_pages.h"
#include "platform/Unicode_strings.h"
#include "text/My_string_functions_chars.h"
#include "text/Sentence_terminators.h"

namespace My_string_functions {

using internal::CodePointAt;

namespace {

using Platform::C1_ALPHA;
using Platform::C1_BLANK;
using Platform::C1_CNTRL;
using Platform::C1_DIGIT;
using Platform::C1_LOWER;
using Platform::C1_PUNCT;
using Platform::C1_SPACE;

// The engine's in-tag bit: the character belongs to markup.
constexpr uint16_t kInTag = 0x0800;
constexpr uint16_t kLetterOrDigit = C1_ALPHA | C1_DIGIT;
constexpr uint16_t kWhiteSpace = C1_SPACE | C1_CNTRL | C1_BLANK;

bool LetterOrDigitAt(std::u16string_view s, size_t i) {
  return internal::IsLetterOrDigit(CodePointAt(s, i));
}

// Clamps a 1-based position to 1 .. size (1 for an empty text).
size_t ClampedPosition(std::u16string_view s, int32_t i) {
  if (i < 1) return 1;
  return std::min<size_t>(static_cast<size_t>(i), std::max<size_t>(s.size(), 1));
}

// The splitters hand each piece, trimmed and not empty, to add(piece);
// these make the list or the spans of it.
auto ListAdder(Platform::TStringList& list) {
  return [&list](std::u16string_view piece) { list.Add(std::u16string(piece)); };
}
auto SpanAdder(std::u16string_view text, std::vector<TTextSpan>& spans) {
  return [text, &spans](std::u16string_view piece) {
    spans.push_back({static_cast<size_t>(piece.data() - text.data()), piece.size()});
  };
}

template <typename Add>
void AddTrimmed(Add& add, std::u16string_view piece) {
  piece = internal::Trimmed(piece);
  if (!piece.empty()) add(piece);
}

// Latin-range punctuation (Po) that never ends a sentence: " # % & ' * , /
// : ; @ \ ¡ · ¿, and the section and paragraph signs § ¶.
bool IsLatinNonEnding(char16_t c) {
  switch (c) {
    case u'"':
    case u'#':
    case u'%':
    case u'&':
    case u'\'':
    case u'*':
    case u',':
    case u'/':
    case u':':
    case u';':
    case u'@':
    case u'\\':
    case 0x00A1:
    case 0x00A7:
    case 0x00B6:
    case 0x00B7:
    case 0x00BF:
      return true;
    default:
      return false;
  }
}

bool IsClosingPunctuation(char32_t c) {
  const uint8_t k = internal::CategoryOf(c);
  return k == U_END_PUNCTUATION || k == U_FINAL_PUNCTUATION;
}

// The characters that may end a sentence before any look-ahead: other
// punctuation (Po) typed as punctuation, neither listed as never ending a
// sentence nor Latin-range non-ending. One bit per BMP character.
class SentenceEndCandidates {
 public:
  SentenceEndCandidates() {
    for (uint32_t c = 0; c <= 0xFFFF; ++c) {
      const auto ch = static_cast<char16_t>(c);
      const bool candidate = (Platform::CharType(ch) & C1_PUNCT) != 0 &&
                             internal::CategoryOf(ch) == U_OTHER_PUNCTUATION &&
                             !(ch > 0xBF && Sentence_terminators::IsPunctNotEndingSentence(ch)) &&
                             !IsLatinNonEnding(ch);
      if (candidate) bits_[c >> 6] |= uint64_t{1} << (c & 63);
    }
  }
  bool Contains(char16_t c) const { return (bits_[c >> 6] >> (c & 63) & 1) != 0; }

  // The first position from i on, below n, holding a candidate; n when none
  // does. A loop of its own, over plain pointers, so that it runs in
  // registers.
  size_t Next(const char16_t* text, size_t i, size_t n) const {
    const uint64_t* bits = bits_.data();
    while (i < n && (bits[text[i] >> 6] >> (text[i] & 63) & 1) == 0) ++i;
    return i;
  }

 private:
  std::array<uint64_t, 1024> bits_{};
};

const SentenceEndCandidates& Candidates() {
  static const SentenceEndCandidates candidates;
  return candidates;
}

// The CT_CTYPE1 types of a paragraph as the splitter sees them, computed
// when asked: the platform's types, letters and digits beyond U+FFFF typed
// on both surrogate halves, tags typed as punctuation inside markup, and a
// letter just past the end, so that the end of the text behaves as the
// start of an upper-case word.
//
// A tag runs from "<" up to (not including) a ">" at most max_tag_length
// characters on; a "<" without such a ">" is ordinary text, and the "<"
// characters after it are tried in turn. Tags are found as the scans reach
// them, so the text is read in one sweep.
class ParagraphTypes {
 public:
  ParagraphTypes(std::u16string_view text, int32_t max_tag_length)
      : text_(text),
        table_(Platform::CharTypeTable()),
        tag_limit_(static_cast<size_t>(std::max(max_tag_length, 0))),
        scanned_(max_tag_length >= 1 ? 0 : text.size()) {}

  size_t Size() const { return text_.size(); }

  bool InTag(size_t i) {
    if (i >= scanned_) FindTagsThrough(i);
    return !in_tag_.empty() && (in_tag_[i >> 6] >> (i & 63) & 1) != 0;
  }

  uint16_t At(size_t i) {
    if (i >= text_.size()) return C1_ALPHA;
    if (InTag(i)) return C1_PUNCT | kInTag;
    const char16_t c = text_[i];
    return (c & 0xF800) == 0xD800 ? Platform::CharTypeAt(text_, i) : table_[c];
  }

 private:
  static size_t NextOpen(const char16_t* text, size_t k, size_t stop) {
    while (k < stop && text[k] != u'<') ++k;
    return k;
  }

  // Marks every tag that starts at or before i.
  void FindTagsThrough(size_t i) {
    const size_t stop = std::min(i + 1, text_.size());
    size_t k = scanned_;
    for (;; ++k) {
      k = NextOpen(text_.data(), k, stop);
      if (k >= stop) break;
      if (next_close_ <= k) next_close_ = std::min(text_.find(u'>', k + 1), text_.size());
      if (next_close_ == text_.size() || next_close_ - k > tag_limit_) continue;
      if (in_tag_.empty()) in_tag_.assign(text_.size() / 64 + 1, 0);
      for (; k < next_close_; ++k) in_tag_[k >> 6] |= uint64_t{1} << (k & 63);
    }
    scanned_ = k;
  }

  std::u16string_view text_;
  const uint16_t* table_;
  size_t tag_limit_;
  size_t scanned_;                // every tag starting before this is marked
  size_t next_close_ = 0;         // the first ">" after the last "<" met, or the size
  std::vector<uint64_t> in_tag_;  // one bit per character; empty until a tag is met
};

// The splitter's forward scans. Each remembers where its last scan stopped,
// and positions only grow, so no character is scanned twice.
class LookAhead {
 public:
  explicit LookAhead(ParagraphTypes& types) : types_(types) {}

  // The first position after i whose type has any of the flags; the
  // position just past the end when none does.
  size_t NextWith(size_t i, uint16_t flags, size_t& cached) {
    if (cached > i) return cached;
    size_t q = i + 1;
    while (q < types_.Size() && (types_.At(q) & flags) == 0) ++q;
    cached = q;
    return q;
  }
  size_t NextLetterOrDigit(size_t i) { return NextWith(i, kLetterOrDigit, letter_or_digit_); }
  size_t NextWhiteSpace(size_t i) { return NextWith(i, kWhiteSpace, white_space_); }

 private:
  ParagraphTypes& types_;
  size_t letter_or_digit_ = 0;
  size_t white_space_ = 0;
};

// Where a sentence whose terminator is at i ends, given the first white
// space w and the first letter or digit q after it: through the closing
// punctuation that follows the terminator, up to and including w, and on
// over white space that only separates further closing punctuation. A mark
// glued to the next word opens it (German », Swedish ”), so a run is taken
// only when white space or the end of the text follows it.
size_t SentenceEndAfter(std::u16string_view text, ParagraphTypes& types, size_t w, size_t q) {
  if (w >= q) return q - 1;
  size_t e = w;
  for (;;) {
    size_t k = e + 1;
    while (k < q && (types.At(k) & kWhiteSpace) != 0) ++k;
    if (k >= q || !IsClosingPunctuation(CodePointAt(text, k))) return e;
    while (k < q && (types.At(k) & kWhiteSpace) == 0) ++k;
    if (k < q) {
      e = k;
    } else {
      return q >= text.size() ? q - 1 : e;
    }
  }
}

// Whether the candidate at i may end a sentence, before any look-ahead.
bool MayEndSentence(std::u16string_view text, ParagraphTypes& types, size_t i) {
  return !types.InTag(i) && PunctuationMayEndSentence(text[i], types.At(i + 1));
}

template <typename Add>
void SplitBySeparator(std::u16string_view paragraph, std::u16string_view separator, Add add) {
  size_t start = 0;
  for (size_t found = paragraph.find(separator); found != std::u16string_view::npos;
       found = paragraph.find(separator, start)) {
    AddTrimmed(add, paragraph.substr(start, found - start));
    start = found + separator.size();
  }
  AddTrimmed(add, paragraph.substr(start));
}

template <typename Add>
void SplitByWritingSystem(std::u16string_view text, int32_t max_tag_length, Add add) {
  ParagraphTypes types(text, max_tag_length);
  const SentenceEndCandidates& candidates = Candidates();
  LookAhead ahead(types);
  const size_t n = text.size();
  size_t start = 0;
  for (size_t i = 1;; ++i) {
    i = candidates.Next(text.data(), i, n);
    if (i >= n) break;
    if (!MayEndSentence(text, types, i)) continue;
    const size_t q = ahead.NextLetterOrDigit(i);
    if ((types.At(q) & C1_LOWER) != 0) continue;
    const size_t e = SentenceEndAfter(text, types, ahead.NextWhiteSpace(i), q);
    if (e < start) continue;  // a run of terminators already taken
    AddTrimmed(add, text.substr(start, e + 1 - start));
    start = e + 1;
  }
  if (start < text.size()) AddTrimmed(add, text.substr(start));
}

}  // namespace

bool PunctuationMayEndSentence(char16_t ch, uint16_t next_type) {
  return Candidates().Contains(ch) && !(Sentence_terminators::IsSentenceTerminator(ch) &&
                                        (next_type & (C1_LOWER | C1_DIGIT)) != 0);
}

bool IsPotentialSentenceTerminator(char16_t ch) {
  if (ch < 0x21 || (ch >= 0x40 && ch <= 0x7D)) return false;
  return Sentence_terminators::IsSentenceTerminator(ch);
}

int32_t EndOfSentence(int32_t start_pos, std::u16string_view s) {
  const size_t n = s.size();
  if (start_pos > static_cast<int64_t>(n)) return -1;
  bool seen = false;
  for (size_t a = static_cast<size_t>(std::max(start_pos, 1)) - 1; a < n; ++a) {
    if (!seen && LetterOrDigitAt(s, a)) seen = true;
    if (!seen) continue;
    const bool last = a + 1 == n;
    if (last) return static_cast<int32_t>(n);
    if (IsPotentialSentenceTerminator(s[a]) && a > 0 && !LetterOrDigitAt(s, a + 1))
      return static_cast<int32_t>(a + 1);
  }
  return -1;
}

int32_t FirstLetterOrDigitPosAfterSentenceEnd(std::u16string_view s, int32_t i) {
  size_t p = ClampedPosition(s, i);
  while (p < s.size() && !LetterOrDigitAt(s, p - 1)) ++p;
  return static_cast<int32_t>(p);
}

bool FirstCharAfterSentenceEndUpperCase(std::u16string_view s, int32_t i) {
  const size_t p = ClampedPosition(s, i);
  return !(p < s.size() && internal::IsLowerCase(CodePointAt(s, p - 1)));
}

int32_t FirstValidStartOfSentence(std::u16string_view s, int32_t i) {
  for (;;) {
    const int32_t r = FirstLetterOrDigitPosAfterSentenceEnd(s, i);
    if (static_cast<size_t>(r) >= s.size() || !internal::IsLowerCase(CodePointAt(s, r - 1)))
      return r;
    i = EndOfSentence(r + 1, s);
    if (i < 0) return static_cast<int32_t>(s.size());
  }
}

std::unique_ptr<Platform::TStringList> SentencesFromParagraph(std::u16string_view paragraph,
                                                              std::u16string_view separator,
                                                              uint32_t /*locale*/,
                                                              int32_t max_tag_length) {
  auto list = std::make_unique<Platform::TStringList>();
  if (!separator.empty())
    SplitBySeparator(paragraph, separator, ListAdder(*list));
  else
    SplitByWritingSystem(paragraph, max_tag_length, ListAdder(*list));
  return list;
}

std::vector<TTextSpan> SentenceSpansFromParagraph(std::u16string_view paragraph,
                                                  std::u16string_view separator,
                                                  int32_t max_tag_length) {
  std::vector<TTextSpan> spans;
  if (!separator.empty())
    SplitBySeparator(paragraph, separator, SpanAdder(paragraph, spans));
  else
    SplitByWritingSystem(paragraph, max_tag_length, SpanAdder(paragraph, spans));
  return spans;
}

std::unique_ptr<Platform::TStringList> SentencesExtractedFromParagraph(
    bool include_tail, int32_t min_length, std::u16string_view paragraph) {
  auto list = std::make_unique<Platform::TStringList>();
  constexpr size_t kNone = std::u16string_view::npos;
  size_t start = kNone;   // the pending sentence start
  size_t after_last = 0;  // just after the last sentence taken
  int64_t letters = 0;    // letters, marks and digits since then
  auto extract = [&](size_t from, size_t through) {
    const std::u16string_view piece = internal::Trimmed(paragraph.substr(from, through + 1 - from));
    if (static_cast<int64_t>(piece.size()) > min_length) list->Add(std::u16string(piece));
    letters = 0;
    after_last = through + 1;
  };
  const size_t n = paragraph.size();
  for (size_t p = 0; p < n;) {
    const size_t units = internal::UnitsAt(paragraph, p);
    const size_t last_unit = p + units - 1;
    if (last_unit + 1 == n && include_tail) {
      extract(start != kNone ? start : after_last, last_unit);
      break;
    }
    const char32_t c = CodePointAt(paragraph, p);
    switch (internal::CategoryOf(c)) {
      case U_LOWERCASE_LETTER:
      case U_MODIFIER_LETTER:
      case U_COMBINING_SPACING_MARK:
      case U_ENCLOSING_MARK:
      case U_NON_SPACING_MARK:
        ++letters;
        break;
      case U_OTHER_LETTER:
      case U_TITLECASE_LETTER:
      case U_UPPERCASE_LETTER:
      case U_DECIMAL_DIGIT_NUMBER:
      case U_LETTER_NUMBER:
      case U_OTHER_NUMBER:
        if (start == kNone) start = p;
        ++letters;
        break;
      case U_OTHER_PUNCTUATION:
        if (letters >= min_length && start != kNone && c <= 0xFFFF &&
            IsPotentialSentenceTerminator(static_cast<char16_t>(c)) &&
            (last_unit + 1 == n ||
             !internal::IsDecimalDigit(CodePointAt(paragraph, last_unit + 1)))) {
          extract(start, last_unit);
          start = kNone;
        }
        break;
      default:
        break;
    }
    p += units;
  }
  return list;
}

bool GetStringTypeExNT2000(bool use_wide, uint32_t locale, uint32_t info_type, const void* source,
                           int32_t count, uint16_t* char_types) {
  const bool known =
      info_type == CT_CTYPE1 || (use_wide && (info_type == CT_CTYPE2 || info_type == CT_CTYPE3));
  if (source == nullptr || char_types == nullptr || !known) return false;
  if (count == 0 || count < -1) return false;
  if (use_wide) {
    const auto* text = static_cast<const char16_t*>(source);
    const size_t length = count == -1 ? Platform::StrLen16(text) + 1 : static_cast<size_t>(count);
    if (info_type == CT_CTYPE2)
      Platform::GetCharTypes2(text, length, char_types);
    else if (info_type == CT_CTYPE3)
      Platform::GetCharTypes3(text, length, char_types);
    else
      Platform::GetCharTypes(text, length, char_types);
    return true;
  }
  const auto* text = static_cast<const char*>(source);
  const size_t length = count == -1 ? std::strlen(text) + 1 : static_cast<size_t>(count);
  Platform::GetCharTypes8(text, length, Platform::AnsiCodePageOfLcid(locale), char_types);
  return true;
}

}  // namespace My_string_functions
