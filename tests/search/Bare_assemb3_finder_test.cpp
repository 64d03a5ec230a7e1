#include "search/Bare_assemb3_finder.h"

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Character_types.h"
#include "platform/Code_pages.h"
#include "search/Search_parsing.h"

namespace Bare_assemb3 {
namespace {

using Wdef::TSearchStatsRec;

// A buffer with its type array. With tags, every character from "<" to the
// next ">" is markup. A marker is planted at each listed position.
struct Marker {
  size_t position;
  uint16_t code;
};

struct Buffer {
  std::u16string text;
  std::vector<uint16_t> types;

  explicit Buffer(std::u16string t, bool tags = false, std::vector<Marker> markers = {})
      : text(std::move(t)), types(BuildCharTypeArray(text.data(), text.size())) {
    if (tags) {
      bool inside = false;
      for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'<') inside = true;
        if (inside) types[i] |= kInTagBit;
        if (text[i] == u'>') inside = false;
      }
    }
    for (const Marker& m : markers) types[m.position] = kMarkerBit | m.code;
  }
};

struct Options {
  bool skip_punctuation = false;
  bool has_sentence_ends = false;
  bool has_heading_ends = false;
};

// The arguments for a parsed word over a buffer from position `from`, as
// the engine gives them (case-sensitive words search their unchanged form).
struct Search {
  Wdef::TSearch_word_format_rec rec;
  TFindWantedArgs args;

  Search(const Search&) = delete;  // args point into rec
  Search(const std::u16string& typed, const Buffer& b, size_t from, const Options& o = {},
         const Wdef::TIgnore_tag_type& tags = {}) {
    Search_parsing::Parsed_SearchWord(tags, typed, rec);
    if (rec.flags.Contains(My_types::myCaseIsSensitive))
      rec.copies[Wdef::upper_copy] = rec.copies[Wdef::lower_copy] = rec.copies[Wdef::title_copy] =
          rec.search_text;
    args.start = b.text.data() + from;
    args.to_go = int32_t(b.text.size() - from);
    args.start_type = b.types.data() + from;
    args.types_first = b.types.data();
    args.types_last = b.types.data() + b.types.size() - 1;
    args.upper = rec.copies[Wdef::upper_copy].c_str();
    args.lower = rec.copies[Wdef::lower_copy].c_str();
    args.title = rec.copies[Wdef::title_copy].c_str();
    args.sw_length = uint16_t(rec.search_text.size());
    args.case_sensitive = rec.flags.Contains(My_types::myCaseIsSensitive);
    args.left_bounded = rec.flags.Contains(My_types::myLeftBounded);
    args.right_bounded = rec.flags.Contains(My_types::myRightBounded);
    args.skip_punctuation = o.skip_punctuation;
    args.has_sentence_ends = o.has_sentence_ends;
    args.has_heading_ends = o.has_heading_ends;
  }
};

// Every hit, resuming one character after each hit's start as the engine
// does, as "start:exact:extended"; the statistics run on across calls.
std::vector<std::string> FindAll(const Buffer& b, const std::u16string& typed,
                                 TSearchStatsRec& stats, const Options& o = {}) {
  std::vector<std::string> hits;
  bool in_heading = false;
  for (size_t from = 0; from < b.text.size();) {
    Search s(typed, b, from, o);
    const TFindWantedHit hit = NewFindWantedInBuffer(s.args, stats, in_heading);
    if (hit.where == nullptr) break;
    const size_t at = static_cast<const char16_t*>(hit.where) - b.text.data();
    hits.push_back(std::to_string(at) + ":" + std::to_string(hit.exact_hit_len) + ":" +
                   std::to_string(hit.hit_characters));
    from = at + 1;
  }
  return hits;
}

std::vector<std::string> FindAll(const Buffer& b, const std::u16string& typed,
                                 const Options& o = {}) {
  TSearchStatsRec stats;
  return FindAll(b, typed, stats, o);
}

// The same hits from the entry point that finds them all in one call.
std::vector<std::string> FindAllAtOnce(const Buffer& b, const std::u16string& typed,
                                       const Options& o = {}) {
  std::vector<std::string> hits;
  TSearchStatsRec stats;
  bool in_heading = false;
  Search s(typed, b, 0, o);
  NewFindAllWantedInBuffer(s.args, stats, in_heading, [&](const TFindWantedHit& hit) {
    const size_t at = static_cast<const char16_t*>(hit.where) - b.text.data();
    hits.push_back(std::to_string(at) + ":" + std::to_string(hit.exact_hit_len) + ":" +
                   std::to_string(hit.hit_characters));
    return true;
  });
  return hits;
}

using Hits = std::vector<std::string>;

// Each block-scan level this processor runs, the plain one first.
std::vector<TScanLevel> Levels() {
  std::vector<TScanLevel> levels{TScanLevel::kPlain};
  if (BestScanLevel() != TScanLevel::kPlain) levels.push_back(BestScanLevel());
  return levels;
}

std::string Name(TScanLevel level) { return level == TScanLevel::kPlain ? "plain" : "avx2"; }

// Searches use level until the scope ends.
struct ScopedLevel {
  explicit ScopedLevel(TScanLevel level) : saved(ScanLevel()) { SetScanLevel(level); }
  ~ScopedLevel() { SetScanLevel(saved); }
  ScopedLevel(const ScopedLevel&) = delete;
  TScanLevel saved;
};

struct FindCase {
  std::u16string text;
  std::u16string word;
  Hits hits;
};

class FinderTest : public testing::TestWithParam<FindCase> {};

TEST_P(FinderTest, FindsEveryHit) {
  Buffer b(GetParam().text, /*tags=*/true);
  HandleMiddleCharsInNumbers(true, false, b.text.data(), b.types.data(), b.text.size());
  EXPECT_EQ(FindAll(b, GetParam().word), GetParam().hits)
      << "word '" << std::string(GetParam().word.begin(), GetParam().word.end()) << "'";
  EXPECT_EQ(FindAllAtOnce(b, GetParam().word), GetParam().hits)
      << "all at once, word '" << std::string(GetParam().word.begin(), GetParam().word.end())
      << "'";
}

