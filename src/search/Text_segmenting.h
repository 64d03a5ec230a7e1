// Planting segment markers into decoded text, in one pass as it arrives,
// so that the search engine can tell the sentence, paragraph, heading and
// section of every hit.
//
// How a caller uses it:
//   1. decode the text into UTF-16 (for a file read in pieces, piece by
//      piece: a decoder's pieces may be fed one after the other);
//   2. type it: one entry per unit, Platform::GetCharTypes, then
//      Bare_assemb3::JoinCombiningMarks so that marks stay in their words;
//   3. plant: TSegmenter::Start, then Feed with the units and types until
//      at_end; the text and its markers are in TSegmentedText (long texts
//      may be handed on in chunks at TSegmentedText::cut, see MoveRestTo);
//   4. pad the type array (Bare_assemb3::PadCharTypeArray) and search with
//      Search_engines::TSearchAndDoEngine over text.buffer, the markers
//      given to SetArrayOfTagsFound: each hit's count_stats then holds its
//      numbers (below). SegmentText does steps 2 to 4's padding for a text
//      held whole.
//
// The finder counts a word where white space is followed by anything else,
// and ends a segment where it meets a marker. So that every count comes out
// exact and 1-based, the markers are inserted as units of their own right
// before the first unit of the segment they start (after the white space
// that ends the one before): that white space counts the first word, then
// the marker sets the word position to 1. Each text begins with an inserted
// line break, so its first word is counted like any other.
//
// Inserted units hold the marker code as their value, so that a search
// word beginning with the paragraph code (typed "/\") finds paragraph
// starts; their type entries are kMarkerBit | code. Only start codes are
// planted, except heading ends:
//   14 sentence start, 16 paragraph start (a paragraph start also starts a
//   sentence), 18 and 19 around the words of a heading, 20 section start.
// So the finder's number[sentence_stats] at a hit is the hit's sentence
// number, number[paragraph_stats] its paragraph, number[section_stats] its
// section (0 before the first), and number[heading_stats] the headings
// ended before it.
//
// Sentences end by the rules of My_string_functions::SentencesFromParagraph:
// punctuation that may end one, when the first letter or digit after it is
// not lower case; closing quotes and brackets stay with the sentence. A
// full stop that ends one of the options' abbreviations (the letters and
// full stops before it, as written) ends none.
// Paragraphs end at line breaks, or only at blank lines when the text has
// any (looked for in its first 64 K units), or as the options say.
//
// Markup: "<head>", "</head>", "<section ...>" and "</section>" (any case)
// are always recognised; with tag characters set, every tag from the open
// to the close character (at most max_tag_length units) is markup too.
// Markup units are typed kInTagBit | blank: the search skips them and the
// word count takes them for white space.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "search/Search_engines_engine.h"
#include "search/Unit_buffer.h"

namespace Text_segmenting {

using Unit_buffer::TUnitBuffer;

enum class TParagraphRule : uint8_t { kAuto, kAtLineBreaks, kAtBlankLines };

struct TSegmentOptions {
  TParagraphRule paragraphs = TParagraphRule::kAuto;
  char16_t tag_open = 0;  // 0: no markup beyond headings and sections
  char16_t tag_close = 0;
  int32_t max_tag_length = 1024;
  // Abbreviations of the texts' language ("Mr.", "U.S."): a full stop that
  // ends one ends no sentence. Empty: every such full stop may.
  std::vector<std::u16string> abbreviations;
};

// How long a stretch of units may run with no place to cut a chunk before
// one is made between two words.
inline constexpr size_t kLongestUncutStretch = size_t(1) << 21;

// Type entry of a markup unit.
inline constexpr uint16_t kMarkupType = Bare_assemb3::kInTagBit | 0x0040 | 0x0200;

// The text under construction: units with their types, the positions of
// the units inserted into it, and where a chunk may end.
struct TSegmentedText {
  TUnitBuffer buffer;
  std::vector<uint32_t> inserted;  // ascending
  // A chunk may end just before this position (0: nowhere yet). The unit
  // there is white space followed by segment markers, so no hit and no
  // word can run across it. Only where kLongestUncutStretch units have
  // gone by with no such place (a text with no sentence or paragraph
  // start) is it the first unit of any white space between two words:
  // memory stays bounded, words and counts stay whole, but a phrase that
  // runs across that place is not found.
  size_t cut = 0;
  Search_engines::TTagsFoundArray markers;  // the markers planted, by code

