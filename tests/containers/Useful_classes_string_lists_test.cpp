/*
 * Checks the Useful_classes string lists that carry a value with each string: an integer, a float,
 * an int and float pair, two longints, or a list of such pairs. It also covers a list that saves
 * itself to a binary stream, search-word lists read from text files, and a file list that keeps
 * each folder once. Each test fills a list, then sorts, loads or edits it, and compares the
 * strings in order through StringsOf. Files are written into a temporary folder that lasts for one
 * test, and their paths are handed over as UTF-16.
 */
#include "containers/Useful_classes_string_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/Le_bytes.h"
#include "../support/Temp_folder.h"
#include "platform/Unicode_strings.h"

namespace Useful_classes {
namespace {

using vt7_test::Bytes;
using vt7_test::BytesOf;
using vt7_test::Cat;
using vt7_test::Le32;
using Strings = std::vector<std::u16string>;

// Copies every string by index so a whole order can be compared in one EXPECT_EQ.
Strings StringsOf(const Platform::TStringList& list) {
  Strings out;
  for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list.Get(i));
  return out;
}
// Writes the bytes under the name in the folder and returns that path converted from UTF-8 to
// UTF-16, which is the form the loaders take.
std::u16string WriteFile(const vt7_test::TempFolder& folder, const char* name,
                         const std::string& bytes) {
  return Platform::FromUtf8(folder.Write(name, bytes));
}

// Value-carrying lists

TEST(StringListWithALongint, ValuesSortsAndTabbedText) {
  TStringListWithALongint list;
  EXPECT_EQ(list.HighestFrequency(), 0);
  // AddOne returns the index it gave the new string, which is 0 for the first.
  EXPECT_EQ(list.AddOne(u"a", -5), 0);
  EXPECT_EQ(list.HighestFrequency(), 0);  // all below 1
  list.AddOne(u"b", 7);
  list.AddOne(u"c", 3);
  // With -5, 7 and 3 stored, the maximum is 7.
  EXPECT_EQ(list.HighestFrequency(), 7);
  // Indexes below 0 or at Count read as 0 rather than failing.
  EXPECT_EQ(list.GetOne(-1), 0);
  EXPECT_EQ(list.GetOne(3), 0);
  list.SetOne(3, 1);  // ignored
  list.SetOne(2, 9);
  // The values are now a -5, b 7 and c 9, so sorting largest first gives c, b, a, with 9 at index
  // 0.
  list.SortOnFreq();
  EXPECT_EQ(StringsOf(list), (Strings{u"c", u"b", u"a"}));
  EXPECT_EQ(list.GetOne(0), 9);
  // Reversing gives a, b, c, which puts the -5 of a back at index 0.
  list.ReverseTheSort();
  EXPECT_EQ(StringsOf(list), (Strings{u"a", u"b", u"c"}));
  EXPECT_EQ(list.GetOne(0), -5);  // objects move with their strings
  EXPECT_FALSE(list.IndexAssignedOK(3));

  // A line splits at its tab into a word and a value only when a word comes before the tab and a
  // whole number follows it. Otherwise the whole line is the string and its value is -1.
  struct Case {
    std::u16string line;
    std::u16string word;
    int32_t value;
  } cases[] = {
      {u"the\t12", u"the", 12},
      {u"\t12", u"\t12", -1},  // the tab first
      {u"abc\tx", u"abc\tx", -1},
      {u"a\tb\t3", u"a\tb\t3", -1},  // what follows the first tab must be a number
      {u"x\t-3", u"x", -3},
      {u"plain", u"plain", -1},
  };
  std::u16string text;
  for (const Case& c : cases) text += c.line + u"\r\n";
  // SetText splits on the line breaks and replaces the three earlier items, so Count matches the
  // number of cases.
  list.SetText(text);
  ASSERT_EQ(list.Count(), static_cast<int32_t>(std::size(cases)));
  for (int32_t i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.Get(i), cases[i].word);
    EXPECT_EQ(list.GetOne(i), cases[i].value) << i;
  }
  const vt7_test::TempFolder folder;
  TStringListWithALongint from_file;
  // Lines ended by a bare LF split too, so the second line gives v with 5.
  from_file.LoadFromFile(WriteFile(folder, "with_longint.txt", "w\t4\nv\t5\n"));
  EXPECT_EQ(from_file.GetOne(1), 5);
}

