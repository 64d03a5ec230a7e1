/*
 * Reads the chosen inputs and turns each into chunks of segmented text for a handler. A
 * TTextReader streams plain files piece by piece and reads archive members, HTML, XML and .docx
 * whole. It decodes the bytes, feeds the units to the segmenter in text_, and cuts a chunk once
 * the buffer is large enough and the segmenter offers a cut. ReadInputs reads on the calling
 * thread, or with jobs above 1 lets TReadAhead read plain texts on a second thread.
 * ReadInputsAtOnce lets several workers read and work texts at once, while the calling thread
 * takes their outcomes in input order.
 */
#include "files/Corpus_reading.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>

#include "environment/Mykpsmall.h"
#include "platform/Archive.h"
#include "platform/Case_mapping.h"
#include "platform/Character_types.h"
#include "platform/Code_pages.h"
#include "platform/Exception.h"
#include "platform/Number_conversions.h"
#include "platform/Unicode_strings.h"
#include "text/My_string_functions_docx.h"
#include "text/My_string_functions_encodings.h"
#include "text/My_string_functions_markup.h"

namespace Corpus_reading {

namespace {

using Corpus_input::TTextKind;
using Text_decoding::DetectEncoding;
using Text_decoding::TDecoder;
using Text_decoding::TEncodingChoice;

// The cap on a text read into memory whole, by ReadWhole or by archive extraction: 512 << 20 is
// 536,870,912 bytes, the "512 MB" of the messages below.
constexpr int64_t kMaxWholeText = int64_t{512} << 20;  // archive members, HTML, code pages

std::u16string Utf16(const std::string& s) { return Platform::FromUtf8(s); }

std::u16string SystemError(int error) { return Utf16(std::strerror(error)); }

}  // namespace

// Marked-up pages.

namespace {

// What an HTML tag at `at` stands for in the text: a line break after a
// block, white space between table cells (whose words would otherwise run
// together), or nothing.
std::u16string_view BreakBeforeTag(const std::u16string& lower, size_t at) {
  // Prefix comparisons, so "<br>", "<br/>" and "<br class=x>" all match; `lower` must be
  // index-aligned with the page, since HtmlText tests both with the same offsets.
  for (std::u16string_view tag : {u"<br", u"<hr", u"</h1", u"</h2", u"</h3", u"</h4", u"</h5",
                                  u"</h6", u"</li", u"</tr", u"</title"})
    if (lower.compare(at, tag.size(), tag) == 0) return u"\r\n";
  // Cell ends get a tab rather than a line break, so a row's cells stay on one line.
  for (std::u16string_view tag : {u"</td", u"</th"})
    if (lower.compare(at, tag.size(), tag) == 0) return u"\t";
  return {};
}

}  // namespace

// Builds the text in two passes. The first walk drops script and style blocks whole and plants
// breaks in front of tags. The second step removes the tags and decodes entities. For example,
// "<td>a</td><td>b</td>" becomes "<td>a\t</td><td>b\t</td>" after the walk, and once the tags are
// gone the cells' words no longer run together.
std::u16string HtmlText(const std::u16string& page) {
  std::u16string text;
  text.reserve(page.size());
  const std::u16string lower = Platform::ToLower(page);
  size_t i = 0;
  while (i < page.size()) {
    bool dropped = false;
    for (std::u16string_view block :
         {std::u16string_view(u"script"), std::u16string_view(u"style")}) {
      // A block runs from its opening tag to the '>' after its closing tag; with no closing tag,
      // the rest of the page is dropped.
      if (page[i] == u'<' && lower.compare(i + 1, block.size(), block) == 0) {
        const size_t end = lower.find(u"</" + std::u16string(block), i);
        const size_t close = end == std::u16string::npos ? end : lower.find(u'>', end);
        i = close == std::u16string::npos ? page.size() : close + 1;
        dropped = true;
        break;
      }
    }
    if (dropped) continue;
    // The break goes in front of the '<', so it survives once the tag itself is removed.
    if (page[i] == u'<') text += BreakBeforeTag(lower, i);
    text.push_back(page[i++]);
  }
  text = My_string_functions::WithoutMarkup(My_string_functions::ParaDivHeadingEndToCRLF(text),
                                            u'<', u'>', 4096);
  // Entities are decoded only after markup removal: decoded first, "&lt;b&gt;" would turn into a
  // "<b>" tag and be stripped as markup.
  return My_string_functions::DecodedEntities(text, true);
}

namespace {

// Whether a whole tag, in lower case, is one of those that mark headings
// and sections, which the segmenter reads.
bool IsSegmentTag(std::u16string_view lower_tag) {
  // The whole tag always ends in '>', so a size of 9 means exactly "<section>". Otherwise the unit
  // after "<section" must be a space, '>' or a control character: "<section id=a>" is kept, while
  // "<sections>" is not.
  for (std::u16string_view kept : {u"<head>", u"</head>", u"</section>"})
    if (lower_tag == kept) return true;
  return lower_tag.starts_with(u"<section") && (lower_tag.size() == 9 || lower_tag[8] == u' ' ||
                                                lower_tag[8] == u'>' || lower_tag[8] < u' ');
}

}  // namespace

// Replaces each tag by a single space, or keeps it verbatim when the segmenter reads it, and
// decodes the entities between tags. For example, "a<b>c" gives "a c", and "x<head>y" keeps its
// "<head>". A '<' with no '>' after it, or one whose tag runs past 4096 units, is kept as text,
// and the scan resumes just after it.
std::u16string XmlText(const std::u16string& page) {
  constexpr size_t kLongestTag = 4096;
  std::u16string text;
  text.reserve(page.size());
  size_t i = 0;
  while (i < page.size()) {
    const size_t open = page.find(u'<', i);
    const size_t close = open == std::u16string::npos ? open : page.find(u'>', open);
    // open == npos also gives close == npos, so the rest of the page is decoded as plain text and
    // the loop ends.
    if (close == std::u16string::npos || close - open > kLongestTag) {
      const size_t end = open == std::u16string::npos ? page.size() : open + 1;
      text += My_string_functions::DecodedEntities(std::u16string_view(page).substr(i, end - i));
      i = end;
      continue;
    }
    text += My_string_functions::DecodedEntities(std::u16string_view(page).substr(i, open - i));
    const std::u16string_view tag = std::u16string_view(page).substr(open, close + 1 - open);
    // Tags are compared in lower case, so "<HEAD>" is kept too.
    if (IsSegmentTag(Platform::ToLower(tag)))
      text += tag;
    else
      text.push_back(u' ');
    i = close + 1;
  }
  return text;
}

// TTextChunk.

bool TTextChunk::IsInserted(size_t p) const {
  // A binary search, so `inserted` must hold the positions of the planted units in ascending
  // order.
  const auto& ins = text->inserted;
  return std::binary_search(ins.begin(), ins.end(), uint32_t(p));
}

// TTextReader.

TTextReader::TTextReader(const TCorpusOptions& options)
    : options_(options), segmenter_(options.segments) {}

TTextReader::~TTextReader() = default;

// True on a stop request, or once a read-ahead queue was cancelled by its owner's destructor;
// reads and waits poll this to end early.
bool TTextReader::Halted() const {
  return Mykpsmall::StopRequested() || (queue_ != nullptr && queue_->Cancelled());
}

// Resets every per-text field first, because one reader is reused for text after text. Returns
// whether the text was read; on failure, `problem` says why, and `skipped` marks a text left alone
// (a binary one) rather than an error.
bool TTextReader::Read(const TInputFile& file, int32_t file_index, const TChunkHandler& handle,
                       std::u16string& problem, bool& skipped) {
  file_ = &file;
  file_index_ = file_index;
  handle_ = &handle;
  base_offset_ = 0;
  first_chunk_ = true;
  bytes_read_ = 0;
  skipped = false;
  warning_.clear();
  decoder_.reset();
  decoded_.Clear();
  segmenter_.Start(text_);
  typed_ = text_.buffer.size();

  // Plain files and standard input are streamed. decoder_ stays null when the open failed or the
  // read halted before any piece, so it is tested before its warning is taken.
  if (file.kind == TTextKind::kPlain && file.member < 0) {
    const bool read = ReadPlainFile(file, problem, skipped);
    if (decoder_ != nullptr) NoteBadBytes(*decoder_);
    return read;
  }

  if (file.kind == TTextKind::kDocx) {
    std::u16string text;
    if (!ReadDocx(file, text, problem)) return false;
    TakeText(text);
    EmitChunks(true);
    return true;
  }
  std::string bytes;
  if (!ReadWhole(file, bytes, problem)) return false;
  bytes_read_ = int64_t(bytes.size());
  // A plain archive member is decoded in one call marked as the end, so TakeBytes has built
  // decoder_ whenever it returns true.
  if (file.kind == TTextKind::kPlain) {
    if (!TakeBytes(bytes, true)) {
      skipped = true;
      problem = u"binary file skipped";
      return false;
    }
    NoteBadBytes(*decoder_);
    EmitChunks(true);
    return true;
  }
  // HTML and XML: decoded whole, then their text.
  const TEncodingChoice choice =
      DetectEncoding(bytes, options_.code_page, Platform::AnsiCodePageOfLcid(options_.lcid));
  if (choice.binary) {
    skipped = true;
    problem = u"binary file skipped";
    return false;
  }
  TDecoder decoder(choice, options_.normalise);
  TUnitBuffer units;
  decoder.Decode(std::string_view(bytes).substr(choice.bom_size), true, units);
  NoteBadBytes(decoder);
  // HtmlText and XmlText scan the whole page for tags, so the page is decoded in full before
  // either runs.
  const std::u16string page(units.units(), units.size());
  TakeText(file.kind == TTextKind::kXml ? XmlText(page) : HtmlText(page));
  EmitChunks(true);
  return true;
}

// A negative offset means every byte decoded. Otherwise the warning names the first bad byte: with
// offset 10 and 3 bad bytes it reads "not valid UTF-8 at byte 10: 3 bytes read as U+FFFD".
void TTextReader::NoteBadBytes(const TDecoder& decoder) {
  if (decoder.bad_offset() < 0) return;
  warning_ = u"not valid UTF-8 at byte " + Platform::IntToStr(decoder.bad_offset()) + u": " +
             Platform::IntToStr(decoder.bad_bytes()) + u" bytes read as U+FFFD";
}

// DOCXFileText takes a path, so an archive member is first written to a mkstemp file. The file is
// unlinked on every path out, the failed write included. Only Platform::Exception becomes a
// problem; any other exception passes to the caller.
bool TTextReader::ReadDocx(const TInputFile& file, std::u16string& text, std::u16string& problem) {
  std::string copy;  // a member is read from a temporary copy
  if (file.member >= 0) {
    std::string bytes;
    if (!ReadWhole(file, bytes, problem)) return false;
    copy = (std::filesystem::temp_directory_path() / "vt7_docx_XXXXXX").string();
    const int fd = ::mkstemp(copy.data());
    const bool written =
        fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    // Closed before DOCXFileText opens the copy again by its name.
    if (fd >= 0) ::close(fd);
    if (!written) {
      if (fd >= 0) ::unlink(copy.c_str());
      problem = u"no room for a temporary copy of the document";
      return false;
    }
  }
  bool ok = true;
  try {
    text = My_string_functions::DOCXFileText(copy.empty() ? Utf16(file.path) : Utf16(copy));
    // The count is the size listed for the input, not a count of the bytes the document reader
    // took.
    bytes_read_ = file.size;
  } catch (const Platform::Exception& e) {
    problem = u"not a readable .docx document (" + e.Message() + u")";
    ok = false;
  }
  if (!copy.empty()) ::unlink(copy.c_str());
  return ok;
}

// Members come through the archive's own extraction under the cap. Files and standard input are
// read in 64 KiB pieces until end of file. A read that fails after a stop request leaves no
// problem, so the bytes read so far count as read.
bool TTextReader::ReadWhole(const TInputFile& file, std::string& bytes, std::u16string& problem) {
  if (file.member >= 0) {
    Platform::TArchive archive(Utf16(file.path));
    switch (archive.Extract(file.member, bytes, kMaxWholeText)) {
      case Platform::TArchive::TExtractResult::kExtracted:
        return true;
      case Platform::TArchive::TExtractResult::kTooLarge:
        problem = u"archive member larger than 512 MB";
        return false;
      default:
        problem = u"archive member cannot be read (damaged, encrypted or not supported)";
        return false;
    }
  }
  const int fd = file.standard_input ? 0 : ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    problem = SystemError(errno);
    return false;
  }
  char piece[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, piece, sizeof piece);
    // An interrupted read is retried unless a stop caused the interruption.
    if (n < 0 && errno == EINTR && !Halted()) continue;
    if (n <= 0) {
      if (n < 0 && !Halted()) problem = SystemError(errno);
      break;
    }
    // The check runs before appending, so bytes never exceed the cap; the bytes so far are kept
    // but the text fails.
    if (int64_t(bytes.size()) + n > kMaxWholeText) {
      problem = u"larger than 512 MB";
      break;
    }
    bytes.append(piece, size_t(n));
  }
  // Descriptor 0 is standard input, which is left open for the process.
  if (fd != 0) ::close(fd);
  return problem.empty();
}

