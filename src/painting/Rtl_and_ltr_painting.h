// Painting of text cells in either writing direction: a concordance line
// laid out round its search word at the centre of the cell, a plain cell
// with the current search words highlighted, and single lines in a chosen
// alignment.
//
// A line is cut into chunks where the bidirectional class changes (words,
// runs of spaces, punctuation, tags, numbers); each chunk is measured with
// the type faces its colours ask for. On every painted line the runs of
// chunks whose direction differs from the line's base direction are
// reordered once, so that an embedded run reads in its own order; then the
// line is painted from its left end (left-to-right) or from its right end
// (right-to-left). The canvas lays each chunk out by itself, so it shapes
// but never reorders across chunks.
//
// Colours and type faces come per character range from an extra-font list
// (positions 1-based, both ends inclusive) and otherwise from the drawer's
// defaults. A drawer owns its own search list and default extra-font list;
// lists lent to it stay the caller's. Nothing here raises except a canvas
// that refuses a font style ("error setting font style").
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "containers/Useful_classes_holders.h"
#include "platform/Canvas.h"
#include "platform/Exception.h"
#include "search/Search_engines.h"
#include "settings/My_types_mini_colours.h"
#include "settings/Wdef_display.h"
#include "settings/Wdef_extra_fonts.h"

namespace Rtl_and_ltr_painting {

using My_types_mini::TMyCanvasColourRecAndTypeface;
using My_types_mini::Ttypeface_Set;
using Platform::TBiDiMode;
using Platform::TCanvas;
using Platform::TPoint;
using Platform::TRect;
using Wdef::TExtraFontList;
using Wdef::TExtraFontRec;
using Wdef::TVTAlignment;

struct TWordChunk {
  std::u16string w;
  int32_t pixel_width = 0;
  bool odd_direction = false;  // its direction differs from the base direction
  TExtraFontRec colourAndFont{};
};

class TWordChunkHolder {
 public:
  explicit TWordChunkHolder(const TWordChunk& chunk) : data(chunk) {}
  TWordChunk data;
};

struct TWordsWhichFit {
  int32_t first_segment = 0;
  int32_t last_segment = -1;
  int32_t pixels = 0;
  bool reorder_check_needed = false;
};

enum TNextWordFitting : uint8_t {
  nw_untested,
  nw_fits_OK,
  nw_wont_fit,
  nw_done_all,
  nw_found_span,
};

struct TNextWordFitPlusLastWordnumber {
  TNextWordFitting nextword_fit = nw_untested;
  int32_t last_wordnumber_painted = -1;
};

struct TShrinkRec {
  std::u16string shrink_str;
  int32_t mid = 0;
  TRect R;
};

// The chunks of one line, owned.
class TWordChunkList {
 public:
  TWordChunkList(const TMyCanvasColourRecAndTypeface& Defaults, char16_t PaddingCharacter,
                 bool Concordancing);

  // Cuts the_lot into chunks from min(midpoint, first character above a
  // space), measuring each on aCanvas (whose font style is restored).
  // midpoint is the 1-based position of the search word's first character
  // and hit_characters its length. When concordancing the result is the
  // index of the chunk holding midpoint (the last chunk when none does and
  // midpoint is not negative); with pad_SWord the padding character goes
  // before that chunk and after the chunk where the hit ends (the position
  // just after a chunk counting as inside it). Otherwise -1; -1 and an empty
  // list when there is nothing to cut. fExtraFontList may be null.
  int32_t LoadFrom(std::u16string_view the_lot, int32_t midpoint, bool pad_SWord,
                   TBiDiMode aBaseDirection, uint32_t TheLCID, TCanvas& aCanvas,
                   const TExtraFontList* fExtraFontList, int32_t hit_characters);

  // The chunks from start_word that fit into Rect_width pixels.
  TWordsWhichFit WhichWordsFit(int32_t start_word, int32_t Rect_width, bool trim_end_spaces) const;
  TWordChunk GetAWordChunk(int32_t i) const;  // an empty chunk for a bad index
  int32_t LineWidth(const std::vector<int32_t>& wordnums) const;
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  void Exchange(int32_t i, int32_t j);
  void Clear();

  TMyCanvasColourRecAndTypeface fdefault;
  char16_t searchword_padding_character;
  bool concordancing;
  TBiDiMode BaseDirection = Platform::bdLeftToRight;
  bool has_odd_directions = false;

 private:
  const TWordChunk& At(int32_t i) const { return items_[static_cast<size_t>(i)]->data; }

