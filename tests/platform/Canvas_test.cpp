/*
 * Tests the fixed canvas, a recording canvas with fixed text metrics: each UTF-16 unit measures 10
 * wide and a line is 16 high, so every position and cut can be worked out by hand. Drawing calls
 * append TCanvasOp entries to ops, and Texts hands back the text runs. The flags bold_wider,
 * refuse_measuring and refuse_font_styles make it widen bold text, fail to measure, or throw on a
 * font style. The tests cover measuring, alignment, background and brush state, TextRect, and how
 * DrawText shortens, places and measures text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Exception.h"
#include "platform/Fixed_canvas.h"
#include "platform/Unicode_strings.h"

namespace {

using Platform::TCanvasOp;
using Platform::TFixedCanvas;
using Platform::TFontStyle;
using Platform::TRect;
using Platform::TSize;

TEST(FixedCanvas, MeasuresEveryUnitAlikeAndBoldWiderOnRequest) {
  TFixedCanvas canvas;
  EXPECT_EQ(canvas.TextExtent(u"abc"), (TSize{30, 16}));
  EXPECT_EQ(canvas.TextExtent(u""), (TSize{0, 16}));
  EXPECT_EQ(canvas.TextWidth(u"\u05E9\u05B8"), 20);  // a letter and its point: two units
  canvas.SetFontStyle({TFontStyle::fsBold});
  // Bold alone leaves the width at 30; only with bold_wider set does it grow to 33.
  EXPECT_EQ(canvas.TextWidth(u"abc"), 30);
  canvas.bold_wider = true;
  EXPECT_EQ(canvas.TextWidth(u"abc"), 33);
  canvas.refuse_measuring = true;
  TSize size{5, 5};
  // When measuring is refused, the call returns false and zeroes the size it was given rather than
  // leaving 5,5 in it.
  EXPECT_FALSE(canvas.GetTextExtentPoint32(u"abc", size));
  EXPECT_EQ(size, (TSize{0, 0}));
  EXPECT_EQ(canvas.TextExtent(u"abc"), (TSize{0, 0}));
}

TEST(FixedCanvas, ExtTextOutPlacesByAlignmentAndClips) {
  TFixedCanvas canvas;
  const TRect clip{0, 0, 200, 20};
  canvas.SetBkMode(Platform::TRANSPARENT);
  ASSERT_TRUE(canvas.ExtTextOut(100, 2, Platform::ETO_CLIPPED, &clip, u"abc"));
  // SetTextAlign returns the alignment that was in force before the call, TA_LEFT here.
  EXPECT_EQ(canvas.SetTextAlign(Platform::TA_RIGHT), Platform::TA_LEFT);
  ASSERT_TRUE(canvas.ExtTextOut(100, 2, Platform::ETO_CLIPPED | Platform::ETO_RTLREADING, &clip,
                                u"\u05D0\u05D1"));
  const auto texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].left, 100);
  EXPECT_TRUE(texts[0].clipped);
  EXPECT_EQ(texts[0].clip, clip);
  EXPECT_FALSE(texts[0].opaque);
  EXPECT_FALSE(texts[0].rtl_reading);
  EXPECT_EQ(texts[1].left, 80);  // right end at 100
  EXPECT_TRUE(texts[1].rtl_reading);
  // Refused values leave the state alone.
  EXPECT_EQ(canvas.SetTextAlign(6), Platform::TA_RIGHT);
  EXPECT_EQ(canvas.TextAlign(), Platform::TA_RIGHT);
  EXPECT_EQ(canvas.SetBkMode(7), Platform::TRANSPARENT);
  EXPECT_EQ(canvas.BkMode(), Platform::TRANSPARENT);
}

TEST(FixedCanvas, OpaqueTextCarriesTheBrushColourAndClearBrushesFillNothing) {
  TFixedCanvas canvas;
  canvas.SetBrushColor(0x00FF00);
  canvas.SetBkMode(Platform::OPAQUE);
  canvas.SetFontColor(0x0000FF);
  canvas.ExtTextOut(0, 0, 0, nullptr, u"x");
  canvas.FillRect(TRect{0, 0, 5, 5});
  canvas.SetBrushStyle(Platform::TBrushStyle::bsClear);
  // Choosing a clear brush also switches the background mode to TRANSPARENT.
  EXPECT_EQ(canvas.BkMode(), Platform::TRANSPARENT);
  canvas.FillRect(TRect{0, 0, 5, 5});
  // Only two ops are recorded, because the second FillRect, made with the clear brush, recorded
  // nothing.
  ASSERT_EQ(canvas.ops.size(), 2u);
  EXPECT_TRUE(canvas.ops[0].run.opaque);
  // Opaque text takes its background from the brush colour, not from the font colour.
  EXPECT_EQ(canvas.ops[0].run.background, 0x00FF00);
  EXPECT_EQ(canvas.ops[0].run.font.Color, 0x0000FF);
  EXPECT_FALSE(canvas.ops[0].run.clipped);
  EXPECT_EQ(canvas.ops[1].kind, TCanvasOp::Kind::kFill);
  EXPECT_EQ(canvas.ops[1].color, 0x00FF00);
  // A colour makes the brush solid again.
  canvas.SetBrushColor(0x111111);
  EXPECT_EQ(canvas.BrushStyle(), Platform::TBrushStyle::bsSolid);
}

TEST(FixedCanvas, TextRectFillsWithASolidBrushAndClipsToItsRectangle) {
  TFixedCanvas canvas;
  canvas.SetBrushColor(0x123456);
  const TRect r{10, 10, 60, 30};
  // The run keeps the given left of 14, while its clip is the whole rectangle, which was filled
  // with the brush first.
  canvas.TextRect(r, 14, 12, u"hello world");
  ASSERT_EQ(canvas.ops.size(), 2u);
  EXPECT_EQ(canvas.ops[0].kind, TCanvasOp::Kind::kFill);
  EXPECT_EQ(canvas.ops[0].rect, r);
  EXPECT_EQ(canvas.ops[1].run.call, Platform::TTextCall::kTextRect);
  EXPECT_EQ(canvas.ops[1].run.left, 14);
  EXPECT_EQ(canvas.ops[1].run.clip, r);
}

TEST(FixedCanvas, RefusedFontStyleRaisesAndKeepsTheOldStyle) {
  TFixedCanvas canvas;
  canvas.SetFontStyle({TFontStyle::fsItalic});
  canvas.refuse_font_styles = true;
  // The italic style survives the throw, so a refused change cannot leave a half-set font.
  EXPECT_THROW(canvas.SetFontStyle({TFontStyle::fsBold}), Platform::Exception);
  EXPECT_EQ(canvas.FontStyle(), (Platform::TFontStyles{TFontStyle::fsItalic}));
}

TEST(FixedCanvas, LinesUseThePen) {
  TFixedCanvas canvas;
  canvas.SetPenColor(0xABCDEF);
  canvas.Line(1, 2, 3, 4);
  ASSERT_EQ(canvas.ops.size(), 1u);
  EXPECT_EQ(canvas.ops[0].kind, TCanvasOp::Kind::kLine);
  EXPECT_EQ(canvas.ops[0].rect, (TRect{1, 2, 3, 4}));
  EXPECT_EQ(canvas.ops[0].color, 0xABCDEF);
}

// One DrawText row holds the text, the rectangle width, the format flags, the text expected
// afterwards and the expected left edge of the drawn run.
struct DrawTextCase {
  const char16_t* text;
  int32_t width;
  uint32_t format;
  const char16_t* shown;
  int32_t left;
};

TEST(FixedCanvas, DrawTextShortensPlacesAndHandsBackTheText) {
  using namespace Platform;
  // At 10 per unit, centring 30 in 100 gives 35 and right alignment gives 70. A width of 60 or 65
  // holds 6 units, which is five letters plus the ellipsis, and a width of 5 still shows the
  // ellipsis alone. The path at 140 keeps 14 units, with the file name whole and the start cut; at
  // 80 the name is cut too. The surrogate row at 40 would split the pair, so it stops at ab.
  const DrawTextCase cases[] = {
      {u"abc", 100, DT_LEFT, u"abc", 0},
      {u"abc", 100, DT_CENTER, u"abc", 35},
      {u"abc", 100, DT_RIGHT, u"abc", 70},
      {u"abcdefghijkl", 60, DT_END_ELLIPSIS | DT_MODIFYSTRING, u"abcde\u2026", 0},
      {u"abcdefghijkl", 60, DT_END_ELLIPSIS, u"abcdefghijkl", 0},  // not handed back
      {u"abcdefghijkl", 65, DT_END_ELLIPSIS | DT_MODIFYSTRING, u"abcde\u2026", 0},
      {u"abcdefghijkl", 5, DT_END_ELLIPSIS | DT_MODIFYSTRING, u"\u2026", 0},
      {u"c:\\corpus\\texts\\file.txt", 140, DT_PATH_ELLIPSIS | DT_MODIFYSTRING,
       u"c:\\c\u2026\\file.txt", 0},
      {u"c:\\corpus\\averylongfilename.txt", 80, DT_PATH_ELLIPSIS | DT_MODIFYSTRING,
       u"\u2026\\avery\u2026", 0},
      {u"nopathatall", 60, DT_PATH_ELLIPSIS | DT_MODIFYSTRING, u"nopat\u2026", 0},
      // a surrogate pair is never split
      {u"ab\U0001D11Ecd", 40, DT_END_ELLIPSIS | DT_MODIFYSTRING, u"ab\u2026", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(Platform::ToUtf8(c.text)));
    TFixedCanvas canvas;
    std::u16string text = c.text;
    TRect r{0, 0, c.width, 16};
    // DrawText returns the height of the drawn text, which is one 16-high line in every row.
    EXPECT_EQ(canvas.DrawText(text, r, c.format), 16);
    EXPECT_EQ(text, c.shown);
    const auto texts = canvas.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].left, c.left);
    EXPECT_EQ(texts[0].call, TTextCall::kDrawText);
    // Without DT_MODIFYSTRING the caller's string stays whole, so the recorded run text is
    // compared only when the shortened form is handed back.
    if (c.format & DT_MODIFYSTRING) {
      EXPECT_EQ(texts[0].text, c.shown);
    }
  }
}

TEST(FixedCanvas, DrawTextCalcRectMeasuresOnlyAndVerticalPlacing) {
  using namespace Platform;
  TFixedCanvas canvas;
  std::u16string text = u"abcd";
  TRect r{5, 5, 500, 500};
  EXPECT_EQ(canvas.DrawText(text, r, DT_CALCRECT), 16);
  // DT_CALCRECT only measures. Four units make 40 wide and one line is 16 high, so from the corner
  // at 5,5 the right edge becomes 45 and the bottom 21, and no op is recorded.
  EXPECT_EQ(r, (TRect{5, 5, 45, 21}));
  EXPECT_TRUE(canvas.ops.empty());
  TRect cell{0, 0, 100, 40};
  canvas.DrawText(text, cell, DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_RTLREADING);
  canvas.DrawText(text, cell, DT_BOTTOM | DT_SINGLELINE);
  const auto texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 2u);
  // In a 40-high cell, a 16-high line is centred at (40-16)/2 = 12 and placed at the bottom at
  // 40-16 = 24.
  EXPECT_EQ(texts[0].top, 12);
  EXPECT_FALSE(texts[0].clipped);
  EXPECT_TRUE(texts[0].rtl_reading);
  EXPECT_EQ(texts[1].top, 24);
  canvas.refuse_measuring = true;
  // A canvas that cannot measure draws nothing and returns 0.
  EXPECT_EQ(canvas.DrawText(text, cell, 0), 0);
}

}  // namespace