// Reads kReadBytes at a time into raw_, which is kept across texts. Each piece is decoded and
// segmented, and finished chunks go out as they form. A read of 0 bytes is passed on as the end,
// which flushes the decoder and emits the last chunk.
bool TTextReader::ReadPlainFile(const TInputFile& file, std::u16string& problem, bool& skipped) {
  int fd = 0;
  if (!file.standard_input) {
    // A stop signal can interrupt an open that waits on a pipe; the open is retried only while no
    // stop was requested.
    do {
      fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR && !Halted());
    if (fd < 0) {
      // An open cut short by a stop is no failure: the text counts as read, with no chunks.
      if (Halted()) return true;
      problem = SystemError(errno);
      return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(fd);
      problem = u"is a folder";
      return false;
    }
  }
  if (raw_.size() < kReadBytes) raw_.resize(kReadBytes);
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, raw_.data(), raw_.size());
    if (n < 0 && errno == EINTR) {
      if (Halted()) break;
      continue;
    }
    if (n < 0) {
      problem = SystemError(errno);
      ok = false;
      break;
    }
    bytes_read_ += n;
    // On the last pass n == 0, and the empty piece marked as the end flushes what the decoder and
    // segmenter still hold.
    if (!TakeBytes(std::string_view(raw_.data(), size_t(n)), n == 0)) {
      skipped = true;
      problem = u"binary file skipped";
      ok = false;
      break;
    }
    // A reader on the read-ahead thread (queue_ set) does not call the yield hook; the taking
    // thread yields for it.
    if (queue_ == nullptr) Mykpsmall::MyYieldProcess();
    // Checked before emitting, so a stopped text sends no further chunks, not even its last one.
    if (Halted()) break;
    EmitChunks(n == 0);
    if (n == 0) break;
  }
  if (fd != 0) ::close(fd);
  return ok;
}

