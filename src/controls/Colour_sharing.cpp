/*
 * Paints and manages two colour pickers, a list box and a combo box, that each show either the
 * shared MyColourArray table or a private copy of it. Free helpers build a row's text, default
 * marker, swatch and the label's place, and the controls call them from their draw handlers.
 * TColourTableUsers keeps every live control, so a sort of the shared table runs once. After that
 * sort, each sharing list box selects its colour again and each sharing combo fills its items
 * again. The combo may own a caption label whose font, enabled state, visibility and place follow
 * the combo through its bounds, parent, scale and load hooks.
 */
#include "controls/Colour_sharing.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>
#include <vector>

#include "painting/Tms_utils.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Rounding.h"
#include "platform/System_colours.h"

namespace Colour_sharing {

// Painting.

std::u16string ColourRowText(int32_t index, const TColorEntry& entry, TShowHexOrDescriptions show) {
  std::u16string text;
  auto append = [&text](const std::u16string& part) {
    // Parts are joined by single spaces; for example, index 4 with index and hex shown and value
    // 0xFF0000 gives "005 00ff0000".
    if (!text.empty()) text += u' ';
    text += part;
  };
  if (show.Contains(ts_index)) append(Platform::Format(u"%.3d", {index + 1}));
  if (show.Contains(ts_hex)) append(Platform::Format(u"%.8x", {entry.Value}));
  if (show.Contains(ts_description)) append(entry.Name);
  return text;
}

TRect ColourRowMarker(const TRect& row, int32_t m) {
  // The marker is m wide, its top half an m above the row's middle and its bottom at row.Top + m.
  // Row top 0, height 16 and m 10 give top 3 and bottom 10. With height 40, top 15 would lie below
  // bottom 10, so bottom becomes 25.
  TRect marker{row.Left, row.Top + row.Height() / 2 - m / 2, row.Left + m, row.Top + m};
  if (marker.Bottom <= marker.Top) marker.Bottom = marker.Top + m;
  return marker;
}

void PaintColourRow(TCanvas& canvas, TRect row, int32_t index, const TColorEntry& entry,
                    bool highlighted, const TColourRowColours& colours, TColor default_colour,
                    TShowHexOrDescriptions show, int32_t client_width) {
  canvas.SetBrushStyle(Platform::TBrushStyle::bsSolid);
  const int32_t m = canvas.TextWidth(u"M");
  const TRect marker = ColourRowMarker(row, m);

  canvas.SetBrushColor(colours.Background);
  canvas.SetFontColor(colours.Text);
  // The normal colours fill first; a highlighted row is then painted over in the selection
  // colours, which its text also uses.
  canvas.FillRect(row);
  if (highlighted) {
    canvas.SetBrushColor(colours.SelectedBackground);
    canvas.SetFontColor(colours.SelectedText);
    canvas.FillRect(row);
  }

  // The swatch and text start one m in, leaving the marker column at the left.
  row.Left += m;
  // Only a row whose colour equals default_colour gets the round marker.
  if (entry.Value == default_colour) {
    canvas.SetBrushColor(Colour_utils::GetHighLightColor(colours.SelectedBackground, 19));
    canvas.Ellipse(marker);
  }

  TRect swatch{row.Left + 1, row.Top + 1, row.Right - 1, row.Bottom - 1};
  // The swatch is as wide as eight digits, but at most a quarter of the client width.
  swatch.Right = swatch.Left + std::min(canvas.TextWidth(u"99999999"), client_width / 4);
  canvas.SetBrushColor(entry.Value);
  canvas.FillRect(swatch);

  const std::u16string text = ColourRowText(index, entry, show);
  // A clear brush draws the text over the row without a filled box.
  canvas.SetBrushStyle(Platform::TBrushStyle::bsClear);
  if (!text.empty()) canvas.ExtTextOut(swatch.Right + m, swatch.Top + 1, 0, nullptr, text);
}

TColor ComboSwatchFrameColour(TColor colour, bool selected) {
  const TColor rgb = Platform::ColorToRGB(colour);
  // The frame is black when any byte of the RGB value is above 192: 0x20C820 has 0xC8 (200) and
  // gets black. 0x202020 gets its own colour, or white when selected.
  const bool light_part =
      (rgb & 0xFF) > 192 || ((rgb >> 8) & 0xFF) > 192 || ((rgb >> 16) & 0xFF) > 192;
  if (light_part) return 0x000000;
  return selected ? 0xFFFFFF : colour;
}

void PaintColourComboItem(TCanvas& canvas, const TRect& rect, const TColorEntry& entry,
                          bool selected) {
  // Fills with the brush the caller set, and keeps that colour to restore before drawing the text.
  canvas.FillRect(rect);
  const TColor background = canvas.BrushColor();

  // A square swatch, as wide as the item is tall, inset by one pixel.
  const TRect swatch{rect.Left + 1, rect.Top + 1, rect.Left + rect.Height() - 1, rect.Bottom - 1};
  canvas.SetBrushColor(entry.Value);
  canvas.FillRect(swatch);
  canvas.SetBrushColor(ComboSwatchFrameColour(entry.Value, selected));
  canvas.FrameRect(swatch);

  canvas.SetBrushColor(background);
  // The name is centred vertically and clipped to the item.
  const int32_t top = rect.Top + (rect.Height() - canvas.TextHeight(entry.Name)) / 2;
  canvas.ExtTextOut(swatch.Right + 5, top, Platform::ETO_CLIPPED, &rect, entry.Name);
}

// Label geometry.

TPoint LabelTopLeft(TLabelPosition position, const TRect& combo, int32_t caption_width, TSize label,
                    int32_t margin) {
  const int32_t l = combo.Left, t = combo.Top, wd = combo.Width(), h = combo.Height();
  // The label's right edge ends margin pixels before the combo; caption_width, not label.cx, sets
  // how far left it starts.
  const int32_t left_of = l - caption_width - margin;
  // Centred over the combo; for example, left 10 and width 100 with a label 40 wide give 40, and
  // with a label 140 wide give -10.
  const int32_t centred = wd > label.cx ? l + (wd - label.cx) / 2 : l - (label.cx - wd) / 2;
  const int32_t above = t - label.cy - margin, below = t + h + margin;
  const int32_t middle = t + (h - label.cy) / 2, bottom = t + h - label.cy;
  switch (position) {
    case lpLeftTop:
      return {left_of, t};
    case lpLeftCenter:
      return {left_of, middle};
    case lpLeftBottom:
      return {left_of, bottom};
    case lpTopLeft:
      return {l, above};
    case lpBottomLeft:
      return {l, below};
    case lpLeftTopLeft:
      // The ...Left positions only move the label margin pixels left of the combo's left edge.
      return {l - margin, t};
    case lpLeftCenterLeft:
      return {l - margin, middle};
    case lpLeftBottomLeft:
      return {l - margin, bottom};
    case lpTopCenter:
      return {centred, above};
    case lpBottomCenter:
      return {centred, below};
  }
  // A value outside the enum falls back to the lpLeftTop place.
  return {left_of, t};
}

// The controls.

namespace {

using Colour_utils::MyColourArray;

int32_t LengthOf(const TColorArray& array) {
  // Lengths above INT32_MAX are clamped, so the int32 indices used here stay in range.
  return static_cast<int32_t>(std::min<size_t>(array.size(), INT32_MAX));
}

bool Inside(const TColorArray& array, int32_t index) {
  return index >= 0 && index < LengthOf(array);
}

TColor ColourAt(const TColorArray& array, int32_t index) {
  // Out-of-range indices, including -1 for no choice, give colour 0.
  return Inside(array, index) ? array[index].Value : 0;
}

std::u16string NameAt(const TColorArray& array, int32_t index) {
  return Inside(array, index) ? array[index].Name : std::u16string();
}

int32_t FirstIndexOf(const TColorArray& array, TColor colour) {
  // The first match wins, so among duplicates the earliest entry is chosen; -1 means the colour is
  // absent.
  for (int32_t i = 0; i < LengthOf(array); ++i)
    if (array[i].Value == colour) return i;
  return -1;
}

void SortWhole(TColorArray& array, TColorArraySortType sort_type) {
  // Sorts indices 0 to length - 1; an empty array passes -1 as the upper bound.
  Colour_utils::SortColorArray(array, 0, LengthOf(array) - 1, sort_type, false);
}

}  // namespace

// The live controls, so that a sort of the shared table reaches all that
// show it. A control re-finds its chosen colour after any reordering, or
// it would report another colour as chosen.
class TColourTableUsers {
 public:
  static void Add(Platform::TControl* control) { Live().push_back(control); }
  static void Remove(Platform::TControl* control) { std::erase(Live(), control); }

