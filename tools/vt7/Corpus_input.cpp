/*
 * Turns the paths a user gives into a list of texts, then reads each text into segmented UTF-16
 * chunks for a handler or a chunk queue. Read picks a route by kind. Plain files are streamed in
 * kReadBytes pieces through TakeBytes, the decoder and TakeUnits. Archive members, HTML and XML
 * are read whole and decoded, and markup pages are turned into text before TakeText. A .docx text
 * is extracted by the library from the file or a temporary copy. Every route ends in EmitChunks
 * and Emit, which cut text_ at places the segmenter allows. The reader is reused from text to
 * text, so Read must reset text_, decoded_, decoder_ and the offsets first.
 */
#include "Corpus_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "environment/My_types.h"
#include "environment/Mykpsmall.h"
#include "platform/Archive.h"
#include "platform/Case_mapping.h"
#include "platform/Character_types.h"
#include "platform/Code_pages.h"
#include "platform/File_system.h"
#include "platform/Number_conversions.h"
#include "platform/Unicode_strings.h"
#include "text/My_string_functions_docx.h"
#include "text/My_string_functions_encodings.h"
#include "text/My_string_functions_markup.h"

namespace vt7 {

namespace {

// 512 << 20 is 536,870,912 bytes, the 512 MB that the error messages name.
constexpr int64_t kMaxWholeText = int64_t{512} << 20;  // archive members, HTML, code pages
// The day count of the Unix epoch on the scale that TInputFile::date uses, so DaysOf only adds to
// it.
constexpr double kUnixEpochDay = 25569.0;              // 1 January 1970

// Any panic mode other than none counts as a stop request.
bool Stopping() { return Mykpsmall::panic_mode.load() != Mykpsmall::panic_no_panic; }

std::u16string Utf16(const std::string& s) { return Platform::FromUtf8(s); }
std::string Utf8(std::u16string_view s) { return Platform::ToUtf8(s); }

std::u16string LowerExtension(std::u16string_view name) {
  return Platform::ToLower(Platform::ExtractFileExt(name));
}

}  // namespace

// The extension is lower-cased first, so "A.HTML" is HTML; ".zip" and unknown extensions give
// kPlain, because archives are expanded before this is asked.
TTextKind KindOf(std::u16string_view name) {
  const std::u16string ext = LowerExtension(name);
  if (ext == u".htm" || ext == u".html" || ext == u".xhtml") return TTextKind::kHtml;
  if (ext == u".xml") return TTextKind::kXml;
  if (ext == u".docx") return TTextKind::kDocx;
  return TTextKind::kPlain;
}

double DaysOf(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  // Adding tm_gmtoff gives local time. For example, t = 86400 at offset 0 gives 25570.0, and t = 0
  // at +3600 gives 25569 + 1/24.
  return kUnixEpochDay + double(t + local.tm_gmtoff) / 86400.0;
}

namespace {

std::u16string SystemError(int error) { return Utf16(std::strerror(error)); }

}  // namespace

namespace {

bool IsZipName(std::u16string_view name) { return LowerExtension(name) == u".zip"; }

// Text of an HTML page: scripts and styles dropped, block ends made line
// breaks, tags removed by the library, the common entities decoded.
std::u16string HtmlText(const std::u16string& page) {
  std::u16string text;
  text.reserve(page.size());
  const std::u16string lower = Platform::ToLower(page);
  size_t i = 0;
  while (i < page.size()) {
    bool dropped = false;
    for (std::u16string_view block :
         {std::u16string_view(u"script"), std::u16string_view(u"style")}) {
      // The match is made on the lower-case copy after '<', so "<SCRIPT" and "<Style" are dropped
      // as well.
      if (page[i] == u'<' && lower.compare(i + 1, block.size(), block) == 0) {
        const size_t end = lower.find(u"</" + std::u16string(block), i);
        const size_t close = end == std::u16string::npos ? end : lower.find(u'>', end);
        // The block is dropped up to and including the '>' of its closing tag; with no closing
        // tag, the rest of the page is dropped.
        i = close == std::u16string::npos ? page.size() : close + 1;
        dropped = true;
        break;
      }
    }
    if (dropped) continue;
    // The line break goes before the tag, and the tag itself stays, to be removed by WithoutMarkup
    // below.
    if (page[i] == u'<') {
      for (std::u16string_view tag : {u"<br", u"</h1", u"</h2", u"</h3", u"</h4", u"</h5", u"</h6",
                                      u"</li", u"</tr", u"</title"}) {
        if (lower.compare(i, tag.size(), tag) == 0) {
          text += u"\r\n";
          break;
        }
      }
    }
    text.push_back(page[i++]);
  }
  text = My_string_functions::WithoutMarkup(My_string_functions::ParaDivHeadingEndToCRLF(text),
                                            u'<', u'>', 4096);
  return My_string_functions::DecodedEntities(text, true);
}

// Whether a whole tag, in lower case, is one of those that mark headings
// and sections, which the segmenter reads.
bool IsSegmentTag(std::u16string_view lower_tag) {
  for (std::u16string_view kept : {u"<head>", u"</head>", u"</section>"})
    if (lower_tag == kept) return true;
  // The "<section" prefix is 8 units long, so index 8 is the unit after it: "<section id=x>" is
  // kept, while "<sections>" becomes a space.
  return lower_tag.starts_with(u"<section") && (lower_tag.size() == 9 || lower_tag[8] == u' ' ||
                                                lower_tag[8] == u'>' || lower_tag[8] < u' ');
}

// Text of an XML document: each tag, comment and declaration is a space,
// except the heading and section tags, which stay for the segmenter; the
// predefined entities and character references are decoded.
std::u16string XmlText(const std::u16string& page) {
  constexpr size_t kLongestTag = 4096;
  std::u16string text;
  text.reserve(page.size());
  size_t i = 0;
  while (i < page.size()) {
    const size_t open = page.find(u'<', i);
    const size_t close = open == std::u16string::npos ? open : page.find(u'>', open);
    // A '<' with no '>' after it, or more than 4096 units before its '>', is text: everything up
    // to and including that '<' is decoded, and scanning resumes after it.
    if (close == std::u16string::npos || close - open > kLongestTag) {
      const size_t end = open == std::u16string::npos ? page.size() : open + 1;
      text += My_string_functions::DecodedEntities(std::u16string_view(page).substr(i, end - i));
      i = end;
      continue;
    }
    // The text before the tag is decoded on its own, so an entity can never join across a tag.
    text += My_string_functions::DecodedEntities(std::u16string_view(page).substr(i, open - i));
    const std::u16string_view tag = std::u16string_view(page).substr(open, close + 1 - open);
    if (IsSegmentTag(Platform::ToLower(tag)))
      text += tag;
    else
      text.push_back(u' ');
    i = close + 1;
  }
  return text;
}

}  // namespace

std::u16string SampleCorpusFolder() {
  const std::u16string program = My_types::RunningProgramPath();
  if (!program.empty()) {
    const std::filesystem::path installed =
        std::filesystem::path(Utf8(program)).parent_path().parent_path() / "share" / "vt7" /
        "corpus";
    std::error_code ec;
    // For a program at /usr/bin/vt7, this looks for /usr/share/vt7/corpus; otherwise it falls back
    // to the folder fixed at build time.
    if (std::filesystem::is_directory(installed, ec)) return Utf16(installed.string());
  }
  return Utf16(VT7_CORPUS_DIR);
}

std::vector<TInputFile> ChooseInputs(const std::vector<std::u16string>& paths,
                                     const TCorpusOptions& options, const TProblemSink& problems) {
  std::vector<TInputFile> inputs;
  for (const std::u16string& shown : paths) {
    // A stop request cuts the list short; the inputs found so far are still returned.
    if (Stopping()) break;
    if (shown == u"-") {
      TInputFile input;
      input.name = u"(standard input)";
      input.standard_input = true;
      inputs.push_back(std::move(input));
      continue;
    }
    const std::string path = Utf8(shown);
    struct stat st {};
    // A path that cannot be stat'ed is reported as an error and left out, and the other paths go
    // on.
    if (::stat(path.c_str(), &st) != 0) {
      problems.error(shown + u": " + SystemError(errno));
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      AddFolder(shown, options, problems, inputs);
      continue;
    }
    // Only a regular file named .zip is opened as an archive; other files, pipes included, are
    // taken as one text each, with the size and date stat gave.
    if (IsZipName(shown) && S_ISREG(st.st_mode)) {
      AddArchiveMembers(shown, options, problems, inputs);
      continue;
    }
    TInputFile input;
    input.name = shown;
    input.path = path;
    input.size = st.st_size;
    input.date = DaysOf(st.st_mtime);
    input.kind = KindOf(shown);
    inputs.push_back(std::move(input));
  }
  return inputs;
}

// TTextChunk.

bool TTextChunk::IsInserted(size_t p) const {
  const auto& ins = text->inserted;
  // binary_search needs text->inserted to be sorted ascending.
  return std::binary_search(ins.begin(), ins.end(), uint32_t(p));
}

// TTextReader.

TTextReader::TTextReader(const TCorpusOptions& options)
    : options_(options), segmenter_(options.segments) {}

TTextReader::~TTextReader() = default;

bool TTextReader::Halted() const {
  return Stopping() || (queue_ != nullptr && queue_->Cancelled());
}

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
  // Reading starts from whatever text_ already holds; typed_ marks where typing of markup without
  // markers resumes.
  segmenter_.Start(text_);
  typed_ = text_.buffer.size();

