/*
 * Paints the styled list boxes and keeps a column list box in step with a header control.
 * TStyledListbox holds four colours, filled from a style, that SetRowColours applies to each row;
 * StandardDrawItem and DrawLeftOrRightIfNumbered are shared by the derived DrawItem overrides.
 * TStyledListboxOwnerDrawnFixed gives every row one height taken from the font and measures it
 * again when the font changes. TStyledColumnListbox hooks the header's events through lambdas on
 * this, sizes the sections automatically or by percentages, splits each row at TAB into cells
 * under the sections, and keeps one sort flag per column that a section click hands to
 * OnSortTheColumn and then flips. Its items are copies of one set, chosen by index, from string
 * sets it shares with the caller.
 */
#include "controls/Styled_listboxes.h"

#include <algorithm>

#include "controls/Graphics_utils.h"
#include "controls/Styled_listboxes_containers.h"
#include "controls/Styled_listboxes_tree.h"
#include "painting/Colour_utils.h"
#include "painting/Rtl_and_ltr_painting.h"
#include "painting/Tms_utils.h"
#include "platform/Rounding.h"
#include "platform/System_colours.h"
#include "text/My_string_functions_lists.h"

namespace Styled_listboxes {

using Platform::StyleColour;
using Platform::TOwnerDrawStateItem;

// TStyledListbox.

TStyledListbox::TStyledListbox(TComponent* AOwner) : Platform::TCustomListBox(AOwner) {
  // Style value 0 fills all four colour fields before the first paint.
  SetComponentStyle(static_cast<TTMSStyle>(0));
}

void TStyledListbox::SetComponentStyle(TTMSStyle Style) {
  fTextColour = Tms_utils::GetABaseTMSTextColour(Style);
  fNormalBack = Tms_utils::GetABaseTMSBackgroundColour(Style);
  fSelectionColour = Tms_utils::GetABaseTMSHighlightBackgroundColour(Style);
  fSelectionTextColour = Tms_utils::GetABaseTMSHighlightedTextColour(Style);
  SetColor(fNormalBack);
  Invalidate();
}

void TStyledListbox::Set_SelectedColour(TColor c) {
  fSelectionColour = c;
  Invalidate();
}

void TStyledListbox::Set_SelectedTextColour(TColor c) {
  fSelectionTextColour = c;
  Invalidate();
}

void TStyledListbox::Set_BackgroundColour(TColor c) {
  fNormalBack = c;
  Invalidate();
}

void TStyledListbox::Set_TextColour(TColor c) {
  fTextColour = c;
  Invalidate();
}

void TStyledListbox::SetRowColours(TCanvas& canvas, TOwnerDrawState State) {
  const bool selected = State.Contains(Platform::odSelected);
  // Each row picks its brush and font again, so a selected row never leaks its colours into the
  // next one.
  canvas.SetBrushColor(StyleColour(selected ? fSelectionColour : fNormalBack));
  canvas.SetFontColor(StyleColour(selected ? fSelectionTextColour : fTextColour));
}

void TStyledListbox::PaintBelowLastRow(TCanvas& canvas, int32_t Index, const TRect& Rect) {
  // Only the last row paints below itself, and only when it ends above the control's height;
  // otherwise the area under the rows would keep stale pixels.
  if (Index != Count() - 1 || Rect.Bottom >= Height()) return;
  const TColor colour = StyleColour(Color());
  canvas.SetPenColor(colour);
  canvas.SetBrushColor(colour);
  canvas.Rectangle(TRect{Rect.Left, Rect.Bottom, Rect.Right, Height()});
}

void TStyledListbox::StandardDrawItem(int32_t Index, TRect Rect, TOwnerDrawState State) {
  if (Index < 0 || Index >= Count()) return;
  TCanvas& canvas = Canvas();
  SetRowColours(canvas, State);
  // The fill covers the whole row before the text is written, so a shorter item leaves none of the
  // previous text behind.
  canvas.FillRect(Rect);
  std::u16string text = ItemText(Index);
  TRect fit = Rect;
  // DT_CALCRECT only measures, drawing nothing; with DT_MODIFYSTRING the path-shortened text is
  // written back into text, which the next call draws.
  canvas.DrawText(text, fit,
                  Platform::DT_CALCRECT | Platform::DT_PATH_ELLIPSIS | Platform::DT_MODIFYSTRING |
                      Platform::DT_SINGLELINE);
  DrawLeftOrRightIfNumbered(text, Rect, Rect.Right);
  PaintBelowLastRow(canvas, Index, Rect);
}

void TStyledListbox::DrawLeftOrRightIfNumbered(const std::u16string& Text, const TRect& Rect,
                                               int32_t RightEdge) {
  TCanvas& canvas = Canvas();
  int32_t x = Rect.Left;
  if (Rtl_and_ltr_painting::IsANumber(Text)) {
    // Example: RightEdge 200, text width 30, "M" width 10 gives x = 160, so the number ends one
    // "M" before the edge.
    x = RightEdge - canvas.TextWidth(Text) - canvas.TextWidth(u"M");
  }
  canvas.ExtTextOut(x, Rect.Top, 0, nullptr, Text);
}

void TStyledListbox::DeclareProperties(Platform::TPropList& list) {
  Platform::TCustomListBox::DeclareProperties(list);
  using Platform::IntProperty;
  using Platform::TTypeKind;
  // Each colour is an integer property of colour kind read through its getter and written through
  // its Set_ method, so a change made through the list repaints.
  list.push_back(IntProperty<TStyledListbox>(u"_SelectedColour", &TStyledListbox::_SelectedColour,
                                             &TStyledListbox::Set_SelectedColour,
                                             TTypeKind::tkColour));
  list.push_back(
      IntProperty<TStyledListbox>(u"_SelectedTextColour", &TStyledListbox::_SelectedTextColour,
                                  &TStyledListbox::Set_SelectedTextColour, TTypeKind::tkColour));
  list.push_back(
      IntProperty<TStyledListbox>(u"_BackgroundColour", &TStyledListbox::_BackgroundColour,
                                  &TStyledListbox::Set_BackgroundColour, TTypeKind::tkColour));
  list.push_back(IntProperty<TStyledListbox>(u"_TextColour", &TStyledListbox::_TextColour,
                                             &TStyledListbox::Set_TextColour, TTypeKind::tkColour));
}

// TStyledListboxOwnerDrawnFixed.

TStyledListboxOwnerDrawnFixed::TStyledListboxOwnerDrawnFixed(TComponent* AOwner)
    : TStyledListbox(AOwner) {
  // The handler is set before MeasureFixedRows runs, so the construction-time measurement can
  // reach MyMeasureItem.
  OnMeasureItem = [this](Platform::TWinControl* control, int32_t index, int32_t& height) {
    MyMeasureItem(control, index, height);
  };
  SetStyle(Platform::lbOwnerDrawFixed);
  MeasureFixedRows();
}

void TStyledListboxOwnerDrawnFixed::MyMeasureItem(Platform::TWinControl* /*Control*/,
                                                  int32_t /*Index*/, int32_t& Height) {
  // Index is ignored because every row has the same height: a "Yg" height of 15 gives round(18.0)
  // = 18.
  Height = Platform::Round(1.2 * Canvas().TextHeight(u"Yg"));
}

void TStyledListboxOwnerDrawnFixed::MeasureFixedRows() {
  // Rows of a fixed style are measured once, not per row.
  int32_t height = ItemHeight();
  MeasureItem(0, height);
  SetItemHeight(height);
}

void TStyledListboxOwnerDrawnFixed::FontChanged() {
  TStyledListbox::FontChanged();
  // The row height depends on TextHeight of the font, so a new font needs a new measurement.
  MeasureFixedRows();
}

void TStyledListboxOwnerDrawnFixed::DrawItem(int32_t Index, TRect Rect, TOwnerDrawState State) {
  if (OnDrawItem) {
    // An assigned OnDrawItem does all the painting; StandardDrawItem is then not called.
    OnDrawItem(this, Index, Rect, State);
  } else {
    StandardDrawItem(Index, Rect, State);
  }
}

// TStyledColumnListbox: columns and header.

TStyledColumnListbox::TStyledColumnListbox(TComponent* AOwner)
    : TStyledListboxOwnerDrawnFixed(AOwner) {}

// Passing nullptr clears the header's four hooks, whose lambdas capture this.
TStyledColumnListbox::~TStyledColumnListbox() { SetHeaderControl(nullptr); }

void TStyledColumnListbox::SetColumns(int32_t Value) {
  // A negative count becomes 0, so a CreateHeadersForColumns that follows adds no sections.
  fColumns = std::max(Value, 0);
  if (FHeaderControl != nullptr) CreateHeadersForColumns();
}

void TStyledColumnListbox::SetHeaderControl(THeaderControl* Value) {
  // Setting the same header again changes nothing and keeps its hooks.
  if (Value == FHeaderControl) return;
  if (FHeaderControl != nullptr) {
    // The header outlives us in its form: it must not call back into a
    // list box that is gone.
    FHeaderControl->OnDrawSection = nullptr;
    FHeaderControl->OnResize = nullptr;
    FHeaderControl->OnSectionResize = nullptr;
    FHeaderControl->OnSectionClick = nullptr;
    // The list box no longer needs to hear when this header is freed.
    FHeaderControl->RemoveFreeNotification(this);
  }
  FHeaderControl = Value;
  if (FHeaderControl != nullptr) {
    // Once registered, Notification clears FHeaderControl when the header is freed.
    FHeaderControl->FreeNotification(this);
    SetHeaderProperties();
  }
}

void TStyledColumnListbox::Notification(TComponent* AComponent, Platform::TOperation Operation) {
  TStyledListboxOwnerDrawnFixed::Notification(AComponent, Operation);
  // Without this the pointer would dangle after the header is freed, and every method that checks
  // it against nullptr would use it.
  if (Operation == Platform::TOperation::opRemove && AComponent == FHeaderControl) {
    FHeaderControl = nullptr;
  }
}

void TStyledColumnListbox::SetHeaderProperties() {
  // These lambdas capture this; SetHeaderControl and the destructor clear them, so they never
  // outlive the list box.
  FHeaderControl->OnDrawSection = [this](THeaderControl* header, THeaderSection* section,
                                         const TRect& rect, bool pressed) {
    HeaderDrawSection(header, section, rect, pressed);
  };
  FHeaderControl->OnResize = [this](TObject* sender) { HeaderResize(sender); };
  FHeaderControl->OnSectionResize = [this](THeaderControl* header, THeaderSection* section) {
    HeaderSectionResize(header, section);
  };
  FHeaderControl->OnSectionClick = [this](THeaderControl* header, THeaderSection* section) {
    HeaderSectionClick(header, section);
  };
}

void TStyledColumnListbox::CreateHeadersForColumns() {
  if (FHeaderControl == nullptr) return;
  Platform::THeaderSections& sections = FHeaderControl->Sections();
  // Every existing section is removed, including any texts set by DefineHeaders.
  sections.Clear();
  SetHeaderProperties();
  fHeaderHeadings.resize(static_cast<size_t>(fColumns));
  // Resizing keeps the sort flags of surviving columns, sets new ones to false, and leaves
  // fCurrentSortColumn as it was.
  fColumnSort.resize(static_cast<size_t>(fColumns), false);
  for (int32_t i = 0; i < fColumns; ++i) {
    THeaderSection* section = sections.Add();
    section->SetAlignment(Platform::taCenter);
    // The ASCII digits of the zero-based index are widened into the UTF-16 heading, e.g. "0", "1",
    // "2".
    const std::string number = std::to_string(i);
    fHeaderHeadings[static_cast<size_t>(i)].assign(number.begin(), number.end());
    section->SetText(fHeaderHeadings[static_cast<size_t>(i)]);
    section->SetStyle(Platform::hsOwnerDraw);
  }
  SizeTheColumnsAuto();
}

void TStyledColumnListbox::DefineHeaders(const std::vector<TStringAndIntegerRec>& Headings,
                                         bool AutoSize) {
  if (FHeaderControl == nullptr) return;
  const int32_t length = static_cast<int32_t>(Headings.size());
  // Raising Columns rebuilds the sections with numbered headings, which the loop below then
  // overwrites.
  if (fColumns < length) SetColumns(length);
  Platform::THeaderSections& sections = FHeaderControl->Sections();
  // Example: 5 columns, 3 headings and 5 sections give n = 3; sections 3 and 4 keep their numbers.
  const int32_t n = std::min({fColumns, length, sections.Count()});
  for (int32_t i = 0; i < n; ++i) {
    fHeaderHeadings[static_cast<size_t>(i)] = Headings[static_cast<size_t>(i)].s;
    sections.Items(i)->SetText(Headings[static_cast<size_t>(i)].s);
  }
  // Remembered so that HeaderResize repeats the same kind of sizing.
  Autosizing_Columns = AutoSize;
  if (AutoSize) {
    SizeTheColumnsAuto();
  } else if (n > 0) {
    const int32_t client = ClientWidth();
    int32_t used = 0;
    // Only the first n - 1 headings' percentages are used; the last section takes what is left.
    for (int32_t i = 0; i < n - 1; ++i) {
      const int32_t percent = std::max(Headings[static_cast<size_t>(i)].i, 0);
      const int32_t width = Platform::Round(percent * static_cast<double>(client) / 100.0);
      sections.Items(i)->SetWidth(width);
      // The width read back from the section is what gets added, not the computed one.
      used += sections.Items(i)->Width();
    }
    // Example: client 400 and percentages 25 and 50 give 100 and 200; the last section gets 400 -
    // 300 = 100.
    sections.Items(n - 1)->SetWidth(std::max(client - used, 0));
  }
  Invalidate();
}

void TStyledColumnListbox::SizeTheColumnsAuto() {
  if (FHeaderControl == nullptr) return;
  Platform::THeaderSections& sections = FHeaderControl->Sections();
  const int32_t count = sections.Count();
  if (count == 0) return;
  const int32_t client = ClientWidth();
  if (count == 1) {
    sections.Items(0)->SetWidth(client);
  } else if (count == 2) {
    // Integer division: a client width of 301 gives 200 and 100, leaving one pixel unused.
    sections.Items(0)->SetWidth(client / 3 * 2);
    sections.Items(1)->SetWidth(client / 3);
  } else {
    const int32_t first = client / 3;
    // Example: client 300 and 4 sections give first 100 and middle (300 - 100) / 3 = 66.
    const int32_t middle = (client - first) / (count - 1);
    sections.Items(0)->SetWidth(first);
    int32_t used = first;
    for (int32_t i = 1; i < count - 1; ++i) {
      sections.Items(i)->SetWidth(middle);
      used += middle;
    }
    // Continuing the example, used is 100 + 66 + 66 = 232, and the last section gets Width() -
    // 232.
    sections.Items(count - 1)->SetWidth(Width() - used);
  }
}

void TStyledColumnListbox::SizeLastColumnToEdge() {
  if (FHeaderControl == nullptr) return;
  Platform::THeaderSections& sections = FHeaderControl->Sections();
  // With a single section there is nothing to stretch.
  if (sections.Count() <= 1) return;
  THeaderSection* last = sections.Items(sections.Count() - 1);
  // Stretches the last section from where it starts to the control's width.
  last->SetWidth(Width() - last->Left());
}

Basic_types::T2_longint_rec TStyledColumnListbox::GetColumnSize(int32_t Index) {
  Basic_types::T2_longint_rec size;
  if (FHeaderControl != nullptr && Index >= 0 && Index < FHeaderControl->Sections().Count()) {
    const THeaderSection* section = FHeaderControl->Sections().Items(Index);
    size.long0 = section->Left();
    size.long1 = section->Width();
    // Only the last column loses the scroll bar: left 300 and width 100 with a scroll bar of 17
    // give 83.
    if (Index == FHeaderControl->Sections().Count() - 1) size.long1 -= ScrollBarWidth();
  } else {
    size.long0 = 0;
    // Every field past the sections gets this same full-width column.
    size.long1 = ClientWidth() - ScrollBarWidth();
  }
  return size;
}

// TStyledColumnListbox: data.

void TStyledColumnListbox::CopySetIntoItems(const TStringList& Set) {
  TStringList& items = Items();
  // Callers clear the items first, so this only appends; the capacity is set once for the whole
  // set.
  items.SetCapacity(Set.Count());
  for (int32_t i = 0, n = Set.Count(); i < n; ++i) items.AddObject(Set.Strings(i), Set.Objects(i));
}

void TStyledColumnListbox::SetStringData(const TStringSets& Sets, int32_t ColumnsWanted,
                                         int32_t Current) {
  // The items are cleared before the checks, so a bad Current leaves an empty list and keeps the
  // earlier sets.
  Clear();
  if (Current < 0 || Current >= static_cast<int32_t>(Sets.size())) return;
  if (Sets[static_cast<size_t>(Current)] == nullptr) return;
  if (fColumns != ColumnsWanted) SetColumns(ColumnsWanted);
  fCurrentStringSet = Current;
  // The vector of shared pointers is copied, so the list box shares ownership of every set.
  fCurrentStrings = Sets;
  CopySetIntoItems(*fCurrentStrings[static_cast<size_t>(Current)]);
  Invalidate();
}

void TStyledColumnListbox::SetCurrentStringSet(int32_t Index) {
  // Checked before Clear, so a bad index leaves the shown items untouched.
  if (Index < 0 || Index >= static_cast<int32_t>(fCurrentStrings.size())) return;
  if (fCurrentStrings[static_cast<size_t>(Index)] == nullptr) return;
  Clear();
  fCurrentStringSet = Index;
  CopySetIntoItems(*fCurrentStrings[static_cast<size_t>(Index)]);
  Invalidate();
}

void TStyledColumnListbox::CorrectForScreenResolucao(double /*FontScale*/) {
  // The font already follows the form's density; rows follow the font.
  SetParentFont(true);
  // FontScale is ignored: a "gh" height of 16 gives rows of 20.
  SetItemHeight(Canvas().TextHeight(u"gh") * 5 / 4);
  SizeTheColumnsAuto();
}

// TStyledColumnListbox: painting.

void TStyledColumnListbox::DrawItem(int32_t Index, TRect Rect, TOwnerDrawState State) {
  if (Index < 0 || Index >= Count()) return;
  std::u16string text = ItemText(Index);
  // The converted text is used only by the default painting below; OnDrawItem receives only the
  // index.
  if (OnConvertItemText) text = OnConvertItemText(this, Index, text);
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  TCanvas& canvas = Canvas();
  SetRowColours(canvas, State);
  canvas.FillRect(Rect);
  // One space is kept as padding on each side of a cell.
  const int32_t space = canvas.TextWidth(u" ");
  TStringList fields;
  My_string_functions::StringToStringList(u'\t', text, fields);
  for (int32_t c = 0; c < fields.Count(); ++c) {
    // Field c goes under section c, each field laid out independently.
    const Basic_types::T2_longint_rec column = GetColumnSize(c);
    const std::u16string& field = fields.Strings(c);
    if (Rtl_and_ltr_painting::IsANumber(field)) {
      // Its right edge is two spaces inside the column, and DrawLeftOrRightIfNumbered takes
      // another "M" off it.
      DrawLeftOrRightIfNumbered(field, Rect, column.long0 + column.long1 - 2 * space);
    } else {
      const TRect cell{column.long0 + space, Rect.Top, column.long0 + column.long1 - space,
                       Rect.Bottom};
      // The cell is inset by one space on each side, and the text is cut to that width.
      Rtl_and_ltr_painting::EllipsisOutputALine(canvas, field, cell, column.long1 - 2 * space);
    }
  }
  PaintBelowLastRow(canvas, Index, Rect);
}

void TStyledColumnListbox::HeaderDrawSection(THeaderControl* Header, THeaderSection* Section,
                                             const TRect& Rect, bool /*Pressed*/) {
  if (Header == nullptr || Section == nullptr) return;
  TCanvas& canvas = Header->Canvas();
  // The header follows the global style, not this list box's own colours.
  const TColor brush = Platform::ColorToRGB(
      Tms_utils::GetABaseTMSScrollDarkBackgroundColour(Mytmsstylebase::GlobalTMSStyle));
  // A white pen draws the divider line.
  canvas.SetPenColor(0xFFFFFF);
  canvas.SetBrushColor(brush);
  canvas.SetFontColor(Colour_utils::GetContrastingBackgroundColour(brush));
  canvas.FillRect(Rect);
  const std::u16string& text = Section->Text();
  // Centred: a section width of 100 and a text width of 40 give x = Rect.Left + 30.
  const int32_t x = Rect.Left + (Section->Width() - canvas.TextWidth(text)) / 2;
  canvas.ExtTextOut(x, Rect.Top, 0, nullptr, text);
  canvas.Line(Rect.Right - 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1);
  const int32_t index = Section->Index();
  // Only the current sort column shows an arrow.
  if (index >= 0 && index < static_cast<int32_t>(fColumnSort.size()) &&
      index == fCurrentSortColumn) {
    const Platform::TSize a = canvas.TextExtent(u"a");
    const int32_t h = a.cy / 2 + 1;
    const Platform::TPoint apex{Rect.Right - 2 * a.cx, Rect.Bottom - Platform::Round(1.5 * h)};
    canvas.SetBrushColor(255);
    // A click passes the flag to OnSortTheColumn and then flips it, so !flag is the value last
    // passed as ascending.
    Graphics_utils::DrawATriangle(canvas, 255, apex, !fColumnSort[static_cast<size_t>(index)], a.cx,
                                  h);
  }
}

// TStyledColumnListbox: header events.

void TStyledColumnListbox::HeaderSectionClick(THeaderControl* Header, THeaderSection* Section) {
  // Without a sort handler, section clicks do nothing.
  if (!OnSortTheColumn || Section == nullptr) return;
  const int32_t index = Section->Index();
  if (index < 0 || index >= static_cast<int32_t>(fColumnSort.size())) return;
  // The first click on a column passes false; when the handler returns false, neither the flag nor
  // the current column changes.
  if (!OnSortTheColumn(this, index, fColumnSort[static_cast<size_t>(index)])) return;
  fCurrentSortColumn = index;
  fColumnSort[static_cast<size_t>(index)] = !fColumnSort[static_cast<size_t>(index)];
  if (Header != nullptr) Header->Invalidate();
  Invalidate();
}

void TStyledColumnListbox::HeaderSectionResize(THeaderControl* Header, THeaderSection* Section) {
  // Dragging any section turns autosizing off, so later header resizes only stretch the last
  // section.
  Autosizing_Columns = false;
  if (Header != nullptr && Section != nullptr) {
    Platform::THeaderSections& sections = Header->Sections();
    // Resizing the last section itself leaves it at the width the user dragged.
    if (Section->Index() != sections.Count() - 1) {
      THeaderSection* last = sections.Items(sections.Count() - 1);
      last->SetWidth(Width() - last->Left());
    }
  }
  Invalidate();
}

void TStyledColumnListbox::HeaderResize(TObject* /*Sender*/) {
  if (FHeaderControl == nullptr || FHeaderControl->Sections().Count() == 0) return;
  // Repeats whichever sizing was last chosen: automatic sizing, or stretching the last section to
  // the edge.
  if (Autosizing_Columns) {
    SizeTheColumnsAuto();
  } else {
    SizeLastColumnToEdge();
  }
  Invalidate();
}

void TStyledColumnListbox::DeclareProperties(Platform::TPropList& list) {
  TStyledListboxOwnerDrawnFixed::DeclareProperties(list);
  // Columns is written through SetColumns, so setting it rebuilds the header's sections.
  list.push_back(Platform::IntProperty<TStyledColumnListbox>(
      u"Columns", &TStyledColumnListbox::Columns, &TStyledColumnListbox::SetColumns));
}

// Registration.

void Register() {
  // All six component classes go on the "Samples" page.
  Platform::RegisterComponents(
      u"Samples",
      {&Platform::ClassOf<TTransparentContainingGroup>(), &Platform::ClassOf<TContainBox>(),
       &Platform::ClassOf<TMyAdvTreeView>(), &Platform::ClassOf<TStyledColumnListbox>(),
       &Platform::ClassOf<TStyledListbox>(), &Platform::ClassOf<TStyledListboxOwnerDrawnFixed>()});
}

}  // namespace Styled_listboxes
