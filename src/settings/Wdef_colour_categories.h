// The sentences in which a colour category's condition is shown to the user:
// as a pattern in a drop-down list ("!C" the column, "!X" the first value,
// "!Y" the second, "!W" the neighbouring word) and filled with a concrete
// category. Texts come from the message catalogue and are filled by the
// library's Format. The category record itself (TColourCategoryRec) and its
// kinds are in Wdef_settings.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/Wdef_settings.h"

namespace Wdef {

// The number of words shown in the patterns of the neighbouring-word kinds.
constexpr int32_t kDropdownWordSpan = 99999;

// The pattern of a kind; "" for ccp_spare4 and any value beyond the kinds.
std::u16string ConditionDropdownOption(TColourCategSeeks how);

// The sentence of a concrete condition.
// - The tested column is named "<heading> column value" when numerical,
//   "<heading> column text" otherwise; when compare_with_other is set it is
//   "value of column <heading>", and the first value is the other column,
//   "col <other_column_number> (<other_column_heading>) value".
// - seek_low and seek_high fill the first and second values, neighbour_word
//   and word_span the neighbouring-word kinds.
// - The length kinds show a value that is neither an integer nor a number
//   (enclosing single quotes removed) as "??".
// - ccp_GreaterThan and ccp_LessThan on a text column read "follows ...
//   alphabetically" and "before ... alphabetically".
// "" for ccp_spare4 and any value beyond the kinds.
std::u16string ConditionArguments(TColourCategSeeks how, std::u16string_view column_heading,
                                  std::u16string_view other_column_heading,
                                  int32_t other_column_number, std::u16string_view seek_low,
                                  std::u16string_view seek_high, std::u16string_view neighbour_word,
                                  int32_t word_span, bool numerical, bool compare_with_other);

}  // namespace Wdef
