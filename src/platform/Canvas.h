// A drawing surface for text cells: a font (name, pixel height, styles,
// colour), a brush, a pen, the text alignment and background mode of the
// device, text measuring, filling, clipped text output and single-line
// formatted text with ellipses.
//
// TCanvas keeps the drawing state and does the geometry (alignment of text
// on its reference point, clipping rectangles, ellipsis shortening, the
// placing of formatted text); a device underneath measures and draws plain
// runs of text with one font. Two devices exist: TCairoCanvas renders
// through cairo and pango into images, SVG and PDF files, and TFixedCanvas
// measures every code unit alike and records what is drawn, for tests.
//
// Colours are 0x00BBGGRR. Coordinates are pixels; rectangles exclude their
// right and bottom edges.
//
// Origin and clip: drawing coordinates are taken relative to the origin
// (0, 0 at first), so a control paints at its own top-left wherever it sits;
// the device receives shifted coordinates. Nothing is drawn outside the clip
// rectangle once one is set: fills are cut to it, text runs carry it, and the
// device clips lines, shapes and bitmaps. Save and Restore keep and bring
// back the origin, the clip and the drawing state, nested.
//
// Text behind the glyphs: while the background mode is OPAQUE, each text
// output first fills the text's cell (its extent at its position, clipped)
// with the brush colour; in TRANSPARENT mode only the glyphs are drawn. The
// brush colour is thus also the text background colour. A clear brush fills
// nothing and puts the background mode to TRANSPARENT.
//
// A text run is laid out by itself: the device shapes it but never reorders
// it against other runs. Within a single run the device applies the
// bidirectional algorithm, with right-to-left as the paragraph direction when
// the output asks for right-to-left reading.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Enum_set.h"
#include "platform/Geometry.h"

namespace Platform {

using TColor = int32_t;

enum class TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = EnumSet<TFontStyle, 1>;

enum class TBrushStyle : uint8_t { bsSolid, bsClear };

// The direction of a text or control; painting tells only left-to-right
// from right-to-left.
enum TBiDiMode : uint8_t {
  bdLeftToRight,
  bdRightToLeft,
  bdRightToLeftNoAlign,
  bdRightToLeftReadingOnly,
};

// Text alignment (SetTextAlign): the reference x of a text output is its
// left end or its right end.
inline constexpr uint32_t TA_LEFT = 0;
inline constexpr uint32_t TA_RIGHT = 2;

// Background modes (SetBkMode).
inline constexpr int32_t TRANSPARENT = 1;
inline constexpr int32_t OPAQUE = 2;

// Options of ExtTextOut.
inline constexpr uint32_t ETO_OPAQUE = 0x0002;
inline constexpr uint32_t ETO_CLIPPED = 0x0004;
inline constexpr uint32_t ETO_RTLREADING = 0x0080;

// Formats of DrawText. Text is always set on one line.
inline constexpr uint32_t DT_LEFT = 0x00000;
inline constexpr uint32_t DT_CENTER = 0x00001;
inline constexpr uint32_t DT_RIGHT = 0x00002;
inline constexpr uint32_t DT_VCENTER = 0x00004;
inline constexpr uint32_t DT_BOTTOM = 0x00008;
inline constexpr uint32_t DT_SINGLELINE = 0x00020;
inline constexpr uint32_t DT_NOCLIP = 0x00100;
inline constexpr uint32_t DT_CALCRECT = 0x00400;
inline constexpr uint32_t DT_NOPREFIX = 0x00800;
inline constexpr uint32_t DT_PATH_ELLIPSIS = 0x04000;
inline constexpr uint32_t DT_END_ELLIPSIS = 0x08000;
inline constexpr uint32_t DT_MODIFYSTRING = 0x10000;
inline constexpr uint32_t DT_RTLREADING = 0x20000;

// What an ellipsis leaves in place of the text it cuts out.
inline constexpr char16_t kEllipsis = u'\u2026';

struct TFont {
  std::u16string Name = u"DejaVu Sans";
  int32_t Height = 13;  // pixels from the top of the tallest glyph to the baseline and below
  TFontStyles Style;
  TColor Color = 0x000000;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// The calls that put text on a device.
enum class TTextCall : uint8_t { kExtTextOut, kTextRect, kDrawText };

// One run of text as the device is to draw it: its left end and top, after
// alignment. `clip` is the whole device when the call did not clip.
struct TTextRun {
  TTextCall call = TTextCall::kExtTextOut;
  int32_t left = 0;
  int32_t top = 0;
  TSize extent;
  std::u16string text;
  TFont font;
  bool opaque = false;  // fill the text's cell with `background` first
  TColor background = 0;
  bool clipped = false;
  TRect clip;
  bool rtl_reading = false;
};

// A filled or outlined shape as the device is to draw it. Rectangles and
// ellipses fill `rect`; a polygon joins `points` and closes. The outline is
// one pixel of `pen` inside the shape's edge (none when !outlined); the
// inside takes `brush` when `filled`.
struct TShape {
  enum class Kind : uint8_t { kRectangle, kEllipse, kPolygon };
  Kind kind = Kind::kRectangle;
  TRect rect;
  std::vector<TPoint> points;
  bool outlined = true;
  TColor pen = 0;
  bool filled = true;
  TColor brush = 0;
  friend bool operator==(const TShape&, const TShape&) = default;
};

class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  virtual ~TCanvas() = default;

