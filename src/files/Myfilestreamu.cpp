/*
 * Puts strings and character buffers on streams in several count-prefixed forms, reads them back,
 * and extracts the text of zip archive members. Every reader follows the same path: ReadCount
 * takes the count field, CheckCount measures it against the bytes left, and ReadChars allocates
 * count + 1 zeroed characters and fills them. The archive routines open the archive with
 * OpenArchive and find a member index. MemberText then checks that member, extracts it and decodes
 * it. temp_pointer_chars_allocated is state shared across calls and is overwritten by each
 * length-prefixed read.
 */
#include "files/Myfilestreamu.h"

#include <algorithm>
#include <cstring>

#include "containers/Useful_classes_base.h"
#include "files/File_utils_text.h"
#include "files/Zip_utils.h"
#include "platform/Archive.h"
#include "platform/Code_pages.h"
#include "platform/File_system.h"
#include "platform/String_lists.h"
#include "platform/Unicode_strings.h"

namespace Myfilestreamu {

int32_t temp_pointer_chars_allocated = 0;
const char16_t nowt[1] = {0};
std::u16string my_temp_path;

std::u16string TemporaryFolder() {
  // A host-set folder takes precedence. The trailing delimiter lets callers append a bare file
  // name, as OpenedAZipFileToTempDir does with "tempzip.txt".
  if (!my_temp_path.empty()) return Platform::IncludeTrailingPathDelimiter(my_temp_path);
  return Platform::PrivateTempFolder();
}

namespace {

[[noreturn]] void RaiseFileReadError(std::u16string_view routine) {
  throw Useful_classes::EFileReadError(routine);
}

int64_t BytesLeft(Platform::TStream& stream) {
  // Clamped at 0, so a position past the end leaves no room for characters instead of a negative
  // amount.
  return std::max<int64_t>(0, stream.Size() - stream.Position());
}

// Reads a count field of type T; a stream that ends inside it raises.
template <typename T>
T ReadCount(Platform::TStream& stream, std::u16string_view routine) {
  T count{};
  if (!Platform::ReadValue(stream, count)) RaiseFileReadError(routine);
  return count;
}

// Raises unless count characters of char_size bytes are left in the stream.
void CheckCount(Platform::TStream& stream, int64_t count, int64_t char_size,
                std::u16string_view routine) {
  // Dividing the bytes left, instead of multiplying the count, cannot overflow. With 7 bytes left
  // and 2-byte characters, 3 characters are allowed and a count of 4 raises.
  if (count < 0 || count > BytesLeft(stream) / char_size) RaiseFileReadError(routine);
}

// Reads count characters into a new zero-filled buffer of count + 1.
template <typename Char>
std::unique_ptr<Char[]> ReadChars(Platform::TStream& stream, int64_t count,
                                  std::u16string_view routine) {
  CheckCount(stream, count, sizeof(Char), routine);
  // The trailing () zero-fills the buffer, so the extra element is the terminator whatever was
  // read.
  std::unique_ptr<Char[]> buffer(new Char[static_cast<size_t>(count) + 1]());
  if (stream.Read(buffer.get(), static_cast<size_t>(count) * sizeof(Char)) !=
      static_cast<size_t>(count) * sizeof(Char))
    RaiseFileReadError(routine);
  return buffer;
}

size_t StrLen8(const char* p) { return p == nullptr ? 0 : std::strlen(p); }

}  // namespace

bool TMyFileStream::WriteAShortString(std::string_view s) { return WriteShortString(*this, s); }

// Length-prefixed buffers

bool WriteKnownLengthPointer(Platform::TStream& Stream, const void* p, bool wide, int32_t count) {
  // A null p forces a count of 0 even when a positive count was given, so nothing follows the
  // count field.
  if (count < 1 || p == nullptr) count = 0;
  const bool length_written = Platform::WriteValue(Stream, count);
  if (count == 0) return length_written;
  const size_t bytes = static_cast<size_t>(count) * (wide ? 2 : 1);
  // The text is written even when the count field was written short, but the result is then false.
  return Stream.Write(p, bytes) == bytes && length_written;
}

bool WriteUnknownLengthPointer(Platform::TStream& Stream, const void* p, bool wide) {
  const size_t length = wide ? Platform::StrLen16(static_cast<const char16_t*>(p))
                             : StrLen8(static_cast<const char*>(p));
  // A longer string is cut to INT32_MAX characters instead of wrapping to a negative count.
  return WriteKnownLengthPointer(Stream, p, wide,
                                 static_cast<int32_t>(std::min<size_t>(length, INT32_MAX)));
}

TPointerBuffer ReadUnknownLengthPointerMaxSize(Platform::TStream& Stream, bool wide,
                                               int32_t max_size) {
  constexpr std::u16string_view kRoutine = u"ReadUnknownLengthPointer";
  // The global is set before the max_size check, so it also holds a count that is then rejected.
  temp_pointer_chars_allocated = ReadCount<int32_t>(Stream, kRoutine);
  const int32_t count = temp_pointer_chars_allocated;
  // Negative counts pass this test; CheckCount inside ReadChars rejects them.
  if (count > max_size) RaiseFileReadError(kRoutine);
  TPointerBuffer result;
  result.count = count;
  if (wide) {
    result.wide = ReadChars<char16_t>(Stream, count, kRoutine);
  } else {
    result.ansi = ReadChars<char>(Stream, count, kRoutine);
  }
  return result;
}

TPointerBuffer ReadUnknownLengthPointer(Platform::TStream& Stream, bool wide) {
  return ReadUnknownLengthPointerMaxSize(Stream, wide, 50000);
}

// Null-terminated strings

void WriteWidePchar(Platform::TStream& Stream, const char16_t* p) {
  const int32_t count = static_cast<int32_t>(std::min<size_t>(Platform::StrLen16(p), INT32_MAX));
  Stream.WriteBuffer(&count, sizeof count);
  // A count of 0 writes no text bytes, so an empty string takes only the 4-byte count.
  Stream.WriteBuffer(p, static_cast<size_t>(count) * 2);
}

std::unique_ptr<char16_t[]> ReadWidePchar(Platform::TStream& Stream) {
  constexpr std::u16string_view kRoutine = u"ReadWidePchar";
  return ReadChars<char16_t>(Stream, ReadCount<int32_t>(Stream, kRoutine), kRoutine);
}

int32_t WriteAnsiPchar(Platform::TStream& Stream, const char* p) {
  // A 70000-byte string is stored with count 65535 followed by its first 65535 bytes.
  const uint16_t count = static_cast<uint16_t>(std::min<size_t>(StrLen8(p), 0xFFFF));
  if (!Platform::WriteValue(Stream, count)) return 0;
  // When the count field fails, 0 is returned and no text is written. Otherwise the result is what
  // Write reports, so a short write shows as a smaller number.
  return count == 0 ? 0 : static_cast<int32_t>(Stream.Write(p, count));
}

std::unique_ptr<char[]> ReadAnsiPchar(Platform::TStream& Stream) {
  constexpr std::u16string_view kRoutine = u"ReadAnsiPchar";
  return ReadChars<char>(Stream, ReadCount<uint16_t>(Stream, kRoutine), kRoutine);
}

// Short strings

bool WriteShortString(Platform::TStream& Stream, std::string_view s) {
  // A 300-byte string is stored as 255 followed by its first 255 bytes, so it reads back
  // shortened.
  const uint8_t count = static_cast<uint8_t>(std::min<size_t>(s.size(), 255));
  return Platform::WriteValue(Stream, count) && Stream.Write(s.data(), count) == count;
}

std::string ReadShortString(Platform::TStream& Stream) {
  constexpr std::u16string_view kRoutine = u"ReadShortString";
  const uint8_t count = ReadCount<uint8_t>(Stream, kRoutine);
  // The string is built from exactly count bytes, so embedded zero bytes survive and the
  // terminator is dropped.
  return std::string(ReadChars<char>(Stream, count, kRoutine).get(), count);
}

// Archive members

namespace {

Platform::TArchive OpenArchive(const std::u16string& name) {
  Platform::TArchive archive;
  if (!archive.Open(name)) throw Platform::EArchiveError(u"Cannot open archive \"" + name + u"\"");
  return archive;
}

std::u16string MemberText(const Platform::TArchive& archive, int64_t index,
                          const std::u16string& what) {
  Platform::TArchive::TEntry entry;
  // An index of -1, from a name that was not found or from n = 0, ends here with "No member".
  if (!archive.Entry(index, entry))
    throw Platform::EArchiveError(u"No member " + what + u" in the archive");
  // Members are refused before anything is extracted.
  if (entry.name_has_nul || Platform::TArchive::IsHostileEntryName(entry.name))
    throw Platform::EArchiveError(u"Refused archive member \"" + entry.name + u"\"");
  std::string bytes;
  switch (archive.Extract(index, bytes)) {
    case Platform::TArchive::TExtractResult::kExtracted:
      return File_utils::DecodedDoubtfulText(bytes, Platform::DefaultAnsiCodePage());
    case Platform::TArchive::TExtractResult::kTooLarge:
      throw Platform::EArchiveError(u"Archive member \"" + entry.name + u"\" is too large");
    default:
      throw Platform::EArchiveError(u"Cannot read archive member \"" + entry.name + u"\"");
  }
}

}  // namespace

std::u16string ContentsOfFileWithinZipFile(const std::u16string& name) {
  const std::u16string member = Zip_utils::ZipFileWantedFileNameWithin(name);
  Platform::TArchive archive = OpenArchive(Zip_utils::ZipFileFullFileName(name));
  int64_t index = archive.IndexOf(member);
  if (index < 0) {
    // Paths stored by Windows programs separate folders with "\".
    std::u16string slashed = member;
    std::replace(slashed.begin(), slashed.end(), u'\\', u'/');
    // A member with no match under either spelling keeps index -1 and raises in MemberText.
    index = archive.IndexOf(slashed);
  }
  return MemberText(archive, index, u"\"" + member + u"\"");
}

std::u16string ContentsOfFileWithinZipFile(const std::u16string& name, int32_t n) {
  Platform::TArchive archive = OpenArchive(name);
  // n counts from 1. Widening to int64 before subtracting keeps n - 1 from overflowing for the
  // smallest int32.
  return MemberText(archive, int64_t{n} - 1, Platform::FromUtf8(std::to_string(n)));
}

std::u16string OpenedAZipFileToTempDir(const std::u16string& name, int32_t n) {
  const std::u16string path = TemporaryFolder() + u"tempzip.txt";
  Platform::TArchive archive = OpenArchive(name);
  // An out-of-range n returns the path without touching the file.
  if (n < 1 || n > archive.EntryCount()) return path;
  Platform::TStringList lines;
  lines.SetText(MemberText(archive, int64_t{n} - 1, Platform::FromUtf8(std::to_string(n))));
  const std::string bytes = Platform::EncodeText(lines.Text(), Platform::TTextEncoding::kUtf16LE);
  // With follow_symlink false, a symbolic link already at that path is not followed.
  if (!Platform::ReplaceFileContents(path, bytes, /*follow_symlink=*/false))
    throw Platform::EFCreateError(u"Cannot create file \"" + path + u"\".");
  return path;
}

}  // namespace Myfilestreamu
