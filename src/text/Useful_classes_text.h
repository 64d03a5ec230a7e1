// The string lists of the text routines: the exactly compared list in which
// word and sequence lists come back, and the frequency order they are
// re-sorted in.
//
// A list's integer per entry (ObjectAsInteger) holds the entry's frequency.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/String_lists.h"

namespace Useful_classes {

// Sort callback for TStringList::CustomSort: larger integers first, equal
// integers in ascending Compare2Strings order of their strings.
int32_t StringListCompareDescFreq(Platform::TStringList& list, int32_t index1, int32_t index2);

// A string list compared code unit by code unit (Compare2Strings), with no
// case folding and no locale: while Sorted, IndexOf and Find bisect in that
// order and "The" and "the" are different entries.
class TExactStringList : public Platform::TStringList {
 public:
  TExactStringList() = default;
  int32_t CompareStrings(std::u16string_view a, std::u16string_view b) const override;
  // Appends with its integer, without sorting or duplicate checks.
  // Requires: while Sorted, s sorts after every entry present.
  int32_t AppendInOrder(std::u16string s, int32_t value);
};

}  // namespace Useful_classes
