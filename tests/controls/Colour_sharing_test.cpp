// The colour-sharing list box and combo as objects: defaults, the colours
// they report, sharing and sorting across controls, painting through the
// control on a canvas of 10 x 16 pixel characters, the combo's label.
#include "controls/Colour_sharing.h"

#include <gtest/gtest.h>

#include "painting/Tms_utils.h"
#include "platform/Fixed_canvas.h"
#include "platform/Forms.h"

namespace Colour_sharing {
namespace {

using Colour_utils::FillMyColourArray;
using Colour_utils::MyColourArray;
using Colour_utils::TColorArraySortType;
using Platform::TCanvasOp;
using Platform::TFixedCanvas;

// Each test starts from the table as loaded and leaves it so.
class ColourSharingControls : public ::testing::Test {
 protected:
  // Tests change the shared MyColourArray. Reloading it before each test gives every test the same
  // table to start from.
  void SetUp() override { FillMyColourArray(); }
  // Reloading after each test keeps its edits from reaching later tests.
  void TearDown() override { FillMyColourArray(); }

  // A small table: three rows fit in the list box's 70 pixels without a
  // scroll bar, so rows are the box's full 80 pixels wide.
  static void UseSmallTable() {
    // With this table, "Test" is row 2 and matches the painting tests' entry, so row rectangles
    // such as 0,32,80,48 can be compared directly.
    MyColourArray = {{0x0000FF, u"Red"}, {0x00C000, u"Green"}, {0x123456, u"Test"}};
  }

  static std::vector<TCanvasOp> Fills(const TFixedCanvas& canvas) {
    std::vector<TCanvasOp> fills;
    for (const TCanvasOp& op : canvas.ops)
      if (op.kind == TCanvasOp::Kind::kFill) fills.push_back(op);
    return fills;
  }
  // Returns the last fill on the given rectangle, because a later fill, such as the highlight,
  // paints over an earlier one.
  static const TCanvasOp* FillAt(const TFixedCanvas& canvas, const TRect& rect) {
    const TCanvasOp* found = nullptr;
    for (const TCanvasOp& op : canvas.ops)
      if (op.kind == TCanvasOp::Kind::kFill && op.rect == rect) found = &op;
    return found;  // the last one, as it shows
  }
  // Returns up to n names, stopping early at the end of the array.
  static std::vector<std::u16string> Names(const TColorArray& array, size_t n) {
    std::vector<std::u16string> names;
    for (size_t i = 0; i < n && i < array.size(); ++i) names.push_back(array[i].Name);
    return names;
  }
};

// The list box.

TEST_F(ColourSharingControls, ListBoxDefaults) {
  // A new box shows the whole loaded table of 144 colours in 16-pixel rows. Its PPI and font scale
  // stay 0 until CorrectForScreenResolucao is first called.
  TColourSharingListbox box(nullptr);
  EXPECT_EQ(box.Width(), 80);
  EXPECT_EQ(box.Height(), 70);
  EXPECT_EQ(box.Style(), Platform::lbVirtualOwnerDraw);
  EXPECT_TRUE(box.ParentFont());
  EXPECT_EQ(box.Count(), 144);
  EXPECT_EQ(box.ItemHeight(), 16);
  // By default rows have black text on white, and selected rows white text on black.
  EXPECT_EQ(box.RowColours(), (TColourRowColours{0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000}));
  EXPECT_EQ(box.DefaultColour(), Platform::clNone);
  EXPECT_TRUE(box.UsesSharedArray());
  EXPECT_TRUE(box.OwnArray().empty());
  EXPECT_EQ(box.ShowText(), TShowHexOrDescriptions{ts_description});
  EXPECT_EQ(box.CurrentPPI(), 0);
  EXPECT_EQ(box.CurrentFontScale(), 0);
  // The box installs its own draw handler, and rows are painted through it.
  EXPECT_TRUE(box.OnDrawItem);
  EXPECT_EQ(box.ClassName(), u"TColourSharingListbox");
}

TEST_F(ColourSharingControls, ListBoxReportsColoursOfItsArray) {
  TColourSharingListbox box(nullptr);
  // In-range indexes return the table's colours, while out-of-range ones on either side return 0
  // rather than failing.
  EXPECT_EQ(box.GetAColour(0), 0xFFF8F0);  // AliceBlue
  EXPECT_EQ(box.GetAColour(143), 0xFDF0D7);
  for (int32_t bad : {-1, -100, 144, 1000}) EXPECT_EQ(box.GetAColour(bad), 0) << bad;
  EXPECT_EQ(box.GetASelected(), 0);
  EXPECT_EQ(box.SelectedColourName(), u"");

  // SetASelected looks the value up in the table and selects its row. 0xFADAC4 is at 142.
  box.SetASelected(0xFADAC4);
  EXPECT_EQ(box.ItemIndex(), 142);
  EXPECT_EQ(box.GetASelected(), 0xFADAC4);
  EXPECT_EQ(box.SelectedColourName(), u"BlueX_TMS");

  // A colour not in the table clears the selection to -1, and the name becomes empty.
  box.SetASelected(0x010203);  // not in the table
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.SelectedColourName(), u"");

