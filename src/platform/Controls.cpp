/*
 * Implements controls and containers: placement, visibility and enabling, inherited looks,
 * painting, invalidation, message dispatch, alignment and focus order. A container keeps its
 * children in controls_, whose order is paint order and reversed hit-test order, and its windowed
 * children also in tab_list_. Changing bounds invalidates the old and new areas and, for an
 * aligned control, makes the parent realign, which lays children out inside the padded client
 * rect. Invalidation climbs to the parent form and reaches its host in form coordinates, while
 * painting descends through children with saved canvas state and clipping. Colour, font and BiDi
 * mode pass down to children whose matching Parent flag is set.
 */
#include "platform/Controls.h"

#include <algorithm>
#include <cstdlib>

#include "painting/Mytmsstylebase.h"
#include "painting/Tms_utils.h"
#include "platform/Fixed_canvas.h"
#include "platform/Forms.h"
#include "platform/System_colours.h"

namespace Platform {

// Helpers.

TColor StyleColour(TColor colour) {
  using namespace Tms_utils;
  const auto style = Mytmsstylebase::GlobalTMSStyle;
  // Only the system colours listed take the global style's colour; every other value goes through
  // ColorToRGB as is.
  switch (colour) {
    case clWindow:
      return ColorToRGB(GetABaseTMSBackgroundColour(style));
    case clWindowText:
    case clBtnText:
      return ColorToRGB(GetABaseTMSTextColour(style));
    case clHighlight:
      return ColorToRGB(GetABaseTMSHighlightBackgroundColour(style));
    case clHighlightText:
      return ColorToRGB(GetABaseTMSHighlightedTextColour(style));
    case clBtnFace:
      return ColorToRGB(GetABaseTMSButtonColour(style));
    case clScrollBar:
      return ColorToRGB(GetABaseTMSScrollLightBackgroundColour(style));
    case clBtnShadow:
      return ColorToRGB(GetABaseTMSScrollDarkBackgroundColour(style));
    default:
      return ColorToRGB(colour);
  }
}

// Computes a*b/c in 64 bits, rounding half away from zero, and returns -1 when c is 0 or the
// result falls outside int32.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t p = int64_t{a} * b;
  int64_t q = p / c;
  const int64_t r = p % c;
  // With a half or more left over, the quotient moves one step away from zero: MulDiv(3,1,2) gives
  // p=3, q=1, r=1, so 2 ≥ 2 makes it 2; MulDiv(-3,1,2) gives -2.
  if (2 * std::llabs(r) >= std::llabs(int64_t{c})) q += ((p < 0) != (c < 0)) ? -1 : 1;
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int32_t>(q);
}

std::u16string StripHotkey(std::u16string_view caption) {
  std::u16string shown;
  shown.reserve(caption.size());
  // An ampersand keeps the character after it and drops itself, so "&File" shows "File" and "&&"
  // shows "&"; a lone trailing ampersand is dropped.
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size())
      ++i;
    else if (caption[i] == u'&')
      continue;
    shown += caption[i];
  }
  return shown;
}

namespace {

std::function<std::unique_ptr<TCanvas>()>& MeasuringFactory() {
  static std::function<std::unique_ptr<TCanvas>()> factory;
  return factory;
}

std::unique_ptr<TCanvas>& MeasuringCanvasSlot() {
  static std::unique_ptr<TCanvas> canvas;
  return canvas;
}

TCanvas& MeasuringCanvas() {
  auto& canvas = MeasuringCanvasSlot();
  // Built once and kept; the factory is used when set, and TFixedCanvas when there is none or it
  // returns nullptr.
  if (canvas == nullptr) {
    if (MeasuringFactory()) canvas = MeasuringFactory()();
    if (canvas == nullptr) canvas = std::make_unique<TFixedCanvas>();
  }
  // The recording canvas would keep whatever is drawn on it for measuring.
  if (auto* fixed = dynamic_cast<TFixedCanvas*>(canvas.get())) fixed->ops.clear();
  return *canvas;
}

}  // namespace

void SetMeasuringCanvasFactory(std::function<std::unique_ptr<TCanvas>()> factory) {
  MeasuringFactory() = std::move(factory);
  // Dropping the canvas makes the next MeasuringCanvas call build one from the new factory.
  MeasuringCanvasSlot().reset();
}

