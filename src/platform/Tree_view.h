// A tree of nodes with one text per column, under a row of column captions.
//
// The tree owns its nodes. An invisible root node holds the first-level
// nodes as its children, so every node but the root has a parent; a node is
// first-level when its parent is the root. Each node keeps its texts (one per
// column, a node may have fewer texts than the tree has columns: the missing
// ones read as empty), its children in order, an expanded flag and a selected
// flag; at most one node is selected.
//
// Orders: the node order (GetFirst, GetNext) is pre-order from the first
// first-level node over every node, collapsed branches included; the visible
// order (GetFirstVisible, GetNextVisible, ...) leaves out the children of
// collapsed nodes and is the order of the rows a view shows.
//
// Pointers to nodes stay valid until the node, or a node above it, is
// deleted, or the tree is cleared or destroyed. Passing a node of another
// tree is a programming error.
//
// As a control it shows the column captions in a column area at the top and
// the visible rows under it, from TopRow: each row indented by its level,
// a triangle before a node with children (pointing right when collapsed,
// down when expanded), the node's first text after it and each further text
// at its column's left. Keys: Up and Down move the selection, Home and End
// go to the first and last row, Right and "+" expand (Right on an expanded
// node goes to its first child), Left and "-" collapse (Left on a collapsed
// node goes to its parent); Page Up and Page Down move a page. A click
// selects a row; a click on its triangle, or a double click, expands or
// collapses it. The wheel scrolls three rows a notch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Controls.h"

namespace Platform {

class TTreeView;

class TTreeNode {
 public:
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;

  // Texts, one per column; "" for a column the node has no text for.
  const std::u16string& Text(int32_t column) const;
  void SetText(int32_t column, std::u16string text);  // Requires: column >= 0
  const std::vector<std::u16string>& Texts() const { return texts_; }

  // Place in the tree. Parent is null only for the root; Level is 0 for a
  // first-level node (and -1 for the root).
  TTreeNode* Parent() const { return parent_; }
  int32_t Index() const { return index_; }  // among its siblings
  int32_t Level() const;
  int32_t ChildCount() const { return static_cast<int32_t>(children_.size()); }
  TTreeNode* Child(int32_t index) const;  // null for a bad index
  bool HasChildren() const { return !children_.empty(); }

  // State; the tree changes it (TTreeView::SetExpanded, SetSelected).
  bool Expanded() const { return expanded_; }
  bool Selected() const { return selected_; }

 private:
  friend class TTreeView;
  TTreeNode() = default;

  std::vector<std::u16string> texts_;
  std::vector<std::unique_ptr<TTreeNode>> children_;
  TTreeNode* parent_ = nullptr;
  int32_t index_ = 0;
  bool expanded_ = false;
  bool selected_ = false;
};

struct TTreeColumn {
  std::u16string Text;
  int32_t Width = 100;
};

class TTreeView : public TCustomControl {
 public:
  static constexpr std::u16string_view kClassName = u"TTreeView";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TTreeView(TComponent* AOwner);
  ~TTreeView() override;

  // Column captions and widths.
  const std::vector<TTreeColumn>& Columns() const { return columns_; }
  int32_t ColumnCount() const { return static_cast<int32_t>(columns_.size()); }
  void AddColumn(std::u16string text, int32_t width = 100);
  void SetColumnText(int32_t index, std::u16string text);  // bad indices ignored
  void ClearColumns();

  // Building. AddChild appends a node under parent (null: a first-level
  // node) and returns it; the tree owns it. DeleteNode frees the node and its
  // branch (the selection goes with it); nothing for null or the root.
  TTreeNode* RootNode() const { return root_.get(); }
  TTreeNode* AddChild(TTreeNode* parent, std::vector<std::u16string> texts = {});
  void DeleteNode(TTreeNode* node);
  void Clear();
  int32_t TotalCount() const { return total_; }  // every node but the root
  bool IsFirstLevel(const TTreeNode& node) const { return node.parent_ == root_.get(); }

