// Reading archives: entry details, extraction with a cap, hostile names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "../support/Scoped_time_zone.h"
#include "../support/Temp_folder.h"
#include "platform/Archive.h"
#include "platform/File_attributes.h"

namespace Platform {
namespace {

using vt7_test::ScopedTimeZone;
using vt7_test::TempFolder;

constexpr std::time_t k2021_03_04_10_20_30 = 1614853230;

TEST(ArchiveEntries, DetailsInTheArchivesOrder) {
  // DOS times carry no zone, so fixing the zone keeps the round trip from depending on the
  // machine's setting.
  ScopedTimeZone utc("UTC");
  TempFolder tree;
  {
    TArchive out;
    ASSERT_TRUE(out.Create(tree.Path16("a.zip")));
    ASSERT_TRUE(out.AddEntry(u"b.txt", "bravo", k2021_03_04_10_20_30));
    // Written one second later: 10:20:31 falls to 10:20:30 on the two-second grid, so the
    // read-back expects the base value.
    ASSERT_TRUE(out.AddEntry(u"dir/a.txt", std::string(1000, 'a'), k2021_03_04_10_20_30 + 1));
    // The trailing slash makes this a folder entry, which the checks of entry 2 rely on.
    ASSERT_TRUE(out.AddEntry(u"dir/", "", k2021_03_04_10_20_30));
    ASSERT_TRUE(out.Close());
  }
  TArchive in(tree.Path16("a.zip"));
  ASSERT_TRUE(in.IsOpen());
  ASSERT_EQ(in.EntryCount(), 3);
  TArchive::TEntry e;
  ASSERT_TRUE(in.Entry(1, e));
  EXPECT_EQ(e.name, u"dir/a.txt");
  EXPECT_EQ(e.size, 1000);
  EXPECT_FALSE(e.is_folder);
  EXPECT_FALSE(e.name_has_nul);
  EXPECT_EQ(e.attributes, faArchive);
  // DOS times have a resolution of two seconds.
  EXPECT_EQ(e.modified, k2021_03_04_10_20_30);
  ASSERT_TRUE(in.Entry(2, e));
  EXPECT_TRUE(e.is_folder);
  EXPECT_EQ(e.attributes & faDirectory, faDirectory);
  // Valid indices run from 0 to EntryCount() - 1, so 3 and -1 both fail.
  EXPECT_FALSE(in.Entry(3, e));
  EXPECT_FALSE(in.Entry(-1, e));
  EXPECT_EQ(in.IndexOf(u"dir/a.txt"), 1);
  // Names must match exactly: a change of case or an empty name finds nothing.
  EXPECT_EQ(in.IndexOf(u"DIR/A.TXT"), -1);
  EXPECT_EQ(in.IndexOf(u""), -1);

  std::string bytes;
  EXPECT_EQ(in.Extract(0, bytes), TArchive::TExtractResult::kExtracted);
  EXPECT_EQ(bytes, "bravo");
  // A cap of 999 is one byte short of the entry, so extraction stops and leaves bytes empty; a cap
  // of exactly 1000 succeeds.
  EXPECT_EQ(in.Extract(1, bytes, 999), TArchive::TExtractResult::kTooLarge);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(bytes.capacity(), std::string().capacity());  // what was read is freed
  EXPECT_EQ(in.Extract(1, bytes, 1000), TArchive::TExtractResult::kExtracted);
  EXPECT_LE(bytes.capacity(), 1000u);  // never more memory than the cap
  EXPECT_EQ(in.Extract(7, bytes), TArchive::TExtractResult::kNoSuchEntry);
}

// Hostile means empty, starting with a slash, a backslash or a drive letter, holding a whole ..
// segment under either separator, or holding a NUL; dots inside a segment, as in notes..txt or
// ..a, are allowed.
TEST(ArchiveEntries, RecognisesHostileNames) {
  struct Case {
    const char16_t* name;
    bool hostile;
  } cases[] = {
      {u"a.txt", false},
      {u"dir/a.txt", false},
      {u"notes..txt", false},
      {u"..a/b", false},
      {u"", true},
      {u"/etc/passwd", true},
      {u"\\win\\x.txt", true},
      {u"C:x.txt", true},
      {u"c:\\x.txt", true},
      {u"../up.txt", true},
      {u"a/../../up.txt", true},
      {u"a\\..\\up.txt", true},
      {u"a/..", true},
      {u"..", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TArchive::IsHostileEntryName(c.name), c.hostile) << ToUtf8(c.name);
  // The explicit length of 3 keeps the NUL inside the string instead of ending it.
  EXPECT_TRUE(TArchive::IsHostileEntryName(std::u16string(u"a\0b", 3)));
}

// libzip shows a NUL in a stored name as a space; the archive's own
// directory tells.
TEST(ArchiveEntries, FindsANulInAStoredName) {
  TempFolder tree;
  {
    TArchive out;
    ASSERT_TRUE(out.Create(tree.Path16("nul.zip")));
    ASSERT_TRUE(out.AddEntry(u"ok_name.txt", "x"));
    ASSERT_TRUE(out.AddEntry(u"a_b.txt", "y"));
    ASSERT_TRUE(out.Close());
  }
  std::string bytes = tree.Read("nul.zip");
  // Each copy found is overwritten and then no longer matches, so searching again from the start
  // ends once every copy is changed.
  for (size_t at = bytes.find("a_b.txt"); at != std::string::npos; at = bytes.find("a_b.txt"))
    bytes[at + 1] = '\0';
  tree.Write("nul.zip", bytes);
  TArchive in(tree.Path16("nul.zip"));
  ASSERT_EQ(in.EntryCount(), 2);
  TArchive::TEntry e;
  ASSERT_TRUE(in.Entry(0, e));
  EXPECT_FALSE(e.name_has_nul);
  ASSERT_TRUE(in.Entry(1, e));
  EXPECT_TRUE(e.name_has_nul);
}

TEST(ArchiveEntries, NotAnArchive) {
  TempFolder tree;
  // Only the opening signature of a local header is present, so the file looks like an archive yet
  // cannot be opened.
  tree.Write("fake.zip", "PK\x03\x04 but nothing more");
  TArchive in;
  EXPECT_FALSE(in.Open(tree.Path16("fake.zip")));
  EXPECT_FALSE(in.Open(tree.Path16("missing.zip")));
  // After a failed Open the archive stays closed, so lookups and extraction report no entry.
  TArchive::TEntry e;
  EXPECT_FALSE(in.Entry(0, e));
  std::string bytes;
  EXPECT_EQ(in.Extract(0, bytes), TArchive::TExtractResult::kNoSuchEntry);
}

}  // namespace
}  // namespace Platform