// Returns false only when the first piece looks binary; the decoder built then serves every later
// piece of the text.
bool TTextReader::TakeBytes(std::string_view bytes, bool at_end) {
  if (decoder_ == nullptr) {
    // An empty piece before the end is passed over, so detection never runs on zero bytes unless
    // the whole text is empty.
    if (bytes.empty() && !at_end) return true;
    // The first piece chooses the encoding (a short first read from a pipe
    // is enough: the tests need only a few bytes).
    const TEncodingChoice choice =
        DetectEncoding(bytes, options_.code_page, Platform::AnsiCodePageOfLcid(options_.lcid));
    if (choice.binary) return false;
    decoder_ = std::make_unique<TDecoder>(choice, options_.normalise);
    // The byte-order mark is removed, bounded by the piece's size in case the first piece is
    // shorter than the mark.
    bytes.remove_prefix(std::min(choice.bom_size, bytes.size()));
  }
  decoder_->Decode(bytes, at_end, Decoded());
  TakeUnits(at_end);
  return true;
}

// Without markers, the segmenter only types markup in text_ from typed_ onward, and typed_ becomes
// the count of units typed so far.
void TTextReader::TakeUnits(bool at_end) {
  if (!options_.markers) {
    typed_ = segmenter_.TypeMarkup(text_, typed_, at_end);
    return;
  }
  // Feed may take only a prefix of the decoded units; the rest stays in decoded_ for the next
  // piece or for the end.
  const size_t taken =
      segmenter_.Feed(decoded_.units(), decoded_.types(), 0, decoded_.size(), at_end, text_);
  decoded_.DropFront(taken);
}

