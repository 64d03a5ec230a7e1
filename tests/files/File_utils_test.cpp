/*
 * Exercises the File_utils functions against real files in a temporary folder: portable name
 * tokens, text decoding and conversion, contents sniffing, insertion, file dates, file and folder
 * questions, listing and sorting, and the guarded bulk delete. ScriptedDialogs replaces the
 * platform's question and message hooks with lambdas that record each caption|text pair and return
 * a fixed answer, then restores the previous hooks when destroyed. This keeps dialogs from
 * blocking and lets their exact wording be checked. Several tests add symlinks and FIFOs to show
 * which entries count as regular files. Process-wide state is changed too: the time zone and
 * file-size limit through scoped helpers, HOME by hand.
 */
#include "files/File_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/File_size_limit.h"
#include "../support/Le_bytes.h"
#include "../support/Scoped_time_zone.h"
#include "../support/Temp_folder.h"
#include "files/File_utils_drives.h"
#include "platform/Dialogs.h"
#include "platform/File_system.h"
#include "platform/Unicode_strings.h"

namespace File_utils {
namespace {

using Platform::FromUtf8;
using Platform::ToUtf8;
using vt7_test::FileSizeLimit;
using vt7_test::ScopedTimeZone;
using vt7_test::TempFolder;
using vt7_test::Utf16LE;

// Records every question and message and answers as scripted.
class ScriptedDialogs {
 public:
  // Both previous hooks are saved before being replaced, so the destructor reinstalls whatever was
  // there, including an outer ScriptedDialogs. The lambdas capture this, so the object must
  // outlive every dialog call made while it is installed.
  explicit ScriptedDialogs(Platform::TQuestionAnswer answer) {
    old_question_ = Platform::AskQuestionHook;
    old_message_ = Platform::ShowMessageHook;
    Platform::AskQuestionHook = [this, answer](const std::u16string& caption,
                                               const std::u16string& text,
                                               Platform::TQuestionButtons) {
      // Caption and text are joined with '|' so a test compares one string, such as
      // u"Confirmation|Delete <name>?".
      asked.push_back(caption + u"|" + text);
      return answer;
    };
    Platform::ShowMessageHook = [this](const std::u16string& caption, const std::u16string& text) {
      shown.push_back(caption + u"|" + text);
    };
  }
  ~ScriptedDialogs() {
    Platform::AskQuestionHook = old_question_;
    Platform::ShowMessageHook = old_message_;
  }
  // Questions go to asked and messages to shown, in call order, for as long as this object is
  // installed.
  std::vector<std::u16string> asked, shown;

