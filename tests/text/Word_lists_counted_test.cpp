// Counted lists: what TWordCounter::Counted hands out holds every entry
// (no minimum, no order), and ListOf makes of it the very list List()
// makes of the same counts, row for row, for words and sequences, every
// order and minimum.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/Temp_folder.h"
#include "platform/Unicode_strings.h"
#include "text/Word_lists.h"

namespace {

using Word_lists::TCountedList;
using Word_lists::TListOptions;
using Word_lists::TWordCounter;

// The texts mix cases, punctuation, a blank line between paragraphs, ß against SS, and Greek, so
// folding and sentence ends both matter.
const std::vector<std::string> kTexts = {
    "The river rises in the hills. The river reaches the harbour.\n\nA ship in the harbour.",
    "Ships and rivers; the RIVER and the Ship. Straße, straße and STRASSE?",
    "the the the. river river. λόγος λόγος καὶ λόγος.",
};

// Reads the texts (as files) chunk by chunk into a counter.
void Count(TWordCounter& counter, const vt7_test::TempFolder& folder, size_t n) {
  // Each call writes the files t0 to t2 again with the same contents, so two counters given one
  // folder read identical texts.
  std::vector<Corpus_input::TInputFile> inputs;
  for (size_t i = 0; i < kTexts.size(); ++i) {
    Corpus_input::TInputFile input;
    input.path = folder.Write("t" + std::to_string(i) + ".txt", kTexts[i]);
    input.name = Platform::FromUtf8(input.path);
    inputs.push_back(input);
  }
  Corpus_input::TCorpusOptions corpus;
  corpus.jobs = 1;
  // Markers are asked for only when sequences, where n is above 1, are counted.
  corpus.markers = n > 1;
  Corpus_input::TProblemSink sink;
  // Any reading error fails the test rather than leaving a counter short.
  sink.error = [](const std::u16string& m) { ADD_FAILURE() << Platform::ToUtf8(m); };
  Corpus_reading::ReadInputs(inputs, corpus,
                             [&](const Corpus_reading::TTextChunk& chunk) { counter.Add(chunk); },
                             sink, {});
}

// Two counters read the same texts, because `Counted` empties the counter it is called on (see the
// next test), so one counter cannot also make the expected list.
TEST(CountedLists, MakeTheListTheCounterMakes) {
  const TListOptions plain;
  TListOptions limited;
  limited.min_frequency = 2;
  limited.min_length = 4;
  TListOptions alphabetical;
  alphabetical.alphabetically = true;
  TListOptions cased;
  cased.case_sensitive = true;
  for (size_t n : {1, 2, 3}) {
    for (TListOptions options : {plain, limited, alphabetical, cased}) {
      options.n = n;
      vt7_test::TempFolder folder;
      TWordCounter listing(options), counting(options);
      Count(listing, folder, n);
      Count(counting, folder, n);
      const auto expected = listing.List();
      TCountedList counted = counting.Counted();
      // Every entry, whatever the minimums.
      ASSERT_EQ(counted.frequencies.size(), expected->types()) << n;
      // Each entry holds n word ids as its key: with n = 2, ten entries give twenty keys.
      ASSERT_EQ(counted.keys.size(), counted.frequencies.size() * n);
      EXPECT_EQ(counted.tokens, expected->tokens());
      // `counted` is moved in; `ListOf` applies the order and the minimums that `Counted` left
      // out.
      const auto made = Word_lists::ListOf(std::move(counted), options);
      ASSERT_EQ(made->size(), expected->size()) << n;
      EXPECT_EQ(made->tokens(), expected->tokens());
      EXPECT_EQ(made->types(), expected->types());
      for (size_t row = 0; row < made->size(); ++row) {
        EXPECT_EQ(made->Text(row), expected->Text(row)) << n << ", row " << row;
        EXPECT_EQ(made->Frequency(row), expected->Frequency(row));
        EXPECT_EQ(made->Texts(row), expected->Texts(row));
      }
    }
  }
}

// After the first `Counted`, a second one returns no entries, no word ends and no tokens, and its
// list has no rows.
TEST(CountedLists, ACounterIsEmptyAfterHandingItsCountsOut) {
  vt7_test::TempFolder folder;
  TWordCounter counter(TListOptions{});
  Count(counter, folder, 1);
  EXPECT_FALSE(counter.Counted().frequencies.empty());
  const TCountedList again = counter.Counted();
  EXPECT_TRUE(again.frequencies.empty());
  EXPECT_TRUE(again.word_ends.empty());
  EXPECT_EQ(again.tokens, 0);
  EXPECT_EQ(Word_lists::ListOf(again, TListOptions{})->size(), 0u);
}

// The counts are built by hand: the words' units are joined end to end, and each `word_ends` value
// marks where a word stops. "abcd" ends at 4 and "abc" at 7, and each key is the word's own id.
TEST(CountedLists, RowsComeInTheWordsOrderOfUnits) {
  // Words that share their first units, are prefixes of one another, or
  // hold units above 0x7FFF or a zero unit (counted data may hold any).
  const std::vector<std::u16string> words = {
      u"abcd", u"abc",    u"abcde",        u"abce",     u"ab",
      u"b",    u"\uFF41", u"a\uFF41",      u"ab\u8000", std::u16string(u"abc\0", 4),
      u"zzzz", u"zzzza",  u"\u00e9t\u00e9"};
  for (bool alphabetically : {false, true}) {
    SCOPED_TRACE(alphabetically);
    TCountedList counted;
    for (uint32_t id = 0; id < words.size(); ++id) {
      counted.word_units += words[id];
      counted.word_ends.push_back(counted.word_units.size());
      counted.keys.push_back(id);
      // Even ids get frequency 2 and odd ids get 1, so in frequency order the rows form two
      // groups, each ordered by units.
      counted.frequencies.push_back(id % 2 == 0 ? 2 : 1);  // two frequencies, each sorted alone
      counted.texts.push_back(1);
    }
    TListOptions options;
    options.alphabetically = alphabetically;
    const auto list = Word_lists::ListOf(std::move(counted), options);
    std::vector<std::u16string> expected = words, rows;
    std::sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
      if (alphabetically) return a < b;
      const int64_t fa =
          (std::find(words.begin(), words.end(), a) - words.begin()) % 2 == 0 ? 2 : 1;
      const int64_t fb =
          (std::find(words.begin(), words.end(), b) - words.begin()) % 2 == 0 ? 2 : 1;
      return fa != fb ? fa > fb : a < b;
    });
    for (size_t row = 0; row < list->size(); ++row) rows.push_back(list->Text(row));
    EXPECT_EQ(rows, expected);
  }
}

}  // namespace
