// The texts of a corpus: choosing them from the paths a caller gives
// (files, folders walked with the directory walk, zip archives whose members
// count as files, "-" for standard input), each with the name it is shown
// by, its size, date and kind. Corpus_reading reads them in turn.
//
// Folders are walked with PeruseDir: the files of each folder that match the
// file masks, archives' members first, then the subfolders in turn. A
// member whose name reaches outside its archive's folder is skipped with a
// warning; an archive that cannot be read is an error.
//
// Problems go to the caller's sink as they happen; nothing raises for a
// path that cannot be read. A walk stops at its next step once the stop
// request (Mykpsmall::panic_mode) is set. Calls run on the caller's
// thread; the walk calls the yield hook.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "search/Text_segmenting.h"

namespace Corpus_input {

// HTML (.htm, .html, .xhtml) and XML (.xml) texts are marked up: their
// tags are no words. .docx documents give the text of their body.
enum class TTextKind : uint8_t { kPlain, kHtml, kXml, kDocx };

struct TInputFile {
  std::u16string name;  // as shown: the path, or the archive's path, "/" and the member
  std::string path;     // the file, or the archive, in the file system
  int64_t member = -1;  // index in the archive; -1 for a file
  bool standard_input = false;
  int64_t size = 0;  // bytes (of the member, uncompressed)
  double date = 0;   // last write, days since 30 December 1899, local time
  TTextKind kind = TTextKind::kPlain;
};

// What to choose and how to read it (the reading options are for
// Corpus_reading).
struct TCorpusOptions {
  // Choosing.
  std::u16string file_masks = u"*.txt;*.htm;*.html;*.xml;*.docx";
  std::u16string zip_masks = u"*.txt;*.htm;*.html;*.xml;*.docx";
  std::u16string excluded_folders;
  std::u16string excluded_extensions;
  bool subfolders = true;
  bool zips = true;  // read zip archives met in folders

  // Reading.
  uint32_t code_page = 0;  // forced for 8-bit texts (0: by detection)
  uint32_t lcid = 0x0409;  // the texts' language
  bool normalise = true;   // texts in normalisation form C
  Text_segmenting::TSegmentOptions segments;
  // false: no segment markers are planted, only markup is typed, and a
  // chunk may end before any unit that is no part of a word; for readers
  // that want the words alone.
  bool markers = true;
  int32_t jobs = 2;  // 1: texts read on the thread that takes their chunks
};

// Where problems go; either may be empty. An error is a text or path that
// could not be read; a warning is one read in part or left alone on
// purpose.
struct TProblemSink {
  std::function<void(const std::u16string& message)> warning;
  std::function<void(const std::u16string& message)> error;

  void Warn(const std::u16string& message) const {
    if (warning) warning(message);
  }
  void Fail(const std::u16string& message) const {
    if (error) error(message);
  }
};

// Choosing.
// The texts named by paths, in order: folders walked, archives opened.
std::vector<TInputFile> ChooseInputs(const std::vector<std::u16string>& paths,
                                     const TCorpusOptions& options, const TProblemSink& problems);
// The texts of a folder (and, unless the options say not, its subfolders),
// archives' members included, appended to inputs.
void AddFolder(const std::u16string& shown, const TCorpusOptions& options,
               const TProblemSink& problems, std::vector<TInputFile>& inputs);
// The members of an archive that match the archive masks, appended.
void AddArchiveMembers(const std::u16string& shown, const TCorpusOptions& options,
                       const TProblemSink& problems, std::vector<TInputFile>& inputs);

// Small helpers.
// The kind of text a file name tells.
TTextKind KindOf(std::u16string_view name);
// A time as days since 30 December 1899, local time.
double DaysOf(std::time_t t);

}  // namespace Corpus_input
