// The fast word and sequence tables: the same words and counts as the
// Parts' SimpleWordListOfTxt where the two definitions of a word agree,
// folding, sequences within sentences, texts counted, order and minimums.
#include "text/Word_lists.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../support/Temp_folder.h"
#include "platform/Case_mapping.h"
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

// Every row of two lists, with its counts and the totals.
void ExpectSameList(const TWordList& a, const TWordList& b) {
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(a.tokens(), b.tokens());
  EXPECT_EQ(a.types(), b.types());
  for (size_t row = 0; row < a.size(); ++row) {
    ASSERT_EQ(a.Text(row), b.Text(row)) << row;
    EXPECT_EQ(a.Frequency(row), b.Frequency(row)) << row;
    EXPECT_EQ(a.Texts(row), b.Texts(row)) << row;
  }
}

// Many texts sharing words unevenly, so that each thread's counter meets
// words and sequences the other also has, and some only it has.
std::vector<std::string> ManyTexts() {
  const std::vector<std::string> words = {"the",   "River", "river", "λόγος", "café",  "Straße",
                                          "ship",  "sea",   "and",   "of",    "3",     "blue",
                                          "green", "house", "water", "слово", "world", "time"};
  std::vector<std::string> texts;
  uint32_t seed = 7;
  for (int t = 0; t < 40; ++t) {
    std::string text;
    const int sentences = 1 + (t * 37) % 90;
    for (int sentence = 0; sentence < sentences; ++sentence) {
      for (int w = 0; w < 3 + sentence % 9; ++w) {
        seed = seed * 1103515245u + 12345u;
        text += words[(seed >> 16) % (words.size() - size_t(t % 5))] + " ";
      }
      text += t % 3 == 0 ? "word" + std::to_string(t) + ".\n\n" : "end. ";
    }
    texts.push_back(text);
  }
  return texts;
}

TEST(WordLists, TwoThreadsListWhatOneLists) {
  const std::vector<std::string> texts = ManyTexts();
  TListOptions alphabetical;
  alphabetical.alphabetically = true;
  TListOptions limited;
  limited.min_frequency = 3;
  limited.case_sensitive = true;
  for (size_t n : {1, 2, 3})
    for (TListOptions options : {TListOptions{}, alphabetical, limited}) {
      SCOPED_TRACE(n);
      options.n = n;
      const auto one = ListOf(texts, options, 1);
      ASSERT_GT(one->size(), 20u);
      ExpectSameList(*ListOf(texts, options, 2), *one);
      ExpectSameList(*ListOf(texts, options, 5), *one);
    }
}

// Whether the rows are in the order asked: by falling frequency, equal
// frequencies alphabetically; or alphabetically.
void ExpectInOrder(const TWordList& list, bool alphabetically) {
  for (size_t row = 1; row < list.size(); ++row) {
    const std::u16string before = list.Text(row - 1), text = list.Text(row);
    if (!alphabetically && list.Frequency(row - 1) != list.Frequency(row)) {
      ASSERT_GT(list.Frequency(row - 1), list.Frequency(row)) << row;
    } else {
      ASSERT_LT(before, text) << row;
    }
  }
}

TEST(WordLists, LongListsPutInOrderByTwoThreadsAsByOne) {
  // More distinct words than sixteen bits number, and more rows than are
  // sorted in one part, of uneven frequencies.
  std::string text;
  for (int i = 0; i < 70000; ++i) {
    const std::string word = "w" + std::to_string((i * 7919) % 70001);
    for (int k = 0; k <= i % 5; ++k) text += word + (k % 2 == 0 ? " a " : " b ");
    if (i % 11 == 0) text += ".\n";
  }
  for (size_t n : {1, 2, 3})
    for (bool alphabetically : {false, true}) {
      SCOPED_TRACE(testing::Message() << n << (alphabetically ? " alphabetically" : ""));
      TListOptions options;
      options.n = n;
      options.alphabetically = alphabetically;
      const auto one = ListOf({text, "w5 a w5"}, options);
      ASSERT_GT(one->size(), 70000u);
      ExpectInOrder(*one, alphabetically);
      options.jobs = 2;
      ExpectSameList(*ListOf({text, "w5 a w5"}, options), *one);
    }
}

