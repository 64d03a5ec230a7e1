// The flags a search word carries in its own text: a leading "*" (the word
// may end a longer word), "==" at both ends (case matters), a leading "~"
// (a word to avoid), and a trailing "*" (the word may begin a longer word).
#pragma once

#include <string>

#include "environment/My_types.h"

namespace Useful_classes {

// Reads and strips the markers of text. The flags start as {myLeftBounded,
// myRightBounded}. The text is first trimmed of Unicode white space; then
// its first character decides one of: "*" (deleted, myLeftBounded removed),
// "==" at both ends of a text of four or more characters (both pairs
// deleted, myCaseIsSensitive added), "~" (deleted, mySW_To_Avoid added).
// Finally trailing "*" characters are deleted and myRightBounded removed, so
// a word never ends with an asterisk.
My_types::TMySearchFlags FlagsFromSW(std::u16string& text);

// text without Unicode White_Space at either end (control characters stay).
std::u16string TrimmedOfWhiteSpace(std::u16string_view text);

}  // namespace Useful_classes
