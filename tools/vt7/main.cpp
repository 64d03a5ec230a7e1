// vt7: the suite's small host program. It names itself, installs its yield
// hook and stop signals, and runs one command over a corpus.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "Command_line.h"
#include "Decode_floor.h"
#include "Highlight.h"
#include "Kwic_output.h"
#include "List_output.h"
#include "Merge.h"
#include "Partial_results.h"
#include "Plot.h"
#include "Progress.h"
#include "Result_file.h"
#include "environment/My_types.h"
#include "messages/Message_catalogue.h"
#include "platform/File_system.h"
#include "platform/Unicode_strings.h"
#include "search/Concordance.h"

namespace vt7 {
namespace {

// Exit statuses: 0 when something was found, 1 when the run ended with nothing found, 2 on an
// error, and 130 (128 plus the interrupt signal's number, the shell's convention for a run ended
// by Ctrl-C) when stopped.
constexpr int kFound = 0;
constexpr int kNothingFound = 1;
constexpr int kError = 2;
constexpr int kStopped = 130;

// Messages on standard error; an error makes the run end with status 2.
class TProblems {
 public:
  // Both callbacks capture `this`, so a TProblems must stay where it is while its sink is in use:
  // a copy or moved object would hand out callbacks that still set had_error_ on the original.
  TProblems() {
    sink_.warning = [this](const std::u16string& m) { Say("warning: ", m); };
    // Only errors set had_error_, so warnings are printed but never change the exit status; errors
    // carry no kind prefix, e.g. "vt7: out.txt: cannot be written".
    sink_.error = [this](const std::u16string& m) {
      had_error_ = true;
      Say("", m);
    };
  }
  const TProblemSink& sink() const { return sink_; }
  bool had_error() const { return had_error_; }

 private:
  // One line per message on standard error, "vt7: " then the kind then the message in UTF-8.
  void Say(const char* kind, const std::u16string& message) {
    std::fprintf(stderr, "vt7: %s%s\n", kind, Platform::ToUtf8(message).c_str());
  }
  TProblemSink sink_;
  bool had_error_ = false;
};

// Used by Main only when --width was not given. The terminal is asked only when standard output is
// one; a redirected output, a failed ioctl or a reported width below 20 (0 included) gives 100. A
// 132-column terminal gives 132; a 15-column one gives 100.
int32_t TerminalColumns() {
  winsize size{};
  if (::isatty(1) == 1 && ::ioctl(1, TIOCGWINSZ, &size) == 0 && size.ws_col >= 20)
    return size.ws_col;
  return 100;
}

// A stop outranks an error, and an error outranks the search result, so a run that found hits but
// reported any error still exits with 2.
int Status(bool found, const TProblems& problems) {
  if (StopRequested()) return kStopped;
  if (problems.had_error()) return kError;
  return found ? kFound : kNothingFound;
}

// Standard output, or the --out file for text formats. That file is
// written beside the target and put in its place by Close at the end of a
// run, so a run that fails or is killed leaves an old file whole. A pipe or
// device named by --out (/dev/stdout, a shell's process substitution) is
// written directly.
class TOutput {
 public:
  // Nothing is opened without --out, nor for html, png or svg, which hand the name to their own
  // writers (MakeHitWriter and the plot settings take out_file). Returns false after reporting an
  // error when the file cannot be opened.
  bool Open(const TOptions& options, TProblems& problems) {
    const bool painted = options.format == TFormat::kHtml || options.format == TFormat::kPng ||
                         options.format == TFormat::kSvg;
    if (options.out_file.empty() || painted) return true;
    name_ = options.out_file;
    const std::string path = Platform::ToUtf8(name_);
    struct stat st;
    int fd = -1;
    // Only an existing path that is neither a regular file nor a directory (a FIFO, a device) is
    // written in place; a missing path, a regular file or a directory goes through TFileBeside.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
      // No O_CREAT or O_TRUNC: the path already exists, and a pipe or device has nothing to
      // truncate.
      fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    } else {
      beside_ = std::make_unique<Platform::TFileBeside>(name_);
      // The descriptor is duplicated so the FILE owns its own copy: fclose closes only that, and
      // beside_ keeps its descriptor for Commit.
      if (beside_->Fd() >= 0) fd = ::fcntl(beside_->Fd(), F_DUPFD_CLOEXEC, 0);
    }
    file_ = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (file_ == nullptr) {
      // When fdopen fails the duplicated descriptor is still owned here and would otherwise leak.
      if (fd >= 0) ::close(fd);
      problems.sink().error(name_ + u": cannot be written");
    }
    return file_ != nullptr;
  }
  // Standard output whenever no file was opened, which covers no --out and the painted formats.
  std::FILE* get() const { return file_ != nullptr ? file_ : stdout; }
  // An --out file never counts as a terminal, even a terminal device named directly, so automatic
  // colour stays off there.
  bool is_terminal() const { return file_ == nullptr && ::isatty(1) == 1; }
  // Puts the --out file in place; an error when any of it was not written.
  void Close(TProblems& problems) {
    if (file_ == nullptr) return;
    // The error flag is read before fclose, which releases the stream; fclose also flushes what is
    // buffered, so its failure means the file is incomplete too. Short-circuiting means Commit
    // runs only after both succeed, so a failed write never replaces the target.
    const bool written = std::ferror(file_) == 0;
    if (std::fclose(std::exchange(file_, nullptr)) != 0 || !written ||
        (beside_ != nullptr && !beside_->Commit()))
      problems.sink().error(name_ + u": cannot be written");
  }
  ~TOutput() {
    if (file_ != nullptr) std::fclose(file_);  // unfinished: the new file is removed
  }