  // With a duplicate, the lookup stops at the first match.
  MyColourArray.push_back({0xFFF8F0, u"AliceBlueAgain"});
  box.SetASelected(0xFFF8F0);  // twice in the table: the first
  EXPECT_EQ(box.ItemIndex(), 0);
  EXPECT_EQ(box.SelectedColourName(), u"AliceBlue");
}

// With an empty table every query falls back: the count is 0, Sorted is false, selecting finds
// nothing, and painting draws no text.
TEST_F(ColourSharingControls, EmptySharedTable) {
  MyColourArray.clear();
  TColourSharingListbox box(nullptr);
  TColourSharingCombo combo(nullptr);
  EXPECT_EQ(box.Count(), 0);
  EXPECT_FALSE(box.Sorted());
  box.SetASelected(0xFFF8F0);
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.GetASelected(), 0);
  EXPECT_EQ(box.SelectedColourName(), u"");
  TFixedCanvas canvas;
  box.PaintTo(canvas);
  EXPECT_TRUE(canvas.Texts().empty());
  EXPECT_EQ(combo.Count(), 0);
  EXPECT_EQ(combo.GetSelected(), 0);
  EXPECT_EQ(combo.SelectedColourName(), u"");
}

// The count follows the table as it is now. The old index 100 is past the three rows left, so it
// is dropped to -1, and painting stops at row 2.
TEST_F(ColourSharingControls, RowsFollowTheTableWithoutIndexingPastIt) {
  TColourSharingListbox box(nullptr);
  box.SetItemIndex(100);
  // The table shrinks under the box: it paints and counts only what is left.
  UseSmallTable();
  TFixedCanvas canvas;
  box.PaintTo(canvas);
  EXPECT_EQ(box.Count(), 3);
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(canvas.Texts().size(), 3u);
  EXPECT_EQ(box.GetAColour(100), 0);
}

// The painted row matches the direct PaintColourRow call with a client 80 wide: three rows need no
// scroll bar.
TEST_F(ColourSharingControls, RowPaintedThroughTheControl) {
  UseSmallTable();
  TColourSharingListbox box(nullptr);
  box.SetShowText({ts_index, ts_hex, ts_description});
  TFixedCanvas canvas;
  box.PaintTo(canvas);
  const std::vector<Platform::TTextRun> texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 3u);
  const Platform::TTextRun& run = texts[2];
  EXPECT_EQ(run.text, u"003 00123456 Test");
  EXPECT_EQ(run.left, 41);
  EXPECT_EQ(run.top, 34);
  EXPECT_EQ(run.font.Color, 0x000000);
  ASSERT_NE(FillAt(canvas, TRect{0, 32, 80, 48}), nullptr);
  EXPECT_EQ(FillAt(canvas, TRect{0, 32, 80, 48})->color, 0xFFFFFF);
  ASSERT_NE(FillAt(canvas, TRect{11, 33, 31, 47}), nullptr);
  EXPECT_EQ(FillAt(canvas, TRect{11, 33, 31, 47})->color, 0x123456);
  EXPECT_EQ(texts[0].text, u"001 000000FF Red");

  // With nothing to show, rows hold only the swatch.
  box.SetShowText({});
  TFixedCanvas bare;
  box.PaintTo(bare);
  EXPECT_TRUE(bare.Texts().empty());
  EXPECT_NE(FillAt(bare, TRect{11, 33, 31, 47}), nullptr);
}

// Only the "Test" row has the default colour, so exactly one dot is painted, at the marker of row
// 2.
TEST_F(ColourSharingControls, DefaultColourDotThroughTheControl) {
  UseSmallTable();
  TColourSharingListbox box(nullptr);
  const int32_t before = box.InvalidateCount();
  box.SetDefaultColour(0x123456);
  EXPECT_EQ(box.InvalidateCount(), before);  // stored only
  TFixedCanvas canvas;
  box.PaintTo(canvas);
  std::vector<Platform::TShape> dots;
  for (const TCanvasOp& op : canvas.ops)
    if (op.kind == TCanvasOp::Kind::kShape) dots.push_back(op.shape);
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_EQ(dots[0].kind, Platform::TShape::Kind::kEllipse);
  EXPECT_EQ(dots[0].rect, (TRect{0, 35, 10, 42}));
  EXPECT_EQ(dots[0].brush, 0x141414);
}

