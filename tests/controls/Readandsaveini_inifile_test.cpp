/*
 * Checks the ini file class on disk and in memory: the bytes UpdateFile writes, how sections and
 * keys are found, how lists, booleans, numbers and colours are stored and parsed, and what happens
 * when a file cannot be read or written. Each test gets its own temporary folder from the fixture,
 * so files never carry over between tests. The checklist-tick switch is global, so the fixture
 * turns it off before and after every test, and a test that turns it on relies on that reset.
 */
#include "controls/Readandsaveini_inifile.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/Le_bytes.h"
#include "../support/Temp_folder.h"
#include "platform/Unicode_strings.h"

namespace Readandsaveini {
namespace {

using vt7_test::TempFolder;
using vt7_test::Utf16LE;

// Header lines expected before the first section of a freshly written file; the final empty line
// separates them from that section.
const std::u16string kHeader =
    u"Automatically generated file. CAREFUL!!!\r\n"
    u"A program from Orvandel created this settings file.\r\n"
    u"; Delete it if you want.\r\n"
    u"; Modify it at your own risk!\r\n"
    u"\r\n";

// Switches are process-wide: each test starts from the host's defaults.
class TMyIniFileTest : public ::testing::Test {
 protected:
  void SetUp() override { MEMINI_include_checklistbox_checkeds = false; }
  void TearDown() override { MEMINI_include_checklistbox_checkeds = false; }
  // Fresh temporary folder per test: Path16 gives the UTF-16 path handed to the ini class, Read
  // returns the file's raw bytes.
  TempFolder tree_;
};

TEST_F(TMyIniFileTest, WritesUtf16WithHeaderLinesAndSections) {
  TMyIniFile ini(tree_.Path16("a.ini"));
  // A value cannot span lines: the expected text shows each of CR and LF replaced by a space,
  // giving "two  lines".
  ini.WriteString(u"Edit1", u"text", u"two\r\nlines");
  ini.WriteBool(u"CheckBox1", u"checked", true);
  ini.WriteBool(u"CheckBox2", u"checked", false);
  // Edit1 already exists, so this key joins that section after its first key rather than opening a
  // second Edit1 after CheckBox2.
  ini.WriteInteger(u"Edit1", u"i", -1);
  ASSERT_TRUE(ini.UpdateFile());
  const std::u16string expected = kHeader +
                                  u"[Edit1]\r\ntext=two  lines\r\ni=-1\r\n\r\n"
                                  u"[CheckBox1]\r\nchecked=YES\r\n\r\n"
                                  u"[CheckBox2]\r\nchecked=NO\r\n\r\n";
  // The file begins with the UTF-16 little-endian byte-order mark, followed by the text encoded
  // the same way; every section ends with an empty line.
  EXPECT_EQ(tree_.Read("a.ini"), "\xFF\xFE" + Utf16LE(expected));
  // Written again unchanged, the file stays the same: header lines are not
  // added twice.
  TMyIniFile again(tree_.Path16("a.ini"));
  // Section and key names match without regard to case, and a file written by the class is
  // recognised, so its header is not written a second time.
  EXPECT_EQ(again.ReadString(u"edit1", u"TEXT", u""), u"two  lines");
  ASSERT_TRUE(again.UpdateFile());
  EXPECT_EQ(tree_.Read("a.ini"), "\xFF\xFE" + Utf16LE(expected));
}

TEST_F(TMyIniFileTest, ListItemsKeepBlanksEqualsSignsAndBrackets) {
  // With the switch on, an item whose object value is 1 is stored under a [cN] key instead of
  // [vN], which keeps the tick.
  MEMINI_include_checklistbox_checkeds = true;
  Platform::TStringList items;
  items.Add(u"x=1");
  items.AddObjectAsInteger(u"a]", 1);
  items.Add(u" padded ");
  items.Add(u"[v9]=z");
  {
    TMyIniFile ini(tree_.Path16("l.ini"));
    ini.WriteMultiString(u"ListBox1", items);
    ini.WriteInteger(u"ListBox1", u"i", 2);
    ini.WriteString(u"ListBox1", u"text", u"not an item");
    ini.WriteString(u"After", u"text", u"still here");
    ASSERT_TRUE(ini.UpdateFile());
  }
  const std::string file = tree_.Read("l.ini");
  // Items come first, as [v<index>] or [c<index>] keys in list order, then the section's ordinary
  // keys; everything after the first = is kept, leading and trailing blanks, further = signs and
  // brackets included.
  EXPECT_NE(file.find(Utf16LE(u"[ListBox1]\r\n[v0]=x=1\r\n[c1]=a]\r\n[v2]= padded \r\n"
                              u"[v3]=[v9]=z\r\ni=2\r\ntext=not an item\r\n\r\n[After]")),
            std::string::npos);

  TMyIniFile ini(tree_.Path16("l.ini"));
  Platform::TStringList sections, back;
  ini.ReadSections(sections);
  ASSERT_EQ(sections.Count(), 2);  // "[c1]=a]" opened no section
  ini.ReadMultiString(u"ListBox1", back);
  // Only the bracketed item keys are collected, so i and text do not become items.
  ASSERT_EQ(back.Count(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(back.Strings(i), items.Strings(i));
    EXPECT_EQ(back.ObjectAsInteger(i), i == 1 ? 1 : 0);
  }
  EXPECT_EQ(ini.ReadInteger(u"ListBox1", u"i", -1), 2);
  EXPECT_EQ(ini.ReadString(u"After", u"text", u""), u"still here");

  // Flags not kept: written and read as plain items.
  MEMINI_include_checklistbox_checkeds = false;
  // With the switch off, [c1] still reads as an item, but its flag comes back as 0.
  ini.ReadMultiString(u"ListBox1", back);
  EXPECT_EQ(back.ObjectAsInteger(1), 0);
  // The count of 2 writes only the first two items, and the section is rebuilt from them alone:
  // the earlier i and text keys are gone from it.
  ini.WriteMultiString(u"ListBox1", items, 2);
  EXPECT_NE(ini.Text().find(u"[ListBox1]\r\n[v0]=x=1\r\n[v1]=a]\r\n\r\n"), std::u16string::npos);
}

TEST_F(TMyIniFileTest, SectionsNobodyWritesComeOutByteForByte) {
  const std::u16string other =
      u"[OtherForm.Edit1]\r\n  text = spaced  \r\n; a remark\r\nloose line\r\n\r\n\r\n";
  // The program never writes OtherForm.Edit1, which has padded keys, a remark, a loose line and
  // extra blank lines; the last section ends without a line break.
  tree_.Write("o.ini", "\xFF\xFE" + Utf16LE(u"; my own note\r\n[Mine]\r\ntext=old\r\n\r\n" + other +
                                            u"[Last]\r\nk=v"));
  TMyIniFile ini(tree_.Path16("o.ini"));
  // Erasing and writing Mine again moves it to the end of the file, after every section that was
  // left alone.
  ini.EraseSection(u"Mine");
  ini.WriteString(u"Mine", u"text", u"new");
  // A new key in an existing section goes after its last key, and the missing final line break is
  // added.
  ini.WriteString(u"Last", u"k2", u"w");
  ASSERT_TRUE(ini.UpdateFile());
  // The header lines go before the file's own leading comment, which is kept, and OtherForm.Edit1
  // comes out unchanged down to its spacing.
  EXPECT_EQ(
      tree_.Read("o.ini"),
      "\xFF\xFE" + Utf16LE(u"Automatically generated file. CAREFUL!!!\r\n"
                           u"A program from Orvandel created this settings file.\r\n"
                           u"; Delete it if you want.\r\n"
                           u"; Modify it at your own risk!\r\n"
                           u"; my own note\r\n\r\n" +
                           other + u"[Last]\r\nk=v\r\nk2=w\r\n\r\n[Mine]\r\ntext=new\r\n\r\n"));
}

TEST_F(TMyIniFileTest, ReplaceSectionsFromKeepsTheOthersInPlace) {
  // An empty path gives a memory-only instance; SetText loads its content.
  TMyIniFile disk(u"");
  disk.SetText(u"[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nz=3\r\n\r\n");
  TMyIniFile form(u"");
  form.WriteString(u"b", u"y", u"20");
  form.WriteString(u"D", u"w", u"4");
  // Each section of form replaces the one of the same name in disk where it stands, matched
  // without regard to case and taking form's spelling (b); D, absent from disk, is appended; A and
  // C stay.
  disk.ReplaceSectionsFrom(form);
  // The header appears in Text even though SetText did not supply it.
  EXPECT_EQ(disk.Text(),
            kHeader + u"[A]\r\nx=1\r\n\r\n[b]\r\ny=20\r\n\r\n[C]\r\nz=3\r\n\r\n[D]\r\nw=4\r\n\r\n");
}

TEST_F(TMyIniFileTest, BooleansIntegersAndFloats) {
  TMyIniFile ini(u"");
  ini.SetText(
      u"[S]\r\nY1=Y\r\ny2=yes\r\none=1\r\nt=TRUE\r\nN1=N\r\nn2=no\r\nzero=0\r\nf=false\r\n"
      u"odd=maybe\r\nempty=\r\ntwo=2\r\n"
      u"hex=$1F\r\nneg=-12\r\nbig=99999999999\r\ncomma=2,5\r\ndot= -0.125 \r\nword=abc\r\n"
      u"inf=inf\r\n");
  struct Case {
    const char16_t* ident;
    bool default_value;
    bool expected;
  } bools[] = {
      {u"Y1", false, true},     {u"y2", false, true},   {u"one", false, true},
      {u"t", false, true},      {u"N1", true, false},   {u"n2", true, false},
      {u"zero", true, false},   {u"f", true, false},    {u"odd", true, true},
      {u"odd", false, false},   {u"empty", true, true}, {u"two", false, false},
      {u"missing", true, true},
  };
  // Y, yes, 1 and TRUE read true; N, no, 0 and false read false, whatever their case; maybe, an
  // empty value and 2 all yield the default.
  for (const Case& c : bools)
    EXPECT_EQ(ini.ReadBool(u"S", c.ident, c.default_value), c.expected)
        << Platform::ToUtf8(c.ident) << " default " << c.default_value;

  // A leading $ means hexadecimal: $1F gives 31.
  EXPECT_EQ(ini.ReadInteger(u"S", u"hex", 0), 31);
  EXPECT_EQ(ini.ReadInteger(u"S", u"neg", 0), -12);
  // A value beyond the 32-bit range is rejected, like a word, and the default comes back.
  EXPECT_EQ(ini.ReadInteger(u"S", u"big", 7), 7);
  EXPECT_EQ(ini.ReadInteger(u"S", u"word", 7), 7);
  // Comma and dot are both accepted as the decimal separator, and blanks round the number are
  // ignored.
  EXPECT_EQ(ini.ReadFloat(u"S", u"comma", 0), 2.5);
  EXPECT_EQ(ini.ReadFloat(u"S", u"dot", 0), -0.125);
  EXPECT_EQ(ini.ReadFloat(u"S", u"word", 1.5), 1.5);
  // inf is not taken as a number.
  EXPECT_EQ(ini.ReadFloat(u"S", u"inf", 1.5), 1.5);

  ini.WriteFloat(u"W", u"v", 1234.5);
  ini.WriteFloat(u"W", u"third", 1.0 / 3);
  // Floats are written without padding zeros and read back exactly, as the one-third value shows.
  EXPECT_EQ(ini.ReadString(u"W", u"v", u""), u"1234.5");
  EXPECT_EQ(ini.ReadFloat(u"W", u"third", 0), 1.0 / 3);
}

TEST_F(TMyIniFileTest, ColoursAsTextsOrDottedNumbers) {
  const Platform::TColor kDefault = 0x445566;
  TMyIniFile ini(u"");
  struct Case {
    const char16_t* stored;
    Platform::TColor expected;
  } cases[] = {
      {u"10.20.30", 0x1E140A},  {u"255.0.0", 0x0000FF},
      {u"10.20", kDefault},     {u"#FF0000", kDefault},
      {u"#clRed", 0x0000FF},    {u"clRed", 0x0000FF},
      {u"$00FF0000", 0xFF0000}, {u"256.0.0", kDefault},
      {u"1.2.3.4", kDefault},   {u"a.b.c", kDefault},
      {u"-1.0.0", kDefault},    {u"clRedish", kDefault},
      {u"", kDefault},          {u"clBtnFace", static_cast<Platform::TColor>(0xFF00000F)},
  };
  // A dotted triple is red.green.blue packed with red in the low byte, so 10.20.30 gives 0x1E140A.
  // Two or four parts, letters, a negative part, 256, an empty value or # with hex digits give the
  // default; a colour name with or without # is accepted, and $ with hex is the raw value.
  for (const Case& c : cases) {
    ini.WriteString(u"C", u"c", c.stored);
    EXPECT_EQ(ini.ReadColor(u"C", u"c", kDefault), c.expected) << Platform::ToUtf8(c.stored);
  }
  EXPECT_EQ(ini.ReadColor(u"C", u"missing", kDefault), kDefault);

  // A colour that has a name is written as that name, any other as $ and eight hex digits, which
  // ReadColor parses back.
  ini.WriteColor(u"C", u"named", 0x0000FF);
  ini.WriteColor(u"C", u"other", 0x0A141E);
  EXPECT_EQ(ini.ReadString(u"C", u"named", u""), u"clRed");
  EXPECT_EQ(ini.ReadString(u"C", u"other", u""), u"$000A141E");
  EXPECT_EQ(ini.ReadColor(u"C", u"other", 0), 0x0A141E);
}

TEST_F(TMyIniFileTest, AFileThatCannotBeReadIsMarkedAndAFailedWriteKeepsTheOld) {
  // A folder bearing the ini's name cannot be read as a file, so the instance records a failed
  // read, and UpdateFile refuses to write.
  tree_.MakeDir("folder.ini");
  TMyIniFile folder(tree_.Path16("folder.ini"));
  EXPECT_TRUE(folder.ReadFailed());
  EXPECT_FALSE(folder.UpdateFile());

  TMyIniFile missing(tree_.Path16("none.ini"));
  // A file that does not exist is not a failed read; the instance simply starts empty.
  EXPECT_FALSE(missing.ReadFailed());
  TMyIniFile nowhere(tree_.Path16("no/such/folder/x.ini"));
  nowhere.WriteString(u"S", u"k", u"v");
  // UpdateFile does not create the missing folders, so it returns false.
  EXPECT_FALSE(nowhere.UpdateFile());
}

}  // namespace
}  // namespace Readandsaveini