INSTANTIATE_TEST_SUITE_P(Bounds, FinderTest,
                         testing::Values(FindCase{u"the cat sat", u"cat", {"4:3:3"}},
                                         FindCase{u"concatenate", u"cat", {}},
                                         FindCase{u"cats", u"cat", {}},
                                         FindCase{u"cats", u"cat*", {"0:3:4"}},
                                         FindCase{u"concatenate", u"*cat*", {"3:3:8"}},
                                         FindCase{u"bobcat", u"*cat", {"3:3:3"}},
                                         FindCase{u"cat", u"cat", {"0:3:3"}},
                                         FindCase{u"x", u"cat", {}}, FindCase{u"", u"cat", {}},
                                         // Markup before a word is not a letter.
                                         FindCase{u"<b>cat</b>", u"cat", {"3:3:3"}},
                                         // Matches inside markup do not count.
                                         FindCase{u"<cat> cat", u"cat", {"6:3:3"}}));

INSTANTIATE_TEST_SUITE_P(
    Case, FinderTest,
    testing::Values(FindCase{u"Cat CAT cAt cat", u"cat", {"0:3:3", "4:3:3", "8:3:3", "12:3:3"}},
                    FindCase{u"Bank bank BANK", u"==Bank==", {"0:4:4"}},
                    FindCase{u"ÉTÉ été", u"été", {"0:3:3", "4:3:3"}}));

INSTANTIATE_TEST_SUITE_P(
    Spaces, FinderTest,
    testing::Values(FindCase{u"New York", u"New York", {"0:8:8"}},
                    FindCase{u"New-York", u"New York", {"0:8:8"}},
                    FindCase{u"New  York", u"New York", {"0:9:9"}},
                    FindCase{u"New<b> York", u"New York", {"0:11:11"}},
                    // A space that matched punctuation skips the white space after it.
                    FindCase{u"New- York", u"New York", {"0:9:9"}},
                    FindCase{u"New - York", u"New York", {}},
                    // The hit may end exactly at the end of the buffer.
                    FindCase{u"in New  York", u"New York", {"3:9:9"}}));

INSTANTIATE_TEST_SUITE_P(
    Wildcards, FinderTest,
    testing::Values(
        FindCase{u"cot c,t ct c t", u"c?t", {"0:3:3", "4:3:3"}},
        FindCase{u"cat c1t c-t", u"c^t", {"0:3:3"}}, FindCase{u"a dialog z", u"d*g", {"2:6:6"}},
        FindCase{u"dg", u"d*g", {}}, FindCase{u"do g", u"d*g", {}}, FindCase{u"d g", u"d*g", {}},
        // At the very end of the buffer, both lengths.
        FindCase{u"a dog", u"d*g", {"2:3:3"}}, FindCase{u"a dialog", u"d*g", {"2:6:6"}},
        // A failed right bound lets the asterisk run go on.
        FindCase{u"contract", u"c*t", {"0:8:8"}}, FindCase{u"stress", u"s*s", {"0:6:6"}},
        FindCase{u"catapult", u"c*t", {"0:8:8"}},
        // Before a space: one word or none.
        FindCase{u"unable x", u"un* x", {"0:8:8"}}, FindCase{u"un x", u"un* x", {"0:4:4"}},
        FindCase{u"un-able x", u"un* x", {}},
        // Any word.
        FindCase{u"a bbb c", u"a * c", {"0:7:7"}}, FindCase{u"a b<x y>b c", u"a * c", {"0:11:11"}},
        FindCase{u"a c", u"a * c", {}},
        // Numbers, joined across separators.
        FindCase{u"a 1,000 z y", u"a # z", {"0:9:9"}}, FindCase{u"a one z", u"a # z", {}},
        FindCase{u"12 apples", u"# apples", {"0:9:9"}}, FindCase{u"page 123.", u"#", {"5:3:3"}},
        FindCase{u"x123", u"#", {}}, FindCase{u"x123", u"*#", {"1:3:3", "2:2:2", "3:1:1"}}));

// A word with its own tag markup starts inside markup and reads it whole.
TEST(FinderTagsTest, WordWithItsOwnTagMarkup) {
  Wdef::TIgnore_tag_type tags;
  tags[Wdef::tag_on][0] = u'<';
  tags[Wdef::tag_off][0] = u'>';
  std::u16string text = u"x \u0019b\u0018 y";  // tags as the engine codes them
  Buffer b(text);
  for (size_t i = 2; i <= 4; ++i) b.types[i] |= kInTagBit;
  Search s(u"<b> y", b, 0, {}, tags);
  ASSERT_TRUE(s.rec.contains_a_tag);
  TSearchStatsRec stats;
  bool in_heading = false;
  const TFindWantedHit hit = NewFindWantedInBuffer(s.args, stats, in_heading);
  EXPECT_EQ(static_cast<const char16_t*>(hit.where), b.text.data() + 2);
  EXPECT_EQ(hit.exact_hit_len, 5);
  // The same word without tag markup does not start inside markup.
  Search plain(u"b y", b, 0);
  EXPECT_EQ(NewFindWantedInBuffer(plain.args, stats, in_heading).where, nullptr);
}

// Skipping punctuation after a matched space.
TEST(FinderOptionsTest, SkipPunctuation) {
  Buffer b(u"New - York");
  EXPECT_EQ(FindAll(b, u"New York", {.skip_punctuation = true}), Hits{"0:10:10"});
  EXPECT_EQ(FindAll(b, u"New York"), Hits{});
}

TEST(FinderOptionsTest, ZeroLengthWordFindsNothingAndKeepsStatistics) {
  Buffer b(u"a b c");
  Search s(u"", b, 0);
  TSearchStatsRec stats;
  stats.position[Wdef::sentence_stats] = 4;
  bool in_heading = true;
  EXPECT_EQ(NewFindWantedInBuffer(s.args, stats, in_heading).where, nullptr);
  EXPECT_EQ(stats.number[Wdef::word_stats], 0);
  EXPECT_EQ(stats.out_of[Wdef::sentence_stats], 4);
  EXPECT_TRUE(in_heading);
}

// The left bound looks before the start of the search, but never before
// the first entry of the array.
TEST(FinderBoundsTest, LeftBoundLooksBeforeStart) {
  Buffer b(u"xcat cat");
  Search s(u"cat", b, 1);
  TSearchStatsRec stats;
  bool in_heading = false;
  TFindWantedHit hit = NewFindWantedInBuffer(s.args, stats, in_heading);
  EXPECT_EQ(static_cast<const char16_t*>(hit.where), b.text.data() + 5);
  s.args.types_first = s.args.start_type;  // the array starts here: nothing before
  hit = NewFindWantedInBuffer(s.args, stats, in_heading);
  EXPECT_EQ(static_cast<const char16_t*>(hit.where), b.text.data() + 1);
}