TEST(StringListWithIntAndSingle, EachSortAndDirection) {
  struct Row {
    const char16_t* s;
    int32_t i;
    float f;
  };
  // The rows tie on int, on float, and on letters that differ only in case, so each sort must fall
  // back to its second key to reach one order.
  const Row rows[] = {{u"b", 1, 0.5f}, {u"a", 2, 0.5f}, {u"B", 1, 2.5f}, {u"a", 1, 1.5f}};
  // For SortOnInt and SortOnSingle the flag true means ascending on the first key, but for
  // SortOnStrings it means descending. The second key runs the other way in the number sorts and
  // the same way in the string sorts. Strings order by code unit, so B comes before a. Traced for
  // int ascending: the three rows with int 1 order by float descending (B 2.5, a 1.5, b 0.5), and
  // a2 comes last.
  struct Case {
    const char* name;
    void (*sort)(TStringListWithIntAndSingle&);
    Strings expected;  // each entry as string+int
  } cases[] = {
      {"int asc, single desc", [](auto& l) { l.SortOnInt(true); }, {u"B1", u"a1", u"b1", u"a2"}},
      {"int desc, single asc", [](auto& l) { l.SortOnInt(false); }, {u"a2", u"b1", u"a1", u"B1"}},
      {"single asc, int desc", [](auto& l) { l.SortOnSingle(true); }, {u"a2", u"b1", u"a1", u"B1"}},
      {"single desc, int asc",
       [](auto& l) { l.SortOnSingle(false); },
       {u"B1", u"a1", u"b1", u"a2"}},
      {"strings desc, single desc",
       [](auto& l) { l.SortOnStrings(true); },
       {u"b1", u"a1", u"a2", u"B1"}},
      {"strings asc, single asc",
       [](auto& l) { l.SortOnStrings(false); },
       {u"B1", u"a2", u"a1", u"b1"}},
  };
  for (const Case& c : cases) {
    TStringListWithIntAndSingle list;
    for (const Row& r : rows) list.AddOne(r.s, {r.i, r.f});
    c.sort(list);
    Strings got;
    for (int32_t i = 0; i < list.Count(); ++i)
      got.push_back(list.Get(i) + Platform::FromUtf8(std::to_string(list.GetOne(i).int_)));
    EXPECT_EQ(got, c.expected) << c.name;
  }
  TStringListWithIntAndSingle list;
  // An empty list reads index 0 as a zero pair.
  EXPECT_EQ(list.GetOne(0).s, 0.0f);

  TStringListWithASingle singles;
  singles.AddOne(u"x", 1.5f);
  singles.AddOne(u"y", 4.0f);
  // Largest float first, so y with 4.0 leads.
  singles.SortOnFreq();
  EXPECT_EQ(StringsOf(singles), (Strings{u"y", u"x"}));
  EXPECT_EQ(singles.GetOne(7), 0.0f);
}