  // How many inserted units lie before position p.
  size_t InsertedBefore(size_t p) const;
  // The position of p in the text as it was read (inserted units left out).
  size_t OriginalOffset(size_t p) const { return p - InsertedBefore(p); }
  // Moves the units from position `size` on (with their inserted
  // positions and markers) to `rest`, which held nothing that matters.
  // Requires: size <= buffer.size().
  void MoveRestTo(size_t size, TSegmentedText& rest);
};

class TSegmenter {
 public:
  explicit TSegmenter(const TSegmentOptions& options);

  // Starts a new text in `text` (which must be empty).
  void Start(TSegmentedText& text);
  // Copies units [from, n) of `in` into `text`, planting markers, and
  // returns the position up to which `in` was taken: units whose markup or
  // sentence end cannot be told yet wait for more, unless at_end.
  size_t Feed(const char16_t* units, const uint16_t* types, size_t from, size_t n, bool at_end,
              TSegmentedText& text);
  // After the first n units of the text were handed on (MoveRestTo).
  void Dropped(size_t n);

  // For readers that want the words alone: types the markup among units
  // [from, size) of text.buffer in place, as Feed would copy it, and
  // plants nothing; text.cut becomes the last place before a unit that is
  // no part of a word. Returns the position up to which the markup is
  // decided: a tag whose end cannot be told yet waits for more units,
  // unless at_end.
  size_t TypeMarkup(TSegmentedText& text, size_t from, bool at_end) const;

  int64_t sentences() const { return sentences_; }
  int64_t paragraphs() const { return paragraphs_; }

 private:
  struct Point {  // where a sentence may start, once it is decided
    size_t at;
    size_t gap_start;  // the white space before it, or npos
  };

  void Insert(size_t p, const char16_t* markers, size_t count);
  void StartSegmentsAtToken();
  void DecideSentences(bool starts);
  void SentenceBoundaryAt(const Point& point);
  void CutLongStretch(TSegmentedText& text) const;
  // The length of a tag starting at units[i], 0 when none; npos when more
  // units are needed to tell.
  size_t TagLength(const char16_t* units, size_t i, size_t n, bool at_end) const;
  void CopyTag(const char16_t* units, size_t i, size_t length);
  void ChooseParagraphRule(const char16_t* units, const uint16_t* types, size_t from, size_t n);
  // Whether only white space and its ends matter until the next event.
  bool Quiet() const;
  // Whether the full stop about to be copied, units[i], ends an
  // abbreviation; units [from, i) were copied by this Feed.
  bool EndsAbbreviation(const char16_t* units, size_t i, size_t from) const;
  size_t CopyQuietRun(const char16_t* units, const uint16_t* types, size_t i, size_t n);

  TSegmentOptions options_;
  // Quiet runs are copied sixteen units at a time (the finder's AVX2
  // level), comparing with the ASCII punctuation that is not quiet.
  bool wide_;
  std::array<char16_t, 5> loud_ascii_{};
  std::unordered_set<std::u16string> abbreviations_;
  std::bitset<0x10000> abbreviation_starts_;  // first units of abbreviations
  std::bitset<0x10000> abbreviation_hashes_;  // TokenHash of each without its full stop
  // The unit before the full stop of those of one unit; PairHash of the
  // two before it of the longer ones.
  std::bitset<0x10000> abbreviation_single_;
  std::bitset<0x10000> abbreviation_pairs_;
  size_t longest_abbreviation_ = 0;
  mutable std::u16string token_;  // the token EndsAbbreviation looks up
  bool runs_allowed_;             // no tag opener that the event test would miss
  // Punctuation that only ends white space: no sentence end, no markup.
  std::bitset<0x10000> quiet_punctuation_;
  TSegmentedText* text_ = nullptr;
  bool blank_lines_ = true;  // paragraphs end only at blank lines
  bool rule_chosen_ = false;
  bool in_gap_ = true;
  size_t gap_start_ = 0;
  int line_breaks_ = 0;  // in the current white space
  char16_t last_unit_ = 0;
  bool paragraph_pending_ = true;
  bool heading_open_pending_ = false;
  bool section_open_pending_ = false;
  bool in_heading_ = false;
  bool end_seen_ = false;  // punctuation that may end the sentence, no letter since
  bool white_after_end_ = false;
  // A closing mark met first after the white space past a sentence end:
  // where the next sentence starts if a letter or digit follows it directly.
  Point glued_mark_{size_t(-1), size_t(-1)};
  std::vector<Point> points_;
  int64_t sentences_ = 0;
  int64_t paragraphs_ = 0;
};

// The whole of text typed (marks joined), planted as options say and
// padded for the finder, in out: ready for the engine.
void SegmentText(std::u16string_view text, const TSegmentOptions& options, TSegmentedText& out);

}  // namespace Text_segmenting