// Entries with the marker bit are no letter, digit or white space.
TEST(FinderMarkerTest, MarkersAreNeitherLettersNorDigitsNorWhiteSpace) {
  // A marker just before a word does not hold the left bound, nor one just
  // after it the right bound.
  Buffer b(u"|cat|", false, {{0, kSentenceStart}, {4, kSentenceEnd}});
  EXPECT_EQ(FindAll(b, u"cat"), Hits{"1:3:3"});
  // Code 14 would read as space and digit flags: a number never matches it.
  Buffer n(u"a | b", false, {{2, kSentenceStart}});
  EXPECT_EQ(FindAll(n, u"a # b"), Hits{});
  EXPECT_EQ(FindAll(n, u"a ? b"), Hits{});
  // A word beginning after white space is counted even when a marker
  // stands first.
  TSearchStatsRec stats;
  FindAll(Buffer(u"a |b", false, {{2, kSentenceEnd}}), u"zzz", stats);
  EXPECT_EQ(stats.number[Wdef::word_stats], 1);
}

// A recording of the segment handlers.
struct Calls {
  std::vector<std::string> log;
  Calls() {
    auto record = [this](const char* kind) {
      return [this, kind](int32_t number, int32_t ends_at) {
        log.push_back(std::string(kind) + std::to_string(number) + "@" + std::to_string(ends_at));
      };
    };
    HandleSentenceEndProc = record("s");
    HandleParagraphEndProc = record("p");
    HandleHeadingEndProc = record("h");
    HandleSectionEndProc = record("x");
  }
  ~Calls() {
    HandleSentenceEndProc = HandleParagraphEndProc = HandleHeadingEndProc =
        HandleSectionEndProc = [](int32_t, int32_t) {};
  }
};

TEST(FinderStatisticsTest, WordsAndSegments) {
  Calls calls;
  // Words begin after white space: " b", " c", " d", " e", " f".
  Buffer b(u"a b c.| d e| f", false, {{6, kSentenceEnd}, {11, kParagraphEnd}});
  TSearchStatsRec stats;
  bool in_heading = false;
  Search s(u"zzz", b, 0);
  EXPECT_EQ(NewFindWantedInBuffer(s.args, stats, in_heading).where, nullptr);
  EXPECT_EQ(stats.number[Wdef::word_stats], 5);
  EXPECT_EQ(stats.number[Wdef::sentence_stats], 1);
  EXPECT_EQ(stats.number[Wdef::paragraph_stats], 1);
  EXPECT_EQ(calls.log, (std::vector<std::string>{"s0@2", "p0@4"}));
  EXPECT_EQ(stats.position[Wdef::sentence_stats], 4);  // 1 at its end, then d, e, f
  EXPECT_EQ(stats.position[Wdef::paragraph_stats], 2);
  EXPECT_EQ(stats.out_of[Wdef::sentence_stats], 4);
  EXPECT_EQ(stats.out_of[Wdef::paragraph_stats], 2);
  EXPECT_EQ(stats.position[Wdef::word_stats], 0);
  EXPECT_EQ(stats.out_of[Wdef::word_stats], 0);
  EXPECT_EQ(stats.position[Wdef::heading_stats], 0);  // not in a heading
}

TEST(FinderStatisticsTest, StatisticsStopAtTheHitAndRunOn) {
  Buffer b(u"x one two one three");
  TSearchStatsRec stats;
  bool in_heading = false;
  Search first(u"one", b, 0);
  const TFindWantedHit hit = NewFindWantedInBuffer(first.args, stats, in_heading);
  ASSERT_EQ(static_cast<const char16_t*>(hit.where), b.text.data() + 2);
  EXPECT_EQ(stats.number[Wdef::word_stats], 1);  // " one", counted at its space
  TSearchStatsRec all;
  EXPECT_EQ(FindAll(b, u"one", all), (Hits{"2:3:3", "10:3:3"}));
  TSearchStatsRec none;
  EXPECT_EQ(FindAll(b, u"zzz", none), Hits{});
  EXPECT_EQ(all, none);  // every position counted once
  EXPECT_EQ(none.number[Wdef::word_stats], 4);
}

TEST(FinderStatisticsTest, StartMarkersCountOnlyWithoutEndMarkers) {
  Buffer b(u"a |b |c", false, {{2, kSentenceStart}, {5, kSentenceStart}});
  TSearchStatsRec counted, ignored;
  FindAll(b, u"zzz", counted);
  FindAll(b, u"zzz", ignored, {.has_sentence_ends = true});
  EXPECT_EQ(counted.number[Wdef::sentence_stats], 2);
  EXPECT_EQ(ignored.number[Wdef::sentence_stats], 0);
}

TEST(FinderStatisticsTest, Headings) {
  Calls calls;
  // Start and end markers: words inside count toward the heading position.
  Buffer b(u"|a b c| d", false, {{0, kHeadingStart}, {6, kHeadingEnd}});
  TSearchStatsRec stats;
  bool in_heading = false;
  Search s(u"zzz", b, 0, {.has_heading_ends = true});
  NewFindWantedInBuffer(s.args, stats, in_heading);
  EXPECT_FALSE(in_heading);
  EXPECT_EQ(calls.log, std::vector<std::string>{"h0@2"});
  EXPECT_EQ(stats.number[Wdef::heading_stats], 1);
  // Without end markers a start counts like an end and the flag stays set.
  calls.log.clear();
  TSearchStatsRec only_starts;
  in_heading = false;
  Buffer starts(u"|a b |c d", false, {{0, kHeadingStart}, {5, kHeadingStart}});
  Search t(u"zzz", starts, 0);
  NewFindWantedInBuffer(t.args, only_starts, in_heading);
  EXPECT_TRUE(in_heading);
  // " |c" begins a word at its space, before the marker is passed.
  EXPECT_EQ(calls.log, (std::vector<std::string>{"h0@0", "h1@3"}));
  EXPECT_EQ(only_starts.position[Wdef::heading_stats], 2);
}

