/*
 * Paints check boxes, radio buttons, item groups and check-list boxes, and turns their clicks and
 * keys into state changes. PaintMark draws a square or round mark, and PaintMarkedCaption adds the
 * caption beside it for the single controls. TCustomItemGroup lays its items out in a column-major
 * grid, routes clicks to ItemClicked and asks ItemMarked and RoundMarks how to draw each item; its
 * subclasses supply those three. TCheckGroup and TCheckListBox keep a vector<bool> per item
 * position, grown only when a tick is set. TCheckListBox draws the mark itself and hands the rest
 * of the row to the list box's own DrawItem.
 */
#include "platform/Check_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/Forms.h"

namespace Platform {

namespace {

// The frame colour is handed to FrameRect through the brush, not the pen.
void Frame(TCanvas& canvas, const TRect& rect, TColor colour) {
  canvas.SetBrushColor(colour);
  canvas.FrameRect(rect);
}

// A tick box (square) or a radio mark (round) of side size at (x, y).
void PaintMark(TCanvas& canvas, int32_t x, int32_t y, int32_t size, bool marked, bool round) {
  const TRect box{x, y, x + size, y + size};
  canvas.SetBrushColor(StyleColour(clWindow));
  canvas.SetPenColor(StyleColour(clBtnShadow));
  if (round) {
    canvas.Ellipse(box);
  } else {
    canvas.FillRect(box);
    Frame(canvas, box, StyleColour(clBtnShadow));
  }
  if (!marked) return;
  // The inset is a quarter of the side but at least 2, e.g. side 13 gives inset 3 and a 7-pixel
  // inner mark.
  const int32_t inset = std::max(size / 4, 2);
  const TRect inner{x + inset, y + inset, x + size - inset, y + size - inset};
  canvas.SetBrushColor(StyleColour(clWindowText));
  canvas.SetPenColor(StyleColour(clWindowText));
  if (round) {
    canvas.Ellipse(inner);
  } else {
    canvas.FillRect(inner);
  }
}

// The side of an item's mark: 13 pixels at 96 pixels per inch, at the
// density of the control's form, and no taller than room.
int32_t ItemMarkSide(const TControl& control, int32_t room) {
  const TCustomForm* form = control.GetParentForm();
  // With no parent form 96 is assumed, giving 13; at 192 pixels per inch it gives 26. Either way
  // it is capped by room.
  return std::min(MulDiv(13, form != nullptr ? form->PixelsPerInch() : 96, 96), room);
}

// A mark, then the caption after it, centred in the height.
void PaintMarkedCaption(TControl& control, TCanvas& canvas, int32_t box, bool marked, bool round) {
  const TRect rect{0, 0, control.Width(), control.Height()};
  canvas.SetBrushColor(StyleColour(control.Color()));
  canvas.FillRect(rect);
  // Centred vertically, e.g. height 17 and box 13 give y = 2.
  PaintMark(canvas, 0, (control.Height() - box) / 2, box, marked, round);
  const std::u16string text = StripHotkey(control.Caption());
  canvas.SetBrushStyle(TBrushStyle::bsClear);
  canvas.SetFontColor(StyleColour(control.EnabledAlongParents() ? clBtnText : clGrayText));
  // The caption starts 4 pixels after the mark and is centred using the height of "Xg" as the line
  // height.
  canvas.TextRect(rect, box + 4, (control.Height() - canvas.TextHeight(u"Xg")) / 2, text);
}

}  // namespace

// TCheckBox

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetChecked(bool value) {
  // No repaint when the value is unchanged.
  if (value == checked_) return;
  checked_ = value;
  Invalidate();
}

void TCheckBox::CorrectImageHeight(int32_t image_height) {
  // 65% of the image height, rounded, at least 8, e.g. 20 gives 13 and 16 gives 10.
  box_size_ = std::max(static_cast<int32_t>(std::lround(0.65 * image_height)), 8);
  Invalidate();
}

void TCheckBox::Paint(TCanvas& canvas) {
  PaintMarkedCaption(*this, canvas, box_size_, checked_, false);
}

void TCheckBox::Click() {
  // The toggle comes before the inherited Click, so OnClick sees the new state.
  SetChecked(!checked_);
  TWinControl::Click();
}

void TCheckBox::KeyDown(uint16_t& Key, TShiftState shift) {
  // The inherited handler runs first; if it sets Key to 0, Space does not toggle. Clearing Key
  // stops further handling.
  TWinControl::KeyDown(Key, shift);
  if (Key == VK_SPACE) {
    Key = 0;
    Click();
  }
}

// Claiming Space makes sure it reaches KeyDown.
bool TCheckBox::WantsKey(uint16_t Key, TShiftState /*shift*/) const { return Key == VK_SPACE; }

void TCheckBox::ChangeScale(int32_t M, int32_t D) {
  TWinControl::ChangeScale(M, D);
  // The box scales with the control, with a floor of 8 pixels.
  box_size_ = std::max(MulDiv(box_size_, M, D), 8);
}

void TCheckBox::DeclareProperties(TPropList& list) {
  TWinControl::DeclareProperties(list);
  list.push_back(StringProperty<TControl>(u"Caption", &TControl::Caption, &TControl::SetCaption));
  list.push_back(BoolProperty<TCheckBox>(u"Checked", &TCheckBox::Checked, &TCheckBox::SetChecked));
}

// TRadioButton

TRadioButton::TRadioButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool value) {
  if (value == checked_) return;
  checked_ = value;
  Invalidate();
  // Unchecking touches no other button, and without a parent there are no siblings.
  if (!value || Parent() == nullptr) return;
  for (int32_t i = 0; i < Parent()->ControlCount(); ++i) {
    auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
    // A sibling's SetChecked(false) returns at the check above, so this recursion is one level
    // deep.
    if (other != nullptr && other != this) other->SetChecked(false);
  }
}