  // Only plain files outside archives are streamed; a plain archive member is extracted whole and
  // fed to TakeBytes in one piece below.
  if (file.kind == TTextKind::kPlain && file.member < 0) {
    const bool read = ReadPlainFile(file, problem, skipped);
    // Bad bytes are noted even when the read failed partway.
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
  // The byte-order mark, if any, is skipped before decoding.
  decoder.Decode(std::string_view(bytes).substr(choice.bom_size), true, units);
  NoteBadBytes(decoder);
  const std::u16string page(units.units(), units.size());
  TakeText(file.kind == TTextKind::kXml ? XmlText(page) : HtmlText(page));
  EmitChunks(true);
  return true;
}

void TTextReader::NoteBadBytes(const TDecoder& decoder) {
  if (decoder.bad_offset() < 0) return;
  warning_ = u"not valid UTF-8 at byte " + Platform::IntToStr(decoder.bad_offset()) + u": " +
             Platform::IntToStr(decoder.bad_bytes()) + u" bytes read as U+FFFD";
}

bool TTextReader::ReadDocx(const TInputFile& file, std::u16string& text, std::u16string& problem) {
  // An empty copy means the document is read from file.path.
  std::string copy;  // a member is read from a temporary copy
  if (file.member >= 0) {
    std::string bytes;
    if (!ReadWhole(file, bytes, problem)) return false;
    copy = (std::filesystem::temp_directory_path() / "vt7_docx_XXXXXX").string();
    // mkstemp replaces the XXXXXX in place, so copy then holds the real name for the unlink calls.
    const int fd = ::mkstemp(copy.data());
    const bool written =
        fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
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
    // Progress reports the whole file size once extraction succeeds, since the library reads it
    // all at once.
    bytes_read_ = file.size;
  } catch (const Platform::Exception& e) {
    problem = u"not a readable .docx document (" + e.Message() + u")";
    ok = false;
  }
  // The temporary copy is removed whether or not extraction succeeded.
  if (!copy.empty()) ::unlink(copy.c_str());
  return ok;
}

bool TTextReader::ReadWhole(const TInputFile& file, std::string& bytes, std::u16string& problem) {
  if (file.member >= 0) {
    Platform::TArchive archive(Utf16(file.path));
    // The archive refuses to extract more than kMaxWholeText bytes.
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
  // Descriptor 0 is standard input; it is read but never closed.
  const int fd = file.standard_input ? 0 : ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    problem = SystemError(errno);
    return false;
  }
  char piece[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, piece, sizeof piece);
    // An interrupted read is retried unless reading is to stop.
    if (n < 0 && errno == EINTR && !Halted()) continue;
    if (n <= 0) {
      if (n < 0 && !Halted()) problem = SystemError(errno);
      break;
    }
    // The limit is checked before appending, so bytes never grows past 512 MB.
    if (int64_t(bytes.size()) + n > kMaxWholeText) {
      problem = u"larger than 512 MB";
      break;
    }
    bytes.append(piece, size_t(n));
  }
  if (fd != 0) ::close(fd);
  // A read stopped by the stop request sets no problem, so it returns true with the bytes read so
  // far.
  return problem.empty();
}

