#include "environment/Wingenok.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "environment/Mykpsmall.h"
#include "platform/File_attributes.h"
#include "platform/Unicode_strings.h"

namespace Wingenok {
namespace {

namespace fs = std::filesystem;
using Platform::FromUtf8;
using Platform::ToUtf8;

// A fresh temporary folder per test.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("vt7_wingenok_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override {
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(root_);
  }
  std::u16string U(const fs::path& p) const { return FromUtf8(p.string()); }
  void Touch(const fs::path& p, const std::string& text = "x") const {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }

  fs::path root_;
};

using NewFileTest = TempFolderTest;

TEST_F(NewFileTest, TakenNamesGetNumberedSuffixes) {
  SetBatchFileStartNumberTo(0);
  Touch(root_ / "out.txt");
  std::u16string name = U(root_ / "out.txt");
  EXPECT_TRUE(ForcedToBeNewFile(name));
  EXPECT_EQ(name, U(root_ / "out_001.txt"));

  SetBatchFileStartNumberTo(0);
  Touch(root_ / "out_001.txt");
  name = U(root_ / "out.txt");
  int yields = 0;
  Mykpsmall::AYieldProcessProc = [&] { ++yields; };
  ForcedToBeNewFile(name);
  Mykpsmall::AYieldProcessProc = nullptr;
  EXPECT_EQ(name, U(root_ / "out_001_002.txt"));  // the earlier suffix stays
  EXPECT_EQ(yields, 2);
  EXPECT_EQ(GetBatchFileStartNumber(), 2);
}

TEST_F(NewFileTest, NameWithoutExtensionGetsATrailingDot) {
  Touch(root_ / "report");  // the dotted form does not exist
  std::u16string name = U(root_ / "report");
  ForcedToBeNewFile(name);
  EXPECT_EQ(name, U(root_ / "report."));
}

TEST_F(NewFileTest, DotsInFolderNamesAreNotExtensions) {
  SetBatchFileStartNumberTo(6);
  Touch(root_ / "run.v2" / "out.");
  std::u16string name = U(root_ / "run.v2" / "out");
  ForcedToBeNewFile(name);
  EXPECT_EQ(name, U(root_ / "run.v2" / "out_007."));

  SetBatchFileStartNumberTo(999);
  Touch(root_ / "run.v2" / "data.csv");
  name = U(root_ / "run.v2" / "data.csv");
  ForcedToBeNewFile(name);
  EXPECT_EQ(name, U(root_ / "run.v2" / "data_1000.csv"));
}

TEST(BatchCounterTest, NeverBelowZero) {
  SetBatchFileStartNumberTo(-5);
  EXPECT_EQ(GetBatchFileStartNumber(), 0);
  SetBatchFileStartNumberTo(12);
  EXPECT_EQ(GetBatchFileStartNumber(), 12);
  SetBatchFileStartNumberTo(0);
}

TEST(TextTest, AmpersandsDoubledUnlessPaired) {
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"", u""},
      {u"&", u"&&"},
      {u"&&", u"&&"},
      {u"a&b", u"a&&b"},
      {u"Save &As", u"Save &&As"},
      {u"x&", u"x&&"},
      {u"&&&", u"&&&"},
      {u"a&&b&c", u"a&&&b&&c"},  // only a following '&' or a final pair stops it
  };
  for (const Case& c : cases) EXPECT_EQ(DoubleAnyAmpersands(c.in), c.out) << ToUtf8(c.in);
}

TEST(TextTest, RightstrAndAttributeLetters) {
  EXPECT_EQ(Rightstr(u"abcdef", 2), u"ef");
  EXPECT_EQ(Rightstr(u"abc", 10), u"abc");
  EXPECT_EQ(Rightstr(u"abc", 0), u"");
  EXPECT_EQ(Rightstr(u"abc", -1), u"");

  using namespace Platform;
  struct Case {
    int32_t attr;
    std::u16string letters;
  } cases[] = {
      {0, u""},
      {faReadOnly | faHidden | faDirectory, u"rhd"},
      {faArchive, u"a"},
      {faDirectory | faSysFile | faArchive | faHidden | faReadOnly, u"rashd"},
  };
  for (const Case& c : cases) EXPECT_EQ(AttributesToStr(c.attr), c.letters);
  EXPECT_FLOAT_EQ(Int64ToSingle(int64_t{1} << 40), 1099511627776.0f);
}

