// The sample corpus as the gallery's pages show it: its texts' paths, its
// word list as rows of TAB-separated fields (word, frequency, texts), and
// its words with the 2-word sequences that begin with them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/String_lists.h"

namespace Gallery_corpus {

std::vector<std::u16string> TextPaths();
// By falling frequency.
std::shared_ptr<Platform::TStringList> WordRows();

struct TWordAndSequences {
  std::u16string word;
  int64_t frequency = 0;
  std::vector<std::pair<std::u16string, int64_t>> sequences;  // by falling frequency
};
// The `how_many` most frequent words.
std::vector<TWordAndSequences> WordsAndSequences(size_t how_many);

// Field `column` of a TAB-separated row ("" past the last).
std::u16string Field(const std::u16string& row, int32_t column);
// Compares two decimal numbers by value: negative, 0 or positive.
int32_t CompareNumbers(const std::u16string& a, const std::u16string& b);

}  // namespace Gallery_corpus
