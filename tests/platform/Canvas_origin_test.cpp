/*
 * Tests how a canvas shifts drawing by a moved origin, narrows it by an intersected clip and
 * brings both back on Restore. The fixed canvas records each drawing call as an op in device
 * coordinates, so the first three tests read those ops directly. The last test paints a real Cairo
 * image and reads its pixels to see the clip take effect there too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Cairo_canvas.h"
#include "platform/Fixed_canvas.h"

namespace {

using Platform::TCanvasOp;
using Platform::TFixedCanvas;
using Platform::TPoint;
using Platform::TRect;

TEST(CanvasOrigin, DrawingLandsShiftedByTheOrigin) {
  TFixedCanvas canvas;
  canvas.MoveOrigin(100, 50);
  canvas.SetBrushColor(0x112233);
  canvas.FillRect(TRect{0, 0, 10, 10});
  canvas.ExtTextOut(5, 6, 0, nullptr, u"ab");
  canvas.Line(0, 0, 3, 4);
  canvas.Rectangle(TRect{1, 1, 4, 4});
  canvas.Polygon({TPoint{0, 0}, TPoint{2, 0}, TPoint{1, 2}});
  ASSERT_EQ(canvas.ops.size(), 5u);
  // Every recorded coordinate is the logical one plus the origin: the fill {0,0,10,10} lands at
  // {100,50,110,60}, the text at 5,6 lands at 105,56, and the triangle's point 1,2 lands at
  // 101,52.
  EXPECT_EQ(canvas.ops[0].rect, (TRect{100, 50, 110, 60}));
  EXPECT_EQ(canvas.ops[1].run.left, 105);
  EXPECT_EQ(canvas.ops[1].run.top, 56);
  EXPECT_FALSE(canvas.ops[1].run.clipped);
  EXPECT_EQ(canvas.ops[2].rect, (TRect{100, 50, 103, 54}));
  EXPECT_EQ(canvas.ops[3].shape.rect, (TRect{101, 51, 104, 54}));
  EXPECT_EQ(canvas.ops[4].shape.points[2], (TPoint{101, 52}));
  EXPECT_EQ(canvas.Origin(), (TPoint{100, 50}));
}

TEST(CanvasOrigin, ClipCutsFillsAndTextAndTravelsWithShapes) {
  TFixedCanvas canvas;
  canvas.MoveOrigin(10, 10);
  canvas.IntersectClip(TRect{0, 0, 20, 20});  // device 10..30
  EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 20, 20}));
  canvas.SetBrushColor(0x0000FF);
  canvas.FillRect(TRect{-5, 15, 50, 40});  // cut to 10..30 x 25..30
  canvas.FillRect(TRect{40, 40, 50, 50});  // wholly outside: nothing
  const TRect text_clip{5, 5, 100, 100};
  canvas.ExtTextOut(5, 5, Platform::ETO_CLIPPED, &text_clip, u"x");
  canvas.ExtTextOut(0, 0, 0, nullptr, u"y");  // unclipped call still takes the clip
  canvas.Line(0, 0, 50, 50);
  ASSERT_EQ(canvas.ops.size(), 4u);
  // The first fill becomes device {5,25,60,50}, and cutting it by the device clip {10,10,30,30}
  // gives {10,25,30,30}. The fill lying wholly outside left no op, so four ops remain.
  EXPECT_EQ(canvas.ops[0].rect, (TRect{10, 25, 30, 30}));
  // The text's own clip {5,5,100,100} becomes {15,15,110,110} on the device and is then narrowed
  // to the canvas clip.
  EXPECT_EQ(canvas.ops[1].run.clip, (TRect{15, 15, 30, 30}));
  EXPECT_TRUE(canvas.ops[2].run.clipped);
  EXPECT_EQ(canvas.ops[2].run.clip, (TRect{10, 10, 30, 30}));
  EXPECT_TRUE(canvas.ops[3].clipped);
  EXPECT_EQ(canvas.ops[3].clip, (TRect{10, 10, 30, 30}));
  // A narrower clip inside only narrows.
  canvas.IntersectClip(TRect{-100, 5, 100, 8});
  // ClipRect reports in logical coordinates: {-100,5,100,8} meets the current {0,0,20,20} at
  // {0,5,20,8}.
  EXPECT_EQ(canvas.ClipRect(), (TRect{0, 5, 20, 8}));
}

TEST(CanvasOrigin, RestoreBringsBackOriginClipAndDrawingState) {
  TFixedCanvas canvas;
  canvas.SetBrushColor(0x010203);
  canvas.SetPenColor(0x040506);
  // Save returns the depth after saving, 1 here and 2 below.
  EXPECT_EQ(canvas.Save(), 1);
  canvas.MoveOrigin(7, 8);
  canvas.IntersectClip(TRect{0, 0, 5, 5});
  canvas.SetBrushColor(0xFFFFFF);
  canvas.SetPenColor(0);
  canvas.SetFontHeight(40);
  EXPECT_EQ(canvas.Save(), 2);
  canvas.MoveOrigin(1, 1);
  canvas.Restore();
  EXPECT_EQ(canvas.Origin(), (TPoint{7, 8}));
  canvas.Restore();
  EXPECT_EQ(canvas.Origin(), (TPoint{0, 0}));
  EXPECT_FALSE(canvas.HasClip());
  EXPECT_EQ(canvas.BrushColor(), 0x010203);
  EXPECT_EQ(canvas.PenColor(), 0x040506);
  // The font height set to 40 after the first Save is undone too, back to the 13 of a new canvas.
  EXPECT_EQ(canvas.Font().Height, 13);
  canvas.Restore();  // nothing left to restore: no change
  EXPECT_EQ(canvas.SaveDepth(), 0);
  canvas.Line(0, 0, 1, 1);
  // With no clip left, drawing is recorded as unclipped again.
  EXPECT_FALSE(canvas.ops.back().clipped);
}

TEST(CanvasOrigin, CairoCanvasPaintsOnlyInsideTheClip) {
  auto canvas = Platform::TCairoCanvas::CreateImage(40, 40);
  ASSERT_NE(canvas, nullptr);
  canvas->Save();
  canvas->MoveOrigin(10, 10);
  canvas->IntersectClip(TRect{0, 0, 10, 10});
  canvas->SetBrushColor(0x0000FF);
  canvas->SetPenColor(0x0000FF);
  // With origin 10,10 and clip {0,0,10,10}, only device pixels 10 to 20 on each axis can take
  // paint, so the oversized fill and outline land only there.
  canvas->FillRect(TRect{-10, -10, 30, 30});
  canvas->Rectangle(TRect{-10, -10, 30, 30});  // the device clips shapes itself
  canvas->Restore();
  Platform::TBitmap pixels;
  ASSERT_TRUE(canvas->CopyToBitmap(TRect{0, 0, 40, 40}, pixels));
  EXPECT_EQ(pixels.Pixel(15, 15) & 0xFFFFFF, 0xFF0000u);  // red, stored 0xAARRGGBB
  // Pixels at 5,5 and 25,15 lie outside the clip and keep the white of the fresh surface.
  EXPECT_EQ(pixels.Pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(pixels.Pixel(25, 15) & 0xFFFFFF, 0xFFFFFFu);
  // After Restore the whole surface takes paint again.
  canvas->SetBrushColor(0x00FF00);
  canvas->FillRect(TRect{30, 30, 40, 40});
  ASSERT_TRUE(canvas->CopyToBitmap(TRect{0, 0, 40, 40}, pixels));
  EXPECT_EQ(pixels.Pixel(35, 35) & 0xFFFFFF, 0x00FF00u);
}

}  // namespace