using AttributeTest = TempFolderTest;

TEST_F(AttributeTest, HiddenReadOnlyFolderGivesRhd) {
  const fs::path folder = root_ / ".cache";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(AttributesToStr(Platform::FileGetAttr(U(folder))), u"rhd");
  EXPECT_TRUE(sIsADirectory(U(folder)));
  Touch(root_ / "file.txt");
  EXPECT_FALSE(sIsADirectory(U(root_ / "file.txt")));
  EXPECT_FALSE(sIsADirectory(U(root_ / "missing")));
}

TEST(ZeroTerminatedTest, StrLScanW) {
  const char16_t text[] = u"abcabc";
  EXPECT_EQ(StrLScanW(text, u'c', 6), text + 2);
  EXPECT_EQ(StrLScanW(text, u'c', 2), nullptr);
  EXPECT_EQ(StrLScanW(text, u'a', 0), nullptr);
  EXPECT_EQ(StrLScanW(nullptr, u'a', 5), nullptr);
  const char16_t with_zero[] = {u'a', 0, u'b'};
  EXPECT_EQ(StrLScanW(with_zero, u'b', 3), with_zero + 2);  // counts, not terminators
}

TEST(ZeroTerminatedTest, StrSwapByteOrderLeavesTheTerminator) {
  char16_t text[] = {0x1234, 0x00FF, 0, 0x5678};
  StrSwapByteOrder(text);
  EXPECT_EQ(text[0], 0x3412);
  EXPECT_EQ(text[1], 0xFF00);
  EXPECT_EQ(text[2], 0);
  EXPECT_EQ(text[3], 0x5678);
  StrSwapByteOrder(nullptr);
}

TEST(CaseTest, LocaleRulesKeepLengths) {
  constexpr uint32_t kTurkish = 0x041F, kEnglishUS = 0x0409;
  struct Case {
    uint32_t lcid;
    std::u16string text, lower, upper;
  } cases[] = {
      {kEnglishUS, u"Istanbul", u"istanbul", u"ISTANBUL"},
      {kTurkish, u"Istanbul", u"\u0131stanbul", u"ISTANBUL"},
      {kTurkish, u"izmir", u"izmir", u"\u0130ZM\u0130R"},
      {kEnglishUS, u"Stra\u00dfe", u"stra\u00dfe", u"STRA\u00dfE"},  // ß stays one unit
      {kEnglishUS, u"\U00010428", u"\U00010428", u"\U00010400"},     // Deseret, a pair
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lowercase(c.lcid, c.text), c.lower) << ToUtf8(c.text);
    EXPECT_EQ(Uppercase(c.lcid, c.text), c.upper) << ToUtf8(c.text);
    std::u16string buffer = c.text;
    LowercaseIt(c.lcid, buffer.data());
    EXPECT_EQ(buffer, c.lower);
    UppercaseIt(c.lcid, buffer.data());
    EXPECT_EQ(buffer, c.upper);
  }
  EXPECT_EQ(Lowercase(u"ÉCOLE"), u"école");
  EXPECT_EQ(Uppercase(u"i"), u"I");
  LowercaseIt(kTurkish, nullptr);
}

TEST(CharacterTest, DigitsOfAnyScriptOrAsciiOnly) {
  struct Case {
    char16_t c;
    bool digit, ordinary;
  } cases[] = {
      {u'0', true, true},       {u'9', true, true},        {u'\u0663', true, false},
      {u'\u0967', true, false}, {u'\uFF15', true, false},  {u'\u00B2', false, false},
      {u'a', false, false},     {u'\u2167', false, false}, {u' ', false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsADigitChar(c.c), c.digit) << int(c.c);
    EXPECT_EQ(IsOrdinaryNumberChar(c.c), c.ordinary) << int(c.c);
  }
}