  static void SortShared(TColorArraySortType sort_type) {
    // Whether a box had a choice is kept apart from the colour, because 0 is both a colour and
    // what ColourAt gives for no choice.
    struct Choice {
      TColourSharingListbox* box;
      bool had_choice;
      TColor chosen;
    };
    std::vector<Choice> boxes;
    std::vector<TColourSharingCombo*> combos;
    // Choices are taken before the sort, while ItemIndex still points at the old positions.
    for (Platform::TControl* control : Live()) {
      if (auto* box = dynamic_cast<TColourSharingListbox*>(control); box && box->fUsesSharedArray)
        boxes.push_back({box, Inside(MyColourArray, box->ItemIndex()), box->GetASelected()});
      if (auto* combo = dynamic_cast<TColourSharingCombo*>(control);
          combo && combo->fUsesSharedArray)
        combos.push_back(combo);
    }
    // The shared table is sorted once, however many controls show it.
    SortWhole(MyColourArray, sort_type);
    // Each box then selects its old colour at that colour's new position.
    for (const Choice& c : boxes) Rechoose(*c.box, c.had_choice, c.chosen);
    // Filling the items again re-finds the combo's colour by its old item.
    for (TColourSharingCombo* combo : combos) combo->PopulateList();
  }

  static void Rechoose(TColourSharingListbox& box, bool had_choice, TColor chosen) {
    // The count is matched to the array before the selection is set and the box repainted.
    box.SyncCount();
    if (had_choice) box.SetASelected(chosen);
    box.Invalidate();
  }

