// Zip paths, the user's name and library loading.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <string>

#include "../support/Temp_folder.h"
#include "files/Dll_utils.h"
#include "files/Registry_utils.h"
#include "files/Zip_utils.h"
#include "platform/Unicode_strings.h"

namespace {

using vt7_test::TempFolder;

// The archive part ends at the first component with a .zip extension, in either case and either
// separator style, so a nested archive stays in the member part; .zipx does not count, and a path
// ending at the archive gives empty strings for both parts.
TEST(ZipUtils, SplitsPathsThatRunThroughAnArchive) {
  struct Case {
    const char16_t* path;
    const char16_t* archive;
    const char16_t* member;
  } cases[] = {
      {u"C:\\Corpus\\Set.ZIP\\a\\b.txt", u"C:\\Corpus\\Set.ZIP", u"a\\b.txt"},
      {u"/corpus/set.zip/a/b.txt", u"/corpus/set.zip", u"a/b.txt"},
      {u"/c/one.zip/two.zip/x.txt", u"/c/one.zip", u"two.zip/x.txt"},
      {u"/c/zipper.zipx/a.txt", u"", u""},
      {u"C:\\x.txt", u"", u""},
      {u"/c/set.zip", u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Zip_utils::ZipFileFullFileName(c.path), c.archive) << Platform::ToUtf8(c.path);
    EXPECT_EQ(Zip_utils::ZipFileWantedFileNameWithin(c.path), c.member) << Platform::ToUtf8(c.path);
  }
}

// IsZipExtension needs the leading dot and ignores case; IsAZipFile looks at the final component
// only.
TEST(ZipUtils, RecognisesArchiveNames) {
  EXPECT_TRUE(Zip_utils::IsZipExtension(u".ZiP"));
  EXPECT_FALSE(Zip_utils::IsZipExtension(u"zip"));
  EXPECT_TRUE(Zip_utils::IsAZipFile(u"/a/b.Zip"));
  EXPECT_FALSE(Zip_utils::IsAZipFile(u"/a.zip/b"));
  EXPECT_FALSE(Zip_utils::IsAZipFile(u"/a/b.zipx"));
}

TEST(ZipUtils, AnExistingFileIsNeverWithinAnArchive) {
  TempFolder tree;
  tree.Write("real.zip/inside.txt", "a folder named like an archive");
  // A path that exists is never inside an archive, even under a folder named like one; an absent
  // path under a .zip component counts, whether or not the archive exists.
  EXPECT_FALSE(Zip_utils::IsWithinAZipFile(tree.Path16("real.zip/inside.txt")));
  EXPECT_TRUE(Zip_utils::IsWithinAZipFile(tree.Path16("real.zip/absent.txt")));
  EXPECT_TRUE(Zip_utils::IsWithinAZipFile(tree.Path16("set.ZIP/a.txt")));
  EXPECT_FALSE(Zip_utils::IsWithinAZipFile(tree.Path16("set.txt")));
}

TEST(RegistryUtils, NamesTheEffectiveUser) {
  const struct passwd* pw = ::getpwuid(::geteuid());
  ASSERT_NE(pw, nullptr);
  // Compared with the effective user's password entry.
  EXPECT_EQ(Registry_utils::Registry_Current_User(), Platform::FromUtf8(pw->pw_name));
  EXPECT_EQ(Registry_utils::Registry_Current_User_Initials(),
            Registry_utils::InitialsOf(Platform::FromUtf8(pw->pw_name)));
}

TEST(RegistryUtils, InitialsAreTheFirstTwoCapitals) {
  struct Case {
    const char16_t* name;
    const char16_t* initials;
  } cases[] = {{u"Mike Scott", u"MS"},
               {u"mIKE", u"IK"},
               {u"root", u""},
               {u"Zoë", u"Z"},
               {u"Élodie Ärlig Ng", u"ÉÄ"},
               // Capitals beyond U+FFFF (Deseret) are whole letters, both units.
               {u"\U00010400a\U00010401", u"\U00010400\U00010401"},
               {u"a\U00010400bCd", u"\U00010400C"},
               {u"\U00010428x", u""}};
  // Initials are the first two capital letters wherever they fall, and all-lower-case names give
  // none; a capital beyond U+FFFF is kept as both of its UTF-16 units.
  for (const Case& c : cases) EXPECT_EQ(Registry_utils::InitialsOf(c.name), c.initials);
}

TEST(DllUtils, FindsAFunctionAndUnloads) {
  Dll_utils::Tlibrary_rec rec = Dll_utils::FindLibraryFunction(u"libm.so.6", u"cos");
  ASSERT_NE(rec.Hinst, nullptr);
  ASSERT_NE(rec.FPointer, nullptr);
  auto cosine = reinterpret_cast<double (*)(double)>(rec.FPointer);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  // Unloading clears both fields of the record.
  EXPECT_TRUE(Dll_utils::CloseLibraryFunction(rec));
  EXPECT_EQ(rec.Hinst, nullptr);
  EXPECT_EQ(rec.FPointer, nullptr);
  // A zeroed record unloads nothing.
  EXPECT_FALSE(Dll_utils::CloseLibraryFunction(rec));
}

TEST(DllUtils, MissingLibraryOrFunction) {
  // A missing library or an empty name leaves both fields null.
  Dll_utils::Tlibrary_rec none = Dll_utils::FindLibraryFunction(u"libno-such-lib.so", u"f");
  EXPECT_EQ(none.Hinst, nullptr);
  EXPECT_EQ(none.FPointer, nullptr);
  EXPECT_EQ(Dll_utils::FindLibraryFunction(u"", u"cos").Hinst, nullptr);

  // The library stays loaded when only the function is missing.
  Dll_utils::Tlibrary_rec rec = Dll_utils::FindLibraryFunction(u"libm.so.6", u"no_such_fn");
  // The handle is kept when only the symbol is missing, so it must still be closed.
  EXPECT_NE(rec.Hinst, nullptr);
  EXPECT_EQ(rec.FPointer, nullptr);
  EXPECT_TRUE(Dll_utils::CloseLibraryFunction(rec));
}

}  // namespace
