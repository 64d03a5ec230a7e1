// TMyMemIniFile: the suite's ini file. It reads like the platform's
// in-memory ini file but always writes UTF-16 little-endian with a
// byte-order mark, and stores Booleans as the words "YES" and "NO".
//
// ReadBool compares only the first character of the stored word, case
// sensitively: with default true the result is true exactly when the word
// begins with "Y", with default false it is false exactly when the word
// begins with "N". So an empty value reads as the opposite of the default,
// and "yes" or "no" in lower case count as neither word.
//
// ReadBool and WriteBool hide the platform's own (which store 1 and 0): a
// caller holding a Platform::TMemIniFile gets the platform's behaviour.
#pragma once

#include <string>
#include <string_view>

#include "platform/Ini_files.h"

namespace Inifileu2 {

extern std::u16string ident_YES;  // "YES"
extern std::u16string ident_NO;   // "NO"

class TMyMemIniFile : public Platform::TMemIniFile {
 public:
  explicit TMyMemIniFile(std::u16string file_name);

  bool ReadBool(std::u16string_view section, std::u16string_view ident, bool default_value) const;
  void WriteBool(std::u16string_view section, std::u16string_view ident, bool value);

  // Copies the file to the same name with the extension ".BAK" (replacing
  // it); false when there is no file name or no file.
  bool SaveABackup() const;
};

}  // namespace Inifileu2
