/*
 * Tests the string list. It checks that owned objects are freed on each removal path, that indices
 * are checked, and that sorted lists refuse positional edits. It also covers the duplicates
 * policy, case-folding lookup, custom sorting with attached integers, and text split at line
 * breaks and joined again. File loading and saving are checked by detected encoding. Each test
 * compares the whole contents through the vector helper.
 */
#include "platform/String_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/Temp_folder.h"
#include "platform/Unicode_strings.h"

namespace Platform {
namespace {

// Reads indices 0 to Count() - 1 in order, so an empty list gives an empty vector.
std::vector<std::u16string> Strings(const TStringList& list) {
  std::vector<std::u16string> out;
  for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list.Get(i));
  return out;
}

using V = std::vector<std::u16string>;

// Construction increments the shared counter and destruction decrements it, so the counter reads
// how many objects are still alive.
struct Counted : TObject {
  explicit Counted(int* alive) : alive(alive) { ++*alive; }
  ~Counted() override { --*alive; }
  int* alive;
};

TEST(StringList, OwningListFreesObjectsOnEveryRemoval) {
  int alive = 0;
  {
    // True makes the list own its objects, so every removal below must free exactly one.
    TStringList list(true);
    list.AddObject(u"a", new Counted(&alive));
    list.AddObject(u"b", std::make_unique<Counted>(&alive));
    list.AddObject(u"c", new Counted(&alive));
    list.AddObject(u"d", new Counted(&alive));
    EXPECT_EQ(alive, 4);
    list.Delete(0);
    EXPECT_EQ(alive, 3);
    // The old object is freed and the new one counted, so the total stays 3.
    list.PutObject(0, new Counted(&alive));  // replaces b's object
    EXPECT_EQ(alive, 3);
    list.SetSorted(true);
    // The list now sorts as b, c, d. "C" equals "c" ignoring case, so the existing index 1 is
    // returned and the refused object is freed.
    EXPECT_EQ(list.AddObject(u"C", new Counted(&alive)), 1);  // dupIgnore: dropped
    EXPECT_EQ(alive, 3);
    list.Clear();
    EXPECT_EQ(alive, 0);
    // Added just before the scope ends, so only the destructor can bring the count back to 0.
    list.AddObject(u"x", new Counted(&alive));
  }
  EXPECT_EQ(alive, 0);

  // A default list borrows, so Clear leaves the stack object alive.
  TStringList borrowing;
  Counted kept(&alive);
  borrowing.AddObject(u"k", &kept);
  borrowing.Clear();
  EXPECT_EQ(alive, 1);
  // A non-owning list refuses a unique_ptr and throws.
  EXPECT_THROW(borrowing.AddObject(u"k", std::make_unique<Counted>(&alive)), EStringListError);
  EXPECT_EQ(alive, 1);  // the refused object was freed, not leaked
}

TEST(StringList, BadIndicesRaiseAndSortedListsRefuseReordering) {
  TStringList list;
  list.Add(u"b");
  try {
    list.Get(1);
    FAIL();
  } catch (const EStringListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (1)");
  }
  EXPECT_THROW(list.Delete(-1), EStringListError);
  EXPECT_THROW(list.Insert(2, u"x"), EStringListError);
  // Index 2 was past the end of a one-item list, while 1 equals Count() and appends.
  list.Insert(1, u"a");
  list.SetSorted(true);
  EXPECT_EQ(Strings(list), (V{u"a", u"b"}));
  // Once sorted, Insert, Put and Exchange all throw, because a position would break the order.
  EXPECT_THROW(list.Insert(0, u"c"), EStringListError);
  EXPECT_THROW(list.Put(0, u"c"), EStringListError);
  EXPECT_THROW(list.Exchange(0, 1), EStringListError);
}

TEST(StringList, SortedAddFollowsTheDuplicatesPolicy) {
  struct Case {
    TDuplicates policy;
    V expected;
  } cases[] = {{dupIgnore, {u"apple", u"Pear", u"zoo"}},
               {dupAccept, {u"apple", u"Pear", u"pear", u"zoo"}}};
  for (const Case& c : cases) {
    TStringList list;
    list.SetDuplicates(c.policy);
    list.SetSorted(true);
    // With dupAccept, "pear" lands after the equal "Pear" already present. With dupIgnore it is
    // dropped.
    for (const char16_t* s : {u"zoo", u"Pear", u"apple", u"pear"}) list.Add(s);
    EXPECT_EQ(Strings(list), c.expected) << int(c.policy);
  }
  TStringList strict;
  strict.SetDuplicates(dupError);
  strict.SetSorted(true);
  strict.Add(u"x");
  // dupError throws on the case-folded match and leaves the count at 1.
  EXPECT_THROW(strict.Add(u"X"), EStringListError);
  EXPECT_EQ(strict.Count(), 1);
}

TEST(StringList, SearchesIgnoreCaseUnlessCaseSensitive) {
  for (bool sorted : {false, true}) {
    TStringList list;
    list.SetSorted(sorted);
    list.SetDuplicates(dupAccept);
    for (const char16_t* s : {u"\u00c9t\u00e9", u"\u0394\u03b1", u"b", u"B", u"a"}) list.Add(s);
    // Case folding reaches beyond ASCII, so a differently cased form finds the stored string.
    EXPECT_EQ(list.Get(list.IndexOf(u"\u00e9T\u00c9")), u"\u00c9t\u00e9") << sorted;
    EXPECT_GE(list.IndexOf(u"\u03b4\u0391"), 0) << sorted;
    EXPECT_EQ(list.IndexOf(u"c"), -1);
    EXPECT_EQ(list.Get(list.IndexOf(u"B")), u"b") << sorted;  // the first equal one
    list.SetCaseSensitive(true);
    // Case-sensitive search skips the earlier "b" and finds the exact "B".
    EXPECT_EQ(list.Get(list.IndexOf(u"B")), u"B") << sorted;
    EXPECT_EQ(list.IndexOf(u"\u03b4\u0391"), -1);
  }
  TStringList sorted;
  sorted.SetSorted(true);
  for (const char16_t* s : {u"b", u"d"}) sorted.Add(s);
  int32_t index = -1;
  // A miss still reports where the string would go: "c" falls between b and d at index 1.
  EXPECT_FALSE(sorted.Find(u"c", index));
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(sorted.Find(u"D", index));
  EXPECT_EQ(index, 1);
}

TEST(StringList, CustomSortAndExchangeMoveStringsWithTheirSlots) {
  TStringList list;
  int32_t n = 0;
  // The integers 1, 2 and 3 are attached to ccc, a and bb.
  for (const char16_t* s : {u"ccc", u"a", u"bb"}) list.AddObjectAsInteger(s, ++n);
  // Returns the length difference, e.g. "a" against "ccc" gives -2.
  list.CustomSort([](TStringList& l, int32_t i, int32_t j) {
    return static_cast<int32_t>(l.Get(i).size()) - static_cast<int32_t>(l.Get(j).size());
  });
  EXPECT_EQ(Strings(list), (V{u"a", u"bb", u"ccc"}));
  EXPECT_EQ(list.ObjectAsInteger(0), 2);
  EXPECT_EQ(list.ObjectAsInteger(2), 1);
  // From a, bb, ccc, the Exchange gives ccc, bb, a, and the Move then gives bb, ccc, a, with ccc
  // keeping its 1.
  list.Exchange(0, 2);
  list.Move(0, 1);
  EXPECT_EQ(Strings(list), (V{u"bb", u"ccc", u"a"}));
  EXPECT_EQ(list.ObjectAsInteger(1), 1);
}

TEST(StringList, TextSplitsAtEveryLineBreakKind) {
  struct Case {
    std::u16string text;
    V lines;
  } cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\n", {u"a"}},
      {u"a\r\n\r\n", {u"a", u""}},
      {u"a\rb\nc\r\nd", {u"a", u"b", u"c", u"d"}},
      {u"\n\nx", {u"", u"", u"x"}},
      {u"a\n\rb", {u"a", u"", u"b"}},
  };
  TStringList list;
  // A final break adds no empty line, and "\n\r" counts as two breaks.
  for (const Case& c : cases) {
    list.SetText(c.text);
    EXPECT_EQ(Strings(list), c.lines) << ToUtf8(c.text);
  }
  list.SetText(u"x\ny");
  // Text ends every line with CR LF, the last one included.
  EXPECT_EQ(list.Text(), u"x\r\ny\r\n");
  list.SetLineBreak(u"||");
  // Only "||" now splits, so "\n" stays inside a line.
  list.SetText(u"a||b\nc||");
  EXPECT_EQ(Strings(list), (V{u"a", u"b\nc"}));
  EXPECT_EQ(list.Text(), u"a||b\nc||");
}

