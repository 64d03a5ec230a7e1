// The sentences of colour-category conditions: every drop-down pattern, and
// the sentences filled for numerical, text and two-column categories.
#include <gtest/gtest.h>

#include <string>

#include "settings/Wdef_colour_categories.h"

namespace Wdef {
namespace {

using K = TColourCategSeeks;

// Walks every named condition kind, plus values cast from plain numbers, expecting each drop-down
// pattern with its placeholders still unfilled and an empty string for the spare kind and for the
// cast values.
TEST(ColourCategories, EveryDropdownPattern) {
  const std::pair<K, const char16_t*> cases[] = {
      {K::ccp_Ignore, u"ignore"},
      {K::ccp_FoundAnywhereIn, u"!X found anywhere in !C"},
      {K::ccp_FoundWithinNWordsOf, u"!X found in !C within 99999 words of !W"},
      {K::ccp_FoundWithinNWordsToLeftOf, u"!X found in !C within 99999 words left of !W"},
      {K::ccp_FoundWithinNWordsToRightOf, u"!X found in !C within 99999 words right of !W"},
      {K::ccp_EndsWith, u"!C ends with !X"},
      {K::ccp_StartsWith, u"!C starts with !X"},
      {K::ccp_WordLengthEquals, u"length of !C = !X"},
      {K::ccp_WordLengthGreaterThan, u"length of !C is above !X"},
      {K::ccp_WordLengthLessThan, u"length of !C is below !X"},
      {K::ccp_Equals, u"!C = !X"},
      {K::ccp_Between, u"!C is between !X and !Y"},
      {K::ccp_GreaterThan, u"!C is above !X"},
      {K::ccp_LessThan, u"!C is below !X"},
      {K::ccp_spare4, u""},
      {static_cast<K>(15), u""},
      {static_cast<K>(255), u""},
  };
  // Each row pairs a kind with its pattern; the next test shows how the placeholders fill, e.g. !X
  // becomes the low value "cat", !C becomes "Word column text", !W becomes "dog" and 99999 becomes
  // the distance 4.
  for (const auto& [how, pattern] : cases) {
    // The loop gives no other hint of which row failed, so the kind's number is put into every
    // failure message.
    SCOPED_TRACE(static_cast<int>(how));
    EXPECT_EQ(ConditionDropdownOption(how), pattern);
  }
}

// One row of the sentence test: the kind, the two flags passed straight through as numerical and
// two-column, the low value or search text, and the sentence expected back.
struct ArgumentCase {
  K how;
  bool numerical;
  bool two_columns;
  const char16_t* low;
  const char16_t* expected;
};

TEST(ColourCategories, SentencesForNumericalTextAndTwoColumnCategories) {
  const ArgumentCase cases[] = {
      {K::ccp_Between, true, false, u"5", u"Freq column value is between 5 and 10"},
      {K::ccp_GreaterThan, true, false, u"5", u"Freq column value is above 5"},
      {K::ccp_LessThan, true, false, u"5", u"Freq column value is below 5"},
      {K::ccp_Equals, true, false, u"5", u"Freq column value = 5"},
      {K::ccp_GreaterThan, false, false, u"m", u"Word column text follows m alphabetically"},
      {K::ccp_LessThan, false, false, u"m", u"Word column text before m alphabetically"},
      {K::ccp_StartsWith, false, false, u"un", u"Word column text starts with un"},
      {K::ccp_EndsWith, false, false, u"ing", u"Word column text ends with ing"},
      {K::ccp_FoundAnywhereIn, false, false, u"ab", u"ab found anywhere in Word column text"},
      {K::ccp_FoundWithinNWordsOf, false, false, u"cat",
       u"cat found in Word column text within 4 words of dog"},
      {K::ccp_FoundWithinNWordsToLeftOf, false, false, u"cat",
       u"cat found in Word column text within 4 words left of dog"},
      {K::ccp_FoundWithinNWordsToRightOf, false, false, u"cat",
       u"cat found in Word column text within 4 words right of dog"},
      {K::ccp_WordLengthGreaterThan, false, false, u"5", u"length of Word column text is above 5"},
      {K::ccp_WordLengthEquals, false, false, u"'7'", u"length of Word column text = 7"},
      {K::ccp_WordLengthLessThan, false, false, u"2.5", u"length of Word column text is below 2.5"},
      {K::ccp_WordLengthGreaterThan, false, false, u"five",
       u"length of Word column text is above ??"},
      {K::ccp_WordLengthEquals, false, false, u"''", u"length of Word column text = ??"},
      {K::ccp_WordLengthEquals, false, false, u"", u"length of Word column text = ??"},
      {K::ccp_WordLengthLessThan, false, false, u"'", u"length of Word column text is below ??"},
      {K::ccp_GreaterThan, true, true, u"", u"value of column Freq is above col 3 (Texts) value"},
      {K::ccp_LessThan, false, true, u"",
       u"value of column Freq before col 3 (Texts) value alphabetically"},
      {K::ccp_Equals, true, true, u"", u"value of column Freq = col 3 (Texts) value"},
      {K::ccp_Ignore, true, false, u"5", u"ignore"},
      {K::ccp_spare4, true, false, u"5", u""},
      {static_cast<K>(200), false, true, u"5", u""},
  };
  for (const ArgumentCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << static_cast<int>(c.how) << " " << c.numerical << " " << c.two_columns);
    // "Freq" heads numerical and two-column rows, "Word" the text rows, to match the expected
    // sentences.
    const std::u16string heading = c.numerical || c.two_columns ? u"Freq" : u"Word";
    EXPECT_EQ(ConditionArguments(c.how, heading, u"Texts", 3, c.low, u"10", u"dog", 4, c.numerical,
                                 c.two_columns),
              c.expected);
  }
}

// Percent signs in the heading and in the low value come back literally, so neither input is used
// as a format pattern.
TEST(ColourCategories, UserTextWithPercentSignsIsNotAPattern) {
  EXPECT_EQ(
      ConditionArguments(K::ccp_StartsWith, u"100%s", u"", 0, u"%d%%", u"", u"", 0, false, false),
      u"100%s column text starts with %d%%");
}

}  // namespace
}  // namespace Wdef