 private:
  Platform::TAskQuestionHook old_question_;
  Platform::TShowMessageHook old_message_;
};

// Drops the first cut.size() characters of each entry (the shared folder prefix) and ends each
// name with '|'. Entries head+"a" and head+"b" give "a|b|", and an empty list gives "".
std::u16string Joined(const Platform::TStringList& list, std::u16string_view cut) {
  std::u16string out;
  for (int32_t i = 0; i < list.Count(); ++i) out += list.Strings(i).substr(cut.size()) + u'|';
  return out;
}

// Names under the user folder become $userdir tokens, matched without regard to case. Other
// absolute names on the same drive become $user_drive tokens, relative names pass through, and the
// reverse conversion restores the text.
TEST(PortableNames, UserFolderAndDriveTokens) {
  // The root file system is the drive "" here; /dev/shm is another drive.
  ASSERT_EQ(DriveOfPath(u"/opt/prog/texts/a.txt"), u"");
  // shm is true only when /dev/shm is a separate mount, so the cross-drive checks further down run
  // only where that second drive exists.
  const bool shm = DriveOfPath(u"/dev/shm/x") == u"/dev/shm";
  struct Case {
    const char16_t* name;
    const char16_t* token;
  } cases[] = {
      {u"/opt/prog/texts/a.txt", u"$userdir/texts/a.txt"},
      {u"/OPT/Prog/b.txt", u"$userdir/b.txt"},
      {u"/opt/prog/", u"$user_drive/opt/prog/"},
      {u"/other/b.txt", u"$user_drive/other/b.txt"},
      {u"relative/c.txt", u"relative/c.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertedUserFolderInFilename(u"/opt/prog/", c.name, true), c.token)
        << ToUtf8(c.name);
    // The upper-case name becomes $userdir/b.txt, which converts back with the folder's own
    // spelling /opt/prog/b.txt, so its round trip cannot reproduce the input and is skipped.
    if (std::u16string(c.name) != u"/OPT/Prog/b.txt") {
      EXPECT_EQ(ConvertedUserFolderInFilename(u"/opt/prog/", c.token, false), c.name);
    }
  }
  if (shm) {
    // A name on a different drive from the user folder stays as it is, while a user folder on
    // /dev/shm makes /dev/shm the user drive for the token.
    EXPECT_EQ(ConvertedUserFolderInFilename(u"/opt/prog/", u"/dev/shm/x.txt", true),
              u"/dev/shm/x.txt");
    EXPECT_EQ(ConvertedUserFolderInFilename(u"/dev/shm/prog/", u"/dev/shm/t/x.txt", true),
              u"$user_drive/t/x.txt");
    EXPECT_EQ(ConvertedFilenameFromUserDirFName(u"/dev/shm/prog/", u"$user_drive/t/x.txt"),
              u"/dev/shm/t/x.txt");
  }
  const std::u16string program = ProgramFolder();
  ASSERT_FALSE(program.empty());
  // program is joined directly with a.txt, so these expectations rely on ProgramFolder ending with
  // the path separator.
  EXPECT_EQ(ConvertedAppFolderInFilename(program + u"a.txt", true), u"$userdir/a.txt");
  EXPECT_EQ(ConvertedAppFolderInFilename(u"$userdir/a.txt", false), program + u"a.txt");
  const std::u16string drive = DriveOfPath(program);
  // drive is "" when the program lives on the root file system, in which case the name tested is
  // just /x/y.txt.
  EXPECT_EQ(ConvertedFilenameIfUserDrive(drive + u"/x/y.txt", true), u"$user_drive/x/y.txt");
  EXPECT_EQ(ConvertedFilenameIfUserDrive(u"$user_drive/x/y.txt", false), drive + u"/x/y.txt");

  Platform::TStringList list;
  list.Add(program + u"k.txt");
  list.Add(u"plain");
  // Matching entries are rewritten in place and entries outside the program folder, like plain,
  // stay untouched; Text joins the entries with CR LF after each one.
  CheckUserDirConstFolder(list, true);
  EXPECT_EQ(list.Text(), u"$userdir/k.txt\r\nplain\r\n");
}

// Text counts as UTF-8 only when the whole input decodes as UTF-8 and holds at least one non-ASCII
// byte. A byte-order mark decides the encoding outright, and anything else is read in the given
// code page.
TEST(DoubtfulText, Utf8OnlyWhenValidAndNotAllAscii) {
  struct Case {
    const char* what;
    std::string bytes;
    uint32_t code_page;
    std::u16string text;
    Platform::TTextEncoding encoding;
  } cases[] = {
      {"cp1252", "caf\xE9", 1252, u"caf\u00E9", Platform::TTextEncoding::kAnsi},
      {"utf-8", "caf\xC3\xA9", 1252, u"caf\u00E9", Platform::TTextEncoding::kUtf8},
      {"ascii", "plain", 1252, u"plain", Platform::TTextEncoding::kAnsi},
      {"valid start, bad later", "caf\xC3\xA9 \xE9t\xE9", 1252, u"caf\u00C3\u00A9 \u00E9t\u00E9",
       Platform::TTextEncoding::kAnsi},
      {"greek", "\xE1\xE2", 1253, u"\u03B1\u03B2", Platform::TTextEncoding::kAnsi},
      {"utf-8 mark",
       "\xEF\xBB\xBF"
       "a\xC3\xA9",
       1252, u"a\u00E9", Platform::TTextEncoding::kUtf8Bom},
      {"utf-16le",
       std::string("\xFF\xFE"
                   "a\0",
                   4),
       1252, u"a", Platform::TTextEncoding::kUtf16LE},
      {"utf-16be", std::string("\xFE\xFF\0a", 4), 1252, u"a", Platform::TTextEncoding::kUtf16BE},
  };
  for (const Case& c : cases) {
    Platform::TTextEncoding found;
    // In the "valid start, bad later" case a correct UTF-8 pair is followed by lone bytes, and the
    // pair then decodes as two code-page characters. This shows the whole input is checked, not
    // just its start.
    EXPECT_EQ(DecodedDoubtfulText(c.bytes, c.code_page, &found), c.text) << c.what;
    EXPECT_EQ(found, c.encoding) << c.what;
  }
}

TEST(TextFiles, ReadSaveAndConvert) {
  TempFolder tree;
  // A missing file reads as an empty string rather than failing.
  EXPECT_EQ(TextFileContents(tree.Path16("missing.txt")), u"");
  tree.Write("utf8.txt", "caf\xC3\xA9\nsecond");
  // Line ends are normalised to CR LF, and a final one is added even though the file lacks it.
  EXPECT_EQ(TextFileContents(tree.Path16("utf8.txt")), u"caf\u00E9\r\nsecond\r\n");

  // Empty text is not saved and no file is created; non-empty text is written as UTF-16LE with its
  // mark.
  EXPECT_FALSE(SavedTextAsStream(u"", tree.Path16("saved.txt")));
  EXPECT_FALSE(tree.Exists("saved.txt"));
  EXPECT_TRUE(SavedTextAsStream(u"\u0416x", tree.Path16("saved.txt")));
  EXPECT_EQ(tree.Read("saved.txt"), "\xFF\xFE" + Utf16LE(u"\u0416x"));

  struct Case {
    const char* file;
    std::string bytes;
    uint32_t lcid;
    std::string expected;
  } cases[] = {
      {"cp1252.txt", "caf\xE9", 0x0409, "\xFF\xFE" + Utf16LE(u"caf\u00E9")},
      {"greek.txt", "\xE1\xE2", 0x0408, "\xFF\xFE" + Utf16LE(u"\u03B1\u03B2")},
      {"marked.txt",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9",
       0x0409, "\xFF\xFE" + Utf16LE(u"caf\u00E9")},
      {"already.txt", "\xFF\xFE" + Utf16LE(u"as is"), 0x0409, "\xFF\xFE" + Utf16LE(u"as is")},
  };
  // Each conversion leaves UTF-16LE with a mark. Unmarked 8-bit bytes are read in the code page
  // the lcid implies, as the Greek case shows, marked UTF-8 is decoded as UTF-8, and a file
  // already in marked UTF-16LE keeps its bytes.
  for (const Case& c : cases) {
    tree.Write(c.file, c.bytes);
    EXPECT_TRUE(ConvertATextFileAnsiToUTF16(tree.Path16(c.file), c.lcid)) << c.file;
    EXPECT_EQ(tree.Read(c.file), c.expected) << c.file;
  }
  // A missing file makes the conversion fail instead of creating the file.
  EXPECT_FALSE(ConvertATextFileAnsiToUTF16(tree.Path16("missing.txt"), 0x0409));
  // greek.txt was converted by the loop above, so it now reads as Unicode; an empty file does not.
  EXPECT_TRUE(TextFileInUnicode(tree.Path16("greek.txt")));
  tree.Write("empty.txt", "");
  EXPECT_FALSE(TextFileInUnicode(tree.Path16("empty.txt")));
}

TEST(TextFiles, StatisticalUtf16AndFilters) {
  const std::string le = Utf16LE(u"plain text");
  std::string be;
  // Swaps each byte pair to build the big-endian form of the same text.
  for (size_t i = 0; i < le.size(); i += 2) be += std::string{le[i + 1], le[i]};
  EXPECT_TRUE(StringIsInUnicode(le.data(), static_cast<int64_t>(le.size())));
  EXPECT_TRUE(StringIsInUnicode(be.data(), static_cast<int64_t>(be.size())));
  // Plain 8-bit text is rejected. An odd length fails even behind a UTF-16LE mark: three bytes
  // give false, four give true.
  EXPECT_FALSE(StringIsInUnicode("plain text", 10));
  EXPECT_FALSE(
      StringIsInUnicode("\xFF\xFE"
                        "a",
                        3));
  EXPECT_TRUE(
      StringIsInUnicode("\xFF\xFE"
                        "ab",
                        4));

  // The pattern inside the parentheses is taken, or else the trimmed text. *.* is the fallback
  // when neither yields one, as with an empty pair of parentheses.
  EXPECT_EQ(FileFilterWithinFilterText(u"Text files (*.txt)"), u"*.txt");
  EXPECT_EQ(FileFilterWithinFilterText(u"  *.htm "), u"*.htm");
  EXPECT_EQ(FileFilterWithinFilterText(u""), u"*.*");
  EXPECT_EQ(FileFilterWithinFilterText(u"All ()"), u"*.*");
}

// The quick form judges from the leading bytes only. The full form also reads the body, so it can
// tell unmarked UTF-8 and unmarked UTF-16 apart from 8-bit text, and it drops _8_bit when a UTF-8
// mark is present. A file under four bytes gives the empty set in both forms.
TEST(ContentsType, QuickAndFullForms) {
  using S = TFileContentsSet;
  struct Case {
    const char* what;
    std::string bytes;
    S quick;
    S full;
  } cases[] = {
      {"3 bytes", "abc", S{}, S{}},
      {"ascii", "abcd", S{_8_bit}, S{_8_bit}},
      {"utf-16le mark",
       std::string("\xFF\xFE"
                   "a\0",
                   4),
       S{_16_bit}, S{_16_bit}},
      {"utf-16be mark", std::string("\xFE\xFF\0a", 4), S{_16_bit_reversed}, S{_16_bit_reversed}},
      {"zip", "PK\x03\x04rest", S{_Zip}, S{_Zip}},
      {"compound", "\xD0\xCF\x11\xE0...", S{_Storage}, S{_Storage}},
      {"early word", std::string("\xDB\xA5\x2D\x00....", 8), S{_early_Word}, S{_early_Word}},
      {"utf-8 mark",
       "\xEF\xBB\xBF"
       "abc",
       S{_8_bit, _UTF8}, S{_UTF8}},
      {"utf-8", "caf\xC3\xA9", S{_8_bit}, S{_UTF8}},
      {"cp1252", "caf\xE9", S{_8_bit}, S{_8_bit}},
      {"utf-16 without mark", Utf16LE(u"text"), S{_8_bit}, S{_16_bit}},
  };
  TempFolder tree;
  for (const Case& c : cases) {
    tree.Write("f", c.bytes);
    EXPECT_EQ(FileContentsType(tree.Path16("f"), false), c.quick) << c.what;
    EXPECT_EQ(FileContentsType(tree.Path16("f"), true), c.full) << c.what;
  }
  // A FIFO is not a regular file and gives the empty set rather than being read.
  tree.Fifo("pipe");
  EXPECT_EQ(FileContentsType(tree.Path16("pipe"), true), S{});
  // The comparison returns -1, 0 or 1 as the first set ranks below, equal to or above the second.
  EXPECT_EQ(FileContentsComparison(S{_8_bit}, S{_UTF8}), -1);
  EXPECT_EQ(FileContentsComparison(S{_Zip}, S{_Zip}), 0);
  EXPECT_EQ(FileContentsComparison(S{_16_bit_reversed}, S{_8_bit, _UTF8}), 1);
}

// InsertIntoFileA keeps the file's encoding: 8-bit text stays in its code page and marked UTF-8
// stays marked UTF-8. InsertIntoFileW rewrites the file as UTF-16LE. Position 6 puts the text
// before the sixth character, giving "café été au lait", 0 puts it at the start, and 1000, past
// the end, appends.
TEST(Insertion, KeepsTheEncodingOrWritesUtf16AndBacksUp) {
  TempFolder tree;
  tree.Write("a.txt", "caf\xE9 au lait");
  EXPECT_TRUE(InsertIntoFileA(tree.Path16("a.txt"), u"\u00E9t\u00E9 ", false, 6));
  EXPECT_EQ(tree.Read("a.txt"), "caf\xE9 \xE9t\xE9 au lait");
  // The true flag first copies the old bytes to a file whose extension is replaced by .bak.
  EXPECT_TRUE(InsertIntoFileW(tree.Path16("a.txt"), u"!", true, 1000));
  EXPECT_EQ(tree.Read("a.bak"), "caf\xE9 \xE9t\xE9 au lait");
  EXPECT_EQ(tree.Read("a.txt"), "\xFF\xFE" + Utf16LE(u"caf\u00E9 \u00E9t\u00E9 au lait!"));
  tree.Write("u.txt",
             "\xEF\xBB\xBF"
             "ab");
  EXPECT_TRUE(InsertIntoFileA(tree.Path16("u.txt"), u"\u0416", false, 0));
  EXPECT_EQ(tree.Read("u.txt"),
            "\xEF\xBB\xBF"
            "\xD0\x96"
            "ab");
  // A missing file throws EFOpenError instead of returning false.
  EXPECT_THROW(InsertIntoFileA(tree.Path16("missing.txt"), u"x", false, 1), Platform::EFOpenError);
}

// A rewrite that fails half-way leaves the old file whole.
TEST(Insertion, AFailedSaveLeavesTheOldFileWhole) {
  // The size limit lives only in the inner block, so only the insertion of 500 characters runs
  // under it and the checks that follow do not.
  TempFolder tree;
  const std::string old = "old contents";
  tree.Write("a.txt", old);
  bool inserted;
  {
    FileSizeLimit limit(100);
    inserted = InsertIntoFileW(tree.Path16("a.txt"), std::u16string(500, u'x'), false, 1);
  }
  EXPECT_FALSE(inserted);
  EXPECT_EQ(tree.Read("a.txt"), old);
  // A count of one shows that no temporary or backup file is left beside the original.
  EXPECT_EQ(tree.CountIn(), 1u);
}

TEST(Dates, SetAndCopy) {
  // UTC fixes the stored times to the constants below. The cases accept 1 January 1980 to 31
  // December 2106 and reject impossible days, months and leap days.
  ScopedTimeZone utc("UTC");
  TempFolder tree;
  tree.Write("f", "x");
  struct stat st;
  struct Case {
    int32_t day, month, year;
    bool ok;
  } cases[] = {{4, 3, 2021, true},   {29, 2, 2024, true}, {31, 2, 2021, false},
               {1, 1, 1979, false},  {1, 1, 2107, false}, {0, 1, 2000, false},
               {1, 13, 2000, false}, {1, 1, 1980, true},  {31, 12, 2106, true}};
  for (const Case& c : cases)
    EXPECT_EQ(SetFileDate(tree.Path16("f"), c.day, c.month, c.year), c.ok)
        << c.day << "/" << c.month << "/" << c.year;
  // Numeric strings work as day, month and year, while a part such as "4x" that is not a number
  // makes the call fail.
  EXPECT_TRUE(SetFileDate(tree.Path16("f"), u"04", u"03", u"2021"));
  ASSERT_EQ(::stat(tree.Path("f").c_str(), &st), 0);
  // The date is stored at noon rather than midnight.
  EXPECT_EQ(st.st_mtime, 1614859200);  // 4 March 2021, 12:00 UTC
  EXPECT_FALSE(SetFileDate(tree.Path16("f"), u"4x", u"03", u"2021"));
  // The single-string form needs two-digit day and month separated by dots, so "5.3.2021" is
  // refused.
  EXPECT_TRUE(SetFileDate(tree.Path16("f"), u"05.03.2021"));
  EXPECT_FALSE(SetFileDate(tree.Path16("f"), u"5.3.2021"));
  EXPECT_TRUE(SetFileDate(tree.Path16("f"), Basic_types::TYearMonthDay{2020, 1, 2}));
  EXPECT_FALSE(SetFileDate(tree.Path16("missing"), 1, 1, 2000));

  tree.Write("g", "other");
  // g takes f's date, which the TYearMonthDay call set to 2 January 2020; a missing source fails.
  EXPECT_TRUE(CopyDateOfFile(tree.Path16("f"), tree.Path16("g")));
  EXPECT_FALSE(CopyDateOfFile(tree.Path16("missing"), tree.Path16("g")));
  // The copy keeps the source's date, which is checked through stat just after.
  EXPECT_TRUE(CopyFileRetainingDate(tree.Path16("f"), tree.Path16("copy")));
  ASSERT_EQ(::stat(tree.Path("copy").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 1577966400);  // 2 January 2020, 12:00 UTC
  EXPECT_EQ(tree.Read("copy"), "x");
  // The backup is named by replacing the extension with .bak.
  EXPECT_TRUE(CopyAFileWithBackup(tree.Path16("g")));
  EXPECT_EQ(tree.Read("g.bak"), "other");
}

TEST(FilesAndFolders, Questions) {
  TempFolder tree;
  tree.Write("f.txt", "12345");
  tree.MakeDir("Sub/Deeper");
  tree.Symlink(tree.Path("f.txt"), "link.txt");
  tree.Fifo("pipe");
  // The symlink to a file counts as a file, while the FIFO and the folder do not.
  EXPECT_TRUE(DriveAndFileExist(tree.Path16("f.txt")));
  EXPECT_TRUE(DriveAndFileExist(tree.Path16("link.txt")));
  EXPECT_FALSE(DriveAndFileExist(tree.Path16("pipe")));
  EXPECT_FALSE(DriveAndFileExist(tree.Path16("Sub")));
  EXPECT_TRUE(DriveAndFolderExist(tree.Path16("Sub")));
  EXPECT_FALSE(DriveAndFolderExist(tree.Path16("f.txt")));
  // A missing folder is not writeable.
  EXPECT_TRUE(IsDirectoryWriteable(tree.Path16("Sub")));
  EXPECT_FALSE(IsDirectoryWriteable(tree.Path16("missing")));
  EXPECT_EQ(tree.CountIn("Sub"), 1u);  // the probe file is gone
  EXPECT_EQ(FileSize(tree.Path16("f.txt")), 5);
  // -1 stands for both "is a folder" and "does not exist".
  EXPECT_EQ(FileSize(tree.Path16("Sub")), -1);
  EXPECT_EQ(FileSize(tree.Path16("missing")), -1);
  ::chmod(tree.Path("f.txt").c_str(), 0444);
  // 0444 makes the file read-only. ReadOnlyFolderW is false for a file even then, and the mode is
  // restored before the next check.
  EXPECT_TRUE(ReadOnlyFileW(tree.Path16("f.txt")));
  EXPECT_FALSE(ReadOnlyFolderW(tree.Path16("f.txt")));
  ::chmod(tree.Path("f.txt").c_str(), 0644);
  EXPECT_FALSE(ReadOnlyFileW(tree.Path16("f.txt")));
  // An existing name is wrapped in double quotes; a name that does not exist is returned unquoted.
  EXPECT_EQ(FormattedFNAsParameter(tree.Path16("f.txt")), u"\"" + tree.Path16("f.txt") + u"\"");
  EXPECT_EQ(FormattedFNAsParameter(u"/no/such"), u"/no/such");

  // Existing parts get their stored spelling, while the part that does not exist keeps the
  // spelling given.
  EXPECT_EQ(GetLongPathNameW(tree.Path16("sub/DEEPER/new.txt")), tree.Path16("Sub/Deeper/new.txt"));
  // . and .. are resolved even where x does not exist.
  EXPECT_EQ(GetLongPathNameW(tree.Path16("Sub/./x/../Deeper")), tree.Path16("Sub/Deeper"));

  tree.Write("Sub/Deeper/.hidden", "");
  // Dot files are ignored here, which is why Deeper counts as empty.
  EXPECT_TRUE(FolderIsEmpty(tree.Path16("Sub/Deeper")));
  EXPECT_FALSE(RemovedEmptyFolder(tree.Path16("Sub/Deeper")));  // the hidden file stays
  EXPECT_TRUE(RemovedEmptyFolder(tree.Path16("Sub")));          // not empty: left alone
  EXPECT_TRUE(tree.Exists("Sub"));
  tree.MakeDir("Empty");
  EXPECT_TRUE(RemovedEmptyFolder(tree.Path16("Empty")));
  EXPECT_FALSE(tree.Exists("Empty"));
  // A second call on the folder that is now gone still returns true, so false means only that
  // removal was attempted and failed.
  EXPECT_TRUE(RemovedEmptyFolder(tree.Path16("Empty")));
}

TEST(FilesAndFolders, NameTexts) {
  // The result is the relative folder with a trailing slash, whether or not the base has one, and
  // "" for a name outside the base.
  EXPECT_EQ(NewSubFolderFrom(u"/c/corpus/a/b/x.txt", u"/c/corpus"), u"a/b/");
  EXPECT_EQ(NewSubFolderFrom(u"/c/corpus/x.txt", u"/c/corpus/"), u"");
  EXPECT_EQ(NewSubFolderFrom(u"/d/x.txt", u"/c/corpus/"), u"");
  // Folders compare without regard to case after resolving "..", and two empty names do not match.
  EXPECT_TRUE(FolderProposedIsOriginalFolder(u"/a/B/x.txt", u"/A/b/../b/y.txt"));
  EXPECT_FALSE(FolderProposedIsOriginalFolder(u"/a/x.txt", u"/b/x.txt"));
  EXPECT_FALSE(FolderProposedIsOriginalFolder(u"", u""));
  EXPECT_EQ(PathDelimiterCount(u"/a/b/c"), 3);
  // The text before the Xth '/' is returned, so "/a/b/c" with 2 gives "/a"; asking for more
  // delimiters than the name holds gives "".
  EXPECT_EQ(NameUpToXPathDelimiters(u"/a/b/c", 2), u"/a");
  EXPECT_EQ(NameUpToXPathDelimiters(u"/a/b/c", 3), u"/a/b");
  EXPECT_EQ(NameUpToXPathDelimiters(u"/a/b/c", 4), u"");
  EXPECT_EQ(RemoveDotsFromFilename(u"a.b.txt"), u"abtxt");
  // Only the cleaned name part comes back: the folder and each listed punctuation or control
  // character are dropped, while the last dot stays.
  EXPECT_EQ(CleanedUpFilename(u"/x/a:b|c<d>e^f+g=h?i[j]k\"l*m\u0001.txt"), u"abcdefghijklm.txt");
}

TEST(FileLists, RegularVisibleFilesSorted) {
  TempFolder tree;
  for (const char* f : {"b.txt", "A.txt", "c.htm", ".hidden.txt", "a.bak"}) tree.Write(f, f);
  tree.MakeDir("folder.txt");
  tree.Fifo("pipe.txt");
  tree.Symlink(tree.Path("folder.txt"), "linked.txt");
  const std::u16string head = tree.Path16() + u"/";
  // Only visible regular files are listed, sorted without regard to case (a.bak before A.txt). The
  // dot file, the folder, the FIFO and the symlink to the folder are left out.
  EXPECT_EQ(Joined(*ListOfAllFilesIn(tree.Path16()), head), u"a.bak|A.txt|b.txt|c.htm|");
  // ".*" lists the files sharing the base name, matched without regard to case. The flag decides
  // whether the named file itself is included, and ".txt" keeps only that extension.
  EXPECT_EQ(Joined(*ListOfAllFilesMatchingExt(head + u"a.txt", u".*", true), head),
            u"a.bak|A.txt|");
  EXPECT_EQ(Joined(*ListOfAllFilesMatchingExt(head + u"A.txt", u".*", false), head), u"a.bak|");
  EXPECT_EQ(Joined(*ListOfAllFilesMatchingExt(head + u"b.txt", u".*", false), head), u"");
  EXPECT_EQ(Joined(*ListOfAllFilesMatchingExt(head + u"b.txt", u".txt", true), head), u"b.txt|");

  auto list = ListOfAllFilesIn(tree.Path16());
  // With both flags false the names come out in reverse order.
  SortListOfFiles(*list, false, false);
  EXPECT_EQ(Joined(*list, head), u"c.htm|b.txt|A.txt|a.bak|");
  // Only access times are set, at 100, 200, 300 and 400 seconds in the order listed; UTIME_OMIT
  // leaves modification times alone. The expected order after sorting by date matches those access
  // times.
  struct timespec times[2] = {{100, 0}, {0, UTIME_OMIT}};
  for (const char* f : {"c.htm", "a.bak", "b.txt", "A.txt"}) {
    ::utimensat(AT_FDCWD, tree.Path(f).c_str(), times, 0);
    times[0].tv_sec += 100;
  }
  SortListOfFiles(*list, true, true);
  EXPECT_EQ(Joined(*list, head), u"c.htm|a.bak|b.txt|A.txt|");
}

TEST(Deletion, OKToDeleteFileAsksFirst) {
  TempFolder tree;
  tree.Write("f.txt", "x");
  const std::u16string name = tree.Path16("f.txt");
  {
    ScriptedDialogs dialogs(Platform::TQuestionAnswer::Cancel);
    // Cancel keeps the file and returns false after a single question.
    EXPECT_FALSE(OKToDeleteFile(name));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0], u"Confirmation|Delete " + name + u"?");
  }
  EXPECT_TRUE(tree.Exists("f.txt"));
  EXPECT_FALSE(OKToDeleteFile(name));  // the default answer is the safe one
  EXPECT_TRUE(tree.Exists("f.txt"));
  {
    ScriptedDialogs dialogs(Platform::TQuestionAnswer::Ok);
    EXPECT_TRUE(OKToDeleteFile(name));
    // A missing file returns true without a question, which is why asked stays at one.
    EXPECT_TRUE(OKToDeleteFile(tree.Path16("missing")));
    EXPECT_EQ(dialogs.asked.size(), 1u);
  }
  EXPECT_FALSE(tree.Exists("f.txt"));
}

class DeleteAll : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tree mixes .tmp files that should go with entries that must survive: a hidden file, a
    // file in a hidden folder, a symlink to a folder outside top, and a FIFO named .tmp.
    for (const char* f :
         {"top/a.tmp", "top/keep.txt", "top/one/b.tmp", "top/one/two/c.tmp",
          "top/empty_after/d.tmp", "top/.hidden.tmp", "top/.dotdir/e.tmp", "outside/f.tmp"})
      tree_.Write(f, f);
    tree_.Symlink(tree_.Path("outside"), "top/linked");
    tree_.Fifo("top/pipe.tmp");
    top_ = tree_.Path16("top");
  }
  TempFolder tree_;
  std::u16string top_;
};

