/*
 * Cuts a line of text into chunks of one direction and one colour, measures them, and paints them
 * leftwards or rightwards on a canvas, either as a concordance line laid out around a search hit
 * or as a plain cell or single line, wrapped when asked. TWordChunkList::LoadFrom types each
 * character with the platform's CT_CTYPE2 and CT_CTYPE3 classes, lets Cutter choose chunk
 * boundaries, splits chunks again at search-hit edges, takes each chunk's colour run from a
 * TExtraFontList and measures it. TMyTextDrawer fits chunks to lines, reverses runs of
 * odd-direction chunks, sets each chunk's colours and faces and draws it. The entry points
 * DrawConcText, DrawAChunkofText and ParseAndPaintOneLine set the drawer fields (BaseDirection,
 * Selecionado, Alignamento, edge_margin, line_height, Transparent_Background) that the painting
 * helpers then read, so the helpers rely on being called after them.
 */
#include "painting/Rtl_and_ltr_painting.h"

#include <unicode/utf16.h>

#include <algorithm>

#include "environment/Wdef_locale.h"
#include "platform/Bidi_types.h"
#include "platform/Case_mapping.h"
#include "platform/Character_types.h"
#include "text/My_string_functions_cleaning.h"
#include "text/My_string_functions_numbers.h"
#include "text/My_string_functions_sentences.h"

namespace Rtl_and_ltr_painting {

namespace {

using My_types_mini::TMy_typeface;
using Platform::TFontStyle;
using Platform::TFontStyles;
using Ct = My_types_mini::TMyCanvasColourTypes;

constexpr char16_t kZeroWidthNonJoiner = 0x200C;
constexpr char16_t kZeroWidthJoiner = 0x200D;
// The class arrays start filled with this value; a class left at it is grouped with white space.
constexpr uint16_t kNoClass = 0xFFFF;

// Only a chunk of exactly one space counts; two spaces do not.
bool IsSingleSpace(const std::u16string& w) { return w == u" "; }

// A run of characters of one of these groups that the cutting sets apart
// stays one chunk.
enum class Group : uint8_t { kNone, kSpace, kSeparator, kNeutral };

// Classes that map to kNone (letters, digits, terminators and the like) never form a set-apart
// run; the other groups keep a run of their own kind together.
Group GroupOf(uint16_t c2) {
  switch (c2) {
    case Platform::C2_NOTAPPLICABLE:
    case Platform::C2_WHITESPACE:
    case kNoClass:
      return Group::kSpace;
    case Platform::C2_COMMONSEPARATOR:
    case Platform::C2_BLOCKSEPARATOR:
    case Platform::C2_SEGMENTSEPARATOR:
      return Group::kSeparator;
    case Platform::C2_OTHERNEUTRAL:
      return Group::kNeutral;
    default:
      return Group::kNone;
  }
}

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

TExtraFontRec DefaultRecOf(const TMyCanvasColourRecAndTypeface& defaults) {
  TExtraFontRec rec{};
  rec.basics.colour_rec = defaults.colourset;
  rec.default_typeface = defaults.default_typeface;
  rec.highlight_typeface = defaults.highlight_typeface;
  // default_ marks the chunk as taking the drawer's own colours and faces, which
  // SetColoursAndTypeForWord uses in place of the record's values.
  rec.default_ = true;
  return rec;
}

// The last run of the list covering position p; on a sorted list the walk
// stops at the first run starting after p.
const TExtraFontRec* RunCovering(const TExtraFontList& list, int32_t p) {
  const TExtraFontRec* found = nullptr;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TExtraFontRec& rec = list.Items(i)->data;
    const int32_t on = rec.basics.switch_on_at_char;
    if (list.IsSorted() && on > p) break;
    const int32_t off = rec.basics.switch_off_at_char;
    // A negative off leaves the run open-ended, and off is inclusive. A later covering run
    // replaces an earlier one: with sorted runs 1..10 and 5..7, p = 6 gives the second.
    if (on <= p && (off < 0 || p <= off)) found = &rec;
  }
  return found;
}

// The 0-based indexes where a search word's run (a concordance hit, a hit
// in a plain cell) starts or ends (just after its last character),
// ascending, each once. Other runs colour the chunks whose middle they hold.
std::vector<size_t> HitEdges(const TExtraFontList* list) {
  std::vector<size_t> edges;
  if (list == nullptr) return edges;
  for (int32_t i = 0; i < list->Count(); ++i) {
    // Only search-word runs split chunks here.
    if (list->Items(i)->data.applies_to != Wdef::TExtraFontCategory::efc_centre_word) continue;
    const Wdef::TExtraFontRecOld& run = list->Items(i)->data.basics;
    // switch_on_at_char is 1-based, so a start at 5 gives the 0-based edge 4; a start at 1 would
    // give edge 0, where no split is needed. The inclusive 1-based off already equals the 0-based
    // index after the last character: run 5..9 gives edges 4 and 9.
    if (run.switch_on_at_char > 1) edges.push_back(static_cast<size_t>(run.switch_on_at_char) - 1);
    if (run.switch_off_at_char > 0) edges.push_back(static_cast<size_t>(run.switch_off_at_char));
  }
  std::sort(edges.begin(), edges.end());
  // Sorted and unique so that close can walk them from an upper_bound without producing empty
  // chunks.
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  return edges;
}

// The cutting of a line into chunks, one character at a time.
class Cutter {
 public:
  // direction_ is 1 for right-to-left and 0 otherwise, and starts at the base direction; c2 and c3
  // are indexed by the same UTF-16 positions as text.
  Cutter(std::u16string_view text, TBiDiMode base, std::vector<uint16_t> c2,
         std::vector<uint16_t> c3)
      : text_(text),
        rtl_base_(base != Platform::bdLeftToRight),
        direction_(rtl_base_ ? 1 : 0),
        c2_(std::move(c2)),
        c3_(std::move(c3)) {}

  // Calls close(start, end, running direction) for each chunk [start, end).
  template <typename Close>
  void Cut(size_t first, Close&& close) {
    // pending_ is where the chunk not yet closed begins; characters before first belong to no
    // chunk.
    pending_ = first;
    auto close_before = [&](size_t i) {
      // The direction handed over is the running one when the chunk closes, that of its last
      // directional character, so a number that ends a right-to-left chunk makes the chunk
      // left-to-right.
      if (i > pending_) close(pending_, i, direction_);
      pending_ = i;
      // A close ends any tag, number or set-apart run; the '<' case sets in_tag_ again right after
      // its own close.
      in_tag_ = in_number_ = false;
      group_ = Group::kNone;
    };
    for (size_t i = first; i < text_.size(); ++i) {
      const char16_t ch = text_[i];
      // A zero-width joiner changes no state and not even previous_, so it stays in whatever chunk
      // holds it.
      if (ch == kZeroWidthJoiner) continue;
      const uint16_t c2 = ch == kZeroWidthNonJoiner ? Platform::C2_OTHERNEUTRAL : c2_[i];
      const Group group = GroupOf(c2);
      // A set-apart run ends at the first character of another group: in "a, b" the cut gives "a",
      // ",", " " and "b".
      if (group_ != Group::kNone && group != group_) close_before(i);
      const bool closes_tag = ch == u'>';
      Step(i, ch, c2, group, close_before);
      // Saved after Step, so the next character's Step sees whether the one before it was '>';
      // in_tag_ is cleared only after Step, so the '>' stays in the tag's chunk.
      tag_just_closed_ = closes_tag;
      if (closes_tag) in_tag_ = false;
      previous_ = c2;
    }
    close_before(text_.size());
  }

