/*
 * Title-cases UTF-16 text: it lower-cases the whole string, then walks it by code point and
 * upper-cases, in place, each letter that does not follow a letter.
 */
#include "text/Wdef_title_case.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "platform/Case_mapping.h"

namespace Wdef {

std::u16string TitleCasedString(std::u16string_view S) {
  std::u16string result = Platform::ToLower(S);
  bool in_letters = false;
  for (size_t i = 0; i < result.size();) {
    const size_t start = i;
    UChar32 c;
    U16_NEXT(result.data(), i, result.size(), c);
    const bool mark = (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
    // A mark inside a run leaves in_letters set, so the letter after a combining accent stays
    // lower case.
    if (mark && in_letters) continue;
    const bool letter = u_isalpha(c);
    if (letter && !in_letters) {
      const char32_t upper = Platform::ToUpperChar(static_cast<char32_t>(c));
      // The mapping keeps the number of units; write them back in place.
      const size_t units = i - start;
      // A letter whose upper case needs a different number of units stays lower case.
      if (U16_LENGTH(upper) == static_cast<int32_t>(units)) {
        size_t k = start;
        U16_APPEND_UNSAFE(result.data(), k, static_cast<UChar32>(upper));
      }
    }
    in_letters = letter;
  }
  return result;
}

}  // namespace Wdef
