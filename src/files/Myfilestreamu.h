// The suite's stream vocabulary beyond the string encoding of the lists: a
// file stream that writes short strings, routines that put length-prefixed
// character buffers, short strings and null-terminated strings on any
// stream, and the text of one member of a zip archive.
//
// Stream forms (little-endian, no terminator stored; "wide" is UTF-16LE):
//   length-prefixed  int32 count of characters, then count x 2 bytes (wide)
//                    or count bytes (8-bit); nothing more when count < 1.
//                    The wide form is the lists' string encoding.
//   wide pchar       int32 count, then count x 2 bytes
//   ansi pchar       uint16 count, then count bytes
//   short string     uint8 count, then count bytes
// Readers never trust a stored count: a negative count, or one that asks for
// more than is left in the stream, raises Useful_classes::EFileReadError
// ("file read error : <routine>"), and so does a stream that ends inside a
// count. Writers cut a string that
// its count field cannot hold to the field's maximum, never wrapping it.
//
// Buffers returned by the readers are owned by the caller and zero-filled
// beyond what was read, with a terminating zero character.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Streams.h"

namespace Myfilestreamu {

// The count read last by ReadUnknownLengthPointerMaxSize, in characters.
extern int32_t temp_pointer_chars_allocated;
// An empty null-terminated string.
extern const char16_t nowt[1];
// The folder for temporary files set by the host; when empty, the library's
// private temporary folder (mode 0700) is used.
extern std::u16string my_temp_path;

// The folder temporary files go to now, with a trailing delimiter.
std::u16string TemporaryFolder();

// A whole file is saved by opening one with Platform::kReplaceFile and
// committing it, so that a failed save leaves the old file whole.
class TMyFileStream : public Platform::TFileStream {
 public:
  using Platform::TFileStream::TFileStream;
  bool WriteAShortString(std::string_view s);
};

// Length-prefixed buffers.

// Writes count, then count characters of p (none when count < 1; a negative
// count is written as 0). False when either part was written short.
bool WriteKnownLengthPointer(Platform::TStream& Stream, const void* p, bool wide, int32_t count);
// The same with count = the null-terminated length of p (0 for nullptr).
bool WriteUnknownLengthPointer(Platform::TStream& Stream, const void* p, bool wide);

// count + 1 characters of one width, the last one zero.
struct TPointerBuffer {
  std::unique_ptr<char16_t[]> wide;  // set when read wide
  std::unique_ptr<char[]> ansi;      // set when read 8-bit
  int32_t count = 0;
};
// Reads a length-prefixed buffer. Raises "file read error :
// ReadUnknownLengthPointer" for a count below 0, above max_size or beyond
// the stream's end.
TPointerBuffer ReadUnknownLengthPointerMaxSize(Platform::TStream& Stream, bool wide,
                                               int32_t max_size);
TPointerBuffer ReadUnknownLengthPointer(Platform::TStream& Stream, bool wide);  // max 50000

// Null-terminated strings. Writers raise Platform::EWriteError when short.
void WriteWidePchar(Platform::TStream& Stream, const char16_t* p);
std::unique_ptr<char16_t[]> ReadWidePchar(Platform::TStream& Stream);
// Writes at most 65535 bytes; returns the number of bytes of text written.
int32_t WriteAnsiPchar(Platform::TStream& Stream, const char* p);
std::unique_ptr<char[]> ReadAnsiPchar(Platform::TStream& Stream);

// Short strings: at most 255 bytes; false when written short.
bool WriteShortString(Platform::TStream& Stream, std::string_view s);
std::string ReadShortString(Platform::TStream& Stream);

// Archive members. Member bytes become text by their byte-order mark, as
// UTF-8 when they are valid UTF-8 and not all ASCII, else in the default
// code page. An archive that cannot be opened, a member that is missing,
// hostile, unreadable or larger than Platform::TArchive::kDefaultMaxExtractSize
// raises Platform::EArchiveError.

// name: an archive path ("/corpus/set.zip/a/b.txt", see Zip_utils).
std::u16string ContentsOfFileWithinZipFile(const std::u16string& name);
// The n-th member (from 1, in the archive's order) of archive `name`.
std::u16string ContentsOfFileWithinZipFile(const std::u16string& name, int32_t n);
// TemporaryFolder() + "tempzip.txt". When 1 <= n <= the archive's entry
// count, that file is replaced by the n-th member's text as UTF-16LE lines
// with a byte-order mark; otherwise nothing is written.
std::u16string OpenedAZipFileToTempDir(const std::u16string& name, int32_t n);

}  // namespace Myfilestreamu
