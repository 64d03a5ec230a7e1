// Reading the texts Corpus_input chose, one at a time, into segmented
// chunks of UTF-16 text with their type arrays, ready for the search
// engine (Search_engines) or the word tables (Word_lists).
//
// A text is read in pieces into buffers that are kept from text to text,
// decoded (Text_decoding: its encoding chosen from its first bytes) and
// segmented (Text_segmenting: sentence, paragraph, heading and section
// markers planted) as it arrives, and handed on in chunks of about
// kChunkUnits units that end where a paragraph or sentence begins, so
// that no hit, word or count is cut in two; a stretch of more than
// Text_segmenting::kLongestUncutStretch units without such a place is cut
// between two words (a phrase across that place is not found). Memory
// grows with neither the texts nor the corpus. HTML, XML, .docx
// texts and archive members are read whole (at most 512 MB) and their text
// extracted first; standard input is read like a file.
//
// A chunk and its buffers belong to the reader: they are valid during the
// handler's call only. Problems are reported, never raised: a text that
// cannot be read is an error, a binary one a warning, and reading goes on
// with the next text.
//
// Threads: with TCorpusOptions::jobs > 1 plain texts are read on a thread
// of their own, a few chunks ahead of the calling thread (ReadInputs). That
// thread touches nothing of the library's process-wide state but the stop
// request; the handler, the yield hook, the callbacks around each text and
// the problem reports run on the calling thread, in the same order as with
// one job; HTML, XML and .docx texts, whose text the library extracts,
// are read there too. SIGINT and SIGTERM go to the reading thread while it
// runs, so that a read waiting on a pipe ends at a stop. ReadInputsAtOnce
// reads and works on several texts at once (below).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/Corpus_input.h"
#include "search/Text_segmenting.h"
#include "text/Text_decoding.h"

namespace Corpus_reading {

using Corpus_input::TCorpusOptions;
using Corpus_input::TInputFile;
using Corpus_input::TProblemSink;
using Text_segmenting::TSegmentedText;
using Unit_buffer::TUnitBuffer;

// One chunk of a text. Units [0, size) of text->buffer, with padding entries
// after them for the finder; offsets are in units of the text as read.
struct TTextChunk {
  const TInputFile* file = nullptr;
  int32_t file_index = 0;  // in the inputs given to ReadInputs
  TSegmentedText* text = nullptr;
  size_t size = 0;
  int64_t base_offset = 0;  // offset of the chunk's first unit that was read
  bool first = false;
  bool last = false;
  Search_engines::TTagsFoundArray markers;  // planted in this chunk, by code

  const char16_t* units() const { return text->buffer.units(); }
  uint16_t* types() const { return text->buffer.types(); }
  // The offset in the text as read of chunk position p.
  int64_t OriginalOffset(size_t p) const { return base_offset + int64_t(text->OriginalOffset(p)); }
  // Whether the unit at p was inserted (a marker, or the text's first line break).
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

// Reads one text at a time; kept from text to text for its buffers.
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

  static constexpr size_t kChunkUnits = size_t(1) << 17;
  static constexpr size_t kReadBytes = size_t(1) << 15;

 private:
  bool ReadPlainFile(const TInputFile& file, std::u16string& problem, bool& skipped);
  bool ReadWhole(const TInputFile& file, std::string& bytes, std::u16string& problem);
  bool ReadDocx(const TInputFile& file, std::u16string& text, std::u16string& problem);
  void NoteBadBytes(const Text_decoding::TDecoder& decoder);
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
  Text_segmenting::TSegmenter segmenter_;
  TSegmentedText text_;
  TUnitBuffer decoded_;  // decoded units the segmenter has not taken yet
  size_t typed_ = 0;     // without markers: units of text_ whose markup is decided
  std::string raw_;
  std::unique_ptr<Text_decoding::TDecoder> decoder_;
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
// cannot be read; around(...) (may be empty) before and after each text.
// With options.jobs > 1 plain texts are read on a second thread, a few
// chunks ahead. The number of texts read.
int64_t ReadInputs(const std::vector<TInputFile>& inputs, const TCorpusOptions& options,
                   const TChunkHandler& handle, const TProblemSink& problems,
                   const TAroundText& around);

// Reports what became of a text as ReadInputs does, for callers that read
// texts with TTextReader themselves: the warning, then the problem (an
// error, or a warning when skipped). Whether the text was read.
bool Report(const TInputFile& input, bool read, bool skipped, const std::u16string& problem,
            const std::u16string& warning, const TProblemSink& problems);

// Texts read and worked on by several threads at once, each text wholly
// by one thread, and what each chunk gave taken on the calling thread in
// corpus order.
//
// `jobs` worker threads (numbers 1 to jobs) each claim the next text, read
// it with a reader of their own and call work(worker, chunk) for each of
// its chunks; the outcome waits until every earlier text has been taken,
// then take(outcome) runs on the calling thread, with around(...) and the
// problem reports, in the order one thread gives them. Texts that are not
// plain regular files (HTML, XML, .docx, archive members, pipes, standard
// input) are read on the calling thread (number 0) when their turn comes:
// the library extracts their text there, and a read that waits on a
// writer is where the stop signals go (they are blocked on the workers).
// Outcomes of texts after the one being taken wait in memory, up to
// kAheadBytes of TOutcome::Bytes(); past that their workers wait. Workers
// leave the yield hook alone; the calling thread yields while it waits.
// An exception in a worker is raised again on the calling thread where
// its text stands. At most one call of work runs at a time for one number.
class TOutcome {
 public:
  virtual ~TOutcome() = default;
  virtual size_t Bytes() const = 0;  // memory held
};
using TChunkWork =
    std::function<std::unique_ptr<TOutcome>(int32_t worker, const TTextChunk& chunk)>;
using TOutcomeTake = std::function<void(TOutcome& outcome)>;
inline constexpr size_t kAheadBytes = size_t(32) << 20;

// The number of texts read. Requires: jobs >= 1.
int64_t ReadInputsAtOnce(const std::vector<TInputFile>& inputs, const TCorpusOptions& options,
                         int32_t jobs, const TChunkWork& work, const TOutcomeTake& take,
                         const TProblemSink& problems, const TAroundText& around);

// Texts of marked-up pages, as the reader takes them.
// An HTML page: scripts and styles dropped, block ends made line breaks,
// tags removed, the common entities decoded.
std::u16string HtmlText(const std::u16string& page);
// An XML document: each tag a space but the heading and section tags, which
// stay for the segmenter; the predefined entities decoded.
std::u16string XmlText(const std::u16string& page);

}  // namespace Corpus_reading