  std::vector<std::unique_ptr<TWordChunkHolder>> items_;
};

// Geometry and text output.
TPoint ComputedRectDeadCentre(const TRect& R, int32_t TextHeight);
int32_t ComputedTextHeight(TCanvas& Canvas);                   // of "Yy"
int32_t ComputedTextDisplacement(TCanvas& Canvas, int32_t n);  // n widths of "n"
uint32_t GetMyTextFlags(TBiDiMode BiDiMode);
int32_t GetMyDisplayMargins(int32_t Width, bool UseMargins);
// S in R narrowed to Width, its end (or, for a path, its middle) replaced by
// an ellipsis when it does not fit.
void EllipsisOutputALine(TCanvas& DC, const std::u16string& S, const TRect& R, int32_t Width);
// With AsBlock, fills R and writes S 4 pixels in from its left edge;
// otherwise writes S at P, clipped to R, and moves P past it (leftwards for
// right-to-left, a final space written to the left of the rest).
void TransparentPutAString(bool RightToLeft, const TRect& R, TCanvas& Canvas, bool AsBlock,
                           std::u16string_view S, TPoint& P);
Platform::TSize CanvasPixelWidthAndHeight(std::u16string_view S, TCanvas& Canvas);
Platform::TSize CanvasPixelWidthAndHeight(std::u16string_view S, TCanvas& Canvas,
                                          bool AddForSpaces);

// Colours and type faces.
bool ColourOrTypeFacesDifferent(const TExtraFontRec& A, const TExtraFontRec& B);
Platform::TFontStyles TypeFaceToFontStyles(Ttypeface_Set Set);
Platform::TFontStyles LargerTypeFaceToFontStyles(Ttypeface_Set A, Ttypeface_Set B);
Ttypeface_Set LargerOfTwoTypeFaces(Ttypeface_Set A, Ttypeface_Set B);
// Raises Platform::Exception("error setting font style") when the canvas
// refuses the style.
void TryToSetFontStyle(TCanvas& Canvas, Platform::TFontStyles Styles);

// Reordering and placing.
// Reverses in place each run of more than two consecutive odd-direction
// chunks among First..Last; a run ending in a single space keeps it last.
void ReorderAnyLTRSinRTLSequences(TWordChunkList& List, int32_t First, int32_t Last);
void ShiftUpLinePixels(int32_t& X, const TWordChunk& Chunk, bool RightToLeft);

// Search-word hits in S: for each word of Items, every occurrence of its
// search text (in upper case both, unless the word is case-sensitive),
// except one preceded by a letter or digit when the word is left-bounded
// and one followed by a letter or digit when it is right-bounded. Each hit
// is MakeInt64(start, position after the hit), 1-based, in ascending order.
// Words with an empty search text are skipped.
std::unique_ptr<Useful_classes::TVTInt64List> FindBoundedSWPositionsInString(
    const Search_engines::TBaseSearchItems& Items, std::u16string_view S);

// Numbers: the same test as My_string_functions::IsANumber.
bool IsANumber(std::u16string_view S);

// Hit positions packed in 64 bits: the start in the low half, the position
// after the hit in the high half.
constexpr int64_t MakeInt64(int32_t lo, int32_t hi) {
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(hi)) << 32) |
                              static_cast<uint32_t>(lo));
}
constexpr int32_t LoInt64(int64_t x) { return static_cast<int32_t>(x & 0xFFFFFFFF); }
constexpr int32_t HiInt64(int64_t x) { return static_cast<int32_t>(x >> 32); }

// The painter of a grid's cells. Settings live in its public fields; each
// paint builds and frees its own chunk list.
class TMyTextDrawer {
 public:
  TMyTextDrawer();
  TMyTextDrawer(const TMyTextDrawer&) = delete;
  TMyTextDrawer& operator=(const TMyTextDrawer&) = delete;
  virtual ~TMyTextDrawer();

  // The search list: the drawer's own, or one lent by the caller
  // (AssignOtherSWList; null switches back to the own list). Every call
  // below works on the list in use.
  Search_engines::TSearchWordItems& Searchlist();
  int32_t AddASearch(const Wdef::TSearch_word_format_rec& Rec);
  // Parses typed search text into the list; the indices of its words.
  std::vector<int32_t> AddASearchRequest(const std::u16string& S);
  // Adds each word of List that the list in use does not hold yet.
  void AddSearches(const Search_engines::TBaseSearchItems& List);
  void AssignOtherSWList(Search_engines::TSearchWordItems* List);
  void ClearAllSearches();
  void ClearOneSearch(const Wdef::TSearch_word_format_rec& Rec);
  int32_t IndexOfASearch(const Wdef::TSearch_word_format_rec& Rec);  // by its typed text
  void SetASearch(int32_t i, const Wdef::TSearch_word_format_rec& Rec);
  int64_t GetSearchHits() const;
  bool LineContainsAnySearchWords(std::u16string_view S);

  // Colours and type faces.
  void SetMainColoursTo(const My_types_mini::TMyCanvasColourRec& ColourRec);
  void SetColoursToMonochrome();  // the standard colours as defaults
  void SetBaseTypefaces(bool Highlight, Ttypeface_Set Set);
  Ttypeface_Set GetBaseTypefaces(bool Highlight) const;
  void IncludeOrExcludeInDefaultTypeface(My_types_mini::TMy_typeface Face, bool Including);
  // Marks the row deleted (its font colour and style are then left alone)
  // and adds or removes strike-out in the default type face.
  void SetMainFontFaceDeleted(bool Value);
  // Lends a list for concordance lines (null: none); GetExtraFontList is the
  // lent list when there is one, else the drawer's own.
  void SetExtraFontList(TExtraFontList* List) { concExtraFontList = List; }
  TExtraFontList* GetExtraFontList();
  TExtraFontRec DefaultExtraFontRec() const;

