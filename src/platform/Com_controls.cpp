/*
 * Implements a tool bar and a status bar along with the bar's buttons. A TToolButton finds its bar
 * by casting its parent, asks that bar to realign when its parent or style changes, and keeps
 * grouped check buttons exclusive. TToolBar treats only its TToolButton children as buttons and
 * lays them out in one row. TStatusBar owns its panels, places them side by side with the last one
 * stretched to the right edge, and paints them or hands them to OnDrawPanel.
 */
#include "platform/Com_controls.h"

#include <algorithm>

namespace Platform {

// TToolButton.

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 23, 22); }

// Null when there is no parent or the parent is not a TToolBar.
TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

// The position is counted among the bar's buttons only, so other child controls do not shift it.
// It is -1 when the button is not on a bar.
int32_t TToolButton::Index() const {
  const TToolBar* bar = ToolBar();
  if (bar == nullptr) return -1;
  for (int32_t i = 0; i < bar->ButtonCount(); ++i)
    if (bar->Buttons(i) == this) return i;
  return -1;
}

void TToolButton::SetParent(TWinControl* parent) {
  // The base call runs first so that ToolBar() below sees the new parent.
  TGraphicControl::SetParent(parent);
  if (TToolBar* bar = ToolBar()) bar->Realign();
}

void TToolButton::SetImageIndex(int32_t index) {
  image_index_ = index;
  Invalidate();
}

void TToolButton::SetStyle(TToolButtonStyle style) {
  if (style == style_) return;
  style_ = style;
  if (TToolBar* bar = ToolBar()) bar->Realign();
  Invalidate();
}

// An unchanged value returns at once, so neighbours are only released when this button actually
// goes down.
void TToolButton::SetDown(bool down) {
  if (down == down_) return;
  down_ = down;
  // Grouped check buttons: the neighbours in the same run go up.
  TToolBar* bar = ToolBar();
  if (down_ && Grouped && style_ == tbsCheck && bar != nullptr) {
    const int32_t me = Index();
    // Walks left, then right, stopping at the first button that is not a grouped check button.
    // With grouped checks A and B, a separator, then a grouped check C, B going down releases A
    // but not C.
    for (int32_t step : {-1, 1})
      for (int32_t i = me + step; i >= 0 && i < bar->ButtonCount(); i += step) {
        TToolButton* other = bar->Buttons(i);
        if (!other->Grouped || other->Style() != tbsCheck) break;
        // Writes the neighbour's field directly, so its SetDown and group logic do not run again.
        if (other->down_) {
          other->down_ = false;
          other->Invalidate();
        }
      }
  }
  Invalidate();
}

void TToolButton::Paint(TCanvas& canvas) {
  const TRect rect{0, 0, Width(), Height()};
  // Separators paint nothing, and dividers paint only a vertical grey line at the centre, inset 2
  // pixels at each end.
  if (style_ == tbsSeparator || style_ == tbsDivider) {
    if (style_ == tbsDivider) {
      canvas.SetPenColor(StyleColour(clGrayText));
      canvas.Line(Width() / 2, 2, Width() / 2, Height() - 2);
    }
    return;
  }
  if (down_ || pressed_) {
    canvas.SetBrushColor(StyleColour(clHighlight));
    canvas.FillRect(rect);
    canvas.SetBrushColor(StyleColour(clGrayText));
    canvas.FrameRect(rect);
  }
  const TToolBar* bar = ToolBar();
  const TImageList* images = bar != nullptr ? bar->Images() : nullptr;
  const bool enabled = EnabledAlongParents();
  const bool captions = bar != nullptr && bar->ShowCaptions() && !Caption().empty();
  int32_t image_bottom = 0;
  if (images != nullptr && image_index_ >= 0 && image_index_ < images->Count()) {
    // With captions, the image sits 2 pixels from the top to leave room for text below. Otherwise
    // it is centred: height 22 and image height 16 give y 3.
    const int32_t y = captions ? 2 : (Height() - images->Height()) / 2;
    images->Draw(canvas, (Width() - images->Width()) / 2, y, image_index_, enabled);
    image_bottom = y + images->Height();
  }
  if (captions) {
    const std::u16string text = StripHotkey(Caption());
    const TSize extent = canvas.TextExtent(text);
    canvas.SetBrushStyle(TBrushStyle::bsClear);
    canvas.SetFontColor(StyleColour(enabled ? clBtnText : clGrayText));
    // Caption text starts one pixel below the image, or is centred vertically when no image was
    // drawn.
    const int32_t y = image_bottom > 0 ? image_bottom + 1 : (Height() - extent.cy) / 2;
    canvas.TextRect(rect, (Width() - extent.cx) / 2, y, text);
  }
}

void TToolButton::MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  // Only the left button on a non-gap style shows the pressed look; MouseUp clears it.
  if (button == mbLeft && style_ != tbsSeparator && style_ != tbsDivider) {
    pressed_ = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(button, shift, X, Y);
}

