/*
 * Maps a visual style to the colours and colour sets the painting code draws with. Some getters
 * ignore the style and return one fixed colour. Others forward to another getter. Nine index a
 * per-style table through ByStyle, which sends any style at or past kTMSStyleCount to the table's
 * last entry. The set builders gather four getters into a TMyCanvasColourRec via ColourSet, then
 * either attach the standard type faces or swap the pairs for search highlighting. Nothing holds
 * state, so calls can come in any order.
 */
#include "painting/Tms_utils.h"

#include <array>

namespace Tms_utils {

namespace {

using My_types_mini::TMy_typeface;
using My_types_mini::TMyCanvasColourRec;
using My_types_mini::TMyCanvasColourRecAndTypeface;
using My_types_mini::TMyCanvasColourTypes;

// Short alias so the tables stay in columns; each entry equal to F takes kBtnFace, the platform's
// button-face system colour, instead of a fixed RGB value.
constexpr TColour F = kBtnFace;

// One colour per style 0 to 12, then the colour for any other value.
using TStyleColumn = std::array<TColour, Mytmsstylebase::kTMSStyleCount + 1>;

// Clamps instead of bounds-checking: a style below kTMSStyleCount picks its own entry, and any
// larger value picks the final one. With kButton, style 2 gives 0x447A63 and style 40 gives the
// last entry, F.
constexpr TColour ByStyle(const TStyleColumn& column, TTMSStyle style) {
  return column[style < Mytmsstylebase::kTMSStyleCount ? style : Mytmsstylebase::kTMSStyleCount];
}

// Each table holds 14 colours, matched to styles by position only, and the fourteenth is the
// fallback. Changing one style's look means editing the same position in every table.
constexpr TStyleColumn kBackground = {0xFDEADA, 0xCBC0FF, 0xCFF0EA, 0xFFF8F0, 0xFCEBDC,
                                      F,        0xFFF8F0, 0xFFFFFF, 0xBFBFBF, 0xFFFFFF,
                                      0xFFFFFF, 0xFFFFFF, 0xD3D3D3, 0xFDEADA};
constexpr TStyleColumn kHighlightedText = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000,
                                           0xFFFFFF, 0x000000, 0x000000, 0x000000, 0x000000,
                                           0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
constexpr TStyleColumn kHighlightBackground = {0xFADAC4, 0xCBC0FF, 0x8CC0B1, 0xFFF8F0, 0xFFF8F8,
                                               0xFADAC4, 0x7BEEFF, 0x7BEEFF, 0x7BEEFF, 0x7BEEFF,
                                               0x7BEEFF, 0xA9A9A9, 0xA9A9A9, 0xE0A57D};
constexpr TStyleColumn kGradientLight = {0xFDEADA, 0xE1E4FF, 0xE4F0F2, 0xFFFFF0, 0xFDEADA,
                                         0xFFFFFF, 0xFDEADA, 0xFFFFFF, 0xBFBFBF, 0xF6F6F6,
                                         0xF6F6F6, 0xF6F6F6, 0xC0C0C0, F};
constexpr TStyleColumn kGradientDark = {0xFADAC4, 0xB469FF, 0x8CC0B1, 0xFDF0D7, 0xFCDBC1,
                                        0xC0C0C0, 0xFADAC4, 0xEDE5E0, 0x919191, 0xDEDEDE,
                                        0xDEDEDE, 0xDEDEDE, 0x908070, F};
constexpr TStyleColumn kButton = {0xE3B28D, 0xCBC0FF, 0x447A63, 0xFFF8F0, 0xFCEBDC,
                                  F,        0xF0DAC7, 0xEDE5E0, 0x919191, 0xE5E5E5,
                                  0xF7F6F5, 0xB2B2B2, 0x363636, F};
constexpr TStyleColumn kScrollText = {0x000000, 0x000000, 0x000000, 0x000000, 0x000000,
                                      0x000000, 0x73391F, 0x000000, 0xFFFFFF, 0x000000,
                                      0x000000, 0x000000, 0x000000, 0x000000};
constexpr TStyleColumn kScrollLight = {0xFADDC6, 0xC1B6FF, 0xCFF0EA, 0xFFFFFF, 0xFFF8F0,
                                       F,        0xFFF8F0, 0xFFFFFF, 0xC0C0C0, 0xF3F3F3,
                                       0xF3F3F3, 0xF3F3F3, 0xF3F3F3, F};
constexpr TStyleColumn kScrollDark = {0xDEC4B0, 0xCBC0FF, 0x81BFAE, 0xFBEDD3, 0xED9564,
                                      0xC0C0C0, 0xF6E8DC, 0xEEEAE6, 0x4B4B4B, 0xD4D4D4,
                                      0xD4D4D4, 0xD4D4D4, 0xD4D4D4, F};

// Builds a record in the order text, selected text, background, selected background. SearchFrom
// relies on this order when it reads the record back by TMyCanvasColourTypes index.
TMyCanvasColourRec ColourSet(TColour text, TColour selected_text, TColour background,
                             TColour selected_background) {
  return {{text, selected_text, background, selected_background}};
}

// Puts tf_strikeout in the first type-face field and value-initialises the other two; both
// standard-set builders share it.
TMyCanvasColourRecAndTypeface StandardWithTypeface(const TMyCanvasColourRec& colours) {
  return {colours, {TMy_typeface::tf_strikeout}, {}, {}};
}

// Exchanges each plain colour with its selected partner and sets tf_bold in the first two
// type-face fields. For style 0, text 0x000000, selected 0xFFFFFF, background 0xFDEADA and
// selected 0xFADAC4 become text 0xFFFFFF, selected 0x000000, background 0xFADAC4 and selected
// 0xFDEADA.
TMyCanvasColourRecAndTypeface SearchFrom(const TMyCanvasColourRec& c) {
  const TMyCanvasColourRec swapped = ColourSet(
      c[TMyCanvasColourTypes::tct_selected_text], c[TMyCanvasColourTypes::tct_text],
      c[TMyCanvasColourTypes::tct_selected_background], c[TMyCanvasColourTypes::tct_background]);
  return {swapped, {TMy_typeface::tf_bold}, {TMy_typeface::tf_bold}, {}};
}

}  // namespace

// Colours that do not depend on the style.
TColour GetABaseTMSTextColour(TTMSStyle) { return 0x000000; }
// These getters ignore the style argument and return one literal, so every style sees the same
// colour.
TColour GetABaseTMSTextColour_TAGS(TTMSStyle) { return 0x808080; }
TColour GetABaseTMSTextColour_DELETED(TTMSStyle) { return 0x808080; }
TColour GetABaseTMSColour_TIMELINE_QUANTITY_FILL(TTMSStyle) { return 0x808080; }
TColour GetABaseTMSTextColour_SEARCHWORD(TTMSStyle) { return 0xFF0000; }
TColour GetABaseTMSTextColour_MAINSORT(TTMSStyle) { return 0x000080; }
TColour GetABaseTMSTextColour_VIEWTEXT_KWS(TTMSStyle) { return 0x000080; }
TColour GetABaseTMSColour_TIMELINE_YEAR_DIVIDER(TTMSStyle) { return 0x000080; }
TColour GetABaseTMSTextColour_SECONDSORT(TTMSStyle) { return 0x006400; }
TColour GetABaseTMSUNWantedBackgroundColour(TTMSStyle) { return 0x006400; }
TColour GetABaseTMSTextColour_THIRDSORT(TTMSStyle) { return 0xD30094; }
TColour GetABaseTMSTextColour_CONTEXTWORD(TTMSStyle) { return 0x8B3D48; }
TColour GetABaseTMSTextColour_MOSTFREQUENT(TTMSStyle) { return 0x0000FF; }
TColour GetABaseTMSColour_TIMELINE_QUANTITY_LINE(TTMSStyle) { return 0x0000FF; }
TColour GetABaseTMSColour_SORT_TRIANGLE(TTMSStyle) { return 0x0000FF; }
TColour GetABaseTMSBackgroundColour_VIEWTEXT_KWS(TTMSStyle) { return 0xCDFAFF; }
TColour GetABaseTMSColour_TIMELINE_HITS_LINE(TTMSStyle) { return 0x008000; }
TColour GetABaseTMSColour_TIMELINE_HITS_BLOB(TTMSStyle) { return 0x000000; }
TColour GetABaseTMSColour_TIMELINE_QUANTITY_BLOB(TTMSStyle) { return 0x000000; }
TColour GetABaseTMSColour_TIMELINE_HORIZ_DIVIDER(TTMSStyle) { return 0xC0C0C0; }
TColour GetABaseTMSColour_WONT_FIT(TTMSStyle) { return 0x800080; }
TColour GetABaseTMSUNwantedTextColour(TTMSStyle) { return 0x00D7FF; }

// Colours that forward.
TColour GetABaseTMSColour_CLOUD_WORD(TTMSStyle s) { return GetABaseTMSTextColour(s); }
// Forwarders hold no colour of their own, so changing GetABaseTMSTextColour or
// GetABaseTMSBackgroundColour changes each caller here too. Because the _VIEWTEXT pair forwards to
// the plain getters, the view-text sets currently equal the standard sets.
TColour GetABaseTMSTextColour_VIEWTEXT(TTMSStyle s) { return GetABaseTMSTextColour(s); }
TColour GetABaseTMSColour_CLOUD_SHAPE(TTMSStyle s) { return GetABaseTMSTextColour_MOSTFREQUENT(s); }
TColour GetABaseTMSColour_CLOUD_WORD_BACKGROUND(TTMSStyle s) {
  return GetABaseTMSBackgroundColour(s);
}
TColour GetABaseTMSColour_CLOUD_BACKGROUND(TTMSStyle s) { return GetABaseTMSBackgroundColour(s); }
TColour GetABaseTMSBackgroundColour_VIEWTEXT(TTMSStyle s) { return GetABaseTMSBackgroundColour(s); }
TColour GetABaseTMSBackgroundColour_TAGS(TTMSStyle s) { return GetABaseTMSBackgroundColour(s); }
TColour GetABaseTMSBackgroundColour_SEARCHWORD(TTMSStyle s) {
  return GetABaseTMSBackgroundColour(s);
}
TColour GetABaseTMSBackgroundColour_MAINSORT(TTMSStyle s) { return GetABaseTMSBackgroundColour(s); }
TColour GetABaseTMSBackgroundColour_SECONDSORT(TTMSStyle s) {
  return GetABaseTMSBackgroundColour(s);
}
TColour GetABaseTMSBackgroundColour_THIRDSORT(TTMSStyle s) {
  return GetABaseTMSBackgroundColour(s);
}
TColour GetABaseTMSBackgroundColour_CONTEXTWORD(TTMSStyle s) {
  return GetABaseTMSBackgroundColour(s);
}
TColour GetABaseTMSBackgroundColour_DELETED(TTMSStyle s) { return GetABaseTMSBackgroundColour(s); }
TColour GetABaseTMSBackgroundColour_MOSTFREQUENT(TTMSStyle s) {
  return GetABaseTMSBackgroundColour(s);
}

// Colours by style.
TColour GetABaseTMSBackgroundColour(TTMSStyle s) { return ByStyle(kBackground, s); }
// Each looks its column up with ByStyle, so an out-of-range style falls back to the table's last
// entry instead of failing.
TColour GetABaseTMSHighlightedTextColour(TTMSStyle s) { return ByStyle(kHighlightedText, s); }
TColour GetABaseTMSHighlightBackgroundColour(TTMSStyle s) {
  return ByStyle(kHighlightBackground, s);
}
TColour GetABaseTMSGradientBackgroundLightColour(TTMSStyle s) { return ByStyle(kGradientLight, s); }
TColour GetABaseTMSGradientBackgroundDarkColour(TTMSStyle s) { return ByStyle(kGradientDark, s); }
TColour GetABaseTMSButtonColour(TTMSStyle s) { return ByStyle(kButton, s); }
TColour GetABaseTMSScrollTextColour(TTMSStyle s) { return ByStyle(kScrollText, s); }
TColour GetABaseTMSScrollLightBackgroundColour(TTMSStyle s) { return ByStyle(kScrollLight, s); }
TColour GetABaseTMSScrollDarkBackgroundColour(TTMSStyle s) { return ByStyle(kScrollDark, s); }

// Colour sets.

TMyCanvasColourRec StyleStandardColours(TTMSStyle s) {
  // The text colour is the fixed literal; the other three come from the per-style tables.
  return ColourSet(GetABaseTMSTextColour(s), GetABaseTMSHighlightedTextColour(s),
                   GetABaseTMSBackgroundColour(s), GetABaseTMSHighlightBackgroundColour(s));
}

// Same layout as StyleStandardColours but through the _VIEWTEXT getters, so redirecting those two
// changes only view-text painting.
TMyCanvasColourRec StyleStandardColoursViewtext(TTMSStyle s) {
  return ColourSet(GetABaseTMSTextColour_VIEWTEXT(s), GetABaseTMSHighlightedTextColour(s),
                   GetABaseTMSBackgroundColour_VIEWTEXT(s),
                   GetABaseTMSHighlightBackgroundColour(s));
}

TMyCanvasColourRecAndTypeface StyleStandardColoursAndTypeface(TTMSStyle s) {
  return StandardWithTypeface(StyleStandardColours(s));
}

TMyCanvasColourRecAndTypeface StyleStandardColoursAndTypefaceViewtext(TTMSStyle s) {
  return StandardWithTypeface(StyleStandardColoursViewtext(s));
}

// Search sets only rearrange the standard sets, so any table change reaches the search look too.
TMyCanvasColourRecAndTypeface SearchStandardColoursAndTypeface(TTMSStyle s) {
  return SearchFrom(StyleStandardColours(s));
}

TMyCanvasColourRecAndTypeface SearchStandardColoursAndTypefaceViewText(TTMSStyle s) {
  return SearchFrom(StyleStandardColoursViewtext(s));
}

}  // namespace Tms_utils
