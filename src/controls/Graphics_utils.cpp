/*
 * Holds the drawing helpers, each a free function that keeps no state between calls. Icon files
 * are read whole into memory and examined through Platform's icon directory and image decoding,
 * and image lists built from them are saved as a resource file. Gradients and triangles are drawn
 * with the canvas's pen and brush, bitmaps are wrapped as in-memory SVG pictures, and small
 * geometry helpers place points and rectangles. A text parser pulls "cm_" names and their numbers
 * out of a source listing.
 */
#include "controls/Graphics_utils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

#include "platform/Cairo_canvas.h"
#include "platform/File_system.h"
#include "platform/Font_coverage.h"
#include "platform/Number_conversions.h"
#include "platform/Rich_edit.h"
#include "platform/Rounding.h"
#include "platform/Unicode_strings.h"

namespace Graphics_utils {

namespace {

// Reads the file byte for byte with no text translation. False when it cannot be opened or the
// stream reports a hard error; an empty file gives true with empty bytes.
bool ReadFile(const std::u16string& file_name, std::string& bytes) {
  std::ifstream in(Platform::ToUtf8(file_name), std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

// Icon files.

std::vector<int32_t> IconsizesInAnIconfile(const std::u16string& FileName, int32_t BitCount,
                                           const std::vector<int32_t>& Sizes) {
  std::vector<int32_t> result;
  std::string bytes;
  if (!ReadFile(FileName, bytes)) return result;
  // Each directory entry adds at most one size, the first match in Sizes, so two entries of one
  // width add that size twice; entries of any other bit count add nothing. Example: Sizes {16, 32,
  // 256} and an entry of width byte 0 give 256.
  for (const TIconDirEntry& entry : IconDirectory(bytes)) {
    if (entry.bitcount != BitCount) continue;
    for (int32_t size : Sizes) {
      // An ICO directory stores the width in one byte, so 256 is written there as 0.
      if (size == 256 ? entry.w == 0 : entry.w == size) {
        result.push_back(size);
        break;
      }
    }
  }
  return result;
}

bool DimensionIsInArrayOfValidIconSizes(int32_t Size, const std::vector<int32_t>& Sizes) {
  return std::find(Sizes.begin(), Sizes.end(), Size) != Sizes.end();
}

std::vector<int32_t> SaveImageListFromListOfIconFiles(const std::vector<T2StringAndIntArray>& Icons,
                                                      int32_t Size,
                                                      const std::u16string& FileName) {
  Platform::TImageList list(Size, Size);
  list.SetName(u"ImageList" + Platform::IntToStr(Size));
  std::vector<int32_t> appended;
  // The result records positions in Icons rather than images, so the caller can tell which icons
  // made it into the list. An icon is skipped when Size is not among its valid sizes, its file
  // cannot be read, or it has no image of that size.
  for (size_t i = 0; i < Icons.size(); ++i) {
    if (!DimensionIsInArrayOfValidIconSizes(Size, Icons[i].valid_icon_sizes)) continue;
    std::string bytes;
    TBitmap image;
    if (!ReadFile(Icons[i].icon_fname, bytes) || !IconImageOfSize(bytes, Size, image)) continue;
    list.Add(image);
    appended.push_back(static_cast<int32_t>(i));
  }
  // A failed save clears the result, so an empty result means either that no icon fitted or that
  // nothing was written.
  if (!appended.empty() && !list.SaveToResFile(FileName)) appended.clear();
  return appended;
}

std::unique_ptr<Useful_classes::TCardinalList> CharNums16BitViewableInFont(const TCanvas& Canvas) {
  auto codes = std::make_unique<Useful_classes::TCardinalList>();
  for (const Platform::TCodeRange& range : Platform::FontUnicodeRanges(Canvas.Font().Name)) {
    // Codes above U+FFFF are dropped, and a range crossing that point is cut off there.
    for (uint32_t c = range.first; c < range.first + range.count && c <= 0xFFFF; ++c) {
      codes->AddOne(c);
    }
  }
  return codes;  // fontconfig gives the ranges ascending
}

// Drawing.

void DrawATriangle(TCanvas& Canvas, TColor Colour, TPoint Point, bool PointingDown, int32_t Width,
                   int32_t Height) {
  Canvas.SetPenColor(Colour);
  // Width 7 gives w = 3, so the base runs from x - 3 to x + 3. Only the pen colour is set; the
  // brush stays as the caller left it.
  const int32_t w = Width / 2, x = Point.X, y = Point.Y;
  if (PointingDown) {
    Canvas.Polygon({{x - w, y}, {x + w, y}, {x, y + Height}});
  } else {
    Canvas.Polygon({{x - w, y + Height}, {x + w, y + Height}, {x, y}});
  }
}

void MyDrawGradient(TCanvas& Canvas, TColor FromColour, TColor ToColour, int32_t Steps, TRect Rect,
                    bool Horizontal) {
  using Platform::kNoColour;
  // A rectangle with no height draws nothing, whatever its width.
  if (Rect.Top == Rect.Bottom || (FromColour == kNoColour && ToColour == kNoColour)) return;
  // Normalising the corners lets the caller pass them in either order.
  if (Rect.Top > Rect.Bottom) std::swap(Rect.Top, Rect.Bottom);
  if (Rect.Left > Rect.Right) std::swap(Rect.Left, Rect.Right);
  auto band = [&](TColor colour, const TRect& r) {
    Canvas.SetPenColor(colour);
    Canvas.SetBrushColor(colour);
    Canvas.Rectangle(r);
  };
  if (FromColour == kNoColour || ToColour == kNoColour) {
    band(FromColour == kNoColour ? ToColour : FromColour, Rect);
    return;
  }
  // Example: a horizontal rectangle 10 wide with Steps 4 gives last = 9 and Steps stays 4. Steps
  // is capped at last so that bands are never narrower than a pixel, and it is at least 1 so the
  // division below never divides by zero.
  const int32_t last = (Horizontal ? Rect.Width() : Rect.Height()) - 1;
  Steps = std::max(std::min(Steps, last), 1);
  auto channel = [&](int shift, int32_t i) {
    const int32_t from = (FromColour >> shift) & 0xFF, to = (ToColour >> shift) & 0xFF;
    // Each colour byte is blended on its own. Example: from 0 to 255 in 4 steps gives 64 at i = 1,
    // since round(1 * 255 / 4) = round(63.75).
    return (from + Platform::Round(static_cast<double>(i) * (to - from) / Steps)) << shift;
  };
  // The band length is last / Steps plus one, truncated, so bands overlap rather than leave gaps.
  // In the example extent = trunc(9 / 4 + 1) = 3.
  const auto extent = static_cast<int32_t>(static_cast<double>(last) / Steps + 1);
  for (int32_t i = 0; i <= Steps; ++i) {
    // In the example the offsets are 0, 2, 4, 6 and 9, so the last band starts at the far edge.
    const auto offset = static_cast<int32_t>(static_cast<int64_t>(i) * last / Steps);
    TRect r = Rect;
    if (Horizontal) {
      r.Left = Rect.Left + offset;
      // Clamping keeps the last band inside Rect; in the example the band at offset 9 is only one
      // pixel wide.
      r.Right = std::min(r.Left + extent, Rect.Right);
    } else {
      r.Top = Rect.Top + offset;
      r.Bottom = std::min(r.Top + extent, Rect.Bottom);
    }
    // Only the three low bytes of each colour are blended, and any higher bits are dropped from
    // the result.
    band(channel(0, i) | channel(8, i) | channel(16, i), r);
  }
}

// The product is taken in 64 bits so that large sizes cannot overflow before the division, which
// truncates toward zero. Example: MapFontHeight(12) = -(3048 / 72) = -42, and MapFontSize(-42) =
// -3024 / 254 = -11.
int32_t MapFontHeight(int32_t Size) { return -static_cast<int32_t>(int64_t{Size} * 254 / 72); }
int32_t MapFontSize(int32_t Height) { return static_cast<int32_t>(int64_t{Height} * 72 / 254); }

// Pictures.

bool TMetafile::SaveToFile(const std::u16string& file_name) const {
  // An empty Svg writes nothing and returns false.
  return !Svg.empty() && Platform::ReplaceFileContents(file_name, Svg);
}

std::unique_ptr<TMetafile> ConvertBitmapToWindowsMetafile(const TBitmap& Bitmap) {
  auto metafile = std::make_unique<TMetafile>();
  metafile->Width = Bitmap.Width();
  metafile->Height = Bitmap.Height();
  // A bitmap of zero size still gets a 1 x 1 canvas, while Width and Height keep the bitmap's own
  // values.
  auto canvas = Platform::TCairoCanvas::CreateSvgInMemory(std::max(Bitmap.Width(), 1),
                                                          std::max(Bitmap.Height(), 1));
  // If the canvas cannot be made, the result has an empty Svg, so a later SaveToFile writes
  // nothing and returns false.
  if (canvas == nullptr) return metafile;
  canvas->Draw(0, 0, Bitmap);
  if (canvas->Finish()) metafile->Svg = canvas->SvgText();
  return metafile;
}

bool ConvertBitmapToWindowsMetafileAndSave(const TBitmap& Image, const std::u16string& FileName) {
  return ConvertBitmapToWindowsMetafile(Image)->SaveToFile(FileName);
}

// Rectangles and points.

TRect RectCentredOnPoint(TPoint Point, int32_t HalfWidth, int32_t HalfHeight) {
  // The rectangle is widened by 5 percent on each side. Example: HalfWidth 20 gives w =
  // round(21.0) = 21, a rectangle 42 wide.
  const int32_t w = Platform::Round(1.05 * HalfWidth), h = Platform::Round(1.05 * HalfHeight);
  return TRect{Point.X - w, Point.Y - h, Point.X + w, Point.Y + h};
}

TRect ShrinkRect(TRect Rect, int32_t By) {
  return TRect{Rect.Left + By, Rect.Top + By, Rect.Right - By, Rect.Bottom - By};
}

TPoint CrownPos(int32_t Index, int32_t Count, int32_t Radius, TPoint Centre) {
  // Guards the division by Count below.
  if (Count <= 0) return Centre;
  // Index 0 lies at angle 0, which puts it at (Centre.X, Centre.Y + Radius). Example: Index 1 of 4
  // with Radius 10 gives 90 degrees and distance 12, so the point is (Centre.X + 12, Centre.Y).
  const double angle = Index * (360.0 / Count) * std::numbers::pi / 180.0;
  const double distance = Index % 2 == 0 ? Radius : 6.0 / 5.0 * Radius;
  return TPoint{Centre.X + Platform::Round(std::sin(angle) * distance),
                Centre.Y + Platform::Round(std::cos(angle) * distance)};
}

// Canvas regions.

void CopyARegionOfCanvasToABitmap(int32_t X, int32_t Y, int32_t Width, int32_t Height,
                                  TBitmap& Bitmap, TCanvas& Canvas) {
  // The bitmap takes the region's size before the copy; the region is not clipped to the canvas
  // here.
  Bitmap.SetSize(Width, Height);
  Canvas.CopyToBitmap(TRect{X, Y, X + Width, Y + Height}, Bitmap);
}

void CopyABitmapToARegionOfCanvas(TRect Rect, const TBitmap& Bitmap, TCanvas& Canvas) {
  // Only the overlap of Rect and the bitmap, measured from the bitmap's top-left corner, is copied
  // pixel by pixel and drawn at Rect's top-left corner. If either has no width or height, nothing
  // is drawn.
  const int32_t w = std::min(Rect.Width(), Bitmap.Width());
  const int32_t h = std::min(Rect.Height(), Bitmap.Height());
  if (w <= 0 || h <= 0) return;
  TBitmap part(w, h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) part.SetPixel(x, y, Bitmap.Pixel(x, y));
  }
  Canvas.Draw(Rect.Left, Rect.Top, part);
}

// The command-name table.

namespace {

// Delphi's Trim: characters up to the space go at both ends.
std::u16string Trimmed(std::u16string_view s) {
  // Drops codes 0 to 32 at both ends; a string made only of them becomes empty.
  size_t a = 0, b = s.size();
  while (a < b && s[a] <= u' ') ++a;
  while (b > a && s[b - 1] <= u' ') --b;
  return std::u16string(s.substr(a, b - a));
}

// Returns the index of the first line with the prefix, or -1 when there is none.
int32_t FirstStartingWith(const std::vector<std::u16string>& lines, std::u16string_view prefix) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(prefix)) return static_cast<int32_t>(i);
  }
  return -1;
}

void ReplaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to) {
  // Each replacement searches again from the start, so runs collapse completely: "a  ,b" becomes
  // "a ,b" and then "a,b".
  for (size_t p; (p = s.find(from)) != std::u16string::npos;) s.replace(p, from.size(), to);
}

}  // namespace

