// Lists over a corpus as vt7 writes them: words and word sequences with
// their frequencies (counted by the library's Word_lists), sentences one a
// line, and the texts the paths choose; as aligned text or TSV.
#pragma once

#include <cstdio>
#include <vector>

#include "Command_line.h"
#include "text/Word_lists.h"

namespace vt7 {

class TProgress;

// Each returns whether it wrote anything.
bool WriteWordList(const TOptions& options, const std::vector<TInputFile>& inputs,
                   const TProblemSink& problems, TProgress* progress, std::FILE* out);
bool WriteSentences(const TOptions& options, const std::vector<TInputFile>& inputs,
                    const TProblemSink& problems, TProgress* progress, std::FILE* out);
void WriteFileList(std::FILE* out, const std::vector<TInputFile>& inputs);

// The word or n-gram list of the inputs (as the options' command asks)
// counted and not written, with the number of texts read; and counted data
// (lists of shards added up) written as WriteWordList writes a run over
// `texts` texts, totals on standard error included.
Word_lists::TCountedList CountWordList(const TOptions& options,
                                       const std::vector<TInputFile>& inputs,
                                       const TProblemSink& problems, TProgress* progress,
                                       int64_t& texts);
bool WriteCountedList(const TOptions& options, Word_lists::TCountedList counted, int64_t texts,
                      std::FILE* out);

}  // namespace vt7