void TRadioButton::Paint(TCanvas& canvas) {
  // The mark scales with the height: 17 gives 13, 34 gives 26.
  PaintMarkedCaption(*this, canvas, 13 * Height() / 17, checked_, true);
}

void TRadioButton::Click() {
  // A click only ever checks; clicking cannot uncheck a radio button.
  SetChecked(true);
  TWinControl::Click();
}

void TRadioButton::KeyDown(uint16_t& Key, TShiftState shift) {
  TWinControl::KeyDown(Key, shift);
  if (Key == VK_SPACE) {
    Key = 0;
    Click();
  }
}

bool TRadioButton::WantsKey(uint16_t Key, TShiftState /*shift*/) const { return Key == VK_SPACE; }

void TRadioButton::DeclareProperties(TPropList& list) {
  TWinControl::DeclareProperties(list);
  list.push_back(StringProperty<TControl>(u"Caption", &TControl::Caption, &TControl::SetCaption));
  list.push_back(
      BoolProperty<TRadioButton>(u"Checked", &TRadioButton::Checked, &TRadioButton::SetChecked));
}

// TCustomItemGroup

TCustomItemGroup::TCustomItemGroup(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetBounds(0, 0, 185, 105);
}

void TCustomItemGroup::SetColumns(int32_t columns) {
  // Clamped to 1..16, so the divisions by columns_ never see 0.
  columns_ = std::clamp(columns, 1, 16);
  Invalidate();
}

int32_t TCustomItemGroup::ItemRowHeight() const {
  // Ceiling division, e.g. 5 items in 2 columns make 3 rows.
  const int32_t rows = (items_.Count() + columns_ - 1) / columns_;
  // 20 pixels go to the frame and caption; each row gets at least 1 pixel.
  return rows == 0 ? 0 : std::max((Height() - 20) / rows, 1);
}

TRect TCustomItemGroup::ItemRect(int32_t index) const {
  if (index < 0 || index >= items_.Count()) return TRect{};
  const int32_t rows = (items_.Count() + columns_ - 1) / columns_;
  const int32_t column_width = (Width() - 16) / columns_;
  // Column-major order: with 5 items, 2 columns, width 185 and height 105, item 4 is column 1, row
  // 1, with rect (92, 44)-(176, 72).
  const int32_t column = index / rows, row = index % rows;
  const int32_t top = 16 + row * ItemRowHeight();
  return TRect{8 + column * column_width, top, 8 + (column + 1) * column_width,
               top + ItemRowHeight()};
}