// The box has a shown form and focus, so row 1 is painted as both selected and focused.
TEST_F(ColourSharingControls, SelectedAndFocusedRowsTakeTheSelectedColours) {
  UseSmallTable();
  Platform::TForm form(nullptr);
  form.SetBounds(0, 0, 200, 200);
  auto* box = new TColourSharingListbox(&form);
  box->SetParent(&form);
  box->SetBounds(0, 0, 80, 70);
  box->SetItemIndex(1);
  form.Show();
  box->SetFocus();
  ASSERT_TRUE(box->Focused());
  // Row 1 is selected and focused; row 2 is painted as focused only.
  const Platform::TDrawItemEvent draw = box->OnDrawItem;
  // The original handler is wrapped so that row 2 is drawn with the focused state alone. The
  // expectations show that focus by itself brings the selected colours.
  box->OnDrawItem = [&](TWinControl* c, int32_t i, TRect r, TOwnerDrawState s) {
    draw(c, i, r, i == 2 ? TOwnerDrawState{Platform::odFocused} : s);
  };
  TFixedCanvas canvas;
  box->PaintTo(canvas);
  // Row 0 keeps the white background, while rows 1 and 2 take the black selection.
  EXPECT_EQ(FillAt(canvas, TRect{0, 0, 80, 16})->color, 0xFFFFFF);
  EXPECT_EQ(FillAt(canvas, TRect{0, 16, 80, 32})->color, 0x000000);
  EXPECT_EQ(FillAt(canvas, TRect{0, 32, 80, 48})->color, 0x000000);
  const auto texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].font.Color, 0x000000);
  EXPECT_EQ(texts[1].font.Color, 0xFFFFFF);
  EXPECT_EQ(texts[2].font.Color, 0xFFFFFF);
}

// Each style must repaint the box and set RowColours from the Tms_utils base colours. Painting
// passes them through Platform::StyleColour, so style colours that are not plain RGB are resolved
// before they are drawn.
TEST_F(ColourSharingControls, AllThirteenStyles) {
  using namespace Tms_utils;
  UseSmallTable();
  TColourSharingListbox box(nullptr);
  box.SetItemIndex(1);
  for (int s = 0; s < Mytmsstylebase::kTMSStyleCount; ++s) {
    const auto style = static_cast<Mytmsstylebase::TTMSStyle>(s);
    const int32_t before = box.InvalidateCount();
    box.SetComponentStyle(style);
    EXPECT_GT(box.InvalidateCount(), before);
    const TColourRowColours expected{
        GetABaseTMSTextColour(style), GetABaseTMSBackgroundColour(style),
        GetABaseTMSHighlightedTextColour(style), GetABaseTMSHighlightBackgroundColour(style)};
    EXPECT_EQ(box.RowColours(), expected) << s;
    TFixedCanvas canvas;
    box.PaintTo(canvas);
    // Row 0 is unselected and row 1 selected (its index was set to 1), so one paint checks both
    // backgrounds.
    EXPECT_EQ(FillAt(canvas, TRect{0, 0, 80, 16})->color,
              Platform::StyleColour(expected.Background))
        << s;
    EXPECT_EQ(FillAt(canvas, TRect{0, 16, 80, 32})->color,
              Platform::StyleColour(expected.SelectedBackground))
        << s;
    EXPECT_EQ(canvas.Texts().at(1).font.Color, Platform::StyleColour(expected.SelectedText)) << s;
  }
  // Style 7: black on white, selected black on yellow.
  box.SetComponentStyle(Mytmsstylebase::tms_style_silver_and_yellow);
  EXPECT_EQ(box.RowColours(), (TColourRowColours{0x000000, 0xFFFFFF, 0x000000, 0x7BEEFF}));
}

// {ts_description} is the default, so setting it again changes nothing and does not invalidate.
TEST_F(ColourSharingControls, ShowTextRepaintsOnlyOnAChange) {
  TColourSharingListbox box(nullptr);
  int32_t count = box.InvalidateCount();
  box.SetShowText({ts_description});
  EXPECT_EQ(box.InvalidateCount(), count);
  box.SetShowText({ts_hex});
  EXPECT_GT(box.InvalidateCount(), count);
  EXPECT_EQ(box.ShowText(), TShowHexOrDescriptions{ts_hex});
}

// The call recomputes the item height as 16 x scale, rounded to even, but only when the scale or
// the parent form's PPI differs from what it stored. Either way it stores both values. For
// example, 16 x 1.03125 = 16.5 gives 16, and 16 x 1.09375 = 17.5 gives 18. The PPI alone does not
// multiply the height: at 144 it stays 24.
TEST_F(ColourSharingControls, ScreenResolution) {
  Platform::TForm form(nullptr);
  auto* box = new TColourSharingListbox(&form);
  box->SetParent(&form);
  struct Step {
    double scale;
    int32_t ppi;
    int32_t height_before;  // set by hand, to see whether the call acted
    int32_t height_after;
  } steps[] = {
      {1.0, 96, 5, 16},                              // first call: acts
      {1.0, 96, 5, 5},                               // nothing changed: does nothing
      {1.5, 96, 5, 24},                              // the scale changed
      {1.5, 144, 5, 24},                             // the density changed: 16 x scale again
      {2.0, 192, 5, 32},     {1.03125, 192, 5, 16},  // 16.5 rounds to even
      {1.09375, 192, 5, 18},                         // 17.5 likewise
  };
  for (const Step& s : steps) {
    form.SetPixelsPerInch(s.ppi);
    box->SetItemHeight(s.height_before);
    box->CorrectForScreenResolucao(s.scale);
    EXPECT_EQ(box->ItemHeight(), s.height_after) << s.scale << " " << s.ppi;
    EXPECT_EQ(box->CurrentPPI(), s.ppi);
    EXPECT_EQ(box->CurrentFontScale(), s.scale);
  }
}

