// Colours and type faces as the settings records store them, and the two
// default colour sets used wherever a stored colour set is unusable.
//
// A colour is an int32 in the form 0x00BBGGRR. TMyCanvasColourRec is four
// colours (16 bytes); TMyCanvasColourRecAndTypeface adds two one-byte sets of
// type faces and two zero bytes (20 bytes).
#pragma once

#include <array>
#include <cstdint>

#include "platform/Enum_set.h"

namespace My_types_mini {

using TColour = int32_t;

enum class TMyCanvasColourTypes : uint8_t {
  tct_text,
  tct_selected_text,
  tct_background,
  tct_selected_background,
};

struct TMyCanvasColourRec {
  std::array<TColour, 4> colours;

  constexpr TColour& operator[](TMyCanvasColourTypes t) { return colours[static_cast<int>(t)]; }
  constexpr TColour operator[](TMyCanvasColourTypes t) const {
    return colours[static_cast<int>(t)];
  }
  friend constexpr bool operator==(const TMyCanvasColourRec&, const TMyCanvasColourRec&) = default;
};

enum class TMy_typeface : uint8_t { tf_bold, tf_italics, tf_underline, tf_strikeout };
using Ttypeface_Set = Platform::EnumSet<TMy_typeface, 1>;

struct T2ColoursRec {
  TColour textcolour;
  TColour textbackground;
};

struct TMyCanvasColourRecAndTypeface {
  TMyCanvasColourRec colourset;
  Ttypeface_Set default_typeface;
  Ttypeface_Set highlight_typeface;
  std::array<uint8_t, 2> padding;
};

// Black on white, selections white on dark blue.
constexpr TMyCanvasColourRec BogStandardColours() {
  return {{0x000000, 0xFFFFFF, 0xFFFFFF, 0x660000}};
}
// White on dark red, selections dark red on white.
constexpr TMyCanvasColourRec StyleSearchColours() {
  return {{0xFFFFFF, 0x000080, 0x000080, 0xFFFFFF}};
}
// The colours above in a zero-filled record: no type faces for the standard
// set, bold for both sets of the search style.
constexpr TMyCanvasColourRecAndTypeface BogStandardColoursAndTypeface() {
  return {BogStandardColours(), {}, {}, {}};
}
constexpr TMyCanvasColourRecAndTypeface StyleSearchColoursAndTypeface() {
  return {StyleSearchColours(), {TMy_typeface::tf_bold}, {TMy_typeface::tf_bold}, {}};
}

// A stored colour set whose text colour equals its background shows nothing:
// it is replaced by BogStandardColours.
constexpr void MakeColoursVisible(TMyCanvasColourRec& rec) {
  if (rec[TMyCanvasColourTypes::tct_text] == rec[TMyCanvasColourTypes::tct_background])
    rec = BogStandardColours();
}

}  // namespace My_types_mini
