// Lists over a corpus: words and word sequences with their frequencies,
// sentences one a line, and the texts the paths choose.
//
// A word is a run of letters and digits as the type array tells them (so
// "don't" is two words and "3.5" two numbers); unless case-sensitive, words
// are folded to lower case. Word sequences (n-grams) run within a sentence:
// the sentence starts planted while reading end them. Frequencies come from
// hash tables that own their words, so memory grows with the distinct words
// and sequences, not with the corpus.
#pragma once

#include <cstdio>
#include <vector>

#include "Command_line.h"
#include "Corpus_input.h"

namespace vt7 {

class TProgress;

// Each returns whether it wrote anything.
bool WriteWordList(const TOptions& options, const std::vector<TInputFile>& inputs,
                   const TProblemSink& problems, TProgress* progress, std::FILE* out);
bool WriteSentences(const TOptions& options, const std::vector<TInputFile>& inputs,
                    const TProblemSink& problems, TProgress* progress, std::FILE* out);
void WriteFileList(std::FILE* out, const std::vector<TInputFile>& inputs);

}  // namespace vt7