// TControl: life and place.

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  // Marked first, so the InvalidateRect calls made while leaving the parent return early instead
  // of reaching the host.
  BeginDestroying();
  if (parent_ != nullptr) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  // Setting the current parent, or the control itself, does nothing.
  if (parent == parent_ || parent == this) return;
  if (parent_ != nullptr) {
    // The whole old parent is invalidated, not just the area the control covered.
    parent_->Invalidate();
    parent_->RemoveControl(this);
  }
  if (parent != nullptr) {
    parent->InsertControl(this);
    // Looks are taken before the invalidation, so the first paint already uses the parent's
    // colour, font and BiDi mode.
    TakeParentLooks();
    if (align_ != alNone) parent->Realign();
    Invalidate();
  }
}

TCustomForm* TControl::GetParentForm() const {
  const TControl* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  // The topmost ancestor must itself be a form, otherwise the result is nullptr, as for a control
  // with no parent.
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::BringToFront() {
  if (parent_ == nullptr) return;
  auto& list = parent_->controls_;
  // Moving to the end of controls_ makes it paint last and be found first by ControlAtPos; tab
  // order is unchanged.
  list.erase(std::find(list.begin(), list.end(), this));
  list.push_back(this);
  Invalidate();
}

void TControl::SendToBack() {
  if (parent_ == nullptr) return;
  auto& list = parent_->controls_;
  list.erase(std::find(list.begin(), list.end(), this));
  list.insert(list.begin(), this);
  Invalidate();
}

// Bounds.

bool TControl::StoreBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // Negative sizes become 0. It returns false for no change so callers skip realigning; the old
  // area is invalidated in the parent before the fields change and the new one after, and Resize
  // runs only when the size changes, not on a move.
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return false;
  if (parent_ != nullptr) parent_->InvalidateRect(BoundsRect());
  const bool resized = AWidth != width_ || AHeight != height_;
  left_ = ALeft;
  top_ = ATop;
  width_ = AWidth;
  height_ = AHeight;
  Invalidate();
  if (resized) Resize();
  return true;
}

void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // Only an aligned control with a parent makes it realign, and only when the bounds really
  // changed; during Realign itself the parent's aligning_ flag stops the re-entry.
  if (StoreBounds(ALeft, ATop, AWidth, AHeight) && align_ != alNone && parent_ != nullptr)
    parent_->Realign();
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  if (parent_ != nullptr) parent_->Realign();
}

TPoint TControl::ClientToForm(TPoint p) const {
  // Adds the offsets of this control and every ancestor except the root, whose own position is not
  // counted: a button at (5,5) in a panel at (10,20) on a form maps (0,0) to (15,25).
  for (const TControl* c = this; c->parent_ != nullptr; c = c->parent_) {
    p.X += c->left_;
    p.Y += c->top_;
  }
  return p;
}

TPoint TControl::FormToClient(TPoint p) const {
  const TPoint origin = ClientToForm(TPoint{});
  return TPoint{p.X - origin.X, p.Y - origin.Y};
}

// State.

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  VisibleChanged();
}

void TControl::VisibleChanged() {
  // The form hears first, so it can handle a hidden control that was active before the parent
  // repaints.
  if (!visible_) {
    if (TCustomForm* form = GetParentForm()) form->ControlLeaving(this);
  }
  if (parent_ != nullptr) {
    parent_->InvalidateRect(BoundsRect());
    if (align_ != alNone) parent_->Realign();
  }
  Invalidate();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // As with hiding, the form is told before EnabledChanged.
  if (!enabled_) {
    if (TCustomForm* form = GetParentForm()) form->ControlLeaving(this);
  }
  EnabledChanged();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c != nullptr; c = c->parent_)
    if (!c->visible_ && c->parent_ != nullptr) return false;
  return true;
}

