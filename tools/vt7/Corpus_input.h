// The texts of a run: choosing them from the paths the user gave (files,
// folders walked with the directory walk, zip archives whose members count
// as files, "-" for standard input) and reading each, one at a time, into
// segmented chunks of UTF-16 text with their type arrays.
//
// A text is read in pieces into buffers that are kept from text to text,
// decoded and segmented as it arrives, and handed on in chunks of about
// kChunkUnits units that end only where a paragraph or sentence begins, so
// that no hit, word or count is cut in two. Memory grows with the longest
// stretch without such a place, never with the corpus.
//
// Plain texts may be read on a thread of their own, a few chunks ahead of
// the thread that takes them (ReadInputs). That thread touches nothing of
// the library's process-wide state but the stop request; the engine, the
// yield hook, progress and problem reports stay with the calling thread,
// and HTML and .docx texts, whose text the library extracts, are read
// there too.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Text_decoding.h"
#include "search/Text_segmenting.h"

namespace vt7 {

using Text_segmenting::kMarkupType;
using Text_segmenting::TParagraphRule;
using Text_segmenting::TSegmentedText;
using Text_segmenting::TSegmenter;
using Text_segmenting::TSegmentOptions;

// HTML (.htm, .html, .xhtml) and XML (.xml) texts are marked up: their
// tags are no words.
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

struct TCorpusOptions {
  std::u16string file_masks = u"*.txt;*.htm;*.html;*.xml;*.docx";
  std::u16string zip_masks = u"*.txt;*.htm;*.html;*.xml;*.docx";
  std::u16string excluded_folders;
  std::u16string excluded_extensions;
  bool subfolders = true;
  bool zips = true;        // read zip archives met in folders
  uint32_t code_page = 0;  // forced for 8-bit texts (0: by detection)
  uint32_t lcid = 0x0409;  // the texts' language
  bool normalise = true;   // texts in normalisation form C
  TSegmentOptions segments;
  // false: no segment markers are planted, only markup is typed, and a
  // chunk may end before any unit that is no part of a word; for readers
  // that want the words alone.
  bool markers = true;
  int32_t jobs = 2;  // 1: texts read on the thread that takes their chunks
};

// Problems go to the caller as they happen; an error makes the run end
// with status 2, a warning does not.
struct TProblemSink {
  std::function<void(const std::u16string& message)> warning;
  std::function<void(const std::u16string& message)> error;
};

// The texts named by paths, in order: folders walked, archives opened.
std::vector<TInputFile> ChooseInputs(const std::vector<std::u16string>& paths,
                                     const TCorpusOptions& options, const TProblemSink& problems);
// The texts of a folder (and, unless the options say not, its subfolders),
// archives' members included, appended to inputs.
void AddFolder(const std::u16string& shown, const TCorpusOptions& options,
               const TProblemSink& problems, std::vector<TInputFile>& inputs);
// The members of an archive that match the archive masks; members whose
// names reach outside the archive's folder are skipped with a warning.
void AddArchiveMembers(const std::u16string& shown, const TCorpusOptions& options,
                       const TProblemSink& problems, std::vector<TInputFile>& inputs);
// The kind of text a file name tells.
TTextKind KindOf(std::u16string_view name);
// A time as days since 30 December 1899, local time.
double DaysOf(std::time_t t);

// The sample corpus shipped with the program.
std::u16string SampleCorpusFolder();

// One chunk of a text. Units [0, size) of text->buffer, with padding entries
// after them for the finder; offsets are in units of the text as read.
struct TTextChunk {
  const TInputFile* file = nullptr;
  int32_t file_index = 0;
  TSegmentedText* text = nullptr;
  size_t size = 0;
  int64_t base_offset = 0;  // offset of the chunk's first unit that was read
  bool first = false;
  bool last = false;
  Search_engines::TTagsFoundArray markers;

