/*
 * Tests for two collections of search words and for a list of hits sorted by their place in
 * memory. The Holding helper builds a collection by feeding each argument to AddedSearchWords, so
 * alternatives split at "/" are stored last to first, and most tests then read the stored typed
 * texts back through Typed. The collection keeps a lookup from typed text to index, which the
 * moving and finding tests check after every change. Saving goes to UTF-16 text files with a mark
 * and CRLF, and to streams as an int32 count followed by length-prefixed UTF-16 strings of the
 * form word, tab, hits, tab, language. The yield hook and the logging settings are process-wide,
 * so the tests that change them set them back before they end.
 */
#include "search/Search_engines_collections.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "../support/File_size_limit.h"
#include "../support/Temp_folder.h"
#include "containers/Useful_classes_string_lists.h"
#include "environment/Logging_utilities.h"
#include "environment/Mykpsmall.h"
#include "platform/Streams.h"
#include "platform/Unicode_strings.h"
#include "search/Search_engines_engine.h"
#include "search/Search_parsing.h"

namespace Search_engines {
namespace {

namespace fs = std::filesystem;
using Indices = std::vector<int32_t>;

// The typed texts of a collection, in order.
std::vector<std::u16string> Typed(const TBaseSearchItems& items) {
  std::vector<std::u16string> typed;
  // GetSWR returns the record as stored, after reduction, so "big   cat" reads back as "big cat".
  for (int32_t i = 0; i < items.Count(); ++i) typed.push_back(items.GetSWR(i).typed_in_text);
  return typed;
}

// A collection holding the given words, one call each, splitting at "/".
template <typename Items = TBaseSearchItems>
std::unique_ptr<Items> Holding(std::initializer_list<const char16_t*> words) {
  // Locale 0x0409 with splitting on. A word that is already held keeps its place, so Count grows
  // only by the new alternatives.
  auto items = std::make_unique<Items>(Wdef::TIgnore_tag_type{}, 0x0409, true);
  for (const char16_t* w : words) items->AddedSearchWords(w);
  return items;
}

// Counts the yields of the message pump while alive.
class YieldCounter {
 public:
  YieldCounter() {
    // This replaces the global hook. The destructor sets it back to null whatever was there, so a
    // second live counter would also lose its hook when either counter ends.
    Mykpsmall::AYieldProcessProc = [this] { ++count; };
  }
  ~YieldCounter() { Mykpsmall::AYieldProcessProc = nullptr; }
  int count = 0;
};

// Adding words.

TEST(SearchItemsAdding, AlternativesGoInFromTheLastToTheFirst) {
  TBaseSearchItems base(Wdef::TIgnore_tag_type{}, 0, true);
  EXPECT_EQ(base.AddedSearchWords(u"cat/dog"), (Indices{0, 1}));
  EXPECT_EQ(Typed(base), (std::vector<std::u16string>{u"dog", u"cat"}));
  // The base class returns the indices of words it already holds and adds nothing.
  EXPECT_EQ(base.AddedSearchWords(u"cat/dog"), (Indices{0, 1}));
  EXPECT_EQ(base.AddedSearchWords(u"dog"), (Indices{0}));
  // The alternatives are taken as ant, dog, cow. ant is new and gets 2, dog is found at 0, and cow
  // is new and gets 3, so the indices come back in that order.
  EXPECT_EQ(base.AddedSearchWords(u"cow/dog/ant"), (Indices{2, 0, 3}));
  EXPECT_EQ(base.Count(), 4);
}

TEST(SearchItemsAdding, SearchWordsIgnoreATypedTextTheyHold) {
  TSearchWordItems words(Wdef::TIgnore_tag_type{}, 0, true);
  EXPECT_EQ(words.AddedSearchWords(u"cat/dog"), (Indices{0, 1}));
  EXPECT_EQ(words.AddedSearchWords(u"cat/dog"), (Indices{0, 1}));
  // The whole typed text "dog" equals a stored typed text, so nothing is returned. "cat/dog" is
  // not a stored typed text, so its alternatives were looked up and found.
  EXPECT_EQ(words.AddedSearchWords(u"dog"), Indices{});
  EXPECT_EQ(words.Count(), 2);
}

TEST(SearchItemsAdding, WhatIsKept) {
  struct Case {
    const char16_t* typed;
    bool split;
    std::vector<std::u16string> stored;
  } cases[] = {
      {u"*", true, {}},                        // nothing left to search
      {u"*/ * ", true, {}},                    // every alternative empty
      {u"cat/dog", false, {u"cat/dog"}},       // no splitting
      {u"big   cat", true, {u"big cat"}},      // spaces reduced
      {u"a\"/\"b", true, {u"a\"/\"b"}},        // a quoted slash stays
      {u"cat//dog", true, {u"/dog", u"cat"}},  // a slash cannot end the second part
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh collection, and its third argument says whether to split at
    // slashes.
    TBaseSearchItems items(Wdef::TIgnore_tag_type{}, 0, c.split);
    items.AddedSearchWords(c.typed);
    EXPECT_EQ(Typed(items), c.stored) << Platform::ToUtf8(c.typed);
  }
}

TEST(SearchItemsAdding, OverloadsSetTheirFieldOnEveryWordReturned) {
  auto items = Holding({u"old"});
  // "old" is taken first and found at 0, and "x" is new at 1. Both returned words get language 7,
  // including the one that was already held.
  EXPECT_EQ(items->AddedSearchWords(u"x/old", int16_t{7}), (Indices{0, 1}));
  EXPECT_EQ(items->GetLanguage(0), 7);
  EXPECT_EQ(items->GetLanguage(1), 7);
  // The bool overload marks only the words it returns, here "x" at 1.
  items->AddedSearchWords(u"x", true);
  EXPECT_TRUE(items->GetAutoLemmaAdded(1));
  EXPECT_FALSE(items->GetAutoLemmaAdded(0));
  // The int overload sets the number to find, and only on "old".
  items->AddedSearchWords(u"old", 25);
  EXPECT_EQ(items->GetNToFind(0), 25);
  EXPECT_EQ(items->GetNToFind(1), 0);
}

TEST(SearchItemsAdding, PreCheckedTextIsNotParsedForWildcards) {
  TBaseSearchItems items(Wdef::TIgnore_tag_type{}, 0, false);
  items.SetFormatPreChecked(true);
  // Splitting is off, so the whole text is one word. Because it is marked as pre-checked, "?"
  // stays in the search text.
  items.AddedSearchWords(u"a?b*");
  const TSearch_word_format_rec rec = items.GetSWR(0);
  EXPECT_EQ(rec.search_text, u"a?b");
  EXPECT_FALSE(rec.flags.Contains(My_types::myRightBounded));
}

TEST(SearchItemsAdding, AddOneSWAndEnsureContains) {
  auto items = Holding({u"cat"});
  TSearch_word_format_rec cat = items->GetSWR(0);
  // EnsureContains returns the existing index when the whole record matches. IndexOf also compares
  // the language, so the same typed text with language 3 is not found, and EnsureContains then
  // appends it.
  EXPECT_EQ(items->EnsureContains(cat), 0);
  cat.Langnum = 3;
  EXPECT_EQ(items->IndexOf(cat), -1);  // same typed text, other language
  EXPECT_EQ(items->EnsureContains(cat), 1);
  EXPECT_EQ(items->AddOneSW(cat), 2);  // appends whatever it holds
  // AddOneSW appends even an exact copy, but TypeInIndexOf still finds the first word with that
  // typed text.
  EXPECT_EQ(items->TypeInIndexOf(u"cat"), 0);
}

TEST(SearchItemsAdding, ContextClauseMakesTheContextHelpers) {
  TSearchWordItems plain(Wdef::TIgnore_tag_type{}, 0x0409, true);
  plain.AddedSearchWords(u"bank");
  EXPECT_EQ(plain.TempEngine(), nullptr);
  EXPECT_FALSE(plain.HasAnyContextWords);

  TSearchWordItems words(Wdef::TIgnore_tag_type{}, 0x0409, true);
  // The "context:=river" clause creates a helper engine and a context-word list. The list copies
  // the owner's locale 0x0409 and its splitting setting, and the stored word records "river" as
  // the context it needs.
  words.AddedSearchWords(u"bank context:=river");
  ASSERT_NE(words.TempEngine(), nullptr);
  ASSERT_NE(words.TempCWItems(), nullptr);
  EXPECT_TRUE(words.HasAnyContextWords);
  EXPECT_TRUE(words.TempCWItems()->SplittingAtSlashes());
  EXPECT_EQ(words.TempCWItems()->TheLCID(), 0x0409u);
  EXPECT_FALSE(words.TempEngine()->BufferInUnicode());
  EXPECT_TRUE(words.GetHasContextWord(0));
  EXPECT_FALSE(words.GetHasContextWord(1));
  EXPECT_EQ(words.GetSWR(0).sw_context_needed, u"river");
}

TEST(SearchItemsAdding, EachAlternativeIsLoggedWithItsWorkingForm) {
  const vt7_test::TempFolder folder;
  const fs::path log = folder.Path("run.log");
  // Logging is global, so the file name and the keeping flag are set just before the add and reset
  // just after it, keeping other tests out of this file.
  Logging_utilities::SetLogFilename(Platform::FromUtf8(log.string()));
  Logging_utilities::keeping_log = true;
  TBaseSearchItems items(Wdef::TIgnore_tag_type{}, 0, true);
  items.AddedSearchWords(u"*ing/*");
  Logging_utilities::keeping_log = false;
  Logging_utilities::SetLogFilename(u"");
  std::ifstream in(log, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  fs::remove(log);
  std::u16string text;
  // The log is read as UTF-16 little-endian after skipping its first two bytes. The i + 1 bound
  // drops an odd trailing byte.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text.push_back(char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
  // Last to first, the dropped one too.
  const size_t star = text.find(u"\"*\" = \"\"\r\n");
  const size_t ing = text.find(u"\"*ing\" = \"ing\"\r\n");
  ASSERT_NE(star, std::u16string::npos);
  ASSERT_NE(ing, std::u16string::npos);
  EXPECT_LT(star, ing);
}

// Moving words.

TEST(SearchItemsMoving, InsertAtTopKeepsTheOthersInOrder) {
  struct Case {
    std::initializer_list<const char16_t*> before;
    const char16_t* inserted;
    Indices result;
    std::vector<std::u16string> after;
  } cases[] = {
      {{u"a", u"b", u"c", u"d", u"e"}, u"dog", {0}, {u"dog", u"a", u"b", u"c", u"d", u"e"}},
      {{u"dog", u"a", u"b"}, u"dog", {0}, {u"dog", u"a", u"b"}},
      {{u"a", u"b", u"c", u"d"}, u"c", {0}, {u"c", u"a", u"b", u"d"}},
      // Alternatives come in last to first: 'x' then 'b'.
      {{u"a", u"b", u"c"}, u"b/x", {0, 1}, {u"x", u"b", u"a", u"c"}},
      {{u"a", u"b", u"c"}, u"a/c", {0, 1}, {u"c", u"a", u"b"}},
      {{u"a", u"b"}, u"b/b", {0, 0}, {u"b", u"a"}},
      {{u"a", u"b"}, u"*", {}, {u"a", u"b"}},
  };
  for (const Case& c : cases) {
    auto items = Holding(c.before);
    // The inserted alternatives form one block at the top, in the order they are taken (last to
    // first). "b/x" on a,b,c gives x,b,a,c with indices {0,1}, and "b/b" reuses index 0 for both.
    EXPECT_EQ(items->InsertSearchWordsAtTop(c.inserted, true), c.result)
        << Platform::ToUtf8(c.inserted);
    EXPECT_EQ(Typed(*items), c.after) << Platform::ToUtf8(c.inserted);
    for (int32_t i : c.result) EXPECT_TRUE(items->GetAutoLemmaAdded(i));
    // The typed-text lookup has to follow every move, so each word must be found at its own
    // position.
    for (int32_t i = 0; i < items->Count(); ++i)  // the index follows the moves
      EXPECT_EQ(items->TypeInIndexOf(items->GetSWR(i).typed_in_text), i);
  }
}

TEST(SearchItemsMoving, InsertAtTopBringsUpAStoredSearchWord) {
  auto words = Holding<TSearchWordItems>({u"a", u"b", u"dog"});
  // Unlike AddedSearchWords on this class, inserting a stored typed text with false moves that
  // word to the top instead of ignoring it.
  EXPECT_EQ(words->InsertSearchWordsAtTop(u"dog", false), (Indices{0}));
  EXPECT_EQ(Typed(*words), (std::vector<std::u16string>{u"dog", u"a", u"b"}));
}

TEST(SearchItemsMoving, MoveToTopAndClearOne) {
  auto items = Holding({u"a", u"b", u"c", u"d"});
  items->MoveToTop(0);
  // Index 0 is already at the top, and 4 and -1 are out of range, so these three calls change
  // nothing.
  items->MoveToTop(4);
  items->MoveToTop(-1);
  EXPECT_EQ(Typed(*items), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
  items->MoveToTop(2);
  EXPECT_EQ(Typed(*items), (std::vector<std::u16string>{u"c", u"a", u"b", u"d"}));
  // Index 1 now holds "a". ClearOne(9) is out of range and is ignored.
  items->ClearOne(1);
  items->ClearOne(9);
  EXPECT_EQ(Typed(*items), (std::vector<std::u16string>{u"c", u"b", u"d"}));
  EXPECT_EQ(items->TypeInIndexOf(u"a"), -1);
  EXPECT_EQ(items->TypeInIndexOf(u"d"), 2);
}

// Finding.

TEST(SearchItemsFinding, TypeInIndexOfIsExactAndFollowsChanges) {
  auto items = Holding({u"Cat", u"dog"});
  EXPECT_EQ(items->TypeInIndexOf(u"Cat"), 0);
  // The lookup is exact, so a change of case does not match.
  EXPECT_EQ(items->TypeInIndexOf(u"cat"), -1);
  TSearch_word_format_rec rec = items->GetSWR(0);
  rec.typed_in_text = u"cow";
  items->PutSWR(0, rec);
  EXPECT_EQ(items->TypeInIndexOf(u"Cat"), -1);
  EXPECT_EQ(items->TypeInIndexOf(u"cow"), 0);
  // Writing through GetPtr skips PutSWR, and the lookup still sees the new text.
  items->GetPtr(1)->typed_in_text = u"emu";
  EXPECT_EQ(items->TypeInIndexOf(u"emu"), 1);
  EXPECT_EQ(items->TypeInIndexOf(u"dog"), -1);
  items->Clear();
  EXPECT_EQ(items->TypeInIndexOf(u"cow"), -1);
}

TEST(SearchItemsFinding, DuplicateTypedTextsFindTheFirst) {
  auto items = Holding({u"cat"});
  items->AddOneSW(items->GetSWR(0));
  items->MoveToTop(1);
  items->ClearOne(0);
  // Copy, move and clear leave a single "cat" at 0. Adding another copy at 1 still finds 0 first.
  EXPECT_EQ(items->TypeInIndexOf(u"cat"), 0);
  items->AddOneSW(items->GetSWR(0));
  EXPECT_EQ(items->TypeInIndexOf(u"cat"), 0);
}

TEST(SearchItemsFinding, EachLookupYieldsOnce) {
  auto items = Holding({u"a", u"b", u"c", u"d", u"e"});
  YieldCounter yields;
  items->TypeInIndexOf(u"e");
  // There are five words but only one yield, so the pump runs once per lookup and not once per
  // compared word.
  EXPECT_EQ(yields.count, 1);
}

TEST(SearchItemsFinding, TypeInParts) {
  auto items = Holding({});
  // TypeInParts splits at "/" and reduces spaces, but keeps the typed order, "cat and" first,
  // which differs from how words are stored.
  auto parts = items->TypeInParts(u"cat  and/dog");
  ASSERT_EQ(parts->Count(), 2);
  EXPECT_EQ(parts->Strings(0), u"cat and");
  EXPECT_EQ(parts->Strings(1), u"dog");
}

// Per-word fields, hits and bad indices.

TEST(SearchItemsFields, BadIndicesReadEmptyAndWriteNothing) {
  auto items = Holding({u"cat"});
  // -1, Count and a far index all read as an empty value and write nothing.
  for (int32_t bad : {-1, 1, 1000}) {
    EXPECT_EQ(items->GetSWR(bad).typed_in_text, u"");
    EXPECT_EQ(items->GetPtr(bad), nullptr);
    EXPECT_TRUE(items->GetAFlag(bad).Empty());
    EXPECT_EQ(items->GetHitsFound(bad), 0);
    EXPECT_EQ(items->GetNToFind(bad), 0);
    EXPECT_EQ(items->GetLanguage(bad), 0);
    EXPECT_EQ(items->GetSpacesInSW(bad), 0);
    EXPECT_FALSE(items->GetSearchFound(bad));
    EXPECT_FALSE(items->GetAutoLemmaAdded(bad));
    items->SetHitsFound(bad, 5);
    items->SetNToFind(bad, 5);
    items->SetLanguage(bad, 5);
    items->SetSearchFound(bad, true);
    items->SetAutoLemmaAdded(bad, true);
    items->SetAFlag(bad, {My_types::myReplace});
    items->PutSWR(bad, TSearch_word_format_rec{});
    items->IncrementHits(bad);
  }
  EXPECT_EQ(items->Count(), 1);
  EXPECT_EQ(items->GetSWR(0).typed_in_text, u"cat");
  EXPECT_EQ(items->TotalHits(), 0);
}

TEST(SearchItemsFields, GettersAndSettersReachTheWord) {
  auto items = Holding({u"big cat"});
  items->SetSearchFound(0, true);
  items->SetAFlag(0, {My_types::myCaseIsSensitive});
  EXPECT_TRUE(items->GetSearchFound(0));
  EXPECT_TRUE(items->GetAFlag(0).Contains(My_types::myCaseIsSensitive));
  EXPECT_EQ(items->GetSpacesInSW(0), 1);
  // SetSearchFound(0, true) also shows up as achou_suficiente on the record.
  EXPECT_TRUE(items->GetPtr(0)->achou_suficiente);
}

TEST(SearchItemsFields, Hits) {
  auto items = Holding({u"a", u"b", u"c"});
  items->IncrementHits(1);
  items->IncrementHits(1);
  EXPECT_EQ(items->GetHitsFound(1), 2);
  // A shorter vector sets only the first words, so "c" keeps 0 and the total is 11.
  items->SetHits({5, 6});
  EXPECT_EQ(items->TotalHits(), 5 + 6 + 0);
  // A longer vector is cut to the three words, 1 + 2 + 3, so the total is 6.
  items->SetHits({1, 2, 3, 4, 5});
  EXPECT_EQ(items->TotalHits(), 6);
  items->SetHitsFound(0, 2000000000);
  items->SetHitsFound(1, 2000000000);
  // 2000000000 + 2000000000 + 3, with "c" still holding 3 from the last SetHits. The sum needs a
  // 64-bit total.
  EXPECT_EQ(items->TotalHits(), 4000000003);
  items->ClearHits();
  EXPECT_EQ(items->TotalHits(), 0);
}

TEST(SearchItemsFields, CopyOfArrayGivesEmptyRecordsForBadIndices) {
  auto items = Holding({u"a", u"b"});
  // Each requested index gives one record in order, and -1, 2 and 99 give default records.
  const TSearch_word_format_rec_Array copies = items->CopyOfArrayOFSWItems({1, -1, 2, 0, 99});
  ASSERT_EQ(copies.size(), 5u);
  EXPECT_EQ(copies[0].typed_in_text, u"b");
  EXPECT_EQ(copies[1].typed_in_text, u"");
  EXPECT_EQ(copies[2].typed_in_text, u"");
  EXPECT_EQ(copies[2].search_text, u"");
  EXPECT_EQ(copies[3].typed_in_text, u"a");
  EXPECT_EQ(copies[4].typed_in_text, u"");
}

TEST(SearchItemsFields, AllTypedSearchWordsAsOne) {
  TBaseSearchItems items;
  EXPECT_EQ(items.AllTypedSearchWordsAsOne(true), u"");
  std::u16string ten, twelve;
  for (int i = 0; i < 12; ++i) {
    const std::u16string word = u"w" + Platform::FromUtf8(std::to_string(i));
    items.AddedSearchWords(word);
    if (i < 10) ten += (i > 0 ? u"/" : u"") + word;
    twelve += (i > 0 ? u"/" : u"") + word;
    if (i == 9) {
      // With exactly ten words there is no " etc.".
      EXPECT_EQ(items.AllTypedSearchWordsAsOne(true), ten);
    }
  }
  // Past ten words, the capped form keeps the first ten joined by "/" and adds " etc.". The
  // uncapped form joins all twelve.
  EXPECT_EQ(items.AllTypedSearchWordsAsOne(true), ten + u" etc.");
  EXPECT_EQ(items.AllTypedSearchWordsAsOne(false), twelve);
}

// Text files.

class SearchItemsFile : public ::testing::Test {
 protected:
  std::u16string Path(const char* name) const { return Platform::FromUtf8((dir_ / name).string()); }
  static std::string Bytes(const std::u16string& path) {
    std::ifstream in(Platform::ToUtf8(path), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  static void Write(const std::u16string& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete on return.
    std::ofstream(Platform::ToUtf8(path), std::ios::binary) << bytes;
  }
  const vt7_test::TempFolder folder_;
  const fs::path dir_ = folder_.Path();
};

TEST_F(SearchItemsFile, SavesUtf16WithAMarkAndCrLf) {
  auto items = Holding({u"cat/d\u00e9j\u00e0"});
  ASSERT_TRUE(items->SaveToFile(Path("w.txt")));
  // The words are stored "déjà" then "cat". The file is the 2-byte mark, then (4 + 2) units for
  // déjà and (3 + 2) units for cat, each unit 2 bytes: 2 + 12 + 10 = 24 bytes. Every word, the
  // last included, ends in CRLF.
  EXPECT_EQ(Bytes(Path("w.txt")), std::string("\xFF\xFE"
                                              "d\0\xE9\0j\0\xE0\0\r\0\n\0"
                                              "c\0a\0t\0\r\0\n\0",
                                              24));
}

TEST_F(SearchItemsFile, LoadReplacesTheWordsAndSetsTheQuota) {
  auto items = Holding({u"old"});
  Write(Path("w.txt"), "cat\r\n\r\ndog/cow\r\n*\r\n");
  // The old "old" is replaced. The blank line and "*" add nothing, "dog/cow" splits into cow then
  // dog, and every word gets the quota 4.
  ASSERT_TRUE(items->LoadFromFile(Path("w.txt"), 4));
  EXPECT_TRUE(items->FromAFile());
  EXPECT_EQ(Typed(*items), (std::vector<std::u16string>{u"cat", u"cow", u"dog"}));
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(items->GetNToFind(i), 4);
  items->Clear();
  EXPECT_FALSE(items->FromAFile());
}

TEST_F(SearchItemsFile, RoundTripAndFilesThatAddNothing) {
  auto items = Holding({u"a b/\u0444\u0438\u0448"});
  items->SaveToFile(Path("w.txt"));
  TSearchWordItems loaded(Wdef::TIgnore_tag_type{}, 0, true);
  ASSERT_TRUE(loaded.LoadFromFile(Path("w.txt"), 0));
  EXPECT_EQ(Typed(loaded), Typed(*items));

  Write(Path("empty.txt"), "\r\n*\r\n");
  // A file that adds no words returns false, yet still empties the list and clears FromAFile.
  EXPECT_FALSE(loaded.LoadFromFile(Path("empty.txt"), 0));
  EXPECT_EQ(loaded.Count(), 0);
  EXPECT_FALSE(loaded.FromAFile());
  // A missing file, and a save into a missing folder, raise Platform::Exception instead of
  // returning false.
  EXPECT_THROW(loaded.LoadFromFile(Path("missing.txt"), 0), Platform::Exception);
  EXPECT_THROW(items->SaveToFile(Path("no/such/folder.txt")), Platform::Exception);
}

// A save that fails part-way (past the file-size limit, which binds even the
// superuser) raises and leaves the old file byte for byte, with nothing
// beside it; one that succeeds keeps the old file's mode.
TEST_F(SearchItemsFile, SavesReplaceTheFileOnlyWhenWhole) {
  std::initializer_list<const char16_t*> many = {
      u"alpha/beta/gamma/delta/epsilon/zeta/eta/theta/iota/kappa/lambda/mu",
      u"nu/xi/omicron/pi/rho/sigma/tau/upsilon/phi/chi/psi/omega"};
  const struct {
    const char* name;
    rlim_t limit;  // 0: none
  } cases[] = {{"saved", 0}, {"past the limit", 64}};
  for (const auto& c : cases) {
    const std::string old_bytes("\xFF\xFEo\0l\0d\0", 8);
    Write(Path("w.txt"), old_bytes);
    // Mode 0604 is unusual, so the check below shows the saved file kept the old file's mode and
    // was not given a default one.
    fs::permissions(dir_ / "w.txt", fs::perms(0604));
    auto items = Holding(many);
    bool raised = false;
    try {
      // The limit lives only inside the try block, so it is lifted before the file is read back
      // and checked.
      std::optional<vt7_test::FileSizeLimit> limit;
      if (c.limit != 0) limit.emplace(c.limit);
      items->SaveToFile(Path("w.txt"));
    } catch (const Platform::Exception&) {
      raised = true;
    }
    EXPECT_EQ(raised, c.limit != 0) << c.name;
    // Exactly one entry in the folder means the save left no partial or temporary file beside
    // w.txt.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << c.name;
    EXPECT_EQ(fs::status(dir_ / "w.txt").permissions(), fs::perms(0604)) << c.name;
    if (c.limit != 0) {
      EXPECT_EQ(Bytes(Path("w.txt")), old_bytes) << c.name;
      continue;
    }
    TSearchWordItems loaded(Wdef::TIgnore_tag_type{}, 0, true);
    ASSERT_TRUE(loaded.LoadFromFile(Path("w.txt"), 0)) << c.name;
    EXPECT_EQ(Typed(loaded), Typed(*items)) << c.name;
  }
}

// Streams.

// The stream form of one string.
std::string Stored(const std::u16string& s) {
  std::string bytes;
  const int32_t n = int32_t(s.size());
  // The length is a raw int32 in the machine's byte order, followed by the UTF-16 units. This
  // matches what SaveToStream writes and ReadFromStream reads.
  bytes.append(reinterpret_cast<const char*>(&n), 4);
  for (char16_t c : s) bytes.append(reinterpret_cast<const char*>(&c), 2);
  return bytes;
}
std::string Count(int32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); }

std::string StreamBytes(Platform::TMemoryStream& stream) {
  return std::string(reinterpret_cast<const char*>(stream.Memory()), size_t(stream.Size()));
}

void Load(Platform::TMemoryStream& stream, const std::string& bytes) {
  // The stream is cleared and refilled, then rewound so that ReadFromStream starts at the count.
  stream.Clear();
  stream.Write(bytes.data(), bytes.size());
  stream.SetPosition(0);
}

TEST(SearchItemsStream, WritesTypedTextHitsAndLanguage) {
  auto items = Holding({u"cat", u"big  dog"});
  items->SetHitsFound(0, 3);
  items->SetLanguage(0, 9);
  items->SetLanguage(1, -2);
  Platform::TMemoryStream stream;
  ASSERT_TRUE(items->SaveToStream(stream));
  // The count is 2, and each word is "typed<TAB>hits<TAB>language". Spaces are reduced and the
  // negative language is written as -2.
  EXPECT_EQ(StreamBytes(stream), Count(2) + Stored(u"cat\t3\t9") + Stored(u"big dog\t0\t-2"));

  TBaseSearchItems empty;
  Platform::TMemoryStream empty_stream;
  ASSERT_TRUE(empty.SaveToStream(empty_stream));
  EXPECT_EQ(StreamBytes(empty_stream), Count(0));
}

TEST(SearchItemsStream, ReadsBackIntoAnyList) {
  auto items = Holding({u"cat", u"dog"});
  items->SetHitsFound(0, 3);
  items->SetLanguage(0, 9);
  items->SetHitsFound(1, 12);
  Platform::TMemoryStream stream;
  items->SaveToStream(stream);

  auto other = Holding({u"dog", u"emu"});
  stream.SetPosition(0);
  // Reading appends. The held "dog" takes the stored numbers and the new "cat" is added at the
  // end.
  ASSERT_TRUE(other->ReadFromStream(stream));  // not emptied first
  EXPECT_EQ(Typed(*other), (std::vector<std::u16string>{u"dog", u"emu", u"cat"}));
  EXPECT_EQ(other->GetHitsFound(2), 3);
  EXPECT_EQ(other->GetLanguage(2), 9);
  EXPECT_EQ(other->GetHitsFound(0), 12);  // the stored word takes the numbers

  auto words = Holding<TSearchWordItems>({u"dog"});
  stream.SetPosition(0);
  ASSERT_TRUE(words->ReadFromStream(stream));
  // TSearchWordItems ignores a typed text it already holds, so the stored hits of 12 are not
  // applied.
  EXPECT_EQ(words->GetHitsFound(0), 0);  // a typed text it holds adds nothing
}

TEST(SearchItemsStream, NumbersAreTakenOnlyWhenValid) {
  struct Case {
    const char16_t* stored;
    int32_t hits;
    int16_t language;
  } cases[] = {
      {u"cat", 0, 0},           {u"cat\t5", 0, 0},    {u"cat\t5\t6", 5, 6},
      {u"cat\tx\t6", 0, 6},     {u"cat\t5\ty", 5, 0}, {u"cat\t-1\t-1", 0, 0},
      {u"cat\t5\t40000", 5, 0}, {u"cat\t\t7", 0, 7},  {u"cat\t7\t8\t9", 7, 0},
  };
  // The text before the first tab is the word. Hits and language are each taken only when valid,
  // and a refused one reads 0. With one tab neither is taken. Negatives, a non-number, or a
  // language beyond int16_t are refused, so "cat\t5\t40000" keeps 5 hits and language 0. With a
  // fourth field the language is not taken.
  for (const Case& c : cases) {
    Platform::TMemoryStream stream;
    Load(stream, Count(1) + Stored(c.stored));
    TBaseSearchItems items;
    ASSERT_TRUE(items.ReadFromStream(stream)) << Platform::ToUtf8(c.stored);
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items.GetSWR(0).typed_in_text, u"cat");
    EXPECT_EQ(items.GetHitsFound(0), c.hits) << Platform::ToUtf8(c.stored);
    EXPECT_EQ(items.GetLanguage(0), c.language) << Platform::ToUtf8(c.stored);
  }
}

TEST(SearchItemsStream, BadStreamsStopWithFalseKeepingWhatWasAdded) {
  const std::string two = Stored(u"cat\t1\t2") + Stored(u"dog\t3\t4");
  // All 10002 bytes of the 5001 units are present, so only the length itself can cause the
  // refusal.
  std::string long_string = Count(5001) + std::string(2 * 5001, 'a');
  struct Case {
    const char* name;
    std::string bytes;
    bool result;
    size_t words;
  } cases[] = {
      {"empty", "", false, 0},
      {"short count", std::string("\x02\x00", 2), false, 0},
      {"count beyond the strings", Count(5) + two, false, 2},
      {"huge count", Count(INT32_MAX) + two, false, 2},
      {"string cut short", Count(2) + Stored(u"cat") + Stored(u"dog").substr(0, 6), false, 1},
      {"length cut short", Count(2) + Stored(u"cat") + std::string("\x03", 1), false, 1},
      {"negative count", Count(-3) + two, true, 0},
      {"negative length", Count(2) + Stored(u"cat") + Count(-1), false, 1},
      {"string over the limit", Count(2) + Stored(u"cat") + long_string, false, 1},
      {"exact count", Count(2) + two, true, 2},
  };
  // On failure the words read so far stay in the list. A negative count reads as no words and
  // succeeds.
  for (const Case& c : cases) {
    Platform::TMemoryStream stream;
    Load(stream, c.bytes);
    TBaseSearchItems items;
    EXPECT_EQ(items.ReadFromStream(stream), c.result) << c.name;
    EXPECT_EQ(size_t(items.Count()), c.words) << c.name;
  }
}

TEST(SearchItemsStream, WritingToAFullStreamFails) {
  auto items = Holding({u"cat"});
  // A stream that takes nothing.
  class Refusing : public Platform::TMemoryStream {
   public:
    // Returning 0 for every write makes SaveToStream report failure.
    size_t Write(const void*, size_t) override { return 0; }
  } refusing;
  EXPECT_FALSE(items->SaveToStream(refusing));
}

// The plain list.

TEST(SearchItemsPlain, OneRecordPerWordWithItsMarkersAsFlags) {
  TBaseSearchItems items(Wdef::TIgnore_tag_type{}, 0, true);
  // Stored last to first: "un*", "*ing", "==Bank==". A trailing star gives myLeftBounded, a
  // leading star gives myRightBounded, and "==" on both sides gives both bounds plus case
  // sensitivity.
  items.AddedSearchWords(u"==Bank==/*ing/un*");
  const Useful_classes::TSimpleSearchlist& plain = items.PlainSearchWordsComputed();
  ASSERT_EQ(plain.Count(), 3);
  struct Expected {
    const char16_t* seek;
    My_types::TMySearchFlags flags;
  } expected[] = {
      {u"un", {My_types::myLeftBounded}},
      {u"ing", {My_types::myRightBounded}},
      {u"Bank", {My_types::myLeftBounded, My_types::myRightBounded, My_types::myCaseIsSensitive}},
  };
  for (int32_t i = 0; i < 3; ++i) {
    const Useful_classes::TSimpleSearch_rec r = plain.GetAValue(i);
    EXPECT_EQ(r.seek, expected[i].seek);
    EXPECT_EQ(r.n_wanted, 1);
    EXPECT_EQ(r.flags, expected[i].flags);
  }
  EXPECT_EQ(items.GetSWR(0).typed_in_text, u"un*");  // the words keep their markers
  items.ComputePlainSearchWords();
  // Recomputing refills the list. The reference taken earlier stays valid and sees 3 entries, not
  // 6.
  EXPECT_EQ(plain.Count(), 3);  // refilled, not appended to
  items.Clear();
  // Clear also empties the plain list behind the same reference.
  EXPECT_EQ(plain.Count(), 0);
}

// Hit lists.

TEST(SearchFoundList, SortsOnTheHitsOffsetInMemory) {
  static const char16_t text[] = u"abcdefghij";
  TSearchFoundList hits;
  for (int offset : {7, 2, 9, 2, 0}) {
    TSearchFound_Rec r;
    r.start_of_memory = text;
    r.where_hit_started = text + offset;
    r.hit_pos_in_characters = offset;
    // Every hit points into the same text, and its place is where_hit_started minus
    // start_of_memory. Offset 2 appears twice.
    hits.Add(std::make_unique<TSearchFoundHolder>(r));
  }
  auto compare = [&](TSearchFoundHolder* a) { return hits.Compare(a); };
  hits.DoASingleSort(compare, 0);
  std::vector<int32_t> order;
  for (int32_t i = 0; i < hits.Count(); ++i)
    order.push_back(hits.Items(i)->fData.hit_pos_in_characters);
  EXPECT_EQ(order, (std::vector<int32_t>{0, 2, 2, 7, 9}));

  hits.SetBase(hits.Items(3), 0);
  // The base is the item at sorted position 3, offset 7. That is 7 characters of 2 bytes each, so
  // 14.
  EXPECT_EQ(hits.base_int, 14);  // bytes
  EXPECT_EQ(hits.Compare(hits.Items(3)), 0);
  // Compare gives the sign of the base minus the item's byte offset: 14 against 18 gives -1, and
  // against 0 gives 1.
  EXPECT_EQ(hits.Compare(hits.Items(4)), -1);
  EXPECT_EQ(hits.Compare(hits.Items(0)), 1);

  hits.SetAscending(true, false, false);
  // With these SetAscending arguments the next sort puts the largest offset, 9, first.
  hits.DoASingleSort(compare, 0);
  EXPECT_EQ(hits.Items(0)->fData.hit_pos_in_characters, 9);
  hits.Clear();
  EXPECT_EQ(hits.Count(), 0);
}

}  // namespace
}  // namespace Search_engines
