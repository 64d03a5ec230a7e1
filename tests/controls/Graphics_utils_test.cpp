/*
 * Builds icon files byte by byte and checks how Graphics_utils reads them, along with its drawing
 * and font helpers. Dib writes a 40-byte header, a palette, colour rows from the bottom up padded
 * to four bytes, and an optional AND mask. Ico writes a 6-byte header and one 16-byte entry per
 * image, with offsets counted from the start of the file, and Png renders a patterned square.
 * Drawing calls go to a TFixedCanvas, which records each operation so tests compare shapes,
 * rectangles and colours rather than pixels.
 */
#include "controls/Graphics_utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "../support/Temp_folder.h"
#include "platform/Fixed_canvas.h"
#include "platform/Number_conversions.h"
#include "platform/Rich_edit.h"

// Fontconfig keeps its configuration for the life of the process; leak
// checkers are told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace Graphics_utils {
namespace {

using Platform::TCanvasOp;
using Platform::TFixedCanvas;
using Platform::TShape;

// Icon files built here: DIB images (colour rows and AND mask bottom-up,
// rows padded to four bytes) and PNG images, behind a directory.

template <typename T>
void Put(std::string& out, T value) {
  // Writes the value's bytes in host order. Icon files are little-endian, so the built files are
  // correct only on a little-endian host.
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// value(x, y): a palette index for 1, 4 and 8 bits, else 0xAARRGGBB.
std::string Dib(int w, int h, int bits, const std::vector<uint32_t>& palette,
                const std::function<uint32_t(int, int)>& value,
                const std::function<bool(int, int)>& transparent, bool with_mask = true) {
  std::string out;
  // Header size 40, then the width, then twice the height, since an icon's DIB height counts the
  // colour rows and the mask rows together.
  for (uint32_t v : std::initializer_list<uint32_t>{40, uint32_t(w), uint32_t(2 * h)}) Put(out, v);
  Put<uint16_t>(out, 1);
  Put<uint16_t>(out, uint16_t(bits));
  // The six remaining header fields are zero except the fifth, the count of palette colours used.
  for (int i = 0; i < 6; ++i) Put<uint32_t>(out, i == 4 ? uint32_t(palette.size()) : 0);
  // Each palette entry keeps its top byte, the reserved one, at zero.
  for (uint32_t c : palette) Put(out, c & 0x00FFFFFF);
  // Rows round up to whole 32-bit words: 20 pixels at 8 bits give (160 + 31) / 32 * 4 = 20 bytes,
  // and 40 pixels at 1 bit give 8.
  const int stride = (w * bits + 31) / 32 * 4;
  // Rows are written from the bottom up, as DIBs store them.
  for (int y = h - 1; y >= 0; --y) {
    std::string row(stride, '\0');
    for (int x = 0; x < w; ++x) {
      const uint32_t v = value(x, y);
      if (bits == 32) {
        // A little-endian 0xAARRGGBB is stored as blue, green, red, alpha; at 24 bits the first
        // three bytes are kept and alpha is dropped.
        std::memcpy(&row[x * 4], &v, 4);
      } else if (bits == 24) {
        std::memcpy(&row[x * 3], &v, 3);
      } else {
        // Packed indices fill each byte from its high bits. At 4 bits, x = 0 shifts by 4 into the
        // high nibble and x = 1 shifts by 0 into the low nibble.
        const int bit = x * bits;
        row[bit / 8] = char(uint8_t(row[bit / 8]) | (v << (8 - bits - bit % 8)));
      }
    }
    out += row;
  }
  if (!with_mask) return out;
  // The mask uses one bit per pixel, also padded to words, so 20 pixels take 4 bytes; a set bit
  // marks a transparent pixel.
  const int mask_stride = (w + 31) / 32 * 4;
  for (int y = h - 1; y >= 0; --y) {
    std::string row(mask_stride, '\0');
    for (int x = 0; x < w; ++x) {
      if (transparent(x, y)) row[x / 8] = char(uint8_t(row[x / 8]) | (0x80 >> (x % 8)));
    }
    out += row;
  }
  return out;
}

// One image of the directory: its side, its bit count and its encoded bytes.
struct TImage {
  int side;
  uint16_t bitcount;
  std::string data;
};

// type and count can be overridden to build a cursor file, or a directory that claims more entries
// than it has. Offsets start after the header and all entries, and the images follow in entry
// order.
std::string Ico(const std::vector<TImage>& images, uint16_t type = 1, int count = -1) {
  std::string out;
  Put<uint16_t>(out, 0);
  Put<uint16_t>(out, type);
  Put<uint16_t>(out, uint16_t(count < 0 ? images.size() : count));
  uint32_t offset = uint32_t(6 + 16 * images.size());
  for (const TImage& image : images) {
    // A side of 256 is written as 0, since the byte cannot hold 256. Colour count and reserved are
    // 0, and planes is 1.
    TIconDirEntry e{uint8_t(image.side == 256 ? 0 : image.side),
                    uint8_t(image.side == 256 ? 0 : image.side),
                    0,
                    0,
                    1,
                    image.bitcount,
                    uint32_t(image.data.size()),
                    offset};
    Put(out, e);
    offset += uint32_t(image.data.size());
  }
  for (const TImage& image : images) out += image.data;
  return out;
}

// Opaque, with red from x, green from y and a fixed blue: Pattern(3, 5) = 0xFF0F1940.
uint32_t Pattern(int x, int y) {
  return 0xFF000000 | uint32_t(x * 5 & 0xFF) << 16 | uint32_t(y * 5 & 0xFF) << 8 | 0x40;
}

// The diagonal is 0, fully transparent. The pattern repeats every 32 pixels, so pixel (255, 0)
// equals Pattern(31, 0).
std::string Png(int side) {
  TBitmap b(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) b.SetPixel(x, y, x == y ? 0 : Pattern(x % 32, y % 32));
  return b.SaveToPng();
}

const std::vector<uint32_t> kPalette = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000};

TEST(IconFiles, EveryKindOfImageDecodes) {
  auto diagonal = [](int x, int y) { return x == y; };
  auto none = [](int, int) { return false; };
  // One entry of each kind, in this order. First a 16-pixel PNG, then a 32-bit DIB whose left half
  // is half transparent, then a 256-pixel PNG. Then 24-, 8-, 4- and 1-bit DIBs, each masked on the
  // diagonal or not at all, and last a 32-bit DIB with no mask.
  const std::string ico = Ico({
      {16, 32, Png(16)},
      {32, 32,
       Dib(
           32, 32, 32, {},
           [](int x, int y) {
             return (x < 16 ? 0x80000000 : 0xFF000000) | (Pattern(x, y) & 0xFFFFFF);
           },
           none)},
      {256, 32, Png(256)},
      {16, 24, Dib(16, 16, 24, {}, Pattern, diagonal)},
      {20, 8,
       Dib(
           20, 20, 8, kPalette, [](int x, int) { return uint32_t(x % 4); }, diagonal)},
      {24, 4,
       Dib(
           24, 24, 4, kPalette, [](int, int y) { return uint32_t(y % 4); }, none)},
      {40, 1,
       Dib(
           40, 40, 1, {0x000000, 0xFFFFFF}, [](int x, int) { return uint32_t(x % 2); }, diagonal)},
      {48, 32, Dib(48, 48, 32, {}, Pattern, none, false)},  // no mask: its alpha rules
  });
  std::vector<TIconDirEntry> entries = IconDirectory(ico);
  ASSERT_EQ(entries.size(), 8u);
  // Paletted cases choose colours by index. Entry 4 uses x % 4, so x = 1 is blue, made opaque, and
  // entry 5 uses y % 4. Entry 6 alternates black and white by column, and masked pixels come back
  // as 0.
  struct Case {
    int entry, x, y;
    uint32_t pixel;
  } cases[] = {
      {0, 3, 5, Pattern(3, 5)},
      {0, 4, 4, 0},
      {1, 3, 5, 0x80000000 | (Pattern(3, 5) & 0xFFFFFF)},
      {1, 20, 5, Pattern(20, 5)},
      {2, 255, 0, Pattern(31, 0)},
      {3, 3, 5, Pattern(3, 5)},
      {3, 6, 6, 0},
      {4, 1, 0, 0xFF0000FF},  // palettes hold 0x00RRGGBB
      {4, 2, 2, 0},
      {5, 0, 2, 0xFF00FF00},
      {5, 0, 3, 0xFFFF0000},
      {6, 1, 0, 0xFFFFFFFF},
      {6, 0, 1, 0xFF000000},
      {6, 39, 39, 0},
      {7, 47, 0, Pattern(47, 0)},
  };
  for (const Case& c : cases) {
    TBitmap image;
    ASSERT_TRUE(DecodeIconImage(ico, entries[c.entry], image)) << c.entry;
    // A width byte of 0 stands for 256.
    const int side = entries[c.entry].w == 0 ? 256 : entries[c.entry].w;
    EXPECT_EQ(image.Width(), side);
    EXPECT_EQ(image.Height(), side);
    EXPECT_EQ(image.Pixel(c.x, c.y), c.pixel) << c.entry << " at " << c.x << "," << c.y;
  }
  TBitmap best;
  ASSERT_TRUE(IconImageOfSize(ico, 16, best));  // the 32-bit PNG before the 24-bit DIB
  EXPECT_EQ(best.Pixel(4, 4), 0u);
  // No entry has a side of 64, so nothing is found.
  EXPECT_FALSE(IconImageOfSize(ico, 64, best));
}

TEST(IconFiles, SizesAndDistrust) {
  vt7_test::TempFolder folder;
  auto none = [](int, int) { return false; };
  const std::string good = Ico({{16, 32, Png(16)},
                                {32, 32, Png(32)},
                                {256, 32, Png(256)},
                                {16, 24, Dib(16, 16, 24, {}, Pattern, none)}});
  const std::vector<int32_t> sizes = {16, 32, 48, 256};
  // A missing file yields no sizes. Otherwise only sizes from the list that the file holds at the
  // requested bit count are returned, so 48 never appears and at 24 bits only 16 does.
  EXPECT_EQ(IconsizesInAnIconfile(folder.Path16("none.ico"), 32, sizes), std::vector<int32_t>{});
  folder.Write("good.ico", good);
  EXPECT_EQ(IconsizesInAnIconfile(folder.Path16("good.ico"), 32, sizes),
            (std::vector<int32_t>{16, 32, 256}));
  EXPECT_EQ(IconsizesInAnIconfile(folder.Path16("good.ico"), 24, sizes), std::vector<int32_t>{16});
  // 256 matches only a width byte of 0.
  EXPECT_EQ(IconsizesInAnIconfile(folder.Path16("good.ico"), 32, {256}), std::vector<int32_t>{256});
  // Type 2 (cursors) is not read; a count beyond the end stops at the end.
  folder.Write("cursor.ico", Ico({{16, 32, Png(16)}}, 2));
  EXPECT_EQ(IconsizesInAnIconfile(folder.Path16("cursor.ico"), 32, sizes), std::vector<int32_t>{});
  const std::string overcounted = Ico({{16, 32, Png(16)}}, 1, 5000);
  folder.Write("overcounted.ico", overcounted);
  EXPECT_EQ(IconsizesInAnIconfile(folder.Path16("overcounted.ico"), 32, sizes),
            std::vector<int32_t>{16});
  // The directory holds as many entries as there are whole 16-byte blocks after the header, not
  // the 5000 the header claims.
  EXPECT_EQ(IconDirectory(overcounted).size(), (overcounted.size() - 6) / 16);
  // Entries pointing outside the file, or at an image of another size.
  std::string bad = good;
  // Each entry's byte count is at offset 8 within the entry and its image offset at 12.
  auto entry_at = [&](int i) { return 6 + 16 * i; };
  const uint32_t far = 0xFFFFFFF0, huge = 0x7FFFFFFF;
  std::memcpy(&bad[entry_at(0) + 12], &far, 4);
  std::memcpy(&bad[entry_at(1) + 8], &huge, 4);
  bad[entry_at(3)] = 20;  // says 20 pixels, holds 16
  const auto entries = IconDirectory(bad);
  TBitmap image;
  for (int i : {0, 1, 3}) EXPECT_FALSE(DecodeIconImage(bad, entries[i], image)) << i;
  // Entry 2 is untouched and still decodes, so damage to one entry does not spoil the others.
  EXPECT_TRUE(DecodeIconImage(bad, entries[2], image));
  EXPECT_TRUE(IconDirectory("").empty());
  // Four bytes are shorter than the 6-byte header.
  EXPECT_TRUE(IconDirectory(std::string("\0\0\1\0", 4)).empty());
  EXPECT_TRUE(DimensionIsInArrayOfValidIconSizes(32, sizes));
  EXPECT_FALSE(DimensionIsInArrayOfValidIconSizes(20, sizes));
}

TEST(IconFiles, ImageListsFromIconFiles) {
  vt7_test::TempFolder folder;
  folder.Write("a.ico", Ico({{16, 32, Png(16)}, {32, 32, Png(32)}}));
  folder.Write("b.ico", Ico({{32, 32, Png(32)}}));
  const std::vector<T2StringAndIntArray> icons = {
      {folder.Path16("a.ico"), u"a", {16, 32}},
      {folder.Path16("missing.ico"), u"missing", {16, 32}},
      {folder.Path16("b.ico"), u"b", {16}},  // says 16, holds none
      {folder.Path16("b.ico"), u"b again", {32}},
  };
  // Returns the indexes of the icons that went into the list. At 32 these are a.ico and the second
  // b.ico entry; the missing file and the entry that lists only 16 are skipped. At 16 only a.ico
  // has a matching image, and at 48 none does, in which case no file is written.
  EXPECT_EQ(SaveImageListFromListOfIconFiles(icons, 32, folder.Path16("32.res")),
            (std::vector<int32_t>{0, 3}));
  Platform::TImageList list(32, 32);
  ASSERT_TRUE(list.LoadFromResFile(folder.Path16("32.res")));
  EXPECT_EQ(list.Count(), 2);
  // Image 1 comes from b.ico, the second icon saved.
  EXPECT_EQ(list.Image(1).Pixel(3, 5), Pattern(3, 5));
  EXPECT_EQ(SaveImageListFromListOfIconFiles(icons, 16, folder.Path16("16.res")),
            (std::vector<int32_t>{0}));
  EXPECT_EQ(SaveImageListFromListOfIconFiles(icons, 48, folder.Path16("48.res")),
            std::vector<int32_t>{});
  EXPECT_FALSE(folder.Exists("48.res"));
}

TEST(GraphicsUtils, GradientBands) {
  TFixedCanvas canvas;
  // Three steps give four colours spaced a third apart. The bands start 3 pixels apart and each
  // overlaps the next by one pixel, so the last band is a single column. Pen and brush both carry
  // the band colour.
  MyDrawGradient(canvas, 0x000000, 0x0000FF, 3, {0, 0, 10, 5}, true);
  struct Band {
    Platform::TRect rect;
    TColor colour;
  } bands[] = {{{0, 0, 4, 5}, 0x000000},
               {{3, 0, 7, 5}, 0x000055},
               {{6, 0, 10, 5}, 0x0000AA},
               {{9, 0, 10, 5}, 0x0000FF}};
  ASSERT_EQ(canvas.ops.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(canvas.ops[i].kind, TCanvasOp::Kind::kShape);
    EXPECT_EQ(canvas.ops[i].shape.rect, bands[i].rect) << i;
    EXPECT_EQ(canvas.ops[i].shape.brush, bands[i].colour) << i;
    EXPECT_EQ(canvas.ops[i].shape.pen, bands[i].colour) << i;
  }
  // More steps than pixels: one band a pixel; vertical, with top and bottom swapped.
  canvas.ops.clear();
  // With four rows the steps drop to 3, so band 1 is 0xFF - 0x55 = 0xAA red.
  MyDrawGradient(canvas, 0xFF0000, 0x000000, 50, {0, 4, 3, 0}, false);
  ASSERT_EQ(canvas.ops.size(), 4u);
  EXPECT_EQ(canvas.ops[0].shape.rect, (Platform::TRect{0, 0, 3, 2}));
  EXPECT_EQ(canvas.ops[3].shape.rect, (Platform::TRect{0, 3, 3, 4}));
  EXPECT_EQ(canvas.ops[1].shape.brush, 0xAA0000);
  // One colour none: filled in the other; both none, or no height: nothing.
  canvas.ops.clear();
  // Left and right arrive swapped and are put in order before the single fill.
  MyDrawGradient(canvas, Platform::kNoColour, 0x123456, 3, {10, 0, 0, 5}, true);
  ASSERT_EQ(canvas.ops.size(), 1u);
  EXPECT_EQ(canvas.ops[0].shape.rect, (Platform::TRect{0, 0, 10, 5}));
  EXPECT_EQ(canvas.ops[0].shape.brush, 0x123456);
  canvas.ops.clear();
  MyDrawGradient(canvas, Platform::kNoColour, Platform::kNoColour, 3, {0, 0, 10, 5}, true);
  // Top equals bottom, so there is no height.
  MyDrawGradient(canvas, 0, 0xFF, 3, {0, 5, 10, 5}, true);
  EXPECT_TRUE(canvas.ops.empty());
}

TEST(GraphicsUtils, TrianglesPointsAndRectangles) {
  TFixedCanvas canvas;
  // The bool picks which side the apex is on. With true, the base stays on the point's row and the
  // apex is 5 below. With false, the base is 5 below and the apex is on the point. A width of 9
  // spans 4 on each side.
  DrawATriangle(canvas, 0x0000FF, {10, 10}, true, 9, 5);
  DrawATriangle(canvas, 0x00FF00, {10, 10}, false, 9, 5);
  ASSERT_EQ(canvas.ops.size(), 2u);
  EXPECT_EQ(canvas.ops[0].shape.kind, TShape::Kind::kPolygon);
  EXPECT_EQ(canvas.ops[0].shape.points, (std::vector<TPoint>{{6, 10}, {14, 10}, {10, 15}}));
  EXPECT_EQ(canvas.ops[0].shape.pen, 0x0000FF);
  EXPECT_EQ(canvas.ops[1].shape.points, (std::vector<TPoint>{{6, 15}, {14, 15}, {10, 10}}));

  // Index 0 sits below the centre and the positions then go right, up and left. An index wraps by
  // count, so 5 of 4 is 1, and a count of 0 or less gives the centre. The expected points are 12
  // apart sideways and 10 up or down for a radius of 10.
  struct Crown {
    int32_t index, count;
    TPoint at;
  } crowns[] = {{0, 4, {50, 60}}, {1, 4, {62, 50}}, {2, 4, {50, 40}}, {3, 4, {38, 50}},
                {5, 4, {62, 50}}, {1, 0, {50, 50}}, {1, -3, {50, 50}}};
  for (const Crown& c : crowns) {
    EXPECT_EQ(CrownPos(c.index, c.count, 10, {50, 50}), c.at) << c.index << "/" << c.count;
  }
  EXPECT_EQ(MapFontHeight(12), -42);
  EXPECT_EQ(MapFontSize(42), 11);
  EXPECT_EQ(MapFontSize(-42), -11);
  EXPECT_EQ(RectCentredOnPoint({10, 10}, 10, 5), (Platform::TRect{0, 5, 20, 15}));  // 10.5 -> 10
  EXPECT_EQ(RectCentredOnPoint({0, 0}, 30, 0), (Platform::TRect{-32, 0, 32, 0}));   // 31.5 -> 32
  EXPECT_EQ(ShrinkRect({0, 0, 10, 8}, 2), (Platform::TRect{2, 2, 8, 6}));

  canvas.ops.clear();
  TBitmap copied;
  // Width and height are added to the corner: 3 + 5 and 4 + 6.
  CopyARegionOfCanvasToABitmap(3, 4, 5, 6, copied, canvas);
  ASSERT_EQ(canvas.ops.size(), 1u);
  EXPECT_EQ(canvas.ops[0].kind, TCanvasOp::Kind::kCopy);
  EXPECT_EQ(canvas.ops[0].rect, (Platform::TRect{3, 4, 8, 10}));
  EXPECT_EQ(copied.Width(), 5);
  EXPECT_EQ(copied.Height(), 6);
  TBitmap big(20, 20);
  big.SetPixel(1, 1, 0xFF123456);
  // The whole 20-by-20 bitmap is drawn into the 4-by-3 rectangle and kept in the recorded
  // operation.
  CopyABitmapToARegionOfCanvas({5, 5, 9, 8}, big, canvas);
  ASSERT_EQ(canvas.ops.size(), 2u);
  EXPECT_EQ(canvas.ops[1].kind, TCanvasOp::Kind::kDraw);
  EXPECT_EQ(canvas.ops[1].rect, (Platform::TRect{5, 5, 9, 8}));
  EXPECT_EQ(canvas.ops[1].bitmap.Pixel(1, 1), 0xFF123456u);
}

TEST(GraphicsUtils, FontCoverageAndPictures) {
  TFixedCanvas canvas;
  canvas.SetFontName(u"DejaVu Sans");
  // The font must be installed. The list is strictly ascending, so it has no duplicates, and stays
  // within 16-bit code points. U+05D0 is expected in it and U+4E00 is not.
  const auto codes = CharNums16BitViewableInFont(canvas);
  ASSERT_GT(codes->Count(), 1000);
  EXPECT_GE(codes->IndexOf(0x05D0), 0);
  EXPECT_LT(codes->IndexOf(0x4E00), 0);
  for (int32_t i = 1; i < codes->Count(); ++i)
    ASSERT_LT(codes->GetAValue(i - 1), codes->GetAValue(i));
  EXPECT_LE(codes->GetAValue(codes->Count() - 1), 0xFFFFu);

  TBitmap bitmap(4, 3);
  bitmap.Fill(0, 0, 4, 3, 0xFF0000FF);
  // The result is an SVG that wraps the bitmap as a base64 PNG and keeps its size.
  const auto metafile = ConvertBitmapToWindowsMetafile(bitmap);
  EXPECT_EQ(metafile->Width, 4);
  EXPECT_EQ(metafile->Height, 3);
  EXPECT_NE(metafile->Svg.find("<svg"), std::string::npos);
  EXPECT_NE(metafile->Svg.find("image/png;base64"), std::string::npos);
  vt7_test::TempFolder folder;
  EXPECT_TRUE(ConvertBitmapToWindowsMetafileAndSave(bitmap, folder.Path16("b.svg")));
  EXPECT_NE(folder.Read("b.svg").find("width=\"4\" height=\"3\""), std::string::npos);
}

TEST(GraphicsUtils, CommandNameTable) {
  vt7_test::TempFolder folder;
  // Only cm_ names, in any case, between cm_VantrellTag and the end marker count. Names before one
  // colon share its value. Lines whose value is not a number, whose value is negative or that have
  // no colon are skipped, and so is cm_lost on the line after the colonless one.
  const std::string listing =
      "unit icons;\n"
      "  junk : 4\n"
      "   { Master_ImageListNumbers }\n"
      "cm_before : 5\n"
      "cm_VantrellTag : 0\n"
      "\n"
      "  cm_open , cm_Open2 : 1\n"
      "CM_save:  2  \n"
      "cm_bad : x\n"
      "cm_neg : -3\n"
      "other, cm_ok , notcm : 7\n"
      "cm_nocolon\n"
      "cm_lost : 8\n"
      "  // *** assumes this routine placed just after the table\n"
      "cm_after : 9\n";
  folder.Write("icons.pas", listing);
  auto names = [](const Platform::TStringList& list) {
    std::u16string s;
    for (int32_t i = 0; i < list.Count(); ++i) {
      s += list.Strings(i) + u"=" + Platform::IntToStr(list.ObjectAsInteger(i)) + u" ";
    }
    return s;
  };
  EXPECT_EQ(names(*ComputeMASTER_16_ConstsForIcons(folder.Path16("icons.pas"))),
            u"cm_VantrellTag=0 cm_open=1 cm_Open2=1 CM_save=2 cm_ok=7 ");
  // Without the end marker nothing is cut; without cm_VantrellTag all is read.
  folder.Write("open.pas", "{ Master_ImageListNumbers\ncm_a : 1\ncm_b : 2\n");
  EXPECT_EQ(names(*ComputeMASTER_16_ConstsForIcons(folder.Path16("open.pas"))), u"cm_a=1 cm_b=2 ");
  // The end marker on the first line leaves nothing.
  folder.Write("first.pas", "// *** assumes this routine placed just after\ncm_a : 1\n");
  EXPECT_EQ(ComputeMASTER_16_ConstsForIcons(folder.Path16("first.pas"))->Count(), 0);
  // A missing file gives an empty list rather than none.
  EXPECT_EQ(ComputeMASTER_16_ConstsForIcons(folder.Path16("none.pas"))->Count(), 0);
}

}  // namespace
}  // namespace Graphics_utils
