#include "controls/Styled_listboxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "painting/Mytmsstylebase.h"
#include "painting/Tms_utils.h"
#include "platform/Fixed_canvas.h"
#include "platform/Forms.h"

namespace {

using namespace Platform;
using Styled_listboxes::TStringSets;
using Styled_listboxes::TStyledColumnListbox;
using Styled_listboxes::TStyledListboxOwnerDrawnFixed;

// On the fixed canvas every code unit is 10 pixels wide and 16 high, so rows
// are round(1.2 x 16) = 19 high; the scroll bar is 17 wide.

std::vector<int32_t> Widths(const THeaderControl& header) {
  std::vector<int32_t> widths;
  for (int32_t i = 0; i < header.Sections().Count(); ++i) {
    widths.push_back(header.Sections().Items(i)->Width());
  }
  return widths;
}

std::vector<std::u16string> Texts(const THeaderControl& header) {
  std::vector<std::u16string> texts;
  for (int32_t i = 0; i < header.Sections().Count(); ++i) {
    texts.push_back(header.Sections().Items(i)->Text());
  }
  return texts;
}

// A form with a header over a column list box, both at the left edge.
struct ColumnForm {
  TForm form{nullptr};
  THeaderControl* header;
  TStyledColumnListbox* box;

  explicit ColumnForm(int32_t width, bool with_header = true) {
    form.SetBounds(0, 0, 400, 300);
    header = new THeaderControl(&form);
    header->SetParent(&form);
    header->SetBounds(0, 200, width, 20);
    box = new TStyledColumnListbox(&form);
    box->SetParent(&form);
    box->SetBounds(0, 0, width, 100);
    if (with_header) box->SetHeaderControl(header);
  }
  std::unique_ptr<TFixedCanvas> Paint() {
    auto canvas = std::make_unique<TFixedCanvas>();
    form.PaintForm(*canvas);
    return canvas;
  }
  // The text runs painted inside the list box (its rows), in order.
  static std::vector<TTextRun> BoxTexts(const TFixedCanvas& canvas) {
    std::vector<TTextRun> runs;
    for (const TTextRun& run : canvas.Texts()) {
      if (run.top < 100) runs.push_back(run);
    }
    return runs;
  }
};

TEST(StyledColumnListbox, SizeTheColumnsAuto) {
  const struct {
    int32_t columns;
    std::vector<int32_t> widths;
  } cases[] = {
      {4, {100, 66, 66, 68}}, {3, {100, 100, 100}}, {2, {200, 100}}, {1, {300}}, {0, {}},
  };
  for (const auto& c : cases) {
    ColumnForm f(300);
    f.box->SetColumns(c.columns);
    EXPECT_EQ(Widths(*f.header), c.widths) << c.columns;
  }
  ColumnForm f(300);
  f.box->SetColumns(3);
  EXPECT_EQ(Texts(*f.header), (std::vector<std::u16string>{u"0", u"1", u"2"}));
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(f.header->Sections().Items(i)->Alignment(), taCenter);
    EXPECT_EQ(f.header->Sections().Items(i)->Style(), hsOwnerDraw);
  }
  EXPECT_EQ(f.box->ColumnSort(), (std::vector<bool>{false, false, false}));
}

