/*
 * Implements a tab control: a strip of tabs across the top and one TPagerPage child per tab
 * filling the area below it, with only the active page visible. The pager keeps its pages in
 * pages_ and the active index in active_; AddPage, SetActivePageIndex and Notification change them
 * and then call ShowActivePage so visibility follows active_. Tab positions are measured again
 * from captions and images on each call, and painting, mouse clicks and Ctrl+Tab all use them. A
 * page reports caption and image changes to its pager through PagesChanged.
 */
#include "platform/Pager.h"

#include <algorithm>
#include <utility>

#include "platform/Forms.h"

namespace Platform {

// Pages.

TPagerPage::TPagerPage(TComponent* AOwner) : TCustomControl(AOwner) { SetParentColor(true); }

// Null when the parent is not a pager, so the setters below notify only a pager they sit in.
TPager* TPagerPage::Pager() const { return dynamic_cast<TPager*>(Parent()); }

int32_t TPagerPage::PageIndex() const {
  TPager* pager = Pager();
  return pager != nullptr ? pager->IndexOfPage(this) : -1;
}

void TPagerPage::SetImageIndex(int32_t index) {
  image_index_ = index;
  if (TPager* pager = Pager()) pager->PagesChanged();
}

void TPagerPage::SetCaption(std::u16string caption) {
  TCustomControl::SetCaption(std::move(caption));
  if (TPager* pager = Pager()) pager->PagesChanged();
}

void TPagerPage::Paint(TCanvas& canvas) {
  canvas.SetBrushColor(StyleColour(Color()));
  canvas.FillRect(ClientRect());
}

// Pager: pages.

TPager::TPager(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  SetBounds(0, 0, 300, 200);
}

TPagerPage* TPager::AddPage(std::u16string caption) {
  auto* page = new TPagerPage(this);
  page->SetCaption(std::move(caption));
  // Hidden first; ShowActivePage then shows it only if it is the active page, as the first page
  // added is once active_ becomes 0.
  page->SetVisible(false);
  pages_.push_back(page);
  page->SetParent(this);
  if (active_ < 0) active_ = 0;
  ShowActivePage();
  Realign();
  Invalidate();
  return page;
}

TPagerPage* TPager::Pages(int32_t index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return pages_[static_cast<size_t>(index)];
}

int32_t TPager::IndexOfPage(const TPagerPage* page) const {
  const auto it = std::find(pages_.begin(), pages_.end(), page);
  return it == pages_.end() ? -1 : static_cast<int32_t>(it - pages_.begin());
}

void TPager::SetActivePageIndex(int32_t index) {
  if (index < 0 || index >= PageCount() || index == active_) return;
  TPagerPage* leaving = ActivePage();
  TCustomForm* form = GetParentForm();
  // Checked before the switch: the leaving page is hidden next, so focus inside it moves to the
  // pager.
  const bool had_focus = leaving != nullptr && form != nullptr &&
                         form->ActiveControl() != nullptr &&
                         leaving->ContainsControl(form->ActiveControl());
  active_ = index;
  ShowActivePage();
  if (had_focus && CanFocus()) SetFocus();
  Invalidate();
}

void TPager::SetActivePage(TPagerPage* page) { SetActivePageIndex(IndexOfPage(page)); }

void TPager::ShowActivePage() {
  for (int32_t i = 0; i < PageCount(); ++i)
    pages_[static_cast<size_t>(i)]->SetVisible(i == active_);
}

void TPager::ActivateByUser(int32_t index) {
  const int32_t before = active_;
  SetActivePageIndex(index);
  // Change fires only on a real switch, since SetActivePageIndex ignores a bad or current index.
  if (active_ != before) Change();
}

void TPager::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  const auto it = std::find(pages_.begin(), pages_.end(), AComponent);
  if (it != pages_.end()) {
    pages_.erase(it);
    // Clamps to the shortened list: with three pages and the last active, freeing it makes index 1
    // active; freeing the only page leaves -1 and no page shown.
    if (active_ >= PageCount()) active_ = PageCount() - 1;
    ShowActivePage();
    Invalidate();
  }
}

void TPager::SetImages(TImageList* images) {
  images_ = images;
  Invalidate();
}

// Pager: geometry.

void TPager::SetTabHeight(int32_t height) {
  // A height below 1 is raised to 1.
  tab_height_ = std::max(height, 1);
  Realign();
  Invalidate();
}

TRect TPager::TabStripRect() const { return TRect{0, 0, Width(), std::min(tab_height_, Height())}; }

int32_t TPager::TabWidth(int32_t index) {
  TPagerPage* page = Pages(index);
  // 16 pixels of padding around the caption, of which PaintTabContent uses 8 as its indent; an
  // image adds its width and a 4-pixel gap, so a 40-pixel caption with a 16-pixel image gives 40 +
  // 16 + 16 + 4 = 76.
  int32_t width = Canvas().TextWidth(StripHotkey(page->Caption())) + 16;
  if (images_ != nullptr && page->ImageIndex() >= 0) width += images_->Width() + 4;
  return width;
}

