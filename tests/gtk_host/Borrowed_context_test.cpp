// The canvas a window's drawing callback makes over the context it is
// handed: it draws through the context's transformation and clip, adds no
// background, and gives the context back unchanged and still usable.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/Cairo_canvas.h"

// For the whole test program: what system libraries keep for the process
// (fontconfig's caches, the cloud-providers list of GTK's file chooser).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libcloudproviders.so\n";
}
// Whole stacks at each allocation: GLib's allocator hides from the quick
// unwinder which library a block came from.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

namespace {

using Platform::TCairoCanvas;
using Platform::TRect;

struct Surface {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30);
  cairo_t* cr = cairo_create(surface);
  Surface() {
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
  }
  ~Surface() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  // 0x00RRGGBB as cairo stores it.
  uint32_t Pixel(int x, int y) {
    cairo_surface_flush(surface);
    const unsigned char* row = cairo_image_surface_get_data(surface) +
                               static_cast<size_t>(y) * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  }
};

TEST(BorrowedContext, DrawsThroughTheTransformAndClipAndRestoresThem) {
  Surface s;
  // A window that scales by 2 undoes it, then offsets: canvas pixels land
  // on surface pixels one for one.
  cairo_scale(s.cr, 2, 2);
  cairo_rectangle(s.cr, 0, 0, 15, 15);
  cairo_clip(s.cr);
  cairo_matrix_t before;
  cairo_get_matrix(s.cr, &before);
  cairo_scale(s.cr, 0.5, 0.5);
  cairo_translate(s.cr, 10, 5);
  cairo_matrix_t handed;
  cairo_get_matrix(s.cr, &handed);
  {
    auto canvas = TCairoCanvas::CreateOnContext(s.cr, 30, 20);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Width(), 30);
    EXPECT_EQ(canvas->Height(), 20);
    EXPECT_EQ(s.Pixel(10, 5), 0x808080u);  // no background painted
    canvas->SetBrushColor(0x0000FF);       // red, as 0x00BBGGRR
    canvas->FillRect(TRect{0, 0, 4, 3});
    canvas->FillRect(TRect{15, 0, 30, 20});  // across the clip at x = 30
    EXPECT_GT(canvas->TextWidth(u"M"), 0);
    EXPECT_FALSE(canvas->SaveToPng(u"/nonexistent/x.png"));
    Platform::TBitmap copy;
    EXPECT_FALSE(canvas->CopyToBitmap(TRect{0, 0, 4, 4}, copy));
  }
  EXPECT_EQ(s.Pixel(10, 5), 0xFF0000u);
  EXPECT_EQ(s.Pixel(13, 7), 0xFF0000u);
  EXPECT_EQ(s.Pixel(14, 7), 0x808080u);
  EXPECT_EQ(s.Pixel(13, 8), 0x808080u);
  EXPECT_EQ(s.Pixel(9, 5), 0x808080u);
  EXPECT_EQ(s.Pixel(25, 5), 0xFF0000u);
  EXPECT_EQ(s.Pixel(29, 24), 0xFF0000u);
  EXPECT_EQ(s.Pixel(30, 5), 0x808080u);

  cairo_matrix_t after;
  cairo_get_matrix(s.cr, &after);
  EXPECT_EQ(after.xx, handed.xx);
  EXPECT_EQ(after.x0, handed.x0);
  EXPECT_EQ(after.y0, handed.y0);
  EXPECT_EQ(cairo_status(s.cr), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_surface_status(s.surface), CAIRO_STATUS_SUCCESS);
  // The surface was not finished: the owner still draws on it.
  cairo_identity_matrix(s.cr);
  cairo_reset_clip(s.cr);
  cairo_set_source_rgb(s.cr, 0, 0, 1);
  cairo_rectangle(s.cr, 0, 0, 1, 1);
  cairo_fill(s.cr);
  EXPECT_EQ(s.Pixel(0, 0), 0x0000FFu);
}

TEST(BorrowedContext, FinishLeavesTheSurfaceToItsOwner) {
  Surface s;
  auto canvas = TCairoCanvas::CreateOnContext(s.cr, 40, 30);
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->Finish());
  canvas->SetBrushColor(0x000000);
  canvas->FillRect(TRect{0, 0, 40, 30});  // after Finish: nothing
  canvas.reset();
  EXPECT_EQ(s.Pixel(5, 5), 0x808080u);
  EXPECT_EQ(cairo_surface_status(s.surface), CAIRO_STATUS_SUCCESS);
}

TEST(BorrowedContext, RefusesWhatItCannotDrawOn) {
  Surface s;
  EXPECT_EQ(TCairoCanvas::CreateOnContext(nullptr, 10, 10), nullptr);
  EXPECT_EQ(TCairoCanvas::CreateOnContext(s.cr, 0, 10), nullptr);
  EXPECT_EQ(TCairoCanvas::CreateOnContext(s.cr, 10, -1), nullptr);
  cairo_t* broken = cairo_create(nullptr);  // an error context
  EXPECT_EQ(TCairoCanvas::CreateOnContext(broken, 10, 10), nullptr);
  cairo_destroy(broken);
}

}  // namespace