TEST(WordLists, ThreadsReportTextsInCorpusOrder) {
  vt7_test::TempFolder folder;
  std::vector<TInputFile> inputs = Files(folder, {"one cat", "two cats", "three cats"});
  TInputFile page;  // read on the calling thread
  page.path = folder.Write("p.htm", "<p>one <b>dog</b></p>");
  page.name = Platform::FromUtf8(page.path);
  page.kind = Corpus_input::TTextKind::kHtml;
  inputs.insert(inputs.begin() + 1, page);
  TInputFile missing;
  missing.path = folder.Path("none.txt");
  missing.name = u"none.txt";
  inputs.insert(inputs.begin() + 3, missing);
  for (int32_t jobs : {1, 2, 3}) {
    SCOPED_TRACE(jobs);
    TCorpusOptions corpus;
    corpus.jobs = jobs;
    std::vector<std::u16string> events;
    Corpus_input::TProblemSink sink;
    sink.error = [&](const std::u16string& m) { events.push_back(u"error " + m.substr(0, 8)); };
    const auto around = [&](const TInputFile& input, const Corpus_reading::TTextReader&,
                            bool starting) {
      events.push_back((starting ? u"start " : u"end ") + input.name.substr(input.name.size() - 5));
    };
    int64_t read = 0;
    const auto list = Word_lists::WordListOf(inputs, corpus, TListOptions{}, sink, around, &read);
    EXPECT_EQ(read, 4);
    EXPECT_EQ(Counts(*list).at(u"one"), 2);
    EXPECT_EQ(Counts(*list).at(u"dog"), 1);
    EXPECT_EQ(events, (std::vector<std::u16string>{u"start 0.txt", u"end 0.txt", u"start p.htm",
                                                   u"end p.htm", u"start 1.txt", u"end 1.txt",
                                                   u"start e.txt", u"error none.txt", u"end e.txt",
                                                   u"start 2.txt", u"end 2.txt"}));
  }
}

TEST(WordLists, CountersOfDifferentTextsAddUp) {
  const std::vector<std::string> texts = ManyTexts();
  const std::vector<std::string> first(texts.begin(), texts.begin() + 3);
  const std::vector<std::string> rest(texts.begin() + 3, texts.end());
  for (size_t n : {1, 2}) {
    SCOPED_TRACE(n);
    TListOptions options;
    options.n = n;
    vt7_test::TempFolder folder;
    TCorpusOptions corpus;
    corpus.markers = n > 1;
    auto count = [&](Word_lists::TWordCounter& counter, const std::vector<TInputFile>& inputs) {
      Corpus_reading::ReadInputs(
          inputs, corpus, [&](const Corpus_reading::TTextChunk& c) { counter.Add(c); }, {}, {});
    };
    const std::vector<TInputFile> all = Files(folder, texts);
    Word_lists::TWordCounter whole(options), small(options), large(options);
    count(whole, all);
    count(small, {all.begin(), all.begin() + 3});
    count(large, {all.begin() + 3, all.end()});
    // The smaller one taking the larger's entries, and an empty one.
    Word_lists::TWordCounter empty(options);
    small.Absorb(large);
    small.Absorb(empty);
    ExpectSameList(*small.List(), *whole.List());
    EXPECT_EQ(large.List()->size(), 0u);
  }
}

// The plain list of the texts: each text's words as SimpleWordListOfTxt
// finds them, folded unit by unit unless case-sensitive, with their
// frequencies and the number of texts holding them.
std::map<std::u16string, std::pair<int64_t, int64_t>> PlainCounts(
    const std::vector<std::string>& texts, const TListOptions& options) {
  const Platform::CaseRules rules = Platform::CaseRulesForLcid(options.lcid);
  std::map<std::u16string, std::pair<int64_t, int64_t>> counts;
  for (const std::string& text : texts) {
    const auto simple =
        My_string_functions::SimpleWordListOfTxt(Platform::FromUtf8(text), 1, false);
    std::set<std::u16string> here;
    for (int32_t i = 0; i < simple->Count(); ++i) {
      std::u16string word = simple->Strings(i);
      if (!options.case_sensitive)
        for (char16_t& c : word) {
          const char32_t lower = Platform::ToLowerChar(c, rules);
          if ((c < 0xD800 || c > 0xDFFF) && lower <= 0xFFFF) c = char16_t(lower);
        }
      counts[word].first += simple->ObjectAsInteger(i);
      if (here.insert(word).second) ++counts[word].second;
    }
  }
  return counts;
}

