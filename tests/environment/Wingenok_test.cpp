/*
 * Tests the general helpers in Wingenok: new-file naming driven by a shared batch counter,
 * ampersand and attribute texts, zero-terminated UTF-16 scans, locale-aware case mapping, digit
 * tests, path normalisation, drives, error and date texts, constants, locales and code pages,
 * number formatting, subfolder listing, confirmation questions and backups. TempFolderTest gives
 * each test an empty temporary folder. QuestionRecorder swaps the global question hook for one
 * that records the question and gives a fixed answer, and it puts the old hook back when it goes
 * out of scope. Yield counts come from the hook in Mykpsmall.
 */
#include "environment/Wingenok.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "../support/Temp_folder.h"
#include "environment/Mykpsmall.h"
#include "platform/Code_pages.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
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
  // Paths go through their UTF-8 string form into UTF-16.
  std::u16string U(const fs::path& p) const { return FromUtf8(p.string()); }
  void Touch(const fs::path& p, const std::string& text = "x") const {
    fs::create_directories(p.parent_path());
    // Parent folders are made first, so nested paths work. The temporary stream is flushed and
    // closed at the end of the statement.
    std::ofstream(p) << text;
  }

  // Declared before root_, so the folder exists when root_ is initialised.
  const vt7_test::TempFolder folder_;
  const fs::path root_ = folder_.Path();
};

using NewFileTest = TempFolderTest;

TEST_F(NewFileTest, TakenNamesGetNumberedSuffixes) {
  SetBatchFileStartNumberTo(0);
  Touch(root_ / "out.txt");
  std::u16string name = U(root_ / "out.txt");
  // True means the name had to change. The counter moves to 1, and the number is padded to three
  // digits.
  EXPECT_TRUE(ForcedToBeNewFile(name));
  EXPECT_EQ(name, U(root_ / "out_001.txt"));

  SetBatchFileStartNumberTo(0);
  Touch(root_ / "out_001.txt");
  name = U(root_ / "out.txt");
  int yields = 0;
  Mykpsmall::AYieldProcessProc = [&] { ++yields; };
  ForcedToBeNewFile(name);
  Mykpsmall::AYieldProcessProc = nullptr;
  // Starting from 0 again, 001 gives out_001.txt, which is now taken. The next number is then
  // added to that suffixed name, giving out_001_002.txt, with one yield per try and the counter
  // left at 2.
  EXPECT_EQ(name, U(root_ / "out_001_002.txt"));  // the earlier suffix stays
  EXPECT_EQ(yields, 2);
  EXPECT_EQ(GetBatchFileStartNumber(), 2);
}

TEST_F(NewFileTest, NameWithoutExtensionGetsATrailingDot) {
  Touch(root_ / "report");  // the dotted form does not exist
  std::u16string name = U(root_ / "report");
  ForcedToBeNewFile(name);
  // A name without an extension is first tried with a trailing dot. "report." is free, so no
  // number is used.
  EXPECT_EQ(name, U(root_ / "report."));
}

TEST_F(NewFileTest, DotsInFolderNamesAreNotExtensions) {
  SetBatchFileStartNumberTo(6);
  Touch(root_ / "run.v2" / "out.");
  std::u16string name = U(root_ / "run.v2" / "out");
  ForcedToBeNewFile(name);
  // "out" itself does not exist, but its dotted form "out." does, so a number is needed. The
  // counter at 6 gives 007, and the dot in "run.v2" is not taken as an extension.
  EXPECT_EQ(name, U(root_ / "run.v2" / "out_007."));

  SetBatchFileStartNumberTo(999);
  Touch(root_ / "run.v2" / "data.csv");
  name = U(root_ / "run.v2" / "data.csv");
  ForcedToBeNewFile(name);
  // After 999 the number is 1000, which is wider than three digits.
  EXPECT_EQ(name, U(root_ / "run.v2" / "data_1000.csv"));
}

TEST(BatchCounterTest, NeverBelowZero) {
  // Negative values are raised to 0. The last line resets the counter that the other tests share.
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
  // For "a&&b&c": the first '&' is followed by '&' and stays single, the second is followed by 'b'
  // and is doubled, and the last is doubled too.
  for (const Case& c : cases) EXPECT_EQ(DoubleAnyAmpersands(c.in), c.out) << ToUtf8(c.in);
}