 private:
  // Never freed, so that controls outliving static destruction still find it.
  static std::vector<Platform::TControl*>& Live() {
    static auto* live = new std::vector<Platform::TControl*>;
    return *live;
  }
};

// TColourSharingListbox.

TColourSharingListbox::TColourSharingListbox(TComponent* AOwner)
    : Platform::TCustomListBox(AOwner) {
  // Keeps the position and gives a default size of 80 by 70.
  SetBounds(Left(), Top(), 80, 70);
  OnDrawItem = [this](TWinControl* control, int32_t index, TRect rect, TOwnerDrawState state) {
    MyDrawItem(control, index, rect, state);
  };
  // The rows come from SetCount and MyDrawItem, not from stored strings.
  SetStyle(Platform::lbVirtualOwnerDraw);
  SetParentFont(true);
  SetCount(LengthOf(MyColourArray));
  // Registered so that shared sorts reach it; the destructor removes it again.
  TColourTableUsers::Add(this);
}

TColourSharingListbox::~TColourSharingListbox() { TColourTableUsers::Remove(this); }

const TColorArray& TColourSharingListbox::ActiveArray() const {
  return fUsesSharedArray ? MyColourArray : fOwnArray;
}

TColor TColourSharingListbox::GetAColour(int32_t Index) const {
  return ColourAt(ActiveArray(), Index);
}

TColor TColourSharingListbox::GetASelected() const { return GetAColour(ItemIndex()); }

void TColourSharingListbox::SetASelected(TColor Colour) {
  // The count is synced first, so the new index fits the list.
  SyncCount();
  SetItemIndex(FirstIndexOf(ActiveArray(), Colour));
}

std::u16string TColourSharingListbox::SelectedColourName() const {
  return NameAt(ActiveArray(), ItemIndex());
}

void TColourSharingListbox::SetUseSharedArray(bool Value) {
  if (Value == fUsesSharedArray) return;
  // The choice is read from the array that is active before the switch.
  const bool had_choice = Inside(ActiveArray(), ItemIndex());
  const TColor chosen = GetASelected();
  fUsesSharedArray = Value;
  // Turning sharing off starts the private array as a copy of the shared table, so the chosen
  // colour can still be found.
  if (!Value) fOwnArray = MyColourArray;
  TColourTableUsers::Rechoose(*this, had_choice, chosen);
}

void TColourSharingListbox::SortTheColours(TColorArraySortType SortType) {
  if (fUsesSharedArray) {
    TColourTableUsers::SortShared(SortType);
    return;
  }
  // A private sort touches only this control's copy.
  const bool had_choice = Inside(fOwnArray, ItemIndex());
  const TColor chosen = GetASelected();
  SortWhole(fOwnArray, SortType);
  TColourTableUsers::Rechoose(*this, had_choice, chosen);
}

bool TColourSharingListbox::Sorted() const {
  // An empty table never counts as sorted.
  if (MyColourArray.empty()) return false;
  // The snapshot is taken on the first call and kept; Sorted is true whenever the shared table
  // differs from it.
  static const TColorArray as_loaded = Colour_utils::MyColourArrayAsLoaded();
  return MyColourArray != as_loaded;
}

void TColourSharingListbox::CorrectForScreenResolucao(double FontScale) {
  const Platform::TCustomForm* form = GetParentForm();
  // 96 is used when there is no parent form.
  const int32_t ppi = form != nullptr ? form->PixelsPerInch() : 96;
  // Nothing changes when both the scale and the density equal those last applied.
  if (FontScale == currentFontScale && ppi == current_PPI) return;
  current_PPI = ppi;
  currentFontScale = FontScale;
  // The item height is 16 scaled, rounded and at least 1; for example, scale 1.5 gives 24.
  SetItemHeight(std::max(Platform::Round(16 * FontScale), 1));
}

void TColourSharingListbox::SetComponentStyle(Mytmsstylebase::TTMSStyle Style) {
  fTextColour = Tms_utils::GetABaseTMSTextColour(Style);
  fBackgroundColour = Tms_utils::GetABaseTMSBackgroundColour(Style);
  fSelectedText = Tms_utils::GetABaseTMSHighlightedTextColour(Style);
  fSelectedBackgound = Tms_utils::GetABaseTMSHighlightBackgroundColour(Style);
  Invalidate();
}

TColourRowColours TColourSharingListbox::RowColours() const {
  return {fTextColour, fBackgroundColour, fSelectedText, fSelectedBackgound};
}

void TColourSharingListbox::SetShowText(TShowHexOrDescriptions Value) {
  if (Value == fShowText) return;
  fShowText = Value;
  Refresh();
}

void TColourSharingListbox::SyncCount() {
  const int32_t length = LengthOf(ActiveArray());
  // The count is set only when it differs from the array's length.
  if (Count() != length) SetCount(length);
}

void TColourSharingListbox::Paint(TCanvas& canvas) {
  // Synced before every paint, so a table changed elsewhere never draws rows past its end.
  SyncCount();
  Platform::TCustomListBox::Paint(canvas);
}

void TColourSharingListbox::MyDrawItem(TWinControl* /*Control*/, int32_t Index, TRect Rect,
                                       TOwnerDrawState State) {
  const TColorArray& array = ActiveArray();
  // Checks both the list's count and the array, which can differ until the next sync.
  if (Index < 0 || Index >= Count() || !Inside(array, Index)) return;
  // System colours of a style paint as the style has them.
  const TColourRowColours colours{
      Platform::StyleColour(fTextColour), Platform::StyleColour(fBackgroundColour),
      Platform::StyleColour(fSelectedText), Platform::StyleColour(fSelectedBackgound)};
  // A focused row is highlighted like a selected one.
  const bool highlighted =
      State.Contains(Platform::odSelected) || State.Contains(Platform::odFocused);
  PaintColourRow(Canvas(), Rect, Index, array[Index], highlighted, colours, fDefaultColour,
                 fShowText, ClientWidth());
}

void TColourSharingListbox::DeclareProperties(Platform::TPropList& list) {
  Platform::TCustomListBox::DeclareProperties(list);
  using Self = TColourSharingListbox;
  list.push_back(Platform::IntProperty<Self>(u"DefaultColour", &Self::DefaultColour,
                                             &Self::SetDefaultColour,
                                             Platform::TTypeKind::tkColour));
  list.push_back(Platform::SetProperty<Self, TShowHexOrDescriptions>(
      u"ShowText", {u"ts_index", u"ts_hex", u"ts_description"}, &Self::ShowText,
      &Self::SetShowText));
  list.push_back(Platform::BoolProperty<Self>(u"UseSharedArray", &Self::UsesSharedArray,
                                              &Self::SetUseSharedArray));
}

// TColourSharingCombo.

TColourSharingCombo::TColourSharingCombo(TComponent* AOwner) : Platform::TCustomColorBox(AOwner) {
  SetParentFont(true);
  OnGetColors = [this](Platform::TCustomColorBox* sender, Platform::TStringList& items) {
    GetColours(sender, items);
  };
  // Custom colours: the items come from GetColours.
  SetColorBoxStyle({Platform::cbCustomColors});
  TColourTableUsers::Add(this);
}

TColourSharingCombo::~TColourSharingCombo() { TColourTableUsers::Remove(this); }

const TColorArray& TColourSharingCombo::ActiveArray() const {
  return fUsesSharedArray ? MyColourArray : fOwnArray;
}

TColor TColourSharingCombo::GetAColour(int32_t Index) const {
  return ColourAt(ActiveArray(), Index);
}

TColor TColourSharingCombo::GetSelected() const { return GetAColour(ItemIndex()); }

void TColourSharingCombo::SetSelected(TColor Colour) {
  SetItemIndex(FirstIndexOf(ActiveArray(), Colour));
}

std::u16string TColourSharingCombo::SelectedColourName() const {
  return NameAt(ActiveArray(), ItemIndex());
}

void TColourSharingCombo::SetUseSharedArray(bool Value) {
  if (Value == fUsesSharedArray) return;
  fUsesSharedArray = Value;
  if (!Value) fOwnArray = MyColourArray;
  // Refilling the items shows the newly active array.
  PopulateList();
}

void TColourSharingCombo::SortTheColours(TColorArraySortType SortType) {
  if (fUsesSharedArray) {
    TColourTableUsers::SortShared(SortType);
    return;
  }
  SortWhole(fOwnArray, SortType);
  PopulateList();
}

void TColourSharingCombo::GetColours(Platform::TCustomColorBox* /*Sender*/,
                                     Platform::TStringList& Items) {
  Items.Clear();
  // Each item has a blank caption and carries the colour as its object; DrawItem paints the name.
  for (const TColorEntry& entry : ActiveArray()) Items.AddObjectAsInteger(u" ", entry.Value);
}

void TColourSharingCombo::DrawItem(int32_t Index, TRect Rect, TOwnerDrawState State) {
  const TColorArray& array = ActiveArray();
  // Indices outside the active array draw nothing.
  if (!Inside(array, Index)) return;
  PaintColourComboItem(Canvas(), Rect, array[Index], State.Contains(Platform::odSelected));
}

// The label.

namespace {

// The combo's caption: its font and place follow the combo, which scales
// them, so a density change must not scale them twice. Only a size fixed
// by hand scales here, and the label is placed again by it.
class TComboLabel : public Platform::TLabel {
 public:
  TComboLabel(TColourSharingCombo* combo, std::function<void()> place)
      : Platform::TLabel(combo), place_(std::move(place)) {}
  void ChangeScale(int32_t M, int32_t D) override {
    // An auto-sized label keeps the size its caption gives it and is not scaled.
    if (AutoSize()) return;
    // For example, width 60 with M 144 and D 96 becomes 90, and the label is placed again.
    SetBounds(Left(), Top(), Platform::MulDiv(Width(), M, D), Platform::MulDiv(Height(), M, D));
    place_();
  }

