// A tabbed pager: a strip of tabs across the top, one per page, and under
// it the pages, of which only the active one shows (and so paints and takes
// the mouse and keys). Each tab shows its page's icon (from the pager's
// Images, when the page has an ImageIndex) and caption.
//
// A click on a tab activates its page; Ctrl+Tab and Ctrl+Shift+Tab go to the
// next and previous page (round the ends) while the focus is in the pager.
// A change by the user fires OnChange. When the focus was on the page being
// left, it goes to the pager.
//
// Pages are owned by the pager (AddPage) and sit in it as children, placed
// over the area under the tab strip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Image_list.h"

namespace Platform {

class TPager;

class TPagerPage : public TCustomControl {
 public:
  static constexpr std::u16string_view kClassName = u"TPagerPage";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TPagerPage(TComponent* AOwner);

  TPager* Pager() const;  // the pager it sits in, or nullptr
  int32_t PageIndex() const;
  int32_t ImageIndex() const { return image_index_; }
  void SetImageIndex(int32_t index);
  void SetCaption(std::u16string caption) override;

  void Paint(TCanvas& canvas) override;  // its colour

 private:
  int32_t image_index_ = -1;
};

class TPager : public TCustomControl {
 public:
  static constexpr std::u16string_view kClassName = u"TPager";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TPager(TComponent* AOwner);

  // Pages, in tab order. AddPage makes a new last page; the first page made
  // becomes the active one.
  TPagerPage* AddPage(std::u16string caption);
  int32_t PageCount() const { return static_cast<int32_t>(pages_.size()); }
  TPagerPage* Pages(int32_t index) const;  // nullptr for a bad index
  int32_t IndexOfPage(const TPagerPage* page) const;
  int32_t ActivePageIndex() const { return active_; }
  void SetActivePageIndex(int32_t index);  // bad indices ignored
  TPagerPage* ActivePage() const { return Pages(active_); }
  void SetActivePage(TPagerPage* page);

  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);

  // The strip and the tabs, own coordinates.
  int32_t TabHeight() const { return tab_height_; }
  void SetTabHeight(int32_t height);
  TRect TabStripRect() const;
  TRect TabRect(int32_t index);  // empty for a bad index
  int32_t TabAtPos(TPoint p);    // -1 when none

  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) override;
  bool DialogKey(uint16_t Key, TShiftState shift) override;
  void ChangeScale(int32_t M, int32_t D) override;

  // A page's caption or icon changed.
  void PagesChanged() { Invalidate(); }

 protected:
  void AlignControls(TRect& rect) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The strip behind the tabs and one tab; plain button colours here.
  virtual void PaintTabStrip(TCanvas& canvas, const TRect& rect);
  virtual void PaintTab(TCanvas& canvas, int32_t index, const TRect& rect, bool active);
  // The tab's icon and caption in rect, in the canvas's font.
  void PaintTabContent(TCanvas& canvas, int32_t index, const TRect& rect);

 private:
  void ShowActivePage();
  void ActivateByUser(int32_t index);
  int32_t TabWidth(int32_t index);

  std::vector<TPagerPage*> pages_;  // owned as components
  int32_t active_ = -1;
  TImageList* images_ = nullptr;
  int32_t tab_height_ = 26;
};

}  // namespace Platform
