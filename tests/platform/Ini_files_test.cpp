/*
 * Tests the in-memory INI file: parsing text with sections, keys, comments and stray lines,
 * lookups that ignore case, integer and boolean reading, removal, and writing back to disk in the
 * encoding that was read. The last test writes values containing line breaks and checks that the
 * file reads back with the same sections and keys.
 */
#include "platform/Ini_files.h"

#include <gtest/gtest.h>

#include "../support/Temp_folder.h"

namespace Platform {
namespace {

using vt7_test::TempFolder;

TEST(TMemIniFile, ParsesSectionsValuesAndComments) {
  // An empty path means the content comes only from SetText, and UpdateFile then fails, as the
  // later test shows.
  TMemIniFile ini(u"");
  ini.SetText(
      u"before=dropped\r\n[ One ]\r\n; comment\r\n  a = x y  \r\nraw line\r\n\r\n"
      u"[two]\nb=\n[ONE]\nc==3\n");
  // Sections and keys match ignoring case, the value is trimmed at both ends while its inner space
  // is kept, and the line before any section is dropped.
  EXPECT_EQ(ini.ReadString(u"one", u"A", u"-"), u"x y");
  EXPECT_EQ(ini.ReadString(u"Two", u"b", u"-"), u"");
  EXPECT_EQ(ini.ReadString(u"Two", u"missing", u"-"), u"-");
  // Only the first '=' splits the line, so c==3 gives the value "=3"; the later [ONE] joins the
  // first section under its first spelling.
  EXPECT_EQ(ini.ReadString(u"One", u"c", u"-"), u"=3");
  EXPECT_FALSE(ini.SectionExists(u""));
  TStringList list;
  ini.ReadSections(list);
  EXPECT_EQ(list.Text(), u"One\r\ntwo\r\n");
  ini.ReadSectionValues(u"one", list);
  // A line without '=' stays in its section, while the comment and the blank line are dropped.
  EXPECT_EQ(list.Text(), u"a=x y\r\nraw line\r\nc==3\r\n");
  ini.ReadSection(u"one", list);
  EXPECT_EQ(list.Text(), u"a\r\nc\r\n");
  // Text rebuilds every line with CRLF and ends each section with a blank line.
  EXPECT_EQ(ini.Text(), u"[One]\r\na=x y\r\nraw line\r\nc==3\r\n\r\n[two]\r\nb=\r\n\r\n");
}

// A value whose key is in brackets and whose value ends in one is a value,
// not a section: stored list items ("[v0]=...") must read back whole.
TEST(TMemIniFile, BracketedKeysAreValuesNotSections) {
  TMemIniFile ini(u"");
  ini.SetText(u"[list]\r\n[v0]=a]\r\n[v1]=[b]\r\n [c] \r\n[d]=e\r\n[x]y]\r\n");
  TStringList list;
  ini.ReadSections(list);
  // A bracketed line with surrounding spaces, " [c] ", is a section, and [x]y] takes its name from
  // between the first '[' and the last ']'.
  EXPECT_EQ(list.Text(), u"list\r\nc\r\nx]y\r\n");
  EXPECT_EQ(ini.ReadString(u"list", u"[v0]", u"-"), u"a]");
  EXPECT_EQ(ini.ReadString(u"list", u"[v1]", u"-"), u"[b]");
  EXPECT_EQ(ini.ReadString(u"c", u"[d]", u"-"), u"e");
}

TEST(TMemIniFile, IntegersBooleansAndRemoval) {
  TMemIniFile ini(u"");
  ini.SetText(u"[S]\nhex=$1F\nhex2=0x10\nneg=-5\nbad=12a\nbig=99999999999\n");
  // Both $ and 0x mark hexadecimal; trailing letters and a value past 32 bits fall back to the
  // default.
  EXPECT_EQ(ini.ReadInteger(u"S", u"hex", 0), 31);
  EXPECT_EQ(ini.ReadInteger(u"S", u"hex2", 0), 16);
  EXPECT_EQ(ini.ReadInteger(u"S", u"neg", 0), -5);
  EXPECT_EQ(ini.ReadInteger(u"S", u"bad", 7), 7);
  EXPECT_EQ(ini.ReadInteger(u"S", u"big", 7), 7);
  ini.WriteBool(u"S", u"b", true);
  // A true boolean is stored as "1".
  EXPECT_EQ(ini.ReadString(u"S", u"b", u""), u"1");
  EXPECT_TRUE(ini.ReadBool(u"S", u"b", false));
  EXPECT_FALSE(ini.ReadBool(u"S", u"missing", false));
  ini.DeleteKey(u"s", u"HEX");
  EXPECT_FALSE(ini.ValueExists(u"S", u"hex"));
  // Removing a key or a section matches names ignoring case, like reading does.
  ini.EraseSection(u"s");
  EXPECT_FALSE(ini.SectionExists(u"S"));
}

TEST(TMemIniFile, KeepsTheEncodingItReadAndWritesWhole) {
  TempFolder tree;
  // The file starts with a UTF-8 byte order mark, and the encoding is recorded so the write keeps
  // it.
  tree.Write("a.ini", "\xEF\xBB\xBF[S]\r\nk=v\r\n");
  TMemIniFile ini(tree.Path16("a.ini"));
  EXPECT_EQ(ini.Encoding(), TTextEncoding::kUtf8Bom);
  ini.WriteString(u"S", u"k", u"w");
  ASSERT_TRUE(ini.UpdateFile());
  // The rewritten file gains the blank line that ends each section in Text.
  EXPECT_EQ(tree.Read("a.ini"), "\xEF\xBB\xBF[S]\r\nk=w\r\n\r\n");
  // Nothing beside the file is left behind.
  EXPECT_EQ(tree.CountIn(), 1u);
  EXPECT_FALSE(TMemIniFile(u"").UpdateFile());
}

TEST(TMemIniFile, LineBreaksNeverChangeTheFileStructure) {
  TempFolder tree;
  {
    TMemIniFile ini(tree.Path16("a.ini"));
    // Each CR and each LF in a written name or value becomes a space, so CRLF becomes two spaces
    // and nothing can start a new line or section.
    ini.WriteString(u"S", u"k", u"first\r\n[Forged]\r\nevil=1");
    ini.WriteString(u"S", u"after", u"kept");
    ini.WriteString(u"S", u"lf", u"a\nb\rc");
    ini.WriteString(u"T\r\n[U]", u"key\n[V]", u"x");
    ASSERT_TRUE(ini.UpdateFile());
  }
  const TMemIniFile back(tree.Path16("a.ini"));
  TStringList list;
  back.ReadSections(list);
  EXPECT_EQ(list.Text(), u"S\r\nT  [U]\r\n");
  back.ReadSection(u"S", list);
  EXPECT_EQ(list.Text(), u"k\r\nafter\r\nlf\r\n");
  EXPECT_EQ(back.ReadString(u"S", u"k", u"-"), u"first  [Forged]  evil=1");
  EXPECT_EQ(back.ReadString(u"S", u"after", u"-"), u"kept");
  EXPECT_EQ(back.ReadString(u"S", u"lf", u"-"), u"a b c");
  EXPECT_EQ(back.ReadString(u"T  [U]", u"key [V]", u"-"), u"x");
}

}  // namespace
}  // namespace Platform