 private:
  std::function<void()> place_;
};

}  // namespace

void TColourSharingCombo::ChangeScale(int32_t M, int32_t D) {
  // The label's font height and margin scale with the combo before the label is refreshed.
  Platform::TCustomColorBox::ChangeScale(M, D);
  FLabelFont.Height = Platform::MulDiv(FLabelFont.Height, M, D);
  FLabelMargin = Platform::MulDiv(FLabelMargin, M, D);
  UpdateLabel();
}

std::u16string TColourSharingCombo::LabelCaption() const {
  return FLabel != nullptr ? FLabel->Caption() : std::u16string();
}

void TColourSharingCombo::SetLabelCaption(std::u16string Value) {
  if (FLabel == nullptr) {
    // The label is created at the first caption and takes the combo's parent, enabled state and
    // visibility.
    FLabel = new TComboLabel(this, [this] { UpdateLabelPos(); });
    FLabel->SetParent(Parent());
    FLabel->FocusControl = this;
    FLabel->SetEnabled(Enabled() || FlabelAlwaysEnabled);
    FLabel->SetVisible(Visible());
  }
  FLabel->SetCaption(std::move(Value));
  UpdateLabel();
}

void TColourSharingCombo::SetLabelFont(const TFont& Value) {
  FLabelFont = Value;
  LabelFontChange();
}

void TColourSharingCombo::LabelFontChange() { UpdateLabel(); }

void TColourSharingCombo::SetLabelMargin(int32_t Value) {
  FLabelMargin = Value;
  UpdateLabel();
}

void TColourSharingCombo::SetLabelPosition(TLabelPosition Value) {
  FLabelPosition = Value;
  UpdateLabel();
}

void TColourSharingCombo::SetLabelTransparent(bool Value) {
  FLabelTransparent = Value;
  UpdateLabel();
}

void TColourSharingCombo::SetLabelAlwaysEnabled(bool Value) {
  FlabelAlwaysEnabled = Value;
  if (FLabel != nullptr) FLabel->SetEnabled(Enabled() || Value);
  Invalidate();
}

void TColourSharingCombo::UpdateLabel() {
  if (FLabel == nullptr) return;
  FLabel->SetTransparent(FLabelTransparent);
  // With FParentFnt set, the label copies the combo's font; otherwise it uses FLabelFont.
  FLabel->SetFont(FParentFnt ? Font() : FLabelFont);
  UpdateLabelPos();
}

void TColourSharingCombo::UpdateLabelPos() {
  if (FLabel == nullptr) return;
  // The caption is measured without its hotkey marker inside a 1000 by 255 box; only the measured
  // width is used.
  std::u16string caption = Platform::StripHotkey(FLabel->Caption());
  TRect measured{0, 0, 1000, 255};
  FLabel->Canvas().DrawText(caption, measured, Platform::DT_CALCRECT | Platform::DT_LEFT);
  const TSize size{FLabel->Width(), FLabel->Height()};
  const TPoint at =
      LabelTopLeft(FLabelPosition, BoundsRect(), measured.Width(), size, FLabelMargin);
  FLabel->SetBounds(at.X, at.Y, size.cx, size.cy);
}

void TColourSharingCombo::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  if (FLabel != nullptr) {
    const Platform::TAlign align = Align();
    const bool label_left = FLabelPosition == lpLeftTop || FLabelPosition == lpLeftCenter ||
                            FLabelPosition == lpLeftBottom;
    const bool label_above = FLabelPosition == lpTopLeft || FLabelPosition == lpTopCenter;
    // A left label with an alignment that stretches the combo sideways moves it right and narrows
    // it by the label width plus margin. For example, label 50 and margin 3 turn left 0 and width
    // 200 into left 53 and width 147.
    if (label_left &&
        (align == Platform::alTop || align == Platform::alBottom || align == Platform::alClient)) {
      ALeft += FLabel->Width() + FLabelMargin;
      AWidth -= FLabel->Width() + FLabelMargin;
    }
    // A label above pushes the combo down by the label's height alone, without the margin.
    if (label_above && (align == Platform::alTop || align == Platform::alLeft ||
                        align == Platform::alRight || align == Platform::alClient)) {
      ATop += FLabel->Height();
    }
  }
  Platform::TCustomColorBox::SetBounds(ALeft, ATop, AWidth, AHeight);
  UpdateLabel();
}