// Feeds a text decoded elsewhere (.docx, HTML, XML) through the same path as decoded bytes. Each
// unit is appended with its type from the table, and combining marks are joined over the new units
// only, from `start` on. The text is then taken as complete.
void TTextReader::TakeText(const std::u16string& text) {
  const std::u16string normal =
      options_.normalise ? My_string_functions::EnsurePrecomposed(text) : text;
  const uint16_t* table = Platform::CharTypeTable();
  TUnitBuffer& decoded = Decoded();
  const size_t start = decoded.size();
  decoded.Reserve(normal.size());
  for (char16_t u : normal) decoded.Append(u, table[u]);
  Bare_assemb3::JoinCombiningMarks(decoded.units() + start, decoded.types() + start, normal.size(),
                                   false);
  TakeUnits(true);
}

void TTextReader::EmitChunks(bool at_end) {
  // Before the end, chunks are cut only where the segmenter offers a cut (cut > 0) and the buffer
  // holds at least kChunkUnits. After each chunk, the segmenter and typed_ are shifted back by the
  // units sent.
  while (!at_end && text_.buffer.size() >= kChunkUnits && text_.cut > 0 && !Halted()) {
    const size_t cut = text_.cut;
    Emit(cut, false);
    segmenter_.Dropped(cut);
    typed_ -= cut;
  }
  // At the end, everything left goes as the last chunk, however long. An empty text still gets one
  // empty last chunk, so a handler always sees `last`.
  if (at_end) Emit(text_.buffer.size(), true);
}

