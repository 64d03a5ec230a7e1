/*
 * Implements the form's side of input routing. It keeps the focused control, the mouse capture and
 * the open popup as plain pointers, and it dispatches the host's Handle... calls through them. A
 * press closes any popup and focuses the nearest focusable tab stop above the deepest enabled
 * control. That control then holds the capture until the same button goes up. Keys go to the
 * active control, or to the form when no control is active. An unhandled Tab walks a depth-first
 * list of tab stops. ControlLeaving clears the focus and capture pointers to a departing control
 * or its descendants.
 */
#include "platform/Forms.h"

#include <algorithm>

namespace Platform {

// A new form does not take its parent's font, starts hidden, and is 320 by 240 at 0,0.
TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  SetParentFont(false);
  SetVisible(false);
  StoreBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm() {
  // Closes the form's own popup first. If this form is itself a popup still registered with its
  // owner, the owner's link is cleared so the owner no longer points at a destroyed form.
  if (popup_ != nullptr) ClosePopup();
  if (popup_owner_ != nullptr && popup_owner_->popup_ == this) popup_owner_->popup_ = nullptr;
  // OnDestroy runs before DestroyComponents, so handlers can still reach the form's components.
  if (OnDestroy) OnDestroy(this);
  BeginDestroying();
  DestroyComponents();
  active_control_ = nullptr;
  capture_ = nullptr;
}

TFormHost* TCustomForm::Host() const {
  // A popup climbs its owner links, so a popup of a popup reaches the top form's host.
  if (popup_owner_ != nullptr) return popup_owner_->Host();
  return host_;
}

// Density.

void TCustomForm::ScaleBy(int32_t M, int32_t D) {
  // M == D changes nothing, and D == 0 would divide by zero; both cases return untouched.
  if (M == D || D == 0) return;
  // The new size is computed from the size before ChangeScale; for example, 320x240 scaled by 3/2
  // gives 480x360.
  const int32_t width = MulDiv(Width(), M, D);
  const int32_t height = MulDiv(Height(), M, D);
  // Children scale from the form's top-left corner, whatever its place.
  const int32_t left = Left(), top = Top();
  TWinControl::ChangeScale(M, D);
  // Puts back the saved position with the scaled size, whatever ChangeScale did to the form's own
  // bounds.
  StoreBounds(left, top, width, height);
  Realign();
  Invalidate();
}

// Focus.

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == this) control = nullptr;
  // A control outside this form, or one that cannot take focus, is ignored and focus stays as it
  // was.
  if (control != nullptr && (!ContainsControl(control) || !control->CanFocus())) return;
  if (control == active_control_) return;
  TWinControl* old = active_control_;
  // The new value is stored before DoExit. If the old control's exit handler moves focus itself,
  // active_control_ no longer equals control, and DoEnter is skipped.
  active_control_ = control;
  if (old != nullptr) old->DoExit();
  if (control != nullptr && active_control_ == control) control->DoEnter();
}

namespace {

// Depth-first in each parent's TabList order. A visible, enabled stop comes before its
// descendants. A hidden or disabled control drops its whole subtree. A container that is not a
// stop still contributes its children.
void CollectTabStops(const TWinControl& parent, std::vector<TWinControl*>& out) {
  for (TWinControl* c : parent.TabList()) {
    if (!c->Visible() || !c->Enabled()) continue;
    if (c->TabStop()) out.push_back(c);
    CollectTabStops(*c, out);
  }
}

}  // namespace

void TCustomForm::SelectNext(bool forward) {
  std::vector<TWinControl*> stops;
  CollectTabStops(*this, stops);
  if (stops.empty()) return;
  auto it = std::find(stops.begin(), stops.end(), active_control_);
  size_t next;
  // With no focused stop (nothing focused, or focus outside the list), forward starts at the first
  // stop and backward at the last.
  if (it == stops.end())
    next = forward ? 0 : stops.size() - 1;
  else if (forward)
    next = (static_cast<size_t>(it - stops.begin()) + 1) % stops.size();
  else
    next = (static_cast<size_t>(it - stops.begin()) + stops.size() - 1) % stops.size();
  SetActiveControl(stops[next]);
}

void TCustomForm::ControlLeaving(TControl* control) {
  // A leaving container takes its descendants with it, so capture or focus anywhere inside it is
  // dropped too.
  auto* win = dynamic_cast<TWinControl*>(control);
  if (capture_ != nullptr &&
      (capture_ == control || (win != nullptr && win->ContainsControl(capture_))))
    capture_ = nullptr;
  if (active_control_ != nullptr &&
      (active_control_ == control || (win != nullptr && win->ContainsControl(active_control_))))
    active_control_ = nullptr;  // no exit event: the control is going away or hiding
}

