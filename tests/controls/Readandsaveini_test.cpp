/*
 * Exercises saving and restoring forms: SaveIni and ReadIni go through a file, while
 * WriteComponents and ReadComponents use an in-memory ini object. Most tests build a form of named
 * controls, save it, then build a fresh form with the same names and check what comes back, so the
 * component name is what links a control to its section. The list, checklist-tick and memo
 * switches are global; the fixture turns them off around every test, and each test turns on only
 * what it needs. Other tests cover the default folder, drive-relative paths, saving from two
 * processes at once and failed writes.
 */
#include "controls/Readandsaveini.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "../support/File_size_limit.h"
#include "../support/Le_bytes.h"
#include "../support/Scoped_environment.h"
#include "../support/Temp_folder.h"
#include "environment/My_types.h"
#include "environment/Wingenok.h"
#include "files/File_utils.h"
#include "platform/Check_controls.h"
#include "platform/Edit_controls.h"
#include "platform/Ext_controls.h"
#include "platform/File_system.h"
#include "platform/Forms.h"
#include "platform/Number_conversions.h"
#include "platform/Std_controls.h"
#include "platform/Unicode_strings.h"

// Passes the current environment on to the spawned peer processes.
extern char** environ;

namespace Readandsaveini {
namespace {

using namespace Platform;
using vt7_test::TempFolder;
using vt7_test::Utf16LE;

const std::u16string kHeader =
    u"Automatically generated file. CAREFUL!!!\r\n"
    u"A program from Orvandel created this settings file.\r\n"
    u"; Delete it if you want.\r\n"
    u"; Modify it at your own risk!\r\n"
    u"\r\n";

// Creates a component of type T owned by owner, gives it the name that becomes its section name,
// and sets its parent only when one is given.
template <class T>
T* Make(TComponent* owner, const char16_t* name, TWinControl* parent = nullptr) {
  T* c = new T(owner);
  c->SetName(name);
  if (parent != nullptr) c->SetParent(parent);
  return c;
}

// The module switches are process-wide: every test starts with them off.
class ReadandsaveiniTest : public ::testing::Test {
 protected:
  void SetUp() override { SetSwitches(false, false, false); }
  void TearDown() override { SetSwitches(false, false, false); }
  static void SetSwitches(bool lists, bool ticks, bool memos) {
    MEMINI_include_Listboxes = lists;
    MEMINI_include_checklistbox_checkeds = ticks;
    MEMINI_include_Memos = memos;
  }
  // Ini gives the UTF-16 path handed to the code under test; IniText returns the file's raw bytes.
  std::u16string Ini(const std::string& name = "form.ini") const { return tree_.Path16(name); }
  std::string IniText(const std::string& name = "form.ini") const { return tree_.Read(name); }

