/*
 * Exercises the search engine end to end. Each test builds a TSearchAndDoEngine, or a derived
 * engine, over a 16- or 8-bit buffer with PrepareFirst or PrepareForConcordancing, runs
 * SearchAndDo or SearchAndDoAll, and checks what the hit and word-count events received. Recorder
 * captures those events and can run an action inside the hit event, which is how tests stop,
 * restart or change a search mid-pass. EngineTest resets the process-wide globals the engine reads
 * (Global_LowestJumpTo, Global_in_heading and the yield hook) before and after every test, and can
 * send the log to a temporary file and read it back. The last tests cover the one-shot word-list
 * engine and tag marking in plain text.
 */
#include "search/Search_engines_engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/Temp_folder.h"
#include "environment/Logging_utilities.h"
#include "environment/Mykpsmall.h"
#include "platform/Code_pages.h"
#include "platform/Unicode_strings.h"
#include "search/Bare_assemb3_finder.h"
#include "search/Search_parsing.h"
#include "search/User_input_wildcard_parsing.h"
#include "settings/Wdef_settings.h"

namespace Search_engines {
namespace {

namespace fs = std::filesystem;
namespace ba3 = Bare_assemb3;
using Wdef::TSearchStatsRec;

// LCIDs passed to the engine's constructor; the engine derives Codepage from them, as the 1251 and
// 932 checks further down confirm.
constexpr uint32_t kEnglish = 0x0409;   // code page 1252
constexpr uint32_t kRussian = 0x0419;   // 1251
constexpr uint32_t kJapanese = 0x0411;  // 932

// Builds a search record from typed input through the same parser that handles user words, with no
// tags ignored, then sets the quota. The tests below treat 0 (the default) and negative quotas as
// no limit.
TSearch_word_format_rec Word(const std::u16string& typed, int32_t n_to_find = 0) {
  TSearch_word_format_rec rec;
  Search_parsing::Parsed_SearchWord(Wdef::TIgnore_tag_type{}, typed, rec);
  rec.n_to_find = n_to_find;
  return rec;
}

// Records every hit; the event answers `counts` and then runs `action`.
struct Recorder {
  std::vector<TSearchFound_Rec> hits;
  std::vector<TSearchStatsRec> word_counts;
  bool counts = true;
  std::function<void(TSearchAndDoEngine*, const TSearchFound_Rec&)> action;

  // The hit event pushes the record before running action and reads counts only afterwards. An
  // action that flips counts therefore decides the answer for the very hit it runs in.
  TSearchFoundEvent Event() {
    return [this](TSearchAndDoEngine* sender, const TSearchFound_Rec& found) {
      hits.push_back(found);
      if (action) action(sender, found);
      return counts;
    };
  }
  // Collects each word-count report; the tests expect one per SearchAndDo or SearchAndDoAll call
  // that actually searched.
  TWordCountEvent WordCount() {
    return
        [this](TSearchAndDoEngine*, const TSearchStatsRec& stats) { word_counts.push_back(stats); };
  }
  std::vector<int32_t> Positions() const {
    std::vector<int32_t> p;
    for (const TSearchFound_Rec& h : hits) p.push_back(h.hit_pos_in_characters);
    return p;
  }
};

// Process-wide state every test starts and ends with.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGlobals(); }
  void TearDown() override {
    ResetGlobals();
    Logging_utilities::keeping_log = false;
    Logging_utilities::SetLogFilename(u"");
  }
  // The engine reads and writes Global_LowestJumpTo and Global_in_heading across searches, and
  // calls AYieldProcessProc from its loop, so a value left by one test would change the next.
  static void ResetGlobals() {
    Wdef::Global_LowestJumpTo = 0;
    Wdef::Global_in_heading = false;
    Mykpsmall::AYieldProcessProc = nullptr;
  }

  // A 16-bit engine over a copy of text that lives as long as the test.
  std::unique_ptr<TSearchAndDoEngine> Engine16(const std::u16string& text, Recorder& recorder) {
    // texts_ is a deque, so pushing a new string leaves earlier strings where they are and every
    // engine's buffer pointer stays valid until the fixture is destroyed.
    texts_.push_back(text);
    auto engine = std::make_unique<TSearchAndDoEngine>(true, true, kEnglish, nullptr);
    // File size and buffer position are both 0; no type array was passed to the constructor, so
    // the engine works with its own.
    engine->PrepareFirst(texts_.back().c_str(), 0, 0, recorder.Event(), recorder.WordCount());
    return engine;
  }