// Painting.

void TCustomForm::PaintForm(TCanvas& canvas) {
  canvas.Save();
  canvas.IntersectClip(TRect{0, 0, Width(), Height()});
  PaintTo(canvas);
  canvas.Restore();
}

void TCustomForm::Paint(TCanvas& canvas) {
  canvas.SetBrushColor(StyleColour(Color()));
  canvas.FillRect(TRect{0, 0, Width(), Height()});
  // OnPaint runs after the fill, so whatever it draws lands on top of the background.
  if (OnPaint) OnPaint(this);
}

// Mouse routing.

TWinControl* TCustomForm::FocusTargetAt(TControl* control) const {
  // Stops below the form itself. A click on a non-stop control inside a panel focuses the panel
  // only if the panel is a focusable tab stop.
  for (TControl* c = control; c != nullptr && c != this; c = c->Parent()) {
    auto* win = dynamic_cast<TWinControl*>(c);
    if (win != nullptr && win->TabStop() && win->CanFocus()) return win;
  }
  return nullptr;
}

void TCustomForm::HandleMouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  if (popup_ != nullptr) ClosePopup();
  TControl* target = DeepestControlAt(TPoint{X, Y});
  // A press on a control disabled directly or through an ancestor is dropped, with no focus change
  // and no capture.
  if (target == nullptr || !target->EnabledAlongParents()) return;
  if (TWinControl* focus = FocusTargetAt(target)) SetActiveControl(focus);
  capture_ = target;
  // Only the release of this same button ends the capture.
  capture_button_ = button;
  const TPoint p = target->FormToClient(TPoint{X, Y});
  target->MouseDown(button, shift, p.X, p.Y);
}

void TCustomForm::HandleDoubleClick(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  shift.Include(ssDouble);
  HandleMouseDown(button, shift, X, Y);
  // capture_ is the control that the marked press just captured, so it receives DblClick after its
  // MouseDown.
  if (capture_ != nullptr) capture_->DblClick();
}

void TCustomForm::HandleMouseUp(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  // While captured, the release goes to the capturing control even when the pointer is outside it.
  // The release of another button goes there too but leaves the capture in place.
  TControl* target = capture_ != nullptr ? capture_ : DeepestControlAt(TPoint{X, Y});
  const bool captured = capture_ != nullptr && button == capture_button_;
  if (button == capture_button_) capture_ = nullptr;
  if (target == nullptr || !target->EnabledAlongParents()) return;
  const TPoint p = target->FormToClient(TPoint{X, Y});
  target->MouseUp(button, shift, p.X, p.Y);
  // The handler may have freed or moved things: click only what is still
  // under the pointer.
  if (captured && button == mbLeft && DeepestControlAt(TPoint{X, Y}) == target &&
      target->ClicksOnMouseUp())
    target->Click();
}

void TCustomForm::HandleMouseMove(TShiftState shift, int32_t X, int32_t Y) {
  // During a drag, moves keep reaching the capturing control outside its bounds.
  TControl* target = capture_ != nullptr ? capture_ : DeepestControlAt(TPoint{X, Y});
  if (target == nullptr || !target->EnabledAlongParents()) return;
  const TPoint p = target->FormToClient(TPoint{X, Y});
  target->MouseMove(shift, p.X, p.Y);
}

void TCustomForm::HandleMouseWheel(TShiftState shift, int32_t wheel_delta, int32_t X, int32_t Y) {
  // The control under the pointer first, then its parents, until one uses it.
  for (TControl* c = DeepestControlAt(TPoint{X, Y}); c != nullptr; c = c->Parent()) {
    // A disabled control ends the bubbling instead of passing the wheel to its parent.
    if (!c->EnabledAlongParents()) return;
    if (c->DoMouseWheel(shift, wheel_delta, c->FormToClient(TPoint{X, Y}))) return;
  }
}

// Key routing.

bool TCustomForm::RouteDialogKey(TWinControl* control, uint16_t key, TShiftState shift) {
  // Offers the key depth-first, each visible enabled control before its children, and stops at the
  // first that accepts it.
  for (TWinControl* c : control->TabList()) {
    if (!c->Visible() || !c->Enabled()) continue;
    if (c->DialogKey(key, shift) || RouteDialogKey(c, key, shift)) return true;
  }
  return false;
}

