// The concordance scan over read texts: each hit's record (offset, length,
// word, sentence and paragraph numbers, contexts), context and exclusion
// words within the horizon, words to avoid, the quota per word, kept hits
// sorted on their keys, and the totals.
#include "search/Concordance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/Temp_folder.h"
#include "files/Corpus_reading.h"
#include "platform/Unicode_strings.h"
#include "search/Text_segmenting.h"

namespace {

using Concordance::TConcordance;
using Concordance::TConcordanceOptions;
using Concordance_hits::THit;
using Concordance_hits::THitTexts;
using Concordance_hits::TSortKey;

constexpr char kText[] =
    "The river rises. The old river flows to the sea.\n\nA river again; no rivers here.";

struct THitSeen {
  THit hit;
  std::string left, text, right;
};

class ConcordanceScan : public testing::Test {
 protected:
  void SetUp() override {
    Corpus_input::TInputFile input;
    input.path = folder_.Write("t.txt", kText);
    input.name = Platform::FromUtf8(input.path);
    inputs_.push_back(input);
    options_.search = u"river";
    options_.corpus.jobs = 1;
  }
  // Runs the scan; the hits handed on, or kept and sorted.
  std::vector<THitSeen> Run() {
    concordance_ = std::make_unique<TConcordance>(options_, inputs_, sink_);
    std::string error;
    EXPECT_TRUE(concordance_->Prepare(error)) << error;
    std::vector<THitSeen> seen;
    auto take = [&](const THit& h, const THitTexts& texts) {
      seen.push_back({h, std::string(texts.Left(h)), std::string(texts.HitText(h)),
                      std::string(texts.Right(h))});
    };
    concordance_->Run({take, {}});
    if (concordance_->Keeping()) {
      Concordance_hits::THitList& kept = concordance_->Kept();
      EXPECT_TRUE(kept.SortOnKeys([] { return false; }));
      for (int32_t i = 0; i < kept.Count(); ++i) take(kept.Items(i)->hit, concordance_->Texts());
    }
    return seen;
  }
  static std::vector<int64_t> Offsets(const std::vector<THitSeen>& hits) {
    std::vector<int64_t> offsets;
    for (const THitSeen& h : hits) offsets.push_back(h.hit.offset);
    return offsets;
  }

  vt7_test::TempFolder folder_;
  std::vector<Corpus_input::TInputFile> inputs_;
  std::vector<std::u16string> warnings_;
  Corpus_input::TProblemSink sink_{[this](const std::u16string& m) { warnings_.push_back(m); }, {}};
  TConcordanceOptions options_;
  std::unique_ptr<TConcordance> concordance_;
};

const std::string kTextString = kText;
const int64_t kSecond = int64_t(kTextString.find("river", 5));
const int64_t kThird = int64_t(kTextString.find("A river") + 2);

TEST_F(ConcordanceScan, EveryColumnOfEachHit) {
  const std::vector<THitSeen> hits = Run();
  ASSERT_EQ(hits.size(), 3u);
  struct Expected {
    int64_t offset;
    int32_t word, sentence, sentence_word, paragraph;
  };
  const Expected expected[] = {{4, 2, 1, 2, 1}, {kSecond, 6, 2, 3, 1}, {kThird, 12, 3, 2, 2}};
  for (size_t i = 0; i < 3; ++i) {
    const THit& h = hits[i].hit;
    EXPECT_EQ(h.offset, expected[i].offset) << i;
    EXPECT_EQ(h.length, 5) << i;
    EXPECT_EQ(h.word, expected[i].word) << i;
    EXPECT_EQ(h.sentence, expected[i].sentence) << i;
    EXPECT_EQ(h.sentence_word, expected[i].sentence_word) << i;
    EXPECT_EQ(h.paragraph, expected[i].paragraph) << i;
    EXPECT_EQ(h.heading, 0) << i;
    EXPECT_EQ(h.section, 0) << i;
    EXPECT_EQ(h.file_index, 0) << i;
    EXPECT_EQ(h.context_start, -1) << i;
    EXPECT_EQ(hits[i].text, "river") << i;
  }
  EXPECT_EQ(hits[0].left, "The ");
  EXPECT_TRUE(hits[0].right.starts_with(" rises. The old river")) << hits[0].right;
  // Line breaks are shown as single spaces.
  EXPECT_TRUE(hits[2].left.ends_with("the sea. A ")) << hits[2].left;
  const auto counts = concordance_->Counts();
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].typed, u"river");
  EXPECT_EQ(counts[0].hits, 3);
  const Concordance::TTextTotals& totals = concordance_->Totals();
  EXPECT_EQ(totals.texts, 1);
  EXPECT_EQ(totals.words, 16);
  EXPECT_EQ(totals.sentences, 3);
  EXPECT_EQ(totals.paragraphs, 2);
}

