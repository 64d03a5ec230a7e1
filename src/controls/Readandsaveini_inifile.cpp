/*
 * Holds an ini file in memory. The constructor reads and decodes the whole file, and SetText
 * splits it into a preamble plus sections whose raw lines are kept. Each Read and Write method
 * finds its section by case-insensitive name and scans the raw lines for the first matching
 * "key=value". Writes go through SectionForWriting, which appends a missing section at the end,
 * and AddLine, which keeps trailing blank lines below new values. Text rebuilds the file, and
 * UpdateFile encodes it as UTF-16 LE and hands it to the platform to replace the file.
 */
#include "controls/Readandsaveini_inifile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "platform/Case_mapping.h"
#include "platform/Colour_names.h"
#include "platform/File_system.h"
#include "platform/Ini_files.h"
#include "platform/Number_conversions.h"
#include "platform/Unicode_strings.h"

namespace Readandsaveini {

bool MEMINI_include_Listboxes = false;
bool MEMINI_include_checklistbox_checkeds = false;
bool MEMINI_include_Memos = false;

namespace {

// Text writes these at the top every time, and SetText drops them when they appear before the
// first section, so a read and write cycle never piles up copies in the preamble.
constexpr std::array<std::u16string_view, 4> kHeaderLines = {
    u"Automatically generated file. CAREFUL!!!",
    u"A program from Orvandel created this settings file.",
    u"; Delete it if you want.",
    u"; Modify it at your own risk!",
};

using Platform::IniIsSectionLine;
using Platform::IniOneLine;
using Platform::IniTrimmed;

bool IsComment(std::u16string_view trimmed) {
  return !trimmed.empty() && (trimmed.front() == u';' || trimmed.front() == u'#');
}

// Splits a value line at its first "=": the trimmed key and the raw value.
// False for blank lines, comments and lines without "=".
bool SplitValueLine(std::u16string_view line, std::u16string_view& key,
                    std::u16string_view& value) {
  const std::u16string_view trimmed = IniTrimmed(line);
  if (trimmed.empty() || IsComment(trimmed)) return false;
  // The "=" is searched in the untrimmed line, so the key is trimmed but the value stays raw: "  a
  // = b " gives key "a" and value " b ".
  const size_t equals = line.find(u'=');
  if (equals == std::u16string_view::npos) return false;
  key = IniTrimmed(line.substr(0, equals));
  value = line.substr(equals + 1);
  return true;
}

// "[vn]" or "[cn]" with decimal n; flagged tells which.
bool IsItemKey(std::u16string_view key, bool& flagged) {
  // At least four characters, so "[v]" with no digits is rejected. "[c12]" and "[C12]" both pass
  // with flagged true.
  if (key.size() < 4 || key[0] != u'[' || key.back() != u']') return false;
  if (key[1] != u'v' && key[1] != u'c' && key[1] != u'V' && key[1] != u'C') return false;
  for (size_t i = 2; i + 1 < key.size(); ++i)
    if (key[i] < u'0' || key[i] > u'9') return false;
  flagged = key[1] == u'c' || key[1] == u'C';
  return true;
}

std::u16string ItemLine(std::u16string_view s, bool flagged, int32_t n) {
  std::u16string line = u"[";
  // The flag only counts while the switch is on, so with it off every item is written as "[vn]".
  line += flagged && MEMINI_include_checklistbox_checkeds ? u'c' : u'v';
  return line + Platform::IntToStr(n) + u"]=" + IniOneLine(s);
}

std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// Both "1,5" and "1.5" read as 1.5. "1,000.5" becomes "1.000.5" and fails because the parse stops
// before the end. A leading "+" is skipped by hand, since from_chars does not take one. Infinity
// and NaN are refused.
bool ParseFloat(std::u16string_view text, double& value) {
  std::string ascii;
  for (char16_t c : IniTrimmed(text)) {
    if (c > 0x7F) return false;
    ascii += c == u',' ? '.' : static_cast<char>(c);
  }
  if (ascii.empty()) return false;
  const char* begin = ascii.data() + (ascii.front() == '+' ? 1 : 0);
  const char* end = ascii.data() + ascii.size();
  double parsed = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, parsed, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

// A part of "r.g.b": decimal 0..255.
bool ParseColourPart(std::u16string_view part, int32_t& value) {
  // Three digits at most keeps v at or below 999 before the range check, so "256" is parsed and
  // then refused.
  part = IniTrimmed(part);
  if (part.empty() || part.size() > 3) return false;
  int32_t v = 0;
  for (char16_t c : part) {
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c - u'0');
  }
  if (v > 255) return false;
  value = v;
  return true;
}

}  // namespace

// An empty name or a missing file leaves the object empty with read_failed_ false. Only a failed
// ReadWholeFile, which is given the size limit, sets the flag.
TMyIniFile::TMyIniFile(std::u16string file_name) : file_name_(std::move(file_name)) {
  if (file_name_.empty() || !Platform::PathExists(file_name_)) return;
  std::string bytes;
  if (!Platform::ReadWholeFile(file_name_, bytes, kMaxFileSize)) {
    read_failed_ = true;
    return;
  }
  // The encoding DecodeText reports is not kept: UpdateFile always writes UTF-16 LE.
  Platform::TTextEncoding found = Platform::TTextEncoding::kUtf16LE;
  SetText(
      Platform::DecodeText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), found));
}

