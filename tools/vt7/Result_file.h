// Saved concordances, as the suite's tools save results: the 57-byte
// signature of a concordance list (the concordancer's format number and the
// label "Concordance32"), then the checksum of everything after it, then
// the body, written and checked through the checksummed file stream.
//
// Layout (little-endian):
//   0   TCheckSignature, 57 bytes (infosize holds the body's size)
//   57  uint32 My4Checksum of the body, which zero bytes pad to whole words
//   61  body: int32 version (1); the search line (string encoding); the
//       search words in the collection's stream form; int32 file count and
//       each name; int32 hit count, then per hit int64 offset, ten int32
//       (file, search number, length, word, sentence, sentence position,
//       paragraph, heading, section, context start), int32 context length,
//       and the left, hit and right texts (string encoding).
// Nothing read is trusted: counts are checked against the bytes left.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Command_line.h"
#include "search/Search_engines_collections.h"

namespace vt7 {

struct TSavedConcordance {
  std::u16string search_line;
  std::unique_ptr<Search_engines::TSearchWordItems> words;
  std::vector<std::u16string> file_names;
  std::vector<THit> hits;
  THitTexts texts;
};

// True, or false with the reason.
bool SaveConcordance(const std::u16string& file_name, const std::u16string& search_line,
                     Search_engines::TSearchWordItems& words,
                     const std::vector<std::u16string>& file_names, const THitList& hits,
                     const THitTexts& texts, std::u16string& problem);
bool LoadConcordance(const std::u16string& file_name, TSavedConcordance& saved,
                     std::u16string& problem);

}  // namespace vt7
