#include "platform/Tree_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Fixed_canvas.h"
#include "platform/Forms.h"

namespace {

using namespace Platform;

// A(5) with A1(2) and A2(3), A1 holding A1a; then B(1).
struct SmallTree {
  TTreeView tree{nullptr};
  TTreeNode* a = tree.AddChild(nullptr, {u"A", u"5"});
  TTreeNode* a1 = tree.AddChild(a, {u"A1", u"2"});
  TTreeNode* a1a = tree.AddChild(a1, {u"A1a"});
  TTreeNode* a2 = tree.AddChild(a, {u"A2", u"3"});
  TTreeNode* b = tree.AddChild(nullptr, {u"B", u"1"});
};

std::vector<std::u16string> NodeOrder(const TTreeView& tree) {
  std::vector<std::u16string> names;
  for (TTreeNode* n = tree.GetFirst(); n != nullptr; n = tree.GetNext(n))
    names.push_back(n->Text(0));
  return names;
}

std::vector<std::u16string> VisibleOrder(const TTreeView& tree) {
  std::vector<std::u16string> names;
  for (TTreeNode* n = tree.GetFirstVisible(); n != nullptr; n = tree.GetNextVisible(n)) {
    names.push_back(n->Text(0));
  }
  return names;
}

TEST(TreeView, NodesKnowTheirPlaceAndTexts) {
  SmallTree t;
  EXPECT_EQ(t.tree.TotalCount(), 5);
  EXPECT_EQ(t.a->Parent(), t.tree.RootNode());
  EXPECT_TRUE(t.tree.IsFirstLevel(*t.b));
  EXPECT_FALSE(t.tree.IsFirstLevel(*t.a1));
  EXPECT_EQ(t.a1a->Level(), 2);
  EXPECT_EQ(t.a2->Index(), 1);
  EXPECT_EQ(t.a1a->Text(1), u"");  // fewer texts than columns read as empty
  EXPECT_EQ(t.a->Text(-1), u"");
  t.a1a->SetText(2, u"x");
  EXPECT_EQ(t.a1a->Texts(), (std::vector<std::u16string>{u"A1a", u"", u"x"}));
  EXPECT_EQ(t.a->Child(2), nullptr);
}

TEST(TreeView, NodeOrderIsPreOrderOverCollapsedBranchesToo) {
  SmallTree t;
  const std::vector<std::u16string> all{u"A", u"A1", u"A1a", u"A2", u"B"};
  EXPECT_EQ(NodeOrder(t.tree), all);  // nothing expanded
  EXPECT_EQ(t.tree.GetLast(), t.b);
  EXPECT_EQ(VisibleOrder(t.tree), (std::vector<std::u16string>{u"A", u"B"}));
  t.tree.SetExpanded(t.a, true);
  EXPECT_EQ(VisibleOrder(t.tree), (std::vector<std::u16string>{u"A", u"A1", u"A2", u"B"}));
  t.tree.FullExpand();
  EXPECT_EQ(VisibleOrder(t.tree), all);
  EXPECT_EQ(NodeOrder(t.tree), all);
}

TEST(TreeView, VisibleRowsBothWays) {
  SmallTree t;
  t.tree.SetExpanded(t.a, true);
  EXPECT_EQ(t.tree.VisibleCount(), 4);
  EXPECT_EQ(t.tree.VisibleNodeAt(2), t.a2);
  EXPECT_EQ(t.tree.VisibleNodeAt(4), nullptr);
  EXPECT_EQ(t.tree.VisibleNodeAt(-1), nullptr);
  EXPECT_EQ(t.tree.VisibleRowOf(t.b), 3);
  EXPECT_EQ(t.tree.VisibleRowOf(t.a1a), -1);  // under collapsed A1
  EXPECT_EQ(t.tree.GetPreviousVisible(t.b), t.a2);
  EXPECT_EQ(t.tree.GetPreviousVisible(t.a1), t.a);
  EXPECT_EQ(t.tree.GetPreviousVisible(t.a), nullptr);
  EXPECT_EQ(t.tree.GetLastVisible(), t.b);
  t.tree.SetExpanded(t.a1, true);
  EXPECT_EQ(t.tree.GetPreviousVisible(t.a2), t.a1a);
}

TEST(TreeView, CollapsingOverTheSelectionSelectsTheCollapsedNode) {
  SmallTree t;
  t.tree.FullExpand();
  t.tree.SetSelected(t.a1a);
  EXPECT_TRUE(t.a1a->Selected());
  t.tree.SetExpanded(t.a, false);
  EXPECT_EQ(t.tree.Selected(), t.a);
  EXPECT_FALSE(t.a1a->Selected());
  EXPECT_TRUE(t.a->Selected());
  t.tree.FullExpand();
  t.tree.SetSelected(t.a1a);
  t.tree.FullCollapse();
  EXPECT_EQ(t.tree.Selected(), t.a);
  t.tree.SetSelected(t.tree.RootNode());  // the root is never selected
  EXPECT_EQ(t.tree.Selected(), nullptr);
}

TEST(TreeView, DeletingABranchFreesItRenumbersAndDropsTheSelection) {
  SmallTree t;
  t.tree.SetSelected(t.a1a);
  t.tree.DeleteNode(t.a1);
  EXPECT_EQ(t.tree.TotalCount(), 3);
  EXPECT_EQ(t.tree.Selected(), nullptr);
  EXPECT_EQ(t.a2->Index(), 0);
  EXPECT_EQ(NodeOrder(t.tree), (std::vector<std::u16string>{u"A", u"A2", u"B"}));
  t.tree.DeleteNode(nullptr);
  t.tree.DeleteNode(t.tree.RootNode());
  EXPECT_EQ(t.tree.TotalCount(), 3);
  t.tree.Clear();
  EXPECT_EQ(t.tree.TotalCount(), 0);
  EXPECT_EQ(t.tree.GetFirst(), nullptr);
  EXPECT_EQ(t.tree.GetLast(), nullptr);
  EXPECT_EQ(t.tree.GetLastVisible(), nullptr);
}

TEST(TreeView, AVeryDeepTreeIsWalkedAndFreedWithoutRecursion) {
  TTreeView tree{nullptr};
  TTreeNode* n = nullptr;
  for (int i = 0; i < 200000; ++i) n = tree.AddChild(n);
  EXPECT_EQ(tree.GetLast(), n);
  int count = 0;
  for (TTreeNode* m = tree.GetFirst(); m != nullptr; m = tree.GetNext(m)) ++count;
  EXPECT_EQ(count, 200000);
  tree.DeleteNode(tree.GetFirst());
  EXPECT_EQ(tree.TotalCount(), 0);
}

TEST(TreeView, Columns) {
  TTreeView tree{nullptr};
  tree.AddColumn(u"Word", 120);
  tree.AddColumn(u"Freq", -5);
  EXPECT_EQ(tree.ColumnCount(), 2);
  EXPECT_EQ(tree.Columns()[1].Width, 0);
  tree.SetColumnText(1, u"Frequency");
  tree.SetColumnText(2, u"ignored");
  EXPECT_EQ(tree.Columns()[1].Text, u"Frequency");
  tree.ClearColumns();
  EXPECT_EQ(tree.ColumnCount(), 0);
}

// The small tree in a form, at (0, 0), 200 x 120, rows 18 high, indent 16,
// columns Word and Freq (so the rows start under an 18-pixel column area).
struct TreeForm {
  TForm form{nullptr};
  TTreeView* tree;
  TTreeNode *a, *a1, *a1a, *a2, *b;