bool TTextReader::ReadPlainFile(const TInputFile& file, std::u16string& problem, bool& skipped) {
  int fd = 0;
  if (!file.standard_input) {
    do {
      fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR && !Halted());
    if (fd < 0) {
      // An open cut short by the stop request is no failure: Read returns true and nothing is
      // handed on.
      if (Halted()) return true;
      problem = SystemError(errno);
      return false;
    }
    struct stat st {};
    // Opening a folder read-only can succeed on POSIX systems, so the fstat check is needed to
    // report it.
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
    // A read of 0 bytes is the end of the text; it is passed on as at_end so the decoder and
    // segmenter flush their tails.
    if (!TakeBytes(std::string_view(raw_.data(), size_t(n)), n == 0)) {
      skipped = true;
      problem = u"binary file skipped";
      ok = false;
      break;
    }
    // The yield hook is called only without a queue, because with a queue this runs on the reading
    // thread.
    if (queue_ == nullptr) Mykpsmall::MyYieldProcess();
    if (Halted()) break;
    // Chunks are emitted after each piece; on the last piece, the rest is emitted as the last
    // chunk.
    EmitChunks(n == 0);
    if (n == 0) break;
  }
  if (fd != 0) ::close(fd);
  return ok;
}

bool TTextReader::TakeBytes(std::string_view bytes, bool at_end) {
  if (decoder_ == nullptr) {
    // An empty piece that is not the last does not choose the encoding, so detection waits for
    // real bytes.
    if (bytes.empty() && !at_end) return true;
    // The first piece chooses the encoding (a short first read from a pipe
    // is enough: the tests need only a few bytes).
    const TEncodingChoice choice =
        DetectEncoding(bytes, options_.code_page, Platform::AnsiCodePageOfLcid(options_.lcid));
    if (choice.binary) return false;
    decoder_ = std::make_unique<TDecoder>(choice, options_.normalise);
    // The min keeps remove_prefix within the piece when the piece is shorter than the reported
    // BOM.
    bytes.remove_prefix(std::min(choice.bom_size, bytes.size()));
  }
  decoder_->Decode(bytes, at_end, Decoded());
  TakeUnits(at_end);
  return true;
}