TEST(StringListWith2LongintList, HoldersListsAndCounters) {
  TStringListWith2LongintList pairs;
  pairs.AddOne(u"a", {2, 5});
  pairs.AddOne(u"b", {3, 1});
  pairs.AddOne(u"c", {2, 1});
  // IncOne raises long1 of c from 1 to 2, and AddToOneFreq lowers long0 of b from 3 to 1. The
  // pairs become a {2,5}, b {1,1} and c {2,2}.
  pairs.IncOne(2, t2_long1);
  pairs.AddToOneFreq(1, -2, t2_long0);
  pairs.AddToOneFreq(9, 1, t2_long0);  // ignored
  EXPECT_EQ(pairs.GetOne(1).long0, 1);
  EXPECT_EQ(pairs.Repeateds(t2_long0), 2);
  EXPECT_EQ(pairs.Repeateds(t2_long1), 2);
  // a and c tie on long0 2, and c has the smaller long1, so the order is c, a, b.
  pairs.SortOnFreq();  // long0 descending, then long1 ascending
  EXPECT_EQ(StringsOf(pairs), (Strings{u"c", u"a", u"b"}));
  pairs.Delete(0);
  pairs.Delete(5);  // ignored
  EXPECT_EQ(pairs.Count(), 2);

  TStringListWith2LongintList lists;
  // AddOrIncOne returns the index of the string, whether it added it or found it.
  EXPECT_EQ(lists.AddOrIncOne(u"Word", {1, 1}), 0);
  EXPECT_EQ(lists.AddOrIncOne(u"other", {2, 2}), 1);
  EXPECT_EQ(lists.AddOrIncOne(u"WORD", {3, 3}), 0);  // found ignoring case
  // Here each string holds a T2LongintList of every pair added under it, so Word keeps {1,1} and
  // {3,3}.
  auto* word = dynamic_cast<T2LongintList*>(lists.Objects(0));
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->Count(), 2);
  EXPECT_EQ(word->GetADouble(1).long0, 3);
  EXPECT_EQ(lists.GetOne(0).long0, 0);  // not a pair entry
}

TEST(StringListWithFreqPointers, FrequencyThenCodeUnits) {
  TStringListWithFreqPointers list;
  list.AddObjectAsInteger(u"b", 2);
  list.AddObjectAsInteger(u"a", 2);
  list.AddObjectAsInteger(u"B", 2);
  list.AddObjectAsInteger(u"z", 9);
  // z with 9 leads. The three with 2 order by code unit, where capital B comes before a and b.
  list.SortOnFreq();
  EXPECT_EQ(StringsOf(list), (Strings{u"z", u"B", u"a", u"b"}));
}

// TMySaveStringList

TEST(MySaveStringList, StreamFormWithAndWithoutObjects) {
  // The same list is written once with its integer objects and once without.
  for (bool objects : {true, false}) {
    TMySaveStringList list(objects);
    list.AddObjectAsInteger(u"ab", 7);
    list.AddObjectAsInteger(u"", -1);
    Platform::TMemoryStream s;
    list.SaveToStream(s);
    // The traced layout is a 32-bit little-endian count of 2, then for each item: the object as 32
    // bits when objects are kept, the length in UTF-16 units, and the units themselves,
    // little-endian. The empty string is a length of 0 with nothing after it.
    const Bytes expected =
        objects ? Cat({Le32(2), Le32(7), Le32(2), {'a', 0, 'b', 0}, Le32(-1), Le32(0)})
                : Cat({Le32(2), Le32(2), {'a', 0, 'b', 0}, Le32(0)});
    EXPECT_EQ(BytesOf(s), expected) << objects;
    s.SetPosition(0);
    TMySaveStringList back(objects);
    back.Add(u"kept");
    back.LoadFromStream(s);  // appends
    EXPECT_EQ(StringsOf(back), (Strings{u"kept", u"ab", u""}));
    // When the stream has no objects, the loaded items carry 0.
    EXPECT_EQ(back.ObjectAsInteger(1), objects ? 7 : 0);
  }
}

TEST(MySaveStringList, DamagedStreamsRaiseKeepingWhatWasRead) {
  // Count cut is two bytes, too short for the count word. String cut declares three units but has
  // one. The over-limit length 5001 raises the file read error rather than the stream one.
  struct Case {
    const char* name;
    Bytes bytes;
    bool length_error;
    Strings kept;
  } cases[] = {
      {"count cut", {1, 0}, false, {}},
      {"string cut", Cat({Le32(2), Le32(1), {'a', 0}, Le32(3), {'x', 0}}), false, {u"a"}},
      {"length over the limit", Cat({Le32(2), Le32(1), {'a', 0}, Le32(5001)}), true, {u"a"}},
      {"negative count", Le32(-3), false, {}},
  };
  for (const Case& c : cases) {
    Platform::TMemoryStream s;
    s.WriteBuffer(c.bytes.data(), c.bytes.size());
    s.SetPosition(0);
    TMySaveStringList list(false);
    // A negative count raises nothing and adds nothing.
    if (std::string(c.name) == "negative count") {
      list.LoadFromStream(s);
    } else if (c.length_error) {
      EXPECT_THROW(list.LoadFromStream(s), EFileReadError) << c.name;
    } else {
      EXPECT_THROW(list.LoadFromStream(s), Platform::EReadError) << c.name;
    }
    // Whole strings read before the failure stay in the list, as a does in the cut and over-limit
    // cases.
    EXPECT_EQ(StringsOf(list), c.kept) << c.name;
  }
}