bool TControl::EnabledAlongParents() const {
  for (const TControl* c = this; c != nullptr; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

// Appearance.

void TControl::SetColor(TColor color) {
  // An explicit colour stops following the parent; turning ParentColor off later keeps the current
  // colour.
  parent_color_ = false;
  ApplyColor(color);
}

void TControl::SetParentColor(bool value) {
  parent_color_ = value;
  if (value) TakeParentLooks();
}

void TControl::SetFont(const TFont& font) {
  parent_font_ = false;
  ApplyFont(font);
}

void TControl::SetParentFont(bool value) {
  parent_font_ = value;
  if (value) TakeParentLooks();
}

void TControl::SetBiDiMode(TBiDiMode mode) {
  parent_bidi_mode_ = false;
  ApplyBiDiMode(mode);
}

void TControl::SetParentBiDiMode(bool value) {
  parent_bidi_mode_ = value;
  if (value) TakeParentLooks();
}

// Only looks whose Parent flag is set are taken; with no parent nothing changes.
void TControl::TakeParentLooks() {
  if (parent_ == nullptr) return;
  if (parent_color_) ApplyColor(parent_->color_);
  if (parent_font_) ApplyFont(parent_->font_);
  if (parent_bidi_mode_) ApplyBiDiMode(parent_->bidi_mode_);
}

void TControl::ApplyFont(const TFont& font) {
  // The early return means FontChanged fires only on a real change.
  if (font == font_) return;
  font_ = font;
  FontChanged();
}

void TControl::ApplyColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  ColorChanged();
}

void TControl::ApplyBiDiMode(TBiDiMode mode) {
  if (mode == bidi_mode_) return;
  bidi_mode_ = mode;
  Invalidate();
}

void TControl::SetCaption(std::u16string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Invalidate();
}

// Painting.

void TControl::Paint(TCanvas& /*canvas*/) {}

void TControl::PaintTo(TCanvas& canvas) {
  // Each Paint starts with this control's font, its style colour as brush and pen colour 0, and
  // the canvas state is restored afterwards.
  canvas.Save();
  canvas.SetFont(font_);
  canvas.SetBrushColor(StyleColour(color_));
  canvas.SetPenColor(0);
  // The outer painting canvas is saved and put back so that Canvas() points at the right canvas
  // through nested child painting.
  TCanvas* outer = painting_canvas_;
  painting_canvas_ = &canvas;
  Paint(canvas);
  painting_canvas_ = outer;
  canvas.Restore();
}

TCanvas& TControl::Canvas() {
  if (painting_canvas_ != nullptr) return *painting_canvas_;
  // Outside Paint, Canvas() returns the shared measuring canvas with only this control's font set
  // here.
  TCanvas& canvas = MeasuringCanvas();
  canvas.SetFont(font_);
  return canvas;
}

void TControl::Invalidate() { InvalidateRect(TRect{0, 0, width_, height_}); }

void TControl::InvalidateRect(const TRect& rect) {
  // The counter rises even when nothing reaches a host.
  ++invalidate_count_;
  if (Destroying()) return;
  TCustomForm* form = GetParentForm();
  if (form == nullptr) return;
  TFormHost* host = form->Host();
  if (host == nullptr) return;
  // The rect is in this control's coordinates; the host receives it moved into form coordinates.
  const TPoint origin = ClientToForm(TPoint{});
  host->InvalidateRect(*form, OffsetRect(rect, origin.X, origin.Y));
}

void TControl::Refresh() {
  Invalidate();
  TCustomForm* form = GetParentForm();
  if (form != nullptr && form->Host() != nullptr) form->Host()->UpdateNow(*form);
}

void TControl::ChangeScale(int32_t M, int32_t D) {
  // Only a font the control holds itself is scaled; a child following its parent's font gets the
  // scaled font handed down instead.
  if (!parent_font_) {
    TFont font = font_;
    font.Height = MulDiv(font.Height, M, D);
    ApplyFont(font);
  }
  // Edges are scaled rather than sizes, so neighbours stay touching: with M=3, D=2, left 1 and
  // width 1, left becomes 2 and right becomes 3, so width 1. StoreBounds does not realign the
  // parent.
  StoreBounds(MulDiv(left_, M, D), MulDiv(top_, M, D),
              MulDiv(left_ + width_, M, D) - MulDiv(left_, M, D),
              MulDiv(top_ + height_, M, D) - MulDiv(top_, M, D));
}

// Messages.

intptr_t TControl::Perform(uint32_t Msg, uintptr_t WParam, intptr_t LParam) {
  TMessage message{Msg, WParam, LParam, 0};
  Dispatch(message);
  return message.Result;
}

void TControl::Dispatch(TMessage& message) {
  // An empty handler counts as none and falls through to DefaultHandler, which does nothing in the
  // base; Result starts at 0.
  auto it = handlers_.find(message.Msg);
  if (it != handlers_.end() && it->second) {
    // A copy: the handler may replace itself.
    auto handler = it->second;
    handler(message);
  } else {
    DefaultHandler(message);
  }
}

std::function<void(TMessage&)> TControl::SetMessageHandler(uint32_t Msg,
                                                           std::function<void(TMessage&)> handler) {
  // The previous handler, possibly empty, is returned so a caller can chain to it or restore it;
  // passing an empty handler restores DefaultHandler.
  auto& slot = handlers_[Msg];
  std::function<void(TMessage&)> previous = std::move(slot);
  slot = std::move(handler);
  return previous;
}

void TControl::DefaultHandler(TMessage& /*message*/) {}

// Mouse and events.

void TControl::MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, X, Y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, X, Y);
}

