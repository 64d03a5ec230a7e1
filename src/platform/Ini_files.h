// TMemIniFile: an ini file held in memory. The constructor reads the whole
// file (when it exists) and every change stays in memory until UpdateFile
// writes the file back whole.
//
// Format: lines "[Section]" open a section; lines "Ident=Value" inside a
// section are values (spaces around the ident and the value are trimmed);
// empty lines and lines beginning with ";" are dropped; other lines inside a
// section are kept as they are; lines before the first section are dropped.
// Section and ident names compare without regard to case. A section named
// twice is read as one.
//
// Written form: per section "[Section]", its lines, then an empty line;
// every line ends with CR LF. The encoding is the one the file was read in
// (byte-order mark detection, else UTF-8 when well-formed, else
// Windows-1252), UTF-8 for a new file, or what SetEncoding chose.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/String_lists.h"

namespace Platform {

class TMemIniFile {
 public:
  explicit TMemIniFile(std::u16string file_name);
  virtual ~TMemIniFile() = default;
  TMemIniFile(const TMemIniFile&) = delete;
  TMemIniFile& operator=(const TMemIniFile&) = delete;

  const std::u16string& FileName() const { return file_name_; }
  TTextEncoding Encoding() const { return encoding_; }
  void SetEncoding(TTextEncoding encoding) { encoding_ = encoding; }

  // Values. A missing ident reads as the default; an ident present with an
  // empty value reads as empty. Every value is one line: CR and LF in a
  // section name, ident or value are written as spaces. Integers are decimal or hexadecimal ("$1F",
  // "0x1F"); anything else reads as the default. Booleans are stored as
  // "1" and "0"; a stored integer other than 0 reads as true.
  std::u16string ReadString(std::u16string_view section, std::u16string_view ident,
                            std::u16string_view default_value) const;
  void WriteString(std::u16string_view section, std::u16string_view ident,
                   std::u16string_view value);
  int32_t ReadInteger(std::u16string_view section, std::u16string_view ident,
                      int32_t default_value) const;
  void WriteInteger(std::u16string_view section, std::u16string_view ident, int32_t value);
  bool ReadBool(std::u16string_view section, std::u16string_view ident, bool default_value) const;
  void WriteBool(std::u16string_view section, std::u16string_view ident, bool value);

  // Sections.
  bool SectionExists(std::u16string_view section) const;
  bool ValueExists(std::u16string_view section, std::u16string_view ident) const;
  // Replace the contents of `list` with the section names, a section's
  // idents, or its "Ident=Value" lines.
  void ReadSections(TStringList& list) const;
  void ReadSection(std::u16string_view section, TStringList& list) const;
  void ReadSectionValues(std::u16string_view section, TStringList& list) const;
  void EraseSection(std::u16string_view section);
  void DeleteKey(std::u16string_view section, std::u16string_view ident);
  void Clear();

  // The whole file as text, in the written form; SetText parses text as if
  // it had been read from the file.
  std::u16string Text() const;
  void SetText(std::u16string_view text);

  // Writes the file: a new file beside it, flushed, then renamed over it, so
  // a failure leaves the old file whole. False when writing failed.
  bool UpdateFile();

 private:
  struct Line {
    std::u16string ident;  // the whole line when has_value is false
    std::u16string value;
    bool has_value = true;
  };
  struct Section {
    std::u16string name;
    std::vector<Line> lines;
  };

  const Section* FindSection(std::u16string_view name) const;
  Section* FindSection(std::u16string_view name);
  Section& SectionForWriting(std::u16string_view name);
  static const Line* FindLine(const Section& section, std::u16string_view ident);

  std::u16string file_name_;
  TTextEncoding encoding_ = TTextEncoding::kUtf8;
  std::vector<Section> sections_;
};

// Ini text helpers shared by the ini readers: a text without the blanks
// (control characters and spaces) at its ends, a name or value as one
// line (CR and LF as spaces, so that nothing written can open a section or
// add a key when the file is read back), and whether a trimmed line opens
// a section: "[...]" whose first "]" is not followed by "=", so that a
// value line such as "[v0]=a]" stays a value.
std::u16string_view IniTrimmed(std::u16string_view s);
std::u16string IniOneLine(std::u16string_view s);
bool IniIsSectionLine(std::u16string_view trimmed);

}  // namespace Platform
