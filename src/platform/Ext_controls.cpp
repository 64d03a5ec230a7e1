/*
 * Implements the remaining stock controls: a panel with a centred caption and an optional frame, a
 * plain frame, a grid of fixed-size cells drawn by a callback, a progress bar, a row of text tabs,
 * and a combo whose items come from a filter string. Each Paint first fills the client area in a
 * style colour and then draws on top. Setters clamp their input (counts at 0, sizes at 1,
 * positions within the range) and invalidate, so the next paint shows the change.
 */
#include "platform/Ext_controls.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

void Frame(TCanvas& canvas, const TRect& rect, TColor colour) {
  canvas.SetBrushColor(colour);
  canvas.FrameRect(rect);
}

void CentredCaption(TControl& control, TCanvas& canvas, const TRect& rect) {
  // Hotkey marks are stripped before measuring, so the centring uses the text as shown.
  const std::u16string text = StripHotkey(control.Caption());
  if (text.empty()) return;
  const TSize extent = canvas.TextExtent(text);
  canvas.SetBrushStyle(TBrushStyle::bsClear);
  canvas.SetFontColor(StyleColour(control.EnabledAlongParents() ? clBtnText : clGrayText));
  // Example: a 100x40 rect and a 30x12 text place the text at 35, 14.
  canvas.TextRect(rect, rect.Left + (rect.Width() - extent.cx) / 2,
                  rect.Top + (rect.Height() - extent.cy) / 2, text);
}

}  // namespace

// TPanel

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 185, 41); }

void TPanel::SetShowBevel(bool value) {
  show_bevel_ = value;
  Invalidate();
}

void TPanel::Paint(TCanvas& canvas) {
  const TRect rect{0, 0, Width(), Height()};
  canvas.SetBrushColor(StyleColour(Color()));
  canvas.FillRect(rect);
  if (show_bevel_) Frame(canvas, rect, StyleColour(clBtnShadow));
  CentredCaption(*this, canvas, rect);
}

void TPanel::DeclareProperties(TPropList& list) {
  TWinControl::DeclareProperties(list);
  // The panel publishes Caption through TControl's own accessors.
  list.push_back(StringProperty<TControl>(u"Caption", &TControl::Caption, &TControl::SetCaption));
  list.push_back(BoolProperty<TPanel>(u"ShowBevel", &TPanel::ShowBevel, &TPanel::SetShowBevel));
}

// TFrame

TFrame::TFrame(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 320, 240); }

void TFrame::Paint(TCanvas& canvas) {
  canvas.SetBrushColor(StyleColour(Color()));
  canvas.FillRect(TRect{0, 0, Width(), Height()});
}

// TDrawGrid

TDrawGrid::TDrawGrid(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 320, 120);
}

void TDrawGrid::SetColCount(int32_t count) {
  // A negative count becomes 0.
  col_count_ = std::max(count, 0);
  Invalidate();
}

void TDrawGrid::SetRowCount(int32_t count) {
  row_count_ = std::max(count, 0);
  Invalidate();
}

void TDrawGrid::SetDefaultColWidth(int32_t width) {
  // The width is at least 1, so every cell keeps some width.
  col_width_ = std::max(width, 1);
  Invalidate();
}

void TDrawGrid::SetDefaultRowHeight(int32_t height) {
  row_height_ = std::max(height, 1);
  Invalidate();
}

TRect TDrawGrid::CellRect(int32_t col, int32_t row) const {
  // A cell outside the grid gives an empty TRect.
  if (col < 0 || col >= col_count_ || row < 0 || row >= row_count_) return TRect{};
  // Each cell is followed by a 1-pixel grid line; with width 64, column 2 spans 130 to 194.
  const int32_t left = col * (col_width_ + 1), top = row * (row_height_ + 1);
  return TRect{left, top, left + col_width_, top + row_height_};
}