int32_t TCustomItemGroup::ItemAtPos(TPoint p) const {
  for (int32_t i = 0; i < items_.Count(); ++i) {
    const TRect r = ItemRect(i);
    // Right and Bottom are exclusive, so on a shared edge the next item wins.
    if (p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom) return i;
  }
  return -1;
}

void TCustomItemGroup::Paint(TCanvas& canvas) {
  const TRect rect{0, 0, Width(), Height()};
  canvas.SetBrushColor(StyleColour(Color()));
  canvas.FillRect(rect);
  const int32_t text_height = canvas.TextHeight(u"Xg");
  // The frame's top edge runs through the middle of the caption's text height.
  Frame(canvas, TRect{0, text_height / 2, Width(), Height()}, StyleColour(clBtnShadow));
  const bool enabled = EnabledAlongParents();
  canvas.SetFontColor(StyleColour(enabled ? clBtnText : clGrayText));
  const std::u16string caption = StripHotkey(Caption());
  if (!caption.empty()) {
    canvas.SetBrushColor(StyleColour(Color()));
    // A solid brush behind the caption hides the frame line under it.
    canvas.SetBrushStyle(TBrushStyle::bsSolid);
    canvas.TextRect(TRect{8, 0, Width() - 8, text_height}, 8, 0, caption);
  }
  for (int32_t i = 0; i < items_.Count(); ++i) {
    const TRect r = ItemRect(i);
    // The mark is capped by the row height.
    const int32_t box = ItemMarkSide(*this, r.Height());
    PaintMark(canvas, r.Left, r.Top + (r.Height() - box) / 2, box, ItemMarked(i), RoundMarks());
    canvas.SetBrushStyle(TBrushStyle::bsClear);
    canvas.SetFontColor(StyleColour(enabled ? clBtnText : clGrayText));
    canvas.TextRect(r, r.Left + box + 4, r.Top + (r.Height() - text_height) / 2, items_.Strings(i));
  }
}

void TCustomItemGroup::MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  TWinControl::MouseDown(button, shift, X, Y);
  if (button != mbLeft) return;
  // Focus is taken before the item is handled, so later arrow keys go to the group.
  if (CanFocus()) SetFocus();
  const int32_t index = ItemAtPos(TPoint{X, Y});
  // Clicks on the frame or between items fire neither ItemClicked nor Click.
  if (index < 0) return;
  ItemClicked(index);
  Invalidate();
  Click();
}

void TCustomItemGroup::DeclareProperties(TPropList& list) {
  TWinControl::DeclareProperties(list);
  list.push_back(StringProperty<TControl>(u"Caption", &TControl::Caption, &TControl::SetCaption));
  list.push_back(IntProperty<TCustomItemGroup>(u"Columns", &TCustomItemGroup::Columns,
                                               &TCustomItemGroup::SetColumns));
}

// TCustomRadioGroup

void TCustomRadioGroup::SetItemIndex(int32_t index) {
  // Out-of-range and unchanged indexes are refused, and -1 clears the choice, so Change fires only
  // on a real change.
  if (index < -1 || index >= Items().Count() || index == ItemIndex()) return;
  item_index_ = index;
  Invalidate();
  Change();
}

void TCustomRadioGroup::ItemClicked(int32_t index) { SetItemIndex(index); }

void TCustomRadioGroup::KeyDown(uint16_t& Key, TShiftState shift) {
  TCustomItemGroup::KeyDown(Key, shift);
  if ((Key == VK_UP || Key == VK_DOWN) && Items().Count() > 0) {
    const int32_t step = Key == VK_UP ? -1 : 1;
    // The clamp holds the choice at the ends; with nothing chosen, Up and Down both choose item 0.
    // Click fires even when the index did not move.
    SetItemIndex(std::clamp(ItemIndex() + step, 0, Items().Count() - 1));
    Key = 0;
    Click();
  }
}

