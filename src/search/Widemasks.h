// Lists of file-name masks, such as "*.txt;*.htm", and the shell's rules
// for matching a name against one mask: "*" matches any run of characters
// (dots included, or none), "?" exactly one character, letters match
// without regard to case, leading spaces of a mask are skipped, and "*.*"
// matches every name. Matching takes time proportional to the product of
// the two lengths at worst.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Widemasks {

// Empties masks and fills it from spec: trimmed, each CR LF taken as ";",
// then cut at each ";" (an empty piece before a ";" gives an empty entry; a
// non-empty remainder after the last ";" is added).
void BuildAMask(std::vector<std::u16string>& masks, std::u16string_view spec);

// False for an empty name.
bool MatchesMask(std::u16string_view name, std::u16string_view mask);

// Index of the first non-empty mask that name matches, or -1.
int32_t WhereInAMask(std::u16string_view name, const std::vector<std::u16string>& masks);

}  // namespace Widemasks