std::unique_ptr<Platform::TStringList> ComputeMASTER_16_ConstsForIcons(
    const std::u16string& FileName) {
  auto result = std::make_unique<Platform::TStringList>();
  Platform::TStringList source;
  try {
    // A file that is missing or unreadable gives an empty list rather than an exception.
    source.LoadFromFile(FileName);
  } catch (const Platform::Exception&) {
    return result;
  }
  std::vector<std::u16string> lines;
  for (int32_t i = 0; i < source.Count(); ++i) lines.push_back(Trimmed(source.Strings(i)));
  // Everything from the line before the end marker goes.
  const int32_t end = FirstStartingWith(lines, u"// *** assumes this routine placed just after");
  if (end >= 0) lines.resize(std::max(end - 1, 0));
  // Everything up to the start marker goes, and every empty line.
  const int32_t start = FirstStartingWith(lines, u"{ Master_ImageListNumbers");
  // When there is no start marker, start is -1 and nothing is cleared. The marker is searched for
  // in the lines already cut at the end marker.
  for (int32_t i = 0; i <= start; ++i) lines[i].clear();
  std::erase_if(lines, [](const std::u16string& line) { return line.empty(); });
  for (std::u16string& line : lines) {
    // Removing the spaces before commas and colons leaves clean pieces for the name and number
    // split below.
    ReplaceAll(line, u" ,", u",");
    ReplaceAll(line, u" :", u":");
  }
  // Scanning starts at the first line beginning "cm_VantrellTag", or at the top when there is
  // none.
  const int32_t first = std::max(FirstStartingWith(lines, u"cm_VantrellTag"), 0);
  for (size_t i = first; i < lines.size(); ++i) {
    const size_t colon = lines[i].find(u':');
    int32_t number = -1;
    // A line with no colon, or with no integer after it, is skipped; negative numbers are skipped
    // as well.
    if (colon == std::u16string::npos ||
        !Platform::TryStrToInt(Trimmed(std::u16string_view(lines[i]).substr(colon + 1)), number)) {
      number = -1;
    }
    if (number < 0) continue;
    const std::u16string names = lines[i].substr(0, colon);
    size_t from = 0;
    // Splits the names at commas. Example: "cm_Open,cm_Save: 12" adds cm_Open and cm_Save, each
    // with 12. An empty piece, such as the one after a trailing comma, fails the prefix test.
    while (from <= names.size()) {
      size_t comma = names.find(u',', from);
      if (comma == std::u16string::npos) comma = names.size();
      const std::u16string name = Trimmed(std::u16string_view(names).substr(from, comma - from));
      // The "cm" is matched without regard to case, but the underscore must be present.
      if (name.size() >= 3 && (name[0] == u'c' || name[0] == u'C') &&
          (name[1] == u'm' || name[1] == u'M') && name[2] == u'_') {
        result->AddObjectAsInteger(name, number);
      }
      from = comma + 1;
    }
  }
  return result;
}

}  // namespace Graphics_utils
