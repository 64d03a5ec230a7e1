// The row, item and label geometry of the colour pickers, on a canvas whose
// every character is 10 x 16 pixels (so M is 10 and "99999999" is 80).
#include <gtest/gtest.h>

#include "controls/Colour_sharing.h"
#include "platform/Fixed_canvas.h"

namespace Colour_sharing {
namespace {

using Platform::TCanvasOp;
using Platform::TFixedCanvas;
using Platform::TShape;

const TColorEntry kEntry{0x123456, u"Test"};
// The row sits where item 2 would be in a list of 16-pixel rows: top 32 is 2 x 16, and it is 16
// high and 80 wide.
const TRect kRow{0, 32, 80, 48};
const TShowHexOrDescriptions kAllTexts{ts_index, ts_hex, ts_description};

// Keeps the canvas's recorded operations of one kind, in the order they were painted, so tests can
// index them without counting operations of other kinds.
std::vector<TCanvasOp> OpsOf(const TFixedCanvas& canvas, TCanvasOp::Kind kind) {
  std::vector<TCanvasOp> ops;
  for (const TCanvasOp& op : canvas.ops)
    if (op.kind == kind) ops.push_back(op);
  return ops;
}

// A plain row is painted in three steps: the whole row filled with the background, then the
// swatch, then one text run. With M = 10 the swatch starts at 11 (M + 1) and keeps one pixel clear
// above and below (33..47). Its right edge is 11 plus a quarter of the 80-pixel client, which
// gives 31. The text starts one M past that, at 41.
TEST(ColourSharingRow, AllTextsAfterTheSwatch) {
  TFixedCanvas canvas;
  // The arguments are index 2, not highlighted, default colours, no default colour (clNone), all
  // texts and a client 80 pixels wide.
  PaintColourRow(canvas, kRow, 2, kEntry, false, {}, Platform::clNone, kAllTexts, 80);
  EXPECT_EQ(ColourRowMarker(kRow, 10), (TRect{0, 35, 10, 42}));
  ASSERT_EQ(canvas.ops.size(), 3u);
  EXPECT_EQ(canvas.ops[0].kind, TCanvasOp::Kind::kFill);
  EXPECT_EQ(canvas.ops[0].rect, kRow);
  EXPECT_EQ(canvas.ops[0].color, 0xFFFFFF);
  EXPECT_EQ(canvas.ops[1].kind, TCanvasOp::Kind::kFill);
  EXPECT_EQ(canvas.ops[1].rect, (TRect{11, 33, 31, 47}));
  EXPECT_EQ(canvas.ops[1].color, 0x123456);
  ASSERT_EQ(canvas.ops[2].kind, TCanvasOp::Kind::kText);
  const Platform::TTextRun& run = canvas.ops[2].run;
  // Index 2 shows one-based as three digits, "003", and the colour as eight hex digits.
  EXPECT_EQ(run.text, u"003 00123456 Test");
  EXPECT_EQ(run.left, 41);
  EXPECT_EQ(run.top, 34);
  EXPECT_EQ(run.font.Color, 0x000000);
  EXPECT_FALSE(run.opaque);  // the brush is clear: the swatch's row shows through
  // The canvas is left with a clear brush after the row, not the fill colour.
  EXPECT_EQ(canvas.BrushStyle(), Platform::TBrushStyle::bsClear);
}

// The parts are joined by single spaces in a fixed order: index, hex, description. An empty set
// gives an empty string.
TEST(ColourSharingRow, TextsChosenByShowText) {
  struct Case {
    TShowHexOrDescriptions show;
    std::u16string text;
  } cases[] = {
      {{}, u""},
      {{ts_index}, u"003"},
      {{ts_hex}, u"00123456"},
      {{ts_description}, u"Test"},
      {{ts_index, ts_description}, u"003 Test"},
      {{ts_hex, ts_description}, u"00123456 Test"},
      {kAllTexts, u"003 00123456 Test"},
  };
  for (const Case& c : cases) EXPECT_EQ(ColourRowText(2, kEntry, c.show), c.text);
  // Past three digits the index widens rather than truncating (1233 gives "1234"), and the hex
  // digits are upper case.
  EXPECT_EQ(ColourRowText(1233, {0xABCDEF, u"x"}, kAllTexts), u"1234 00ABCDEF x");
  // The hex part prints the raw TColor value, clNone included.
  EXPECT_EQ(ColourRowText(0, {Platform::clNone, u""}, {ts_hex}), u"1FFFFFFF");
}

// With no texts chosen, the row still gets its background and swatch fills, and the swatch keeps
// the same rectangle.
TEST(ColourSharingRow, EmptyShowTextLeavesOnlyTheSwatch) {
  TFixedCanvas canvas;
  PaintColourRow(canvas, kRow, 2, kEntry, false, {}, Platform::clNone, {}, 80);
  EXPECT_TRUE(canvas.Texts().empty());
  ASSERT_EQ(OpsOf(canvas, TCanvasOp::Kind::kFill).size(), 2u);
  EXPECT_EQ(OpsOf(canvas, TCanvasOp::Kind::kFill)[1].rect, (TRect{11, 33, 31, 47}));
}

// The dot is drawn only when the entry's colour equals the default colour exactly: 0x123457 is off
// by one and gives no shape.
TEST(ColourSharingRow, DefaultColourHasADotInTheMarker) {
  // The four colours are, in order: text, background, selected text and selected background.
  const TColourRowColours colours{0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000};
  for (bool is_default : {false, true}) {
    TFixedCanvas canvas;
    PaintColourRow(canvas, kRow, 2, kEntry, false, colours, is_default ? 0x123456 : 0x123457, {},
                   80);
    const auto shapes = OpsOf(canvas, TCanvasOp::Kind::kShape);
    if (!is_default) {
      EXPECT_TRUE(shapes.empty());
      continue;
    }
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].shape.kind, TShape::Kind::kEllipse);
    EXPECT_EQ(shapes[0].shape.rect, (TRect{0, 35, 10, 42}));
    EXPECT_EQ(shapes[0].shape.brush, 0x141414);  // black lightened by 19 of 240
    // The dot comes after the background and before the swatch.
    EXPECT_EQ(canvas.ops[1].kind, TCanvasOp::Kind::kShape);
  }
  // Its shade follows the selected background.
  TFixedCanvas canvas;
  // The dot's shade comes from the selected background even on an unhighlighted row: 0x0000FF
  // gives 0x2828FF.
  PaintColourRow(canvas, kRow, 0, kEntry, false, {0, 0xFFFFFF, 0xFFFFFF, 0x0000FF}, 0x123456, {},
                 80);
  EXPECT_EQ(OpsOf(canvas, TCanvasOp::Kind::kShape).at(0).shape.brush, 0x2828FF);
}

