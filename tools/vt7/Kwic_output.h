// Writing concordance hits: aligned KWIC lines for people (the hit
// highlighted on a terminal), tab-separated values and JSON for programs,
// pictures painted by the library's line drawer (Painted_output) and web
// pages (Html_page).
//
// TSV columns: file, search_word, char_offset, length, word_number,
// sentence, sentence_word_position, paragraph, heading, section, left, hit,
// right. Offsets and lengths count UTF-16 units of the text as read; word,
// sentence and paragraph numbers count from 1; heading is the number of the
// heading holding the hit (0 outside headings), section the number of the
// section (0 before the first). Contexts show white space, tabs and line
// breaks as single spaces and leave markup out.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Command_line.h"

namespace vt7 {

struct TOutputInfo {
  std::vector<std::u16string> file_names;    // by file index
  std::vector<std::u16string> search_words;  // typed texts, by search number
  std::u16string search_line;
  uint32_t lcid = 0x0409;
  int32_t width = 100;
  int32_t filename_width = -1;  // text lines' file column: 0 none, -1 as the names need
  bool colour = false;
  std::vector<TSortKey> sort_keys;  // the order the hits come in; none: by position
  int32_t style = 7;                // the suite's colour style of pages
};

class THitWriter {
 public:
  virtual ~THitWriter() = default;
  virtual void Write(const THit& hit, const THitTexts& texts) = 0;
  // Passes what was written on (after each text), so that a stopped run
  // leaves whole lines behind.
  virtual void Flush() {}
  // Completes the output; false, with the reason, when it could not be
  // written.
  virtual bool Finish(std::u16string& problem) = 0;
  // The files that Finish wrote whole, for pictures and pages.
  virtual std::vector<std::u16string> FilesWritten() const { return {}; }
};

// out receives text, TSV and JSON; painted formats write out_name.
std::unique_ptr<THitWriter> MakeHitWriter(TFormat format, const TOutputInfo& info, std::FILE* out,
                                          const std::u16string& out_name);

// "word<TAB>hits" per search word, then "total<TAB>hits".
void WriteCounts(std::FILE* out, const std::vector<std::pair<std::u16string, int64_t>>& counts);

// Text with tabs and line breaks as spaces; JSON string contents.
std::string TsvField(std::string_view text);
std::string JsonString(std::string_view text);

}  // namespace vt7