 private:
  template <typename CloseBefore>
  void Step(size_t i, char16_t ch, uint16_t c2, Group group, CloseBefore& close_before) {
    using namespace Platform;
    auto set_apart = [&] {
      close_before(i);
      group_ = group;
    };
    switch (c2) {
      case C2_LEFTTORIGHT:
        // A left-to-right character closes the chunk when it follows right-to-left text or a
        // just-closed tag.
        if (tag_just_closed_ || direction_ == 1) close_before(i);
        direction_ = 0;
        break;
      case C2_RIGHTTOLEFT:
        if (tag_just_closed_ || direction_ != 1) close_before(i);
        direction_ = 1;
        break;
      case C2_EUROPENUMBER:
      case C2_ARABICNUMBER:
        // Outside a tag a digit never closes the chunk but marks a number, so that a following ','
        // or '.' can stay inside it; either way digits run left-to-right.
        if (!in_tag_)
          in_number_ = true;
        else if (tag_just_closed_ || direction_ != 0)
          close_before(i);
        direction_ = 0;
        break;
      case C2_EUROPESEPARATOR:
      case C2_EUROPETERMINATOR:
        // A terminator or separator such as '+' or '%' right after a European separator stays with
        // it; otherwise it closes the chunk after a tag or in right-to-left text.
        if (previous_ != C2_EUROPESEPARATOR && (tag_just_closed_ || direction_ == 1))
          close_before(i);
        direction_ = 0;
        break;
      case C2_COMMONSEPARATOR:
      case C2_BLOCKSEPARATOR:
      case C2_SEGMENTSEPARATOR: {
        // "</" keeps its '/' inside the tag, and ',' or '.' followed by a digit inside a number
        // stays put, so "3,5" and "1.25" are single chunks.
        const bool closing_slash = ch == u'/' && in_tag_ && i > 0 && text_[i - 1] == u'<';
        const bool in_a_number = (ch == u',' || ch == u'.') && in_number_ && i + 1 < text_.size() &&
                                 IsAsciiDigit(text_[i + 1]);
        // Any other separator starts a separator run, unless the character before it was already a
        // separator, in which case the run simply goes on.
        if (!closing_slash && !in_a_number && GroupOf(previous_) != Group::kSeparator) set_apart();
        break;
      }
      case C2_OTHERNEUTRAL:
        if (ch == u'<') {
          // A tag starts a chunk of its own, so that it takes its own colour.
          if (!in_tag_) close_before(i);
          in_tag_ = true;
        } else if (ch != u'>' && !in_tag_ && previous_ != C2_OTHERNEUTRAL &&
                   (in_number_ || direction_ != (rtl_base_ ? 1 : 0) || (rtl_base_ && c3_[i] > 7))) {
          set_apart();
        }
        break;
      default:  // not applicable, white space, no class
        // White space, characters of no class and not-applicable ones start a space run unless the
        // previous character was already in one.
        if (GroupOf(previous_) != Group::kSpace) set_apart();
        break;
    }
  }

  std::u16string_view text_;
  bool rtl_base_;
  int direction_;
  std::vector<uint16_t> c2_;
  std::vector<uint16_t> c3_;
  size_t pending_ = 0;
  // A value no case matches and GroupOf maps to kNone, so the first character is judged as if it
  // followed a plain letter.
  uint16_t previous_ = kNoClass - 1;  // no character yet
  bool in_tag_ = false;
  bool tag_just_closed_ = false;
  bool in_number_ = false;
  Group group_ = Group::kNone;  // the group of a chunk set apart
};

}  // namespace

// TWordChunkList

TWordChunkList::TWordChunkList(const TMyCanvasColourRecAndTypeface& Defaults,
                               char16_t PaddingCharacter, bool Concordancing)
    : fdefault(Defaults),
      searchword_padding_character(PaddingCharacter),
      concordancing(Concordancing) {}

void TWordChunkList::Clear() {
  items_.clear();
  has_odd_directions = false;
}

// Out-of-range indexes are ignored; the holders are swapped, not the chunks' contents.
void TWordChunkList::Exchange(int32_t i, int32_t j) {
  if (i >= 0 && j >= 0 && i < Count() && j < Count())
    items_[static_cast<size_t>(i)].swap(items_[static_cast<size_t>(j)]);
}

TWordChunk TWordChunkList::GetAWordChunk(int32_t i) const {
  return i >= 0 && i < Count() ? At(i) : TWordChunk{};
}

// Chunk numbers out of range add nothing.
int32_t TWordChunkList::LineWidth(const std::vector<int32_t>& wordnums) const {
  int32_t width = 0;
  for (int32_t i : wordnums)
    if (i >= 0 && i < Count()) width += At(i).pixel_width;
  return width;
}