 private:
  // Kept for error messages.
  std::u16string name_;
  // Null when a pipe or device is written directly, so Close then has nothing to commit.
  std::unique_ptr<Platform::TFileBeside> beside_;
  // Null means standard output is used.
  std::FILE* file_ = nullptr;
};

using Corpus_input::ChooseInputs;

// Whether standard input brings data (a pipe, a file, a socket) rather
// than being a terminal or /dev/null.
bool StandardInputHasData() {
  struct stat st {};
  // A terminal and /dev/null are character devices and fail all three tests; a closed descriptor 0
  // makes fstat fail, which also gives false.
  return ::fstat(0, &st) == 0 &&
         (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

// The sample corpus shipped with the program: installed beside it, or in
// the source tree.
std::u16string SampleCorpusFolder() {
  // The installed layout is two levels above the program: for /usr/bin/vt7 that is
  // /usr/share/vt7/corpus. The error_code keeps is_directory from throwing on unreadable paths; an
  // unknown program path or a missing folder falls back to VT7_CORPUS_DIR.
  const std::u16string program = My_types::RunningProgramPath();
  if (!program.empty()) {
    const std::filesystem::path installed =
        std::filesystem::path(Platform::ToUtf8(program)).parent_path().parent_path() / "share" /
        "vt7" / "corpus";
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec)) return Platform::FromUtf8(installed.string());
  }
  return Platform::FromUtf8(VT7_CORPUS_DIR);
}

// The texts the paths choose; with no path, standard input when it brings
// data, else the sample corpus.
std::vector<TInputFile> Inputs(const TOptions& options, TProblems& problems) {
  // Paths given on the command line are the only inputs, even when standard input also has data.
  if (!options.arguments.empty())
    return ChooseInputs(options.arguments, options.corpus, problems.sink());
  // "-" is the name under which ChooseInputs takes standard input.
  if (StandardInputHasData()) return ChooseInputs({u"-"}, options.corpus, problems.sink());
  // The sample corpus, its texts named within it.
  const std::u16string folder = SampleCorpusFolder();
  std::vector<TInputFile> inputs = ChooseInputs({folder}, options.corpus, problems.sink());
  // Names are made relative to the sample folder: with folder /x/corpus, "/x/corpus/a/b.txt"
  // becomes "a/b.txt"; names outside it are kept whole.
  for (TInputFile& input : inputs)
    if (input.name.starts_with(folder + u"/")) input.name.erase(0, folder.size() + 1);
  return inputs;
}

// A file named by --out or --save, or standard output sent to a file,
// that is one of the inputs (the same device and inode, whatever the name
// or link) would be replaced by what is read from it: such a run is
// refused before anything is written, as grep refuses it.
bool OutputsApartFromInputs(const TOptions& options, const std::vector<TInputFile>& inputs,
                            TProblems& problems) {
  // A label for the message, with the output's stat taken before anything is written.
  struct TWritten {
    std::u16string what;
    struct stat st;
  };
  std::vector<TWritten> outputs;
  // Only outputs that already exist as regular files can clash; a file yet to be created cannot be
  // an input, and pipes or devices are skipped.
  auto add = [&](const std::u16string& name, std::u16string what) {
    struct stat st {};
    if (!name.empty() && ::stat(Platform::ToUtf8(name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      outputs.push_back({std::move(what), st});
  };
  add(options.out_file, options.out_file + u" (--out)");
  add(options.save_file, options.save_file + u" (--save)");
  // Descriptor 1 is checked only without --out, since with --out TOutput writes to that file
  // instead; only a regular file counts, as with a shell's ">" redirection, not a pipe.
  if (struct stat st{}; options.out_file.empty() && ::fstat(1, &st) == 0 && S_ISREG(st.st_mode))
    outputs.push_back({u"standard output", st});
  if (outputs.empty()) return true;
  bool apart = true;
  const std::string* last_path = nullptr;  // archive members share their archive's path
  for (const TInputFile& input : inputs) {
    // Only consecutive inputs with the same path are skipped, so an archive's members are stat'ed
    // once; standard input resets last_path and is always checked through descriptor 0.
    if (!input.standard_input && last_path != nullptr && *last_path == input.path) continue;
    last_path = input.standard_input ? nullptr : &input.path;
    struct stat st {};
    // An input that cannot be stat'ed is not compared here.
    if ((input.standard_input ? ::fstat(0, &st) : ::stat(input.path.c_str(), &st)) != 0) continue;
    for (const TWritten& output : outputs) {
      // Device and inode identify the file, so hard links and symbolic links to an output match
      // too. The loops go on after a match, so every clash is reported, not just the first.
      if (output.st.st_dev != st.st_dev || output.st.st_ino != st.st_ino) continue;
      problems.sink().error(input.name + u": input file is also the output, " + output.what +
                            u"; nothing written");
      apart = false;
    }
  }
  return apart;
}

// The total size given to the progress display.
int64_t TotalBytes(const std::vector<TInputFile>& inputs) {
  int64_t total = 0;
  for (const TInputFile& input : inputs) total += input.size;
  return total;
}

// options.width has already been resolved by Main, so it is never 0 here.
TOutputInfo InfoFor(const TOptions& options, const TOutput& out) {
  TOutputInfo info;
  info.width = options.width;
  info.filename_width = options.filename_width;
  info.lcid = options.corpus.lcid;
  info.search_line = options.search;
  info.sort_keys = options.sort_keys;
  info.style = options.style;
  // "always" turns colour on, "auto" only when writing to a terminal (standard output with no
  // --out file), and any other value leaves it off.
  info.colour = options.colour == TOptions::TColour::kAlways ||
                (options.colour == TOptions::TColour::kAuto && out.is_terminal());
  return info;
}

// A true result means the writer finished; on failure the error is recorded in problems so that
// Status sees it, which is why callers may ignore the returned value.
bool FinishWriter(THitWriter& writer, TProblems& problems) {
  std::u16string problem;
  if (writer.Finish(problem)) return true;
  // A stop interrupts a write that waits on a pipe: the output is said to
  // be partial rather than unwritable.
  if (!StopRequested()) problems.sink().error(problem);
  return false;
}

// Writes hits in the list's order until a stop comes.
void WriteHits(THitWriter& writer, const THitList& hits, const THitTexts& texts,
               const TStopCheck& stage) {
  // The stop check comes before each hit, so a stop leaves only whole hits written.
  for (int32_t i = 0; i < hits.Count() && !stage.Stopped(); ++i)
    writer.Write(hits.Items(i)->hit, texts);
}

// Words here are what the hits' word numbers count; word lists count
// runs of letters and digits, and say so.
void SayTotals(const Concordance::TTextTotals& t) {
  // Totals go to standard error so that standard output carries only the count lines.
  std::fprintf(stderr,
               "vt7: %lld texts, %lld words, %lld sentences, %lld paragraphs (words: runs "
               "between white space, as hits are numbered)\n",
               static_cast<long long>(t.texts), static_cast<long long>(t.words),
               static_cast<long long>(t.sentences), static_cast<long long>(t.paragraphs));
}

// After a stop nothing is saved and no error is recorded; Status then returns 130.
void SavePartialResult(const TOptions& options, const TPartial& partial, TProblems& problems) {
  std::u16string problem;
  if (!StopRequested() && !SavePartial(options.partial_file, partial, problem))
    problems.sink().error(problem);
}

// Shared by RunConcord and WriteMergedHits, so a merged run prepares its search as the shards did.
Concordance::TConcordanceOptions ScanOptionsOf(const TOptions& options) {
  Concordance::TConcordanceOptions scan;
  scan.search = options.search;
  scan.context_words = options.context_words;
  scan.exclusion_words = options.exclusion_words;
  scan.horizon_left = options.horizon_left;
  scan.horizon_right = options.horizon_right;
  scan.max_per_word = options.max_per_word;
  scan.case_sensitive = options.case_sensitive;
  scan.count_only = options.count_only;
  // Hits are kept to be sorted, saved or painted; otherwise written as
  // they come.
  const bool painted = options.format == TFormat::kHtml || options.format == TFormat::kPng ||
                       options.format == TFormat::kSvg;
  // Kept hits are written after the scan, once sorted; hits that are not kept reach the writer
  // during the scan through sink.hit.
  scan.keep = !options.sort_keys.empty() || !options.save_file.empty() || painted ||
              !options.partial_file.empty();
  scan.sort_keys = options.sort_keys;
  // A partial may be merged into a page.
  scan.page_extras = options.format == TFormat::kHtml || !options.partial_file.empty();
  // Half the line width, with no width counting as 100 and at least 40 taken: width 120 gives 60,
  // width 30 gives 20, and width 0 gives 50.
  scan.side_columns = std::max(options.width > 0 ? options.width : 100, 40) / 2;
  scan.corpus = options.corpus;
  return scan;
}

int RunConcord(const TOptions& options) {
  My_types::SetCurrentTool(My_types_mini::tt_kwicer);
  TProblems problems;
  const std::vector<TInputFile> inputs = Inputs(options, problems);
  // The clash check comes before Open, so a refused run creates no output file at all.
  if (!OutputsApartFromInputs(options, inputs, problems)) return kError;
  TOutput out;
  if (!out.Open(options, problems)) return kError;
  TProgress progress(options.progress, int64_t(inputs.size()), TotalBytes(inputs));
  progress.Install();
  Concordance::TConcordance concordance(ScanOptionsOf(options), inputs, problems.sink());
  std::string error;
  // Preparation errors are printed directly and end the run before any text is read.
  if (!concordance.Prepare(error)) {
    std::fprintf(stderr, "vt7: %s\n", error.c_str());
    return kError;
  }
  TOutputInfo info = InfoFor(options, out);
  for (const TInputFile& input : inputs) info.file_names.push_back(input.name);
  info.search_words = concordance.SearchWordTexts();
  std::unique_ptr<THitWriter> writer;
  const bool partial = !options.partial_file.empty();
  // With counting or a partial result there is no writer; the last branch below, the only one that
  // uses it, runs only when neither is asked.
  if (!options.count_only && !partial)
    writer = MakeHitWriter(options.format, info, out.get(), options.out_file);
  Concordance::THitSink sink;
  if (writer != nullptr)
    sink.hit = [&](const THit& hit, const THitTexts& texts) { writer->Write(hit, texts); };
  // Called when each text starts and ends; the writer is flushed after each text so that piped
  // output appears text by text.
  sink.around = [&](const TInputFile& input, const TTextReader& reader, bool starting) {
    starting ? progress.StartText(input, &reader) : progress.EndText(input);
    if (!starting && writer != nullptr) writer->Flush();
  };
  // The engine is given to the progress display only while Run lasts and taken back before Finish.
  progress.SetEngine(concordance.Engine());
  concordance.Run(sink);
  progress.SetEngine(nullptr);
  progress.Finish();
  if (partial) {
    SavePartialResult(options, ConcordancePartial(options, info.file_names, concordance), problems);
  } else if (options.count_only) {
    std::vector<std::pair<std::u16string, int64_t>> counts;
    // Pairs of each search word as typed and its number of hits.
    for (const auto& c : concordance.Counts()) counts.emplace_back(c.typed, c.hits);
    WriteCounts(out.get(), counts);
    SayTotals(concordance.Totals());
    std::fflush(out.get());
  } else {
    if (concordance.Keeping()) {
      THitList& kept = concordance.Kept();
      const TStopCheck stage;
      // SortOnKeys is told to give up on a stop; when it does, no hit is written and, through the
      // same check, nothing is saved.
      if (kept.SortOnKeys([&] { return stage.Stopped(); }))
        WriteHits(*writer, kept, concordance.Texts(), stage);
      if (!options.save_file.empty() && !stage.Stopped()) {
        std::u16string problem;
        if (!SaveConcordance(options.save_file, options.search, concordance.SearchWords(),
                             info.file_names, kept, concordance.Texts(), problem))
          problems.sink().error(problem);
      }
    }
    // Reached even after a stop, so the writer still finishes what it has started.
    FinishWriter(*writer, problems);
    for (const std::u16string& file : writer->FilesWritten())
      std::fprintf(stderr, "vt7: wrote %s\n", Platform::ToUtf8(file).c_str());
  }
  out.Close(problems);
  // The result counts every hit found, whether or not it was written.
  return Status(concordance.TotalHits() > 0, problems);
}

// Hits come as they are found (nothing kept), gathered by text with the
// texts' lengths in words.
int RunPlot(const TOptions& options) {
  My_types::SetCurrentTool(My_types_mini::tt_kwicer);
  TProblems problems;
  const std::vector<TInputFile> inputs = Inputs(options, problems);
  if (!OutputsApartFromInputs(options, inputs, problems)) return kError;
  TProgress progress(options.progress, int64_t(inputs.size()), TotalBytes(inputs));
  progress.Install();
  Concordance::TConcordanceOptions scan;
  scan.search = options.search;
  scan.context_words = options.context_words;
  scan.exclusion_words = options.exclusion_words;
  scan.horizon_left = options.horizon_left;
  scan.horizon_right = options.horizon_right;
  scan.case_sensitive = options.case_sensitive;
  scan.corpus = options.corpus;
  Concordance::TConcordance concordance(scan, inputs, problems.sink());
  std::string error;
  if (!concordance.Prepare(error)) {
    std::fprintf(stderr, "vt7: %s\n", error.c_str());
    return kError;
  }
  // One bucket per input text, filled in the order the scan reports hits.
  TPlotHits hits(inputs.size());
  Concordance::THitSink sink;
  sink.hit = [&](const THit& hit, const THitTexts& texts) { hits.Write(hit, texts); };
  sink.around = [&](const TInputFile& input, const TTextReader& reader, bool starting) {
    starting ? progress.StartText(input, &reader) : progress.EndText(input);
  };
  progress.SetEngine(concordance.Engine());
  concordance.Run(sink);
  progress.SetEngine(nullptr);
  progress.Finish();
  // Unlike concord, a stopped plot writes nothing.
  if (StopRequested()) return kStopped;
  std::vector<TPlotText> texts(inputs.size());
  const std::vector<int64_t>& words = concordance.Totals().text_words;
  for (size_t i = 0; i < inputs.size(); ++i) {
    texts[i].name = inputs[i].name;
    // A text with no entry in the totals gets 0 words.
    texts[i].words = i < words.size() ? words[i] : 0;
    texts[i].hits = std::move(hits.Hits()[i]);
  }
  const TPlotSettings settings{options.format, options.plot_order, options.style, options.search,
                               options.out_file};
  std::vector<std::u16string> written;
  std::u16string problem;
  // The plot writes its own files from out_file in the settings, so no TOutput is opened here.
  if (!WritePlot(std::move(texts), settings, written, problem)) problems.sink().error(problem);
  for (const std::u16string& file : written)
    std::fprintf(stderr, "vt7: wrote %s\n", Platform::ToUtf8(file).c_str());
  return Status(concordance.TotalHits() > 0, problems);
}

int RunShow(const TOptions& options) {
  TProblems problems;
  TSavedConcordance saved;
  std::u16string problem;
  // The saved file is loaded before the clash check, which then treats it as the input, so --out
  // naming the saved file itself is refused.
  if (!LoadConcordance(options.arguments.front(), saved, problem)) {
    problems.sink().error(problem);
    return kError;
  }
  TInputFile saved_file;
  saved_file.name = options.arguments.front();
  saved_file.path = Platform::ToUtf8(saved_file.name);
  if (!OutputsApartFromInputs(options, {saved_file}, problems)) return kError;
  TOutput out;
  if (!out.Open(options, problems)) return kError;
  TOutputInfo info = InfoFor(options, out);
  info.search_line = saved.search_line;
  info.file_names = saved.file_names;
  for (int32_t k = 0; k < saved.words->Count(); ++k)
    info.search_words.push_back(saved.words->GetSWR(k).typed_in_text);
  std::unique_ptr<THitWriter> writer =
      MakeHitWriter(options.format, info, out.get(), options.out_file);
  const TStopCheck stage;
  if (options.sort_keys.empty()) {
    for (size_t i = 0; i < saved.hits.size() && !stage.Stopped(); ++i)
      writer->Write(saved.hits[i], saved.texts);
  } else {
    // Re-sorted on keys taken from the saved texts.
    THitTexts texts;
    // A fresh text store for the copies; the pieces are read from saved.texts, a separate object,
    // so appending here never moves them.
    THitList sorted(texts, options.sort_keys);
    // Each hit is copied, so saved.hits stays as loaded.
    for (THit hit : saved.hits) {
      const std::string_view pieces[3] = {saved.texts.Left(hit), saved.texts.HitText(hit),
                                          saved.texts.Right(hit)};
      // The left context, hit and right context are appended in a row, and text_at takes what
      // Append returns for the left piece; the sort keys are then rebuilt from those texts with
      // the corpus case rules.
      hit.text_at = texts.Append(pieces[0]);
      texts.Append(pieces[1]);
      texts.Append(pieces[2]);
      AppendKeysFromTexts(hit, texts, options.sort_keys, options.corpus.lcid);
      sorted.Add(std::make_unique<THitHolder>(hit));
    }
    if (sorted.SortOnKeys([&] { return stage.Stopped(); }))
      WriteHits(*writer, sorted, texts, stage);
  }
  FinishWriter(*writer, problems);
  for (const std::u16string& file : writer->FilesWritten())
    std::fprintf(stderr, "vt7: wrote %s\n", Platform::ToUtf8(file).c_str());
  out.Close(problems);
  // The status depends on the saved hits, not on how many were written before a stop.
  return Status(!saved.hits.empty(), problems);
}

int RunFiles(const TOptions& options) {
  My_types::SetCurrentTool(My_types_mini::tt_file_tools);
  TProblems problems;
  const std::vector<TInputFile> inputs = Inputs(options, problems);
  if (!OutputsApartFromInputs(options, inputs, problems)) return kError;
  TOutput out;
  if (!out.Open(options, problems)) return kError;
  WriteFileList(out.get(), inputs);
  out.Close(problems);
  // Something counts as found when the paths chose any input.
  return Status(!inputs.empty(), problems);
}

int RunDecode(const TOptions& options) {
  TProblems problems;
  const std::vector<TInputFile> inputs = Inputs(options, problems);
  if (!OutputsApartFromInputs(options, inputs, problems)) return kError;
  TOutput out;
  if (!out.Open(options, problems)) return kError;
  const bool decoded = WriteDecodeFloor(inputs, options.corpus, problems.sink(), out.get());
  out.Close(problems);
  return Status(decoded, problems);
}

int RunLists(const TOptions& options) {
  // Sentence lists take the lister's tool tag, like word lists.
  My_types::SetCurrentTool(options.command == TCommand::kNgrams ? My_types_mini::tt_ngrammer
                                                                : My_types_mini::tt_lister);
  TProblems problems;
  const std::vector<TInputFile> inputs = Inputs(options, problems);
  if (!OutputsApartFromInputs(options, inputs, problems)) return kError;
  TOutput out;
  if (!out.Open(options, problems)) return kError;
  TProgress progress(options.progress, int64_t(inputs.size()), TotalBytes(inputs));
  progress.Install();
  bool found = false;
  // With --partial the counts are saved for a later merge instead of being written as a list.
  if (!options.partial_file.empty()) {
    int64_t texts = 0;
    Word_lists::TCountedList counted =
        CountWordList(options, inputs, problems.sink(), &progress, texts);
    found = !counted.frequencies.empty();
    std::vector<std::u16string> names;
    for (const TInputFile& input : inputs) names.push_back(input.name);
    SavePartialResult(options, ListPartial(options, names, std::move(counted), texts), problems);
  } else if (options.command == TCommand::kSentences)
    found = WriteSentences(options, inputs, problems.sink(), &progress, out.get());
  else
    found = WriteWordList(options, inputs, problems.sink(), &progress, out.get());
  progress.Finish();
  // Flushed here so that a failed write to standard output, which Close does not check, is
  // reported; after a stop the failure is left unreported.
  if (std::fflush(out.get()) != 0 && !StopRequested())
    problems.sink().error(u"cannot write the output");
  out.Close(problems);
  return Status(found, problems);
}

// Writes merged concordance hits as concord writes kept hits: sorted on
// the shards' keys, then saved when asked.
void WriteMergedHits(const TOptions& run, const TPartial& merged, const TOutput& out,
                     TProblems& problems) {
  // The concordance is built only to prepare the search, whose words SaveConcordance needs.
  const std::vector<TInputFile> no_inputs;  // the texts were read by the shards
  Concordance::TConcordance concordance(ScanOptionsOf(run), no_inputs, problems.sink());
  std::string error;
  if (!concordance.Prepare(error)) {
    problems.sink().error(Platform::FromUtf8(error));
    return;
  }
  TOutputInfo info = InfoFor(run, out);
  info.file_names = merged.file_names;
  info.search_words = merged.search_words;
  std::unique_ptr<THitWriter> writer = MakeHitWriter(run.format, info, out.get(), run.out_file);
  // The merged text store serves as the store of the kept hits.
  THitList kept(merged.texts, run.sort_keys);
  for (const THit& hit : merged.hits) kept.Add(std::make_unique<THitHolder>(hit));
  const TStopCheck stage;
  if (kept.SortOnKeys([&] { return stage.Stopped(); }))
    WriteHits(*writer, kept, merged.texts, stage);
  if (!run.save_file.empty() && !stage.Stopped()) {
    std::u16string problem;
    if (!SaveConcordance(run.save_file, run.search, concordance.SearchWords(), info.file_names,
                         kept, merged.texts, problem))
      problems.sink().error(problem);
  }
  FinishWriter(*writer, problems);
  for (const std::u16string& file : writer->FilesWritten())
    std::fprintf(stderr, "vt7: wrote %s\n", Platform::ToUtf8(file).c_str());
}

// Partial results merged, then written as the command that saved them
// writes over all their texts; the output options are this command's.
int RunMerge(const TOptions& options) {
  TProblems problems;
  TPartialMerger merger;
  for (const std::u16string& name : options.arguments) {
    TPartial part;
    std::u16string problem;
    // Any load or merge failure ends the run before anything is written.
    if (!LoadPartial(name, part, problem) || !merger.Add(std::move(part), name, problem)) {
      problems.sink().error(problem + u"; nothing written");
      return kError;
    }
  }
  const TPartial& merged = merger.Result();
  // The search and counting settings come from the shards; only the output options below are taken
  // from this command line.
  TOptions run;
  std::string error;
  if (!OptionsFromSettings(merged.settings, run, error)) {
    problems.sink().error(options.arguments.front() + u": damaged settings: " +
                          Platform::FromUtf8(error));
    return kError;
  }
  run.format = options.format;
  run.out_file = options.out_file;
  run.save_file = options.save_file;
  run.partial_file = options.partial_file;
  run.filename_width = options.filename_width;
  run.colour = options.colour;
  const bool lists = merged.kind == TPartialKind::kList;
  // Lists can only be text or tsv, and --save needs a hits partial.
  if ((lists && run.format != TFormat::kText && run.format != TFormat::kTsv) ||
      (!run.save_file.empty() && merged.kind != TPartialKind::kHits)) {
    problems.sink().error(lists ? u"--format: lists are written as text or tsv"
                                : u"--save: counts are no concordance to save");
    return kError;
  }
  // Found means any list frequency for a list, or any positive count among the merged counts.
  bool found = lists && !merged.list.frequencies.empty();
  for (const auto& count : merged.counts) found = found || count.second > 0;
  // With --partial again, the merged result is saved as a new partial, so merges can be done in
  // stages.
  if (!run.partial_file.empty()) {
    SavePartialResult(run, merged, problems);
    return Status(found, problems);
  }
  std::vector<TInputFile> partials;
  // The partial files stand in as inputs for the clash check.
  for (const std::u16string& name : options.arguments)
    partials.push_back({.name = name, .path = Platform::ToUtf8(name)});
  if (!OutputsApartFromInputs(run, partials, problems)) return kError;
  TOutput out;
  if (!out.Open(run, problems)) return kError;
  if (lists) {
    found = WriteCountedList(run, merged.list, merged.totals.texts, out.get());
  } else {
    if (merged.kind == TPartialKind::kCounts) {
      WriteCounts(out.get(), merged.counts);
      SayTotals(merged.totals);
    } else {
      WriteMergedHits(run, merged, out, problems);
    }
  }
  if (std::fflush(out.get()) != 0 && !StopRequested())
    problems.sink().error(u"cannot write the output");
  out.Close(problems);
  return Status(found, problems);
}

// The catalogue, one entry a line, with the characters that would break
// the line or the columns escaped.
int RunMessages() {
  using namespace Message_catalogue;
  // Escaping works on UTF-8 bytes: bytes of multibyte characters pass unchanged. Backslash is
  // escaped too, so a real tab becomes \t while a literal backslash then t becomes \\t.
  for (int32_t i = 0; i < EntryCount(); ++i) {
    std::string text;
    for (const char c : Platform::ToUtf8(LoadResString({i}))) {
      switch (c) {
        case '\\':
          text += "\\\\";
          break;
        case '\t':
          text += "\\t";
          break;
        case '\r':
          text += "\\r";
          break;
        case '\n':
          text += "\\n";
          break;
        default:
          text += c;
      }
    }
    // Three tab-separated columns: the unit, the exported name and the escaped text.
    std::printf("%s\t%s\t%s\n", std::string(UnitOf({i})).c_str(),
                std::string(ExportedNameOf({i})).c_str(), text.c_str());
  }
  // A failed flush of standard output gives the error status.
  return std::fflush(stdout) == 0 ? kFound : kError;
}

int Main(int argc, char** argv) {
  // Messages follow the user's language; numbers and the rest keep the
  // C locale.
  std::setlocale(LC_MESSAGES, "");
  My_types::SetCurrentTool();
  // Stop signals are installed before anything is parsed or read.
  InstallStopSignals();
  TOptions options;
  std::string error;
  if (!ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "vt7: %s\n", error.c_str());
    return kError;
  }
  // Resolved once here, so every command and InfoFor see a positive width.
  if (options.width == 0) options.width = TerminalColumns();
  if (options.command == TCommand::kVersion) {
    std::fputs(VersionText().c_str(), stdout);
    return kFound;
  }
  // A bare invocation gets the general help on standard error with the error status, unlike an
  // explicit help request.
  if (options.bare) {
    std::fputs(HelpText().c_str(), stderr);
    return kError;
  }
  if (options.command == TCommand::kHelp || options.help) {
    std::fputs((options.help ? CommandHelpText(options.command) : HelpText()).c_str(), stdout);
    return kFound;
  }
  int status = kError;
  switch (options.command) {
    case TCommand::kConcord:
      status = RunConcord(options);
      break;
    case TCommand::kShow:
      status = RunShow(options);
      break;
    case TCommand::kPlot:
      status = RunPlot(options);
      break;
    case TCommand::kFiles:
      status = RunFiles(options);
      break;
    case TCommand::kDecode:
      status = RunDecode(options);
      break;
    // The clash check is run here with the named text as the only input; its TProblems only prints
    // messages.
    case TCommand::kHighlight: {
      TProblems problems;
      TInputFile text;
      text.name = options.arguments.front();
      text.path = Platform::ToUtf8(text.name);
      status = OutputsApartFromInputs(options, {text}, problems) ? RunHighlight(options) : kError;
      break;
    }
    case TCommand::kMessages:
      status = RunMessages();
      break;
    case TCommand::kMerge:
      status = RunMerge(options);
      break;
    // The word, n-gram and sentence lists.
    default:
      status = RunLists(options);
      break;
  }
  // Printed after any command, so a stopped run always says that its output is partial.
  if (StopRequested()) std::fputs("vt7: stopped: the output is partial\n", stderr);
  return status;
}

}  // namespace
}  // namespace vt7

int main(int argc, char** argv) { return vt7::Main(argc, argv); }

// Fontconfig keeps its configuration for the life of the process; leak
// checkers are told so, and keep quiet about it, since tests read what
// vt7 writes to standard error.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Keeps the summary of suppressed leaks off standard error.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
