/*
 * Turns marked-up UTF-16 text into plain text: tags dropped within a span bound, block ends
 * replaced by CR LF ignoring ASCII case, values taken from between marks or simple tags, tag forms
 * built, entities decoded, and a whole file read as text. Only GetTextFromFile touches the file
 * system; the other routines depend on their arguments alone. The helpers in the anonymous
 * namespaces (ASCII case folding, enclosing, the libxml2 entity lookup) serve only the routines of
 * this file. DecodedEntities writes each decoded character as one or two UTF-16 units, so
 * characters beyond the basic plane become surrogate pairs.
 */
#include "text/My_string_functions_markup.h"

#include <libxml/HTMLparser.h>

#include <filesystem>
#include <string>

#include "platform/Streams.h"
#include "platform/String_lists.h"
#include "platform/Unicode_strings.h"
#include "text/My_string_functions_chars.h"

namespace My_string_functions {

namespace {

constexpr size_t kNpos = std::u16string_view::npos;

// Folds only A to Z; other characters, non-ASCII letters included, compare as they are.
char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

// Whether `lower_pattern` (lower case) stands at text[at], ignoring ASCII case.
bool StandsAtIgnoringCase(std::u16string_view text, size_t at, std::u16string_view lower_pattern) {
  // at never exceeds text.size() here, because the only caller passes i < text.size(), so the
  // subtraction cannot wrap.
  if (text.size() - at < lower_pattern.size()) return false;
  for (size_t i = 0; i < lower_pattern.size(); ++i)
    if (AsciiLower(text[at + i]) != lower_pattern[i]) return false;
  return true;
}

// Matches are taken left to right without overlap, and only the text side is folded, so
// lower_pattern must already be lower case to match upper-case text.
std::u16string ReplacedIgnoringCase(std::u16string_view text, std::u16string_view lower_pattern,
                                    std::u16string_view replacement) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (StandsAtIgnoringCase(text, i, lower_pattern)) {
      out += replacement;
      // Resuming after the match keeps the inserted replacement from being scanned again.
      i += lower_pattern.size();
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

bool StartsWith(std::u16string_view s, char16_t c) { return !s.empty() && s.front() == c; }
bool EndsWith(std::u16string_view s, char16_t c) { return !s.empty() && s.back() == c; }

// An empty s gets both characters: Bracketed("") gives "()".
std::u16string Enclosed(std::u16string_view s, char16_t open, char16_t close) {
  std::u16string out;
  if (!StartsWith(s, open)) out.push_back(open);
  out += s;
  if (!EndsWith(s, close)) out.push_back(close);
  return out;
}

}  // namespace

std::u16string BothSlashesExtractFilename(std::u16string_view path) {
  const size_t slash = path.find_last_of(u"/\\");
  return std::u16string(slash == kNpos ? path : path.substr(slash + 1));
}

std::u16string GetTextFromFile(const std::u16string& file_name) {
  std::error_code error;
  // The error_code overload makes a missing path give "" here instead of throwing.
  if (file_name.empty() ||
      !std::filesystem::is_regular_file(std::filesystem::path(Platform::ToUtf8(file_name)), error))
    return {};
  Platform::TFileStream file(file_name, Platform::fmOpenRead | Platform::fmShareDenyWrite);
  std::string bytes(static_cast<size_t>(file.Size()), '\0');
  // Shrinks to the bytes actually read, in case fewer arrive than Size() reported.
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  Platform::TTextEncoding found;
  return Platform::DecodeText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), found);
}

std::u16string WithoutMarkup(std::u16string_view s, char16_t open, char16_t close, int32_t span) {
  if (span < 1) return std::u16string(s);
  const size_t limit = static_cast<size_t>(span);
  std::u16string out;
  out.reserve(s.size());
  size_t next_close = 0;  // the first close after the current open, or s.size()
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != open) {
      out.push_back(s[i]);
      continue;
    }
    // Searches again only once i has passed the cached close, so opens before it share that close:
    // "<a<b>" with span 3 keeps "<a" (its first open lies 4 from the close) and drops "<b>".
    if (next_close <= i) {
      next_close = s.find(close, i + 1);
      if (next_close == kNpos) next_close = s.size();
    }
    if (next_close == s.size()) {
      // The tail from this open is s.size() - i characters; when that fits in span, the rest of s
      // is dropped as one unclosed tag.
      if (s.size() - i <= limit) break;  // an unclosed tag at the end
    } else if (next_close - i <= limit) {
      // Jumping to the close, followed by the loop's ++i, drops open through close inclusive:
      // "a<b>c" gives "ac" with span 3 and stays "a<b>c" with span 1.
      i = next_close;
      continue;
    }
    // An open too far from its close stays as text and scanning resumes at the next character, so
    // a later open before the same close can still be dropped.
    out.push_back(s[i]);
  }
  return out;
}

std::u16string ParaDivHeadingEndToCRLF(std::u16string_view s) {
  std::u16string out = ReplacedIgnoringCase(s, u"</p>", u"\r\n");
  out = ReplacedIgnoringCase(out, u"</div>", u"\r\n");
  return ReplacedIgnoringCase(out, u"</head>", u"\r\n");
}

std::u16string ExtractMarkupDataFromText(std::u16string_view s, std::u16string_view start_mark,
                                         std::u16string_view end_mark) {
  if (start_mark.empty() || end_mark.empty()) return {};
  const size_t start = s.find(start_mark);
  if (start == kNpos) return {};
  const size_t from = start + start_mark.size();
  // The end mark is searched only after the start mark, so with "[" and "]" the text "]a[b]" gives
  // "b".
  const size_t end = s.find(end_mark, from);
  if (end == kNpos) return {};
  return std::u16string(s.substr(from, end - from));
}

