/*
 * Turns one typed search alternative into the record the finder uses. Parsed_SearchWord takes off
 * a context clause, runs Parse_SWChunk, trims the result, moves trailing asterisk codes into the
 * flags and makes the case copies. Parse_SWChunk reads the flags first. It then parks quoted
 * symbols in a private-use block nobody else uses, turns wildcard and tag characters into control
 * codes, and finally converts escapes stretch by stretch while restoring the quoted symbols.
 * SplitSWList runs before all of this and cuts a typed line into alternatives.
 */
#include "search/Search_parsing.h"

#include <algorithm>

#include "platform/Case_mapping.h"
#include "search/Useful_classes_search_flags.h"
#include "search/User_input_wildcard_parsing.h"
#include "text/My_string_functions_escapes.h"

namespace Search_parsing {

namespace uwp = User_input_wildcard_parsing;
using My_types::TMySearchFlags;
using Wdef::TIgnore_tag_type;
using Wdef::TSearch_word_format_rec;

namespace {

// The leading space belongs to the clause. For "cat context:=pet", search_text becomes "cat" and
// sw_context_needed becomes "pet".
constexpr std::u16string_view kContextClause = u" context:=";
constexpr char16_t kLastPrivateUse = 0xF8FF;

bool InQuotedRange(char16_t c, char16_t base) {
  // The block is half-open, [base, base + kQuotedSymbolCount).
  return c >= base && c < base + uwp::kQuotedSymbolCount;
}

// The first block of eleven private-use codes that neither the text nor the
// tag characters use, so that the quoted symbols can pass through it without
// touching private-use characters of the user's own.
char16_t FreeQuotedBase(std::u16string_view text, const TIgnore_tag_type& tags) {
  // A block counts as used when any unit of the text, or any of the twelve tag characters read
  // from tags.chars, falls inside it.
  auto used = [&](char16_t base) {
    auto in_block = [base](char16_t c) { return InQuotedRange(c, base); };
    return std::any_of(text.begin(), text.end(), in_block) ||
           std::any_of(&tags.chars[0][0], &tags.chars[0][0] + 12, in_block);
  };
  // The loop steps by whole blocks and stays low enough that the last block still ends at or below
  // kLastPrivateUse. If every block is used, it falls back to kFirstQuotedCode.
  for (char16_t base = uwp::kFirstQuotedCode; base <= kLastPrivateUse - uwp::kQuotedSymbolCount;
       base += uwp::kQuotedSymbolCount)
    if (!used(base)) return base;
  return uwp::kFirstQuotedCode;
}

// Converts the escapes in each stretch between quoted-symbol codes and puts
// the quoted symbols back. Working stretch by stretch means that neither an
// escape's result nor a code of the user's own is taken for a quoted symbol.
std::u16string EscapesConvertedAndSymbolsRestored(std::u16string_view text, char16_t base) {
  std::u16string out;
  size_t begin = 0;
  // The loop runs on to i == size so the stretch after the last quoted code is also converted. At
  // that final index no symbol is appended.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !InQuotedRange(text[i], base)) continue;
    out +=
        My_string_functions::VTFormattedReadableStringToWorkString(text.substr(begin, i - begin));
    // text[i] - base gives the symbol's index within the block, from 0 up to kQuotedSymbolCount -
    // 1.
    if (i < text.size()) out += uwp::UnquotedSymbol(uwp::QuotedSymbolForm(text[i] - base));
    begin = i + 1;
  }
  return out;
}

void ReplaceLineBreakSymbol(std::u16string& text) {
  const std::u16string& symbol = uwp::crlf_symbol_string;
  // Only one end is rewritten, and the end is checked before the start. The replacement stays in
  // escape form so the escape step at the end of Parse_SWChunk converts it.
  if (symbol.empty() || text.find(symbol) == std::u16string::npos) return;
  if (text.ends_with(symbol))
    text.replace(text.size() - symbol.size(), symbol.size(), u"#x13;");
  else if (text.starts_with(symbol))
    text.replace(0, symbol.size(), u"#x10;");
}

// Each occurrence of symbol has its middle character replaced by code,
// looking again until symbol no longer occurs (" * * " holds two).
void TranslateMiddleCharacter(std::u16string& text, std::u16string_view symbol, char16_t code) {
  // If the middle character already equals code, every find would match again at the same spot and
  // the loop would never end.
  if (symbol.empty() || symbol[symbol.size() / 2] == code) return;
  const size_t middle = symbol.size() / 2;
  for (size_t from = 0, pos; (pos = text.find(symbol, from)) != std::u16string::npos;) {
    text[pos + middle] = code;
    // The search resumes from before the replaced occurrence so that an overlapping one is still
    // found. In " * * ", after the first match at 0, the second match at 2 shares its space with
    // the first.
    from = pos > symbol.size() ? pos - symbol.size() : 0;
  }
}

bool HoldsWildcardCode(std::u16string_view text) {
  // Codes 0x1A through 0x1F are the ones this check counts as wildcard codes.
  return std::any_of(text.begin(), text.end(),
                     [](char16_t c) { return c >= 0x001A && c <= 0x001F; });
}

// The finder needs a word that does not end with the asterisk code; an
// escape or a trim can leave one there after the flags were read.
void MoveTrailingAsterisksToFlags(std::u16string& text, TMySearchFlags& flags) {
  // "ab**" becomes "ab" with myRightBounded excluded. Text without a trailing asterisk code keeps
  // its flags.
  if (text.empty() || text.back() != uwp::kAsteriskCode) return;
  while (!text.empty() && text.back() == uwp::kAsteriskCode) text.pop_back();
  flags.Exclude(My_types::myRightBounded);
}

}  // namespace

