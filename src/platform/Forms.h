// Forms: the top of a tree of controls, shown by a host (a window of a
// toolkit, or nothing in tests). The form routes the host's input: a mouse
// event to the control under the pointer (or to the one that took the
// button down, until it goes up), keys to the focused control; Tab and
// Shift+Tab move the focus in tab order. It scales its controls to another
// density, and opens popups (a combo box's dropped list) through the host.
//
// A host implements TFormHost and sets itself with SetHost; it calls
// PaintForm when it draws, and the Handle... entry points with form
// coordinates in device pixels. Without a host, repaint requests are only
// counted and popups open only as objects (tests drive them through the same
// entry points).
//
// Life: build a form with CreateForm (construction, then OnCreate). OnDestroy
// runs when the form's destruction begins, while its components still exist.
#pragma once

#include <memory>

#include "platform/Controls.h"

namespace Platform {

class TMainMenu;

class TFormHost {
 public:
  virtual ~TFormHost() = default;
  // Queue a redraw of rect (form coordinates) of form (or a popup).
  virtual void InvalidateRect(TCustomForm& form, const TRect& rect) = 0;
  // Redraw form now, as Refresh asks; the default waits for the queue.
  virtual void UpdateNow(TCustomForm& /*form*/) {}
  // Show popup beside anchor (owner's form coordinates); close it again.
  virtual void ShowPopup(TCustomForm& owner, TCustomForm& popup, const TRect& anchor) = 0;
  virtual void ClosePopup(TCustomForm& popup) = 0;
  virtual void CaptionChanged(TCustomForm& /*form*/) {}
};

enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
 public:
  static constexpr std::u16string_view kClassName = u"TCustomForm";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  // The host; a popup answers with its owner form's host.
  TFormHost* Host() const;
  void SetHost(TFormHost* host) { host_ = host; }

  // Density. ScaleBy(M, D) scales the children's bounds, the fonts, the
  // padding and what controls size in pixels (item heights) by M / D, and
  // the form's own size, with MulDiv rounding; PixelsPerInch stays.
  int32_t PixelsPerInch() const { return pixels_per_inch_; }
  void SetPixelsPerInch(int32_t ppi) { pixels_per_inch_ = ppi > 0 ? ppi : 96; }
  void ScaleBy(int32_t M, int32_t D);

  // Focus.
  TWinControl* ActiveControl() const { return active_control_; }
  void SetActiveControl(TWinControl* control);  // nullptr: the form itself
  void SelectNext(bool forward);                // Tab and Shift+Tab
  bool KeyPreview = false;                      // the form's key events first
  bool Active() const { return active_; }

  // Painting: the whole form at the canvas origin, clipped to the form.
  void PaintForm(TCanvas& canvas);
  void Paint(TCanvas& canvas) override;  // the background, then OnPaint

  // The host's input, in form coordinates. The second press of a double
  // click comes as HandleDoubleClick instead of HandleMouseDown. The wheel
  // delta is 120 per notch, positive away from the user.
  void HandleMouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y);
  void HandleDoubleClick(TMouseButton button, TShiftState shift, int32_t X, int32_t Y);
  void HandleMouseUp(TMouseButton button, TShiftState shift, int32_t X, int32_t Y);
  void HandleMouseMove(TShiftState shift, int32_t X, int32_t Y);
  void HandleMouseWheel(TShiftState shift, int32_t wheel_delta, int32_t X, int32_t Y);
  void HandleKeyDown(uint16_t Key, TShiftState shift);
  void HandleKeyUp(uint16_t Key, TShiftState shift);
  void HandleKeyPress(char16_t Key);
  void HandleResize(int32_t width, int32_t height);
  void HandleActivate(bool active);
  TControl* MouseCapture() const { return capture_; }

  // Life and showing. Close asks OnCloseQuery, then OnClose (caHide by
  // default) and hides the form unless the action is caNone.
  void DoCreate();
  void Show();
  void Hide();
  void Close();
  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TCloseAction LastCloseAction() const { return last_close_action_; }

  // The menu bar's menu (not owned).
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu) { menu_ = menu; }

  // Popups. OpenPopup shows popup (owned by the caller) by anchor, in this
  // form's coordinates; one at a time, and a mouse press on this form closes
  // it. PopupOwner is the form a popup belongs to.
  void OpenPopup(TCustomForm& popup, const TRect& anchor);
  void ClosePopup();
  TCustomForm* ActivePopup() const { return popup_; }
  TCustomForm* PopupOwner() const { return popup_owner_; }
  TNotifyEvent OnPopupClosed;  // on a popup: it was closed

  void SetCaption(std::u16string caption) override;
  void DeclareProperties(TPropList& list) override;

 protected:
  virtual void DoShow();
  virtual void DoHide();

 private:
  friend class TControl;
  friend class TWinControl;
  // A control is leaving the form: forget it as focus or capture.
  void ControlLeaving(TControl* control);
  TWinControl* FocusTargetAt(TControl* control) const;
  bool RouteDialogKey(TWinControl* control, uint16_t key, TShiftState shift);

  TFormHost* host_ = nullptr;
  int32_t pixels_per_inch_ = 96;
  TWinControl* active_control_ = nullptr;
  TControl* capture_ = nullptr;
  TMouseButton capture_button_ = mbLeft;
  bool active_ = false;
  TMainMenu* menu_ = nullptr;
  TCustomForm* popup_ = nullptr;
  TCustomForm* popup_owner_ = nullptr;
  TCloseAction last_close_action_ = caNone;
  bool destroy_announced_ = false;
};

class TForm : public TCustomForm {
 public:
  static constexpr std::u16string_view kClassName = u"TForm";
  std::u16string ClassName() const override { return std::u16string(kClassName); }
  using TCustomForm::TCustomForm;
};

// Builds a form and runs its OnCreate (the form's constructor has set up its
// controls; a handler assigned there fires now).
template <class F, class... A>
std::unique_ptr<F> CreateForm(A&&... args) {
  auto form = std::make_unique<F>(std::forward<A>(args)...);
  form->DoCreate();
  return form;
}

}  // namespace Platform