TEST_F(DeleteAll, AsksOnceWithTheExactTextAndDeletesOnOk) {
  ScriptedDialogs dialogs(Platform::TQuestionAnswer::Ok);
  // Four files qualify: a.tmp, one/b.tmp, one/two/c.tmp and empty_after/d.tmp. The hidden ones,
  // the FIFO and anything through the link are not counted, and the question quotes that count.
  EXPECT_EQ(DeleteAllFilesOn(top_, u".tmp"), 4);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0],
            u"Sure?|File(s) already found there.\rDelete all 4 .tmp files in " + top_ + u"?");
  // Folders left empty go, deepest first; the top folder stays.
  for (const char* gone : {"top/a.tmp", "top/one", "top/empty_after"})
    EXPECT_FALSE(tree_.Exists(gone)) << gone;
  for (const char* kept : {"top/keep.txt", "top/.hidden.tmp", "top/.dotdir/e.tmp", "outside/f.tmp",
                           "top/linked", "top/pipe.tmp", "top"})
    EXPECT_TRUE(tree_.Exists(kept)) << kept;
}

TEST_F(DeleteAll, CancelOrNothingFoundChangesNothing) {
  {
    ScriptedDialogs dialogs(Platform::TQuestionAnswer::Cancel);
    // With the fifth argument false only the top-level a.tmp counts, so the question switches to
    // the singular "the one" wording. The extension works with or without its dot.
    EXPECT_EQ(DeleteAllFilesOn(top_, u"tmp", u"", false, false, true), 0);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0],
              u"Sure?|File(s) already found there.\rDelete the one .tmp file in " + top_ + u"?");
    // When nothing matches there is no question and the result is 0.
    EXPECT_EQ(DeleteAllFilesOn(top_, u"none"), 0);
    EXPECT_EQ(dialogs.asked.size(), 1u);
  }
  EXPECT_EQ(DeleteAllFilesOn(top_, u"tmp"), 0);  // the default hook answers Cancel
  EXPECT_TRUE(tree_.Exists("top/a.tmp"));
  EXPECT_TRUE(tree_.Exists("top/one/two/c.tmp"));
}