// The block scan must count exactly what a walk over each position gives:
// random texts with markers anywhere, searched for a rare and a frequent word.
// The statistics at every hit and after the last, against a walk of the
// buffer one position at a time; markers sparse or dense, so that blocks
// with and without them are both met.
TEST(FinderStatisticsTest, MatchesAPlainWalkOnRandomText) {
  std::mt19937 random(7);
  const std::u16string alphabet = u"aaabbcdeeth   ,.-\n\t";
  for (TScanLevel level : Levels()) {
    const ScopedLevel scoped(level);
    for (int round = 0; round < 40; ++round) {
      std::u16string text;
      const size_t length = 1 + random() % 700;
      for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
      std::vector<Marker> markers;
      const unsigned density = round % 4 == 0 ? 7 : 97;
      for (size_t i = 0; i < length; ++i)
        if (random() % density == 0) markers.push_back({i, uint16_t(14 + random() % 8)});
      const Buffer b(text, false, markers);

      const Options o{.has_sentence_ends = round % 2 == 0, .has_heading_ends = round % 3 == 0};
      TSearchStatsRec expected;
      std::vector<TSearchStatsRec> after(length);  // after each position
      bool in_heading = false;
      for (size_t p = 0; p < length; ++p) {
        const uint16_t t = b.types[p];
        const auto white = [](uint16_t e) { return !(e & kMarkerBit) && (e & kWhiteSpaceMask); };
        if (t & kMarkerBit) {
          const int code = t & kMarkerCodeMask;
          const int kind = (code - 14) / 2 + 1;
          const bool is_end = code % 2 == 1;
          const bool has_ends = kind == 1 ? o.has_sentence_ends : kind == 3 && o.has_heading_ends;
          if (code == kHeadingStart) in_heading = true;
          if (is_end || !has_ends) {
            ++expected.number[kind];
            expected.position[kind] = 1;
          }
          if (code == kHeadingEnd) in_heading = false;
        } else if (white(t) && !white(b.types[p + 1])) {
          ++expected.number[0];
          for (int k : {1, 2, 4}) ++expected.position[k];
          if (in_heading) ++expected.position[3];
        }
        after[p] = expected;
      }
      for (int k = 1; k < 5; ++k) expected.out_of[k] = expected.position[k];

      for (const char16_t* word : {u"zzz", u"a", u"the", u"e*"}) {
        TSearchStatsRec stats;
        bool heading = false;
        for (size_t from = 0; from < length;) {
          Search s(word, b, from, o);
          const TFindWantedHit hit = NewFindWantedInBuffer(s.args, stats, heading);
          if (hit.where == nullptr) break;
          const size_t at = static_cast<const char16_t*>(hit.where) - b.text.data();
          for (int k = 0; k < 5; ++k) {
            ASSERT_EQ(stats.number[k], after[at].number[k])
                << Name(level) << " round " << round << " at " << at;
            ASSERT_EQ(stats.position[k], after[at].position[k])
                << Name(level) << " round " << round << " at " << at;
          }
          from = at + 1;
        }
        EXPECT_EQ(stats, expected) << Name(level) << " round " << round;
      }
    }
  }
}

// The candidate filter must find exactly what a naive comparison finds.
TEST(FinderCandidatesTest, PlainWordsMatchANaiveSearch) {
  std::mt19937 random(11);
  const std::u16string alphabet = u"tThHeE  x";
  for (TScanLevel level : Levels()) {
    const ScopedLevel scoped(level);
    for (int round = 0; round < 30; ++round) {
      std::u16string text;
      const size_t length = 1 + random() % 500;
      for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
      const Buffer b(text);
      Hits expected;
      auto letter = [&](size_t i) { return i < length && text[i] != u' '; };
      for (size_t p = 0; p + 3 <= length; ++p) {
        std::u16string piece = text.substr(p, 3);
        for (char16_t& c : piece) c = c >= u'A' && c <= u'Z' ? c + 32 : c;
        if (piece == u"the" && !(p > 0 && letter(p - 1)) && !letter(p + 3))
          expected.push_back(std::to_string(p) + ":3:3");
      }
      EXPECT_EQ(FindAll(b, u"the"), expected) << Name(level) << " round " << round;
    }
  }
}

// What a search reports, hit by hit: each hit with the statistics, the
// in-heading flag and the segment handlers' calls as they stand at it.
struct Walk {
  std::vector<std::string> events;
  TSearchStatsRec stats;  // after the last position scanned
  bool in_heading = false;
};

std::string Event(const void* where, const void* base, size_t char_size, const TFindWantedHit& hit,
                  const TSearchStatsRec& stats, bool in_heading, std::vector<std::string>& calls) {
  std::string e =
      std::to_string((static_cast<const char*>(where) - static_cast<const char*>(base)) /
                     ptrdiff_t(char_size)) +
      ":" + std::to_string(hit.exact_hit_len) + ":" + std::to_string(hit.hit_characters) +
      (in_heading ? " H" : " -");
  for (int k = 0; k < Wdef::kTextStatsKinds; ++k)
    e += " " + std::to_string(stats.number[k]) + "/" + std::to_string(stats.position[k]) + "/" +
         std::to_string(stats.out_of[k]);
  for (const std::string& call : calls) e += " " + call;
  calls.clear();
  return e;
}

// The one-call finder called again one character after each hit, or the
// all-hits entry point, over the same arguments; stop_after hits at most (0:
// all); with clear_at_hits the caller zeroes the statistics at every hit.
Walk WalkOneByOne(TFindWantedArgs args, size_t char_size, int stop_after, bool clear_at_hits,
                  std::vector<std::string>& calls) {
  Walk w;
  const char* const base = static_cast<const char*>(args.start);
  const int32_t length = args.to_go;
  for (int32_t from = 0; from < length;) {
    args.start = base + size_t(from) * char_size;
    args.start_type = args.types_first + from;
    args.to_go = length - from;
    const TFindWantedHit hit = NewFindWantedInBuffer(args, w.stats, w.in_heading);
    if (hit.where == nullptr) break;
    w.events.push_back(Event(hit.where, base, char_size, hit, w.stats, w.in_heading, calls));
    if (clear_at_hits) w.stats = {};
    if (int(w.events.size()) == stop_after) break;
    from = int32_t((static_cast<const char*>(hit.where) - base) / ptrdiff_t(char_size)) + 1;
  }
  w.events.push_back("end");
  w.events.insert(w.events.end(), calls.begin(), calls.end());
  return w;
}

