/*
 * Standard controls drawn on a canvas with style colours: a label, a push button, a list box, a
 * combo box with a drop-down list, and a colour box built on the combo. The list box keeps a
 * selection and a top row, and derives its geometry and scroll bar from row heights. Fixed styles
 * use ItemHeight; the variable owner-draw style measures each row. The combo lazily builds a popup
 * form that holds a TComboPopupList. That list draws and measures its rows through the combo and
 * hands a chosen row back through ChooseByUser. The colour box fills the combo's items with names
 * whose integer objects hold colours.
 */
#include "platform/Std_controls.h"

#include <algorithm>

namespace Platform {

namespace {

// A popup form takes the resolution of the form that owns it, so a drop-down scales like the
// control it drops from. With no form the value is 96.
int32_t FormPixelsPerInch(const TControl& control) {
  const TCustomForm* form = control.GetParentForm();
  if (form != nullptr && form->PopupOwner() != nullptr) form = form->PopupOwner();
  return form != nullptr ? form->PixelsPerInch() : 96;
}

// A plain one-pixel frame in colour.
void Frame(TCanvas& canvas, const TRect& rect, TColor colour) {
  canvas.SetBrushColor(colour);
  canvas.FrameRect(rect);
}

// A small triangle pointing down, centred in rect.
void DropArrow(TCanvas& canvas, const TRect& rect, TColor colour) {
  // Example: a 16×16 rect at the origin gives w 4 and the points (4,6), (12,6) and (8,10); w never
  // drops below 2.
  const int32_t cx = rect.Left + rect.Width() / 2;
  const int32_t cy = rect.Top + rect.Height() / 2;
  const int32_t w = std::max(rect.Width() / 4, 2);
  canvas.SetPenColor(colour);
  canvas.SetBrushColor(colour);
  canvas.Polygon({TPoint{cx - w, cy - w / 2}, TPoint{cx + w, cy - w / 2}, TPoint{cx, cy + w / 2}});
}

}  // namespace

// TLabel.

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 65, 17);
  SetParentColor(true);
}

// Drawing and measuring both pass DT_NOPREFIX, so the hotkey marker is handled only here, through
// StripHotkey.
std::u16string TLabel::ShownText() const {
  return show_accel_char_ ? StripHotkey(Caption()) : Caption();
}

