#include "platform/Case_mapping.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cctype>

namespace Platform {

namespace {

constexpr char32_t kCapitalDottedI = 0x0130;
constexpr char32_t kSmallDotlessI = 0x0131;

// A mapping that would change the number of UTF-16 units is refused.
char32_t KeepLength(char32_t c, UChar32 mapped) {
  // U16_LENGTH is 1 below U+10000 and 2 above, so a code point whose mapping crosses that line
  // keeps its own value.
  return U16_LENGTH(mapped) == U16_LENGTH(c) ? static_cast<char32_t>(mapped) : c;
}

bool IsAscii(char16_t u) { return u < 0x80; }

// ASCII needs no table except for i and I, which Turkic rules map apart.
bool AsciiMapsPlainly(char16_t u, CaseRules rules) {
  return IsAscii(u) && (rules == CaseRules::kDefault || (u != u'i' && u != u'I'));
}

char16_t AsciiUpper(char16_t u) { return u >= u'a' && u <= u'z' ? u - 0x20 : u; }
char16_t AsciiLower(char16_t u) { return u >= u'A' && u <= u'Z' ? u + 0x20 : u; }

template <char32_t (*MapChar)(char32_t, CaseRules), char16_t (*MapAscii)(char16_t)>
void MapInPlace(char16_t* text, size_t length, CaseRules rules) {
  size_t i = 0;
  while (i < length) {
    if (AsciiMapsPlainly(text[i], rules)) {
      text[i] = MapAscii(text[i]);
      ++i;
      continue;
    }
    const size_t start = i;
    UChar32 c;
    // U16_NEXT advances i by one or two units; an unpaired surrogate comes back as itself, one
    // unit long.
    U16_NEXT(text, i, length, c);
    const char32_t mapped = MapChar(static_cast<char32_t>(c), rules);
    size_t at = start;
    // Writing from `start` overwrites exactly the units just read, and i is already past them.
    U16_APPEND_UNSAFE(text, at, mapped);  // same length as c: see KeepLength
  }
}

// Reads the next code point of text at i, folded.
char32_t NextFolded(std::u16string_view text, size_t& i, CaseRules rules) {
  const char16_t u = text[i];
  if (AsciiMapsPlainly(u, rules)) {
    ++i;
    // For ASCII under these rules, plain lower case equals the fold (lower of upper).
    return AsciiLower(u);
  }
  UChar32 c;
  U16_NEXT(text.data(), i, text.size(), c);
  return FoldCaseChar(static_cast<char32_t>(c), rules);
}

bool IsTurkicLanguage(std::string_view language) {
  std::string lower(language);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return lower == "tr" || lower == "az" || lower == "tur" || lower == "aze";
}

}  // namespace

CaseRules CaseRulesForLocale(std::string_view locale_name) {
  // The language is everything before the first "_", "-", "@" or ".": "az_Latn_AZ" gives "az",
  // "tr-TR" gives "tr".
  const std::string_view language = locale_name.substr(0, locale_name.find_first_of("_-@."));
  return IsTurkicLanguage(language) ? CaseRules::kTurkic : CaseRules::kDefault;
}

CaseRules CaseRulesForLcid(uint32_t lcid) {
  constexpr uint32_t kTurkish = 0x1F, kAzeri = 0x2C;
  // The low ten bits are the primary language: 0x041F & 0x3FF = 0x1F.
  const uint32_t primary_language = lcid & 0x3FF;
  return primary_language == kTurkish || primary_language == kAzeri ? CaseRules::kTurkic
                                                                    : CaseRules::kDefault;
}

char32_t ToUpperChar(char32_t c, CaseRules rules) {
  if (rules == CaseRules::kTurkic && c == U'i') return kCapitalDottedI;
  return KeepLength(c, u_toupper(static_cast<UChar32>(c)));
}

char32_t ToLowerChar(char32_t c, CaseRules rules) {
  if (rules == CaseRules::kTurkic && c == U'I') return kSmallDotlessI;
  return KeepLength(c, u_tolower(static_cast<UChar32>(c)));
}

char32_t ToTitleChar(char32_t c, CaseRules rules) {
  if (rules == CaseRules::kTurkic && c == U'i') return kCapitalDottedI;
  return KeepLength(c, u_totitle(static_cast<UChar32>(c)));
}

char32_t FoldCaseChar(char32_t c, CaseRules rules) {
  // Folding through upper case first joins letters that share an upper case: with default rules ı
  // becomes I, then i.
  return ToLowerChar(ToUpperChar(c, rules), rules);
}

void ToUpperInPlace(char16_t* text, size_t length, CaseRules rules) {
  MapInPlace<ToUpperChar, AsciiUpper>(text, length, rules);
}

void ToLowerInPlace(char16_t* text, size_t length, CaseRules rules) {
  MapInPlace<ToLowerChar, AsciiLower>(text, length, rules);
}

std::u16string ToUpper(std::u16string_view text, CaseRules rules) {
  std::u16string result(text);
  ToUpperInPlace(result.data(), result.size(), rules);
  return result;
}

std::u16string ToLower(std::u16string_view text, CaseRules rules) {
  std::u16string result(text);
  ToLowerInPlace(result.data(), result.size(), rules);
  return result;
}

int CompareIgnoringCase(std::u16string_view a, std::u16string_view b, CaseRules rules) {
  // Each side has its own index because a surrogate pair and a single unit advance by different
  // amounts.
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t x = NextFolded(a, i, rules);
    const char32_t y = NextFolded(b, j, rules);
    // Ordering is by folded code point value.
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text is a folded prefix of the other, the shorter one comes first.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b, CaseRules rules) {
  // Folding keeps each code point's length, so texts that fold alike are as long.
  return a.size() == b.size() && CompareIgnoringCase(a, b, rules) == 0;
}

}  // namespace Platform