Walk WalkAtOnce(const TFindWantedArgs& args, size_t char_size, int stop_after, bool clear_at_hits,
                std::vector<std::string>& calls) {
  Walk w;
  const int64_t handed =
      NewFindAllWantedInBuffer(args, w.stats, w.in_heading, [&](const TFindWantedHit& hit) {
        w.events.push_back(
            Event(hit.where, args.start, char_size, hit, w.stats, w.in_heading, calls));
        if (clear_at_hits) w.stats = {};
        return int(w.events.size()) != stop_after;
      });
  EXPECT_EQ(handed, int64_t(w.events.size()));
  w.events.push_back("end");
  w.events.insert(w.events.end(), calls.begin(), calls.end());
  return w;
}

// The all-hits entry point against the one-call finder on random texts:
// markers, markup in some blocks and not others, hits at block edges,
// plain words short enough to be compared in the block masks and longer,
// wildcards and phrases, 16-bit and 8-bit buffers, stopping early and the
// caller clearing the statistics at each hit.
TEST(FinderAllHitsTest, SameAsOneCallAfterAnother) {
  std::mt19937 random(29);
  const std::u16string alphabet = u"tThHeEtheTHE  theTHEr1,.-\n";
  const char16_t* const words[] = {u"the",     u"The", u"==the==",
                                   u"the*",    u"*he", u"t?e",
                                   u"the the", u"th",  u"thethethethethethe",
                                   u"e",       u"t*e", u"#",
                                   u"the * r"};
  int rounds_with_hits = 0;
  for (int round = 0; round < 120; ++round) {
    std::u16string text;
    const size_t length = 1 + random() % 400;
    for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    if (round % 5 == 1)  // a hit across the first block's edge, one at its start
      text.replace(std::min<size_t>(61, length - 1), 0, u" the the ");
    std::vector<Marker> markers;
    const unsigned density = round % 3 == 0 ? 9 : 150;
    for (size_t i = 0; i < text.size(); ++i)
      if (random() % density == 0) markers.push_back({i, uint16_t(14 + random() % 8)});
    Buffer b(text, /*tags=*/false, markers);
    if (round % 4 == 2)  // markup in one block only
      for (size_t i = 70; i < std::min<size_t>(text.size(), 74); ++i) b.types[i] |= kInTagBit;
    const Options o{.has_sentence_ends = round % 2 == 0, .has_heading_ends = round % 3 == 1};
    const bool eight_bit = round % 6 == 5;
    std::string bytes(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
      bytes[i] = char(uint8_t(text[i] < 0x100 ? text[i] : '?'));

    const char16_t* word = words[size_t(round) % std::size(words)];
    Search s(word, b, 0, o);
    if (eight_bit) {
      s.args.start = bytes.data();
      s.args.in_unicode = false;
    }
    const int stop_after = round % 7 == 3 ? 2 : 0;
    const bool clear = round % 8 == 5;
    Calls recorded;
    std::vector<std::string>& calls = recorded.log;
    const size_t char_size = eight_bit ? 1 : 2;
    const Walk one = WalkOneByOne(s.args, char_size, stop_after, clear, calls);
    calls.clear();
    const Walk all = WalkAtOnce(s.args, char_size, stop_after, clear, calls);
    const std::string context = "round " + std::to_string(round) + ", word " +
                                std::string(word, word + std::char_traits<char16_t>::length(word));
    EXPECT_EQ(all.events, one.events) << context;
    EXPECT_EQ(all.stats, one.stats) << context;
    EXPECT_EQ(all.in_heading, one.in_heading) << context;
    rounds_with_hits += one.events.size() > 1;
  }
  EXPECT_GT(rounds_with_hits, 60);
}

// Every level of the block scan against the plain one on random texts long
// enough for several blocks: the same hits, statistics, in-heading flag and
// segment handler calls from both entry points, for plain words short and
// long, bounded or not, case-sensitive or not, wildcards and phrases, with
// markers and markup, in 16-bit and 8-bit buffers.
TEST(FinderLevelsTest, EveryLevelFindsWhatThePlainOneFinds) {
  std::mt19937 random(41);
  const std::u16string alphabet = u"tThHeEtheTHE  theTHEr1,.-\n\u00e9\u00c9";
  const char16_t* const words[] = {u"the",     u"The",      u"THE",
                                   u"the*",    u"*he",      u"t?e",
                                   u"the the", u"th",       u"thethethethethethe",
                                   u"e",       u"==the==",  u"t*e",
                                   u"#",       u"\u00e9the"};
  Calls recorded;
  std::vector<std::string>& calls = recorded.log;
  int rounds_with_hits = 0;
  for (int round = 0; round < 150; ++round) {
    std::u16string text;
    const size_t length = 60 + random() % 700;
    for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    for (size_t edge = 61; edge < text.size(); edge += 64)  // hits across block edges
      if (random() % 2 == 0) text.replace(edge, 5, u" the ");
    std::vector<Marker> markers;
    const unsigned density = round % 3 == 0 ? 9 : 150;
    for (size_t i = 0; i < text.size(); ++i)
      if (random() % density == 0) markers.push_back({i, uint16_t(14 + random() % 8)});
    Buffer b(text, /*tags=*/false, markers);
    if (round % 4 == 2)  // markup in some blocks
      for (size_t i = 70; i < text.size(); i += 150) b.types[i] |= kInTagBit;
    const Options o{.has_sentence_ends = round % 2 == 0, .has_heading_ends = round % 3 == 1};
    const bool eight_bit = round % 5 == 4;
    std::string bytes(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
      bytes[i] = char(uint8_t(text[i] < 0x100 ? text[i] : '?'));
    const char16_t* word = words[size_t(round) % std::size(words)];
    Search s(word, b, 0, o);
    if (eight_bit) {
      s.args.start = bytes.data();
      s.args.in_unicode = false;
    }
    if (round % 7 == 3) s.args.case_sensitive = true;
    if (round % 9 == 4) s.args.left_bounded = false;
    const size_t char_size = eight_bit ? 1 : 2;
    std::vector<Walk> walks;  // one by one, then at once, for each level
    for (TScanLevel level : Levels()) {
      const ScopedLevel scoped(level);
      calls.clear();
      walks.push_back(WalkOneByOne(s.args, char_size, 0, false, calls));
      calls.clear();
      walks.push_back(WalkAtOnce(s.args, char_size, 0, false, calls));
    }
    const std::string context = "round " + std::to_string(round) + ", word " +
                                std::string(word, word + std::char_traits<char16_t>::length(word));
    for (size_t w = 1; w < walks.size(); ++w) {
      EXPECT_EQ(walks[w].events, walks[0].events) << context << ", walk " << w;
      EXPECT_EQ(walks[w].stats, walks[0].stats) << context << ", walk " << w;
      EXPECT_EQ(walks[w].in_heading, walks[0].in_heading) << context << ", walk " << w;
    }
    rounds_with_hits += walks[0].events.size() > 1;
  }
  EXPECT_GT(rounds_with_hits, 100);
}

TEST(FinderLevelsTest, ALevelTheProcessorLacksIsNotUsed) {
  const ScopedLevel scoped(TScanLevel::kPlain);
  EXPECT_EQ(ScanLevel(), TScanLevel::kPlain);
  SetScanLevel(TScanLevel::kAvx2);
  EXPECT_EQ(ScanLevel(), BestScanLevel());
}

// Several words in one pass against each word's own pass from the same
// statistics, at every level: each word's hits with the statistics and
// in-heading flag at them, in buffer order (a position's hits in the order
// of the words), a word stopped after two hits while the others go on,
// markers, markup, 16-bit and 8-bit buffers.
TEST(FinderWordsTest, OnePassGivesEachWordItsOwnHits) {
  std::mt19937 random(53);
  const std::u16string alphabet = u"tThHeEtheTHE  theTHEr1,.-\n\u00e9";
  const std::vector<std::u16string> words = {
      u"the", u"th*", u"he", u"THE", u"t?e", u"e", u"#", u"the the", u"thethethethethethe", u"zz"};
  int rounds_with_hits = 0;
  for (int round = 0; round < 80; ++round) {
    std::u16string text;
    const size_t length = 1 + random() % 600;
    for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    std::vector<Marker> markers;
    const unsigned density = round % 3 == 0 ? 9 : 150;
    for (size_t i = 0; i < text.size(); ++i)
      if (random() % density == 0) markers.push_back({i, uint16_t(14 + random() % 8)});
    Buffer b(text, /*tags=*/false, markers);
    if (round % 4 == 2)
      for (size_t i = 70; i < text.size(); i += 150) b.types[i] |= kInTagBit;
    const Options o{.has_sentence_ends = round % 2 == 0, .has_heading_ends = round % 3 == 1};
    const bool eight_bit = round % 5 == 4;
    std::string bytes(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
      bytes[i] = char(uint8_t(text[i] < 0x100 ? text[i] : '?'));
    // Three to six of the words, starting anywhere in the list.
    std::vector<std::unique_ptr<Search>> searches;
    std::vector<TFindWantedArgs> args;
    const size_t first = random() % words.size(), count = 3 + random() % 4;
    for (size_t i = 0; i < count; ++i) {
      searches.push_back(std::make_unique<Search>(words[(first + i) % words.size()], b, 0, o));
      if (eight_bit) {
        searches.back()->args.start = bytes.data();
        searches.back()->args.in_unicode = false;
      }
      args.push_back(searches.back()->args);
    }
    const size_t stopped = round % 3 == 1 ? 1 : count;  // this word stops at its second hit
    const TSearchStatsRec start{{3, 1, 2, 0, 1}, {4, 5, 6, 7, 8}, {}};
    const char* const base = static_cast<const char*>(args[0].start);
    const size_t char_size = eight_bit ? 1 : 2;
    auto event = [&](size_t w, const TFindWantedHit& hit, const TSearchStatsRec& stats,
                     bool in_heading) {
      std::string e =
          std::to_string((static_cast<const char*>(hit.where) - base) / ptrdiff_t(char_size)) +
          ":" + std::to_string(w) + ":" + std::to_string(hit.exact_hit_len) + ":" +
          std::to_string(hit.hit_characters) + (in_heading ? " H" : " -");
      for (int k = 0; k < Wdef::kTextStatsKinds; ++k)
        e += " " + std::to_string(stats.number[k]) + "/" + std::to_string(stats.position[k]) + "/" +
             std::to_string(stats.out_of[k]);
      return e;
    };
    // Each word alone, its events merged in buffer order, then word order.
    std::vector<std::pair<std::pair<size_t, size_t>, std::string>> separate;
    TSearchStatsRec whole_stats;
    bool whole_heading = false;
    for (size_t w = 0; w < count; ++w) {
      TSearchStatsRec stats = start;
      bool in_heading = false;
      int hits = 0;
      NewFindAllWantedInBuffer(args[w], stats, in_heading, [&](const TFindWantedHit& hit) {
        const size_t at = size_t(static_cast<const char*>(hit.where) - base) / char_size;
        separate.push_back({{at, w}, event(w, hit, stats, in_heading)});
        return !(w == stopped && ++hits == 2);
      });
      if (w != stopped) whole_stats = stats, whole_heading = in_heading;
    }
    std::sort(separate.begin(), separate.end());
    std::vector<std::string> expected;
    for (const auto& e : separate) expected.push_back(e.second);

    for (TScanLevel level : Levels()) {
      const ScopedLevel scoped(level);
      TSearchStatsRec stats = start;
      bool in_heading = false;
      std::vector<std::string> got;
      int stopped_hits = 0;
      const int64_t handed = NewFindAllWordsInBuffer(
          args, stats, in_heading, [&](size_t w, const TFindWantedHit& hit) {
            got.push_back(event(w, hit, stats, in_heading));
            return w == stopped && ++stopped_hits == 2 ? TWordGoOn::kStopWord : TWordGoOn::kGoOn;
          });
      const std::string context = Name(level) + " round " + std::to_string(round);
      EXPECT_EQ(got, expected) << context;
      EXPECT_EQ(handed, int64_t(got.size())) << context;
      EXPECT_EQ(stats, whole_stats) << context;  // a word that ran to the end
      EXPECT_EQ(in_heading, whole_heading) << context;
    }
    rounds_with_hits += expected.size() > 2;
  }
  EXPECT_GT(rounds_with_hits, 50);
}

// A word that stops leaves the other words' hits at the same position
// and after it; kStopAll ends the search at once.
TEST(FinderWordsTest, StoppingOneWordOrAll) {
  std::u16string text;
  for (int i = 0; i < 30; ++i) text += u"the ";  // across two blocks
  const Buffer b(text);
  const Search the(u"the", b, 0), th(u"th*", b, 0);
  for (TScanLevel level : Levels()) {
    const ScopedLevel scoped(level);
    for (TWordGoOn stop : {TWordGoOn::kStopWord, TWordGoOn::kStopAll}) {
      TSearchStatsRec stats;
      bool in_heading = false;
      std::vector<std::string> got;
      int hits_of_the = 0;
      NewFindAllWordsInBuffer(
          {the.args, th.args}, stats, in_heading, [&](size_t w, const TFindWantedHit& hit) {
            got.push_back(std::to_string(static_cast<const char16_t*>(hit.where) - b.text.data()) +
                          ":" + std::to_string(w));
            return w == 0 && ++hits_of_the == 2 ? stop : TWordGoOn::kGoOn;
          });
      std::vector<std::string> expected = {"0:0", "0:1", "4:0"};
      if (stop == TWordGoOn::kStopWord)
        for (int at = 4; at < 120; at += 4) expected.push_back(std::to_string(at) + ":1");
      EXPECT_EQ(got, expected) << Name(level);
    }
  }
}

TEST(FinderWordsTest, NoWordsFindNothing) {
  TSearchStatsRec stats;
  bool in_heading = false;
  EXPECT_EQ(NewFindAllWordsInBuffer({}, stats, in_heading,
                                    [](size_t, const TFindWantedHit&) { return TWordGoOn::kGoOn; }),
            0);
  EXPECT_EQ(stats, TSearchStatsRec{});
}

struct MiddleCase {
  std::u16string text;
  bool may_right;
  bool may_left;
  std::vector<uint16_t> apostrophe_types;  // of each apostrophe, in order
};

class MiddleCharsTest : public testing::TestWithParam<MiddleCase> {};

TEST_P(MiddleCharsTest, JoinsWords) {
  Buffer b(GetParam().text, true);
  HandleMiddleChars(b.text.data(), b.types.data(), u"'-", b.text.size(), true, GetParam().may_right,
                    GetParam().may_left);
  std::vector<uint16_t> got;
  for (size_t i = 0; i < b.text.size(); ++i)
    if (b.text[i] == u'\'' || b.text[i] == u'-') got.push_back(b.types[i]);
  EXPECT_EQ(got, GetParam().apostrophe_types);
}

constexpr uint16_t kApostrophe = 0x0210;
constexpr uint16_t kLetter = kJoinedLetterType;
constexpr uint16_t kDigit = kJoinedDigitType;

INSTANTIATE_TEST_SUITE_P(
    Joins, MiddleCharsTest,
    testing::Values(MiddleCase{u"don't", false, false, {kLetter}},
                    MiddleCase{u"'tis", false, false, {kApostrophe}},
                    MiddleCase{u"'tis", false, true, {kLetter}},
                    MiddleCase{u"dogs' x", false, false, {kApostrophe}},
                    MiddleCase{u"dogs' x", true, false, {kLetter}},
                    MiddleCase{u"3-4", false, false, {kDigit}},
                    MiddleCase{u"a-4", false, false, {kDigit}},
                    MiddleCase{u"a - b", false, false, {kApostrophe}},
                    // Markup between is passed over; markup itself is left alone.
                    MiddleCase{u"don<i>'</i>t", false, false, {kLetter}},
                    MiddleCase{u"do<'>n't", false, false, {kApostrophe | kInTagBit, kLetter}},
                    MiddleCase{u"do<b/>'t", false, false, {kLetter}},
                    // The ends of the buffer serve as neighbours.
                    MiddleCase{u"x'y", false, false, {kLetter}}));

TEST(MiddleCharsTest, JoinedWordIsOneWordForCountsAndBounds) {
  Buffer b(u"x don't stop");
  HandleMiddleChars(b.text.data(), b.types.data(), u"'", b.text.size(), true, false, false);
  EXPECT_EQ(FindAll(b, u"don"), Hits{});
  EXPECT_EQ(FindAll(b, u"don't"), Hits{"2:5:5"});
  EXPECT_EQ(FindAll(b, u"don*"), Hits{"2:3:5"});
  TSearchStatsRec stats;
  FindAll(b, u"zzz", stats);
  EXPECT_EQ(stats.number[Wdef::word_stats], 2);
}

TEST(MiddleCharsInNumbersTest, JoinsSeparatorsBetweenDigits) {
  struct Case {
    std::u16string text;
    bool spaces_join;
    std::u16string joined;  // "j" where a separator became a digit, "." elsewhere
  };
  for (const Case& c : {Case{u"1,000 3.14 2·5", false, u".j.....j....j."},
                        Case{u"1 000", false, u"....."}, Case{u"1 000", true, u".j..."},
                        Case{u"a,b 1,", false, u"......"}, Case{u"1;2 1¸2", false, u"......."}}) {
    Buffer b(c.text);
    const std::vector<uint16_t> before = b.types;
    HandleMiddleCharsInNumbers(true, c.spaces_join, b.text.data(), b.types.data(), b.text.size());
    std::u16string joined;
    for (size_t i = 0; i < b.text.size(); ++i)
      joined += b.types[i] != before[i] ? (b.types[i] == kJoinedDigitType ? u'j' : u'?') : u'.';
    EXPECT_EQ(joined, c.joined);
  }
}

// 8-bit buffers: the same finder over code-page bytes, the copies holding
// one byte per element.
struct Buffer8 {
  std::string bytes;
  std::vector<uint16_t> types;
  Buffer8(std::u16string_view text, uint32_t code_page)
      : bytes(Platform::Utf16ToCodePage(code_page, text)),
        types(BuildCharTypeArray8(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                  code_page)) {}
};

std::u16string AsBytes(std::u16string_view text, uint32_t code_page) {
  std::u16string out;
  for (char c : Platform::Utf16ToCodePage(code_page, text)) out += char16_t(uint8_t(c));
  return out;
}

TEST(Finder8BitTest, FindsInCodePageText) {
  const uint32_t cp = 1252;
  Buffer8 b(u"Ça va? ÇA VA. café CAFÉ", cp);
  Wdef::TSearch_word_format_rec rec;
  Search_parsing::Parsed_SearchWord({}, u"café", rec);
  const std::u16string upper = AsBytes(rec.copies[Wdef::upper_copy], cp);
  const std::u16string lower = AsBytes(rec.copies[Wdef::lower_copy], cp);
  const std::u16string title = AsBytes(rec.copies[Wdef::title_copy], cp);
  TFindWantedArgs args;
  args.start = b.bytes.data();
  args.to_go = int32_t(b.bytes.size());
  args.start_type = args.types_first = b.types.data();
  args.types_last = b.types.data() + b.types.size() - 1;
  args.upper = upper.c_str();
  args.lower = lower.c_str();
  args.title = title.c_str();
  args.sw_length = uint16_t(lower.size());
  args.in_unicode = false;
  TSearchStatsRec stats;
  bool in_heading = false;
  std::vector<size_t> at;
  for (size_t from = 0;;) {
    args.start = b.bytes.data() + from;
    args.start_type = b.types.data() + from;
    args.to_go = int32_t(b.bytes.size() - from);
    const TFindWantedHit hit = NewFindWantedInBuffer(args, stats, in_heading);
    if (hit.where == nullptr) break;
    at.push_back(static_cast<const char*>(hit.where) - b.bytes.data());
    EXPECT_EQ(hit.exact_hit_len, 4);
    from = at.back() + 1;
  }
  EXPECT_EQ(at, (std::vector<size_t>{14, 19}));
  EXPECT_EQ(stats.number[Wdef::word_stats], 5);
}

TEST(Finder8BitTest, LongTextCrossesBlocks) {
  std::u16string text;
  for (int i = 0; i < 50; ++i) text += u"word é Fin ";
  Buffer8 b(text, 1252);
  const std::u16string lower = AsBytes(u"fin", 1252), upper = AsBytes(u"FIN", 1252),
                       title = AsBytes(u"Fin", 1252);
  TFindWantedArgs args;
  args.to_go = int32_t(b.bytes.size());
  args.types_first = b.types.data();
  args.types_last = b.types.data() + b.types.size() - 1;
  args.upper = upper.c_str();
  args.lower = lower.c_str();
  args.title = title.c_str();
  args.sw_length = 3;
  args.in_unicode = false;
  TSearchStatsRec stats;
  bool in_heading = false;
  int hits = 0;
  for (size_t from = 0;; ++hits) {
    args.start = b.bytes.data() + from;
    args.start_type = b.types.data() + from;
    args.to_go = int32_t(b.bytes.size() - from);
    const TFindWantedHit hit = NewFindWantedInBuffer(args, stats, in_heading);
    if (hit.where == nullptr) break;
    from = static_cast<const char*>(hit.where) - b.bytes.data() + 1;
  }
  EXPECT_EQ(hits, 50);
  EXPECT_EQ(stats.number[Wdef::word_stats], 149);
}

TEST(Finder8BitTest, MiddleCharsCompareInTheCodePage) {
  // U+2019 is byte 0x92 in code page 1252; its low byte 0x19 is the
  // tag-open code, which must stay untouched.
  std::string bytes =
      "don\x92t a\x19"
      "b";
  std::vector<uint16_t> types =
      BuildCharTypeArray8(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 1252);
  const std::vector<uint16_t> before = types;
  HandleMiddleChars(bytes.data(), types.data(), u"\u2019", bytes.size(), false, false, false, 1252);
  EXPECT_EQ(types[3], kJoinedLetterType);
  EXPECT_EQ(types[7], before[7]);
}

TEST(TypeArrayTest, PaddingFollowsTheText) {
  const std::u16string text = u"Ab 1";
  const std::vector<uint16_t> types = BuildCharTypeArray(text.data(), text.size());
  ASSERT_EQ(types.size(), text.size() + kTypeArrayPadding);
  EXPECT_EQ(types[0] & 0x0101, 0x0101);
  EXPECT_EQ(types[3] & kDigitMask, kDigitMask);
  EXPECT_EQ(types[4], kTypePaddingEntry);
  EXPECT_EQ(types[5], kTypePaddingEntry);
  EXPECT_EQ(BuildCharTypeArray(nullptr, 0), (std::vector<uint16_t>(2, kTypePaddingEntry)));
}

// Combining marks continue the word before them, not white space or
// punctuation; a text's first mark continues one only when told.
TEST(TypeArrayTest, CombiningMarksJoinTheWordBefore) {
  const struct {
    std::u16string text;
    bool word_before;
    std::string letters;  // 'L' where the type has C1_ALPHA or C1_DIGIT
    bool word_after;
  } cases[] = {
      {u"\u0928\u0926\u0940", false, "LLL", true},                       // Devanagari: Mc after Lo
      {u"\u0E41\u0E21\u0E48\u0E19\u0E49\u0E33", false, "LLLLLL", true},  // Thai: Mn
      {u"\u05D4\u05B7\u05E0\u05BC\u05B8", false, "LLLLL", true},  // pointed Hebrew, two marks
      {u"5\u20DD x", false, "LL_L", true},                        // Me after a digit
      {u"\u0301a \u0301.\u0301", false, "_L__._", false},         // after start, space, '.'
      {u"\u0301\u0301a", true, "LLL", true},                      // the word goes on
      {u"a\u0301.", false, "LL.", false},
  };
  for (const auto& c : cases) {
    std::vector<uint16_t> types(c.text.size());
    Platform::GetCharTypes(c.text.data(), c.text.size(), types.data());
    EXPECT_EQ(JoinCombiningMarks(c.text.data(), types.data(), c.text.size(), c.word_before),
              c.word_after);
    std::string got;
    for (size_t i = 0; i < types.size(); ++i)
      got.push_back((types[i] & kLetterOrDigitMask) != 0   ? 'L'
                    : (types[i] & Platform::C1_PUNCT) != 0 ? '.'
                                                           : '_');
    EXPECT_EQ(got, c.letters) << testing::PrintToString(c.text);
  }
  // The finder's own arrays join them too: the word is found whole.
  const Buffer b(u"\u0928\u0926\u0940 \u0928\u0926");
  EXPECT_EQ(FindAll(b, u"\u0928\u0926"), Hits{"4:2:2"});
}

}  // namespace
}  // namespace Bare_assemb3
