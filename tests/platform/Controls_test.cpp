/*
 * Tests how a form routes input to its controls and how it aligns, scales, paints and repaints
 * them. A logging panel records each mouse, key, focus and wheel event it receives into a shared
 * log. A nested-form fixture places such panels in a known layout, so each test drives the form's
 * Handle entry points with form coordinates and compares the log, the active control or the
 * bounds. Further tests cover padding-aware alignment, MulDiv rounding, per-message handlers, form
 * life-cycle events, colour and font taken from the parent, and hotkey stripping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Fixed_canvas.h"
#include "platform/Forms.h"
#include "platform/Std_controls.h"

namespace {

using namespace Platform;

// A container that logs the events reaching it and its children.
class TLoggingPanel : public TWinControl {
 public:
  TLoggingPanel(TComponent* owner, TWinControl* parent, std::u16string name,
                std::vector<std::u16string>* log)
      : TWinControl(owner), log_(log) {
    SetName(std::move(name));
    // Parenting in the constructor makes each panel join its container in creation order, which
    // the tab-order walk below follows.
    SetParent(parent);
  }
  void MouseDown(TMouseButton, TShiftState shift, int32_t X, int32_t Y) override {
    log_->push_back(Name() + u" down " + Num(X) + u"," + Num(Y) +
                    (shift.Contains(ssDouble) ? u" double" : u""));
  }
  void MouseUp(TMouseButton, TShiftState, int32_t X, int32_t Y) override {
    log_->push_back(Name() + u" up " + Num(X) + u"," + Num(Y));
  }
  void Click() override { log_->push_back(Name() + u" click"); }
  void DblClick() override { log_->push_back(Name() + u" dblclick"); }
  void KeyDown(uint16_t& Key, TShiftState) override {
    log_->push_back(Name() + u" key " + Num(Key));
  }
  void KeyPress(char16_t& Key) override {
    log_->push_back(Name() + u" char " + std::u16string(1, Key));
  }
  void DoEnter() override { log_->push_back(Name() + u" enter"); }
  void DoExit() override { log_->push_back(Name() + u" exit"); }
  bool DoMouseWheel(TShiftState, int32_t delta, TPoint) override {
    log_->push_back(Name() + u" wheel " + Num(delta));
    // Returning false lets the form offer the wheel to this control's parent next.
    return wheel_handled;
  }
  bool wheel_handled = true;

  // Turns the decimal digits into UTF-16 by widening each ASCII character.
  static std::u16string Num(int v) {
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
  }

 private:
  std::vector<std::u16string>* log_;
};

// A form with an outer panel at (10,20) holding an inner panel at (5,5)
// holding two focusable leaves side by side.
struct NestedForm {
  std::vector<std::u16string> log;
  TForm form{nullptr};
  // The form is owner of every panel, so these pointers are freed with the form.
  TLoggingPanel* outer;
  TLoggingPanel* inner;
  TLoggingPanel* left;
  TLoggingPanel* right;
  TLoggingPanel* last;

  NestedForm() {
    form.SetBounds(0, 0, 300, 200);
    outer = new TLoggingPanel(&form, &form, u"outer", &log);
    outer->SetBounds(10, 20, 200, 100);
    inner = new TLoggingPanel(&form, outer, u"inner", &log);
    inner->SetBounds(5, 5, 150, 60);
    left = new TLoggingPanel(&form, inner, u"left", &log);
    left->SetBounds(0, 0, 50, 30);
    left->SetTabStop(true);
    right = new TLoggingPanel(&form, inner, u"right", &log);
    right->SetBounds(60, 0, 50, 30);
    right->SetTabStop(true);
    last = new TLoggingPanel(&form, &form, u"last", &log);
    last->SetBounds(250, 0, 40, 40);
    last->SetTabStop(true);
  }
};

TEST(FormRouting, MouseGoesToTheDeepestControlInItsOwnCoordinates) {
  NestedForm f;
  // (10+5+60+3, 20+5+4) lies in "right" at (3, 4).
  f.form.HandleMouseDown(mbLeft, {ssLeft}, 78, 29);
  f.form.HandleMouseUp(mbLeft, {}, 79, 30);
  // Focus moves before the press is delivered, so enter is logged ahead of down. The release at
  // form (79,30) is right's (4,5), still inside it, so a click follows.
  EXPECT_EQ(f.log, (std::vector<std::u16string>{u"right enter", u"right down 3,4", u"right up 4,5",
                                                u"right click"}));
  EXPECT_EQ(f.form.ActiveControl(), f.right);
  // A press on the inner panel's free area goes to the panel, which takes
  // no focus (no tab stop).
  f.log.clear();
  // Subtracting inner's form origin (15,25) gives (130,50), to the right of right's edge at 110
  // and below the leaves' bottom at 30.
  f.form.HandleMouseDown(mbLeft, {}, 15 + 130, 25 + 50);
  EXPECT_EQ(f.log, (std::vector<std::u16string>{u"inner down 130,50"}));
  // inner has no tab stop, so focus stays with right.
  EXPECT_EQ(f.form.ActiveControl(), f.right);
}

TEST(FormRouting, TheControlThatTookTheButtonGetsMovesAndTheRelease) {
  NestedForm f;
  f.form.HandleMouseDown(mbLeft, {}, 16, 26);  // left at (1,1)
  f.form.HandleMouseUp(mbLeft, {}, 290, 190);  // released far outside: no click
  // The capturing control gets the release even outside itself: 290 - 15 = 275 and 190 - 25 = 165.
  // There is no click because the release lies outside.
  EXPECT_EQ(f.log.back(), u"left up 275,165");
  // The release ends the capture.
  EXPECT_EQ(f.form.MouseCapture(), nullptr);
  f.log.clear();
  f.form.HandleDoubleClick(mbLeft, {}, 16, 26);
  // A double click arrives as a press flagged ssDouble followed by DblClick, with no release or
  // click.
  EXPECT_EQ(f.log, (std::vector<std::u16string>{u"left down 1,1 double", u"left dblclick"}));
}

TEST(FormRouting, DisabledOrHiddenControlsTakeNoInput) {
  NestedForm f;
  f.inner->SetEnabled(false);
  // The point lies in left, but its parent inner is disabled, so neither panel hears anything.
  f.form.HandleMouseDown(mbLeft, {}, 16, 26);
  EXPECT_TRUE(f.log.empty());
  f.inner->SetEnabled(true);
  f.left->SetVisible(false);
  f.form.HandleMouseDown(mbLeft, {}, 16, 26);
  // With left hidden, the same point falls to inner, at inner's (1,1).
  EXPECT_EQ(f.log, (std::vector<std::u16string>{u"inner down 1,1"}));
}

TEST(FormRouting, KeysGoToTheFocusedControlAndTabWalksTheTabOrder) {
  NestedForm f;
  f.right->SetFocus();
  f.log.clear();
  f.form.HandleKeyDown('A', {});
  f.form.HandleKeyPress(u'a');
  // 'A' is logged as its character code, 65.
  EXPECT_EQ(f.log, (std::vector<std::u16string>{u"right key 65", u"right char a"}));
  // Tab order: left, right (inside inner, inside outer), then last; wraps.
  struct Step {
    TShiftState shift;
    TWinControl* expected;
  };
  const Step steps[] = {
      {{}, f.last}, {{}, f.left}, {{}, f.right}, {{ssShift}, f.left}, {{ssShift}, f.last}};
  for (const Step& s : steps) {
    f.form.HandleKeyDown(VK_TAB, s.shift);
    EXPECT_EQ(f.form.ActiveControl(), s.expected);
  }
  // Moving a control in the tab order changes the walk.
  f.right->SetTabOrder(0);
  EXPECT_EQ(f.right->TabOrder(), 0);
  // Giving right order 0 pushes left to 1.
  EXPECT_EQ(f.left->TabOrder(), 1);
  f.form.SetActiveControl(f.right);
  f.form.HandleKeyDown(VK_TAB, {});
  // right now comes first, so Tab from it reaches left.
  EXPECT_EQ(f.form.ActiveControl(), f.left);
  // A focused control that goes away leaves no dangling focus.
  f.form.SetActiveControl(f.last);
  delete f.last;
  // Deleting the focused control clears ActiveControl, so later keys cannot reach a freed control.
  EXPECT_EQ(f.form.ActiveControl(), nullptr);
  f.form.HandleKeyDown('B', {});  // goes to the form: nothing breaks
}

TEST(FormRouting, TheWheelGoesUpTheParentsUntilOneUsesIt) {
  NestedForm f;
  f.left->wheel_handled = false;
  f.inner->wheel_handled = false;
  f.form.HandleMouseWheel({}, -120, 16, 26);
  EXPECT_EQ(f.log, (std::vector<std::u16string>{u"left wheel -120", u"inner wheel -120",
                                                u"outer wheel -120"}));
}

TEST(FormRouting, ReturnAndEscapeReachTheDefaultAndCancelButtons) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  auto* ok = new TButton(&form);
  ok->SetParent(&form);
  ok->Default = true;
  auto* cancel = new TButton(&form);
  cancel->SetParent(&form);
  cancel->Cancel = true;
  auto* list = new TListBox(&form);
  list->SetParent(&form);
  std::vector<std::u16string> clicks;
  ok->OnClick = [&](TObject*) { clicks.push_back(u"ok"); };
  cancel->OnClick = [&](TObject*) { clicks.push_back(u"cancel"); };
  list->SetFocus();
  // The list has focus and is not a button, so Return reaches the Default button and Escape
  // reaches the Cancel button.
  form.HandleKeyDown(VK_RETURN, {});
  form.HandleKeyDown(VK_ESCAPE, {});
  cancel->SetFocus();
  form.HandleKeyDown(VK_RETURN, {});  // the focused button takes Return itself
  EXPECT_EQ(clicks, (std::vector<std::u16string>{u"ok", u"cancel", u"cancel"}));
}

TEST(Align, ChildrenShareTheClientAreaLessPadding) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  // From the cases below, the order is left, top, right, bottom: the area runs from x 4 to 300 - 8
  // = 292 and from y 6 to 200 - 10 = 190.
  form.SetPadding(TPadding{4, 6, 8, 10});
  auto make = [&](TAlign align, int32_t w, int32_t h) {
    auto* c = new TWinControl(&form);
    // Sizes are set before alignment so each aligned control keeps the width or height asked for
    // here.
    c->SetBounds(0, 0, w, h);
    c->SetParent(&form);
    c->SetAlign(align);
    return c;
  };
  TControl* client = make(alClient, 1, 1);
  TControl* top = make(alTop, 1, 20);
  TControl* bottom = make(alBottom, 1, 30);
  TControl* left = make(alLeft, 40, 1);
  TControl* right = make(alRight, 50, 1);
  TControl* top2 = make(alTop, 1, 5);
  struct Case {
    TControl* control;
    TRect bounds;
  };
  const Case cases[] = {
      {top, {4, 6, 292, 26}},   {top2, {4, 26, 292, 31}},     {bottom, {4, 160, 292, 190}},
      {left, {4, 31, 44, 160}}, {right, {242, 31, 292, 160}}, {client, {44, 31, 242, 160}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.control->BoundsRect(), c.bounds);
  // Resizing the form realigns; hiding one gives its room to the others.
  form.HandleResize(400, 300);
  // 400 - 8 - 50 = 342 on the right and 300 - 10 - 30 = 260 at the bottom.
  EXPECT_EQ(client->BoundsRect(), (TRect{44, 31, 342, 260}));
  top2->SetVisible(false);
  // top2's five rows pass to the client, which now starts at 26.
  EXPECT_EQ(client->BoundsRect(), (TRect{44, 26, 342, 260}));
  // An aligned control cannot leave its place.
  top->SetBounds(50, 50, 10, 25);
  // Only the height of 25 is kept; position and width come from the alignment at the new form
  // size, spanning 4 to 400 - 8 = 392.
  EXPECT_EQ(top->BoundsRect(), (TRect{4, 6, 392, 31}));
}

TEST(ScaleBy, BoundsFontsPaddingAndItemHeightsScaleWithMulDivRounding) {
  TForm form(nullptr);
  // Odd sizes make the 3/2 scale land on halves, which shows the rounding.
  form.SetBounds(0, 0, 301, 201);
  TFont font = form.Font();
  font.Height = 13;
  form.SetFont(font);
  form.SetPadding(TPadding{3, 3, 3, 3});
  auto* list = new TListBox(&form);
  list->SetParent(&form);
  list->SetBounds(7, 9, 101, 51);
  list->SetItemHeight(16);
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  TFont own = label->Font();
  own.Height = 11;
  label->SetFont(own);
  form.ScaleBy(3, 2);
  EXPECT_EQ(form.Width(), 452);  // 451.5 rounds away from zero
  EXPECT_EQ(form.Height(), 302);
  EXPECT_EQ(form.Font().Height, 20);  // 19.5
  EXPECT_EQ(form.Padding(), (TPadding{5, 5, 5, 5}));
  EXPECT_EQ(list->BoundsRect(), (TRect{11, 14, 162, 90}));  // edges: 10.5, 13.5, 162, 90
  // 16 × 3 / 2 = 24 exactly.
  EXPECT_EQ(list->ItemHeight(), 24);
  EXPECT_EQ(list->Font().Height, 20);   // follows the form's font
  EXPECT_EQ(label->Font().Height, 17);  // its own font: 16.5
  // ScaleBy leaves PixelsPerInch unchanged.
  EXPECT_EQ(form.PixelsPerInch(), 96);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  // -1.5 rounds away from zero to -2, and a zero divisor yields -1.
  EXPECT_EQ(MulDiv(5, 1, 0), -1);
}

// A host that records what the form asks of it.
struct RecordingHost : TFormHost {
  std::vector<TRect> invalidated;
  int updates = 0;
  TCustomForm* shown = nullptr;
  TRect anchor;
  void InvalidateRect(TCustomForm&, const TRect& rect) override { invalidated.push_back(rect); }
  void UpdateNow(TCustomForm&) override { ++updates; }
  void ShowPopup(TCustomForm&, TCustomForm& popup, const TRect& a) override {
    shown = &popup;
    anchor = a;
  }
  void ClosePopup(TCustomForm& popup) override {
    // Clears only when the popup being closed is the one recorded.
    if (shown == &popup) shown = nullptr;
  }
};

TEST(Repaint, InvalidateIsCountedAndReachesTheHostInFormCoordinates) {
  NestedForm f;
  RecordingHost host;
  f.form.SetHost(&host);
  const int before = f.right->InvalidateCount();
  f.right->Invalidate();
  EXPECT_EQ(f.right->InvalidateCount(), before + 1);
  ASSERT_FALSE(host.invalidated.empty());
  // right's form origin is (10 + 5 + 60, 20 + 5 + 0) = (75,25), and with its 50 × 30 size that
  // gives (75,25,125,55).
  EXPECT_EQ(host.invalidated.back(), (TRect{75, 25, 125, 55}));
  f.right->Refresh();
  // Refresh asks the host for an immediate update, counted once.
  EXPECT_EQ(host.updates, 1);
}

// Paints a fill over more than its bounds, to show the clip.
class TGreedy : public TControl {
 public:
  using TControl::TControl;
  void Paint(TCanvas& canvas) override {
    canvas.SetBrushColor(0x00FF00);
    // Fills far outside its own bounds so the clip has something to cut.
    canvas.FillRect(TRect{-100, -100, 1000, 1000});
    canvas.ExtTextOut(1, 2, 0, nullptr, u"g");
  }
};

TEST(Painting, ControlsPaintAtTheirOriginClippedToThemselvesAndTheirParents) {
  NestedForm f;
  auto* greedy = new TGreedy(&f.form);
  greedy->SetParent(f.inner);
  greedy->SetBounds(140, 50, 30, 30);  // sticks out of inner (150 x 60)
  TFixedCanvas canvas;
  f.form.PaintForm(canvas);
  const TCanvasOp* fill = nullptr;
  const TCanvasOp* text = nullptr;
  for (const TCanvasOp& op : canvas.ops) {
    if (op.kind == TCanvasOp::Kind::kFill && op.color == 0x00FF00) fill = &op;
    if (op.kind == TCanvasOp::Kind::kText) text = &op;
  }
  ASSERT_NE(fill, nullptr);
  // inner sits at (15,25) in the form and is 150 x 60: greedy shows at
  // (155,75) and is cut at inner's right and bottom edges.
  EXPECT_EQ(fill->rect, (TRect{155, 75, 165, 85}));
  ASSERT_NE(text, nullptr);
  // Text drawn at (1,2) in greedy's coordinates lands at (155 + 1, 75 + 2).
  EXPECT_EQ(text->run.left, 156);
  EXPECT_EQ(text->run.top, 77);
  // Every save made while painting is restored and the origin is back at zero afterwards.
  EXPECT_EQ(canvas.SaveDepth(), 0);
  EXPECT_EQ(canvas.Origin(), (TPoint{0, 0}));
}

TEST(Messages, PerformCallsTheHandlerOfTheMessageNumber) {
  TForm form(nullptr);
  int dpi_seen = 0;
  form.SetMessageHandler(WM_DPICHANGED, [&](TMessage& m) {
    // The value sits in the low 16 bits; (192 << 16) | 192 puts 192 in both halves.
    dpi_seen = static_cast<int>(m.WParam & 0xFFFF);
    m.Result = 7;
  });
  EXPECT_EQ(form.Perform(WM_DPICHANGED, (192 << 16) | 192, 0), 7);
  EXPECT_EQ(dpi_seen, 192);
  // With no handler registered, Perform returns 0.
  EXPECT_EQ(form.Perform(WM_USER + 232, 703, 0), 0);  // no handler: the default does nothing
  // A replacing handler can pass the message on to the one it replaced.
  std::function<void(TMessage&)> previous;
  // SetMessageHandler returns the handler it replaces. Keeping it in previous lets the new handler
  // call it and then add one to its result, so 7 becomes 8.
  previous = form.SetMessageHandler(WM_DPICHANGED, [&](TMessage& m) {
    previous(m);
    m.Result += 1;
  });
  EXPECT_EQ(form.Perform(WM_DPICHANGED, 144, 0), 8);
  EXPECT_EQ(dpi_seen, 144);
}

TEST(FormLife, CreateShowCloseAndDestroyFireTheirEvents) {
  std::vector<std::u16string> events;
  struct TMyForm : TForm {
    explicit TMyForm(std::vector<std::u16string>* events) : TForm(nullptr) {
      OnCreate = [events](TObject*) { events->push_back(u"create"); };
      OnShow = [events](TObject*) { events->push_back(u"show"); };
      OnCloseQuery = [events](TObject*, bool& can) {
        events->push_back(u"query");
        // The close is refused until the log holds four entries. The first query is the third
        // entry (create, show, query), so it is refused; the second query is the fourth, so it is
        // accepted.
        can = events->size() >= 4;
      };
      OnClose = [events](TObject*, TCloseAction&) { events->push_back(u"close"); };
      OnDestroy = [events](TObject*) { events->push_back(u"destroy"); };
    }
  };
  // The OnCreate handler is assigned only in the constructor body, after the TForm base has been
  // built, yet create is logged first, so the event fires after construction.
  auto form = CreateForm<TMyForm>(&events);
  form->Show();
  form->Close();  // refused
  EXPECT_TRUE(form->Visible());
  form->Close();
  EXPECT_FALSE(form->Visible());
  // Without an OnClose change, the close action hides the form.
  EXPECT_EQ(form->LastCloseAction(), caHide);
  form.reset();
  EXPECT_EQ(events, (std::vector<std::u16string>{u"create", u"show", u"query", u"query", u"close",
                                                 u"destroy"}));
}

TEST(Text, StripHotkeyHidesAccessKeyMarks) {
  const std::pair<std::u16string, std::u16string> cases[] = {{u"&File", u"File"},
                                                             {u"Save &as", u"Save as"},
                                                             {u"A && B", u"A & B"},
                                                             {u"End&", u"End"},
                                                             {u"", u""}};
  // && yields one literal ampersand, and a trailing & is dropped.
  for (const auto& [in, out] : cases) EXPECT_EQ(StripHotkey(in), out);
}

}  // namespace

namespace {

TEST(Looks, ColourFontAndDirectionFollowTheParentUntilSetOwn) {
  TForm form(nullptr);
  auto* panel = new TWinControl(&form);
  panel->SetParent(&form);
  // The panel follows the form's colour only because ParentColor is turned on.
  panel->SetParentColor(true);
  auto* label = new TLabel(&form);
  label->SetParent(panel);
  form.SetColor(0x123456);
  TFont big = form.Font();
  big.Height = 30;
  form.SetFont(big);
  form.SetBiDiMode(bdRightToLeft);
  EXPECT_EQ(panel->Color(), 0x123456);
  EXPECT_EQ(label->Color(), 0x123456);  // labels take the parent's colour
  EXPECT_EQ(label->Font().Height, 30);
  EXPECT_TRUE(label->UseRightToLeftReading());
  // Setting its own colour or font cuts the label's link to the parent, so later form changes pass
  // the label by but still reach the panel.
  label->SetColor(0x0000FF);
  TFont own = label->Font();
  own.Height = 9;
  label->SetFont(own);
  form.SetColor(0x654321);
  big.Height = 40;
  form.SetFont(big);
  EXPECT_EQ(label->Color(), 0x0000FF);
  EXPECT_FALSE(label->ParentColor());
  EXPECT_EQ(label->Font().Height, 9);
  EXPECT_EQ(panel->Font().Height, 40);
  label->SetParentFont(true);
  // Turning ParentFont back on takes the parent's current font at once.
  EXPECT_EQ(label->Font().Height, 40);
}

TEST(Looks, ResizingFiresOnResizeOnceAndMovingDoesNot) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  auto* child = new TWinControl(&form);
  child->SetParent(&form);
  int resizes = 0;
  child->OnResize = [&](TObject*) { ++resizes; };
  child->SetAlign(alClient);
  // Aligning to the client changes the child's size, firing OnResize once.
  EXPECT_EQ(resizes, 1);
  child->SetAlign(alNone);
  child->SetBounds(5, 5, 200, 100);  // moved only
  EXPECT_EQ(resizes, 1);
  form.HandleResize(300, 100);  // not aligned: keeps its size
  EXPECT_EQ(resizes, 1);
  child->SetAlign(alTop);
  form.HandleResize(400, 100);
  // alTop widens the child to the form's 300 and the resize to 400 widens it again: two more
  // events.
  EXPECT_EQ(resizes, 3);
}

}  // namespace
