// Small drawing utilities of the styled controls: icon files (their sizes,
// their images, image lists built from them), sort triangles, gradients,
// font size mapping, bitmaps as vector pictures, rectangle helpers,
// positions on a circle, the characters a font shows, and the maintenance
// routine that reads the table of command names and icon numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "containers/Useful_classes_holders.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Icon_files.h"
#include "platform/Image_list.h"
#include "platform/String_lists.h"

namespace Graphics_utils {

using Platform::TBitmap;
using Platform::TCanvas;
using Platform::TColor;
using Platform::TPoint;
using Platform::TRect;

// Icon files (their reading is Platform's, see Icon_files.h).

using Platform::DecodeIconImage;
using Platform::IconDirectory;
using Platform::IconImageOfSize;
using Platform::TIconDirEntry;

// For each entry of the file with that bit count, the first of sizes that
// matches it: 256 an entry whose width byte is 0, any other size an entry
// of that width. Empty when the file is missing or not an icon file.
std::vector<int32_t> IconsizesInAnIconfile(const std::u16string& FileName, int32_t BitCount,
                                           const std::vector<int32_t>& Sizes);
bool DimensionIsInArrayOfValidIconSizes(int32_t Size, const std::vector<int32_t>& Sizes);

struct T2StringAndIntArray {
  std::u16string icon_fname;
  std::u16string description;
  std::vector<int32_t> valid_icon_sizes;
};
// Builds the list "ImageList<Size>" of Size x Size images from each icon
// file that exists, lists Size among its valid sizes and yields an image of
// that size; the positions in Icons that went in. Saved to FileName (as
// TImageList's stored form) when any did; nothing is written otherwise.
std::vector<int32_t> SaveImageListFromListOfIconFiles(const std::vector<T2StringAndIntArray>& Icons,
                                                      int32_t Size, const std::u16string& FileName);

// The character codes (up to U+FFFF) the canvas font covers, ascending; a new
// list the caller owns, empty when the system reports no ranges.
std::unique_ptr<Useful_classes::TCardinalList> CharNums16BitViewableInFont(const TCanvas& Canvas);

// Drawing.

// A filled triangle of Width (halved, rounded down, each side) and Height
// hanging from Point (PointingDown) or standing on it; the pen takes Colour.
void DrawATriangle(TCanvas& Canvas, TColor Colour, TPoint Point, bool PointingDown, int32_t Width,
                   int32_t Height);
// Bands from FromColour to ToColour across Rect (left to right when
// Horizontal, else top to bottom): Steps + 1 bands, at most one a pixel.
// One colour fills it when the other is kNoColour; nothing is drawn when
// both are, or when the rectangle has no height.
void MyDrawGradient(TCanvas& Canvas, TColor FromColour, TColor ToColour, int32_t Steps, TRect Rect,
                    bool Horizontal);

// Font sizes in points and heights in the suite's units.
int32_t MapFontHeight(int32_t Size);  // -trunc(Size * 254 / 72)
int32_t MapFontSize(int32_t Height);  // trunc(Height * 72 / 254)

// Bitmaps as pictures: a vector picture (SVG) of the bitmap's size with the
// bitmap drawn at (0, 0).
struct TMetafile {
  int32_t Width = 0;
  int32_t Height = 0;
  std::string Svg;
  bool SaveToFile(const std::u16string& file_name) const;
};
std::unique_ptr<TMetafile> ConvertBitmapToWindowsMetafile(const TBitmap& Bitmap);
bool ConvertBitmapToWindowsMetafileAndSave(const TBitmap& Image, const std::u16string& FileName);

// Rectangles and points.
TRect RectCentredOnPoint(TPoint Point, int32_t HalfWidth, int32_t HalfHeight);
TRect ShrinkRect(TRect Rect, int32_t By);
// The point Index of Count round Centre: at Radius for even Index, 6/5 of it
// for odd; the centre itself when Count is 0 or less.
TPoint CrownPos(int32_t Index, int32_t Count, int32_t Radius, TPoint Centre);

// Canvas regions and bitmaps.
void CopyARegionOfCanvasToABitmap(int32_t X, int32_t Y, int32_t Width, int32_t Height,
                                  TBitmap& Bitmap, TCanvas& Canvas);
void CopyABitmapToARegionOfCanvas(TRect Rect, const TBitmap& Bitmap, TCanvas& Canvas);

// The (command name, icon number) table from a source listing: a new list
// of names beginning "cm_", each with its number as the entry's integer.
std::unique_ptr<Platform::TStringList> ComputeMASTER_16_ConstsForIcons(
    const std::u16string& FileName);

}  // namespace Graphics_utils
