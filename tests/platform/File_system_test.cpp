/*
 * Tests path-name helpers and file operations on real trees built with TempFolder. The tests cover
 * splitting and rebuilding path names, listing a folder with its order and entry kinds, reading
 * whole regular files, and replacing a file's contents. They also cover the TFileBeside writer,
 * which builds a new file next to its target and commits it over that target, the private
 * temporary folder with unique files, and the mount table. Many cases count the tree's entries
 * afterwards to show nothing was left beside the target.
 */
#include "platform/File_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "../support/File_size_limit.h"
#include "../support/Temp_folder.h"
#include "platform/Unicode_strings.h"

namespace Platform {
namespace {

using vt7_test::FileSizeLimit;
using vt7_test::TempFolder;

TEST(PathNames, TakeAPathApart) {
  struct Case {
    const char16_t* path;
    const char16_t* folder;
    const char16_t* name;
    const char16_t* ext;
    const char16_t* changed;  // extension ".BAK"
  } cases[] = {
      {u"/a/b.txt", u"/a/", u"b.txt", u".txt", u"/a/b.BAK"},
      {u"/a.d/b", u"/a.d/", u"b", u"", u"/a.d/b.BAK"},
      {u"b.tar.gz", u"", u"b.tar.gz", u".gz", u"b.tar.BAK"},
      {u"/a/.bashrc", u"/a/", u".bashrc", u".bashrc", u"/a/.BAK"},
      {u"/", u"/", u"", u"", u"/.BAK"},
  };
  // The extension starts at the last '.' of the last name. A dot in a folder name such as /a.d
  // does not count, and a leading dot makes the whole name the extension, as with .bashrc.
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.path), c.folder) << ToUtf8(c.path);
    EXPECT_EQ(ExtractFileName(c.path), c.name) << ToUtf8(c.path);
    EXPECT_EQ(ExtractFileExt(c.path), c.ext) << ToUtf8(c.path);
    EXPECT_EQ(ChangeFileExt(c.path, u".BAK"), c.changed) << ToUtf8(c.path);
  }
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"/a"), u"/a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"/a/"), u"/a/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter(u"/a//"), u"/a");
  // Every trailing '/' is stripped except a lone root '/'.
  EXPECT_EQ(ExcludeTrailingPathDelimiter(u"/"), u"/");
}

TEST(ListFolder, SortsWithoutCaseThenByBytesAndTellsKinds) {
  TempFolder tree;
  // Names that differ only in case show the order: caseless first, so A and a sit together, then
  // by bytes, so A comes before a. The non-ASCII name sorts last.
  for (const char* name : {"b", "a", "A", "B.txt", "Z", "\xC3\xA9"}) tree.Write(name, "x");
  tree.MakeDir("sub");
  tree.Symlink(tree.Path("sub"), "link-to-folder");
  tree.Symlink(tree.Path("b"), "link-to-file");
  tree.Symlink(tree.Path("nowhere"), "dangling");
  tree.Fifo("pipe");
  // A name that is not valid UTF-8 is expected back with U+FFFD in place of the bad byte and with
  // name_is_utf8 false.
  tree.Write("bad\xFF.txt", "x");

  const std::vector<TFolderEntry> entries = ListFolder(tree.Path16());
  std::u16string names;
  for (const TFolderEntry& e : entries) names += e.name + u'|';
  EXPECT_EQ(names,
            u"A|a|b|B.txt|bad\uFFFD.txt|dangling|link-to-file|link-to-folder|pipe|sub|Z|\u00E9|");
  // Returns a default TFolderEntry when no name matches, so a missing entry shows up as a failed
  // check on its kind.
  auto find = [&](std::u16string_view name) {
    for (const TFolderEntry& e : entries)
      if (e.name == name) return e;
    return TFolderEntry();
  };
  EXPECT_EQ(find(u"b").kind, TEntryKind::kRegular);
  EXPECT_EQ(find(u"b").size, 1);
  EXPECT_EQ(find(u"sub").kind, TEntryKind::kFolder);
  EXPECT_EQ(find(u"link-to-folder").kind, TEntryKind::kSymlinkedFolder);
  // A link to a file reports its target's kind plus is_symlink, while a link to a folder gets its
  // own kind. A dangling link and a FIFO both count as kOther.
  EXPECT_EQ(find(u"link-to-file").kind, TEntryKind::kRegular);
  EXPECT_TRUE(find(u"link-to-file").is_symlink);
  EXPECT_EQ(find(u"dangling").kind, TEntryKind::kOther);
  EXPECT_EQ(find(u"pipe").kind, TEntryKind::kOther);
  EXPECT_FALSE(find(u"bad\uFFFD.txt").name_is_utf8);
  EXPECT_TRUE(find(u"b").name_is_utf8);
  // A missing folder gives an empty list, and KindOfPath of a missing path gives kOther.
  EXPECT_TRUE(ListFolder(tree.Path16("missing")).empty());
  EXPECT_EQ(KindOfPath(tree.Path16("link-to-folder")), TEntryKind::kSymlinkedFolder);
  EXPECT_EQ(KindOfPath(tree.Path16("missing")), TEntryKind::kOther);
}