std::u16string SimpleTagValue(std::u16string_view name, std::u16string_view s, bool& found) {
  const std::u16string open = u"<" + std::u16string(name) + u">";
  const std::u16string close = u"</" + std::u16string(name) + u">";
  // Unlike ParaDivHeadingEndToCRLF, tag names match case-sensitively, and a tag carrying
  // attributes is not found.
  const size_t start = s.find(open);
  const size_t end = start == kNpos ? kNpos : s.find(close, start + open.size());
  found = end != kNpos;
  if (!found) return {};
  return std::u16string(s.substr(start + open.size(), end - start - open.size()));
}

std::u16string TrimmedSimpleTagValue(std::u16string_view name, std::u16string_view s, bool& found) {
  return std::u16string(internal::Trimmed(SimpleTagValue(name, s, found)));
}

std::u16string TagSwitchedOn(std::u16string_view tag) {
  std::u16string out(tag);
  const size_t at = out.find(u"</");
  // Erasing at at + 1 removes just the slash; a tag without "</" comes back unchanged.
  if (at != kNpos) out.erase(at + 1, 1);
  return out;
}

std::u16string TagSwitchedOff(std::u16string_view tag) {
  if (tag.empty()) return {};
  // Only the leading "<" is checked, so "<b" gives "</b".
  if (tag.front() == u'<') return u"</" + std::u16string(tag.substr(1));
  return u"/" + std::u16string(tag);
}

std::u16string TagOnNumbered(std::u16string_view tag, int32_t n) {
  std::u16string out(tag);
  if (!EndsWith(tag, u'>')) return out;
  const std::string number = std::to_string(n);
  // std::to_string gives ASCII digits and '-', so copying unit by unit is exact: -2 inserts '
  // "-2"'.
  out.insert(out.size() - 1, u" \"" + std::u16string(number.begin(), number.end()) + u"\"");
  return out;
}

std::u16string Bracketed(std::u16string_view s) { return Enclosed(s, u'(', u')'); }

std::u16string Angle_Bracketed(std::u16string_view s) { return Enclosed(s, u'<', u'>'); }

bool IsAngleBracketed(std::u16string_view s) { return StartsWith(s, u'<') && EndsWith(s, u'>'); }

std::u16string UNAngle_Bracketed(std::u16string_view s) {
  // Each end is removed on its own: "<b" and "b>" both give "b", and "<>" gives "".
  const bool closes = EndsWith(s, u'>');
  if (StartsWith(s, u'<')) s.remove_prefix(1);
  if (closes && !s.empty()) s.remove_suffix(1);
  return std::u16string(s);
}

// Entities.

namespace {

// Longer references are kept as they stand, unread.
constexpr size_t kLongestEntity = 32;

// The character that the HTML entity `name` stands for, from libxml2's
// table of HTML's named references; 0 when there is none.
char32_t HtmlEntity(std::u16string_view name) {
  // A name outside ASCII cannot be in the table, so it gives 0 without a lookup.
  std::string ascii;
  for (char16_t c : name) {
    if (c > 0x7F) return 0;
    ascii.push_back(static_cast<char>(c));
  }
  const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(ascii.c_str()));
  return entity != nullptr ? static_cast<char32_t>(entity->value) : 0;
}

}  // namespace

std::u16string DecodedEntities(std::u16string_view text, bool html) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // For each '&', the nearest ';' after it bounds the reference; the cap measures from '&' to
    // ';', so names of up to 31 units are read.
    const size_t semicolon = text[i] == u'&' ? text.find(u';', i + 1) : kNpos;
    if (semicolon == kNpos || semicolon - i > kLongestEntity) {
      out.push_back(text[i]);
      continue;
    }
    // Output is never scanned again: "&amp;lt;" gives "&lt;", not "<".
    const std::u16string_view name = text.substr(i + 1, semicolon - i - 1);
    char32_t code = 0;
    if (name == u"amp")
      code = u'&';
    else if (name == u"lt")
      code = u'<';
    else if (name == u"gt")
      code = u'>';
    else if (name == u"quot")
      code = u'"';
    else if (name == u"apos")
      code = u'\'';
    else if (html && name.size() > 1 && name[0] != u'#')
      code = HtmlEntity(name);
    else if (name.size() > 1 && name[0] == u'#') {
      // name.size() > 1 guarantees name[1] exists; "&#;" never reaches here and stays as text.
      const bool hex = name[1] == u'x' || name[1] == u'X';
      const std::u16string_view digits = name.substr(hex ? 2 : 1);
      for (char16_t c : digits) {
        int d = -1;
        if (c >= u'0' && c <= u'9')
          d = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
          d = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
          d = c - u'A' + 10;
        // Stopping as soon as code passes 0x10FFFF, before the next multiply, keeps char32_t
        // within range (at most 0x10FFFF * 16 + 15).
        if (d < 0 || code > 0x10FFFF) {
          code = 0;
          break;
        }
        code = code * (hex ? 16 : 10) + static_cast<char32_t>(d);
      }
      // "&#x;" with no digits, values past 0x10FFFF and surrogate code points all fall back to 0,
      // as does "&#0;", since 0 also means "no character".
      if (digits.empty() || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0;
    }
    // Only the '&' is copied; the rest of the reference follows as ordinary text on later turns.
    if (code == 0) {
      out.push_back(text[i]);
      continue;
    }
    if (code > 0xFFFF) {
      // U+1F600, for example, becomes 0xD83D then 0xDE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    // The loop's ++i then steps past the ';'.
    i = semicolon;
  }
  return out;
}

}  // namespace My_string_functions