TEST(StyledColumnListbox, DefineHeaders) {
  {  // percentages of the client width, halves to even, the rest to the last
    ColumnForm f(301);
    f.box->SetColumns(2);
    f.box->DefineHeaders({{u"A", 50}, {u"B", 50}}, false);
    EXPECT_EQ(Widths(*f.header), (std::vector<int32_t>{150, 151}));
    EXPECT_EQ(Texts(*f.header), (std::vector<std::u16string>{u"A", u"B"}));
    EXPECT_FALSE(f.box->Autosizing_Columns);
  }
  {  // more headings than columns raise the count first
    ColumnForm f(300);
    f.box->SetColumns(2);
    f.box->DefineHeaders({{u"Word", 0}, {u"Freq", 0}, {u"%", 0}}, true);
    EXPECT_EQ(f.box->Columns(), 3);
    EXPECT_EQ(Texts(*f.header), (std::vector<std::u16string>{u"Word", u"Freq", u"%"}));
    EXPECT_EQ(f.box->HeaderHeadings(), Texts(*f.header));
    EXPECT_EQ(Widths(*f.header), (std::vector<int32_t>{100, 100, 100}));
    EXPECT_TRUE(f.box->Autosizing_Columns);
  }
  {  // fewer change only the first n
    ColumnForm f(300);
    f.box->SetColumns(3);
    f.box->DefineHeaders({{u"Word", 0}}, true);
    EXPECT_EQ(Texts(*f.header), (std::vector<std::u16string>{u"Word", u"1", u"2"}));
    EXPECT_EQ(f.box->Columns(), 3);
  }
  {  // over 100 % and below 0: no negative widths
    ColumnForm f(300);
    f.box->DefineHeaders({{u"A", 80}, {u"B", 80}, {u"C", 80}}, false);
    EXPECT_EQ(Widths(*f.header), (std::vector<int32_t>{240, 240, 0}));
    f.box->DefineHeaders({{u"A", -30}, {u"B", 50}, {u"C", 10}}, false);
    EXPECT_EQ(Widths(*f.header), (std::vector<int32_t>{0, 150, 150}));
  }
  {  // without a header nothing happens
    ColumnForm f(300, false);
    f.box->DefineHeaders({{u"A", 50}}, false);
    EXPECT_EQ(f.box->Columns(), 0);
    f.box->SizeTheColumnsAuto();
    f.box->SizeLastColumnToEdge();
  }
}

TEST(StyledColumnListbox, GetColumnSizeAndTheLastColumnToTheEdge) {
  ColumnForm f(300);
  f.box->DefineHeaders({{u"A", 30}, {u"B", 30}, {u"C", 20}}, false);
  EXPECT_EQ(Widths(*f.header), (std::vector<int32_t>{90, 90, 120}));
  EXPECT_EQ(f.box->GetColumnSize(1).long0, 90);
  EXPECT_EQ(f.box->GetColumnSize(1).long1, 90);
  EXPECT_EQ(f.box->GetColumnSize(2).long1, 120 - 17);  // the last, less the scroll bar
  for (int32_t index : {3, -1}) {                      // no section: the fallback
    EXPECT_EQ(f.box->GetColumnSize(index).long0, 0);
    EXPECT_EQ(f.box->GetColumnSize(index).long1, 300 - 17);
  }
  f.header->Sections().Items(2)->SetWidth(10);
  f.box->SizeLastColumnToEdge();
  EXPECT_EQ(Widths(*f.header), (std::vector<int32_t>{90, 90, 120}));
}

TEST(StyledColumnListbox, HeaderEventsResizeTheColumns) {
  ColumnForm f(300);
  f.box->SetColumns(3);  // 100, 100, 100
  // Dragging the first divider to 130: the last column stretches to the
  // edge and autosizing stops.
  f.form.HandleMouseDown(mbLeft, TShiftState{ssLeft}, 100, 210);
  f.form.HandleMouseMove(TShiftState{ssLeft}, 130, 210);
  f.form.HandleMouseUp(mbLeft, TShiftState{}, 130, 210);
  EXPECT_EQ(Widths(*f.header), (std::vector<int32_t>{130, 100, 70}));
  EXPECT_FALSE(f.box->Autosizing_Columns);
  // Then the header grows: only the last column follows.
  f.box->SetBounds(0, 0, 360, 100);
  f.header->SetBounds(0, 200, 360, 20);
  EXPECT_EQ(Widths(*f.header), (std::vector<int32_t>{130, 100, 130}));
  // With autosizing the header's resize sizes every column.
  f.box->Autosizing_Columns = true;
  f.header->SetBounds(0, 200, 300, 20);
  EXPECT_EQ(Widths(*f.header), (std::vector<int32_t>{120, 120, 120}));
}

