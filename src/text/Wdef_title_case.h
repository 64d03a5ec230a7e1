// Title casing of Wdef for result output: the whole text in lower case, then
// the first letter of each run of letters in upper case. Letters are Unicode
// letters; combining marks continue the run of the letter they sit on, so
// «café» written with a combining accent stays one word. Case maps code
// point by code point and keeps the length.
#pragma once

#include <string>
#include <string_view>

namespace Wdef {

std::u16string TitleCasedString(std::u16string_view S);

}  // namespace Wdef
