// Visual controls without a toolkit: a control has a parent, bounds, colour,
// font and direction, paints itself on a canvas at its own origin, and takes
// mouse, key and focus events that its form routes to it. A windowed
// control (TWinControl) holds child controls in z-order, lines up the
// aligned ones inside its padding, takes the focus and keys.
//
// Coordinates are device pixels. Left and Top are relative to the parent's
// top-left corner; painting and mouse positions are the control's own (0, 0
// is its top-left corner).
//
// Ownership: the owner (TComponent) frees a control. A windowed control being
// destroyed frees, after what it owns, the children still parented to it.
// A control leaving its parent or being destroyed drops out of its form's
// focus and mouse capture.
//
// Repainting: Invalidate counts the request and asks the form's host (if
// any) to repaint; the host calls TCustomForm::PaintForm. Nothing paints by
// itself.
//
// Messages: Perform dispatches a message to the handler registered for its
// number (SetMessageHandler), or else to DefaultHandler.
//
// Threads: the user-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Components.h"
#include "platform/Enum_set.h"
#include "platform/Geometry.h"

namespace Platform {

class TWinControl;
class TCustomForm;

// Messages.
struct TMessage {
  uint32_t Msg = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};
inline constexpr uint32_t WM_USER = 0x0400;
inline constexpr uint32_t WM_DPICHANGED = 736;

// Virtual-key codes.
inline constexpr uint16_t VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17,
                          VK_MENU = 18, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34,
                          VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39,
                          VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46, VK_F1 = 112, VK_F4 = 115,
                          VK_F12 = 123;  // '0'..'9' and 'A'..'Z' are their characters

enum TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = EnumSet<TShiftStateItem, 1>;
enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
inline constexpr int32_t WHEEL_DELTA = 120;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

struct TPadding {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  friend bool operator==(const TPadding&, const TPadding&) = default;
};

// System colours (0xFF0000nn) that controls paint in the colours of the
// style in force, and the platform's "no colour" and "default" values.
inline constexpr TColor clScrollBar = static_cast<TColor>(0xFF000000);
inline constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
inline constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
inline constexpr TColor clHighlight = static_cast<TColor>(0xFF00000D);
inline constexpr TColor clHighlightText = static_cast<TColor>(0xFF00000E);
inline constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
inline constexpr TColor clBtnShadow = static_cast<TColor>(0xFF000010);
inline constexpr TColor clGrayText = static_cast<TColor>(0xFF000011);
inline constexpr TColor clBtnText = static_cast<TColor>(0xFF000012);
inline constexpr TColor clBtnHighlight = static_cast<TColor>(0xFF000014);
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// The RGB value a control paints for colour: the window, text, highlight,
// button and scroll-bar system colours by the style in force
// (Mytmsstylebase::GlobalTMSStyle), other system colours by the default
// scheme, plain colours as they are.
TColor StyleColour(TColor colour);

// round(a * b / c) with halves away from zero, as screen scaling rounds; -1
// when c is 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// A caption as shown: "&x" shows "x" (the access key), "&&" shows "&".
std::u16string StripHotkey(std::u16string_view caption);

// The canvas controls measure with outside painting: a TFixedCanvas unless
// the host installs a factory for canvases of its own device.
void SetMeasuringCanvasFactory(std::function<std::unique_ptr<TCanvas>()> factory);

// Events.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       int32_t X, int32_t Y)>;
using TMouseMoveEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int32_t WheelDelta,
                                            TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;

class TControl : public TComponent {
 public:
  static constexpr std::u16string_view kClassName = u"TControl";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // Parent and place. SetParent(nullptr) takes the control out.
  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  TCustomForm* GetParentForm() const;  // the form at the top of the parents, or nullptr
  void BringToFront();
  void SendToBack();

