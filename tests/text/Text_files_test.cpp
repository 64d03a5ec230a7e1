// Appending to text files and line ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../support/Temp_folder.h"
#include "environment/Mykpsmall.h"
#include "platform/Exception.h"
#include "platform/Unicode_strings.h"
#include "text/Fileofchar.h"
#include "text/My_string_functions_encodings.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own scratch folder; `folder_` is declared after `temp_` so that `temp_`
// already exists when `folder_` takes its path.
class TempFolderTest : public ::testing::Test {
 protected:
  std::u16string PathOf(const std::string& name) const {
    return Platform::FromUtf8((folder_ / name).string());
  }
  // The file is read in binary mode so that no line end is translated and the test sees every
  // byte, zeros included.
  static std::string Contents(const std::u16string& path) {
    std::ifstream in(Platform::ToUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const std::u16string& path, const std::string& bytes) {
    std::ofstream(Platform::ToUtf8(path), std::ios::binary) << bytes;
  }

  const vt7_test::TempFolder temp_;
  const fs::path folder_ = temp_.Path();
};

using FileOfCharTest = TempFolderTest;

// FF FE is the UTF-16 little-endian byte order mark, written only when the file is new. Each unit
// then goes low byte first: 'A' gives 41 00, U+00E9 gives E9 00, and U+4E2D gives 2D 4E on the
// second call, with no second mark.
TEST_F(FileOfCharTest, NewFileGetsTheMarkOnceThenAppends) {
  const std::u16string path = PathOf("log.txt");
  Fileofchar::AddToFileOfChar(path, u"A\u00e9");
  // The length is given because the expected bytes hold zeros, which would otherwise end the
  // string early.
  EXPECT_EQ(Contents(path), std::string("\xFF\xFE"
                                        "A\0\xE9\0",
                                        6));
  Fileofchar::AddToFileOfChar(path, u"\u4e2d");
  EXPECT_EQ(Contents(path), std::string("\xFF\xFE"
                                        "A\0\xE9\0\x2D\x4E",
                                        8));
}

// A file that exists but holds no bytes gets the mark, the same as a new one.
TEST_F(FileOfCharTest, EmptyExistingFileGetsTheMark) {
  const std::u16string path = PathOf("empty.txt");
  Write(path, "");
  Fileofchar::AddToFileOfChar(path, u"z");
  EXPECT_EQ(Contents(path), std::string("\xFF\xFEz\0", 4));
}

// A file without the UTF-16 mark is refused with EILSEQ and keeps its bytes unchanged.
TEST_F(FileOfCharTest, RefusesToMixEncodings) {
  const std::u16string path = PathOf("ansi.txt");
  Write(path, "plain 8-bit text\r\n");
  try {
    Fileofchar::AddToFileOfChar(path, u"x");
    FAIL() << "appended UTF-16 to an 8-bit file";
  } catch (const Platform::EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), EILSEQ);
  }
  EXPECT_EQ(Contents(path), "plain 8-bit text\r\n");
}

// An empty name is ignored without error. A folder that does not exist is not made, so writing
// into it raises.
TEST_F(FileOfCharTest, EmptyNameDoesNothingAndMissingFolderRaises) {
  Fileofchar::AddToFileOfChar(u"", u"x");
  EXPECT_THROW(Fileofchar::AddToFileOfChar(PathOf("no/such/folder.txt"), u"x"),
               Platform::EInOutError);
}

// A lone LF or CR becomes CRLF, an existing CRLF stays, and `added` counts the units inserted. For
// "\r\n\n\r": the CRLF stays, the LF gains a CR (one added), and the final CR stays alone, so one
// in all.
TEST(LineEndTest, EveryLineEndBecomesCrLf) {
  struct Case {
    std::u16string in;
    std::u16string out;
    int32_t added;
  } cases[] = {
      {u"", u"", 0},
      {u"a\nb\rc", u"a\r\nb\r\nc", 2},
      {u"a\r\nb", u"a\r\nb", 0},
      {u"\n\n", u"\r\n\r\n", 2},
      {u"a\r", u"a\r", 0},  // a final CR stays alone
      {u"a\r\rb", u"a\r\n\r\nb", 2},
      {u"\r\n\n\r", u"\r\n\r\n\r", 1},
  };
  for (const Case& c : cases) {
    // `added` starts at -1 so a call that never writes it fails the check.
    int32_t added = -1;
    EXPECT_EQ(My_string_functions::UnixStringToWindowsStringW(added, c.in), c.out);
    EXPECT_EQ(added, c.added);
    // The 8-bit version, given the same text in UTF-8, must give the same result and the same
    // count.
    const std::string narrow = Platform::ToUtf8(c.in);
    EXPECT_EQ(My_string_functions::UnixStringToWindowsString(added, narrow),
              Platform::ToUtf8(c.out));
    EXPECT_EQ(added, c.added);
  }
}

// The hook runs once for each unit of the input: "a\nbc" has four units, so four calls, and the
// inserted CR adds none. The hook is cleared afterwards so that no later call reaches a lambda
// whose `yields` is gone.
TEST(LineEndTest, YieldsOncePerUnit) {
  int yields = 0;
  Mykpsmall::AYieldProcessProc = [&] { ++yields; };
  int32_t added;
  My_string_functions::UnixStringToWindowsStringW(added, u"a\nbc");
  Mykpsmall::AYieldProcessProc = nullptr;
  EXPECT_EQ(yields, 4);
}

}  // namespace
