// A canvas with fixed metrics that records what is drawn on it, so that
// painting can be checked exactly.
//
// Every UTF-16 code unit is 10 pixels wide and every text 16 pixels high,
// whatever the font; with `bold_wider` a bold unit is 11 pixels. Each fill,
// text run, line, shape, bitmap drawn and region copied lands in `ops` in
// drawing order, with the state it was drawn with, in device coordinates
// (after the origin); lines, shapes and bitmaps carry the clip in force,
// fills and text runs are already cut to it. A copied region comes back
// opaque white, as the canvas keeps no pixels. `refuse_font_styles`
// makes SetFontStyle raise and `refuse_measuring` makes measuring fail, to
// exercise failure paths.
#pragma once

#include <vector>

#include "platform/Canvas.h"

namespace Platform {

struct TCanvasOp {
  enum class Kind : uint8_t { kFill, kText, kLine, kShape, kDraw, kCopy };
  Kind kind = Kind::kText;
  TRect rect;            // kFill, kCopy: the rectangle; kLine: the two end points;
                         // kDraw: where the bitmap went
  TColor color = 0;      // kFill: the brush; kLine: the pen
  TTextRun run;          // kText
  TShape shape;          // kShape
  TBitmap bitmap;        // kDraw: a copy of what was drawn
  bool clipped = false;  // kLine, kShape, kDraw: whether `clip` applied
  TRect clip;
};

class TFixedCanvas : public TCanvas {
 public:
  static constexpr int32_t kUnitWidth = 10;
  static constexpr int32_t kLineHeight = 16;

  std::vector<TCanvasOp> ops;
  bool bold_wider = false;
  bool refuse_font_styles = false;
  bool refuse_measuring = false;

  // The text runs only, in drawing order.
  std::vector<TTextRun> Texts() const;

 protected:
  bool DeviceMeasure(std::u16string_view text, const TFont& font, TSize& size) override;
  void DeviceFill(const TRect& rect, TColor color) override;
  void DeviceText(const TTextRun& run) override;
  void DeviceLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TColor color,
                  int32_t width) override;
  void DeviceCheckFontStyle(TFontStyles style) override;
  void DeviceShape(const TShape& shape) override;
  void DeviceDraw(int32_t x, int32_t y, const TBitmap& bitmap) override;
  bool DeviceCopy(const TRect& rect, TBitmap& bitmap) override;
  void DeviceSetClip(const TRect* clip) override;

 private:
  void Push(TCanvasOp op);

  bool clipped_ = false;
  TRect clip_;
};

}  // namespace Platform