TEST_F(DeleteAll, RelativePathAndMask) {
  ScriptedDialogs dialogs(Platform::TQuestionAnswer::Ok);
  // A mask starting with '/' is taken under the folder searched, so /two/c.* reaches
  // one/two/c.tmp; with these flags the emptied folder two stays.
  EXPECT_EQ(DeleteAllFilesOn(top_, u"/two/c.*", u"", false, true, false), 1);
  EXPECT_FALSE(tree_.Exists("top/one/two/c.tmp"));
  EXPECT_TRUE(tree_.Exists("top/one/two"));
}

TEST_F(DeleteAll, MovingNeverReplacesAFile) {
  tree_.Write("moved/a.tmp", "already there");
  ScriptedDialogs dialogs(Platform::TQuestionAnswer::Ok);
  // The moved file meets an existing moved/a.tmp and is renamed with " (2)" before the extension
  // instead of replacing it.
  EXPECT_EQ(DeleteAllFilesOn(top_, u"tmp", tree_.Path16("moved"), true, false, false), 1);
  EXPECT_EQ(tree_.Read("moved/a.tmp"), "already there");
  EXPECT_EQ(tree_.Read("moved/a (2).tmp"), "top/a.tmp");
  EXPECT_FALSE(tree_.Exists("top/a.tmp"));
}

