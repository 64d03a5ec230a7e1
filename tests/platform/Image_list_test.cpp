/*
 * Tests bitmaps and image lists: PNG encoding and the rejection of bad PNG input, saving an image
 * list as numbered PNG entries in an archive and loading it back, drawing images normally or
 * greyed onto a recording canvas and onto cairo, and shape drawing through the cairo canvas.
 * Pixels are 32-bit values with alpha in the top byte and 0 meaning fully transparent; OpaquePixel
 * turns a colour with red in its low byte, 0x0000FF, into the opaque pixel 0xFFFF0000, and
 * ColourOfPixel maps it back.
 */
#include "platform/Image_list.h"

#include <gtest/gtest.h>

#include "../support/Temp_folder.h"
#include "platform/Archive.h"
#include "platform/Cairo_canvas.h"
#include "platform/Fixed_canvas.h"

namespace Platform {
namespace {

// Every square has one transparent pixel at (0, 0), so tests can check how transparency survives
// saving, greying and compositing.
TBitmap Square(int32_t side, uint32_t argb) {
  TBitmap b(side, side);
  b.Fill(0, 0, side, side, argb);
  b.SetPixel(0, 0, 0);  // one transparent corner
  return b;
}

TEST(Bitmap, PngRoundTripAndDistrust) {
  TBitmap b(3, 2);
  b.SetPixel(0, 0, 0xFF102030);
  b.SetPixel(2, 1, 0x80FFFFFF);
  // Writing outside the bitmap is ignored, and reading outside returns 0, as checked after the
  // round trip.
  b.SetPixel(9, 9, 0xFFFFFFFF);  // outside: nothing
  TBitmap back;
  ASSERT_TRUE(back.LoadFromPng(b.SaveToPng()));
  EXPECT_EQ(back, b);
  EXPECT_EQ(back.Pixel(9, 9), 0u);
  const std::string png = b.SaveToPng();
  // Empty, truncated and junk inputs must each fail and leave the bitmap exactly as it was.
  for (const std::string& bad :
       {std::string(), png.substr(0, png.size() / 2), std::string("\x89PNG junk")}) {
    TBitmap kept = b;
    EXPECT_FALSE(kept.LoadFromPng(bad));
    EXPECT_EQ(kept, b);  // unchanged
  }
  TBitmap kept = b;
  // The second argument caps the accepted width: the 3-pixel-wide image is refused under a cap of
  // 2 and accepted at 3.
  EXPECT_FALSE(kept.LoadFromPng(png, 2));  // wider than the caller allows
  EXPECT_TRUE(kept.LoadFromPng(png, 3));
  // A bitmap with no pixels saves to an empty string.
  EXPECT_EQ(TBitmap().SaveToPng(), "");
  EXPECT_EQ(OpaquePixel(0x0000FF), 0xFFFF0000u);
  EXPECT_EQ(ColourOfPixel(0xFFFF0000), 0x0000FF);
}

TEST(ImageList, SavedListLoadsBackEqual) {
  vt7_test::TempFolder folder;
  TImageList list(16, 16);
  EXPECT_EQ(list.Add(Square(16, 0xFF0000FF)), 0);
  EXPECT_EQ(list.Add(Square(16, 0x8000FF00)), 1);
  // Add returns the new index, or -1 for an image whose size differs from the list's 16 x 16,
  // which leaves the count at 2.
  EXPECT_EQ(list.Add(Square(20, 0xFF000000)), -1);  // another size
  ASSERT_TRUE(list.SaveToResFile(folder.Path16("l.res")));
  TImageList back(16, 16);
  std::vector<std::u16string> problems;
  ASSERT_TRUE(back.LoadFromResFile(folder.Path16("l.res"), &problems));
  EXPECT_EQ(back, list);
  EXPECT_TRUE(problems.empty());
  TArchive archive(folder.Path16("l.res"));
  // Entries are named by a four-digit index, so the second image is stored as 0001.png, at archive
  // position 1.
  EXPECT_EQ(archive.IndexOf(u"0001.png"), 1);
}

TEST(ImageList, DamagedFilesKeepTheNumbering) {
  vt7_test::TempFolder folder;
  {
    TArchive archive;
    ASSERT_TRUE(archive.Create(folder.Path16("d.res")));
    archive.AddEntry(u"0000.png", Square(16, 0xFF0000FF).SaveToPng());
    // One problem is expected for each of the four irregular entries or gaps in this archive:
    // wrong size, not a PNG, 0003 missing, and the readme.
    archive.AddEntry(u"0001.png", Square(24, 0xFF0000FF).SaveToPng());  // wrong size
    archive.AddEntry(u"0002.png", "not a png");
    archive.AddEntry(u"0004.png", Square(16, 0xFF00FF00).SaveToPng());  // 0003 missing
    archive.AddEntry(u"readme.txt", "hello");
    ASSERT_TRUE(archive.Close());
  }
  TImageList list(16, 16);
  std::vector<std::u16string> problems;
  ASSERT_TRUE(list.LoadFromResFile(folder.Path16("d.res"), &problems));
  // The highest number, 0004, fixes the count at 5, so unusable slots keep the later images at
  // their own indices.
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list.Image(4).Pixel(5, 5), 0xFF00FF00u);
  for (int i : {1, 2, 3}) {
    EXPECT_TRUE(list.Image(i).Empty()) << i;
    TBitmap slot;
    // An unusable slot holds an empty image, yet GetBitmap still fills a transparent bitmap of the
    // list's size.
    ASSERT_TRUE(list.GetBitmap(i, slot));
    EXPECT_EQ(slot, TBitmap(16, 16));  // transparent
  }
  EXPECT_EQ(problems.size(), 4u);
  // Not an archive, or numbered past the limit: an empty list.
  folder.Write("junk.res", "PK junk");
  // A failed load also clears the list, leaving 0 images.
  EXPECT_FALSE(list.LoadFromResFile(folder.Path16("junk.res")));
  EXPECT_EQ(list.Count(), 0);
  {
    TArchive archive;
    ASSERT_TRUE(archive.Create(folder.Path16("far.res")));
    archive.AddEntry(u"99999.png", Square(16, 0xFF0000FF).SaveToPng());
    ASSERT_TRUE(archive.Close());
  }
  // A single entry numbered 99999 is past the limit, so the whole load fails instead of creating
  // that many slots.
  EXPECT_FALSE(list.LoadFromResFile(folder.Path16("far.res")));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.LoadFromResFile(folder.Path16("none.res")));
}

