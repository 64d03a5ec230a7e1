// The user's wildcard symbols and their translation into the working form of
// a search word, the literal (quoted) symbols, and wildcards in tag
// specifications.
//
// Working-form codes: U+001A any word (" * "), U+001D "*", U+001E "^",
// U+001C "?", U+001B "#", U+0015 the any-string symbol ("}}}"), U+0019 and
// U+0018 tag open and close, U+0010 and U+0013 the line-break symbol at the
// start and at the end of a word. While a word is parsed, the eleven quoted
// symbols pass through the private-use codes first_code + 0 to + 10.
#pragma once

#include <string>
#include <string_view>

namespace User_input_wildcard_parsing {

// Working-form codes.
inline constexpr char16_t kLineBreakStartCode = 0x0010;
inline constexpr char16_t kLineBreakEndCode = 0x0013;
inline constexpr char16_t kAnyStringCode = 0x0015;
inline constexpr char16_t kTagCloseCode = 0x0018;
inline constexpr char16_t kTagOpenCode = 0x0019;
inline constexpr char16_t kAnyWordCode = 0x001A;
inline constexpr char16_t kNumberCode = 0x001B;
inline constexpr char16_t kOneCharCode = 0x001C;
inline constexpr char16_t kAsteriskCode = 0x001D;
inline constexpr char16_t kOneLetterCode = 0x001E;
inline constexpr char16_t kNotCode = 0x001F;
inline constexpr char16_t kFirstQuotedCode = 0xE000;

// The three writable symbols (defaults " * ", "}}}" and "/\").
extern std::u16string any_word_symbol_char;
extern std::u16string any_string_symbol_str;
extern std::u16string crlf_symbol_string;

// The quoted forms, in code order: "^" "/" "*" "==" "?" ":\" "<" ">" "#"
// "}}}" "/\" (each within double quotes).
inline constexpr int kQuotedSymbolCount = 11;
std::u16string_view QuotedSymbolForm(int index);

// Translation. Each routine rewrites text in place.

// Replaces the first character of each occurrence of symbol by code, looking
// again from the start until symbol no longer occurs; the other characters
// of a longer symbol stay. True if symbol occurred. An empty symbol never does.
bool Parse_Translate(std::u16string& text, std::u16string_view symbol, char16_t code);
// Every occurrence of quoted_form becomes the single character code.
void Parse_RetainOne(std::u16string& text, char16_t code, std::u16string_view quoted_form);
// Parse_RetainOne for the eleven quoted forms, with codes first_code + 0 to + 10.
void Parse_Retain(std::u16string& text, char16_t first_code);
// Every occurrence of code becomes quoted_form without its double quotes.
void Parse_RestoreOne(std::u16string& text, char16_t code, std::u16string_view quoted_form);
// Parse_RestoreOne for the eleven quoted forms.
void Parse_Restore(std::u16string& text, char16_t first_code);
// The symbol a quoted form stands for: the form without its double quotes
// and outer spaces.
std::u16string_view UnquotedSymbol(std::u16string_view quoted_form);

// Tag wildcards.
enum tag_wildcards_type { not_type, any_letter_type, asterisk_type, question_type, hash_type };
enum tag_conversion_type { original_char, replacement_char };
inline constexpr int kTagWildcardKinds = 5;
// "~" U+001F, "^" U+001E, "*" U+001D, "?" U+001C, "#" U+001B.
extern const char16_t tag_wildcards_converters[kTagWildcardKinds][2];

// For each kind in table order: the first quoted occurrence ("~" within
// double quotes, say) becomes the bare character; failing that, the first
// bare occurrence becomes the replacement code. One occurrence per kind.
std::u16string TagWildcardConverted(std::u16string_view tag_spec);

}  // namespace User_input_wildcard_parsing