int32_t TWordChunkList::LoadFrom(std::u16string_view the_lot, int32_t midpoint, bool pad_SWord,
                                 TBiDiMode aBaseDirection, uint32_t TheLCID, TCanvas& aCanvas,
                                 const TExtraFontList* fExtraFontList, int32_t hit_characters) {
  Clear();
  BaseDirection = aBaseDirection;
  const int32_t first = std::min(midpoint, My_string_functions::FirstCharPosAboveSpace(the_lot));
  // first is taken as 1-based (cutting starts at first - 1) and never lies past midpoint; leading
  // characters before it are dropped. At 0 or below, the list stays empty and -1 is returned.
  if (first <= 0) return -1;

  const size_t n = the_lot.size();
  // A failed typing leaves every class unknown: the characters then go as
  // spaces do.
  std::vector<uint16_t> c2(n, kNoClass), c3(n, 0);
  const int32_t count = static_cast<int32_t>(n);
  using namespace My_string_functions;
  GetStringTypeExNT2000(true, TheLCID, CT_CTYPE2, the_lot.data(), count, c2.data());
  if (aBaseDirection != Platform::bdLeftToRight)
    GetStringTypeExNT2000(true, TheLCID, CT_CTYPE3, the_lot.data(), count, c3.data());

  const int base = aBaseDirection == Platform::bdLeftToRight ? 0 : 1;
  // A hit starting at midpoint 12 with 5 characters gives hit_end 17.
  const int32_t hit_end = midpoint + hit_characters;  // the position just after the hit
  const TFontStyles canvas_style = aCanvas.FontStyle();
  int32_t result = -1;
  bool end_padded = false;
  auto add = [&](size_t start, size_t end, int direction) {
    const int32_t on = static_cast<int32_t>(start) + 1;
    // on and off are the chunk's first and last characters, 1-based: start 4 and end 9 give 5..9,
    // the same numbering as the runs.
    const int32_t off = static_cast<int32_t>(end);
    TWordChunk chunk;
    chunk.w = std::u16string(the_lot.substr(start, end - start));
    const bool single_space = IsSingleSpace(chunk.w);
    // Only the first chunk holding midpoint is the centre; result < 0 rules out any later one.
    const bool is_centre = concordancing && result < 0 && on <= midpoint && midpoint <= off;
    if (concordancing && pad_SWord) {
      if (is_centre) chunk.w.insert(chunk.w.begin(), searchword_padding_character);
      // After the chunk where the hit ends, the position just after a chunk
      // counting as inside it; one chunk only.
      if (!end_padded && (is_centre || result >= 0) && on <= hit_end && hit_end <= off + 1) {
        chunk.w += searchword_padding_character;
        end_padded = true;
      }
    }
    // The index the chunk is about to take.
    if (is_centre) result = Count();
    chunk.odd_direction = direction != base;
    if (chunk.odd_direction) has_odd_directions = true;
    chunk.colourAndFont = DefaultRecOf(fdefault);
    if (!single_space && fExtraFontList != nullptr) {
      // The middle character itself: the chunk's own, even for one character.
      const int32_t middle = on + (static_cast<int32_t>(end - start) - 1) / 2;
      if (const TExtraFontRec* run = RunCovering(*fExtraFontList, middle))
        chunk.colourAndFont = *run;
    }
    // Measure with every face the chunk may be painted in, so that neither
    // its plain nor its highlighted form overruns its neighbour.
    const TFontStyles styles = LargerTypeFaceToFontStyles(chunk.colourAndFont.default_typeface,
                                                          chunk.colourAndFont.highlight_typeface);
    // The style is changed only when it differs, and the canvas's own style is put back once
    // cutting ends.
    if (!(styles == aCanvas.FontStyle())) TryToSetFontStyle(aCanvas, styles);
    chunk.pixel_width = aCanvas.TextWidth(chunk.w);
    items_.push_back(std::make_unique<TWordChunkHolder>(chunk));
  };
  // A hit's colour and style end on its own last character: punctuation
  // glued to it ("light;") is a chunk of its own.
  const std::vector<size_t> hit_edges = HitEdges(fExtraFontList);
  auto close = [&](size_t start, size_t end, int direction) {
    // upper_bound skips an edge equal to start, and the test against end skips an edge at the end,
    // so no piece is empty.
    auto edge = std::upper_bound(hit_edges.begin(), hit_edges.end(), start);
    for (; edge != hit_edges.end() && *edge < end; ++edge) {
      // An edge between the two halves of a surrogate pair is not cut; *edge >= 1 here because it
      // lies after start.
      if (U16_IS_LEAD(the_lot[*edge - 1]) && U16_IS_TRAIL(the_lot[*edge])) continue;
      add(start, *edge, direction);
      start = *edge;
    }
    add(start, end, direction);
  };
  Cutter(the_lot, aBaseDirection, std::move(c2), std::move(c3))
      .Cut(static_cast<size_t>(first - 1), close);
  if (!(canvas_style == aCanvas.FontStyle())) TryToSetFontStyle(aCanvas, canvas_style);

  // Non-concordance lists always return -1, whatever was found.
  if (!concordancing) return -1;
  // When midpoint falls in no chunk, the last chunk is taken as the centre; an empty list gives
  // -1.
  if (result < 0 && midpoint >= 0) result = Count() - 1;
  return result;
}

TWordsWhichFit TWordChunkList::WhichWordsFit(int32_t start_word, int32_t Rect_width,
                                             bool trim_end_spaces) const {
  TWordsWhichFit fit;
  fit.first_segment = start_word;
  // last_segment below start_word means that nothing fits.
  fit.last_segment = start_word - 1;
  for (int32_t i = std::max(start_word, 0); i < Count(); ++i) {
    const TWordChunk& chunk = At(i);
    // Set for every odd chunk reached, the overflowing one included.
    if (chunk.odd_direction) fit.reorder_check_needed = true;
    // A leading single space is not counted and does not become last_segment.
    if (trim_end_spaces && i == start_word && IsSingleSpace(chunk.w)) continue;
    if (fit.pixels + chunk.pixel_width > Rect_width) {
      // A trailing single space stays in the span but drops out of its pixels: widths 40, 5 (a
      // space) and 60 in 100 give last_segment at the space and 40 pixels.
      if (trim_end_spaces && fit.last_segment >= start_word &&
          IsSingleSpace(At(fit.last_segment).w))
        fit.pixels -= At(fit.last_segment).pixel_width;
      break;
    }
    fit.pixels += chunk.pixel_width;
    fit.last_segment = i;
  }
  return fit;
}

// Geometry and text output.

TPoint ComputedRectDeadCentre(const TRect& R, int32_t TextHeight) {
  const int32_t height = R.Height();
  return TPoint{R.Left + R.Width() / 2,
                height < 2 * TextHeight ? R.Top : R.Top + (height - TextHeight) / 2};
}

// "Yy" spans both ascenders and descenders.
int32_t ComputedTextHeight(TCanvas& Canvas) { return Canvas.TextHeight(u"Yy"); }

int32_t ComputedTextDisplacement(TCanvas& Canvas, int32_t n) {
  // n widths of "n"; a negative n moves leftwards.
  return n == 0 ? 0 : n * Canvas.TextWidth(u"n");
}

uint32_t GetMyTextFlags(TBiDiMode BiDiMode) {
  // Right-to-left reading is asked for only with bdRightToLeft exactly.
  return BiDiMode == Platform::bdRightToLeft ? Platform::ETO_CLIPPED | Platform::ETO_RTLREADING
                                             : Platform::ETO_CLIPPED;
}

int32_t GetMyDisplayMargins(int32_t Width, bool UseMargins) { return UseMargins ? Width : 0; }

void EllipsisOutputALine(TCanvas& DC, const std::u16string& S, const TRect& R, int32_t Width) {
  const bool path =
      S.find(u":\\") != S.npos || S.find(u"\\\\") != S.npos || (!S.empty() && S.front() == u'/');
  TRect narrowed = R;
  narrowed.Right = R.Left + Width;
  std::u16string shown = S;
  // DT_MODIFYSTRING writes into the copy, so S is unchanged.
  DC.DrawText(
      shown, narrowed,
      Platform::DT_MODIFYSTRING | (path ? Platform::DT_PATH_ELLIPSIS : Platform::DT_END_ELLIPSIS));
}

