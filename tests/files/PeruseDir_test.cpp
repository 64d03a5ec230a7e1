/*
 * Exercises the folder walker, its search-record list and the folder holder against real temporary
 * trees that are built fresh for each test. Each walker is made through Make from an Options value
 * and driven by ProcessAllSubDirectories for folders or HandleAllFilesIn for one folder's files.
 * It is observed through the callbacks it fires, with LastProblem read inside OnZipProblem to
 * capture each report. Listings are flattened into "|"-joined names so that order, masks and
 * exclusions are checked in one comparison. Archive cases write members with a fixed time under a
 * UTC zone, so member dates compare equal to kDate2021.
 */
#include "files/PeruseDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>

#include <string>
#include <vector>

#include "../support/Scoped_time_zone.h"
#include "../support/Temp_folder.h"
#include "platform/Archive.h"
#include "platform/File_attributes.h"
#include "platform/Unicode_strings.h"

namespace PeruseDir {
namespace {

using Platform::FromUtf8;
using Platform::ToUtf8;
using vt7_test::ScopedTimeZone;
using vt7_test::TempFolder;

// The same moment as Unix seconds; the date tests set the zone to UTC so that the local-time
// conversion lands on the same wall-clock value.
constexpr time_t k2021_03_04_10_20_30 = 1614853230;
// 4 March 2021 10:20:30 as days since 30 December 1899.
constexpr double kDate2021 = 44259.0 + (10 * 3600 + 20 * 60 + 30) / 86400.0;

// Writes an archive at rel inside the tree with the members in the given order, each stamped with
// the fixed time; the ASSERTs return from this helper only, so callers carry on after a failed
// build.
void MakeZip(const TempFolder& tree, const std::string& rel,
             const std::vector<std::pair<std::u16string, std::string>>& members) {
  Platform::TArchive out;
  ASSERT_TRUE(out.Create(tree.Path16(rel)));
  for (const auto& [name, data] : members)
    ASSERT_TRUE(out.AddEntry(name, data, k2021_03_04_10_20_30));
  ASSERT_TRUE(out.Close());
}

// Defaults pick *.txt files in every folder, with no exclusions, no zips and no hidden or system
// files; tests set fields by designated initializers, which must follow this declaration order.
struct Options {
  std::u16string filemask = u"*.txt";
  std::u16string dirmask = u"*";
  std::u16string zipmask = u"*.txt";
  std::u16string excluded_dirs = u"";
  std::u16string excluded_exts = u"";
  bool macos = false, zips = false, zips_as_files = false, system = false, hidden = false;
};

// Passes the options positionally; several neighbours share a type, so a swap against the
// constructor's parameter order would still compile and would only show up as wrong listings.
TPeruseDir Make(const Options& o) {
  return TPeruseDir(o.filemask, o.dirmask, o.zipmask, o.excluded_dirs, o.excluded_exts, o.macos,
                    o.zips, o.zips_as_files, o.system, o.hidden);
}

// The short names of one folder's listing, "|"-separated, with a prefix cut.
std::u16string Names(const TMySearchRecList& list, std::u16string_view cut = u"") {
  std::u16string out;
  for (int32_t i = 0; i < list.Count(); ++i)
    out += list.GetAMySearchRec(i).ShortName.substr(cut.size()) + u'|';
  return out;
}

class Walk : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"b.txt", "A.txt", "c.htm", ".hidden.txt", "._mac.txt", "x.bak.txt",
                          "d.TXT", "old/o.txt", "Sub/s.txt", "Sub/backup/k.txt", "Sub/deep/d.txt",
                          "backup/k.txt", ".dotdir/z.txt", "zzz/a.txt", "Zed/a.txt"})
      tree_.Write(f, f);
    tree_.Symlink(tree_.Path(""), "Sub/loop");            // a link back up the tree
    tree_.Symlink(tree_.Path("Sub"), "linked-sub");       // a link to a folder
    tree_.Symlink(tree_.Path("b.txt"), "link-to-b.txt");  // a link to a file
    tree_.Fifo("pipe.txt");
    // head_ is the root plus its separator; it is cut from every reported path so that
    // expectations stay relative.
    root_ = tree_.Path16();
    head_ = root_ + u"/";
  }
  TempFolder tree_;
  std::u16string root_, head_;
};

