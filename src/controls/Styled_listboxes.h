// List boxes in the suite's colour style: a plain styled list box, its
// owner-drawn variant with rows of a fixed height, and a column list box
// whose items are rows of TAB-separated fields laid out under the sections
// of a header control, which sorts by a click on a section.
//
// Painting of a row: its fields split at TAB (My_string_functions::
// StringToStringList); a field that is a number (Rtl_and_ltr_painting::
// IsANumber) is right-aligned, any other is cut short with an ellipsis to
// its column (Rtl_and_ltr_painting::EllipsisOutputALine). A plain styled row
// shortens a path by its middle, keeping the file name. Only the rows that
// show are painted.
//
// Ownership: the header control is the caller's (the list box only hooks
// its four events and forgets it when it is freed). The string sets given
// to SetStringData are shared: the list box keeps them alive and copies the
// current one into its items when asked, so it sees what the caller changed
// in them since.
//
// Register puts the Part's six classes on the palette page "Samples".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Basic_types.h"
#include "painting/Mytmsstylebase.h"
#include "platform/Header_control.h"
#include "platform/Std_controls.h"
#include "platform/String_lists.h"

namespace Styled_listboxes {

using Mytmsstylebase::TTMSStyle;
using Platform::TCanvas;
using Platform::TColor;
using Platform::TComponent;
using Platform::THeaderControl;
using Platform::THeaderSection;
using Platform::TObject;
using Platform::TOwnerDrawState;
using Platform::TRect;
using Platform::TStringList;

// A list box in the colours of a style.
class TStyledListbox : public Platform::TCustomListBox {
 public:
  static constexpr std::u16string_view kClassName = u"TStyledListbox";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TStyledListbox(TComponent* AOwner);

  // Text, background (also the control's colour), highlight background and
  // highlighted text of Style; repaints.
  virtual void SetComponentStyle(TTMSStyle Style);

  TColor _SelectedColour() const { return fSelectionColour; }
  void Set_SelectedColour(TColor c);
  TColor _SelectedTextColour() const { return fSelectionTextColour; }
  void Set_SelectedTextColour(TColor c);
  TColor _BackgroundColour() const { return fNormalBack; }
  void Set_BackgroundColour(TColor c);
  TColor _TextColour() const { return fTextColour; }
  void Set_TextColour(TColor c);

  // Row Index (0 <= Index < Count) in Rect: filled in the selection or
  // normal colours, the item shortened as a path to Rect's width and
  // written by DrawLeftOrRightIfNumbered. Under the last row, the rest of
  // the control down to its height is painted in its colour.
  void StandardDrawItem(int32_t Index, TRect Rect, TOwnerDrawState State);
  // A number ends one "M" before RightEdge; other text starts at Rect's
  // left. Both at Rect's top.
  void DrawLeftOrRightIfNumbered(const std::u16string& Text, const TRect& Rect, int32_t RightEdge);

  void DeclareProperties(Platform::TPropList& list) override;

 protected:
  // Brush and font of the canvas for a row in State.
  void SetRowColours(TCanvas& canvas, TOwnerDrawState State);
  // Below the last row (Index is the last): the rest of the height, across
  // Rect's width, in the control's colour.
  void PaintBelowLastRow(TCanvas& canvas, int32_t Index, const TRect& Rect);

  TColor fSelectionColour = 0;
  TColor fSelectionTextColour = 0;
  TColor fNormalBack = 0;
  TColor fTextColour = 0;
};

// Owner-drawn rows of one height: round(1.2 x the height of "Yg").
class TStyledListboxOwnerDrawnFixed : public TStyledListbox {
 public:
  static constexpr std::u16string_view kClassName = u"TStyledListboxOwnerDrawnFixed";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TStyledListboxOwnerDrawnFixed(TComponent* AOwner);

  void MyMeasureItem(Platform::TWinControl* Control, int32_t Index, int32_t& Height);
  // OnDrawItem when assigned, otherwise StandardDrawItem.
  void DrawItem(int32_t Index, TRect Rect, TOwnerDrawState State) override;