TEST(TextTest, RightstrAndAttributeLetters) {
  EXPECT_EQ(Rightstr(u"abcdef", 2), u"ef");
  EXPECT_EQ(Rightstr(u"abc", 10), u"abc");
  EXPECT_EQ(Rightstr(u"abc", 0), u"");
  // A count past the length gives the whole text, and zero or a negative count gives an empty one.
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
  // Letters come in the fixed order r, a, s, h, d whatever bits are set, so read-only with hidden
  // and directory gives "rhd".
  for (const Case& c : cases) EXPECT_EQ(AttributesToStr(c.attr), c.letters);
  // 2 to the power 40 is exactly representable in a float.
  EXPECT_FLOAT_EQ(Int64ToSingle(int64_t{1} << 40), 1099511627776.0f);
}

using AttributeTest = TempFolderTest;

TEST_F(AttributeTest, HiddenReadOnlyFolderGivesRhd) {
  const fs::path folder = root_ / ".cache";
  fs::create_directories(folder);
  // Removing the owner's write permission makes the folder read-only. Its leading dot makes it
  // hidden, so the letters are r, h and d.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(AttributesToStr(Platform::FileGetAttr(U(folder))), u"rhd");
  EXPECT_TRUE(sIsADirectory(U(folder)));
  Touch(root_ / "file.txt");
  EXPECT_FALSE(sIsADirectory(U(root_ / "file.txt")));
  // A missing path is not a directory.
  EXPECT_FALSE(sIsADirectory(U(root_ / "missing")));
}

TEST(ZeroTerminatedTest, StrLScanW) {
  const char16_t text[] = u"abcabc";
  // The count limits the scan: with 2, the 'c' at index 2 is outside it.
  EXPECT_EQ(StrLScanW(text, u'c', 6), text + 2);
  EXPECT_EQ(StrLScanW(text, u'c', 2), nullptr);
  EXPECT_EQ(StrLScanW(text, u'a', 0), nullptr);
  EXPECT_EQ(StrLScanW(nullptr, u'a', 5), nullptr);
  const char16_t with_zero[] = {u'a', 0, u'b'};
  EXPECT_EQ(StrLScanW(with_zero, u'b', 3), with_zero + 2);  // counts, not terminators
}

TEST(ZeroTerminatedTest, StrSwapByteOrderLeavesTheTerminator) {
  char16_t text[] = {0x1234, 0x00FF, 0, 0x5678};
  // Each unit has its two bytes swapped up to the terminator. The unit after the zero is
  // untouched, and a null pointer is accepted.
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
    // The in-place versions write into the same buffer, which is why every mapping here keeps the
    // length: ß does not become SS, and the Deseret pair maps to another pair.
    LowercaseIt(c.lcid, buffer.data());
    EXPECT_EQ(buffer, c.lower);
    UppercaseIt(c.lcid, buffer.data());
    EXPECT_EQ(buffer, c.upper);
  }
  // Overloads without a locale ID are also checked.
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
  // IsADigitChar accepts decimal digits from other scripts and fullwidth forms, but not
  // superscript two or a Roman numeral. IsOrdinaryNumberChar accepts only ASCII 0 to 9.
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
  // ".." and "." are resolved, doubled slashes are collapsed, and a trailing slash is dropped
  // except on the root.
  for (const Case& c : cases) EXPECT_EQ(NormalisedPath(c.in), c.out) << ToUtf8(c.in);

  const fs::path saved = fs::current_path();
  // A relative path is resolved against the working folder, which is restored after the check.
  fs::current_path(root_);
  EXPECT_EQ(NormalisedPath(u"sub/dir/"), U(root_ / "sub/dir"));
  fs::current_path(saved);

  Basic_types::maxpathwidechar buffer;
  // Filling with 'x' makes a missing terminator show up in the checks below.
  buffer.fill(u'x');
  NormalisedPathW(u"/tmp/a/../b/", buffer);
  EXPECT_EQ(std::u16string(buffer.data()), u"/tmp/b");
  EXPECT_EQ(buffer[6], 0);
  // The buffer holds at least 261 units, and element 260 stays a terminator.
  EXPECT_EQ(buffer[260], 0);

  const std::u16string long_path = u"/" + std::u16string(400, u'a');
  NormalisedPathW(long_path, buffer);
  EXPECT_EQ(std::u16string(buffer.data()), long_path.substr(0, 260));

  // A pair that the cut would halve is left out whole.
  const std::u16string emoji_at_cut = u"/" + std::u16string(258, u'a') + u"\U0001F600bc";
  NormalisedPathW(emoji_at_cut, buffer);
  // One slash plus 258 letters makes 259 units. The pair would take units 259 and 260, past the
  // limit, so the text stops at 259 and a terminator goes there.
  EXPECT_EQ(std::u16string(buffer.data()), emoji_at_cut.substr(0, 259));
  EXPECT_EQ(buffer[259], 0);
}

