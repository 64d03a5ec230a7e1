/*
 * Carries out the flag reading declared in the header: FlagsFromSW trims the word, lets its first
 * character pick at most one leading marker, then strips every trailing asterisk, so "*ab*"
 * becomes "ab" with both bounds removed.
 */
#include "search/Useful_classes_search_flags.h"

#include <unicode/uchar.h>

namespace Useful_classes {

using My_types::TMySearchFlags;

std::u16string TrimmedOfWhiteSpace(std::u16string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && u_isUWhiteSpace(text[begin])) ++begin;
  while (end > begin && u_isUWhiteSpace(text[end - 1])) --end;
  return std::u16string(text.substr(begin, end - begin));
}

TMySearchFlags FlagsFromSW(std::u16string& text) {
  TMySearchFlags flags{My_types::myLeftBounded, My_types::myRightBounded};
  text = TrimmedOfWhiteSpace(text);
  if (text.empty()) return flags;
  switch (text.front()) {
    case u'*':
      text.erase(0, 1);
      flags.Exclude(My_types::myLeftBounded);
      break;
    case u'=':
      // Both pairs must be present: "==a==" becomes "a" and is case sensitive, while "==a" or
      // "===" (under four units) stays as written with the flags unchanged.
      if (text.size() >= 4 && text.starts_with(u"==") && text.ends_with(u"==")) {
        text = text.substr(2, text.size() - 4);
        flags.Include(My_types::myCaseIsSensitive);
      }
      break;
    case u'~':
      text.erase(0, 1);
      flags.Include(My_types::mySW_To_Avoid);
      break;
    default:
      break;
  }
  // Runs after the leading marker is gone, so "**" loses its first "*" there and its last here,
  // ending empty and unbounded on both sides.
  if (!text.empty() && text.back() == u'*') {
    while (!text.empty() && text.back() == u'*') text.pop_back();
    flags.Exclude(My_types::myRightBounded);
  }
  return flags;
}

}  // namespace Useful_classes