TEST(ImageList, DrawsNormalOrGreyed) {
  TImageList list(4, 4);
  list.Add(Square(4, 0xFF0000FF));
  TFixedCanvas canvas;
  // Without the last argument an image is drawn normally, with false it is greyed, and index 7
  // draws nothing, so only 2 operations are recorded.
  list.Draw(canvas, 10, 20, 0);
  list.Draw(canvas, 10, 20, 0, false);
  list.Draw(canvas, 10, 20, 7);  // no such image
  ASSERT_EQ(canvas.ops.size(), 2u);
  EXPECT_EQ(canvas.ops[0].rect, (TRect{10, 20, 14, 24}));
  EXPECT_EQ(canvas.ops[0].bitmap.Pixel(1, 1), 0xFF0000FFu);
  // Half alpha here is 0xFF halved and rounded down to 0x7F.
  EXPECT_EQ(canvas.ops[1].bitmap.Pixel(1, 1), 0x7F1D1D1Du);  // luminance of blue, half alpha
  // The transparent corner stays 0 after greying.
  EXPECT_EQ(canvas.ops[1].bitmap.Pixel(0, 0), 0u);
  // Through cairo: the bitmap is composed by its alpha over white.
  auto image = TCairoCanvas::CreateImage(20, 10);
  ASSERT_NE(image, nullptr);
  // Drawn at (2, 3), so canvas pixel (3, 4) is image pixel (1, 1), and canvas pixel (2, 3) is the
  // image's transparent corner.
  list.Draw(*image, 2, 3, 0);
  TBitmap copy;
  ASSERT_TRUE(image->CopyToBitmap({0, 0, 20, 10}, copy));
  EXPECT_EQ(copy.Pixel(3, 4), 0xFF0000FFu);
  EXPECT_EQ(copy.Pixel(2, 3), 0xFFFFFFFFu);  // the transparent corner
  EXPECT_EQ(copy.Pixel(0, 0), 0xFFFFFFFFu);
}

TEST(Canvas, ShapesThroughCairo) {
  auto image = TCairoCanvas::CreateImage(40, 30);
  ASSERT_NE(image, nullptr);
  image->SetPenColor(0x0000FF);
  image->SetBrushColor(0x00FF00);
  image->Rectangle({2, 2, 12, 10});
  image->SetBrushColor(0xFF0000);
  image->FrameRect({20, 2, 30, 10});
  image->Polygon({{2, 15}, {12, 15}, {7, 25}});
  image->Ellipse({20, 15, 36, 29});
  TBitmap copy;
  ASSERT_TRUE(image->CopyToBitmap({0, 0, 40, 30}, copy));
  EXPECT_EQ(copy.Pixel(2, 2), OpaquePixel(0x0000FF));   // the pen's outline
  // The rectangle covers x 2 to 11 and y 2 to 10 exclusive of its right and bottom, so (11, 9) is
  // outline and (12, 10) is untouched background.
  EXPECT_EQ(copy.Pixel(11, 9), OpaquePixel(0x0000FF));  // right and bottom inside
  EXPECT_EQ(copy.Pixel(12, 10), 0xFFFFFFFFu);
  EXPECT_EQ(copy.Pixel(6, 6), OpaquePixel(0x00FF00));    // the brush inside
  EXPECT_EQ(copy.Pixel(20, 5), OpaquePixel(0xFF0000));   // a frame in the brush colour
  EXPECT_EQ(copy.Pixel(25, 6), 0xFFFFFFFFu);             // with nothing inside
  // The brush was set to 0xFF0000 before the polygon and ellipse, so they fill with it.
  EXPECT_EQ(copy.Pixel(7, 18), OpaquePixel(0xFF0000));   // inside the triangle
  EXPECT_EQ(copy.Pixel(28, 22), OpaquePixel(0xFF0000));  // inside the ellipse
  EXPECT_EQ(copy.Pixel(20, 15), 0xFFFFFFFFu);            // outside its curve
  // A region partly off the canvas: the rest stays transparent.
  ASSERT_TRUE(image->CopyToBitmap({38, 25, 48, 35}, copy));
  EXPECT_EQ(copy.Width(), 10);
  EXPECT_EQ(copy.Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(copy.Pixel(9, 9), 0u);
  // A rectangle of zero width is refused.
  EXPECT_FALSE(image->CopyToBitmap({5, 5, 5, 9}, copy));
  auto svg = TCairoCanvas::CreateSvgInMemory(10, 10);
  // An SVG surface has no pixels to copy, so the copy fails.
  EXPECT_FALSE(svg->CopyToBitmap({0, 0, 5, 5}, copy));
}

}  // namespace
}  // namespace Platform
