/*
 * Maps the primary language of a locale identifier, or a font character set, to a writing
 * direction; any value not listed gives left-to-right.
 */
#include "environment/Wdef_locale.h"

namespace Wdef {

Platform::TBiDiMode BiDiModeFromLCID(uint32_t lcid) {
  switch (PrimaryLanguage(lcid)) {
    case 1:
    case 13:
    case 41:
    case 99:
      return Platform::bdRightToLeft;
    default:
      return Platform::bdLeftToRight;
  }
}

Platform::TBiDiMode BiDiModeFromCharset(uint8_t charset) {
  return charset == 177 || charset == 178 ? Platform::bdRightToLeft : Platform::bdLeftToRight;
}

}  // namespace Wdef
