// The floor under every command: the texts read and decoded into UTF-16
// units with their type arrays, and nothing else (no segmenting, no
// search). It tells how much of a command's time is the reading itself.
#pragma once

#include <cstdio>
#include <vector>

#include "Command_line.h"

namespace vt7 {

// Reads each plain text in pieces as the other commands do, decodes every
// piece and drops it. Writes, per encoding met, a line "encoding, texts,
// bytes, units, seconds spent decoding, MB/s of input", tab-separated.
// Texts that are not plain files (archive members, HTML, .docx) are
// skipped with a warning. Whether any text was decoded.
bool WriteDecodeFloor(const std::vector<TInputFile>& inputs, const TCorpusOptions& options,
                      const TProblemSink& problems, std::FILE* out);

}  // namespace vt7