TSize TLabel::TextSize() {
  std::u16string text = ShownText();
  if (text.empty()) text = u" ";  // an empty label keeps a line's height
  // DT_CALCRECT makes DrawText grow rect to the text's extent instead of drawing.
  TRect rect{0, 0, 0, 0};
  Canvas().DrawText(text, rect, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return TSize{rect.Width(), rect.Height()};
}

// A right-justified label keeps its right edge. Example: Left 10 and Width 65 with new text 40
// wide give left 35, so the edge stays at 75.
void TLabel::AdjustBounds() {
  if (!auto_size_) return;
  const TSize size = TextSize();
  int32_t left = Left();
  if (alignment_ == taRightJustify) left = Left() + Width() - size.cx;
  SetBounds(left, Top(), size.cx, size.cy);
}

void TLabel::SetCaption(std::u16string caption) {
  TGraphicControl::SetCaption(std::move(caption));
  AdjustBounds();
}

void TLabel::FontChanged() {
  TGraphicControl::FontChanged();
  AdjustBounds();
}

void TLabel::SetAutoSize(bool value) {
  auto_size_ = value;
  AdjustBounds();
}

void TLabel::SetTransparent(bool value) {
  transparent_ = value;
  Invalidate();
}

void TLabel::SetShowAccelChar(bool value) {
  show_accel_char_ = value;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetAlignment(TAlignment value) {
  alignment_ = value;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout value) {
  layout_ = value;
  Invalidate();
}

// A transparent label leaves whatever is behind it unpainted. Text in a control disabled here or
// in any parent is drawn in clGrayText.
void TLabel::Paint(TCanvas& canvas) {
  const TRect rect{0, 0, Width(), Height()};
  if (!transparent_) {
    canvas.SetBrushColor(StyleColour(Color()));
    canvas.FillRect(rect);
  }
  canvas.SetBrushStyle(TBrushStyle::bsClear);
  canvas.SetFontColor(EnabledAlongParents() ? StyleColour(Font().Color) : StyleColour(clGrayText));
  uint32_t format = DT_SINGLELINE | DT_NOPREFIX;
  if (alignment_ == taCenter) format |= DT_CENTER;
  if (alignment_ == taRightJustify) format |= DT_RIGHT;
  if (layout_ == tlCenter) format |= DT_VCENTER;
  if (layout_ == tlBottom) format |= DT_BOTTOM;
  if (UseRightToLeftReading()) format |= DT_RTLREADING;
  std::u16string text = ShownText();
  TRect box = rect;
  if (!text.empty()) canvas.DrawText(text, box, format);
}

void TLabel::DeclareProperties(TPropList& list) {
  TGraphicControl::DeclareProperties(list);
  list.push_back(StringProperty<TControl>(u"Caption", &TControl::Caption, &TControl::SetCaption));
  list.push_back(BoolProperty<TLabel>(u"AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize));
  list.push_back(
      BoolProperty<TLabel>(u"Transparent", &TLabel::Transparent, &TLabel::SetTransparent));
  list.push_back(
      BoolProperty<TLabel>(u"ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar));
  list.push_back(EnumProperty<TLabel, TAlignment>(
      u"Alignment", {u"taLeftJustify", u"taRightJustify", u"taCenter"}, &TLabel::Alignment,
      &TLabel::SetAlignment));
  list.push_back(EnumProperty<TLabel, TTextLayout>(u"Layout", {u"tlTop", u"tlCenter", u"tlBottom"},
                                                   &TLabel::Layout, &TLabel::SetLayout));
}

// TButton.

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

void TButton::SetImages(TImageList* images) {
  images_ = images;
  Invalidate();
}

void TButton::SetImageIndex(int32_t index) {
  image_index_ = index;
  Invalidate();
}

// The frame is darker while pressed, and a focused button gets a second frame inset by 3. Contents
// shift one pixel down and right while pressed. Example of the centring: Width 75, a 16-wide
// image, gap 4 and text 30 wide give x 12 for the image and 32 for the text.
void TButton::Paint(TCanvas& canvas) {
  const TRect rect{0, 0, Width(), Height()};
  canvas.SetBrushColor(StyleColour(clBtnFace));
  canvas.FillRect(rect);
  Frame(canvas, rect, StyleColour(pressed_ ? clBtnText : clGrayText));
  if (Focused())
    Frame(canvas, TRect{3, 3, rect.Right - 3, rect.Bottom - 3}, StyleColour(clBtnShadow));
  const int32_t shift = pressed_ ? 1 : 0;
  const bool enabled = EnabledAlongParents();
  std::u16string text = StripHotkey(Caption());
  const TSize extent = text.empty() ? TSize{} : canvas.TextExtent(text);
  // An image index outside the list counts as no image, and the gap is kept only when both an
  // image and text are present.
  const bool has_image = images_ != nullptr && image_index_ >= 0 && image_index_ < images_->Count();
  const int32_t gap = has_image && !text.empty() ? 4 : 0;
  const int32_t image_width = has_image ? images_->Width() : 0;
  // Image and caption side by side, centred together.
  int32_t x = (Width() - image_width - gap - extent.cx) / 2 + shift;
  if (has_image) {
    images_->Draw(canvas, x, (Height() - images_->Height()) / 2 + shift, image_index_, enabled);
    x += image_width + gap;
  }
  if (!text.empty()) {
    canvas.SetBrushStyle(TBrushStyle::bsClear);
    canvas.SetFontColor(StyleColour(enabled ? clBtnText : clGrayText));
    canvas.TextRect(rect, x, (Height() - extent.cy) / 2 + shift, text);
  }
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  if (button == mbLeft) {
    pressed_ = true;
    Invalidate();
  }
  TWinControl::MouseDown(button, shift, X, Y);
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  // pressed_ is cleared only by the left button's release, and only if a left press set it.
  if (button == mbLeft && pressed_) {
    pressed_ = false;
    Invalidate();
  }
  TWinControl::MouseUp(button, shift, X, Y);
}

void TButton::KeyDown(uint16_t& Key, TShiftState shift) {
  // The base class runs first; if it zeroed Key, the button does not click.
  TWinControl::KeyDown(Key, shift);
  if (Key == VK_SPACE || Key == VK_RETURN) {
    Key = 0;
    Click();
  }
}

bool TButton::WantsKey(uint16_t Key, TShiftState /*shift*/) const {
  return Key == VK_SPACE || Key == VK_RETURN;
}

// Return clicks a Default button and Escape a Cancel one, but only when the button is enabled
// along its parents and showing.
bool TButton::DialogKey(uint16_t Key, TShiftState /*shift*/) {
  if (!EnabledAlongParents() || !Showing()) return false;
  if ((Key == VK_RETURN && Default) || (Key == VK_ESCAPE && Cancel)) {
    Click();
    return true;
  }
  return false;
}

void TButton::DeclareProperties(TPropList& list) {
  TWinControl::DeclareProperties(list);
  list.push_back(StringProperty<TControl>(u"Caption", &TControl::Caption, &TControl::SetCaption));
  list.push_back(
      ObjectProperty<TButton, TImageList>(u"Images", &TButton::Images, &TButton::SetImages));
  list.push_back(
      IntProperty<TButton>(u"ImageIndex", &TButton::ImageIndex, &TButton::SetImageIndex));
}

// TCustomListBox: items and rows.

TCustomListBox::TCustomListBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 97);
}

void TCustomListBox::AddItem(std::u16string item, TObject* object) {
  items_.AddObject(std::move(item), object);
  Invalidate();
}

// The virtual count is reset along with the items, so both kinds of style start empty.
void TCustomListBox::Clear() {
  items_.Clear();
  count_ = 0;
  item_index_ = -1;
  top_index_ = 0;
  Invalidate();
}

// Virtual styles report the count set through SetCount; the other styles count the stored items.
int32_t TCustomListBox::Count() const {
  if (style_ == lbVirtual || style_ == lbVirtualOwnerDraw) return count_;
  return items_.Count();
}

// A negative count becomes 0. A selection past the new end is dropped and the top row is pulled
// back into range.
void TCustomListBox::SetCount(int32_t count) {
  count_ = std::max(count, 0);
  if (item_index_ >= Count()) item_index_ = -1;
  top_index_ = std::min(top_index_, MaxTopIndex());
  Invalidate();
}

// Virtual styles ask OnData for each row's text; with no handler a row is empty.
std::u16string TCustomListBox::ItemText(int32_t index) {
  if (index < 0 || index >= Count()) return u"";
  if (style_ == lbVirtual || style_ == lbVirtualOwnerDraw) {
    std::u16string data;
    if (OnData) OnData(this, index, data);
    return data;
  }
  return items_.Strings(index);
}

// Hides a stale selection beyond Count without clearing it, for example after the style changes.
int32_t TCustomListBox::ItemIndex() const { return item_index_ < Count() ? item_index_ : -1; }

// Anything outside -1..Count()-1 becomes -1, which MakeVisible ignores.
void TCustomListBox::SetItemIndex(int32_t index) {
  if (index < -1 || index >= Count()) index = -1;
  if (index == item_index_) return;
  item_index_ = index;
  MakeVisible(index);
  Invalidate();
}

void TCustomListBox::SetTopIndex(int32_t index) {
  index = std::clamp(index, 0, MaxTopIndex());
  if (index == top_index_) return;
  top_index_ = index;
  Invalidate();
}

void TCustomListBox::SetItemHeight(int32_t height) {
  if (height <= 0 || height == item_height_) return;
  item_height_ = height;
  top_index_ = std::min(top_index_, MaxTopIndex());
  Invalidate();
}

// Switching between virtual and item-backed styles can change Count, so selection and top row are
// checked again.
void TCustomListBox::SetStyle(TListBoxStyle style) {
  if (style == style_) return;
  style_ = style;
  if (item_index_ >= Count()) item_index_ = -1;
  top_index_ = std::min(top_index_, MaxTopIndex());
  Invalidate();
}

bool TCustomListBox::IsOwnerDrawn() const {
  return style_ == lbOwnerDrawFixed || style_ == lbOwnerDrawVariable ||
         style_ == lbVirtualOwnerDraw;
}

// Geometry.

int32_t TCustomListBox::RowHeight(int32_t index) {
  // The variable style lets MeasureItem adjust the default height per row. A floor of 1 keeps the
  // row walks below from stalling.
  int32_t height = item_height_;
  if (style_ == lbOwnerDrawVariable) MeasureItem(index, height);
  return std::max(height, 1);
}

void TCustomListBox::MeasureItem(int32_t index, int32_t& Height) {
  if (OnMeasureItem) OnMeasureItem(this, index, Height);
}

// For the variable style, summing stops once past the control's height, because callers only
// compare the total with Height(). Larger lists therefore report only slightly more than Height().
int32_t TCustomListBox::TotalRowsHeight() {
  const int32_t count = Count();
  if (style_ != lbOwnerDrawVariable)
    return static_cast<int32_t>(std::min<int64_t>(int64_t{count} * item_height_, INT32_MAX));
  int64_t total = 0;
  for (int32_t i = 0; i < count && total <= Height(); ++i) total += RowHeight(i);
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

bool TCustomListBox::ScrollBarVisible() { return TotalRowsHeight() > Height(); }

int32_t TCustomListBox::ScrollBarWidth() const {
  // Scales kScrollBarWidth96 from 96 DPI to the form's resolution, so at 144 DPI the bar is 1.5
  // times as wide.
  return MulDiv(kScrollBarWidth96, FormPixelsPerInch(*this), 96);
}

TRect TCustomListBox::ClientRect() const {
  // The scroll bar's presence depends on row heights, which measuring may
  // ask of the owner; a const caller gets it through a non-const path.
  auto* self = const_cast<TCustomListBox*>(this);
  const int32_t bar = self->ScrollBarVisible() ? ScrollBarWidth() : 0;
  return TRect{0, 0, std::max(Width() - bar, 0), Height()};
}

TRect TCustomListBox::ScrollBarRect() {
  if (!ScrollBarVisible()) return TRect{};
  return TRect{std::max(Width() - ScrollBarWidth(), 0), 0, Width(), Height()};
}

int32_t TCustomListBox::MaxTopIndex() {
  const int32_t count = Count();
  if (count == 0) return 0;
  // The last rows that fit wholly in the height.
  if (style_ != lbOwnerDrawVariable) {
    const int32_t fit = std::max(Height() / item_height_, 1);
    return std::max(count - fit, 0);
  }
  int32_t used = 0, index = count;
  while (index > 0 && used + RowHeight(index - 1) <= Height()) used += RowHeight(--index);
  return std::min(index, count - 1);
}

// Rows above the top give an empty rect, and rows below the bottom give a zero-height rect on the
// bottom edge. Example: top 2, index 5 and height 16 give 48..64.
TRect TCustomListBox::ItemRect(int32_t index) {
  const int32_t width = ClientRect().Width();
  if (index < top_index_) return TRect{};
  if (style_ != lbOwnerDrawVariable) {
    const int64_t top = int64_t{index - top_index_} * item_height_;
    if (top > Height()) return TRect{0, Height(), width, Height()};
    return TRect{0, static_cast<int32_t>(top), width, static_cast<int32_t>(top) + item_height_};
  }
  int32_t top = 0;
  for (int32_t i = top_index_; i < index && top <= Height(); ++i) top += RowHeight(i);
  if (top > Height()) return TRect{0, Height(), width, Height()};
  return TRect{0, top, width, top + RowHeight(index)};
}

// Only rows from the top row down to the client bottom are tested. A miss returns -1 when Existing
// is set, and Count() otherwise.
int32_t TCustomListBox::ItemAtPos(TPoint p, bool Existing) {
  const int32_t count = Count();
  const TRect client = ClientRect();
  if (PtInRect(client, p)) {
    int32_t top = 0;
    for (int32_t i = top_index_; i < count && top < client.Bottom; ++i) {
      const int32_t h = RowHeight(i);
      if (p.Y >= top && p.Y < top + h) return i;
      top += h;
    }
  }
  return Existing ? -1 : count;
}

// Counts every row that starts above the bottom edge, including a partly shown last row.
int32_t TCustomListBox::VisibleRowCount() {
  const int32_t count = Count();
  int32_t rows = 0, top = 0;
  for (int32_t i = top_index_; i < count && top < Height(); ++i, ++rows) top += RowHeight(i);
  return rows;
}

void TCustomListBox::MakeVisible(int32_t index) {
  if (index < 0 || index >= Count()) return;
  if (index < top_index_) {
    SetTopIndex(index);
    return;
  }
  // The highest top that still shows the row wholly (or at least first).
  int32_t top = index;
  int32_t used = RowHeight(index);
  while (top > top_index_ && used + RowHeight(top - 1) <= Height()) used += RowHeight(--top);
  if (top > top_index_) SetTopIndex(top);
}

// Painting.

void TCustomListBox::Paint(TCanvas& canvas) {
  const TRect client = ClientRect();
  canvas.SetBrushColor(StyleColour(Color()));
  canvas.FillRect(client);
  const int32_t count = Count();
  const int32_t selected = ItemIndex();
  const bool focused = Focused();
  const bool enabled = EnabledAlongParents();
  int32_t top = 0;
  // Before each row, the canvas is saved and the selection or normal colours are set. Default
  // drawing then fills with them, and changes an OnDrawItem handler makes do not leak into later
  // rows.
  for (int32_t i = top_index_; i < count && top < client.Bottom; ++i) {
    const TRect row{0, top, client.Right, top + RowHeight(i)};
    top = row.Bottom;
    TOwnerDrawState state;
    if (i == selected) state.Include(odSelected);
    if (i == selected && focused) state.Include(odFocused);
    if (!enabled) {
      state.Include(odDisabled);
      state.Include(odGrayed);
    }
    canvas.Save();
    canvas.SetFont(Font());
    if (state.Contains(odSelected)) {
      canvas.SetBrushColor(StyleColour(clHighlight));
      canvas.SetFontColor(StyleColour(clHighlightText));
    } else {
      canvas.SetBrushColor(StyleColour(Color()));
      canvas.SetFontColor(StyleColour(enabled ? Font().Color : clGrayText));
    }
    DrawItem(i, row, state);
    canvas.Restore();
  }
  const TRect bar = ScrollBarRect();
  if (bar.Width() <= 0) return;
  canvas.SetBrushColor(StyleColour(clScrollBar));
  canvas.FillRect(bar);
  // The thumb: the visible share of the rows, at TopIndex's share.
  const int64_t rows = std::max(count, 1);
  const int32_t visible = std::max(VisibleRowCount(), 1);
  // Example: a 97-pixel bar showing 7 of 10 rows gives a thumb of 67 and a span of 30; with a
  // maximum top of 4, top 2 places the thumb at 15. The thumb is never shorter than half the bar's
  // width.
  const int32_t thumb_height = std::max<int32_t>(
      static_cast<int32_t>(int64_t{bar.Height()} * visible / rows), ScrollBarWidth() / 2);
  const int32_t span = bar.Height() - thumb_height;
  const int32_t max_top = std::max(MaxTopIndex(), 1);
  const int32_t thumb_top = static_cast<int32_t>(int64_t{span} * top_index_ / max_top);
  canvas.SetBrushColor(StyleColour(clBtnShadow));
  canvas.FillRect(TRect{bar.Left + 2, thumb_top, bar.Right - 2, thumb_top + thumb_height});
}

// Owner-drawn styles with a handler draw entirely in OnDrawItem. Otherwise the row is filled with
// the brush that Paint chose, and the text is centred vertically and indented 2 pixels.
void TCustomListBox::DrawItem(int32_t index, TRect Rect, TOwnerDrawState State) {
  if (IsOwnerDrawn() && OnDrawItem) {
    OnDrawItem(this, index, Rect, State);
    return;
  }
  TCanvas& canvas = Canvas();
  canvas.FillRect(Rect);
  const std::u16string text = ItemText(index);
  if (text.empty()) return;
  const int32_t y = Rect.Top + (Rect.Height() - canvas.TextHeight(text)) / 2;
  canvas.TextRect(Rect, Rect.Left + 2, y, text);
}

// Input.

void TCustomListBox::SelectByUser(int32_t index) {
  if (index < 0 || index >= Count()) return;
  SetItemIndex(index);
  MakeVisible(index);
  Click();
}

// Repeats Paint's thumb geometry so that presses match what is drawn. A press above or below the
// thumb pages by the visible rows less one; a press on the thumb starts a drag and remembers where
// in the thumb it landed.
void TCustomListBox::ScrollBarMouseDown(int32_t Y) {
  const TRect bar = ScrollBarRect();
  const int32_t rows = std::max(VisibleRowCount() - 1, 1);
  const int32_t count = std::max(Count(), 1);
  const int32_t visible = std::max(VisibleRowCount(), 1);
  const int32_t thumb_height = std::max<int32_t>(
      static_cast<int32_t>(int64_t{bar.Height()} * visible / count), ScrollBarWidth() / 2);
  const int32_t span = bar.Height() - thumb_height;
  const int32_t thumb_top =
      static_cast<int32_t>(int64_t{span} * top_index_ / std::max(MaxTopIndex(), 1));
  if (Y < thumb_top) {
    SetTopIndex(top_index_ - rows);
  } else if (Y >= thumb_top + thumb_height) {
    SetTopIndex(top_index_ + rows);
  } else {
    dragging_thumb_ = true;
    drag_offset_ = Y - thumb_top;
  }
}

void TCustomListBox::MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  if (button == mbLeft) {
    // Presses on the scroll bar never change the selection, and presses below the last row select
    // nothing.
    if (PtInRect(ScrollBarRect(), TPoint{X, Y}))
      ScrollBarMouseDown(Y);
    else
      SelectByUser(ItemAtPos(TPoint{X, Y}, true));
  }
  TWinControl::MouseDown(button, shift, X, Y);
}

void TCustomListBox::MouseMove(TShiftState shift, int32_t X, int32_t Y) {
  if (dragging_thumb_) {
    const TRect bar = ScrollBarRect();
    const int32_t count = std::max(Count(), 1);
    const int32_t visible = std::max(VisibleRowCount(), 1);
    const int32_t thumb_height = std::max<int32_t>(
        static_cast<int32_t>(int64_t{bar.Height()} * visible / count), ScrollBarWidth() / 2);
    const int32_t span = std::max(bar.Height() - thumb_height, 1);
    // Maps the thumb's position in the span proportionally to a top row. Example: span 30, thumb
    // at 15 and a maximum top of 4 give top 2.
    const int32_t top = std::clamp(Y - drag_offset_, 0, span);
    SetTopIndex(static_cast<int32_t>(int64_t{top} * MaxTopIndex() / span));
  }
  TWinControl::MouseMove(shift, X, Y);
}

void TCustomListBox::MouseUp(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  if (button == mbLeft) dragging_thumb_ = false;
  TWinControl::MouseUp(button, shift, X, Y);
}

bool TCustomListBox::DoMouseWheel(TShiftState shift, int32_t wheel_delta, TPoint mouse_pos) {
  if (TWinControl::DoMouseWheel(shift, wheel_delta, mouse_pos)) return true;
  // One WHEEL_DELTA notch scrolls three rows; a positive delta moves toward the first row.
  SetTopIndex(top_index_ - wheel_delta * 3 / WHEEL_DELTA);
  return true;
}

void TCustomListBox::KeyDown(uint16_t& Key, TShiftState shift) {
  // Keys the base class consumed (Key set to 0) are not handled again.
  TWinControl::KeyDown(Key, shift);
  const int32_t count = Count();
  if (Key == 0 || count == 0) return;
  const int32_t current = ItemIndex();
  // A page keeps one row of the last view in sight.
  const int32_t whole_rows =
      style_ == lbOwnerDrawVariable ? VisibleRowCount() - 1 : Height() / item_height_;
  const int32_t page = std::max(whole_rows - 1, 1);
  int32_t next = current;
  switch (Key) {
    case VK_UP:
      // With nothing selected, Up goes to the first row and Down to row 0 as well, since current +
      // 1 is 0.
      next = current < 0 ? 0 : current - 1;
      break;
    case VK_DOWN:
      next = current + 1;
      break;
    case VK_PRIOR:
      next = current - page;
      break;
    case VK_NEXT:
      next = current + page;
      break;
    case VK_HOME:
      next = 0;
      break;
    case VK_END:
      next = count - 1;
      break;
    default:
      return;
  }
  // Handled keys are consumed even when the clamp leaves the selection where it was.
  Key = 0;
  next = std::clamp(next, 0, count - 1);
  if (next != current) SelectByUser(next);
}

bool TCustomListBox::WantsKey(uint16_t Key, TShiftState /*shift*/) const {
  return Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME ||
         Key == VK_END;
}

// Item height scales with the control, so 16 at a change from 96 to 144 becomes 24.
void TCustomListBox::ChangeScale(int32_t M, int32_t D) {
  TWinControl::ChangeScale(M, D);
  SetItemHeight(MulDiv(item_height_, M, D));
}

void TCustomListBox::DeclareProperties(TPropList& list) {
  TWinControl::DeclareProperties(list);
  list.push_back(IntProperty<TCustomListBox>(u"ItemIndex", &TCustomListBox::ItemIndex,
                                             &TCustomListBox::SetItemIndex));
  list.push_back(IntProperty<TCustomListBox>(u"ItemHeight", &TCustomListBox::ItemHeight,
                                             &TCustomListBox::SetItemHeight));
  list.push_back(EnumProperty<TCustomListBox, TListBoxStyle>(
      u"Style",
      {u"lbStandard", u"lbOwnerDrawFixed", u"lbOwnerDrawVariable", u"lbVirtual",
       u"lbVirtualOwnerDraw"},
      &TCustomListBox::Style, &TCustomListBox::SetStyle));
}

// TComboPopupList.

TComboPopupList::TComboPopupList(TComponent* AOwner, TCustomComboBox& combo)
    : TCustomListBox(AOwner), combo_(combo) {
  // Mirrors the combo's variable style. Any other style becomes virtual owner-draw, so rows come
  // from SetCount and each is drawn through the DrawItem below.
  SetStyle(combo.Style() == csOwnerDrawVariable ? lbOwnerDrawVariable : lbVirtualOwnerDraw);
}

void TComboPopupList::DrawItem(int32_t index, TRect Rect, TOwnerDrawState State) {
  // The combo draws its item on this list's canvas.
  TCanvas* previous = LendCanvas(combo_, &Canvas());
  combo_.DrawItem(index, Rect, State);
  LendCanvas(combo_, previous);
}

void TComboPopupList::MeasureItem(int32_t index, int32_t& Height) {
  combo_.MeasureItem(index, Height);
}

// A left release on a row chooses it and closes the drop-down. Releases on the scroll bar or below
// the rows are ignored.
void TComboPopupList::MouseUp(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  TCustomListBox::MouseUp(button, shift, X, Y);
  if (button != mbLeft || PtInRect(ScrollBarRect(), TPoint{X, Y})) return;
  const int32_t index = ItemAtPos(TPoint{X, Y}, true);
  if (index >= 0) combo_.ChooseByUser(index);
}

void TComboPopupList::KeyDown(uint16_t& Key, TShiftState shift) {
  // Return chooses the highlighted row, or just closes when none is highlighted. Escape, Alt+Up
  // and F4 close; other keys navigate the list.
  if (Key == VK_RETURN) {
    Key = 0;
    const int32_t index = ItemIndex();
    if (index >= 0)
      combo_.ChooseByUser(index);
    else
      combo_.SetDroppedDown(false);
    return;
  }
  if (Key == VK_ESCAPE || (Key == VK_UP && shift.Contains(ssAlt)) || Key == VK_F4) {
    Key = 0;
    combo_.SetDroppedDown(false);
    return;
  }
  TCustomListBox::KeyDown(Key, shift);
}

// TCustomComboBox.

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 145, 21);
}

// The popup's close handler captures this combo, so it is detached before the popup is closed
// during destruction.
TCustomComboBox::~TCustomComboBox() {
  BeginDestroying();
  if (dropped_down_) {
    dropped_down_ = false;
    if (TCustomForm* owner = popup_->PopupOwner();
        owner != nullptr && owner->ActivePopup() == popup_.get()) {
      popup_->OnPopupClosed = nullptr;
      owner->ClosePopup();
    }
  }
}

void TCustomComboBox::AddItem(std::u16string item, TObject* object) {
  items_.AddObject(std::move(item), object);
  Invalidate();
}

void TCustomComboBox::Clear() {
  SetDroppedDown(false);
  items_.Clear();
  item_index_ = -1;
  Invalidate();
}

int32_t TCustomComboBox::ItemIndex() const { return item_index_ < Count() ? item_index_ : -1; }

// An open drop-down's list follows the new selection.
void TCustomComboBox::SetItemIndex(int32_t index) {
  if (index < -1 || index >= Count()) index = -1;
  if (index == item_index_) return;
  item_index_ = index;
  if (popup_list_ != nullptr && dropped_down_) popup_list_->SetItemIndex(index);
  Invalidate();
}

// Without a selection the caption stands in as the text.
std::u16string TCustomComboBox::Text() const {
  const int32_t index = ItemIndex();
  return index >= 0 ? items_.Strings(index) : Caption();
}

void TCustomComboBox::SetItemHeight(int32_t height) {
  if (height <= 0 || height == item_height_) return;
  item_height_ = height;
  Invalidate();
}

void TCustomComboBox::SetStyle(TComboBoxStyle style) {
  if (style == style_) return;
  SetDroppedDown(false);
  style_ = style;
  // DropDown builds a new popup, and the list constructor reads the new style.
  popup_.reset();  // its list takes the style when next built
  popup_list_ = nullptr;
  Invalidate();
}

int32_t TCustomComboBox::ButtonWidth() const {
  return MulDiv(kScrollBarWidth96, FormPixelsPerInch(*this), 96);
}

// The button sits inside the one-pixel frame on the right, and the edit area lies left of it,
// inset by 2. Both are clamped so that very narrow or short controls give no negative sizes.
TRect TCustomComboBox::ButtonRect() const {
  return TRect{std::max(Width() - 1 - ButtonWidth(), 0), 1, std::max(Width() - 1, 0),
               std::max(Height() - 1, 1)};
}

TRect TCustomComboBox::EditRect() const {
  return TRect{2, 2, std::max(ButtonRect().Left - 1, 2), std::max(Height() - 2, 2)};
}

// Painting.

void TCustomComboBox::PaintItemIn(TCanvas& canvas, int32_t index, TRect rect,
                                  TOwnerDrawState state) {
  canvas.Save();
  if (state.Contains(odSelected)) {
    canvas.SetBrushColor(StyleColour(clHighlight));
    canvas.SetFontColor(StyleColour(clHighlightText));
  } else {
    canvas.SetBrushColor(StyleColour(Color()));
    canvas.SetFontColor(StyleColour(EnabledAlongParents() ? Font().Color : clGrayText));
  }
  DrawItem(index, rect, state);
  canvas.Restore();
}

void TCustomComboBox::Paint(TCanvas& canvas) {
  const TRect rect{0, 0, Width(), Height()};
  canvas.SetBrushColor(StyleColour(Color()));
  canvas.FillRect(rect);
  Frame(canvas, rect, StyleColour(clGrayText));
  const TRect button = ButtonRect();
  canvas.SetBrushColor(StyleColour(clBtnFace));
  canvas.FillRect(button);
  DropArrow(canvas, button, StyleColour(EnabledAlongParents() ? clBtnText : clGrayText));
  const int32_t index = ItemIndex();
  // The edit area shows as selected only while focused and closed; an open list shows the
  // selection itself.
  TOwnerDrawState state{odComboBoxEdit};
  if (Focused() && !dropped_down_) state.Include(odSelected), state.Include(odFocused);
  if (!EnabledAlongParents()) state.Include(odDisabled);
  if (index >= 0) {
    PaintItemIn(canvas, index, EditRect(), state);
  } else if (!Caption().empty()) {
    canvas.SetBrushStyle(TBrushStyle::bsClear);
    canvas.SetFontColor(StyleColour(Font().Color));
    const TRect edit = EditRect();
    canvas.TextRect(edit, edit.Left + 1,
                    edit.Top + (edit.Height() - canvas.TextHeight(Caption())) / 2, Caption());
  }
}

// Out-of-range indexes get only the background fill.
void TCustomComboBox::DrawItem(int32_t index, TRect Rect, TOwnerDrawState State) {
  if (IsOwnerDrawn() && OnDrawItem) {
    OnDrawItem(this, index, Rect, State);
    return;
  }
  TCanvas& canvas = Canvas();
  canvas.FillRect(Rect);
  if (index < 0 || index >= Count()) return;
  const std::u16string& text = items_.Strings(index);
  if (text.empty()) return;
  canvas.TextRect(Rect, Rect.Left + 2, Rect.Top + (Rect.Height() - canvas.TextHeight(text)) / 2,
                  text);
}

void TCustomComboBox::MeasureItem(int32_t index, int32_t& Height) {
  if (OnMeasureItem) OnMeasureItem(this, index, Height);
}

// The popup.

void TCustomComboBox::SetDroppedDown(bool value) {
  if (value == dropped_down_) return;
  if (value)
    DropDown();
  else
    CloseUp();
}

// Nothing opens without a parent form or while disabled. OnDropDown runs before the count is read,
// so items it adds are shown.
void TCustomComboBox::DropDown() {
  TCustomForm* form = GetParentForm();
  if (form == nullptr || !EnabledAlongParents()) return;
  if (OnDropDown) OnDropDown(this);
  if (popup_ == nullptr) {
    popup_ = std::make_unique<TCustomForm>(nullptr);
    popup_list_ = new TComboPopupList(popup_.get(), *this);
    popup_list_->SetParent(popup_.get());
    popup_list_->SetAlign(alClient);
    // Clears the open state and fires OnCloseUp once, however the popup was closed.
    popup_->OnPopupClosed = [this](TObject*) {
      if (!dropped_down_) return;
      dropped_down_ = false;
      Invalidate();
      if (OnCloseUp) OnCloseUp(this);
    };
  }
  popup_->SetPixelsPerInch(form->PixelsPerInch());
  popup_->SetFont(Font());
  popup_list_->SetColor(Color());
  // Item height and count are set before rows are measured below.
  popup_list_->SetItemHeight(item_height_);
  popup_list_->SetCount(Count());
  // Example: 20 items, a DropDownCount of 8 and rows of 16 give a height of 128. An empty combo
  // still gets one row of item_height_.
  const int32_t rows = std::clamp(Count(), 1, drop_down_count_);
  int32_t height = 0;
  for (int32_t i = 0; i < rows; ++i)
    height += Count() > 0 ? popup_list_->RowHeight(i) : item_height_;
  popup_->SetBounds(0, 0, Width(), height);
  popup_list_->SetItemIndex(ItemIndex());
  // With no selection, -1 clamps to the first row.
  popup_list_->SetTopIndex(ItemIndex());
  // The popup is anchored to the combo's own rectangle in the form's coordinates.
  const TPoint origin = ClientToForm(TPoint{});
  dropped_down_ = true;
  form->OpenPopup(*popup_, TRect{origin.X, origin.Y, origin.X + Width(), origin.Y + Height()});
  // Gives the list focus so that keys go to it while open.
  popup_->SetActiveControl(popup_list_);
  Invalidate();
}

// If the popup is no longer the owner's active one, the close handler is called directly. Either
// path clears dropped_down_ and fires OnCloseUp exactly once.
void TCustomComboBox::CloseUp() {
  if (!dropped_down_) return;
  TCustomForm* owner = popup_->PopupOwner();
  if (owner != nullptr && owner->ActivePopup() == popup_.get())
    owner->ClosePopup();  // OnPopupClosed clears dropped_down_ and fires OnCloseUp
  if (dropped_down_) popup_->OnPopupClosed(popup_.get());
}

// Closes first, then ignores invalid indexes. Click fires for every valid choice, but Select only
// when the choice differs.
void TCustomComboBox::ChooseByUser(int32_t index) {
  SetDroppedDown(false);
  if (index < 0 || index >= Count()) return;
  const bool changed = index != ItemIndex();
  SetItemIndex(index);
  Click();
  if (changed) Select();
}

// An OnSelect handler takes the place of Change.
void TCustomComboBox::Select() {
  if (OnSelect)
    OnSelect(this);
  else
    Change();
}

// Input.

void TCustomComboBox::MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  TWinControl::MouseDown(button, shift, X, Y);
  // The form closed an open popup before routing this press here.
  if (button == mbLeft && !dropped_down_) SetDroppedDown(true);
}

// Only a focused, non-empty combo reacts. One notch steps one item, so delta 120 at index 3
// chooses 2; with no selection, -120 chooses 0.
bool TCustomComboBox::DoMouseWheel(TShiftState shift, int32_t wheel_delta, TPoint mouse_pos) {
  if (TWinControl::DoMouseWheel(shift, wheel_delta, mouse_pos)) return true;
  if (!Focused() || Count() == 0) return false;
  const int32_t next = std::clamp(ItemIndex() - wheel_delta / WHEEL_DELTA, 0, Count() - 1);
  if (next != ItemIndex()) ChooseByUser(next);
  return true;
}

void TCustomComboBox::KeyDown(uint16_t& Key, TShiftState shift) {
  TWinControl::KeyDown(Key, shift);
  if (Key == 0) return;
  // F4 and Alt with Up or Down toggle the drop-down, whether it is open or closed.
  if (Key == VK_F4 || ((Key == VK_DOWN || Key == VK_UP) && shift.Contains(ssAlt))) {
    Key = 0;
    SetDroppedDown(!dropped_down_);
    return;
  }
  if (dropped_down_) {
    popup_list_->KeyDown(Key, shift);  // the list steps, chooses or closes
    return;
  }
  const int32_t count = Count();
  if (count == 0) return;
  // With nothing selected, Up, Left and Home choose the first item and Down chooses item 0 too.
  int32_t next = ItemIndex();
  switch (Key) {
    case VK_UP:
    case VK_LEFT:
      next = std::max(next - 1, 0);
      break;
    case VK_DOWN:
    case VK_RIGHT:
      next = std::min(next + 1, count - 1);
      break;
    case VK_HOME:
      next = 0;
      break;
    case VK_END:
      next = count - 1;
      break;
    default:
      return;
  }
  Key = 0;
  if (next != ItemIndex()) ChooseByUser(next);
}

bool TCustomComboBox::WantsKey(uint16_t Key, TShiftState /*shift*/) const {
  // Return and Escape are claimed only while the list is open, where the list uses them to choose
  // or close.
  if (dropped_down_ && (Key == VK_RETURN || Key == VK_ESCAPE)) return true;
  return Key == VK_UP || Key == VK_DOWN || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_HOME ||
         Key == VK_END || Key == VK_F4;
}

void TCustomComboBox::ChangeScale(int32_t M, int32_t D) {
  TWinControl::ChangeScale(M, D);
  SetItemHeight(MulDiv(item_height_, M, D));
}

void TCustomComboBox::DeclareProperties(TPropList& list) {
  TWinControl::DeclareProperties(list);
  list.push_back(IntProperty<TCustomComboBox>(u"ItemIndex", &TCustomComboBox::ItemIndex,
                                              &TCustomComboBox::SetItemIndex));
  list.push_back(IntProperty<TCustomComboBox>(u"ItemHeight", &TCustomComboBox::ItemHeight,
                                              &TCustomComboBox::SetItemHeight));
  list.push_back(IntProperty<TCustomComboBox>(u"DropDownCount", &TCustomComboBox::DropDownCount,
                                              &TCustomComboBox::SetDropDownCount));
  list.push_back(EnumProperty<TCustomComboBox, TComboBoxStyle>(
      u"Style",
      {u"csDropDown", u"csSimple", u"csDropDownList", u"csOwnerDrawFixed", u"csOwnerDrawVariable"},
      &TCustomComboBox::Style, &TCustomComboBox::SetStyle));
}

// TCustomColorBox.

namespace {

struct TNamedColour {
  TColor colour;
  const char16_t* name;
};

// Colour values keep red in the low byte, as clRed 0x0000FF shows.
constexpr TNamedColour kStandardColours[] = {
    {0x000000, u"clBlack"}, {0x000080, u"clMaroon"},  {0x008000, u"clGreen"},
    {0x008080, u"clOlive"}, {0x800000, u"clNavy"},    {0x800080, u"clPurple"},
    {0x808000, u"clTeal"},  {0x808080, u"clGray"},    {0xC0C0C0, u"clSilver"},
    {0x0000FF, u"clRed"},   {0x00FF00, u"clLime"},    {0x00FFFF, u"clYellow"},
    {0xFF0000, u"clBlue"},  {0xFF00FF, u"clFuchsia"}, {0xFFFF00, u"clAqua"},
    {0xFFFFFF, u"clWhite"},
};
constexpr TNamedColour kExtendedColours[] = {
    {0xC0DCC0, u"clMoneyGreen"},
    {0xF0CAA6, u"clSkyBlue"},
    {0xF0FBFF, u"clCream"},
    {0xA4A0A0, u"clMedGray"},
};
// Symbolic system colours, turned into real colours through StyleColour when drawn.
constexpr TNamedColour kSystemColours[] = {
    {clScrollBar, u"clScrollBar"},
    {clWindow, u"clWindow"},
    {clWindowText, u"clWindowText"},
    {clHighlight, u"clHighlight"},
    {clHighlightText, u"clHighlightText"},
    {clBtnFace, u"clBtnFace"},
    {clBtnShadow, u"clBtnShadow"},
    {clGrayText, u"clGrayText"},
    {clBtnText, u"clBtnText"},
    {clBtnHighlight, u"clBtnHighlight"},
};

}  // namespace

// A fixed owner-draw style makes each row go through the DrawItem below, which paints a swatch.
TCustomColorBox::TCustomColorBox(TComponent* AOwner) : TCustomComboBox(AOwner) {
  SetStyle(csOwnerDrawFixed);
  PopulateList();
}

void TCustomColorBox::SetColorBoxStyle(TColorBoxStyle style) {
  color_box_style_ = style;
  PopulateList();
}

// Rebuilds the items in the order custom, none, default, standard, extended, system, then
// OnGetColors. Pretty names drop a leading "cl", so "clMoneyGreen" becomes "MoneyGreen" while
// "Custom..." stays. The previous colour is selected again when there was one.
void TCustomColorBox::PopulateList() {
  const TColor chosen = Selected();
  const bool had_choice = ItemIndex() >= 0;
  SetDroppedDown(false);
  Items().Clear();
  const bool pretty = color_box_style_.Contains(cbPrettyNames);
  auto add = [&](TColor colour, std::u16string name) {
    if (pretty && name.rfind(u"cl", 0) == 0) name.erase(0, 2);
    Items().AddObjectAsInteger(std::move(name), colour);
  };
  if (color_box_style_.Contains(cbCustomColor)) add(0x000000, u"Custom...");
  if (color_box_style_.Contains(cbIncludeNone)) add(clNone, u"clNone");
  if (color_box_style_.Contains(cbIncludeDefault)) add(clDefault, u"clDefault");
  if (color_box_style_.Contains(cbStandardColors))
    for (const auto& c : kStandardColours) add(c.colour, c.name);
  if (color_box_style_.Contains(cbExtendedColors))
    for (const auto& c : kExtendedColours) add(c.colour, c.name);
  if (color_box_style_.Contains(cbSystemColors))
    for (const auto& c : kSystemColours) add(c.colour, c.name);
  if (color_box_style_.Contains(cbCustomColors) && OnGetColors) OnGetColors(this, Items());
  // The old index points into the old list, so it is cleared before the colour is looked up again.
  SetItemIndex(-1);
  if (had_choice) SetSelected(chosen);
  Invalidate();
}

// Out of range yields 0, the same value as clBlack, so Selected() with no selection reads as
// black.
TColor TCustomColorBox::Colors(int32_t index) const {
  if (index < 0 || index >= Count()) return 0;
  return Items().ObjectAsInteger(index);
}

std::u16string TCustomColorBox::ColorNames(int32_t index) const {
  if (index < 0 || index >= Count()) return u"";
  return Items().Strings(index);
}

TColor TCustomColorBox::Selected() const { return Colors(ItemIndex()); }

// The first matching item wins. With cbCustomColor and standard colours, SetSelected(0x000000)
// picks "Custom..." rather than clBlack. No match clears the selection.
void TCustomColorBox::SetSelected(TColor colour) {
  for (int32_t i = 0; i < Count(); ++i)
    if (Colors(i) == colour) {
      SetItemIndex(i);
      return;
    }
  SetItemIndex(-1);
}

// Unlike the combo, any style uses an OnDrawItem handler here. The swatch is a square the row's
// height less 2, framed in black, and the name starts 5 pixels to its right. Example: a 16-high
// row at left 0 gives a swatch 1..15 and text at x 20.
void TCustomColorBox::DrawItem(int32_t index, TRect Rect, TOwnerDrawState State) {
  if (OnDrawItem) {
    OnDrawItem(this, index, Rect, State);
    return;
  }
  TCanvas& canvas = Canvas();
  canvas.FillRect(Rect);
  if (index < 0 || index >= Count()) return;
  // The row's brush is restored after the swatch, and the name is drawn with a clear brush over
  // the fill already made.
  const TColor background = canvas.BrushColor();
  const TRect swatch{Rect.Left + 1, Rect.Top + 1, Rect.Left + Rect.Height() - 1, Rect.Bottom - 1};
  canvas.SetBrushColor(StyleColour(Colors(index)));
  canvas.FillRect(swatch);
  Frame(canvas, swatch, 0x000000);
  canvas.SetBrushColor(background);
  canvas.SetBrushStyle(TBrushStyle::bsClear);
  const std::u16string name = ColorNames(index);
  canvas.TextRect(Rect, swatch.Right + 5, Rect.Top + (Rect.Height() - canvas.TextHeight(name)) / 2,
                  name);
}

void TCustomColorBox::DeclareProperties(TPropList& list) {
  TCustomComboBox::DeclareProperties(list);
  list.push_back(SetProperty<TCustomColorBox, TColorBoxStyle>(
      u"ColorBoxStyle",
      {u"cbStandardColors", u"cbExtendedColors", u"cbSystemColors", u"cbIncludeNone",
       u"cbIncludeDefault", u"cbCustomColor", u"cbPrettyNames", u"cbCustomColors"},
      &TCustomColorBox::ColorBoxStyle, &TCustomColorBox::SetColorBoxStyle));
  list.push_back(IntProperty<TCustomColorBox>(u"Selected", &TCustomColorBox::Selected,
                                              &TCustomColorBox::SetSelected, TTypeKind::tkColour));
}

}  // namespace Platform
