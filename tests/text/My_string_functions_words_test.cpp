// Word counts, boundaries, word and n-gram lists, similarity and capitals.
#include "text/My_string_functions_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Text_test_support.h"

namespace My_string_functions {
namespace {

using My_types::myLeftBounded;
using My_types::myRightBounded;
using My_types::TMySearchFlags;
using text_test::StringsAndCounts;
using text_test::U;
using text_test::U8;

// Each case pairs a text with its expected count: an apostrophe or full stop splits a word, so
// "don't" and "3.5" give 2, digits join the letters around them, so "a1b2" is one word, and
// punctuation alone gives 0. Combining marks and surrogate pairs stay inside their word.
TEST(WordCountTest, CountsWordsWithTheirMarks) {
  struct Case {
    std::string s;
    int32_t words;
  };
  const std::vector<Case> cases = {
      {"", 0},           {"one two  three", 3},
      {"don't", 2},      {"a1b2 c", 2},
      {"3.5", 2},        {"-- ..", 0},
      {"नमस्ते दुनिया", 2},                                 // vowel signs and virama stay
      {"שָׁלוֹם", 1},       {"\U00010400\U00010428 x", 2},  // letters beyond U+FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(BasicWordCount(U(c.s)), c.words) << c.s;
}

// Positions are one-based. A match is whole only when the units just before l and just at r are
// not part of a word. So "cat" at 1..4 in "cats" fails on the trailing s, and in "scat" at 2..5 it
// fails on the leading s.
TEST(WordBoundaryTest, WholeWords) {
  struct Case {
    std::string s;
    int32_t l;  // first position of the match
    int32_t r;  // just after it
    bool whole;
  };
  const std::vector<Case> cases = {
      {"cats", 1, 4, false},        {"cat", 1, 4, true},
      {"a cat b", 3, 6, true},      {"a,cat;b", 3, 6, true},
      {"scat", 2, 5, false},        {"नमस्ते", 1, 4, false},  // a virama follows: the word goes on
      {"x\U00010400", 1, 2, false},                         // a letter beyond U+FFFF follows
      {"\U00010400x", 3, 4, false},                         // and precedes
      {"cat", 0, 9, true},                                  // positions outside the text are bounds
  };
  for (const Case& c : cases) {
    const std::u16string s = U(c.s);
    EXPECT_EQ(IsWholeWord(s, c.l, c.r), c.whole) << c.s;
    // BoundedWholeWord takes the inclusive last position, so each case passes r - 1 and must agree
    // with IsWholeWord.
    EXPECT_EQ(BoundedWholeWord(s, c.l, c.r - 1), c.whole) << c.s;
  }
  // The one-sided checks agree with the cases above. The start of the text bounds "cat" on the
  // left, and a space bounds it in "a cat". The trailing s of "cats" leaves it unbounded on the
  // right.
  EXPECT_TRUE(IsBoundedOnLeft(u"cat", 1));
  EXPECT_FALSE(IsBoundedOnRight(u"cats", 4));
  EXPECT_TRUE(BoundedAtLeft(u"a cat", 3, 5));
  EXPECT_FALSE(BoundedAtRight(u"cats", 1, 3));
}

// The first argument picks the nth whole-word hit, counted from 1, and the result is its one-based
// position or 0. In "CONCAT CAT" the CAT inside CONCAT is skipped, giving 8. A count of -4 acts as
// the first hit, and an empty pattern finds nothing.
TEST(WordSearchTest, WholeWordAndBoundedPositions) {
  EXPECT_EQ(WholeWordPositionOfXinUpcaseText(1, u"CAT", u"CONCAT CAT"), 8);
  EXPECT_EQ(WholeWordPositionOfXinUpcaseText(1, u"CAT", u"CATS"), 0);
  EXPECT_EQ(WholeWordPositionOfXinUpcaseText(2, u"CAT", u"CAT CAT CAT"), 5);
  EXPECT_EQ(WholeWordPositionOfXinUpcaseText(-4, u"CAT", u"CAT"), 1);
  EXPECT_EQ(WholeWordPositionOfXinUpcaseText(1, u"", u"CAT"), 0);

  // PosWordFoundIn gives a one-based position but -1, not 0, when nothing is found. Without flags
  // it is a plain substring search. With myLeftBounded the hit must start a word, so "banana"
  // alone has none.
  const TMySearchFlags none;
  const TMySearchFlags left{myLeftBounded};
  const TMySearchFlags right{myRightBounded};
  EXPECT_EQ(PosWordFoundIn(u"ana", u"banana", none), 2);
  EXPECT_EQ(PosWordFoundIn(u"ana", u"banana", left), -1);
  EXPECT_EQ(PosWordFoundIn(u"ana", u"ana banana", left), 1);
  EXPECT_EQ(PosWordFoundIn(u"", u"banana", none), -1);
  EXPECT_EQ(PosWordFoundIn(u"a", u"", none), -1);

  // Copies the list's values into a vector so that EXPECT_EQ can compare them directly.
  auto values = [](const Useful_classes::TVTLongintList& list) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list.GetAValue(i));
    return out;
  };
  // Right-bounded, only the hit at 4 ends at a word's edge, here the text's end. An empty pattern
  // still yields a list, only an empty one.
  EXPECT_EQ(values(*PositionsWordFoundIn(u"ana", u"banana", none)),
            (std::vector<int32_t>{2, 4}));  // overlapping hits count
  EXPECT_EQ(values(*PositionsWordFoundIn(u"ana", u"banana", right)), (std::vector<int32_t>{4}));
  EXPECT_EQ(PositionsWordFoundIn(u"", u"banana", none)->Count(), 0);
}

// The second argument is the shortest word kept; the third chooses frequency order over code-unit
// order. Unsorted by frequency, capitals come before small letters and each case form is its own
// entry.
TEST(WordListTest, ExactWordsInCodeUnitOrder) {
  auto list = SimpleWordListOfTxt(u"the cat and The cat", 1, false);
  EXPECT_EQ(StringsAndCounts(*list),
            (std::vector<std::string>{"The=1", "and=1", "cat=2", "the=1"}));
  EXPECT_TRUE(list->Sorted());
  EXPECT_EQ(list->IndexOf(u"The"), 0);
  EXPECT_EQ(list->IndexOf(u"THE"), -1);  // look-ups are exact

  // By frequency, cat leads with 2 and the ties follow in code-unit order. The list then no longer
  // reports itself sorted.
  list = SimpleWordListOfTxt(u"the cat and The cat", 1, true);
  EXPECT_EQ(StringsAndCounts(*list),
            (std::vector<std::string>{"cat=2", "The=1", "and=1", "the=1"}));
  EXPECT_FALSE(list->Sorted());

  // A minimum of 4 drops every word of "the cat sat", and a minimum of 2 drops "a".
  EXPECT_EQ(SimpleWordListOfTxt(u"the cat sat", 4, false)->Count(), 0);
  EXPECT_EQ(StringsAndCounts(*SimpleWordListOfTxt(u"a bb ccc bb", 2, false)),
            (std::vector<std::string>{"bb=2", "ccc=1"}));
  EXPECT_EQ(StringsAndCounts(*SimpleWordListOfTxt(U("नमस्ते, नमस्ते!"), 1, false)),
            (std::vector<std::string>{"नमस्ते=2"}));
  EXPECT_EQ(StringsAndCounts(
                *SimpleWordListOfTxt(U("\U00010400\U00010428 \U00010400\U00010428"), 1, false)),
            (std::vector<std::string>{"\U00010400\U00010428=2"}));
  // Code-unit order puts a surrogate pair (D801 DC00) before U+FF21.
  EXPECT_EQ(StringsAndCounts(*SimpleWordListOfTxt(U("\uff21 \U00010400"), 1, false)),
            (std::vector<std::string>{"\U00010400=1", "\uff21=1"}));
  EXPECT_EQ(SimpleWordListOfTxt(u"", 1, false)->Count(), 0);
}

// Add on the sorted list returns the insertion index: Zed goes between The and and, since Z is
// below a. Adding an existing word returns its index, 3 after Zed's insertion, without raising its
// count.
TEST(WordListTest, ListsStayExactAndResortByFrequency) {
  auto list = SimpleWordListOfTxt(u"the cat and The cat", 1, false);
  EXPECT_EQ(list->Add(u"Zed"), 1);  // exact order: capitals before small letters
  EXPECT_EQ(list->Add(u"cat"), 3);  // already there
  // The list is marked unsorted before re-sorting by descending frequency. The ties keep code-unit
  // order, and Zed, never counted, comes last with 0.
  list->SetSorted(false);
  list->CustomSort(Useful_classes::StringListCompareDescFreq);
  EXPECT_EQ(StringsAndCounts(*list),
            (std::vector<std::string>{"cat=2", "The=1", "and=1", "the=1", "Zed=0"}));
}

// A named n-gram case: the text, the n, the longest span still taken as a tag, and the expected
// "gram=count" strings in code-unit order.
struct NGramCase {
  const char* name;
  std::string text;
  int32_t n;
  int32_t max_tag_length;
  std::vector<std::string> grams;
};

// Prints only the name, so a failing case is reported by its name rather than by its fields.
void PrintTo(const NGramCase& c, std::ostream* os) { *os << c.name; }

class NGramTest : public testing::TestWithParam<NGramCase> {};

TEST_P(NGramTest, Sequences) {
  const NGramCase& c = GetParam();
  const auto list = SimpleNGramListOfTxt(U(c.text), c.n, c.max_tag_length, false, nullptr);
  EXPECT_EQ(StringsAndCounts(*list), c.grams);
}

// The window of n words slides over commas, hyphens, symbols, soft hyphens, line breaks and runs
// of blanks. A full stop, a spaced exclamation mark or a closing quote starts it afresh, while an
// opening quote does not. With a tag length of 0, the letters inside angle brackets count as
// words, and an n of zero or less gives no grams.
INSTANTIATE_TEST_SUITE_P(
    Windows, NGramTest,
    testing::Values(
        NGramCase{"sentence",
                  "the cat sat on the mat.",
                  2,
                  100,
                  {"cat sat=1", "on the=1", "sat on=1", "the cat=1", "the mat=1"}},
        NGramCase{"full_stop_resets", "the cat. sat on", 2, 100, {"sat on=1", "the cat=1"}},
        NGramCase{"comma_slides", "the cat, sat", 2, 100, {"cat sat=1", "the cat=1"}},
        NGramCase{"hyphen_slides", "vas-tu bien", 2, 100, {"tu bien=1", "vas tu=1"}},
        NGramCase{"line_break", "the\r\ncat", 2, 100, {"the cat=1"}},
        NGramCase{"runs_of_spaces", "a  b \t c", 2, 100, {"a b=1", "b c=1"}},
        NGramCase{"tab", "a\tb", 2, 100, {"a b=1"}},
        NGramCase{"symbol", "a+b c", 2, 100, {"a b=1", "b c=1"}},
        NGramCase{"soft_hyphen", "co\u00adop now", 2, 100, {"co op=1", "op now=1"}},
        NGramCase{"tags", "the<b>cat</b> sat", 2, 10, {"cat sat=1", "the cat=1"}},
        NGramCase{"long_tag", "x <yyyyyyyy z", 2, 3, {"x z=1"}},
        NGramCase{"tags_off", "x<b>y", 2, 0, {"b y=1", "x b=1"}},
        NGramCase{"marks", "नमस्ते दुनिया", 2, 100, {"नमस्ते दुनिया=1"}},
        NGramCase{"astral",
                  "\U00010400\U00010428 \U00010400\U00010428",
                  1,
                  100,
                  {"\U00010400\U00010428=2"}},
        NGramCase{"unigrams", "a b a", 1, 100, {"a=2", "b=1"}},
        NGramCase{"trigrams", "a b c d", 3, 100, {"a b c=1", "b c d=1"}},
        NGramCase{"n_zero", "a b a", 0, 100, {}}, NGramCase{"n_negative", "a b a", -1, 100, {}},
        NGramCase{
            "spaced_terminator", "Bonjour ! Comment vas-tu", 2, 100, {"Comment vas=1", "vas tu=1"}},
        NGramCase{"opening_quote",
                  "he said \"hello there\" ok",
                  2,
                  100,
                  {"he said=1", "hello there=1", "said hello=1"}},
        NGramCase{"numbers", "3 cats", 2, 100, {"3 cats=1"}},
        NGramCase{"repeats", "a b a b", 2, 100, {"a b=2", "b a=1"}},
        NGramCase{"empty", "", 2, 100, {}}),
    [](const testing::TestParamInfo<NGramCase>& info) { return std::string(info.param.name); });

// Percentages truncate: 2 * 100 / 11 gives 18 and 4 * 100 / 11 gives 36. Later repeats of a and b
// add no report.
TEST(NGramListTest, FrequencyOrderAndProgress) {
  std::vector<int32_t> reported;
  const auto list = SimpleNGramListOfTxt(u"a b a b a c", 1, 100, true,
                                         [&](int32_t percent) { reported.push_back(percent); });
  EXPECT_EQ(StringsAndCounts(*list), (std::vector<std::string>{"a=3", "b=2", "c=1"}));
  // New entries at the spaces after "a" (2 of 11) and "b" (4), and at the end.
  EXPECT_EQ(reported, (std::vector<int32_t>{18, 36, 100}));
}

TEST(BagOfWordsTest, FirstWordDifferingBeyondTolerance) {
  EXPECT_TRUE(BagOfWordsSimilar(u"the cat", u"the cat", 0, 1, 1).wd.empty());
  // Both words differ by 2 here, a with 3 against 1 and b with 1 against 3, which is more than the
  // tolerance of 1. B is reported with its counts in the first and then the second text.
  TFreqDifference d = BagOfWordsSimilar(u"a a a b", u"a b b b", 1, 1, 1);
  EXPECT_EQ(U8(d.wd), "B");  // the second list is walked on a tie, most frequent first
  EXPECT_EQ(d.first_text_freq, 1);
  EXPECT_EQ(d.second_text_freq, 3);
  // A tolerance of 2 lets a difference of 2 pass, and a fifth argument of 4 also leaves no word
  // reported.
  EXPECT_TRUE(BagOfWordsSimilar(u"a a a b", u"a b b b", 2, 1, 1).wd.empty());
  EXPECT_TRUE(BagOfWordsSimilar(u"a a a b", u"a b b b", 1, 1, 4).wd.empty());
  d = BagOfWordsSimilar(u"Cat cat", u"CAT", 0, 1, 1);  // case is folded
  EXPECT_EQ(U8(d.wd), "CAT");
  EXPECT_EQ(d.first_text_freq, 2);
  EXPECT_EQ(d.second_text_freq, 1);
  d = BagOfWordsSimilar(u"x y z w", u"x", 0, 1, 1);  // the first has more words
  // The word reported comes from the first text, counted once there and absent from the second.
  EXPECT_EQ(d.first_text_freq, 1);
  EXPECT_EQ(d.second_text_freq, 0);
  EXPECT_TRUE(BagOfWordsSimilar(u"ab ab", u"ab cd", 0, 3, 1).wd.empty());  // too short
}

// Writes both texts to files in a temporary folder and compares them with angle brackets as tag
// delimiters. The word reported as different comes back in different_.
class NearDuplicateTest : public text_test::TempFolderTest {
 protected:
  Basic_types::TTypeAndTokenRec Compare(const std::string& a, const std::string& b,
                                        int32_t threshold) {
    Write(PathOf("a.txt"), a);
    Write(PathOf("b.txt"), b);
    return TypeAndTokenDifferences2Files(PathOf("a.txt"), PathOf("b.txt"), u'<', u'>', threshold,
                                         10, different_);
  }
  // Shared by every case in the loop. The empty string expected after a "hat" case shows that each
  // call sets it afresh.
  std::u16string different_;
};

// The types and tokens fields are 0 for texts equal once tags are dropped, and -1 when they differ
// beyond the threshold. The mat/hat pair is over a threshold of 20 yet under 30, where 2 types and
// 2 tokens differ, and "hat" is named either way.
TEST_F(NearDuplicateTest, TypesAndTokens) {
  struct Case {
    std::string a;
    std::string b;
    int32_t threshold;
    int32_t types;
    int32_t tokens;
    std::string different;
  };
  const std::vector<Case> cases = {
      {"same text", "same text", 0, 0, 0, ""},
      {"<b>a</b> b", "a b", 5, 0, 0, ""},  // identical once tags are gone
      {"a b", "a c", 0, -1, -1, ""},
      {"a", "a b c d e f g h", 10, -1, -1, ""},  // lengths too far apart
      {"the cat sat on the mat", "the cat sat on the hat", 20, -1, -1, "hat"},
      {"the cat sat on the mat", "the cat sat on the hat", 30, 2, 2, "hat"},
      {"!!", "??", 50, 0, 0, ""},  // no words at all: no division by zero
  };
  for (const Case& c : cases) {
    const Basic_types::TTypeAndTokenRec r = Compare(c.a, c.b, c.threshold);
    EXPECT_EQ(r.types, c.types) << c.a << " / " << c.b;
    EXPECT_EQ(r.tokens, c.tokens) << c.a << " / " << c.b;
    EXPECT_EQ(U8(different_), c.different) << c.a << " / " << c.b;
  }
}

// The first unit must be a capital letter, so a leading digit or an empty text gives false; a
// capital beyond U+FFFF counts. NextWordCapitalised skips blanks and punctuation from the given
// position, and gives false when no word follows or the position lies past the end.
TEST(CapitalsTest, FirstLettersAndTitleCase) {
  EXPECT_TRUE(FirstLetterIsCapitalised(u"Abc"));
  EXPECT_FALSE(FirstLetterIsCapitalised(u"abc"));
  EXPECT_FALSE(FirstLetterIsCapitalised(u""));
  EXPECT_FALSE(FirstLetterIsCapitalised(u"1A"));
  EXPECT_TRUE(FirstLetterIsCapitalised(U("\U00010400x")));
  EXPECT_TRUE(NextWordCapitalised(u"  ..Hello", 1));
  EXPECT_FALSE(NextWordCapitalised(u"  hello", 1));
  EXPECT_FALSE(NextWordCapitalised(u"...", 1));
  EXPECT_FALSE(NextWordCapitalised(u"ab", 5));

  // With each_word false, only the first letter is capitalised and the rest is lowered. With it
  // true, an apostrophe, hyphen or underscore starts a new capital, while a digit or a brace does
  // not.
  struct Case {
    std::string s;
    bool each_word;
    std::string title;
  };
  const std::vector<Case> cases = {
      {"o'neil-smith", true, "O'Neil-Smith"},
      {"ABC DEF", false, "Abc def"},
      {"ABC DEF", true, "Abc Def"},
      {"hello world2go", true, "Hello World2go"},
      {"élan vital", true, "Élan Vital"},
      {"x_y a{b", true, "X_Y A{b"},
      {"\u01c6ungla", false, "\u01c5ungla"},  // a digraph takes its title form
      {"\U00010428x \U00010428y", true, "\U00010400x \U00010400y"},
      {"", true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(TitleCase(U(c.s), c.each_word)), c.title) << c.s;
}

}  // namespace
}  // namespace My_string_functions