TEST(StyledColumnListbox, FieldsAreLaidOutInTheirColumns) {
  ColumnForm f(200);
  f.box->DefineHeaders({{u"Word", 50}, {u"Freq", 50}}, false);  // 100 and 100
  f.box->Items().Add(u"cat\t42");
  const std::vector<TTextRun> runs = ColumnForm::BoxTexts(*f.Paint());
  ASSERT_EQ(runs.size(), 2u);
  // Text by the ellipsis output, a space in from each side of its column.
  EXPECT_EQ(runs[0].text, u"cat");
  EXPECT_EQ(runs[0].call, TTextCall::kDrawText);
  EXPECT_EQ(runs[0].left, 10);
  EXPECT_EQ(runs[0].clip, (TRect{10, 0, 90, 19}));
  // A number ends an "M" before two spaces in from the edge of its column
  // (the last, less the scroll bar): 100 + 83 - 20 - 20 - 10.
  EXPECT_EQ(runs[1].text, u"42");
  EXPECT_EQ(runs[1].left, 133);
  EXPECT_EQ(runs[1].top, 0);
}

TEST(StyledColumnListbox, FieldsWithoutSectionsTakeTheWholeWidth) {
  {  // no header: one field across the client width less the scroll bar
    ColumnForm f(200, false);
    f.box->Items().Add(u"a rather long line of words");
    const std::vector<TTextRun> runs = ColumnForm::BoxTexts(*f.Paint());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].left, 10);
    EXPECT_EQ(runs[0].clip, (TRect{10, 0, 10 + 200 - 17 - 20, 19}));
    EXPECT_EQ(runs[0].text.back(), kEllipsis);  // 27 units do not fit in 163 pixels
  }
  {  // a field past the sections
    ColumnForm f(200);
    f.box->DefineHeaders({{u"A", 50}, {u"B", 50}}, false);
    f.box->Items().Add(u"a\tb\tc");
    const std::vector<TTextRun> runs = ColumnForm::BoxTexts(*f.Paint());
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[2].text, u"c");
    EXPECT_EQ(runs[2].left, 10);
  }
}

TEST(StyledColumnListbox, ConvertingAndDrawingTakeOver) {
  ColumnForm f(200);
  f.box->DefineHeaders({{u"A", 50}, {u"B", 50}}, false);
  f.box->Items().Add(u"cat\t42");
  f.box->Items().Add(u"dog\t7");
  std::vector<std::u16string> asked;
  f.box->OnConvertItemText = [&](TObject* sender, int32_t index, const std::u16string& current) {
    EXPECT_EQ(sender, f.box);
    asked.push_back(current);
    return index == 1 ? std::u16string(u"owl\t9") : current;
  };
  std::vector<std::u16string> texts;
  for (const TTextRun& run : ColumnForm::BoxTexts(*f.Paint())) texts.push_back(run.text);
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"cat", u"42", u"owl", u"9"}));
  EXPECT_EQ(asked, (std::vector<std::u16string>{u"cat\t42", u"dog\t7"}));
  std::vector<int32_t> drawn;
  f.box->OnDrawItem = [&](TWinControl*, int32_t index, TRect, TOwnerDrawState) {
    drawn.push_back(index);
  };
  EXPECT_TRUE(ColumnForm::BoxTexts(*f.Paint()).empty());
  EXPECT_EQ(drawn, (std::vector<int32_t>{0, 1}));
}

