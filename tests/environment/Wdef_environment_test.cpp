/*
 * Covers assorted helpers: primary language and text direction from a locale ID or charset,
 * detecting a remote session from SSH variables, tidying paths and quotes, removing characters and
 * substrings, scanning boolean arrays, finding a value's range, fixed-width wide-character fields,
 * swaps, mode names, selection rules and typeface sets. Each test calls the functions directly
 * with literal inputs; only RemoteSessions touches process state, and it restores that state
 * afterwards.
 */
#include "environment/Wdef_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "environment/Wdef_locale.h"
#include "platform/Unicode_strings.h"

namespace Wdef {
namespace {

using Platform::ToUtf8;

TEST(WdefLocaleTest, PrimaryLanguageAndDirection) {
  // The primary language is the low ten bits of the ID: 0x0C01 masked with 0x3FF gives 0x01.
  EXPECT_EQ(PrimaryLanguage(0x0C01), 0x01u);  // ar-EG
  // 0x0409 and 0x0809 share the primary language 0x09, while 0x0407 has 0x07.
  EXPECT_TRUE(SamePrimaryLanguage(0x0409, 0x0809));
  EXPECT_FALSE(SamePrimaryLanguage(0x0409, 0x0407));
  struct Case {
    uint32_t lcid;
    Platform::TBiDiMode mode;
  } cases[] = {
      {0x0401, Platform::bdRightToLeft}, {0x040D, Platform::bdRightToLeft},
      {0x0429, Platform::bdRightToLeft}, {0x0463, Platform::bdRightToLeft},
      {0x0409, Platform::bdLeftToRight}, {0x0420, Platform::bdLeftToRight},  // Urdu: not listed
  };
  for (const Case& c : cases) EXPECT_EQ(BiDiModeFromLCID(c.lcid), c.mode) << std::hex << c.lcid;
  EXPECT_EQ(BiDiModeFromCharset(177), Platform::bdRightToLeft);
  EXPECT_EQ(BiDiModeFromCharset(178), Platform::bdRightToLeft);
  EXPECT_EQ(BiDiModeFromCharset(0), Platform::bdLeftToRight);
}

TEST(WdefEnvironmentTest, RemoteSessions) {
  const char* saved[3];
  const char* names[3] = {"SSH_CONNECTION", "SSH_CLIENT", "SSH_TTY"};
  std::string values[3];
  for (int i = 0; i < 3; ++i) {
    // The value is copied into a string before unsetenv, because the pointer from getenv may no
    // longer be valid once the variable is removed.
    saved[i] = std::getenv(names[i]);
    if (saved[i] != nullptr) values[i] = saved[i];
    unsetenv(names[i]);
  }
  EXPECT_FALSE(Network_Copy());  // the test program is on a local disk
  // Setting SSH_CONNECTION alone is enough to count as a remote session.
  setenv("SSH_CONNECTION", "10.0.0.1 22 10.0.0.2 22", 1);
  EXPECT_TRUE(Network_Copy());
  unsetenv("SSH_CONNECTION");
  for (int i = 0; i < 3; ++i) {
    // Only variables that were set before the test are put back. SSH_CONNECTION was unset just
    // above, so one that was absent stays absent.
    if (saved[i] != nullptr) setenv(names[i], values[i].c_str(), 1);
  }
}

TEST(WdefEnvironmentTest, PathsAndQuotes) {
  struct Case {
    std::u16string in, out;
  } paths[] = {
      {u"  /data/texts  ", u"/data/texts"},
      {u"C:", u"C:/"},
      {u"c:texts", u"c:/texts"},
      {u"C:/texts", u"C:/texts"},
      {u"C:\\t", u"C:\\t"},
      {u"", u""},
      {u"\tx\r\n", u"x"},
  };
  // Surrounding whitespace, including tab, CR and LF, is trimmed. A drive letter gets a slash
  // after its colon, as "c:texts" becomes "c:/texts". A backslash that is already there is kept.
  for (const Case& c : paths) EXPECT_EQ(CorrectedPathname(c.in), c.out) << ToUtf8(c.in);

  struct Case2 {
    std::u16string in, out;
  } quotes[] = {
      {u"\"a b\"", u"a b"}, {u"\"a", u"\"a"}, {u"a\"", u"a\""}, {u"\"\"", u""},
      {u"\"", u"\""},       {u"", u""},       {u"'a'", u"'a'"},
  };
  // Quotes come off only when a double quote stands at both ends of a text at least two units
  // long. A lone quote, a one-sided quote and single quotes stay as given.
  for (const Case2& c : quotes) EXPECT_EQ(CutOutsideQuotes(c.in), c.out) << ToUtf8(c.in);
}

TEST(WdefEnvironmentTest, Removal) {
  EXPECT_EQ(ChrClearedFromString(u'-', u"a-b--c-"), u"abc");
  EXPECT_EQ(ChrClearedFromString(u'x', u""), u"");
  struct Case {
    std::u16string sub, s, out;
  } cases[] = {
      {u"ab", u"aabb", u""},  // removal repeats until none is left
      {u"ab", u"xabyab", u"xy"}, {u"ab", u"aaabbb", u""},
      {u"abc", u"ababcc", u""},  {u"aa", u"aaa", u"a"},
      {u"x", u"abc", u"abc"},    {u"", u"abc", u"abc"},  // an empty sub-string changes nothing
      {u"abc", u"", u""},
  };
  for (const Case& c : cases) {
    // Removal repeats on the result. "aabb" loses its middle "ab" to become "ab", which then goes
    // too. "aaa" loses one "aa" and keeps "a".
    EXPECT_EQ(SubStrClearedFromString(c.sub, c.s), c.out) << ToUtf8(c.sub) << " " << ToUtf8(c.s);
  }
}

TEST(WdefEnvironmentTest, ArraysAndDivisions) {
  const bool some[] = {false, true, false, true, false};
  const bool none[] = {false, false};
  EXPECT_EQ(FirstChosenInArrayOfBoolean(some), 1);
  EXPECT_EQ(LastChosenInArrayOfBoolean(some), 3);
  // With no true element both scans return 0, the same value as a true element at index 0. An
  // empty span also gives 0.
  EXPECT_EQ(FirstChosenInArrayOfBoolean(none), 0);
  EXPECT_EQ(LastChosenInArrayOfBoolean(none), 0);
  EXPECT_EQ(LastChosenInArrayOfBoolean({}), 0);

  const uint64_t bounds[] = {10, 100, 1000};
  struct Case {
    uint64_t x;
    int32_t index;
  } cases[] = {{0, 0}, {9, 0}, {10, 1}, {99, 1}, {999, 2}, {1000, -1}, {UINT64_MAX, -1}};
  // The result is the index of the first bound above x: 10 is not below 10, so it gives 1. From
  // 1000 upward, and for an empty bounds list, the result is -1.
  for (const Case& c : cases) EXPECT_EQ(CorrectDivision(c.x, bounds), c.index) << c.x;
  EXPECT_EQ(CorrectDivision(5, {}), -1);

  EXPECT_EQ(MinCardinal(3, 4000000000u), 3u);
  EXPECT_EQ(MaxCardinal(3, 4000000000u), 4000000000u);
}

TEST(WdefEnvironmentTest, FixedFieldsAndSwaps) {
  // The first ten units are copied and element 10 holds a terminator. Shorter texts are padded
  // with zeros, as the loop below checks.
  const Basic_types::tenwidechar ten = StringToTenWidechar(u"abcdefghijklmn");
  EXPECT_EQ(TenWideCharTostring(ten), u"abcdefghij");
  EXPECT_EQ(ten[10], 0);
  const Basic_types::tenwidechar short_one = StringToTenWidechar(u"-'");
  EXPECT_EQ(TenWideCharTostring(short_one), u"-'");
  for (size_t i = 2; i < short_one.size(); ++i) EXPECT_EQ(short_one[i], 0);
  const Basic_types::thirtywidechar thirty = StringToThirtyWideChar(std::u16string(40, u'z'));
  EXPECT_EQ(std::u16string(thirty.data()), std::u16string(30, u'z'));
  EXPECT_EQ(thirty[30], 0);
  // No field ends with half a surrogate pair.
  const Basic_types::tenwidechar cut_pair = StringToTenWidechar(u"abcdefghi\U0001F600");
  // The nine letters plus a two-unit pair would need eleven units, so the whole pair is dropped.
  EXPECT_EQ(TenWideCharTostring(cut_pair), u"abcdefghi");
  const Basic_types::thirtywidechar cut_thirty =
      StringToThirtyWideChar(std::u16string(29, u'z') + u"\U00020000");
  EXPECT_EQ(std::u16string(cut_thirty.data()), std::u16string(29, u'z'));

  int32_t a = 1, b = 2;
  ExchangeTwoIntegers(a, b);
  // 21 means a became 2 and b became 1.
  EXPECT_EQ(a * 10 + b, 21);
  std::u16string s = u"x", t = u"y";
  ExchangeTwoStrings(s, t);
  EXPECT_EQ(s + t, u"yx");
  uint32_t r1 = 0x10000001, r2 = 7;
  ExchangeTwoTTypeRecs(r1, r2);
  EXPECT_EQ(r1, 7u);
  void* p = &a;
  void* q = nullptr;
  ExchangeTwoPointers(p, q);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(q, &a);
}

TEST(WdefEnvironmentTest, ModesAndSelectionRules) {
  EXPECT_EQ(Type_Mode_Str(typing_in), u"Type-in");
  EXPECT_EQ(Type_Mode_Str(setting_categories), u"Set");
  EXPECT_EQ(Type_Mode_Str(editing_data), u"Edit");

  using T = text_select_type;
  struct Case {
    int32_t n;
    T at_all, within;
  } cases[] = {
      {0, T::incluir_or, T::excluir_or},   {1, T::incluir_and, T::excluir_and},
      {2, T::incluir_or, T::excluir_or},   {4, T::incluir_and, T::excluir_or},
      {7, T::incluir_and, T::excluir_and}, {10, T::incluir_and, T::excluir_or},
      {12, T::incluir_or, T::excluir_or},  {13, T::excluir_and, T::excluir_and},
      {14, T::excluir_or, T::excluir_or},  {15, T::excluir_or, T::incluir_and},
      {16, T::excluir_or, T::incluir_or},  {27, T::excluir_or, T::incluir_and},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectAtAllTypeFromNumber(c.n), c.at_all) << c.n;
    EXPECT_EQ(SelectWithinTypeFromNumber(c.n), c.within) << c.n;
  }
}

TEST(WdefEnvironmentTest, TypefaceSets) {
  using F = My_types_mini::TMy_typeface;
  My_types_mini::Ttypeface_Set set{F::tf_bold};
  set = ToggledTypeface(F::tf_italics, set);
  EXPECT_EQ(set, (My_types_mini::Ttypeface_Set{F::tf_bold, F::tf_italics}));
  set = ToggledTypeface(F::tf_bold, set);
  EXPECT_EQ(set, My_types_mini::Ttypeface_Set{F::tf_italics});
  IncludeOrExcludeATypeface(F::tf_strikeout, set, true);
  // After adding strikeout, the mask 0x0A holds italics and strikeout. Removing italics leaves
  // 0x08, so italics is bit 0x02 and strikeout 0x08. Excluding italics a second time changes
  // nothing.
  EXPECT_EQ(set.Mask(), 0x0Au);
  IncludeOrExcludeATypeface(F::tf_italics, set, false);
  IncludeOrExcludeATypeface(F::tf_italics, set, false);
  EXPECT_EQ(set.Mask(), 0x08u);
}

}  // namespace
}  // namespace Wdef