void TColourSharingCombo::SetParent(TWinControl* parent) {
  Platform::TCustomColorBox::SetParent(parent);
  if (FLabel != nullptr) FLabel->SetParent(parent);
  UpdateLabel();
}

void TColourSharingCombo::Loaded() {
  Platform::TCustomColorBox::Loaded();
  // Bounds are applied again after loading, so the alignment adjustment sees the loaded label.
  SetBounds(Left(), Top(), Width(), Height());
  if (FLabel != nullptr && !Enabled() && !FlabelAlwaysEnabled) FLabel->SetEnabled(false);
  UpdateLabel();
  // ParentFont is taken here; later UpdateLabel calls use FParentFnt to choose the label's font.
  if (FLabel != nullptr && ParentFont()) FLabel->SetFont(Font());
  FParentFnt = ParentFont();
  UpdateLabel();
}

void TColourSharingCombo::FontChanged() {
  Platform::TCustomColorBox::FontChanged();
  UpdateLabel();
}

void TColourSharingCombo::EnabledChanged() {
  Platform::TCustomColorBox::EnabledChanged();
  if (FLabel != nullptr) FLabel->SetEnabled(Enabled() || FlabelAlwaysEnabled);
}

void TColourSharingCombo::VisibleChanged() {
  Platform::TCustomColorBox::VisibleChanged();
  if (FLabel != nullptr) FLabel->SetVisible(Visible());
}

