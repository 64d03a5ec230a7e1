/*
 * Checks the routines that hand image lists and icon numbers to menus, buttons, tool bars and
 * status bars. The menu test builds a small tree and expects a depth-first list that leaves out
 * the separator but keeps its child. It then raises the global image height to 48 for one call and
 * restores 20 at once, so later tests see the default. The button test checks that each control
 * kind takes the main list and its index, and that a label, a null control or a missing panel
 * changes nothing else.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/Image_dimensions.h"
#include "controls/Tool_image_lists.h"
#include "platform/Forms.h"

namespace Tool_image_lists {
namespace {

using namespace Platform;

// Tags become icon numbers later; the item is owned by owner and hung under parent.
TMenuItem* AddItem(TComponent* owner, TMenuItem& parent, const char16_t* caption, int32_t tag) {
  auto* item = new TMenuItem(owner);
  item->SetCaption(caption);
  item->SetTag(tag);
  parent.Add(item);
  return item;
}

TEST(MenuIcons, ItemsComeDepthFirstWithoutLinesOrRepeats) {
  TForm form(nullptr);
  auto* menu = new TMainMenu(&form);
  TMenuItem* file = AddItem(&form, menu->Items(), u"&File", 3);
  TMenuItem* open = AddItem(&form, *file, u"&Open", -7);
  TMenuItem* line = AddItem(&form, *file, u"-", 0);
  TMenuItem* under_line = AddItem(&form, *line, u"Hidden", 9);
  TMenuItem* quit = AddItem(&form, *file, u"&Quit", 11);
  TMenuItem* help = AddItem(&form, menu->Items(), u"&Help", 12);
  EXPECT_EQ(AllMenuItemsAsList(*menu),
            (std::vector<TMenuItem*>{file, open, under_line, quit, help}));
  Image_dimensions::GlobalImageHeight = 48;
  const std::vector<TMenuItem*> listed = GetImagesListOfMenuItems(*menu);
  Image_dimensions::GlobalImageHeight = 20;
  EXPECT_EQ(listed.size(), 5u);
  EXPECT_EQ(menu->Images(), &ImageLists[5]);
  EXPECT_EQ(open->ImageIndex(), 7);  // the tag's magnitude
  EXPECT_EQ(help->ImageIndex(), 12);
  EXPECT_EQ(line->ImageIndex(), -1);  // lines keep no icon
  // This uses the current height, 20 again, so the menu is switched back to the main list.
  SetImagesForListOfMenuItems(*menu);
  EXPECT_EQ(menu->Images(), &ImageLists[1]);
}

TEST(ButtonIcons, ButtonsToolButtonsAndPanelsTakeTheMainList) {
  TForm form(nullptr);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  SetImagesAndNumberForButton(button, 5);
  EXPECT_EQ(button->Images(), &ImageListMain());
  EXPECT_EQ(button->ImageIndex(), 5);
  auto* bar = new TToolBar(&form);
  bar->SetParent(&form);
  auto* tool = new TToolButton(&form);
  tool->SetParent(bar);
  // For a tool button the list goes on its parent bar and the index on the button.
  SetImagesAndNumberForButton(tool, 6);
  EXPECT_EQ(bar->Images(), &ImageListMain());
  EXPECT_EQ(tool->ImageIndex(), 6);
  auto* other_bar = new TToolBar(&form);
  SetImagesAndNumberForToolbarButton(other_bar, tool, 8);
  EXPECT_EQ(other_bar->Images(), &ImageListMain());
  EXPECT_EQ(tool->ImageIndex(), 8);
  auto* label = new TLabel(&form);
  SetImagesAndNumberForButton(label, 9);  // not a button: left alone
  SetImagesAndNumberForButton(nullptr, 9);
  auto* status = new TStatusBar(&form);
  status->AddPanel();
  SetImagesAndNumberForStatusBarPanel(status, 3, 4);  // no such panel: the bar still takes the list
  EXPECT_EQ(status->Images(), &ImageListMain());
  EXPECT_EQ(status->Panels(0)->ImageIndex, -1);
  SetImagesAndNumberForStatusBarPanel(status, 0, 4);
  EXPECT_EQ(status->Panels(0)->ImageIndex, 4);
  SetImagesAndNumberForStatusBarPanel(nullptr, 0, 4);
}

}  // namespace
}  // namespace Tool_image_lists