void TControl::MouseMove(TShiftState shift, int32_t X, int32_t Y) {
  if (OnMouseMove) OnMouseMove(this, shift, X, Y);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

bool TControl::DoMouseWheel(TShiftState shift, int32_t wheel_delta, TPoint mouse_pos) {
  bool handled = false;
  // handled starts false, and only the event can set it.
  if (OnMouseWheel) OnMouseWheel(this, shift, wheel_delta, mouse_pos, handled);
  return handled;
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::Change() {
  if (OnChange) OnChange(this);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::DeclareProperties(TPropList& list) {
  TComponent::DeclareProperties(list);
  list.push_back(IntProperty<TControl>(u"Left", &TControl::Left, &TControl::SetLeft));
  list.push_back(IntProperty<TControl>(u"Top", &TControl::Top, &TControl::SetTop));
  list.push_back(IntProperty<TControl>(u"Width", &TControl::Width, &TControl::SetWidth));
  list.push_back(IntProperty<TControl>(u"Height", &TControl::Height, &TControl::SetHeight));
  list.push_back(EnumProperty<TControl, TAlign>(
      u"Align", {u"alNone", u"alTop", u"alBottom", u"alLeft", u"alRight", u"alClient", u"alCustom"},
      &TControl::Align, &TControl::SetAlign));
  list.push_back(BoolProperty<TControl>(u"Visible", &TControl::Visible, &TControl::SetVisible));
  list.push_back(BoolProperty<TControl>(u"Enabled", &TControl::Enabled, &TControl::SetEnabled));
  list.push_back(
      IntProperty<TControl>(u"Color", &TControl::Color, &TControl::SetColor, TTypeKind::tkColour));
  list.push_back(
      BoolProperty<TControl>(u"ParentColor", &TControl::ParentColor, &TControl::SetParentColor));
  list.push_back(
      BoolProperty<TControl>(u"ParentFont", &TControl::ParentFont, &TControl::SetParentFont));
  list.push_back(EnumProperty<TControl, TBiDiMode>(
      u"BiDiMode",
      {u"bdLeftToRight", u"bdRightToLeft", u"bdRightToLeftNoAlign", u"bdRightToLeftReadingOnly"},
      &TControl::BiDiMode, &TControl::SetBiDiMode));
}

// TWinControl: children.

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // Marked first, so children leaving skip Realign and invalidation; owned components go first,
  // then any children left, from the back, each destructor removing itself through RemoveControl
  // until the list is empty.
  BeginDestroying();
  DestroyComponents();
  while (!controls_.empty()) delete controls_.back();  // each takes itself out
}

TControl* TWinControl::Controls(int32_t index) const {
  if (index < 0 || index >= ControlCount()) return nullptr;
  return controls_[static_cast<size_t>(index)];
}

bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c != nullptr; c = c->Parent())
    if (c == this) return true;
  return false;
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  control->parent_ = this;
  // Only windowed children join tab_list_, at its end.
  if (auto* win = dynamic_cast<TWinControl*>(control)) tab_list_.push_back(win);
}