void TToolButton::MouseUp(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  if (button == mbLeft && pressed_) {
    pressed_ = false;
    Invalidate();
  }
  TGraphicControl::MouseUp(button, shift, X, Y);
}

void TToolButton::Click() {
  // Gap styles return before the base Click, so a click on them is not passed on.
  if (style_ == tbsSeparator || style_ == tbsDivider) return;
  if (style_ == tbsCheck) {
    // A grouped button that is down stays down unless all may be up.
    if (!(down_ && Grouped && !AllowAllUp)) SetDown(!down_);
  }
  TGraphicControl::Click();
}

void TToolButton::DeclareProperties(TPropList& list) {
  TGraphicControl::DeclareProperties(list);
  list.push_back(StringProperty<TControl>(u"Caption", &TControl::Caption, &TControl::SetCaption));
  list.push_back(IntProperty<TToolButton>(u"ImageIndex", &TToolButton::ImageIndex,
                                          &TToolButton::SetImageIndex));
  list.push_back(BoolProperty<TToolButton>(u"Down", &TToolButton::Down, &TToolButton::SetDown));
  list.push_back(EnumProperty<TToolButton, TToolButtonStyle>(
      u"Style", {u"tbsButton", u"tbsCheck", u"tbsDropDown", u"tbsSeparator", u"tbsDivider"},
      &TToolButton::Style, &TToolButton::SetStyle));
}

// TToolBar.

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner) {
  // Defaults to 150 by 29, aligned to the top.
  SetBounds(0, 0, 150, 29);
  SetAlign(alTop);
}

void TToolBar::SetImages(TImageList* images) {
  images_ = images;
  Invalidate();
}

void TToolBar::SetButtonWidth(int32_t width) {
  // Zero, negative and unchanged widths are ignored, so only a real change triggers Realign.
  if (width <= 0 || width == button_width_) return;
  button_width_ = width;
  Realign();
}

void TToolBar::SetButtonHeight(int32_t height) {
  if (height <= 0 || height == button_height_) return;
  button_height_ = height;
  Realign();
}

void TToolBar::SetShowCaptions(bool value) {
  show_captions_ = value;
  Invalidate();
}

int32_t TToolBar::ButtonCount() const {
  int32_t count = 0;
  for (int32_t i = 0; i < ControlCount(); ++i)
    if (dynamic_cast<TToolButton*>(Controls(i)) != nullptr) ++count;
  return count;
}

// The index counts buttons only: each TToolButton child decrements it until it reaches 0. Out of
// range gives null.
TToolButton* TToolBar::Buttons(int32_t index) const {
  if (index < 0) return nullptr;
  for (int32_t i = 0; i < ControlCount(); ++i)
    if (auto* button = dynamic_cast<TToolButton*>(Controls(i)))
      if (index-- == 0) return button;
  return nullptr;
}

// Buttons are placed in a single row starting at rect.Left and one pixel below the top. Hidden
// buttons take no space, gaps use separator_width_, and the row never wraps. Two buttons 23 wide
// followed by a separator start at x 0, 23 and 46.
void TToolBar::AlignControls(TRect& rect) {
  int32_t x = rect.Left;
  for (int32_t i = 0; i < ButtonCount(); ++i) {
    TToolButton* button = Buttons(i);
    if (!button->Visible()) continue;
    const bool gap = button->Style() == tbsSeparator || button->Style() == tbsDivider;
    const int32_t width = gap ? separator_width_ : button_width_;
    PlaceControl(*button, x, rect.Top + 1, width, button_height_);
    x += width;
  }
}

void TToolBar::Paint(TCanvas& canvas) {
  canvas.SetBrushColor(StyleColour(Color()));
  canvas.FillRect(TRect{0, 0, Width(), Height()});
}

// The sizes are scaled before the base call; at M 144 and D 96, a width of 24 becomes 36.
void TToolBar::ChangeScale(int32_t M, int32_t D) {
  button_width_ = MulDiv(button_width_, M, D);
  button_height_ = MulDiv(button_height_, M, D);
  separator_width_ = MulDiv(separator_width_, M, D);
  TWinControl::ChangeScale(M, D);
}