TEST(StringList, FilesAreReadByTheirByteOrderMarkAndSavedAlike) {
  struct Case {
    const char* name;
    std::string bytes;
    TTextEncoding encoding;
  } cases[] = {
      {"utf8bom",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9\r\nx",
       TTextEncoding::kUtf8Bom},
      {"utf16le",
       std::string("\xFF\xFE"
                   "c\0a\0f\0\xE9\0\n\0x\0",
                   14),
       TTextEncoding::kUtf16LE},
      {"utf16be", std::string("\xFE\xFF\0c\0a\0f\0\xE9\0\r\0x", 14), TTextEncoding::kUtf16BE},
      {"utf8", "caf\xC3\xA9\nx", TTextEncoding::kUtf8},
      {"ansi", "caf\xE9\r\nx", TTextEncoding::kAnsi},
  };
  const vt7_test::TempFolder folder;
  for (const Case& c : cases) {
    const std::u16string name = folder.Path16(std::string(c.name) + ".txt");
    {
      // Scoped so that the stream is closed before the file is loaded.
      TFileStream f(name, fmCreate);
      f.WriteBuffer(c.bytes.data(), c.bytes.size());
    }
    TStringList list;
    list.LoadFromFile(name);
    EXPECT_EQ(Strings(list), (V{u"caf\u00e9", u"x"})) << c.name;
    EXPECT_EQ(list.Encoding(), c.encoding) << c.name;
    // Saving keeps the detected encoding, so the reload reports the same one.
    list.SaveToFile(name);
    TStringList again;
    again.LoadFromFile(name);
    EXPECT_EQ(Strings(again), Strings(list)) << c.name;
    EXPECT_EQ(again.Encoding(), c.encoding) << c.name;
  }
  TStringList list;
  EXPECT_THROW(list.LoadFromFile(u"/nonexistent/x.txt"), EFOpenError);
}

}  // namespace
}  // namespace Platform
