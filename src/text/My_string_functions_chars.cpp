#include "text/My_string_functions_chars.h"

#include <array>

namespace My_string_functions::internal {

const uint8_t* BuildBmpCategories() {
  static std::array<uint8_t, 0x10000> table;
  for (UChar32 c = 0; c <= 0xFFFF; ++c) table[c] = static_cast<uint8_t>(u_charType(c));
  return table.data();
}

}  // namespace My_string_functions::internal
