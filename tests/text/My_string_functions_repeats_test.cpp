// Repeated chunks of characters and sentences repeated across files.
#include "text/My_string_functions_repeats.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Text_test_support.h"
#include "environment/Mykpsmall.h"

namespace My_string_functions {
namespace {

using text_test::U;
using text_test::U8;

// "string=long0/long1" for each entry.
std::vector<std::string> Chunks(const Useful_classes::TStringListWith2LongintList& list) {
  // Each entry becomes its first three characters and both numbers. In the expectations below,
  // long0 is the number of repeats found after the chunk and long1 is the 1-based position of the
  // first repeat, as "wor=4/151" shows.
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const Useful_classes::T2_longint_rec r = list.GetOne(i);
    out.push_back(U8(list.Strings(i)).substr(0, 3) + "=" + std::to_string(r.long0) + "/" +
                  std::to_string(r.long1));
  }
  return out;
}

// "sentence: file/frequency file/frequency ..." for each entry.
std::vector<std::string> Occurrences(const TStringlistWithListOfOccurrences& list) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.Count(); ++i) {
    // Pairs are appended in stored order, so the tests that sort compare whole lines and also
    // check the order of files inside each entry.
    std::string line = U8(list.Strings(i)) + ":";
    const TListOfOccurrences* o = list.GetAListOfOccurrences(i);
    // The index stays below Count here, so the pointer is never null. An index outside the list
    // gives nullptr, as ListOfOccurrencesTest checks.
    for (int32_t k = 0; k < o->Count(); ++k)
      line += " " + std::to_string(o->GetADouble(k).long0) + "/" +
              std::to_string(o->GetADouble(k).long1);
    out.push_back(line);
  }
  return out;
}

// A 150-character block without spaces at its ends.
std::u16string Block() {
  std::u16string block;
  // Each round adds six characters ("word", a letter cycling through a to z, a space). Twenty-five
  // rounds reach exactly 150.
  for (int i = 0; block.size() < 150; ++i)
    block += u"word" + std::u16string(1, u'a' + i % 26) + u' ';
  // Cutting to 149 drops the trailing space, and the full stop brings the block back to 150
  // characters.
  block.resize(149);
  return block + u".";
}

TEST(RepeatedXCharChunksTest, RepeatsAfterEachChunk) {
  const std::u16string b = Block();
  // The copies start at 0, 150, 300, 450 and 600, and "tail" makes the text 754 characters long.
  const std::u16string five = b + b + b + b + b + u"tail";
  // The chunk at 0 is searched from 150 on and matches at 150, 300, 450 and 600: four repeats, the
  // first at 1-based 151. The chunk at 600 has no room after it, so it gets no entry.
  EXPECT_EQ(Chunks(*RepeatedXCharChunks(150, 1, 1000, five, nullptr)),
            (std::vector<std::string>{"wor=4/151", "wor=3/301", "wor=2/451", "wor=1/601"}));
  // Once one entry has repeated twice, each chunk's search stops at its first hit.
  EXPECT_EQ(Chunks(*RepeatedXCharChunks(150, 1, 1, five, nullptr)),
            (std::vector<std::string>{"wor=2/151", "wor=1/301", "wor=1/451", "wor=1/601"}));
  // The second argument is the fewest repeats an entry needs. Only the counts 4 and 3 reach 3.
  EXPECT_EQ(Chunks(*RepeatedXCharChunks(150, 3, 1000, five, nullptr)),
            (std::vector<std::string>{"wor=4/151", "wor=3/301"}));
  // Overlapping repeats count; a lone entry is still filtered.
  const std::u16string as(400, u'a');
  // The search for the chunk at 0 starts at 150. Every start from 150 to 250 matches, which gives
  // 101 hits with the first at 151. A chunk at 150 would need a match at 300 or later, past the
  // last possible start, 250.
  EXPECT_EQ(Chunks(*RepeatedXCharChunks(150, 1, 1000, as, nullptr)),
            (std::vector<std::string>{"aaa=101/151"}));
  // 102 is above the 101 hits, so even that entry goes.
  EXPECT_EQ(RepeatedXCharChunks(150, 102, 1000, as, nullptr)->Count(), 0);
  // Chunks of 100 characters or fewer are not looked for; bad lengths give nothing.
  EXPECT_EQ(RepeatedXCharChunks(100, 1, 1000, as, nullptr)->Count(), 0);
  EXPECT_EQ(RepeatedXCharChunks(0, 1, 1000, five, nullptr)->Count(), 0);
  EXPECT_EQ(RepeatedXCharChunks(-3, 1, 1000, five, nullptr)->Count(), 0);

  std::vector<int32_t> reported;
  // The callback is called during the scan, and the exact values are checked, so changing the
  // progress step changes this expectation.
  RepeatedXCharChunks(150, 1, 1000, five, [&](int32_t p) { reported.push_back(p); });
  EXPECT_EQ(reported, (std::vector<int32_t>{20, 39, 59, 79, 99}));
}