// Hands the first `size` units of text_ on as a chunk. Without a queue, the handler runs at once
// and the buffer becomes spare_ for the next chunk, so a handler must not keep chunk.text after it
// returns. With a queue, the buffer's ownership passes to the queue.
void TTextReader::Emit(size_t size, bool last) {
  // Spare may block until the taking thread recycles a buffer, which bounds how far reading runs
  // ahead.
  std::unique_ptr<TSegmentedText> out = queue_ != nullptr ? queue_->Spare() : std::move(spare_);
  if (out == nullptr) out = std::make_unique<TSegmentedText>();
  // The units after the chunk move to `out`, which then swaps with text_:
  // the chunk keeps its buffer, and only the short rest is copied.
  text_.MoveRestTo(size, *out);
  std::swap(text_, *out);
  TSegmentedText& text = *out;
  text.buffer.Reserve(0);  // the padding for the finder
  Bare_assemb3::PadCharTypeArray(text.buffer.types(), size);

  TTextChunk chunk;
  chunk.file = file_;
  chunk.file_index = file_index_;
  chunk.text = out.get();
  chunk.size = size;
  chunk.base_offset = base_offset_;
  chunk.first = first_chunk_;
  chunk.last = last;
  chunk.markers = text.markers;
  // The chunk's size in units can differ from what OriginalOffset gives for its end, since units
  // may be planted; the next chunk's base continues from the mapped offset.
  base_offset_ += int64_t(text.OriginalOffset(size));
  first_chunk_ = false;
  if (queue_ != nullptr) {
    queue_->Push(chunk, std::move(out));
    return;
  }
  (*handle_)(chunk);
  spare_ = std::move(out);
}

// Reading the inputs, on the calling thread or with plain texts read ahead
// on a second one.

bool Report(const TInputFile& input, bool read, bool skipped, const std::u16string& problem,
            const std::u16string& warning, const TProblemSink& problems) {
  // The decoding warning is reported even when the read then failed. Skipped texts are warnings
  // and other failures errors, both prefixed by the text's name, as in "a.txt: binary file
  // skipped".
  if (!warning.empty()) problems.Warn(input.name + u": " + warning);
  if (read) return true;
  if (skipped)
    problems.Warn(input.name + u": " + problem);
  else
    problems.Fail(input.name + u": " + problem);
  return false;
}

namespace {

// Reads input i on this thread.
bool ReadHere(const std::vector<TInputFile>& inputs, size_t i, TTextReader& reader,
              const TChunkHandler& handle, const TProblemSink& problems,
              const TAroundText& around) {
  // The around hook is called before and after the read, with the reader, whatever the outcome.
  const TInputFile& input = inputs[i];
  if (around) around(input, reader, true);
  std::u16string problem;
  bool skipped = false;
  const bool read = reader.Read(input, int32_t(i), handle, problem, skipped);
  Report(input, read, skipped, problem, reader.warning(), problems);
  if (around) around(input, reader, false);
  return read;
}

// What the reading thread tells the taking one, in order.
struct TReadEvent {
  enum class TKind : uint8_t {
    kStart,     // a text begins
    kChunk,     // one of its chunks
    kEnd,       // it ended; read, or the problem
    kHandOver,  // a text for the taking thread to read, while this one waits
    kFailure,   // an exception on the reading thread
    kDone,
  } kind = TKind::kDone;
  size_t input = 0;
  TTextChunk chunk;
  std::unique_ptr<TSegmentedText> text;
  bool read = false;
  bool skipped = false;
  std::u16string problem;
  std::u16string warning;
  std::exception_ptr failure;
};

// Plain texts read, decoded and segmented on a thread of its own, at most
// kBuffers chunks ahead of the thread that takes them. Stop signals go to
// the reading thread while it runs, so that a read or open waiting on a
// pipe ends with the stop request.
class TReadAhead final : public TChunkQueue {
 public:
  // The reader is held to kBuffers chunk buffers in all, so it runs at most that many chunks
  // ahead. SIGINT and SIGTERM are blocked on the constructing thread, and the new thread inherits
  // the mask before unblocking them. A stop signal to the process is then delivered to the reading
  // thread, whose blocking read or open returns EINTR. The destructor restores the saved mask.
  static constexpr int kBuffers = 3;

  TReadAhead(const std::vector<TInputFile>& inputs, const TCorpusOptions& options)
      : inputs_(inputs), reader_(options) {
    reader_.SendTo(this);
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, &saved_mask_);
    thread_ = std::thread([this, stops] {
      pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
      Run();
    });
  }

