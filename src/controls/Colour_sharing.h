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
#include "platform/Canvas.h"
#include "platform/Enum_set.h"
#include "platform/Geometry.h"

namespace Colour_sharing {

using Colour_utils::TColorArray;
using Colour_utils::TColorArraySortType;
using Colour_utils::TColorEntry;
using Platform::TCanvas;
using Platform::TColor;
using Platform::TPoint;
using Platform::TRect;
using Platform::TSize;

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

// The platform's value for "no colour".
inline constexpr TColor clNone = 0x1FFFFFFF;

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

// The square left of a row that holds the default colour's dot: from the
// row's left to M, vertically centred, M high. Rows taller than 3M would
// leave it empty, so its bottom is then its top + M.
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
TPoint LabelTopLeft(TLabelPosition position, const TRect& combo, int32_t caption_width,
                    TSize label, int32_t margin);

}  // namespace Colour_sharing
