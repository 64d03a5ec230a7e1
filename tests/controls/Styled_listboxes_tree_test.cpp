#include "controls/Styled_listboxes_tree.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Platform::TTreeNode;
using Platform::TTreeView;
using Styled_listboxes::AllStringsOfTreeview;
using Styled_listboxes::TVSTTextType;

// Columns Word and Freq; A(5) with A1(2) and A2(3), then B(1); all collapsed.
void FillWordTree(TTreeView& tree) {
  tree.AddColumn(u"Word");
  tree.AddColumn(u"Freq");
  TTreeNode* a = tree.AddChild(nullptr, {u"A", u"5"});
  tree.AddChild(a, {u"A1", u"2"});
  tree.AddChild(a, {u"A2", u"3"});
  tree.AddChild(nullptr, {u"B", u"1"});
}

TEST(AllStringsOfTreeview, NumbersFirstLevelNodesAndIndentsTheOthers) {
  TTreeView tree;
  FillWordTree(tree);
  // A stays collapsed: its branch is exported all the same.
  EXPECT_EQ(AllStringsOfTreeview(tree, nullptr),
            u"Word\tFreq\r\n1\tA\t5\r\n \tA1\t2\r\n \tA2\t3\r\n2\tB\t1\r\n");
}

TEST(AllStringsOfTreeview, TheEventSuppliesTheCells) {
  TTreeView tree;
  FillWordTree(tree);
  int calls = 0;
  const std::u16string text =
      AllStringsOfTreeview(tree, [&](const TTreeView& sender, const TTreeNode& node, int32_t column,
                                     TVSTTextType type, std::u16string& cell) {
        EXPECT_EQ(&sender, &tree);
        EXPECT_EQ(type, Styled_listboxes::ttNormal);
        EXPECT_EQ(cell, node.Text(column));  // comes holding the node's own text
        ++calls;
        if (column == 1) cell = u"#" + cell;
      });
  EXPECT_EQ(calls, 8);
  EXPECT_EQ(text, u"Word\tFreq\r\n1\tA\t#5\r\n \tA1\t#2\r\n \tA2\t#3\r\n2\tB\t#1\r\n");
}

TEST(AllStringsOfTreeview, EdgeCases) {
  {  // no columns: an empty first line, then the numbers and spaces alone
    TTreeView tree;
    TTreeNode* a = tree.AddChild(nullptr, {u"A"});
    tree.AddChild(a, {u"A1"});
    tree.AddChild(nullptr, {u"B"});
    EXPECT_EQ(AllStringsOfTreeview(tree, nullptr), u"\r\n1\r\n \r\n2\r\n");
  }
  {  // no nodes
    TTreeView tree;
    tree.AddColumn(u"Word");
    EXPECT_EQ(AllStringsOfTreeview(tree, nullptr), u"Word\r\n");
  }
  {  // TAB, CR and LF inside texts would break the rows: they become spaces
    TTreeView tree;
    tree.AddColumn(u"Wo\trd");
    tree.AddColumn(u"Freq");
    tree.AddChild(nullptr, {u"a\tb", u"1\r\n2"});
    EXPECT_EQ(AllStringsOfTreeview(tree, nullptr), u"Wo rd\tFreq\r\n1\ta b\t1  2\r\n");
  }
  {  // a node with fewer texts than columns, and deeper levels
    TTreeView tree;
    tree.AddColumn(u"Word");
    tree.AddColumn(u"Freq");
    TTreeNode* a = tree.AddChild(nullptr, {u"A"});
    tree.AddChild(tree.AddChild(a, {u"A1", u"2"}), {u"A1a", u"1"});
    EXPECT_EQ(AllStringsOfTreeview(tree, nullptr),
              u"Word\tFreq\r\n1\tA\t\r\n \tA1\t2\r\n \tA1a\t1\r\n");
  }
}

}  // namespace
