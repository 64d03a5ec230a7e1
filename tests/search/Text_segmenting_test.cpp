// Planting segment markers and searching the planted text with the
// engine, as a library caller does: the numbers at each hit; and a text
// planted as it arrives in pieces comes out as when planted whole.
#include "search/Text_segmenting.h"
#include "settings/Wdef_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Character_types.h"
#include "search/Search_engines.h"

namespace Text_segmenting {
namespace {

// "offset s<sentence> p<paragraph> h<heading> c<section>" for every hit of
// `search` in text, word by word (the heading is -1 outside headings).
std::vector<std::string> Hits(std::u16string_view text, const std::u16string& search,
                              const TSegmentOptions& options = {}) {
  TSegmentedText planted;
  SegmentText(text, options, planted);
  Search_engines::TSearchWordItems words(Wdef::TIgnore_tag_type{}, 0x0409, true);
  words.AddedSearchWords(search);
  Search_engines::TSearchAndDoEngine engine(true, true, 0x0409, nullptr);
  std::vector<std::string> hits;
  engine.PrepareForConcordancing(
      u"t", planted.buffer.units(), planted.buffer.types(), nullptr, 0,
      int32_t(planted.buffer.size()), 0, false,
      [&](Search_engines::TSearchAndDoEngine*, const Search_engines::TSearchFound_Rec& found) {
        const Wdef::TSearchStatsRec& at = found.count_stats;
        hits.push_back(std::to_string(planted.OriginalOffset(size_t(found.hit_pos_in_characters))) +
                       " s" + std::to_string(at.number[Wdef::sentence_stats]) + " p" +
                       std::to_string(at.number[Wdef::paragraph_stats]) + " h" +
                       std::to_string(at.number[Wdef::heading_stats]) + " c" +
                       std::to_string(at.number[Wdef::section_stats]));
        return true;
      },
      nullptr);
  engine.SetArrayOfTagsFound(planted.markers);
  for (int32_t k = 0; k < words.Count(); ++k) {
    // Each word is counted from the start of the text.
    engine.ThisFileChunk_Stats = {};
    Wdef::Global_in_heading = false;
    engine.SearchAndDo(words.GetPtr(k), k);
  }
  return hits;
}

TEST(TextSegmentingTest, NumbersAtEachHit) {
  const struct {
    const char* what;
    std::u16string text;
    std::u16string search;
    std::vector<std::string> hits;
  } cases[] = {
      {"sentences and paragraphs",
       u"The cat sat. A cat ran!\n\nThen (a cat.) Cat",
       u"cat",
       {"4 s1 p1 h-1 c0", "15 s2 p1 h-1 c0", "33 s3 p2 h-1 c0", "39 s4 p2 h-1 c0"}},
      {"lower case goes on, numbers too",
       u"It cost 3.5 cats. e.g. cats go",
       u"cats",
       {"12 s1 p1 h-1 c0", "23 s1 p1 h-1 c0"}},
      {"headings and sections",
       u"<head>Cat</head>\n\nA cat.\n\n<section>\n\nLast cat.",
       u"cat",
       {"6 s1 p1 h0 c0", "20 s2 p2 h-1 c0", "42 s3 p3 h-1 c1"}},
      {"combining marks in words",
       u"\u0928\u0926\u0940 \u0928\u0926",
       u"\u0928\u0926",
       {"4 s1 p1 h-1 c0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Hits(c.text, c.search), c.hits) << c.what;
}

TEST(TextSegmentingTest, AbbreviationsEndNoSentence) {
  const std::u16string text = u"Mr. Brown met (Mrs. Green). The U.S. Army came.";
  TSegmentOptions options;
  EXPECT_EQ(Hits(text, u"Green/Army", options),
            (std::vector<std::string>{"37 s6 p1 h-1 c0", "20 s3 p1 h-1 c0"}));
  options.abbreviations = {u"Mr.", u"Mrs.", u"U.", u"U.S.", u"no stop"};
  EXPECT_EQ(Hits(text, u"Green/Army", options),
            (std::vector<std::string>{"37 s2 p1 h-1 c0", "20 s1 p1 h-1 c0"}));
}

// What planting gave: units, types, inserted positions, markers by code,
// the last place to cut, and the counts.
struct TPlanted {
  std::u16string units;
  std::vector<uint16_t> types;
  std::vector<uint32_t> inserted;
  std::vector<int32_t> markers;
  size_t cut = 0;
  int64_t sentences = 0, paragraphs = 0;
  bool operator==(const TPlanted&) const = default;
};

// Plants text that arrives in pieces of the given sizes (the rest in one
// last piece), as a reader does with a decoder's output.
TPlanted PlantInPieces(std::u16string_view text, const std::vector<size_t>& pieces,
                       const TSegmentOptions& options) {
  std::vector<uint16_t> types(text.size());
  Platform::GetCharTypes(text.data(), text.size(), types.data());
  Bare_assemb3::JoinCombiningMarks(text.data(), types.data(), text.size(), false);
  TSegmentedText planted;
  TSegmenter segmenter(options);
  segmenter.Start(planted);
  size_t taken = 0, arrived = 0;
  for (size_t k = 0; k <= pieces.size(); ++k) {
    arrived = k < pieces.size() ? std::min(arrived + pieces[k], text.size()) : text.size();
    taken = segmenter.Feed(text.data(), types.data(), taken, arrived, k == pieces.size(), planted);
  }
  EXPECT_EQ(taken, text.size());
  const TUnitBuffer& b = planted.buffer;
  return {
      std::u16string(b.units(), b.size()),
      std::vector<uint16_t>(b.types(), b.types() + b.size()),
      planted.inserted,
      std::vector<int32_t>(std::begin(planted.markers.counts), std::end(planted.markers.counts)),
      planted.cut,
      segmenter.sentences(),
      segmenter.paragraphs()};
}

// Long runs of words between sentence ends, holding every ASCII
// punctuation mark and some beyond ASCII, each in several places of a
// block of units.
const std::u16string kPunctuation =
    u"Words, with; commas: and - hyphens (brackets) {braces} 'quotes' \"double\" a/b c\\d e@f "
    u"#g $h %i &j *k +l =m >n ^o _p `q |r ~s. Then?Yes! No <x> a < b [c] \u201cCurly "
    u"quotes\u201d \u00abangle\u00bb \u2014 dash\u2026 next \u00a1Hola! \u00bfQu\u00e9? "
    u"Stop\u3002 Next one\u061f \u0645\u0631\u062d\u0628\u0627 and,,,,,,,,,,,,,,,,,,,,,!!"
    u" ..................... ' :::::::::::::::::::: 3.5 7!8 x?y a.b.c "
    u"\u2019twas the night\u2019s end\u00b7 done";

TEST(TextSegmentingTest, PiecesPlantAsTheWholeText) {
  TSegmentOptions tags;
  tags.tag_open = u'[';
  tags.tag_close = u']';
  tags.abbreviations = {u"Mr.", u"U.S."};
  const struct {
    const char* what;
    std::u16string text;
    TSegmentOptions options;
  } cases[] = {
      {"sentences, paragraphs, lower case after a stop",
       u"The cat sat. A cat ran!\n\nThen (a cat.) e.g. so 3.5 cats. End",
       {}},
      {"sentence starts decided after or where a heading begins",
       u"One. (<head>Two</head>) three. <head>(Four</head>) five.\r\n\r\nSix <section n=1>Seven. "
       u"\u00bbEight\u00ab nine",
       {}},
      {"markers inside a token, marks glued to words",
       u"end.Next word. \u201dQuoted\u201d more!\u201d Yes.\n\u0928\u0926\u0940 \u0928",
       {}},
      {"abbreviations and tags of the options",
       u"Mr. Brown [tag] met (Mr. Green). The U.S. Army [a long tag came.\nNew line. Last", tags},
      {"line breaks only, markup across the end", u"a\nb\r\nc\rd. E <head", {}},
      {"every kind of punctuation within long runs", kPunctuation, {}},
      {"every kind of punctuation within long runs, tags of the options", kPunctuation, tags},
  };
  const Bare_assemb3::TScanLevel best = Bare_assemb3::ScanLevel();
  for (const auto& c : cases) {
    // Runs are copied in blocks as wide as the scan level allows.
    Bare_assemb3::SetScanLevel(Bare_assemb3::TScanLevel::kPlain);
    const TPlanted plain = PlantInPieces(c.text, {}, c.options);
    Bare_assemb3::SetScanLevel(best);
    const TPlanted whole = PlantInPieces(c.text, {}, c.options);
    EXPECT_EQ(whole, plain) << c.what;
    EXPECT_GT(whole.sentences, 1) << c.what;
    for (size_t split = 0; split <= c.text.size(); ++split)
      EXPECT_EQ(PlantInPieces(c.text, {split}, c.options), whole)
          << c.what << ", split at " << split;
    for (size_t size : {1, 2, 3, 7}) {
      const std::vector<size_t> pieces(c.text.size() / size + 1, size);
      EXPECT_EQ(PlantInPieces(c.text, pieces, c.options), whole)
          << c.what << ", pieces of " << size;
    }
  }
}

}  // namespace
}  // namespace Text_segmenting
