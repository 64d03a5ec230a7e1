/*
 * Paints the styled tree view in the global style's colours and turns a tree's captions and nodes
 * into tab-separated text. The constructor applies the style once. SetComponentStyle fills the
 * colour fields that PaintColumnArea and the base tree read, then invalidates so that the next
 * paint uses them. AllStringsOfTreeview walks the tree with GetFirst and GetNext and builds the
 * text through AppendCell and AppendNumber.
 */
#include "controls/Styled_listboxes_tree.h"

#include <string_view>

#include "controls/Graphics_utils.h"
#include "painting/Tms_utils.h"

namespace Styled_listboxes {

// The tree view.

TMyAdvTreeView::TMyAdvTreeView(Platform::TComponent* AOwner) : TTreeView(AOwner) {
  SetComponentStyle(Mytmsstylebase::GlobalTMSStyle);
}

void TMyAdvTreeView::SetComponentStyle(Mytmsstylebase::TTMSStyle /*Style*/) {
  // The parameter is not read, so every tree of the program takes the same colours from the global
  // style.
  const Mytmsstylebase::TTMSStyle style = Mytmsstylebase::GlobalTMSStyle;
  BorderColor = Tms_utils::GetABaseTMSGradientBackgroundDarkColour(style);
  SetColor(Tms_utils::GetABaseTMSBackgroundColour(style));
  ColumnColor = Tms_utils::GetABaseTMSBackgroundColour(style);
  GradientStartColor = Tms_utils::GetABaseTMSGradientBackgroundDarkColour(style);
  GradientEndColor = Tms_utils::GetABaseTMSGradientBackgroundLightColour(style);
  ColumnFontColor = Tms_utils::GetABaseTMSTextColour(style);
  NodeFontColor = Tms_utils::GetABaseTMSTextColour(style);
  SelectedNodeFontColor = Tms_utils::GetABaseTMSHighlightedTextColour(style);
  SelectedNodeColor = Tms_utils::GetABaseTMSHighlightBackgroundColour(style);
  Invalidate();
}

void TMyAdvTreeView::PaintColumnArea(Platform::TCanvas& canvas, const Platform::TRect& rect) {
  canvas.SetBrushColor(Platform::StyleColour(ColumnColor));
  canvas.FillRect(rect);
  // The gradient is drawn over the plain brush fill and spans the rect's whole height.
  Graphics_utils::MyDrawGradient(canvas, Platform::StyleColour(GradientStartColor),
                                 Platform::StyleColour(GradientEndColor), rect.Height(), rect,
                                 false);
}

// The export.

namespace {

// Appends text with its TABs and line breaks as spaces.
void AppendCell(std::u16string& out, std::u16string_view text) {
  for (char16_t c : text) out.push_back(c == u'\t' || c == u'\r' || c == u'\n' ? u' ' : c);
}

void AppendNumber(std::u16string& out, int32_t n) {
  // to_string yields ASCII digits and a possible '-', so widening each char to char16_t keeps the
  // text; 12 appends u"12".
  const std::string digits = std::to_string(n);
  out.append(digits.begin(), digits.end());
}

}  // namespace

std::u16string AllStringsOfTreeview(const TTreeView& Tree, const TVSTGetTextEvent& OnGetNodeText) {
  std::u16string out;
  const int32_t columns = Tree.ColumnCount();
  for (int32_t c = 0; c < columns; ++c) {
    if (c > 0) out.push_back(u'\t');
    AppendCell(out, Tree.Columns()[static_cast<size_t>(c)].Text);
  }
  out.append(u"\r\n");
  // Only first-level nodes advance the count, so roots A and B with one child under A give lines
  // "1", " ", "2".
  int32_t first_level = 0;
  std::u16string cell;
  for (const TTreeNode* node = Tree.GetFirst(); node != nullptr; node = Tree.GetNext(node)) {
    if (Tree.IsFirstLevel(*node)) {
      AppendNumber(out, ++first_level);
    } else {
      out.push_back(u' ');
    }
    for (int32_t c = 0; c < columns; ++c) {
      out.push_back(u'\t');
      // Reset to the node's own text for each column, so the event starts from a fresh value and a
      // handler that leaves it alone exports that text.
      cell = node->Text(c);
      if (OnGetNodeText) OnGetNodeText(Tree, *node, c, ttNormal, cell);
      AppendCell(out, cell);
    }
    out.append(u"\r\n");
  }
  return out;
}

}  // namespace Styled_listboxes
