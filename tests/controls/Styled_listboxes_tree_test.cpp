#include "controls/Styled_listboxes_tree.h"

#include <gtest/gtest.h>

#include <string>

#include "painting/Mytmsstylebase.h"
#include "painting/Tms_utils.h"
#include "platform/Fixed_canvas.h"
#include "platform/Forms.h"

namespace {

using Platform::TTreeNode;
using Platform::TTreeView;
using Styled_listboxes::AllStringsOfTreeview;
using Styled_listboxes::TMyAdvTreeView;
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
  TTreeView tree{nullptr};
  FillWordTree(tree);
  // A stays collapsed: its branch is exported all the same.
  EXPECT_EQ(AllStringsOfTreeview(tree, nullptr),
            u"Word\tFreq\r\n1\tA\t5\r\n \tA1\t2\r\n \tA2\t3\r\n2\tB\t1\r\n");
}

TEST(AllStringsOfTreeview, TheEventSuppliesTheCells) {
  TTreeView tree{nullptr};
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
    TTreeView tree{nullptr};
    TTreeNode* a = tree.AddChild(nullptr, {u"A"});
    tree.AddChild(a, {u"A1"});
    tree.AddChild(nullptr, {u"B"});
    EXPECT_EQ(AllStringsOfTreeview(tree, nullptr), u"\r\n1\r\n \r\n2\r\n");
  }
  {  // no nodes
    TTreeView tree{nullptr};
    tree.AddColumn(u"Word");
    EXPECT_EQ(AllStringsOfTreeview(tree, nullptr), u"Word\r\n");
  }
  {  // TAB, CR and LF inside texts would break the rows: they become spaces
    TTreeView tree{nullptr};
    tree.AddColumn(u"Wo\trd");
    tree.AddColumn(u"Freq");
    tree.AddChild(nullptr, {u"a\tb", u"1\r\n2"});
    EXPECT_EQ(AllStringsOfTreeview(tree, nullptr), u"Wo rd\tFreq\r\n1\ta b\t1  2\r\n");
  }
  {  // a node with fewer texts than columns, and deeper levels
    TTreeView tree{nullptr};
    tree.AddColumn(u"Word");
    tree.AddColumn(u"Freq");
    TTreeNode* a = tree.AddChild(nullptr, {u"A"});
    tree.AddChild(tree.AddChild(a, {u"A1", u"2"}), {u"A1a", u"1"});
    EXPECT_EQ(AllStringsOfTreeview(tree, nullptr),
              u"Word\tFreq\r\n1\tA\t\r\n \tA1\t2\r\n \tA1a\t1\r\n");
  }
}

TEST(MyAdvTreeView, TakesTheColoursOfTheGlobalStyleWhateverItIsGiven) {
  using namespace Tms_utils;
  TMyAdvTreeView tree(nullptr);
  Mytmsstylebase::GlobalTMSStyle = Mytmsstylebase::tms_style_olive;
  tree.SetComponentStyle(Mytmsstylebase::tms_style_pink);  // ignored: the global style holds
  const auto s = Mytmsstylebase::tms_style_olive;
  EXPECT_EQ(tree.BorderColor, GetABaseTMSGradientBackgroundDarkColour(s));
  EXPECT_EQ(tree.Color(), GetABaseTMSBackgroundColour(s));
  EXPECT_EQ(tree.ColumnColor, GetABaseTMSBackgroundColour(s));
  EXPECT_EQ(tree.GradientStartColor, GetABaseTMSGradientBackgroundDarkColour(s));
  EXPECT_EQ(tree.GradientEndColor, GetABaseTMSGradientBackgroundLightColour(s));
  EXPECT_EQ(tree.ColumnFontColor, GetABaseTMSTextColour(s));
  EXPECT_EQ(tree.NodeFontColor, GetABaseTMSTextColour(s));
  EXPECT_EQ(tree.SelectedNodeFontColor, GetABaseTMSHighlightedTextColour(s));
  EXPECT_EQ(tree.SelectedNodeColor, GetABaseTMSHighlightBackgroundColour(s));
  Mytmsstylebase::GlobalTMSStyle = Mytmsstylebase::tms_style_silver_and_yellow;
}

TEST(MyAdvTreeView, TheColumnAreaIsAGradientFromDarkToLight) {
  // Style 2: dark 0x8CC0B1, light 0xE4F0F2.
  Mytmsstylebase::GlobalTMSStyle = Mytmsstylebase::tms_style_olive;
  Platform::TForm form{nullptr};
  form.SetBounds(0, 0, 300, 200);
  auto* tree = new TMyAdvTreeView(&form);
  tree->SetParent(&form);
  tree->SetBounds(0, 0, 200, 100);
  tree->AddColumn(u"Word");
  Platform::TFixedCanvas canvas;
  form.PaintForm(canvas);
  Mytmsstylebase::GlobalTMSStyle = Mytmsstylebase::tms_style_silver_and_yellow;
  // The bands are rectangles across the column area (1, 1, 199, 19), one a
  // pixel row, from the dark colour at the top to the light one at the bottom.
  std::vector<Platform::TShape> bands;
  for (const Platform::TCanvasOp& op : canvas.ops) {
    if (op.kind == Platform::TCanvasOp::Kind::kShape && op.shape.rect.Left == 1 &&
        op.shape.rect.Right == 199 && op.shape.rect.Bottom <= 19) {
      bands.push_back(op.shape);
    }
  }
  ASSERT_GE(bands.size(), 2u);
  EXPECT_EQ(bands.front().rect.Top, 1);
  EXPECT_EQ(bands.front().brush, 0x8CC0B1);
  EXPECT_EQ(bands.back().brush, 0xE4F0F2);
}

}  // namespace
