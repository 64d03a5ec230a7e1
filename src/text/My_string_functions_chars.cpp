/*
 * Hands the character routines the platform's table of BMP general categories.
 */
#include "text/My_string_functions_chars.h"

#include "platform/Character_types.h"

namespace My_string_functions::internal {

const uint8_t* BuildBmpCategories() { return Platform::BmpCategories(); }

}  // namespace My_string_functions::internal