TEST(StyledColumnListbox, TheAreaBelowTheLastItemTakesTheControlsColour) {
  ColumnForm f(200);
  f.box->Items().Add(u"one");
  f.box->Items().Add(u"two");
  const auto canvas = f.Paint();
  const TColor colour = f.box->Color();
  bool found = false;
  for (const TCanvasOp& op : canvas->ops) {
    if (op.kind != TCanvasOp::Kind::kShape) continue;
    EXPECT_EQ(op.shape.rect, (TRect{0, 38, 200, 100}));
    EXPECT_EQ(op.shape.pen, colour);
    EXPECT_EQ(op.shape.brush, colour);
    found = true;
  }
  EXPECT_TRUE(found);
  // An empty list shows its colour all over.
  ColumnForm empty(200);
  const auto blank = empty.Paint();
  ASSERT_FALSE(blank->ops.empty());
  bool filled = false;
  for (const TCanvasOp& op : blank->ops) {
    filled |= op.kind == TCanvasOp::Kind::kFill && op.rect == TRect{0, 0, 200, 100} &&
              op.color == empty.box->Color();
  }
  EXPECT_TRUE(filled);
}

TEST(StyledColumnListbox, HeaderDrawSectionShowsTheSortTriangle) {
  ASSERT_EQ(Mytmsstylebase::GlobalTMSStyle, 7);
  ColumnForm f(300);
  f.header->SetBounds(0, 200, 300, 20);
  f.box->SetColumns(2);
  f.box->OnSortTheColumn = [](TObject*, int32_t, bool) { return true; };
  THeaderSection* column1 = f.header->Sections().Items(1);
  // Section 1 at the header's left, 100 wide: its rectangle is (0, 0, 100, 20).
  f.header->Sections().Items(0)->SetWidth(0);
  column1->SetWidth(100);
  column1->SetText(u"a");
  for (bool ascending : {false, true}) {
    f.box->HeaderSectionClick(f.header, column1);  // true, then false
    if (!ascending) f.box->HeaderSectionClick(f.header, column1);
    ASSERT_EQ(f.box->ColumnSort()[1], ascending);
    TFixedCanvas canvas;
    f.header->PaintTo(canvas);
    // What section 1 drew: from its fill on, the fill, the line and the
    // triangle (section 0, of no width, drew before).
    std::vector<TCanvasOp> ops;
    for (const TCanvasOp& op : canvas.ops) {
      const bool section1 = op.kind == TCanvasOp::Kind::kFill && op.rect == TRect{0, 0, 100, 20};
      if ((section1 || !ops.empty()) && op.kind != TCanvasOp::Kind::kText) ops.push_back(op);
    }
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].color, 0xEEEAE6);  // the dark scroll background of style 7
    const TTextRun text = canvas.Texts().back();
    EXPECT_EQ(text.text, u"a");
    EXPECT_EQ(text.left, 45);  // centred on the section
    EXPECT_EQ(text.font.Color, 0x000000);
    EXPECT_EQ(ops[1].rect, (TRect{99, 1, 99, 19}));  // the divider line
    EXPECT_EQ(ops[1].color, 0xFFFFFF);
    // "a" is 10 x 16: h = 9, apex (100 - 20, 20 - round(13.5)) = (80, 6).
    const std::vector<TPoint> down{{75, 6}, {85, 6}, {80, 15}};
    const std::vector<TPoint> up{{75, 15}, {85, 15}, {80, 6}};
    EXPECT_EQ(ops[2].shape.points, ascending ? up : down);
    EXPECT_EQ(ops[2].shape.pen, 255);
    EXPECT_EQ(ops[2].shape.brush, 255);
  }
  // Style 8: a dark brush takes white text.
  Mytmsstylebase::GlobalTMSStyle = Mytmsstylebase::tms_style_dark_grey_and_yellow;
  TFixedCanvas canvas;
  f.header->PaintTo(canvas);
  EXPECT_EQ(canvas.Texts().back().font.Color, 0xFFFFFF);
  Mytmsstylebase::GlobalTMSStyle = Mytmsstylebase::tms_style_silver_and_yellow;
}