  const char16_t* units() const { return text->buffer.units(); }
  uint16_t* types() const { return text->buffer.types(); }
  // The offset in the text as read of chunk position p.
  int64_t OriginalOffset(size_t p) const { return base_offset + int64_t(text->OriginalOffset(p)); }
  bool IsInserted(size_t p) const;
};

using TChunkHandler = std::function<void(const TTextChunk& chunk)>;

// Chunks on their way from a reading thread to the one that takes them.
class TChunkQueue {
 public:
  virtual ~TChunkQueue() = default;
  // An empty text buffer; waits while too many chunks are on their way.
  virtual std::unique_ptr<TSegmentedText> Spare() = 0;
  // Requires: chunk.text == text.get().
  virtual void Push(const TTextChunk& chunk, std::unique_ptr<TSegmentedText> text) = 0;
  // Whether the taking thread wants no more.
  virtual bool Cancelled() const = 0;
};

class TTextReader {
 public:
  explicit TTextReader(const TCorpusOptions& options);
  ~TTextReader();

  // Reads one text and hands its chunks to handle, the last one (which may
  // be empty) marked. False, with the reason in `problem`, when the text
  // could not be read; `skipped` tells a text left alone on purpose
  // (binary), which is a warning rather than an error. Stops early,
  // returning true, when the stop request is set.
  bool Read(const TInputFile& file, int32_t file_index, const TChunkHandler& handle,
            std::u16string& problem, bool& skipped);

  // What a text read went through without failing (ill-formed bytes),
  // for a warning; empty when nothing. Set by Read.
  const std::u16string& warning() const { return warning_; }

  // Chunks go to queue, and Read's handler is not called; the reader runs
  // on a thread of its own and leaves the yield hook alone.
  void SendTo(TChunkQueue* queue) { queue_ = queue; }
  // Whether reading is to stop: the stop request, or the queue cancelled.
  bool Halted() const;

  // Progress: bytes read of the current text (read from any thread).
  int64_t bytes_read() const { return bytes_read_.load(std::memory_order_relaxed); }

  static constexpr size_t kChunkUnits = size_t(1) << 20;
  static constexpr size_t kReadBytes = size_t(1) << 15;

 private:
  bool ReadPlainFile(const TInputFile& file, std::u16string& problem, bool& skipped);
  bool ReadWhole(const TInputFile& file, std::string& bytes, std::u16string& problem);
  bool ReadDocx(const TInputFile& file, std::u16string& text, std::u16string& problem);
  void NoteBadBytes(const TDecoder& decoder);
  // Decodes and segments a piece of bytes; the encoding is chosen on the
  // first piece. False for a binary text.
  bool TakeBytes(std::string_view bytes, bool at_end);
  // Where decoded units go: waiting for the segmenter, or straight into
  // the text when no markers are planted.
  TUnitBuffer& Decoded() { return options_.markers ? decoded_ : text_.buffer; }
  void TakeUnits(bool at_end);
  void TakeText(const std::u16string& text);
  void EmitChunks(bool at_end);
  // Hands on units [0, size) of the text; the rest goes on in another
  // buffer.
  void Emit(size_t size, bool last);

  TCorpusOptions options_;
  TSegmenter segmenter_;
  TSegmentedText text_;
  TUnitBuffer decoded_;  // decoded units the segmenter has not taken yet
  size_t typed_ = 0;     // without markers: units of text_ whose markup is decided
  std::string raw_;
  std::unique_ptr<TDecoder> decoder_;
  std::u16string warning_;
  // The text being read.
  const TInputFile* file_ = nullptr;
  int32_t file_index_ = 0;
  const TChunkHandler* handle_ = nullptr;
  int64_t base_offset_ = 0;
  bool first_chunk_ = true;
  std::atomic<int64_t> bytes_read_{0};
  TChunkQueue* queue_ = nullptr;
  std::unique_ptr<TSegmentedText> spare_;  // the next buffer, without a queue
};

// Called before (starting) and after each text, with the reader whose
// bytes_read() tells how far it is.
using TAroundText =
    std::function<void(const TInputFile& file, const TTextReader& reader, bool starting)>;

// Reads every input in turn until the stop request, reporting those that
// cannot be read; around(...) before and after each text. With
// options.jobs > 1 plain texts are read on a second thread, a few chunks
// ahead; handle, around and the problem reports still run on the calling
// thread, in the same order as with one job. The number of texts read.
int64_t ReadInputs(const std::vector<TInputFile>& inputs, const TCorpusOptions& options,
                   const TChunkHandler& handle, const TProblemSink& problems,
                   const TAroundText& around);

}  // namespace vt7
