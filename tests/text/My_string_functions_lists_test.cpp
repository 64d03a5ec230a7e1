/*
 * Checks the list helpers on small TStringList inputs: fields before and after a tab, dates and
 * integers read from there and sorted by, reversing and seeded random reduction, sorting by a
 * custom alphabet, splitting text into lists and joining lists into text, line filters and
 * trimming, a list that reports its count while text loads, and a list reduced to lines naming
 * existing files. ListOf builds an owned list from UTF-8 strings, and Strings and StringsAndCounts
 * read a list back for comparison, the latter as "line=count". The date tests pin the clock and
 * put the global parse settings back after each test.
 */
#include "text/My_string_functions_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Text_test_support.h"
#include "containers/Useful_classes_holders.h"
#include "environment/Juliandateroutines.h"

namespace My_string_functions {
namespace {

using text_test::Strings;
using text_test::StringsAndCounts;
using text_test::U;
using text_test::U8;
using Strs = std::vector<std::string>;

std::unique_ptr<TStringList> ListOf(const Strs& items) {
  auto list = std::make_unique<TStringList>();
  for (const std::string& s : items) list->Add(U(s));
  return list;
}

// PreTabPart is empty when a line has no tab; AfterTabPart keeps everything after the first tab,
// later tabs included.
TEST(TabFieldsTest, PartsOfALine) {
  EXPECT_EQ(PreTabPart(u"/a/b.txt\t12"), u"/a/b.txt");
  EXPECT_EQ(AfterTabPart(u"/a/b.txt\t12\tx"), u"12\tx");
  EXPECT_EQ(PreTabPart(u"no tab"), u"");
  EXPECT_EQ(AfterTabPart(u"no tab"), u"");
  EXPECT_EQ(PreTabPathAndFilenameOf(u"/a/b.txt\t12"), u"/a/b.txt");
  EXPECT_EQ(PreTabFilenameOf(u"/a/b.txt\t12"), u"b.txt");
  EXPECT_EQ(AddWithTab(u"a", u"b"), u"a\tb");
  EXPECT_EQ(AddWithTab(u"", u"b"), u"b");
  const struct {
    std::u16string line;
    int32_t value;
  } integers[] = {{u"f\t12", 12},
                  {u"f\tx1y2", 12},
                  {u"f\t-5", -5},
                  {u"f\t", -1},
                  {u"f", -1},
                  {u"f\tnone", -1},
                  {u"f\t2147483647", INT32_MAX},
                  {u"f\t99999999999", -1},
                  {u"f\t4294967298", -1}};
  // Digits after the tab are gathered past other characters, so "x1y2" gives 12; no digits, or a
  // value beyond int32, gives -1, even 4294967298, which is 2^32 + 2 and would be 2 if cut to 32
  // bits.
  for (const auto& c : integers) EXPECT_EQ(AfterTabIntegerOf(c.line), c.value) << U8(c.line);
  const auto list = ListOf({"a\t1", "b.txt\t2", "b\t3"});
  // The whole pre-tab part is matched, extension and case included: "b" finds the third line, not
  // "b.txt", and "B" finds nothing.
  EXPECT_EQ(IndexOfPreTabFnameOnly(*list, u"b"), 2);
  EXPECT_EQ(IndexOfPreTabFnameOnly(*list, u"B"), -1);
}

class AfterTabDateTest : public testing::Test {
 protected:
  void SetUp() override {
    // With the clock fixed at kNow, a date that fails to read comes back as kNow, which each bad
    // case below expects.
    Platform::SetClock([] { return kNow; });
  }
  void TearDown() override {
    Platform::SetClock(nullptr);
    Juliandateroutines::Global_StringToDateTimeFormat = saved_;
  }
  static constexpr double kNow = 45000.25;

