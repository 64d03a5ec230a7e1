/*
 * Checks three parts of the language layer. The first is a name list that pairs each language
 * string with a holder it owns. The second is the setters of a defined-language holder, which
 * clamp or cut values to fit fixed-size record fields. The third is the mapping from a number to a
 * search-found colour row, typefaces and text colour. Each test builds its own objects from
 * literal data and compares them field by field, so the tests share no state.
 */
#include <gtest/gtest.h>

#include "language/Language_utils.h"
#include "language/My_lang_rec_holder.h"
#include "painting/Mytmsstylebase.h"
#include "painting/Tms_utils.h"
#include "settings/Wdef_storage.h"

namespace {

using My_types_mini::TColour;
using My_types_mini::TMyCanvasColourRec;

TEST(LanguageHoldersTest, TheListOfAllNamesOwnsItsHolders) {
  // Holder() is expected to give nullptr for any index outside 0..Count()-1, as the calls with 2
  // and -1 check, rather than failing.
  My_lang_rec_holder::TListOfAllNamesStringlist list;
  list.AddLanguage({u"English", 0x0409, true});
  list.AddLanguage({u"Cymraeg", 0x0452, false});
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Strings(1), u"Cymraeg");
  ASSERT_NE(list.Holder(1), nullptr);
  EXPECT_EQ(list.Holder(1)->data.FLCID, 0x0452u);
  EXPECT_FALSE(list.Holder(1)->data.IsInstalled);
  EXPECT_EQ(list.Holder(2), nullptr);
  EXPECT_EQ(list.Holder(-1), nullptr);
  list.Delete(0);  // frees its holder (the sanitizer build would see a leak)
  // Deleting index 0 shifts the remaining entry down, so index 0 now reaches the second language's
  // holder.
  EXPECT_EQ(list.Holder(0)->data.LangName, u"Cymraeg");
}

TEST(LanguageHoldersTest, DefinedLanguageSetters) {
  Wdef::fixed_lang_details_rec32 rec{};
  rec.lcid = 0x0452;
  My_lang_rec_holder::TVTDefinedLanguageHolder holder(rec, 7);
  EXPECT_EQ(holder.versionNumber, 7);
  EXPECT_EQ(holder.data.lcid, 0x0452u);

  // Twelve letters are cut to the first ten, so the middle-letters field holds at most ten UTF-16
  // units here.
  EXPECT_TRUE(holder.SetAllowables(u"abcdefghijkl"));
  EXPECT_EQ(Wdef::GetFixedText(holder.data.allowable_middle_letters), u"abcdefghij");
  // A pair that would be cut in half is left out whole.
  EXPECT_TRUE(holder.SetAllowables(u"abcdefghi\U0001F600"));
  // Nine letters plus a two-unit pair would make eleven units, and the tenth slot could hold only
  // the pair's first half, so both halves are dropped and nine letters remain.
  EXPECT_EQ(Wdef::GetFixedText(holder.data.allowable_middle_letters), u"abcdefghi");

  // The stored font size is a byte: sizes above 255 clamp to 255 and negatives to 0, so 300 stores
  // 255 and -5 stores 0.
  const struct {
    int32_t size;
    uint8_t stored;
  } sizes[] = {{12, 12}, {255, 255}, {256, 255}, {300, 255}, {-5, 0}, {0, 0}};
  for (const auto& c : sizes) {
    holder.SetWinFontSize(c.size);
    EXPECT_EQ(holder.data.new_win_font.fontsize, c.stored) << c.size;
  }
  holder.SetWinFontName(u"Gentium");
  EXPECT_EQ(Wdef::GetFixedText(holder.data.new_win_font.fontname), u"Gentium");
  holder.SetCustomLanguage(true);
  holder.SetHyphenBreaks(true);
  holder.SetPreference(Wdef::Tlang_preference_type::lang_a_preferida);
  EXPECT_TRUE(holder.data.custom_language);
  EXPECT_TRUE(holder.data.hyphen_breaks_word);
  EXPECT_EQ(holder.data.preference, Wdef::Tlang_preference_type::lang_a_preferida);
}

TEST(ColourSchemesTest, RowsByNumber) {
  const TMyCanvasColourRec rows[5] = {
      {{0xFFFFFF, 0x006400, 0x006400, 0xFFFFFF}}, {{0xF0FBFF, 0x8B0000, 0x8B0000, 0xF0FBFF}},
      {{0xFFFFFF, 0xFFFFFF, 0x800080, 0x800080}}, {{0xF0FBFF, 0x000080, 0x000080, 0xF0FBFF}},
      {{0xFFFFFF, 0x800000, 0x800000, 0xFFFFFF}},
  };
  // The base text colour is read from the global TMS style when the test runs, so the cases follow
  // whatever that style holds.
  const TColour base = Tms_utils::GetABaseTMSTextColour(Mytmsstylebase::GlobalTMSStyle);
  // The row repeats every five numbers, so 7 gives row 2 and 10 gives row 0. Negatives do not wrap
  // the same way: -5 maps to row 0, while every other negative listed, INT32_MIN included, maps to
  // row 4 with the base text colour.
  const struct {
    int32_t n;
    int row;
    TColour text;
  } cases[] = {
      {-6, 4, base},    {-5, 0, base}, {-4, 4, base},        {-3, 4, base},    {-2, 4, base},
      {-1, 4, base},    {0, 0, base},  {1, 1, 0xFF0000},     {2, 2, 0x006400}, {3, 3, 0x8B0000},
      {4, 4, 0xD30094}, {5, 0, base},  {6, 1, 0xFF0000},     {7, 2, 0x006400}, {8, 3, 0x8B0000},
      {9, 4, 0xD30094}, {10, 0, base}, {INT32_MIN, 4, base},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(Language_utils::SearchFoundColoursFromNumber(c.n), rows[c.row]);
    const auto styled = Language_utils::SearchFoundColoursAndFontStyleFromNumber(c.n);
    EXPECT_EQ(styled.colourset, rows[c.row]);
    // Both typefaces of the styled result are expected to be bold for every number, whichever row
    // it picks.
    EXPECT_TRUE(styled.default_typeface.Contains(My_types_mini::TMy_typeface::tf_bold));
    EXPECT_TRUE(styled.highlight_typeface.Contains(My_types_mini::TMy_typeface::tf_bold));
    EXPECT_EQ(Language_utils::TextColourFromNumber(c.n), c.text);
  }
}

}  // namespace