void TransparentPutAString(bool RightToLeft, const TRect& R, TCanvas& Canvas, bool AsBlock,
                           std::u16string_view S, TPoint& P) {
  // The block fill uses the brush as it stands, before the brush is cleared for transparent text.
  if (AsBlock) Canvas.FillRect(R);
  Canvas.SetBrushStyle(Platform::TBrushStyle::bsClear);
  // The alignment is saved and restored at the end, so the caller's setting survives.
  const uint32_t align = Canvas.SetTextAlign(Platform::TA_LEFT);
  if (AsBlock) {
    // A block is drawn 4 pixels in from the left, and P does not move.
    Canvas.TextRect(R, R.Left + 4, R.Top, S);
  } else if (!RightToLeft) {
    Canvas.TextRect(R, P.X, P.Y, S);
    P.X += Canvas.TextWidth(S);
  } else {
    // Right-to-left, P marks the right end: each piece moves P left by its width and is drawn
    // there.
    auto put_leftwards = [&](std::u16string_view piece) {
      P.X -= Canvas.TextWidth(piece);
      Canvas.TextRect(R, P.X, P.Y, piece);
    };
    // A trailing space is put to the left of the rest, so "abc " ends at P with the space on its
    // far side.
    if (S.size() > 1 && S.back() == u' ') {
      put_leftwards(S.substr(0, S.size() - 1));
      put_leftwards(u" ");
    } else {
      put_leftwards(S);
    }
  }
  Canvas.SetTextAlign(align);
}

Platform::TSize CanvasPixelWidthAndHeight(std::u16string_view S, TCanvas& Canvas) {
  return Canvas.TextExtent(S);
}

Platform::TSize CanvasPixelWidthAndHeight(std::u16string_view S, TCanvas& Canvas,
                                          bool AddForSpaces) {
  Platform::TSize size = Canvas.TextExtent(S);
  // One pixel more for each space.
  if (AddForSpaces) size.cx += static_cast<int32_t>(std::count(S.begin(), S.end(), u' '));
  return size;
}

// Colours and type faces.

bool ColourOrTypeFacesDifferent(const TExtraFontRec& A, const TExtraFontRec& B) {
  // Where a run starts or ends, and what it applies to, do not count.
  return !(A.basics.colour_rec == B.basics.colour_rec) ||
         !(A.default_typeface == B.default_typeface) ||
         !(A.highlight_typeface == B.highlight_typeface);
}

TFontStyles TypeFaceToFontStyles(Ttypeface_Set Set) {
  TFontStyles styles;
  styles.Set(TFontStyle::fsBold, Set.Contains(TMy_typeface::tf_bold));
  styles.Set(TFontStyle::fsItalic, Set.Contains(TMy_typeface::tf_italics));
  styles.Set(TFontStyle::fsUnderline, Set.Contains(TMy_typeface::tf_underline));
  styles.Set(TFontStyle::fsStrikeOut, Set.Contains(TMy_typeface::tf_strikeout));
  return styles;
}

TFontStyles LargerTypeFaceToFontStyles(Ttypeface_Set A, Ttypeface_Set B) {
  return TypeFaceToFontStyles(A | B);
}

// The first set unless empty, else the second; not a union.
Ttypeface_Set LargerOfTwoTypeFaces(Ttypeface_Set A, Ttypeface_Set B) { return A.Empty() ? B : A; }

void TryToSetFontStyle(TCanvas& Canvas, TFontStyles Styles) {
  try {
    Canvas.SetFontStyle(Styles);
  } catch (...) {
    // Any exception becomes one Platform::Exception with a fixed message.
    throw Platform::Exception("error setting font style");
  }
}

// Reordering and placing.

void ReorderAnyLTRSinRTLSequences(TWordChunkList& List, int32_t First, int32_t Last) {
  First = std::max(First, 0);
  Last = std::min(Last, List.Count() - 1);
  auto odd = [&](int32_t i) { return List.GetAWordChunk(i).odd_direction; };
  for (int32_t i = First; i <= Last;) {
    if (!odd(i)) {
      ++i;
      continue;
    }
    int32_t end = i;
    while (end < Last && odd(end + 1)) ++end;
    // Only runs of three or more odd-direction chunks are reversed in place, and a trailing single
    // space stays last: odd chunks 3..7 with 7 a space swap 3 with 6 and 4 with 5.
    if (end - i + 1 > 2) {
      int32_t last = IsSingleSpace(List.GetAWordChunk(end).w) ? end - 1 : end;
      for (int32_t a = i, b = last; a < b; ++a, --b) List.Exchange(a, b);
    }
    i = end + 1;
  }
}

void ShiftUpLinePixels(int32_t& X, const TWordChunk& Chunk, bool RightToLeft) {
  X += RightToLeft ? -Chunk.pixel_width : Chunk.pixel_width;
}

bool IsANumber(std::u16string_view S) { return My_string_functions::IsANumber(S); }

std::unique_ptr<Useful_classes::TVTInt64List> FindBoundedSWPositionsInString(
    const Search_engines::TBaseSearchItems& Items, std::u16string_view S) {
  auto hits = std::make_unique<Useful_classes::TVTInt64List>();
  const std::u16string upper_text = Platform::ToUpper(S);
  auto letter_or_digit = [](std::u16string_view text, size_t i) {
    return (Platform::CharTypeAt(text, i) & (Platform::C1_ALPHA | Platform::C1_DIGIT)) != 0;
  };
  for (int32_t n = 0; n < Items.Count(); ++n) {
    const Wdef::TSearch_word_format_rec word = Items.GetSWR(n);
    // An empty search text would match everywhere and is skipped.
    if (word.search_text.empty()) continue;
    const bool exact = word.flags.Contains(My_types::myCaseIsSensitive);
    const std::u16string_view text = exact ? S : std::u16string_view(upper_text);
    const std::u16string sought = exact ? word.search_text : Platform::ToUpper(word.search_text);
    for (size_t at = text.find(sought); at != text.npos;) {
      const size_t after = at + sought.size();
      // A left-bounded hit after a letter or digit is passed over, and the search resumes one unit
      // on so that overlapping hits can still be found.
      if (word.flags.Contains(My_types::myLeftBounded) && at > 0 && letter_or_digit(text, at - 1)) {
        at = text.find(sought, at + 1);
        continue;
      }
      if (!(word.flags.Contains(My_types::myRightBounded) && after < text.size() &&
            letter_or_digit(text, after)))
        hits->AddOne(MakeInt64(static_cast<int32_t>(at) + 1, static_cast<int32_t>(after) + 1));
      at = text.find(sought, after);
    }
  }
  // Hits from all words, put in position order.
  if (hits->Count() > 1) hits->SortAscendingDefault();
  return hits;
}

// TMyTextDrawer: the search list.

TMyTextDrawer::TMyTextDrawer() : fSearchlist(std::make_unique<Search_engines::TSearchWordItems>()) {
  fSearchlist->ColunaPraProcura = 1;
}

TMyTextDrawer::~TMyTextDrawer() = default;

Search_engines::TSearchWordItems& TMyTextDrawer::Searchlist() {
  // The other list serves only while assigned and not null; otherwise the drawer's own list does.
  return using_otherSWList && otherswlist != nullptr ? *otherswlist : *fSearchlist;
}

