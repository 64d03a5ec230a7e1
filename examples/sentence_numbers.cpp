// The sentence, paragraph and word number of every hit of a search word in
// a UTF-8 text, with the library alone:
//
//     example_sentence_numbers WORD FILE
//
// The text is decoded, typed and given its segment markers by
// Text_segmenting::SegmentText; the engine then finds the word and hands
// each hit over with the counts at that point.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Unicode_strings.h"
#include "search/Search_engines.h"
#include "search/Text_segmenting.h"
#include "settings/Wdef_settings.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s WORD FILE\n", argv[0]);
    return 2;
  }
  std::ifstream file(argv[2], std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "%s: cannot be read\n", argv[2]);
    return 2;
  }
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

  // Decode, type and plant the markers.
  Text_segmenting::TSegmentedText text;
  Text_segmenting::SegmentText(Platform::FromUtf8(bytes), Text_segmenting::TSegmentOptions{}, text);

  // Search with the engine: the counts at each hit say where it is.
  constexpr uint32_t kEnglish = 0x0409;
  Search_engines::TSearchWordItems words(Wdef::TIgnore_tag_type{}, kEnglish, true);
  words.AddedSearchWords(Platform::FromUtf8(argv[1]));
  Search_engines::TSearchAndDoEngine engine(true, true, kEnglish, nullptr);
  int hits = 0;
  engine.PrepareForConcordancing(
      u"text", text.buffer.units(), text.buffer.types(), nullptr, 0, int32_t(text.buffer.size()), 0,
      false,
      [&](Search_engines::TSearchAndDoEngine*, const Search_engines::TSearchFound_Rec& found) {
        const Wdef::TSearchStatsRec& at = found.count_stats;
        std::printf("offset %zu: sentence %d, paragraph %d, word %d\n",
                    text.OriginalOffset(size_t(found.hit_pos_in_characters)),
                    at.number[Wdef::sentence_stats], at.number[Wdef::paragraph_stats],
                    at.number[Wdef::word_stats]);
        ++hits;
        return true;
      },
      nullptr);
  engine.SetArrayOfTagsFound(text.markers);
  for (int32_t k = 0; k < words.Count(); ++k) {
    // Each word is counted from the start of the text.
    engine.ThisFileChunk_Stats = {};
    Wdef::Global_in_heading = false;
    engine.SearchAndDo(words.GetPtr(k), k);
  }
  return hits > 0 ? 0 : 1;
}
