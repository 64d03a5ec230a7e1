// Colour pickers over the suite's named-colour table: an owner-drawn list
// box (TColourSharingListbox) and a colour combo with a caption label
// (TColourSharingCombo).
//
// By default both show the process-wide table Colour_utils::MyColourArray,
// so every such control in every form lists the same colours in the same
// order; sorting a sharing control sorts that table in place, and every
// live sharing control then re-finds its chosen colour and repaints. A
// control can instead take a private copy (UseSharedArray false) and sort
// it alone. Rows are always counted and painted from the array in use.
//
// Ownership: each control owns its private array, its label and (combo) its
// label font. The shared table belongs to Colour_utils; these controls only
// read it and sort it in place. Everything runs on the user-interface
// thread. Index getters never fail: outside the array they give 0 or "".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "painting/Colour_utils.h"
#include "painting/Mytmsstylebase.h"
#include "platform/Canvas.h"
#include "platform/Components.h"
#include "platform/Enum_set.h"
#include "platform/Geometry.h"
#include "platform/Std_controls.h"

namespace Colour_sharing {

using Colour_utils::TColorArray;
using Colour_utils::TColorArraySortType;
using Colour_utils::TColorEntry;
using Platform::TCanvas;
using Platform::TColor;
using Platform::TComponent;
using Platform::TFont;
using Platform::TOwnerDrawState;
using Platform::TPoint;
using Platform::TRect;
using Platform::TSize;
using Platform::TWinControl;

// Which texts follow a row's swatch.
enum TShowHexOrDescription : uint8_t { ts_index, ts_hex, ts_description };
using TShowHexOrDescriptions = Platform::EnumSet<TShowHexOrDescription, 1>;

// Where the combo's caption label sits.
enum TLabelPosition : uint8_t {
  lpLeftTop,
  lpLeftCenter,
  lpLeftBottom,
  lpTopLeft,
  lpBottomLeft,
  lpLeftTopLeft,
  lpLeftCenterLeft,
  lpLeftBottomLeft,
  lpTopCenter,
  lpBottomCenter,
};

// Painting, as free routines over a canvas so that they can be checked on
// their own. M below is the canvas width of "M" in the current font.

// The four colours of a list-box row.
struct TColourRowColours {
  TColor Text = 0x000000;
  TColor Background = 0xFFFFFF;
  TColor SelectedText = 0xFFFFFF;
  TColor SelectedBackground = 0x000000;
  friend bool operator==(const TColourRowColours&, const TColourRowColours&) = default;
};

// The text after a row's swatch: the one-based row number "%.3d", the value
// "%.8X" and the name, those that `show` holds, separated by single spaces.
std::u16string ColourRowText(int32_t index, const TColorEntry& entry, TShowHexOrDescriptions show);

// The square left of a row that holds the default colour's dot: M wide
// from the row's left, its top centred less M / 2, its bottom the row's
// top + M; rows taller than 3M would leave it empty, so its bottom is then
// its top + M.
TRect ColourRowMarker(const TRect& row, int32_t m);

// One list-box row: background (selected colours when `highlighted`), the
// dot when the entry's value is `default_colour`, the swatch (at most a
// quarter of `client_width` wide) and the texts. Leaves the brush clear.
void PaintColourRow(TCanvas& canvas, TRect row, int32_t index, const TColorEntry& entry,
                    bool highlighted, const TColourRowColours& colours, TColor default_colour,
                    TShowHexOrDescriptions show, int32_t client_width);

// The frame of a combo swatch: black when red, green or blue exceeds 192,
// else white when selected, else the colour itself.
TColor ComboSwatchFrameColour(TColor colour, bool selected);

// One combo item: filled with the canvas's brush, a framed square swatch
// at the left, the name from the swatch's right + 5, vertically centred and
// clipped to `rect`. The brush colour is the same afterwards.
void PaintColourComboItem(TCanvas& canvas, const TRect& rect, const TColorEntry& entry,
                          bool selected);

// Label geometry. `combo` holds the combo's bounds; `caption_width` is the
// caption's measured width, `label` the label's size. Gives the label's
// top-left corner. Halves truncate toward zero.
TPoint LabelTopLeft(TLabelPosition position, const TRect& combo, int32_t caption_width, TSize label,
                    int32_t margin);

class TColourTableUsers;

// The owner-drawn list box of colours: a marker square (with a dot for
// DefaultColour), a swatch and the texts ShowText asks for, in its own four
// row colours. Built 80 x 70, virtual owner-drawn, with the parent's font.
class TColourSharingListbox : public Platform::TCustomListBox {
 public:
  static constexpr std::u16string_view kClassName = u"TColourSharingListbox";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TColourSharingListbox(TComponent* AOwner);
  ~TColourSharingListbox() override;

  // Colours of the array in use. GetAColour is 0 and SelectedColourName ""
  // outside it; SetASelected selects the first entry of that value, or
  // nothing (-1).
  const TColorArray& ActiveArray() const;
  TColor GetAColour(int32_t Index) const;
  TColor GetASelected() const;
  void SetASelected(TColor Colour);
  std::u16string SelectedColourName() const;

  // Sharing and sorting. Switching sharing off copies the shared table
  // (value and name) into the private array; either way the chosen colour
  // stays chosen. SortTheColours sorts the array in use, ascending, and
  // repaints every control that shows it. Sorted: the shared table's order
  // is no longer its load order.
  bool UsesSharedArray() const { return fUsesSharedArray; }
  void SetUseSharedArray(bool Value);
  const TColorArray& OwnArray() const { return fOwnArray; }
  void SortTheColours(TColorArraySortType SortType);
  bool Sorted() const;

