#include "search/Widemasks.h"

#include "platform/Case_mapping.h"

namespace Widemasks {
namespace {

// Trimmed of characters at or below the space, as a mask specification is.
std::u16string_view Trimmed(std::u16string_view s) {
  while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
  return s;
}

bool SameIgnoringCase(char16_t a, char16_t b) {
  return a == b || Platform::FoldCaseChar(a) == Platform::FoldCaseChar(b);
}

}  // namespace

void BuildAMask(std::vector<std::u16string>& masks, std::u16string_view spec) {
  masks.clear();
  std::u16string s(Trimmed(spec));
  for (size_t pos; (pos = s.find(u"\r\n")) != std::u16string::npos;) s.replace(pos, 2, u";");
  std::u16string_view rest = s;
  for (size_t pos; (pos = rest.find(u';')) != std::u16string_view::npos;) {
    masks.emplace_back(rest.substr(0, pos));
    rest.remove_prefix(pos + 1);
  }
  if (!rest.empty()) masks.emplace_back(rest);
}

bool MatchesMask(std::u16string_view name, std::u16string_view mask) {
  if (name.empty()) return false;
  while (!mask.empty() && mask.front() == u' ') mask.remove_prefix(1);
  if (mask == u"*.*") return true;
  // Greedy walk that, on a mismatch, lets the last "*" absorb one more
  // character: each "*" is revisited at most once per name position.
  size_t n = 0, m = 0;
  size_t star = std::u16string_view::npos, star_n = 0;
  while (n < name.size()) {
    if (m < mask.size() &&
        (mask[m] == u'?' || (mask[m] != u'*' && SameIgnoringCase(mask[m], name[n])))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == u'*') {
      star = m++;
      star_n = n;
    } else if (star != std::u16string_view::npos) {
      m = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == u'*') ++m;
  return m == mask.size();
}

int32_t WhereInAMask(std::u16string_view name, const std::vector<std::u16string>& masks) {
  for (size_t i = 0; i < masks.size(); ++i)
    if (!masks[i].empty() && MatchesMask(name, masks[i])) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace Widemasks
