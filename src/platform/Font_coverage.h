// Which characters a font can show: the character set fontconfig reports
// for the family it matches to a name (FC_CHARSET), as the platform's
// GetFontUnicodeRanges reports the ranges of the selected font.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Platform {

struct TCodeRange {
  char32_t first = 0;
  uint32_t count = 0;  // code points first .. first + count - 1
  friend bool operator==(const TCodeRange&, const TCodeRange&) = default;
};

// The ranges of the font fontconfig matches to family, ascending; empty when
// fontconfig cannot be used or matches nothing.
std::vector<TCodeRange> FontUnicodeRanges(std::u16string_view family);

}  // namespace Platform