TEST(StyledColumnListbox, HeaderSectionClickAsksForTheSort) {
  ColumnForm f(300);
  f.box->SetColumns(3);
  THeaderSection* column1 = f.header->Sections().Items(1);
  f.box->HeaderSectionClick(f.header, column1);  // no handler: nothing
  EXPECT_EQ(f.box->CurrentSortColumn(), -1);
  std::vector<std::pair<int32_t, bool>> calls;
  bool answer = true;
  f.box->OnSortTheColumn = [&](TObject* sender, int32_t column, bool ascending) {
    EXPECT_EQ(sender, f.box);
    calls.emplace_back(column, ascending);
    return answer;
  };
  f.box->HeaderSectionClick(f.header, column1);
  f.box->HeaderSectionClick(f.header, column1);
  EXPECT_EQ(calls, (std::vector<std::pair<int32_t, bool>>{{1, false}, {1, true}}));
  EXPECT_EQ(f.box->CurrentSortColumn(), 1);
  EXPECT_EQ(f.box->ColumnSort(), (std::vector<bool>{false, false, false}));
  answer = false;  // the handler did not sort: nothing changes
  f.box->HeaderSectionClick(f.header, f.header->Sections().Items(2));
  EXPECT_EQ(f.box->CurrentSortColumn(), 1);
  EXPECT_EQ(f.box->ColumnSort(), (std::vector<bool>{false, false, false}));
  calls.clear();
  answer = true;
  f.box->HeaderSectionClick(f.header, nullptr);
  f.header->Sections().Add();  // a fourth section, past the sort array
  f.box->HeaderSectionClick(f.header, f.header->Sections().Items(3));
  EXPECT_TRUE(calls.empty());
  // A click on the header itself goes the same way.
  f.form.HandleMouseDown(mbLeft, TShiftState{ssLeft}, 50, 210);
  f.form.HandleMouseUp(mbLeft, TShiftState{}, 50, 210);
  EXPECT_EQ(calls, (std::vector<std::pair<int32_t, bool>>{{0, false}}));
  EXPECT_EQ(f.box->CurrentSortColumn(), 0);
}

TEST(StyledColumnListbox, StringSetsAreSharedWithTheCaller) {
  ColumnForm f(300);
  auto words = std::make_shared<TStringList>();
  words->Add(u"the\t100");
  words->Add(u"of\t50");
  auto grams = std::make_shared<TStringList>();
  grams->Add(u"of the\t20");
  {
    const TStringSets sets{words, nullptr, grams};
    f.box->SetStringData(sets, 2, 0);
    EXPECT_EQ(f.box->Columns(), 2);
    EXPECT_EQ(f.box->Count(), 2);
    EXPECT_EQ(f.box->CurrentStringSet(), 0);
  }
  // The box keeps the sets alive and sees the caller's later changes.
  grams->Add(u"in the\t10");
  grams.reset();
  f.box->SetCurrentStringSet(2);
  EXPECT_EQ(f.box->Count(), 2);
  EXPECT_EQ(f.box->Items().Strings(1), u"in the\t10");
  EXPECT_EQ(f.box->CurrentStringSet(), 2);
  for (int32_t bad : {-1, 1, 3}) {  // a missing set, or out of range: nothing
    f.box->SetCurrentStringSet(bad);
    EXPECT_EQ(f.box->Count(), 2);
    EXPECT_EQ(f.box->CurrentStringSet(), 2);
  }
  // SetStringData with a bad current set clears the items only.
  f.box->SetStringData(TStringSets{words}, 5, 1);
  EXPECT_EQ(f.box->Count(), 0);
  EXPECT_EQ(f.box->Columns(), 2);
  f.box->SetStringData(TStringSets{words}, 2, -1);
  EXPECT_EQ(f.box->Count(), 0);
}