void TColourSharingCombo::Notification(TComponent* AComponent, Platform::TOperation Operation) {
  Platform::TCustomColorBox::Notification(AComponent, Operation);
  // The pointer is cleared when the label is removed, so later calls skip it.
  if (Operation == Platform::TOperation::opRemove && AComponent == FLabel) FLabel = nullptr;
}

void TColourSharingCombo::DeclareProperties(Platform::TPropList& list) {
  Platform::TCustomColorBox::DeclareProperties(list);
  using Self = TColourSharingCombo;
  list.push_back(
      Platform::StringProperty<Self>(u"LabelCaption", &Self::LabelCaption, &Self::SetLabelCaption));
  list.push_back(
      Platform::IntProperty<Self>(u"LabelMargin", &Self::LabelMargin, &Self::SetLabelMargin));
  list.push_back(Platform::EnumProperty<Self, TLabelPosition>(
      u"LabelPosition",
      {u"lpLeftTop", u"lpLeftCenter", u"lpLeftBottom", u"lpTopLeft", u"lpBottomLeft",
       u"lpLeftTopLeft", u"lpLeftCenterLeft", u"lpLeftBottomLeft", u"lpTopCenter",
       u"lpBottomCenter"},
      &Self::LabelPosition, &Self::SetLabelPosition));
  list.push_back(Platform::BoolProperty<Self>(u"LabelTransparent", &Self::LabelTransparent,
                                              &Self::SetLabelTransparent));
  list.push_back(Platform::BoolProperty<Self>(u"LabelAlwaysEnabled", &Self::LabelAlwaysEnabled,
                                              &Self::SetLabelAlwaysEnabled));
  list.push_back(Platform::BoolProperty<Self>(u"UseSharedArray", &Self::UsesSharedArray,
                                              &Self::SetUseSharedArray));
}

// Registration.

void Register() {
  // Both controls are registered on the "Samples" page.
  Platform::RegisterComponents(u"Samples", {&Platform::ClassOf<TColourSharingListbox>(),
                                            &Platform::ClassOf<TColourSharingCombo>()});
}

}  // namespace Colour_sharing
