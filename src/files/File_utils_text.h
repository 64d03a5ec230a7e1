// Text files whose encoding is not sure, what a file contains, and text
// saved or converted in place.
//
// Doubtful text (no byte-order mark) is read as UTF-8 only when it is valid
// UTF-8 and not all ASCII; otherwise the 8-bit code page decides, so "café"
// in Windows-1252 stays "café" rather than turning into U+FFFD. Rewrites go
// through a new file beside the old one, renamed over it when complete.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Enum_set.h"
#include "platform/String_lists.h"

namespace File_utils {

// Decoding.

// bytes as text: by a byte-order mark (UTF-8, UTF-16LE, UTF-16BE), else by
// the doubtful-text rule above with code_page (0: the default ANSI code
// page). found, when given, receives the encoding used (kAnsi for the code
// page).
std::u16string DecodedDoubtfulText(std::string_view bytes, uint32_t code_page,
                                   Platform::TTextEncoding* found = nullptr);

// A string list for text files of doubtful encoding.
class TPossiblyDodgyTextStringlist : public Platform::TStringList {
 public:
  // Reads a regular file, decoding it as DecodedDoubtfulText does with the
  // default ANSI code page. Raises Platform::EFOpenError when it cannot.
  void LoadFromFile(const std::u16string& file_name);
  // The code page an 8-bit file was read with.
  uint32_t CodePage() const { return code_page_; }

 private:
  uint32_t code_page_ = 0;
};

// Text files.

// False for empty text; otherwise the file becomes the UTF-16LE mark FF FE
// and the text, written whole or not at all.
bool SavedTextAsStream(std::u16string_view text, const std::u16string& filename);
// The file's lines, each ending with CR LF; empty when there is no file.
std::u16string TextFileContents(const std::u16string& filename);
// When the file exists and is not UTF-16, rewrites it as UTF-16LE with a
// mark: text with a UTF-8 mark is read as UTF-8, doubtful text by the rule
// above with the code page of locale lcid. False when the file does not
// exist or could not be rewritten.
bool ConvertATextFileAnsiToUTF16(const std::u16string& file_name, uint32_t lcid);
// More than 3 bytes, and a UTF-16 byte-order mark or the statistical test:
// an even number of bytes of which at least half of the code units have one
// zero byte, always on the same side, and no unit is 0.
bool StringIsInUnicode(const void* buffer, int64_t size);
bool TextFileInUnicode(const std::u16string& name);  // false for an empty file
// "Text files (*.txt)" gives "*.txt": the text between "(" and ")" when "("
// comes first, else s; trimmed; "*.*" when empty.
std::u16string FileFilterWithinFilterText(std::u16string_view s);

// Insertion. Inserts text before the character at 1-based position (clamped
// to the text) and saves: the A form in the encoding the file was read in,
// the W form as UTF-16LE with a mark. With backup, the file is first copied
// to its ".bak" name. False when the backup or the save failed; a file that
// cannot be read raises Platform::EFOpenError.
bool InsertIntoFileA(const std::u16string& file_name, std::u16string_view text, bool backup,
                     int32_t position);
bool InsertIntoFileW(const std::u16string& file_name, std::u16string_view text, bool backup,
                     int32_t position);

// Contents type.

enum TFileContentsTypes : uint8_t {
  _8_bit,
  _UTF8,
  _16_bit,
  _early_Word,
  _Storage,
  _Zip,
  _16_bit_reversed
};
using TFileContentsSet = Platform::EnumSet<TFileContentsTypes, 1>;
static_assert(sizeof(TFileContentsTypes) == 1 && sizeof(TFileContentsSet) == 1);

// The first 4 bytes of the file (all of it when full) through
// FileBufferType; empty for a file shorter than 4 bytes or unreadable.
TFileContentsSet FileContentsType(const std::u16string& name, bool full);
TFileContentsSet FileBufferType(const void* buffer, bool full, int64_t size);
// -1, 0 or 1 by the sets' one-byte values.
int32_t FileContentsComparison(TFileContentsSet a, TFileContentsSet b);

}  // namespace File_utils
