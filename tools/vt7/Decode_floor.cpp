/*
 * Times the reading and decoding of plain texts and nothing else. WriteDecodeFloor runs DecodeFile
 * on each input, sharing one read buffer and one unit buffer across them. DecodeFile reads a file
 * in pieces, lets the first piece pick the encoding, then decodes and discards every piece. It
 * adds the file's counts to totals keyed by encoding name, which are printed one tab-separated
 * line each.
 */
#include "Decode_floor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "Progress.h"
#include "platform/Code_pages.h"
#include "platform/Unicode_strings.h"
#include "text/Text_decoding.h"

namespace vt7 {

namespace {

using Text_decoding::DetectEncoding;
using Text_decoding::EncodingName;
using Text_decoding::TDecoder;
using Text_decoding::TEncodingChoice;
using Unit_buffer::TUnitBuffer;

// Seconds covers only detection and decoding, never the read calls, so the MB/s column leaves
// reading out.
struct TFloorTotals {
  int64_t texts = 0;
  int64_t bytes = 0;
  int64_t units = 0;
  double seconds = 0;
};

using TClock = std::chrono::steady_clock;

// Decodes one file piece by piece; false, with the reason, when it cannot
// be read.
bool DecodeFile(const TInputFile& file, const TCorpusOptions& options, std::string& piece,
                TUnitBuffer& units, std::map<std::u16string, TFloorTotals>& totals,
                std::u16string& problem) {
  const int fd = file.standard_input ? 0 : ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    problem = Platform::FromUtf8(std::strerror(errno));
    return false;
  }
  // Created from the first piece. It is still null at the end when the file was binary or failed
  // before any piece, so nothing reaches the totals.
  std::unique_ptr<TDecoder> decoder;
  TFloorTotals text;
  for (;;) {
    const ssize_t n = ::read(fd, piece.data(), piece.size());
    // An interrupted read is retried unless a stop was requested; then it falls through and is
    // reported as an error.
    if (n < 0 && errno == EINTR && !StopRequested()) continue;
    if (n < 0) {
      problem = Platform::FromUtf8(std::strerror(errno));
      break;
    }
    // At end of file this view is empty. It still goes to Decode with the final flag set, so the
    // decoder can finish what it holds.
    std::string_view bytes(piece.data(), size_t(n));
    const TClock::time_point start = TClock::now();
    if (decoder == nullptr) {
      const TEncodingChoice choice =
          DetectEncoding(bytes, options.code_page, Platform::AnsiCodePageOfLcid(options.lcid));
      if (choice.binary) {
        problem = u"binary file skipped";
        break;
      }
      decoder = std::make_unique<TDecoder>(choice, options.normalise);
      text.texts = 1;
      // Only the first piece carries the byte order mark; min keeps a mark longer than the piece
      // in range.
      bytes.remove_prefix(std::min(choice.bom_size, bytes.size()));
    }
    units.Clear();
    decoder->Decode(bytes, n == 0, units);
    text.seconds += std::chrono::duration<double>(TClock::now() - start).count();
    // Counts every byte read, the byte order mark included.
    text.bytes += n;
    text.units += int64_t(units.size());
    if (n == 0) break;
  }
  if (decoder != nullptr) {  // by the encoding the text turned out to be in
    TFloorTotals& total = totals[EncodingName(decoder->choice())];
    total.texts += text.texts;
    total.bytes += text.bytes;
    total.units += text.units;
    total.seconds += text.seconds;
  }
  if (fd != 0) ::close(fd);
  return problem.empty();
}

}  // namespace

bool WriteDecodeFloor(const std::vector<TInputFile>& inputs, const TCorpusOptions& options,
                      const TProblemSink& problems, std::FILE* out) {
  std::map<std::u16string, TFloorTotals> totals;
  std::string piece(TTextReader::kReadBytes, '\0');
  TUnitBuffer units;
  for (const TInputFile& input : inputs) {
    if (StopRequested()) break;
    if (input.member >= 0 || input.kind != TTextKind::kPlain) {
      problems.warning(input.name + u": not a plain file: skipped");
      continue;
    }
    std::u16string problem;
    if (!DecodeFile(input, options, piece, units, totals, problem))
      problems.error(input.name + u": " + problem);
  }
  std::fputs("encoding\ttexts\tbytes\tunits\tseconds\tMB/s\n", out);
  // MB/s is bytes / 1e6 / seconds: 50,000,000 bytes in 0.25 s print 200, and zero seconds print 0.
  for (const auto& [name, t] : totals)
    std::fprintf(out, "%s\t%lld\t%lld\t%lld\t%.4f\t%.0f\n", Platform::ToUtf8(name).c_str(),
                 static_cast<long long>(t.texts), static_cast<long long>(t.bytes),
                 static_cast<long long>(t.units), t.seconds,
                 t.seconds > 0 ? double(t.bytes) / 1e6 / t.seconds : 0.0);
  // False when no file got as far as a decoder.
  return !totals.empty();
}

}  // namespace vt7