TEST_F(DeleteAll, RefusesRootHomeAndFixedMounts) {
  ScriptedDialogs dialogs(Platform::TQuestionAnswer::Ok);
  // The root is refused with a message and no question.
  EXPECT_EQ(DeleteAllFilesOn(u"/", u"tmp"), 0);
  const char* old_home = std::getenv("HOME");
  const std::string saved = old_home != nullptr ? old_home : "";
  ::setenv("HOME", tree_.Path("top").c_str(), 1);
  const int32_t in_home = DeleteAllFilesOn(top_ + u"/", u"tmp");
  old_home != nullptr ? ::setenv("HOME", saved.c_str(), 1) : ::unsetenv("HOME");
  EXPECT_EQ(in_home, 0);
  EXPECT_TRUE(tree_.Exists("top/a.tmp"));
  EXPECT_TRUE(dialogs.asked.empty());
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0], u"No Way!|Won't delete all files on /");
  EXPECT_EQ(dialogs.shown[1], u"No Way!|Won't delete all files on " + top_ + u"/");
}

// A folder where a fixed file system other than "/" and the home folder is
// mounted, read writable from /proc/self/mountinfo; empty when there is none.
std::string AFixedMountPoint() {
  // The fields of a mountinfo line are id, parent id, major:minor, root, mount point and options,
  // then optional fields ending at a lone "-", then the file-system type.
  const char* home = std::getenv("HOME");
  std::ifstream in("/proc/self/mountinfo");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string id, parent, device, root, mount, options, field, type;
    if (!(fields >> id >> parent >> device >> root >> mount >> options)) continue;
    // Skips the optional fields up to the "-" separator.
    while (fields >> field && field != "-") {
    }
    if (!(fields >> type)) continue;
    const bool fixed_type = type == "ext4" || type == "xfs" || type == "btrfs" || type == "tmpfs";
    const bool writable = ("," + options + ",").find(",rw,") != std::string::npos;
    // major:minor names the device under /sys/dev/block. A removable flag of 1 excludes it, and
    // where that file is absent the flag stays empty and the mount is kept.
    std::ifstream removable("/sys/dev/block/" + device + "/removable");
    std::string flag;
    std::getline(removable, flag);
    // Mount points containing a backslash are skipped because mountinfo writes spaces and other
    // special characters as backslash octal escapes.
    if (!fixed_type || !writable || flag == "1" || mount == "/" ||
        mount.find('\\') != std::string::npos || (home != nullptr && mount == home))
      continue;
    std::error_code error;
    // Only a real directory, not a symlink, is returned.
    if (std::filesystem::is_directory(mount, error) && !std::filesystem::is_symlink(mount, error))
      return mount;
  }
  return "";
}

