/*
 * Tests the search-word parser used by the search engine, working from the typed text down to the
 * stored record. FlagsFromSW reads the asterisk, "==" and "~" markers off a word's ends into
 * flags. Parsed_SearchWord goes further: it turns wildcards, quoted symbols, escapes and tags into
 * single control units and fills the case copies. The tests also cover the helpers that parse
 * relies on: tag pairing, splitting a list of alternatives, symbol translation and retention, and
 * shell-style file masks. The last test checks the names the list-file types are reported with.
 */
#include "search/Search_parsing.h"

#include <gtest/gtest.h>

#include "search/Lemmastopmatchtypes.h"
#include "search/Useful_classes_search_flags.h"
#include "search/User_input_wildcard_parsing.h"
#include "search/Widemasks.h"

namespace Search_parsing {
namespace {

using My_types::myCaseIsSensitive;
using My_types::myLeftBounded;
using My_types::myRightBounded;
using My_types::mySW_To_Avoid;
using My_types::TMySearchFlags;
using Wdef::TIgnore_tag_type;
using Wdef::TSearch_word_format_rec;

// The flags a word gets when neither end holds an asterisk. A leading asterisk drops myLeftBounded
// and a trailing one drops myRightBounded, as "*ing" and "un*" below show.
const TMySearchFlags kBounded{myLeftBounded, myRightBounded};

// Tag kind 0 opens with '<' and closes with '>', and the other kinds stay at their defaults. With
// this table the parse turns "<b>" into U+0019 b U+0018.
TIgnore_tag_type AngleTags() {
  TIgnore_tag_type tags;
  tags[Wdef::tag_on][0] = u'<';
  tags[Wdef::tag_off][0] = u'>';
  return tags;
}

// Flags read from the text's own markers.
struct FlagsCase {
  // The text as typed. FlagsFromSW strips markers from it in place, so `stripped` is what should
  // remain afterwards.
  std::u16string typed;
  std::u16string stripped;
  TMySearchFlags flags;
};

class FlagsFromSWTest : public testing::TestWithParam<FlagsCase> {};

TEST_P(FlagsFromSWTest, StripsMarkers) {
  // The parameter is copied because FlagsFromSW rewrites its argument; both the returned flags and
  // the leftover text are checked.
  std::u16string text = GetParam().typed;
  EXPECT_EQ(Useful_classes::FlagsFromSW(text), GetParam().flags);
  EXPECT_EQ(text, GetParam().stripped);
}

// "~the" adds mySW_To_Avoid, and "====" counts as case marks that leave empty text, while "===" is
// too short and stays whole.
INSTANTIATE_TEST_SUITE_P(
    Markers, FlagsFromSWTest,
    testing::Values(FlagsCase{u"cat", u"cat", kBounded}, FlagsCase{u"", u"", kBounded},
                    FlagsCase{u"*ing", u"ing", {myRightBounded}},
                    FlagsCase{u"un*", u"un", {myLeftBounded}}, FlagsCase{u"*ab*", u"ab", {}},
                    FlagsCase{
                        u"==Bank==", u"Bank", {myLeftBounded, myRightBounded, myCaseIsSensitive}},
                    FlagsCase{u"~the", u"the", {myLeftBounded, myRightBounded, mySW_To_Avoid}},
                    // "==" needs four characters or more to be case marks.
                    FlagsCase{u"==x", u"==x", kBounded}, FlagsCase{u"==", u"==", kBounded},
                    FlagsCase{u"===", u"===", kBounded},
                    FlagsCase{u"====", u"", {myLeftBounded, myRightBounded, myCaseIsSensitive}},
                    // White space goes before the markers are read.
                    FlagsCase{u"un* ", u"un", {myLeftBounded}},
                    FlagsCase{u"\u00A0*ing\t", u"ing", {myRightBounded}},
                    // Every trailing asterisk goes: a word never ends with one.
                    FlagsCase{u"un**", u"un", {myLeftBounded}},
                    FlagsCase{u"*", u"", {myRightBounded}}, FlagsCase{u"**", u"", {}}));

// One alternative through the whole parse.
struct ParseCase {
  std::u16string typed;
  // The expected text after translation, for example '?' becomes U+001C, a lone '*' between spaces
  // becomes U+001A, and a '*' inside a word becomes U+001D.
  std::u16string search_text;
  TMySearchFlags flags;
  // Expected false only where nothing is translated: plain words, the empty text and the user's
  // own private-use characters.
  bool ambiguous;
  bool contains_a_tag = false;
};

class ParsedSearchWordTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParsedSearchWordTest, Parses) {
  TSearch_word_format_rec rec;
  // A nonzero start value, so the zero checked below shows the parse resets the count rather than
  // leaving the default.
  rec.hits_found = 7;  // cleared by the parse
  // The angle-bracket table makes '<' and '>' tag characters for this parse. Quoted "<" and ">"
  // stay literal and set no tag.
  Parsed_SearchWord(AngleTags(), GetParam().typed, rec);
  EXPECT_EQ(rec.typed_in_text, GetParam().typed);
  EXPECT_EQ(rec.search_text, GetParam().search_text);
  EXPECT_EQ(rec.flags, GetParam().flags);
  EXPECT_EQ(rec.ambiguous, GetParam().ambiguous);
  EXPECT_EQ(rec.contains_a_tag, GetParam().contains_a_tag);
  EXPECT_EQ(rec.hits_found, 0);
  EXPECT_FALSE(rec.has_file_based_context_word);
}

// "}}}" keeps its length: only its first unit becomes U+0015. A "/\" at the start becomes U+0010
// and one at the end becomes U+0013.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ParsedSearchWordTest,
    testing::Values(
        ParseCase{u"cat", u"cat", kBounded, false}, ParseCase{u"", u"", kBounded, false},
        ParseCase{u"*ing", u"ing", {myRightBounded}, true},
        ParseCase{u"un*", u"un", {myLeftBounded}, true},
        ParseCase{u"un* ", u"un", {myLeftBounded}, true},
        ParseCase{u"==Bank==", u"Bank", {myLeftBounded, myRightBounded, myCaseIsSensitive}, true},
        ParseCase{u"a * b", u"a \u001A b", kBounded, true},
        ParseCase{u"a * * b", u"a \u001A \u001A b", kBounded, true},
        ParseCase{u"a*b", u"a\u001Db", kBounded, true},
        ParseCase{u"c?t", u"c\u001Ct", kBounded, true},
        // Wildcard codes at either end are not white space: trimming keeps them.
        ParseCase{u"ca? ", u"ca\u001C", kBounded, true},
        ParseCase{u" ?at", u"\u001Cat", kBounded, true},
        ParseCase{u"^at", u"\u001Eat", kBounded, true},
        ParseCase{u"a # z", u"a \u001B z", kBounded, true},
        ParseCase{u"}}}", u"\u0015}}", kBounded, true},
        // Quoted symbols are literal.
        ParseCase{u"a\"*\"b", u"a*b", kBounded, true}, ParseCase{u"\"#\"1", u"#1", kBounded, true},
        ParseCase{u"\"==\"x\"==\"", u"==x==", kBounded, true},
        ParseCase{u"a\"}}}\"", u"a}}}", kBounded, true},
        // The line-break symbol at one end only.
        ParseCase{u"dog/\\", u"dog\u0013", kBounded, true},
        ParseCase{u"/\\dog", u"\u0010dog", kBounded, true},
        ParseCase{u"dog\"/\\\"", u"dog/\\", kBounded, true},
        // Escapes typed by the user.
        ParseCase{u"{CHR(65)}b", u"Ab", kBounded, true},
        // Tags.
        ParseCase{u"<b>", u"\u0019b\u0018", kBounded, true, true},
        ParseCase{u"<b", u"\u0019b", kBounded, true, false},
        ParseCase{u"\"<\"b\">\"", u"<b>", kBounded, true, false},
        // Private-use characters of the user's own survive.
        ParseCase{u"\uE000x\uE002", u"\uE000x\uE002", kBounded, false},
        ParseCase{u"\uE002\"*\"", u"\uE002*", kBounded, true},
        ParseCase{u"{CHR(57344)}", u"\uE000", kBounded, true},
        // An escape that leaves an asterisk code last moves it into the flags.
        ParseCase{u"un*{CHR(32)}", u"un", {myLeftBounded}, true}));