// Search words

TEST(SearchWords, MarkersAndKeyValueItems) {
  using My_types::myCaseIsSensitive;
  using My_types::myLeftBounded;
  using My_types::myRightBounded;
  using My_types::mySW_To_Avoid;
  // An unbounded side is marked with *, and a case-sensitive word is wrapped in == outside the *.
  // mySW_To_Avoid adds no marker in this form.
  struct Case {
    TMySearchFlags flags;
    std::u16string expected;
  } cases[] = {
      {{myLeftBounded}, u"un*"},
      {{}, u"*un*"},
      {{myLeftBounded, myRightBounded}, u"un"},
      {{myLeftBounded, myRightBounded, myCaseIsSensitive}, u"==un=="},
      {{myRightBounded, myCaseIsSensitive, mySW_To_Avoid}, u"==*un=="},
  };
  for (const Case& c : cases) EXPECT_EQ(SWStringPlusFlags(u"un", c.flags), c.expected);

  // The key is the trimmed text before the first =, and the value is the text after it read as a
  // number. No = gives an empty key and 0, and text that is not a number, such as b=2, gives 0.
  struct KV {
    std::u16string item, key;
    int32_t value;
  } items[] = {{u" cat = 3 ", u"cat", 3},
               {u"dog", u"", 0},
               {u"x=abc", u"x", 0},
               {u"=5", u"", 5},
               {u"a=b=2", u"a", 0}};
  for (const KV& kv : items) {
    EXPECT_EQ(KeyOfKeyPlusValue(kv.item), kv.key) << Platform::ToUtf8(kv.item);
    EXPECT_EQ(ValueOfKeyPlusValue(kv.item), kv.value) << Platform::ToUtf8(kv.item);
  }
}

struct Word {
  std::u16string seek;
  int32_t n_wanted;
};
// Copies each record's seek text and wanted count so whole lists can be compared.
std::vector<Word> Words(const TSimpleSearchlist& list) {
  std::vector<Word> out;
  for (int32_t i = 0; i < list.Count(); ++i)
    out.push_back({list.GetAValue(i).seek, list.GetAValue(i).n_wanted});
  return out;
}
// Lets EXPECT_EQ compare vectors of Word.
bool operator==(const Word& a, const Word& b) {
  return a.seek == b.seek && a.n_wanted == b.n_wanted;
}

