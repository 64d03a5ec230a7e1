/*
 * Implements the recording canvas. Each Device* drawing override fills one TCanvasOp of its kind
 * and hands it to Push. Push stamps the op with the clip last set through DeviceSetClip and
 * appends it to ops, so ops keeps drawing order. Measuring answers from the fixed unit width and
 * line height and records nothing.
 */
#include "platform/Fixed_canvas.h"

#include "platform/Exception.h"

namespace Platform {

std::vector<TTextRun> TFixedCanvas::Texts() const {
  std::vector<TTextRun> texts;
  for (const TCanvasOp& op : ops)
    if (op.kind == TCanvasOp::Kind::kText) texts.push_back(op.run);
  return texts;
}

bool TFixedCanvas::DeviceMeasure(std::u16string_view text, const TFont& font, TSize& size) {
  if (refuse_measuring) return false;
  // A bold font adds one pixel per unit only with bold_wider; u"abc" in bold then measures 33 by
  // 16.
  const int32_t unit = kUnitWidth + (bold_wider && font.Style.Contains(TFontStyle::fsBold) ? 1 : 0);
  size = TSize{static_cast<int32_t>(text.size()) * unit, kLineHeight};
  return true;
}

void TFixedCanvas::DeviceFill(const TRect& rect, TColor color) {
  TCanvasOp op;
  op.kind = TCanvasOp::Kind::kFill;
  op.rect = rect;
  op.color = color;
  Push(std::move(op));
}

void TFixedCanvas::DeviceText(const TTextRun& run) {
  TCanvasOp op;
  op.kind = TCanvasOp::Kind::kText;
  op.run = run;
  Push(std::move(op));
}

void TFixedCanvas::DeviceLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TColor color,
                              int32_t /*width*/) {
  TCanvasOp op;
  op.kind = TCanvasOp::Kind::kLine;
  // The end points go into rect as passed, without reordering; the pen width is not recorded.
  op.rect = TRect{x1, y1, x2, y2};
  op.color = color;
  Push(std::move(op));
}

void TFixedCanvas::DeviceCheckFontStyle(TFontStyles /*style*/) {
  if (refuse_font_styles) throw Exception("the canvas refused the font style");
}

void TFixedCanvas::DeviceShape(const TShape& shape) {
  TCanvasOp op;
  op.kind = TCanvasOp::Kind::kShape;
  op.shape = shape;
  Push(std::move(op));
}

void TFixedCanvas::DeviceDraw(int32_t x, int32_t y, const TBitmap& bitmap) {
  TCanvasOp op;
  op.kind = TCanvasOp::Kind::kDraw;
  op.rect = TRect{x, y, x + bitmap.Width(), y + bitmap.Height()};
  op.bitmap = bitmap;
  Push(std::move(op));
}

bool TFixedCanvas::DeviceCopy(const TRect& rect, TBitmap& bitmap) {
  TCanvasOp op;
  op.kind = TCanvasOp::Kind::kCopy;
  op.rect = rect;
  Push(std::move(op));
  bitmap.SetSize(rect.Width(), rect.Height());
  bitmap.Fill(0, 0, rect.Width(), rect.Height(), 0xFFFFFFFF);
  return true;
}

void TFixedCanvas::DeviceSetClip(const TRect* clip) {
  clipped_ = clip != nullptr;
  clip_ = clipped_ ? *clip : TRect{};
}

void TFixedCanvas::Push(TCanvasOp op) {
  // Every op, whatever its kind, carries the clip that was in force when it was pushed.
  op.clipped = clipped_;
  op.clip = clip_;
  ops.push_back(std::move(op));
}

}  // namespace Platform