void TCustomForm::HandleKeyDown(uint16_t Key, TShiftState shift) {
  TWinControl* target = active_control_ != nullptr ? active_control_ : this;
  // With KeyPreview, the form's own handler sees the key first, and setting Key to 0 there
  // consumes it. The preview is skipped when the form is the target, so it does not get the key
  // twice.
  if (KeyPreview && target != this) {
    TWinControl::KeyDown(Key, shift);
    if (Key == 0) return;
  }
  // Tab without Ctrl or Alt moves focus unless the target claims it through WantsKey; Shift makes
  // the move go backward.
  const bool for_focus = Key == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
  if (for_focus && !target->WantsKey(Key, shift)) {
    SelectNext(!shift.Contains(ssShift));
    return;
  }
  target->KeyDown(Key, shift);
  // A key the target neither consumed nor wants is offered to the form's controls as a dialog key.
  if (Key == 0 || target->WantsKey(Key, shift)) return;
  RouteDialogKey(this, Key, shift);
}

void TCustomForm::HandleKeyUp(uint16_t Key, TShiftState shift) {
  TWinControl* target = active_control_ != nullptr ? active_control_ : this;
  if (KeyPreview && target != this) {
    TWinControl::KeyUp(Key, shift);
    if (Key == 0) return;
  }
  target->KeyUp(Key, shift);
}

void TCustomForm::HandleKeyPress(char16_t Key) {
  TWinControl* target = active_control_ != nullptr ? active_control_ : this;
  if (KeyPreview && target != this) {
    TWinControl::KeyPress(Key);
    if (Key == 0) return;
  }
  target->KeyPress(Key);
}

void TCustomForm::HandleResize(int32_t width, int32_t height) {
  SetBounds(Left(), Top(), width, height);
}

void TCustomForm::HandleActivate(bool active) {
  // Repeating the current state fires no event.
  if (active == active_) return;
  active_ = active;
  if (active && OnActivate) OnActivate(this);
  if (!active && OnDeactivate) OnDeactivate(this);
}

// Life and showing.

void TCustomForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TCustomForm::Show() {
  if (Visible()) return;
  SetVisible(true);
  DoShow();
}

void TCustomForm::Hide() {
  if (!Visible()) return;
  if (popup_ != nullptr) ClosePopup();
  SetVisible(false);
  DoHide();
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TCustomForm::Close() {
  bool can_close = true;
  if (OnCloseQuery) OnCloseQuery(this, can_close);
  // Reset before the query result is checked, so a refused close leaves caNone.
  last_close_action_ = caNone;
  if (!can_close) return;
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  last_close_action_ = action;
  // Any action other than caNone hides the form here.
  if (action != caNone) Hide();
}

void TCustomForm::SetCaption(std::u16string caption) {
  if (caption == Caption()) return;
  TWinControl::SetCaption(std::move(caption));
  // Only this form's own host_ is told; Host() is not used, so a popup does not report through its
  // owner.
  if (host_ != nullptr) host_->CaptionChanged(*this);
}

// Popups.

void TCustomForm::OpenPopup(TCustomForm& popup, const TRect& anchor) {
  // Reopening the same popup does nothing. A different popup first closes the current one.
  if (popup_ == &popup) return;
  if (popup_ != nullptr) ClosePopup();
  popup_ = &popup;
  // This back link gives the popup its host and lets its destructor unregister it from this form.
  popup.popup_owner_ = this;
  popup.SetVisible(true);
  if (TFormHost* host = Host()) host->ShowPopup(*this, popup, anchor);
}

void TCustomForm::ClosePopup() {
  TCustomForm* popup = popup_;
  if (popup == nullptr) return;
  // Cleared before the host and the handler run, so a repeated ClosePopup from either finds
  // nothing to close.
  popup_ = nullptr;
  if (TFormHost* host = Host()) host->ClosePopup(*popup);
  popup->SetVisible(false);
  if (popup->OnPopupClosed) popup->OnPopupClosed(popup);
}

void TCustomForm::DeclareProperties(TPropList& list) {
  TWinControl::DeclareProperties(list);
  TPropInfo caption =
      StringProperty<TControl>(u"Caption", &TControl::Caption, &TControl::SetCaption);
  list.push_back(std::move(caption));
  list.push_back(IntProperty<TCustomForm>(u"PixelsPerInch", &TCustomForm::PixelsPerInch,
                                          &TCustomForm::SetPixelsPerInch));
}

}  // namespace Platform
