// Cleaning, case and small string routines of My_string_functions: stripping
// characters, spaces and line ends, quoting, file-name cleaning, the nearer
// of two substrings, case through the platform's length-keeping mapping and
// measuring text on a canvas.
//
// Strings are UTF-16 and positions 1-based; 0 or -1 (as each routine says)
// means "not found". No routine changes a string it is given except those
// whose contract is to work in place (the Replace... routines on their `S`
// argument and the ...Cased and Capitalise buffers). Routines that walk
// whole texts yield to the host's message pump once per character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Canvas.h"
#include "settings/Wdef_settings.h"

namespace My_string_functions {

// " ' * . / : < > ? \ |
inline constexpr std::u16string_view InvalidFilenameChars = u"\"'*./:<>?\\|";
inline constexpr std::string_view Ansicrlf = "\r\n";

struct TTwoStringHalves {
  std::u16string before;
  std::u16string after;
};

// Stripping characters and spaces.
std::u16string StrippedOfChar(std::u16string_view S, char16_t Ch);
std::u16string StrippedOfChars(std::u16string_view S, std::u16string_view Chars);
std::u16string StrippedOfCommas(std::u16string_view S);
// Drops each "&" not followed by "&"; of "&&" the second is kept unless
// another "&" follows it: «Save && &Close» gives «Save & Close».
std::u16string StrippedOfSingleAmpersands(std::u16string_view S);
std::u16string StrippedDoubleSpaces(std::u16string_view S);
std::u16string StrippedSpacesBeforePunctuation(std::u16string_view S);
// Removes the spaces after each CR LF, unless they run to the end of S.
std::u16string StrippedSpacesAtLineStarts(std::u16string_view S);
std::u16string WideTrimSpaceOnly(std::u16string_view S);

// Lines.
// Drops each CR LF-delimited line holding only characters at or below
// U+0020, with its CR LF.
std::u16string RemovedEmptyLinesOf(std::u16string_view S);
// A run of CR and LF characters that starts with CR becomes CR and the run's
// last character (one line break); with N, up to N such breaks are kept (at
// least one), one per CR of the run.
std::u16string StrippedMultipleLineEnds(std::u16string_view S);
std::u16string StrippedMultipleLineEnds(std::u16string_view S, int32_t N);
// At most MaxLength characters of S with each run of characters at or below
// U+0020 made one space; empty for MaxLength <= 0.
std::u16string StripWhiteSpaceAndCRLFW(std::u16string_view S, int32_t MaxLength);

// Reshaping. Code points stay whole: a surrogate pair is never split.
std::u16string BackwardsStr(std::u16string_view S);
std::u16string InterspersedWithSpaces(std::u16string_view S);
// S cut after each Mark that ends a piece of at least N characters; each
// such piece is Prefix + piece + CR LF, what is left over Prefix + rest.
std::u16string StringInNCharacterChunks(std::u16string_view S, std::u16string_view Prefix,
                                        std::u16string_view Mark, int32_t N);
std::u16string FirstXCharactersOfString(std::u16string_view S, int32_t N, bool Ellipsis);
std::u16string RemovedInitialChar(std::u16string_view S, char16_t Ch);
std::u16string DoubleQuotesAdded(std::u16string_view S);
std::u16string DoubleQuotesRemoved(std::u16string_view S);

// File names.
// Each character of InvalidFilenameChars replaced: ">" by ")", "<" by "(",
// the others by "_". Only those very code units are replaced.
std::u16string AcceptableFilename(std::u16string_view S);
std::u16string FilenameWithInsertion(std::u16string_view Name, std::u16string_view Insert,
                                     bool BeforeExtension);
// before: the text before the first Mark; after: the text after it. No Mark
// (or an empty one): before = S, after empty.
TTwoStringHalves StringHalvesSplitAtMark(std::u16string_view Mark, std::u16string_view S);

// Positions.
int32_t CaseInsensitivePos(std::u16string_view Sub, std::u16string_view S);
int32_t CaseInsensitiveUpperedPos(std::u16string_view UpperSub, std::u16string_view S);
int32_t NearerOfTwo(int32_t A, int32_t B);
// From is 1-based; 0 for From < 1 or when neither occurs.
int32_t PosExNearer(std::u16string_view S, std::u16string_view A, std::u16string_view B,
                    int32_t From);
// Over zero-terminated strings: the earlier of the two occurrences, or
// nullptr. An empty or null A or B is not sought.
const char* StrPosNearerA(const char* S, const char* A, const char* B);
const char16_t* StrPosNearerW(const char16_t* S, const char16_t* A, const char16_t* B);
int32_t BeginningOfSameLine(std::u16string_view S, int32_t I);
int32_t FirstCharPosAboveSpace(std::u16string_view S);
int32_t NextOrLastNonSpaceCharPos(int32_t I, std::u16string_view S, bool Backwards);
char16_t NextOrLastNonSpaceChar(int32_t I, std::u16string_view S, bool Backwards);
// Requires: nothing; an 8-bit zero-terminated buffer (nullptr gives nullptr).
const char* FirstCharInBufferNotInQuotes(const char* Buffer, char Ch);

// Character classes.
// The first lower-case letter (a whole code point) when no upper- or
// title-case letter, number or currency sign comes before it; else 0.
char32_t FirstCharIsLowerCase(std::u16string_view S);
bool LastCharIsNotPunctuation(std::u16string_view S);
bool NextValidCharIsPunctuation(int32_t I, std::u16string_view S);

// Replacing in place; results count the replacements. An empty Old
// replaces nothing.
int32_t Replace1With2In(std::u16string_view Old, std::u16string_view New, std::u16string& S);
int32_t Replace1With2In(std::string_view Old, std::string_view New, std::string& S);
int32_t Replace2With4In(std::u16string_view Old1, std::u16string_view Old2,
                        std::u16string_view New1, std::u16string_view New2, std::u16string& S);
std::u16string ReplaceAnyOfTheseWithChar(std::u16string_view Chars, std::u16string_view S,
                                         char16_t New, int32_t& Count);

enum TReplaceFlag : uint8_t { rfReplaceAll = 1, rfIgnoreCase = 2 };
// 8-bit text of the process's ANSI code page.
std::string AnsiStringReplace(std::string_view S, std::string_view Old, std::string_view New,
                              uint8_t Flags);

// Case.
std::u16string OutputConvertedStr(Wdef::TOutput_results_case Case, std::u16string_view S);
// Zero-terminated buffers mapped in place by the locale's rules, keeping the
// length: UTF-16 when Wide, else 8-bit in the locale's ANSI code page.
// A null buffer is ignored.
void WinLowerCased(uint32_t Locale, void* Buffer, bool Wide);
void WinUpperCased(uint32_t Locale, void* Buffer, bool Wide);
void Capitalise(uint32_t Locale, void* Buffer, bool Wide);

// Measuring; zero when the canvas cannot measure.
Platform::TSize TextSizeOfString(Platform::TCanvas& DC, std::u16string_view S);
int32_t TextWidthOfWideString(Platform::TCanvas& DC, std::u16string_view S);

// "Yes" or "No".
std::u16string YesorNo(bool B);

}  // namespace My_string_functions