  // Sets both flags: cancelled_, under the mutex, for the waits in Spare and Run, and the atomic
  // one for Cancelled, which Halted polls without the lock. The join then waits for Run to post
  // its last event.
  ~TReadAhead() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      cancelled_ = true;
      cancelled_flag_.store(true);
    }
    changed_.notify_all();
    thread_.join();
    pthread_sigmask(SIG_SETMASK, &saved_mask_, nullptr);
  }

  // The next event; waits for it.
  TReadEvent Next() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Blocks until the reading thread posts; Run always ends with a kDone event, so this wait
    // ends.
    changed_.wait(lock, [&] { return !events_.empty(); });
    TReadEvent event = std::move(events_.front());
    events_.pop_front();
    return event;
  }
  // A chunk's buffer, done with.
  void Recycle(std::unique_ptr<TSegmentedText> text) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      free_.push_back(std::move(text));
    }
    changed_.notify_all();
  }
  // After a text handed over was read.
  void Resume() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      resumed_ = true;
    }
    changed_.notify_all();
  }
  const TTextReader& reader() const { return reader_; }

  std::unique_ptr<TSegmentedText> Spare() override {
    std::unique_lock<std::mutex> lock(mutex_);
    // Hands out a recycled buffer, or makes a new one while fewer than kBuffers exist. Once
    // cancelled, it makes one anyway instead of blocking, so the reader reaches its next Halted
    // check.
    changed_.wait(lock, [&] { return !free_.empty() || created_ < kBuffers || cancelled_; });
    if (free_.empty()) {
      ++created_;
      return std::make_unique<TSegmentedText>();
    }
    std::unique_ptr<TSegmentedText> text = std::move(free_.back());
    free_.pop_back();
    return text;
  }
  void Push(const TTextChunk& chunk, std::unique_ptr<TSegmentedText> text) override {
    TReadEvent event;
    event.kind = TReadEvent::TKind::kChunk;
    event.chunk = chunk;
    event.text = std::move(text);
    Post(std::move(event));
  }
  bool Cancelled() const override { return cancelled_flag_.load(); }

 private:
  // Reads the inputs in order until halted. Texts other than plain ones are handed over to the
  // taking thread while this one waits, so one reader works at a time and events stay in input
  // order. A plain text posts kStart, its chunks (through Push), then kEnd with its outcome. An
  // exception becomes kFailure. kDone is always posted last.
  void Run() {
    try {
      for (size_t i = 0; i < inputs_.size() && !reader_.Halted(); ++i) {
        TReadEvent start;
        start.input = i;
        if (inputs_[i].kind != TTextKind::kPlain) {
          start.kind = TReadEvent::TKind::kHandOver;
          Post(std::move(start));
          std::unique_lock<std::mutex> lock(mutex_);
          changed_.wait(lock, [&] { return resumed_ || cancelled_; });
          resumed_ = false;
          continue;
        }
        start.kind = TReadEvent::TKind::kStart;
        Post(std::move(start));
        TReadEvent end;
        end.kind = TReadEvent::TKind::kEnd;
        end.input = i;
        end.read = reader_.Read(inputs_[i], int32_t(i), nowhere_, end.problem, end.skipped);
        end.warning = reader_.warning();
        Post(std::move(end));
      }
    } catch (...) {
      TReadEvent failure;
      failure.kind = TReadEvent::TKind::kFailure;
      failure.failure = std::current_exception();
      Post(std::move(failure));
    }
    Post(TReadEvent{});
  }

  void Post(TReadEvent event) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      events_.push_back(std::move(event));
    }
    changed_.notify_all();
  }

  const std::vector<TInputFile>& inputs_;
  TTextReader reader_;
  // An empty handler that is never called: with queue_ set, Emit pushes every chunk to the queue.
  const TChunkHandler nowhere_;  // chunks go to the queue
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<TReadEvent> events_;
  std::vector<std::unique_ptr<TSegmentedText>> free_;
  int created_ = 0;
  bool resumed_ = false;
  bool cancelled_ = false;
  std::atomic<bool> cancelled_flag_{false};
  sigset_t saved_mask_{};
  std::thread thread_;  // last: started once the rest is built
};

// Takes the events in order on the calling thread. It requires a non-empty `inputs`, since kDone
// and kFailure index input 0. Returning early destroys `ahead`, which cancels and joins the
// reading thread.
int64_t ReadAhead(const std::vector<TInputFile>& inputs, const TCorpusOptions& options,
                  const TChunkHandler& handle, const TProblemSink& problems,
                  const TAroundText& around) {
  TTextReader here(options);  // for the texts handed over
  TReadAhead ahead(inputs, options);
  int64_t read = 0;
  for (;;) {
    TReadEvent event = ahead.Next();
    const TInputFile& input = inputs[event.input];
    switch (event.kind) {
      case TReadEvent::TKind::kStart:
        // A stop before a text starts ends the reading at once, with no around calls for that
        // text.
        if (Mykpsmall::StopRequested()) return read;
        if (around) around(input, ahead.reader(), true);
        break;
      case TReadEvent::TKind::kChunk:
        if (!Mykpsmall::StopRequested()) handle(event.chunk);
        // Buffers go back even when the chunk was not handled, or Spare would keep the reader
        // waiting.
        ahead.Recycle(std::move(event.text));
        Mykpsmall::MyYieldProcess();
        break;
      case TReadEvent::TKind::kEnd:
        read += Report(input, event.read, event.skipped, event.problem, event.warning, problems);
        if (around) around(input, ahead.reader(), false);
        break;
      case TReadEvent::TKind::kHandOver:
        // A handed-over text is read with `here`, a reader of its own, and Resume then lets the
        // reading thread go on.
        if (Mykpsmall::StopRequested()) return read;
        read += ReadHere(inputs, event.input, here, handle, problems, around);
        ahead.Resume();
        break;
      case TReadEvent::TKind::kFailure:
        // The exception from the reading thread is raised on the caller; `ahead` is destroyed on
        // the way out, joining the thread.
        std::rethrow_exception(event.failure);
      case TReadEvent::TKind::kDone:
        return read;
    }
  }
}