// The " context:=" clause is split off: the word after it goes to sw_context_needed, and only the
// text before it is searched.
TEST(ParsedSearchWordTest, ContextClause) {
  TSearch_word_format_rec rec;
  Parsed_SearchWord({}, u"word context:=bank", rec);
  EXPECT_EQ(rec.typed_in_text, u"word context:=bank");
  EXPECT_EQ(rec.sw_context_needed, u"bank");
  EXPECT_TRUE(rec.has_file_based_context_word);
  EXPECT_EQ(rec.search_text, u"word");
  EXPECT_TRUE(rec.ambiguous);
}

// The four copies keep the unchanged text's length, so offsets in one hold in all. For example,
// 'ß' stays one unit in the upper copy instead of growing to "SS".
TEST(ParsedSearchWordTest, CaseCopiesKeepLength) {
  TSearch_word_format_rec rec;
  Parsed_SearchWord({}, u"straße n?w", rec);
  EXPECT_EQ(rec.copies[Wdef::unchanged_copy], u"straße n\u001Cw");
  EXPECT_EQ(rec.copies[Wdef::upper_copy], u"STRAßE N\u001CW");
  EXPECT_EQ(rec.copies[Wdef::lower_copy], u"straße n\u001Cw");
  EXPECT_EQ(rec.copies[Wdef::title_copy], u"Straße n\u001Cw");
  // One space between the two words of "straße n?w".
  EXPECT_EQ(rec.spaces_in_sw, 1);
  // The title copy upper-cases a surrogate pair as a pair: U+10428 becomes U+10400.
  Parsed_SearchWord({}, u"\U00010428x", rec);  // Deseret: a pair in both cases
  EXPECT_EQ(rec.copies[Wdef::title_copy], u"\U00010400x");
  // A lone asterisk leaves no search text, so every copy comes out empty.
  Parsed_SearchWord({}, u"*", rec);
  for (const auto& copy : rec.copies) EXPECT_TRUE(copy.empty());
}

