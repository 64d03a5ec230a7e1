/*
 * Wraps the platform's in-memory ini file: the constructor fixes the encoding to UTF-16LE,
 * ReadBool and WriteBool map Booleans onto the two shared words, and SaveABackup copies the file's
 * bytes.
 */
#include "files/Inifileu2.h"

#include <string>

#include "platform/File_system.h"

namespace Inifileu2 {

std::u16string ident_YES = u"YES";
std::u16string ident_NO = u"NO";

TMyMemIniFile::TMyMemIniFile(std::u16string file_name)
    : Platform::TMemIniFile(std::move(file_name)) {
  SetEncoding(Platform::TTextEncoding::kUtf16LE);
}

bool TMyMemIniFile::ReadBool(std::u16string_view section, std::u16string_view ident,
                             bool default_value) const {
  // The default is passed as a word, so a missing key falls through the same first-character test:
  // with default true it reads "YES", which gives true.
  const std::u16string word = ReadString(section, ident, default_value ? ident_YES : ident_NO);
  if (default_value) return !word.empty() && word.front() == u'Y';
  return word.empty() || word.front() != u'N';
}

void TMyMemIniFile::WriteBool(std::u16string_view section, std::u16string_view ident, bool value) {
  WriteString(section, ident, value ? ident_YES : ident_NO);
}

bool TMyMemIniFile::SaveABackup() const {
  std::string bytes;
  // The copy is taken from disk, so edits held in memory but not yet saved are not in the backup.
  if (FileName().empty() || !Platform::ReadWholeFile(FileName(), bytes)) return false;
  return Platform::ReplaceFileContents(Platform::ChangeFileExt(FileName(), u".BAK"), bytes);
}

}  // namespace Inifileu2