TEST_F(PathTest, DrivesAndWildCards) {
  DriveBits = 0xFFFF;
  EXPECT_FALSE(ValidDrive('C'));
  EXPECT_FALSE(ValidDriveW(u'c'));
  // Both drive checks report no drive, and DriveBits is cleared from 0xFFFF to 0.
  EXPECT_EQ(DriveBits, 0u);
  // An existing local folder counts as fixed, and a missing path does not.
  EXPECT_TRUE(Fixed_Drive(U(root_)));
  EXPECT_FALSE(Fixed_Drive(U(root_ / "missing")));

  EXPECT_TRUE(FileNameHasWildCards(u"*.txt"));
  EXPECT_TRUE(FileNameHasWildCards(u"a?.txt"));
  EXPECT_FALSE(FileNameHasWildCards(u"/data/a.txt"));
}

TEST(ErrorTextTest, TextOfTheLastErrorNumber) {
  errno = ENOENT;
  // The text follows errno. Even errno 0 must give a text of at most 255 units.
  EXPECT_EQ(GetLastErrorString(), u"No such file or directory");
  errno = 0;
  EXPECT_LE(GetLastErrorString().size(), 255u);
}

TEST(DateTest, DaysAndTimesOfDay) {
  EXPECT_EQ(TodaysTimeInSeconds(45000.5), 43200);
  EXPECT_EQ(TodaysTimeInSeconds(45000.0 + 1.4 / 86400), 1);
  // Time of day is the day fraction times 86400, rounded to the nearest second: 0.5 gives 43200,
  // 1.4 seconds gives 1 and 1.6 seconds gives 2.
  EXPECT_EQ(TodaysTimeInSeconds(45000.0 + 1.6 / 86400), 2);
  EXPECT_EQ(TodayAsLongint(), static_cast<int32_t>(std::floor(Platform::Now())));

  const int32_t ten = SecondsElapsedSince(Platform::Now() - 10.0 / 86400);
  EXPECT_GE(ten, 10);
  // One second of slack allows for the clock moving between the two calls.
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
  // These are the three bytes of the UTF-8 byte order mark.
  EXPECT_EQ(UTF8_signature, (TThreeBytes{0xEF, 0xBB, 0xBF}));
  EXPECT_EQ(std::u16string(HexCharactersStr).size(), 22u);
  EXPECT_EQ(inch_to_mm100, 2540.0f);
  // The two factors are reciprocals, so their product is 1.
  EXPECT_FLOAT_EQ(mm_to_inch * inch_to_mm, 1.0f);
  // The drive letters run from A to Z, 26 in all.
  EXPECT_EQ(kLastDrive - kFirstDrive + 1, 26);
}

TEST(LocaleTest, HostSetsTheLocaleByLcid) {
  const uint32_t saved = Platform::UserDefaultLCID();
  ASSERT_TRUE(SetUserDefaultLocale(0x0407));  // de-DE
  // de-DE uses a comma for decimals and a dot for thousands, and the shared settings pick these
  // up.
  EXPECT_EQ(UserDefaultFormatSettings.decimal_separator, u',');
  EXPECT_EQ(UserDefaultFormatSettings.thousand_separator, u'.');
  EXPECT_EQ(IntToDecStr(1234567, UserDefaultFormatSettings), u"1.234.567");
  // An unknown locale ID is refused and the earlier settings stay.
  EXPECT_FALSE(SetUserDefaultLocale(0x7FFFFFFF));
  EXPECT_EQ(UserDefaultFormatSettings.decimal_separator, u',');  // unchanged
  ASSERT_TRUE(SetUserDefaultLocale(0x0409));
  EXPECT_EQ(UserDefaultFormatSettings.short_date_format, u"m/d/yyyy");
  SetUserDefaultLocale(saved);
}

