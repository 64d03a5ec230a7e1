/*
 * Counts and lists words and word sequences, tests whether text positions and search hits sit on
 * word boundaries, compares two texts by their word frequencies, and sets capitalisation.
 * ForEachWord is the one word scanner: CountWords and BasicWordCount both go through it,
 * CountWords feeds each word to a BatchedCounter that is flushed before the StringCounter is read,
 * and ListOf turns a counter into a list. SimpleNGramListOfTxt drives an NGramWindow character by
 * character, using RoleOf to class characters and PastTag to step over markup. Public positions
 * are 1-based UTF-16 code-unit positions, and the scanning loops call MyYieldProcess as they go.
 */
#include "text/My_string_functions_words.h"

#include <algorithm>
#include <cstdlib>

#include "environment/Mykpsmall.h"
#include "platform/Case_mapping.h"
#include "text/My_string_functions_chars.h"
#include "text/My_string_functions_index.h"
#include "text/My_string_functions_markup.h"
#include "text/My_string_functions_sentences.h"

namespace My_string_functions {

using internal::CodePointAt;
using internal::StringCounter;
using Useful_classes::TExactStringList;

namespace {

constexpr size_t kNpos = std::u16string_view::npos;

// Whether the 1-based position pos holds a word character; false outside s.
bool WordCharAt(std::u16string_view s, int64_t pos) {
  return pos >= 1 && pos <= static_cast<int64_t>(s.size()) &&
         internal::IsWordChar(CodePointAt(s, static_cast<size_t>(pos - 1)));
}

// Calls visit(start, length) for each word of text, in order, yielding once
// per code unit.
template <typename Visit>
void ForEachWord(std::u16string_view text, Visit visit) {
  // kNpos means no word is open.
  size_t start = kNpos;
  for (size_t i = 0; i < text.size();) {
    Mykpsmall::MyYieldProcess();
    const size_t units = internal::UnitsAt(text, i);
    const char32_t c = CodePointAt(text, i);
    // A word may begin only at a letter or digit, but once begun it goes on through any word
    // character, so a word character that is neither letter nor digit can extend a word but never
    // start one.
    if (start == kNpos ? internal::IsLetterOrDigit(c) : internal::IsWordChar(c)) {
      if (start == kNpos) start = i;
    } else if (start != kNpos) {
      visit(start, i - start);
      start = kNpos;
    }
    // A surrogate pair is two code units, so it gets a second yield; this keeps the count of
    // yields equal to the count of code units.
    if (units == 2) Mykpsmall::MyYieldProcess();
    i += units;
  }
  // A word that runs to the end of the text has no closing character, so it is visited here.
  if (start != kNpos) visit(start, text.size() - start);
}

StringCounter CountWords(std::u16string_view text, int32_t min_length) {
  StringCounter counter;
  internal::BatchedCounter batches(counter);
  ForEachWord(text, [&](size_t start, size_t length) {
    // Words shorter than min_length are left out; a min_length of 1 or less keeps every word. The
    // position passed is 0, since CountWords reports no progress.
    if (static_cast<int64_t>(length) >= min_length) batches.Add(text.substr(start, length), 0);
  });
  batches.Flush();
  return counter;
}

// Alphabetical order comes from AscendingOrder and marks the list sorted; frequency order leaves
// it unsorted. Each word is appended with its count as its value.
std::unique_ptr<TExactStringList> ListOf(const StringCounter& counter, bool sort_by_frequency) {
  auto list = std::make_unique<TExactStringList>();
  list->SetSorted(!sort_by_frequency);
  list->SetCapacity(static_cast<int32_t>(counter.Size()));
  for (const internal::KeyOrder::Item& item :
       sort_by_frequency ? counter.FrequencyOrder() : counter.AscendingOrder())
    list->AppendInOrder(std::u16string(counter.Key(item)), item.value);
  return list;
}

// The word-sequence window of SimpleNGramListOfTxt. Each sequence counted
// goes to the counter with the position of the character that ended it.
class NGramWindow {
 public:
  NGramWindow(int32_t n, internal::BatchedCounter& counts) : n_(n), counts_(counts) {}

