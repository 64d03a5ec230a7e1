#include "text/My_string_functions_docx.h"

#include <filesystem>
#include <string_view>

#include "environment/Mykpsmall.h"
#include "platform/Archive.h"
#include "platform/Case_mapping.h"
#include "platform/Unicode_strings.h"
#include "text/My_string_functions_markup.h"

namespace My_string_functions {

namespace {

using Platform::EArchiveError;
using Platform::TArchive;

constexpr size_t kNpos = std::u16string_view::npos;
constexpr std::u16string_view kAlternateOpen = u"<mc:AlternateContent";
constexpr std::u16string_view kAlternateClose = u"</mc:AlternateContent>";
constexpr std::u16string_view kFallbackOpen = u"<mc:Fallback";
constexpr std::u16string_view kFallbackClose = u"</mc:Fallback>";
constexpr std::u16string_view kParagraphOpen = u"<w:p";
constexpr std::u16string_view kParagraphClose = u"</w:p>";
constexpr std::u16string_view kRunOpen = u"<w:t";
constexpr std::u16string_view kRunClose = u"</w:t>";
constexpr std::u16string_view kTab = u"<w:tab";
constexpr std::u16string_view kBreak = u"<w:br";
constexpr std::u16string_view kCarriageReturn = u"<w:cr";
constexpr std::u16string_view kTabStopsOpen = u"<w:tabs";
constexpr std::u16string_view kTabStopsClose = u"</w:tabs>";

bool StandsAt(std::u16string_view xml, size_t at, std::u16string_view text) {
  return xml.substr(at, text.size()) == text;
}

// Whether the start tag of element `name` ("<w:p", ...) opens at xml[at]:
// the name is followed by white space, ">" or "/", not by more name
// characters as in "<w:pPr" or "<w:tab".
bool TagOpensAt(std::u16string_view xml, size_t at, std::u16string_view name) {
  if (!StandsAt(xml, at, name) || at + name.size() >= xml.size()) return false;
  const char16_t next = xml[at + name.size()];
  return next == u'>' || next == u'/' || next == u' ' || next == u'\t' || next == u'\r' ||
         next == u'\n';
}

// Where the start tag opening at xml[at] ends (its ">"), or kNpos.
size_t TagEnd(std::u16string_view xml, size_t at) { return xml.find(u'>', at); }

bool SelfClosing(std::u16string_view xml, size_t tag_end) { return xml[tag_end - 1] == u'/'; }

std::u16string ResolvedAlternateContent(std::u16string_view xml);

// The block of alternate content whose start tag opens at xml[start], with
// its own fallback found at its own level (nested blocks are skipped over).
struct AlternateBlock {
  size_t start_tag_end = kNpos;   // the ">" of its start tag
  size_t close = kNpos;           // where its closing tag starts
  size_t fallback_start = kNpos;  // just after "<mc:Fallback ...>"
  size_t fallback_end = kNpos;    // where "</mc:Fallback>" starts
};

AlternateBlock FindAlternateBlock(std::u16string_view xml, size_t start) {
  AlternateBlock block;
  block.start_tag_end = TagEnd(xml, start);
  if (block.start_tag_end == kNpos) return block;
  int depth = 1;
  for (size_t k = xml.find(u'<', block.start_tag_end); k != kNpos; k = xml.find(u'<', k + 1)) {
    if (TagOpensAt(xml, k, kAlternateOpen)) {
      ++depth;
    } else if (StandsAt(xml, k, kAlternateClose)) {
      if (--depth == 0) {
        block.close = k;
        return block;
      }
    } else if (depth == 1 && block.fallback_start == kNpos && TagOpensAt(xml, k, kFallbackOpen)) {
      const size_t end = TagEnd(xml, k);
      if (end != kNpos && !SelfClosing(xml, end)) block.fallback_start = end + 1;
    } else if (depth == 1 && block.fallback_start != kNpos && block.fallback_end == kNpos &&
               StandsAt(xml, k, kFallbackClose)) {
      block.fallback_end = k;
    }
  }
  return block;
}

// xml with every block of alternate content replaced by its fallback; a
// block without a complete fallback keeps its content.
std::u16string ResolvedAlternateContent(std::u16string_view xml) {
  std::u16string out;
  out.reserve(xml.size());
  size_t pos = 0;
  for (size_t start = xml.find(kAlternateOpen); start != kNpos;
       start = xml.find(kAlternateOpen, pos)) {
    if (!TagOpensAt(xml, start, kAlternateOpen)) {
      out += xml.substr(pos, start + 1 - pos);
      pos = start + 1;
      continue;
    }
    const AlternateBlock block = FindAlternateBlock(xml, start);
    if (block.close == kNpos) break;  // unterminated: left as it stands
    out += xml.substr(pos, start - pos);
    if (block.fallback_end != kNpos) {
      out += ResolvedAlternateContent(
          xml.substr(block.fallback_start, block.fallback_end - block.fallback_start));
    } else {
      out += xml.substr(start, block.start_tag_end + 1 - start);
      out += ResolvedAlternateContent(
          xml.substr(block.start_tag_end + 1, block.close - block.start_tag_end - 1));
      out += kAlternateClose;
    }
    pos = block.close + kAlternateClose.size();
  }
  out += xml.substr(pos);
  return out;
}

// The text runs of every paragraph, each paragraph ended by CR LF.
std::u16string ParagraphText(std::u16string_view xml) {
  std::u16string out;
  int open_paragraphs = 0;
  for (size_t i = xml.find(u'<'); i != kNpos; i = xml.find(u'<', i)) {
    if (TagOpensAt(xml, i, kParagraphOpen)) {
      const size_t end = TagEnd(xml, i);
      if (end == kNpos) break;
      if (!SelfClosing(xml, end)) {
        ++open_paragraphs;
        Mykpsmall::MyYieldProcess();
      }
      i = end + 1;
    } else if (StandsAt(xml, i, kParagraphClose)) {
      if (open_paragraphs > 0) {
        --open_paragraphs;
        out += u"\r\n";
      }
      i += kParagraphClose.size();
    } else if (TagOpensAt(xml, i, kTabStopsOpen)) {
      // Tab stops of the paragraph's layout, whose "<w:tab" elements are no text.
      const size_t close = xml.find(kTabStopsClose, i);
      if (close == kNpos) break;
      i = close + kTabStopsClose.size();
    } else if (TagOpensAt(xml, i, kTab) || TagOpensAt(xml, i, kBreak) ||
               TagOpensAt(xml, i, kCarriageReturn)) {
      // Tabs and breaks separate the words around them.
      const size_t end = TagEnd(xml, i);
      if (end == kNpos) break;
      if (open_paragraphs > 0) out += TagOpensAt(xml, i, kTab) ? u"\t" : u"\n";
      i = end + 1;
    } else if (TagOpensAt(xml, i, kRunOpen)) {
      const size_t end = TagEnd(xml, i);
      if (end == kNpos) break;
      i = end + 1;
      if (SelfClosing(xml, end)) continue;
      const size_t close = xml.find(kRunClose, i);
      if (close == kNpos) break;
      Mykpsmall::MyYieldProcess();
      if (open_paragraphs > 0) out += DecodedEntities(xml.substr(i, close - i));
      i = close + kRunClose.size();
    } else {
      ++i;
    }
  }
  return out;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return Platform::EqualIgnoringCase(a, b);
}

// The index of the main document part, or -1.
int64_t MainPartIndex(const TArchive& archive) {
  int64_t fallback = -1;
  TArchive::TEntry entry;
  for (int64_t i = 0; i < archive.EntryCount(); ++i) {
    Mykpsmall::MyYieldProcess();
    if (!archive.Entry(i, entry) || entry.is_folder) continue;
    if (EqualsIgnoringCase(entry.name, u"word/document.xml")) return i;
    if (fallback < 0 && EqualsIgnoringCase(BothSlashesExtractFilename(entry.name), u"document.xml"))
      fallback = i;
  }
  return fallback;
}

}  // namespace

std::u16string DOCXFileText(const std::u16string& file_name, int64_t max_part_bytes) {
  std::error_code error;
  if (file_name.empty() || !std::filesystem::exists(Platform::ToUtf8(file_name), error)) return {};
  TArchive archive;
  if (!archive.Open(file_name)) throw EArchiveError(u"Cannot open archive \"" + file_name + u"\"");
  const int64_t index = MainPartIndex(archive);
  if (index < 0) return {};
  std::string bytes;
  switch (archive.Extract(index, bytes, max_part_bytes)) {
    case TArchive::TExtractResult::kExtracted:
      break;
    case TArchive::TExtractResult::kNoSuchEntry:
      return {};
    case TArchive::TExtractResult::kTooLarge:
      throw EArchiveError(u"Archive member of \"" + file_name + u"\" is too large");
    case TArchive::TExtractResult::kUnreadable:
      throw EArchiveError(u"Cannot read archive member of \"" + file_name + u"\"");
  }
  const size_t zero = bytes.find('\0');
  if (zero != std::string::npos) bytes.resize(zero);
  const std::u16string xml = Platform::FromUtf8(bytes);
  return ParagraphText(ResolvedAlternateContent(xml));
}

}  // namespace My_string_functions