// Lookups

const TMyIniFile::Section* TMyIniFile::FindSection(std::u16string_view name) const {
  // A linear scan where the first match wins. SetText and SectionForWriting both merge by name, so
  // each name normally has one section.
  for (const Section& s : sections_)
    if (Platform::CompareText(s.name, name) == 0) return &s;
  return nullptr;
}

TMyIniFile::Section* TMyIniFile::FindSection(std::u16string_view name) {
  // The non-const overload reuses the const search and drops the const from its result.
  return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

TMyIniFile::Section& TMyIniFile::SectionForWriting(std::u16string_view name) {
  // The name is trimmed and made single-line before the lookup, so a lookup and a later creation
  // agree on the name.
  const std::u16string clean = IniOneLine(IniTrimmed(name));
  if (Section* s = FindSection(clean)) return *s;
  // Sections are kept apart by an empty line, which belongs to the one above.
  if (!sections_.empty()) {
    std::vector<std::u16string>& above = sections_.back().lines;
    // The blank line is added only when the previous section does not already end in one, so
    // creating many sections never stacks blank lines.
    if (above.empty() || !IniTrimmed(above.back()).empty()) above.emplace_back();
  }
  // A new section starts with one empty line, which AddLine keeps below the values added later.
  sections_.push_back(Section{clean, u'[' + clean + u']', {std::u16string()}});
  return sections_.back();
}

// Adds a line after the section's last line that is not blank.
void TMyIniFile::AddLine(Section& section, std::u16string line) {
  // For lines {"a=1", "", ""}, the scan stops at index 1 and "b=2" lands there, giving {"a=1",
  // "b=2", "", ""}.
  auto at = section.lines.end();
  while (at != section.lines.begin() && IniTrimmed(*(at - 1)).empty()) --at;
  section.lines.insert(at, std::move(line));
}

// Values

std::u16string TMyIniFile::ReadString(std::u16string_view section, std::u16string_view ident,
                                      std::u16string_view default_value) const {
  // Only the first line with a matching key counts, and later duplicates are ignored.
  if (const Section* s = FindSection(section)) {
    std::u16string_view key, value;
    for (const std::u16string& line : s->lines) {
      if (SplitValueLine(line, key, value) && Platform::CompareText(key, ident) == 0)
        return std::u16string(IniTrimmed(value));
    }
  }
  return std::u16string(default_value);
}

void TMyIniFile::WriteString(std::u16string_view section, std::u16string_view ident,
                             std::u16string_view value) {
  Section& s = SectionForWriting(section);
  std::u16string line = IniOneLine(IniTrimmed(ident)) + u'=' + IniOneLine(value);
  std::u16string_view key, old;
  for (std::u16string& existing : s.lines) {
    // The first line with this key is replaced where it stands, so the key keeps its position in
    // the file. Any later duplicates are left alone.
    if (SplitValueLine(existing, key, old) && Platform::CompareText(key, IniTrimmed(ident)) == 0) {
      existing = std::move(line);
      return;
    }
  }
  AddLine(s, std::move(line));
}

int32_t TMyIniFile::ReadInteger(std::u16string_view section, std::u16string_view ident,
                                int32_t default_value) const {
  int32_t value = default_value;
  // A missing key reads as "", which is passed to TryStrToInt. The default is returned whenever
  // that conversion fails.
  return Platform::TryStrToInt(ReadString(section, ident, u""), value) ? value : default_value;
}

void TMyIniFile::WriteInteger(std::u16string_view section, std::u16string_view ident,
                              int32_t value) {
  WriteString(section, ident, Platform::IntToStr(value));
}

double TMyIniFile::ReadFloat(std::u16string_view section, std::u16string_view ident,
                             double default_value) const {
  double value = default_value;
  return ParseFloat(ReadString(section, ident, u""), value) ? value : default_value;
}

void TMyIniFile::WriteFloat(std::u16string_view section, std::u16string_view ident, double value) {
  // The shortest text that reads back as the same double.
  char buffer[64];
  // For an infinite or NaN value, to_chars writes "inf" or "nan". ParseFloat refuses these, so
  // ReadFloat gives the default back. "0" is written only when to_chars reports an error.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  WriteString(section, ident, ec == std::errc() ? Ascii({buffer, end}) : u"0");
}

bool TMyIniFile::ReadBool(std::u16string_view section, std::u16string_view ident,
                          bool default_value) const {
  const std::u16string word = ReadString(section, ident, u"");
  if (word.empty()) return default_value;
  // Only the first letter is checked for Y and N, so "yes", "Yellow", "no" and "nothing" all
  // count. "1" and "0" must match whole, and "true" and "false" ignore case. "2" gives the
  // default.
  if (word.front() == u'Y' || word.front() == u'y' || word == u"1" ||
      Platform::EqualIgnoringCase(word, u"true"))
    return true;
  if (word.front() == u'N' || word.front() == u'n' || word == u"0" ||
      Platform::EqualIgnoringCase(word, u"false"))
    return false;
  return default_value;
}

void TMyIniFile::WriteBool(std::u16string_view section, std::u16string_view ident, bool value) {
  WriteString(section, ident, value ? u"YES" : u"NO");
}

Platform::TColor TMyIniFile::ReadColor(std::u16string_view section, std::u16string_view ident,
                                       Platform::TColor default_value) const {
  const std::u16string text = ReadString(section, ident, u"");
  if (text.empty()) return default_value;
  Platform::TColor colour = default_value;
  // Text without any dot is taken as colour text. Text with a dot must be red.green.blue.
  if (text.find(u'.') == std::u16string::npos) {
    std::u16string_view name = text;
    if (name.front() == u'#') name.remove_prefix(1);
    return Platform::TryStringToColor(name, colour) ? colour : default_value;
  }
  const size_t dot1 = text.find(u'.');
  const size_t dot2 = text.find(u'.', dot1 + 1);
  if (dot2 == std::u16string::npos) return default_value;
  const std::u16string_view view = text;
  int32_t red = 0, green = 0, blue = 0;
  if (!ParseColourPart(view.substr(0, dot1), red) ||
      !ParseColourPart(view.substr(dot1 + 1, dot2 - dot1 - 1), green) ||
      !ParseColourPart(view.substr(dot2 + 1), blue))
    return default_value;
  // Red fills the low byte: "0.0.255" gives 255 × 65536 = 16711680, and "255.0.0" gives 255.
  return red + green * 256 + blue * 65536;
}

void TMyIniFile::WriteColor(std::u16string_view section, std::u16string_view ident,
                            Platform::TColor colour) {
  WriteString(section, ident, Platform::ColorToString(colour));
}

// Multi-value lists

void TMyIniFile::ReadMultiString(std::u16string_view section,
                                 Platform::TStringList& strings) const {
  // The list is cleared first, so a missing section yields an empty list rather than stale items.
  strings.Clear();
  const Section* s = FindSection(section);
  if (s == nullptr) return;
  std::u16string_view key, value;
  bool flagged = false;
  for (const std::u16string& line : s->lines) {
    // "i" and "text" lines are skipped. Each item value is kept untrimmed, and its object is 1
    // only for a "[cn]" key while the switch is on.
    if (!SplitValueLine(line, key, value) || !IsItemKey(key, flagged)) continue;
    strings.AddObjectAsInteger(std::u16string(value),
                               flagged && MEMINI_include_checklistbox_checkeds ? 1 : 0);
  }
}

void TMyIniFile::WriteMultiString(std::u16string_view section, const Platform::TStringList& strings,
                                  int32_t max_to_write) {
  // Erasing and then recreating moves the section to the end of the file and drops its other keys,
  // so "i" or "text" must be written after this call.
  EraseSection(section);
  Section& s = SectionForWriting(section);
  // A negative max_to_write gives a negative count: the loop writes nothing, and the reserve is
  // guarded by max(count, 0).
  const int32_t count = std::min(max_to_write, strings.Count());
  s.lines.reserve(static_cast<size_t>(std::max(count, 0)) + 2);
  for (int32_t n = 0; n < count; ++n)
    AddLine(s, ItemLine(strings.Strings(n), strings.ObjectAsInteger(n) != 0, n));
}

void TMyIniFile::WriteOneString(std::u16string_view section, std::u16string_view s, bool flagged,
                                int32_t n) {
  // Appends without checking for an existing line with the same n. Two calls with one n leave two
  // lines, and ReadMultiString returns both.
  AddLine(SectionForWriting(section), ItemLine(s, flagged, n));
}

// Sections

bool TMyIniFile::SectionExists(std::u16string_view section) const {
  return FindSection(section) != nullptr;
}

bool TMyIniFile::ValueExists(std::u16string_view section, std::u16string_view ident) const {
  const Section* s = FindSection(section);
  if (s == nullptr) return false;
  std::u16string_view key, value;
  for (const std::u16string& line : s->lines)
    if (SplitValueLine(line, key, value) && Platform::CompareText(key, ident) == 0) return true;
  return false;
}

void TMyIniFile::ReadSections(Platform::TStringList& list) const {
  list.Clear();
  for (const Section& s : sections_) list.Add(s.name);
}

void TMyIniFile::ReadSectionValues(std::u16string_view section, Platform::TStringList& list) const {
  list.Clear();
  const Section* s = FindSection(section);
  if (s == nullptr) return;
  std::u16string_view key, value;
  for (const std::u16string& line : s->lines)
    if (SplitValueLine(line, key, value)) list.Add(line);
}

void TMyIniFile::EraseSection(std::u16string_view section) {
  // Removes every section with the name under the case-insensitive comparison.
  std::erase_if(sections_,
                [&](const Section& s) { return Platform::CompareText(s.name, section) == 0; });
}

void TMyIniFile::DeleteKey(std::u16string_view section, std::u16string_view ident) {
  Section* s = FindSection(section);
  if (s == nullptr) return;
  std::u16string_view key, value;
  // Removes every line with the key, unlike WriteString, which touches only the first.
  std::erase_if(s->lines, [&](const std::u16string& line) {
    return SplitValueLine(line, key, value) && Platform::CompareText(key, ident) == 0;
  });
}

// file_name_ and read_failed_ are kept, so a cleared object still writes to the same file.
void TMyIniFile::Clear() {
  preamble_.clear();
  sections_.clear();
}

void TMyIniFile::ReplaceSectionsFrom(const TMyIniFile& other) {
  for (const Section& theirs : other.sections_) {
    if (Section* mine = FindSection(theirs.name)) {
      *mine = theirs;
    } else {
      // SectionForWriting appends a section with the blank separator above it, and the assignment
      // then replaces that section wholesale with theirs, header and raw lines included.
      SectionForWriting(theirs.name) = theirs;
    }
  }
}

// Text and file

std::u16string TMyIniFile::Text() const {
  std::u16string text;
  // The order is: header lines, preamble, one empty line, then each section's header and raw
  // lines, each ended with CR LF.
  for (std::u16string_view header : kHeaderLines) (text += header) += u"\r\n";
  for (const std::u16string& line : preamble_) (text += line) += u"\r\n";
  text += u"\r\n";
  for (const Section& s : sections_) {
    (text += s.header) += u"\r\n";
    for (const std::u16string& line : s.lines) (text += line) += u"\r\n";
  }
  return text;
}

void TMyIniFile::SetText(std::u16string_view text) {
  Clear();
  Section* current = nullptr;
  size_t start = 0;
  while (start < text.size()) {
    // A line ends at CR or LF, and CR LF counts as one ending. "a\n\rb" gives "a", "", "b". A
    // final ending adds no empty line, because the loop stops at the end of the text.
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view line = text.substr(start, end - start);
    // At the end of the text, compare at position size() finds no CR LF, so start becomes size()+1
    // and the loop ends.
    start = end + (text.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
    const std::u16string_view trimmed = IniTrimmed(line);
    if (IniIsSectionLine(trimmed)) {
      const std::u16string name(IniTrimmed(trimmed.substr(1, trimmed.size() - 2)));
      // A repeated header adds its lines to the first section of that name, and that section's
      // header is the one kept.
      current = FindSection(name);
      if (current == nullptr) {
        sections_.push_back(Section{name, std::u16string(trimmed), {}});
        // The pointer is reset after each push_back, so a reallocation never leaves it dangling.
        current = &sections_.back();
      }
    } else if (current != nullptr) {
      // Section lines are kept untrimmed, blanks and comments included. Before the first section,
      // blank lines are dropped.
      current->lines.emplace_back(line);
    } else if (!trimmed.empty() &&
               std::find(kHeaderLines.begin(), kHeaderLines.end(), trimmed) == kHeaderLines.end()) {
      // Our own header lines are written afresh; other comments are kept.
      preamble_.emplace_back(line);
    }
  }
}

bool TMyIniFile::UpdateFile() {
  // UTF-16 LE is always written, whatever encoding was read.
  return Platform::ReplaceFileContents(
      file_name_, Platform::EncodeText(Text(), Platform::TTextEncoding::kUtf16LE));
}

}  // namespace Readandsaveini
