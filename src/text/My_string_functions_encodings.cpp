/*
 * Converts text between UTF-16 and 8-bit code pages through the Platform conversions, taking the
 * code page either by number or from a locale through CodePageOf. The GetCopyOf routines share two
 * static buffers. Each call overwrites one of them, zero-fills it past the copied text and returns
 * a pointer into it, so a result lasts only until the next call that uses the same buffer.
 * Line-end conversion is one template serving both unit types. The append routines first join a
 * string list into one CR LF text and then write it.
 */
#include "text/My_string_functions_encodings.h"

#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cerrno>

#include "environment/Mykpsmall.h"
#include "environment/Wingenok.h"
#include "platform/Code_pages.h"
#include "platform/Exception.h"
#include "platform/Streams.h"
#include "text/Fileofchar.h"

namespace My_string_functions {

namespace {

// The two buffers the GetCopyOf... routines share.
constexpr size_t kSharedBufferSize = 256;
// Each array has 256 units and holds at most 255 of text, so its last unit is always zero and the
// copy stays zero-terminated.
char16_t shared_wide_buffer[kSharedBufferSize];
char shared_ansi_buffer[kSharedBufferSize];

uint32_t CodePageOf(TLcid lcid) { return Wingenok::LCIDToCodePage(static_cast<uint32_t>(lcid)); }

std::u16string_view UpToZero(std::u16string_view s) { return s.substr(0, s.find(u'\0')); }

// Fills the wide buffer with at most 255 units of s, not ending inside a
// surrogate pair, and zeros after.
const char16_t* FillWideBuffer(std::u16string_view s) {
  size_t length = std::min(s.size(), kSharedBufferSize - 1);
  // Example: 300 units with a lead surrogate at index 254 and its trail at 255. Length drops from
  // 255 to 254, so the pair is left out whole rather than split.
  if (length < s.size() && length > 0 && U16_IS_LEAD(s[length - 1]) && U16_IS_TRAIL(s[length])) {
    --length;
  }
  // The zero fill also clears whatever an earlier, longer copy left in the buffer.
  std::fill(std::copy_n(s.begin(), length, shared_wide_buffer), std::end(shared_wide_buffer), 0);
  return shared_wide_buffer;
}

// The number of leading bytes of text in the code page that fit in `room`
// without cutting a character.
size_t WholeCharactersIn(uint32_t code_page, std::string_view text, size_t room) {
  if (text.size() <= room) return text.size();
  // A single-byte code page has one byte per character, so any cut point falls between whole
  // characters.
  if (Platform::IsSingleByteCodePage(code_page)) return room;
  // Walks whole characters from the start and stops before the first one that would pass room.
  // Example: with room 255, 254 bytes used and a two-byte character next, the result is 254.
  Platform::CodePageReader reader(code_page, text);
  size_t used = 0;
  char32_t c;
  size_t bytes;
  while (reader.Next(c, bytes) && used + bytes <= room) used += bytes;
  return used;
}

// Fills the 8-bit buffer with the first `length` bytes of text, zeros after.
const char* FillAnsiBuffer(std::string_view text, size_t length) {
  std::fill(std::copy_n(text.begin(), length, shared_ansi_buffer), std::end(shared_ansi_buffer), 0);
  return shared_ansi_buffer;
}

std::u16string LinesWithCrLf(const Platform::TStringList& lines) {
  std::u16string text;
  // An empty list gives an empty text; every line, the last one included, gets CR LF.
  for (int32_t i = 0; i < lines.Count(); ++i) text += lines.Get(i) + u"\r\n";
  return text;
}

template <typename Unit>
std::basic_string<Unit> WithCrLfLineEnds(int32_t& added, std::basic_string_view<Unit> s) {
  constexpr Unit kCr = '\r', kLf = '\n';
  std::basic_string<Unit> result;
  result.reserve(s.size() + s.size() / 16);
  // added is reset here, so it counts only this call's insertions.
  added = 0;
  // previous starts at zero, so a LF at the very start of s still gets a CR put before it.
  Unit previous = 0;
  for (Unit c : s) {
    Mykpsmall::MyYieldProcess();
    // Examples: "a" LF "b" gives "a" CR LF "b" with added 1; "a" CR "b" gives the same; an
    // existing CR LF is kept and adds nothing.
    if (c == kLf && previous != kCr) {
      result.push_back(kCr);
      ++added;
    } else if (c != kLf && previous == kCr) {
      result.push_back(kLf);
      ++added;
    }
    result.push_back(c);
    previous = c;
  }
  return result;
}

}  // namespace

std::u16string UnixStringToWindowsStringW(int32_t& added, std::u16string_view s) {
  return WithCrLfLineEnds(added, s);
}

std::string UnixStringToWindowsString(int32_t& added, std::string_view s) {
  return WithCrLfLineEnds(added, s);
}

std::u16string ConvertedToWideString(uint32_t code_page, const char* source, int32_t byte_count) {
  // A null source or a count of zero or less gives an empty text without calling the converter.
  if (source == nullptr || byte_count <= 0) return {};
  return Platform::CodePageToUtf16(code_page, std::string_view(source, byte_count));
}

std::u16string ConvertedToWideString(TLcid lcid, const char* source) {
  if (source == nullptr) return {};
  return Platform::CodePageToUtf16(CodePageOf(lcid), source);
}

std::u16string ConvertedToWideString(std::string_view source) {
  return Platform::CodePageToUtf16(Platform::CP_ACP, source);
}

std::string ConvertedFromWideString(uint32_t code_page, std::u16string_view source) {
  return Platform::Utf16ToCodePage(code_page, UpToZero(source));
}

std::string ConvertedFromWideString(TLcid lcid, std::u16string_view source) {
  return ConvertedFromWideString(CodePageOf(lcid), source);
}

std::string ConvertedFromWideString(std::u16string_view source) {
  return ConvertedFromWideString(Platform::CP_ACP, source);
}

const char16_t* GetCopyOfAnsiEncodedAsUnicode(std::string_view s, uint32_t lcid) {
  // The whole string is converted first and only then cut to fit, so the 255-unit limit counts
  // UTF-16 units, not source bytes.
  return FillWideBuffer(Platform::CodePageToUtf16(CodePageOf(TLcid{lcid}), s));
}

const char* GetCopyOfAnsiEncodedAsAnsi(std::string_view s, uint32_t /*lcid*/) {
  // No conversion happens: the bytes go into the 8-bit buffer as they are, up to 255 of them.
  return FillAnsiBuffer(s, std::min(s.size(), kSharedBufferSize - 1));
}

const char16_t* GetCopyOfWideSTringEncodedASUnicode(std::u16string_view s, uint32_t /*lcid*/) {
  return FillWideBuffer(s);
}

const char* GetCopyOfWideSTringEncodedAsAnsi(std::u16string_view s, uint32_t lcid) {
  const uint32_t code_page = CodePageOf(TLcid{lcid});
  const std::string bytes = Platform::Utf16ToCodePage(code_page, s);
  // Example: in a double-byte code page where conversion yields 300 bytes, the copy keeps 254 or
  // 255 bytes, depending on where the last whole character ends, and zeros follow.
  return FillAnsiBuffer(bytes, WholeCharactersIn(code_page, bytes, kSharedBufferSize - 1));
}

std::u16string EnsurePrecomposed(std::u16string_view s) {
  if (s.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
  if (U_FAILURE(status)) return std::u16string(s);
  const auto* source = reinterpret_cast<const UChar*>(s.data());
  const int32_t length = static_cast<int32_t>(s.size());
  // Composition never lengthens by much; ask ICU for the size when it does.
  std::u16string result(s.size() + 16, u'\0');
  int32_t produced = unorm2_normalize(nfc, source, length, reinterpret_cast<UChar*>(result.data()),
                                      static_cast<int32_t>(result.size()), &status);
  // On U_BUFFER_OVERFLOW_ERROR, ICU reports the needed length in produced, and the second call
  // fills a buffer of exactly that size.
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    status = U_ZERO_ERROR;
    result.resize(produced);
    produced = unorm2_normalize(nfc, source, length, reinterpret_cast<UChar*>(result.data()),
                                static_cast<int32_t>(result.size()), &status);
  }
  // A failure in either call returns the input unchanged instead of a partial result.
  if (U_FAILURE(status)) return std::u16string(s);
  // The first buffer was sized with slack, so it is trimmed to the units ICU actually wrote.
  result.resize(produced);
  return result;
}

void UnicodeAppendToTextFile(const std::u16string& file_name, const Platform::TStringList& lines) {
  // Fileofchar handles the encoding, the mark and the errors; only the joining into one text
  // happens here.
  Fileofchar::AddToFileOfChar(file_name, LinesWithCrLf(lines));
}

void AnsiAppendToTextFile(const std::u16string& file_name, const Platform::TStringList& lines) {
  Platform::TFileStream file(file_name, Platform::fmOpenReadWrite | Platform::fmShareDenyNone);
  unsigned char mark[2] = {0, 0};
  // The mark is checked before seeking to the end. A file shorter than two bytes skips the check
  // and is appended to.
  if (file.Read(mark, 2) == 2 &&
      ((mark[0] == 0xFF && mark[1] == 0xFE) || (mark[0] == 0xFE && mark[1] == 0xFF))) {
    throw Platform::EInOutError(EILSEQ, file_name);
  }
  file.Seek(0, Platform::soEnd);
  const std::string bytes = Platform::Utf16ToCodePage(Platform::CP_ACP, LinesWithCrLf(lines));
  file.WriteBuffer(bytes.data(), bytes.size());
  // Flush decides the outcome: when it reports failure, EWriteError is raised after the bytes were
  // handed over.
  if (!file.Flush()) throw Platform::EWriteError();
}

}  // namespace My_string_functions