  // Painting.
  // A concordance line round its search word (midpoint, 1-based, and
  // hit_characters long) at the centre of R, coloured by AConcExtraFontList
  // (may be null; used for this call only). When measuring
  // (fjust_measuring), nothing is painted and R grows to hold up to nine
  // lines on each side; text_fits_within_Rect tells whether R was enough.
  void DrawConcText(std::u16string_view all_lines, int32_t midpoint, int32_t hit_characters,
                    TCanvas& aCanvas, uint32_t anLCID, TRect& R, TExtraFontList* AConcExtraFontList,
                    bool Ahighlighted, bool APaddingSW, Wdef::TVToutput Outputting);
  // A plain cell with the search words highlighted; the height its text
  // needs (0 for empty text). The long form stores its options first.
  int32_t DrawAChunkofText(std::u16string_view aChunk, TCanvas& aCanvas, uint32_t anLCID,
                           const TRect& R);
  int32_t DrawAChunkofText(std::u16string_view aChunk, TCanvas& aCanvas, uint32_t anLCID,
                           const TRect& R, bool aTransparent_Background, bool aWord_wrapped,
                           bool aVCentred, bool aSelecionado, TVTAlignment anAlignment);
  // One line in the given alignment.
  void ParseAndPaintOneLine(std::u16string_view line, TCanvas& aCanvas, const TRect& aRect,
                            TVTAlignment anAlignment, bool Aselected, bool aVCentred,
                            uint32_t anLCID);
  // One line of List from StartWord, at line LineNumber of R.
  void PaintOneLine(int32_t StartWord, int32_t LineNumber, TNextWordFitPlusLastWordnumber& Result,
                    uint32_t Flags, TCanvas& Canvas, TWordChunkList& List, const TRect& R);
  // The chunks of WordNumbers in that order from P (their left end, or their
  // right end for a right-to-left list), moving P.X past each.
  void PaintAColouredConcLine(bool Highlighted, const std::vector<int32_t>& WordNumbers,
                              TWordChunkList& List, TPoint& P, const TRect& R, TCanvas& Canvas);
  void ConcPaintOneLineByWordNumbers(const std::vector<int32_t>& WordNumbers, TWordChunkList& List,
                                     TPoint& P, const TRect& R, TCanvas& Canvas,
                                     TNextWordFitPlusLastWordnumber& Result);

  // Supporting operations.
  void SetupHighlightOutputColours(TCanvas& Canvas, bool Highlighted, const TRect& R,
                                   Wdef::TVToutput Output);
  // Sets the canvas for the chunk; true when its background is transparent.
  bool SetColoursAndTypeForWord(TCanvas& Canvas, const TWordChunk& Chunk);
  void SetFontStyle(TCanvas& Canvas, Ttypeface_Set Set);
  TNextWordFitting NextWordFitsOK(int32_t X, int32_t i, const TRect& R,
                                  const TWordChunkList& List) const;
  TWordsWhichFit ComputedFitSpan(int32_t start_word, int32_t Rect_width, TWordChunkList& List);
  int32_t GetPlaceXNearMargin(const TRect& aRect) const;
  int32_t GetPlaceXForLineWidth(const TRect& aRect, int32_t line_pixels,
                                TVTAlignment aligned) const;
  TPoint DefaultRectPlace(const TRect& R) const;

  char16_t searchword_padding_character = u' ';
  bool fjust_measuring = false;
  int32_t line_height = 0;
  int32_t interline_spacing = 2;
  TMyCanvasColourRecAndTypeface search_colours_and_style =
      My_types_mini::StyleSearchColoursAndTypeface();
  TMyCanvasColourRecAndTypeface default_colours_and_typefaces =
      My_types_mini::BogStandardColoursAndTypeface();
  Search_engines::TSearchWordItems* otherswlist = nullptr;  // lent
  std::unique_ptr<Search_engines::TSearchWordItems> fSearchlist;
  TExtraFontList defaultExtraFontList;
  TExtraFontList* concExtraFontList = nullptr;
  TBiDiMode BaseDirection = Platform::bdLeftToRight;
  bool DeletedEntry = false;
  bool text_fits_within_Rect = true;
  bool MonoChrome = false;
  int32_t HorizontalConcDisplacement = 0;
  int32_t edge_margin = 0;
  TVTAlignment Alignamento = TVTAlignment::default_aligned;
  bool Selecionado = false;
  bool VCentred = false;
  bool Word_wrapped = false;
  bool Transparent_Background = false;
  bool using_otherSWList = false;

 private:
  bool RightToLeft() const { return BaseDirection != Platform::bdLeftToRight; }
  // Refills the own extra-font list with a run per search-word hit in text.
  void MarkSearchHits(std::u16string_view text);
  void ShrinkAndDraw(TCanvas& Canvas, const TWordChunk& Chunk, const TRect& R, int32_t y,
                     int32_t& x);
};

}  // namespace Rtl_and_ltr_painting