TEST(ReadWholeFile, ReadsRegularFilesOnly) {
  TempFolder tree;
  tree.Write("f", "contents");
  tree.Symlink(tree.Path("f"), "link");
  tree.Fifo("pipe");  // no writer: opening it for a blocking read would hang
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(tree.Path16("link"), bytes));
  EXPECT_EQ(bytes, "contents");
  EXPECT_FALSE(ReadWholeFile(tree.Path16("pipe"), bytes));
  EXPECT_FALSE(ReadWholeFile(tree.Path16(), bytes));
  // The third argument is a size limit: the eight-byte file fails with 7 and passes with 8, and
  // the failed read leaves bytes empty.
  EXPECT_FALSE(ReadWholeFile(tree.Path16("f"), bytes, 7));
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(ReadWholeFile(tree.Path16("f"), bytes, 8));
  // /dev/null is a device, not a regular file, so it is refused.
  EXPECT_FALSE(ReadWholeFile(u"/dev/null", bytes));
}

TEST(ReplaceFileContents, KeepsModeAndFollowsALink) {
  TempFolder tree;
  tree.Write("f", "old");
  ::chmod(tree.Path("f").c_str(), 0640);
  tree.Symlink(tree.Path("f"), "link");
  // Writing through the link must change f, keep its 0640 mode and leave link a symlink. A count
  // of 2 shows no temporary file remains beside f.
  ASSERT_TRUE(ReplaceFileContents(tree.Path16("link"), "new contents"));
  EXPECT_EQ(tree.Read("f"), "new contents");
  struct stat st;
  ASSERT_EQ(::lstat(tree.Path("link").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(tree.Path("f").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(tree.CountIn(), 2u);
  // A folder and a path under a missing folder are both refused.
  EXPECT_FALSE(ReplaceFileContents(tree.Path16(), "a folder is no file"));
  EXPECT_FALSE(ReplaceFileContents(tree.Path16("no/such/folder/f"), "x"));
}

// A write that fails half-way (here: past the file-size limit, which binds
// even the superuser) must leave the old file whole and nothing beside it.
TEST(ReplaceFileContents, AFailedWriteLeavesTheOldFileWhole) {
  TempFolder tree;
  tree.Write("f", "the old contents");
  bool replaced = true;
  {
    // The limit lives in its own block so it binds the replacement and not the checks that follow.
    FileSizeLimit limit(1024);
    replaced = ReplaceFileContents(tree.Path16("f"), std::string(4096, 'n'));
  }
  EXPECT_FALSE(replaced);
  EXPECT_EQ(tree.Read("f"), "the old contents");
  EXPECT_EQ(tree.CountIn(), 1u);
}

// The new file of a rewrite: what becomes of the target at each ending.
TEST(FileBeside, TheTargetChangesOnlyOnASuccessfulCommit) {
  enum class End { kCommit, kAbandon, kWritePastLimit };
  struct Case {
    const char* name;
    const char* target;  // in the tree; "link" points to "f"
    int mode;            // for the new file, or kDefaultMode
    End end;
    const char* f_after;
    uint32_t mode_after;
  } cases[] = {
      {"commit keeps the mode", "f", TFileBeside::kDefaultMode, End::kCommit, "new", 0640},
      {"commit through a link", "link", TFileBeside::kDefaultMode, End::kCommit, "new", 0640},
      {"commit with a mode given", "f", 0600, End::kCommit, "new", 0600},
      {"abandoned", "f", TFileBeside::kDefaultMode, End::kAbandon, "old", 0640},
      {"a write past the limit", "link", TFileBeside::kDefaultMode, End::kWritePastLimit, "old",
       0640},
  };
  // With kDefaultMode the committed file takes the target's 0640, while a given mode such as 0600
  // wins. A commit through link rewrites f and leaves link a symlink.
  for (const Case& c : cases) {
    TempFolder tree;
    tree.Write("f", "old");
    ::chmod(tree.Path("f").c_str(), 0640);
    tree.Symlink(tree.Path("f"), "link");
    bool committed = false;
    {
      // While the object lives the new file is a third entry beside f and link. At the end of the
      // block it has either replaced the target or been removed.
      TFileBeside file(tree.Path16(c.target), true, c.mode);
      ASSERT_GE(file.Fd(), 0) << c.name;
      EXPECT_EQ(tree.CountIn(), 3u) << c.name;  // the new file sits beside f
      if (c.end == End::kWritePastLimit) {
        FileSizeLimit limit(16);
        EXPECT_FALSE(file.Write(std::string(64, 'n').data(), 64)) << c.name;
        EXPECT_NE(file.Error(), 0) << c.name;
      } else {
        EXPECT_TRUE(file.Write("new", 3)) << c.name;
      }
      // Only a Commit that succeeds changes f; an abandoned file or a failed write leaves old with
      // mode 0640.
      if (c.end != End::kAbandon) committed = file.Commit();
    }
    EXPECT_EQ(committed, c.end == End::kCommit) << c.name;
    EXPECT_EQ(tree.Read("f"), c.f_after) << c.name;
    struct stat st;
    ASSERT_EQ(::lstat(tree.Path("link").c_str(), &st), 0) << c.name;
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.name;
    ASSERT_EQ(::stat(tree.Path("f").c_str(), &st), 0) << c.name;
    EXPECT_EQ(st.st_mode & 07777, c.mode_after) << c.name;
    EXPECT_EQ(tree.CountIn(), 2u) << c.name;  // nothing left beside
  }
}

// An empty path, a folder and a path in a missing folder give no descriptor and a non-zero Error,
// and Write and Commit both fail. The count of 1 shows nothing but folder was created.
TEST(FileBeside, TargetsThatCannotBeReplaced) {
  TempFolder tree;
  tree.MakeDir("folder");
  for (const std::u16string& target :
       {std::u16string(), tree.Path16("folder"), tree.Path16("missing/f")}) {
    TFileBeside file(target);
    EXPECT_LT(file.Fd(), 0) << ToUtf8(target);
    EXPECT_NE(file.Error(), 0) << ToUtf8(target);
    EXPECT_FALSE(file.Write("x", 1)) << ToUtf8(target);
    EXPECT_FALSE(file.Commit()) << ToUtf8(target);
  }
  EXPECT_EQ(tree.CountIn(), 1u);
}

TEST(TemporaryFiles, PrivateFolderAndUniqueFiles) {
  const std::u16string& folder = PrivateTempFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), u'/');
  // A second call returns the same object, so the folder is worked out once and kept.
  EXPECT_EQ(&folder, &PrivateTempFolder());
  struct stat st;
  ASSERT_EQ(::lstat(ToUtf8(folder).c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // lstat makes sure the folder itself is a directory and not a link. It must belong to the
  // effective user with mode 0700.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, ::geteuid());

  std::u16string a, b;
  // Two calls with one prefix must give different names. Each returns an open descriptor to a 0600
  // file, which the caller closes and unlinks.
  const int fa = CreateUniqueFile(folder, u"t", a);
  const int fb = CreateUniqueFile(folder, u"t", b);
  ASSERT_GE(fa, 0);
  ASSERT_GE(fb, 0);
  EXPECT_NE(a, b);
  ASSERT_EQ(::fstat(fa, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ::close(fa);
  ::close(fb);
  ::unlink(ToUtf8(a).c_str());
  ::unlink(ToUtf8(b).c_str());
  std::u16string none;
  EXPECT_LT(CreateUniqueFile(u"/no/such/folder", u"t", none), 0);
}

TEST(MountTable, KnowsTheRootAndThePseudoFileSystems) {
  const std::vector<TMountPoint> table = MountTable();
  bool root_found = false;
  for (const TMountPoint& m : table) {
    // The root must be listed; /proc is checked for the pseudo flag only when it appears in the
    // table.
    if (m.path == u"/") root_found = true;
    if (m.path == u"/proc") {
      EXPECT_TRUE(m.pseudo);
    }
  }
  EXPECT_TRUE(root_found);
  // Neither a pseudo file system nor a temporary folder counts as a fixed mount point.
  EXPECT_FALSE(IsFixedMountPoint(u"/proc"));
  TempFolder tree;
  EXPECT_FALSE(IsFixedMountPoint(tree.Path16()));
  EXPECT_FALSE(HomeFolder().empty());
}

}  // namespace
}  // namespace Platform
