/*
 * Moves user-typed special symbols between three forms: quoted ("\"*\""), single code units and
 * bare symbols. Parse_Retain turns each quoted symbol i into the unit first_code + i so it escapes
 * later wildcard parsing, and Parse_Restore, given the same first_code, turns those units back
 * into the bare symbols. Parse_Translate marks unquoted occurrences of one symbol with a code, and
 * TagWildcardConverted does the same per tag wildcard kind.
 */
#include "search/User_input_wildcard_parsing.h"

#include <unicode/uchar.h>

namespace User_input_wildcard_parsing {

std::u16string any_word_symbol_char = u" * ";
std::u16string any_string_symbol_str = u"}}}";
std::u16string crlf_symbol_string = u"/\\";

const char16_t tag_wildcards_converters[kTagWildcardKinds][2] = {
    {u'~', kNotCode},     {u'^', kOneLetterCode}, {u'*', kAsteriskCode},
    {u'?', kOneCharCode}, {u'#', kNumberCode},
};

namespace {

constexpr std::u16string_view kQuotedSymbols[kQuotedSymbolCount] = {
    u"\"^\"", u"\"/\"", u"\"*\"", u"\"==\"",  u"\"?\"",   u"\":\\\"",
    u"\"<\"", u"\">\"", u"\"#\"", u"\"}}}\"", u"\"/\\\"",
};

bool IsWhiteSpace(char16_t c) { return u_isUWhiteSpace(c); }

// Every occurrence of from, left to right, becomes to.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  if (from.empty()) return;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::u16string::npos) {
    text.replace(pos, from.size(), to);
    // Skipping past the inserted text keeps it from being searched again, so a replacement that
    // contains from still ends.
    pos += to.size();
  }
}

}  // namespace

// There is no bounds check: index must lie in [0, kQuotedSymbolCount).
std::u16string_view QuotedSymbolForm(int index) { return kQuotedSymbols[index]; }

// At most one quote is taken from each end, then white space: "\"==\"" gives "==".
std::u16string_view UnquotedSymbol(std::u16string_view quoted_form) {
  std::u16string_view s = quoted_form;
  if (!s.empty() && s.front() == u'"') s.remove_prefix(1);
  if (!s.empty() && s.back() == u'"') s.remove_suffix(1);
  while (!s.empty() && IsWhiteSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhiteSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool Parse_Translate(std::u16string& text, std::u16string_view symbol, char16_t code) {
  if (symbol.empty()) return false;
  bool found = false;
  size_t from = 0;
  size_t pos;
  while ((pos = text.find(symbol, from)) != std::u16string::npos) {
    found = true;
    // Without this skip, an occurrence whose first unit already equals code would be found again
    // after the rewind below, and the loop would never end.
    if (text[pos] == code) {  // a symbol that starts with the code itself
      from = pos + 1;
      continue;
    }
    // Only the first unit is overwritten; the rest of the symbol stays in the text.
    text[pos] = code;
    // The change can only complete an occurrence that overlaps it.
    from = pos + 1 > symbol.size() ? pos + 1 - symbol.size() : 0;
  }
  return found;
}

void Parse_RetainOne(std::u16string& text, char16_t code, std::u16string_view quoted_form) {
  ReplaceAll(text, quoted_form, std::u16string_view(&code, 1));
}

void Parse_Retain(std::u16string& text, char16_t first_code) {
  for (int i = 0; i < kQuotedSymbolCount; ++i)
    Parse_RetainOne(text, static_cast<char16_t>(first_code + i), kQuotedSymbols[i]);
}

void Parse_RestoreOne(std::u16string& text, char16_t code, std::u16string_view quoted_form) {
  ReplaceAll(text, std::u16string_view(&code, 1), UnquotedSymbol(quoted_form));
}

void Parse_Restore(std::u16string& text, char16_t first_code) {
  for (int i = 0; i < kQuotedSymbolCount; ++i)
    Parse_RestoreOne(text, static_cast<char16_t>(first_code + i), kQuotedSymbols[i]);
}

std::u16string TagWildcardConverted(std::u16string_view tag_spec) {
  std::u16string s(tag_spec);
  // Each kind is converted once at most, at its first place: a quoted "\"*\"" becomes a literal
  // "*", and otherwise the first bare "*" becomes kAsteriskCode.
  for (const auto& kind : tag_wildcards_converters) {
    const char16_t bare = kind[original_char];
    const std::u16string quoted = {u'"', bare, u'"'};
    if (size_t pos = s.find(quoted); pos != std::u16string::npos) {
      s.replace(pos, quoted.size(), 1, bare);
    } else if (pos = s.find(bare); pos != std::u16string::npos) {
      s[pos] = kind[replacement_char];
    }
  }
  return s;
}

}  // namespace User_input_wildcard_parsing