TEST(LocaleTest, CodePagesOfLocales) {
  struct Case {
    uint32_t lcid;
    uint32_t code_page;
  } cases[] = {
      {0x0409, 1252}, {0x0407, 1252}, {0x0419, 1251}, {0x0405, 1250}, {0x041F, 1254},
      {0x040D, 1255}, {0x0401, 1256}, {0x0411, 932},  {0x0804, 936},  {0x0404, 950},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodePageFromLocale(c.lcid), c.code_page) << std::hex << c.lcid;
    // Both lookups must agree for every locale listed.
    EXPECT_EQ(LCIDToCodePage(c.lcid), c.code_page) << std::hex << c.lcid;
  }
  // Unicode-only and unknown locales get the process default code page.
  const uint32_t saved = Platform::DefaultAnsiCodePage();
  // 1250 is set as the default so the fallback can be seen; afterwards the saved default is
  // restored and checked.
  ASSERT_TRUE(Platform::SetDefaultAnsiCodePage(1250));
  EXPECT_EQ(CodePageFromLocale(0x0439), 1250u);  // Hindi
  EXPECT_EQ(CodePageFromLocale(0x0437), 1250u);  // Georgian
  EXPECT_EQ(CodePageFromLocale(0x7FFFFFFF), 1250u);
  Platform::SetDefaultAnsiCodePage(saved);
  EXPECT_EQ(CodePageFromLocale(0x0439), saved);
}

TEST(LocaleTest, MeasurementSystems) {
  EXPECT_FALSE(UserDefaultMeasurements(0x0409));  // en-US
  EXPECT_TRUE(UserDefaultMeasurements(0x0809));   // en-GB
  EXPECT_TRUE(UserDefaultMeasurements(0x040C));   // fr-FR
  // Among these, only en-US gives false, and an unknown locale ID gives true.
  EXPECT_TRUE(UserDefaultMeasurements(0x7FFFFFFF));
}

TEST(TextTest, BooleansAndDecimalTexts) {
  EXPECT_EQ(BooleanToStr(true), u"true");
  EXPECT_EQ(BooleanToStr(false), u"false");
  struct Case {
    std::u16string s;
    bool value;
  } cases[] = {{u"true", true}, {u"TRUE", true},   {u"True", true}, {u"false", false},
               {u"yes", false}, {u" true", false}, {u"", false}};
  // Any letter case of "true" counts; nothing is trimmed, and every other text is false.
  for (const Case& c : cases) EXPECT_EQ(StrToBoolean(c.s), c.value) << ToUtf8(c.s);

  // The first field is the decimal separator and the second the thousands separator.
  const Platform::FormatSettings english{u'.', u','}, german{u',', u'.'};
  struct Number {
    double x;
    std::u16string english, german;
  } numbers[] = {
      {1234567.891, u"1,234,567.89", u"1.234.567,89"},
      {-1234.5, u"-1,234.50", u"-1.234,50"},
      {0.5, u".50", u",50"},
      {999.999, u"1,000.00", u"1.000,00"},
  };
  for (const Number& n : numbers) {
    EXPECT_EQ(RealToDecStr(n.x, english), n.english) << n.x;
    EXPECT_EQ(RealToDecStr(n.x, german), n.german) << n.x;
  }
  EXPECT_EQ(RealToDecStr(std::nan(""), english), u"*");
  // A value that is not a finite number gives "*".
  EXPECT_EQ(RealToDecStr(HUGE_VAL, english), u"*");

  EXPECT_EQ(IntToDecStr(0, english), u"0");
  EXPECT_EQ(IntToDecStr(-1234, english), u"-1,234");
  // 9007199254740993 is 2 to the power 53 plus one, which a double cannot hold, so the exact
  // digits show the integer is formatted without passing through a double.
  EXPECT_EQ(IntToDecStr(int64_t{9007199254740993}, english), u"9,007,199,254,740,993");
  // The smallest int64 cannot be negated within int64, yet it is printed in full.
  EXPECT_EQ(IntToDecStr(INT64_MIN, german), u"-9.223.372.036.854.775.808");
}

using SubFolderTest = TempFolderTest;

