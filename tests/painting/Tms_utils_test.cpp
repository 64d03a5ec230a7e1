/*
 * Pins the colour and typeface lookups of Tms_utils to fixed values for each style number. Each
 * test turns a plain int into a TTMSStyle through Style, then compares whole colour sets, typeface
 * sets or single colours, so any change to a table entry shows up here. Styles past 12 are checked
 * only against one shared fallback column.
 */
#include "painting/Tms_utils.h"

#include <gtest/gtest.h>

namespace Tms_utils {
namespace {

using My_types_mini::TMy_typeface;
using Mytmsstylebase::TTMSStyle;

// Casts with no range check, so values such as 13 and 255 reach the lookups unchanged.
TTMSStyle Style(int n) { return static_cast<TTMSStyle>(n); }

TEST(TmsUtils, StyleSevenIsTheDefault) {
  EXPECT_EQ(Mytmsstylebase::GlobalTMSStyle, 7);
  const auto c = StyleStandardColours(Style(7));
  EXPECT_EQ(c.colours, (std::array<TColour, 4>{0x000000, 0x000000, 0xFFFFFF, 0x7BEEFF}));
}

TEST(TmsUtils, SearchColoursSwapAndAreBold) {
  const auto s = SearchStandardColoursAndTypeface(Style(0));
  EXPECT_EQ(s.colourset.colours, (std::array<TColour, 4>{0xFFFFFF, 0x000000, 0xFADAC4, 0xFDEADA}));
  EXPECT_EQ(s.default_typeface, My_types_mini::Ttypeface_Set{TMy_typeface::tf_bold});
  EXPECT_EQ(s.highlight_typeface, My_types_mini::Ttypeface_Set{TMy_typeface::tf_bold});
  const auto standard = StyleStandardColoursAndTypefaceViewtext(Style(3));
  // The default typeface is compared by its raw mask, while the highlight typeface must hold no
  // flags at all.
  EXPECT_EQ(standard.default_typeface.Mask(), 8u);
  EXPECT_TRUE(standard.highlight_typeface.Empty());
  EXPECT_EQ(SearchStandardColoursAndTypefaceViewText(Style(3)).colourset.colours,
            (std::array<TColour, 4>{0x000000, 0x000000, 0xFFF8F0, 0xFFF8F0}));
}

// One row of each by-style table, with the "other" column for values past 12.
TEST(TmsUtils, ColoursByStyleAndBeyond) {
  // Each row names one lookup and its expected colour for style 5, for style 12 and for anything
  // past 12.
  struct Case {
    TColour (*getter)(TTMSStyle);
    TColour style5, style12, other;
  } cases[] = {
      {GetABaseTMSBackgroundColour, kBtnFace, 0xD3D3D3, 0xFDEADA},
      {GetABaseTMSHighlightedTextColour, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
      {GetABaseTMSHighlightBackgroundColour, 0xFADAC4, 0xA9A9A9, 0xE0A57D},
      {GetABaseTMSGradientBackgroundLightColour, 0xFFFFFF, 0xC0C0C0, kBtnFace},
      {GetABaseTMSGradientBackgroundDarkColour, 0xC0C0C0, 0x908070, kBtnFace},
      {GetABaseTMSButtonColour, kBtnFace, 0x363636, kBtnFace},
      {GetABaseTMSScrollTextColour, 0x000000, 0x000000, 0x000000},
      {GetABaseTMSScrollLightBackgroundColour, kBtnFace, 0xF3F3F3, kBtnFace},
      {GetABaseTMSScrollDarkBackgroundColour, 0xC0C0C0, 0xD4D4D4, kBtnFace},
      {GetABaseTMSBackgroundColour_MOSTFREQUENT, kBtnFace, 0xD3D3D3, 0xFDEADA},
      {GetABaseTMSColour_CLOUD_SHAPE, 0x0000FF, 0x0000FF, 0x0000FF},
      {GetABaseTMSUNwantedTextColour, 0x00D7FF, 0x00D7FF, 0x00D7FF},
  };
  // Both 13 and 255 must give the other column, so the fallback has to cover far values and not
  // just the first one past 12.
  for (const Case& c : cases) {
    EXPECT_EQ(c.getter(Style(5)), c.style5);
    EXPECT_EQ(c.getter(Style(12)), c.style12);
    EXPECT_EQ(c.getter(Style(13)), c.other);
    EXPECT_EQ(c.getter(Style(255)), c.other);
  }
  // The scroll text colour is the same for 5, 12 and beyond, so styles 6 and 8 are checked on
  // their own to catch the entries that differ.
  EXPECT_EQ(GetABaseTMSScrollTextColour(Style(6)), 0x73391F);
  EXPECT_EQ(GetABaseTMSScrollTextColour(Style(8)), 0xFFFFFF);
  EXPECT_EQ(kBtnFace, static_cast<TColour>(0xFF00000F));
}

}  // namespace
}  // namespace Tms_utils