// A highlighted row gets a second full-row fill in the selected background over the normal one,
// and its text takes the selected text colour.
TEST(ColourSharingRow, SelectedOrFocusedRowsTakeTheSelectedColours) {
  const TColourRowColours colours{0x010101, 0x020202, 0x030303, 0x040404};
  for (bool highlighted : {false, true}) {
    TFixedCanvas canvas;
    PaintColourRow(canvas, kRow, 2, kEntry, highlighted, colours, Platform::clNone,
                   {ts_description}, 80);
    const auto fills = OpsOf(canvas, TCanvasOp::Kind::kFill);
    ASSERT_EQ(fills.size(), highlighted ? 3u : 2u);
    EXPECT_EQ(fills[0].color, 0x020202);
    EXPECT_EQ(fills[0].rect, kRow);
    if (highlighted) {
      EXPECT_EQ(fills[1].color, 0x040404);
      EXPECT_EQ(fills[1].rect, kRow);
    }
    ASSERT_EQ(canvas.Texts().size(), 1u);
    EXPECT_EQ(canvas.Texts()[0].font.Color, highlighted ? 0x030303 : 0x010101);
  }
}

// The swatch is 11 + min(client / 4, 80). For example, 200 gives 11 + 50 = 61, 1000 caps at 91,
// and 0 leaves a swatch of zero width at 11. The text always starts 10 past the swatch.
TEST(ColourSharingRow, SwatchWidthIsTheLesserOfEightDigitsAndAQuarterOfTheClient) {
  struct Case {
    int32_t client_width;
    int32_t swatch_right;
  } cases[] = {{80, 31}, {200, 61}, {320, 91}, {1000, 91}, {0, 11}};
  for (const Case& c : cases) {
    TFixedCanvas canvas;
    PaintColourRow(canvas, kRow, 0, kEntry, false, {}, Platform::clNone, {ts_description},
                   c.client_width);
    EXPECT_EQ(canvas.ops[1].rect, (TRect{11, 33, c.swatch_right, 47})) << c.client_width;
    EXPECT_EQ(canvas.Texts().at(0).left, c.swatch_right + 10);
  }
}

// These cases fix the marker's box for several row heights, keeping its width at M.
TEST(ColourSharingRow, MarkerStaysASquareOnTallRows) {
  struct Case {
    TRect row;
    TRect marker;
  } cases[] = {
      {{0, 32, 80, 48}, {0, 35, 10, 42}},      // 16 high: as computed
      {{0, 0, 80, 20}, {0, 5, 10, 10}},        // 2M: still inside
      {{0, 0, 80, 30}, {0, 10, 10, 20}},       // 3M: would be empty, so M high
      {{0, 100, 80, 160}, {0, 125, 10, 135}},  // far taller: M high, centred
  };
  for (const Case& c : cases) EXPECT_EQ(ColourRowMarker(c.row, 10), c.marker);
}