TRect TPager::TabRect(int32_t index) {
  if (index < 0 || index >= PageCount()) return TRect{};
  int32_t left = 2;
  // Tabs sit side by side from x = 2, each left edge the sum of the widths before it, so every
  // call measures the earlier captions again.
  for (int32_t i = 0; i < index; ++i) left += TabWidth(i);
  const TRect strip = TabStripRect();
  return TRect{left, strip.Top + 2, left + TabWidth(index), strip.Bottom};
}

int32_t TPager::TabAtPos(TPoint p) {
  for (int32_t i = 0; i < PageCount(); ++i) {
    const TRect r = TabRect(i);
    if (p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom) return i;
  }
  return -1;
}

void TPager::AlignControls(TRect& rect) {
  // Pages get the area below the strip; min keeps Top from passing Bottom when the control is
  // shorter than the strip.
  rect.Top = std::min(rect.Top + tab_height_, rect.Bottom);
  // Hidden pages too, so that each is in place when it is shown.
  for (TPagerPage* page : pages_) {
    page->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
  }
  TCustomControl::AlignControls(rect);
}

// Pager: painting.

void TPager::Paint(TCanvas& canvas) {
  canvas.SetFont(Font());
  PaintTabStrip(canvas, TabStripRect());
  for (int32_t i = 0; i < PageCount(); ++i) PaintTab(canvas, i, TabRect(i), i == active_);
  // With no page, nothing covers the area below the strip, so it is filled here.
  if (PageCount() == 0) {
    canvas.SetBrushColor(StyleColour(Color()));
    canvas.FillRect(TRect{0, TabStripRect().Bottom, Width(), Height()});
  }
}

void TPager::PaintTabStrip(TCanvas& canvas, const TRect& rect) {
  canvas.SetBrushColor(StyleColour(clBtnFace));
  canvas.FillRect(rect);
}

void TPager::PaintTab(TCanvas& canvas, int32_t index, const TRect& rect, bool active) {
  canvas.SetBrushColor(StyleColour(active ? clWindow : clBtnFace));
  canvas.SetPenColor(StyleColour(clBtnShadow));
  canvas.Rectangle(rect);
  canvas.SetFontColor(StyleColour(clBtnText));
  PaintTabContent(canvas, index, rect);
}

void TPager::PaintTabContent(TCanvas& canvas, int32_t index, const TRect& rect) {
  TPagerPage* page = Pages(index);
  int32_t left = rect.Left + 8;
  if (images_ != nullptr && page->ImageIndex() >= 0) {
    images_->Draw(canvas, left, rect.Top + (rect.Height() - images_->Height()) / 2,
                  page->ImageIndex(), Enabled());
    left += images_->Width() + 4;
  }
  std::u16string caption = StripHotkey(page->Caption());
  TRect text{left, rect.Top, rect.Right - 4, rect.Bottom};
  // Transparent so the caption keeps the tab's fill behind it; OPAQUE is set back afterwards.
  canvas.SetBkMode(TRANSPARENT);
  canvas.DrawText(caption, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  canvas.SetBkMode(OPAQUE);
}

// Pager: input.

void TPager::MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  if (button == mbLeft) {
    const int32_t tab = TabAtPos(TPoint{X, Y});
    if (tab >= 0) {
      // Goes through ActivateByUser so Change fires only if the page changed; the base handler
      // runs for every click.
      ActivateByUser(tab);
      if (CanFocus()) SetFocus();
    }
  }
  TCustomControl::MouseDown(button, shift, X, Y);
}

bool TPager::DialogKey(uint16_t Key, TShiftState shift) {
  // Only with two or more pages and focus inside this pager, so the keys otherwise pass on.
  if (Key != VK_TAB || !shift.Contains(ssCtrl) || PageCount() < 2) return false;
  TCustomForm* form = GetParentForm();
  if (form == nullptr || form->ActiveControl() == nullptr ||
      !ContainsControl(form->ActiveControl())) {
    return false;
  }
  // Shift steps back by adding PageCount - 1: with 3 pages and page 0 active, Ctrl+Shift+Tab gives
  // (0 + 2) % 3 = 2, the last page.
  const int32_t step = shift.Contains(ssShift) ? PageCount() - 1 : 1;
  ActivateByUser((active_ + step) % PageCount());
  return true;
}

void TPager::ChangeScale(int32_t M, int32_t D) {
  TCustomControl::ChangeScale(M, D);
  // The strip scales with the control: at M = 144, D = 96, a height of 24 becomes 36.
  tab_height_ = std::max(MulDiv(tab_height_, M, D), 1);
}

}  // namespace Platform
