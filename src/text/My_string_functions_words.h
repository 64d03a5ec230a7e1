// Words: counts, whole-word tests, frequency lists of words and of word
// sequences (n-grams), two similarity measures between texts, and title
// casing.
//
// A word is a run of word characters that starts with a letter or a digit:
// letters (Lu Ll Lt Lm Lo, beyond U+FFFF too), decimal digits (Nd), and the
// combining marks (Mn Mc Me) that stand in it, so that Devanagari, Arabic or
// Hebrew words keep their vowel signs and points. Words are taken exactly as
// written (no case folding) and compared code unit by code unit. Positions
// and lengths are in UTF-16 code units, positions 1-based.
//
// Frequency lists come back as new Useful_classes::TExactStringList objects
// owned by the caller, one entry per distinct word or sequence with its
// frequency as the entry's integer (ObjectAsInteger): Sorted, in ascending
// Compare2Strings order, or, when sorted by frequency, not Sorted and in the
// order of StringListCompareDescFreq (larger frequencies first). Known
// entries are found through a hash index, so building a list takes time
// linear in the text. The long loops yield to the host once per character.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "containers/Useful_classes_holders.h"
#include "core/Basic_types.h"
#include "environment/My_types.h"
#include "text/Useful_classes_text.h"

namespace My_string_functions {

// Progress or a count, as each caller says (contagem: a count).
using TTellCountEvent = std::function<void(int32_t contagem)>;

// The first word whose frequencies differ too much between two texts; an
// empty wd when none does.
struct TFreqDifference {
  int32_t first_text_freq = 0;
  int32_t second_text_freq = 0;
  std::u16string wd;
};

// Counts and boundaries.

// The number of words in s.
int32_t BasicWordCount(std::u16string_view s);

// l is the first position of a match, r the position just after it. Bounded
// on a side when the neighbouring character is not a word character or lies
// outside s.
bool IsBoundedOnLeft(std::u16string_view s, int32_t l);
bool IsBoundedOnRight(std::u16string_view s, int32_t r);
bool IsWholeWord(std::u16string_view s, int32_t l, int32_t r);
// first and last are the first and last positions of a match.
bool BoundedAtLeft(std::u16string_view s, int32_t first, int32_t last);
bool BoundedAtRight(std::u16string_view s, int32_t first, int32_t last);
bool BoundedWholeWord(std::u16string_view s, int32_t first, int32_t last);

// The first position at or after start where x stands in text as a whole
// word (an exact search; callers upper-case both first); 0 when none.
int32_t WholeWordPositionOfXinUpcaseText(int32_t start, std::u16string_view x,
                                         std::u16string_view text);
// Exact searches from position 1, overlapping hits included, accepting a
// hit when myLeftBounded is absent from flags or BoundedAtLeft holds, and
// myRightBounded is absent or BoundedAtRight holds. The first acceptable
// position, or -1; all of them, ascending. Empty word or text: -1, empty.
int32_t PosWordFoundIn(std::u16string_view word, std::u16string_view text,
                       My_types::TMySearchFlags flags);
std::unique_ptr<Useful_classes::TVTLongintList> PositionsWordFoundIn(
    std::u16string_view word, std::u16string_view text, My_types::TMySearchFlags flags);

// Frequency lists.

// Every distinct word of at least min_length code units.
std::unique_ptr<Useful_classes::TExactStringList> SimpleWordListOfTxt(std::u16string_view text,
                                                                      int32_t min_length,
                                                                      bool sort_by_frequency);

// Every distinct sequence of n words, the words joined by one space; n = 1
// gives single words, n below 1 an empty list. Letters and numbers (Nd Nl
// No) make words; combining marks belong to the word they follow; spaces,
// line breaks, tabs, other controls and symbols end a word; a tag ("<" up
// to a ">" within max_tag_length characters, else up to the next character
// at or below U+0020; nothing is a tag when max_tag_length is below 1) ends
// the word before it and is passed over. Dashes, connectors and commas end
// a word and the window slides on; other punctuation ends the window, so
// that sequences never cross a sentence end. After a word end, punctuation
// other than a sentence terminator (an opening quote or bracket, say) is
// passed over. on_progress, when assigned, hears the position reached in
// percent each time a new sequence is entered.
std::unique_ptr<Useful_classes::TExactStringList> SimpleNGramListOfTxt(
    std::u16string_view text, int32_t n, int32_t max_tag_length, bool sort_by_frequency,
    const TTellCountEvent& on_progress);

// Similarity.

// Compares the upper-cased word frequencies of two texts (words of at least
// min_word_length units), walking the text with more distinct words (the
// second on a tie) from its most frequent word down: the first word of
// frequency at least min_frequency whose frequencies in the two texts differ
// by more than tolerance, with its frequency in each text.
TFreqDifference BagOfWordsSimilar(std::u16string_view text1, std::u16string_view text2,
                                  int32_t tolerance, int32_t min_word_length,
                                  int32_t min_frequency);

// Near-duplicate test of two text files with tags (open_char to close_char,
// at most tag_span characters) removed: (0, 0) for identical texts; with
// threshold 0 anything else is (-1, -1). Otherwise texts whose lengths
// differ by more than threshold percent are (-1, -1); texts whose token
// difference is at most threshold percent of the tokens, or which share at
// least 100 - threshold percent of their word types, give (types not
// shared, token difference); the rest (-1, -1). different_word receives the
// last word found in only one of the texts (the first text's words, then
// the second's, each in ascending order).
Basic_types::TTypeAndTokenRec TypeAndTokenDifferences2Files(const std::u16string& file1,
                                                            const std::u16string& file2,
                                                            char16_t open_char, char16_t close_char,
                                                            int32_t threshold, int32_t tag_span,
                                                            std::u16string& different_word);

// Capitals.

// s is not empty and its first character is upper case.
bool FirstLetterIsCapitalised(std::u16string_view s);
// Passes over characters that are not letters or digits from i (stopping at
// the last position); true when the character reached is upper case.
bool NextWordCapitalised(std::u16string_view s, int32_t i);
// s in lower case with its first character in title case, or, with
// each_word, every character that follows one below "0", in ":".."@" or in
// "[".."`" (so after spaces, apostrophes and hyphens: "O'Neil-Smith").
std::u16string TitleCase(std::u16string_view s, bool each_word);

}  // namespace My_string_functions