  // Bounds in the parent's coordinates. Size changes call Resize (OnResize)
  // and realign children; a negative width or height is taken as 0.
  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  void SetLeft(int32_t v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int32_t v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int32_t v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int32_t v) { SetBounds(left_, top_, width_, v); }
  TRect BoundsRect() const { return TRect{left_, top_, left_ + width_, top_ + height_}; }
  // The area children and content use, in own coordinates.
  virtual TRect ClientRect() const { return TRect{0, 0, width_, height_}; }
  int32_t ClientWidth() const { return ClientRect().Width(); }
  int32_t ClientHeight() const { return ClientRect().Height(); }
  // Between own and form coordinates.
  TPoint ClientToForm(TPoint p) const;
  TPoint FormToClient(TPoint p) const;
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  // State.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Visible with every parent up to the form; enabled likewise.
  bool Showing() const;
  bool EnabledAlongParents() const;

  // Appearance. Colour, font and direction follow the parent while their
  // Parent... switch is on; setting one turns the switch off.
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parent_color_; }
  void SetParentColor(bool value);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  bool ParentFont() const { return parent_font_; }
  void SetParentFont(bool value);
  TBiDiMode BiDiMode() const { return bidi_mode_; }
  void SetBiDiMode(TBiDiMode mode);
  bool ParentBiDiMode() const { return parent_bidi_mode_; }
  void SetParentBiDiMode(bool value);
  bool UseRightToLeftReading() const { return bidi_mode_ != bdLeftToRight; }
  // The control's text: a caption for labels and buttons, the edit text of
  // a combo box, the title of a form.
  std::u16string Caption() const { return caption_; }
  virtual void SetCaption(std::u16string caption);
  std::u16string Hint;

  // Painting. PaintTo paints the control and its children with the canvas
  // origin at the control's top-left corner (the caller places it); Paint
  // draws the control's own content. Canvas() is the canvas being painted
  // on while painting and the measuring canvas otherwise, its font set to
  // the control's.
  virtual void Paint(TCanvas& canvas);
  virtual void PaintTo(TCanvas& canvas);
  TCanvas& Canvas();
  bool Painting() const { return painting_canvas_ != nullptr; }
  // Repaint requests, counted.
  void Invalidate();
  void InvalidateRect(const TRect& rect);  // own coordinates
  void Refresh();
  int32_t InvalidateCount() const { return invalidate_count_; }

  // Scaling to another density: bounds (and a windowed control's children
  // and padding), a font of its own, and what subclasses size in pixels.
  virtual void ChangeScale(int32_t M, int32_t D);

  // Messages by number.
  intptr_t Perform(uint32_t Msg, uintptr_t WParam = 0, intptr_t LParam = 0);
  void Dispatch(TMessage& message);
  // Registers the handler of one message number; the result is the handler
  // it replaces, for a subclass that passes messages on.
  std::function<void(TMessage&)> SetMessageHandler(uint32_t Msg,
                                                   std::function<void(TMessage&)> handler);
  virtual void DefaultHandler(TMessage& message);

  // Mouse input as the form routes it, in own coordinates. The defaults
  // call the On... events; ClicksOnMouseUp makes the form call Click when
  // the left button goes up over the control that took it down.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int32_t X, int32_t Y);
  virtual void MouseMove(TShiftState shift, int32_t X, int32_t Y);
  virtual void DblClick();
  virtual bool DoMouseWheel(TShiftState shift, int32_t wheel_delta, TPoint mouse_pos);
  virtual bool ClicksOnMouseUp() const { return true; }
  virtual void Click();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnResize;
  TNotifyEvent OnChange;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseWheelEvent OnMouseWheel;

  void DeclareProperties(TPropList& list) override;

 protected:
  virtual void Change();  // OnChange
  virtual void Resize();  // OnResize
  virtual void FontChanged() { Invalidate(); }
  virtual void ColorChanged() { Invalidate(); }
  virtual void EnabledChanged() { Invalidate(); }
  virtual void VisibleChanged();
  // The parent's colour, font or direction changed (or the parent did).
  void TakeParentLooks();
  // Stores new bounds without realigning anyone; true when they changed.
  bool StoreBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  // Lets `to` paint on canvas (nullptr: on none) while this control paints,
  // as a list paints rows that another control draws; the previous canvas.
  static TCanvas* LendCanvas(TControl& to, TCanvas* canvas) {
    TCanvas* previous = to.painting_canvas_;
    to.painting_canvas_ = canvas;
    return previous;
  }
  // Sets the values a parent hands down, and passes them on.
  virtual void ApplyFont(const TFont& font);
  virtual void ApplyColor(TColor color);
  virtual void ApplyBiDiMode(TBiDiMode mode);

