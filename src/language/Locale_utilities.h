// Questions about a locale, named by its Windows LCID: its currency, country
// and language names, code pages, and whether its script needs Unicode or
// has combining characters; and the varieties and currencies of a language
// among a set of LCIDs.
//
// Every name and code page comes through GetLocaleDataProc, which callers may
// replace (to answer from stored data, or in tests). The default reader asks
// ICU: the LCID maps to an ICU locale (sort bits ignored), and 0x0000, 0x0400
// and 0x0800 stand for the user's default locale. An LCID that ICU does not
// know, or any ICU failure, gives "".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/String_lists.h"

namespace Locale_utilities {

using TArrayOfLCID = std::vector<uint32_t>;

// Information types of a locale query.
inline constexpr uint32_t LOCALE_SLANGUAGE = 0x0002;
inline constexpr uint32_t LOCALE_IDEFAULTCODEPAGE = 0x000B;
inline constexpr uint32_t LOCALE_SCURRENCY = 0x0014;
inline constexpr uint32_t LOCALE_SENGLANGUAGE = 0x1001;
inline constexpr uint32_t LOCALE_SENGCOUNTRY = 0x1002;
inline constexpr uint32_t LOCALE_IDEFAULTANSICODEPAGE = 0x1004;

// A locale query: sets text to the answer, "" when there is none.
using TGetLocaleFunct =
    std::function<void(uint32_t lcid, uint32_t info_type, std::u16string& text)>;
// The query in use: DefaultGetLocaleData until a caller sets another (an
// empty one answers "").
extern TGetLocaleFunct GetLocaleDataProc;
// Currency symbol ucurr_forLocale + ucurr_getName in the locale itself;
// country and language names in English; language name with its country in
// parentheses in the user's language; code pages as decimal text; "" for
// other information types.
void DefaultGetLocaleData(uint32_t lcid, uint32_t info_type, std::u16string& text);

// The six queries.
std::u16string CurrencyFromLCID(uint32_t lcid);
std::u16string CountryFromLCID(uint32_t lcid);
std::u16string LocalLanguageNameFromLCID(uint32_t lcid);
std::u16string EnglishLanguageNameFromLCID(uint32_t lcid);
// Code pages: 0 when the answer is not a number.
int32_t DOSCodepageFromLCID(uint32_t lcid);
int32_t WindowsCodepageFromLCID(uint32_t lcid);

// Scripts, by primary language (the LCID's low 10 bits).
// Arabic, Chinese, Hebrew, Japanese, Korean, Thai, Farsi, Vietnamese, Pashto.
bool LanguageRequiresUnicode(uint32_t lcid);
// Arabic, Thai, Farsi, the Indic languages, Tibetan, Khmer, Lao, Sinhala,
// Amharic, Nepali, Pashto, Yoruba.
bool LanguageHasCombiningCharacters(uint32_t lcid);

// Varieties of a language among all_lcids.
// The currency symbols of the LCIDs of lcid's primary language, joined by
// ",", each left out when the text so far already holds it.
std::u16string LCIDAllCurrencyString(uint32_t lcid, const TArrayOfLCID& all_lcids);
// A new sorted list of the English country names of the LCIDs of lcid's
// primary language, each with its (first) LCID as the item's integer;
// LCIDs without a country (neutral locales) are left out.
std::unique_ptr<Platform::TStringList> LCIDSubVarieties(uint32_t lcid,
                                                        const TArrayOfLCID& all_lcids);
// Every LCID of a locale ICU has, ascending, each once.
TArrayOfLCID AllKnownLCIDs();

// System language names such as "English (xxx ...)".
// s before the first " (xxx"; s when it has none.
std::u16string ShortenedSysLanguageName(std::u16string_view s);
// The text after the first " (xxx", trimmed, without "(" and ")", trimmed;
// for s without " (xxx", s so cleaned.
std::u16string SysLanguageVariantName(std::u16string_view s);

}  // namespace Locale_utilities
