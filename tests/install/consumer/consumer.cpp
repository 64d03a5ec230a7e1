// Finds a search word with the installed engine; prints the hits.
#include <cstdio>
#include <string>

#include "search/Search_engines.h"

// Returns 0 only when the callback has run exactly twice, so the process exit status alone reports
// whether the search worked.
int main() {
  Search_engines::TSearchWordItems words(Wdef::TIgnore_tag_type{}, 0x0409, true);
  words.AddedSearchWords(u"cat*");
  const std::u16string text = u"The cat and the cats; a concatenation.";
  Search_engines::TSearchAndDoEngine engine(true, true, 0x0409, nullptr);
  int hits = 0;
  engine.PrepareFirst(
      text.c_str(), 0, 0,
      [&](Search_engines::TSearchAndDoEngine*, const Search_engines::TSearchFound_Rec&) {
        // Each found record bumps the count captured by reference; the record itself is never
        // inspected.
        ++hits;
        return true;
      },
      nullptr);
  engine.SearchAndDo(words.GetPtr(0), 0);
  std::printf("%d hits\n", hits);
  return hits == 2 ? 0 : 1;
}