// Whether a worker reads the input: a plain regular file, which no read
// waits on.
bool ReadsOnWorker(const TInputFile& input) {
  // Archive members, standard input, marked-up texts, and paths that are not regular files (pipes,
  // devices, missing ones, per stat) are read on the calling thread, so a failure to open is
  // reported there too.
  if (input.kind != TTextKind::kPlain || input.member >= 0 || input.standard_input) return false;
  struct stat st {};
  return ::stat(input.path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Texts read and worked on by `jobs` workers at once (ReadInputsAtOnce).
class TAtOnce {
 public:
  // Blocks SIGINT and SIGTERM only while the workers start, so the workers inherit a mask with
  // both blocked and stop signals reach the calling thread instead. Workers claim texts in input
  // order through next_. Each worker works its chunks into outcomes, which wait in the text's slot
  // until Take hands them on.
  TAtOnce(const std::vector<TInputFile>& inputs, const TCorpusOptions& options, int32_t jobs,
          const TChunkWork& work)
      : inputs_(inputs), work_(work), slots_(inputs.size()) {
    for (int32_t w = 0; w < jobs; ++w) readers_.push_back(std::make_unique<TTextReader>(options));
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigset_t saved;
    pthread_sigmask(SIG_BLOCK, &stops, &saved);  // the workers inherit the mask
    for (int32_t w = 0; w < jobs; ++w) threads_.emplace_back([this, w] { Work(w); });
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  }

  // Cancelling wakes workers waiting for room, and stops further claims, before the join.
  ~TAtOnce() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      cancelled_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  // Takes text i's outcomes as they come and reports the text; whether it
  // was read. Requires: every earlier text taken.
  bool Take(size_t i, TTextReader& here, const TOutcomeTake& take, const TProblemSink& problems,
            const TAroundText& around) {
    // The wait ends once a worker has claimed text i, as here or as its own, or on a stop. Workers
    // stop claiming after a stop, so an unclaimed text then counts as not read.
    TSlot& slot = slots_[i];
    std::unique_lock<std::mutex> lock(mutex_);
    // Workers claim no more texts once stopped.
    WaitYielding(lock,
                 [&] { return slot.here || slot.reader != nullptr || Mykpsmall::StopRequested(); });
    if (!slot.here && slot.reader == nullptr) return false;
    bool read = false;
    if (slot.here) {
      lock.unlock();
      // A text read on this thread is worked with work index 0; workers use 1 upward.
      const TChunkHandler handle = [&](const TTextChunk& chunk) { take(*work_(0, chunk)); };
      read = ReadHere(inputs_, i, here, handle, problems, around);
      lock.lock();
    } else {
      const TTextReader& reader = *slot.reader;
      lock.unlock();
      if (around) around(inputs_[i], reader, true);
      lock.lock();
      for (;;) {
        WaitYielding(lock, [&] { return !slot.outcomes.empty() || slot.done; });
        if (slot.outcomes.empty()) break;
        std::unique_ptr<TOutcome> outcome = std::move(slot.outcomes.front());
        slot.outcomes.pop_front();
        // Taking an outcome frees its bytes from the shared budget, and the notify wakes workers
        // waiting for room.
        ahead_bytes_ -= outcome->Bytes();
        lock.unlock();
        changed_.notify_all();
        // After a stop, outcomes are still drained to the end of the text, but no longer taken.
        if (!Mykpsmall::StopRequested()) take(*outcome);
        Mykpsmall::MyYieldProcess();
        lock.lock();
      }
      if (slot.failure) std::rethrow_exception(slot.failure);
      lock.unlock();
      read = Report(inputs_[i], slot.read, slot.skipped, slot.problem, slot.warning, problems);
      if (around) around(inputs_[i], reader, false);
      lock.lock();
    }
    // Marks the next text as the one being taken; its worker then stops waiting on the byte
    // budget.
    head_ = i + 1;
    lock.unlock();
    changed_.notify_all();
    return read;
  }

 private:
  // How often a waiting calling thread yields to the host.
  static constexpr auto kYieldEvery = std::chrono::milliseconds(20);

  struct TSlot {
    const TTextReader* reader = nullptr;  // the worker's, once it has the text
    bool here = false;                    // to be read on the calling thread
    bool done = false;
    std::deque<std::unique_ptr<TOutcome>> outcomes;
    bool read = false;
    bool skipped = false;
    std::u16string problem;
    std::u16string warning;
    std::exception_ptr failure;
  };

  // Waits for ready(), yielding to the host now and then.
  template <typename Ready>
  void WaitYielding(std::unique_lock<std::mutex>& lock, Ready ready) {
    // wait_for returns false on timeout with ready() still false; the lock is dropped while
    // yielding.
    while (!changed_.wait_for(lock, kYieldEvery, ready)) {
      lock.unlock();
      Mykpsmall::MyYieldProcess();
      lock.lock();
    }
  }

  void Work(int32_t w) {
    Mykpsmall::yield_on_this_thread = false;
    TTextReader& reader = *readers_[size_t(w)];
    for (;;) {
      size_t i = 0;
      bool here = false;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        // Claims end on cancellation, on any worker's failure, on a stop, or when every text is
        // claimed.
        if (cancelled_ || failed_ || next_ >= inputs_.size() || Mykpsmall::StopRequested()) return;
        i = next_++;
        // A text for the calling thread is only marked; the worker goes straight on to claim the
        // next.
        here = !ReadsOnWorker(inputs_[i]);
        slots_[i].here = here;
        if (!here) slots_[i].reader = &reader;
      }
      changed_.notify_all();
      if (here) continue;
      TSlot& slot = slots_[i];
      // The work runs outside the lock, so workers work in parallel. Only queuing the outcome
      // waits for room.
      const TChunkHandler handle = [&](const TTextChunk& chunk) {
        std::unique_ptr<TOutcome> outcome = work_(w + 1, chunk);
        std::unique_lock<std::mutex> lock(mutex_);
        // The worker of the text being taken (i <= head_) never waits, so Take always has outcomes
        // to drain. Workers further ahead wait while ahead_bytes_ reaches kAheadBytes.
        changed_.wait(lock, [&] { return i <= head_ || ahead_bytes_ < kAheadBytes || cancelled_; });
        ahead_bytes_ += outcome->Bytes();
        slot.outcomes.push_back(std::move(outcome));
        lock.unlock();
        changed_.notify_all();
      };
      // The outcome is gathered outside the lock, then copied into the slot with `done` set in a
      // single locked step, so Take sees it whole.
      TSlot result;
      try {
        result.read = reader.Read(inputs_[i], int32_t(i), handle, result.problem, result.skipped);
        result.warning = reader.warning();
      } catch (...) {
        result.failure = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        slot.read = result.read;
        slot.skipped = result.skipped;
        slot.problem = std::move(result.problem);
        slot.warning = std::move(result.warning);
        slot.failure = result.failure;
        slot.done = true;
        // One failure stops every worker from claiming more texts; Take rethrows it when it
        // reaches that text.
        failed_ = failed_ || result.failure != nullptr;
      }
      changed_.notify_all();
    }
  }

  const std::vector<TInputFile>& inputs_;
  const TChunkWork& work_;
  std::vector<std::unique_ptr<TTextReader>> readers_;  // one a worker, kept to the end
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<TSlot> slots_;
  size_t next_ = 0;  // the next text to claim
  size_t head_ = 0;  // the text being taken
  // The bytes of outcomes waiting in slots, over all texts.
  size_t ahead_bytes_ = 0;
  bool cancelled_ = false;
  bool failed_ = false;
  std::vector<std::thread> threads_;  // last: started once the rest is built
};

}  // namespace

