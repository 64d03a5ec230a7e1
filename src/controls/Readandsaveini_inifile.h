// TMyIniFile: the ini file in which forms keep their component states,
// held in memory, read whole at construction and written whole by
// UpdateFile. The module switches that decide which components take part
// live here too, since the multi-value lists read one of them.
//
// File form: UTF-16 little-endian with byte-order mark (other encodings are
// recognised on reading by their mark, else UTF-8 when well-formed, else
// Windows-1252); lines end with CR LF. UpdateFile writes the four header
// lines ("Automatically generated file. CAREFUL!!!", "A program from
// Orvandel created this settings file.", "; Delete it if you want.", ";
// Modify it at your own risk!"), any other lines found before the first
// section, one empty line, then the sections.
//
// Sections: a line "[Name]" opens one, unless its first "]" is followed by
// "=": "[v0]=a]" is the value "a]" of the key "[v0]". Section names and
// keys compare without regard to case; a section named twice is read as
// one. Every line of a section is kept as it was read, so the sections
// that nobody writes to come out byte for byte as they went in (apart from
// line ends, which become CR LF).
//
// Values: "key=value"; ReadString trims the value, while the items of a
// multi-value list are taken raw after the first "=", blanks and all. CR
// and LF inside a written value become spaces, so a value can never open a
// section or add a key. Booleans are written "YES" and "NO"; Y, y, 1 and
// true read as true, N, n, 0 and false as false, anything else as the
// default. Floats are written with "." and read with "." or ",".
// Integers are decimal, or hexadecimal after "$" or "0x".
//
// Multi-value lists: item n is stored under "[vn]", or "[cn]" when its flag
// is set and MEMINI_include_checklistbox_checkeds is true; a flag is a
// non-zero integer object of the string list. Only lines keyed "[vn]" or
// "[cn]" are items: "i" (the selection) and "text" in the same section are
// not.
//
// Colours: written as the platform's colour text (Platform::ColorToString).
// Read as colour text (a leading "#" dropped), or as "red.green.blue" with
// three decimal numbers 0..255; anything else gives the default.
//
// Errors: nothing here raises. A file that exists but cannot be read
// leaves the object empty with ReadFailed() true, so that a caller never
// writes an empty file over one it could not read. Not thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"
#include "platform/String_lists.h"

namespace Readandsaveini {

// Module switches, false until the host sets them.
extern bool MEMINI_include_Listboxes;              // list and check-list boxes
extern bool MEMINI_include_checklistbox_checkeds;  // ticks and item flags
extern bool MEMINI_include_Memos;                  // multi-line edits

class TMyIniFile {
 public:
  // Reads file_name when it exists. Files larger than kMaxFileSize are not
  // read (ReadFailed).
  explicit TMyIniFile(std::u16string file_name);
  TMyIniFile(const TMyIniFile&) = delete;
  TMyIniFile& operator=(const TMyIniFile&) = delete;

  static constexpr int64_t kMaxFileSize = int64_t{256} << 20;

  const std::u16string& FileName() const { return file_name_; }
  // The file exists but could not be read.
  bool ReadFailed() const { return read_failed_; }

  // Values.
  std::u16string ReadString(std::u16string_view section, std::u16string_view ident,
                            std::u16string_view default_value) const;
  void WriteString(std::u16string_view section, std::u16string_view ident,
                   std::u16string_view value);
  int32_t ReadInteger(std::u16string_view section, std::u16string_view ident,
                      int32_t default_value) const;
  void WriteInteger(std::u16string_view section, std::u16string_view ident, int32_t value);
  double ReadFloat(std::u16string_view section, std::u16string_view ident,
                   double default_value) const;
  void WriteFloat(std::u16string_view section, std::u16string_view ident, double value);
  bool ReadBool(std::u16string_view section, std::u16string_view ident, bool default_value) const;
  void WriteBool(std::u16string_view section, std::u16string_view ident, bool value);
  Platform::TColor ReadColor(std::u16string_view section, std::u16string_view ident,
                             Platform::TColor default_value) const;
  void WriteColor(std::u16string_view section, std::u16string_view ident, Platform::TColor colour);

  // Multi-value lists. ReadMultiString replaces the contents of strings
  // with the section's items in file order (flags as integer objects, 1
  // for a "[cn]" item when flags are kept). WriteMultiString erases the
  // section and writes the first min(max_to_write, Count) items.
  void ReadMultiString(std::u16string_view section, Platform::TStringList& strings) const;
  void WriteMultiString(std::u16string_view section, const Platform::TStringList& strings,
                        int32_t max_to_write = INT32_MAX);
  // Item n: "[cn]" when flagged and flags are kept, else "[vn]".
  void WriteOneString(std::u16string_view section, std::u16string_view s, bool flagged, int32_t n);

  // Sections.
  bool SectionExists(std::u16string_view section) const;
  bool ValueExists(std::u16string_view section, std::u16string_view ident) const;
  void ReadSections(Platform::TStringList& list) const;
  // The section's "key=value" lines as stored (comments and blanks left out).
  void ReadSectionValues(std::u16string_view section, Platform::TStringList& list) const;
  void EraseSection(std::u16string_view section);
  void DeleteKey(std::u16string_view section, std::u16string_view ident);
  void Clear();
  // Puts every section of other in place of the one of that name here (in
  // its place when present, else at the end); the other sections stay.
  void ReplaceSectionsFrom(const TMyIniFile& other);

  // The whole file as text, in the written form; SetText parses text as if
  // read from the file.
  std::u16string Text() const;
  void SetText(std::u16string_view text);

  // Writes the file beside the old one and renames it over it, so that a
  // failure leaves the old file whole. False when writing failed.
  bool UpdateFile();

 private:
  struct Section {
    std::u16string name;
    std::u16string header;              // the "[Name]" line as read
    std::vector<std::u16string> lines;  // raw, blank lines and comments too
  };

  const Section* FindSection(std::u16string_view name) const;
  Section* FindSection(std::u16string_view name);
  Section& SectionForWriting(std::u16string_view name);
  void AddLine(Section& section, std::u16string line);

  std::u16string file_name_;
  bool read_failed_ = false;
  std::vector<std::u16string> preamble_;  // comment lines before the first section
  std::vector<Section> sections_;
};

}  // namespace Readandsaveini
