/*
 * Tests the message catalogue. It numbers every resource string across four units, finds an entry
 * by bare or unit-qualified name, returns its English text or a translation, and reads the
 * printf-style specifiers out of a text. A TResourceString holds an index into one flat table, so
 * unit constants are checked against both their index and their exported name. Translations come
 * from compiled gettext catalogues in the folder given to SetTranslationFolder, picked by the
 * LANGUAGE variable. The UserLanguage guard sets that variable and, when it ends, points the
 * folder back at the build's share/locale, so a test that uses a temporary folder leaves the
 * default behind it.
 */
#include "messages/Message_catalogue.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../support/Temp_folder.h"
#include "environment/Logging_utilities.h"
#include "messages/Generalruntime1const.h"
#include "messages/Generalruntime2const.h"
#include "messages/Generalruntime3const.h"
#include "messages/Juliandateroutines.h"
#include "platform/Format.h"
#include "platform/Unicode_strings.h"

namespace {

using namespace Message_catalogue;

// The index is wrapped in braces to build the id; converting the name to std::string lets gtest
// compare and print it.
std::string NameOf(int32_t i) { return std::string(ExportedNameOf({i})); }

// Catalogue order.

TEST(Catalogue, UnitsHoldTheirEntriesInDeclarationOrder) {
  std::map<std::string, int> per_unit;
  // Counting entries per unit shows that the four units cover all 1407 entries: 344 + 1058 + 4 +
  // 1.
  for (int32_t i = 0; i < EntryCount(); ++i) ++per_unit[std::string(UnitOf({i}))];
  EXPECT_EQ(per_unit["Generalruntime1const"], 344);
  EXPECT_EQ(per_unit["Generalruntime2const"], 1058);
  EXPECT_EQ(per_unit["Generalruntime3const"], 4);
  EXPECT_EQ(per_unit["Juliandateroutines"], 1);
  EXPECT_EQ(EntryCount(), 1407);

  // Boundary entries: 343 is the last of the first unit and 344 the first of the second. The third
  // unit's four entries run from 1402 to 1405, and 1406 is the one Juliandateroutines entry.
  struct Spot {
    int32_t index;
    const char* name;
  } spots[] = {{0, "_VTClose"},
               {4, "_VTYes"},
               {5, "_VTNo"},
               {343, "_VTAIsBetweenXandY"},
               {344, "_VTDoYouWantToX"},
               {345, "_VTDoYouWantToXorY"},
               {1402, "_VTN"},
               {1405, "_VTIncludeHeadersAndHeadings"},
               {1406, "_VTUnknown_date_str"}};
  for (const Spot& s : spots) EXPECT_EQ(NameOf(s.index), s.name) << s.index;
  EXPECT_EQ(Generalruntime1const::VTClose.index, 0);
  EXPECT_EQ(Generalruntime3const::VTN.index, 1402);
  EXPECT_EQ(NameOf(Generalruntime2const::WESEpisodes.index), "_WESEpisodes");
  EXPECT_EQ(NameOf(Juliandateroutines::VTUnknown_date_str.index), "_VTUnknown_date_str");
}

TEST(Catalogue, NamesTwoUnitsDeclareAreFoundPerUnitAndBareAsTheFirstUnits) {
  const struct {
    const char* name;
    TResourceString first, second;
  } shared[] = {
      {"_VTNo", Generalruntime1const::VTNo, Generalruntime2const::VTNo},
      {"_VTL", Generalruntime1const::VTL, Generalruntime2const::VTL},
      {"_VTR", Generalruntime1const::VTR, Generalruntime2const::VTR},
      {"_VTCentre", Generalruntime1const::VTCentre, Generalruntime2const::VTCentre},
  };
  for (const auto& s : shared) {
    SCOPED_TRACE(s.name);
    // The same bare name in two units gets two distinct indices. A bare lookup returns the first
    // unit's index, a "Unit." prefix picks one unit, and the prefix of a unit that lacks the name
    // finds nothing.
    EXPECT_NE(s.first.index, s.second.index);
    EXPECT_EQ(FindResourceString(s.name)->index, s.first.index);
    EXPECT_EQ(FindResourceString(std::string("Generalruntime1const.") + s.name)->index,
              s.first.index);
    EXPECT_EQ(FindResourceString(std::string("Generalruntime2const.") + s.name)->index,
              s.second.index);
    EXPECT_FALSE(FindResourceString(std::string("Generalruntime3const.") + s.name));
  }
  EXPECT_EQ(FindResourceString("_VTClose")->index, 0);
  EXPECT_EQ(FindResourceString("_WESEpisodes")->index, Generalruntime2const::WESEpisodes.index);
  EXPECT_FALSE(FindResourceString("_VTNoSuchThing"));
  // Names are looked up with their leading underscore; without it the lookup finds nothing.
  EXPECT_FALSE(FindResourceString("VTClose"));
  // Indices outside 0..EntryCount()-1, on either side, load an empty string rather than failing.
  EXPECT_EQ(LoadResString({-1}), u"");
  EXPECT_EQ(LoadResString({EntryCount()}), u"");
}

// Texts.

TEST(Catalogue, QuotedTextsAreExact) {
  // Each text is checked through both LoadResString and EnglishText, so this test also relies on
  // no translation being active while it runs.
  const struct {
    const char* name;
    std::u16string text;
  } cases[] = {
      {"_VTClose", u"Close"},
      {"_VTYes", u"Yes"},
      {"_VTTrue", u"true"},
      {"_VTFalse", u"false"},
      {"_VTUndo", u"Un%s"},
      {"_VTRedo", u"Re%s"},
      {"_VTXNCopies", u"%s (%d copies)"},
      {"_VTComesAfter", u"%s follows %s alphabetically"},
      {"_VTAIsBetweenXandY", u"%s is between %s and %s"},
      {"_VTFoundWithinNWordsOf", u"%s found in %s within %d words of %s"},
      {"_VTFoundWithinNWordsLeftOf", u"%s found in %s within %d words left of %s"},
      {"_VTFoundWithinNWordsRightOf", u"%s found in %s within %d words right of %s"},
      {"_VTEndsWith", u"%s ends with %s"},
      {"_VTStartsWith", u"%s starts with %s"},
      {"_VTNotX", u"NOT (%s)"},
      {"_VTNTBytes", u"%.0n Tb"},
      {"_VTNGBytes", u"%.0n Gb"},
      {"_VTNMBytes", u"%.0n Mb"},
      {"_VTNKBytes", u"%.0n Kb"},
      {"_VTFloatTBytes", u"%.2n Tb"},
      {"_VTFloatGBytes", u"%.2n Gb"},
      {"_VTFloatMBytes", u"%.2n Mb"},
      {"_VTFloatKBytes", u"%.2n Kb"},
      {"_VTNBytes", u"%.0n bytes"},
      {"_VTSegmentN", u"%d/%d"},
      {"_VTOnlyMbSpaceOnDriveDProceed", u"Only %dMb space left on %s -- Proceed?"},
      {"_VTOverwriteXWithBackupQ", u"Overwrite %s (with backup)?"},
      {"_VTDeleteAllXFilesInY", u"Delete all %d %s files in %s?"},
      {"_VTSentenceMarkersNotFound",
       u"sentence statistics wrong because markers %s and %s not found"},
      {"_VTFileReadError", u"file read error : %s"},
      {"_VTSentenceStartMarkedBy", u"sentence start marked: %s"},
      {"_VTSectionN", u"section %d"},
      {"_VTTotalN", u"total=%d"},
      {"_VTDoYouWantToXorY", u"Do you want to %s or %s?"},
      {"_VTPleaseSpecifyFrequencyOf", u"Please specify the frequency of %s"},
      {"_VTIncludeHeadersAndHeadings", u"include heading and any rows above"},
      {"_VTFileAlreadyExists", u"File(s) already found there."},
      {"_VTUserReadWriteFolderIsWrong", u"%s not found or its folder must allow writing"},
      // Quoted where the texts are used.
      {"_VTEtc", u"etc."},
      {"_VTEnter", u"<Enter>"},
      {"_VTTab", u"<Tab>"},
      {"_VTUnknown_date_str", u"<no date found>"},
      {"_VTFilePercent", u"File %"},
      {"_VTWholeConcLine", u"Whole concordance line"},
      {"_VTBytePosition", u"position in file"},
      {"_VTData", u"data field"},
      {"_VTMillennia", u"millennia"},
      {"_VTSd", u"Sd."},
      {"_VTKeyWordDatabase", u"Keywords Database"},
      {"_VTConcgramList", u"VTConcgram List"},
      {"_VTSpecificMutualInfo", u"Specific Mutual Information"},
      {"_VTFoundAnywhereIn", u"%s found anywhere in %s"},
      {"_VTXsColumnNsValue", u"col %d (%s) value"},
      {"_VTComesBefore", u"%s before %s alphabetically"},
      {"_VTMatchListFileS", u"match list file %s"},
      {"_VTByte", u"bytes"},
      {"_VTSureQ", u"Sure?"},
      // Made from the names.
      {"_VTOverwriteXQ", u"Overwrite %s?"},
      {"_VTLoadingX", u"Loading %s"},
      {"_VTMergeXwithY", u"Merge %s with %s"},
      {"_VTLineNofN", u"Line %d of %d"},
      {"_VTOKToZapNmanyEntriesQuery", u"OK to zap %d entries?"},
  };
  for (const auto& c : cases) {
    const auto id = FindResourceString(c.name);
    ASSERT_TRUE(id) << c.name;
    EXPECT_EQ(LoadResString(*id), c.text) << c.name;
    EXPECT_EQ(EnglishText(*id), c.text) << c.name;
  }
}

// Arguments made from a text's own specifiers.
std::vector<Platform::FormatArg> ArgumentsFor(const std::string& specifiers) {
  // One argument per specifier kind: 's' gives a string, 'd', 'u', 'x' and a '*' width give an
  // integer, and 'f' and 'n' give a double. Other characters, such as the digits and colon of an
  // indexed specifier, add nothing.
  std::vector<Platform::FormatArg> args;
  for (const char c : specifiers) {
    if (c == 's') args.emplace_back(u"word");
    if (c == 'd' || c == 'u' || c == 'x' || c == '*') args.emplace_back(7);
    if (c == 'f' || c == 'n') args.emplace_back(1234.5);
  }
  return args;
}

TEST(Catalogue, EveryTextFormatsWithArgumentsOfItsOwnSpecifiers) {
  std::set<std::string> captions;  // texts with a "%" that starts no specifier
  int formatted = 0;
  for (int32_t i = 0; i < EntryCount(); ++i) {
    const std::u16string text = LoadResString({i});
    const auto specifiers = FormatSpecifiers(text);
    // No value means some '%' starts no valid specifier. Such a text is recorded instead of
    // formatted, and "_VTFilePercent" is the only entry allowed to be one.
    if (!specifiers) {
      captions.insert(NameOf(i));
      continue;
    }
    const std::vector<Platform::FormatArg> args = ArgumentsFor(*specifiers);
    EXPECT_NO_THROW(Platform::Format(text, args)) << NameOf(i);
    // Only texts with at least one specifier count toward the minimum of 250; plain texts are
    // formatted too but add nothing to the count.
    formatted += specifiers->empty() ? 0 : 1;
  }
  EXPECT_EQ(captions, std::set<std::string>{"_VTFilePercent"});
  EXPECT_GT(formatted, 250);
}

// Each kind comes back as one character. %% is skipped, uppercase F is reported as 'f', flags,
// width and precision are dropped, an index keeps its colon, and a '*' width is its own entry
// before the kind. A bare trailing '%', an unknown letter or "%.s" makes the whole result empty.
TEST(Catalogue, SpecifiersAreReadInOrderWithTheirKinds) {
  const struct {
    std::u16string text;
    std::optional<std::string> specifiers;
  } cases[] = {
      {u"plain", ""},         {u"%s and %d", "sd"},      {u"100%% %s", "s"},
      {u"%.0n bytes", "n"},   {u"%1:s %0:s", "1:s0:s"},  {u"%-8.2F", "f"},
      {u"%*d", "*d"},         {u"File %", std::nullopt}, {u"%q", std::nullopt},
      {u"%.s", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatSpecifiers(c.text), c.specifiers) << Platform::ToUtf8(c.text);
  }
}

TEST(Catalogue, ArgumentsGoWhereTheTextsSay) {
  using namespace Generalruntime1const;
  EXPECT_EQ(Platform::Format(LoadResString(VTUndo), {u"Sort"}), u"UnSort");
  EXPECT_EQ(Platform::Format(LoadResString(VTRedo), {u"Sort"}), u"ReSort");
  EXPECT_EQ(Platform::Format(LoadResString(VTComesAfter), {u"beta", u"alpha"}),
            u"beta follows alpha alphabetically");
  // Decimal point first, then thousands separator. The 'n' specifier groups thousands, and %.2n
  // rounds 1234.567 to 1,234.57.
  const Platform::FormatSettings en_us{u'.', u','};
  EXPECT_EQ(Platform::Format(LoadResString(VTNBytes), {1234567.0}, en_us), u"1,234,567 bytes");
  EXPECT_EQ(Platform::Format(LoadResString(VTFloatMBytes), {1234.567}, en_us), u"1,234.57 Mb");
  EXPECT_EQ(Platform::Format(LoadResString(VTXNCopies), {u"list", 3}), u"list (3 copies)");
}

TEST(Catalogue, TextsAreLookedUpSafelyFromManyThreads) {
  std::vector<std::thread> threads;
  // Each thread has its own counter slot, so no two threads write the same int.
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &wrong] {
      for (int round = 0; round < 200; ++round) {
        // Starting offsets 0 to 3 with a stride of 97 give each thread a different set of entries,
        // and each thread reads its set 200 times while the others run.
        for (int32_t i = t; i < EntryCount(); i += 97) {
          if (LoadResString({i}) != EnglishText({i})) ++wrong[size_t(t)];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

// Translations.

// The user's language for messages for the life of a test.
class UserLanguage {
 public:
  // LC_MESSAGES is moved off "C" because gettext ignores LANGUAGE while the C locale is in effect.
  explicit UserLanguage(const char* language) {
    ::setenv("LANGUAGE", language, 1);
    ::setlocale(LC_MESSAGES, "C.UTF-8");
  }
  // Restores the environment and the C locale, then points the catalogue back at the build's
  // share/locale so a later test does not keep a temporary folder.
  ~UserLanguage() {
    ::unsetenv("LANGUAGE");
    ::setlocale(LC_MESSAGES, "C");
    SetTranslationFolder(Platform::FromUtf8(VT7_BINARY_DIR "/share/locale"));
  }
};

TEST(Translations, TheShippedGermanOneShowsUnderLanguageDe) {
  UserLanguage german("de");
  // Uses the German catalogue compiled into the build's share/locale.
  SetTranslationFolder(Platform::FromUtf8(VT7_BINARY_DIR "/share/locale"));
  using namespace Generalruntime1const;
  EXPECT_EQ(LoadResString(VTClose), u"Schlie\u00dfen");
  EXPECT_EQ(LoadResString(VTYes), u"Ja");
  EXPECT_EQ(LoadResString(VTNo), u"Nein");
  // The second unit's VTNo has its own index but the same German text.
  EXPECT_EQ(LoadResString(Generalruntime2const::VTNo), u"Nein");
  EXPECT_EQ(Platform::Format(LoadResString(VTXNCopies), {u"Liste", 3}), u"Liste (3 Kopien)");
  // An entry that has no German text falls back to the English one.
  EXPECT_EQ(LoadResString(VTTypeIn), u"Type-in");  // not translated: English
  EXPECT_EQ(EnglishText(VTClose), u"Close");
}

TEST(Translations, OneWithOtherPlaceholdersIsRefusedAndLoggedOnce) {
  vt7_test::TempFolder folder;
  const std::string po = folder.Path("de.po");
  // Writes a .po file with a header and three entries keyed by msgctxt "Unit._Name". One entry
  // swaps the placeholders, one adds a second %s, and one is a plain translation.
  std::ofstream(po) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                       "msgctxt \"Generalruntime1const._VTXNCopies\"\n"
                       "msgid \"%s (%d copies)\"\nmsgstr \"%d (%s Kopien)\"\n\n"
                       "msgctxt \"Generalruntime1const._VTOverwriteXQ\"\n"
                       "msgid \"Overwrite %s?\"\nmsgstr \"%s %s \xc3\xbc" "berschreiben?\"\n\n"
                       "msgctxt \"Generalruntime1const._VTClose\"\n"
                       "msgid \"Close\"\nmsgstr \"Zumachen\"\n";
  // Compiles the file with msgfmt into de/LC_MESSAGES/vt7.mo inside the temporary folder, and the
  // test stops if the shell command fails.
  ASSERT_EQ(std::system(("mkdir -p '" + folder.Path("de/LC_MESSAGES") + "' && msgfmt -o '" +
                         folder.Path("de/LC_MESSAGES/vt7.mo") + "' '" + po + "'")
                            .c_str()),
            0);
  const std::string log = folder.Path("log.txt");
  // Logging is switched on only around the lookups, so the refusal messages land in this file.
  Logging_utilities::SetLogFilename(Platform::FromUtf8(log));
  Logging_utilities::keeping_log = true;
  {
    UserLanguage german("de");
    SetTranslationFolder(folder.Path16());
    using namespace Generalruntime1const;
    EXPECT_EQ(LoadResString(VTClose), u"Zumachen");
    // Loaded twice, and both loads give the English text. The count below then expects the refusal
    // to be logged once, not once per load.
    EXPECT_EQ(LoadResString(VTXNCopies), u"%s (%d copies)");
    EXPECT_EQ(LoadResString(VTXNCopies), u"%s (%d copies)");
    // An extra %s counts as different placeholders too, so the English text is kept.
    EXPECT_EQ(LoadResString(VTOverwriteXQ), u"Overwrite %s?");
  }
  Logging_utilities::keeping_log = false;
  std::ifstream in(log, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Keeping each low byte whose high byte is zero recovers the ASCII of the UTF-16LE log, which is
  // enough to search it for entry names.
  std::string text;  // the UTF-16LE log's ASCII
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    if (bytes[i + 1] == 0) text += bytes[i];
  }
  size_t mentions = 0;
  for (size_t at = text.find("_VTXNCopies"); at != std::string::npos;
       at = text.find("_VTXNCopies", at + 1)) {
    ++mentions;
  }
  EXPECT_EQ(mentions, 1u) << text;
  // The second refused entry must appear in the log as well.
  EXPECT_NE(text.find("_VTOverwriteXQ"), std::string::npos) << text;
}

}  // namespace