  // Font. SetFontStyle raises Platform::Exception when the device cannot
  // take the style; the other setters never fail.
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  void SetFontName(const std::u16string& name);
  void SetFontHeight(int32_t height);
  void SetFontColor(TColor color) { font_.Color = color; }
  TFontStyles FontStyle() const { return font_.Style; }
  void SetFontStyle(TFontStyles style);

  // Brush. Setting a colour makes the brush solid.
  TColor BrushColor() const { return brush_color_; }
  TBrushStyle BrushStyle() const { return brush_style_; }
  void SetBrushColor(TColor color);
  void SetBrushStyle(TBrushStyle style);

  // Pen, for lines.
  TColor PenColor() const { return pen_color_; }
  void SetPenColor(TColor color) { pen_color_ = color; }
  int32_t PenWidth() const { return pen_width_; }
  void SetPenWidth(int32_t width) { pen_width_ = width > 0 ? width : 1; }

  // Device state; each setter returns the previous value. Unknown values are
  // refused: the state stays and the result is the current value.
  uint32_t TextAlign() const { return text_align_; }
  uint32_t SetTextAlign(uint32_t align);
  int32_t BkMode() const { return bk_mode_; }
  int32_t SetBkMode(int32_t mode);

  // Measuring with the current font. GetTextExtentPoint32 is false when the
  // device cannot measure; TextExtent then gives a zero size.
  bool GetTextExtentPoint32(std::u16string_view text, TSize& size);
  TSize TextExtent(std::u16string_view text);
  int32_t TextWidth(std::u16string_view text) { return TextExtent(text).cx; }
  int32_t TextHeight(std::u16string_view text) { return TextExtent(text).cy; }

  // Drawing. FillRect paints `rect` with a solid brush (nothing with a clear
  // one). TextRect writes `text` at (x, y) by the text alignment, clipped to
  // `rect`; a solid brush first fills `rect`. ExtTextOut writes `text` at
  // (x, y) by the text alignment; with ETO_CLIPPED it is clipped to `rect`,
  // with ETO_OPAQUE `rect` is filled first (a null `rect` does neither); it
  // is false when nothing could be measured or drawn.
  void FillRect(const TRect& rect);
  void TextRect(const TRect& rect, int32_t x, int32_t y, std::u16string_view text);
  bool ExtTextOut(int32_t x, int32_t y, uint32_t options, const TRect* rect,
                  std::u16string_view text);

  // Single-line formatted text in `rect` (DT_ flags): left, centred or right,
  // top, centred or bottom; with DT_END_ELLIPSIS the end of a text too wide
  // is replaced by kEllipsis, with DT_PATH_ELLIPSIS the middle is, keeping
  // the part after the last "\" or "/"; DT_MODIFYSTRING hands the shortened
  // text back in `text`; DT_CALCRECT only measures, setting `rect` to the
  // text's extent from its top-left corner. Returns the text height, 0 when
  // the device could not measure. "&" is drawn as it is.
  int32_t DrawText(std::u16string& text, TRect& rect, uint32_t format);
  int32_t DrawTextEx(std::u16string& text, TRect& rect, uint32_t format) {
    return DrawText(text, rect, format);
  }