// Sharing and sorting.

TEST_F(ColourSharingControls, SharedAndPrivateSortsAcrossControls) {
  TColourSharingListbox first(nullptr), second(nullptr), own(nullptr);
  TColourSharingCombo combo(nullptr);
  // Turning sharing off copies the shared table as it is at that moment.
  own.SetUseSharedArray(false);
  EXPECT_EQ(own.OwnArray(), MyColourArray);  // a copy of the shared order
  EXPECT_FALSE(first.Sorted());

  // Selections are made before the sort so the test can show they are kept by colour, not by row.
  second.SetASelected(0xFADAC4);  // BlueX_TMS, last but one as loaded
  combo.SetSelected(0x8CC0B1);    // LightOlive
  own.SetASelected(0xFADAC4);
  const int32_t second_paints = second.InvalidateCount();
  const int32_t combo_paints = combo.InvalidateCount();

  // Sorting through a sharing control reorders MyColourArray itself. Every other sharing control
  // then shows the new order, repaints and finds its colour again.
  first.SortTheColours(Colour_utils::stValue);
  EXPECT_TRUE(first.Sorted());
  EXPECT_EQ(first.GetAColour(0), 0x000000);  // black has the lowest value
  // The other sharing controls show the new order, repaint and keep their
  // chosen colours; the private one is untouched.
  EXPECT_EQ(second.GetAColour(0), 0x000000);
  EXPECT_EQ(second.GetASelected(), 0xFADAC4);
  EXPECT_EQ(second.SelectedColourName(), u"BlueX_TMS");
  EXPECT_GT(second.InvalidateCount(), second_paints);
  EXPECT_EQ(combo.GetAColour(0), 0x000000);
  EXPECT_EQ(combo.GetSelected(), 0x8CC0B1);
  EXPECT_EQ(combo.Selected(), 0x8CC0B1);  // the items' own colours agree
  EXPECT_GT(combo.InvalidateCount(), combo_paints);
  // The private box keeps the load order and its row 142.
  EXPECT_EQ(own.GetAColour(0), 0xFFF8F0);
  EXPECT_EQ(own.ItemIndex(), 142);

  // Painted rows of the other sharing box follow.
  TFixedCanvas canvas;
  // Scrolling to the top makes the first painted row item 0. With the default description-only
  // text, its text is the name.
  second.SetTopIndex(0);
  second.PaintTo(canvas);
  EXPECT_EQ(canvas.Texts().at(0).text, u"Black");

  // Sorting the private box reorders only its own rows.
  const TColorArray shared = MyColourArray;
  // A private sort reorders only the private copy. The box then finds its selected colour again in
  // the new order, so the name is unchanged.
  own.SortTheColours(Colour_utils::stName);
  EXPECT_EQ(MyColourArray, shared);
  EXPECT_EQ(Names(own.OwnArray(), 3),
            (std::vector<std::u16string>{u"AliceBlue", u"AntiqueWhite", u"Aqua"}));
  EXPECT_EQ(own.SelectedColourName(), u"BlueX_TMS");
  EXPECT_EQ(Names(own.OwnArray(), 144)[own.ItemIndex()], u"BlueX_TMS");

  // A private combo sorts alone too.
  TColourSharingCombo own_combo(nullptr);
  own_combo.SetUseSharedArray(false);
  own_combo.SortTheColours(Colour_utils::stLuminance);
  EXPECT_EQ(MyColourArray, shared);
  EXPECT_EQ(own_combo.GetAColour(0), 0x000000);
}

// After a sort by name AliceBlue is still first, yet Sorted is true. Reloading the table turns it
// false again without any call on the box.
TEST_F(ColourSharingControls, SortedMeansAnyOrderButTheLoadOrder) {
  TColourSharingListbox box(nullptr);
  EXPECT_FALSE(box.Sorted());
  // By name AliceBlue stays first, yet the style colours move in.
  box.SortTheColours(Colour_utils::stName);
  EXPECT_EQ(box.GetAColour(0), 0xFFF8F0);
  EXPECT_TRUE(box.Sorted());
  FillMyColourArray();
  EXPECT_FALSE(box.Sorted());
}