  bool InWord() const { return in_word_; }
  void Append(std::u16string_view units) {
    sequence_ += units;
    in_word_ = true;
  }
  void AppendToWord(std::u16string_view units) {
    if (in_word_) sequence_ += units;
  }
  // A word end that lets the window go on: the sequence is counted once it
  // holds n words, then slides by one word; words stay one space apart.
  void EndWord(size_t position) {
    if (!in_word_) return;
    in_word_ = false;
    // Worked example with n = 2 over "a b c": after "a" the count is 1 and the sequence is "a ";
    // after "b" it reaches 2, "a b" is counted and slid to "b", then becomes "b "; after "c", "b
    // c" is counted.
    if (++words_ >= n_) {
      counts_.Add(sequence_, position);
      Slide();
    }
    // With n = 1, Slide empties the sequence, so no leading space is added before the next word.
    if (!sequence_.empty()) sequence_.push_back(u' ');
  }
  // A word end after which no sequence may go on.
  void EndWindow(size_t position) {
    // A trailing word is counted only if it completes n words. The reset after it means no
    // sequence spans the stop.
    if (in_word_ && ++words_ >= n_) counts_.Add(sequence_, position);
    sequence_.clear();
    words_ = 0;
    in_word_ = false;
  }

 private:
  void Slide() {
    // Drops the first word and the space after it. A sequence of one word has no space, so it is
    // cleared whole.
    const size_t space = sequence_.find(u' ');
    sequence_.erase(0, space == kNpos ? sequence_.size() : space + 1);
    --words_;
  }

