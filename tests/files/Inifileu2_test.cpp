/*
 * Tests TMyMemIniFile, an in-memory ini file that saves as UTF-16LE with a mark and CR LF line
 * ends and stores Booleans as YES and NO. It reads files in other encodings, matches sections and
 * keys without regard to case, and trims spaces around names and values. Lines outside any
 * section, and comments, are not kept on the rewrite. The platform base type's own Boolean
 * handling stays reachable through a base reference.
 */
#include "files/Inifileu2.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/Le_bytes.h"
#include "../support/Temp_folder.h"

namespace Inifileu2 {
namespace {

using vt7_test::TempFolder;
using vt7_test::Utf16LE;

TEST(TMyMemIniFile, WritesUtf16WithMarkCrLfAndYesNo) {
  TempFolder tree;
  TMyMemIniFile ini(tree.Path16("tool.ini"));
  ini.WriteString(u"Main", u"Name", u"Ann");
  ini.WriteBool(u"Main", u"Shown", true);
  ini.WriteBool(u"Main", u"Hidden", false);
  ini.WriteInteger(u"Sizes", u"Width", 640);
  ASSERT_TRUE(ini.UpdateFile());
  // Each section, the last one included, is followed by an empty line.
  EXPECT_EQ(tree.Read("tool.ini"),
            "\xFF\xFE" + Utf16LE(u"[Main]\r\nName=Ann\r\nShown=YES\r\nHidden=NO\r\n\r\n"
                                 u"[Sizes]\r\nWidth=640\r\n\r\n"));
}

TEST(TMyMemIniFile, ReadsAnyEncodingAndRewritesItAsUtf16) {
  TempFolder tree;
  tree.Write("old.ini", "; a comment\nstray=1\n[Form] \n  Left = 12 \nCaption=caf\xC3\xA9\n");
  TMyMemIniFile ini(tree.Path16("old.ini"));
  EXPECT_EQ(ini.ReadInteger(u"form", u"LEFT", 0), 12);
  EXPECT_EQ(ini.ReadString(u"Form", u"Caption", u""), u"caf\u00E9");
  EXPECT_FALSE(ini.ValueExists(u"Form", u"stray"));
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(tree.Read("old.ini"),
            "\xFF\xFE" + Utf16LE(u"[Form]\r\nLeft=12\r\nCaption=caf\u00E9\r\n\r\n"));
}

// The first character of the stored word decides, case-sensitively.
TEST(TMyMemIniFile, ReadBoolComparesTheFirstCharacterOnly) {
  TempFolder tree;
  tree.Write("b.ini", "[S]\nCap=Yes\nLow=yes\nEmpty=\nNoCap=NO\nNoLow=no\nYep=YEP\nOne=1\n");
  TMyMemIniFile ini(tree.Path16("b.ini"));
  struct Case {
    const char16_t* ident;
    bool default_value;
    bool expected;
  } cases[] = {
      {u"Cap", true, true},     {u"Low", true, false},      {u"Empty", true, false},
      {u"Missing", true, true}, {u"NoCap", false, false},   {u"NoLow", false, true},
      {u"Empty", false, true},  {u"Missing", false, false}, {u"Yep", true, true},
      {u"One", true, false},    {u"One", false, true},
  };
  // With default true the result is true only when the value starts with 'Y'. With default false
  // it is false only when the value starts with 'N'. So an empty value or "1" gives the opposite
  // of the default, and a missing key gives the default.
  for (const Case& c : cases) {
    EXPECT_EQ(ini.ReadBool(u"S", c.ident, c.default_value), c.expected)
        << Platform::ToUtf8(c.ident) << " default " << c.default_value;
  }
}

TEST(TMyMemIniFile, WrittenTrueReadsTrueWithEitherDefault) {
  // An empty file name is enough here, as nothing is read from or saved to disk.
  TMyMemIniFile ini(u"");
  ini.WriteBool(u"S", u"On", true);
  ini.WriteBool(u"S", u"Off", false);
  EXPECT_TRUE(ini.ReadBool(u"S", u"On", true));
  EXPECT_TRUE(ini.ReadBool(u"S", u"On", false));
  EXPECT_FALSE(ini.ReadBool(u"S", u"Off", true));
  EXPECT_FALSE(ini.ReadBool(u"S", u"Off", false));
}

// Through the platform type the platform's own Booleans (1 and 0) apply.
TEST(TMyMemIniFile, PlatformBooleansStayReachableThroughTheBaseType) {
  TMyMemIniFile ini(u"");
  // WriteBool on the base reference runs the platform's version, which stores "1", while the same
  // call on TMyMemIniFile stores "YES".
  Platform::TMemIniFile& base = ini;
  base.WriteBool(u"S", u"Flag", true);
  EXPECT_EQ(ini.ReadString(u"S", u"Flag", u""), u"1");
  ini.WriteBool(u"S", u"Flag", true);
  EXPECT_EQ(ini.ReadString(u"S", u"Flag", u""), u"YES");
  // "YES" is no number to the platform: its default stands.
  EXPECT_TRUE(base.ReadBool(u"S", u"Flag", true));
  EXPECT_FALSE(base.ReadBool(u"S", u"Flag", false));
}

TEST(TMyMemIniFile, SaveABackupCopiesToBak) {
  TempFolder tree;
  TMyMemIniFile missing(tree.Path16("none.ini"));
  // There is no backup without an existing file: a missing file and an empty name both return
  // false.
  EXPECT_FALSE(missing.SaveABackup());
  EXPECT_FALSE(TMyMemIniFile(u"").SaveABackup());
  tree.Write("tool.ini", "[A]\nx=1\n");
  tree.Write("tool.BAK", "old backup");
  TMyMemIniFile ini(tree.Path16("tool.ini"));
  // An existing .BAK is replaced by a copy of the ini file's bytes.
  EXPECT_TRUE(ini.SaveABackup());
  EXPECT_EQ(tree.Read("tool.BAK"), "[A]\nx=1\n");
}

}  // namespace
}  // namespace Inifileu2
