// Locale helpers of Wdef: the primary language of a Windows locale
// identifier and the writing direction it implies.
#pragma once

#include <cstdint>

#include "platform/Canvas.h"

namespace Wdef {

// The low 10 bits of a locale identifier.
constexpr uint32_t PrimaryLanguage(uint32_t lcid) { return lcid & 0x3FF; }
constexpr bool SamePrimaryLanguage(uint32_t a, uint32_t b) {
  return PrimaryLanguage(a) == PrimaryLanguage(b);
}

// Right-to-left for Arabic (1), Hebrew (13), Persian (41) and Pashto (99).
Platform::TBiDiMode BiDiModeFromLCID(uint32_t lcid);
// Right-to-left for the font character sets Hebrew (177) and Arabic (178).
Platform::TBiDiMode BiDiModeFromCharset(uint8_t charset);

}  // namespace Wdef
