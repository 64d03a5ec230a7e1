/*
 * Answers locale questions about LCIDs from ICU and the platform layer. Each text or code-page
 * query goes through the replaceable GetLocaleDataProc. Its default resolves the LCID to a locale
 * name and fills the text according to the info type. Script questions test constant bitsets of
 * primary languages. The variety functions walk a caller's LCID list for entries that share a
 * primary language, and the last two functions split system language names at a fixed marker.
 */
#include "language/Locale_utilities.h"

#include <unicode/ucurr.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <set>

#include "environment/Wdef_locale.h"
#include "platform/Code_pages.h"
#include "platform/Locale.h"
#include "platform/Number_conversions.h"
#include "text/My_string_functions_chars.h"

namespace Locale_utilities {

namespace {

// A bit per primary language in words of Word; languages beyond the table
// have no bit.
template <typename Word, size_t N>
struct LanguageBits {
  std::array<Word, N> words{};

  // The word index is the language divided by the bits per word, and the bit is the remainder. For
  // example, with uint32_t words, language 0x29 (41) sets bit 9 of word 1.
  constexpr LanguageBits(std::initializer_list<uint32_t> languages) {
    for (const uint32_t language : languages)
      words[language / (8 * sizeof(Word))] |= Word{1} << (language % (8 * sizeof(Word)));
  }
  constexpr bool Has(uint32_t lcid) const {
    const uint32_t language = Wdef::PrimaryLanguage(lcid);
    const uint32_t word = language / (8 * sizeof(Word));
    // A language beyond the table answers false instead of indexing past it. That is 128 and up
    // for four 32-bit words, and 112 and up for seven 16-bit words.
    return word < N && (words[word] >> (language % (8 * sizeof(Word))) & 1) != 0;
  }
};

constexpr LanguageBits<uint32_t, 4> kNeedsUnicode = {0x01, 0x04, 0x0D, 0x11, 0x12,
                                                     0x1E, 0x29, 0x2A, 0x63};
constexpr LanguageBits<uint16_t, 7> kCombining = {0x01, 0x1E, 0x29, 0x39, 0x45, 0x47, 0x48,
                                                  0x49, 0x4A, 0x4B, 0x4C, 0x51, 0x53, 0x54,
                                                  0x5B, 0x5E, 0x61, 0x63, 0x6A};

// The LCID without sort bits, the pseudo-locales as the user's default.
uint32_t ResolvedLcid(uint32_t lcid) {
  lcid &= 0xFFFF;
  return lcid == 0x0000 || lcid == 0x0400 || lcid == 0x0800 ? Platform::UserDefaultLCID() : lcid;
}

// The text an ICU display routine writes; "" when it fails.
template <typename Display>
std::u16string DisplayText(Display display) {
  std::array<char16_t, 1024> buffer{};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = display(buffer.data(), static_cast<int32_t>(buffer.size()), &status);
  // A failure status, or a length beyond the 1024-unit buffer, yields an empty answer rather than
  // truncated text.
  if (U_FAILURE(status) || length <= 0 || length > static_cast<int32_t>(buffer.size())) return {};
  return std::u16string(buffer.data(), static_cast<size_t>(length));
}

std::u16string CurrencySymbol(const std::string& locale) {
  // This holds a three-letter currency code plus its terminator. If the first unit is zero, the
  // locale has no currency, and the symbol is empty.
  std::array<char16_t, 4> code{};
  UErrorCode status = U_ZERO_ERROR;
  ucurr_forLocale(locale.c_str(), code.data(), static_cast<int32_t>(code.size()), &status);
  if (U_FAILURE(status) || code[0] == 0) return {};
  UBool is_choice = false;
  int32_t length = 0;
  // The name comes back with an explicit length and is copied by that length. UCURR_SYMBOL_NAME
  // asks for the symbol rather than the long name.
  const char16_t* symbol =
      ucurr_getName(code.data(), locale.c_str(), UCURR_SYMBOL_NAME, &is_choice, &length, &status);
  if (U_FAILURE(status) || symbol == nullptr || length <= 0) return {};
  return std::u16string(symbol, static_cast<size_t>(length));
}

std::u16string CodePageText(uint32_t code_page) {
  return Platform::IntToStr(static_cast<int64_t>(code_page));
}

std::u16string Ask(uint32_t lcid, uint32_t info_type) {
  std::u16string text;
  // With no hook installed, the text stays empty, so the numeric queries then give 0.
  if (GetLocaleDataProc) GetLocaleDataProc(lcid, info_type, text);
  return text;
}

// Calls visit for each LCID of all_lcids with lcid's primary language.
template <typename Visit>
void ForEachVariety(uint32_t lcid, const TArrayOfLCID& all_lcids, Visit visit) {
  for (const uint32_t other : all_lcids)
    if (Wdef::SamePrimaryLanguage(lcid, other)) visit(other);
}

// This separates a system language name from its variant part. For example, "Name (xxx Variant)"
// splits into "Name" and "Variant".
constexpr std::u16string_view kSysMarker = u" (xxx";

}  // namespace

// Every query reads this hook at call time, so replacing it affects all later calls, including the
// variety functions.
TGetLocaleFunct GetLocaleDataProc = DefaultGetLocaleData;

void DefaultGetLocaleData(uint32_t lcid, uint32_t info_type, std::u16string& text) {
  // The text is cleared first, so unknown info types and LCIDs with no locale name both answer
  // empty.
  text.clear();
  lcid = ResolvedLcid(lcid);
  const std::string locale = Platform::LocaleNameOfLcid(lcid);
  if (locale.empty()) return;
  const char* name = locale.c_str();
  switch (info_type) {
    case LOCALE_SCURRENCY:
      text = CurrencySymbol(locale);
      break;
    case LOCALE_SENGCOUNTRY:
      text = DisplayText([name](char16_t* out, int32_t capacity, UErrorCode* status) {
        return uloc_getDisplayCountry(name, "en", out, capacity, status);
      });
      break;
    case LOCALE_SLANGUAGE: {
      // Only this case names the locale in the user's own display language; the other names are in
      // English.
      const std::string user = Platform::UserDefaultLocaleName();
      text = DisplayText([name, &user](char16_t* out, int32_t capacity, UErrorCode* status) {
        return uloc_getDisplayName(name, user.c_str(), out, capacity, status);
      });
      break;
    }
    case LOCALE_SENGLANGUAGE:
      text = DisplayText([name](char16_t* out, int32_t capacity, UErrorCode* status) {
        return uloc_getDisplayLanguage(name, "en", out, capacity, status);
      });
      break;
    case LOCALE_IDEFAULTCODEPAGE:
      // Code pages travel through the hook as decimal text, which the codepage queries parse back
      // into numbers.
      text = CodePageText(Platform::OemCodePageOfLcid(lcid));
      break;
    case LOCALE_IDEFAULTANSICODEPAGE:
      text = CodePageText(Platform::AnsiCodePageOfLcid(lcid));
      break;
    default:
      break;
  }
}

// The six queries

std::u16string CurrencyFromLCID(uint32_t lcid) { return Ask(lcid, LOCALE_SCURRENCY); }
std::u16string CountryFromLCID(uint32_t lcid) { return Ask(lcid, LOCALE_SENGCOUNTRY); }
std::u16string LocalLanguageNameFromLCID(uint32_t lcid) { return Ask(lcid, LOCALE_SLANGUAGE); }
std::u16string EnglishLanguageNameFromLCID(uint32_t lcid) { return Ask(lcid, LOCALE_SENGLANGUAGE); }
int32_t DOSCodepageFromLCID(uint32_t lcid) {
  // Empty or non-numeric text gives 0.
  return Platform::StrToIntDef(Ask(lcid, LOCALE_IDEFAULTCODEPAGE), 0);
}
int32_t WindowsCodepageFromLCID(uint32_t lcid) {
  return Platform::StrToIntDef(Ask(lcid, LOCALE_IDEFAULTANSICODEPAGE), 0);
}

// Scripts

bool LanguageRequiresUnicode(uint32_t lcid) { return kNeedsUnicode.Has(lcid); }
bool LanguageHasCombiningCharacters(uint32_t lcid) { return kCombining.Has(lcid); }

// Varieties

std::u16string LCIDAllCurrencyString(uint32_t lcid, const TArrayOfLCID& all_lcids) {
  std::u16string text;
  ForEachVariety(lcid, all_lcids, [&text](uint32_t other) {
    const std::u16string symbol = CurrencyFromLCID(other);
    // Duplicates are found by substring search, so a symbol already contained in the text is
    // skipped. For example, after "US$" has been added, a later "$" is dropped.
    if (symbol.empty() || text.find(symbol) != text.npos) return;
    if (!text.empty()) text += u',';
    text += symbol;
  });
  return text;
}

std::unique_ptr<Platform::TStringList> LCIDSubVarieties(uint32_t lcid,
                                                        const TArrayOfLCID& all_lcids) {
  auto list = std::make_unique<Platform::TStringList>();
  ForEachVariety(lcid, all_lcids, [&list](uint32_t other) {
    std::u16string country = CountryFromLCID(other);
    // Each country appears once, carrying as its integer the first LCID in all_lcids that produced
    // it, before the list is sorted.
    if (!country.empty() && list->IndexOf(country) < 0)
      list->AddObjectAsInteger(std::move(country), static_cast<int32_t>(other));
  });
  list->Sort();
  return list;
}

TArrayOfLCID AllKnownLCIDs() {
  // The set merges ICU names that share an LCID and yields them in ascending order. A result of 0
  // means ICU has no LCID for that name, so the name is left out.
  std::set<uint32_t> lcids;
  const int32_t count = uloc_countAvailable();
  for (int32_t i = 0; i < count; ++i)
    if (const uint32_t lcid = uloc_getLCID(uloc_getAvailable(i)); lcid != 0) lcids.insert(lcid);
  return TArrayOfLCID(lcids.begin(), lcids.end());
}

// System language names

std::u16string ShortenedSysLanguageName(std::u16string_view s) {
  // Without the marker, find returns npos, so substr keeps the whole string.
  return std::u16string(s.substr(0, s.find(kSysMarker)));
}

std::u16string SysLanguageVariantName(std::u16string_view s) {
  using My_string_functions::internal::Trimmed;
  const size_t marker = s.find(kSysMarker);
  // Trace: " Variant)" follows the marker. It is trimmed and then loses the parenthesis, giving
  // "Variant". Without the marker, the whole string only loses its parentheses and is trimmed.
  if (marker != s.npos) s = Trimmed(s.substr(marker + kSysMarker.size()));
  std::u16string name(s);
  std::erase_if(name, [](char16_t c) { return c == u'(' || c == u')'; });
  return std::u16string(Trimmed(name));
}

}  // namespace Locale_utilities
