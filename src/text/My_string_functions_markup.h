// Plain text out of marked-up text: tag removal with a bounded tag length,
// HTML block ends as line breaks, the value between marks or between a
// pair of simple tags, the small routines that build the closing or
// numbered form of a tag, and the text of a file.
//
// Texts are UTF-16; nothing here keeps state. Every routine runs in time
// linear in its text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace My_string_functions {

// Files.

// The part of path after its last "/" or "\" (the whole path when it has
// neither).
std::u16string BothSlashesExtractFilename(std::u16string_view path);
// The text of a file, decoded by its byte-order mark (UTF-8, UTF-16LE or
// UTF-16BE), else as UTF-8 when it is well-formed UTF-8, else in the
// default ANSI code page. Empty when the file does not exist; a file that
// exists but cannot be opened raises Platform::EFOpenError.
std::u16string GetTextFromFile(const std::u16string& file_name);

// Markup.

// s without its tags: from an open character to the next close character
// when that close lies at most span positions on (counting the open), or,
// when no close follows, from the open to the end if that is at most span
// characters. An open character without such a close is kept as text.
// s unchanged when span is below 1.
std::u16string WithoutMarkup(std::u16string_view s, char16_t open, char16_t close, int32_t span);
// s with every "</p>", then every "</div>", then every "</head>", in any
// case, replaced by CR LF.
std::u16string ParaDivHeadingEndToCRLF(std::u16string_view s);
// The text between the first start_mark and the first end_mark after it;
// empty when either is missing or empty.
std::u16string ExtractMarkupDataFromText(std::u16string_view s, std::u16string_view start_mark,
                                         std::u16string_view end_mark);
// The text between the first "<name>" and the first "</name>" after it,
// with found telling whether both were there; trimmed of spaces and
// controls by the second form.
std::u16string SimpleTagValue(std::u16string_view name, std::u16string_view s, bool& found);
std::u16string TrimmedSimpleTagValue(std::u16string_view name, std::u16string_view s, bool& found);

// Entities.

// text with its character references ("&#233;", "&#xE9;") and the five
// predefined entities (amp, lt, gt, quot, apos) decoded, and, when html,
// every named reference of HTML ("&nbsp;", "&rsquo;", "&eacute;", ...) as
// libxml2's table gives them; anything else after "&" is kept as it stands.
std::u16string DecodedEntities(std::u16string_view text, bool html = false);

// Tag forms.

// The first "</" made "<": "</b>" gives "<b>".
std::u16string TagSwitchedOn(std::u16string_view tag);
// "<b>" gives "</b>", "b" gives "/b", "" gives "".
std::u16string TagSwitchedOff(std::u16string_view tag);
// A tag ending in ">" with ' "n"' put before that ">": "<s>" and 5 give
// '<s "5">'; other texts unchanged.
std::u16string TagOnNumbered(std::u16string_view tag, int32_t n);
// s with "(" in front unless it starts with one and ")" after unless it ends
// with one; the same with "<" and ">".
std::u16string Bracketed(std::u16string_view s);
std::u16string Angle_Bracketed(std::u16string_view s);
// s starts with "<" and ends with ">".
bool IsAngleBracketed(std::u16string_view s);
// s without a leading "<" and without a trailing ">".
std::u16string UNAngle_Bracketed(std::u16string_view s);

}  // namespace My_string_functions