// UnParsed_SearchWord strips only the end asterisks. The '?' stays literal, no flag is set for the
// two asterisks, and the word is not marked ambiguous. The case copies are still filled.
TEST(UnParsedSearchWordTest, ReadsOnlyMarkers) {
  TSearch_word_format_rec rec;
  UnParsed_SearchWord(u"*a?b*", rec);
  EXPECT_EQ(rec.typed_in_text, u"*a?b*");
  EXPECT_EQ(rec.search_text, u"a?b");
  EXPECT_EQ(rec.flags, TMySearchFlags{});
  EXPECT_FALSE(rec.ambiguous);
  EXPECT_EQ(rec.copies[Wdef::upper_copy], u"A?B");
}

// Paired tag markup, one table of kinds per case.
struct TagCase {
  std::u16string text;
  std::u16string converted;
  bool paired;
};

class PairedTagTest : public testing::TestWithParam<TagCase> {};

// Three tag kinds: '<' '>', '[' ']', and a kind whose opener '{' has no closer.
TEST_P(PairedTagTest, Converts) {
  TIgnore_tag_type tags = AngleTags();
  tags[Wdef::tag_on][1] = u'[';
  tags[Wdef::tag_off][1] = u']';
  tags[Wdef::tag_on][2] = u'{';  // a kind with no closing character
  std::u16string text = GetParam().text;
  // Returns whether paired markup was found, and rewrites every converted opener to U+0019 and
  // closer to U+0018 in place.
  EXPECT_EQ(ContainsPairedTagMarkup(tags, text), GetParam().paired);
  EXPECT_EQ(text, GetParam().converted);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PairedTagTest,
    testing::Values(TagCase{u"<b>", u"\u0019b\u0018", true}, TagCase{u"<b", u"\u0019b", false},
                    TagCase{u"b>", u"b>", false}, TagCase{u"[x]", u"\u0019x\u0018", true},
                    // A later kind whose closing character is absent keeps the pair.
                    TagCase{u"<b>[x", u"\u0019b\u0018\u0019x", true},
                    // A closing character converts only while a tag is open.
                    TagCase{u"<b>x]", u"\u0019b\u0018x\u0018", true},
                    TagCase{u"<x]", u"\u0019x]", false}, TagCase{u"{x", u"\u0019x", true},
                    TagCase{u"plain", u"plain", false}));