 protected:
  // Rows take the height MyMeasureItem gives for the font.
  void FontChanged() override;
  void MeasureFixedRows();
};

// The text shown for item Index instead of its own.
using TOnConvertItemText =
    std::function<std::u16string(TObject* Sender, int32_t Index, const std::u16string& current)>;
// Sorts the rows by column; false when it did not.
using TSortStringsOnColumn = std::function<bool(TObject* Sender, int32_t column, bool ascending)>;
// String sets shared with the caller.
using TStringSets = std::vector<std::shared_ptr<TStringList>>;
using TStringAndIntegerRec = Basic_types::TStringAndIntegerRec;

// Rows of TAB-separated fields under the sections of a header control.
class TStyledColumnListbox : public TStyledListboxOwnerDrawnFixed {
 public:
  static constexpr std::u16string_view kClassName = u"TStyledColumnListbox";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TStyledColumnListbox(TComponent* AOwner);
  ~TStyledColumnListbox() override;

  // Columns; with a header, setting it makes the header's sections anew.
  int32_t Columns() const { return fColumns; }
  void SetColumns(int32_t Value);
  // The header whose sections lay out the columns (nullptr: none); setting
  // it hooks its section drawing, resize, section resize and click.
  THeaderControl* HeaderControl() const { return FHeaderControl; }
  void SetHeaderControl(THeaderControl* Value);
  bool Autosizing_Columns = true;

  // Headers. With a header control only. CreateHeadersForColumns makes one
  // centred owner-drawn section per column, headed by its number, and sizes
  // them. DefineHeaders raises Columns to the number of headings, sets the
  // first n headings and sections' texts, and sizes the sections: by
  // SizeTheColumnsAuto, or each but the last to its percentage (below 0
  // counts as 0; halves round to even) of the client width and the last to
  // the rest, never below 0.
  void CreateHeadersForColumns();
  void DefineHeaders(const std::vector<TStringAndIntegerRec>& Headings, bool AutoSize);
  // With CW the client width: one section CW; two CW div 3 x 2 and CW div 3;
  // more: the first CW div 3, each middle (CW - CW div 3) div (count - 1),
  // the last the control's width less the others.
  void SizeTheColumnsAuto();
  // The last of two or more sections to the control's right edge.
  void SizeLastColumnToEdge();
  // Left (long0) and width (long1) of column Index: its section's (the last
  // one's width less the scroll bar); without a section, left 0 and the
  // client width less the scroll bar.
  Basic_types::T2_longint_rec GetColumnSize(int32_t Index);

  // Data. SetStringData clears the items, then for 0 <= Current < the number
  // of sets and a set that exists: sets Columns (when it differs), keeps the
  // sets and Current, copies that set into the items. SetCurrentStringSet
  // does the same for another kept set; any other index changes nothing.
  void SetStringData(const TStringSets& Sets, int32_t ColumnsWanted, int32_t Current);
  void SetCurrentStringSet(int32_t Index);
  int32_t CurrentStringSet() const { return fCurrentStringSet; }

  // Density: the parent's font, rows 5/4 the height of "gh", columns resized.
  void CorrectForScreenResolucao(double FontScale);

  // Header events.
  void HeaderDrawSection(THeaderControl* Header, THeaderSection* Section, const TRect& Rect,
                         bool Pressed);
  void HeaderSectionClick(THeaderControl* Header, THeaderSection* Section);
  void HeaderSectionResize(THeaderControl* Header, THeaderSection* Section);
  void HeaderResize(TObject* Sender);

  // Sorting state.
  int32_t CurrentSortColumn() const { return fCurrentSortColumn; }
  const std::vector<bool>& ColumnSort() const { return fColumnSort; }
  const std::vector<std::u16string>& HeaderHeadings() const { return fHeaderHeadings; }

  TOnConvertItemText OnConvertItemText;
  TSortStringsOnColumn OnSortTheColumn;

  void DrawItem(int32_t Index, TRect Rect, TOwnerDrawState State) override;
  void DeclareProperties(Platform::TPropList& list) override;

 protected:
  void Notification(TComponent* AComponent, Platform::TOperation Operation) override;

 private:
  void SetHeaderProperties();
  void CopySetIntoItems(const TStringList& Set);

  int32_t fColumns = 0;
  THeaderControl* FHeaderControl = nullptr;
  std::vector<std::u16string> fHeaderHeadings;
  std::vector<bool> fColumnSort;
  int32_t fCurrentSortColumn = -1;
  TStringSets fCurrentStrings;
  int32_t fCurrentStringSet = -1;
};

// Puts the styled list boxes, the tree view and the two containers on the
// palette page "Samples".
void Register();

}  // namespace Styled_listboxes