// The listing starts with the root and goes depth-first, ordered without regard to case (A, b, c;
// alpha before Zeta). It leaves out the hidden .git folder, the folder link and plain files.
TEST_F(SubFolderTest, DepthFirstSortedRealCaseNoHiddenNoLinks) {
  for (const char* folder : {"b/Zeta", "b/alpha/deep", "A", ".git/objects", "c"}) {
    fs::create_directories(root_ / folder);
  }
  Touch(root_ / "b" / "file.txt");
  fs::create_directory_symlink(root_ / "b", root_ / "link_to_b");

  int yields = 0;
  Mykpsmall::AYieldProcessProc = [&] { ++yields; };
  auto list = ListOfSubFolders(U(root_), true);
  Mykpsmall::AYieldProcessProc = nullptr;

  const std::u16string r = U(root_);
  std::vector<std::u16string> expected = {
      r, r + u"/A", r + u"/b", r + u"/b/alpha", r + u"/b/alpha/deep", r + u"/b/Zeta", r + u"/c"};
  ASSERT_EQ(list->Count(), static_cast<int32_t>(expected.size()));
  for (int32_t i = 0; i < list->Count(); ++i) EXPECT_EQ(list->Get(i), expected[i]) << i;
  EXPECT_GE(yields, 8);  // one per entry seen

  // Without recursion only the root itself is listed.
  auto shallow = ListOfSubFolders(U(root_), false);
  ASSERT_EQ(shallow->Count(), 1);
  EXPECT_EQ(shallow->Get(0), r);

  // The root is listed as given, slash included, and children are joined without a doubled slash.
  auto with_slash = ListOfSubFolders(U(root_ / "b") + u"/", true);
  ASSERT_EQ(with_slash->Count(), 4);
  EXPECT_EQ(with_slash->Get(0), U(root_ / "b") + u"/");  // the root as given
  EXPECT_EQ(with_slash->Get(1), U(root_ / "b") + u"/alpha");
}

using ConfirmationTest = TempFolderTest;

// Records the questions asked and answers them with a fixed answer.
class QuestionRecorder {
 public:
  // The hook holds this, so the recorder must stay alive while questions can be asked. The hook it
  // replaced is kept for the destructor to restore.
  explicit QuestionRecorder(Platform::TQuestionAnswer answer) : saved_(Platform::AskQuestionHook) {
    Platform::AskQuestionHook = [this, answer](const std::u16string& caption,
                                               const std::u16string& text,
                                               Platform::TQuestionButtons buttons) {
      captions.push_back(caption);
      texts.push_back(text);
      last_buttons = buttons;
      return answer;
    };
  }
  ~QuestionRecorder() { Platform::AskQuestionHook = saved_; }

  std::vector<std::u16string> captions, texts;
  Platform::TQuestionButtons last_buttons{};

 private:
  Platform::TAskQuestionHook saved_;
};

TEST_F(ConfirmationTest, LittleDiskSpace) {
  using A = Platform::TQuestionAnswer;
  {
    QuestionRecorder asked(A::Ok);
    // An empty name, or a need of only one byte, passes without a question.
    EXPECT_TRUE(ProceedIfLittleDiskSpace(u"", int64_t{1} << 62));
    EXPECT_TRUE(ProceedIfLittleDiskSpace(U(root_), 1));
    EXPECT_TRUE(asked.texts.empty());

    // Other programs write to the disk meanwhile: the free space is read
    // before and after the call, and the text must give one of the two.
    const auto free_mib = [this] {
      const fs::space_info space = fs::space(root_);
      // Dividing by 1048576 (2 to the power 20) turns bytes into whole MiB.
      return std::max(space.free, space.available) / 1048576;
    };
    const uintmax_t before = free_mib();
    EXPECT_TRUE(ProceedIfLittleDiskSpace(U(root_ / "not_yet" / "out.txt"), int64_t{1} << 62));
    const uintmax_t after = free_mib();
    ASSERT_EQ(asked.texts.size(), 1u);
    const auto text_for = [&](uintmax_t mib) {
      return u"Only " + FromUtf8(std::to_string(mib)) + u"Mb space left on " +
             U(root_ / "not_yet" / "out.txt") + u" -- Proceed?";
    };
    EXPECT_TRUE(asked.texts[0] == text_for(before) || asked.texts[0] == text_for(after))
        << Platform::ToUtf8(asked.texts[0]);
    EXPECT_EQ(asked.captions[0], u"Confirmation");
    EXPECT_EQ(asked.last_buttons, Platform::TQuestionButtons::OkCancel);
  }
  {
    QuestionRecorder asked(A::Cancel);
    // With Cancel chosen, the call returns false.
    EXPECT_FALSE(ProceedIfLittleDiskSpace(U(root_), int64_t{1} << 62));
  }
  EXPECT_FALSE(ProceedIfLittleDiskSpace(U(root_), int64_t{1} << 62));  // default: Cancel
}

