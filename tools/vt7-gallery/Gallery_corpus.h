// The sample corpus as the gallery's pages show it: its texts' paths and
// dates, its word list as rows of TAB-separated fields (word, frequency,
// texts), its words with the 2-word sequences that begin with them, and
// the concordance lines of a typed search.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/String_lists.h"

namespace Gallery_corpus {

std::vector<std::u16string> TextPaths();
// The newest text's last write, days since 30 December 1899; 0 for none.
double NewestTextDate();
// By falling frequency.
std::shared_ptr<Platform::TStringList> WordRows();

struct TWordAndSequences {
  std::u16string word;
  int64_t frequency = 0;
  std::vector<std::pair<std::u16string, int64_t>> sequences;  // by falling frequency
};
// The `how_many` most frequent words.
std::vector<TWordAndSequences> WordsAndSequences(size_t how_many);

// One hit in its context: the line's text with the hit at `midpoint`
// (from 1) and `hit_length` units long, as the concordance drawer takes it.
struct TConcordanceLine {
  std::u16string text;
  int32_t midpoint = 1;
  int32_t hit_length = 0;
  std::u16string file;  // the text's name, without its folder
  int32_t sentence = 0;
};
// The lines of `search` (the search syntax) over the sample corpus, in
// corpus order; none when the search holds no word.
std::vector<TConcordanceLine> ConcordanceLines(const std::u16string& search, bool case_sensitive);

// Field `column` of a TAB-separated row ("" past the last).
std::u16string Field(const std::u16string& row, int32_t column);
// Compares two decimal numbers by value: negative, 0 or positive.
int32_t CompareNumbers(const std::u16string& a, const std::u16string& b);

}  // namespace Gallery_corpus