  const int32_t n_;
  internal::BatchedCounter& counts_;
  std::u16string sequence_;
  int32_t words_ = 0;
  bool in_word_ = false;
};

// Past a tag that opens at text[open]: after the next ">" within max_tag
// characters, else at the next character at or below U+0020 (or the end).
size_t PastTag(std::u16string_view text, size_t open, size_t max_tag) {
  // The ">" is searched only within max_tag characters after the "<". With open = 0 and max_tag =
  // 3, positions 1 to 3 are checked and the result is 4 when ">" is at 3.
  const size_t limit = std::min(text.size(), open + 1 + max_tag);
  for (size_t i = open + 1; i < limit; ++i)
    if (text[i] == u'>') return i + 1;
  // With no ">" in range, scanning goes on from the limit up to the first character at or below
  // U+0020, which is a space or a control.
  size_t i = limit;
  while (i < text.size() && text[i] > 0x20) ++i;
  return i;
}

enum class NGramRole { kWordPart, kMark, kWordEnd, kJoiner, kStop };

NGramRole RoleOf(char32_t c) {
  switch (internal::CategoryOf(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER:
      return NGramRole::kWordPart;
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_COMBINING_SPACING_MARK:
      return NGramRole::kMark;
    case U_DASH_PUNCTUATION:
    case U_CONNECTOR_PUNCTUATION:
      return NGramRole::kJoiner;
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
      // A comma, like a dash or connector, ends the word while the window goes on. Any other
      // punctuation closes the window.
      return c == u',' ? NGramRole::kJoiner : NGramRole::kStop;
    default:  // separators, controls, format, unassigned, private use, symbols
      return NGramRole::kWordEnd;
  }
}

int32_t Percent(int64_t part, int64_t whole) {
  // An empty whole counts as 100. Division truncates, so 1 of 3 gives 33.
  return whole == 0 ? 100 : static_cast<int32_t>(part * 100 / whole);
}

}  // namespace

int32_t BasicWordCount(std::u16string_view s) {
  int32_t count = 0;
  ForEachWord(s, [&](size_t, size_t) { ++count; });
  return count;
}

// l is the word's first position, and the character at l - 1 is checked.
bool IsBoundedOnLeft(std::u16string_view s, int32_t l) { return l <= 1 || !WordCharAt(s, l - 1); }

// r is the position just past the word, so the character at r itself is checked;
// WholeWordPositionOfXinUpcaseText passes pos + length.
bool IsBoundedOnRight(std::u16string_view s, int32_t r) { return !WordCharAt(s, r); }

bool IsWholeWord(std::u16string_view s, int32_t l, int32_t r) {
  return IsBoundedOnLeft(s, l) && IsBoundedOnRight(s, r);
}

bool BoundedAtLeft(std::u16string_view s, int32_t first, int32_t /*last*/) {
  return first <= 1 || !WordCharAt(s, int64_t{first} - 1);
}

// Here last is the word's own last position, unlike r in IsBoundedOnRight. Widening to 64 bits
// keeps last + 1 from overflowing.
bool BoundedAtRight(std::u16string_view s, int32_t /*first*/, int32_t last) {
  return last >= static_cast<int64_t>(s.size()) || !WordCharAt(s, int64_t{last} + 1);
}

bool BoundedWholeWord(std::u16string_view s, int32_t first, int32_t last) {
  return BoundedAtLeft(s, first, last) && BoundedAtRight(s, first, last);
}

int32_t WholeWordPositionOfXinUpcaseText(int32_t start, std::u16string_view x,
                                         std::u16string_view text) {
  if (x.empty()) return 0;
  // Matching compares code units exactly, with no case folding. A start below 1 is taken as 1.
  // Each search resumes one unit after the previous hit, so overlapping occurrences are tried too;
  // the result is 0 when none is bounded on both sides.
  for (size_t at = text.find(x, static_cast<size_t>(std::max(start, 1)) - 1); at != kNpos;
       at = text.find(x, at + 1)) {
    const auto pos = static_cast<int32_t>(at + 1);
    if (IsWholeWord(text, pos, pos + static_cast<int32_t>(x.size()))) return pos;
  }
  return 0;
}

namespace {

// Calls accept(position) for each acceptable hit until it returns false.
template <typename Accept>
void ForEachBoundedHit(std::u16string_view word, std::u16string_view text,
                       My_types::TMySearchFlags flags, Accept accept) {
  if (word.empty() || text.empty()) return;
  const bool left = flags.Contains(My_types::myLeftBounded);
  const bool right = flags.Contains(My_types::myRightBounded);
  // Overlapping hits all count: "aa" in "aaa" is found at positions 1 and 2.
  for (size_t at = text.find(word); at != kNpos; at = text.find(word, at + 1)) {
    const auto first = static_cast<int32_t>(at + 1);
    const auto last = static_cast<int32_t>(at + word.size());
    if ((!left || BoundedAtLeft(text, first, last)) &&
        (!right || BoundedAtRight(text, first, last)))
      if (!accept(first)) return;
  }
}

}  // namespace

int32_t PosWordFoundIn(std::u16string_view word, std::u16string_view text,
                       My_types::TMySearchFlags flags) {
  // The result stays -1 when no hit passes, and scanning stops at the first hit that does.
  int32_t found = -1;
  ForEachBoundedHit(word, text, flags, [&](int32_t pos) {
    found = pos;
    return false;
  });
  return found;
}

std::unique_ptr<Useful_classes::TVTLongintList> PositionsWordFoundIn(
    std::u16string_view word, std::u16string_view text, My_types::TMySearchFlags flags) {
  auto list = std::make_unique<Useful_classes::TVTLongintList>();
  // Every accepted hit is added, in ascending position order.
  ForEachBoundedHit(word, text, flags, [&](int32_t pos) {
    list->AddOne(pos);
    return true;
  });
  return list;
}

std::unique_ptr<TExactStringList> SimpleWordListOfTxt(std::u16string_view text, int32_t min_length,
                                                      bool sort_by_frequency) {
  return ListOf(CountWords(text, min_length), sort_by_frequency);
}

std::unique_ptr<TExactStringList> SimpleNGramListOfTxt(std::u16string_view text, int32_t n,
                                                       int32_t max_tag_length,
                                                       bool sort_by_frequency,
                                                       const TTellCountEvent& on_progress) {
  StringCounter counter;
  // With n below 1, the result is an empty list.
  if (n < 1) return ListOf(counter, sort_by_frequency);
  const int64_t length = static_cast<int64_t>(text.size());
  internal::BatchedCounter counts(counter, [&](size_t position) {
    if (on_progress) on_progress(Percent(static_cast<int64_t>(position), length));
  });
  NGramWindow window(n, counts);
  bool after_word_end = false;  // passing over what follows a word end
  for (size_t i = 0; i < text.size();) {
    Mykpsmall::MyYieldProcess();
    const size_t units = internal::UnitsAt(text, i);
    const char32_t c = CodePointAt(text, i);
    // A tag ends any open word but lets the window go on. What follows the tag is then passed over
    // like what follows any word end.
    if (c == u'<' && max_tag_length >= 1) {
      window.EndWord(i + 1);
      i = PastTag(text, i, static_cast<size_t>(max_tag_length));
      after_word_end = true;
      continue;
    }
    const NGramRole role = RoleOf(c);
    // After a word end, everything up to the next word part is skipped, marks included. Of those
    // skipped characters, only a sentence terminator still closes the window, so a comma or
    // bracket that follows a space neither joins nor stops the sequence.
    if (after_word_end && role != NGramRole::kWordPart) {
      if (c <= 0xFFFF && IsPotentialSentenceTerminator(static_cast<char16_t>(c)))
        window.EndWindow(i + 1);
      i += units;
      continue;
    }
    after_word_end = false;
    switch (role) {
      case NGramRole::kWordPart:
        window.Append(text.substr(i, units));
        break;
      case NGramRole::kMark:
        window.AppendToWord(text.substr(i, units));
        break;
      case NGramRole::kWordEnd:
      case NGramRole::kJoiner:
        // Skipping starts only when a word was actually open; otherwise the next separator is
        // handled through the switch.
        after_word_end = window.InWord();
        window.EndWord(i + 1);
        break;
      case NGramRole::kStop:
        after_word_end = window.InWord();
        window.EndWindow(i + 1);
        break;
    }
    i += units;
  }
  // The last word of the text may complete a sequence, and it is counted at the text's length.
  window.EndWindow(text.size());
  counts.Flush();
  return ListOf(counter, sort_by_frequency);
}

TFreqDifference BagOfWordsSimilar(std::u16string_view text1, std::u16string_view text2,
                                  int32_t tolerance, int32_t min_word_length,
                                  int32_t min_frequency) {
  const StringCounter first = CountWords(Platform::ToUpper(text1), min_word_length);
  const StringCounter second = CountWords(Platform::ToUpper(text2), min_word_length);
  // The text with more distinct words is walked; on a tie, the second one is.
  const bool walk_first = first.Size() > second.Size();
  const StringCounter& walked = walk_first ? first : second;
  const StringCounter& other = walk_first ? second : first;
  for (const internal::KeyOrder::Item& item : walked.FrequencyOrder()) {
    Mykpsmall::MyYieldProcess();
    const int32_t frequency = item.value;
    if (frequency < min_frequency) continue;
    const int32_t other_frequency = other.FrequencyOf(walked.Key(item));
    // A word counts as different only when its two frequencies differ by more than tolerance. The
    // first such word in frequency order is returned, mapped back to first and second text; if
    // there is none, an empty TFreqDifference is returned.
    if (std::llabs(int64_t{frequency} - other_frequency) <= tolerance) continue;
    TFreqDifference difference;
    difference.first_text_freq = walk_first ? frequency : other_frequency;
    difference.second_text_freq = walk_first ? other_frequency : frequency;
    difference.wd = std::u16string(walked.Key(item));
    return difference;
  }
  return {};
}

Basic_types::TTypeAndTokenRec TypeAndTokenDifferences2Files(const std::u16string& file1,
                                                            const std::u16string& file2,
                                                            char16_t open_char, char16_t close_char,
                                                            int32_t threshold, int32_t tag_span,
                                                            std::u16string& different_word) {
  const Basic_types::TTypeAndTokenRec no_match{-1, -1};
  different_word.clear();
  const std::u16string text1 =
      WithoutMarkup(GetTextFromFile(file1), open_char, close_char, tag_span);
  const std::u16string text2 =
      WithoutMarkup(GetTextFromFile(file2), open_char, close_char, tag_span);
  // Identical stripped texts give {0, 0}. Otherwise a threshold of 0 gives no match.
  if (text1 == text2) return {0, 0};
  if (threshold == 0) return no_match;

  // Lengths more than threshold percent apart: max(1, |L1 - L2|) / (L1 + L2) x 200.
  const int64_t length1 = static_cast<int64_t>(text1.size());
  const int64_t length2 = static_cast<int64_t>(text2.size());
  // For example, with lengths 90 and 110, the check is 20 x 200 = 4000 against threshold x 200. A
  // threshold of 10 gives 2000, so there is no match; a threshold of 20 gives 4000, which passes.
  if (std::max<int64_t>(1, std::llabs(length1 - length2)) * 200 > threshold * (length1 + length2))
    return no_match;

  const StringCounter words1 = CountWords(text1, 1);
  const StringCounter words2 = CountWords(text2, 1);
  int64_t token_difference = 0;
  int64_t token_total = 0;
  int64_t shared = 0;
  for (const internal::KeyOrder::Item& item : words1.AscendingOrder()) {
    const int32_t f1 = item.value;
    const int32_t f2 = words2.FrequencyOf(words1.Key(item));
    token_total += f1;
    // A word missing from the second text adds its whole count to the difference.
    if (f2 == 0) {
      different_word = words1.Key(item);
      token_difference += f1;
    } else {
      token_difference += std::llabs(int64_t{f1} - f2);
      ++shared;
    }
  }
  int64_t only_second = 0;
  for (const internal::KeyOrder::Item& item : words2.AscendingOrder()) {
    if (words1.FrequencyOf(words2.Key(item)) != 0) continue;
    // different_word ends up as the last, in ascending order, of the words found in only one text,
    // with words from the second text taking precedence over those from the first.
    different_word = words2.Key(item);
    token_difference += item.value;
    token_total += item.value;
    ++only_second;
  }
  // types is the number of distinct words across both texts.
  const int64_t types = static_cast<int64_t>(words1.Size()) + only_second;
  // Percentages compared exactly: difference x 100 <= threshold x total.
  const bool few_tokens_differ = token_difference * 100 <= int64_t{threshold} * token_total;
  // For example, with threshold 10 at least 90 percent of the types must be shared. Either test
  // passing is enough.
  const bool most_types_shared = shared * 100 >= (100 - int64_t{threshold}) * types;
  if (!few_tokens_differ && !most_types_shared) return no_match;
  // Returns the number of types not shared, then the token difference.
  return {static_cast<int32_t>(types - shared), static_cast<int32_t>(token_difference)};
}

bool FirstLetterIsCapitalised(std::u16string_view s) {
  // An empty text gives false.
  return !s.empty() && internal::IsUpperCase(CodePointAt(s, 0));
}

bool NextWordCapitalised(std::u16string_view s, int32_t i) {
  if (s.empty()) return false;
  size_t p = static_cast<size_t>(std::max(i, 1)) - 1;
  if (p >= s.size()) return false;
  while (p + 1 < s.size() && !internal::IsLetterOrDigit(CodePointAt(s, p))) ++p;
  return internal::IsUpperCase(CodePointAt(s, p));
}

std::u16string TitleCase(std::u16string_view s, bool each_word) {
  // Lower-casing comes first, so every later character that is not capitalised stays lower case.
  std::u16string out = Platform::ToLower(s);
  auto capitalise_at = [&out](size_t i) {
    const char32_t c = CodePointAt(out, i);
    const char32_t title = Platform::ToTitleChar(c);
    // A character is replaced only when its title form takes the same number of code units;
    // otherwise it is left lower case.
    if (c <= 0xFFFF) {
      if (title <= 0xFFFF) out[i] = static_cast<char16_t>(title);
    } else if (title > 0xFFFF) {  // both halves, as the mapping keeps the length
      out[i] = static_cast<char16_t>(0xD800 + ((title - 0x10000) >> 10));
      out[i + 1] = static_cast<char16_t>(0xDC00 + ((title - 0x10000) & 0x3FF));
    }
  };
  // A capital follows any code unit below '0' (spaces and controls included), ':' to '@', or '['
  // to '`'. For example, "o'neil" becomes "O'Neil".
  auto starts_capital = [](char16_t previous) {
    return previous < 0x30 || (previous >= 0x3A && previous <= 0x40) ||
           (previous >= 0x5B && previous <= 0x60);
  };
  for (size_t i = 0; i < out.size(); i += internal::UnitsAt(out, i)) {
    const char16_t previous = i == 0 ? u'\0' : out[i - 1];
    if (i == 0 || (each_word && starts_capital(previous))) capitalise_at(i);
    // Without each_word, only the first character is capitalised.
    if (!each_word) break;
  }
  return out;
}

}  // namespace My_string_functions