int32_t TMyTextDrawer::AddASearch(const Wdef::TSearch_word_format_rec& Rec) {
  return Searchlist().AddOneSW(Rec);
}

std::vector<int32_t> TMyTextDrawer::AddASearchRequest(const std::u16string& S) {
  return Searchlist().AddedSearchWords(S);
}

void TMyTextDrawer::AddSearches(const Search_engines::TBaseSearchItems& List) {
  for (int32_t i = 0; i < List.Count(); ++i) Searchlist().EnsureContains(List.GetSWR(i));
}

void TMyTextDrawer::AssignOtherSWList(Search_engines::TSearchWordItems* List) {
  // Only the pointer is kept, so the list must outlive its assignment; nullptr goes back to the
  // drawer's own list.
  otherswlist = List;
  using_otherSWList = List != nullptr;
}

void TMyTextDrawer::ClearAllSearches() { Searchlist().Clear(); }

void TMyTextDrawer::ClearOneSearch(const Wdef::TSearch_word_format_rec& Rec) {
  Searchlist().ClearOne(IndexOfASearch(Rec));
}

int32_t TMyTextDrawer::IndexOfASearch(const Wdef::TSearch_word_format_rec& Rec) {
  return Searchlist().TypeInIndexOf(Rec.typed_in_text);
}

void TMyTextDrawer::SetASearch(int32_t i, const Wdef::TSearch_word_format_rec& Rec) {
  Searchlist().PutSWR(i, Rec);
}

int64_t TMyTextDrawer::GetSearchHits() const {
  // The same choice as Searchlist(), written out because this method is const.
  return (using_otherSWList && otherswlist != nullptr ? *otherswlist : *fSearchlist).TotalHits();
}

bool TMyTextDrawer::LineContainsAnySearchWords(std::u16string_view S) {
  return FindBoundedSWPositionsInString(Searchlist(), S)->Count() > 0;
}

// TMyTextDrawer: colours and type faces.

void TMyTextDrawer::SetMainColoursTo(const My_types_mini::TMyCanvasColourRec& ColourRec) {
  default_colours_and_typefaces.colourset = ColourRec;
}

void TMyTextDrawer::SetColoursToMonochrome() {
  default_colours_and_typefaces.colourset = My_types_mini::BogStandardColours();
}

void TMyTextDrawer::SetBaseTypefaces(bool Highlight, Ttypeface_Set Set) {
  (Highlight ? default_colours_and_typefaces.highlight_typeface
             : default_colours_and_typefaces.default_typeface) = Set;
}

Ttypeface_Set TMyTextDrawer::GetBaseTypefaces(bool Highlight) const {
  return Highlight ? default_colours_and_typefaces.highlight_typeface
                   : default_colours_and_typefaces.default_typeface;
}

void TMyTextDrawer::IncludeOrExcludeInDefaultTypeface(TMy_typeface Face, bool Including) {
  default_colours_and_typefaces.default_typeface.Set(Face, Including);
}

void TMyTextDrawer::SetMainFontFaceDeleted(bool Value) {
  DeletedEntry = Value;
  // DeletedEntry also makes SetupHighlightOutputColours return at once and
  // SetColoursAndTypeForWord leave the font colour and style alone.
  IncludeOrExcludeInDefaultTypeface(TMy_typeface::tf_strikeout, Value);
}

TExtraFontList* TMyTextDrawer::GetExtraFontList() {
  // The concordance list when one is set, else the drawer's own.
  return concExtraFontList != nullptr ? concExtraFontList : &defaultExtraFontList;
}

TExtraFontRec TMyTextDrawer::DefaultExtraFontRec() const {
  return DefaultRecOf(default_colours_and_typefaces);
}

void TMyTextDrawer::SetupHighlightOutputColours(TCanvas& /*Canvas*/, bool Highlighted,
                                                const TRect& /*R*/, Wdef::TVToutput Output) {
  if (DeletedEntry) return;
  const bool printing =
      Output == Wdef::TVToutput::pra_printer || Output == Wdef::TVToutput::pra_print_preview;
  // Monochrome survives only for printing and preview; on screen it is turned off and stays off
  // until set again.
  MonoChrome = MonoChrome && printing;
  // Highlighting is never shown when printing.
  Selecionado = Highlighted && !printing;
}

void TMyTextDrawer::SetFontStyle(TCanvas& Canvas, Ttypeface_Set Set) {
  TryToSetFontStyle(Canvas, TypeFaceToFontStyles(Set));
}

bool TMyTextDrawer::SetColoursAndTypeForWord(TCanvas& Canvas, const TWordChunk& Chunk) {
  const TExtraFontRec& rec = Chunk.colourAndFont;
  const bool own = !rec.default_;
  My_types_mini::TMyCanvasColourRec colours =
      own ? rec.basics.colour_rec : default_colours_and_typefaces.colourset;
  const Ttypeface_Set plain =
      own ? rec.default_typeface : default_colours_and_typefaces.default_typeface;
  const Ttypeface_Set highlight =
      own ? rec.highlight_typeface : default_colours_and_typefaces.highlight_typeface;
  // A chunk with colours of its own always shows its background.
  const bool transparent = !own && Transparent_Background;
  // Monochrome overrides a chunk's own colours too.
  if (MonoChrome) colours = My_types_mini::BogStandardColours();
  Canvas.SetBrushColor(colours[Selecionado ? Ct::tct_selected_background : Ct::tct_background]);
  Canvas.SetBkMode(transparent ? Platform::TRANSPARENT : Platform::OPAQUE);
  if (!DeletedEntry) {
    Canvas.SetFontColor(colours[Selecionado ? Ct::tct_selected_text : Ct::tct_text]);
    SetFontStyle(Canvas, Selecionado ? highlight : plain);
  }
  // Callers put the background mode back to transparent after drawing when this is true.
  return transparent;
}

// Placing.

TNextWordFitting TMyTextDrawer::NextWordFitsOK(int32_t X, int32_t i, const TRect& R,
                                               const TWordChunkList& List) const {
  if (i < 0 || i >= List.Count()) return nw_done_all;
  const int32_t width = List.GetAWordChunk(i).pixel_width;
  // Right-to-left lines grow leftwards from X. Left-to-right with Right 200, a margin of 5, X 150
  // and width 50: 200 > 195, so it won't fit.
  if (List.BaseDirection != Platform::bdLeftToRight)
    return X - width < R.Left + edge_margin ? nw_wont_fit : nw_fits_OK;
  return X + width > R.Right - edge_margin ? nw_wont_fit : nw_fits_OK;
}

TWordsWhichFit TMyTextDrawer::ComputedFitSpan(int32_t start_word, int32_t Rect_width,
                                              TWordChunkList& List) {
  if (!List.has_odd_directions && Alignamento == TVTAlignment::default_aligned)
    return TWordsWhichFit{start_word, INT_MAX, INT_MAX, false};
  const TWordsWhichFit span =
      List.WhichWordsFit(start_word, Rect_width, Alignamento != TVTAlignment::default_aligned);
  if (span.reorder_check_needed)
    ReorderAnyLTRSinRTLSequences(List, span.first_segment, span.last_segment);
  return span;
}