// Three things are checked per colour. The frame is black when any of R, G or B is above 192 (0xC1
// is 193). Otherwise the frame is the colour itself, or white on a selected item (0xC0 is exactly
// 192, so not above). The frame outlines the swatch without filling it.
TEST(ColourSharingCombo, ItemSwatchFrameAndName) {
  struct Case {
    TColor colour;
    bool selected;
    TColor frame;
  } cases[] = {
      {0x00C100, false, 0x000000},  // a part above 192: black
      {0x00C100, true, 0x000000},  {0xC10000, false, 0x000000},
      {0x0000C1, true, 0x000000},  {0x00C000, false, 0x00C000},  // none above: the colour itself
      {0x00C000, true, 0xFFFFFF},                                // or white on the selection
      {0x000000, true, 0xFFFFFF},
  };
  const TRect item{0, 0, 100, 20};
  for (const Case& c : cases) {
    EXPECT_EQ(ComboSwatchFrameColour(c.colour, c.selected), c.frame);
    TFixedCanvas canvas;
    // The brush is preset so that the first fill can be shown to use the caller's brush and the
    // brush can be shown to be restored afterwards.
    canvas.SetBrushColor(0xABCDEF);
    PaintColourComboItem(canvas, item, {c.colour, u"Green"}, c.selected);
    ASSERT_EQ(canvas.ops.size(), 4u);
    EXPECT_EQ(canvas.ops[0].rect, item);
    EXPECT_EQ(canvas.ops[0].color, 0xABCDEF);
    // The swatch is inset one pixel from the 20-high item: a square from 1 to 19.
    EXPECT_EQ(canvas.ops[1].rect, (TRect{1, 1, 19, 19}));
    EXPECT_EQ(canvas.ops[1].color, c.colour);
    ASSERT_EQ(canvas.ops[2].kind, TCanvasOp::Kind::kShape);
    EXPECT_EQ(canvas.ops[2].shape.rect, (TRect{1, 1, 19, 19}));
    EXPECT_FALSE(canvas.ops[2].shape.filled);
    EXPECT_EQ(canvas.ops[2].shape.pen, c.frame);
    const Platform::TTextRun& run = canvas.ops[3].run;
    EXPECT_EQ(run.text, u"Green");
    // The name starts at 24, past the swatch, and is clipped to the item rectangle.
    EXPECT_EQ(run.left, 24);
    EXPECT_EQ(run.top, 2);
    EXPECT_TRUE(run.clipped);
    EXPECT_EQ(run.clip, item);
    EXPECT_EQ(canvas.BrushColor(), 0xABCDEF);
  }
}

TEST(ColourSharingCombo, SystemColoursAreFramedByTheirRgb) {
  // Button face is 0xF0F0F0 in the default scheme: light, so black.
  EXPECT_EQ(ComboSwatchFrameColour(static_cast<TColor>(0xFF00000F), false), 0x000000);
}

// LabelTopLeft takes the position, the combo's rectangle, the caption's measured width, the
// label's size and the margin. For example, lpLeftTop gives 100 - 40 - 4 = 56. lpLeftCenter gives
// 50 + (21 - 30) / 2 = 46. lpTopLeft gives 50 - 30 - 4 = 16. lpBottomLeft gives 71 + 4 = 75.
// lpTopCenter gives 100 + (120 - 40) / 2 = 140.
TEST(ColourSharingCombo, LabelPositions) {
  const TRect combo{100, 50, 220, 71};  // L 100, T 50, Wd 120, H 21
  const TSize label{40, 30};
  struct Case {
    TLabelPosition position;
    TPoint top_left;
  } cases[] = {
      {lpLeftTop, {56, 50}},        {lpLeftCenter, {56, 46}},     {lpLeftBottom, {56, 41}},
      {lpTopLeft, {100, 16}},       {lpBottomLeft, {100, 75}},    {lpLeftTopLeft, {96, 50}},
      {lpLeftCenterLeft, {96, 46}}, {lpLeftBottomLeft, {96, 41}}, {lpTopCenter, {140, 16}},
      {lpBottomCenter, {140, 75}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LabelTopLeft(c.position, combo, 40, label, 4), c.top_left) << int(c.position);
  }
  // A label wider than the combo is centred over it too; odd halves
  // truncate toward zero.
  EXPECT_EQ(LabelTopLeft(lpTopCenter, combo, 150, {150, 30}, 4), (TPoint{85, 16}));
  EXPECT_EQ(LabelTopLeft(lpBottomCenter, combo, 151, {151, 30}, 4), (TPoint{85, 75}));
  EXPECT_EQ(LabelTopLeft(lpTopCenter, combo, 37, {37, 30}, 4), (TPoint{141, 16}));
  // A short label sits lower when centred: (21 - 10) div 2.
  EXPECT_EQ(LabelTopLeft(lpLeftCenter, combo, 40, {40, 10}, 4), (TPoint{56, 55}));
  // The measured caption, not the label's width, sets the left-hand gap.
  EXPECT_EQ(LabelTopLeft(lpLeftTop, combo, 30, label, 4), (TPoint{66, 50}));
}

}  // namespace
}  // namespace Colour_sharing
