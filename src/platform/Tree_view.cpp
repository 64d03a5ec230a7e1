/*
 * Implements a tree of owned nodes under an invisible root, and the control that scrolls, paints
 * and edits it. Building and deleting keep each node's parent pointer and sibling index in step
 * with its parent's child vector. They also keep the total count, the selection and the last
 * pressed node valid. The visible order is walked on demand from the first node with
 * GetNextVisible. Row numbers, scrolling, hit testing and painting all derive from that walk, so
 * each costs time linear in the rows before the one sought. Every change to nodes or columns ends
 * in TreeChanged, which a subclass may override.
 */
#include "platform/Tree_view.h"

#include <algorithm>
#include <utility>

namespace Platform {

namespace {

// Text returns a reference, so a missing column needs an empty string that outlives every caller:
// a static one rather than a temporary.
const std::u16string kNoText;

}  // namespace

// Node.

const std::u16string& TTreeNode::Text(int32_t column) const {
  // Negative columns and columns past the node's own texts both read as the shared empty string; a
  // node with two texts asked for column 5 gets it.
  if (column < 0 || column >= static_cast<int32_t>(texts_.size())) return kNoText;
  return texts_[static_cast<size_t>(column)];
}

void TTreeNode::SetText(int32_t column, std::u16string text) {
  if (column < 0) return;
  // Writing past the end grows the texts with empty strings: setting column 3 on a node with one
  // text leaves columns 1 and 2 empty.
  if (column >= static_cast<int32_t>(texts_.size())) texts_.resize(static_cast<size_t>(column) + 1);
  texts_[static_cast<size_t>(column)] = std::move(text);
}

int32_t TTreeNode::Level() const {
  // Counting every ancestor including the root, starting at -1, gives the root -1 and a child of
  // the root 0.
  int32_t level = -1;
  for (const TTreeNode* n = parent_; n != nullptr; n = n->parent_) ++level;
  return level;
}

TTreeNode* TTreeNode::Child(int32_t index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

// Tree: columns.

TTreeView::TTreeView(TComponent* AOwner) : TCustomControl(AOwner), root_(new TTreeNode()) {
  // The root stays expanded so that LastDescendant with visible_only descends into the first-level
  // nodes; SetExpanded refuses to touch it.
  root_->expanded_ = true;
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 200, 150);
}

TTreeView::~TTreeView() {
  // Each first-level branch is freed without recursion; root_ then frees only a vector of emptied
  // pointers.
  for (auto& child : root_->children_) FreeBranch(std::move(child));
}

void TTreeView::AddColumn(std::u16string text, int32_t width) {
  // A negative width is stored as 0 so that ColumnLeft and ColumnRight never step backwards.
  columns_.push_back(TTreeColumn{std::move(text), width < 0 ? 0 : width});
  TreeChanged();
}

void TTreeView::SetColumnText(int32_t index, std::u16string text) {
  if (index < 0 || index >= ColumnCount()) return;
  columns_[static_cast<size_t>(index)].Text = std::move(text);
  TreeChanged();
}

void TTreeView::ClearColumns() {
  columns_.clear();
  TreeChanged();
}

// Tree: building.

TTreeNode* TTreeView::AddChild(TTreeNode* parent, std::vector<std::u16string> texts) {
  if (parent == nullptr) parent = root_.get();
  std::unique_ptr<TTreeNode> node(new TTreeNode());
  node->texts_ = std::move(texts);
  node->parent_ = parent;
  // Appended last, the node's index is the old child count; DeleteNode relies on index_ matching
  // the node's slot in its parent's vector.
  node->index_ = parent->ChildCount();
  parent->children_.push_back(std::move(node));
  ++total_;
  TreeChanged();
  return parent->children_.back().get();
}

void TTreeView::DeleteNode(TTreeNode* node) {
  if (node == nullptr || node == root_.get()) return;
  // IsAbove counts a node as above itself, so a selection or pressed node anywhere in the branch,
  // the node included, is dropped before the branch is freed.
  if (IsAbove(node, selected_)) selected_ = nullptr;
  if (IsAbove(node, clicked_)) clicked_ = nullptr;
  // total_ drops by the branch's size, node included: deleting a node with two children and one
  // grandchild subtracts 4.
  total_ -= CountBranch(*node);
  TTreeNode* parent = node->parent_;
  auto& siblings = parent->children_;
  // Ownership is taken before the slot is erased. The later siblings are then renumbered: deleting
  // index 1 of four children turns indices 2 and 3 into 1 and 2.
  std::unique_ptr<TTreeNode> owned = std::move(siblings[static_cast<size_t>(node->index_)]);
  siblings.erase(siblings.begin() + node->index_);
  for (size_t i = static_cast<size_t>(node->index_); i < siblings.size(); ++i) {
    siblings[i]->index_ = static_cast<int32_t>(i);
  }
  // Freed last, once nothing in the tree points into the branch.
  FreeBranch(std::move(owned));
  TreeChanged();
}

void TTreeView::Clear() {
  selected_ = nullptr;
  clicked_ = nullptr;
  top_row_ = 0;
  // FreeBranch empties each slot, and the clear below drops the null pointers left behind.
  for (auto& child : root_->children_) FreeBranch(std::move(child));
  root_->children_.clear();
  total_ = 0;
  TreeChanged();
}

int32_t TTreeView::CountBranch(const TTreeNode& node) {
  int32_t count = 0;
  // Counts the node and all its descendants with an explicit stack rather than recursion, as
  // FreeBranch does.
  std::vector<const TTreeNode*> pending{&node};
  while (!pending.empty()) {
    const TTreeNode* n = pending.back();
    pending.pop_back();
    ++count;
    for (const auto& child : n->children_) pending.push_back(child.get());
  }
  return count;
}

bool TTreeView::IsAbove(const TTreeNode* above, const TTreeNode* node) const {
  // Walks up from node; a null node is below nothing.
  for (const TTreeNode* n = node; n != nullptr; n = n->parent_) {
    if (n == above) return true;
  }
  return false;
}

// Tree: node order.

TTreeNode* TTreeView::GetNext(const TTreeNode* node) const {
  if (node == nullptr) return nullptr;
  // Pre-order: a node with children goes to its first child. Otherwise the walk takes the next
  // sibling of the node or of its nearest ancestor that has one. The walk stops below the root, so
  // after the last node it returns null.
  if (node->HasChildren()) return node->children_.front().get();
  for (const TTreeNode* n = node; n->parent_ != nullptr; n = n->parent_) {
    TTreeNode* sibling = n->parent_->Child(n->index_ + 1);
    if (sibling != nullptr) return sibling;
  }
  return nullptr;
}

TTreeNode* TTreeView::LastDescendant(TTreeNode* node, bool visible_only) {
  // Follows last children down. With visible_only it stops at the first collapsed node, so a
  // collapsed last first-level node is itself the last visible row.
  while (node->HasChildren() && (!visible_only || node->expanded_)) {
    node = node->children_.back().get();
  }
  return node;
}

TTreeNode* TTreeView::GetLast() const {
  TTreeNode* last = LastDescendant(root_.get(), false);
  // An empty tree leaves LastDescendant at the root, which belongs to neither order.
  return last == root_.get() ? nullptr : last;
}

// Tree: visible order.

TTreeNode* TTreeView::GetNextVisible(const TTreeNode* node) const {
  if (node == nullptr) return nullptr;
  // As GetNext, but a collapsed node's children are skipped.
  if (node->HasChildren() && node->expanded_) return node->children_.front().get();
  for (const TTreeNode* n = node; n->parent_ != nullptr; n = n->parent_) {
    TTreeNode* sibling = n->parent_->Child(n->index_ + 1);
    if (sibling != nullptr) return sibling;
  }
  return nullptr;
}

TTreeNode* TTreeView::GetPreviousVisible(const TTreeNode* node) const {
  // Null and the root have no predecessor.
  if (node == nullptr || node->parent_ == nullptr) return nullptr;
  // A first child goes to its parent, but a first-level first child is the first row and has none.
  if (node->index_ == 0) return node->parent_ == root_.get() ? nullptr : node->parent_;
  // Any other node goes to the last visible node of its previous sibling's branch.
  return LastDescendant(node->parent_->Child(node->index_ - 1), true);
}

TTreeNode* TTreeView::GetLastVisible() const {
  TTreeNode* last = LastDescendant(root_.get(), true);
  return last == root_.get() ? nullptr : last;
}

int32_t TTreeView::VisibleCount() const {
  int32_t count = 0;
  // Linear in the visible rows; SetTopRow and the paging keys call it each time.
  for (TTreeNode* n = GetFirstVisible(); n != nullptr; n = GetNextVisible(n)) ++count;
  return count;
}

TTreeNode* TTreeView::VisibleNodeAt(int32_t row) const {
  if (row < 0) return nullptr;
  TTreeNode* n = GetFirstVisible();
  // Steps row times; a row past the end runs off the last node and yields null.
  for (; n != nullptr && row > 0; --row) n = GetNextVisible(n);
  return n;
}

int32_t TTreeView::VisibleRowOf(const TTreeNode* node) const {
  if (node == nullptr) return -1;
  // A node under a collapsed ancestor has no row. The root passes this test, having no parent, but
  // the walk below never meets it, so it also gets -1.
  for (const TTreeNode* p = node->parent_; p != nullptr; p = p->parent_) {
    if (!p->expanded_) return -1;
  }
  int32_t row = 0;
  for (TTreeNode* n = GetFirstVisible(); n != nullptr; n = GetNextVisible(n), ++row) {
    if (n == node) return row;
  }
  return -1;
}

// Tree: state.

void TTreeView::SetExpanded(TTreeNode* node, bool expanded) {
  // Null, the root, or an unchanged flag returns without a repaint.
  if (node == nullptr || node == root_.get() || node->expanded_ == expanded) return;
  node->expanded_ = expanded;
  // Collapsing would hide a selection lying under node, so the selection moves up to node itself.
  if (!expanded && selected_ != nullptr && selected_ != node && IsAbove(node, selected_)) {
    SetSelected(node);
  }
  TreeChanged();
}

void TTreeView::FullExpand() {
  // Flags are set directly, without SetExpanded's selection handling and repaint per node; one
  // TreeChanged follows.
  for (TTreeNode* n = GetFirst(); n != nullptr; n = GetNext(n)) n->expanded_ = true;
  TreeChanged();
}

void TTreeView::FullCollapse() {
  for (TTreeNode* n = GetFirst(); n != nullptr; n = GetNext(n)) n->expanded_ = false;
  if (selected_ != nullptr) {
    // With everything collapsed only first-level nodes are rows, so a deeper selection moves to
    // its first-level ancestor.
    TTreeNode* top = selected_;
    while (top->parent_ != root_.get()) top = top->parent_;
    if (top != selected_) SetSelected(top);
  }
  TreeChanged();
}

void TTreeView::SetSelected(TTreeNode* node) {
  // The root cannot be selected: passing it clears the selection.
  if (node == root_.get()) node = nullptr;
  // The old node's flag is cleared before the new one's is set, so at most one node carries it.
  if (selected_ != nullptr) selected_->selected_ = false;
  selected_ = node;
  if (node != nullptr) node->selected_ = true;
  TreeChanged();
}

// Frees a branch without recursion, so that a very deep tree cannot exhaust
// the stack.
void TTreeView::FreeBranch(std::unique_ptr<TTreeNode> branch) {
  std::vector<std::unique_ptr<TTreeNode>> pending;
  pending.push_back(std::move(branch));
  while (!pending.empty()) {
    // Each popped node is destroyed at the end of its loop turn, after its children were moved
    // onto the stack, so destruction never nests.
    std::unique_ptr<TTreeNode> node = std::move(pending.back());
    pending.pop_back();
    for (auto& child : node->children_) pending.push_back(std::move(child));
  }
}

}  // namespace Platform