// Setting the value it already has changes nothing and does not repaint.
TEST_F(ColourSharingControls, SwitchingSharingKeepsTheChoice) {
  TColourSharingListbox box(nullptr);
  box.SetASelected(0x8CC0B1);
  const int32_t index = box.ItemIndex();
  const int32_t paints = box.InvalidateCount();
  box.SetUseSharedArray(true);  // unchanged: nothing happens
  EXPECT_EQ(box.InvalidateCount(), paints);
  EXPECT_TRUE(box.OwnArray().empty());

  // Switching off keeps the same index, because the fresh copy has the shared order.
  box.SetUseSharedArray(false);
  EXPECT_FALSE(box.UsesSharedArray());
  EXPECT_EQ(box.OwnArray(), MyColourArray);
  EXPECT_EQ(box.ItemIndex(), index);
  box.SortTheColours(Colour_utils::stHue);
  EXPECT_EQ(box.GetASelected(), 0x8CC0B1);
  // Back to the shared order: the private copy stays, the choice follows.
  box.SetUseSharedArray(true);
  EXPECT_EQ(box.ItemIndex(), index);
  EXPECT_EQ(box.OwnArray().size(), 144u);
  // Switching off again copies the shared table afresh.
  MyColourArray.resize(10);
  box.SetUseSharedArray(false);
  EXPECT_EQ(box.OwnArray().size(), 10u);
  EXPECT_EQ(box.ItemIndex(), -1);  // its colour is gone
}

// Controls that have been destroyed must not be reached when a later sort reorders the shared
// table.
TEST_F(ColourSharingControls, ControlsGoneAreNotReached) {
  auto gone = std::make_unique<TColourSharingListbox>(nullptr);
  auto gone_combo = std::make_unique<TColourSharingCombo>(nullptr);
  gone.reset();
  gone_combo.reset();
  TColourSharingListbox box(nullptr);
  box.SortTheColours(Colour_utils::stValue);  // ASan would catch a stale one
  EXPECT_TRUE(box.Sorted());
}

// The combo.

TEST_F(ColourSharingControls, ComboDefaults) {
  // A new combo holds one item per table entry. Each item's string is a single space and its
  // colour is the table's, so the names come from the table. There is no label until a caption is
  // set.
  TColourSharingCombo combo(nullptr);
  EXPECT_EQ(combo.ClassName(), u"TColourSharingCombo");
  EXPECT_TRUE(combo.ParentFont());
  EXPECT_EQ(combo.ColorBoxStyle(), Platform::TColorBoxStyle{Platform::cbCustomColors});
  EXPECT_EQ(combo.Style(), Platform::csOwnerDrawFixed);
  ASSERT_EQ(combo.Count(), 144);
  for (int32_t i = 0; i < combo.Count(); ++i) {
    EXPECT_EQ(combo.Items().Strings(i), u" ");
    EXPECT_EQ(combo.Colors(i), MyColourArray[i].Value);
  }
  EXPECT_TRUE(combo.UsesSharedArray());
  EXPECT_EQ(combo.Label(), nullptr);
  EXPECT_EQ(combo.LabelCaption(), u"");
  EXPECT_TRUE(combo.LabelTakesComboFont());
  EXPECT_EQ(combo.LabelMargin(), 4);
  EXPECT_EQ(combo.LabelPosition(), lpLeftTop);
  EXPECT_FALSE(combo.LabelTransparent());
  EXPECT_FALSE(combo.LabelAlwaysEnabled());
  EXPECT_EQ(combo.LabelFont(), TFont{});
}

TEST_F(ColourSharingControls, ComboColours) {
  TColourSharingCombo combo(nullptr);
  combo.SetSelected(0xFDEADA);
  // 0xFDEADA is at row 141.
  EXPECT_EQ(combo.ItemIndex(), 141);
  EXPECT_EQ(combo.GetSelected(), 0xFDEADA);
  EXPECT_EQ(combo.SelectedColourName(), u"LightBlue_TMS");
  combo.SetSelected(0x010203);
  EXPECT_EQ(combo.ItemIndex(), -1);
  for (int32_t bad : {-1, 144}) EXPECT_EQ(combo.GetAColour(bad), 0);
}

// The list is two colours with 20-pixel items, and row 1 is selected. The frames follow
// ComboSwatchFrameColour: row 0 has 0xC1 green, above 192, so it is black. Row 1 has 0xC0 green
// and is selected, so it is white. Row 1's swatch is 20 lower, at 21..39.
TEST_F(ColourSharingControls, ComboItemsPaintedInTheDroppedList) {
  MyColourArray = {{0x00C100, u"Bright"}, {0x00C000, u"Dark"}};
  Platform::TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  auto& combo = *new TColourSharingCombo(&form);
  combo.SetParent(&form);
  combo.SetBounds(0, 0, 100, 24);
  combo.SetItemHeight(20);
  combo.SetItemIndex(1);
  combo.SetDroppedDown(true);
  Platform::TComboPopupList* list = combo.PopupList();
  ASSERT_NE(list, nullptr);
  TFixedCanvas canvas;
  list->PaintTo(canvas);
  std::vector<Platform::TShape> frames;
  for (const TCanvasOp& op : canvas.ops)
    if (op.kind == TCanvasOp::Kind::kShape) frames.push_back(op.shape);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].rect, (TRect{1, 1, 19, 19}));
  EXPECT_EQ(frames[0].pen, 0x000000);  // green above 192
  EXPECT_EQ(frames[1].rect, (TRect{1, 21, 19, 39}));
  EXPECT_EQ(frames[1].pen, 0xFFFFFF);  // the selected row, nothing above 192
  const auto texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, u"Bright");
  EXPECT_EQ(texts[0].left, 24);
  EXPECT_EQ(texts[0].top, 2);
  combo.SetDroppedDown(false);

  // Unselected, the darker green frames itself.
  combo.SetItemIndex(0);
  combo.SetDroppedDown(true);
  TFixedCanvas again;
  combo.PopupList()->PaintTo(again);
  for (const TCanvasOp& op : again.ops) {
    if (op.kind == TCanvasOp::Kind::kShape && op.shape.rect.Top == 21) {
      EXPECT_EQ(op.shape.pen, 0x00C000);
    }
  }
}