TEST(RepeatedXCharChunksTest, LongTextsWithManyChunks) {
  // A fixed seed makes the two-million-character text the same on every run.
  std::mt19937 rng(7);
  std::u16string text;
  const std::u16string b = Block();
  // The text is built only from 150-character units, so each copy of the block starts at a
  // multiple of 150, in line with the chunk positions seen above. The expectation assumes that the
  // random-letter units never repeat.
  while (text.size() < 2000000) {
    if (rng() % 4 == 0) {
      text += b;
    } else {
      for (int i = 0; i < 150; ++i) text.push_back(static_cast<char16_t>(u'a' + rng() % 26));
    }
  }
  // The third argument is far above any count here, so no search is cut short.
  const auto list = RepeatedXCharChunks(150, 1, 1000000, text, nullptr);
  ASSERT_GT(list->Count(), 0);
  // The first entry is the block at its first chunk, found in every later block.
  const size_t first = text.find(b);
  int32_t later = 0;
  // This counts matches from the chunk's end onwards and steps by one, so overlapping hits count
  // the same way the function counts them.
  for (size_t at = text.find(b, first + 150); at != std::u16string::npos; at = text.find(b, at + 1))
    ++later;
  EXPECT_EQ(list->GetOne(0).long0, later);
}

TEST(ListOfOccurrencesTest, AddsFindsSortsExactly) {
  TStringlistWithListOfOccurrences list;
  // The return value is the entry's index. A new text is appended at the end.
  EXPECT_EQ(list.AddOrIncOneByFreq(u"a", 0, 2), 0);
  EXPECT_EQ(list.AddOrIncOneByFreq(u"b", 0, 1), 1);
  // A known text with a new file adds a file/frequency pair. The same file again adds to that
  // pair's frequency, giving "a" 1/4.
  EXPECT_EQ(list.AddOrIncOneByFreq(u"a", 1, 3), 0);
  EXPECT_EQ(list.AddOrIncOneByFreq(u"a", 1, 1), 0);
  EXPECT_EQ(list.AddOrIncOneByFreq(u"a", 0, 1), 0);  // an earlier file again
  EXPECT_EQ(list.AddOrIncOneByFreq(u"A", 2, 5), 2);  // exact, not case-folded
  EXPECT_EQ(Occurrences(list), (std::vector<std::string>{"a: 0/3 1/4", "b: 0/1", "A: 2/5"}));
  // Only "a" has more than one file, and the count is 1. "A" has a frequency of 5 but only one
  // file.
  EXPECT_EQ(list.Repeateds(), 1);
  EXPECT_EQ(list.GetAListOfOccurrences(3), nullptr);
  EXPECT_EQ(list.GetAListOfOccurrences(-1), nullptr);

  list.Exchange(0, 1);  // behind the index's back
  // After the swap, "a" sits at index 1, and the lookup returns its new place rather than a stale
  // one.
  EXPECT_EQ(list.AddOrIncOneByFreq(u"a", 1, 1), 1);
  list.Delete(0);
  // Delete(0) removed "b", so "A" has moved from 2 to 1.
  EXPECT_EQ(list.AddOrIncOneByFreq(u"A", 2, 1), 1);
  EXPECT_EQ(list.AddOrIncOneByFreq(u"c", 3, 8), 2);
  EXPECT_EQ(Occurrences(list), (std::vector<std::string>{"a: 0/3 1/5", "A: 2/6", "c: 3/8"}));

  list.SortAllOccurrencesFreqDescending();  // sums 8, 6, 8: ties by text, descending
  EXPECT_EQ(Occurrences(list), (std::vector<std::string>{"c: 3/8", "a: 0/3 1/5", "A: 2/6"}));
  // Lookups stay right after a sort, because "A" is found at its sorted index 2.
  EXPECT_EQ(list.AddOrIncOneByFreq(u"A", 4, 1), 2);
  // Entries are ordered by their smallest file number (0, 2, 3), and the pairs inside each entry
  // by file.
  list.SortAllOccurrencesFileAscending();
  EXPECT_EQ(Occurrences(list), (std::vector<std::string>{"a: 0/3 1/5", "A: 2/6 4/1", "c: 3/8"}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // After Clear the list accepts new entries from index 0 again.
  EXPECT_EQ(list.AddOrIncOneByFreq(u"a", 0, 1), 0);
}

class RepeatedSentencesTest : public text_test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The two callbacks record what the tests check later: overall_ receives a progress value per
    // call and totals_ receives a count per call. Several tests overwrite the settings fields
    // directly afterwards.
    chunks_.SetSettings(
        false, 100, 1, 3, nullptr, [this](int32_t p) { overall_.push_back(p); },
        [this](int32_t n) { totals_.push_back(n); });
  }
  void TearDown() override {
    // The yield hook is global, and StopEndsAtTheNextParagraph sets it, so it is cleared here to
    // keep it out of later tests.
    Mykpsmall::AYieldProcessProc = nullptr;
    TempFolderTest::TearDown();
  }
  int32_t Load(const std::string& name, const std::string& contents) {
    Write(PathOf(name), contents);
    // Returns the file's index in fnames, or -1 if it cannot be loaded.
    return chunks_.LoadATextFile(PathOf(name));
  }

  TRepeatedChunks chunks_;
  std::vector<int32_t> overall_;
  std::vector<int32_t> totals_;
};

