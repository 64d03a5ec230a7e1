// The command line: `vt7 COMMAND [OPTION...] ARGUMENT...`, options before,
// between or after the arguments, as "--name value" or "--name=value"; "--"
// ends the options. Each command's help text lists what it takes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/Corpus_reading.h"
#include "search/Concordance_hits.h"

namespace vt7 {

// The library's names the host uses throughout.
using Concordance_hits::AppendKeysFromTexts;
using Concordance_hits::THit;
using Concordance_hits::THitHolder;
using Concordance_hits::THitList;
using Concordance_hits::THitTexts;
using Concordance_hits::TSortKey;
using Corpus_input::TCorpusOptions;
using Corpus_input::TInputFile;
using Corpus_input::TProblemSink;
using Corpus_input::TTextKind;
using Corpus_reading::TTextChunk;
using Corpus_reading::TTextReader;
using Text_segmenting::TParagraphRule;

enum class TCommand : uint8_t {
  kHelp,
  kVersion,
  kConcord,
  kShow,
  kWordlist,
  kNgrams,
  kSentences,
  kFiles,
  kDecode,
  kHighlight,
  kMessages,
  kMerge,
  kPlot,
};

enum class TFormat : uint8_t { kText, kTsv, kJson, kHtml, kPng, kSvg };

// The order of a dispersion plot's texts: as read, by hits or hits per
// 1,000 words (most first), by name.
enum class TPlotOrder : uint8_t { kCorpus, kHits, kDensity, kName };

struct TOptions {
  TCommand command = TCommand::kHelp;
  bool help = false;  // COMMAND --help
  bool bare = false;  // no arguments at all: the usage, as an error
  std::vector<std::u16string> arguments;

  // Concordance.
  std::u16string search;
  std::u16string context_words;
  std::u16string exclusion_words;
  int32_t horizon_left = 5;
  int32_t horizon_right = 5;
  int64_t max_per_word = 0;  // 0: no limit
  std::vector<TSortKey> sort_keys;
  bool count_only = false;
  std::u16string save_file;
  TPlotOrder plot_order = TPlotOrder::kCorpus;

  // Lists.
  int64_t min_frequency = 1;
  int32_t min_length = 1;  // word list: units; sentences: characters
  bool sort_alphabetically = false;
  bool case_sensitive = false;
  int32_t n = 2;

  // Highlighting.
  std::u16string centre_word;
  int32_t style = 7;  // the suite's default colour style

  // Output.
  TFormat format = TFormat::kText;
  std::u16string out_file;
  int32_t width = 0;            // 0: the terminal's, or 100
  int32_t filename_width = -1;  // of text lines' file column; 0: none, -1: as the names need
  enum class TColour : uint8_t { kAuto, kAlways, kNever } colour = TColour::kAuto;
  bool progress = true;
  // The result saved as a partial one, for vt7 merge, instead of written.
  std::u16string partial_file;

  TCorpusOptions corpus;
};

// Fills options from argv; false, with the reason in `error`, for a command
// line that cannot be run.
bool ParseCommandLine(int argc, char** argv, TOptions& options, std::string& error);

// Help texts: the overview, or one command's.
std::string HelpText();
std::string CommandHelpText(TCommand command);
std::string VersionText();

}  // namespace vt7
