// Case mapping that keeps the length of the text, code unit for code unit.
//
// Each code point maps through its simple (one-to-one) Unicode case
// mapping, so "ß" stays "ß" in upper case rather than becoming "SS", and the
// finder can read a word's upper, lower and title copies in parallel. A
// surrogate pair maps as one code point and stays two units; an unpaired
// surrogate, or a mapping that would change the number of units, leaves the
// unit as it is.
//
// Turkic rules (Turkish, Azeri) differ only for the letter i:
//   i -> İ (U+0130) in upper and title case, I -> ı (U+0131) in lower case.
//
// Case-insensitive comparison folds each code point to the lower case of its
// upper case under the same rules and compares the folded code points. So a
// text always equals its own upper and lower case; with default rules i, I,
// ı and İ all fold alike, with Turkic rules i equals İ and I equals ı but
// I does not equal i. Ordering is by folded code point, not by any locale's
// collation.
//
// Everything here is thread-safe and keeps no state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

enum class CaseRules { kDefault, kTurkic };

// Rules for an ICU locale name ("tr", "az_Latn_AZ", ...) or a Windows LCID.
CaseRules CaseRulesForLocale(std::string_view locale_name);
CaseRules CaseRulesForLcid(uint32_t lcid);

// Single code points.
char32_t ToUpperChar(char32_t c, CaseRules rules = CaseRules::kDefault);
char32_t ToLowerChar(char32_t c, CaseRules rules = CaseRules::kDefault);
char32_t ToTitleChar(char32_t c, CaseRules rules = CaseRules::kDefault);
char32_t FoldCaseChar(char32_t c, CaseRules rules = CaseRules::kDefault);

// In place over a buffer. Requires: text holds length units.
void ToUpperInPlace(char16_t* text, size_t length, CaseRules rules = CaseRules::kDefault);
void ToLowerInPlace(char16_t* text, size_t length, CaseRules rules = CaseRules::kDefault);

// New strings, as long as the text.
std::u16string ToUpper(std::u16string_view text, CaseRules rules = CaseRules::kDefault);
std::u16string ToLower(std::u16string_view text, CaseRules rules = CaseRules::kDefault);

// Case-insensitive comparison: -1, 0 or 1.
int CompareIgnoringCase(std::u16string_view a, std::u16string_view b,
                        CaseRules rules = CaseRules::kDefault);
bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b,
                       CaseRules rules = CaseRules::kDefault);

}  // namespace Platform
