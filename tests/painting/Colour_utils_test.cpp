/*
 * Checks the colour helpers: the table of web colour names and the application's own colour array
 * built from it, look-ups in both directions, mixing, contrast, conversion between RGB and an HLS
 * scale running 0 to 240, luminance highlighting, stable sorting of colour arrays by several keys,
 * and round-half-to-even rounding. Colour values carry red in the low byte, as
 * WebColourToName(0x0000FF) returning "Red" shows. FillMyColourArray refills the shared
 * MyColourArray, so each test that reads that array calls it first instead of relying on another
 * test's state.
 */
#include "painting/Colour_utils.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/Case_mapping.h"
#include "platform/Rounding.h"
#include "platform/System_colours.h"

namespace Colour_utils {
namespace {

TEST(ColourUtils, WebTableIsTheCssColoursWithoutGreySpellings) {
  const auto web = WebNamedColors();
  // 140 entries, all prefixed clWeb, none spelt with "Grey", in ascending order ignoring case, and
  // each name once.
  ASSERT_EQ(web.size(), 140u);
  EXPECT_EQ(web.front().Name, u"clWebAliceBlue");
  EXPECT_EQ(web.front().Value, 0xFFF8F0);
  EXPECT_EQ(web.back().Name, u"clWebYellowGreen");
  EXPECT_EQ(web.back().Value, 0x32CD9A);
  std::set<std::u16string> names;
  for (size_t i = 0; i < web.size(); ++i) {
    EXPECT_EQ(web[i].Name.substr(0, 5), u"clWeb");
    EXPECT_EQ(web[i].Name.find(u"Grey"), std::u16string_view::npos);
    if (i > 0) {
      EXPECT_LT(Platform::CompareIgnoringCase(web[i - 1].Name, web[i].Name), 0);
    }
    names.emplace(web[i].Name);
  }
  EXPECT_EQ(names.size(), 140u);
  // Only Cyan and Magenta repeat a value, and a look-up by value finds the first name.
  EXPECT_EQ(NameToWebColour(u"Cyan"), NameToWebColour(u"Aqua"));
  EXPECT_EQ(NameToWebColour(u"Magenta"), NameToWebColour(u"Fuchsia"));
  EXPECT_EQ(WebColourToName(0xFFFF00), u"Aqua");
  EXPECT_EQ(WebColourToName(0xFF00FF), u"Fuchsia");
}

TEST(ColourUtils, MyColourArrayHoldsEachValueOnceThenTheStyleColours) {
  FillMyColourArray();
  // 138 distinct values, two fewer than the 140 web names because Cyan and Magenta repeat,
  // followed by 6 style colours ending in LightSkyBlue_TMS.
  ASSERT_EQ(MyColourArray.size(), 138u + 6u);
  EXPECT_EQ(MyColourArray.front(), (TColorEntry{0xFFF8F0, u"AliceBlue"}));
  EXPECT_EQ(MyColourArray[137], (TColorEntry{0x32CD9A, u"YellowGreen"}));
  EXPECT_EQ(MyColourArray.back(), (TColorEntry{0xFDF0D7, u"LightSkyBlue_TMS"}));
  std::set<TColor> values;
  for (size_t i = 0; i < 138; ++i) values.insert(MyColourArray[i].Value);
  EXPECT_EQ(values.size(), 138u);
  // Cyan's repeated value is kept only under its first name, so looking up the name Cyan gives
  // kNoSuchColourName.
  EXPECT_EQ(ColourOfAMyColourArrayName(u"Cyan", MyColourArray), kNoSuchColourName);
  // The load order stays known after the table is sorted.
  SortColorArray(MyColourArray, 0, 1000, stName);
  EXPECT_NE(MyColourArray, MyColourArrayAsLoaded());
  FillMyColourArray();
  EXPECT_EQ(MyColourArray, MyColourArrayAsLoaded());
}

TEST(ColourUtils, LookUps) {
  FillMyColourArray();
  EXPECT_EQ(WebColourToName(0), u"Black");
  // WebColourToName returns a name even for a value absent from the table, while
  // NameOfAMyColourArrayColour returns an empty string for the same value.
  EXPECT_EQ(WebColourToName(0x010203), u"Black");
  EXPECT_EQ(WebColourToName(0x0000FF), u"Red");
  EXPECT_EQ(NameToWebColour(u"Crimson"), 0x3C14DC);
  EXPECT_EQ(NameToWebColour(u"lightgoldenrodyellow"), 0xD2FAFA);
  // A miss gives 0, which is also Black's value; Grey spellings, the clWeb-prefixed form and the
  // empty string are all misses.
  EXPECT_EQ(NameToWebColour(u"Grey"), 0);
  EXPECT_EQ(NameToWebColour(u"clWebRed"), 0);
  EXPECT_EQ(NameToWebColour(u""), 0);
  // Lookups in MyColourArray also ignore case, but report a miss with kNoSuchColourName rather
  // than 0.
  EXPECT_EQ(ColourOfAMyColourArrayName(u"BlueX_TMS", MyColourArray), 0xFADAC4);
  EXPECT_EQ(ColourOfAMyColourArrayName(u"bluex_tms", MyColourArray), 0xFADAC4);
  EXPECT_EQ(ColourOfAMyColourArrayName(u"Nonesuch", MyColourArray), kNoSuchColourName);
  EXPECT_EQ(NameOfAMyColourArrayColour(0xFADAC4, MyColourArray), u"BlueX_TMS");
  EXPECT_EQ(NameOfAMyColourArrayColour(0x010203, MyColourArray), u"");
  // An empty array gives an empty name.
  EXPECT_EQ(NameOfAMyColourArrayColour(0, {}), u"");
}

TEST(ColourUtils, Mixing) {
  // The cases fit a*weight + b*(255 - weight) divided by 256 for each channel. With weight 64,
  // green is 0xFF*64/256, giving 0x3F, and red is 0xFF*191/256, giving 0xBE.
  struct Case {
    TColor a, b;
    uint8_t weight;
    TColor mixed;
  } cases[] = {
      {0x0000FF, 0xFF0000, 255, 0x0000FE},
      {0x00FF00, 0x0000FF, 64, 0x003FBE},
      {0xFFFFFF, 0x000000, 128, 0x7F7F7F},
      {0xFFFFFF, 0x000000, 0, 0x000000},
      {static_cast<TColor>(0xFF0000FF), 0, 255, 0x0000FE},  // no high byte in the result
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MixColors(c.a, c.b, c.weight), c.mixed) << std::hex << c.a << " " << c.b;
  }
}

TEST(ColourUtils, Contrast) {
  constexpr TColor kWhite = 0xFFFFFF, kBlack = 0;
  struct Case {
    TColor colour, background;
  } cases[] = {
      {0x7F7F7F, kWhite}, {0x808080, kBlack}, {static_cast<TColor>(0xFF00000F), kWhite},
      {0, kWhite},        {0xFFFFFF, kBlack}, {0x0000FF, kWhite},
      {0x00FFFF, kBlack},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetContrastingBackgroundColour(c.colour), c.background) << std::hex << c.colour;
  }
}

