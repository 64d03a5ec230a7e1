// Sentence ends and starts, and paragraphs cut into sentences.
#include "text/My_string_functions_sentences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Text_test_support.h"
#include "platform/Bidi_types.h"
#include "platform/Character_types.h"
#include "text/Sentence_terminators.h"

namespace My_string_functions {
namespace {

using text_test::Strings;
using text_test::U;

// This language code is passed to SentencesFromParagraph. The span variant takes no language.
constexpr uint32_t kEnglishUS = 0x0409;

struct SplitCase {
  const char* name;
  std::string paragraph;
  // Longest text from "<" to ">" that still counts as a tag. At 0, tags are not recognised at all.
  int32_t max_tag_length;
  std::vector<std::string> sentences;
};

// Lets gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitByRulesTest : public testing::TestWithParam<SplitCase> {};

// The sentences that spans of the paragraph stand for, as UTF-8.
std::vector<std::string> SpannedStrings(const std::u16string& paragraph,
                                        const std::vector<TTextSpan>& spans) {
  std::vector<std::string> out;
  for (const TTextSpan& span : spans) {
    // Each span must lie within the paragraph before substr is taken. Offsets and lengths count
    // UTF-16 units from 0.
    EXPECT_LE(span.offset + span.length, paragraph.size());
    out.push_back(text_test::U8(paragraph.substr(span.offset, span.length)));
  }
  return out;
}

TEST_P(SplitByRulesTest, Splits) {
  const SplitCase& c = GetParam();
  // An empty separator selects rule-based splitting.
  const auto list = SentencesFromParagraph(U(c.paragraph), u"", kEnglishUS, c.max_tag_length);
  EXPECT_EQ(Strings(*list), c.sentences);
  const std::u16string paragraph = U(c.paragraph);
  // The span variant must cut exactly where the list variant does.
  EXPECT_EQ(SpannedStrings(paragraph, SentenceSpansFromParagraph(paragraph, u"", c.max_tag_length)),
            c.sentences)
      << "as spans";
}

// Test names come from the name field, so each one must be unique and hold only letters, digits
// and underscores. In stray_then_tag with a limit of 20, the first "<" reaches its ">" only after
// 24 characters, so it counts as text. The "<img src=A.PNG>" that follows is 15 characters long
// and counts as a tag. In tags_off and tag_too_long, that same tag is not recognised, so its full
// stop ends a sentence.
INSTANTIATE_TEST_SUITE_P(
    Languages, SplitByRulesTest,
    testing::Values(
        // English: abbreviations before lower case, numbers, brackets and
        // quotes closing a sentence, runs of terminators.
        SplitCase{"abbreviation", "Dr. smith came. He left.", 100, {"Dr. smith came.", "He left."}},
        SplitCase{"decimal", "It cost 3.5 dollars. Next", 100, {"It cost 3.5 dollars.", "Next"}},
        SplitCase{"bracket", "He left (at once.) Then", 100, {"He left (at once.)", "Then"}},
        SplitCase{"quote",
                  "She said \"Stop!\" Then she ran.",
                  100,
                  {"She said \"Stop!\"", "Then she ran."}},
        SplitCase{"eg", "See e.g. the list. Go", 100, {"See e.g. the list.", "Go"}},
        SplitCase{"ellipsis", "Wait... What? Yes!", 100, {"Wait...", "What?", "Yes!"}},
        SplitCase{
            "version", "Version 2.0 is out! Get it.", 100, {"Version 2.0 is out!", "Get it."}},
        SplitCase{"short_tail", "Go. A", 100, {"Go.", "A"}},
        SplitCase{"section_sign", "See \u00a7 Next", 100, {"See \u00a7 Next"}},
        SplitCase{"pilcrow", "Notes \u00b6 New", 100, {"Notes \u00b6 New"}},
        // Tags: a full stop inside a tag never ends a sentence; a tag
        // after the terminator stays with the sentence.
        SplitCase{"in_tag",
                  "Look <img src=A.PNG> here. Then",
                  100,
                  {"Look <img src=A.PNG> here.", "Then"}},
        SplitCase{"in_quoted_tag",
                  "Open <a href=\"INDEX.HTM\">it</a> now. Then",
                  100,
                  {"Open <a href=\"INDEX.HTM\">it</a> now.", "Then"}},
        SplitCase{"tags_off",
                  "Look <img src=A.PNG> here. Then",
                  0,
                  {"Look <img src=A.", "PNG> here.", "Then"}},
        SplitCase{"tag_too_long",
                  "Look <img src=A.PNG> here. Then",
                  5,
                  {"Look <img src=A.", "PNG> here.", "Then"}},
        // A "<" without a near ">" is text; the "<" after it may open a tag.
        SplitCase{"stray_then_tag",
                  "a <bbbbbbbb<img src=A.PNG> c. D",
                  20,
                  {"a <bbbbbbbb<img src=A.PNG> c.", "D"}},
        SplitCase{"tag_after_end", "He left.<br>Then", 100, {"He left.<br>", "Then"}},
        // German.
        SplitCase{"de_abbreviation",
                  "Das ist gut, d.h. richtig. Ende",
                  100,
                  {"Das ist gut, d.h. richtig.", "Ende"}},
        SplitCase{"de_quotes",
                  "Er sagte: \u201eKomm mit!\u201c und ging. Danach war es still.",
                  100,
                  {"Er sagte: \u201eKomm mit!\u201c und ging.", "Danach war es still."}},
        SplitCase{"de_number",
                  "Es kostet 3,50 Euro. Dann gehen wir.",
                  100,
                  {"Es kostet 3,50 Euro.", "Dann gehen wir."}},
        // French: closing guillemets after a space stay with the sentence.
        SplitCase{"fr_guillemets",
                  "« Viens ! » Elle est partie. Il pleut.",
                  100,
                  {"« Viens ! »", "Elle est partie.", "Il pleut."}},
        SplitCase{"fr_incise",
                  "« Bonjour ! » dit-il. Puis il partit.",
                  100,
                  {"« Bonjour ! » dit-il.", "Puis il partit."}},
        // German, Danish, Swedish and Finnish open quotations with a closing
        // mark glued to the next word: it starts the next sentence.
        SplitCase{"de_guillemets_open",
                  "Er ging. »Komm«, sagte sie.",
                  100,
                  {"Er ging.", "»Komm«, sagte sie."}},
        SplitCase{
            "sv_quote_open", "Han gick. ”Kom”, sa hon.", 100, {"Han gick.", "”Kom”, sa hon."}},
        SplitCase{"sv_quote_closes_at_end", "Han sa: ”Kom!” ”", 100, {"Han sa: ”Kom!” ”"}},
        // Spanish: inverted marks open, never close.
        SplitCase{"es_marks",
                  "¿Vienes? ¡Claro que sí! Vamos.",
                  100,
                  {"¿Vienes?", "¡Claro que sí!", "Vamos."}},
        SplitCase{"es_dialogue",
                  "¿Qué hora es? —preguntó ella. Son las tres.",
                  100,
                  {"¿Qué hora es? —preguntó ella.", "Son las tres."}},
        // Russian.
        SplitCase{"ru_quote",
                  "Он сказал: «Привет!» — и ушёл. Потом стало тихо.",
                  100,
                  {"Он сказал: «Привет!» — и ушёл.", "Потом стало тихо."}},
        SplitCase{"ru_number", "Цена 3.5 рубля. Дёшево.", 100, {"Цена 3.5 рубля.", "Дёшево."}},
        // Greek: the Greek question mark is not a terminator.
        SplitCase{"el_stops",
                  "Η Αθήνα είναι μεγάλη. Η Θεσσαλονίκη επίσης.",
                  100,
                  {"Η Αθήνα είναι μεγάλη.", "Η Θεσσαλονίκη επίσης."}},
        SplitCase{"el_question", "Τι κάνεις\u037e Καλά.", 100, {"Τι κάνεις\u037e Καλά."}},
        // Arabic, Urdu and Hebrew.
        SplitCase{"ar",
                  "ذهب الولد إلى المدرسة. هل أنت بخير؟ نعم، أنا بخير.",
                  100,
                  {"ذهب الولد إلى المدرسة.", "هل أنت بخير؟", "نعم، أنا بخير."}},
        SplitCase{"ar_comma", "أولا، ثانيا", 100, {"أولا، ثانيا"}},
        SplitCase{"ur", "یہ کتاب ہے۔ وہ قلم ہے۔", 100, {"یہ کتاب ہے۔", "وہ قلم ہے۔"}},
        SplitCase{"he", "שלום עולם. מה שלומך? טוב.", 100, {"שלום עולם.", "מה שלומך?", "טוב."}},
        // Chinese: no spaces; closing quotes stay with their sentence.
        SplitCase{"zh",
                  "我很好。你呢？他说：“好的。”然后走了。",
                  100,
                  {"我很好。", "你呢？", "他说：“好的。”", "然后走了。"}},
        SplitCase{"zh_number", "价格是3.5元，很便宜。", 100, {"价格是3.5元，很便宜。"}},
        // Hindi: danda and double danda.
        SplitCase{"hi",
                  "मैं घर जा रहा हूँ। तुम कहाँ हो? ठीक है॥",
                  100,
                  {"मैं घर जा रहा हूँ।", "तुम कहाँ हो?", "ठीक है॥"}},
        // Letters beyond U+FFFF have their case (Deseret capital and small I).
        SplitCase{"astral_upper", "Go. \U00010400b", 100, {"Go.", "\U00010400b"}},
        SplitCase{"astral_lower", "Go. \U00010428b", 100, {"Go. \U00010428b"}},
        SplitCase{"empty", "", 100, {}}, SplitCase{"blank", " \t\r\n", 100, {}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

struct SeparatorCase {
  std::string paragraph;
  std::string separator;
  std::vector<std::string> pieces;
};

TEST(SplitBySeparatorTest, CutsTrimsAndKeepsTheRemainder) {
  // Empty and blank pieces are dropped: " " between two separators, and the nothing after a
  // trailing "--". Surrounding whitespace, including "\r\n", is trimmed.
  const std::vector<SeparatorCase> cases = {
      {"a||b|| ||c", "||", {"a", "b", "c"}},
      {"one--two--", "--", {"one", "two"}},
      {"x;y", ";", {"x", "y"}},
      {"\tpad ;\r\n", ";", {"pad"}},
      {"no separator here", "#", {"no separator here"}},
      // A separator is taken as given; the writing system plays no part.
      {"Dr. Who. Yes", "|", {"Dr. Who. Yes"}},
  };
  for (const SeparatorCase& c : cases) {
    // With a separator given, the language code plays no part in the cut.
    const auto list = SentencesFromParagraph(U(c.paragraph), U(c.separator), kEnglishUS, 100);
    EXPECT_EQ(Strings(*list), c.pieces) << c.paragraph;
    const std::u16string paragraph = U(c.paragraph);
    EXPECT_EQ(SpannedStrings(paragraph, SentenceSpansFromParagraph(paragraph, U(c.separator), 100)),
              c.pieces)
        << "as spans: " << c.paragraph;
  }
}

TEST(SplitByRulesTest, LongRunsOfFullStopsStayLinear) {
  const std::u16string dots(100000, u'.');
  // The capital "B" after 100000 full stops starts a new sentence, and the whole run of stops
  // stays with "A".
  auto list = SentencesFromParagraph(u"A" + dots + u" B", u"", kEnglishUS, 100);
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Strings(0), u"A" + dots);
  EXPECT_EQ(list->Strings(1), u"B");
  // A lower-case "b" after the run does not start a sentence, so everything stays as one sentence.
  list = SentencesFromParagraph(u"A" + dots + u" b", u"", kEnglishUS, 100);
  EXPECT_EQ(list->Count(), 1);
  // Many short sentences and many stray "<" with no ">" after them.
  std::u16string many;
  for (int i = 0; i < 20000; ++i) many += u"Go < on. ";
  // With a tag limit of 5, each "<" is about 180000 characters from the only ">" in "Ok>", so it
  // is text. The result is 20000 sentences plus the unterminated "Ok>".
  list = SentencesFromParagraph(many + u"Ok>", u"", kEnglishUS, 5);
  EXPECT_EQ(list->Count(), 20001);
  const std::vector<TTextSpan> spans = SentenceSpansFromParagraph(many + u"Ok>", u"", 5);
  ASSERT_EQ(spans.size(), 20001u);
  // Each "Go < on. " unit is 9 units long, so the second sentence starts at 9 and covers the 8
  // characters before the space.
  EXPECT_EQ(spans[1], (TTextSpan{9, 8}));  // "Go < on."
  // 20000 units times 9 gives offset 180000 for the final "Ok>".
  EXPECT_EQ(spans.back(), (TTextSpan{180000, 3}));
}

TEST(SentenceTerminatorsTest, TablesAndTest) {
  // Both tables must be in ascending order.
  EXPECT_TRUE(std::is_sorted(Sentence_terminators::other_sent_terminators.begin(),
                             Sentence_terminators::other_sent_terminators.end()));
  EXPECT_TRUE(std::is_sorted(Sentence_terminators::punct_not_ending_sent.begin(),
                             Sentence_terminators::punct_not_ending_sent.end()));
  for (char16_t c : {u'!', u'.', u'?', u'\u3002', u'\u0964', u'\u061f', u'\u06d4', u'\uff01',
                     u'\uff61', u'\u203c'})
    EXPECT_TRUE(IsPotentialSentenceTerminator(c)) << static_cast<int>(c);
  // The section sign, pilcrow, Arabic comma, ideographic comma, horizontal ellipsis and Greek
  // question mark are not terminators, which matches the section_sign, pilcrow, ar_comma and
  // el_question splits.
  for (char16_t c : {u'\0', u' ', u',', u'@', u'A', u'}', u'\u00a7', u'\u00b6', u'\u060c',
                     u'\u3001', u'\u2026', u'\u037e'})
    EXPECT_FALSE(IsPotentialSentenceTerminator(c)) << static_cast<int>(c);
}

TEST(EndOfSentenceTest, Positions) {
  struct Case {
    std::string s;
    int32_t start;
    int32_t end;
  };
  const std::vector<Case> cases = {
      {"abc", 1, 3},       {"...", 1, -1},          {"", 1, -1},
      {"abc", 4, -1},      {"Hi. There", 1, 3},     {"3.5 x", 1, 5},
      {"e.g. x", 1, 4},    {". . a. b", 1, 6},      {"Hi. There", 4, 9},
      {"Hi. There", 0, 3}, {"\U00010400. x", 1, 3},
  };
  // Positions are 1-based. For "Hi. There", the end from 1 is the stop at 3, and from 4 it is the
  // text's end at 9. A start of 0 acts like 1. Text without a letter, or a start past the end,
  // gives -1. A full stop between digits ("3.5") does not end the sentence. The surrogate pair in
  // the last case takes units 1 and 2, so its full stop is at 3.
  for (const Case& c : cases) EXPECT_EQ(EndOfSentence(c.start, U(c.s)), c.end) << c.s;
}

TEST(SentenceStartTest, LetterOrDigitAndCase) {
  // The two full stops and two spaces occupy 1 to 4, so "a" is at 5.
  EXPECT_EQ(FirstLetterOrDigitPosAfterSentenceEnd(u"..  ab", 1), 5);
  // With no letter or digit after 3, the result is the last position, 6.
  EXPECT_EQ(FirstLetterOrDigitPosAfterSentenceEnd(u"ab. ..", 3), 6);  // stops at the last
  // Out-of-range starts are clamped: -7 acts as 1 and 99 as the length, 2.
  EXPECT_EQ(FirstLetterOrDigitPosAfterSentenceEnd(u"ab", -7), 1);
  EXPECT_EQ(FirstLetterOrDigitPosAfterSentenceEnd(u"ab", 99), 2);
  EXPECT_EQ(FirstLetterOrDigitPosAfterSentenceEnd(u"", 1), 1);
  EXPECT_FALSE(FirstCharAfterSentenceEndUpperCase(u"abc", 1));
  EXPECT_TRUE(FirstCharAfterSentenceEndUpperCase(u"abc", 3));  // the last position
  EXPECT_TRUE(FirstCharAfterSentenceEndUpperCase(u"Abc", 1));
  // A digit counts as an upper-case start, and so does empty text.
  EXPECT_TRUE(FirstCharAfterSentenceEndUpperCase(u"1bc", 1));
  EXPECT_TRUE(FirstCharAfterSentenceEndUpperCase(u"", 1));
}

TEST(SentenceStartTest, FirstValidStart) {
  struct Case {
    std::string s;
    int32_t i;
    int32_t start;
  };
  const std::vector<Case> cases = {
      {"he went. She came.", 1, 10},
      {"He went.", 1, 1},
      {"1 went.", 1, 1},
      {"all lower. more lower", 1, 21},
      {"a.", 1, 2},  // no sentence end after the lower-case start: the length
      {"", 1, 1},
      {"", 5, 1},
      {"he went. She came.", -3, 10},
      {"he went. She came.", 500, 18},
      {"x. Ab", 2, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstValidStartOfSentence(U(c.s), c.i), c.start) << c.s;
}

TEST(SentencesExtractedTest, MinimumLengthsStartsAndTails) {
  struct Case {
    bool include_tail;
    int32_t min_length;
    std::string paragraph;
    std::vector<std::string> sentences;
  };
  const std::vector<Case> cases = {
      {false,
       3,
       "Hello world. this is lower. Next one here. tail",
       {"Hello world.", "Next one here."}},
      // The tail starts after the last sentence taken, never at the start.
      {true,
       3,
       "Hello world. this is lower. Next one here. tail",
       {"Hello world.", "Next one here.", "tail"}},
      {true, 3, "Hello world. tail", {"Hello world.", "tail"}},
      {true, 5, "Hello world. tail", {"Hello world."}},  // too short a tail
      {true, 3, "just lower text", {"just lower text"}},
      {true, 3, "Pending start. Here", {"Pending start.", "Here"}},
      {false, 2, "Pi is 3.14 today. Yes", {"Pi is 3.14 today."}},
      {false, 2, "Go. Run far away.", {"Go.", "Run far away."}},
      {false, 3, "Go. Run far away.", {"Go. Run far away."}},
      {false, 1, "你好。我很好。", {"你好。", "我很好。"}},
      {false, 2, "मैं घर जा रहा हूँ। तुम कहाँ हो?", {"मैं घर जा रहा हूँ।", "तुम कहाँ हो?"}},
      {false, 1, "", {}},
      {true, 0, "x", {"x"}},
  };
  for (const Case& c : cases) {
    const auto list = SentencesExtractedFromParagraph(c.include_tail, c.min_length, U(c.paragraph));
    EXPECT_EQ(Strings(*list), c.sentences) << c.paragraph << " tail " << c.include_tail;
  }
}

TEST(GetStringTypeExNT2000Test, TypesWideAndCodePageText) {
  using namespace Platform;
  const std::u16string wide = u"aA1 .\u3002";
  // One extra slot holds a marker value that shows whether anything is written past the count.
  std::vector<uint16_t> types(wide.size() + 1, 0xFFFF);
  ASSERT_TRUE(GetStringTypeExNT2000(true, kEnglishUS, CT_CTYPE1, wide.data(),
                                    static_cast<int32_t>(wide.size()), types.data()));
  for (size_t i = 0; i < wide.size(); ++i) EXPECT_EQ(types[i], CharType(wide[i])) << i;
  EXPECT_EQ(types[wide.size()], 0xFFFF);  // nothing written past the count
  // A count of -1 reads up to the terminating zero and also writes a type for that zero.
  ASSERT_TRUE(GetStringTypeExNT2000(true, kEnglishUS, CT_CTYPE1, wide.c_str(), -1, types.data()));
  EXPECT_EQ(types[wide.size()], C1_CNTRL | C1_DEFINED);  // the terminator is typed too

  // Greek code page 1253: 0xC1 is capital alpha, 0xE1 small alpha.
  const char greek[] = "\xC1\xE1";
  uint16_t greek_types[2] = {};
  // The false flag reads bytes in the code page of locale 0x0408 and gives the same types as the
  // matching UTF-16 letters.
  ASSERT_TRUE(GetStringTypeExNT2000(false, 0x0408, CT_CTYPE1, greek, 2, greek_types));
  EXPECT_EQ(greek_types[0], CharType(u'\u0391'));
  EXPECT_EQ(greek_types[1], CharType(u'\u03b1'));

  // Bidirectional classes and script types of UTF-16 text.
  const std::u16string mixed = u"a\u05D0 1";
  uint16_t classes[4] = {};
  // The CT_CTYPE2 classes come out per character: left-to-right letter, right-to-left Hebrew
  // letter, space and European digit.
  ASSERT_TRUE(GetStringTypeExNT2000(true, kEnglishUS, CT_CTYPE2, mixed.data(), 4, classes));
  EXPECT_EQ(classes[0], C2_LEFTTORIGHT);
  EXPECT_EQ(classes[1], C2_RIGHTTOLEFT);
  EXPECT_EQ(classes[2], C2_WHITESPACE);
  EXPECT_EQ(classes[3], C2_EUROPENUMBER);
  ASSERT_TRUE(GetStringTypeExNT2000(true, kEnglishUS, CT_CTYPE3, mixed.data(), 4, classes));
  EXPECT_TRUE(classes[1] & C3_ALPHA);

  uint16_t untouched = 0x1234;
  // Each failing call returns false and leaves the output unchanged: an unknown type value,
  // CT_CTYPE2 on code-page text, a count of 0 or -2, and a null source.
  EXPECT_FALSE(GetStringTypeExNT2000(true, kEnglishUS, 0x0008, wide.data(), 1, &untouched));
  EXPECT_FALSE(GetStringTypeExNT2000(false, kEnglishUS, CT_CTYPE2, greek, 1, &untouched));
  EXPECT_FALSE(GetStringTypeExNT2000(true, kEnglishUS, CT_CTYPE1, wide.data(), 0, &untouched));
  EXPECT_FALSE(GetStringTypeExNT2000(true, kEnglishUS, CT_CTYPE1, wide.data(), -2, &untouched));
  EXPECT_FALSE(GetStringTypeExNT2000(true, kEnglishUS, CT_CTYPE1, nullptr, 1, &untouched));
  EXPECT_EQ(untouched, 0x1234);
}

}  // namespace
}  // namespace My_string_functions
