/*
 * Implements the cleaning, searching, replacing and case routines declared in the header, mostly
 * as single passes that build a new string from a view of the input. Helpers in the anonymous
 * namespace are shared: Find makes an empty needle unfindable, ReplaceAll drives the in-place
 * replacements, NearerOf serves both zero-terminated searches, and MapAnsiInPlace and MapInPlace
 * carry out the locale case mapping behind WinLowerCased, WinUpperCased, Capitalise and the
 * ignore-case path of AnsiStringReplace. Public positions are 1-based code-unit counts, turned
 * into 0-based indexes inside. Many loops call MyYieldProcess once per step.
 */
#include "text/My_string_functions_cleaning.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstring>

#include "environment/Mykpsmall.h"
#include "messages/Generalruntime1const.h"
#include "platform/Case_mapping.h"
#include "platform/Character_types.h"
#include "platform/Code_pages.h"
#include "platform/Unicode_strings.h"
#include "text/Wdef_title_case.h"

namespace My_string_functions {

namespace {

using Mykpsmall::MyYieldProcess;

constexpr std::u16string_view kCrLf = u"\r\n";

// Whiteness here comes from the platform character type's C1_SPACE flag, not from the code-value
// test at or below U+0020 used elsewhere.
bool IsWhite(char16_t c) { return (Platform::CharType(c) & Platform::C1_SPACE) != 0; }

// Code units as 0-based index i of a 1-based position, -1 when outside.
int32_t IndexOfPosition(std::u16string_view S, int32_t position) {
  // For a 5-unit S, position 5 gives index 4, and positions 0 or 6 give -1.
  return position >= 1 && position <= static_cast<int32_t>(S.size()) ? position - 1 : -1;
}

// A prefix length that does not split a surrogate pair.
size_t WholePrefix(std::u16string_view S, size_t n) {
  // Backs off one unit when the cut would fall between a lead and a trail surrogate. For "a"
  // followed by a pair, n = 2 gives 1, so the pair is either wholly in or wholly out.
  if (n > 0 && n < S.size() && U16_IS_LEAD(S[n - 1]) && U16_IS_TRAIL(S[n])) --n;
  return n;
}

// The text without leading and trailing characters at or below U+0020.
std::u16string_view Trimmed(std::u16string_view S) {
  // Only code units up to U+0020 are trimmed, so U+00A0 stays, unlike with the internal Trimmed of
  // the character-class header.
  size_t first = 0, last = S.size();
  while (first < last && S[first] <= u' ') ++first;
  while (last > first && S[last - 1] <= u' ') --last;
  return S.substr(first, last - first);
}

// 0-based index of Sub in S from `from`, or npos; an empty Sub is never found.
size_t Find(std::u16string_view S, std::u16string_view Sub, size_t from) {
  // Without this guard, find would report an empty needle at `from`, and loops that advance by the
  // needle's size would never move.
  if (Sub.empty()) return std::u16string_view::npos;
  return S.find(Sub, from);
}

template <typename Char>
int32_t ReplaceAll(std::basic_string_view<Char> Old, std::basic_string_view<Char> New,
                   std::basic_string<Char>& S) {
  if (Old.empty()) return 0;
  int32_t count = 0;
  // The next search starts past the inserted New, so New is never searched again. With Old "a" and
  // New "aa", the text "a" becomes "aa" with count 1 instead of looping.
  for (size_t at = S.find(Old); at != S.npos; at = S.find(Old, at + New.size())) {
    S.replace(at, Old.size(), New);
    ++count;
    MyYieldProcess();
  }
  return count;
}

template <typename Char>
const Char* NearerOf(const Char* S, const Char* A, const Char* B) {
  if (S == nullptr) return nullptr;
  const std::basic_string_view<Char> text(S);
  auto find = [&](const Char* sub) -> const Char* {
    // An empty or null needle counts as absent rather than matching at S.
    if (sub == nullptr || *sub == 0) return nullptr;
    const size_t at = text.find(std::basic_string_view<Char>(sub));
    return at == text.npos ? nullptr : S + at;
  };
  const Char* a = find(A);
  const Char* b = find(B);
  if (a == nullptr) return b;
  if (b == nullptr) return a;
  // Both matches point into the same text, so the smaller pointer is the earlier match.
  return std::min(a, b);
}

// Maps a zero-terminated 8-bit buffer through UTF-16, keeping its bytes
// wherever the mapped text does not encode back to as many bytes.
void MapAnsiInPlace(uint32_t locale, char* buffer, bool upper) {
  const Platform::CaseRules rules = Platform::CaseRulesForLcid(locale);
  const uint32_t code_page = Platform::AnsiCodePageOfLcid(locale);
  auto mapped = [&](std::string_view bytes) {
    const std::u16string text = Platform::CodePageToUtf16(code_page, bytes);
    const std::u16string cased =
        upper ? Platform::ToUpper(text, rules) : Platform::ToLower(text, rules);
    std::string back = Platform::Utf16ToCodePage(code_page, cased);
    // The mapping is accepted only when it round-trips to the same number of bytes. Otherwise the
    // original bytes stand, which keeps the buffer's length and zero terminator in place.
    if (back.size() != bytes.size() || Platform::CodePageToUtf16(code_page, back) != cased)
      return std::string(bytes);
    return back;
  };
  const size_t length = std::strlen(buffer);
  // Single-byte code pages are mapped byte by byte, so a byte that will not map leaves only itself
  // unchanged. Multi-byte text is mapped as a whole so that its lead and trail bytes stay
  // together.
  if (Platform::IsSingleByteCodePage(code_page)) {
    for (size_t i = 0; i < length; ++i) buffer[i] = mapped(std::string_view(buffer + i, 1))[0];
  } else {
    const std::string whole = mapped(std::string_view(buffer, length));
    // mapped returns either length bytes or the original, so copying exactly length bytes stays
    // within the buffer.
    std::memcpy(buffer, whole.data(), length);
  }
}

void MapInPlace(uint32_t locale, void* buffer, bool wide, bool upper) {
  if (buffer == nullptr) return;
  // Narrow buffers take the code-page path; wide ones are mapped in their UTF-16 units by the
  // platform.
  if (!wide) return MapAnsiInPlace(locale, static_cast<char*>(buffer), upper);
  char16_t* text = static_cast<char16_t*>(buffer);
  const size_t length = Platform::StrLen16(text);
  const Platform::CaseRules rules = Platform::CaseRulesForLcid(locale);
  if (upper)
    Platform::ToUpperInPlace(text, length, rules);
  else
    Platform::ToLowerInPlace(text, length, rules);
}

}  // namespace

// Stripping characters and spaces.

std::u16string StrippedOfChars(std::u16string_view S, std::u16string_view Chars) {
  std::u16string result;
  result.reserve(S.size());
  for (char16_t c : S) {
    // Each code unit is tested alone, so listing one half of a surrogate pair in Chars removes
    // that half wherever it occurs.
    if (Chars.find(c) == Chars.npos) result += c;
    MyYieldProcess();
  }
  return result;
}

std::u16string StrippedOfChar(std::u16string_view S, char16_t Ch) {
  return StrippedOfChars(S, std::u16string_view(&Ch, 1));
}

std::u16string StrippedOfCommas(std::u16string_view S) { return StrippedOfChar(S, u','); }

std::u16string StrippedOfSingleAmpersands(std::u16string_view S) {
  std::u16string result;
  for (size_t i = 0; i < S.size(); ++i) {
    if (S[i] == u'&') {
      // An ampersand survives only when it follows another and no further one follows it. So "&&"
      // keeps its second, "&&&" keeps only its third, and a lone "&" is dropped.
      const bool after_ampersand = i > 0 && S[i - 1] == u'&';
      const bool before_ampersand = i + 1 < S.size() && S[i + 1] == u'&';
      if (!after_ampersand || before_ampersand) continue;
    }
    result += S[i];
  }
  return result;
}

std::u16string StrippedDoubleSpaces(std::u16string_view S) {
  std::u16string result;
  result.reserve(S.size());
  for (size_t i = 0; i < S.size(); ++i) {
    // A space is dropped when another space follows it, so a run of n spaces keeps its last one.
    if (!(S[i] == u' ' && i + 1 < S.size() && S[i + 1] == u' ')) result += S[i];
    MyYieldProcess();
  }
  return result;
}

std::u16string StrippedSpacesBeforePunctuation(std::u16string_view S) {
  std::u16string result;
  result.reserve(S.size());
  for (size_t i = 0; i < S.size(); ++i) {
    // i + 2 is the 1-based position of the unit after S[i]. The punctuation test starts there and
    // passes over further spaces, so "a  ," loses both spaces.
    const int32_t next_position = static_cast<int32_t>(i) + 2;
    if (!(S[i] == u' ' && NextValidCharIsPunctuation(next_position, S))) result += S[i];
    MyYieldProcess();
  }
  return result;
}

std::u16string StrippedSpacesAtLineStarts(std::u16string_view S) {
  std::u16string result;
  result.reserve(S.size());
  size_t i = 0;
  while (i < S.size()) {
    if (S.substr(i, 2) == kCrLf) {
      result += kCrLf;
      i += 2;
      // Spaces after the CR LF are skipped only when something follows them. Trailing spaces stay
      // and are copied one by one in the next iterations.
      size_t spaces_end = i;
      while (spaces_end < S.size() && S[spaces_end] == u' ') ++spaces_end;
      if (spaces_end < S.size()) i = spaces_end;
    } else {
      result += S[i++];
    }
    MyYieldProcess();
  }
  return result;
}

std::u16string WideTrimSpaceOnly(std::u16string_view S) {
  size_t first = 0, last = S.size();
  while (first < last && IsWhite(S[first])) ++first;
  while (last > first && IsWhite(S[last - 1])) --last;
  return std::u16string(S.substr(first, last - first));
}

// Lines.

std::u16string RemovedEmptyLinesOf(std::u16string_view S) {
  std::u16string result;
  result.reserve(S.size());
  size_t start = 0;
  while (start < S.size()) {
    const size_t crlf = S.find(kCrLf, start);
    // end includes the CR LF, and a last line without one runs to the end of S. For example,
    // "a\r\n \r\nb" keeps "a\r\n" and "b" and drops the middle line.
    const size_t end = crlf == S.npos ? S.size() : crlf + 2;
    const std::u16string_view body = S.substr(start, (crlf == S.npos ? S.size() : crlf) - start);
    if (std::any_of(body.begin(), body.end(), [](char16_t c) { return c > u' '; }))
      result += S.substr(start, end - start);
    start = end;
    MyYieldProcess();
  }
  return result;
}

std::u16string StrippedMultipleLineEnds(std::u16string_view S) {
  return StrippedMultipleLineEnds(S, 1);
}

std::u16string StrippedMultipleLineEnds(std::u16string_view S, int32_t N) {
  const int32_t kept = std::max(N, 1);
  auto is_line_end = [](char16_t c) { return c == u'\r' || c == u'\n'; };
  std::u16string result;
  result.reserve(S.size());
  size_t i = 0;
  while (i < S.size()) {
    MyYieldProcess();
    // A run begins only at CR; an LF outside such a run is copied as it is.
    if (S[i] != u'\r') {
      result += S[i++];
      continue;
    }
    size_t end = i;
    while (end < S.size() && is_line_end(S[end])) ++end;
    const std::u16string_view run = S.substr(i, end - i);
    i = end;
    // A lone CR is kept unchanged.
    if (run.size() == 1) {
      result += run;
      continue;
    }
    const int32_t breaks =
        std::min(kept, static_cast<int32_t>(std::count(run.begin(), run.end(), u'\r')));
    for (int32_t k = 0; k < breaks; ++k) {
      result += u'\r';
      result += run.back();
    }
  }
  return result;
}

std::u16string StripWhiteSpaceAndCRLFW(std::u16string_view S, int32_t MaxLength) {
  std::u16string result;
  if (MaxLength <= 0) return result;
  const size_t limit = static_cast<size_t>(MaxLength);
  // Stops once MaxLength units are out. A unit at or below U+0020 becomes one space only when it
  // starts a run, so "a \r\n b" gives "a b".
  for (size_t i = 0; i < S.size() && result.size() < limit; ++i) {
    if (S[i] > u' ') {
      result += S[i];
    } else if (i == 0 || S[i - 1] > u' ') {
      result += u' ';  // the first of a run stands for all of it
    }
    MyYieldProcess();
  }
  return result;
}

// Reshaping.

std::u16string BackwardsStr(std::u16string_view S) {
  std::u16string result;
  result.reserve(S.size());
  for (size_t end = S.size(); end > 0;) {
    size_t start = end - 1;
    // Steps back over a whole pair, so the pair's units keep their order while the code points are
    // reversed.
    if (start > 0 && U16_IS_TRAIL(S[start]) && U16_IS_LEAD(S[start - 1])) --start;
    result += S.substr(start, end - start);
    end = start;
  }
  return result;
}

std::u16string InterspersedWithSpaces(std::u16string_view S) {
  std::u16string result;
  result.reserve(S.size() * 2);
  for (size_t i = 0; i < S.size();) {
    const size_t start = i;
    // U16_FWD_1 advances one code point (one or two units), so a pair is never split. Every code
    // point, the last included, is followed by one space.
    U16_FWD_1(S.data(), i, S.size());
    result += S.substr(start, i - start);
    result += u' ';
  }
  return result;
}

std::u16string StringInNCharacterChunks(std::u16string_view S, std::u16string_view Prefix,
                                        std::u16string_view Mark, int32_t N) {
  std::u16string result;
  size_t cut = 0;
  for (size_t at = Find(S, Mark, 0); at != S.npos; at = Find(S, Mark, at + Mark.size())) {
    const size_t end = at + Mark.size();
    // Pieces shorter than N keep growing until a later Mark ends one of at least N units. With S
    // "ab.cd.ef", Mark "." and N 3, the result is Prefix+"ab."+CR LF, Prefix+"cd."+CR LF,
    // Prefix+"ef".
    if (static_cast<int64_t>(end - cut) < N) continue;
    result += Prefix;
    result += S.substr(cut, end - cut);
    result += kCrLf;
    cut = end;
  }
  // The rest gets a Prefix only when it is non-empty, so an empty S gives an empty result.
  if (cut < S.size()) {
    result += Prefix;
    result += S.substr(cut);
  }
  return result;
}

std::u16string FirstXCharactersOfString(std::u16string_view S, int32_t N, bool Ellipsis) {
  // When S fits, nothing is cut and no ellipsis is added. Otherwise N counts code units, a cut
  // that would split a pair is one unit shorter, and a negative N keeps nothing but the ellipsis.
  if (N >= static_cast<int32_t>(S.size())) return std::u16string(S);
  std::u16string result(S.substr(0, WholePrefix(S, static_cast<size_t>(std::max(N, 0)))));
  if (Ellipsis) result += Platform::kEllipsis;
  return result;
}

std::u16string RemovedInitialChar(std::u16string_view S, char16_t Ch) {
  if (!S.empty() && S[0] == Ch) S.remove_prefix(1);
  return std::u16string(S);
}

std::u16string DoubleQuotesAdded(std::u16string_view S) {
  // The text is trimmed of units at or below U+0020 before the quotes go round it.
  return u"\"" + std::u16string(Trimmed(S)) + u"\"";
}

std::u16string DoubleQuotesRemoved(std::u16string_view S) {
  // Every double quote is removed after trimming, inner ones included, not just a surrounding
  // pair.
  return StrippedOfChar(Trimmed(S), u'"');
}

// File names.

std::u16string AcceptableFilename(std::u16string_view S) {
  std::u16string result(S);
  for (char16_t& c : result) {
    if (InvalidFilenameChars.find(c) == InvalidFilenameChars.npos) continue;
    // Replacement is per code unit and keeps the length.
    c = c == u'>' ? u')' : c == u'<' ? u'(' : u'_';
  }
  return result;
}

std::u16string FilenameWithInsertion(std::u16string_view Name, std::u16string_view Insert,
                                     bool BeforeExtension) {
  const size_t separator = Name.find_last_of(u"\\/");
  const size_t dot = Name.rfind(u'.');
  // A dot marks an extension only after the last slash or backslash, so for "dir.x/name" the
  // insertion goes at the end.
  const bool has_extension = dot != Name.npos && (separator == Name.npos || dot > separator);
  std::u16string result(Name);
  result.insert(BeforeExtension && has_extension ? dot : result.size(), Insert);
  return result;
}

TTwoStringHalves StringHalvesSplitAtMark(std::u16string_view Mark, std::u16string_view S) {
  const size_t at = Find(S, Mark, 0);
  // Find treats an empty Mark as absent, so an empty Mark also lands here.
  if (at == S.npos) return {std::u16string(S), std::u16string()};
  return {std::u16string(S.substr(0, at)), std::u16string(S.substr(at + Mark.size()))};
}

// Positions.

int32_t CaseInsensitiveUpperedPos(std::u16string_view UpperSub, std::u16string_view S) {
  // Only S is upper-cased here, so UpperSub must already be in upper case, as CaseInsensitivePos
  // provides. The result is 1-based, or 0 when absent.
  const size_t at = Find(Platform::ToUpper(S), UpperSub, 0);
  return at == S.npos ? 0 : static_cast<int32_t>(at) + 1;
}

int32_t CaseInsensitivePos(std::u16string_view Sub, std::u16string_view S) {
  return CaseInsensitiveUpperedPos(Platform::ToUpper(Sub), S);
}

int32_t NearerOfTwo(int32_t A, int32_t B) {
  // Only positive values count as positions; 0 or negative means absent.
  if (A > 0 && B > 0) return std::min(A, B);
  if (A > 0) return A;
  if (B > 0) return B;
  return 0;
}

int32_t PosExNearer(std::u16string_view S, std::u16string_view A, std::u16string_view B,
                    int32_t From) {
  // Both searches start at From, so a match beginning before From is not seen.
  if (From < 1 || From > static_cast<int32_t>(S.size())) return 0;
  auto position = [&](std::u16string_view sub) {
    const size_t at = Find(S, sub, static_cast<size_t>(From - 1));
    return at == S.npos ? 0 : static_cast<int32_t>(at) + 1;
  };
  return NearerOfTwo(position(A), position(B));
}

const char* StrPosNearerA(const char* S, const char* A, const char* B) { return NearerOf(S, A, B); }

const char16_t* StrPosNearerW(const char16_t* S, const char16_t* A, const char16_t* B) {
  return NearerOf(S, A, B);
}

int32_t BeginningOfSameLine(std::u16string_view S, int32_t I) {
  // Scans back from I, clamped to the length, to the nearest CR or LF and returns the position
  // after it. In "ab\r\ncd", I = 6 gives 5, the "c"; with no break before I, the result is -1.
  for (int32_t i = std::min(I, static_cast<int32_t>(S.size())); i >= 1; --i)
    if (S[i - 1] == u'\r' || S[i - 1] == u'\n') return i + 1;
  return -1;
}

int32_t FirstCharPosAboveSpace(std::u16string_view S) {
  for (size_t i = 0; i < S.size(); ++i)
    if (S[i] > u' ') return static_cast<int32_t>(i) + 1;
  return -1;
}

int32_t NextOrLastNonSpaceCharPos(int32_t I, std::u16string_view S, bool Backwards) {
  const int32_t length = static_cast<int32_t>(S.size());
  const int32_t step = Backwards ? -1 : 1;
  // The scan starts one step beyond I, so I = 0 forward tests from position 1. A unit is returned
  // only when it is above U+0020 and not C1_SPACE.
  for (int32_t p = std::clamp(I + step, 0, length + 1); p >= 1 && p <= length; p += step)
    if (S[p - 1] > u' ' && !IsWhite(S[p - 1])) return p;
  return -1;
}

char16_t NextOrLastNonSpaceChar(int32_t I, std::u16string_view S, bool Backwards) {
  const int32_t index = IndexOfPosition(S, NextOrLastNonSpaceCharPos(I, S, Backwards));
  // A -1 from the search maps to index -1 and so to U+0000.
  return index < 0 ? u'\0' : S[index];
}

const char* FirstCharInBufferNotInQuotes(const char* Buffer, char Ch) {
  if (Buffer == nullptr) return nullptr;
  // Zero means no quoted stretch is open.
  char quote = 0;  // the quotation mark of the open stretch
  for (const char* p = Buffer; *p != 0; ++p) {
    if (quote != 0) {
      // A stretch ends only at its own kind of mark when no backslash precedes it. p[-1] is inside
      // the buffer because the opening mark came earlier.
      if (*p == quote && p[-1] != '\\') quote = 0;
    } else if (*p == Ch) {
      return p;
    } else if (*p == '"' || *p == '\'') {
      quote = *p;
    }
  }
  return nullptr;
}

// Character classes.

char32_t FirstCharIsLowerCase(std::u16string_view S) {
  // Lm and Lo letters, marks, spaces, punctuation and other symbols are skipped; reaching any of
  // these categories ends the search with 0.
  constexpr uint32_t kStoppers =
      U_GC_LT_MASK | U_GC_LU_MASK | U_GC_ND_MASK | U_GC_NL_MASK | U_GC_NO_MASK | U_GC_SC_MASK;
  for (size_t i = 0; i < S.size();) {
    UChar32 c;
    U16_NEXT(S.data(), i, S.size(), c);
    if (U_GET_GC_MASK(c) & U_GC_LL_MASK) return static_cast<char32_t>(c);
    if (U_GET_GC_MASK(c) & kStoppers) return 0;
  }
  return 0;
}

bool LastCharIsNotPunctuation(std::u16string_view S) {
  // The scan goes backwards by code points. Characters in neither set, such as spaces, Lm or Lo
  // letters and non-currency symbols, are skipped, and an empty or all-skipped text gives false.
  constexpr uint32_t kWordish = U_GC_LL_MASK | U_GC_LT_MASK | U_GC_LU_MASK | U_GC_ND_MASK |
                                U_GC_NL_MASK | U_GC_NO_MASK | U_GC_SC_MASK;
  for (size_t i = S.size(); i > 0;) {
    UChar32 c;
    U16_PREV(S.data(), 0, i, c);
    if (U_GET_GC_MASK(c) & kWordish) return true;
    if (U_GET_GC_MASK(c) & U_GC_P_MASK) return false;
  }
  return false;
}

bool NextValidCharIsPunctuation(int32_t I, std::u16string_view S) {
  // A letter or digit ends the search with false. Units at or below U+0020 and C1_SPACE units are
  // passed over, and the first other unit decides by its C1_PUNCT flag.
  for (int32_t p = std::max(I, 1); p <= static_cast<int32_t>(S.size()); ++p) {
    const uint16_t type = Platform::CharTypeAt(S, static_cast<size_t>(p - 1));
    if ((type & (Platform::C1_ALPHA | Platform::C1_DIGIT)) != 0) return false;
    if (S[p - 1] > u' ' && (type & Platform::C1_SPACE) == 0)
      return (type & Platform::C1_PUNCT) != 0;
  }
  return false;
}

// Replacing.

int32_t Replace1With2In(std::u16string_view Old, std::u16string_view New, std::u16string& S) {
  return ReplaceAll(Old, New, S);
}

int32_t Replace1With2In(std::string_view Old, std::string_view New, std::string& S) {
  return ReplaceAll(Old, New, S);
}

int32_t Replace2With4In(std::u16string_view Old1, std::u16string_view Old2,
                        std::u16string_view New1, std::u16string_view New2, std::u16string& S) {
  // The second replacement runs on the result of the first, so text inserted as New1 can be
  // matched by Old2.
  return Replace1With2In(Old1, New1, S) + Replace1With2In(Old2, New2, S);
}

std::u16string ReplaceAnyOfTheseWithChar(std::u16string_view Chars, std::u16string_view S,
                                         char16_t New, int32_t& Count) {
  // Count is reset first, so it reports only this call's replacements; each code unit is tested
  // alone.
  Count = 0;
  std::u16string result(S);
  for (char16_t& c : result) {
    if (Chars.find(c) == Chars.npos) continue;
    c = New;
    ++Count;
  }
  return result;
}

std::string AnsiStringReplace(std::string_view S, std::string_view Old, std::string_view New,
                              uint8_t Flags) {
  std::string result(S);
  if (Old.empty()) return result;
  const bool all = (Flags & rfReplaceAll) != 0;
  if (!(Flags & rfIgnoreCase)) {
    // Without rfReplaceAll only the first match is replaced; the search resumes after New, so New
    // is never rescanned.
    for (size_t at = result.find(Old); at != result.npos;
         at = all ? result.find(Old, at + New.size()) : result.npos)
      result.replace(at, Old.size(), New);
    return result;
  }
  // Compare in upper case, through UTF-16, keeping positions in the bytes:
  // a code page's upper case may take other bytes, so the upper copy is
  // mapped and searched byte by byte only where it keeps its length.
  std::string upper_text(S), upper_old(Old);
  // MapAnsiInPlace keeps byte counts, so an index in upper_text is the same index in S, and `from`
  // can step by Old.size().
  MapAnsiInPlace(0, upper_text.data(), true);
  MapAnsiInPlace(0, upper_old.data(), true);
  std::string out;
  size_t from = 0;
  for (size_t at = upper_text.find(upper_old); at != upper_text.npos;
       at = all ? upper_text.find(upper_old, at + upper_old.size()) : upper_text.npos) {
    out.append(S.substr(from, at - from));
    out.append(New);
    // Matches are taken left to right without overlap, and the bytes between them are copied from
    // S, not from the upper copy.
    from = at + Old.size();
  }
  out.append(S.substr(from));
  return out;
}

// Case.

std::u16string OutputConvertedStr(Wdef::TOutput_results_case Case, std::u16string_view S) {
  // Any other case value returns S unchanged.
  switch (Case) {
    case Wdef::TOutput_results_case::upper_case_output:
      return Platform::ToUpper(S);
    case Wdef::TOutput_results_case::title_case_output:
      return Wdef::TitleCasedString(S);
    case Wdef::TOutput_results_case::lower_case_output:
      return Platform::ToLower(S);
    default:
      return std::u16string(S);
  }
}

void WinLowerCased(uint32_t Locale, void* Buffer, bool Wide) {
  MapInPlace(Locale, Buffer, Wide, false);
}

void WinUpperCased(uint32_t Locale, void* Buffer, bool Wide) {
  MapInPlace(Locale, Buffer, Wide, true);
}

// Upper-cases the whole buffer, exactly as WinUpperCased does.
void Capitalise(uint32_t Locale, void* Buffer, bool Wide) { WinUpperCased(Locale, Buffer, Wide); }

// Measuring.

Platform::TSize TextSizeOfString(Platform::TCanvas& DC, std::u16string_view S) {
  // The size is whatever the canvas's TextExtent reports.
  return DC.TextExtent(S);
}

int32_t TextWidthOfWideString(Platform::TCanvas& DC, std::u16string_view S) {
  return DC.TextExtent(S).cx;
}

std::u16string YesorNo(bool B) {
  // The answer text comes from the message catalogue rather than from a literal.
  return Message_catalogue::LoadResString(B ? Generalruntime1const::VTYes
                                            : Generalruntime1const::VTNo);
}

}  // namespace My_string_functions