  TempFolder tree_;
};

TEST_F(ReadandsaveiniTest, TheSavedFileOfAFormWithSwitchesOff) {
  const std::u16string program = My_types::RunningProgramPath();
  const std::u16string drive = File_utils::DriveOfPath(program);
  {
    TForm form(nullptr);
    // A path on the program's own drive is stored with the drive part replaced by app_drive$.
    Make<TFileNameEdit>(&form, u"FileEdit")->SetText(program);
    auto* password = Make<TEdit>(&form, u"Password");
    // A password edit is stored as decimal character codes, each followed by a comma: "ab" becomes
    // 97,98,.
    password->SetPasswordChar(u'*');
    password->SetText(u"ab");
    Make<TCheckBox>(&form, u"Ticked")->SetChecked(true);
    // A component without a name gets no section.
    Make<TEdit>(&form, u"")->SetText(u"unnamed");
    // With the list switch off, the list box is not saved.
    Make<TListBox>(&form, u"List")->Items().Add(u"item");
    ASSERT_TRUE(SaveIni(form, Ini()));
  }
  EXPECT_EQ(IniText(), "\xFF\xFE" + Utf16LE(kHeader + u"[FileEdit]\r\ntext=app_drive$" +
                                            program.substr(drive.size()) +
                                            u"\r\n\r\n[Password]\r\ntext=97,98,\r\n\r\n"
                                            u"[Ticked]\r\nchecked=YES\r\n\r\n"));

  TForm form(nullptr);
  auto* file = Make<TFileNameEdit>(&form, u"FileEdit");
  auto* password = Make<TEdit>(&form, u"Password");
  password->SetPasswordChar(u'\x25CF');  // any character marks a password edit
  auto* ticked = Make<TCheckBox>(&form, u"Ticked");
  auto* list = Make<TListBox>(&form, u"List");
  list->Items().Add(u"kept");
  // Reading turns app_drive$ back into the drive and decodes the password, while the list keeps
  // its own item because lists are skipped.
  ReadIni(form, Ini());
  EXPECT_EQ(file->Text(), program);
  EXPECT_EQ(password->Text(), u"ab");
  EXPECT_TRUE(ticked->Checked());
  ASSERT_EQ(list->Items().Count(), 1);
  EXPECT_EQ(list->Items().Strings(0), u"kept");
}

TEST_F(ReadandsaveiniTest, PasswordsReadBackOnlyFromWellFormedCodes) {
  struct Case {
    const char16_t* stored;
    const char16_t* expected;
  } cases[] = {
      {u"97,98,99", u"ab"},    {u"97,98,", u"ab"}, {u"", u""},
      {u"72,105,33,", u"Hi!"}, {u"97,x,", u"old"}, {u"97,65536,", u"old"},
      {u"97,,", u"old"},       {u"-1,", u"old"},   {u"9999999999,", u"old"},
  };
  // Only codes followed by a comma count, so in 97,98,99 the final 99 is dropped, giving ab, and
  // an empty value clears the text. A non-digit, an empty field, a negative number or a code above
  // 65535 leaves the old text in place instead of a partial string.
  for (const Case& c : cases) {
    TMyIniFile ini(u"");
    ini.WriteString(u"Password", u"text", c.stored);
    TForm form(nullptr);
    auto* edit = Make<TEdit>(&form, u"Password");
    edit->SetPasswordChar(u'*');
    edit->SetText(u"old");
    ReadComponents(form, ini);
    EXPECT_EQ(edit->Text(), c.expected) << ToUtf8(c.stored);
  }
}

TEST_F(ReadandsaveiniTest, CheckListBoxItemsTicksAndSelection) {
  SetSwitches(true, true, false);
  {
    TForm form(nullptr);
    auto* checks = Make<TCheckListBox>(&form, u"Checks");
    for (const char16_t* item : {u"a", u"b", u"c"}) checks->Items().Add(item);
    checks->SetChecked(1, true);
    checks->SetItemIndex(0);
    ASSERT_TRUE(SaveIni(form, Ini()));
  }
  // Items are written in order, the ticked one under [c1], then the selected index as i.
  EXPECT_EQ(
      IniText(),
      "\xFF\xFE" + Utf16LE(kHeader + u"[Checks]\r\n[v0]=a\r\n[c1]=b\r\n[v2]=c\r\ni=0\r\n\r\n"));
  TForm form(nullptr);
  auto* checks = Make<TCheckListBox>(&form, u"Checks");
  checks->Items().Add(u"old");
  checks->SetChecked(0, true);
  // Reading replaces the existing items and ticks, so the old item and its tick are gone.
  ReadIni(form, Ini());
  ASSERT_EQ(checks->Items().Count(), 3);
  EXPECT_EQ(checks->Items().Strings(2), u"c");
  EXPECT_FALSE(checks->Checked(0));
  EXPECT_TRUE(checks->Checked(1));
  EXPECT_FALSE(checks->Checked(2));
  EXPECT_EQ(checks->ItemIndex(), 0);
}

TEST_F(ReadandsaveiniTest, ListItemsWithEqualsSignsBracketsAndBlanksComeBack) {
  SetSwitches(true, false, false);
  const std::vector<std::u16string> items = {u"x=1", u"a]", u" padded ", u"[v7]=y"};
  {
    TForm form(nullptr);
    auto* list = Make<TListBox>(&form, u"List");
    for (const auto& item : items) list->Items().Add(item);
    list->SetItemIndex(2);
    Make<TEdit>(&form, u"After")->SetText(u"after");
    ASSERT_TRUE(SaveIni(form, Ini()));
  }
  TForm form(nullptr);
  auto* list = Make<TListBox>(&form, u"List");
  auto* after = Make<TEdit>(&form, u"After");
  // Each value is read whole after its first = sign, so items with = signs, brackets and blanks
  // come back unchanged.
  ReadIni(form, Ini());
  ASSERT_EQ(list->Items().Count(), 4);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(list->Items().Strings(i), items[i]);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(after->Text(), u"after");  // "[v1]=a]" opened no section
}

TEST_F(ReadandsaveiniTest, TheKindsOfTheWalk) {
  SetSwitches(false, false, true);
  TempFolder files;
  files.MakeDir("folder");
  {
    TForm form(nullptr);
    auto* combo = Make<TComboBox>(&form, u"Combo");
    for (const char16_t* item : {u"one", u"two", u"three"}) combo->Items().Add(item);
    combo->SetItemIndex(1);
    auto* memo = Make<TMemo>(&form, u"Memo");
    // 60 lines are added, but the checks below find [v49] and not [v50]: a memo is saved only up
    // to 50 lines.
    for (int i = 0; i < 60; ++i) memo->Lines().Add(u"line " + IntToStr(i));
    auto* radios = Make<TRadioGroup>(&form, u"Radios");
    for (const char16_t* item : {u"r0", u"r1", u"r2"}) radios->Items().Add(item);
    radios->SetItemIndex(2);
    auto* group = Make<TCheckGroup>(&form, u"Group");
    for (const char16_t* item : {u"g0", u"g1"}) group->Items().Add(item);
    group->SetChecked(1, true);
    Make<TRadioButton>(&form, u"Radio")->SetChecked(true);
    Make<TSpinEdit>(&form, u"Spin")->SetValue(42);
    auto* real = Make<TSpinEdit>(&form, u"Real");
    real->SetSpinType(stFloat);
    real->SetFloatValue(2.5);
    Make<TDateTimePicker>(&form, u"Date")->SetDate(DaysFrom1899(2024, 2, 29));
    Make<TFolderNameEdit>(&form, u"Folder")->SetText(files.Path16("folder"));
    Make<TFolderNameEdit>(&form, u"Gone")->SetText(files.Path16("gone"));
    Make<TFileNameEdit>(&form, u"File")->SetText(files.Path16("folder/missing.txt"));
    Make<TColorBox>(&form, u"Colours")->SetSelected(0x0000FF);
    auto* filters = Make<TFilterCombo>(&form, u"Filters");
    filters->SetFilter(u"Text files (*.txt)|*.txt|Web pages (*.htm)|*.htm");
    filters->BuildList();
    // The typed mask matches the second filter's mask without regard to case, so index 1 is
    // stored.
    filters->SetEditText(u"*.HTM");
    auto* typed = Make<TFilterCombo>(&form, u"Typed");
    // With no filters to match, the typed mask is stored as an item.
    typed->SetEditText(u"*.xml");
    ASSERT_TRUE(SaveIni(form, Ini()));
  }
  TMyIniFile ini(Ini());
  // Combo boxes are saved with their items and index even though the list switch is off.
  EXPECT_EQ(ini.ReadString(u"Combo", u"[v2]", u""), u"three");
  EXPECT_EQ(ini.ReadString(u"Combo", u"i", u""), u"1");
  EXPECT_TRUE(ini.ValueExists(u"Memo", u"[v49]"));
  EXPECT_FALSE(ini.ValueExists(u"Memo", u"[v50]"));
  EXPECT_EQ(ini.ReadString(u"Spin", u"value", u""), u"42");
  EXPECT_EQ(ini.ReadString(u"Real", u"value", u""), u"2.5");
  EXPECT_EQ(ini.ReadString(u"Colours", u"colour", u""), u"clRed");
  EXPECT_EQ(ini.ReadString(u"Group", u"checked1", u""), u"YES");
  EXPECT_EQ(ini.ReadString(u"Filters", u"i", u""), u"1");  // the filter whose mask was typed
  EXPECT_EQ(ini.ReadString(u"Typed", u"[v0]", u""), u"*.xml");

  // Bad values leave the components as they were; an out-of-range index is
  // ignored.
  TMyIniFile edited(Ini());
  // Index 5 exceeds the three radio items, and the 31st of February is no date.
  edited.WriteInteger(u"Radios", u"i", 5);
  edited.WriteString(u"Date", u"text", u"31/02/2024");
  ASSERT_TRUE(edited.UpdateFile());

  TForm form(nullptr);
  auto* combo = Make<TComboBox>(&form, u"Combo");
  auto* memo = Make<TMemo>(&form, u"Memo");
  auto* radios = Make<TRadioGroup>(&form, u"Radios");
  for (const char16_t* item : {u"r0", u"r1", u"r2"}) radios->Items().Add(item);
  radios->SetItemIndex(0);
  auto* group = Make<TCheckGroup>(&form, u"Group");
  for (const char16_t* item : {u"g0", u"g1"}) group->Items().Add(item);
  auto* radio = Make<TRadioButton>(&form, u"Radio");
  auto* spin = Make<TSpinEdit>(&form, u"Spin");
  auto* real = Make<TSpinEdit>(&form, u"Real");
  real->SetSpinType(stFloat);
  auto* date = Make<TDateTimePicker>(&form, u"Date");
  date->SetDate(100);
  auto* folder = Make<TFolderNameEdit>(&form, u"Folder");
  auto* gone = Make<TFolderNameEdit>(&form, u"Gone");
  auto* file = Make<TFileNameEdit>(&form, u"File");
  auto* colours = Make<TColorBox>(&form, u"Colours");
  ReadIni(form, Ini());
  ASSERT_EQ(combo->Items().Count(), 3);  // "i" did not become an item
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(memo->Lines().Count(), 50);
  EXPECT_EQ(radios->ItemIndex(), 0);
  EXPECT_FALSE(group->Checked(0));
  EXPECT_TRUE(group->Checked(1));
  EXPECT_TRUE(radio->Checked());
  EXPECT_EQ(spin->Value(), 42);
  EXPECT_EQ(real->FloatValue(), 2.5);
  EXPECT_EQ(date->Date(), 100);
  EXPECT_EQ(folder->Text(), files.Path16("folder"));
  // A saved folder that no longer exists is cleared.
  EXPECT_EQ(gone->Text(), u"");
  EXPECT_EQ(file->Text(), files.Path16("folder/"));  // its folder is still there
  EXPECT_EQ(colours->Selected(), 0x0000FF);
}

// Dates are written in the user's short date format; the global format is restored before the
// check, so a failing check cannot leave it changed for later tests.
TEST_F(ReadandsaveiniTest, DatesInTheUsersShortDateForm) {
  const std::u16string saved = Wingenok::UserDefaultFormatSettings.short_date_format;
  Wingenok::UserDefaultFormatSettings.short_date_format = u"yyyy-mm-dd";
  TMyIniFile ini(u"");
  {
    TForm form(nullptr);
    Make<TDateTimePicker>(&form, u"Date")->SetDate(DaysFrom1899(2024, 2, 29));
    WriteComponents(form, ini);
  }
  EXPECT_EQ(ini.ReadString(u"Date", u"text", u""), u"2024-02-29");
  TForm form(nullptr);
  auto* date = Make<TDateTimePicker>(&form, u"Date");
  ReadComponents(form, ini);
  Wingenok::UserDefaultFormatSettings.short_date_format = saved;
  EXPECT_EQ(date->Date(), DaysFrom1899(2024, 2, 29));
}

TEST_F(ReadandsaveiniTest, WithTheSwitchesOffListsAndMemosAreNeitherWrittenNorRead) {
  TMyIniFile ini(u"");
  // Values for List and Memo exist, yet with the switches off they must not reach the controls.
  ini.WriteString(u"List", u"[v0]", u"stored");
  ini.WriteString(u"Memo", u"[v0]", u"stored");
  TForm form(nullptr);
  auto* list = Make<TListBox>(&form, u"List");
  list->Items().Add(u"mine");
  auto* memo = Make<TMemo>(&form, u"Memo");
  memo->Lines().Add(u"mine");
  ReadComponents(form, ini);
  EXPECT_EQ(list->Items().Strings(0), u"mine");
  EXPECT_EQ(memo->Lines().Strings(0), u"mine");
  TMyIniFile written(u"");
  WriteComponents(form, written);
  EXPECT_FALSE(written.SectionExists(u"List"));
  EXPECT_FALSE(written.SectionExists(u"Memo"));
}

TEST_F(ReadandsaveiniTest, FramesAndNestedOwnersAreWalked) {
  TForm form(nullptr);
  auto* panel = Make<TPanel>(&form, u"Panel");
  auto* in_panel = Make<TEdit>(&form, u"InPanel", panel);  // owned by the form
  auto* frame = Make<TFrame>(&form, u"Frame");
  auto* in_frame = Make<TCheckBox>(frame, u"InFrame", frame);  // owned by the frame
  in_panel->SetText(u"p");
  in_frame->SetChecked(true);
  TMyIniFile ini(u"");
  WriteComponents(form, ini);
  Platform::TStringList sections;
  ini.ReadSections(sections);
  // Neither the panel nor the frame gets a section of its own; controls are found both among the
  // form's components and among those the frame owns.
  EXPECT_EQ(ToUtf8(sections.Text()), "InPanel\r\nInFrame\r\n");
}

TEST_F(ReadandsaveiniTest, SavingKeepsOtherFormsSectionsByteForByte) {
  const std::u16string other = u"[OtherForm]\r\n  text = spaced  \r\n; remark\r\n[v0]=a]\r\n\r\n";
  tree_.Write("form.ini", "\xFF\xFE" + Utf16LE(kHeader + u"[Edit]\r\ntext=old\r\n\r\n" + other +
                                               u"[Removed]\r\nchecked=NO\r\n\r\n"));
  TForm form(nullptr);
  Make<TEdit>(&form, u"Edit")->SetText(u"new");
  Make<TCheckBox>(&form, u"Box");
  // The unchecked box is still written as NO, and its new section goes at the end; Removed, which
  // names no control on this form, is kept.
  ASSERT_TRUE(SaveIni(form, Ini()));
  EXPECT_EQ(IniText(),
            "\xFF\xFE" + Utf16LE(kHeader + u"[Edit]\r\ntext=new\r\n\r\n" + other +
                                 u"[Removed]\r\nchecked=NO\r\n\r\n[Box]\r\nchecked=NO\r\n\r\n"));
}

// Two programs saving their forms into one file at the same time: each
// keeps the other's sections.
TEST_F(ReadandsaveiniTest, TwoProcessesSavingAtOnceKeepEachOthersSections) {
  const std::u16string other = u"[Untouched]\r\n x = 1 \r\n\r\n";
  tree_.Write("form.ini", "\xFF\xFE" + Utf16LE(kHeader + other));
  // A helper program built alongside the tests; each instance gets the ini path, a name prefix and
  // a count.
  const std::string peer = std::string(VT7_BINARY_DIR) + "/bin/ini_saving_peer";
  std::vector<pid_t> peers;
  for (const char* prefix : {"A", "B"}) {
    const std::string file = tree_.Path("form.ini");
    char* argv[] = {const_cast<char*>(peer.c_str()), const_cast<char*>(file.c_str()),
                    const_cast<char*>(prefix), const_cast<char*>("40"), nullptr};
    pid_t pid = 0;
    // Both peers are started before either is waited for, so their saves overlap.
    ASSERT_EQ(posix_spawn(&pid, peer.c_str(), nullptr, nullptr, argv, environ), 0);
    peers.push_back(pid);
  }
  for (pid_t pid : peers) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  TMyIniFile ini(Ini());
  for (const char16_t* prefix : {u"A", u"B"}) {
    for (int i = 0; i < 5; ++i) {
      const std::u16string name = std::u16string(prefix) + u"Edit" + IntToStr(i);
      // Each peer's five edits must hold 39 and the section written before them must still be
      // present, so neither save lost the other's sections.
      EXPECT_EQ(ini.ReadString(name, u"text", u""), u"39") << ToUtf8(name);
    }
  }
  EXPECT_NE(IniText().find(Utf16LE(other)), std::string::npos);
}

TEST_F(ReadandsaveiniTest, ASaveThatCannotBeWrittenLeavesTheOldFile) {
  tree_.Write("form.ini", "\xFF\xFE" + Utf16LE(kHeader + u"[Edit]\r\ntext=old\r\n\r\n"));
  const std::string before = IniText();
  TForm form(nullptr);
  Make<TEdit>(&form, u"Edit")->SetText(std::u16string(4000, u'n'));
  {
    // The size limit, in force only inside this scope, leaves no room for the 4000-character
    // value, so the save fails.
    vt7_test::FileSizeLimit limit(before.size() + 100);
    EXPECT_FALSE(SaveIni(form, Ini()));
  }
  EXPECT_EQ(IniText(), before);
  EXPECT_EQ(tree_.CountIn(), 2u);  // the ini and its lock file: no half-written file left
}

TEST_F(ReadandsaveiniTest, FileNamesWithoutAUsableFolderSaveNothing) {
  TForm form(nullptr);
  Make<TEdit>(&form, u"Edit")->SetText(u"x");
  // An empty name, a relative name, a file directly in the root and a name ending in a slash are
  // all refused, and nothing is created in the root.
  EXPECT_FALSE(SaveIni(form, u""));
  EXPECT_FALSE(SaveIni(form, u"relative.ini"));
  EXPECT_FALSE(SaveIni(form, u"/vt7-test-root.ini"));
  EXPECT_FALSE(PathExists(u"/vt7-test-root.ini"));
  EXPECT_FALSE(SaveIni(form, tree_.Path16("folder/")));
  // A folder chain is made as needed.
  EXPECT_TRUE(SaveIni(form, tree_.Path16("a/b/c/form.ini")));
  ReadIni(form, u"");  // nothing to read, nothing happens
}

TEST_F(ReadandsaveiniTest, TheDefaultFileFollowsThePointerFileElseTheConfigFolder) {
  // The environment changes are undone when env leaves scope.
  vt7_test::ScopedEnvironment env;
  env.Set("HOME", tree_.Path("home"));
  env.Set("XDG_CONFIG_HOME", tree_.Path("config"));
  tree_.MakeDir("home/Documents");
  // Without a pointer file, the default folder is the program's subfolder of XDG_CONFIG_HOME, with
  // a trailing slash.
  EXPECT_EQ(DefaultIniFolder(), tree_.Path16("config/vantrell7/"));
  TForm form(nullptr);
  Make<TEdit>(&form, u"Edit")->SetText(u"configured");
  ASSERT_TRUE(SaveIni(form));
  EXPECT_TRUE(tree_.Exists("config/vantrell7/" + ToUtf8(ProgramIniName())));

  // settings_folder.txt under the program's Documents folder names another folder in its folder
  // entry, and that folder becomes the default.
  tree_.Write("home/Documents/vantrell7/settings_folder.txt",
              "[Settings]\nfolder=" + tree_.Path("pointed") + "\n");
  EXPECT_EQ(DefaultIniFolder(), tree_.Path16("pointed/"));
  ASSERT_TRUE(SaveIni(form));
  EXPECT_TRUE(tree_.Exists("pointed/" + ToUtf8(ProgramIniName())));
  // With true, the file is saved in the program's Documents folder instead.
  ASSERT_TRUE(SaveIni(form, true));
  EXPECT_TRUE(tree_.Exists("home/Documents/vantrell7/" + ToUtf8(ProgramIniName())));

  TForm again(nullptr);
  auto* edit = Make<TEdit>(&again, u"Edit");
  ReadIni(again);
  EXPECT_EQ(edit->Text(), u"configured");
}

TEST_F(ReadandsaveiniTest, PathsOnTheProgramsDriveAreStoredRelativeToIt) {
  const std::u16string folder = File_utils::ProgramFolder();
  const std::u16string drive = File_utils::DriveOfPath(folder);
  const std::u16string stored = ToAppDrive(folder + u"texts/a.txt");
  EXPECT_EQ(stored, u"app_drive$" + folder.substr(drive.size()) + u"texts/a.txt");
  EXPECT_EQ(FromAppDrive(stored), folder + u"texts/a.txt");
  // Backslashes after app_drive$ become forward slashes.
  EXPECT_EQ(FromAppDrive(u"app_drive$\\texts\\b.txt"), drive + u"/texts/b.txt");
  // A relative path, or one without the prefix, passes through unchanged.
  EXPECT_EQ(ToAppDrive(u"relative/a.txt"), u"relative/a.txt");
  EXPECT_EQ(FromAppDrive(u"/plain/a.txt"), u"/plain/a.txt");
}

}  // namespace
}  // namespace Readandsaveini