TEST(SimpleSearchlist, ReadsSearchWordFiles) {
  const vt7_test::TempFolder folder;
  // Lines starting with ; or //, empty lines and lines of spaces are skipped. The rest hold items
  // split on commas and on ->.
  const std::u16string file = WriteFile(folder, "search_words.txt",
                                        "; comment\r\n// note\r\n\r\n   \r\ncat=3, dog\r\n"
                                        "A -> b, c -> d\r\n==Case==\r\n*ing\r\n");
  // Without the = rule, each item is upper-cased whole, keeping =3 in its text but taking 3 as its
  // wanted count. ==Case== keeps its case and loses its markers, and *ing loses the *. With the
  // rule, only the key before = is kept, and items without = become empty words with count 1.
  struct Case {
    bool require_equals_sign;
    std::vector<Word> expected;
  } cases[] = {
      {false,
       {{u"CAT=3", 3},
        {u"DOG", 1},
        {u"A", 1},
        {u"B", 1},
        {u"C", 1},
        {u"D", 1},
        {u"Case", 1},
        {u"ING", 1}}},
      {true, {{u"CAT", 3}, {u"", 1}, {u"", 1}, {u"", 1}, {u"", 1}, {u"", 1}, {u"", 1}, {u"", 1}}},
  };
  for (const Case& c : cases) {
    TSimpleSearchlist list(DefaultSimpleSearchSettings());
    // Loading replaces what the list held, so old never appears.
    list.AddOne({u"old", 1, {}});
    EXPECT_TRUE(list.LoadFromFile(file, c.require_equals_sign));
    EXPECT_EQ(Words(list), c.expected) << c.require_equals_sign;
  }

  TSimpleSearchlist list(DefaultSimpleSearchSettings());
  EXPECT_EQ(list.Settings.spare_wordcount_multiplier, 1000);
  EXPECT_EQ(list.Settings.markup_search_span, 200);
  list.LoadFromFile(file, false);
  // GetATypedInSW returns the word with its markers restored, and an index past the end gives an
  // empty string.
  EXPECT_EQ(list.GetATypedInSW(6), u"==Case==");
  EXPECT_EQ(list.GetATypedInSW(7), u"*ING");
  EXPECT_EQ(list.GetATypedInSW(8), u"");
  // Index -1 gives an empty record.
  EXPECT_EQ(list.GetAValue(-1).seek, u"");
  // AsText joins the seek texts with the given separator.
  EXPECT_EQ(list.AsText(u"|"), u"CAT=3|DOG|A|B|C|D|Case|ING");

  // AddAll returns how many records it added and takes the source's settings, so the span becomes
  // 200 in place of 2.
  TSimpleSearchlist copy({1, 2});
  EXPECT_EQ(copy.AddAll(list), 8);
  EXPECT_EQ(copy.Settings.markup_search_span, 200);
  EXPECT_EQ(copy.AddAll(copy), 8);  // itself: each record once more
  EXPECT_EQ(copy.Count(), 16);

  // A missing file returns false, with the list already emptied.
  EXPECT_FALSE(list.LoadFromFile(file + u".missing", false));
  EXPECT_EQ(list.Count(), 0);

  // UTF-16 with its byte-order mark.
  TSimpleSearchlist wide(DefaultSimpleSearchSettings());
  // A UTF-16 little-endian file with its byte-order mark loads like the others: one item,
  // upper-cased, with 2 as its count.
  EXPECT_TRUE(wide.LoadFromFile(
      WriteFile(folder, "search_words16.txt", std::string("\xFF\xFE\xE9\0=\0002\0", 8)), false));
  EXPECT_EQ(Words(wide), (std::vector<Word>{{u"\u00c9=2", 2}}));
}

// File lists

TMySimpleSearchRec FileRec(const char16_t* name, double date, int32_t size) {
  // Only the name, date and size are set; the folder comes from the list.
  TMySimpleSearchRec r;
  r.ShortName = name;
  r.DateTime = date;
  r.Size = size;
  return r;
}