TEST_F(ColourSharingControls, LabelPlacedByEachPosition) {
  Platform::TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  auto* combo = new TColourSharingCombo(&form);
  combo->SetParent(&form);
  combo->SetBounds(100, 50, 120, 21);
  // The ampersand does not show, so four characters at 10 pixels each make 40.
  combo->SetLabelCaption(u"&Name");  // 40 pixels shown
  Platform::TLabel* label = combo->Label();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(combo->LabelCaption(), u"&Name");
  // The label sits on the combo's parent but is owned by the combo.
  EXPECT_EQ(label->Parent(), &form);
  EXPECT_EQ(label->Owner(), combo);
  // AutoSize is turned off to fix the label at 40 x 30, so the cases can match the LabelTopLeft
  // numbers.
  label->SetAutoSize(false);
  label->SetBounds(label->Left(), label->Top(), 40, 30);
  struct Case {
    TLabelPosition position;
    int32_t left, top;
  } cases[] = {
      {lpLeftTop, 56, 50},        {lpLeftCenter, 56, 46},     {lpLeftBottom, 56, 41},
      {lpTopLeft, 100, 16},       {lpBottomLeft, 100, 75},    {lpLeftTopLeft, 96, 50},
      {lpLeftCenterLeft, 96, 46}, {lpLeftBottomLeft, 96, 41}, {lpTopCenter, 140, 16},
      {lpBottomCenter, 140, 75},
  };
  for (const Case& c : cases) {
    combo->SetLabelPosition(c.position);
    EXPECT_EQ(label->BoundsRect(), (TRect{c.left, c.top, c.left + 40, c.top + 30}))
        << int(c.position);
  }
  // The margin moves it; moving the combo carries it along.
  combo->SetLabelPosition(lpLeftTop);
  // With a margin of 10, the left is 100 - 40 - 10 = 50. After the move it is 200 - 50 = 150, and
  // the top follows the combo to 60.
  combo->SetLabelMargin(10);
  EXPECT_EQ(label->Left(), 50);
  combo->SetBounds(200, 60, 120, 21);
  EXPECT_EQ(label->BoundsRect(), (TRect{150, 60, 190, 90}));
}

TEST_F(ColourSharingControls, LabelScaledOnceWithItsCombo) {
  // Scaling the form reaches the label twice (as the combo's caption and
  // as the form's child); it must grow once and stay beside the combo.
  for (const bool auto_size : {true, false}) {
    Platform::TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto* combo = new TColourSharingCombo(&form);
    combo->SetParent(&form);
    combo->SetBounds(100, 50, 120, 21);
    combo->SetLabelCaption(u"&Name");
    combo->SetLabelPosition(lpLeftCenter);
    Platform::TLabel* label = combo->Label();
    if (!auto_size) {
      label->SetAutoSize(false);
      label->SetBounds(label->Left(), label->Top(), 40, 30);
    }
    const int32_t font_height = label->Font().Height;
    const TSize size{label->Width(), label->Height()};
    // The combo doubles to 200,100 and 240 x 42, and a fixed 40 x 30 label becomes 80 x 60. Its
    // left is 200 - 8 - 40 = 152, using the caption's 40 pixels. Its top is 100 + (42 - 60) / 2 =
    // 91.
    form.ScaleBy(2, 1);
    EXPECT_EQ(combo->BoundsRect(), (TRect{200, 100, 440, 142})) << auto_size;
    EXPECT_EQ(label->Font().Height, 2 * font_height) << auto_size;
    if (!auto_size) {
      EXPECT_EQ(label->BoundsRect(), (TRect{152, 91, 232, 151}));
    }
    // Its caption (40 pixels on this canvas at any size) ends at the
    // margin, scaled too, before the combo; it is centred on the combo.
    EXPECT_EQ(label->Left(), 200 - 8 - 40) << auto_size;
    EXPECT_EQ(label->Top(), 100 + (42 - label->Height()) / 2) << auto_size;
    if (auto_size) {
      // The auto-sized width is allowed two pixels beyond double.
      EXPECT_LE(label->Width(), 2 * size.cx + 2);
    }
  }
}