void TWinControl::RemoveControl(TControl* control) {
  // The form is told before the child is unlinked, while it is still in the tree.
  if (TCustomForm* form = GetParentForm()) form->ControlLeaving(control);
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  tab_list_.erase(std::remove(tab_list_.begin(), tab_list_.end(), control), tab_list_.end());
  control->parent_ = nullptr;
  // Realigning is skipped when the removed child is not aligned or this control is being torn
  // down.
  if (control->Align() != alNone && !Destroying()) Realign();
}

TControl* TWinControl::ControlAtPos(TPoint p) const {
  // Searched from the back, so the topmost visible child wins; disabled children are still found.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if ((*it)->Visible() && PtInRect((*it)->BoundsRect(), p)) return *it;
  return nullptr;
}

TControl* TWinControl::DeepestControlAt(TPoint p) {
  // p is in this control's client coordinates; windowed children are searched again with the point
  // shifted into theirs, and this control is returned when no child is there.
  if (!PtInRect(TRect{0, 0, Width(), Height()}, p)) return nullptr;
  TControl* child = ControlAtPos(p);
  if (child == nullptr) return this;
  const TPoint inner{p.X - child->Left(), p.Y - child->Top()};
  if (auto* win = dynamic_cast<TWinControl*>(child)) return win->DeepestControlAt(inner);
  return child;
}

// Alignment.

void TWinControl::SetPadding(const TPadding& padding) {
  if (padding == padding_) return;
  padding_ = padding;
  Realign();
}

void TWinControl::Realign() {
  // Guards against re-entry: a child's SetBounds during alignment asks for Realign, which returns
  // here at once.
  if (aligning_) return;
  aligning_ = true;
  TRect rect = ClientRect();
  rect.Left += padding_.Left;
  rect.Top += padding_.Top;
  // Padding larger than the area gives an empty rect rather than an inverted one.
  rect.Right = std::max(rect.Left, rect.Right - padding_.Right);
  rect.Bottom = std::max(rect.Top, rect.Bottom - padding_.Bottom);
  AlignControls(rect);
  aligning_ = false;
}

void TWinControl::AlignControls(TRect& rect) {
  // All top children are placed first, then bottom, left, right and client, in child order within
  // each kind, each taking its share from what is left: in a 100x100 area, a top child of height
  // 20 and a left child of width 30 leave (30,20) to (100,100) for the client.
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    // A copy: a child's resize handler may change the list.
    const std::vector<TControl*> children = controls_;
    for (TControl* c : children) {
      if (c->Align() != kind || !c->Visible()) continue;
      // The child's own SetBounds places it (it may keep room for something
      // of its own); the rest of the area is what its bounds leave.
      const int32_t width = std::max(rect.Width(), 0);
      const int32_t height = std::max(rect.Height(), 0);
      switch (kind) {
        case alTop:
          c->SetBounds(rect.Left, rect.Top, width, c->Height());
          // The remaining area follows the child's actual bounds after SetBounds and is clamped so
          // it never inverts.
          rect.Top = std::min(c->Top() + c->Height(), rect.Bottom);
          break;
        case alBottom:
          c->SetBounds(rect.Left, rect.Bottom - std::min(c->Height(), height), width, c->Height());
          rect.Bottom = std::max(c->Top(), rect.Top);
          break;
        case alLeft:
          c->SetBounds(rect.Left, rect.Top, c->Width(), height);
          rect.Left = std::min(c->Left() + c->Width(), rect.Right);
          break;
        case alRight:
          c->SetBounds(rect.Right - std::min(c->Width(), width), rect.Top, c->Width(), height);
          rect.Right = std::max(c->Left(), rect.Left);
          break;
        default:
          // Every client child gets the same remaining area; it is not reduced.
          c->SetBounds(rect.Left, rect.Top, width, height);
          break;
      }
    }
  }
}

void TWinControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // Compared before the base call changes the size; moving alone does not realign, since children
  // sit in client coordinates.
  const bool resized = AWidth != Width() || AHeight != Height();
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (resized) Realign();
}

