/*
 * Tests the attribute, hidden-name, file-system-kind and date helpers, partly against a real
 * temporary folder. FileGetAttr builds its bits from the file system: a leading dot means hidden,
 * missing write permission means read-only, and a missing or empty path gives -1. The date helpers
 * count days from 30 December 1899, as the expected dates show.
 */
#include "platform/File_attributes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "../support/Temp_folder.h"
#include "platform/Date_time.h"
#include "platform/Unicode_strings.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

class FileAttributesTest : public ::testing::Test {
 protected:
  // Converts a std::filesystem path to the UTF-16 text the platform calls take, through its narrow
  // string form.
  std::u16string U(const fs::path& p) { return FromUtf8(p.string()); }

  const vt7_test::TempFolder folder_;
  const fs::path root_ = folder_.Path();
};

TEST_F(FileAttributesTest, BitsComeFromTheFileSystem) {
  fs::create_directories(root_ / ".hidden_folder");
  std::ofstream(root_ / "plain.txt") << "x";
  std::ofstream(root_ / ".profile") << "x";
  std::ofstream(root_ / "locked.txt") << "x";
  fs::permissions(root_ / "locked.txt", fs::perms::owner_read | fs::perms::group_read);
  // Write permission is removed only after the files are written, since writing needs it; without
  // it both entries are expected to report faReadOnly.
  fs::permissions(root_ / ".hidden_folder", fs::perms::owner_read | fs::perms::owner_exec);

  struct Case {
    fs::path path;
    int32_t attributes;
  } cases[] = {
      {root_ / "plain.txt", faArchive},
      {root_ / ".profile", faArchive | faHidden},
      {root_ / "locked.txt", faArchive | faReadOnly},
      {root_ / ".hidden_folder", faDirectory | faHidden | faReadOnly},
      {root_ / ".hidden_folder/", faDirectory | faHidden | faReadOnly},
      {root_, faDirectory},
      {root_ / "missing", -1},
  };
  // The hidden folder with and without a trailing '/' must give the same bits, so the last name is
  // found past a trailing delimiter.
  for (const Case& c : cases) EXPECT_EQ(FileGetAttr(U(c.path)), c.attributes) << c.path;
  EXPECT_EQ(FileGetAttr(u""), -1);
}

TEST(HiddenNameTest, OnlyTheLastNameCounts) {
  struct Case {
    std::u16string path;
    bool hidden;
  } cases[] = {
      {u".git", true},
      {u"/home/u/.config", true},
      {u"/home/u/.config/", true},
      {u"/home/.u/x", false},
      {u".", false},
      {u"..", false},
      {u"/a/b/..", false},
      {u"/", false},
      {u"", false},
  };
  // '.' and '..' start with a dot but are not hidden, and a dot on an earlier folder such as
  // /home/.u does not count.
  for (const Case& c : cases) EXPECT_EQ(IsHiddenName(c.path), c.hidden) << ToUtf8(c.path);
}

TEST_F(FileAttributesTest, FileSystemKinds) {
  EXPECT_EQ(FileSystemKindOf(U(root_)), TFileSystemKind::kLocal);
  EXPECT_EQ(FileSystemKindOf(U(root_ / "missing")), TFileSystemKind::kUnreadable);
  EXPECT_EQ(FileSystemKindOf(u""), TFileSystemKind::kUnreadable);
}

TEST(DateTimeTest, DecodesDayCounts) {
  struct Case {
    TDateTime t;
    int32_t year, month, day;
  } cases[] = {
      {0, 1899, 12, 30},     {1.75, 1899, 12, 31}, {kUnixEpochDay, 1970, 1, 1},
      {45658.5, 2025, 1, 1}, {-1, 1899, 12, 29},   {60, 1900, 2, 28},
      {61, 1900, 3, 1},
  };
  // Day 60 is 28 February 1900 and day 61 is 1 March, so the count has no 29 February 1900.
  for (const Case& c : cases) {
    int32_t y, m, d;
    DecodeDate(c.t, y, m, d);
    // Packing the date into one number, such as 19000228, compares all three fields at once and
    // prints the whole date on failure.
    EXPECT_EQ(y * 10000 + m * 100 + d, c.year * 10000 + c.month * 100 + c.day) << c.t;
  }
}

TEST(DateTimeTest, NowIsLocalAndDateIsItsMidnight) {
  const TDateTime now = Now();
  EXPECT_GT(now, 45000.0);  // after 2023
  EXPECT_EQ(Date(), std::floor(Now()));
  setenv("TZ", "UTC", 1);
  tzset();
  // 86400 + 43200 seconds is one and a half days past the Unix epoch, so with TZ forced to UTC the
  // result is kUnixEpochDay + 1.5. tzset makes each change of TZ take effect.
  EXPECT_DOUBLE_EQ(DateTimeFromUnixTime(86400 + 43200), kUnixEpochDay + 1.5);
  unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace Platform