void TToolBar::DeclareProperties(TPropList& list) {
  TWinControl::DeclareProperties(list);
  list.push_back(
      ObjectProperty<TToolBar, TImageList>(u"Images", &TToolBar::Images, &TToolBar::SetImages));
  list.push_back(
      IntProperty<TToolBar>(u"ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth));
  list.push_back(
      IntProperty<TToolBar>(u"ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight));
  list.push_back(
      BoolProperty<TToolBar>(u"ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions));
}

// TStatusBar.

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner) {
  // Defaults to 150 by 19, aligned to the bottom.
  SetBounds(0, 0, 150, 19);
  SetAlign(alBottom);
}

void TStatusBar::SetImages(TImageList* images) {
  images_ = images;
  Invalidate();
}

// The bar owns the panel. Each panel is held through a unique_ptr, so the returned reference
// survives vector growth, but not DeletePanel or ClearPanels.
TStatusPanel& TStatusBar::AddPanel() {
  panels_.push_back(std::make_unique<TStatusPanel>());
  Invalidate();
  return *panels_.back();
}

TStatusPanel* TStatusBar::Panels(int32_t index) {
  if (index < 0 || index >= PanelCount()) return nullptr;
  return panels_[static_cast<size_t>(index)].get();
}

void TStatusBar::DeletePanel(int32_t index) {
  if (index < 0 || index >= PanelCount()) return;
  panels_.erase(panels_.begin() + index);
  Invalidate();
}

void TStatusBar::ClearPanels() {
  panels_.clear();
  Invalidate();
}

// A panel's left edge is the sum of the widths before it. The last panel runs to the bar's right
// edge but never ends left of its own start. With widths 50 and 80 on a 300-wide bar, panel 1
// spans 50 to 300. Out of range gives an empty rect.
TRect TStatusBar::PanelRect(int32_t index) const {
  if (index < 0 || index >= PanelCount()) return TRect{};
  int32_t left = 0;
  for (int32_t i = 0; i < index; ++i) left += panels_[static_cast<size_t>(i)]->Width;
  const int32_t right = index == PanelCount() - 1
                            ? std::max(Width(), left)
                            : left + panels_[static_cast<size_t>(index)]->Width;
  return TRect{left, 0, right, Height()};
}

void TStatusBar::SetSimplePanel(bool value) {
  simple_panel_ = value;
  Invalidate();
}

void TStatusBar::SetSimpleText(std::u16string text) {
  simple_text_ = std::move(text);
  Invalidate();
}

void TStatusBar::Paint(TCanvas& canvas) {
  canvas.SetBrushColor(StyleColour(Color()));
  canvas.FillRect(TRect{0, 0, Width(), Height()});
  canvas.SetBrushStyle(TBrushStyle::bsClear);
  canvas.SetFontColor(StyleColour(EnabledAlongParents() ? Font().Color : clGrayText));
  // In simple mode only SimpleText is drawn, at x 2 and centred vertically, and the panels are
  // skipped.
  if (simple_panel_) {
    if (!simple_text_.empty())
      canvas.TextRect(TRect{0, 0, Width(), Height()}, 2,
                      (Height() - canvas.TextHeight(simple_text_)) / 2, simple_text_);
    return;
  }
  for (int32_t i = 0; i < PanelCount(); ++i) {
    TStatusPanel& panel = *panels_[static_cast<size_t>(i)];
    const TRect rect = PanelRect(i);
    // Owner-drawn panels draw nothing themselves; when OnDrawPanel is unset, the area keeps the
    // background fill.
    if (panel.Style == psOwnerDraw) {
      if (OnDrawPanel) OnDrawPanel(this, panel, rect);
    } else {
      int32_t left = rect.Left + 2;
      if (images_ != nullptr && panel.ImageIndex >= 0 && panel.ImageIndex < images_->Count()) {
        images_->Draw(canvas, left, (Height() - images_->Height()) / 2, panel.ImageIndex);
        left += images_->Width() + 2;
      }
      if (!panel.Text.empty()) {
        const TSize extent = canvas.TextExtent(panel.Text);
        // Alignment never moves text left of the image's end. For a rect from 0 to 100 and text 40
        // wide, right-justified text starts at max(2, 58), which is 58.
        if (panel.Alignment == taCenter)
          left = std::max(left, rect.Left + (rect.Width() - extent.cx) / 2);
        if (panel.Alignment == taRightJustify) left = std::max(left, rect.Right - 2 - extent.cx);
        // The clip stops one pixel short of the right edge, which keeps text off the divider line.
        canvas.TextRect(TRect{rect.Left, rect.Top, rect.Right - 1, rect.Bottom}, left,
                        (Height() - extent.cy) / 2, panel.Text);
      }
    }
    // Dividers go between panels only, never after the last one.
    if (i + 1 < PanelCount()) {
      canvas.SetPenColor(StyleColour(clGrayText));
      canvas.Line(rect.Right - 1, 2, rect.Right - 1, Height() - 2);
    }
  }
}

void TStatusBar::ChangeScale(int32_t M, int32_t D) {
  // Panel widths scale with the control so the cumulative layout in PanelRect keeps its
  // proportions.
  for (auto& panel : panels_) panel->Width = MulDiv(panel->Width, M, D);
  TWinControl::ChangeScale(M, D);
}

void TStatusBar::DeclareProperties(TPropList& list) {
  TWinControl::DeclareProperties(list);
  list.push_back(ObjectProperty<TStatusBar, TImageList>(u"Images", &TStatusBar::Images,
                                                        &TStatusBar::SetImages));
  list.push_back(BoolProperty<TStatusBar>(u"SimplePanel", &TStatusBar::SimplePanel,
                                          &TStatusBar::SetSimplePanel));
  list.push_back(StringProperty<TStatusBar>(u"SimpleText", &TStatusBar::SimpleText,
                                            &TStatusBar::SetSimpleText));
}

}  // namespace Platform