  TreeForm() {
    form.SetBounds(0, 0, 300, 200);
    tree = new TTreeView(&form);
    tree->SetParent(&form);
    tree->SetBounds(0, 0, 200, 120);
    tree->AddColumn(u"Word", 120);
    tree->AddColumn(u"Freq", 80);
    a = tree->AddChild(nullptr, {u"A", u"5"});
    a1 = tree->AddChild(a, {u"A1", u"2"});
    a1a = tree->AddChild(a1, {u"A1a", u"1"});
    a2 = tree->AddChild(a, {u"A2", u"3"});
    b = tree->AddChild(nullptr, {u"B", u"1"});
    tree->SetFocus();
  }
  void Key(uint16_t key, TShiftState shift = {}) { form.HandleKeyDown(key, shift); }
  void Click(int32_t x, int32_t y) {
    form.HandleMouseDown(mbLeft, TShiftState{ssLeft}, x, y);
    form.HandleMouseUp(mbLeft, TShiftState{}, x, y);
  }
};

TEST(TreeViewControl, KeysMoveExpandAndCollapse) {
  TreeForm f;
  struct Step {
    uint16_t key;
    char16_t press;
    TTreeNode* TreeForm::*selected;
    bool a_expanded;
  };
  const Step steps[] = {
      {VK_DOWN, 0, &TreeForm::a, false},   // nothing selected: the first row
      {VK_RIGHT, 0, &TreeForm::a, true},   // expands
      {VK_RIGHT, 0, &TreeForm::a1, true},  // goes to the first child
      {VK_DOWN, 0, &TreeForm::a2, true},   // A1 is collapsed: A1a is not a row
      {VK_LEFT, 0, &TreeForm::a, true},    // a leaf goes to its parent
      {VK_LEFT, 0, &TreeForm::a, false},   // collapses
      {0, u'+', &TreeForm::a, true},       // "+" expands
      {VK_END, 0, &TreeForm::b, true},     //
      {VK_HOME, 0, &TreeForm::a, true},    //
      {0, u'-', &TreeForm::a, false},      // "-" collapses
      {VK_UP, 0, &TreeForm::a, false},     // nothing above the first row
      {VK_NEXT, 0, &TreeForm::b, false},   // a page down, kept on the rows
  };
  for (const Step& step : steps) {
    if (step.key != 0) {
      f.Key(step.key);
    } else {
      f.form.HandleKeyPress(step.press);
    }
    EXPECT_EQ(f.tree->Selected(), f.*step.selected) << step.key << " " << int(step.press);
    EXPECT_EQ(f.a->Expanded(), step.a_expanded) << step.key << " " << int(step.press);
  }
}

TEST(TreeViewControl, ClicksSelectAndTheTriangleToggles) {
  TreeForm f;
  // Rows start at y 19 (border 1, column area 18): A on 19..37, B on 37..55.
  f.Click(60, 40);
  EXPECT_EQ(f.tree->Selected(), f.b);
  f.Click(60, 20);  // on A's text: selects, does not expand
  EXPECT_EQ(f.tree->Selected(), f.a);
  EXPECT_FALSE(f.a->Expanded());
  f.Click(8, 25);  // on A's triangle (x 1..17)
  EXPECT_TRUE(f.a->Expanded());
  EXPECT_EQ(f.tree->NodeAtPos(TPoint{60, 40}), f.a1);
  f.Click(20, 40);  // A1's triangle is at x 17..33
  EXPECT_TRUE(f.a1->Expanded());
  EXPECT_EQ(f.tree->NodeAtPos(TPoint{60, 60}), f.a1a);
  f.Click(60, 5);  // the column area selects nothing
  EXPECT_EQ(f.tree->Selected(), f.a1);
  f.Click(60, 20);
  f.form.HandleDoubleClick(mbLeft, TShiftState{ssLeft}, 60, 20);  // a double click toggles
  EXPECT_FALSE(f.a->Expanded());
}

TEST(TreeViewControl, PaintsCaptionsIndentedRowsAndTriangles) {
  TreeForm f;
  f.tree->FullExpand();
  f.tree->SetSelected(f.a1);
  TFixedCanvas canvas;
  f.form.PaintForm(canvas);
  struct Expected {
    std::u16string text;
    int32_t left;
    int32_t top;
  };
  // Captions 4 pixels into their columns; rows 18 high from y 19, centred
  // (16-pixel text one pixel down); the first text after the triangle's
  // place, 16 pixels a level; the others 4 pixels into their columns.
  const std::vector<Expected> expected{
      {u"Word", 5, 2}, {u"Freq", 125, 2}, {u"A", 19, 20},   {u"5", 125, 20},
      {u"A1", 35, 38}, {u"2", 125, 38},   {u"A1a", 51, 56}, {u"1", 125, 56},
      {u"A2", 35, 74}, {u"3", 125, 74},   {u"B", 19, 92},   {u"1", 125, 92},
  };
  const std::vector<TTextRun> runs = canvas.Texts();
  ASSERT_EQ(runs.size(), expected.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, expected[i].text);
    EXPECT_EQ(runs[i].left, expected[i].left) << i;
    EXPECT_EQ(runs[i].top, expected[i].top) << i;
  }
  EXPECT_EQ(runs[4].font.Color, StyleColour(clHighlightText));  // A1 is selected
  int triangles = 0;
  for (const TCanvasOp& op : canvas.ops) {
    if (op.kind == TCanvasOp::Kind::kShape && op.shape.kind == TShape::Kind::kPolygon) ++triangles;
  }
  EXPECT_EQ(triangles, 2);  // A and A1 have children
  // The selected row is filled in the highlight colour.
  bool filled = false;
  for (const TCanvasOp& op : canvas.ops) {
    filled |= op.kind == TCanvasOp::Kind::kFill && op.rect == TRect{1, 37, 199, 55} &&
              op.color == StyleColour(clHighlight);
  }
  EXPECT_TRUE(filled);
}

TEST(TreeViewControl, ScrollsToKeepTheSelectionInView) {
  TreeForm f;
  for (int i = 0; i < 20; ++i) f.tree->AddChild(nullptr, {u"n"});
  // 120 high: 100 pixels of rows under the column area, 5 whole rows.
  EXPECT_EQ(f.tree->RowsPerPage(), 5);
  f.Key(VK_END);
  EXPECT_EQ(f.tree->TopRow(), 22 - 5);
  f.Key(VK_HOME);
  EXPECT_EQ(f.tree->TopRow(), 0);
  f.form.HandleMouseWheel(TShiftState{}, -120, 50, 50);
  EXPECT_EQ(f.tree->TopRow(), 3);
  f.tree->SetTopRow(1000);
  EXPECT_EQ(f.tree->TopRow(), 17);
}

}  // namespace