void TTextReader::TakeUnits(bool at_end) {
  if (!options_.markers) {
    // Without markers, decoded units are already in text_.buffer, and only the markup from typed_
    // onward is typed; the new end is kept for the next piece.
    typed_ = segmenter_.TypeMarkup(text_, typed_, at_end);
    return;
  }
  const size_t taken =
      segmenter_.Feed(decoded_.units(), decoded_.types(), 0, decoded_.size(), at_end, text_);
  decoded_.DropFront(taken);
}

void TTextReader::TakeText(const std::u16string& text) {
  const std::u16string normal =
      options_.normalise ? My_string_functions::EnsurePrecomposed(text) : text;
  const uint16_t* table = Platform::CharTypeTable();
  TUnitBuffer& decoded = Decoded();
  const size_t start = decoded.size();
  decoded.Reserve(normal.size());
  // Units are appended after any already waiting, and combining marks are joined only over the new
  // ones, from start on.
  for (char16_t u : normal) decoded.Append(u, table[u]);
  Bare_assemb3::JoinCombiningMarks(decoded.units() + start, decoded.types() + start, normal.size(),
                                   false);
  TakeUnits(true);
}

void TTextReader::EmitChunks(bool at_end) {
  // A chunk is cut only once text_ holds at least kChunkUnits units and the segmenter offers a
  // cut. For example, with 1,200,000 units and a cut at 1,000,000, a chunk of 1,000,000 units goes
  // out and 200,000 stay.
  while (!at_end && text_.buffer.size() >= kChunkUnits && text_.cut > 0 && !Halted()) {
    const size_t cut = text_.cut;
    Emit(cut, false);
    // The segmenter and typed_ shift by cut because the units before it have left text_.
    segmenter_.Dropped(cut);
    typed_ -= cut;
  }
  // At the end, the whole rest goes out as the last chunk, even if empty.
  if (at_end) Emit(text_.buffer.size(), true);
}

void TTextReader::Emit(size_t size, bool last) {
  // With a queue, Spare may wait until the taking thread returns a buffer.
  std::unique_ptr<TSegmentedText> out = queue_ != nullptr ? queue_->Spare() : std::move(spare_);
  if (out == nullptr) out = std::make_unique<TSegmentedText>();
  // The units after the chunk move to `out`, which then swaps with text_:
  // the chunk keeps its buffer, and only the short rest is copied.
  text_.MoveRestTo(size, *out);
  std::swap(text_, *out);
  TSegmentedText& text = *out;
  // Reserve(0) is kept for the finder's padding, which PadCharTypeArray fills after the chunk's
  // units.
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
  // base_offset_ moves past the chunk's units as read, so the next chunk's offsets continue from
  // there.
  base_offset_ += int64_t(text.OriginalOffset(size));
  first_chunk_ = false;
  if (queue_ != nullptr) {
    queue_->Push(chunk, std::move(out));
    return;
  }
  (*handle_)(chunk);
  // Without a queue, the handler has finished with the chunk, so its buffer is kept for the next
  // Emit.
  spare_ = std::move(out);
}

}  // namespace vt7
