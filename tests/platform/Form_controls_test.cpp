// The edits, tick and choice controls, containers and displays the suite's
// forms are made of: state, input and the rules each keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Check_controls.h"
#include "platform/Edit_controls.h"
#include "platform/Ext_controls.h"
#include "platform/Fixed_canvas.h"
#include "platform/Forms.h"
#include "platform/Unicode_strings.h"

namespace Platform {
namespace {

TEST(Edits, TypingBackspaceAndPasswords) {
  TForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  // An accepted KeyPress sets the key to 0. Three typed characters plus one Backspace give four
  // OnChange calls.
  for (char16_t c : std::u16string(u"ab\u00E9")) {
    char16_t key = c;
    edit->KeyPress(key);
    EXPECT_EQ(key, 0);
  }
  uint16_t back = VK_BACK;
  edit->KeyDown(back, {});
  EXPECT_EQ(edit->Text(), u"ab");
  EXPECT_EQ(changes, 4);
  edit->SetText(u"x\U0001F600");  // a surrogate pair goes as one
  back = VK_BACK;
  // Backspace removes both code units of the pair, leaving x.
  edit->KeyDown(back, {});
  EXPECT_EQ(edit->Text(), u"x");
  edit->SetReadOnly(true);
  char16_t key = u'z';
  // A read-only edit ignores typing.
  edit->KeyPress(key);
  EXPECT_EQ(edit->Text(), u"x");
  EXPECT_TRUE(SetPropValue(*edit, u"PasswordChar", TPropValue(int64_t{'*'})));
  EXPECT_EQ(edit->PasswordChar(), u'*');
  // PasswordChar holds one UTF-16 unit, so 0x10000 is refused through the property interface.
  EXPECT_FALSE(SetPropValue(*edit, u"PasswordChar", TPropValue(int64_t{0x10000})));
}

TEST(Edits, MemoLinesAndText) {
  TMemo memo(nullptr);
  // Lines split on both \r\n and \n, and Text joins them back with \r\n.
  memo.SetText(u"one\r\ntwo\nthree");
  ASSERT_EQ(memo.Lines().Count(), 3);
  EXPECT_EQ(memo.Lines().Strings(2), u"three");
  EXPECT_EQ(memo.Text(), u"one\r\ntwo\r\nthree");
  // Enter at the end opens a new line, so the next key lands in a fourth line.
  char16_t key = u'\r';
  memo.KeyPress(key);
  key = u'4';
  memo.KeyPress(key);
  EXPECT_EQ(memo.Lines().Count(), 4);
  EXPECT_EQ(memo.Lines().Strings(3), u"4");
}

TEST(Edits, SpinEditsKeepTheirValueWithinBounds) {
  TSpinEdit spin(nullptr);
  spin.SetMinMax(0, 10);
  // SetValue clamps to the bounds, so 12 becomes 10, and Text follows the value.
  spin.SetValue(12);
  EXPECT_EQ(spin.Value(), 10);
  EXPECT_EQ(spin.Text(), u"10");
  uint16_t down = VK_DOWN;
  spin.KeyDown(down, {});
  EXPECT_EQ(spin.Value(), 9);
  spin.SetText(u"abc");  // not a number: refused
  EXPECT_EQ(spin.Value(), 9);
  // A comma is taken as the decimal mark. 3,6 rounds to 4 in integer mode, while after stFloat 3,5
  // stays 3.5 and is shown with a point.
  spin.SetText(u"3,6");
  EXPECT_EQ(spin.Value(), 4);  // an integer spin edit rounds
  spin.SetSpinType(stFloat);
  spin.SetText(u"3,5");
  EXPECT_EQ(spin.FloatValue(), 3.5);
  EXPECT_EQ(spin.Text(), u"3.5");
}

TEST(Edits, DatePickerKeepsTheDay) {
  TDateTimePicker picker(nullptr);
  // The fraction is a time of day, which Date drops; the Up key then adds one day.
  picker.SetDate(45000.75);
  EXPECT_EQ(picker.Date(), 45000);
  uint16_t up = VK_UP;
  picker.KeyDown(up, {});
  EXPECT_EQ(picker.Date(), 45001);
}

TEST(Ticks, CheckBoxesRadioButtonsAndGroups) {
  TForm form(nullptr);
  auto* box = new TCheckBox(&form);
  box->Click();
  EXPECT_TRUE(box->Checked());
  uint16_t space = VK_SPACE;
  box->KeyDown(space, {});
  EXPECT_FALSE(box->Checked());

  std::vector<TRadioButton*> radios;
  for (int i = 0; i < 3; ++i) {
    radios.push_back(new TRadioButton(&form));
    radios.back()->SetParent(&form);
  }
  radios[0]->SetChecked(true);
  // Clicking one radio button unchecks the others that share its parent.
  radios[2]->Click();
  EXPECT_FALSE(radios[0]->Checked());
  EXPECT_TRUE(radios[2]->Checked());

  TRadioGroup group(nullptr);
  for (const char16_t* item : {u"a", u"b", u"c"}) group.Items().Add(item);
  group.SetItemIndex(1);
  group.SetItemIndex(5);  // refused
  EXPECT_EQ(group.ItemIndex(), 1);
  group.SetBounds(0, 0, 100, 80);
  const TRect third = group.ItemRect(2);
  // ItemRect gives the row of item 2 inside the 100 by 80 bounds, and a click just inside its
  // corner selects that item.
  group.MouseDown(mbLeft, {}, third.Left + 1, third.Top + 1);
  EXPECT_EQ(group.ItemIndex(), 2);

  TCheckGroup checks(nullptr);
  for (const char16_t* item : {u"a", u"b"}) checks.Items().Add(item);
  checks.SetChecked(1, true);
  checks.SetChecked(7, true);  // no such item
  EXPECT_TRUE(checks.Checked(1));
  EXPECT_FALSE(checks.Checked(0));
  EXPECT_FALSE(checks.Checked(7));
}

TEST(Ticks, CheckListBoxTicksByTheBoxOrSpace) {
  TForm form(nullptr);
  auto* list = new TCheckListBox(&form);
  list->SetParent(&form);
  list->SetBounds(0, 0, 100, 100);
  for (const char16_t* item : {u"a", u"b", u"c"}) list->Items().Add(item);
  // x=2 lies in the tick box and y one row down picks row 1. x=60 in row 0 hits text, which
  // selects without ticking.
  list->MouseDown(mbLeft, {}, 2, list->ItemHeight() + 2);  // the box of the second row
  EXPECT_TRUE(list->Checked(1));
  list->MouseDown(mbLeft, {}, 60, 2);  // the first row's text: selects only
  EXPECT_FALSE(list->Checked(0));
  EXPECT_EQ(list->ItemIndex(), 0);
  uint16_t space = VK_SPACE;
  // Space ticks the selected row.
  list->KeyDown(space, {});
  EXPECT_TRUE(list->Checked(0));
  list->ClearChecks();
  EXPECT_FALSE(list->Checked(1));
}

TEST(Ticks, ItemMarksFollowTheFormsDensity) {
  // The tick box scales with the form's pixels per inch, 13 wide at 96 and 26 at 192, so a click
  // at x=20 lands in the box only at 192.
  for (const int32_t ppi : {96, 192}) {
    TForm form(nullptr);
    form.SetPixelsPerInch(ppi);
    auto* list = new TCheckListBox(&form);
    list->SetParent(&form);
    list->SetBounds(0, 0, 200, 200);
    list->SetItemHeight(32);
    for (const char16_t* item : {u"a", u"b"}) list->Items().Add(item);
    list->MouseDown(mbLeft, {}, 20, 2);  // in the box only when it is 26 wide
    EXPECT_EQ(list->Checked(0), ppi == 192) << ppi;

    auto* group = new TCheckGroup(&form);
    group->SetParent(&form);
    group->SetBounds(0, 0, 200, 200);
    group->Items().Add(u"a");
    TFixedCanvas canvas;
    form.PaintForm(canvas);
    int32_t widest = 0;  // the marks: small squares in the window colour
    // The marks are found among the recorded canvas operations as square fills in the window
    // colour narrower than 50, and the widest must match the scaled box.
    for (const TCanvasOp& op : canvas.ops)
      if (op.kind == TCanvasOp::Kind::kFill && op.color == StyleColour(clWindow) &&
          op.rect.Width() == op.rect.Height() && op.rect.Width() < 50)
        widest = std::max(widest, op.rect.Width());
    EXPECT_EQ(widest, ppi == 192 ? 26 : 13) << ppi;
  }
}

TEST(Containers, GridsBarsTabsAndFilters) {
  TDrawGrid grid(nullptr);
  grid.SetDefaultRowHeight(20);
  // A cell past the grid gives an empty rect. ChangeScale(3, 2) multiplies the row height by 3/2,
  // turning 20 into 30.
  EXPECT_EQ(grid.CellRect(1, 2), (TRect{65, 42, 129, 62}));
  EXPECT_EQ(grid.CellRect(9, 0), TRect{});
  grid.ChangeScale(3, 2);
  EXPECT_EQ(grid.DefaultRowHeight(), 30);

  TProgressBar bar(nullptr);
  bar.SetRange(10, 20);
  // Position clamps to the range, so 50 becomes 20.
  bar.SetPosition(50);
  EXPECT_EQ(bar.Position(), 20);

  TTabSet tabs(nullptr);
  tabs.Tabs().Add(u"One");
  // An index with no tab gives -1, while 0 selects the only tab.
  tabs.SetTabIndex(3);
  EXPECT_EQ(tabs.TabIndex(), -1);
  tabs.SetTabIndex(0);
  EXPECT_EQ(tabs.TabIndex(), 0);
  tabs.ScreenResolutionCorrection(1.5);
  EXPECT_EQ(tabs.TabHeight(), 30);

  TFilterCombo filters(nullptr);
  // The filter alternates description and pattern between '|' marks, so four parts make two
  // entries named by their descriptions.
  filters.SetFilter(u"Text files (*.txt)|*.txt|All files (*.*)|*.*");
  filters.BuildList();
  ASSERT_EQ(filters.Count(), 2);
  EXPECT_EQ(filters.Items().Strings(1), u"All files (*.*)");
  char16_t key = u'*';
  // Typing into the combo changes its edit text rather than picking an entry.
  filters.KeyPress(key);
  EXPECT_EQ(filters.EditText(), u"*");
}

}  // namespace
}  // namespace Platform
