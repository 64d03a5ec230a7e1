// vt7 highlight: a text with every occurrence of the search words coloured,
// written as an RTF document that word processors open.
#pragma once

#include "Command_line.h"

namespace vt7 {

// Reads the text file (any of the encodings texts come in), colours the
// search words in the style's search-word colours and the words to avoid in
// its unwanted colours, and writes options.out_file. Exit status: 0 hits
// found, 1 none, 2 an error.
int RunHighlight(const TOptions& options);

}  // namespace vt7