int32_t TMyTextDrawer::GetPlaceXNearMargin(const TRect& aRect) const {
  return RightToLeft() ? aRect.Right - edge_margin : aRect.Left + edge_margin;
}

int32_t TMyTextDrawer::GetPlaceXForLineWidth(const TRect& aRect, int32_t line_pixels,
                                             TVTAlignment aligned) const {
  // Half the spare room: a width of 300 with a line of 200 gives 50.
  const int32_t c = (aRect.Right - aRect.Left - line_pixels) / 2;
  if (!RightToLeft()) {
    if (aligned == TVTAlignment::centre_aligned) return aRect.Left + c;
    if (aligned == TVTAlignment::right_aligned) return aRect.Right - edge_margin - line_pixels;
    return aRect.Left + edge_margin;
  }
  // Right-to-left, x is the line's right end: centred at Right - c; default_aligned puts the line
  // against the left margin, and any other alignment against the right one.
  if (aligned == TVTAlignment::centre_aligned) return aRect.Right - c;
  if (aligned == TVTAlignment::default_aligned) return aRect.Left + edge_margin + line_pixels;
  return aRect.Right - edge_margin;
}

TPoint TMyTextDrawer::DefaultRectPlace(const TRect& R) const {
  // Right-to-left text starts at the right edge.
  return TPoint{RightToLeft() ? R.Right : R.Left, R.Top};
}

// Concordance lines.

void TMyTextDrawer::ConcPaintOneLineByWordNumbers(const std::vector<int32_t>& WordNumbers,
                                                  TWordChunkList& List, TPoint& P, const TRect& R,
                                                  TCanvas& Canvas,
                                                  TNextWordFitPlusLastWordnumber& Result) {
  const bool rtl = List.BaseDirection != Platform::bdLeftToRight;
  // With TA_RIGHT, X is each chunk's right end.
  Canvas.SetTextAlign(rtl ? Platform::TA_RIGHT : Platform::TA_LEFT);
  const uint32_t flags = GetMyTextFlags(List.BaseDirection);
  for (int32_t i : WordNumbers) {
    if (i < 0 || i >= List.Count()) continue;
    const TWordChunk chunk = List.GetAWordChunk(i);
    const bool transparent = SetColoursAndTypeForWord(Canvas, chunk);
    Canvas.ExtTextOut(P.X, P.Y, flags, &R, chunk.w);
    if (transparent) Canvas.SetBkMode(Platform::TRANSPARENT);
    ShiftUpLinePixels(P.X, chunk, rtl);
    Result.last_wordnumber_painted = i;
    // Recorded only: every chunk number given is painted, whether or not the next one fits.
    Result.nextword_fit = NextWordFitsOK(P.X, i + 1, R, List);
  }
}

void TMyTextDrawer::PaintAColouredConcLine(bool Highlighted,
                                           const std::vector<int32_t>& WordNumbers,
                                           TWordChunkList& List, TPoint& P, const TRect& R,
                                           TCanvas& Canvas) {
  Selecionado = Highlighted;
  // Sets both fields for the later painting too; DrawConcText saves and restores
  // Transparent_Background around it.
  Transparent_Background = true;
  TNextWordFitPlusLastWordnumber result;
  ConcPaintOneLineByWordNumbers(WordNumbers, List, P, R, Canvas, result);
}

namespace {

// The chunk numbers of each line of one side of a concordance line, in the
// order they were laid out.
using SideLines = std::vector<std::vector<int32_t>>;

// The before side is laid out with descending chunk numbers; sorting gives back the order the
// chunks are read in.
std::vector<int32_t> InReadingOrder(std::vector<int32_t> line) {
  std::sort(line.begin(), line.end());
  return line;
}

}  // namespace

void TMyTextDrawer::DrawConcText(std::u16string_view all_lines, int32_t midpoint,
                                 int32_t hit_characters, TCanvas& aCanvas, uint32_t anLCID,
                                 TRect& R, TExtraFontList* AConcExtraFontList, bool Ahighlighted,
                                 bool APaddingSW, Wdef::TVToutput Outputting) {
  if (all_lines.empty()) return;
  BaseDirection = Wdef::BiDiModeFromLCID(anLCID);
  const bool rtl = RightToLeft();
  // Cleared by the layout below when a line falls outside R.
  text_fits_within_Rect = true;
  // When only measuring, the highlight and monochrome state is left as it was.
  if (!fjust_measuring) SetupHighlightOutputColours(aCanvas, Ahighlighted, R, Outputting);

  const int32_t h = ComputedTextHeight(aCanvas);
  edge_margin = aCanvas.TextWidth(u" ");
  TWordChunkList list(default_colours_and_typefaces, searchword_padding_character, true);
  TPoint centre = ComputedRectDeadCentre(R, h);
  centre.X += ComputedTextDisplacement(aCanvas, HorizontalConcDisplacement);
  // The caller's list serves this line only; the drawer keeps no pointer to
  // it, so a list lent for one call cannot outlive it inside the drawer.
  const int32_t c = list.LoadFrom(all_lines, midpoint, APaddingSW, BaseDirection, anLCID, aCanvas,
                                  AConcExtraFontList, hit_characters);
  // No chunk from which to start, for example in a line of spaces: nothing is drawn.
  if (c < 0) return;
  aCanvas.SetTextAlign(Platform::TA_LEFT);

  // Lay out each side in lines: the text from the search word on reads away
  // from the centre (rightwards, or leftwards for right-to-left text), the
  // text before it towards the centre, on lines above.
  const int32_t step = h + interline_spacing;
  const int32_t full_width = R.Width() - 2 * edge_margin;
  const int32_t room_right = R.Right - edge_margin - centre.X;
  const int32_t room_left = centre.X - (R.Left + edge_margin);
  // Caps how far R may grow when measuring.
  constexpr int32_t kMostLines = 9;
  // order is +1 for the text after the hit and -1 for the text before it. The first line has
  // first_room (from the centre to the margin), later lines the full width. A line breaks only
  // when not empty, so a chunk wider than the room still gets a line of its own.
  auto lay_out = [&](int32_t first, int32_t last, int32_t order, int32_t first_room, bool below) {
    SideLines lines(1);
    int32_t used = 0, room = first_room;
    for (int32_t i = first; order > 0 ? i <= last : i >= last; i += order) {
      const TWordChunk& chunk = list.GetAWordChunk(i);
      if (!lines.back().empty() && used + chunk.pixel_width > room) {
        const int32_t k = static_cast<int32_t>(lines.size());
        const int32_t top = below ? centre.Y + k * step : centre.Y - k * step;
        // When painting, lines beyond R are dropped. When measuring, R is enlarged to take the
        // line, until the ninth line stops the layout.
        if (below ? top + h > R.Bottom : top < R.Top) {
          text_fits_within_Rect = false;
          if (!fjust_measuring || k >= kMostLines) break;
          (below ? R.Bottom : R.Top) = below ? top + h : top;
        }
        lines.emplace_back();
        used = 0;
        room = full_width;
        // The wrapped line starts with the next chunk, not the space.
        if (chunk.w == u" ") continue;  // a wrap swallows the space it falls on
      }
      lines.back().push_back(i);
      used += chunk.pixel_width;
    }
    // An empty last line can come only from a space at a wrap.
    if (lines.back().empty()) lines.pop_back();
    return lines;
  };
  const SideLines after = lay_out(c, list.Count() - 1, 1, rtl ? room_left : room_right, true);
  // With c at 0, nothing comes before the hit and this side has no lines.
  const SideLines before = lay_out(c - 1, 0, -1, rtl ? room_right : room_left, false);
  // Measuring ends here, with R enlarged as needed and text_fits_within_Rect set.
  if (fjust_measuring) return;

  const bool saved_transparency = Transparent_Background;
  auto paint_lines = [&](const SideLines& lines, bool below) {
    for (size_t k = 0; k < lines.size(); ++k) {
      const std::vector<int32_t> words = InReadingOrder(lines[k]);
      // No line is empty, so front and back are valid chunk numbers.
      if (list.has_odd_directions) ReorderAnyLTRSinRTLSequences(list, words.front(), words.back());
      const int32_t width = list.LineWidth(words);
      if (k == 0) {
        // The search word starts at the centre; the text before it ends there.
        TPoint p = centre;
        // The text before the hit ends at the centre: in left-to-right text it starts width pixels
        // to the left, while right-to-left it is painted leftwards from width pixels to the right.
        if (!below) p.X = rtl ? centre.X + width : centre.X - width;
        PaintAColouredConcLine(Selecionado, words, list, p, R, aCanvas);
        continue;
      }
      const bool last = k + 1 == lines.size();
      TVTAlignment aligned = TVTAlignment::centre_aligned;
      if (last)
        aligned = (rtl == below) ? TVTAlignment::right_aligned : TVTAlignment::default_aligned;
      const int32_t offset = static_cast<int32_t>(k) * step;
      TPoint p{GetPlaceXForLineWidth(R, width, aligned),
               below ? centre.Y + offset : centre.Y - offset};
      TNextWordFitPlusLastWordnumber result;
      ConcPaintOneLineByWordNumbers(words, list, p, R, aCanvas, result);
    }
  };
  paint_lines(after, true);
  paint_lines(before, false);
  Transparent_Background = saved_transparency;
  aCanvas.SetTextAlign(Platform::TA_LEFT);
}