  // Looks. CorrectForScreenResolucao sets the item height to
  // round(16 x FontScale) when the font scale or the form's pixels per inch
  // changed since the last call (FontScale carries the density already).
  // SetComponentStyle takes the row colours of a style; SetShowText
  // repaints only on a change, SetDefaultColour never.
  void CorrectForScreenResolucao(double FontScale);
  int32_t CurrentPPI() const { return current_PPI; }
  double CurrentFontScale() const { return currentFontScale; }
  void SetComponentStyle(Mytmsstylebase::TTMSStyle Style);
  TColourRowColours RowColours() const;
  TColor DefaultColour() const { return fDefaultColour; }
  void SetDefaultColour(TColor Colour) { fDefaultColour = Colour; }
  TShowHexOrDescriptions ShowText() const { return fShowText; }
  void SetShowText(TShowHexOrDescriptions Value);

  void Paint(TCanvas& canvas) override;
  void DeclareProperties(Platform::TPropList& list) override;

 protected:
  // Paints row Index; the drawing handler (OnDrawItem) of the box.
  void MyDrawItem(TWinControl* Control, int32_t Index, TRect Rect, TOwnerDrawState State);

 private:
  friend class TColourTableUsers;
  void SyncCount();

  TColor fTextColour = 0x000000;
  TColor fBackgroundColour = 0xFFFFFF;
  TColor fSelectedText = 0xFFFFFF;
  TColor fSelectedBackgound = 0x000000;
  TColor fDefaultColour = Platform::clNone;
  bool fUsesSharedArray = true;
  TColorArray fOwnArray;
  TShowHexOrDescriptions fShowText{ts_description};
  int32_t current_PPI = 0;
  double currentFontScale = 0;
};

// The colour combo: items of the array in use (a framed swatch and the
// name), and an optional caption label placed beside it by LabelPosition
// and LabelMargin. The label is created by the first LabelCaption, sits on
// the combo's parent, and follows the combo's bounds, visibility and
// enabling (LabelAlwaysEnabled keeps it enabled).
class TColourSharingCombo : public Platform::TCustomColorBox {
 public:
  static constexpr std::u16string_view kClassName = u"TColourSharingCombo";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TColourSharingCombo(TComponent* AOwner);
  ~TColourSharingCombo() override;

  // Colours of the array in use, as for the list box.
  const TColorArray& ActiveArray() const;
  TColor GetAColour(int32_t Index) const;
  TColor GetSelected() const;
  void SetSelected(TColor Colour);
  std::u16string SelectedColourName() const;

  // Sharing and sorting, as for the list box.
  bool UsesSharedArray() const { return fUsesSharedArray; }
  void SetUseSharedArray(bool Value);
  const TColorArray& OwnArray() const { return fOwnArray; }
  void SortTheColours(TColorArraySortType SortType);

  // The caption label (nullptr until a caption is set) and its settings.
  // The label takes the combo's font while LabelTakesComboFont (as at
  // first, and after Loaded with ParentFont on), else LabelFont.
  Platform::TLabel* Label() const { return FLabel; }
  std::u16string LabelCaption() const;
  void SetLabelCaption(std::u16string Value);
  const TFont& LabelFont() const { return FLabelFont; }
  void SetLabelFont(const TFont& Value);
  bool LabelTakesComboFont() const { return FParentFnt; }
  int32_t LabelMargin() const { return FLabelMargin; }
  void SetLabelMargin(int32_t Value);
  TLabelPosition LabelPosition() const { return FLabelPosition; }
  void SetLabelPosition(TLabelPosition Value);
  bool LabelTransparent() const { return FLabelTransparent; }
  void SetLabelTransparent(bool Value);
  bool LabelAlwaysEnabled() const { return FlabelAlwaysEnabled; }
  void SetLabelAlwaysEnabled(bool Value);

  // With a label, aligned combos first give it room: left-hand labels take
  // their width + margin from a top, bottom or client aligned combo, labels
  // above their height from a top, left, right or client aligned one.
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void SetParent(TWinControl* parent) override;
  void Loaded() override;
  void DrawItem(int32_t Index, TRect Rect, TOwnerDrawState State) override;
  void DeclareProperties(Platform::TPropList& list) override;

 protected:
  // Fills the items: one " " per entry of the array in use, its colour as
  // the item's object.
  void GetColours(Platform::TCustomColorBox* Sender, Platform::TStringList& Items);
  void LabelFontChange();
  void UpdateLabel();
  void UpdateLabelPos();
  void FontChanged() override;
  void EnabledChanged() override;
  void VisibleChanged() override;
  void Notification(TComponent* AComponent, Platform::TOperation Operation) override;
  // Scales the label's own font and margin too and places the label again; the label
  // itself ignores the scaling that reaches it as its parent's child.
  void ChangeScale(int32_t M, int32_t D) override;

 private:
  friend class TColourTableUsers;

  bool fUsesSharedArray = true;
  TColorArray fOwnArray;
  Platform::TLabel* FLabel = nullptr;  // owned as a component
  TFont FLabelFont;
  bool FParentFnt = true;
  int32_t FLabelMargin = 4;
  TLabelPosition FLabelPosition = lpLeftTop;
  bool FLabelTransparent = false;
  bool FlabelAlwaysEnabled = false;
};

// Registers both classes on the palette page "Samples".
void Register();

}  // namespace Colour_sharing
