/*
 * Tests the list box, combo box, colour box and label by building forms in memory, driving them
 * through the form's key, mouse and wheel handlers, and checking what they paint on a
 * TFixedCanvas, which records each drawing operation and text. ListForm and ComboForm are
 * fixtures: each holds a TForm with one control on it and hooks that control's events into vectors
 * and counters the tests read. RecordingHost takes the host's place for the combo box's popup and
 * records which popup is shown and where. Most expected numbers follow from 16-pixel rows and a
 * 17-pixel scroll bar at 96 ppi.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Fixed_canvas.h"
#include "platform/Forms.h"
#include "platform/Std_controls.h"

namespace {

using namespace Platform;

// One OnDrawItem call as received: the row's index, its rectangle in the box and its draw state.
struct DrawnRow {
  int32_t index;
  TRect rect;
  TOwnerDrawState state;
};

// A form holding one list box, drawing rows through OnDrawItem into `rows`.
struct ListForm {
  // The form comes before the box because members start in declaration order and the box is
  // created with &form as owner; box is a plain pointer that this fixture never deletes.
  TForm form{nullptr};
  TListBox* box;
  std::vector<DrawnRow> rows;
  int clicks = 0;

  // The handlers capture this, so a ListForm must stay where it was built: a copy or move would
  // leave them writing to the first object's rows and clicks.
  explicit ListForm(TListBoxStyle style) {
    form.SetBounds(0, 0, 300, 300);
    box = new TListBox(&form);
    box->SetParent(&form);
    box->SetBounds(10, 10, 120, 100);
    box->SetStyle(style);
    box->OnDrawItem = [this](TWinControl*, int32_t index, TRect rect, TOwnerDrawState state) {
      rows.push_back(DrawnRow{index, rect, state});
    };
    box->OnClick = [this](TObject*) { ++clicks; };
  }
  // Clears rows first so they hold only this paint's calls, and paints onto a new canvas each
  // time.
  void Paint() {
    rows.clear();
    TFixedCanvas canvas;
    form.PaintForm(canvas);
  }
  void AddItems(int n) {
    for (int i = 0; i < n; ++i) box->Items().Add(u"item");
  }
};

TEST(ListBox, OnlyTheVisibleRowsOfAMillionArePainted) {
  ListForm f(lbVirtualOwnerDraw);
  f.box->SetCount(1000000);
  f.box->SetTopIndex(500000);
  f.Paint();
  // 100 pixels of 16-pixel rows: rows at 0, 16, ..., 96 show.
  ASSERT_EQ(f.rows.size(), 7u);
  // Seven rows show: 100 / 16 is 6.25, so six whole rows and a seventh cut off at the bottom. They
  // are 103 pixels wide because the 17-pixel bar takes the rest of the box's 120.
  for (size_t i = 0; i < f.rows.size(); ++i) {
    EXPECT_EQ(f.rows[i].index, 500000 + static_cast<int32_t>(i));
    const int32_t top = 16 * static_cast<int32_t>(i);
    EXPECT_EQ(f.rows[i].rect, (TRect{0, top, 120 - 17, top + 16}));
  }
  EXPECT_TRUE(f.box->ScrollBarVisible());
  // In box coordinates: from 120 - 17 = 103 to the right edge, over the full height of 100.
  EXPECT_EQ(f.box->ScrollBarRect(), (TRect{103, 0, 120, 100}));
  // The last possible top shows the last rows wholly.
  f.box->SetTopIndex(2000000);
  // Six whole rows fit in 100 pixels, so a top past the end is held to 1000000 - 6 = 999994.
  EXPECT_EQ(f.box->TopIndex(), 1000000 - 6);
}

TEST(ListBox, TheScrollBarIs17PixelsAt96PpiAndScalesWithTheForm) {
  struct Case {
    int32_t ppi;
    int32_t width;
  };
  // Each width is 17 * ppi / 96 rounded to the nearest pixel: 120 gives 21.25, so 21; 144 gives
  // 25.5, so 26; 192 gives 34.
  for (const Case c : {Case{96, 17}, Case{120, 21}, Case{144, 26}, Case{192, 34}}) {
    ListForm f(lbStandard);
    f.form.SetPixelsPerInch(c.ppi);
    EXPECT_EQ(f.box->ScrollBarWidth(), c.width) << c.ppi;
    EXPECT_EQ(f.box->ClientRect().Right, 120);  // no rows: no bar
    f.AddItems(10);
    // Ten 16-pixel rows need 160 pixels, more than the box's 100, so the bar appears and takes its
    // width from the client area.
    EXPECT_EQ(f.box->ClientRect().Right, 120 - c.width);
  }
}

TEST(ListBox, StandardRowsPaintTheirTextInTheStyleColours) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 200, 200);
  auto* box = new TListBox(&form);
  box->SetParent(&form);
  box->SetBounds(0, 0, 100, 40);
  box->Items().Add(u"alpha");
  box->Items().Add(u"beta");
  box->Items().Add(u"gamma");
  box->SetItemIndex(1);
  TFixedCanvas canvas;
  form.PaintForm(canvas);
  const auto texts = canvas.Texts();
  // Rows start at 0, 16 and 32 in a 40-pixel box, so the third gets only 8 pixels. Three rows need
  // 48 pixels, which is why the bar shows too.
  ASSERT_EQ(texts.size(), 3u);  // the third row shows in part
  EXPECT_EQ(texts[0].text, u"alpha");
  EXPECT_EQ(texts[0].left, 2);
  EXPECT_EQ(texts[1].top, 16);
  EXPECT_EQ(texts[1].font.Color, StyleColour(clHighlightText));
  EXPECT_EQ(texts[1].background, StyleColour(clHighlight));
  EXPECT_EQ(texts[0].font.Color, StyleColour(clWindowText));
  // 83 is the box's 100 less the 17-pixel bar, and 40 is the box's bottom edge.
  EXPECT_EQ(texts[2].clip, (TRect{0, 32, 83, 40}));  // cut at the box's bottom, bar beside
}

TEST(ListBox, KeysMoveTheSelectionAndKeepItInView) {
  ListForm f(lbOwnerDrawFixed);
  f.AddItems(20);  // 100 pixels: six whole rows and a part
  f.box->SetFocus();
  struct Step {
    uint16_t key;
    int32_t index;
    int32_t top;
  };
  // Six whole rows show, so when the selection reaches i at the bottom the top becomes i - 5. Page
  // Down goes from 1 to 6 with top 1, and End goes to 19 with top 14. Down at the last row and Up
  // at the first leave the index where it is. Page Up goes to 14, which the top of 14 already
  // shows.
  const Step steps[] = {
      {VK_DOWN, 0, 0},   {VK_DOWN, 1, 0},    {VK_NEXT, 6, 1}, {VK_END, 19, 14},
      {VK_DOWN, 19, 14}, {VK_PRIOR, 14, 14}, {VK_HOME, 0, 0}, {VK_UP, 0, 0},
  };
  int expected_clicks = 0;
  int32_t previous = -1;
  for (const Step& s : steps) {
    f.form.HandleKeyDown(s.key, {});
    EXPECT_EQ(f.box->ItemIndex(), s.index) << s.key;
    EXPECT_EQ(f.box->TopIndex(), s.top) << s.key;
    // previous starts at -1, the box's index before any key, so the first Down counts as a change.
    if (s.index != previous) ++expected_clicks;
    previous = s.index;
  }
  EXPECT_EQ(f.clicks, expected_clicks);  // only a change of selection clicks
}

TEST(ListBox, ClicksSelectRowsAndTheWheelAndScrollBarScroll) {
  ListForm f(lbOwnerDrawFixed);
  f.AddItems(50);
  // The box sits at (10, 10), so the press lands at (5, 35) inside it; 35 lies in row 2, which
  // covers 32 to 48.
  f.form.HandleMouseDown(mbLeft, {}, 10 + 5, 10 + 2 * 16 + 3);
  f.form.HandleMouseUp(mbLeft, {}, 10 + 5, 10 + 2 * 16 + 3);
  EXPECT_EQ(f.box->ItemIndex(), 2);
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(f.form.ActiveControl(), f.box);
  // Two notches down move the top six rows, three a notch. The ten notches up that follow would
  // reach -30, and the top stops at 0.
  f.form.HandleMouseWheel({}, -2 * WHEEL_DELTA, 20, 20);
  EXPECT_EQ(f.box->TopIndex(), 6);
  f.form.HandleMouseWheel({}, 10 * WHEEL_DELTA, 20, 20);
  EXPECT_EQ(f.box->TopIndex(), 0);
  // A press on the bar below the thumb pages down; the selection stays.
  f.form.HandleMouseDown(mbLeft, {}, 10 + 110, 10 + 90);
  f.form.HandleMouseUp(mbLeft, {}, 10 + 110, 10 + 90);
  // The press at box x 110 lands on the bar, which spans 103 to 120, and at box y 90, below the
  // thumb at its top. It moves the top from 0 to 6, one page of six whole rows.
  EXPECT_EQ(f.box->TopIndex(), 6);
  EXPECT_EQ(f.box->ItemIndex(), 2);
  // Dragging the thumb to the bottom shows the last rows.
  f.box->SetTopIndex(0);
  // The press at box y 2 takes the thumb and the drag ends far below the box. The top is held to
  // the last top, 50 - 6 = 44.
  f.form.HandleMouseDown(mbLeft, {}, 10 + 110, 10 + 2);
  f.form.HandleMouseMove({ssLeft}, 10 + 110, 10 + 200);
  f.form.HandleMouseUp(mbLeft, {}, 10 + 110, 10 + 200);
  EXPECT_EQ(f.box->TopIndex(), 50 - 6);
  // A click below the last row selects nothing new.
  ListForm few(lbOwnerDrawFixed);
  few.AddItems(2);
  // Two rows cover box y 0 to 32 and this press is at box y 80, so no row is hit and no click is
  // fired.
  few.form.HandleMouseDown(mbLeft, {}, 15, 10 + 80);
  EXPECT_EQ(few.box->ItemIndex(), -1);
  EXPECT_EQ(few.clicks, 0);
}

TEST(ListBox, OwnerDrawnRowsGetTheirState) {
  ListForm f(lbOwnerDrawFixed);
  f.AddItems(3);
  f.box->SetItemIndex(1);
  f.Paint();
  ASSERT_EQ(f.rows.size(), 3u);
  // Row 0 is unselected and the box has no focus yet, so its state is empty.
  EXPECT_TRUE(f.rows[0].state.Empty());
  EXPECT_EQ(f.rows[1].state, (TOwnerDrawState{odSelected}));
  f.box->SetFocus();
  f.Paint();
  EXPECT_EQ(f.rows[1].state, (TOwnerDrawState{odSelected, odFocused}));
  f.box->SetEnabled(false);
  f.Paint();
  EXPECT_TRUE(f.rows[0].state.Contains(odDisabled));
  // The standard style ignores OnDrawItem.
  f.box->SetStyle(lbStandard);
  // The rows vector is empty because Paint cleared it and the standard style never called the
  // handler.
  f.Paint();
  EXPECT_TRUE(f.rows.empty());
}

TEST(ListBox, VariableRowsAreMeasuredOneByOne) {
  ListForm f(lbOwnerDrawVariable);
  f.AddItems(10);
  // The handler is set after the items were added and still shapes every result below, so row
  // heights are not fixed when an item is added.
  f.box->OnMeasureItem = [](TWinControl*, int32_t index, int32_t& height) {
    height = index % 2 == 0 ? 10 : 30;
  };
  // Heights alternate 10 and 30, so rows start at 0, 10, 40, 50, 80 and 90. Row 3 covers 50 to 80,
  // and it is 103 wide because the rows total 200 pixels and the bar shows.
  EXPECT_EQ(f.box->ItemRect(3), (TRect{0, 50, 103, 80}));
  EXPECT_EQ(f.box->ItemAtPos(TPoint{5, 45}, true), 2);
  EXPECT_EQ(f.box->ItemAtPos(TPoint{5, 99}, true), 5);
  f.Paint();
  ASSERT_EQ(f.rows.size(), 6u);  // tops 0, 10, 40, 50, 80, 90: the sixth shows in part
  EXPECT_EQ(f.rows[4].rect, (TRect{0, 80, 103, 90}));
  // The sixth row keeps its full height to 120 and is not cut at the box's 100-pixel bottom.
  EXPECT_EQ(f.rows[5].rect, (TRect{0, 90, 103, 120}));
}

TEST(ListBox, ItemIndexOutsideTheItemsBecomesMinusOne) {
  TListBox box(nullptr);
  box.Items().Add(u"a");
  box.Items().Add(u"b");
  // Each pair is {value set, index read back}. With two items only 0 and 1 stay; 2 and -2 become
  // -1.
  const int32_t cases[][2] = {{1, 1}, {2, -1}, {-2, -1}, {0, 0}, {-1, -1}};
  for (const auto& c : cases) {
    box.SetItemIndex(c[0]);
    EXPECT_EQ(box.ItemIndex(), c[1]) << c[0];
  }
  box.SetItemIndex(1);
  box.Items().Delete(1);  // the items shrink under the selection
  EXPECT_EQ(box.ItemIndex(), -1);
  // Index 5 is past the single item left and gives empty text.
  EXPECT_EQ(box.ItemText(5), u"");
}

// The combo box and its popup.
struct RecordingHost : TFormHost {
  // ShowPopup records the popup and its anchor. ClosePopup clears shown only when that same popup
  // is the one shown, but it counts every close.
  TCustomForm* shown = nullptr;
  TRect anchor;
  int closes = 0;
  void InvalidateRect(TCustomForm&, const TRect&) override {}
  void ShowPopup(TCustomForm&, TCustomForm& popup, const TRect& a) override {
    shown = &popup;
    anchor = a;
  }
  void ClosePopup(TCustomForm& popup) override {
    if (shown == &popup) shown = nullptr;
    ++closes;
  }
};

struct ComboForm {
  // host is declared before form, so the form that points to it through SetHost is destroyed
  // first.
  RecordingHost host;
  TForm form{nullptr};
  TComboBox* combo;
  std::vector<std::u16string> events;

  ComboForm() {
    form.SetHost(&host);
    form.SetBounds(0, 0, 300, 300);
    combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->SetBounds(20, 30, 100, 21);
    for (const char16_t* s : {u"red", u"green", u"blue", u"cyan"}) combo->Items().Add(s);
    // Reads the combo's text inside the handler, so each entry shows the text at the moment of
    // that change.
    combo->OnChange = [this](TObject*) { events.push_back(u"change " + combo->Text()); };
    combo->OnDropDown = [this](TObject*) { events.push_back(u"dropdown"); };
    combo->OnCloseUp = [this](TObject*) { events.push_back(u"closeup"); };
  }
};

TEST(ComboBox, AClickDropsTheListInAPopupAndAClickThereChooses) {
  ComboForm f;
  // The combo covers x 20 to 120 and y 30 to 51 on the form, so (30, 40) falls inside it.
  f.form.HandleMouseDown(mbLeft, {}, 30, 40);
  f.form.HandleMouseUp(mbLeft, {}, 30, 40);
  ASSERT_TRUE(f.combo->DroppedDown());
  TCustomForm* popup = f.combo->Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(f.host.shown, popup);
  // The anchor is the combo's own bounds in form coordinates. The popup is as wide as the combo
  // and one 16-pixel row high per item.
  EXPECT_EQ(f.host.anchor, (TRect{20, 30, 120, 51}));
  EXPECT_EQ(popup->Width(), 100);
  EXPECT_EQ(popup->Height(), 4 * 16);
  EXPECT_EQ(f.form.ActivePopup(), popup);
  // The popup paints the combo's items.
  TFixedCanvas canvas;
  popup->PaintForm(canvas);
  ASSERT_EQ(canvas.Texts().size(), 4u);
  EXPECT_EQ(canvas.Texts()[2].text, u"blue");
  // The host routes the popup's clicks to the popup form.
  popup->HandleMouseDown(mbLeft, {}, 5, 2 * 16 + 3);
  // Popup y 35 lies in row 2, 32 to 48, which is "blue".
  popup->HandleMouseUp(mbLeft, {}, 5, 2 * 16 + 3);
  EXPECT_FALSE(f.combo->DroppedDown());
  EXPECT_EQ(f.host.shown, nullptr);
  EXPECT_EQ(f.combo->ItemIndex(), 2);
  // Closing fires before the change, and the change reports the new text.
  EXPECT_EQ(f.events, (std::vector<std::u16string>{u"dropdown", u"closeup", u"change blue"}));
}

TEST(ComboBox, KeysOpenStepChooseAndCancel) {
  ComboForm f;
  f.combo->SetFocus();
  f.form.HandleKeyDown(VK_DOWN, {});  // closed: steps the choice
  EXPECT_EQ(f.combo->ItemIndex(), 0);
  f.form.HandleKeyDown(VK_DOWN, {ssAlt});
  ASSERT_TRUE(f.combo->DroppedDown());
  f.form.HandleKeyDown(VK_DOWN, {});  // the list steps, the choice waits
  f.form.HandleKeyDown(VK_DOWN, {});
  EXPECT_EQ(f.combo->PopupList()->ItemIndex(), 2);
  EXPECT_EQ(f.combo->ItemIndex(), 0);
  f.form.HandleKeyDown(VK_ESCAPE, {});
  EXPECT_FALSE(f.combo->DroppedDown());
  EXPECT_EQ(f.combo->ItemIndex(), 0);
  // F4 opens the list again with its index on the combo's choice, 0, so one Down in the popup
  // reaches 1.
  f.form.HandleKeyDown(VK_F4, {});
  f.combo->Popup()->HandleKeyDown(VK_DOWN, {});  // keys in the popup itself
  f.combo->Popup()->HandleKeyDown(VK_RETURN, {});
  EXPECT_FALSE(f.combo->DroppedDown());
  EXPECT_EQ(f.combo->ItemIndex(), 1);
  // Escape fired a close-up but no change, since the choice stayed 0.
  EXPECT_EQ(f.events, (std::vector<std::u16string>{u"change red", u"dropdown", u"closeup",
                                                   u"dropdown", u"closeup", u"change green"}));
}

TEST(ComboBox, APressOnTheFormClosesThePopupAndDestructionIsSafe) {
  ComboForm f;
  f.combo->SetDroppedDown(true);
  // (250, 250) is outside the combo's bounds.
  f.form.HandleMouseDown(mbLeft, {}, 250, 250);
  EXPECT_FALSE(f.combo->DroppedDown());
  EXPECT_EQ(f.form.ActivePopup(), nullptr);
  f.combo->SetDroppedDown(true);
  // The combo is deleted while its popup is open. The form's active popup and the host's record
  // are both cleared, so the popup was closed through the host.
  delete f.combo;  // while dropped down
  EXPECT_EQ(f.form.ActivePopup(), nullptr);
  EXPECT_EQ(f.host.shown, nullptr);
}

TEST(ComboBox, OwnerDrawnItemsAndTheEditArea) {
  ComboForm f;
  std::vector<DrawnRow> drawn;
  f.combo->SetStyle(csOwnerDrawFixed);
  f.combo->OnDrawItem = [&](TWinControl*, int32_t index, TRect rect, TOwnerDrawState state) {
    drawn.push_back(DrawnRow{index, rect, state});
  };
  f.combo->SetItemIndex(3);
  TFixedCanvas canvas;
  f.form.PaintForm(canvas);
  // With the list closed, only the edit area is painted: one call for the chosen item, marked
  // odComboBoxEdit.
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].index, 3);
  EXPECT_TRUE(drawn[0].state.Contains(odComboBoxEdit));
  EXPECT_EQ(drawn[0].rect, f.combo->EditRect());
  // A 17-pixel button inside a one-pixel border: the combo is 100 by 21, so the button runs from
  // 82 to 99 and from 1 to 20.
  EXPECT_EQ(f.combo->ButtonRect(), (TRect{100 - 1 - 17, 1, 99, 20}));
}

TEST(ColorBox, ListsColoursByStyleAndDrawsASwatch) {
  TForm form(nullptr);
  auto* box = new TColorBox(&form);
  box->SetParent(&form);
  EXPECT_EQ(box->Count(), 16 + 4 + 10);
  EXPECT_EQ(box->ColorNames(9), u"clRed");
  // Colours keep red in the low byte: red is 0x0000FF here and yellow is 0x00FFFF below.
  EXPECT_EQ(box->Colors(9), 0x0000FF);
  box->SetColorBoxStyle({cbStandardColors, cbPrettyNames});
  EXPECT_EQ(box->Count(), 16);
  EXPECT_EQ(box->ColorNames(9), u"Red");
  box->SetSelected(0x00FFFF);
  EXPECT_EQ(box->ColorNames(box->ItemIndex()), u"Yellow");
  // A colour missing from the list clears the selection, and Selected then reads 0.
  box->SetSelected(0x123456);
  EXPECT_EQ(box->ItemIndex(), -1);
  EXPECT_EQ(box->Selected(), 0);
  // Custom colours only: exactly what the handler gives.
  box->OnGetColors = [](TCustomColorBox*, TStringList& items) {
    items.AddObjectAsInteger(u" ", 0x00C000);
    items.AddObjectAsInteger(u" ", 0x123456);
  };
  box->SetColorBoxStyle({cbCustomColors});
  ASSERT_EQ(box->Count(), 2);
  EXPECT_EQ(box->Colors(1), 0x123456);
  // Drawing an item: a square swatch shrunk by one, the name 5 pixels after.
  TFixedCanvas canvas;
  box->SetColorBoxStyle({cbStandardColors, cbPrettyNames});
  // Draw through the box's Canvas() on a real paint: call via a tiny subclass.
  struct TProbe : TColorBox {
    using TColorBox::TColorBox;
    // Paint is overridden to draw item 9, red, into a 100 by 20 rectangle, so PaintTo goes through
    // DrawItem.
    void Paint(TCanvas&) override { DrawItem(9, TRect{0, 0, 100, 20}, {}); }
  };
  auto* probe = new TProbe(&form);
  probe->SetParent(&form);
  probe->SetBounds(0, 0, 100, 20);
  probe->SetColorBoxStyle({cbStandardColors, cbPrettyNames});
  probe->PaintTo(canvas);
  bool swatch = false;
  // Looks for the swatch: a square 20 high, shrunk by one on each side to {1, 1, 19, 19}, filled
  // with red.
  for (const TCanvasOp& op : canvas.ops)
    if (op.kind == TCanvasOp::Kind::kFill && op.rect == TRect{1, 1, 19, 19} && op.color == 0x0000FF)
      swatch = true;
  EXPECT_TRUE(swatch);
  ASSERT_EQ(canvas.Texts().size(), 1u);
  EXPECT_EQ(canvas.Texts()[0].text, u"Red");
  // The name starts at the swatch's right edge plus 5: 19 + 5 = 24.
  EXPECT_EQ(canvas.Texts()[0].left, 24);
  EXPECT_EQ(canvas.Texts()[0].top, 2);
}

TEST(Label, AutoSizeMeasuresTheShownTextAndPaintsItWithoutTheAccessMark) {
  TForm form(nullptr);
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  label->SetBounds(50, 10, 5, 5);
  label->SetCaption(u"&File");
  // With auto-size, "&File" shows as four characters of 10 pixels each, so the width becomes 40
  // and the height 16.
  EXPECT_EQ(label->BoundsRect(), (TRect{50, 10, 90, 26}));
  label->SetAlignment(taRightJustify);
  label->SetCaption(u"Fi");  // keeps its right edge
  // Right-justified, the label keeps its right edge at 90; "Fi" is 20 wide, so the left edge moves
  // to 70.
  EXPECT_EQ(label->BoundsRect(), (TRect{70, 10, 90, 26}));
  label->SetShowAccelChar(false);
  label->SetCaption(u"A&B");
  // With the access mark off, the ampersand is shown and measured too: three characters, 30
  // pixels.
  EXPECT_EQ(label->Width(), 30);
  label->SetCaption(u"");
  EXPECT_EQ(label->Width(), 10);  // an empty label keeps a space's size
  // Painting: opaque fills first, transparent does not.
  label->SetAutoSize(false);
  label->SetCaption(u"&Go");
  label->SetShowAccelChar(true);
  TFixedCanvas opaque;
  label->PaintTo(opaque);
  ASSERT_FALSE(opaque.ops.empty());
  // An opaque label fills its background first and then draws the text without a background of its
  // own.
  EXPECT_EQ(opaque.ops[0].kind, TCanvasOp::Kind::kFill);
  ASSERT_EQ(opaque.Texts().size(), 1u);
  EXPECT_EQ(opaque.Texts()[0].text, u"Go");
  EXPECT_FALSE(opaque.Texts()[0].opaque);
  label->SetTransparent(true);
  TFixedCanvas transparent;
  label->PaintTo(transparent);
  EXPECT_EQ(transparent.ops.size(), 1u);
  // A transparent label skips the fill and draws only the text.
  EXPECT_EQ(transparent.ops[0].kind, TCanvasOp::Kind::kText);
}

}  // namespace
