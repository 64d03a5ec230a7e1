/*
 * Implements the in-memory ini file as a vector of sections, each holding value lines and raw
 * lines in file order. SetText parses text into that structure and Text writes it back out. The
 * constructor and UpdateFile connect the two to the file through DecodeText and EncodeText. Reads
 * go through FindSection and FindLine, writes through SectionForWriting, and every name match uses
 * CompareText, so a change of case never creates a second section or key.
 */
#include "platform/Ini_files.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "platform/File_system.h"
#include "platform/Unicode_strings.h"

namespace Platform {

// Every character up to space, control characters included, counts as blank.
std::u16string_view IniTrimmed(std::u16string_view s) {
  while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
  return s;
}

std::u16string IniOneLine(std::u16string_view s) {
  std::u16string line(s);
  std::replace_if(
      line.begin(), line.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
  return line;
}

bool IniIsSectionLine(std::u16string_view trimmed) {
  if (trimmed.size() < 2 || trimmed.front() != u'[' || trimmed.back() != u']') return false;
  const size_t close = trimmed.find(u']');
  // The first "]" decides. "[v0]=a]" has "=" after it and stays a value line, while "[a]b]" opens
  // a section named "a]b".
  return close + 1 >= trimmed.size() || trimmed[close + 1] != u'=';
}

namespace {

std::u16string_view Trimmed(std::u16string_view s) { return IniTrimmed(s); }
std::u16string OneLine(std::u16string_view s) { return IniOneLine(s); }

// Decimal, or hexadecimal after "$" or "0x"; false for anything else.
bool ParseInteger(std::u16string_view text, int32_t& value) {
  std::string ascii;
  for (char16_t c : Trimmed(text)) {
    if (c > 0x7F) return false;
    ascii += static_cast<char>(c);
  }
  bool negative = false;
  size_t at = 0;
  if (at < ascii.size() && (ascii[at] == '-' || ascii[at] == '+')) negative = ascii[at++] == '-';
  int base = 10;
  if (ascii.compare(at, 1, "$") == 0) {
    base = 16;
    at += 1;
  } else if (ascii.compare(at, 2, "0x") == 0 || ascii.compare(at, 2, "0X") == 0) {
    base = 16;
    at += 2;
  }
  // A sign or prefix with no digits after it, such as "$" or "-0x", is refused.
  if (at == ascii.size()) return false;
  int64_t magnitude = 0;
  const char* end = ascii.data() + ascii.size();
  const auto [ptr, ec] = std::from_chars(ascii.data() + at, end, magnitude, base);
  // from_chars must consume all the rest: "12abc" is refused rather than read as 12.
  if (ec != std::errc() || ptr != end) return false;
  const int64_t v = negative ? -magnitude : magnitude;
  // Hexadecimal texts name the bits of a 32-bit value.
  if (base == 16 && !negative && v <= 0xFFFFFFFFLL) {
    // Non-negative hexadecimal up to 0xFFFFFFFF is taken as bits, so "0xFFFFFFFF" reads as -1.
    // Decimal must fit int32, so "4294967295" fails.
    value = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
  }
  if (v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

}  // namespace

TMemIniFile::TMemIniFile(std::u16string file_name) : file_name_(std::move(file_name)) {
  std::string bytes;
  // An empty name or an unreadable file leaves the ini empty.
  if (file_name_.empty() || !ReadWholeFile(file_name_, bytes)) return;
  SetText(DecodeText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), encoding_));
}

// Lookups

const TMemIniFile::Section* TMemIniFile::FindSection(std::u16string_view name) const {
  for (const Section& s : sections_)
    if (CompareText(s.name, name) == 0) return &s;
  return nullptr;
}

TMemIniFile::Section* TMemIniFile::FindSection(std::u16string_view name) {
  // Reuses the const search and casts the result back, so both overloads share one search.
  return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

TMemIniFile::Section& TMemIniFile::SectionForWriting(std::u16string_view name) {
  // Looking up before appending is what merges a section named twice, in SetText as well as in
  // writes.
  if (Section* s = FindSection(name)) return *s;
  sections_.push_back(Section{std::u16string(name), {}});
  return sections_.back();
}

const TMemIniFile::Line* TMemIniFile::FindLine(const Section& section, std::u16string_view ident) {
  // Raw lines are skipped, so their text never matches an ident.
  for (const Line& line : section.lines)
    if (line.has_value && CompareText(line.ident, ident) == 0) return &line;
  return nullptr;
}

// Values

std::u16string TMemIniFile::ReadString(std::u16string_view section, std::u16string_view ident,
                                       std::u16string_view default_value) const {
  const Section* s = FindSection(section);
  const Line* line = s != nullptr ? FindLine(*s, ident) : nullptr;
  return std::u16string(line != nullptr ? std::u16string_view(line->value) : default_value);
}

void TMemIniFile::WriteString(std::u16string_view section, std::u16string_view ident,
                              std::u16string_view value) {
  // The names are flattened to one line first, so the lookup compares them as they will be stored.
  Section& s = SectionForWriting(OneLine(section));
  const std::u16string name = OneLine(ident);
  for (Line& line : s.lines) {
    // An existing ident keeps its place in the section and only its value changes; a new ident
    // goes at the end.
    if (line.has_value && CompareText(line.ident, name) == 0) {
      line.value = OneLine(value);
      return;
    }
  }
  s.lines.push_back(Line{name, OneLine(value), true});
}

int32_t TMemIniFile::ReadInteger(std::u16string_view section, std::u16string_view ident,
                                 int32_t default_value) const {
  int32_t value = default_value;
  // A missing ident reads as the empty string, which fails to parse and yields default_value.
  // "$1F" gives 31.
  return ParseInteger(ReadString(section, ident, u""), value) ? value : default_value;
}

void TMemIniFile::WriteInteger(std::u16string_view section, std::u16string_view ident,
                               int32_t value) {
  WriteString(section, ident, FromUtf8(std::to_string(value)));
}

bool TMemIniFile::ReadBool(std::u16string_view section, std::u16string_view ident,
                           bool default_value) const {
  // The default goes in as 1 or 0, so a missing or unparsable value gives it back. "2" reads as
  // true, and "yes" reads as the default.
  return ReadInteger(section, ident, default_value ? 1 : 0) != 0;
}

void TMemIniFile::WriteBool(std::u16string_view section, std::u16string_view ident, bool value) {
  WriteString(section, ident, value ? u"1" : u"0");
}

// Sections

bool TMemIniFile::SectionExists(std::u16string_view section) const {
  return FindSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(std::u16string_view section, std::u16string_view ident) const {
  const Section* s = FindSection(section);
  return s != nullptr && FindLine(*s, ident) != nullptr;
}

void TMemIniFile::ReadSections(TStringList& list) const {
  list.Clear();
  for (const Section& s : sections_) list.Add(s.name);
}

void TMemIniFile::ReadSection(std::u16string_view section, TStringList& list) const {
  list.Clear();
  if (const Section* s = FindSection(section)) {
    for (const Line& line : s->lines)
      if (line.has_value) list.Add(line.ident);
  }
}

void TMemIniFile::ReadSectionValues(std::u16string_view section, TStringList& list) const {
  list.Clear();
  if (const Section* s = FindSection(section)) {
    for (const Line& line : s->lines)
      list.Add(line.has_value ? line.ident + u'=' + line.value : line.ident);
  }
}

void TMemIniFile::EraseSection(std::u16string_view section) {
  std::erase_if(sections_, [&](const Section& s) { return CompareText(s.name, section) == 0; });
}

void TMemIniFile::DeleteKey(std::u16string_view section, std::u16string_view ident) {
  if (Section* s = FindSection(section)) {
    std::erase_if(s->lines, [&](const Line& line) {
      return line.has_value && CompareText(line.ident, ident) == 0;
    });
  }
}

void TMemIniFile::Clear() { sections_.clear(); }

// Text and file

std::u16string TMemIniFile::Text() const {
  std::u16string text;
  for (const Section& s : sections_) {
    text += u'[' + s.name + u"]\r\n";
    for (const Line& line : s.lines) {
      text += line.ident;
      // Raw lines are written back as their text alone, without "=".
      if (line.has_value) text += u'=' + line.value;
      text += u"\r\n";
    }
    text += u"\r\n";
  }
  return text;
}

void TMemIniFile::SetText(std::u16string_view text) {
  sections_.clear();
  Section* current = nullptr;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view line = Trimmed(text.substr(start, end - start));
    // CR LF counts as one break, and a lone CR or LF as one each. At the end of the text, start
    // passes the size and the loop ends.
    start = end + (text.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
    if (line.empty() || line.front() == u';') continue;
    if (IniIsSectionLine(line)) {
      // The name is trimmed inside the brackets: "[ Main ]" opens "Main".
      current = &SectionForWriting(Trimmed(line.substr(1, line.size() - 2)));
      continue;
    }
    // Lines before the first section have no section to join and are dropped.
    if (current == nullptr) continue;
    const size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) {
      // Lines without "=" are kept, trimmed, as raw lines.
      current->lines.push_back(Line{std::u16string(line), {}, false});
    } else {
      current->lines.push_back(Line{std::u16string(Trimmed(line.substr(0, equals))),
                                    std::u16string(Trimmed(line.substr(equals + 1))), true});
    }
  }
}

bool TMemIniFile::UpdateFile() {
  // The text is encoded in encoding_, the encoding the file was decoded in unless SetEncoding
  // changed it.
  return ReplaceFileContents(file_name_, EncodeText(Text(), encoding_));
}

}  // namespace Platform