// Mask matches nothing, so that a refusal that failed would still delete
// nothing on the real file system.
TEST(DeleteAllOnMounts, RefusesAFixedMountPointFoundAtRunTime) {
  // The mount point is tried with and without a trailing slash and through a symlink, so the
  // refusal must resolve the link, while a plain folder in the temporary tree gets no message.
  const std::string mount = AFixedMountPoint();
  if (mount.empty()) GTEST_SKIP() << "no fixed file system is mounted here but / and the home";
  const TempFolder tree;
  tree.Symlink(mount, "link");
  tree.MakeDir("plain");
  const struct {
    std::u16string folder;
    bool refused;
  } cases[] = {
      {FromUtf8(mount) + u"/", true},
      {FromUtf8(mount), true},
      {tree.Path16("link") + u"/", true},  // the link leads to the mount point
      {tree.Path16("plain") + u"/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.folder));
    ScriptedDialogs dialogs(Platform::TQuestionAnswer::Ok);
    EXPECT_EQ(DeleteAllFilesOn(c.folder, u"vt7-no-such-extension"), 0);
    EXPECT_TRUE(dialogs.asked.empty());
    if (c.refused) {
      ASSERT_EQ(dialogs.shown.size(), 1u);
      // rfind from position 0 checks only that the message starts with the refusal text, since the
      // folder it names may be spelled differently from the input.
      EXPECT_EQ(dialogs.shown[0].rfind(u"No Way!|Won't delete all files on ", 0), 0u)
          << ToUtf8(dialogs.shown[0]);
    } else {
      EXPECT_TRUE(dialogs.shown.empty());
    }
  }
}

TEST(Drives, AnsweredFromTheMountTable) {
  // Values depend on the machine, so only shapes are checked: a bracketed VolumeID that
  // NetworkVolume of "/" repeats, and a nine-character serial with a dash at index 4.
  EXPECT_GE(NumberOfDrives(), 1);
  EXPECT_GE(NumberOfNetworkDrives(), 0);
  const std::u16string most = DriveWithMostFreeSpace();
  ASSERT_FALSE(most.empty());
  EXPECT_EQ(most.back(), u'/');
  const std::u16string id = VolumeID(u"/");
  ASSERT_GE(id.size(), 2u);
  EXPECT_EQ(id.front(), u'[');
  EXPECT_EQ(id.back(), u']');
  EXPECT_EQ(NetworkVolume(u"/"), id);
  EXPECT_EQ(VolumeSerialNumberStr(u"/").size(), 9u);
  EXPECT_EQ(VolumeSerialNumberStr(u"/")[4], u'-');
  TNameAndSerialNumber rec;
  rec.number = 7;
  // A failed lookup clears the record: the number preset to 7 becomes 0 and the name becomes
  // empty.
  EXPECT_FALSE(DiskVolumeNameAndSerialNo(u"/no/such/folder", rec));
  EXPECT_EQ(rec.number, 0u);
  EXPECT_EQ(rec.nome[0], u'\0');
  EXPECT_TRUE(DiskVolumeNameAndSerialNo(u"/", rec));
}

}  // namespace
}  // namespace File_utils