// Headings are numbered from 1 in the order they open; a hit outside any
// has 0. A heading left open at the end of the text is a heading too.
TEST_F(ConcordanceScan, HeadingNumbers) {
  const struct {
    const char* text;
    std::vector<int32_t> headings;  // of the hits of "river", in order
  } cases[] = {
      {"A river.\n\n<head>The river</head>\n\nA river.", {0, 1, 0}},
      {"<head>River one</head>\n\nA river.\n\n<head>River two</head>", {1, 0, 2}},
      {"A river.\n\n<head>River one.\n\nRiver again.</head>\n\nRiver.", {0, 1, 1, 0}},
      {"A river.\n\n<head>A river left open", {0, 1}},
      {"<head></head>A river.\n\n<head>The river</head>", {0, 1}},
  };
  for (const auto& c : cases) {
    inputs_[0].path = folder_.Write("h.txt", c.text);
    std::vector<int32_t> headings;
    for (const THitSeen& h : Run()) headings.push_back(h.hit.heading);
    EXPECT_EQ(headings, c.headings) << c.text;
  }
}

// A text with no sentence end is cut between words when long: every hit
// still has its place, word number and the one sentence and paragraph.
TEST_F(ConcordanceScan, HitsInALongTextWithoutSentencesKeepTheirNumbers) {
  std::string text;
  std::vector<std::pair<int64_t, int32_t>> expected;  // offset, word
  for (int32_t word = 1; text.size() < 5 * Text_segmenting::kLongestUncutStretch / 2; ++word) {
    if (word > 1) text += word % 5 == 0 ? "  " : " ";
    if (word % 997 == 0) {
      expected.push_back({int64_t(text.size()), word});
      text += "river";
    } else {
      text += "w" + std::to_string(word);
    }
  }
  inputs_[0].path = folder_.Write("line.txt", text);
  options_.count_only = false;
  std::vector<std::pair<int64_t, int32_t>> seen;
  for (const THitSeen& h : Run()) {
    seen.push_back({h.hit.offset, h.hit.word});
    EXPECT_EQ(h.hit.sentence, 1);
    EXPECT_EQ(h.hit.paragraph, 1);
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(ConcordanceScan, ContextExclusionAvoidingAndQuota) {
  struct Case {
    const char16_t* search;
    const char16_t* context;
    const char16_t* exclusion;
    int32_t horizon;
    int64_t quota;
    std::vector<int64_t> offsets;
  };
  const Case cases[] = {
      {u"river", u"old", u"", 1, 0, {kSecond}},
      {u"river", u"old", u"", 5, 0, {4, kSecond}},  // "old" three words after the first
      {u"river", u"", u"old", 2, 0, {4, kThird}},
      {u"river/~river again", u"", u"", 5, 0, {4, kSecond}},
      {u"river", u"", u"", 5, 2, {4, kSecond}},
      {u"rivers", u"", u"", 5, 0, {int64_t(kTextString.find("rivers"))}},
  };
  for (const Case& c : cases) {
    options_.search = c.search;
    options_.context_words = c.context;
    options_.exclusion_words = c.exclusion;
    options_.horizon_left = options_.horizon_right = c.horizon;
    options_.max_per_word = c.quota;
    EXPECT_EQ(Offsets(Run()), c.offsets)
        << Platform::ToUtf8(c.search) << " " << Platform::ToUtf8(c.context) << c.horizon;
  }
}

TEST_F(ConcordanceScan, ContextWordFoundIsPlacedInTheLine) {
  options_.context_words = u"old";
  options_.horizon_left = options_.horizon_right = 1;
  const std::vector<THitSeen> hits = Run();
  ASSERT_EQ(hits.size(), 1u);
  const THit& h = hits[0].hit;
  const std::u16string line = Platform::FromUtf8(hits[0].left + hits[0].text + hits[0].right);
  ASSERT_GE(h.context_start, 0);
  EXPECT_EQ(line.substr(size_t(h.context_start), size_t(h.context_length)), u"old");
}

TEST_F(ConcordanceScan, KeptHitsSortOnTheirKeys) {
  options_.keep = true;
  options_.sort_keys = {TSortKey{TSortKey::kRight, 1, false}};
  // R1: "rises", "flows", "again".
  EXPECT_EQ(Offsets(Run()), (std::vector<int64_t>{kThird, kSecond, 4}));
  options_.sort_keys = {TSortKey{TSortKey::kLeft, 1, true}};
  // L1 descending: "The" (folded), "old", "A".
  EXPECT_EQ(Offsets(Run()), (std::vector<int64_t>{4, kSecond, kThird}));
  // Counting only keeps nothing.
  options_.count_only = true;
  EXPECT_TRUE(Run().empty());
  EXPECT_EQ(concordance_->TotalHits(), 3);
}

// A web page's extras: the keys of the words around each hit, computed as
// sort keys are, and the hit's sentence; the texts' words, as hits number
// them.
TEST_F(ConcordanceScan, PageExtrasAndWordsByText) {
  options_.keep = true;
  options_.page_extras = true;
  Run();
  const Concordance_hits::THitList& kept = concordance_->Kept();
  ASSERT_EQ(kept.Count(), 3);
  const struct {
    int32_t word;
    std::vector<std::string> keys;  // L3, L2, L1, hit, R1, R2, R3
    std::string sentence;
  } expected[] = {
      {2, {"", "", "the", "river", "rises", "the", "old"}, "The river rises."},
      {6,
       {"rises", "the", "old", "river", "flows", "to", "the"},
       "The old river flows to the sea."},
      {12, {"the", "sea", "a", "river", "again", "no", "rivers"}, "A river again; no rivers here."},
  };
  auto trimmed = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
  };
  for (int32_t i = 0; i < kept.Count(); ++i) {
    const THit& h = kept.Items(i)->hit;
    Concordance_hits::TPageExtras extras;
    ASSERT_TRUE(Concordance_hits::UnpackPageExtras(concordance_->Texts().PageExtras(h), extras));
    EXPECT_EQ(h.word, expected[i].word);
    EXPECT_EQ(std::vector<std::string>(std::begin(extras.keys), std::end(extras.keys)),
              expected[i].keys);
    EXPECT_EQ(trimmed(extras.before + std::string(concordance_->Texts().HitText(h)) + extras.after),
              expected[i].sentence);
  }
  EXPECT_EQ(concordance_->Totals().text_words, std::vector<int64_t>{16});
  // Packed extras come back whole; cut or lengthened bytes are refused.
  const std::string packed = Concordance_hits::PackPageExtras(
      {{"a", "", "b", "hit", "c", "", "d"}, "before \xE2\x80\xA6", ""});
  Concordance_hits::TPageExtras back;
  EXPECT_TRUE(Concordance_hits::UnpackPageExtras(packed, back));
  EXPECT_EQ(back.keys[3], "hit");
  EXPECT_EQ(back.before, "before \xE2\x80\xA6");
  EXPECT_FALSE(Concordance_hits::UnpackPageExtras(packed.substr(0, packed.size() - 1), back));
  EXPECT_FALSE(Concordance_hits::UnpackPageExtras(packed + "x", back));
  EXPECT_FALSE(Concordance_hits::UnpackPageExtras("", back));
}

// A text of many chunks that repeats two sentences: one opening with the
// hit, one holding it further on. Every hit but the first and last few
// must show what the hit two before it showed, wherever the reader cut the
// text: contexts, keys, the page's sentence and the words around a hit
// reach across chunk edges as in the text read whole.
TEST_F(ConcordanceScan, ChunkEdgesCutNoContext) {
  const std::string period =
      "River alpha beta gamma delta epsilon. Zeta eta theta iota kappa lambda mu nu xi river "
      "omicron pi rho sigma tau upsilon phi chi psi omega. ";
  std::string text;
  while (text.size() < 3 * Corpus_reading::TTextReader::kChunkUnits) text += period;
  inputs_[0].path = folder_.Write("long.txt", text);
  const int64_t periods = int64_t(text.size() / period.size());
  // Keys and extras are looked up for kept hits only.
  auto line = [&](const THitSeen& h) {
    std::string keys;
    if (concordance_->Keeping()) {
      const THitTexts& texts = concordance_->Texts();
      for (int k = 0; k < 3; ++k) keys += "|" + std::string(texts.Key(h.hit, k));
      keys += "|" + std::string(texts.PageExtras(h.hit));
    }
    return h.left + "[" + h.text + "]" + h.right + keys + "|" +
           std::to_string(h.hit.context_start) + "," + std::to_string(h.hit.context_length);
  };
  struct Case {
    const char* name;
    const char16_t* context;
    const char16_t* exclusion;
    int32_t horizon;
    bool keep;
    bool count_only;
    int64_t quota;
    int64_t hits;
  };
  const Case cases[] = {
      {"lines", u"", u"", 5, false, false, 0, 2 * periods},
      {"keys and page extras", u"", u"", 5, true, false, 0, 2 * periods},
      // "psi" two words before the first hit, nine after the second; the
      // text's first hit has none.
      {"context word", u"psi", u"", 9, false, false, 0, 2 * periods - 1},
      {"context word counted", u"psi", u"", 9, false, true, 0, 2 * periods - 1},
      {"exclusion word", u"", u"alpha", 1, true, false, 0, periods},
      {"context word and quota", u"psi", u"", 9, false, false, periods + 1, periods + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options_.context_words = c.context;
    options_.exclusion_words = c.exclusion;
    options_.horizon_left = options_.horizon_right = c.horizon;
    options_.keep = options_.page_extras = c.keep;
    options_.sort_keys.clear();
    if (c.keep)
      options_.sort_keys = {TSortKey{TSortKey::kLeft, 2, false},
                            TSortKey{TSortKey::kRight, 3, false},
                            TSortKey{TSortKey::kHit, 0, false}};
    options_.count_only = c.count_only;
    options_.max_per_word = c.quota;
    std::vector<THitSeen> hits = Run();
    EXPECT_EQ(concordance_->TotalHits(), c.hits);
    if (c.count_only) continue;
    if (c.keep)  // kept in key order: back to the order of the text
      std::sort(hits.begin(), hits.end(),
                [](const THitSeen& a, const THitSeen& b) { return a.hit.offset < b.hit.offset; });
    ASSERT_EQ(int64_t(hits.size()), c.hits);
    const size_t step = c.hits == periods ? 1 : 2;
    size_t differ = 0;
    for (size_t i = 2 * step; i + 2 * step < hits.size(); ++i)
      if (line(hits[i]) != line(hits[i - step])) {
        if (differ++ == 0)
          ADD_FAILURE() << "hit " << i << ":\n" << line(hits[i]) << "\n" << line(hits[i - step]);
      }
    EXPECT_EQ(differ, 0u);
  }
}

// Sentences longer than a chunk make the reader cut short chunks (the
// sentence start before a long sentence is the only place to cut) and long
// ones. On one line of single spaces a hit's contexts are the 50 characters
// on either side of it in the text as written, wherever the chunks end.
TEST_F(ConcordanceScan, ContextsAroundShortAndLongChunksAreTheTextsOwn) {
  const size_t chunk = Corpus_reading::TTextReader::kChunkUnits;
  // A sentence of about `units` characters, with "river" every `every` words.
  auto sentence = [](size_t units, int every) {
    std::string s = "Word";
    for (int w = 1; s.size() < units; ++w)
      s += w % every == 0 ? " river" : " w" + std::to_string(w);
    return s + ". ";
  };
  const struct {
    const char* name;
    std::vector<std::pair<size_t, int>> sentences;  // length, hit every
  } cases[] = {
      {"short ones, then one longer than a chunk", {{40, 3}, {40, 2}, {chunk * 2, 200}, {40, 2}}},
      {"long ones only", {{chunk + 30, 150}, {chunk + 70, 150}, {chunk / 2, 7}}},
      {"short and long in turn", {{30, 2}, {chunk + 5, 100}, {30, 2}, {chunk + 9, 100}, {30, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    for (const auto& [units, every] : c.sentences) text += sentence(units, every);
    inputs_[0].path = folder_.Write("long.txt", text);
    const std::vector<THitSeen> hits = Run();
    ASSERT_GT(hits.size(), 100u);
    size_t wrong = 0;
    for (const THitSeen& h : hits) {
      const size_t at = size_t(h.hit.offset), end = at + size_t(h.hit.length);
      std::string left = text.substr(at - std::min<size_t>(at, 50), std::min<size_t>(at, 50));
      left.erase(0, std::min(left.find_first_not_of(' '), left.size()));
      const std::string right = text.substr(end, 50);
      if (h.text != "river" || h.left != left || h.right != right) {
        if (wrong++ == 0)
          ADD_FAILURE() << "at " << at << ": " << h.left << "[" << h.text << "]" << h.right;
      }
    }
    EXPECT_EQ(wrong, 0u);
  }
}

TEST_F(ConcordanceScan, NothingToSearchIsRefusedAndAvoidingInAPhraseWarned) {
  options_.search = u"~river";
  TConcordance only_avoiding(options_, inputs_, sink_);
  std::string error;
  EXPECT_FALSE(only_avoiding.Prepare(error));
  EXPECT_NE(error.find("nothing to search for"), std::string::npos);
  options_.search = u"old ~river";
  TConcordance phrase(options_, inputs_, sink_);
  EXPECT_TRUE(phrase.Prepare(error));
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find(u"old/~river"), std::u16string::npos);
}

}  // namespace