std::vector<std::u16string> SplitSWList(std::u16string_view line, bool split_at_slashes) {
  std::vector<std::u16string> alternatives;
  if (!split_at_slashes) {
    if (!line.empty()) alternatives.emplace_back(line);
    return alternatives;
  }
  const std::u16string& line_break = uwp::crlf_symbol_string;
  std::u16string_view rest = line;
  // After each split, i restarts at 1, so the first character of the next alternative never
  // splits. "a/b/c" gives "a", "b", "c"; "/a" stays whole.
  size_t i = 1;  // 0-based; the first and last characters never split
  while (i + 1 < rest.size()) {
    const bool splits = rest[i] == u'/' && rest[i - 1] != u'"' && rest[i + 1] != u'"' &&
                        !(line_break.size() > 1 && rest.substr(i).starts_with(line_break));
    if (splits) {
      alternatives.emplace_back(rest.substr(0, i));
      rest.remove_prefix(i + 1);
      i = 1;
    } else {
      ++i;
    }
  }
  // "a//b" gives "a" and "/b", because the second slash is first in its rest.
  if (!rest.empty()) alternatives.emplace_back(rest);
  return alternatives;
}

bool DoMainParse_Translates(std::u16string& text) {
  uwp::Parse_Translate(text, u"^", uwp::kOneLetterCode);
  uwp::Parse_Translate(text, u"#", uwp::kNumberCode);
  uwp::Parse_Translate(text, u"*", uwp::kAsteriskCode);
  uwp::Parse_Translate(text, u"?", uwp::kOneCharCode);
  // Only the any-string translation's result is returned. The other four results are ignored.
  return uwp::Parse_Translate(text, uwp::any_string_symbol_str, uwp::kAnyStringCode);
}

bool ContainsPairedTagMarkup(const TIgnore_tag_type& tags, std::u16string& text) {
  // open carries on to later kinds. A kind's closing characters are converted when its own
  // opening, or an earlier kind's, was seen, and open is dropped as soon as a defined closing
  // character is not found.
  bool open = false;  // decides which closing characters are converted
  bool paired = false;
  for (int i = 0; i < TIgnore_tag_type::kKinds; ++i) {
    const char16_t opening = tags[Wdef::tag_on][i];
    const char16_t closing = tags[Wdef::tag_off][i];
    bool opened_here = false;
    if (opening != 0) {
      for (char16_t& c : text)
        if (c == opening) {
          c = uwp::kTagOpenCode;
          opened_here = true;
        }
      if (opened_here) open = true;
    }
    bool closed_here = false;
    if (open && closing != 0) {
      for (char16_t& c : text)
        if (c == closing) {
          c = uwp::kTagCloseCode;
          closed_here = true;
        }
      if (!closed_here) open = false;
    }
    if (opened_here && (closing == 0 || closed_here)) paired = true;
  }
  return paired;
}