TEST_F(ColourSharingControls, LabelSettings) {
  Platform::TForm form(nullptr);
  auto* combo = new TColourSharingCombo(&form);
  combo->SetParent(&form);
  // A setting made before the label exists is applied when the label is created.
  combo->SetLabelTransparent(true);  // stored before any label
  combo->SetLabelCaption(u"Colour");
  Platform::TLabel* label = combo->Label();
  EXPECT_TRUE(label->Transparent());
  // The auto-sized width is 10 pixels a character: "Colour" is 60 and "Hue" is 30.
  EXPECT_EQ(label->Width(), 60);  // sized to its text
  combo->SetLabelTransparent(false);
  EXPECT_FALSE(label->Transparent());
  combo->SetLabelCaption(u"Hue");
  EXPECT_EQ(combo->Label(), label);  // the same label, new text
  EXPECT_EQ(label->Width(), 30);

  // The label takes the combo's font, not LabelFont, while the combo's
  // font is the parent's.
  TFont big;
  big.Height = 20;
  big.Name = u"Serif";
  combo->SetLabelFont(big);
  EXPECT_EQ(combo->LabelFont(), big);
  EXPECT_EQ(label->Font(), combo->Font());

  // Enabling: the label follows the combo unless always enabled.
  int32_t paints = combo->InvalidateCount();
  combo->SetLabelAlwaysEnabled(true);
  EXPECT_GT(combo->InvalidateCount(), paints);
  combo->SetEnabled(false);
  EXPECT_TRUE(label->Enabled());
  combo->SetLabelAlwaysEnabled(false);
  EXPECT_FALSE(label->Enabled());
  combo->SetEnabled(true);
  EXPECT_TRUE(label->Enabled());
  combo->SetVisible(false);
  EXPECT_FALSE(label->Visible());
}

// Loaded brings the label back in line with the combo. It is enabled only if the combo is enabled
// or LabelAlwaysEnabled is set. It takes the combo's font when ParentFont is on, otherwise
// LabelFont. It is placed again, with its right edge at 100 - 4, while the unaligned combo keeps
// its bounds.
TEST_F(ColourSharingControls, LoadedDisabledCombo) {
  struct Case {
    bool always_enabled;
    bool parent_font;
    bool label_enabled;
  } cases[] = {{false, true, false}, {true, true, true}, {false, false, false}};
  for (const Case& c : cases) {
    Platform::TForm form(nullptr);
    auto* combo = new TColourSharingCombo(&form);
    combo->SetParent(&form);
    combo->SetBounds(100, 50, 120, 21);
    combo->SetLabelCaption(u"Name");
    combo->SetLabelAlwaysEnabled(c.always_enabled);
    combo->Label()->SetEnabled(true);  // as a form might have streamed it
    TFont label_font;
    label_font.Height = 20;
    combo->SetLabelFont(label_font);
    TFont own_font;
    own_font.Name = u"Mono";
    combo->SetFont(own_font);
    combo->SetParentFont(c.parent_font);
    combo->SetEnabled(false);
    combo->Label()->SetEnabled(true);
    combo->Loaded();
    EXPECT_EQ(combo->Label()->Enabled(), c.label_enabled) << c.always_enabled;
    EXPECT_EQ(combo->LabelTakesComboFont(), c.parent_font);
    EXPECT_EQ(combo->Label()->Font(), c.parent_font ? combo->Font() : label_font);
    EXPECT_EQ(combo->Label()->BoundsRect().Right, 96);          // placed left of the combo
    EXPECT_EQ(combo->BoundsRect(), (TRect{100, 50, 220, 71}));  // unaligned: unchanged
  }
  // Without a label, Loaded only re-applies the bounds.
  TColourSharingCombo bare(nullptr);
  bare.SetBounds(1, 2, 30, 40);
  bare.Loaded();
  // SetBounds takes a width and a height, so 30 x 40 from 1,2 ends at 31,42.
  EXPECT_EQ(bare.BoundsRect(), (TRect{1, 2, 31, 42}));
  EXPECT_EQ(bare.Label(), nullptr);
}

