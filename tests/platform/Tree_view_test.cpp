#include "platform/Tree_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::TTreeNode;
using Platform::TTreeView;

// A(5) with A1(2) and A2(3), A1 holding A1a; then B(1).
struct SmallTree {
  TTreeView tree;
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
  TTreeView tree;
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
  TTreeView tree;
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

}  // namespace