 private:
  // Copied when the fixture is built, before the test body changes the global settings, and
  // restored in TearDown.
  const Platform::TFormatSettings saved_ = Juliandateroutines::Global_StringToDateTimeFormat;
};

TEST_F(AfterTabDateTest, DatesAndTimesThatReadAndThoseThatDoNot) {
  // Two-digit years fall as the cases show, 90 as 1990 and 68 as 2068; a time adds its fraction of
  // a day, so 13:45 adds 825 / 1440, and several spaces may stand between date and time.
  const double may17 = static_cast<double>(Platform::DaysFrom1899(1990, 5, 17));
  const struct {
    std::u16string line;
    double expected;
  } cases[] = {
      {u"f\t17/05/1990", may17},
      {u"f\t17/5/1990", may17},
      {u"f\t17/05/90", may17},
      {u"f\t01/01/68", static_cast<double>(Platform::DaysFrom1899(2068, 1, 1))},
      {u"f\t17/05/1990 13:45", may17 + (13 * 60 + 45) / 1440.0},
      {u"f\t17/05/1990   1:02:03", may17 + (3600 + 2 * 60 + 3) / 86400.0},
      {u"f\t29/02/2000", static_cast<double>(Platform::DaysFrom1899(2000, 2, 29))},
      {u"f\t30/02/1990", kNow},
      {u"f\t29/02/1900", kNow},
      {u"f\t17/13/1990", kNow},
      {u"f\t17-05-1990", kNow},
      {u"f\t17/05/199", kNow},
      {u"f\t17/05/1990x", kNow},
      {u"f\t17/05/199013:45", kNow},
      {u"f\t17/05/1990 25:00", kNow},
      {u"f\t17/05/1990 13:60", kNow},
      {u"f\t17/05/1990 13:", kNow},
      {u"f\t17/05/0000", kNow},
      {u"f\t1990/05/17", kNow},
      {u"f\t", kNow},
      {u"f", kNow},
  };
  // Anything off the exact form gives kNow: an impossible day such as 29 February 1900, extra
  // text, no space before the time, or an hour or minute out of range.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(AfterTabDateOf(c.line), c.expected) << U8(c.line);
}

TEST_F(AfterTabDateTest, TheParsingSettingsGiveOrderAndSeparators) {
  Juliandateroutines::Global_StringToDateTimeFormat.short_date_format = u"yyyy-mm-dd";
  Juliandateroutines::Global_StringToDateTimeFormat.date_separator = u'-';
  Juliandateroutines::Global_StringToDateTimeFormat.time_separator = u'.';
  const double may17 = static_cast<double>(Platform::DaysFrom1899(1990, 5, 17));
  // After the change, dates read year first with "-" between parts and "." in times, so "12.00"
  // adds half a day and the slash form no longer reads.
  EXPECT_DOUBLE_EQ(AfterTabDateOf(u"f\t1990-05-17 12.00"), may17 + 0.5);
  EXPECT_DOUBLE_EQ(AfterTabDateOf(u"f\t17/05/1990"), kNow);
}

// With descending false, dates run oldest first but integers largest first; true reverses each.
// Filenames are compared by the name after the last slash, not by the folder.
TEST(TabSortTest, DatesAndIntegersBothWays) {
  const Strs dates = {"a\t17/05/1990", "b\t01/01/2000", "c\t31/12/1980"};
  const Strs integers = {"a\t5", "b\t10", "c\t1"};
  const struct {
    bool descending;
    Platform::TStringListSortCompare compare;
    Strs lines;
    Strs expected;
  } cases[] = {
      {false,
       StringListCompareStringsDateAfterTab,
       dates,
       {"c\t31/12/1980", "a\t17/05/1990", "b\t01/01/2000"}},
      {true,
       StringListCompareStringsDateAfterTab,
       dates,
       {"b\t01/01/2000", "a\t17/05/1990", "c\t31/12/1980"}},
      {false, StringListCompareStringsIntegerAfterTab, integers, {"b\t10", "a\t5", "c\t1"}},
      {true, StringListCompareStringsIntegerAfterTab, integers, {"c\t1", "a\t5", "b\t10"}},
      {false,
       StringListCompareStringsFilenamePreTab,
       {"/x/b.txt\t1", "/y/A.txt\t2", "/z/c.txt\t3"},
       {"/y/A.txt\t2", "/x/b.txt\t1", "/z/c.txt\t3"}},
      {true,
       StringListCompareStringsFilenamePreTab,
       {"/x/b.txt\t1", "/y/A.txt\t2", "/z/c.txt\t3"},
       {"/z/c.txt\t3", "/x/b.txt\t1", "/y/A.txt\t2"}},
  };
  for (const auto& c : cases) {
    const auto list = ListOf(c.lines);
    SetSortDescendingAndSort(c.descending, *list, c.compare);
    EXPECT_EQ(Strings(*list), c.expected) << c.descending;
  }
  SetSortDescendingAndSort(false, *ListOf({}), StringListCompareStringsIntegerAfterTab);
}

TEST(TabSortTest, ReversingAndReducing) {
  auto list = ListOf({"a", "b", "c"});
  ReverseAStringList(*list);
  // Reversing also sets each line's count to minus its former index: "c", once at index 2, becomes
  // -2.
  EXPECT_EQ(StringsAndCounts(*list), (Strs{"c=-2", "b=-1", "a=0"}));
  auto one = ListOf({"a"});
  ReverseAStringList(*one);
  EXPECT_EQ(Strings(*one), Strs{"a"});

  const Strs ten = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  SetRandomReduceSeed(7);
  auto first = ListOf(ten);
  RandomReduceStringlist(*first, 3);
  SetRandomReduceSeed(7);
  auto second = ListOf(ten);
  RandomReduceStringlist(*second, 3);
  EXPECT_EQ(first->Count(), 3);
  EXPECT_EQ(Strings(*first), Strings(*second));  // the same seed, the same draw
  auto all = ListOf(ten);
  // A target above the count keeps all ten lines; a negative one removes them all.
  RandomReduceStringlist(*all, 20);
  EXPECT_EQ(all->Count(), 10);
  auto none = ListOf(ten);
  RandomReduceStringlist(*none, -4);
  EXPECT_EQ(none->Count(), 0);
}

TEST(CustomAlphabetTest, DigraphsSortAsOneLetter) {
  const auto prepared = CustomSortPreparedStringlist(u"c, ch, d");
  // Each prepared entry carries its alphabet position as its count, and "ch" is placed ahead of
  // "c".
  EXPECT_EQ(StringsAndCounts(*prepared), (Strs{"ch=1", "c=0", "d=2"}));
  const auto sorted = CustomLinesSorted(*ListOf({"d", "ch", "cz"}), *prepared);
  // Sorted lines carry their input index as count: "cz" comes first because its "c" has position
  // 0, below "ch" at 1.
  EXPECT_EQ(StringsAndCounts(*sorted), (Strs{"cz=2", "ch=1", "d=0"}));
  // A position keyed by "ch" is not keyed again by "c" or "h".
  const auto with_h = CustomSortPreparedStringlist(u"c, ch, h");
  EXPECT_EQ(NormalisedLineForCustomSort(u"ch", *with_h), std::u16string(u"\x01\x02\x01\x02"));
  EXPECT_EQ(NormalisedLineForCustomSort(u"hc", *with_h), std::u16string(u"\x01\x03\x01\x01"));
  EXPECT_LT(
      Useful_classes::CrudeStringComparison(NormalisedLineForCustomSort(u"cz", *prepared).c_str(),
                                            NormalisedLineForCustomSort(u"ch", *prepared).c_str()),
      0);
  // Equal lines keep their order.
  EXPECT_EQ(StringsAndCounts(*CustomLinesSorted(*ListOf({"d", "c", "d"}), *prepared)),
            (Strs{"c=1", "d=0", "d=2"}));
}

TEST(CustomAlphabetTest, LongAlphabetsAndCharactersOutsideThem) {
  // 36 units: with the 64 + n characters of old, unit 0 would be "@", unit 1
  // "A" and units from 33 on lower-case letters.
  const auto prepared = CustomSortPreparedStringlist(
      u"z, y, x, w, v, u, t, s, r, q, p, o, n, m, l, k, j, i, h, g, f, e, d, c, b, a, ch, ll, "
      u"rr, A, B, C, D, E, F, G");
  ASSERT_EQ(prepared->Count(), 36);
  const auto lines = ListOf({"a", "b", "ch", "c", "A", "@", "9", "Z", "a1", "a@", "ll", "G"});
  // Positions run z = 0 to a = 25, then ch, ll, rr and A to G at 26 to 35, so "c" (23) precedes
  // "b" and "a", "a1" and "a@" follow "a", and lines starting outside the alphabet ("9", "@", "Z")
  // follow every alphabet line, among themselves by code unit.
  EXPECT_EQ(Strings(*CustomLinesSorted(*lines, *prepared)),
            (Strs{"c", "b", "a", "a1", "a@", "ch", "ll", "A", "G", "9", "@", "Z"}));
  EXPECT_EQ(CustomLinesSorted(*ListOf({}), *prepared)->Count(), 0);
  // With no alphabet lines sort by their code units.
  const auto empty = CustomSortPreparedStringlist(u"");
  EXPECT_EQ(Strings(*CustomLinesSorted(*ListOf({"b", "B", "a"}), *empty)), (Strs{"B", "a", "b"}));
}

TEST(SplittingTest, QuotedRows) {
  const struct {
    std::u16string s;
    Strs fields;
    int32_t count;
  } cases[] = {
      {u"a,\"\",b", {"a", "", "b"}, 3},
      {u"\"a\"b,c", {"a", "b", "c"}, 3},
      {u"\"ab,c", {"ab", "c"}, -2},
      {u"a,\"b\"", {"a", "b", ""}, 3},
      {u"a,\"b c\",d", {"a", "b c", "d"}, 3},
      {u"\"x,y\"", {"x", "y", ""}, 3},
      {u"a,", {"a", ""}, 2},
      {u"", {}, 0},
  };
  for (const auto& c : cases) {
    TStringList list;
    list.Add(u"old");
    // The list starts with "old" to show it is cleared. An unclosed quote makes the count
    // negative, -2 for two fields; text after a closing quote starts a new field; a comma inside
    // quotes still splits; and a quoted last field is followed by an empty one.
    EXPECT_EQ(StringToStringList(u',', c.s, list), c.count) << U8(c.s);
    EXPECT_EQ(Strings(list), c.fields) << U8(c.s);
  }
}

TEST(SplittingTest, SeparatedPieces) {
  // Line feeds never reach the pieces: "a\r\r\nb\r" split at "\r" gives "a", "", "b" and a final
  // empty piece, while an empty string still gives one empty piece.
  EXPECT_EQ(Strings(*StringListFromString(u'\r', u"a\r\r\nb\r")), (Strs{"a", "", "b", ""}));
  EXPECT_EQ(Strings(*StringListFromString(u"a\r\nb")), (Strs{"a", "b"}));
  EXPECT_EQ(Strings(*StringListFromString(u';', u"")), (Strs{""}));
  EXPECT_EQ(Strings(*StringListFromString(u';', u"a;\n")), (Strs{"a", ""}));

  const struct {
    std::u16string s;
    Strs pieces;
  } commas[] = {
      {u"a,b,c", {"a", "b", "c"}},     {u"a", {"a"}},
      {u" a , b ,z", {"a", "b", "z"}}, {u"a,b, ", {"a", "b"}},
      {u"a,,b", {"a", "", "b"}},       {u"", {}},
  };
  // Pieces are trimmed and inner empty ones kept, but a blank last piece and an empty string give
  // no piece.
  for (const auto& c : commas) EXPECT_EQ(Strings(*CommaSeparatedStrings(c.s)), c.pieces) << U8(c.s);

  TArrayOfStringLists arrays;
  // Each non-empty line becomes its own list of tab fields; the empty line makes none.
  ArrayOfStringlists(*ListOf({"a\tb", "", "c"}), u'\t', arrays);
  ASSERT_EQ(arrays.size(), 2u);
  EXPECT_EQ(Strings(*arrays[0]), (Strs{"a", "b"}));
  EXPECT_EQ(Strings(*arrays[1]), (Strs{"c"}));
}

TEST(SplittingTest, ColouredWords) {
  const struct {
    std::u16string s;
    Strs items;
  } cases[] = {
      {u"plain <#FF0000>red rest", {"plain =0", "red =16711680", "rest=0"}},
      {u"a <#ff>last", {"a =0", "last=255", "=0"}},
      {u"<#zz>x y", {"<#zz>x y=0"}},
      {u"<#>x", {"<#>x=0"}},
      {u"<#123456789>x", {"<#123456789>x=0"}},
      {u"<#12 x", {"<#12 x=0"}},
      {u"", {"=0"}},
  };
  // A word after "<#hex>" carries that colour as its count, "FF0000" giving 16711680. A code that
  // is not hex, is empty, has too many digits or is unclosed leaves the whole string as one item
  // of colour 0.
  for (const auto& c : cases)
    EXPECT_EQ(StringsAndCounts(*StringlistFromStringWithHexColourWords(c.s)), c.items) << U8(c.s);
}

TEST(JoiningTest, ListsAsOneLine) {
  const auto list = ListOf({"ab", "", "cd", "ef"});
  // Empty lines are never joined; a limit of 3 or 4 stops before "ef" and appends " etc.", and a
  // start of 2 skips the first two lines.
  EXPECT_EQ(StringListToString(u",", *list, 0, 4), u"ab,cd etc.");
  EXPECT_EQ(StringListToString(u",", *list, 0, 3), u"ab,cd etc.");
  EXPECT_EQ(StringListToString(u",", *list, 0, 100), u"ab,cd,ef");
  EXPECT_EQ(StringListToString(u",", *list, 2, 100), u"cd,ef");
  EXPECT_EQ(StringListToString(u", ", *list), u"ab, cd, ef");
  EXPECT_EQ(StringListToString(u",", *ListOf({"ab", "cd", ""}), 0, 5),
            u"ab,cd");  // only empties remain
  EXPECT_EQ(AddToListWithSeparatorIfNeeded(u"a", u"b", u"; "), u"a; b");
  EXPECT_EQ(AddToListWithSeparatorIfNeeded(u"", u"b", u"; "), u"b");
  const auto folders = ListOf({"/a/b/", "/c/d", "/e"});
  // Each path gives its last folder name, a trailing slash passed over, joined by "+".
  EXPECT_EQ(FolderNamesAsText(*folders, 1), u"b+d");
  EXPECT_EQ(FolderNamesAsText(*folders, 10), u"b+d+e");
  // Each column separator becomes a vertical tab; the list form first splits the text at CRLF.
  EXPECT_EQ(FromColumnedWidestringToVerticalTabbed(u"a,b", u','), u"a\vb");
  EXPECT_EQ(Strings(*FromColumnedWidestringListToVerticalTabbed(u"a,b\r\nc,d", u',')),
            (Strs{"a\vb", "c\vd"}));
}

TEST(JoiningTest, ForcingNumberedItems) {
  const struct {
    Strs items;
    int32_t n;
    Strs expected;
  } cases[] = {
      {{"1", "5"}, 3, {"1", "3", "5"}},           {{"1", "5"}, 5, {"1", "5"}},
      {{"5", "9"}, 1, {"1", "5", "9"}},           {{"5", "9"}, 12, {"5", "9", "12"}},
      {{"1", "x", "5"}, 3, {"1", "x", "3", "5"}}, {{}, 4, {"4"}},
      {{"x", "y"}, 4, {"x", "y", "4"}},
  };
  for (const auto& c : cases) {
    const auto items = ListOf(c.items);
    // The number is inserted in numeric order among numbered items unless present already; items
    // that are not numbers keep their places, and with no numbered item it goes last.
    ForceItemsToInclude(*items, c.n);
    EXPECT_EQ(Strings(*items), c.expected) << c.n;
  }
}

TEST(LineFiltersTest, RemovingAndConverting) {
  auto list = ListOf({"keep", "drop me", "keep too", "drop"});
  StringListRemoveLinesMeetingCondition(
      list.get(), [](const std::u16string& line) { return line.starts_with(u"drop"); });
  EXPECT_EQ(Strings(*list), (Strs{"keep", "keep too"}));
  StringListRemoveLinesMeetingCondition(nullptr, [](const std::u16string&) { return true; });
  // The new list drops lines with chuck set and takes converted in place of lines with convert_it
  // set; converted is ignored elsewhere.
  const auto converted =
      StringListRemovingAnyLines(*ListOf({"a", "b", "c"}), [](const std::u16string& line) {
        Basic_types::TConvertedStringAnd2BooleansRec rec;
        rec.chuck = line == u"b";
        rec.convert_it = line == u"c";
        rec.converted = u"C";
        return rec;
      });
  EXPECT_EQ(Strings(*converted), (Strs{"a", "C"}));
}

TEST(LineFiltersTest, TrimmingLines) {
  const Strs lines = {"  a  ", "", "", "b", "   ", "", "c\t", "last  "};
  std::vector<int32_t> reports;
  const TTellCountEvent record = [&reports](int32_t n) { reports.push_back(n); };
  bool running = false;
  auto list = ListOf(lines);
  // Leading blanks are cut and trailing whitespace shortened to one space, though the last line
  // keeps "last  "; blank lines, "   " included, are removed, and running is set true.
  TrimAStringlist(*list, record, running);
  EXPECT_TRUE(running);
  EXPECT_EQ(Strings(*list), (Strs{"a ", "b", "c ", "last  "}));
  EXPECT_EQ(reports.size(), 6u);
  auto kept = ListOf(lines);
  // With the flag true, each run of blank lines becomes one empty line instead of going.
  TrimAStringlist(*kept, true, nullptr, running);
  EXPECT_EQ(Strings(*kept), (Strs{"a ", "", "b", "", "c ", "last  "}));
  // The progress handler can stop the walk.
  auto stopped = ListOf(lines);
  // The handler clears running after the first line, so only that line is trimmed.
  TrimAStringlist(
      *stopped, [&running](int32_t) { running = false; }, running);
  EXPECT_EQ(Strings(*stopped), (Strs{"a ", "", "", "b", "   ", "", "c\t", "last  "}));
}

TEST(NotifyStringlistTest, ReportsTheCountAsLinesArrive) {
  std::vector<int32_t> reports;
  TNotifyStringlist list([&reports](int32_t n) { reports.push_back(n); });
  std::u16string text;
  for (int i = 0; i < 600; ++i) text += u"line\r\n";
  list.SetTextStr(text);
  EXPECT_EQ(list.Count(), 600);
  EXPECT_EQ(reports, (std::vector<int32_t>{255, 511, 600}));
  reports.clear();
  // With "|" as the break, "\r\n" stays inside a line, and the one load reports once, with 3.
  list.SetLineBreak(u"|");
  list.SetText(u"a|b\r\nc|d");
  EXPECT_EQ(Strings(list), (Strs{"a", "b\r\nc", "d"}));
  EXPECT_EQ(reports, (std::vector<int32_t>{3}));
  TNotifyStringlist silent(nullptr);
  // A null handler is allowed, and the default break splits at a lone "\r" and a lone "\n" as
  // well.
  silent.SetText(u"a\rb\nc");
  EXPECT_EQ(Strings(silent), (Strs{"a", "b", "c"}));
}

TEST(FilenamesStringlistTest, KeepsLinesNamingExistingFiles) {
  const vt7_test::TempFolder folder;
  const std::string file = folder.Write("f.txt", "x");
  folder.MakeDir("d");
  folder.Symlink(file, "link.txt");
  folder.Symlink(folder.Path("d"), "dirlink");
  EXPECT_TRUE(TFilenamesStringlist::IsAnExistingFilename(U(file)));
  EXPECT_TRUE(TFilenamesStringlist::IsAnExistingFilename(folder.Path16("link.txt")));
  // A directory, a link to one and an empty path are not existing filenames; a link to a file is.
  EXPECT_FALSE(TFilenamesStringlist::IsAnExistingFilename(folder.Path16("d")));
  EXPECT_FALSE(TFilenamesStringlist::IsAnExistingFilename(folder.Path16("dirlink")));
  EXPECT_FALSE(TFilenamesStringlist::IsAnExistingFilename(u""));
  // FilenameInLine returns whichever tab field names an existing file, middle or last, and empty
  // when none does.
  EXPECT_EQ(TFilenamesStringlist::FilenameInLine(u"x\t" + U(file) + u"\ty"), U(file));
  EXPECT_EQ(TFilenamesStringlist::FilenameInLine(u"x\ty\t" + U(file)), U(file));
  EXPECT_EQ(TFilenamesStringlist::FilenameInLine(u"x\ty"), u"");

  TFilenamesStringlist list;
  list.Add(u"3\t" + U(file));
  list.Add(folder.Path16("d"));
  list.Add(folder.Path16("link.txt") + u"\t12");
  list.Add(u"none");
  // Lines naming an existing file are kept as just that path, other fields dropped; the directory
  // line and "none" go.
  list.ReduceToExistingFilenames();
  EXPECT_EQ(Strings(list), (Strs{file, folder.Path("link.txt")}));
}

}  // namespace
}  // namespace My_string_functions