// The relative mask backup removes both root/backup and Sub/backup, the absolute one only
// root/old; .dotdir is hidden and both folder links are skipped, leaving four folders, each parent
// before its subfolders. The root itself is neither reported nor counted.
TEST_F(Walk, FoldersInNameOrderNeverThroughLinksWithExclusions) {
  TPeruseDir walk = Make({.excluded_dirs = u"backup;" + root_ + u"/old"});
  std::vector<std::u16string> found;
  walk.OnFoundDir = [&](const std::u16string& d) { found.push_back(d.substr(head_.size())); };
  walk.ProcessAllSubDirectories(root_);
  const std::vector<std::u16string> expected = {u"Sub", u"Sub/deep", u"Zed", u"zzz"};
  EXPECT_EQ(found, expected);
  EXPECT_EQ(walk.SubDirsFound(), 4);
}

// Links to folders are left out, and said to be.
TEST_F(Walk, LinksToFoldersAreReported) {
  TPeruseDir walk = Make({.excluded_dirs = u"backup"});
  std::vector<std::u16string> problems;
  // Link reports come through the same problem callback as archive faults; link-to-b.txt is not
  // reported, only the two links to folders.
  walk.OnZipProblem = [&](Platform::TObject*) {
    problems.push_back(walk.LastProblem().substr(head_.size()));
  };
  walk.ProcessAllSubDirectories(root_);
  const std::vector<std::u16string> expected = {u"linked-sub: a link to a folder, not followed",
                                                u"Sub/loop: a link to a folder, not followed"};
  EXPECT_EQ(problems, expected);
}