TEST(FolderEfficientFileStringlist, StoresEachFolderOnce) {
  TFolderEfficientFileStringlist list;
  // The path splits into folder /a and name x.txt. Folders are kept in their own list, so /a is
  // stored once for both of its files.
  EXPECT_EQ(list.AddOne(u"/a/x.txt"), 0);
  list.Add(u"/b/y.txt");
  list.AddOne(u"/a/z.txt");
  EXPECT_EQ(list.folders().Count(), 2);
  EXPECT_EQ(list.GetFullFilename(2), u"/a/z.txt");
  EXPECT_EQ(list.files().Get(2), u"z.txt");
  // Index 3 is past the three files and gives an empty name.
  EXPECT_EQ(list.GetFullFilename(3), u"");
  EXPECT_EQ(list.IndexOf(u"/a/x.txt"), 0);
  EXPECT_EQ(list.IndexOf(u"/b/x.txt"), -1);  // the name is in another folder
  EXPECT_EQ(list.IndexOf(u"/A/x.txt"), -1);  // folders compare exactly
  EXPECT_EQ(list.IndexOf(u"/c/x.txt"), -1);

  // Renaming into a new folder adds /c. The old /b stays in folders although no file uses it now.
  list.SetFullFilename(1, u"/c/w.txt");
  EXPECT_EQ(list.GetFullFilename(1), u"/c/w.txt");
  EXPECT_EQ(list.files().Get(1), u"w.txt");
  EXPECT_EQ(list.IndexOf(u"/c/w.txt"), 1);
  EXPECT_EQ(list.folders().Count(), 3);

  EXPECT_EQ(list.AddOne(u"/a", FileRec(u"q.txt", 1, 2)), 3);  // the folder without its "/"
  EXPECT_EQ(list.GetFullFilename(3), u"/a/q.txt");
  EXPECT_EQ(list.GetASimpleSearchRec(3).Size, 2);
  EXPECT_EQ(list.AddOne(99, FileRec(u"lost.txt", 0, 0)), 4);  // no such folder
  // With no such folder, only the short name is kept.
  EXPECT_EQ(list.GetFullFilename(4), u"lost.txt");
  EXPECT_EQ(list.AddOne(u"bare.txt"), 5);  // no folder at all
  EXPECT_EQ(list.GetFullFilename(5), u"bare.txt");

  // GetAsStringlist rebuilds every full name in file order.
  const auto all = list.GetAsStringlist();
  EXPECT_EQ(StringsOf(*all), (Strings{u"/a/x.txt", u"/c/w.txt", u"/a/z.txt", u"/a/q.txt",
                                      u"lost.txt", u"bare.txt"}));
  list.Delete(0);
  // Index 40 is past the end and deletes nothing.
  list.Delete(40);
  EXPECT_EQ(list.Count(), 5);
  // Index -1 gives an empty record.
  EXPECT_EQ(list.GetASimpleSearchRec(-1).ShortName, u"");
  // Clear empties the folder list as well.
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.folders().Count(), 0);
}

TEST(FolderEfficientFileStringlist, SortsOnTwoKeysEitherWay) {
  using namespace Basic_types;
  // Traced for size then name ascending: the sizes are d 10, a 10, c 30 and b 20, so a and d tie
  // and order by name, giving a, d, b, c. Descending reverses both keys. Sorting on folder keeps
  // folders in the order they were first added, /b before /a, and within each folder the date puts
  // the later file first.
  struct Case {
    TMySimpleSearchRecSort how1, how2;
    bool ascending;
    Strings expected;
  } cases[] = {
      {ss_date, ss_none, true, {u"/b/c", u"/a/b", u"/a/a", u"/b/d"}},  // later first
      {ss_size, ss_shortname, true, {u"/a/a", u"/b/d", u"/a/b", u"/b/c"}},
      {ss_size, ss_shortname, false, {u"/b/c", u"/a/b", u"/b/d", u"/a/a"}},
      {ss_folder, ss_date, true, {u"/b/c", u"/b/d", u"/a/b", u"/a/a"}},  // first added first
      {ss_shortname, ss_shortname, true, {u"/a/a", u"/a/b", u"/b/c", u"/b/d"}},
      {ss_none, ss_size, false, {u"/b/d", u"/a/a", u"/b/c", u"/a/b"}},  // untouched
  };
  for (const Case& c : cases) {
    TFolderEfficientFileStringlist list;
    list.AddOne(u"/b", FileRec(u"d", 1.0, 10));
    list.AddOne(u"/a", FileRec(u"a", 2.0, 10));
    list.AddOne(u"/b", FileRec(u"c", 4.0, 30));
    list.AddOne(u"/a", FileRec(u"b", 3.0, 20));
    list.DoASort(c.how1, c.how2, c.ascending);
    EXPECT_EQ(StringsOf(*list.GetAsStringlist()), c.expected) << int(c.how1) << int(c.how2);
    // The list records the keys it last sorted on, ss_none included.
    EXPECT_EQ(list.sort_1(), c.how1);
    EXPECT_EQ(list.sort_2(), c.how2);
  }
}

}  // namespace
}  // namespace Useful_classes
