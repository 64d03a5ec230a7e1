/*
 * Round-trips archives through TArchive on disk. The fixture gives each test a fresh temporary
 * folder, with helpers that name files inside it and write raw bytes, so an archive can be built
 * either with TArchive or by hand. The tests cover writing and reading back names and a comment,
 * moving and closing, failed opens, and comments that other tools store as code page 437.
 */
#include "platform/Archive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/Temp_folder.h"
#include "platform/Unicode_strings.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

class ArchiveTest : public ::testing::Test {
 protected:
  std::u16string Path(std::string_view name) const { return FromUtf8((dir_ / name).string()); }
  void WriteBytes(const std::u16string& path, const std::vector<uint8_t>& bytes) const {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // any archive opens the file.
    std::ofstream(ToUtf8(path), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  const vt7_test::TempFolder folder_;
  // Initialised from folder_, which is safe to read here only because folder_ is declared first
  // and so is constructed before dir_.
  const fs::path dir_ = folder_.Path();
};

TEST_F(ArchiveTest, WrittenArchiveReadsBack) {
  const std::u16string path = Path("texts.zip");
  {
    TArchive archive;
    ASSERT_TRUE(archive.Create(path));
    EXPECT_TRUE(archive.AddEntry(u"one.txt", "first text"));
    EXPECT_TRUE(archive.AddEntry(u"sub/δύο.txt", ""));
    EXPECT_TRUE(archive.SetComment(u"Vantrell Batch file .cnc — ok"));
  }  // closing writes it out

  TArchive archive(path);
  ASSERT_TRUE(archive.IsOpen());
  EXPECT_EQ(archive.EntryCount(), 2);
  EXPECT_EQ(archive.Comment(), u"Vantrell Batch file .cnc — ok");

  TArchive moved = std::move(archive);
  // Moving hands the open archive over and leaves the source closed.
  EXPECT_FALSE(archive.IsOpen());
  EXPECT_EQ(moved.EntryCount(), 2);
  EXPECT_TRUE(moved.Close());
  // After Close the archive answers as empty, with no entries and an empty comment.
  EXPECT_EQ(moved.EntryCount(), 0);
  EXPECT_EQ(moved.Comment(), u"");
}

TEST_F(ArchiveTest, WhatCannotBeOpenedAnswersAsEmpty) {
  const std::u16string not_zip = Path("plain.txt");
  WriteBytes(not_zip, {'h', 'e', 'l', 'l', 'o'});
  // A plain file, a missing file and a folder must all fail to open, and each then refuses new
  // entries.
  for (const std::u16string& path : {not_zip, Path("missing.zip"), FromUtf8(dir_.string())}) {
    TArchive archive;
    EXPECT_FALSE(archive.Open(path)) << ToUtf8(path);
    EXPECT_FALSE(archive.IsOpen());
    EXPECT_EQ(archive.EntryCount(), 0);
    EXPECT_EQ(archive.Comment(), u"");
    EXPECT_FALSE(archive.AddEntry(u"x", "y"));
  }
}

TEST_F(ArchiveTest, CommentsOfOtherToolsReadAsCodePage437) {
  // An archive of no entries: the end record alone, with a comment whose
  // byte 0x82 is not UTF-8 ("é" in code page 437).
  std::vector<uint8_t> bytes = {0x50, 0x4B, 0x05, 0x06, 0, 0, 0, 0, 0, 0, 0,
                                0,    0,    0,    0,    0, 0, 0, 0, 0, 4, 0};
  bytes.insert(bytes.end(), {'c', 'a', 'f', 0x82});
  const std::u16string path = Path("dos.zip");
  WriteBytes(path, bytes);
  TArchive archive(path);
  ASSERT_TRUE(archive.IsOpen());
  EXPECT_EQ(archive.EntryCount(), 0);
  EXPECT_EQ(archive.Comment(), u"café");
}

}  // namespace
}  // namespace Platform