bool TCustomRadioGroup::WantsKey(uint16_t Key, TShiftState /*shift*/) const {
  return Key == VK_UP || Key == VK_DOWN;
}

void TCustomRadioGroup::DeclareProperties(TPropList& list) {
  TCustomItemGroup::DeclareProperties(list);
  list.push_back(IntProperty<TCustomRadioGroup>(u"ItemIndex", &TCustomRadioGroup::ItemIndex,
                                                &TCustomRadioGroup::SetItemIndex));
}

// TCheckGroup

bool TCheckGroup::Checked(int32_t index) const {
  // checked_ may be shorter than the item list; a missing entry reads as unticked.
  return index >= 0 && index < Items().Count() && static_cast<size_t>(index) < checked_.size() &&
         checked_[static_cast<size_t>(index)];
}

void TCheckGroup::SetChecked(int32_t index, bool value) {
  if (index < 0 || index >= Items().Count() || Checked(index) == value) return;
  // Grows to the current item count on the first tick beyond its size, with the new entries false.
  if (checked_.size() <= static_cast<size_t>(index)) checked_.resize(Items().Count(), false);
  checked_[static_cast<size_t>(index)] = value;
  Invalidate();
}

// TCheckListBox

bool TCheckListBox::Checked(int32_t index) const {
  return index >= 0 && index < Count() && static_cast<size_t>(index) < checked_.size() &&
         checked_[static_cast<size_t>(index)];
}

void TCheckListBox::SetChecked(int32_t index, bool value) {
  if (index < 0 || index >= Count() || Checked(index) == value) return;
  if (checked_.size() <= static_cast<size_t>(index)) checked_.resize(Count(), false);
  checked_[static_cast<size_t>(index)] = value;
  // Only that row is repainted.
  InvalidateRect(ItemRect(index));
}

void TCheckListBox::ClearChecks() {
  // Emptying the vector makes Checked false for every index.
  checked_.clear();
  Invalidate();
}

void TCheckListBox::DrawItem(int32_t index, TRect Rect, TOwnerDrawState State) {
  TCanvas& canvas = Canvas();
  // Saves the colours the list box set up for this row, e.g. selection colours, and restores them
  // before the inherited draw.
  const TColor brush = canvas.BrushColor();
  const TColor font = canvas.Font().Color;
  const int32_t box = ItemMarkSide(*this, Rect.Height());
  canvas.SetBrushColor(StyleColour(Color()));
  // The strip of mark plus gap is filled with the control colour, so a selection highlight does
  // not cover the mark.
  canvas.FillRect(TRect{Rect.Left, Rect.Top, Rect.Left + box + 4, Rect.Bottom});
  PaintMark(canvas, Rect.Left + 1, Rect.Top + (Rect.Height() - box) / 2, box, Checked(index),
            false);
  canvas.SetBrushColor(brush);
  canvas.SetBrushStyle(TBrushStyle::bsSolid);
  canvas.SetFontColor(font);
  TCustomListBox::DrawItem(index, TRect{Rect.Left + box + 4, Rect.Top, Rect.Right, Rect.Bottom},
                           State);
}

void TCheckListBox::MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  TCustomListBox::MouseDown(button, shift, X, Y);
  const int32_t index = ItemAtPos(TPoint{X, Y}, true);
  // The inherited handler selects first; a tick toggles only for a left click inside the mark
  // strip.
  if (button == mbLeft && index >= 0 && X < ItemMarkSide(*this, ItemHeight()) + 4)
    SetChecked(index, !Checked(index));
}

void TCheckListBox::KeyDown(uint16_t& Key, TShiftState shift) {
  // Space toggles the selected item's tick and is consumed before the list box sees it; other keys
  // go to the list box.
  if (Key == VK_SPACE && ItemIndex() >= 0) {
    SetChecked(ItemIndex(), !Checked(ItemIndex()));
    Key = 0;
    return;
  }
  TCustomListBox::KeyDown(Key, shift);
}

}  // namespace Platform
