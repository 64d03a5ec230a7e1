// Lists over a corpus as vt7 writes them: words and word sequences with
// their frequencies (counted by the library's Word_lists), sentences one a
// line, and the texts the paths choose; as aligned text or TSV.
#pragma once

#include <cstdio>
#include <vector>

#include "Command_line.h"

namespace vt7 {

class TProgress;

// Each returns whether it wrote anything.
bool WriteWordList(const TOptions& options, const std::vector<TInputFile>& inputs,
                   const TProblemSink& problems, TProgress* progress, std::FILE* out);
bool WriteSentences(const TOptions& options, const std::vector<TInputFile>& inputs,
                    const TProblemSink& problems, TProgress* progress, std::FILE* out);
void WriteFileList(std::FILE* out, const std::vector<TInputFile>& inputs);

}  // namespace vt7
