#include "text/My_string_functions_cleaning.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "environment/Mykpsmall.h"
#include "platform/Fixed_canvas.h"
#include "platform/Unicode_strings.h"
#include "text/Wdef_title_case.h"

namespace {

using namespace My_string_functions;

std::string U8(std::u16string_view s) { return Platform::ToUtf8(s); }

struct StringCase {
  const char* name;
  std::function<std::u16string(std::u16string_view)> routine;
  const char16_t* in;
  const char16_t* out;
};

TEST(Cleaning, StringRoutines) {
  auto amp = [](std::u16string_view s) { return StrippedOfSingleAmpersands(s); };
  auto dbl = [](std::u16string_view s) { return StrippedDoubleSpaces(s); };
  auto punct = [](std::u16string_view s) { return StrippedSpacesBeforePunctuation(s); };
  auto starts = [](std::u16string_view s) { return StrippedSpacesAtLineStarts(s); };
  auto empty_lines = [](std::u16string_view s) { return RemovedEmptyLinesOf(s); };
  auto line_ends = [](std::u16string_view s) { return StrippedMultipleLineEnds(s); };
  auto two_ends = [](std::u16string_view s) { return StrippedMultipleLineEnds(s, 2); };
  auto trim = [](std::u16string_view s) { return WideTrimSpaceOnly(s); };
  auto back = [](std::u16string_view s) { return BackwardsStr(s); };
  auto spaced = [](std::u16string_view s) { return InterspersedWithSpaces(s); };
  auto file = [](std::u16string_view s) { return AcceptableFilename(s); };
  auto quoted = [](std::u16string_view s) { return DoubleQuotesAdded(s); };
  auto unquoted = [](std::u16string_view s) { return DoubleQuotesRemoved(s); };
  auto commas = [](std::u16string_view s) { return StrippedOfCommas(s); };
  auto chars = [](std::u16string_view s) { return StrippedOfChars(s, u"ab"); };
  auto initial = [](std::u16string_view s) { return RemovedInitialChar(s, u'#'); };
  const StringCase cases[] = {
      {"ampersands", amp, u"Save && &Close", u"Save & Close"},
      {"ampersand run", amp, u"a&&&b&&&&c", u"a&b&c"},
      {"trailing ampersand", amp, u"x&", u"x"},
      {"double spaces", dbl, u"a   b  c d", u"a b c d"},
      {"spaces before punctuation", punct, u"word , next  . x ?", u"word, next. x?"},
      {"space before a letter stays", punct, u"a b", u"a b"},
      {"space before space then letter stays", punct, u"a  b", u"a  b"},
      {"line starts", starts, u"a\r\n   b\r\n c", u"a\r\nb\r\nc"},
      {"line start spaces at the end stay", starts, u"a\r\n  ", u"a\r\n  "},
      {"empty lines", empty_lines, u"a\r\n \t\r\n\r\nb\r\n  ", u"a\r\nb\r\n"},
      {"line ends", line_ends, u"a\r\n\r\n\r\nb\n\nc\r\rd\re", u"a\r\nb\n\nc\r\rd\re"},
      {"two line ends kept", two_ends, u"a\r\n\r\n\r\nb\r\nc", u"a\r\n\r\nb\r\nc"},
      {"trim white space", trim, u" \t\u00A0ab c\r\n", u"ab c"},
      {"backwards by code point", back, u"ab\U0001D11Ec", u"c\U0001D11Eba"},
      {"interspersed", spaced, u"a\U0001D11E", u"a \U0001D11E "},
      {"file name", file, u"a<b>:c.txt", u"a(b)_c_txt"},
      {"all invalid characters", file, u"\"'*./:<>?\\|", u"______()___"},
      // U+062E and U+0622 have the low bytes of "." and "\"" but are letters.
      {"arabic letters are not punctuation", file, u"\u062E\u0622\u063Ftxt",
       u"\u062E\u0622\u063Ftxt"},
      {"quotes added", quoted, u"  two words ", u"\"two words\""},
      {"quotes removed", unquoted, u" \"a\"b\" ", u"ab"},
      {"commas", commas, u"1,234,567", u"1234567"},
      {"chars", chars, u"abcabd", u"cd"},
      {"initial char", initial, u"#tag", u"tag"},
      {"initial char absent", initial, u"tag#", u"tag#"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string in = c.in;
    EXPECT_EQ(U8(c.routine(in)), U8(c.out));
  }
}

TEST(Cleaning, StripWhiteSpaceAndCRLFWKeepsTheCallersString) {
  const std::u16string source = u"a\r\n\t b  c";
  const std::u16string copy = source;
  EXPECT_EQ(StripWhiteSpaceAndCRLFW(source, 100), u"a b c");
  EXPECT_EQ(StripWhiteSpaceAndCRLFW(source, 3), u"a b");
  EXPECT_EQ(StripWhiteSpaceAndCRLFW(u"  x", 10), u" x");
  EXPECT_EQ(StripWhiteSpaceAndCRLFW(source, 0), u"");
  EXPECT_EQ(StripWhiteSpaceAndCRLFW(source, -5), u"");
  EXPECT_EQ(source, copy);
}

TEST(Cleaning, ChunksPrefixesAndHalves) {
  EXPECT_EQ(StringInNCharacterChunks(u"ab. cd. efgh. ij", u"> ", u". ", 5),
            u"> ab. cd. \r\n> efgh. \r\n> ij");
  EXPECT_EQ(StringInNCharacterChunks(u"abc", u"> ", u"", 1), u"> abc");
  EXPECT_EQ(StringInNCharacterChunks(u"ab;", u"", u";", 1), u"ab;\r\n");

  EXPECT_EQ(FirstXCharactersOfString(u"abcdef", 3, true), u"abc\u2026");
  EXPECT_EQ(FirstXCharactersOfString(u"abcdef", 3, false), u"abc");
  EXPECT_EQ(FirstXCharactersOfString(u"abc", 3, true), u"abc");
  EXPECT_EQ(FirstXCharactersOfString(u"a\U0001D11Eb", 2, false), u"a");
  EXPECT_EQ(FirstXCharactersOfString(u"abc", -1, false), u"");

  EXPECT_EQ(FilenameWithInsertion(u"list.txt", u"_2", true), u"list_2.txt");
  EXPECT_EQ(FilenameWithInsertion(u"list.txt", u"_2", false), u"list.txt_2");
  EXPECT_EQ(FilenameWithInsertion(u"/a.b/list", u"_2", true), u"/a.b/list_2");

  struct HalvesCase {
    const char16_t* mark;
    const char16_t* s;
    const char16_t* before;
    const char16_t* after;
  };
  const HalvesCase halves[] = {
      {u"=", u"key=value", u"key", u"value"},
      {u"::", u"a::b::c", u"a", u"b::c"},  // after the whole mark
      {u"#", u"none", u"none", u""},
      {u"", u"none", u"none", u""},
  };
  for (const auto& h : halves) {
    const auto got = StringHalvesSplitAtMark(h.mark, h.s);
    EXPECT_EQ(got.before, h.before);
    EXPECT_EQ(got.after, h.after);
  }
}

TEST(Cleaning, Positions) {
  EXPECT_EQ(NearerOfTwo(0, 7), 7);
  EXPECT_EQ(NearerOfTwo(3, 7), 3);
  EXPECT_EQ(NearerOfTwo(7, -1), 7);
  EXPECT_EQ(NearerOfTwo(0, 0), 0);
  EXPECT_EQ(CaseInsensitivePos(u"straSSe", u"die Straße strasse"), 12);
  EXPECT_EQ(CaseInsensitivePos(u"", u"abc"), 0);
  EXPECT_EQ(CaseInsensitiveUpperedPos(u"BC", u"abc"), 2);
  EXPECT_EQ(PosExNearer(u"a-b+c-d", u"+", u"-", 1), 2);
  EXPECT_EQ(PosExNearer(u"a-b+c-d", u"+", u"-", 3), 4);
  EXPECT_EQ(PosExNearer(u"a-b+c-d", u"", u"x", 1), 0);
  EXPECT_EQ(PosExNearer(u"abc", u"a", u"b", 0), 0);

  const char* s = "one;two,three";
  EXPECT_EQ(StrPosNearerA(s, ",", ";"), s + 3);
  EXPECT_EQ(StrPosNearerA(s, "x", ","), s + 7);
  EXPECT_EQ(StrPosNearerA(s, "x", ""), nullptr);
  const char16_t* w = u"one;two,three";
  EXPECT_EQ(StrPosNearerW(w, u",", u";"), w + 3);
  EXPECT_EQ(StrPosNearerW(nullptr, u",", u";"), nullptr);

  EXPECT_EQ(BeginningOfSameLine(u"ab\r\ncd", 6), 5);
  EXPECT_EQ(BeginningOfSameLine(u"ab\r\ncd", 4), 5);
  EXPECT_EQ(BeginningOfSameLine(u"abcd", 3), -1);
  EXPECT_EQ(FirstCharPosAboveSpace(u" \t x"), 4);
  EXPECT_EQ(FirstCharPosAboveSpace(u"  "), -1);

  EXPECT_EQ(NextOrLastNonSpaceCharPos(1, u"a  \u00A0b", false), 5);
  EXPECT_EQ(NextOrLastNonSpaceCharPos(5, u"a  \u00A0b", true), 1);
  EXPECT_EQ(NextOrLastNonSpaceCharPos(5, u"a  \u00A0b", false), -1);
  EXPECT_EQ(NextOrLastNonSpaceChar(1, u"a  b", false), u'b');
  EXPECT_EQ(NextOrLastNonSpaceChar(4, u"a  b", false), u'\0');

  const char* q = "say \"a;b\" 'c;d' e;f";
  EXPECT_EQ(FirstCharInBufferNotInQuotes(q, ';'), q + 17);
  const char* escaped = "\"a\\\";b\";c";
  EXPECT_EQ(FirstCharInBufferNotInQuotes(escaped, ';'), escaped + 7);
  EXPECT_EQ(FirstCharInBufferNotInQuotes("\"open;", ';'), nullptr);
  EXPECT_EQ(FirstCharInBufferNotInQuotes("none", ';'), nullptr);
}

TEST(Cleaning, CharacterClasses) {
  EXPECT_EQ(FirstCharIsLowerCase(u"  (word"), U'w');
  EXPECT_EQ(FirstCharIsLowerCase(u"3 apples"), U'\0');
  EXPECT_EQ(FirstCharIsLowerCase(u"$ten"), U'\0');
  EXPECT_EQ(FirstCharIsLowerCase(u"Apple"), U'\0');
  EXPECT_EQ(FirstCharIsLowerCase(u"\U00010428x"), U'\U00010428');  // Deseret small letter
  EXPECT_EQ(FirstCharIsLowerCase(u""), U'\0');

  EXPECT_FALSE(LastCharIsNotPunctuation(u"end."));
  EXPECT_TRUE(LastCharIsNotPunctuation(u"end"));
  EXPECT_TRUE(LastCharIsNotPunctuation(u"costs 5 $ "));
  EXPECT_FALSE(LastCharIsNotPunctuation(u"(quote) + "));
  EXPECT_FALSE(LastCharIsNotPunctuation(u""));

  EXPECT_TRUE(NextValidCharIsPunctuation(2, u"a  ,"));
  EXPECT_FALSE(NextValidCharIsPunctuation(2, u"a  b,"));
  EXPECT_FALSE(NextValidCharIsPunctuation(2, u"a  \u20AC"));  // a symbol, not punctuation
  EXPECT_FALSE(NextValidCharIsPunctuation(9, u"a"));
  // Beyond U+FFFF: a letter (Deseret) is not, a word divider (Po) is.
  EXPECT_FALSE(NextValidCharIsPunctuation(2, u"a \U00010400"));
  EXPECT_TRUE(NextValidCharIsPunctuation(2, u"a \U0001039F"));
}

TEST(Cleaning, ReplacingCountsAndEmptyOldReplacesNothing) {
  std::u16string s = u"aXbXc";
  EXPECT_EQ(Replace1With2In(u"X", u"XX", s), 2);  // no loop on a New containing Old
  EXPECT_EQ(s, u"aXXbXXc");
  EXPECT_EQ(Replace1With2In(u"", u"Z", s), 0);
  EXPECT_EQ(s, u"aXXbXXc");
  std::string a = "1.2.3";
  EXPECT_EQ(Replace1With2In(std::string_view("."), std::string_view(","), a), 2);
  EXPECT_EQ(a, "1,2,3");
  EXPECT_EQ(Replace1With2In(std::string_view(""), std::string_view(","), a), 0);

  std::u16string t = u"cats and dogs";
  EXPECT_EQ(Replace2With4In(u"cat", u"dog", u"dog", u"cat", t), 3);
  EXPECT_EQ(t, u"cats and cats");  // in turn: the new dog becomes a cat

  int32_t count = -1;
  EXPECT_EQ(ReplaceAnyOfTheseWithChar(u"aeiou", u"education", u'*', count), u"*d*c*t**n");
  EXPECT_EQ(count, 5);

  EXPECT_EQ(AnsiStringReplace("Abc abc ABC", "abc", "x", rfReplaceAll), "Abc x ABC");
  EXPECT_EQ(AnsiStringReplace("Abc abc ABC", "abc", "x", rfReplaceAll | rfIgnoreCase), "x x x");
  EXPECT_EQ(AnsiStringReplace("Abc abc ABC", "abc", "x", rfIgnoreCase), "x abc ABC");
  EXPECT_EQ(AnsiStringReplace("aaa", "a", "aa", rfReplaceAll), "aaaaaa");
  EXPECT_EQ(AnsiStringReplace("abc", "", "x", rfReplaceAll), "abc");
}

TEST(Cleaning, ReplacingYieldsPerReplacement) {
  int yields = 0;
  Mykpsmall::AYieldProcessProc = [&] { ++yields; };
  std::u16string s = u"a.b.c.d";
  Replace1With2In(u".", u"", s);
  Mykpsmall::AYieldProcessProc = nullptr;
  EXPECT_EQ(yields, 3);
}

TEST(Cleaning, CaseKeepsLengthAndFollowsTheLocale) {
  using Wdef::TOutput_results_case;
  EXPECT_EQ(OutputConvertedStr(TOutput_results_case::upper_case_output, u"straße"), u"STRAßE");
  EXPECT_EQ(OutputConvertedStr(TOutput_results_case::lower_case_output, u"ABC"), u"abc");
  EXPECT_EQ(OutputConvertedStr(TOutput_results_case::title_case_output, u"hELLO wORLD-wide"),
            u"Hello World-Wide");
  EXPECT_EQ(OutputConvertedStr(TOutput_results_case::as_it_comes_output, u"aB"), u"aB");
  // A combining accent continues its word; digits break runs of letters.
  EXPECT_EQ(Wdef::TitleCasedString(u"cafe\u0301s 2nd"), u"Cafe\u0301s 2Nd");

  char16_t wide[] = u"istanbul ıi";
  WinUpperCased(0x041F, wide, true);  // Turkish
  EXPECT_EQ(std::u16string(wide), u"İSTANBUL Iİ");
  WinLowerCased(0x0409, wide, true);
  EXPECT_EQ(std::u16string(wide), u"istanbul ii");
  char16_t capital[] = u"straße";
  Capitalise(0x0407, capital, true);
  EXPECT_EQ(std::u16string(capital), u"STRAßE");

  char ansi[] = "caf\xE9 \xFF";  // Windows-1252: é and ÿ (whose capital is 0x9F)
  WinUpperCased(0x0409, ansi, false);
  EXPECT_STREQ(ansi, "CAF\xC9 \x9F");
  WinLowerCased(0x0409, ansi, false);
  EXPECT_STREQ(ansi, "caf\xE9 \xFF");
  WinUpperCased(0x0409, nullptr, false);  // ignored
}

TEST(Cleaning, MeasuringAndYesNo) {
  Platform::TFixedCanvas canvas;
  EXPECT_EQ(TextSizeOfString(canvas, u"abc"), (Platform::TSize{30, 16}));
  EXPECT_EQ(TextWidthOfWideString(canvas, u"abcd"), 40);
  canvas.refuse_measuring = true;
  EXPECT_EQ(TextSizeOfString(canvas, u"abc"), (Platform::TSize{0, 0}));
  EXPECT_EQ(TextWidthOfWideString(canvas, u"abc"), 0);
  EXPECT_EQ(YesorNo(true), u"Yes");
  EXPECT_EQ(YesorNo(false), u"No");
}

}  // namespace
