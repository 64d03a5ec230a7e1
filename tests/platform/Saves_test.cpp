// Every whole-file save of the platform layer writes a new file beside its
// target and renames it over the target only when all of it was written: a
// save that fails part-way leaves the old file byte for byte, a save that
// succeeds keeps the old file's mode, and neither leaves a file beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "../support/File_size_limit.h"
#include "../support/Temp_folder.h"
#include "platform/Cairo_canvas.h"
#include "platform/File_system.h"
#include "platform/Streams.h"
#include "platform/String_lists.h"
#include "platform/Unicode_strings.h"

namespace Platform {
namespace {

using vt7_test::FileSizeLimit;
using vt7_test::TempFolder;

constexpr rlim_t kLimit = 256;  // bytes; every save below writes more
const std::string kOld = "the old file\r\n";

// The bytes of a text long enough to pass the limit.
std::u16string LongText() {
  std::u16string text;
  for (int i = 0; i < 100; ++i) text += u"line " + FromUtf8(std::to_string(i)) + u"\r\n";
  return text;
}

// Draws enough on a canvas that its file passes the limit.
void Paint(TCanvas& canvas) {
  for (int32_t y = 0; y < 200; y += 20) canvas.ExtTextOut(4, y, 0, nullptr, u"painted line");
}

// Saves to a file; false or an exception when it failed.
using Save = std::function<bool(const std::u16string& file_name)>;

struct Case {
  const char* name;
  Save save;
  std::string starts;  // what a successful save's file starts with
};

std::vector<Case> Cases() {
  return {
      {"string list",
       [](const std::u16string& name) {
         TStringList list;
         list.SetText(LongText());
         list.SaveToFile(name);
         return true;
       },
       "line 0\r\nline 1\r\n"},
      {"memory stream",
       [](const std::u16string& name) {
         TMemoryStream stream;
         const std::string bytes = ToUtf8(LongText());
         stream.WriteBuffer(bytes.data(), bytes.size());
         stream.SaveToFile(name);
         return true;
       },
       "line 0\r\n"},
      {"replacing file stream",
       [](const std::u16string& name) {
         TFileStream stream(name, kReplaceFile);
         const std::string bytes = ToUtf8(LongText());
         stream.WriteBuffer(bytes.data(), bytes.size());
         return stream.Commit();
       },
       "line 0\r\n"},
      {"replacing file stream, one large write",
       [](const std::u16string& name) {
         TFileStream stream(name, kReplaceFile);
         const std::string bytes(100000, 'x');
         stream.Write(bytes.data(), bytes.size());  // a failure here goes unchecked
         return stream.Commit();
       },
       "xxxx"},
      {"whole bytes",
       [](const std::u16string& name) { return ReplaceFileContents(name, ToUtf8(LongText())); },
       "line 0\r\n"},
      {"png image",
       [](const std::u16string& name) {
         auto canvas = TCairoCanvas::CreateImage(300, 200);
         Paint(*canvas);
         return canvas->SaveToPng(name);
       },
       "\x89PNG"},
      {"svg document",
       [](const std::u16string& name) {
         auto canvas = TCairoCanvas::CreateSvgFile(name, 300, 200);
         if (canvas == nullptr) return false;
         Paint(*canvas);
         return canvas->Finish();
       },
       "<?xml"},
      {"pdf document",
       [](const std::u16string& name) {
         auto canvas = TCairoCanvas::CreatePdfFile(name, 300, 200);
         if (canvas == nullptr) return false;
         Paint(*canvas);
         return canvas->Finish();
       },
       "%PDF"},
  };
}

bool Saved(const Case& c, const std::u16string& name) {
  try {
    return c.save(name);
  } catch (const Exception&) {
    return false;
  }
}

uint32_t ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(Saves, ReplaceTheTargetAndKeepItsMode) {
  for (const Case& c : Cases()) {
    TempFolder tree;
    tree.Write("target", kOld);
    ::chmod(tree.Path("target").c_str(), 0604);
    tree.Symlink(tree.Path("target"), "link");
    ASSERT_TRUE(Saved(c, tree.Path16("link"))) << c.name;
    const std::string now = tree.Read("target");
    EXPECT_GT(now.size(), kLimit) << c.name;
    EXPECT_EQ(now.substr(0, c.starts.size()), c.starts) << c.name;
    EXPECT_EQ(ModeOf(tree.Path("target")), 0604u) << c.name;
    struct stat st;
    EXPECT_TRUE(::lstat(tree.Path("link").c_str(), &st) == 0 && S_ISLNK(st.st_mode)) << c.name;
    EXPECT_EQ(tree.CountIn(), 2u) << c.name;

    ASSERT_TRUE(Saved(c, tree.Path16("new"))) << c.name;  // a file that was not there
    EXPECT_EQ(tree.Read("new").substr(0, c.starts.size()), c.starts) << c.name;
    EXPECT_EQ(tree.CountIn(), 3u) << c.name;
  }
}

TEST(Saves, AFailedWriteLeavesTheOldFileWhole) {
  for (const Case& c : Cases()) {
    TempFolder tree;
    tree.Write("target", kOld);
    bool saved = true;
    {
      FileSizeLimit limit(kLimit);
      saved = Saved(c, tree.Path16("target"));
    }
    EXPECT_FALSE(saved) << c.name;
    EXPECT_EQ(tree.Read("target"), kOld) << c.name;
    EXPECT_EQ(tree.CountIn(), 1u) << c.name;
    EXPECT_FALSE(Saved(c, tree.Path16("missing/target"))) << c.name;
  }
}

// A document canvas destroyed unfinished completes its file, if it can.
TEST(Saves, DocumentsAreCompletedByDestruction) {
  for (bool limited : {false, true}) {
    TempFolder tree;
    tree.Write("target", kOld);
    {
      std::optional<FileSizeLimit> limit;
      if (limited) limit.emplace(kLimit);
      auto canvas = TCairoCanvas::CreateSvgFile(tree.Path16("target"), 300, 200);
      ASSERT_NE(canvas, nullptr);
      Paint(*canvas);
    }
    const std::string now = tree.Read("target");
    EXPECT_EQ(limited ? now : now.substr(0, 5), limited ? kOld : "<?xml");
    EXPECT_EQ(tree.CountIn(), 1u);
  }
}

// A writer that gives up half-way (here: an exception) leaves nothing.
TEST(Saves, AStreamLeftUncommittedLeavesTheOldFileWhole) {
  TempFolder tree;
  tree.Write("target", kOld);
  EXPECT_THROW(
      {
        TFileStream stream(tree.Path16("target"), kReplaceFile);
        stream.WriteBuffer("partial", 7);
        ASSERT_TRUE(stream.Flush());
        EXPECT_EQ(stream.Size(), 7);
        throw std::runtime_error("the writer gave up");
      },
      std::runtime_error);
  EXPECT_EQ(tree.Read("target"), kOld);
  EXPECT_EQ(tree.CountIn(), 1u);

  // What was written reads back before the commit; after it nothing moves.
  TFileStream stream(tree.Path16("target"), kReplaceFile);
  stream.WriteBuffer("abcdef", 6);
  stream.SetPosition(2);
  char back[3] = {};
  EXPECT_EQ(stream.Read(back, 3), 3u);
  EXPECT_EQ(std::string(back, 3), "cde");
  EXPECT_EQ(tree.Read("target"), kOld);
  ASSERT_TRUE(stream.Commit());
  EXPECT_EQ(tree.Read("target"), "abcdef");
  EXPECT_EQ(stream.Write("x", 1), 0u);
  EXPECT_FALSE(stream.Commit());
  EXPECT_EQ(tree.Read("target"), "abcdef");
  EXPECT_EQ(tree.CountIn(), 1u);
  EXPECT_THROW(TFileStream(tree.Path16(), kReplaceFile), EFCreateError);
}

}  // namespace
}  // namespace Platform
