/*
 * Supplies the exact string list's comparison and its unsorted append, and a sort callback that
 * puts larger stored integers first and orders ties by Compare2Strings of their strings.
 */
#include "text/Useful_classes_text.h"

#include "containers/Useful_classes_holders.h"

namespace Useful_classes {

int32_t StringListCompareDescFreq(Platform::TStringList& list, int32_t index1, int32_t index2) {
  // The arguments are swapped here, so the larger integer sorts first.
  const int32_t by_frequency =
      CompareLongints(list.ObjectAsInteger(index2), list.ObjectAsInteger(index1));
  if (by_frequency != 0) return by_frequency;
  return Compare2Strings(list.Strings(index1), list.Strings(index2));
}

int32_t TExactStringList::CompareStrings(std::u16string_view a, std::u16string_view b) const {
  return Compare2Strings(a, b);
}

int32_t TExactStringList::AppendInOrder(std::u16string s, int32_t value) {
  return AppendEntry(std::move(s), nullptr, value);
}

}  // namespace Useful_classes