  void StartLog() {
    Logging_utilities::SetLogFilename(Platform::FromUtf8((log_dir_ / "run.log").string()));
    Logging_utilities::keeping_log = true;
  }
  std::u16string LogText() const {
    std::ifstream in(log_dir_ / "run.log", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Skips the first two bytes and joins each following pair, low byte first, into one 16-bit
    // unit; an odd trailing byte is dropped.
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      text.push_back(char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
    return text;
  }
  bool Logged(const std::u16string& piece) const {
    return LogText().find(piece) != std::u16string::npos;
  }

  std::deque<std::u16string> texts_;
  const vt7_test::TempFolder log_folder_;
  // Initialised after log_folder_ because members are built in declaration order; swapping the two
  // declarations would read the path of a folder not yet built.
  const fs::path log_dir_ = log_folder_.Path();
};

// The quota and stopping.

TEST_F(EngineTest, QuotaCountsOnlyTheHitsTheEventAccepts) {
  const std::u16string text = u"cat cat cat cat cat";
  struct Case {
    int32_t n_to_find;
    bool counts;
    size_t reported;
  } cases[] = {{2, true, 2}, {2, false, 5}, {0, true, 5}, {-1, true, 5}, {9, true, 5}};
  // Five hits exist, at 0, 4, 8, 12 and 16. A quota of 2 with accepting events stops after two.
  // Refused hits never count, so all five are offered. Quotas of 0 and -1, and a quota above five,
  // let the pass run to the end.
  for (const Case& c : cases) {
    Recorder recorder;
    recorder.counts = c.counts;
    auto engine = Engine16(text, recorder);
    TSearch_word_format_rec cat = Word(u"cat", c.n_to_find);
    EXPECT_TRUE(engine->SearchAndDo(&cat));
    EXPECT_EQ(recorder.hits.size(), c.reported) << c.n_to_find << c.counts;
    // HitsFound counts offered hits, refused ones included, as the {2, false, 5} row shows.
    EXPECT_EQ(engine->HitsFound(), int32_t(c.reported));
    EXPECT_EQ(recorder.word_counts.size(), 1u);
  }
}

TEST_F(EngineTest, EveryHitIsOfferedWhenHalfAreRefused) {
  Recorder recorder;
  auto engine = Engine16(u"cat cat cat cat cat", recorder);
  // Starting false matters: the action runs before the answer is read, so the first hit already
  // answers true, the second false and the third true.
  recorder.counts = false;
  recorder.action = [&](TSearchAndDoEngine*, const TSearchFound_Rec&) {
    recorder.counts = !recorder.counts;
  };
  TSearch_word_format_rec cat = Word(u"cat", 2);
  engine->SearchAndDo(&cat);
  // Counted, refused, counted: the quota of two is reached.
  EXPECT_EQ(recorder.Positions(), (std::vector<int32_t>{0, 4, 8}));
}

TEST_F(EngineTest, FoundEnoughAndCancelStopAfterTheirHit) {
  for (bool cancel : {false, true}) {
    Recorder recorder;
    auto engine = Engine16(u"cat cat cat cat", recorder);
    recorder.action = [&](TSearchAndDoEngine* sender, const TSearchFound_Rec& found) {
      EXPECT_EQ(sender, engine.get());
      // Both calls come from inside the event at the second hit, which is still reported. The pass
      // then ends, leaving Cancelled or Enough set until the next search.
      if (found.hit_pos_in_characters == 4) cancel ? sender->Cancel() : sender->FoundEnough();
    };
    TSearch_word_format_rec cat = Word(u"cat");
    EXPECT_TRUE(engine->SearchAndDo(&cat));
    EXPECT_EQ(recorder.Positions(), (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(recorder.word_counts.size(), 1u);
    EXPECT_EQ(engine->Cancelled(), cancel);
    EXPECT_EQ(engine->Enough(), !cancel);
    // The next search starts afresh.
    recorder.action = nullptr;
    EXPECT_TRUE(engine->SearchAndDo(&cat));
    // Two earlier hits plus all four of the second pass: 2 + 4 = 6, so neither stop carried over.
    EXPECT_EQ(recorder.hits.size(), 6u);
    EXPECT_FALSE(engine->Cancelled() || engine->Enough());
  }
}

// Several words in one pass.

// A hit as "position:number:words/sentence position" for comparisons.
std::vector<std::string> Described(const std::vector<TSearchFound_Rec>& hits) {
  // Joins position, search number, hit length, word number, sentence position and heading number,
  // so a mismatch in any of them shows in the failure message.
  std::vector<std::string> d;
  for (const TSearchFound_Rec& h : hits)
    d.push_back(std::to_string(h.hit_pos_in_characters) + ":" + std::to_string(h.search_number) +
                ":" + std::to_string(h.hit_characters) + ":" +
                std::to_string(h.count_stats.number[Wdef::word_stats]) + "/" +
                std::to_string(h.count_stats.position[Wdef::sentence_stats]) + "/" +
                std::to_string(h.count_stats.number[Wdef::heading_stats]));
  return d;
}

TEST_F(EngineTest, SeveralWordsInOnePassAsEachInItsOwn) {
  // Markers: sentence ends and a heading, planted in a caller's array.
  // Long enough for the finder's blocks of 64 characters.
  std::u16string text;
  for (int i = 0; i < 4; ++i)
    text += u"The cat sat. Then the cats ran\u0001 to the catalogue; the end. Cat THE cat the ";
  std::vector<uint16_t> types = ba3::BuildCharTypeArray(text.data(), text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The caller's array is edited after BuildCharTypeArray. The engine sees '.' and ';' as
    // sentence ends, and U+0001 as a heading start, only through these marker entries.
    if (text[i] == u'.' || text[i] == u';') types[i] = ba3::kMarkerBit | ba3::kSentenceEnd;
    if (text[i] == u'\u0001') types[i] = ba3::kMarkerBit | ba3::kHeadingStart;
  }
  // The cases mix plain words, wildcards, a case-sensitive word, a duplicated word and a word that
  // never occurs, each with its own quota.
  struct Case {
    std::vector<std::u16string> words;
    std::vector<int32_t> quotas;
  } cases[] = {
      {{u"the", u"cat"}, {0, 0}},
      {{u"cat*", u"the", u"t?e", u"==The=="}, {0, 2, 0, 0}},
      {{u"the", u"the"}, {1, 0}},
      {{u"dog", u"cat"}, {0, 3}},
  };
  for (const Case& c : cases) {
    std::vector<TSearch_word_format_rec> recs;
    for (size_t w = 0; w < c.words.size(); ++w) recs.push_back(Word(c.words[w], c.quotas[w]));
    // Each word alone from the same statistics, merged in buffer order.
    std::vector<std::pair<std::pair<int32_t, int32_t>, TSearchFound_Rec>> alone;
    TSearchStatsRec after;
    // Search numbers start at 10 so they cannot be confused with an index; SearchAndDoAll below
    // gets the same numbers.
    for (size_t w = 0; w < recs.size(); ++w) {
      Recorder recorder;
      TSearchAndDoEngine engine(true, true, kEnglish, nullptr);
      engine.PrepareForConcordancing(u"t", text.data(), types.data(), nullptr, 0,
                                     int32_t(text.size()), 0, false, recorder.Event(), nullptr);
      engine.SetArrayOfTagsFound({});
      // Reset for every run, since a heading entered in one run would otherwise carry into the
      // next.
      Wdef::Global_in_heading = false;
      engine.SearchAndDo(&recs[w], int32_t(w) + 10);
      for (const TSearchFound_Rec& h : recorder.hits)
        alone.push_back({{h.hit_pos_in_characters, h.search_number}, h});
      // A word with no quota scans the whole buffer, so its statistics are the ones a full
      // combined pass should end with.
      if (c.quotas[w] == 0) after = engine.ThisFileChunk_Stats;
    }
    // Sorting on position and then search number gives the order the combined pass is expected to
    // use for hits that share a position.
    std::sort(alone.begin(), alone.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TSearchFound_Rec> expected;
    for (const auto& a : alone) expected.push_back(a.second);

    Recorder recorder;
    TSearchAndDoEngine engine(true, true, kEnglish, nullptr);
    engine.PrepareForConcordancing(u"t", text.data(), types.data(), nullptr, 0,
                                   int32_t(text.size()), 0, false, recorder.Event(),
                                   recorder.WordCount());
    Wdef::Global_in_heading = false;
    std::vector<TSearch_word_format_rec*> items;
    std::vector<int32_t> numbers;
    for (size_t w = 0; w < recs.size(); ++w) {
      items.push_back(&recs[w]);
      numbers.push_back(int32_t(w) + 10);
    }
    // One pass over all records must report exactly the merged single-word hits, leave the same
    // chunk statistics and send a single word-count report.
    EXPECT_TRUE(engine.SearchAndDoAll(items, numbers));
    EXPECT_EQ(Described(recorder.hits), Described(expected)) << Platform::ToUtf8(c.words[0]);
    EXPECT_EQ(engine.ThisFileChunk_Stats, after);
    EXPECT_EQ(recorder.word_counts.size(), 1u);
    EXPECT_EQ(engine.HitsFound(), int32_t(expected.size()));
  }
}

TEST_F(EngineTest, SeveralWordsStopOneByOneOrAllAtOnce) {
  struct Case {
    const char* name;
    std::function<void(TSearchAndDoEngine*, const TSearchFound_Rec&)> action;
    std::vector<int32_t> numbers;  // of the hits reported, in order
  } cases[] = {
      // "cat" stops at its second hit; "the" goes on.
      {"found enough",
       [](TSearchAndDoEngine* e, const TSearchFound_Rec& f) {
         if (f.search_number == 1 && f.hit_pos_in_characters == 12) e->FoundEnough();
       },
       {0, 1, 0, 1, 0, 0, 0}},
      {"cancel",
       [](TSearchAndDoEngine* e, const TSearchFound_Rec& f) {
         if (f.search_number == 1 && f.hit_pos_in_characters == 12) e->Cancel();
       },
       {0, 1, 0, 1}},
  };
  // In this text, 'the' sits at 0, 8, 16, 24 and 28, and 'cat' at 4, 12 and 20. FoundEnough at
  // cat's hit at 12 retires only cat, so the three later 'the' hits still come. Cancel ends the
  // pass for both words after that same hit.
  for (const Case& c : cases) {
    Recorder recorder;
    recorder.action = c.action;
    auto engine = Engine16(u"the cat the cat the cat the the", recorder);
    TSearch_word_format_rec the = Word(u"the"), cat = Word(u"cat");
    EXPECT_TRUE(engine->SearchAndDoAll({&the, &cat}, {0, 1}));
    std::vector<int32_t> numbers;
    for (const TSearchFound_Rec& h : recorder.hits) numbers.push_back(h.search_number);
    EXPECT_EQ(numbers, c.numbers) << c.name;
    EXPECT_EQ(recorder.word_counts.size(), 1u) << c.name;
  }
}

TEST_F(EngineTest, SeveralWordsPassOverWhatCannotBeSought) {
  Recorder recorder;
  auto engine = Engine16(u"the cat", recorder);
  TSearch_word_format_rec empty, cat = Word(u"cat");
  // A default record with no parsed word and a null pointer are passed over. The call still
  // succeeds because cat, number 2, can be sought.
  EXPECT_TRUE(engine->SearchAndDoAll({&empty, nullptr, &cat}, {0, 1, 2}));
  ASSERT_EQ(recorder.hits.size(), 1u);
  EXPECT_EQ(recorder.hits[0].search_number, 2);
  // The call returns false when nothing in the list can be sought, when the list is empty, or when
  // the engine was never prepared.
  EXPECT_FALSE(engine->SearchAndDoAll({&empty, nullptr}, {0, 1}));
  EXPECT_FALSE(engine->SearchAndDoAll({}, {}));
  TSearchAndDoEngine unprepared(true, true, kEnglish, nullptr);
  EXPECT_FALSE(unprepared.SearchAndDoAll({&cat}, {0}));
}

TEST_F(EngineTest, CancelFromTheMessagePumpStopsTheLoop) {
  Recorder recorder;
  auto engine = Engine16(u"cat cat cat cat", recorder);
  int yields = 0;
  // The yield hook runs inside the search loop. Only the first hit is expected, so the second
  // yield comes before the hit at 4 is reported, and Cancel stops the loop there.
  Mykpsmall::AYieldProcessProc = [&] {
    if (++yields == 2) engine->Cancel();
  };
  TSearch_word_format_rec cat = Word(u"cat");
  engine->SearchAndDo(&cat);
  EXPECT_EQ(recorder.Positions(), (std::vector<int32_t>{0}));
  EXPECT_TRUE(engine->Cancelled());
}

// Restarting.

TEST_F(EngineTest, RestartFromLowestJumpTo) {
  // Hits of 'cat' at characters 0, 4, 8, 12, 16; jumps are in bytes.
  const std::u16string text = u"cat cat cat cat cat";
  struct Case {
    const char* name;
    int32_t jump;       // set by the event at the first hit
    bool flag;          // and LowestJumpToChanged
    bool at_every_hit;  // set at every hit to the hit's own byte position
    std::vector<int32_t> positions;
  } cases[] = {
      {"forward", 24, true, false, {0, 12, 16}},
      {"without the flag", 24, false, false, {0, 4, 8, 12, 16}},
      {"odd byte count rounds down", 25, true, false, {0, 12, 16}},
      {"inside the hit", 2, true, false, {0, 4, 8, 12, 16}},
      {"zero", 0, true, false, {0, 4, 8, 12, 16}},
      {"beyond the buffer", 1000, true, false, {0}},
      {"back to the hit itself", 0, true, true, {0, 4, 8, 12, 16}},
  };
  // Jumps are byte offsets into the 16-bit buffer, halved to characters. 24 bytes is character 12,
  // so the hits at 4 and 8 are skipped, and 25 rounds down to 24. 2 bytes is character 1, behind
  // the next hit at 4, so nothing is skipped. 1000 bytes is past the end, so the pass stops.
  // Without the flag the jump is ignored, and jumping back to a hit's own start does not repeat
  // it.
  for (const Case& c : cases) {
    Recorder recorder;
    auto engine = Engine16(text, recorder);
    recorder.action = [&](TSearchAndDoEngine* sender, const TSearchFound_Rec& found) {
      if (c.at_every_hit)
        Wdef::Global_LowestJumpTo = 2 * found.hit_pos_in_characters;
      else if (recorder.hits.size() == 1)
        Wdef::Global_LowestJumpTo = c.jump;
      else
        return;
      // A jump is acted on only when the flag is raised with it; the engine clears the flag again,
      // as checked after the search.
      sender->SetLowestJumpToChanged(c.flag);
    };
    TSearch_word_format_rec cat = Word(u"cat");
    engine->SearchAndDo(&cat);
    EXPECT_EQ(recorder.Positions(), c.positions) << c.name;
    EXPECT_FALSE(engine->LowestJumpToChanged()) << c.name;
    // Reset between rows, because the fixture only resets it once per test.
    Wdef::Global_LowestJumpTo = 0;
  }
}

TEST_F(EngineTest, LowestJumpToMovesTheStartOfASearch) {
  struct Case {
    bool unicode;
    int32_t jump;
    std::vector<int32_t> positions;
  } cases[] = {
      {true, 10, {8, 12}}, {true, 9, {4, 8, 12}},  {true, 100, {}},
      {false, 5, {8, 12}}, {false, 4, {4, 8, 12}}, {true, -4, {0, 4, 8, 12}},
  };
  // A jump set before the search moves its start. In 16 bits, 10 bytes is character 5, so the hit
  // at 4 is passed and 8 and 12 remain; 9 bytes rounds down to character 4 and keeps that hit. In
  // 8 bits, bytes are characters, so 5 and 4 give the same results. 100 is past the end, and -4
  // searches from the start.
  for (const Case& c : cases) {
    Recorder recorder;
    const std::u16string wide = u"cat cat cat cat";
    const std::string narrow = "cat cat cat cat";
    TSearchAndDoEngine engine(c.unicode, true, kEnglish, nullptr);
    engine.PrepareFirst(c.unicode ? static_cast<const void*>(wide.c_str()) : narrow.c_str(), 0, 0,
                        recorder.Event(), nullptr);
    Wdef::Global_LowestJumpTo = c.jump;
    TSearch_word_format_rec cat = Word(u"cat");
    EXPECT_TRUE(engine.SearchAndDo(&cat));
    EXPECT_EQ(recorder.Positions(), c.positions) << c.unicode << " " << c.jump;
  }
}

// Statistics and headings.

TEST_F(EngineTest, StatisticsRunOnAcrossSearchesUntilCleared) {
  // Statistics are not cleared between the two searches. The second word-count report is therefore
  // double the first, and the second hit's word number is the first pass's total plus the same 2.
  Recorder recorder;
  auto engine = Engine16(u"one two cat three four", recorder);
  TSearch_word_format_rec cat = Word(u"cat");
  engine->SearchAndDo(&cat);
  engine->SearchAndDo(&cat);
  ASSERT_EQ(recorder.word_counts.size(), 2u);
  const int32_t once = recorder.word_counts[0].number[Wdef::word_stats];
  EXPECT_EQ(once, 4);
  EXPECT_EQ(recorder.word_counts[1].number[Wdef::word_stats], 2 * once);
  EXPECT_EQ(recorder.hits[0].count_stats.number[Wdef::word_stats], 2);
  EXPECT_EQ(recorder.hits[1].count_stats.number[Wdef::word_stats], once + 2);
  // After clearing, a pass counts from zero again, and its report equals a single pass and the
  // engine's own ThisFileChunk_Stats.
  engine->ClearChunkTextStats();
  engine->SearchAndDo(&cat);
  EXPECT_EQ(recorder.word_counts[2].number[Wdef::word_stats], once);
  EXPECT_EQ(engine->ThisFileChunk_Stats, recorder.word_counts[2]);
}

TEST_F(EngineTest, HeadingFieldsAreMinusOneOutsideHeadings) {
  // Heading start at 0 and end at 4 (the characters there stand in for the markers).
  const std::u16string text = u"|cat| x cat";
  Recorder recorder;
  auto engine = Engine16(text, recorder);
  // Writing into the engine's own type array after PrepareFirst plants markers without a caller's
  // array; the test relies on SearchAndDo not rebuilding that array.
  engine->BufferDetails()[0] = ba3::kMarkerBit | ba3::kHeadingStart;
  engine->BufferDetails()[4] = ba3::kMarkerBit | ba3::kHeadingEnd;
  TTagsFoundArray markers;
  // Marks heading ends as present among this buffer's markers before the search runs.
  markers[ba3::kHeadingEnd] = 1;
  engine->SetArrayOfTagsFound(markers);
  TSearch_word_format_rec cat = Word(u"cat");
  engine->SearchAndDo(&cat);
  ASSERT_EQ(recorder.Positions(), (std::vector<int32_t>{1, 8}));
  // The hit at 1 lies inside the heading, so it gets heading number 0 and a position. The hit at 8
  // lies after the end marker, so both of its fields are -1.
  EXPECT_EQ(recorder.hits[0].count_stats.number[Wdef::heading_stats], 0);
  EXPECT_GE(recorder.hits[0].count_stats.position[Wdef::heading_stats], 0);
  EXPECT_EQ(recorder.hits[1].count_stats.number[Wdef::heading_stats], -1);
  EXPECT_EQ(recorder.hits[1].count_stats.position[Wdef::heading_stats], -1);
  EXPECT_EQ(engine->ThisFileChunk_Stats.number[Wdef::heading_stats], 1);  // the engine's own stay
  // The heading closed inside the buffer, so the global flag is false again at the end.
  EXPECT_FALSE(Wdef::Global_in_heading);
}

TEST_F(EngineTest, OneTypeArrayServesEveryWord) {
  // A sentence end planted once is seen by every word searched after it.
  const std::u16string text = u"dog cat. emu";
  Recorder recorder;
  auto engine = Engine16(text, recorder);
  const uint16_t* types = engine->BufferDetails();
  // Entry 7 is the '.' after cat. 'emu' follows that sentence end and gets sentence number 1,
  // while 'cat' before it gets 0.
  engine->BufferDetails()[7] = ba3::kMarkerBit | ba3::kSentenceEnd;
  TTagsFoundArray markers;
  markers[ba3::kSentenceEnd] = 1;
  engine->SetArrayOfTagsFound(markers);
  for (const char16_t* w : {u"emu", u"cat", u"emu"}) {
    // Cleared before each word so each count starts from zero; the pointer check below shows the
    // same array is reused rather than rebuilt.
    engine->ClearChunkTextStats();
    TSearch_word_format_rec word = Word(w);
    engine->SearchAndDo(&word);
    EXPECT_EQ(engine->BufferDetails(), types);
  }
  ASSERT_EQ(recorder.hits.size(), 3u);
  EXPECT_EQ(recorder.hits[0].count_stats.number[Wdef::sentence_stats], 1);
  EXPECT_EQ(recorder.hits[1].count_stats.number[Wdef::sentence_stats], 0);
  EXPECT_EQ(recorder.hits[2].count_stats.number[Wdef::sentence_stats], 1);
}

// The hit record.

TEST_F(EngineTest, HitRecordDescribesTheHit) {
  const std::u16string text = u"the cats sat";
  Recorder recorder;
  TSearchAndDoEngine engine(true, true, kEnglish, nullptr);
  // File size 1000 and buffer byte position 200 feed FileBytePos and percent_of_file. The hit at
  // character 4 is byte 8 of this 16-bit buffer, which gives the 208 in the percentage.
  engine.PrepareFirst(text.c_str(), 1000, 200, recorder.Event(), nullptr);
  TSearch_word_format_rec cat = Word(u"cat*");
  EXPECT_TRUE(engine.SearchAndDo(&cat, 7));
  ASSERT_EQ(recorder.hits.size(), 1u);
  const TSearchFound_Rec& hit = recorder.hits[0];
  EXPECT_EQ(hit.start_of_text, text.c_str());
  EXPECT_EQ(hit.start_of_memory, text.c_str());
  EXPECT_EQ(hit.where_hit_started, text.c_str() + 4);
  EXPECT_EQ(hit.hit_pos_in_characters, 4);
  EXPECT_EQ(hit.hit_pos_in_wchar_kinds, 4);
  // cat* matches 'cats'; the test expects 3 for the exact length and 4 characters for the whole
  // hit.
  EXPECT_EQ(hit.exact_hit_len, 3);
  EXPECT_EQ(hit.hit_characters, 4);
  EXPECT_EQ(hit.search_number, 7);
  EXPECT_EQ(hit.FileBytePos, 200u);
  EXPECT_FLOAT_EQ(hit.percent_of_file, 20.8f);  // (200 + 8) / 1000
  // The search number passed to SearchAndDo is copied into each hit and left in
  // current_search_number.
  EXPECT_EQ(engine.current_search_number, 7);
}

TEST_F(EngineTest, PercentOfFile) {
  constexpr int64_t kGiB = int64_t{1} << 30;
  struct Case {
    int64_t size;
    int64_t buffer_pos;
    bool unicode;
    float percent;  // of a hit at character 10
  } cases[] = {
      {0, 0, true, 0},
      {-1, 0, true, 0},
      {100, 0, false, 10},
      {100, 0, true, 20},
      {3 * kGiB, 3 * kGiB / 2, true, 50.0f},  // beyond 32-bit arithmetic
      {5 * kGiB, 4 * kGiB, false, 80.0f},
  };
  // A hit at character 10 lies at byte 10 of an 8-bit buffer and byte 20 of a 16-bit one: 10/100
  // gives 10% and 20/100 gives 20%. Half of 3 GiB plus 20 bytes, and 4 GiB of 5 GiB, need 64-bit
  // sums to come out near 50% and 80%. A zero or negative file size gives 0.
  for (const Case& c : cases) {
    const std::u16string wide = u"0123456789cat";
    const std::string narrow = "0123456789cat";
    Recorder recorder;
    TSearchAndDoEngine engine(c.unicode, true, kEnglish, nullptr);
    engine.PrepareFirst(c.unicode ? static_cast<const void*>(wide.c_str()) : narrow.c_str(), c.size,
                        c.buffer_pos, recorder.Event(), nullptr);
    TSearch_word_format_rec cat = Word(u"*cat");
    engine.SearchAndDo(&cat);
    ASSERT_EQ(recorder.hits.size(), 1u);
    EXPECT_NEAR(recorder.hits[0].percent_of_file, c.percent, 1e-4) << c.size;
  }
}

TEST_F(EngineTest, CaseSensitiveWordsMatchTheirOwnCase) {
  Recorder recorder;
  auto engine = Engine16(u"cat Cat CAT Cat", recorder);
  TSearch_word_format_rec cat = Word(u"==Cat==");
  engine->SearchAndDo(&cat);
  // ==Cat== is parsed as case-sensitive, so only the two 'Cat' at 4 and 12 match, and every copy
  // holds the typed form.
  EXPECT_EQ(recorder.Positions(), (std::vector<int32_t>{4, 12}));
  for (const std::u16string& copy : cat.copies) EXPECT_EQ(copy, u"Cat");
}

// The hit event may change the word being searched or search it elsewhere;
// the search goes on with the word as the event leaves it.
TEST_F(EngineTest, WordChangedByTheEventIsSearchedFromThere) {
  const std::u16string text = u"cat Cat cat CAT cat";
  const std::string latin = Platform::Utf16ToCodePage(1252, text);
  struct Case {
    const char* name;
    std::function<void(TSearch_word_format_rec&, TSearchAndDoEngine&)> change;  // at 4
    std::vector<int32_t> positions;
  };
  const Case cases[] = {
      {"unchanged", [](TSearch_word_format_rec&, TSearchAndDoEngine&) {}, {0, 4, 8, 12, 16}},
      {"made case-sensitive",
       [](TSearch_word_format_rec& w, TSearchAndDoEngine&) {
         w.flags.Include(My_types::myCaseIsSensitive);
       },
       {0, 4, 8, 16}},
      {"its copies made bytes by an 8-bit search",
       [](TSearch_word_format_rec& w, TSearchAndDoEngine& eight) { eight.SearchAndDo(&w); },
       {0, 4, 8, 12, 16}},
      {"another word",
       [](TSearch_word_format_rec& w, TSearchAndDoEngine&) { w = Word(u"==CAT=="); },
       {0, 4, 12}},
  };
  // The event changes the record at the hit at 4. Made case-sensitive, 'cat' still matches 8 and
  // 16 but not 'CAT' at 12. An 8-bit search turns the copies into code-page form, yet the 16-bit
  // search still finds all five, so it rebuilds them. Replaced by ==CAT==, only 12 remains after
  // 4.
  for (const Case& c : cases) {
    Recorder recorder, eight_recorder;
    auto engine = Engine16(text, recorder);
    TSearchAndDoEngine eight(false, true, kEnglish, nullptr);
    // A second engine over the same text in code page 1252; only the case that searches the word
    // in 8 bits uses it.
    eight.PrepareFirst(latin.c_str(), 0, 0, eight_recorder.Event(), nullptr);
    TSearch_word_format_rec cat = Word(u"cat");
    recorder.action = [&](TSearchAndDoEngine*, const TSearchFound_Rec& found) {
      if (found.hit_pos_in_characters == 4) c.change(cat, eight);
    };
    engine->SearchAndDo(&cat);
    EXPECT_EQ(recorder.Positions(), c.positions) << c.name;
  }
}

// Searches that cannot run.

TEST_F(EngineTest, SearchesThatCannotRunReturnFalse) {
  StartLog();
  const std::u16string text = u"cat";
  Recorder recorder;
  TSearch_word_format_rec cat = Word(u"cat");
  TSearch_word_format_rec empty = Word(u"*");

  TSearchAndDoEngine no_event(true, true, kEnglish, nullptr);
  // Without a hit event the engine reports not ready and refuses to search, even though a buffer
  // and a word-count event are set.
  no_event.PrepareFirst(text.c_str(), 0, 0, nullptr, recorder.WordCount());
  EXPECT_FALSE(no_event.Ready());
  EXPECT_FALSE(no_event.SearchAndDo(&cat));

  auto engine = Engine16(text, recorder);
  EXPECT_FALSE(engine->SearchAndDo(nullptr));
  // A null item and a null buffer are logged with their own true/false states, which the two
  // Logged checks tell apart.
  EXPECT_TRUE(Logged(u"item = nil Truebuffer = nil False"));
  // A record parsed from a lone '*' is refused as well.
  EXPECT_FALSE(engine->SearchAndDo(&empty));
  // Dropping the buffer sets its length to 0. The next search is refused and logged with the
  // null-buffer state.
  engine->SetABuffer(nullptr);
  EXPECT_EQ(engine->BufferLength(), 0);
  EXPECT_FALSE(engine->SearchAndDo(&cat));
  EXPECT_TRUE(Logged(u"item = nil Falsebuffer = nil True"));
  // None of the refused calls reaches either event.
  EXPECT_TRUE(recorder.hits.empty());
  EXPECT_TRUE(recorder.word_counts.empty());
}

TEST_F(EngineTest, ExceptionsBecomeOneMessage) {
  const std::u16string text = u"cat cat";
  // A Platform::Exception from the hit event, or a std::runtime_error from the word-count event,
  // comes out of SearchAndDo as one Platform::Exception naming the file and the word.
  for (bool in_word_count : {false, true}) {
    Recorder recorder;
    TSearchAndDoEngine engine(true, true, kEnglish, nullptr);
    engine.PrepareForConcordancing(u"C:\\texts\\a.txt", text.c_str(), nullptr, nullptr, 0, 7, 0,
                                   false, recorder.Event(),
                                   [&](TSearchAndDoEngine*, const TSearchStatsRec&) {
                                     if (in_word_count) throw std::runtime_error("counting");
                                   });
    // The hit event throws at the first hit, so one hit is recorded. The word-count event runs
    // only after both hits were reported.
    recorder.action = [&](TSearchAndDoEngine*, const TSearchFound_Rec&) {
      if (!in_word_count) throw Platform::Exception("boom");
    };
    TSearch_word_format_rec cat = Word(u"cat");
    try {
      engine.SearchAndDo(&cat);
      ADD_FAILURE() << "no exception";
    } catch (const Platform::Exception& e) {
      EXPECT_EQ(e.Message(), u"problem searching C:\\texts\\a.txt for \"cat\"");
    }
    EXPECT_EQ(recorder.hits.size(), in_word_count ? 2u : 1u);  // reported hits stay reported
  }
}

// 8-bit buffers and code pages.

TEST_F(EngineTest, EightAndSixteenBitBuffersFindTheSame) {
  struct Case {
    uint32_t lcid;
    std::u16string text;
    std::u16string word;
    std::vector<int32_t> positions;
  } cases[] = {
      {kEnglish, u"caf\u00e9 CAF\u00c9 Caf\u00e9s", u"caf\u00e9", {0, 5}},
      {kEnglish, u"caf\u00e9 CAF\u00c9 Caf\u00e9s", u"caf\u00e9*", {0, 5, 10}},
      {kRussian, u"\u043a\u043e\u0442 \u041a\u041e\u0422 x", u"\u043a\u043e\u0442", {0, 4}},
      {kEnglish, u"cot c,t ct", u"c?t", {0, 4}},
      {kEnglish, u"a 15 z", u"a # z", {0}},
  };
  // Each case runs over the 16-bit text and over its bytes in the language's ANSI code page, and
  // both must report the same character positions. Case folding covers accented Latin and
  // Cyrillic. '?' matches the comma in 'c,t' but not the missing character in 'ct', and '#'
  // matches 15.
  for (const Case& c : cases) {
    for (bool unicode : {true, false}) {
      const std::string bytes =
          Platform::Utf16ToCodePage(Platform::AnsiCodePageOfLcid(c.lcid), c.text);
      Recorder recorder;
      TSearchAndDoEngine engine(unicode, true, c.lcid, nullptr);
      engine.PrepareFirst(unicode ? static_cast<const void*>(c.text.c_str()) : bytes.c_str(), 0, 0,
                          recorder.Event(), nullptr);
      TSearch_word_format_rec word = Word(c.word);
      EXPECT_TRUE(engine.SearchAndDo(&word));
      EXPECT_EQ(recorder.Positions(), c.positions) << Platform::ToUtf8(c.word) << unicode;
    }
  }
}

TEST_F(EngineTest, CopiesAreConvertedOncePerRecordAndAgainAfterAChange) {
  const std::u16string text = u"caf\u00e9 \u0444";
  const std::string latin = Platform::Utf16ToCodePage(1252, text);
  Recorder recorder;
  TSearchAndDoEngine engine(false, true, kEnglish, nullptr);
  engine.PrepareFirst(latin.c_str(), 0, 0, recorder.Event(), nullptr);
  TSearch_word_format_rec word = Word(u"caf\u00e9");
  ASSERT_TRUE(engine.SearchAndDo(&word));
  // The 8-bit search converts the record's copies to the buffer's code page and records which one,
  // here 1252, where É fits in one byte.
  EXPECT_TRUE(word.copies_converted);
  EXPECT_EQ(word.copies_code_page, 1252u);
  EXPECT_EQ(word.copies[Wdef::upper_copy], (std::u16string{u'C', u'A', u'F', 0xC9}));

  // Once converted, the copies are left alone for the same code page.
  word.copies[Wdef::title_copy][0] = u'#';
  engine.SearchAndDo(&word);
  EXPECT_EQ(word.copies[Wdef::title_copy][0], u'#');

  // Another code page: made again from search_text.
  engine.SetLCID(kRussian);
  EXPECT_EQ(engine.Codepage, 1251u);
  engine.SearchAndDo(&word);
  EXPECT_EQ(word.copies_code_page, 1251u);
  // é has no 1251 form, so it became '?'.
  EXPECT_EQ(word.copies[Wdef::title_copy], (std::u16string{u'C', u'a', u'f', u'?'}));

  // A 16-bit buffer: UTF-16 copies again, and the word is found.
  Recorder wide_recorder;
  auto wide = Engine16(text, wide_recorder);
  EXPECT_TRUE(wide->SearchAndDo(&word));
  // The 16-bit buffer rebuilds UTF-16 copies from search_text and clears copies_converted, so the
  // '#' and '?' edits do not carry over.
  EXPECT_FALSE(word.copies_converted);
  EXPECT_EQ(word.copies[Wdef::upper_copy], u"CAF\u00c9");
  EXPECT_EQ(wide_recorder.Positions(), (std::vector<int32_t>{0}));
  EXPECT_EQ(recorder.Positions(), (std::vector<int32_t>{0, 0}));  // none found in 1251
}

TEST_F(EngineTest, UnmappableCharactersAndLongWords) {
  // A character the code page lacks becomes '?', never 0x1A (which would
  // be the any-word code); length is not limited.
  const std::u16string long_word(150, u'w');
  const std::string text = "x " + std::string(150, 'w') + " y ? \x1A";
  struct Case {
    std::u16string word;
    std::vector<int32_t> positions;
  } cases[] = {
      {long_word, {2}},
      {u"\u0444", {155}},       // as '?'; as 0x1A it would match every word
      {u"y \u4e00\u4e01", {}},  // two CJK characters are two '?'
      {u"x", {0}},
  };
  // In the 8-bit text, x is at 0, the 150 w's start at 2, y is at 153, '?' at 155 and 0x1A at 157.
  // ф becomes '?' and matches only 155. 'y' followed by two '?' finds nothing, because only one
  // '?' follows y there.
  for (const Case& c : cases) {
    Recorder recorder;
    TSearchAndDoEngine engine(false, true, kEnglish, nullptr);
    engine.PrepareFirst(text.c_str(), 0, 0, recorder.Event(), nullptr);
    TSearch_word_format_rec word = Word(c.word);
    EXPECT_TRUE(engine.SearchAndDo(&word));
    for (const std::u16string& copy : word.copies)
      EXPECT_EQ(copy.find(u'\x1A'), std::u16string::npos);
    EXPECT_EQ(recorder.Positions(), c.positions) << c.word.size();
  }
}

TEST_F(EngineTest, MultiByteCodePagesAreRefusedForEightBitBuffers) {
  StartLog();
  const std::string text = "cat";
  Recorder recorder;
  TSearchAndDoEngine engine(false, true, kJapanese, nullptr);
  EXPECT_EQ(engine.Codepage, 932u);
  engine.PrepareFirst(text.c_str(), 0, 0, recorder.Event(), recorder.WordCount());
  TSearch_word_format_rec cat = Word(u"cat");
  // An 8-bit buffer in code page 932 is refused before the copies are converted or any event runs,
  // and the code page is written to the log.
  EXPECT_FALSE(engine.SearchAndDo(&cat));
  EXPECT_FALSE(cat.copies_converted);
  EXPECT_TRUE(recorder.word_counts.empty());
  EXPECT_TRUE(Logged(u"code page 932"));
  // The same language in a 16-bit buffer is searched.
  TSearchAndDoEngine wide(true, true, kJapanese, nullptr);
  const std::u16string wide_text = u"\u732b cat";
  wide.PrepareFirst(wide_text.c_str(), 0, 0, recorder.Event(), nullptr);
  TSearch_word_format_rec neko = Word(u"\u732b");
  // In a 16-bit buffer the same LCID needs no conversion, and the character is found at 0.
  EXPECT_TRUE(wide.SearchAndDo(&neko));
  EXPECT_EQ(recorder.Positions(), (std::vector<int32_t>{0}));
}

// The type array.

TEST_F(EngineTest, OwnTypeArrayKeepsItsStorageWhileBuffersFit) {
  Recorder recorder;
  const std::u16string big(100, u'a'), small = u"cat", bigger(300, u'b');
  TSearchAndDoEngine engine(true, true, kEnglish, nullptr);
  engine.PrepareFirst(big.c_str(), 0, 0, recorder.Event(), nullptr);
  const uint16_t* storage = engine.BufferDetails();
  // A shorter buffer reuses the array built for 100 characters.
  engine.PrepareFirst(small.c_str(), 0, 0, recorder.Event(), nullptr);
  EXPECT_EQ(engine.BufferDetails(), storage);
  EXPECT_EQ(engine.BufferDetailsStart(), storage);
  // For 3 characters the end is entry 4, and entries 3 and 4 hold padding past the text.
  EXPECT_EQ(engine.BufferDetailsEnd(), storage + 4);
  EXPECT_EQ(storage[3], ba3::kTypePaddingEntry);
  EXPECT_EQ(storage[4], ba3::kTypePaddingEntry);
  EXPECT_FALSE(engine.PreAssigned());
  TSearch_word_format_rec cat = Word(u"cat");
  engine.SearchAndDo(&cat);
  EXPECT_EQ(recorder.Positions(), (std::vector<int32_t>{0}));
  // 300 characters do not fit, so the array is rebuilt; its end is one entry past the last
  // character, 300 + 1.
  engine.PrepareFirst(bigger.c_str(), 0, 0, recorder.Event(), nullptr);
  EXPECT_EQ(engine.BufferLength(), 300);
  EXPECT_EQ(engine.BufferDetailsEnd(), engine.BufferDetails() + 301);
}

TEST_F(EngineTest, CallersTypeArrayAndItsStart) {
  // The caller types "xcat dog" and searches from its second character.
  const std::u16string whole = u"xcat dog";
  std::vector<uint16_t> types = ba3::BuildCharTypeArray(whole.data(), whole.size());
  for (bool start_at_whole : {false, true}) {
    Recorder recorder;
    // The caller's array, offset by one entry to line up with a buffer that starts at 'c', is used
    // as it stands, and PreAssigned reports that.
    TSearchAndDoEngine engine(true, true, kEnglish, types.data() + 1);
    EXPECT_TRUE(engine.PreAssigned());
    // SetBufferDetailsStart lets the engine look before the buffer's first character into earlier
    // entries of the caller's array.
    if (start_at_whole) engine.SetBufferDetailsStart(types.data());
    engine.PrepareFirst(whole.c_str() + 1, 0, 0, recorder.Event(), nullptr);
    EXPECT_EQ(engine.BufferDetails(), types.data() + 1);
    EXPECT_EQ(engine.BufferDetailsStart(), start_at_whole ? types.data() : types.data() + 1);
    // 'cat dog' is 7 characters, so the end is 7 entries past the buffer's first entry.
    EXPECT_EQ(engine.BufferDetailsEnd(), types.data() + 1 + 7);
    TSearch_word_format_rec cat = Word(u"cat");
    engine.SearchAndDo(&cat);
    // With the whole array the 'x' before 'cat' is seen and the left bound fails.
    EXPECT_EQ(recorder.hits.size(), start_at_whole ? 0u : 1u);
  }
}

TEST_F(EngineTest, PrepareForConcordancingTakesAnyLengthAndArray) {
  // A buffer without a terminator: the engine reads only the characters given.
  auto buffer = std::make_unique<char16_t[]>(7);
  std::u16string(u"dog cat").copy(buffer.get(), 7);
  Recorder recorder;
  TSearchAndDoEngine engine(true, true, kEnglish, nullptr);
  // The final true turns on skipping of tags and punctuation, as the two checks after the call
  // show.
  engine.PrepareForConcordancing(u"f.txt", buffer.get(), nullptr, nullptr, 14, 7, 0, true,
                                 recorder.Event(), nullptr);
  EXPECT_FALSE(engine.PreAssigned());
  EXPECT_TRUE(engine.SkipAnyTags());
  EXPECT_TRUE(engine.SkipPunctuation());
  EXPECT_EQ(engine.Filename(), u"f.txt");
  TSearch_word_format_rec cat = Word(u"cat");
  engine.SearchAndDo(&cat);
  EXPECT_EQ(recorder.Positions(), (std::vector<int32_t>{4}));

  std::vector<uint16_t> types = ba3::BuildCharTypeArray(buffer.get(), 7);
  // Given a caller's array, the engine keeps it and ends it exactly 7 entries on, with no padding
  // entry of its own.
  engine.PrepareForConcordancing(u"f.txt", buffer.get(), types.data(), nullptr, 14, 7, 0, false,
                                 recorder.Event(), nullptr);
  EXPECT_TRUE(engine.PreAssigned());
  EXPECT_EQ(engine.BufferDetailsEnd(), types.data() + 7);
  engine.SearchAndDo(&cat);
  EXPECT_EQ(recorder.Positions(), (std::vector<int32_t>{4, 4}));
}

TEST_F(EngineTest, HandleAllowablesJoinsWords) {
  const std::u16string text = u"don't don";
  for (bool allow : {false, true}) {
    Recorder recorder;
    auto engine = Engine16(text, recorder);
    int yields = 0;
    Mykpsmall::AYieldProcessProc = [&] { ++yields; };
    // Treating the apostrophe as part of a word makes "don't" one word, so 'don' matches only at
    // 6; without it, the 'don' before the apostrophe matches at 0 too. The call yields once, as
    // the counter shows.
    if (allow) engine->HandleAllowables(u"'", false, false);
    EXPECT_EQ(yields, allow ? 1 : 0);
    TSearch_word_format_rec don = Word(u"don");
    engine->SearchAndDo(&don);
    EXPECT_EQ(recorder.Positions(), (allow ? std::vector<int32_t>{6} : std::vector<int32_t>{0, 6}));
  }
}

// The log.

TEST_F(EngineTest, LogLinesOfASearch) {
  StartLog();
  const std::u16string text =
      u"the cat\x19"
      u"b\x18\tsat";
  Recorder recorder;
  TSearchAndDoEngine engine(true, true, kEnglish, nullptr);
  // File size 100 and buffer position 0x10 (16) appear in the hit line. The hit at character 4 is
  // byte 8, 16 + 8 gives 0x18, and 24 of 100 bytes is 24.00%.
  engine.PrepareFirst(text.c_str(), 100, 0x10, recorder.Event(), nullptr);
  TSearch_word_format_rec cat = Word(u"cat*");
  engine.SearchAndDo(&cat);
  // The 'seeking' line lists the three copies: upper, lower and title case. In the hit preview,
  // the tag codes 0x19 and 0x18 show as '<' and '>', and the tab as a space.
  EXPECT_TRUE(
      Logged(u"seeking \r\n\"CAT\"\r\n\"cat\"\r\n\"Cat\"\r\nand file begins \"the cat\x19"
             u"b\x18\tsat...\""));
  EXPECT_TRUE(Logged(
      u"(1) \"cat<b> sat\" at chunk 000010+000004= byte 000018\tdone: 000000\tto go: 00000E\t"
      u"24.00% words = 1"));

  // A context engine logs nothing.
  const std::u16string before = LogText();
  // An additional engine still reports its hit, bringing the total to two, but writes nothing to
  // the log.
  TAdditionalSearchAndDoEngine context(true, true, kEnglish, nullptr);
  EXPECT_TRUE(context.IsAdditionalEngine);
  context.PrepareFirst(text.c_str(), 100, 0, recorder.Event(), nullptr);
  context.SearchAndDo(&cat);
  EXPECT_EQ(LogText(), before);
  EXPECT_EQ(recorder.hits.size(), 2u);
}

TEST_F(EngineTest, LogPreviewsStopAtTheEndOfTheBuffer) {
  StartLog();
  // Exactly as long as the text: a preview reading further would be caught.
  for (bool unicode : {true, false}) {
    const std::u16string wide = u"xx cat";
    // The buffer holds exactly 6 characters with no terminator (12 bytes in 16 bits, 6 in 8 bits),
    // so the 'file begins' preview must stop after 'xx cat'.
    auto buffer = std::make_unique<uint8_t[]>(unicode ? 12 : 6);
    for (size_t i = 0; i < 6; ++i) {
      if (unicode)
        reinterpret_cast<char16_t*>(buffer.get())[i] = wide[i];
      else
        buffer[i] = uint8_t(wide[i]);
    }
    Recorder recorder;
    TSearchAndDoEngine engine(unicode, true, kEnglish, nullptr);
    engine.PrepareForConcordancing(u"f", buffer.get(), nullptr, nullptr, 0, 6, 0, false,
                                   recorder.Event(), nullptr);
    TSearch_word_format_rec cat = Word(u"cat");
    engine.SearchAndDo(&cat);
    EXPECT_EQ(recorder.Positions(), (std::vector<int32_t>{3}));
    EXPECT_TRUE(Logged(u"and file begins \"xx cat...\""));
    EXPECT_TRUE(Logged(u"(1) \"cat\" at chunk"));
  }
}

// One-shot word-list searches.

TEST_F(EngineTest, WordListSearchWordForms) {
  TWLSearchAndDo wl(true, true, kEnglish, nullptr);
  // Without case sensitivity the word is stored upper-case in search_text, with lower and title
  // copies; the title copy also capitalises after the apostrophe and the hyphen. With
  // myCaseIsSensitive every form keeps the typed case.
  wl.SetSearchWord(u"o'NEIL-smith", {My_types::myLeftBounded, My_types::myRightBounded});
  EXPECT_EQ(wl.search_text, u"O'NEIL-SMITH");
  EXPECT_EQ(wl.lo_copy, u"o'neil-smith");
  EXPECT_EQ(wl.title_copy, u"O'Neil-Smith");
  wl.SetSearchWord(u"o'NEIL", {My_types::myCaseIsSensitive});
  EXPECT_EQ(wl.search_text, u"o'NEIL");
  EXPECT_EQ(wl.lo_copy, u"o'NEIL");
  EXPECT_EQ(wl.title_copy, u"o'NEIL");
  EXPECT_TRUE(wl.flags.Contains(My_types::myCaseIsSensitive));
}

TEST_F(EngineTest, WordListSearchIgnoresMarkupAndMarkers) {
  const std::u16string text = u"the Harbour houses";
  const std::u16string star = std::u16string(u"hous") + User_input_wildcard_parsing::kAsteriskCode;
  const My_types::TMySearchFlags bounded{My_types::myLeftBounded, My_types::myRightBounded};
  struct Case {
    std::u16string word;
    My_types::TMySearchFlags flags;
    bool found;
  } cases[] = {
      {u"harbour", bounded, true},
      {u"hous", bounded, false},
      {star, {My_types::myLeftBounded}, true},
      {u"harbour", {My_types::myCaseIsSensitive, My_types::myLeftBounded}, false},
      {u"Harbour", {My_types::myCaseIsSensitive, My_types::myLeftBounded}, true},
      {u"the harbour houses and more", bounded, false},  // longer than the buffer
  };
  // Bounded on both sides, 'hous' fails because 'houses' goes on; the asterisk code with only a
  // left bound finds it. A case-sensitive search matches 'Harbour' but not 'harbour'. The word
  // longer than the buffer is not found.
  for (const Case& c : cases) {
    Recorder recorder;
    TWLSearchAndDo wl(true, true, kEnglish, nullptr);
    wl.PrepareFirst(text.c_str(), 0, 0, recorder.Event(), nullptr);
    // Markup and markers in the engine's own array are not consulted.
    for (int i = 4; i < 11; ++i) wl.BufferDetails()[i] |= ba3::kInTagBit;
    wl.BufferDetails()[3] = ba3::kMarkerBit | ba3::kSentenceEnd;
    wl.SetSearchWord(c.word, c.flags);
    EXPECT_EQ(wl.QuickSearchFoundIgnoringTags(), c.found) << Platform::ToUtf8(c.word);
    // The quick search leaves the hit event uncalled in every case here.
    EXPECT_TRUE(recorder.hits.empty());
  }
}

TEST_F(EngineTest, WordListSearchInEightBitBuffers) {
  const std::string latin = Platform::Utf16ToCodePage(1252, u"un caf\u00e9 noir");
  TWLSearchAndDo wl(false, true, kEnglish, nullptr);
  wl.PrepareFirst(latin.c_str(), 0, 0, nullptr, nullptr);
  wl.SetSearchWord(u"CAF\u00c9", {My_types::myLeftBounded, My_types::myRightBounded});
  // CAFÉ is converted to 1252 and matched against 'café' regardless of case; 'caf' fails its right
  // bound.
  EXPECT_TRUE(wl.QuickSearchFoundIgnoringTags());
  wl.SetSearchWord(u"caf", {My_types::myLeftBounded, My_types::myRightBounded});
  EXPECT_FALSE(wl.QuickSearchFoundIgnoringTags());

  TWLSearchAndDo japanese(false, true, kJapanese, nullptr);
  japanese.PrepareFirst("un cafe", 0, 0, nullptr, nullptr);
  japanese.SetSearchWord(u"un", {My_types::myLeftBounded, My_types::myRightBounded});
  // As with SearchAndDo, an 8-bit buffer in code page 932 is not searched, even for plain ASCII
  // text.
  EXPECT_FALSE(japanese.QuickSearchFoundIgnoringTags());
}

// Tags in text.

TEST(CleanToTagOnOff, MarksTagsThatClose) {
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"<b>x</b>",
       u"\x19"
       u"b\x18x\x19/b\x18"},
      {u"a<b", u"a<b"},
      {u"a>b<c", u"a>b<c"},
      {u"<a<b>",
       u"\x19"
       u"a<b\x18"},
      {u"", u""},
  };
  // Only a '<' with a later '>' becomes the 0x19 code, and that '>' becomes 0x18. An unclosed '<',
  // a '>' before any '<' and the empty string come back unchanged, and in '<a<b>' the second '<'
  // stays inside the tag.
  for (const Case& c : cases) EXPECT_EQ(CleanToTagOnOff(c.in), c.out);
}

}  // namespace
}  // namespace Search_engines