// In the listed cases, a label to the left under alTop, alBottom or alClient moves the combo's
// left from 100 to 100 + 40 + 4 = 144, and the right stays at 220. A label on top under alTop,
// alLeft, alRight or alClient moves the combo down from 50 to 66 and keeps its height of 21. The
// other pairs leave the bounds as given.
TEST_F(ColourSharingControls, BoundsMakeRoomForTheLabelByAlignment) {
  using Platform::TAlign;
  // The label is 40 x 16 ("Name"), the margin 4.
  struct Case {
    TLabelPosition position;
    TAlign align;
    TRect bounds;
  } cases[] = {
      {lpLeftTop, Platform::alNone, {100, 50, 220, 71}},
      {lpLeftTop, Platform::alTop, {144, 50, 220, 71}},
      {lpLeftCenter, Platform::alBottom, {144, 50, 220, 71}},
      {lpLeftBottom, Platform::alClient, {144, 50, 220, 71}},
      {lpLeftTop, Platform::alLeft, {100, 50, 220, 71}},
      {lpLeftTop, Platform::alRight, {100, 50, 220, 71}},
      {lpTopLeft, Platform::alNone, {100, 50, 220, 71}},
      {lpTopLeft, Platform::alTop, {100, 66, 220, 87}},
      {lpTopCenter, Platform::alLeft, {100, 66, 220, 87}},
      {lpTopCenter, Platform::alRight, {100, 66, 220, 87}},
      {lpTopLeft, Platform::alClient, {100, 66, 220, 87}},
      {lpTopLeft, Platform::alBottom, {100, 50, 220, 71}},
      {lpBottomLeft, Platform::alTop, {100, 50, 220, 71}},
      {lpLeftTopLeft, Platform::alTop, {100, 50, 220, 71}},
      {lpBottomCenter, Platform::alClient, {100, 50, 220, 71}},
  };
  for (const Case& c : cases) {
    TColourSharingCombo combo(nullptr);  // no parent: nothing realigns it
    combo.SetLabelCaption(u"Name");
    combo.SetLabelPosition(c.position);
    combo.SetAlign(c.align);
    combo.SetBounds(100, 50, 120, 21);
    EXPECT_EQ(combo.BoundsRect(), c.bounds) << int(c.position) << " " << int(c.align);
  }
  // Without a label nothing is taken.
  TColourSharingCombo bare(nullptr);
  bare.SetAlign(Platform::alTop);
  bare.SetBounds(100, 50, 120, 21);
  EXPECT_EQ(bare.BoundsRect(), (TRect{100, 50, 220, 71}));
}

// When the label is deleted on its own, the combo clears both its pointer and its caption. A new
// caption then creates a new label. Deleting the combo removes its label from the form as well.
TEST_F(ColourSharingControls, LabelFreedWithTheComboOrBeforeIt) {
  Platform::TForm form(nullptr);
  auto* combo = new TColourSharingCombo(&form);
  combo->SetParent(&form);
  combo->SetLabelCaption(u"Name");
  EXPECT_EQ(form.ControlCount(), 2);
  delete combo->Label();
  EXPECT_EQ(combo->Label(), nullptr);
  EXPECT_EQ(combo->LabelCaption(), u"");
  combo->SetLabelCaption(u"Again");
  ASSERT_NE(combo->Label(), nullptr);
  delete combo;
  EXPECT_EQ(form.ControlCount(), 0);
}

// Properties and registration.

TEST_F(ColourSharingControls, PublishedProperties) {
  TColourSharingListbox box(nullptr);
  EXPECT_TRUE(Platform::SetPropValue(box, u"DefaultColour", int64_t{0x123456}));
  EXPECT_EQ(box.DefaultColour(), 0x123456);
  // ShowText is set as a bit set: 0b011 is index plus hex. Bit 3 is rejected.
  EXPECT_TRUE(Platform::SetPropValue(box, u"ShowText", int64_t{0b011}));
  EXPECT_EQ(box.ShowText(), (TShowHexOrDescriptions{ts_index, ts_hex}));
  EXPECT_FALSE(Platform::SetPropValue(box, u"ShowText", int64_t{0b1000}));
  EXPECT_EQ(Platform::PropKind(box, u"DefaultColour"), Platform::TTypeKind::tkColour);

  TColourSharingCombo combo(nullptr);
  EXPECT_TRUE(Platform::SetPropValue(combo, u"LabelCaption", std::u16string(u"Pick")));
  EXPECT_EQ(combo.LabelCaption(), u"Pick");
  EXPECT_TRUE(Platform::SetPropValue(combo, u"LabelPosition", int64_t{lpBottomCenter}));
  EXPECT_EQ(combo.LabelPosition(), lpBottomCenter);
  // The value 10 is rejected as a LabelPosition.
  EXPECT_FALSE(Platform::SetPropValue(combo, u"LabelPosition", int64_t{10}));
  EXPECT_TRUE(Platform::SetPropValue(combo, u"UseSharedArray", int64_t{0}));
  EXPECT_FALSE(combo.UsesSharedArray());
}

TEST_F(ColourSharingControls, RegisteredOnSamples) {
  // Calling Register twice must still list each class only once on the Samples palette. The
  // registered class must create a real combo.
  Register();
  Register();  // once is enough
  std::vector<std::u16string> names;
  for (const Platform::TComponentClass* c : Platform::PaletteClasses(u"Samples"))
    names.push_back(c->Name);
  EXPECT_EQ(std::count(names.begin(), names.end(), u"TColourSharingListbox"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), u"TColourSharingCombo"), 1);
  const Platform::TComponentClass* combo_class =
      Platform::FindComponentClass(u"TColourSharingCombo");
  ASSERT_NE(combo_class, nullptr);
  std::unique_ptr<Platform::TComponent> made(combo_class->Create(nullptr));
  EXPECT_NE(dynamic_cast<TColourSharingCombo*>(made.get()), nullptr);
}

}  // namespace
}  // namespace Colour_sharing
