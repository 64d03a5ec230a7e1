/*
 * Implements the device-independent half of TCanvas. The setters keep font, brush, pen, alignment
 * and background mode. The drawing calls shift coordinates by the origin, cut fills and text runs
 * to the clip rectangle, and hand a device rectangle, TTextRun or TShape to the Device* virtuals.
 * Text calls measure first, place the run by the alignment, then go through EmitText; DrawText
 * shortens text that is too wide by binary searches over prefix lengths. Save and Restore keep a
 * stack of the whole state and tell the device about the clip only when it changed.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <climits>

namespace Platform {

namespace {

// A prefix length that does not split a surrogate pair.
size_t WholeCodePoints(std::u16string_view text, size_t n) {
  // When the cut falls just after a high surrogate, it steps back one unit so the pair stays
  // whole: for "a" followed by a pair (3 units), n = 2 becomes 1; n equal to the size is already
  // whole.
  if (n > 0 && n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  return n;
}

}  // namespace

// Font, brush and device state.

void TCanvas::SetFont(const TFont& font) {
  // The device check comes first, so when it raises, font_ keeps its old value.
  SetFontStyle(font.Style);
  font_ = font;
}

void TCanvas::SetFontName(const std::u16string& name) {
  if (!name.empty()) font_.Name = name;
}

void TCanvas::SetFontHeight(int32_t height) {
  if (height > 0) font_.Height = height;
}

void TCanvas::SetFontStyle(TFontStyles style) {
  DeviceCheckFontStyle(style);
  font_.Style = style;
}

void TCanvas::SetBrushColor(TColor color) {
  brush_color_ = color;
  brush_style_ = TBrushStyle::bsSolid;
}

void TCanvas::SetBrushStyle(TBrushStyle style) {
  brush_style_ = style;
  // Choosing a solid brush afterwards does not bring OPAQUE back; only SetBkMode does.
  if (style == TBrushStyle::bsClear) bk_mode_ = TRANSPARENT;
}

uint32_t TCanvas::SetTextAlign(uint32_t align) {
  const uint32_t previous = text_align_;
  // The previous value is returned whether or not the new one is taken.
  if (align == TA_LEFT || align == TA_RIGHT) text_align_ = align;
  return previous;
}

int32_t TCanvas::SetBkMode(int32_t mode) {
  const int32_t previous = bk_mode_;
  if (mode == TRANSPARENT || mode == OPAQUE) bk_mode_ = mode;
  return previous;
}

// Measuring.

bool TCanvas::GetTextExtentPoint32(std::u16string_view text, TSize& size) {
  size = TSize{};
  if (DeviceMeasure(text, font_, size)) return true;
  // Zeroed again so that a failing device cannot leave partial values behind.
  size = TSize{};
  return false;
}

TSize TCanvas::TextExtent(std::u16string_view text) {
  TSize size;
  GetTextExtentPoint32(text, size);
  return size;
}

// Drawing.

void TCanvas::FillRect(const TRect& rect) {
  if (brush_style_ == TBrushStyle::bsSolid) Fill(rect, brush_color_);
}

void TCanvas::Fill(const TRect& rect, TColor color) {
  TRect target = ToDevice(rect);
  if (has_clip_) {
    // The cut happens in device coordinates, and an empty intersection reaches no device call.
    target = IntersectRects(target, clip_);
    if (target.Width() <= 0 || target.Height() <= 0) return;
  }
  DeviceFill(target, color);
}

void TCanvas::EmitText(TTextRun run) {
  run.left += origin_.X;
  run.top += origin_.Y;
  // A run's own clip becomes device coordinates; the canvas clip then narrows it, or becomes its
  // clip when it had none, and an empty result drops the run.
  if (run.clipped) run.clip = ToDevice(run.clip);
  if (has_clip_) {
    run.clip = run.clipped ? IntersectRects(run.clip, clip_) : clip_;
    run.clipped = true;
    if (run.clip.Width() <= 0 || run.clip.Height() <= 0) return;
  }
  DeviceText(run);
}

TTextRun TCanvas::RunAt(TTextCall call, int32_t left, int32_t top, TSize extent,
                        std::u16string_view text) {
  TTextRun run;
  run.call = call;
  run.left = left;
  run.top = top;
  run.extent = extent;
  run.text = std::u16string(text);
  run.font = font_;
  run.opaque = bk_mode_ == OPAQUE;
  // The brush colour is the background even while the brush is clear; only bk_mode_ decides
  // whether it is painted.
  run.background = brush_color_;
  return run;
}

void TCanvas::TextRect(const TRect& rect, int32_t x, int32_t y, std::u16string_view text) {
  // The fill comes before measuring, so `rect` is filled even when the text is empty or cannot be
  // measured.
  FillRect(rect);
  TSize extent;
  if (text.empty() || !GetTextExtentPoint32(text, extent)) return;
  // With TA_RIGHT, x is the right end: x = 100 and a width of 30 give left = 70.
  const int32_t left = text_align_ == TA_RIGHT ? x - extent.cx : x;
  TTextRun run = RunAt(TTextCall::kTextRect, left, y, extent, text);
  run.clipped = true;
  run.clip = rect;
  EmitText(std::move(run));
}

bool TCanvas::ExtTextOut(int32_t x, int32_t y, uint32_t options, const TRect* rect,
                         std::u16string_view text) {
  // This fill comes before the empty-text check, so ETO_OPAQUE with empty text still fills and
  // returns true.
  if (rect != nullptr && (options & ETO_OPAQUE)) Fill(*rect, brush_color_);
  if (text.empty()) return true;
  TSize extent;
  if (!GetTextExtentPoint32(text, extent)) return false;
  const int32_t left = text_align_ == TA_RIGHT ? x - extent.cx : x;
  TTextRun run = RunAt(TTextCall::kExtTextOut, left, y, extent, text);
  if (rect != nullptr && (options & ETO_CLIPPED)) {
    run.clipped = true;
    run.clip = *rect;
  }
  run.rtl_reading = (options & ETO_RTLREADING) != 0;
  EmitText(std::move(run));
  return true;
}

std::u16string TCanvas::EndEllipsised(std::u16string_view text, int32_t width) {
  // The longest prefix that fits with the ellipsis after it; widths grow with
  // the prefix, so a binary search over its length finds it.
  size_t lo = 0, hi = text.size();
  // The invariant is that a prefix of lo units plus the ellipsis fits, or lo is 0. When even the
  // ellipsis alone is too wide, the result is the bare ellipsis, wider than `width`.
  while (lo < hi) {
    // Rounding up keeps mid above lo, so `lo = mid` always progresses; rounding down would loop
    // forever once hi = lo + 1.
    const size_t mid = (lo + hi + 1) / 2;
    std::u16string trial(text.substr(0, WholeCodePoints(text, mid)));
    trial += kEllipsis;
    if (TextWidth(trial) <= width)
      lo = mid;
    else
      hi = mid - 1;
  }
  std::u16string shown(text.substr(0, WholeCodePoints(text, lo)));
  shown += kEllipsis;
  return shown;
}

std::u16string TCanvas::ShortenedToFit(std::u16string_view text, int32_t width, bool path) {
  // `tail` starts at the last "\" or "/" and keeps that separator.
  const size_t separator = path ? text.find_last_of(u"\\/") : std::u16string_view::npos;
  if (separator == std::u16string_view::npos) return EndEllipsised(text, width);
  // Keep the file name; take what fits of the start of the path before it.
  const std::u16string_view tail = text.substr(separator);
  auto joined = [&](size_t n) {
    std::u16string s(text.substr(0, WholeCodePoints(text, n)));
    s += kEllipsis;
    s += tail;
    return s;
  };
  // When even the ellipsis plus the file name is too wide, the end of that joined string is cut in
  // turn, file name included.
  if (TextWidth(joined(0)) > width) return EndEllipsised(joined(0), width);
  // The same search as EndEllipsised, but over the prefix of the path before the separator.
  size_t lo = 0, hi = separator;
  while (lo < hi) {
    const size_t mid = (lo + hi + 1) / 2;
    if (TextWidth(joined(mid)) <= width)
      lo = mid;
    else
      hi = mid - 1;
  }
  return joined(lo);
}

int32_t TCanvas::DrawText(std::u16string& text, TRect& rect, uint32_t format) {
  TSize extent;
  if (!GetTextExtentPoint32(text, extent)) return 0;
  std::u16string shown = text;
  // Shortening happens only when asked for and the text is too wide; a negative rectangle width
  // counts as 0.
  if ((format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) && extent.cx > rect.Width()) {
    shown = ShortenedToFit(text, std::max(rect.Width(), 0), (format & DT_PATH_ELLIPSIS) != 0);
    if (!GetTextExtentPoint32(shown, extent)) return 0;
    // The caller's text changes only when it was actually shortened.
    if (format & DT_MODIFYSTRING) text = shown;
  }
  if (format & DT_CALCRECT) {
    // Left and Top stay, and the extent is that of the shown text, after any shortening.
    rect.Right = rect.Left + extent.cx;
    rect.Bottom = rect.Top + extent.cy;
    return extent.cy;
  }
  // Empty text draws nothing but still reports its height.
  if (shown.empty()) return extent.cy;
  int32_t left = rect.Left;
  if (format & DT_CENTER)
    left = rect.Left + (rect.Width() - extent.cx) / 2;
  else if (format & DT_RIGHT)
    left = rect.Right - extent.cx;
  int32_t top = rect.Top;
  if (format & DT_VCENTER)
    top = rect.Top + (rect.Height() - extent.cy) / 2;
  else if (format & DT_BOTTOM)
    top = rect.Bottom - extent.cy;
  TTextRun run = RunAt(TTextCall::kDrawText, left, top, extent, shown);
  // Without its own clip, the run is still cut to the canvas clip in EmitText.
  if (!(format & DT_NOCLIP)) {
    run.clipped = true;
    run.clip = rect;
  }
  run.rtl_reading = (format & DT_RTLREADING) != 0;
  EmitText(std::move(run));
  return extent.cy;
}

void TCanvas::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Lines are not cut here; the device clips them to what DeviceSetClip last gave it.
  DeviceLine(x1 + origin_.X, y1 + origin_.Y, x2 + origin_.X, y2 + origin_.Y, pen_color_,
             pen_width_);
}

// Shapes and bitmaps.

void TCanvas::Rectangle(const TRect& rect) {
  TShape shape;
  shape.rect = ToDevice(rect);
  shape.pen = pen_color_;
  shape.filled = brush_style_ == TBrushStyle::bsSolid;
  shape.brush = brush_color_;
  DeviceShape(shape);
}

void TCanvas::FrameRect(const TRect& rect) {
  TShape shape;
  shape.rect = ToDevice(rect);
  // The outline takes the brush colour, not the pen's.
  shape.pen = brush_color_;
  shape.filled = false;
  DeviceShape(shape);
}

void TCanvas::Ellipse(const TRect& rect) {
  TShape shape;
  shape.kind = TShape::Kind::kEllipse;
  shape.rect = ToDevice(rect);
  shape.pen = pen_color_;
  shape.filled = brush_style_ == TBrushStyle::bsSolid;
  shape.brush = brush_color_;
  DeviceShape(shape);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  if (points.size() < 3) return;
  TShape shape;
  shape.kind = TShape::Kind::kPolygon;
  shape.points = points;
  // The copy is shifted to device coordinates; the caller's points stay as they were.
  for (TPoint& p : shape.points) {
    p.X += origin_.X;
    p.Y += origin_.Y;
  }
  shape.pen = pen_color_;
  shape.filled = brush_style_ == TBrushStyle::bsSolid;
  shape.brush = brush_color_;
  DeviceShape(shape);
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap& bitmap) {
  if (!bitmap.Empty()) DeviceDraw(x + origin_.X, y + origin_.Y, bitmap);
}

bool TCanvas::CopyToBitmap(const TRect& rect, TBitmap& bitmap) {
  // An empty region returns false before the device is reached, leaving bitmap untouched.
  if (rect.Width() <= 0 || rect.Height() <= 0) return false;
  return DeviceCopy(ToDevice(rect), bitmap);
}

// Origin, clip and saved states.

TRect TCanvas::ToDevice(const TRect& rect) const {
  return TRect{rect.Left + origin_.X, rect.Top + origin_.Y, rect.Right + origin_.X,
               rect.Bottom + origin_.Y};
}

void TCanvas::MoveOrigin(int32_t dx, int32_t dy) {
  origin_.X += dx;
  origin_.Y += dy;
}

TRect TCanvas::ClipRect() const {
  // The extremes are halved so that Width, Height and shifts by a modest origin stay within
  // int32_t.
  if (!has_clip_) return TRect{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};
  // clip_ is kept in device coordinates, so the origin is taken off again here.
  return TRect{clip_.Left - origin_.X, clip_.Top - origin_.Y, clip_.Right - origin_.X,
               clip_.Bottom - origin_.Y};
}

void TCanvas::IntersectClip(const TRect& rect) {
  clip_ = has_clip_ ? IntersectRects(clip_, ToDevice(rect)) : ToDevice(rect);
  has_clip_ = true;
  DeviceSetClip(&clip_);
}

int32_t TCanvas::Save() {
  saved_.push_back(SavedState{origin_, has_clip_, clip_, font_, brush_color_, brush_style_,
                              pen_color_, pen_width_, text_align_, bk_mode_});
  // The depth after the push: the first Save returns 1.
  return SaveDepth();
}

void TCanvas::Restore() {
  if (saved_.empty()) return;
  const SavedState s = saved_.back();
  saved_.pop_back();
  // Compared before the state is overwritten, so the device hears about the clip only when it
  // really differs.
  const bool clip_changed = s.has_clip != has_clip_ || !(s.clip == clip_);
  origin_ = s.origin;
  has_clip_ = s.has_clip;
  clip_ = s.clip;
  font_ = s.font;
  brush_color_ = s.brush_color;
  brush_style_ = s.brush_style;
  pen_color_ = s.pen_color;
  pen_width_ = s.pen_width;
  text_align_ = s.text_align;
  bk_mode_ = s.bk_mode;
  if (clip_changed) DeviceSetClip(has_clip_ ? &clip_ : nullptr);
}

}  // namespace Platform
