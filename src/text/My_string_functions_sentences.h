// Sentences: where one ends, where the next valid one starts, and how a
// paragraph is cut into sentences, either at a separator the caller gives or
// by the punctuation rules of the writing system over the platform's
// character types. Also the character typing of whole buffers for the
// search engine.
//
// Texts are UTF-16 and positions are 1-based code-unit positions; letters,
// digits and case are decided per code point (see My_string_functions_chars.h).
// Every list returned is new and owned by the caller; every routine runs in
// time linear in the length of its text.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/String_lists.h"

namespace My_string_functions {

// Character-type classes of GetStringTypeExNT2000.
inline constexpr uint32_t CT_CTYPE1 = 0x0001;
inline constexpr uint32_t CT_CTYPE2 = 0x0002;
inline constexpr uint32_t CT_CTYPE3 = 0x0004;

// Sentence ends and starts.

// Whether the other-punctuation character ch may end a sentence when a
// character of type next_type (CT_CTYPE1) follows it: not one of the
// punctuation that never ends one, and not a terminator followed directly
// by a lower-case letter or a digit. Whether it does depends on the first
// letter or digit after it (see SentencesFromParagraph).
bool PunctuationMayEndSentence(char16_t ch, uint16_t next_type);

// "!", "." or "?", or one of the other 63 sentence terminators.
bool IsPotentialSentenceTerminator(char16_t ch);

// The first position at or after start_pos that ends a sentence: a
// terminator not followed by a letter or digit, or the last position, once
// a letter or digit has been seen. -1 when there is none or start_pos lies
// beyond the text. So "3.5" and "e.g" do not end a sentence at the point.
int32_t EndOfSentence(int32_t start_pos, std::u16string_view s);

// The sentence-start routines clamp i to the text (1 .. length).
// The first position at or after i holding a letter or digit; the last
// position when none does (1 for an empty text).
int32_t FirstLetterOrDigitPosAfterSentenceEnd(std::u16string_view s, int32_t i);
// False only when the character at i is lower case and i is before the last
// position.
bool FirstCharAfterSentenceEndUpperCase(std::u16string_view s, int32_t i);
// Where the next sentence starting with a letter that is not lower case, or
// with a digit, begins, at or after i. The text length when no further
// sentence end exists (1 for an empty text).
int32_t FirstValidStartOfSentence(std::u16string_view s, int32_t i);

// Paragraphs into sentences.

// With a separator: the pieces between separators, each trimmed of spaces
// and controls, empty ones left out; the search resumes right after each
// separator. Without one: sentences by the writing system's punctuation.
// A terminator ends a sentence unless a lower-case letter or a digit
// follows it directly, or the first letter or digit after it is lower case;
// closing quotes and brackets after it stay with the sentence, up to the
// first white space (or past it, when the white space is followed by closing
// punctuation, as in French "! »"). Tags from "<" to ">" of at most
// max_tag_length characters are passed over and never end a sentence
// (nothing is taken as a tag when max_tag_length is below 1). The final
// remainder is added when it is not empty after trimming. locale is a
// Windows LCID; the character types of UTF-16 text do not depend on it.
std::unique_ptr<Platform::TStringList> SentencesFromParagraph(std::u16string_view paragraph,
                                                              std::u16string_view separator,
                                                              uint32_t locale,
                                                              int32_t max_tag_length);

// The sentences SentencesFromParagraph gives, as spans of the paragraph
// (0-based offset and length in UTF-16 units) instead of strings: the same
// sentences, in order, each one's text paragraph.substr(offset, length),
// with no string made per sentence.
struct TTextSpan {
  size_t offset = 0;
  size_t length = 0;
  bool operator==(const TTextSpan&) const = default;
};
std::vector<TTextSpan> SentenceSpansFromParagraph(std::u16string_view paragraph,
                                                  std::u16string_view separator,
                                                  int32_t max_tag_length);

// Sentences of more than min_length characters (after trimming), each
// starting at an upper-case, title-case or caseless letter or a digit and
// ending at a terminator that follows at least min_length letters, marks and
// digits and is not followed by a digit. With include_tail the text after
// the last such sentence (from its pending start, else from just after the
// last sentence taken) is added as well when it is long enough.
std::unique_ptr<Platform::TStringList> SentencesExtractedFromParagraph(
    bool include_tail, int32_t min_length, std::u16string_view paragraph);

// Character typing.

// Writes one type word per source character into char_types, from its first
// element: the CT_CTYPE1 flags of Platform::CharType for UTF-16 source
// (use_wide), else those of the 8-bit characters in the ANSI code page of
// locale; for UTF-16 source also the CT_CTYPE2 bidirectional classes and the
// CT_CTYPE3 flags of Platform (Bidi_types.h). count -1 types a
// zero-terminated source including its terminator. False, writing nothing,
// for a null pointer, a count of 0 or below -1, or another info_type (8-bit
// source: another than CT_CTYPE1).
// Requires: char_types holds as many elements as characters are typed.
bool GetStringTypeExNT2000(bool use_wide, uint32_t locale, uint32_t info_type, const void* source,
                           int32_t count, uint16_t* char_types);

}  // namespace My_string_functions