TEST(ColourUtils, HlsBothWays) {
  struct Case {
    TColor colour;
    THls hls;
  } cases[] = {
      {0x000000, {160, 0, 0}},    {0xFFFFFF, {160, 240, 0}},   {0x0000FF, {0, 120, 240}},
      {0x00FF00, {80, 120, 240}}, {0xFF0000, {160, 120, 240}}, {0x00FFFF, {40, 120, 240}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorRGBToHLS(c.colour), c.hls) << std::hex << c.colour;
    EXPECT_EQ(ColorHLSToRGB(c.hls.Hue, c.hls.Luminance, c.hls.Saturation), c.colour)
        << std::hex << c.colour;
  }
  // 0x808080 maps to luminance 120 of 240, which converts back one step lower, so this round trip
  // is not exact.
  EXPECT_EQ(ColorRGBToHLS(0x808080), (THls{160, 120, 0}));  // back as 0x7F7F7F
  // Every web colour comes back within rounding of the 0..240 scale.
  for (const TWebColour& web : WebNamedColors()) {
    const THls hls = ColorRGBToHLS(web.Value);
    const TColor back = ColorHLSToRGB(hls.Hue, hls.Luminance, hls.Saturation);
    for (int shift : {0, 8, 16}) {
      EXPECT_NEAR((back >> shift) & 0xFF, (web.Value >> shift) & 0xFF, 6);
    }
  }
}

