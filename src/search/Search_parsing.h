// Parsing of the user's search syntax: a typed line is split into
// alternatives at "/", and each alternative becomes a TSearch_word_format_rec
// whose search_text is the working form (wildcards and markers replaced by
// the codes of User_input_wildcard_parsing) with four case copies of equal
// length for the finder.
//
// Parsing never fails: characters without a meaning in the syntax pass
// through, an unmatched quote is ordinary text, and an empty alternative
// gives a record with empty texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "environment/My_types.h"
#include "search/Wdef_search_word.h"

namespace Search_parsing {

// Alternatives of a typed line. With split_at_slashes, a "/" that has no
// double quote on either side and stands neither first nor last ends an
// alternative; otherwise the whole line is the one alternative. Empty
// alternatives are not returned. The caller reduces runs of spaces first.
std::vector<std::u16string> SplitSWList(std::u16string_view line, bool split_at_slashes);

// Fills rec (cleared first) from one alternative: the context clause
// (" context:=" and the text after it) is taken off into sw_context_needed,
// the rest parsed with Parse_SWChunk, trimmed of white space into
// search_text, and the case copies made.
void Parsed_SearchWord(const Wdef::TIgnore_tag_type& tags, std::u16string_view alternative,
                       Wdef::TSearch_word_format_rec& rec);

// The same for text already in working form: only the flag markers are read.
void UnParsed_SearchWord(std::u16string_view text, Wdef::TSearch_word_format_rec& rec);

// The parsing steps, in order: flags (FlagsFromSW), quoted symbols kept
// aside, the any-word symbol, DoMainParse_Translates, the line-break symbol
// at one end, ContainsPairedTagMarkup, escapes, quoted symbols restored.
// Private-use characters that the text already holds come through unchanged.
void Parse_SWChunk(const Wdef::TIgnore_tag_type& tags, bool& contains_a_tag, std::u16string& text,
                   My_types::TMySearchFlags& flags);

// "^", "#", "*", "?" and then the any-string symbol become their codes.
// True if the any-string symbol was found.
bool DoMainParse_Translates(std::u16string& text);

// Turns every defined opening tag character into U+0019 and, while a tag is
// open, the closing characters into U+0018. True when some kind is paired:
// its opening character occurs and its closing character occurs or is not
// defined.
bool ContainsPairedTagMarkup(const Wdef::TIgnore_tag_type& tags, std::u16string& text);

// The case copies of rec.search_text (unchanged, upper, lower, title), all
// as long as search_text.
void MakeCaseCopies(Wdef::TSearch_word_format_rec& rec);

}  // namespace Search_parsing