  // A line from (x1, y1) to (x2, y2) in the pen's colour and width.
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

  // Shapes: outlined in the pen's colour, filled with the brush unless it
  // is clear. FrameRect outlines `rect` in the brush's colour, unfilled.
  // Polygon needs at least three points.
  void Rectangle(const TRect& rect);
  void FrameRect(const TRect& rect);
  void Ellipse(const TRect& rect);
  void Polygon(const std::vector<TPoint>& points);

  // Origin and clip. ClipRect is in current coordinates; without a clip it
  // is the whole coordinate range. IntersectClip only ever narrows the clip.
  TPoint Origin() const { return origin_; }
  void SetOrigin(TPoint origin) { origin_ = origin; }
  void MoveOrigin(int32_t dx, int32_t dy);
  bool HasClip() const { return has_clip_; }
  TRect ClipRect() const;
  void IntersectClip(const TRect& rect);
  // Save pushes origin, clip, font, brush, pen, text alignment and background
  // mode and returns the new depth; Restore pops the last save (nothing when
  // none is left).
  int32_t Save();
  void Restore();
  int32_t SaveDepth() const { return static_cast<int32_t>(saved_.size()); }

  // Bitmaps: Draw composes bitmap over the canvas with its top-left corner
  // at (x, y), by its alpha. CopyToBitmap sizes bitmap to `rect` and copies
  // that region of the canvas into it, opaque; false (bitmap unchanged)
  // when the device keeps no pixels or the region is empty.
  void Draw(int32_t x, int32_t y, const TBitmap& bitmap);
  bool CopyToBitmap(const TRect& rect, TBitmap& bitmap);

 protected:
  // The device. Measure is false when it cannot measure. CheckFontStyle
  // raises when the device cannot take the style.
  virtual bool DeviceMeasure(std::u16string_view text, const TFont& font, TSize& size) = 0;
  virtual void DeviceFill(const TRect& rect, TColor color) = 0;
  virtual void DeviceText(const TTextRun& run) = 0;
  virtual void DeviceLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TColor color,
                          int32_t width) = 0;
  virtual void DeviceCheckFontStyle(TFontStyles style) = 0;
  // Devices that draw no shapes or bitmaps keep these defaults.
  virtual void DeviceShape(const TShape& /*shape*/) {}
  virtual void DeviceDraw(int32_t /*x*/, int32_t /*y*/, const TBitmap& /*bitmap*/) {}
  virtual bool DeviceCopy(const TRect& /*rect*/, TBitmap& /*bitmap*/) { return false; }
  // The clip for lines, shapes and bitmaps changed (device coordinates);
  // nullptr: none. Fills and text are already cut by the canvas.
  virtual void DeviceSetClip(const TRect* /*clip*/) {}

 private:
  std::u16string ShortenedToFit(std::u16string_view text, int32_t width, bool path);
  std::u16string EndEllipsised(std::u16string_view text, int32_t width);
  TTextRun RunAt(TTextCall call, int32_t left, int32_t top, TSize extent, std::u16string_view text);
  TRect ToDevice(const TRect& rect) const;
  void Fill(const TRect& rect, TColor color);  // current coordinates, clipped
  void EmitText(TTextRun run);                 // current coordinates, clipped

  struct SavedState {
    TPoint origin;
    bool has_clip;
    TRect clip;
    TFont font;
    TColor brush_color;
    TBrushStyle brush_style;
    TColor pen_color;
    int32_t pen_width;
    uint32_t text_align;
    int32_t bk_mode;
  };

  TFont font_;
  TColor brush_color_ = 0xFFFFFF;
  TBrushStyle brush_style_ = TBrushStyle::bsSolid;
  TColor pen_color_ = 0x000000;
  int32_t pen_width_ = 1;
  uint32_t text_align_ = TA_LEFT;
  int32_t bk_mode_ = OPAQUE;
  TPoint origin_;
  bool has_clip_ = false;
  TRect clip_;  // device coordinates
  std::vector<SavedState> saved_;
};

}  // namespace Platform