TEST(ColourUtils, HighlightRaisesLuminanceAndClamps) {
  // Luminance moves by the given amount on the 0..240 scale. Black plus 19 becomes 0x141414, and
  // results clamp at both ends, so 500 gives white.
  struct Case {
    TColor colour;
    int32_t luminance;
    TColor expected;
  } cases[] = {
      {0x000000, 19, 0x141414},   // luminance 19 of 240
      {0xFFFFFF, 19, 0xFFFFFF},   // already at the top
      {0x0000FF, 19, 0x2828FF},   // hue and saturation kept
      {0xFFFFFF, -19, 0xEAEAEA},  // darker the other way
      {0x000000, -19, 0x000000},  // and clamped at the bottom
      {0x000000, 500, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetHighLightColor(c.colour, c.luminance), c.expected) << std::hex << c.colour;
  }
  EXPECT_EQ(GetHighLightColor(0), 0x141414);  // 19 unless told
  const TColor btn_face = static_cast<TColor>(0xFF00000F);
  // A system colour value is expected to highlight the same as its ColorToRGB form.
  EXPECT_EQ(GetHighLightColor(btn_face), GetHighLightColor(Platform::ColorToRGB(btn_face)));
}

TEST(ColourUtils, SortsAreStableAndKeepTheRestInPlace) {
  const TColorArray start = {{0x0000FF, u"red"},  {0x00FF00, u"Lime"}, {0x808080, u"Grey"},
                             {0xFF0000, u"blue"}, {0x0000FF, u"Red2"}, {0x000000, u"black"}};
  // Joins the names with a trailing space so that a whole order compares as one string.
  auto names = [](const TColorArray& a) {
    std::u16string s;
    for (const auto& e : a) s += e.Name + u" ";
    return s;
  };
  struct Case {
    // Equal keys keep their start order, as red before Red2 shows under value, hue and luminance.
    // Reverse sorting by value also keeps that pair in start order.
    TColorArraySortType type;
    bool reverse;
    std::u16string order;
  } cases[] = {
      {stName, false, u"black blue Grey Lime red Red2 "},
      {stValue, false, u"black red Red2 Lime Grey blue "},
      {stValue, true, u"blue Grey Lime red Red2 black "},
      {stHue, false, u"red Red2 Lime Grey blue black "},
      {stSaturation, false, u"Grey black red Lime blue Red2 "},
      {stLuminance, false, u"black red Lime Grey blue Red2 "},
  };
  for (const Case& c : cases) {
    TColorArray a = start;
    SortColorArray(a, 0, 99, c.type, c.reverse);
    EXPECT_EQ(names(a), c.order) << int(c.type) << c.reverse;
  }
  TColorArray part = start;
  // Sorting indices 1 to 3 reorders only Lime, Grey and blue; the entries outside the range stay
  // where they were.
  SortColorArray(part, 1, 3, stName);
  EXPECT_EQ(names(part), u"red blue Grey Lime Red2 black ");
  SortColorArray(part, 4, -3, stName);  // an empty range changes nothing
  EXPECT_EQ(names(part), u"red blue Grey Lime Red2 black ");
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values beyond the int32 range
// saturate at its limits.
TEST(Rounding, HalvesGoToEven) {
  struct Case {
    double x;
    int32_t rounded;
  } cases[] = {{2.5, 2},  {3.5, 4}, {-0.5, 0},         {-1.5, -2},
               {0.49, 0}, {6.5, 6}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}};
  for (const Case& c : cases) EXPECT_EQ(Platform::Round(c.x), c.rounded) << c.x;
}

}  // namespace
}  // namespace Colour_utils
