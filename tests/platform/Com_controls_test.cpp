/*
 * Exercises toolbars, status bars and menus through a parent form. The tests cover how buttons and
 * panels are laid out and how a mouse press is routed through the form to a button. They paint
 * into a recording canvas to see where images and text land. They also check that the menu item
 * tree and the form's component list stay consistent when items are moved or deleted. Each test
 * builds a TForm, gives it children created with the form as owner, and inspects bounds, canvas
 * operations or counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Com_controls.h"
#include "platform/Fixed_canvas.h"
#include "platform/Forms.h"
#include "platform/Menus.h"

namespace {

using namespace Platform;

TEST(ToolBar, ButtonsLineUpFromTheLeftAndCheckButtonsStayDown) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  auto* bar = new TToolBar(&form);
  bar->SetParent(&form);
  EXPECT_EQ(bar->BoundsRect(), (TRect{0, 0, 300, 29}));  // aligned to the top
  std::vector<TToolButton*> buttons;
  const TToolButtonStyle styles[] = {tbsButton, tbsSeparator, tbsCheck, tbsCheck, tbsCheck};
  for (TToolButtonStyle style : styles) {
    auto* b = new TToolButton(&form);
    b->SetStyle(style);
    b->Grouped = style == tbsCheck;
    b->SetParent(bar);
    buttons.push_back(b);
  }
  ASSERT_EQ(bar->ButtonCount(), 5);
  // Button 0 spans 0 to 23 and the separator is 8 wide from 23 to 31. The three check buttons then
  // take 31 to 54, 54 to 77 and 77 to 100, all from y 1 to 23.
  EXPECT_EQ(buttons[1]->BoundsRect(), (TRect{23, 1, 31, 23}));
  EXPECT_EQ(buttons[4]->BoundsRect(), (TRect{77, 1, 100, 23}));
  EXPECT_EQ(buttons[3]->Index(), 3);
  // A click goes through the form; grouped check buttons exclude each other.
  int clicks = 0;
  buttons[2]->OnClick = [&](TObject*) { ++clicks; };
  // x = 36 lies inside buttons[2], which starts where the separator ends at 31.
  form.HandleMouseDown(mbLeft, {}, 31 + 5, 5);
  form.HandleMouseUp(mbLeft, {}, 31 + 5, 5);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(buttons[2]->Down());
  buttons[3]->Click();
  EXPECT_FALSE(buttons[2]->Down());
  EXPECT_TRUE(buttons[3]->Down());
  buttons[3]->Click();  // a grouped button stays down
  EXPECT_TRUE(buttons[3]->Down());
  // Scaling scales the button size.
  form.ScaleBy(2, 1);
  // ScaleBy(2, 1) doubles the button width from 23 to 46.
  EXPECT_EQ(bar->ButtonWidth(), 46);
  // Left edge 77 becomes 154, and height 22 becomes 44 below the unchanged top of 1, giving a
  // bottom of 45.
  EXPECT_EQ(buttons[4]->BoundsRect(), (TRect{154, 1, 200, 45}));
}

TEST(ToolBar, ButtonsPaintTheBarsImages) {
  TForm form(nullptr);
  auto* bar = new TToolBar(&form);
  bar->SetParent(&form);
  TImageList images(16, 16);
  TBitmap icon(16, 16);
  icon.Fill(0, 0, 16, 16, 0xFF00FF00);
  images.Add(icon);
  bar->SetImages(&images);
  auto* b = new TToolButton(&form);
  b->SetParent(bar);
  b->SetImageIndex(0);
  TFixedCanvas canvas;
  form.PaintForm(canvas);
  const TCanvasOp* drawn = nullptr;
  // Keeps the last kDraw operation found, which the check below takes to be the button's image.
  for (const TCanvasOp& op : canvas.ops)
    if (op.kind == TCanvasOp::Kind::kDraw) drawn = &op;
  ASSERT_NE(drawn, nullptr);
  // 0 + (23 - 16) / 2 = 3 across and 1 + (22 - 16) / 2 = 4 down.
  EXPECT_EQ(drawn->rect, (TRect{3, 4, 19, 20}));  // centred in 23 x 22 at (0, 1)
}

TEST(StatusBar, PanelsSitSideBySideAndTheLastReachesTheEdge) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  auto* bar = new TStatusBar(&form);
  bar->SetParent(&form);
  // Aligned to the bottom with a height of 19: 200 - 19 = 181.
  EXPECT_EQ(bar->BoundsRect(), (TRect{0, 181, 300, 200}));
  bar->AddPanel().Text = u"Ready";
  TStatusPanel& second = bar->AddPanel();
  second.Width = 80;
  second.Text = u"12";
  second.Alignment = taRightJustify;
  bar->AddPanel().Text = u"end";
  // The first panel keeps a width of 50 because only the second sets Width, so the second spans 50
  // to 50 + 80 = 130.
  EXPECT_EQ(bar->PanelRect(1), (TRect{50, 0, 130, 19}));
  // The last panel stretches from where the previous one ends to the bar's right edge at 300.
  EXPECT_EQ(bar->PanelRect(2), (TRect{130, 0, 300, 19}));
  // Index 3 is past the three panels: it gives an empty rectangle and a null pointer.
  EXPECT_EQ(bar->PanelRect(3), (TRect{}));
  EXPECT_EQ(bar->Panels(3), nullptr);
  TFixedCanvas canvas;
  form.PaintForm(canvas);
  const auto texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].left, 2);
  EXPECT_EQ(texts[1].left, 130 - 2 - 20);  // right-aligned in its panel
  EXPECT_EQ(texts[1].top, 181 + 1);
  bar->SetSimplePanel(true);
  bar->SetSimpleText(u"Busy");
  TFixedCanvas simple;
  form.PaintForm(simple);
  ASSERT_EQ(simple.Texts().size(), 1u);
  EXPECT_EQ(simple.Texts()[0].text, u"Busy");
  // Index 7 is out of range and removes nothing; deleting index 0 leaves two of the three panels.
  bar->DeletePanel(7);
  bar->DeletePanel(0);
  EXPECT_EQ(bar->PanelCount(), 2);
}

TEST(Menus, ItemsFormATreeThatFreesItself) {
  TForm form(nullptr);
  auto* menu = new TMainMenu(&form);
  auto* file = new TMenuItem(&form);
  file->SetCaption(u"&File");
  menu->Items().Add(file);
  auto* open = new TMenuItem(&form);
  file->Add(open);
  auto* line = new TMenuItem(&form);
  line->SetCaption(u"-");
  // Inserting at 0 puts the separator ahead of open, so open moves to index 1.
  file->Insert(0, line);
  EXPECT_TRUE(line->IsLine());
  EXPECT_EQ(file->IndexOf(open), 1);
  EXPECT_EQ(open->Parent(), file);
  EXPECT_EQ(open->GetParentMenu(), menu);
  // Moving an item takes it from its old parent; a parent cannot go under its child.
  menu->Items().Add(open);
  EXPECT_EQ(file->Count(), 1);
  open->Add(file);
  // The menu's root is an ancestor of open, so this insert is refused and open keeps its single
  // child, file.
  open->Insert(0, &menu->Items());
  EXPECT_EQ(open->Count(), 1);
  int clicks = 0;
  open->OnClick = [&](TObject*) { ++clicks; };
  open->Click();
  open->SetEnabled(false);
  // A disabled item ignores Click, so the count stays at 1.
  open->Click();
  EXPECT_EQ(clicks, 1);
  // Deleting frees the sub-tree; the owner forgets the freed items.
  const int32_t before = form.ComponentCount();
  menu->Items().Delete(menu->Items().IndexOf(open));  // open holds file holds line
  // open, file and line were all created with the form as owner, so the form's component count
  // drops by three.
  EXPECT_EQ(form.ComponentCount(), before - 3);
  EXPECT_EQ(menu->Items().Count(), 0);
}

}  // namespace