// A folder whose path the system cannot open is reported, not walked into
// (nor handed to the owner).
TEST(LongPaths, AFolderPathTooLongForTheSystemIsReported) {
  TempFolder tree;
  tree.Write("top/a.txt", "a");
  const std::string name(200, 'd');
  // The chain is built with descriptors so that each mkdirat and openat names one 200-character
  // step, never the whole path that the walker will refuse.
  std::vector<int> fds = {open(tree.Path("top").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  size_t length = tree.Path("top").size();
  // Grows until the path reaches PATH_MAX plus 400; e.g. from a 30-character top with a limit of
  // 4096 it stops after 23 folders, at 4653 characters.
  while (length < PATH_MAX + 400) {
    ASSERT_EQ(mkdirat(fds.back(), name.c_str(), 0700), 0);
    fds.push_back(openat(fds.back(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_GE(fds.back(), 0);
    length += name.size() + 1;
  }
  TPeruseDir walk = Make({});
  std::vector<std::u16string> found, problems;
  walk.OnFoundDir = [&](const std::u16string& d) { found.push_back(d); };
  walk.OnZipProblem = [&](Platform::TObject*) { problems.push_back(walk.LastProblem()); };
  walk.ProcessAllSubDirectories(tree.Path16("top"));
  // Exactly one report: the first folder over the limit is not entered, so none deeper is reached,
  // and its message carries a path of at least PATH_MAX characters.
  ASSERT_EQ(problems.size(), 1u);
  const std::string problem = ToUtf8(problems[0]);
  const std::string said = ": the path is longer than the system allows, not read";
  ASSERT_GT(problem.size(), said.size());
  EXPECT_EQ(problem.substr(problem.size() - said.size()), said);
  EXPECT_GE(problem.size() - said.size(), size_t(PATH_MAX));
  EXPECT_FALSE(found.empty());
  for (const std::u16string& d : found) EXPECT_LT(ToUtf8(d).size(), size_t(PATH_MAX));
  // The folder's own removal cannot name such paths: the chain is taken
  // down from its deepest folder.
  close(fds.back());
  // k starts at the second-to-last descriptor; each step removes the now-empty child named name
  // from its parent, so the topmost long folder goes last and the temporary folder can clear what
  // remains.
  for (size_t k = fds.size() - 1; k-- > 0;) {
    EXPECT_EQ(unlinkat(fds[k], name.c_str(), AT_REMOVEDIR), 0);
    close(fds[k]);
  }
}

TEST_F(Walk, FolderMasksApplyAtEachLevel) {
  TPeruseDir walk = Make({.dirmask = u"s*;z*"});
  std::vector<std::u16string> found;
  walk.OnFoundDir = [&](const std::u16string& d) { found.push_back(d.substr(head_.size())); };
  // The masks match Sub and Zed regardless of case and are applied to deep too, which is left out;
  // the trailing separator on the root yields the same relative names, so the separator is not
  // doubled.
  walk.ProcessAllSubDirectories(root_ + u"/");
  const std::vector<std::u16string> expected = {u"Sub", u"Zed", u"zzz"};
  EXPECT_EQ(found, expected);
}

TEST_F(Walk, ClearingProcessingFilesStops) {
  TPeruseDir walk = Make({});
  int calls = 0;
  // Clearing the flag in the first callback ends the walk there, and it stays cleared, so a later
  // file listing returns false and adds nothing.
  walk.OnFoundDir = [&](const std::u16string&) {
    ++calls;
    walk.SetProcessing_Files(false);
  };
  walk.ProcessAllSubDirectories(root_);
  EXPECT_EQ(calls, 1);
  TMySearchRecList list;
  EXPECT_FALSE(walk.HandleAllFilesIn(root_, &list));
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(Walk, FilesByMaskInMaskOrderRegularOnly) {
  TMySearchRecList list;
  TPeruseDir walk = Make({.filemask = u"*.txt;*.htm"});
  // Results come mask by mask, every *.txt before c.htm, and within a mask in name order; d.TXT
  // shows that the mask ignores case.
  EXPECT_TRUE(walk.HandleAllFilesIn(root_, &list));
  // Regular files and links to them; the FIFO and hidden files are left out.
  EXPECT_EQ(Names(list), u"A.txt|b.txt|d.TXT|link-to-b.txt|x.bak.txt|c.htm|");
}

TEST_F(Walk, HiddenMacAndExcludedExtensions) {
  // Case 1 shows both dot files; case 2 drops the ._ one on macos even with hidden on; case 3
  // excludes by both .txt and *.htm, leaving only the extensionless readme; case 4 shows that a
  // repeated mask lists each file again.
  struct Case {
    Options options;
    std::u16string expected;
  } cases[] = {
      {{.hidden = true}, u"._mac.txt|.hidden.txt|A.txt|b.txt|d.TXT|link-to-b.txt|x.bak.txt|"},
      {{.macos = true, .hidden = true}, u".hidden.txt|A.txt|b.txt|d.TXT|link-to-b.txt|x.bak.txt|"},
      {{.filemask = u"*", .excluded_exts = u".txt;*.htm"}, u"readme|"},
      {{.filemask = u"*.txt;*.txt"},
       u"A.txt|b.txt|d.TXT|link-to-b.txt|x.bak.txt|A.txt|b.txt|d.TXT|link-to-b.txt|x.bak.txt|"},
  };
  // Written before any walk, so readme is present in every case, but only the * mask picks it up.
  tree_.Write("readme", "no extension");
  for (const Case& c : cases) {
    TMySearchRecList list;
    TPeruseDir walk = Make(c.options);
    walk.HandleAllFilesIn(root_, &list);
    EXPECT_EQ(Names(list), c.expected) << ToUtf8(c.options.filemask);
  }
}

TEST_F(Walk, RecordsCarrySizeAttributesAndDosDates) {
  ScopedTimeZone utc("UTC");
  tree_.Write("dates/even.txt", "12345");
  tree_.Touch("dates/even.txt", k2021_03_04_10_20_30);
  tree_.Write("dates/odd.txt", "1");
  tree_.Touch("dates/odd.txt", k2021_03_04_10_20_30 + 1);  // DOS dates keep even seconds
  tree_.Write("dates/old.txt", "1");
  tree_.Touch("dates/old.txt", 315532799);  // 31 December 1979 23:59:59
  tree_.Write("dates/readonly.txt", "1");
  ::chmod(tree_.Path("dates/readonly.txt").c_str(), 0444);
  TMySearchRecList list;
  TPeruseDir walk = Make({});
  ASSERT_TRUE(walk.HandleAllFilesIn(tree_.Path16("dates"), &list));
  // Four records in name order: even, odd, old, readonly.
  ASSERT_EQ(list.Count(), 4);
  const TMySearchRec even = list.GetAMySearchRec(0);
  EXPECT_EQ(even.ShortName, u"even.txt");
  EXPECT_EQ(even.Size, 5);
  EXPECT_EQ(even.Attr, Platform::faArchive);
  EXPECT_EQ(even.Number_Within_Zip, 0);
  EXPECT_DOUBLE_EQ(even.DateTime, kDate2021);
  // odd.txt, one second later, rounds down to the same two-second DOS time.
  EXPECT_DOUBLE_EQ(list.GetAMySearchRec(1).DateTime, kDate2021);
  // A time before 1980 has no DOS form, so the record carries kNoDosDate.
  EXPECT_DOUBLE_EQ(list.GetAMySearchRec(2).DateTime, kNoDosDate);
  // A writable file is archive only; removing write permission adds the read-only bit.
  EXPECT_EQ(list.GetAMySearchRec(3).Attr, Platform::faArchive | Platform::faReadOnly);
  ::chmod(tree_.Path("dates/readonly.txt").c_str(), 0644);
}

TEST_F(Walk, TheOwnerHasTheLastWord) {
  TMySearchRecList list;
  TPeruseDir walk = Make({});
  std::vector<bool> in_zip;
  // Called five times here, once for each *.txt candidate that survives the walker's own filters;
  // refusing them all leaves the list empty and the result false.
  walk.OnCheckFileAcceptable = [&](const TMySearchRec&, bool zip) {
    in_zip.push_back(zip);
    return false;
  };
  EXPECT_FALSE(walk.HandleAllFilesIn(root_, &list));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(in_zip.size(), 5u);
  // Without a list, the result still tells whether anything was accepted.
  EXPECT_TRUE(Make({}).HandleAllFilesIn(root_, nullptr));
  // A missing folder accepts nothing and gives false.
  EXPECT_FALSE(Make({}).HandleAllFilesIn(tree_.Path16("missing"), nullptr));
}

class ZipWalk : public ::testing::Test {
 protected:
  // a.zip holds eight members numbered 1 to 8 in this order: three have names that climb out,
  // start at the root or carry a drive, and one is a folder entry. broken.zip starts like an
  // archive but cannot be opened.
  void SetUp() override {
    // UTC while the member times are written, so the stored wall clock equals the fixed moment.
    ScopedTimeZone utc("UTC");
    tree_.Write("corpus/plain.txt", "p");
    MakeZip(tree_, "corpus/a.zip",
            {{u"one.txt", "1"},
             {u"notes.doc", "no"},
             {u"../escape.txt", "hostile"},
             {u"sub/two.txt", "22"},
             {u"/abs.txt", "hostile"},
             {u"C:/drive.txt", "hostile"},
             {u"dir/", ""},
             {u"three.bak", "3"}});
    tree_.Write("corpus/broken.zip", "PK\x03\x04 not really an archive");
    folder_ = tree_.Path16("corpus");
  }
  TempFolder tree_;
  std::u16string folder_;
};

TEST_F(ZipWalk, MembersAreFilesWithTheirNumbers) {
  ScopedTimeZone utc("UTC");
  // three.bak matches the zip mask but is removed by the excluded extension, and notes.doc matches
  // neither mask.
  TPeruseDir walk = Make({.zipmask = u"*.txt;*.bak", .excluded_exts = u".bak", .zips = true});
  std::vector<std::u16string> problems, started;
  std::vector<std::pair<int32_t, int32_t>> progress;
  int32_t done = -1;
  walk.OnZipProblem = [&](Platform::TObject* sender) {
    EXPECT_EQ(sender, &walk);
    problems.push_back(walk.LastProblem());
  };
  // Fires once, although two archives match the file name check.
  walk.OnZipStartReading = [&](const std::u16string& z) { started.push_back(z); };
  walk.OnZipReading = [&](int32_t n, int32_t of) { progress.emplace_back(n, of); };
  walk.OnDoneZipReading = [&](int32_t n) { done = n; };
  TMySearchRecList list;
  EXPECT_TRUE(walk.HandleAllFilesIn(folder_, &list));

  // Member records hold the full archive path plus the member name, while plain files keep their
  // short name; members come before plain.txt.
  const std::u16string zip = folder_ + u"/a.zip/";
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.GetAMySearchRec(0).ShortName, zip + u"one.txt");
  EXPECT_EQ(list.GetAMySearchRec(0).Number_Within_Zip, 1);
  EXPECT_EQ(list.GetAMySearchRec(1).ShortName, zip + u"sub/two.txt");
  EXPECT_EQ(list.GetAMySearchRec(1).Number_Within_Zip, 4);
  EXPECT_EQ(list.GetAMySearchRec(1).Size, 2);
  EXPECT_DOUBLE_EQ(list.GetAMySearchRec(1).DateTime, kDate2021);
  EXPECT_EQ(list.GetAMySearchRec(2).ShortName, u"plain.txt");
  EXPECT_EQ(walk.TotalFilesInZips(), 2);
  // broken.zip is not counted as examined; the done callback gets the same count of 1.
  EXPECT_EQ(walk.ZipsExamined(), 1);
  EXPECT_EQ(done, 1);
  ASSERT_EQ(started.size(), 1u);
  // Progress fires for all eight members, folder entry and refused ones included, as a zero-based
  // index and the total.
  EXPECT_EQ(progress.size(), 8u);
  EXPECT_EQ(progress.back(), std::make_pair(7, 8));

  const std::u16string archive = folder_ + u"/a.zip";
  // Refusals come in member order, then the unreadable archive, with the archive path before each
  // message.
  const std::vector<std::u16string> expected_problems = {
      archive + u": member \"../escape.txt\" is refused",
      archive + u": member \"/abs.txt\" is refused",
      archive + u": member \"C:/drive.txt\" is refused",
      folder_ + u"/broken.zip: the archive cannot be read",
  };
  EXPECT_EQ(problems, expected_problems);
}

TEST_F(ZipWalk, ArchivesAsPlainFilesOrNotAtAll) {
  // Archives are absent without either flag; zips_as_files lists them as plain files, the broken
  // one too; with both flags, members are picked by the zip mask rather than by a*, and come
  // before the archive itself.
  struct Case {
    Options options;
    std::u16string expected;
  } cases[] = {
      {{.filemask = u"*"}, u"plain.txt|"},
      {{.filemask = u"*", .zips_as_files = true}, u"a.zip|broken.zip|plain.txt|"},
      {{.filemask = u"a*", .zips = true, .zips_as_files = true},
       u"a.zip/one.txt|a.zip/sub/two.txt|a.zip|"},
  };
  for (const Case& c : cases) {
    TMySearchRecList list;
    Make(c.options).HandleAllFilesIn(folder_, &list);
    std::u16string names;
    for (int32_t i = 0; i < list.Count(); ++i) {
      std::u16string n = list.GetAMySearchRec(i).ShortName;
      // Only member records start with the folder path; plain short names pass unchanged.
      if (n.rfind(folder_, 0) == 0) n = n.substr(folder_.size() + 1);
      names += n + u'|';
    }
    EXPECT_EQ(names, c.expected) << ToUtf8(c.options.filemask);
  }
}

// A NUL in a stored member name (which libzip would show as a space).
TEST(ZipNames, ANulInAStoredNameIsRefused) {
  TempFolder tree;
  MakeZip(tree, "nul.zip", {{u"good.txt", "g"}, {u"bad_name.txt", "b"}});
  std::string bytes = tree.Read("nul.zip");
  // Both copies of the name are changed: byte 3 of bad_name, the underscore, becomes NUL, so the
  // next find moves on to the other copy until none is left.
  for (size_t at = bytes.find("bad_name"); at != std::string::npos; at = bytes.find("bad_name"))
    bytes[at + 3] = '\0';
  tree.Write("nul.zip", bytes);
  TPeruseDir walk = Make({.zips = true});
  std::vector<std::u16string> problems;
  walk.OnZipProblem = [&](Platform::TObject*) { problems.push_back(walk.LastProblem()); };
  TMySearchRecList list;
  walk.HandleAllFilesIn(tree.Path16(), &list);
  // The good member is still listed; only the damaged one is refused, its NUL shown as a space in
  // the message.
  EXPECT_EQ(Names(list, tree.Path16("nul.zip/")), u"good.txt|");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], tree.Path16("nul.zip") + u": member \"bad name.txt\" is refused");
}

// An archive within an archive is not opened, and said not to be.
TEST(ZipNames, AnArchiveWithinAnArchiveIsReported) {
  TempFolder tree;
  MakeZip(tree, "outer.zip", {{u"inner.zip", "PK\x03\x04"}, {u"a.txt", "a"}});
  TPeruseDir walk = Make({.zips = true});
  std::vector<std::u16string> problems;
  walk.OnZipProblem = [&](Platform::TObject*) { problems.push_back(walk.LastProblem()); };
  TMySearchRecList list;
  walk.HandleAllFilesIn(tree.Path16(), &list);
  // inner.zip is reported even though it does not match the default *.txt zip mask.
  EXPECT_EQ(Names(list, tree.Path16("outer.zip/")), u"a.txt|");
  const std::vector<std::u16string> expected = {
      tree.Path16("outer.zip") +
      u": member \"inner.zip\" is an archive within the archive, not opened"};
  EXPECT_EQ(problems, expected);
}

// Members past the 32,767th cannot be numbered: they are reported, not listed.
TEST(ZipNumbering, StopsAt32767) {
  TempFolder tree;
  {
    Platform::TArchive out;
    ASSERT_TRUE(out.Create(tree.Path16("big.zip")));
    for (int i = 1; i <= 32770; ++i)
      ASSERT_TRUE(out.AddEntry(FromUtf8("m" + std::to_string(i) + ".txt"), ""));
    ASSERT_TRUE(out.Close());
  }
  TPeruseDir walk = Make({.zips = true});
  std::vector<std::u16string> problems;
  walk.OnZipProblem = [&](Platform::TObject*) { problems.push_back(walk.LastProblem()); };
  TMySearchRecList list;
  walk.HandleAllFilesIn(tree.Path16(), &list);
  // 32770 members: the first 32767 are listed, numbered from 1, and the other 3 share one report.
  ASSERT_EQ(list.Count(), 32767);
  EXPECT_EQ(list.GetAMySearchRec(32766).Number_Within_Zip, 32767);
  EXPECT_EQ(list.GetAMySearchRec(32766).ShortName, tree.Path16("big.zip/m32767.txt"));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], tree.Path16("big.zip") + u": 3 members after the 32767th are not listed");
}

TEST(ExcludedFolders, PrefixOnlyForRelativeMasks) {
  TPeruseDir walk = Make({.excluded_dirs = u"backup;*/tmp*;/abs/old"});
  struct Case {
    const char16_t* path;
    bool excluded;
  } cases[] = {{u"/c/backup", true},   {u"/c/d/backup", true}, {u"/c/backups", false},
               {u"/c/tmpfiles", true}, {u"/abs/old", true},    {u"/x/abs/old", false}};
  for (const Case& c : cases)
    EXPECT_EQ(walk.IsExcludedFolder(c.path), c.excluded) << ToUtf8(c.path);
  // With no exclusion list nothing is excluded.
  EXPECT_FALSE(Make({}).IsExcludedFolder(u"/c/backup"));
  EXPECT_TRUE(TPeruseDir::IsDot_UnderscoreFile(u"._x"));
  EXPECT_FALSE(TPeruseDir::IsDot_UnderscoreFile(u"_.x"));
  // The extension check ignores case, and a name that is only .zip does not count.
  EXPECT_TRUE(walk.fIsAZipfile(u"a.ZIP"));
  EXPECT_FALSE(walk.fIsAZipfile(u".zip"));
}

TMySearchRec Rec(const char16_t* name, int32_t size, double date, int32_t attr) {
  TMySearchRec r;
  r.ShortName = name;
  r.Size = size;
  r.DateTime = date;
  r.Attr = attr;
  return r;
}

// Three records whose names, dates, sizes, attributes and extensions each give a different order,
// so every sort key can be told apart.
TMySearchRecList& Fill(TMySearchRecList& list) {
  list.Add(Rec(u"b.txt", 30, 3.0, 0x20));
  list.Add(Rec(u"C.doc", 10, 1.0, 0x21));
  list.Add(Rec(u"a.htm", 20, 2.0, 0x22));
  return list;
}

TEST(SearchRecList, SortOrders) {
  struct Case {
    TMySearchRecSort sort;
    std::u16string expected;
  } cases[] = {
      {sr_sort_none, u"b.txt|C.doc|a.htm|"},    {sr_sort_by_name, u"a.htm|b.txt|C.doc|"},
      {sr_sort_by_date, u"b.txt|a.htm|C.doc|"}, {sr_sort_by_size, u"C.doc|a.htm|b.txt|"},
      {sr_sort_by_attr, u"b.txt|C.doc|a.htm|"}, {sr_sort_by_extension, u"C.doc|a.htm|b.txt|"}};
  // Names sort ignoring case, dates newest first, and sizes, attributes and extensions ascending;
  // sr_sort_none keeps insertion order, and Sort reports the order that was set.
  for (const Case& c : cases) {
    TMySearchRecList list;
    Fill(list).SetSort(c.sort);
    EXPECT_EQ(Names(list), c.expected) << int(c.sort);
    EXPECT_EQ(list.Sort(), c.sort);
  }
}

TEST(SearchRecList, SortOnceAndFind) {
  TMySearchRecList list;
  Fill(list).SetSort(sr_sort_by_size);
  list.Add(Rec(u"tiny", 1, 9.0, 0));
  list.SetSort(sr_sort_by_size);  // the same order: nothing moves
  EXPECT_EQ(Names(list), u"C.doc|a.htm|b.txt|tiny|");
  // Found wherever it sits, although the list is out of order now.
  EXPECT_EQ(list.Find(Rec(u"tiny", 1, 9.0, 0)), 3);
  // Attributes take no part in matching, since attr 0 still finds a.htm; the name is compared with
  // case, and the size must match.
  EXPECT_EQ(list.IndexOF(Rec(u"a.htm", 20, 2.0, 0)), 1);
  EXPECT_EQ(list.Find(Rec(u"A.HTM", 20, 2.0, 0)), -1);
  list.SetSort(sr_sort_by_name);
  EXPECT_EQ(list.Find(Rec(u"b.txt", 30, 3.0, 0)), 1);
  EXPECT_EQ(list.Find(Rec(u"b.txt", 31, 3.0, 0)), -1);
  // Indices out of range give an empty record rather than failing.
  EXPECT_EQ(list.GetAMySearchRec(9).ShortName, u"");
  EXPECT_EQ(list.GetAMySearchRec(-1).Size, 0);
  list.Clear();
  // Clearing also resets the order to none.
  EXPECT_EQ(list.Sort(), sr_sort_none);
  EXPECT_EQ(list.Find(Rec(u"b.txt", 30, 3.0, 0)), -1);
}

TEST(SearchRecList, StreamFormByteForByte) {
  TMySearchRecList list;
  TMySearchRec r = Rec(u"ab", 7, 1.5, 0x20);
  r.Number_Within_Zip = 3;
  list.Add(r);
  Platform::TMemoryStream stream;
  ASSERT_TRUE(list.SaveToStream(stream));
  const std::string bytes(reinterpret_cast<const char*>(stream.Memory()), stream.Size());
  const double date = 1.5;
  // The expected bytes are the record count, the 8-byte date, then size, attributes, member number
  // and name length as 32-bit values, then the name's UTF-16 units, all built from the record
  // above.
  std::string expected("\x01\0\0\0", 4);
  expected += std::string(reinterpret_cast<const char*>(&date), 8);
  expected += std::string("\x07\0\0\0\x20\0\0\0\x03\0\0\0\x02\0\0\0a\0b\0", 20);
  EXPECT_EQ(bytes, expected);

  stream.SetPosition(0);
  TMySearchRecList back;
  // Reading appends: the entry already in the list stays in front.
  back.Add(Rec(u"kept", 1, 1, 1));
  ASSERT_TRUE(back.ReadFromStream(stream));
  EXPECT_EQ(Names(back), u"kept|ab|");
  EXPECT_EQ(back.GetAMySearchRec(1).Number_Within_Zip, 3);

  // Cut short anywhere: a read error, with the entries read whole kept.
  for (size_t cut : {size_t{2}, size_t{10}, size_t{bytes.size() - 1}}) {
    Platform::TMemoryStream shorter;
    shorter.WriteBuffer(bytes.data(), cut);
    shorter.SetPosition(0);
    TMySearchRecList partial;
    // Cuts at 2 bytes (inside the count), at 10 (inside the date) and one byte short of the end
    // each throw.
    EXPECT_THROW(partial.ReadFromStream(shorter), Platform::EReadError) << cut;
  }
}

TEST(Folderful, ListsRenamesAndPersists) {
  TempFolder tree;
  tree.Write("c/one.txt", "1");
  tree.Write("c/two.txt", "22");
  tree.Write("c/taken.txt", "keep");
  TFolderful folder(tree.Path16("c"));
  // DirName gains a trailing separator.
  EXPECT_EQ(folder.DirName(), tree.Path16("c/"));
  TPeruseDir walk = Make({});
  folder.FillList(&walk);
  // By size the order is one (1 byte), two (2), taken (4); index 3 is past the end, giving -1 and
  // an empty name.
  folder.SetCurrentSort(sr_sort_by_size);
  ASSERT_EQ(folder.Count(), 3);
  EXPECT_EQ(folder.fGetAShortName(0), u"one.txt");
  EXPECT_EQ(folder.fGetAFullname(0), tree.Path16("c/one.txt"));
  EXPECT_EQ(folder.GetAFileSize(1), 2);
  EXPECT_EQ(folder.GetAFileSize(3), -1);
  EXPECT_EQ(folder.fGetAShortName(3), u"");
  EXPECT_FALSE(folder.fGetIsZipfile(0));
  EXPECT_EQ(folder.fGetASimpleSearchRec(1).ShortName, u"two.txt");
  EXPECT_EQ(folder.fGetASimpleSearchRec(1).folder_number, 0);

  // Renaming moves the file on disk and updates the record's short name.
  folder.fSetAFullName(0, tree.Path16("c/renamed.txt"));
  EXPECT_EQ(folder.fGetAShortName(0), u"renamed.txt");
  EXPECT_TRUE(tree.Exists("c/renamed.txt"));
  // Renaming onto an existing file throws, naming the current path, and leaves the target's
  // contents alone.
  try {
    folder.fSetAFullName(0, tree.Path16("c/taken.txt"));
    ADD_FAILURE() << "renamed over a file";
  } catch (const Platform::Exception& e) {
    EXPECT_EQ(e.Message(), u"cannot rename " + tree.Path16("c/renamed.txt"));
  }
  EXPECT_EQ(tree.Read("c/taken.txt"), "keep");

  // These values and the current sort are saved with the list, and on reading they replace the
  // other folder's own name.
  folder.SetStarts(4);
  folder.SetEnds(9);
  folder.Setdirnum(2);
  Platform::TMemoryStream stream;
  ASSERT_TRUE(folder.SaveToStream(stream));
  stream.SetPosition(0);
  TFolderful back(u"/elsewhere");
  back.FillList(nullptr);
  ASSERT_TRUE(back.ReadFromStream(stream));
  EXPECT_EQ(back.DirName(), folder.DirName());
  EXPECT_EQ(back.Starts(), 4);
  EXPECT_EQ(back.Ends(), 9);
  EXPECT_EQ(back.dirnum(), 2);
  EXPECT_EQ(back.CurrentSort(), sr_sort_by_size);
  // The list itself comes back unsorted in its saved order, while the folder keeps
  // sr_sort_by_size.
  EXPECT_EQ(back.ListOfFiles().Sort(), sr_sort_none);
  EXPECT_EQ(Names(back.ListOfFiles()), Names(folder.ListOfFiles()));

  stream.SetPosition(0);
  // A 9 written over the stream's first byte makes reading fail.
  const uint8_t bad_sort = 9;
  stream.WriteBuffer(&bad_sort, 1);
  stream.SetPosition(0);
  EXPECT_THROW(back.ReadFromStream(stream), Platform::EReadError);

  // Clearing the flag empties the folder, and a later FillList without a walker adds nothing.
  folder.SetProcessing_Files(false);
  EXPECT_EQ(folder.Count(), 0);
  EXPECT_TRUE(folder.Empty());
  folder.FillList(nullptr);
  EXPECT_EQ(folder.ListOfFiles().Count(), 0);
}

}  // namespace
}  // namespace PeruseDir