// Takes the texts strictly in input order, so outcomes reach `take` in that order whichever worker
// read them. A stop ends the loop, and the destructor of `workers` joins the threads. Returns the
// count of texts read.
int64_t ReadInputsAtOnce(const std::vector<TInputFile>& inputs, const TCorpusOptions& options,
                         int32_t jobs, const TChunkWork& work, const TOutcomeTake& take,
                         const TProblemSink& problems, const TAroundText& around) {
  TTextReader here(options);  // for the texts read on this thread
  TAtOnce workers(inputs, options, jobs, work);
  int64_t read = 0;
  for (size_t i = 0; i < inputs.size() && !Mykpsmall::StopRequested(); ++i)
    read += workers.Take(i, here, take, problems, around);
  return read;
}

int64_t ReadInputs(const std::vector<TInputFile>& inputs, const TCorpusOptions& options,
                   const TChunkHandler& handle, const TProblemSink& problems,
                   const TAroundText& around) {
  // Here options.jobs only chooses read-ahead on a second thread; ReadInputsAtOnce takes its
  // worker count as a separate argument.
  if (options.jobs > 1 && !inputs.empty())
    return ReadAhead(inputs, options, handle, problems, around);
  TTextReader reader(options);
  int64_t read = 0;
  for (size_t i = 0; i < inputs.size() && !Mykpsmall::StopRequested(); ++i)
    read += ReadHere(inputs, i, reader, handle, problems, around);
  return read;
}

}  // namespace Corpus_reading