using PathTest = TempFolderTest;

TEST_F(PathTest, NormalisedPathIsAbsoluteWithoutTrailingSeparator) {
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"", u""},
      {u"abc", u"abc"},  // three characters or fewer stay as they are
      {u"/", u"/"},
      {u"/tmp/a/../b/", u"/tmp/b"},
      {u"/tmp//x/./y", u"/tmp/x/y"},
      {u"/usr/", u"/usr"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalisedPath(c.in), c.out) << ToUtf8(c.in);

  const fs::path saved = fs::current_path();
  fs::current_path(root_);
  EXPECT_EQ(NormalisedPath(u"sub/dir/"), U(root_ / "sub/dir"));
  fs::current_path(saved);

  Basic_types::maxpathwidechar buffer;
  buffer.fill(u'x');
  NormalisedPathW(u"/tmp/a/../b/", buffer);
  EXPECT_EQ(std::u16string(buffer.data()), u"/tmp/b");
  EXPECT_EQ(buffer[6], 0);
  EXPECT_EQ(buffer[260], 0);

  const std::u16string long_path = u"/" + std::u16string(400, u'a');
  NormalisedPathW(long_path, buffer);
  EXPECT_EQ(std::u16string(buffer.data()), long_path.substr(0, 260));
}

TEST_F(PathTest, DrivesAndWildCards) {
  DriveBits = 0xFFFF;
  EXPECT_FALSE(ValidDrive('C'));
  EXPECT_FALSE(ValidDriveW(u'c'));
  EXPECT_EQ(DriveBits, 0u);
  EXPECT_TRUE(Fixed_Drive(U(root_)));
  EXPECT_FALSE(Fixed_Drive(U(root_ / "missing")));

  EXPECT_TRUE(FileNameHasWildCards(u"*.txt"));
  EXPECT_TRUE(FileNameHasWildCards(u"a?.txt"));
  EXPECT_FALSE(FileNameHasWildCards(u"/data/a.txt"));
}

TEST(ErrorTextTest, TextOfTheLastErrorNumber) {
  errno = ENOENT;
  EXPECT_EQ(GetLastErrorString(), u"No such file or directory");
  errno = 0;
  EXPECT_LE(GetLastErrorString().size(), 255u);
}

TEST(DateTest, DaysAndTimesOfDay) {
  EXPECT_EQ(TodaysTimeInSeconds(45000.5), 43200);
  EXPECT_EQ(TodaysTimeInSeconds(45000.0 + 1.4 / 86400), 1);
  EXPECT_EQ(TodaysTimeInSeconds(45000.0 + 1.6 / 86400), 2);
  EXPECT_EQ(TodayAsLongint(), static_cast<int32_t>(std::floor(Platform::Now())));

  const int32_t ten = SecondsElapsedSince(Platform::Now() - 10.0 / 86400);
  EXPECT_GE(ten, 10);
  EXPECT_LE(ten, 11);
  // A full day and five seconds ago: only the time-of-day part counts.
  const int32_t five = SecondsElapsedSince(Platform::Now() - 1.0 - 5.0 / 86400);
  EXPECT_GE(five, 5);
  EXPECT_LE(five, 6);

  EXPECT_GT(Compilation_DateTime(), 45000.0);
  EXPECT_GE(std::stoi(ToUtf8(Compilation_Year())), 2024);
}

TEST(ConstantTest, ValuesAsStored) {
  EXPECT_EQ(std::u16string(CRLF), u"\r\n");
  EXPECT_EQ(UTF8_signature, (TThreeBytes{0xEF, 0xBB, 0xBF}));
  EXPECT_EQ(std::u16string(HexCharactersStr).size(), 22u);
  EXPECT_EQ(inch_to_mm100, 2540.0f);
  EXPECT_FLOAT_EQ(mm_to_inch * inch_to_mm, 1.0f);
  EXPECT_EQ(kLastDrive - kFirstDrive + 1, 26);
}

}  // namespace
}  // namespace Wingenok