void Parse_SWChunk(const TIgnore_tag_type& tags, bool& contains_a_tag, std::u16string& text,
                   TMySearchFlags& flags) {
  // The flags are read from the raw text, before any translation changes it.
  flags = Useful_classes::FlagsFromSW(text);
  // The base is chosen while the text still holds only the user's characters, which is before
  // Parse_Retain inserts quoted codes.
  const char16_t base = FreeQuotedBase(text, tags);
  uwp::Parse_Retain(text, base);
  TranslateMiddleCharacter(text, uwp::any_word_symbol_char, uwp::kAnyWordCode);
  DoMainParse_Translates(text);
  ReplaceLineBreakSymbol(text);
  contains_a_tag = ContainsPairedTagMarkup(tags, text);
  // Escapes are converted last, so characters produced by an escape are never translated into
  // wildcard or tag codes.
  text = EscapesConvertedAndSymbolsRestored(text, base);
}

void MakeCaseCopies(TSearch_word_format_rec& rec) {
  const std::u16string& text = rec.search_text;
  rec.copies[Wdef::unchanged_copy] = text;
  rec.copies[Wdef::upper_copy] = Platform::ToUpper(text);
  rec.copies[Wdef::lower_copy] = Platform::ToLower(text);
  std::u16string& title = rec.copies[Wdef::title_copy];
  title.clear();
  const std::u16string& upper = rec.copies[Wdef::upper_copy];
  if (upper.empty()) return;
  // The first character is one code point: a surrogate pair stays whole.
  const size_t first = upper.size() > 1 && upper[0] >= 0xD800 && upper[0] <= 0xDBFF &&
                               upper[1] >= 0xDC00 && upper[1] <= 0xDFFF
                           ? 2
                           : 1;
  title = upper.substr(0, first) + rec.copies[Wdef::lower_copy].substr(first);
}

void Parsed_SearchWord(const TIgnore_tag_type& tags, std::u16string_view alternative,
                       TSearch_word_format_rec& rec) {
  rec = TSearch_word_format_rec{};
  rec.typed_in_text = alternative;
  std::u16string text(alternative);
  if (size_t pos = text.find(kContextClause); pos != std::u16string::npos) {
    rec.has_file_based_context_word = true;
    rec.sw_context_needed = text.substr(pos + kContextClause.size());
    text.resize(pos);
  }
  Parse_SWChunk(tags, rec.contains_a_tag, text, rec.flags);
  rec.search_text = Useful_classes::TrimmedOfWhiteSpace(text);
  MoveTrailingAsterisksToFlags(rec.search_text, rec.flags);
  // The record is ambiguous when parsing changed the typed text in any way or left a wildcard code
  // in it.
  rec.ambiguous = rec.typed_in_text != rec.search_text || HoldsWildcardCode(rec.search_text);
  rec.spaces_in_sw =
      static_cast<int32_t>(std::count(rec.search_text.begin(), rec.search_text.end(), u' '));
  MakeCaseCopies(rec);
}

// Nothing is translated or unescaped here, and contains_a_tag and ambiguous keep their cleared
// values.
void UnParsed_SearchWord(std::u16string_view text, TSearch_word_format_rec& rec) {
  rec = TSearch_word_format_rec{};
  rec.typed_in_text = text;
  rec.search_text = text;
  rec.flags = Useful_classes::FlagsFromSW(rec.search_text);
  MoveTrailingAsterisksToFlags(rec.search_text, rec.flags);
  rec.spaces_in_sw =
      static_cast<int32_t>(std::count(rec.search_text.begin(), rec.search_text.end(), u' '));
  MakeCaseCopies(rec);
}

}  // namespace Search_parsing
