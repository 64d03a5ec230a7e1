/*
 * Checks conversion between colours and text. Named colours print as their names and parse back to
 * the same value. Any other value prints as a dollar sign and eight hexadecimal digits. Parsing
 * also accepts names in any case and plain decimal numbers, and refuses other text without
 * touching the output variable.
 */
#include "platform/Colour_names.h"

#include <gtest/gtest.h>

#include "platform/Unicode_strings.h"

namespace Platform {
namespace {

TEST(ColourNames, NamedColoursRoundTripAndOthersAreHexadecimal) {
  struct Case {
    TColor colour;
    const char16_t* text;
  } cases[] = {
      {0x000000, u"clBlack"},
      {0x0000FF, u"clRed"},
      {0xFFFFFF, u"clWhite"},
      {0xC0DCC0, u"clMoneyGreen"},
      {0xF0CAA6, u"clSkyBlue"},
      {0xF0FBFF, u"clCream"},
      {0xA4A0A0, u"clMedGray"},
      {0x1FFFFFFF, u"clNone"},
      {0x20000000, u"clDefault"},
      {static_cast<TColor>(0xFF00000F), u"clBtnFace"},
      {static_cast<TColor>(0xFF00001E), u"clMenuBar"},
      {0x123456, u"$00123456"},
      {static_cast<TColor>(0xFF000019), u"$FF000019"},  // no system colour 25
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorToString(c.colour), c.text) << ToUtf8(c.text);
    // Seeded with a value that no case expects, so a parse that reports success without writing
    // the result shows up as a mismatch.
    TColor back = -7;
    EXPECT_TRUE(TryStringToColor(c.text, back)) << ToUtf8(c.text);
    EXPECT_EQ(back, c.colour) << ToUtf8(c.text);
  }
}

TEST(ColourNames, ReadsNamesInAnyCaseAndNumbersButRefusesTheRest) {
  TColor colour = 0;
  EXPECT_TRUE(TryStringToColor(u"CLRED", colour));
  EXPECT_EQ(colour, 0x0000FF);
  EXPECT_TRUE(TryStringToColor(u"255", colour));
  EXPECT_EQ(colour, 255);
  for (const char16_t* bad : {u"", u"Red", u"#FF0000", u"FF0000", u"$1FFFFFFFF", u"clReddish"}) {
    // Reset before each attempt, so the following check proves that a refused parse leaves the
    // output unchanged.
    colour = 42;
    EXPECT_FALSE(TryStringToColor(bad, colour)) << ToUtf8(bad);
    EXPECT_EQ(colour, 42) << ToUtf8(bad);
  }
  // IdentToColor takes names only, so it refuses hexadecimal text that TryStringToColor reads.
  EXPECT_FALSE(IdentToColor(u"$000000FF", colour));
}

}  // namespace
}  // namespace Platform