TEST(StyledListbox, StandardDrawItemShortensPathsAndRightAlignsNumbers) {
  TForm form{nullptr};
  form.SetBounds(0, 0, 400, 300);
  auto* box = new TStyledListboxOwnerDrawnFixed(&form);
  box->SetParent(&form);
  box->SetBounds(0, 0, 300, 100);
  EXPECT_EQ(box->ItemHeight(), 19);  // MyMeasureItem
  box->Items().Add(u"/home/somebody/corpus/english/texts/file.txt");
  box->Items().Add(u"12345");
  box->SetItemIndex(1);
  TFixedCanvas canvas;
  form.PaintForm(canvas);
  const std::vector<TTextRun> runs = canvas.Texts();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_LE(runs[0].text.size(), 30u);
  EXPECT_NE(runs[0].text.find(kEllipsis), std::u16string::npos);
  EXPECT_EQ(runs[0].text.substr(runs[0].text.size() - 8), u"file.txt");
  EXPECT_EQ(runs[0].left, 0);
  EXPECT_EQ(runs[0].font.Color, box->_TextColour());
  EXPECT_EQ(runs[1].left, 300 - 50 - 10);
  EXPECT_EQ(runs[1].top, 19);
  EXPECT_EQ(runs[1].font.Color, box->_SelectedTextColour());
  EXPECT_EQ(runs[1].background, box->_SelectedColour());
}

TEST(StyledListbox, StylesColourTheBox) {
  TForm form{nullptr};
  auto* box = new TStyledListboxOwnerDrawnFixed(&form);
  for (int style = 0; style < Mytmsstylebase::kTMSStyleCount; ++style) {
    const auto s = static_cast<Mytmsstylebase::TTMSStyle>(style);
    box->SetComponentStyle(s);
    EXPECT_EQ(box->_TextColour(), Tms_utils::GetABaseTMSTextColour(s));
    EXPECT_EQ(box->_BackgroundColour(), Tms_utils::GetABaseTMSBackgroundColour(s));
    EXPECT_EQ(box->Color(), Tms_utils::GetABaseTMSBackgroundColour(s));
    EXPECT_EQ(box->_SelectedColour(), Tms_utils::GetABaseTMSHighlightBackgroundColour(s));
    EXPECT_EQ(box->_SelectedTextColour(), Tms_utils::GetABaseTMSHighlightedTextColour(s));
  }
  EXPECT_EQ(
      GetPropValue(*box, u"_BackgroundColour"),
      TPropValue(int64_t{Tms_utils::GetABaseTMSBackgroundColour(Mytmsstylebase::tms_style_grey)}));
}

TEST(StyledColumnListbox, CorrectForScreenResolucao) {
  ColumnForm f(300);
  f.box->SetColumns(2);
  f.header->Sections().Items(0)->SetWidth(10);
  f.box->CorrectForScreenResolucao(1.0);
  EXPECT_EQ(f.box->ItemHeight(), 20);  // 16 x 5 div 4
  EXPECT_TRUE(f.box->ParentFont());
  EXPECT_EQ(Widths(*f.header), (std::vector<int32_t>{200, 100}));
}

TEST(StyledColumnListbox, AFreedHeaderIsForgotten) {
  ColumnForm f(300);
  f.box->SetColumns(2);
  delete f.header;
  EXPECT_EQ(f.box->HeaderControl(), nullptr);
  f.box->SetColumns(3);
  f.box->Items().Add(u"a\tb");
  EXPECT_FALSE(f.Paint()->ops.empty());
}

TEST(StyledListboxes, RegisteredOnSamples) {
  Styled_listboxes::Register();
  std::vector<std::u16string> names;
  for (const TComponentClass* c : PaletteClasses(u"Samples")) names.push_back(c->Name);
  for (const char16_t* name :
       {u"TTransparentContainingGroup", u"TContainBox", u"TMyAdvTreeView", u"TStyledColumnListbox",
        u"TStyledListbox", u"TStyledListboxOwnerDrawnFixed"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
  }
}

}  // namespace