TEST(WordLists, ShortAsciiWordsCountAsThePlainFoldingCountsThem) {
  // Words of up to sixteen ASCII units are kept apart from the others;
  // a word belongs to one or the other by its folded units, whether it is
  // read sixteen units at a time or unit by unit (near a text's end). The
  // texts end in sixteen spaces unless `spaced` is false.
  const std::string sixteen = "Abcdefghijklmnop", seventeen = sixteen + "Q";
  struct TCase {
    const char* name;
    std::vector<std::string> texts;
    bool case_sensitive;
    uint32_t lcid;
    bool spaced = true;
  };
  const std::vector<TCase> cases = {
      {"mixed case", {"The THE the tHe", "tHE cat CAT"}, false, 0x0409},
      {"case kept", {"The THE the tHe", "tHE cat CAT"}, true, 0x0409},
      {"sixteen and seventeen units",
       {sixteen + " " + seventeen + " ABCDEFGHIJKLMNOP abcdefghijklmnopq " + sixteen,
        "x " + seventeen + "Z"},
       false,
       0x0409},
      {"non-ASCII units beside ASCII ones",
       {"café CAFÉ cafe Straße STRASSE ǅemal ǆemal ā Ā aā abcdefghijklmnoé",
        "a語 A語 語a 한국어 a cafe caféé 河流 河流流 стол СТОЛ Γλώσσα"},
       false,
       0x0409},
      // The Kelvin sign folds to k: "\u212Aey" is the ASCII word "key".
      {"non-ASCII folding to ASCII", {"\u212Aey KEY key", "key", "\u212AEY"}, false, 0x0409},
      {"apostrophes, hyphens, numbers",
       {"don't DON'T e-mail E-MAIL 3.5 2024-05-01 o'clock", "Don T 05 01 mail"},
       false,
       0x0409},
      // Turkish folds I to dotless i: no ASCII word is folded as ASCII.
      {"Turkish", {"ISPARTA Isparta ısparta IIII iiii", "Kitap KITAP"}, false, 0x041F},
      // Short texts: their words end too near the text's end to be read
      // sixteen units at a time.
      {"words at a text's end", {"Ab", "aB", "x", "ABCDEFGHIJKLMNOPQRS"}, false, 0x0409, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TListOptions options;
    options.case_sensitive = c.case_sensitive;
    options.lcid = c.lcid;
    std::vector<std::string> texts = c.texts;
    if (c.spaced)
      for (std::string& text : texts) text += std::string(16, ' ');
    const auto expected = PlainCounts(texts, options);
    for (int32_t jobs : {1, 2}) {
      SCOPED_TRACE(jobs);
      const auto list = ListOf(texts, options, jobs);
      std::map<std::u16string, std::pair<int64_t, int64_t>> counts;
      for (size_t row = 0; row < list->size(); ++row)
        counts[list->Text(row)] = {list->Frequency(row), list->Texts(row)};
      EXPECT_EQ(counts, expected);
    }
  }
}

TEST(WordLists, WordsAreNumberedInTheOrderMetWhateverTheirKind) {
  // Short ASCII words, long ones and non-ASCII ones, met in turn: the
  // counted words come in that order, each once.
  vt7_test::TempFolder folder;
  const std::vector<TInputFile> inputs =
      Files(folder, {"Zebra ÉCOLE apple zebra averyveryverylongwordindeed école b ÉCOLE x",
                     "apple ß Averyveryverylongwordindeed new"});
  Word_lists::TWordCounter counter{TListOptions{}};
  Corpus_reading::ReadInputs(inputs, TCorpusOptions{},
                             [&](const Corpus_reading::TTextChunk& c) { counter.Add(c); }, {}, {});
  const Word_lists::TCountedList counted = counter.Counted();
  std::vector<std::u16string> words;
  for (uint32_t id = 0; id < counted.word_ends.size(); ++id) words.emplace_back(counted.Word(id));
  EXPECT_EQ(words, (std::vector<std::u16string>{u"zebra", u"\u00e9cole", u"apple",
                                                u"averyveryverylongwordindeed", u"b", u"x",
                                                u"\u00df", u"new"}));
  ASSERT_EQ(counted.keys.size(), words.size());
  for (uint32_t e = 0; e < counted.keys.size(); ++e) {
    const std::u16string_view word = counted.Word(counted.keys[e]);
    const int64_t frequency = word == u"b" || word == u"x" || word == u"\u00df" || word == u"new"
                                  ? 1
                              : word == u"\u00e9cole" ? 3
                                                      : 2;
    EXPECT_EQ(counted.frequencies[e], frequency) << Platform::ToUtf8(std::u16string(word));
    EXPECT_EQ(counted.texts[e], word == u"apple" || word == u"averyveryverylongwordindeed" ? 2 : 1);
  }
}

TEST(WordLists, CounterStartsAfreshAfterItsList) {
  Word_lists::TWordCounter counter{TListOptions{}};
  EXPECT_EQ(counter.List()->size(), 0u);
  EXPECT_EQ(counter.List()->tokens(), 0);
}

}  // namespace