// Plain cells and single lines.

void TMyTextDrawer::MarkSearchHits(std::u16string_view text) {
  // Cleared even when there are no searches, so hits from an earlier text do not carry over.
  defaultExtraFontList.Clear();
  if (Searchlist().Count() == 0) return;
  const auto hits = FindBoundedSWPositionsInString(Searchlist(), text);
  for (int32_t i = 0; i < hits->Count(); ++i) {
    const int64_t hit = hits->GetAValue(i);
    TExtraFontRec rec{};
    rec.basics.switch_on_at_char = LoInt64(hit);
    // (5, 8) becomes the run 5..7.
    rec.basics.switch_off_at_char = HiInt64(hit) - 1;  // runs end on their last character
    rec.basics.colour_rec = search_colours_and_style.colourset;
    rec.default_typeface = search_colours_and_style.default_typeface;
    rec.highlight_typeface = search_colours_and_style.highlight_typeface;
    // Marked as search-word runs so that HitEdges splits chunks at them.
    rec.applies_to = Wdef::TExtraFontCategory::efc_centre_word;
    defaultExtraFontList.AddOne(rec);
  }
  // Sorted so that RunCovering can stop at the first run starting after a position.
  defaultExtraFontList.SortOnStartpoints();
}

void TMyTextDrawer::ShrinkAndDraw(TCanvas& Canvas, const TWordChunk& Chunk, const TRect& R,
                                  int32_t y, int32_t& x) {
  TShrinkRec shrink;
  shrink.shrink_str = Chunk.w;
  // One "M" of slack.
  const int32_t room = R.Width() - Canvas.TextWidth(u"M");
  // Each pass cuts three units from the middle while at least four are left: "abcdefgh" loses
  // "def" and becomes "abcgh".
  while (shrink.shrink_str.size() >= 4 && Canvas.TextWidth(shrink.shrink_str) >= room) {
    // Take three characters from the middle, never half of a surrogate pair.
    size_t from = shrink.shrink_str.size() / 2 - 1;
    size_t to = from + 3;
    // A cut starting on a trail surrogate moves back over its lead, and a cut ending before a
    // trail surrogate takes it too, so a pair is removed whole.
    if (from > 0 && (shrink.shrink_str[from] & 0xFC00) == 0xDC00) --from;
    if (to < shrink.shrink_str.size() && (shrink.shrink_str[to] & 0xFC00) == 0xDC00) ++to;
    shrink.shrink_str.erase(from, to - from);
  }
  shrink.mid = static_cast<int32_t>(shrink.shrink_str.size() / 2);
  // The ellipsis goes in the middle, moved back off a trail surrogate.
  if (shrink.mid > 0 && (shrink.shrink_str[static_cast<size_t>(shrink.mid)] & 0xFC00) == 0xDC00)
    --shrink.mid;
  shrink.shrink_str.insert(static_cast<size_t>(shrink.mid), 1, Platform::kEllipsis);
  shrink.R = TRect{R.Left, y, R.Right, y + line_height};
  uint32_t format = Platform::DT_SINGLELINE | Platform::DT_NOPREFIX;
  if (Alignamento == TVTAlignment::centre_aligned) {
    format |= Platform::DT_CENTER;
    const int32_t width = Canvas.TextWidth(shrink.shrink_str);
    // x is set to where the centred, shrunk text begins (or, right-to-left, ends) before the
    // caller moves x by the chunk's width.
    x = RightToLeft() ? R.Right - (R.Width() - width) / 2 : R.Left + (R.Width() - width) / 2;
  } else {
    format |= Platform::DT_RIGHT;
  }
  if (RightToLeft()) format |= Platform::DT_RTLREADING;
  // When measuring, nothing is drawn, but x still moves.
  if (!fjust_measuring) Canvas.DrawTextEx(shrink.shrink_str, shrink.R, format);
}

