// Small helpers of Wdef that the tools share: whether the program runs
// remotely, path and quote tidying, removing characters or substrings,
// Boolean arrays and boundary lists, the fixed text fields of settings
// records, swaps, the names of the key-press modes, the text-selection rule
// of a choice number, and typeface sets. (The locale helpers of Wdef are in
// Wdef_locale.h.)
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/Basic_types.h"
#include "settings/My_types_mini_colours.h"
#include "settings/Wdef_settings.h"

namespace Wdef {

// Environment.
// True when the program runs in a remote (SSH) session or its file lies on
// a network file system.
bool Network_Copy();

// Paths and quotes.
// path trimmed; a bare drive ("C:") gets a trailing '/', and a
// drive-relative path ("C:texts") a '/' after the colon.
std::u16string CorrectedPathname(std::u16string_view path);
// s without its enclosing double quotes when it both begins and ends with
// one; otherwise s.
std::u16string CutOutsideQuotes(std::u16string_view s);

// Removal.
std::u16string ChrClearedFromString(char16_t c, std::u16string_view s);
// s with sub removed until none is left ("aabb" less "ab" is ""); s
// itself for an empty sub.
std::u16string SubStrClearedFromString(std::u16string_view sub, std::u16string_view s);

// Arrays.
// The index of the first or last true entry; 0 when there is none.
int32_t FirstChosenInArrayOfBoolean(std::span<const bool> a);
int32_t LastChosenInArrayOfBoolean(std::span<const bool> a);
// The index of the first boundary greater than x; -1 when none is.
int32_t CorrectDivision(uint64_t x, std::span<const uint64_t> bounds);
constexpr uint32_t MinCardinal(uint32_t a, uint32_t b) { return a < b ? a : b; }
constexpr uint32_t MaxCardinal(uint32_t a, uint32_t b) { return a > b ? a : b; }

// Fixed text fields: at most 10 or 30 units, then zeros.
Basic_types::tenwidechar StringToTenWidechar(std::u16string_view s);
Basic_types::thirtywidechar StringToThirtyWideChar(std::u16string_view s);
std::u16string TenWideCharTostring(const Basic_types::tenwidechar& field);  // up to the zero

// Swaps.
void ExchangeTwoIntegers(int32_t& a, int32_t& b);
void ExchangeTwoStrings(std::u16string& a, std::u16string& b);
void ExchangeTwoTTypeRecs(uint32_t& a, uint32_t& b);  // word-type records
void ExchangeTwoPointers(void*& a, void*& b);

// How the keyboard is being used in a grid.
enum TKeyPressMode : uint8_t { typing_in, setting_categories, editing_data };
std::u16string Type_Mode_Str(TKeyPressMode mode);  // "Type-in", "Set", "Edit"

// The text-selection rule of choice number n in the selection dialogs.
// At all: 13 excluir_and, 14 and above excluir_or, 1, 4, 7 and 10
// incluir_and, any other incluir_or.
text_select_type SelectAtAllTypeFromNumber(int32_t n);
// Within: above 14, incluir_or for even n and incluir_and for odd;
// otherwise excluir_and for odd n and excluir_or for even.
text_select_type SelectWithinTypeFromNumber(int32_t n);

// Typeface sets.
My_types_mini::Ttypeface_Set ToggledTypeface(My_types_mini::TMy_typeface face,
                                             My_types_mini::Ttypeface_Set set);
void IncludeOrExcludeATypeface(My_types_mini::TMy_typeface face, My_types_mini::Ttypeface_Set& set,
                               bool include);

}  // namespace Wdef