namespace Platform {

// View: looks and geometry.

void TTreeView::SetRowHeight(int32_t height) {
  // Kept at least 1 because RowsPerPage and NodeAtPos divide by it.
  row_height_ = std::max(height, 1);
  Invalidate();
}

void TTreeView::SetIndent(int32_t indent) {
  indent_ = std::max(indent, 0);
  Invalidate();
}

TRect TTreeView::ColumnArea() const {
  const TRect client = ClientRect();
  // Without columns the area is empty at (1, 1), so the rows start just inside the one-pixel
  // frame.
  if (columns_.empty()) return TRect{1, 1, 1, 1};
  // Inside the frame, one row high: a client 200 wide with rows of 18 gives {1, 1, 199, 19}.
  return TRect{1, 1, std::max(client.Right - 1, 1), 1 + row_height_};
}

TRect TTreeView::RowsArea() const {
  const TRect client = ClientRect();
  const int32_t top = ColumnArea().Bottom;
  // The max calls keep Bottom no higher than Top, and Right at least 1, when the client is tiny.
  return TRect{1, top, std::max(client.Right - 1, 1), std::max(client.Bottom - 1, top)};
}

// At least 1 so that paging always moves; a rows area 130 high with rows of 18 holds 7 whole rows.
int32_t TTreeView::RowsPerPage() const { return std::max(RowsArea().Height() / row_height_, 1); }

void TTreeView::SetTopRow(int32_t row) {
  // The last top row still fills a page: 20 visible rows at 7 per page allow top rows 0 to 13.
  const int32_t last = std::max(VisibleCount() - RowsPerPage(), 0);
  row = std::clamp(row, 0, last);
  if (row == top_row_) return;
  top_row_ = row;
  Invalidate();
}

TTreeNode* TTreeView::NodeAtPos(TPoint p) const {
  const TRect rows = RowsArea();
  if (p.X < rows.Left || p.X >= rows.Right || p.Y < rows.Top || p.Y >= rows.Bottom) return nullptr;
  // Rows count from the top row: with TopRow 5 and rows of 18, a point 40 pixels into the rows
  // area lands on visible row 7.
  return VisibleNodeAt(top_row_ + (p.Y - rows.Top) / row_height_);
}

TRect TTreeView::TriangleRect(const TTreeNode& node, const TRect& row) const {
  // One indent per level in from the row's left, one indent wide: a level-2 node with indent 16
  // has its mark 32 to 48 pixels from the row's left.
  const int32_t left = row.Left + node.Level() * indent_;
  return TRect{left, row.Top, left + indent_, row.Bottom};
}

void TTreeView::MakeVisible(const TTreeNode* node) {
  const int32_t row = VisibleRowOf(node);
  if (row < 0) return;
  // Scrolls only as far as needed. A row above the page becomes the top row, and a row below it
  // becomes the bottom row: row 20 at 7 rows per page makes 14 the top row.
  if (row < top_row_) {
    SetTopRow(row);
  } else if (row >= top_row_ + RowsPerPage()) {
    SetTopRow(row - RowsPerPage() + 1);
  }
}

int32_t TTreeView::ColumnLeft(int32_t c) const {
  // Sums the widths from the frame at 1; an index past the columns gives the right end of the last
  // column.
  int32_t left = 1;
  for (int32_t i = 0; i < c && i < ColumnCount(); ++i)
    left += columns_[static_cast<size_t>(i)].Width;
  return left;
}

int32_t TTreeView::ColumnRight(int32_t c) const {
  // The last column, and any index beyond it, run to the rows area's right edge. With no columns,
  // column 0 counts as last.
  if (c >= ColumnCount() - 1) return RowsArea().Right;
  return ColumnLeft(c) + columns_[static_cast<size_t>(c)].Width;
}

// View: painting.

void TTreeView::PaintColumnArea(TCanvas& canvas, const TRect& rect) {
  canvas.SetBrushColor(StyleColour(ColumnColor));
  canvas.FillRect(rect);
}

void TTreeView::Paint(TCanvas& canvas) {
  const TRect client = ClientRect();
  canvas.SetBrushColor(StyleColour(Color()));
  canvas.FillRect(client);
  canvas.SetFont(Font());
  const TRect area = ColumnArea();
  if (!columns_.empty()) {
    PaintColumnArea(canvas, area);
    // Transparent text keeps the column area's background under the captions.
    canvas.SetBkMode(TRANSPARENT);
    canvas.SetFontColor(StyleColour(ColumnFontColor));
    canvas.SetPenColor(StyleColour(BorderColor));
    // Captions sit 4 pixels inside their columns and are cut with an ellipsis; every column but
    // the last gets a separator line at its right edge.
    for (int32_t c = 0; c < ColumnCount(); ++c) {
      TRect cell{ColumnLeft(c) + 4, area.Top, ColumnRight(c) - 4, area.Bottom};
      std::u16string caption = columns_[static_cast<size_t>(c)].Text;
      canvas.DrawText(caption, cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
      if (c < ColumnCount() - 1) {
        canvas.Line(ColumnRight(c) - 1, area.Top + 2, ColumnRight(c) - 1, area.Bottom - 2);
      }
    }
    canvas.SetBkMode(OPAQUE);
  }
  const TRect rows = RowsArea();
  canvas.Save();
  // The clip keeps a partly shown last row off the frame; Restore removes it before the frame is
  // drawn.
  canvas.IntersectClip(rows);
  int32_t top = rows.Top;
  // Paints from the top row until the nodes run out or the next row would start below the rows
  // area.
  for (TTreeNode* node = VisibleNodeAt(top_row_); node != nullptr && top < rows.Bottom;
       node = GetNextVisible(node), top += row_height_) {
    PaintRow(canvas, *node, TRect{rows.Left, top, rows.Right, top + row_height_});
  }
  canvas.Restore();
  canvas.SetBrushColor(StyleColour(BorderColor));
  // The frame is drawn last, over everything else.
  canvas.FrameRect(client);
}

void TTreeView::PaintRow(TCanvas& canvas, const TTreeNode& node, const TRect& row) {
  const bool selected = node.selected_;
  canvas.SetBrushColor(StyleColour(selected ? SelectedNodeColor : Color()));
  // Only a selected row fills its background; other rows keep what Paint filled.
  if (selected) canvas.FillRect(row);
  canvas.SetFontColor(StyleColour(selected ? SelectedNodeFontColor : NodeFontColor));
  const TRect mark = TriangleRect(node, row);
  if (node.HasChildren()) {
    // A small triangle in the middle of the mark: right when collapsed,
    // down when expanded.
    const int32_t cx = (mark.Left + mark.Right) / 2, cy = (mark.Top + mark.Bottom) / 2;
    // Half-size of the triangle: a quarter of the mark's smaller side, at least 2; a 16 by 18 mark
    // gives 4.
    const int32_t s = std::max(std::min(mark.Width(), mark.Height()) / 4, 2);
    // Pen and brush take the font colour just chosen, so the triangle matches the row's text,
    // selected or not.
    canvas.SetPenColor(StyleColour(canvas.Font().Color));
    canvas.SetBrushColor(StyleColour(canvas.Font().Color));
    if (node.expanded_) {
      canvas.Polygon({{cx - s, cy - s / 2}, {cx + s, cy - s / 2}, {cx, cy + s / 2 + 1}});
    } else {
      canvas.Polygon({{cx - s / 2, cy - s}, {cx - s / 2, cy + s}, {cx + s / 2 + 1, cy}});
    }
  }
  canvas.SetBkMode(TRANSPARENT);
  // Without columns the first text is still drawn, running to the right edge.
  const int32_t columns = std::max(ColumnCount(), 1);
  for (int32_t c = 0; c < columns; ++c) {
    // The first text starts after the mark, so deeper nodes push it right; later texts start 4
    // pixels inside their columns.
    const int32_t left = c == 0 ? mark.Right + 2 : ColumnLeft(c) + 4;
    TRect cell{left, row.Top, ColumnRight(c) - 4, row.Bottom};
    std::u16string text = node.Text(c);
    // Skips empty texts and cells squeezed to nothing, such as a narrow first column under a
    // deeply indented node.
    if (cell.Right > cell.Left && !text.empty()) {
      canvas.DrawText(text, cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
  }
  canvas.SetBkMode(OPAQUE);
}

// View: mouse and keys.

void TTreeView::SelectAndShow(TTreeNode* node) {
  // Null, as at either end of the visible order, changes nothing. Otherwise the node is selected
  // and scrolled into view, and then Change is called.
  if (node == nullptr) return;
  SetSelected(node);
  MakeVisible(node);
  Change();
}

void TTreeView::MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  if (CanFocus()) SetFocus();
  // Every button records the node under the pointer, or null, for DblClick.
  clicked_ = NodeAtPos(TPoint{X, Y});
  if (button == mbLeft && clicked_ != nullptr) {
    // The row's rectangle is rebuilt from its row relative to the top row, to locate its triangle.
    const int32_t row = VisibleRowOf(clicked_) - top_row_;
    const TRect rows = RowsArea();
    const TRect mark =
        TriangleRect(*clicked_, TRect{rows.Left, rows.Top + row * row_height_, rows.Right,
                                      rows.Top + (row + 1) * row_height_});
    // A left press on the triangle toggles the node before selecting it.
    if (clicked_->HasChildren() && X >= mark.Left && X < mark.Right) {
      SetExpanded(clicked_, !clicked_->expanded_);
    }
    SelectAndShow(clicked_);
  }
  TCustomControl::MouseDown(button, shift, X, Y);
}

void TTreeView::DblClick() {
  // Toggles the node recorded by the press that began the double click.
  if (clicked_ != nullptr && clicked_->HasChildren()) SetExpanded(clicked_, !clicked_->expanded_);
  TCustomControl::DblClick();
}

bool TTreeView::DoMouseWheel(TShiftState shift, int32_t wheel_delta, TPoint mouse_pos) {
  if (TCustomControl::DoMouseWheel(shift, wheel_delta, mouse_pos)) return true;
  // Three rows per WHEEL_DELTA notch, up for a positive delta: a delta of 240 scrolls 6 rows up. A
  // partial notch truncates to no scroll.
  SetTopRow(top_row_ - wheel_delta / WHEEL_DELTA * 3);
  return true;
}

bool TTreeView::WantsKey(uint16_t Key, TShiftState /*shift*/) const {
  // VK_PRIOR to VK_DOWN covers Page Up, Page Down, End, Home and the four arrows.
  return Key >= VK_PRIOR && Key <= VK_DOWN;
}

void TTreeView::KeyDown(uint16_t& Key, TShiftState shift) {
  TCustomControl::KeyDown(Key, shift);
  TTreeNode* node = selected_;
  switch (Key) {
    case VK_UP:
      // With no selection, both Up and Down start at the first row.
      SelectAndShow(node == nullptr ? GetFirstVisible() : GetPreviousVisible(node));
      break;
    case VK_DOWN:
      SelectAndShow(node == nullptr ? GetFirstVisible() : GetNextVisible(node));
      break;
    case VK_HOME:
      SelectAndShow(GetFirstVisible());
      break;
    case VK_END:
      SelectAndShow(GetLastVisible());
      break;
    case VK_PRIOR:
    case VK_NEXT: {
      const int32_t step = Key == VK_PRIOR ? -RowsPerPage() : RowsPerPage();
      // Moves a page from the selection's row, clamped to the rows. With no selection the row is
      // -1, so Page Down at 7 rows per page lands on row 6.
      const int32_t row = std::clamp(VisibleRowOf(node) + step, 0, VisibleCount() - 1);
      SelectAndShow(VisibleNodeAt(row));
      break;
    }
    case VK_RIGHT:
      // On a collapsed node with children, Right only expands; a second press moves to the first
      // child.
      if (node != nullptr && node->HasChildren()) {
        if (!node->expanded_) {
          SetExpanded(node, true);
        } else {
          SelectAndShow(node->children_.front().get());
        }
      }
      break;
    case VK_LEFT:
      if (node != nullptr) {
        // Collapses an expanded node with children; otherwise Left goes to the parent, except from
        // a first-level node.
        if (node->expanded_ && node->HasChildren()) {
          SetExpanded(node, false);
        } else if (node->parent_ != root_.get()) {
          SelectAndShow(node->parent_);
        }
      }
      break;
    default:
      // Unhandled keys return before Key is zeroed, so they stay for later handlers.
      return;
  }
  Key = 0;
}

void TTreeView::KeyPress(char16_t& Key) {
  TCustomControl::KeyPress(Key);
  // '+' and '-' are consumed only when a node is selected; otherwise they pass through.
  if ((Key == u'+' || Key == u'-') && selected_ != nullptr) {
    SetExpanded(selected_, Key == u'+');
    Key = 0;
  }
}

void TTreeView::ChangeScale(int32_t M, int32_t D) {
  TCustomControl::ChangeScale(M, D);
  // A row 18 high scaled by M 3 and D 2 becomes 27; the floors of 1 and 0 hold after rounding.
  row_height_ = std::max(MulDiv(row_height_, M, D), 1);
  indent_ = std::max(MulDiv(indent_, M, D), 0);
  for (TTreeColumn& column : columns_) column.Width = MulDiv(column.Width, M, D);
}

}  // namespace Platform