void TMyTextDrawer::PaintOneLine(int32_t StartWord, int32_t LineNumber,
                                 TNextWordFitPlusLastWordnumber& Result, uint32_t Flags,
                                 TCanvas& Canvas, TWordChunkList& List, const TRect& R) {
  if (StartWord < 0 || StartWord >= List.Count()) {
    // No chunk to start from: the text is done.
    Result.nextword_fit = nw_done_all;
    return;
  }
  const bool rtl = RightToLeft();
  Canvas.SetTextAlign(rtl ? Platform::TA_RIGHT : Platform::TA_LEFT);
  const TWordsWhichFit span = ComputedFitSpan(StartWord, R.Width() - 2 * edge_margin, List);
  int32_t x = GetPlaceXNearMargin(R);
  switch (Alignamento) {
    case TVTAlignment::centre_aligned:
      // Centred: with a width of 300 and a span of 200, x is Left + 50 (or Right - 50
      // right-to-left).
      x = rtl ? R.Right - (R.Width() - span.pixels) / 2 : R.Left + (R.Width() - span.pixels) / 2;
      break;
    case TVTAlignment::right_aligned:
    case TVTAlignment::decimal_aligned:
      // One pixel in from the edge; right-to-left, x is the right end, so the line ends 1 pixel
      // from the left.
      x = rtl ? R.Left + span.pixels + 1 : R.Right - span.pixels - 1;
      break;
    default:
      break;
  }
  const int32_t y = (line_height + interline_spacing) * LineNumber + R.Top;
  for (int32_t i = StartWord; i < List.Count(); ++i) {
    const TWordChunk chunk = List.GetAWordChunk(i);
    // A wrapped line drops its leading single space, which takes no room.
    const bool skipped = i == StartWord && LineNumber > 0 && IsSingleSpace(chunk.w);
    if (!skipped) {
      const bool too_wide =
          chunk.pixel_width > R.Width() && Alignamento == TVTAlignment::default_aligned;
      // A chunk wider than the whole rectangle under default alignment, or a span that fitted
      // nothing, is drawn shrunk with an ellipsis, even when measuring.
      if (too_wide || span.pixels == 0) {
        SetColoursAndTypeForWord(Canvas, chunk);
        ShrinkAndDraw(Canvas, chunk, R, y, x);
      } else if (!fjust_measuring) {
        const bool transparent = SetColoursAndTypeForWord(Canvas, chunk);
        Canvas.ExtTextOut(x, y, Flags, &R, chunk.w);
        if (transparent) Canvas.SetBkMode(Platform::TRANSPARENT);
      }
      ShiftUpLinePixels(x, chunk, rtl);
    }
    Result.last_wordnumber_painted = i;
    Result.nextword_fit =
        i >= span.last_segment ? nw_found_span : NextWordFitsOK(x, i + 1, R, List);
    // nw_wont_fit and any value after it in the enumeration end the line.
    if (Result.nextword_fit >= nw_wont_fit) break;
  }
}

int32_t TMyTextDrawer::DrawAChunkofText(std::u16string_view aChunk, TCanvas& aCanvas,
                                        uint32_t anLCID, const TRect& R,
                                        bool aTransparent_Background, bool aWord_wrapped,
                                        bool aVCentred, bool aSelecionado,
                                        TVTAlignment anAlignment) {
  // These settings stay on the drawer for later calls, including ParseAndPaintOneLine and the
  // shorter overload.
  Transparent_Background = aTransparent_Background;
  Word_wrapped = aWord_wrapped;
  VCentred = aVCentred;
  Selecionado = aSelecionado;
  Alignamento = anAlignment;
  return DrawAChunkofText(aChunk, aCanvas, anLCID, R);
}

int32_t TMyTextDrawer::DrawAChunkofText(std::u16string_view aChunk, TCanvas& aCanvas,
                                        uint32_t anLCID, const TRect& R) {
  // An empty chunk draws nothing, needs no height and leaves the drawer unchanged.
  if (aChunk.empty()) return 0;
  BaseDirection = Wdef::BiDiModeFromLCID(anLCID);
  const bool rtl = RightToLeft();
  aCanvas.SetTextAlign(rtl ? Platform::TA_RIGHT : Platform::TA_LEFT);

  // Must come before LoadFrom, which takes its colour runs and hit edges from
  // defaultExtraFontList.
  MarkSearchHits(aChunk);
  TWordChunkList list(default_colours_and_typefaces, u' ', false);
  // Not concordancing, so the result is always -1 and is ignored.
  list.LoadFrom(aChunk, static_cast<int32_t>(aChunk.size()), false, BaseDirection, anLCID, aCanvas,
                &defaultExtraFontList, 0);

  const auto& colours = default_colours_and_typefaces.colourset;
  aCanvas.SetBrushColor(colours[Selecionado ? Ct::tct_selected_background : Ct::tct_background]);
  // Transparent drawing keeps what is already under R; otherwise R is filled with the background
  // brush first.
  if (Transparent_Background) {
    aCanvas.SetBkMode(Platform::TRANSPARENT);
  } else {
    aCanvas.FillRect(R);
    aCanvas.SetBkMode(Platform::OPAQUE);
  }
  // Wrapped text that is not right-aligned keeps one "M" from each edge; otherwise there is no
  // margin.
  edge_margin =
      Word_wrapped && Alignamento != TVTAlignment::right_aligned ? aCanvas.TextWidth(u"M") : 0;
  // "yTTG" spans both ascenders and descenders.
  line_height = aCanvas.TextHeight(u"yTTG");

  const int32_t step = line_height + interline_spacing;
  const uint32_t flags = GetMyTextFlags(BaseDirection);
  TNextWordFitPlusLastWordnumber result;
  int32_t needed = step;
  int32_t start = 0;
  for (int32_t n = 0;;) {
    PaintOneLine(start, n, result, flags, aCanvas, list, R);
    if (!Word_wrapped || result.nextword_fit == nw_done_all) break;
    ++n;
    // At least one chunk further each time, so a line that painted nothing cannot repeat forever.
    start = std::max(result.last_wordnumber_painted + 1, start + 1);
    // The height with the next line: after two lines, needed is 2 * step.
    needed = (n + 1) * step;
    // max keeps a zero step from looping forever.
    if (n * std::max(step, 1) >= R.Height()) break;
  }
  return needed;
}

void TMyTextDrawer::ParseAndPaintOneLine(std::u16string_view line, TCanvas& aCanvas,
                                         const TRect& aRect, TVTAlignment anAlignment,
                                         bool Aselected, bool aVCentred, uint32_t anLCID) {
  BaseDirection = Wdef::BiDiModeFromLCID(anLCID);
  Selecionado = Aselected;
  VCentred = aVCentred;
  TWordChunkList list(default_colours_and_typefaces, u' ', false);
  // This list is not refreshed here, so it holds the concordance runs or whatever hits
  // MarkSearchHits last set.
  list.LoadFrom(line, static_cast<int32_t>(line.size()), false, BaseDirection, anLCID, aCanvas,
                GetExtraFontList(), 0);
  line_height = aCanvas.TextHeight(u"yTTG");
  Alignamento = anAlignment;
  TNextWordFitPlusLastWordnumber result;
  // One line only, with no wrapping; edge_margin is not reset, so the value left by the last
  // drawing call applies.
  PaintOneLine(0, 0, result, GetMyTextFlags(BaseDirection), aCanvas, list, aRect);
}

}  // namespace Rtl_and_ltr_painting