// With the flag false the text is one alternative. With it true, '/' separates alternatives,
// except when quoted, at either end, or part of the line-break symbol "/\".
TEST(SplitSWListTest, Alternatives) {
  using V = std::vector<std::u16string>;
  EXPECT_EQ(SplitSWList(u"cat/dog", true), (V{u"cat", u"dog"}));
  EXPECT_EQ(SplitSWList(u"cat/dog", false), (V{u"cat/dog"}));
  EXPECT_EQ(SplitSWList(u"a/b/c", true), (V{u"a", u"b", u"c"}));
  EXPECT_EQ(SplitSWList(u"a\"/\"b", true), (V{u"a\"/\"b"}));
  EXPECT_EQ(SplitSWList(u"/cat/", true), (V{u"/cat/"}));
  EXPECT_EQ(SplitSWList(u"dog/\\", true), (V{u"dog/\\"}));
  EXPECT_EQ(SplitSWList(u"dog/\\/cat", true), (V{u"dog/\\", u"cat"}));
  // The first slash splits, and the second starts the next alternative, giving "x" and "/y".
  EXPECT_EQ(SplitSWList(u"x//y", true), (V{u"x", u"/y"}));
  EXPECT_TRUE(SplitSWList(u"", true).empty());
  EXPECT_TRUE(SplitSWList(u"", false).empty());
}

TEST(TranslateTest, SymbolsBecomeCodes) {
  namespace uwp = User_input_wildcard_parsing;
  std::u16string s = u"}}}}}}";
  // Each match has only its first unit replaced, so the length holds. Scanning goes on from the
  // next unit, which makes overlapping matches count: six '}' give four codes and "}}".
  EXPECT_TRUE(uwp::Parse_Translate(s, u"}}}", 0x15));
  EXPECT_EQ(s, u"\u0015\u0015\u0015\u0015}}");
  s = u"abc";
  // No match, and an empty symbol, both return false and leave the text as it was.
  EXPECT_FALSE(uwp::Parse_Translate(s, u"x", 0x1D));
  EXPECT_FALSE(uwp::Parse_Translate(s, u"", 0x1D));
  s = u"\u001D\u001D";  // a symbol starting with its own code ends
  // A symbol made of its own code still returns true and finishes instead of rematching what it
  // just wrote.
  EXPECT_TRUE(uwp::Parse_Translate(s, u"\u001D", 0x1D));
  s = u"a^b#c*d?e}}}";
  // The main translation maps '^' to U+001E, '#' to U+001B, '*' to U+001D, '?' to U+001C, and
  // "}}}" to U+0015 plus "}}".
  EXPECT_TRUE(DoMainParse_Translates(s));
  EXPECT_EQ(s, u"a\u001Eb\u001Bc\u001Dd\u001Ce\u0015}}");
}

TEST(TranslateTest, RetainAndRestoreRoundTrip) {
  namespace uwp = User_input_wildcard_parsing;
  std::u16string all;
  // All quoted symbol forms are put end to end, so one round trip covers each of them.
  for (int i = 0; i < uwp::kQuotedSymbolCount; ++i) all += uwp::QuotedSymbolForm(i);
  std::u16string s = all;
  // Each quoted form becomes a single private-use unit, numbered up from the base in order, which
  // gives eleven units.
  uwp::Parse_Retain(s, 0xE000);
  ASSERT_EQ(s.size(), 11u);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(s[i], 0xE000 + i);
  // Restoring gives the bare symbols, not their quoted forms, so quoting marks a symbol as literal
  // only through the round trip.
  uwp::Parse_Restore(s, 0xE000);
  EXPECT_EQ(s, u"^/*==?:\\<>#}}}/\\");
}

