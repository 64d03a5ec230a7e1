/*
 * Tests the pager, a set of pages under a tab strip, driven through a form: only the active page
 * is visible and takes clicks, clicking a tab switches pages, Ctrl+Tab cycles pages only while
 * focus is inside the pager, painting covers the tabs and the active page, and deleting a page
 * removes it. OnChange counts only switches made by the user, not calls to SetActivePageIndex.
 */
#include "platform/Pager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Fixed_canvas.h"
#include "platform/Forms.h"
#include "platform/Std_controls.h"

namespace {

using namespace Platform;

// A pager of three pages at (0, 0), 300 x 200, each page holding a button at
// the same place; the buttons count their clicks.
struct PagerForm {
  TForm form{nullptr};
  TPager* pager;
  std::vector<TButton*> buttons;
  // One click counter per page, indexed like the pages.
  std::vector<int> clicks = std::vector<int>(3);
  int changes = 0;

  PagerForm() {
    form.SetBounds(0, 0, 400, 300);
    pager = new TPager(&form);
    pager->SetParent(&form);
    pager->SetBounds(0, 0, 300, 200);
    for (int i = 0; i < 3; ++i) {
      TPagerPage* page = pager->AddPage(i == 0 ? u"One" : i == 1 ? u"Two" : u"Three");
      auto* button = new TButton(&form);
      button->SetParent(page);
      button->SetBounds(10, 10, 80, 25);
      // The page index is captured by value, so each button counts only its own clicks.
      button->OnClick = [this, i](TObject*) { ++clicks[static_cast<size_t>(i)]; };
      buttons.push_back(button);
    }
    pager->OnChange = [this](TObject*) { ++changes; };
  }
  // A press and release at the same point, which the form treats as a click.
  void Click(int32_t x, int32_t y) {
    form.HandleMouseDown(mbLeft, TShiftState{ssLeft}, x, y);
    form.HandleMouseUp(mbLeft, TShiftState{}, x, y);
  }
};

TEST(Pager, OnlyTheActivePageShowsAndTakesTheMouse) {
  PagerForm f;
  EXPECT_EQ(f.pager->ActivePageIndex(), 0);
  // Pages fill the pager under the tab strip.
  EXPECT_EQ(f.pager->Pages(1)->BoundsRect(), (TRect{0, 26, 300, 200}));
  // Pages start at y 26, so the buttons lie at x 10 to 90 and y 36 to 61, and (50, 46) falls
  // inside whichever button is on the active page.
  f.Click(50, 26 + 20);  // on the buttons' place
  f.pager->SetActivePageIndex(2);
  f.Click(50, 26 + 20);
  EXPECT_EQ(f.clicks, (std::vector<int>{1, 0, 1}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.pager->Pages(i)->Visible(), i == 2);
  EXPECT_EQ(f.changes, 0);  // not by the user
  f.pager->SetActivePageIndex(3);
  // Indexes 3 and -1 are out of range and are ignored, leaving page 2 active.
  f.pager->SetActivePageIndex(-1);
  EXPECT_EQ(f.pager->ActivePageIndex(), 2);
}

TEST(Pager, TabsAreClickedAndCtrlTabGoesRound) {
  PagerForm f;
  // Tabs: 2 pixels in, each its caption's width and 16 (10 pixels a unit).
  EXPECT_EQ(f.pager->TabRect(0), (TRect{2, 2, 48, 26}));
  // Caption widths in units of 10: "One" gives 30 + 16 = 46, so tab 0 runs 2 to 48 and tab 1 48 to
  // 94; "Three" gives 66, so tab 2 runs 94 to 160.
  EXPECT_EQ(f.pager->TabRect(1), (TRect{48, 2, 94, 26}));
  EXPECT_EQ(f.pager->TabAtPos(TPoint{100, 10}), 2);
  EXPECT_EQ(f.pager->TabAtPos(TPoint{250, 10}), -1);
  // x 60 falls on tab 1; a tab click is a user switch and raises OnChange.
  f.Click(60, 10);
  EXPECT_EQ(f.pager->ActivePageIndex(), 1);
  EXPECT_EQ(f.changes, 1);
  f.buttons[1]->SetFocus();
  f.form.HandleKeyDown(VK_TAB, TShiftState{ssCtrl});
  EXPECT_EQ(f.pager->ActivePageIndex(), 2);
  // The focus was on the page left behind: it goes to the pager.
  EXPECT_TRUE(f.pager->Focused());
  // Ctrl+Tab from the last page wraps to the first, and Ctrl+Shift+Tab from the first wraps to the
  // last.
  f.form.HandleKeyDown(VK_TAB, TShiftState{ssCtrl});
  EXPECT_EQ(f.pager->ActivePageIndex(), 0);
  f.form.HandleKeyDown(VK_TAB, TShiftState{ssCtrl, ssShift});
  EXPECT_EQ(f.pager->ActivePageIndex(), 2);
  // One tab click plus three Ctrl+Tab switches make 4.
  EXPECT_EQ(f.changes, 4);
}

TEST(Pager, CtrlTabIsLeftAloneWhenTheFocusIsElsewhere) {
  PagerForm f;
  // This button is parented to the form, outside the pager, so Ctrl+Tab is not the pager's to
  // handle.
  auto* outside = new TButton(&f.form);
  outside->SetParent(&f.form);
  outside->SetBounds(310, 10, 80, 25);
  outside->SetFocus();
  f.form.HandleKeyDown(VK_TAB, TShiftState{ssCtrl});
  EXPECT_EQ(f.pager->ActivePageIndex(), 0);
}

TEST(Pager, PaintsTheTabsAndTheActivePageOnly) {
  PagerForm f;
  f.buttons[0]->SetCaption(u"b0");
  f.buttons[1]->SetCaption(u"b1");
  TFixedCanvas canvas;
  f.form.PaintForm(canvas);
  std::vector<std::u16string> texts;
  for (const TTextRun& run : canvas.Texts()) texts.push_back(run.text);
  // b1 sits on a hidden page, so only the caption on page 0 is painted after the tabs.
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"One", u"Two", u"Three", u"b0"}));
}

TEST(Pager, AFreedPageLeavesThePager) {
  PagerForm f;
  f.pager->SetActivePageIndex(2);
  // Deleting the active last page makes the new last page, index 1, active and visible.
  delete f.pager->Pages(2);
  EXPECT_EQ(f.pager->PageCount(), 2);
  EXPECT_EQ(f.pager->ActivePageIndex(), 1);
  EXPECT_TRUE(f.pager->Pages(1)->Visible());
}

}  // namespace