  // Node order: pre-order over every node; null past the last.
  TTreeNode* GetFirst() const { return root_->Child(0); }
  TTreeNode* GetNext(const TTreeNode* node) const;
  TTreeNode* GetLast() const;  // the last node in node order

  // Visible order: children only of expanded nodes; null past either end.
  TTreeNode* GetFirstVisible() const { return GetFirst(); }
  TTreeNode* GetNextVisible(const TTreeNode* node) const;
  TTreeNode* GetPreviousVisible(const TTreeNode* node) const;
  TTreeNode* GetLastVisible() const;
  int32_t VisibleCount() const;
  // The node on visible row `row` (0-based), null beyond; the row of a
  // visible node, -1 for a node under a collapsed one.
  TTreeNode* VisibleNodeAt(int32_t row) const;
  int32_t VisibleRowOf(const TTreeNode* node) const;

  // State. SetExpanded on a node without children still records the flag.
  // Collapsing a branch that holds the selection selects its collapsed node.
  virtual void SetExpanded(TTreeNode* node, bool expanded);
  void FullExpand();
  void FullCollapse();
  TTreeNode* Selected() const { return selected_; }
  virtual void SetSelected(TTreeNode* node);  // null clears the selection

  // Looks: colours (plain colours or system colours), row height, indent.
  TColor BorderColor = clBtnShadow;
  TColor ColumnColor = clBtnFace;  // the column area
  TColor ColumnFontColor = clBtnText;
  TColor NodeFontColor = clWindowText;
  TColor SelectedNodeFontColor = clHighlightText;
  TColor SelectedNodeColor = clHighlight;
  int32_t RowHeight() const { return row_height_; }
  void SetRowHeight(int32_t height);  // at least 1
  int32_t Indent() const { return indent_; }
  void SetIndent(int32_t indent);  // at least 0

  // Geometry, own coordinates: the column area (empty without columns), the
  // rows' area, the first row shown, the node under a point.
  TRect ColumnArea() const;
  TRect RowsArea() const;
  int32_t TopRow() const { return top_row_; }
  void SetTopRow(int32_t row);  // kept within the rows
  int32_t RowsPerPage() const;
  TTreeNode* NodeAtPos(TPoint p) const;
  // Where a node's triangle is, on its row's rectangle.
  TRect TriangleRect(const TTreeNode& node, const TRect& row) const;
  void MakeVisible(const TTreeNode* node);

  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) override;
  void DblClick() override;
  bool DoMouseWheel(TShiftState shift, int32_t wheel_delta, TPoint mouse_pos) override;
  void KeyDown(uint16_t& Key, TShiftState shift) override;
  void KeyPress(char16_t& Key) override;
  bool WantsKey(uint16_t Key, TShiftState shift) const override;
  void ChangeScale(int32_t M, int32_t D) override;

 protected:
  // Called after nodes were added, deleted or expanded: repaints.
  virtual void TreeChanged() { Invalidate(); }
  // The column area's background; plain ColumnColor here.
  virtual void PaintColumnArea(TCanvas& canvas, const TRect& rect);

 private:
  void PaintRow(TCanvas& canvas, const TTreeNode& node, const TRect& row);
  void SelectAndShow(TTreeNode* node);
  // The left of column c, and its right (the last column runs to the edge).
  int32_t ColumnLeft(int32_t c) const;
  int32_t ColumnRight(int32_t c) const;

  static TTreeNode* LastDescendant(TTreeNode* node, bool visible_only);
  static int32_t CountBranch(const TTreeNode& node);
  static void FreeBranch(std::unique_ptr<TTreeNode> branch);
  bool IsAbove(const TTreeNode* above, const TTreeNode* node) const;

  std::unique_ptr<TTreeNode> root_;
  std::vector<TTreeColumn> columns_;
  TTreeNode* selected_ = nullptr;
  int32_t total_ = 0;
  int32_t row_height_ = 18;
  int32_t indent_ = 16;
  int32_t top_row_ = 0;
  TTreeNode* clicked_ = nullptr;  // the node of the last mouse press
};

}  // namespace Platform
