// The fast word and sequence tables: the same words and counts as the
// Parts' SimpleWordListOfTxt where the two definitions of a word agree,
// folding, sequences within sentences, texts counted, order and minimums.
#include "text/Word_lists.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../support/Temp_folder.h"
#include "platform/Unicode_strings.h"
#include "text/My_string_functions_words.h"

namespace {

using Corpus_input::TCorpusOptions;
using Corpus_input::TInputFile;
using Word_lists::TListOptions;
using Word_lists::TWordList;

// The texts as files of a folder, in order.
std::vector<TInputFile> Files(const vt7_test::TempFolder& folder,
                              const std::vector<std::string>& texts) {
  std::vector<TInputFile> inputs;
  for (size_t i = 0; i < texts.size(); ++i) {
    TInputFile input;
    input.path = folder.Write("t" + std::to_string(i) + ".txt", texts[i]);
    input.name = Platform::FromUtf8(input.path);
    inputs.push_back(input);
  }
  return inputs;
}

std::unique_ptr<TWordList> ListOf(const std::vector<std::string>& texts,
                                  const TListOptions& options, int32_t jobs = 1) {
  vt7_test::TempFolder folder;
  TCorpusOptions corpus;
  corpus.jobs = jobs;
  corpus.lcid = options.lcid;
  std::vector<std::u16string> problems;
  Corpus_input::TProblemSink sink;
  sink.error = [&](const std::u16string& m) { problems.push_back(m); };
  auto list = Word_lists::WordListOf(Files(folder, texts), corpus, options, sink);
  EXPECT_TRUE(problems.empty());
  return list;
}

std::map<std::u16string, int64_t> Counts(const TWordList& list) {
  std::map<std::u16string, int64_t> counts;
  for (size_t row = 0; row < list.size(); ++row) counts[list.Text(row)] = list.Frequency(row);
  return counts;
}

TEST(WordLists, SameWordsAndCountsAsSimpleWordListOfTxt) {
  // Letters of several scripts and decimal digits, without combining marks
  // or other numbers, where both call a word a run of letters and digits.
  const std::string text =
      "The river rises in the hills; the River reaches the harbour after 3.5 km.\n"
      "Der Fluss fließt durch die Stadt, und die Brücke über den Fluss ist alt.\n"
      "Ο ποταμός ρέει στη θάλασσα. Η θάλασσα είναι γαλάζια, ο ποταμός όχι.\n"
      "Река течёт к морю; море большое, река маленькая. Year 1998, 1,000 pounds.\n"
      "河流 流入 大海。河流 很长。\n"
      "don't stop—won't stop: (stop) \"stop\" 2024-05-01 e-mail E-MAIL\n";
  TListOptions options;
  options.case_sensitive = true;
  const std::unique_ptr<TWordList> fast = ListOf({text}, options);
  const auto simple = My_string_functions::SimpleWordListOfTxt(Platform::FromUtf8(text), 1, false);
  std::map<std::u16string, int64_t> expected;
  int64_t tokens = 0;
  for (int32_t i = 0; i < simple->Count(); ++i) {
    expected[simple->Strings(i)] = simple->ObjectAsInteger(i);
    tokens += simple->ObjectAsInteger(i);
  }
  ASSERT_GT(expected.size(), 60u);
  EXPECT_EQ(Counts(*fast), expected);
  EXPECT_EQ(fast->tokens(), tokens);
  EXPECT_EQ(fast->types(), expected.size());
}

TEST(WordLists, FoldsCaseUnlessAskedAndCountsTexts) {
  TListOptions options;
  const auto list = ListOf({"The cat. the CAT", "a Cat", "dog"}, options);
  const auto counts = Counts(*list);
  EXPECT_EQ(counts.at(u"cat"), 3);
  EXPECT_EQ(counts.at(u"the"), 2);
  EXPECT_EQ(counts.count(u"The"), 0u);
  // By falling frequency, ties alphabetically.
  ASSERT_EQ(list->size(), 4u);
  EXPECT_EQ(list->Text(0), u"cat");
  EXPECT_EQ(list->Texts(0), 2);
  EXPECT_EQ(list->Text(1), u"the");
  EXPECT_EQ(list->Texts(1), 1);
  EXPECT_EQ(list->Text(2), u"a");
  // Turkish: I folds to dotless ı.
  options.lcid = 0x041F;
  EXPECT_EQ(Counts(*ListOf({"ISPARTA ısparta"}, options)).at(u"\u0131sparta"), 2);
}

TEST(WordLists, SequencesStayWithinSentences) {
  TListOptions options;
  options.n = 2;
  options.alphabetically = true;
  // No sequence runs from "sea" to "The"; a paragraph starts a sentence.
  const auto list = ListOf({"The river meets the sea. The sea is wide\n\nwide river"}, options);
  std::vector<std::u16string> rows;
  for (size_t row = 0; row < list->size(); ++row) rows.push_back(list->Text(row));
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"is wide", u"meets the", u"river meets", u"sea is",
                                               u"the river", u"the sea", u"wide river"}));
  EXPECT_EQ(list->tokens(), 8);
  EXPECT_EQ(Counts(*list).at(u"the sea"), 2);
}

TEST(WordLists, MinimumsAndLongWordsAndChunks) {
  TListOptions options;
  options.min_frequency = 2;
  options.min_length = 3;
  // Words beyond the sixteen units compared in place, and a text of many
  // chunks (read on a second thread) counted as one.
  const std::string longword(40, 'x');
  std::string big;
  for (int i = 0; i < 120000; ++i) big += "an " + longword + " sentence ends here. ";
  const auto list = ListOf({big, "an " + longword}, options, 2);
  const auto counts = Counts(*list);
  EXPECT_EQ(counts.at(Platform::FromUtf8(longword)), 120001);
  EXPECT_EQ(counts.at(u"here"), 120000);
  EXPECT_EQ(counts.count(u"an"), 0u);  // too short
  for (size_t row = 0; row < list->size(); ++row)
    if (list->Text(row) == Platform::FromUtf8(longword)) {
      EXPECT_EQ(list->Texts(row), 2);
    }
}

TEST(WordLists, CounterStartsAfreshAfterItsList) {
  Word_lists::TWordCounter counter{TListOptions{}};
  EXPECT_EQ(counter.List()->size(), 0u);
  EXPECT_EQ(counter.List()->tokens(), 0);
}

}  // namespace