// Looks handed down.

void TWinControl::ApplyFont(const TFont& font) {
  TControl::ApplyFont(font);
  // Each child following the parent's font gets it, and passes it on to its own children through
  // the same override.
  for (TControl* c : controls_)
    if (c->ParentFont()) c->ApplyFont(Font());
}

void TWinControl::ApplyColor(TColor color) {
  TControl::ApplyColor(color);
  for (TControl* c : controls_)
    if (c->ParentColor()) c->ApplyColor(Color());
}

void TWinControl::ApplyBiDiMode(TBiDiMode mode) {
  TControl::ApplyBiDiMode(mode);
  for (TControl* c : controls_)
    if (c->ParentBiDiMode()) c->ApplyBiDiMode(BiDiMode());
}

// Focus.

int32_t TWinControl::TabOrder() const {
  if (Parent() == nullptr) return -1;
  const auto& list = Parent()->tab_list_;
  // The position in the parent's tab_list_, or -1 with no parent.
  return static_cast<int32_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int32_t order) {
  if (Parent() == nullptr) return;
  auto& list = Parent()->tab_list_;
  list.erase(std::find(list.begin(), list.end(), this));
  // With three other entries, order 10 becomes 3, the end, and -1 becomes 0; paint order is not
  // affected.
  order = std::clamp<int32_t>(order, 0, static_cast<int32_t>(list.size()));
  list.insert(list.begin() + order, this);
}

std::vector<TWinControl*> TWinControl::TabList() const { return tab_list_; }

bool TWinControl::CanFocus() const {
  // Needs a parent form, and every control up the chain visible and enabled.
  return GetParentForm() != nullptr && Showing() && EnabledAlongParents();
}

bool TWinControl::Focused() const {
  TCustomForm* form = GetParentForm();
  return form != nullptr && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
  TCustomForm* form = GetParentForm();
  // A form never becomes its own active control.
  if (form != nullptr && form != this && CanFocus()) form->SetActiveControl(this);
}

// Keys.

void TWinControl::KeyDown(uint16_t& Key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, Key, shift);
}

void TWinControl::KeyUp(uint16_t& Key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, Key, shift);
}

void TWinControl::KeyPress(char16_t& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::DoEnter() {
  // Repaints so the control can show that it gained or lost focus.
  Invalidate();
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  Invalidate();
  if (OnExit) OnExit(this);
}

// Painting and scaling.

void TWinControl::PaintTo(TCanvas& canvas) {
  TControl::PaintTo(canvas);
  // Children are painted in list order, last on top, skipping hidden, empty or fully clipped ones;
  // each gets its top-left as origin and its own bounds as clip.
  const TRect clip = canvas.ClipRect();
  for (TControl* c : controls_) {
    if (!c->Visible() || c->Width() <= 0 || c->Height() <= 0) continue;
    const TRect box = IntersectRects(c->BoundsRect(), clip);
    if (box.Width() <= 0 || box.Height() <= 0) continue;  // nothing of it to paint
    canvas.Save();
    canvas.MoveOrigin(c->Left(), c->Top());
    canvas.IntersectClip(TRect{0, 0, c->Width(), c->Height()});
    c->PaintTo(canvas);
    canvas.Restore();
  }
}

void TWinControl::ChangeScale(int32_t M, int32_t D) {
  // Set so that scaling the children does not realign this control once per child; it realigns
  // once at the end.
  aligning_ = true;  // children first, then one realignment
  TControl::ChangeScale(M, D);
  padding_ = TPadding{MulDiv(padding_.Left, M, D), MulDiv(padding_.Top, M, D),
                      MulDiv(padding_.Right, M, D), MulDiv(padding_.Bottom, M, D)};
  // Copied before children are scaled, since their handlers may change the list.
  const std::vector<TControl*> children = controls_;
  for (TControl* c : children) c->ChangeScale(M, D);
  aligning_ = false;
  Realign();
}

void TWinControl::DeclareProperties(TPropList& list) {
  TControl::DeclareProperties(list);
  list.push_back(
      IntProperty<TWinControl>(u"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder));
  list.push_back(
      BoolProperty<TWinControl>(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop));
}

}  // namespace Platform
