#include "controls/Styled_listboxes_tree.h"

#include <string_view>

namespace Styled_listboxes {

namespace {

// Appends text with its TABs and line breaks as spaces.
void AppendCell(std::u16string& out, std::u16string_view text) {
  for (char16_t c : text) out.push_back(c == u'\t' || c == u'\r' || c == u'\n' ? u' ' : c);
}

void AppendNumber(std::u16string& out, int32_t n) {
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
      cell = node->Text(c);
      if (OnGetNodeText) OnGetNodeText(Tree, *node, c, ttNormal, cell);
      AppendCell(out, cell);
    }
    out.append(u"\r\n");
  }
  return out;
}

}  // namespace Styled_listboxes