 private:
  friend class TWinControl;
  friend class TCustomForm;

  TWinControl* parent_ = nullptr;
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  TAlign align_ = alNone;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clBtnFace;
  bool parent_color_ = false;
  TFont font_;
  bool parent_font_ = true;
  TBiDiMode bidi_mode_ = bdLeftToRight;
  bool parent_bidi_mode_ = true;
  std::u16string caption_;
  int32_t invalidate_count_ = 0;
  TCanvas* painting_canvas_ = nullptr;
  std::map<uint32_t, std::function<void(TMessage&)>> handlers_;
};

using TGraphicControl = TControl;

class TWinControl : public TControl {
 public:
  static constexpr std::u16string_view kClassName = u"TWinControl";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // Children in z-order, the bottom one first.
  int32_t ControlCount() const { return static_cast<int32_t>(controls_.size()); }
  TControl* Controls(int32_t index) const;              // nullptr for a bad index
  bool ContainsControl(const TControl* control) const;  // self, a child or deeper
  // The topmost showing child whose bounds hold p (own coordinates).
  TControl* ControlAtPos(TPoint p) const;
  // The deepest showing control under p (own coordinates): a child's child,
  // a child, or this control itself when p is inside it; nullptr outside.
  TControl* DeepestControlAt(TPoint p);

  // Alignment: children aligned top, then bottom, left, right and client,
  // each kind in z-order, share ClientRect less Padding.
  const TPadding& Padding() const { return padding_; }
  void SetPadding(const TPadding& padding);
  void Realign();
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;

  // Focus. TabOrder is the position among the parent's windowed children
  // (-1 without a parent); setting it moves the others along.
  int32_t TabOrder() const;
  void SetTabOrder(int32_t order);
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool value) { tab_stop_ = value; }
  bool CanFocus() const;  // showing, enabled along its parents, on a form
  bool Focused() const;
  void SetFocus();
  // Windowed children in tab order.
  std::vector<TWinControl*> TabList() const;

  // Key input as the form routes it. KeyDown may set Key to 0 to consume it.
  // WantsKey is true for keys the control uses itself rather than for moving
  // the focus (Tab) or the dialog's default and cancel buttons.
  virtual void KeyDown(uint16_t& Key, TShiftState shift);
  virtual void KeyUp(uint16_t& Key, TShiftState shift);
  virtual void KeyPress(char16_t& Key);
  virtual bool WantsKey(uint16_t /*Key*/, TShiftState /*shift*/) const { return false; }
  // A key nobody used goes round the form's controls here (Return, Escape,
  // accelerators); true when this control acted on it.
  virtual bool DialogKey(uint16_t /*Key*/, TShiftState /*shift*/) { return false; }
  virtual void DoEnter();
  virtual void DoExit();

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  void PaintTo(TCanvas& canvas) override;
  void ChangeScale(int32_t M, int32_t D) override;
  void DeclareProperties(TPropList& list) override;

 protected:
  virtual void AlignControls(TRect& rect);
  // Sets a child's bounds the way alignment does, without realigning.
  static bool PlaceControl(TControl& child, int32_t ALeft, int32_t ATop, int32_t AWidth,
                           int32_t AHeight) {
    return child.StoreBounds(ALeft, ATop, AWidth, AHeight);
  }
  void ApplyFont(const TFont& font) override;
  void ApplyColor(TColor color) override;
  void ApplyBiDiMode(TBiDiMode mode) override;

 private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);

  std::vector<TControl*> controls_;     // not owned but freed with this control
  std::vector<TWinControl*> tab_list_;  // windowed children in tab order
  TPadding padding_;
  bool tab_stop_ = false;
  bool aligning_ = false;
};

using TCustomControl = TWinControl;

}  // namespace Platform