void TDrawGrid::Paint(TCanvas& canvas) {
  canvas.SetBrushColor(StyleColour(Color()));
  canvas.FillRect(TRect{0, 0, Width(), Height()});
  canvas.SetPenColor(StyleColour(clBtnShadow));
  // Only the cells that show.
  const int32_t cols = std::min(col_count_, Width() / (col_width_ + 1) + 1);
  const int32_t rows = std::min(row_count_, Height() / (row_height_ + 1) + 1);
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t col = 0; col < cols; ++col) {
      const TRect cell = CellRect(col, row);
      // The grid lines lie on the cell's right and bottom edges and reach one pixel past them, so
      // the lines meet at the corners.
      canvas.Line(cell.Right, cell.Top, cell.Right, cell.Bottom + 1);
      canvas.Line(cell.Left, cell.Bottom, cell.Right + 1, cell.Bottom);
      if (OnDrawCell) {
        // Save, clip and Restore keep OnDrawCell's drawing inside the cell and restore the canvas
        // state afterwards.
        canvas.Save();
        canvas.IntersectClip(cell);
        // The brush is reset to the control colour, so each cell handler starts from the
        // background.
        canvas.SetBrushColor(StyleColour(Color()));
        OnDrawCell(this, col, row, cell);
        canvas.Restore();
      }
    }
  }
}

void TDrawGrid::ChangeScale(int32_t M, int32_t D) {
  TWinControl::ChangeScale(M, D);
  // Cell sizes scale by M/D along with the control, and stay at least 1.
  col_width_ = std::max(MulDiv(col_width_, M, D), 1);
  row_height_ = std::max(MulDiv(row_height_, M, D), 1);
}

void TDrawGrid::DeclareProperties(TPropList& list) {
  TWinControl::DeclareProperties(list);
  list.push_back(
      IntProperty<TDrawGrid>(u"ColCount", &TDrawGrid::ColCount, &TDrawGrid::SetColCount));
  list.push_back(
      IntProperty<TDrawGrid>(u"RowCount", &TDrawGrid::RowCount, &TDrawGrid::SetRowCount));
  list.push_back(IntProperty<TDrawGrid>(u"DefaultColWidth", &TDrawGrid::DefaultColWidth,
                                        &TDrawGrid::SetDefaultColWidth));
  list.push_back(IntProperty<TDrawGrid>(u"DefaultRowHeight", &TDrawGrid::DefaultRowHeight,
                                        &TDrawGrid::SetDefaultRowHeight));
}

// TProgressBar

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 150, 17); }

void TProgressBar::SetRange(int32_t min, int32_t max) {
  min_ = min;
  max_ = std::max(max, min);
  // Re-applying the position clamps it into the new range; SetRange keeps min_ <= max_, which
  // std::clamp requires.
  SetPosition(position_);
  Invalidate();
}

void TProgressBar::SetPosition(int32_t position) {
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  position_ = position;
  Invalidate();
}

void TProgressBar::Paint(TCanvas& canvas) {
  const TRect rect{0, 0, Width(), Height()};
  canvas.SetBrushColor(StyleColour(clWindow));
  canvas.FillRect(rect);
  // The span is computed in 64 bits, so a range covering most of int32 cannot overflow.
  const int64_t span = int64_t{max_} - min_;
  const int32_t filled =
      span == 0 ? 0 : static_cast<int32_t>((int64_t{position_} - min_) * (Width() - 2) / span);
  canvas.SetBrushColor(StyleColour(clHighlight));
  canvas.FillRect(TRect{1, 1, 1 + filled, Height() - 1});
  Frame(canvas, rect, StyleColour(clBtnShadow));
}

void TProgressBar::DeclareProperties(TPropList& list) {
  TWinControl::DeclareProperties(list);
  list.push_back(
      IntProperty<TProgressBar>(u"Position", &TProgressBar::Position, &TProgressBar::SetPosition));
}

// TTabSet

TTabSet::TTabSet(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetBounds(0, 0, 185, 21);
}

void TTabSet::SetTabIndex(int32_t index) {
  // -1 selects no tab; any other out-of-range index, and the current index, are ignored.
  if (index < -1 || index >= tabs_.Count() || index == TabIndex()) return;
  tab_index_ = index;
  Invalidate();
  Change();
}

void TTabSet::ScreenResolutionCorrection(double font_scale) {
  // The tab height is 20 pixels times the font scale, and at least 1.
  tab_height_ = std::max(static_cast<int32_t>(std::lround(20 * font_scale)), 1);
  Invalidate();
}