TEST(TagWildcardTest, Converts) {
  namespace uwp = User_input_wildcard_parsing;
  // Inside a tag, '~' becomes U+001F and '*' becomes U+001D, and '?', '#' and '^' take the same
  // codes as in plain text.
  EXPECT_EQ(uwp::TagWildcardConverted(u"<~p*>"), u"<\u001Fp\u001D>");
  EXPECT_EQ(uwp::TagWildcardConverted(u"<h?#>"), u"<h\u001C\u001B>");
  // Only the first occurrence of each kind.
  EXPECT_EQ(uwp::TagWildcardConverted(u"<**>"), u"<\u001D*>");
  // A quoted character is taken literally, and then the bare ones wait.
  EXPECT_EQ(uwp::TagWildcardConverted(u"<\"*\"*>"), u"<**>");
  EXPECT_EQ(uwp::TagWildcardConverted(u"<^b>"), u"<\u001Eb>");
  // Empty input gives empty output.
  EXPECT_EQ(uwp::TagWildcardConverted(u""), u"");
}

struct MaskCase {
  std::u16string name;
  std::u16string mask;
  bool matches;
};

class MatchesMaskTest : public testing::TestWithParam<MaskCase> {};

// Asserts Widemasks::MatchesMask(name, mask) against each case's expected result.
TEST_P(MatchesMaskTest, ShellRules) {
  EXPECT_EQ(Widemasks::MatchesMask(GetParam().name, GetParam().mask), GetParam().matches);
}

// Matching ignores case (including 'Ä' against 'ä') and leading spaces in the mask. "*.*" matches
// a name with no dot, while an empty name or an empty mask matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Shell, MatchesMaskTest,
    testing::Values(MaskCase{u"a.txt", u"*.txt", true}, MaskCase{u"A.TXT", u"*.txt", true},
                    MaskCase{u"a.txt", u"*.doc", false}, MaskCase{u"", u"*", false},
                    MaskCase{u"readme", u"*.*", true}, MaskCase{u"a.b.c", u"*.c", true},
                    MaskCase{u"ab", u"a?", true}, MaskCase{u"a", u"a?", false},
                    MaskCase{u"abc", u"a*", true}, MaskCase{u"a", u"a*", true},
                    MaskCase{u"x.txt", u"  *.txt", true}, MaskCase{u"Ärger.txt", u"ä*", true},
                    MaskCase{u"abc", u"", false}, MaskCase{u"abc", u"abc", true},
                    MaskCase{u"abcabd", u"*abd", true}, MaskCase{u"ab", u"*a*b*c*", false},
                    // Would take exponential time in a naive recursive matcher.
                    MaskCase{std::u16string(4000, u'a'), u"*a*a*a*a*a*a*a*a*a*b", false}));

TEST(WidemasksTest, BuildAndLocate) {
  std::vector<std::u16string> masks{u"old"};
  // The list is replaced, not appended to, and ';' separates the masks.
  Widemasks::BuildAMask(masks, u"*.doc;*.txt");
  EXPECT_EQ(masks, (std::vector<std::u16string>{u"*.doc", u"*.txt"}));
  // Gives the index of the first mask that matches, or -1 when none does.
  EXPECT_EQ(Widemasks::WhereInAMask(u"a.txt", masks), 1);
  EXPECT_EQ(Widemasks::WhereInAMask(u"a.htm", masks), -1);
  // White space and line breaks around masks are trimmed, and an empty entry is kept in the list.
  Widemasks::BuildAMask(masks, u" *.a\r\n;*.b; ");
  EXPECT_EQ(masks, (std::vector<std::u16string>{u"*.a", u"", u"*.b"}));
  EXPECT_EQ(Widemasks::WhereInAMask(u"x.b", masks), 2);
  Widemasks::BuildAMask(masks, u"");
  EXPECT_TRUE(masks.empty());
  EXPECT_EQ(Widemasks::WhereInAMask(u"a.txt", masks), -1);
}

TEST(LemmastopmatchtypesTest, FileMessages) {
  using namespace Lemmastopmatchtypes;
  // The message is the list kind's name, then "list file", then the file name.
  EXPECT_EQ(LemmaMatchStopFileTypeStr(Wdef::as_stop, u"x.stp"), u"stop list file x.stp");
  EXPECT_EQ(LemmaMatchStopFileTypeStr(Wdef::as_relation, u"r"), u"relation list file r");
  // The names of the list kinds are message-catalogue ids indexed by type, so they go through
  // LoadResString.
  EXPECT_EQ(Message_catalogue::LoadResString(LemmaMatchStopnames_of_processes[Wdef::as_match]),
            u"match list");
}

}  // namespace
}  // namespace Search_parsing