TEST_F(ConfirmationTest, OverwriteAsksOnlyForExistingFiles) {
  using A = Platform::TQuestionAnswer;
  const std::u16string name = U(root_ / "result.txt");
  {
    QuestionRecorder asked(A::Yes);
    // A file that does not exist passes without a question.
    EXPECT_TRUE(OKToOverwrite(name));
    EXPECT_TRUE(asked.texts.empty());
    Touch(root_ / "result.txt");
    EXPECT_TRUE(OKToOverwrite(name));
    ASSERT_EQ(asked.texts.size(), 1u);
    EXPECT_EQ(asked.texts[0], u"Overwrite " + name + u"?");
    EXPECT_EQ(asked.last_buttons, Platform::TQuestionButtons::YesNo);
  }
  {
    QuestionRecorder asked(A::No);
    EXPECT_FALSE(OKToOverwrite(name));
  }
  EXPECT_FALSE(OKToOverwrite(name));  // default: No
}

std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // Reads the raw bytes, so the checks see exactly what was written.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ConfirmationTest, OverwriteWithBackupCopiesFirst) {
  using A = Platform::TQuestionAnswer;
  Touch(root_ / "run.v2" / "data", "new data");
  Touch(root_ / "run.v2" / "data.bak", "older backup");
  {
    QuestionRecorder asked(A::No);
    // With No as the answer the result is false and the old backup is left alone, so copying
    // happens only after a yes.
    EXPECT_FALSE(OKToOverwriteWithBackup(U(root_ / "run.v2" / "data")));
    EXPECT_EQ(Contents(root_ / "run.v2" / "data.bak"), "older backup");
  }
  {
    QuestionRecorder asked(A::Yes);
    EXPECT_TRUE(OKToOverwriteWithBackup(U(root_ / "run.v2" / "data")));
    EXPECT_EQ(asked.texts[0], u"Overwrite " + U(root_ / "run.v2" / "data") + u" (with backup)?");
    // The backup sits beside the file, named from the file and not the folder, and its old content
    // is replaced.
    EXPECT_EQ(Contents(root_ / "run.v2" / "data.bak"), "new data");  // replaced
    EXPECT_FALSE(fs::exists(root_ / "run.bak"));

    Touch(root_ / "list.txt", "list");
    EXPECT_TRUE(OKToOverwriteWithBackup(U(root_ / "list.txt")));
    // The extension is replaced: list.txt is backed up as list.bak.
    EXPECT_EQ(Contents(root_ / "list.bak"), "list");

    // A backup file itself: never copied onto itself.
    EXPECT_TRUE(OKToOverwriteWithBackup(U(root_ / "list.bak")));
    EXPECT_EQ(Contents(root_ / "list.bak"), "list");

    // Nor through a link that leads back to it.
    fs::create_symlink(root_ / "list.txt", root_ / "alias.bak");
    fs::create_symlink(root_ / "list.txt", root_ / "alias.txt");
    // The backup name alias.bak leads to list.txt, the file being backed up, so no copy is made
    // and list.txt stays intact.
    EXPECT_TRUE(OKToOverwriteWithBackup(U(root_ / "alias.txt")));
    EXPECT_EQ(Contents(root_ / "list.txt"), "list");

    EXPECT_TRUE(OKToOverwriteWithBackup(U(root_ / "missing.txt")));  // nothing to ask
    // Four questions were asked: for data, list.txt, list.bak and alias.txt.
    EXPECT_EQ(asked.texts.size(), 4u);
  }
}

TEST_F(ConfirmationTest, FailedBackupReachesTheCaller) {
  Touch(root_ / "data.txt");
  fs::create_directories(root_ / "data.bak");  // a folder stands where the backup goes
  QuestionRecorder asked(Platform::TQuestionAnswer::Yes);
  // The copy error comes out of the call as an exception rather than as a false result.
  EXPECT_THROW(OKToOverwriteWithBackup(U(root_ / "data.txt")), Platform::EInOutError);
}

TEST_F(TempFolderTest, LanguageStringListSavesUtf16) {
  // The number given to the constructor is kept.
  TLanguageStringlist list(7);
  EXPECT_EQ(list.LanguageNumber(), 7);
  list.Add(u"\u00e9t\u00e9");
  list.SaveToFile(U(root_ / "lang.txt"));
  // Twelve bytes: the FF FE mark, three little-endian units of text, then CR and LF as two units.
  EXPECT_EQ(Contents(root_ / "lang.txt"), std::string("\xFF\xFE\xE9\0t\0\xE9\0\r\0\n\0", 12));
}

TEST(DateTest, CompilationDateInTheShortDateForm) {
  const std::u16string date = Compilation_Date();
  // The short date form must include the compilation year.
  EXPECT_NE(date.find(Compilation_Year()), std::u16string::npos) << ToUtf8(date);
}

}  // namespace
}  // namespace Wingenok