TRect TTabSet::TabRect(int32_t index) {
  if (index < 0 || index >= tabs_.Count()) return TRect{};
  int32_t left = 0;
  // Widths accumulate from the first tab, each being the text width plus 16 pixels. The loop ends
  // at index because index was checked against Count.
  for (int32_t i = 0;; ++i) {
    const int32_t width = Canvas().TextWidth(tabs_.Strings(i)) + 16;
    if (i == index) return TRect{left, 0, left + width, tab_height_};
    left += width;
  }
}

void TTabSet::Paint(TCanvas& canvas) {
  canvas.SetBrushColor(StyleColour(Color()));
  canvas.FillRect(TRect{0, 0, Width(), Height()});
  for (int32_t i = 0; i < tabs_.Count(); ++i) {
    const TRect tab = TabRect(i);
    // A tab that starts past the right edge ends the painting, since every later tab lies further
    // right.
    if (tab.Left >= Width()) break;
    canvas.SetBrushColor(StyleColour(i == TabIndex() ? clWindow : clBtnFace));
    canvas.FillRect(tab);
    Frame(canvas, tab, StyleColour(clBtnShadow));
    canvas.SetBrushStyle(TBrushStyle::bsClear);
    canvas.SetFontColor(StyleColour(clBtnText));
    canvas.TextRect(tab, tab.Left + 8, (tab.Height() - canvas.TextHeight(u"Xg")) / 2,
                    tabs_.Strings(i));
  }
}

void TTabSet::MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  TWinControl::MouseDown(button, shift, X, Y);
  if (button != mbLeft) return;
  for (int32_t i = 0; i < tabs_.Count(); ++i) {
    const TRect tab = TabRect(i);
    // Tabs are adjacent, half-open ranges, so at most one tab contains the point.
    if (X >= tab.Left && X < tab.Right && Y >= tab.Top && Y < tab.Bottom) SetTabIndex(i);
  }
}

void TTabSet::DeclareProperties(TPropList& list) {
  TWinControl::DeclareProperties(list);
  list.push_back(IntProperty<TTabSet>(u"TabIndex", &TTabSet::TabIndex, &TTabSet::SetTabIndex));
}

// TFilterCombo

TFilterCombo::TFilterCombo(TComponent* AOwner) : TCustomComboBox(AOwner) {}

void TFilterCombo::BuildList() {
  Items().Clear();
  std::u16string_view rest = filter_;
  // Descriptions and masks alternate; the descriptions are the items.
  for (bool description = true; !rest.empty(); description = !description) {
    // Example: "Text|*.txt|All|*" gives the items Text and All. An empty description is skipped,
    // but its mask still takes its turn.
    const size_t bar = rest.find(u'|');
    const std::u16string_view part = rest.substr(0, bar);
    if (description && !part.empty()) Items().Add(std::u16string(part));
    rest.remove_prefix(bar == std::u16string_view::npos ? rest.size() : bar + 1);
  }
  // The current index is applied again to the rebuilt list.
  SetItemIndex(ItemIndex());
  Invalidate();
}

void TFilterCombo::SetEditText(std::u16string text) {
  edit_text_ = std::move(text);
  Invalidate();
}

void TFilterCombo::KeyPress(char16_t& Key) {
  TCustomComboBox::KeyPress(Key);
  // Control characters are left in Key unchanged.
  if (Key < u' ') return;
  SetEditText(edit_text_ + Key);
  Key = 0;
}

void TFilterCombo::KeyDown(uint16_t& Key, TShiftState shift) {
  if (Key == VK_BACK) {
    // Backspace removes the last UTF-16 unit of the typed text.
    if (!edit_text_.empty()) SetEditText(edit_text_.substr(0, edit_text_.size() - 1));
    // Backspace is consumed here, before the combo sees it, even when the text is empty.
    Key = 0;
    return;
  }
  TCustomComboBox::KeyDown(Key, shift);
}

void TFilterCombo::DeclareProperties(TPropList& list) {
  TCustomComboBox::DeclareProperties(list);
  list.push_back(
      StringProperty<TFilterCombo>(u"Filter", &TFilterCombo::Filter, &TFilterCombo::SetFilter));
}

}  // namespace Platform