TEST_F(RepeatedSentencesTest, AcrossFilesWithAndWithoutFinalLineBreaks) {
  ASSERT_EQ(Load("one.txt",
                 "The cat sat on the mat.\r\nThe dog ran far away. The cat sat on the mat.\r\n"),
            0);
  // The second argument is the total used for progress: file 0 of 2 reports 0 and file 1 of 2
  // reports 50.
  chunks_.AddToRepeatedSentencesInTxt(0, 2);
  // Line feeds only, and no line break after the last line.
  ASSERT_EQ(Load("two.txt",
                 "The cat sat on the mat. Birds sing loudly.\n<b>No</b> break at the end. The cat"
                 " sat on the mat."),
            1);
  chunks_.AddToRepeatedSentencesInTxt(1, 2);
  // The markup in two.txt is gone from the stored sentence, and the last sentence is still found
  // without a final line break.
  EXPECT_EQ(
      Occurrences(*chunks_.chunks_list),
      (std::vector<std::string>{"The cat sat on the mat.: 0/2 1/2", "The dog ran far away.: 0/1",
                                "Birds sing loudly.: 1/1", "No break at the end.: 1/1"}));
  EXPECT_EQ(chunks_.chunks_list->Repeateds(), 1);
  EXPECT_EQ(overall_, (std::vector<int32_t>{0, 50}));
  // Processing file 1 again adds its two hits once more, so the pair 1/2 becomes 1/4.
  chunks_.AddToRepeatedSentencesInTxt(1, 0);  // no total: no division by zero
  EXPECT_EQ(overall_.back(), 100);
  EXPECT_EQ(chunks_.chunks_list->GetAListOfOccurrences(0)->GetADouble(1).long1, 4);
  // totals_ holds the list's size after each call (2, then 4). The entry from the extra call is
  // dropped before comparing.
  totals_.pop_back();
  EXPECT_EQ(totals_, (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(chunks_.GetAFilename(1), PathOf("two.txt"));
  // An index past the loaded files gives an empty name instead of failing.
  EXPECT_EQ(chunks_.GetAFilename(2), u"");
  EXPECT_EQ(chunks_.LoadATextFile(PathOf("missing.txt")), -1);
  // A file that failed to load is not added to fnames.
  EXPECT_EQ(chunks_.fnames->Count(), 2);

  chunks_.SortAScendingFilenumbers();
  EXPECT_EQ(U8(chunks_.chunks_list->Strings(0)), "The dog ran far away.");
  // The cat sentence has the highest total, 2 + 4 = 6, so it leads.
  chunks_.SortDescendingFreq();
  EXPECT_EQ(U8(chunks_.chunks_list->Strings(0)), "The cat sat on the mat.");
  chunks_.Clear();
  EXPECT_EQ(chunks_.chunks_list->Count(), 0);
  EXPECT_EQ(chunks_.fnames->Count(), 0);
}

TEST_F(RepeatedSentencesTest, CountsEveryOccurrenceAndHonoursMinimumHits) {
  chunks_.min_hits = 2;
  // AddedToRepeatedSentencesInTxt is called directly here, and these tests set processing
  // themselves before calling it.
  chunks_.processing = true;
  // "Go now." also stands inside the third sentence.
  EXPECT_EQ(chunks_.AddedToRepeatedSentencesInTxt(4,
                                                  u"Go now. Go now. We said Go now.\r\nLast"
                                                  u" words here."),
            1);
  // "Go now." counts three hits, including the one inside "We said Go now.". Sentences with one
  // hit stay out because min_hits is 2.
  EXPECT_EQ(Occurrences(*chunks_.chunks_list), (std::vector<std::string>{"Go now.: 4/3"}));
  chunks_.include_unterminated_sentences = true;
  chunks_.min_hits = 1;
  // The return value counts only the entries this call added. The unterminated "Last one here" is
  // one of the two.
  EXPECT_EQ(chunks_.AddedToRepeatedSentencesInTxt(5, u"First one here.\r\nLast one here"), 2);
}

TEST_F(RepeatedSentencesTest, CountsMatchADirectSearch) {
  const std::vector<std::u16string> pool = {u"Aa bb.", u"Aa bb cc.", u"Bb aa.", u"Cc aa bb.",
                                            u"Aa.",    u"Dd dd dd.", u"Bb bb."};
  std::mt19937 rng(11);
  std::u16string text;
  for (int i = 0; i < 3000; ++i) {
    text += pool[rng() % pool.size()];
    // About one join in five is a line break, so the sentences come split across many paragraphs.
    text += rng() % 5 == 0 ? u"\r\n" : u" ";
  }
  // With a minimum length of 1, short sentences such as "Aa." are counted too.
  chunks_.min_sentence_length = 1;
  chunks_.processing = true;
  chunks_.AddedToRepeatedSentencesInTxt(0, text);
  ASSERT_GT(chunks_.chunks_list->Count(), 3);
  for (int32_t i = 0; i < chunks_.chunks_list->Count(); ++i) {
    const std::u16string& sentence = chunks_.chunks_list->Strings(i);
    int32_t direct = 0;
    for (size_t at = text.find(sentence); at != std::u16string::npos;
         at = text.find(sentence, at + 1))
      ++direct;
    // All the text belongs to file 0, so pair 0 holds the sentence's total, which must equal the
    // overlapping substring count.
    EXPECT_EQ(chunks_.chunks_list->GetAListOfOccurrences(i)->GetADouble(0).long1, direct)
        << U8(sentence);
  }
}

TEST_F(RepeatedSentencesTest, StopEndsAtTheNextParagraph) {
  // The hook is called during processing, so Stop takes effect at the first yield.
  Mykpsmall::AYieldProcessProc = [this] { chunks_.Stop(); };
  Load("three.txt", "One is here. Two is here.\r\nThree is here.\r\nFour is here.\r\n");
  chunks_.AddToRepeatedSentencesInTxt(0, 1);
  EXPECT_EQ(chunks_.chunks_list->Count(), 2);  // the first paragraph only
  Mykpsmall::AYieldProcessProc = nullptr;
  // The call sets processing again. The first paragraph's sentences only gain hits, and "Three"
  // and "Four" bring the count to 4.
  chunks_.AddToRepeatedSentencesInTxt(0, 1);  // processing again
  EXPECT_EQ(chunks_.chunks_list->Count(), 4);
}

TEST_F(RepeatedSentencesTest, MissingListsRaise) {
  // With chunks_list gone, both entry points throw Platform::Exception. The messages differ, and
  // FAIL runs only if nothing is thrown.
  chunks_.chunks_list.reset();
  try {
    chunks_.AddedToRepeatedSentencesInTxt(0, u"A b c.");
    FAIL();
  } catch (const Platform::Exception& e) {
    EXPECT_EQ(e.Message(), u"chunks_list not assigned");
  }
  try {
    chunks_.AddToRepeatedSentencesInTxt(0, 1);
    FAIL();
  } catch (const Platform::Exception& e) {
    EXPECT_EQ(e.Message(), u"list not assigned");
  }
}

}  // namespace
}  // namespace My_string_functions
