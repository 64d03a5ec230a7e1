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
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

class TTreeView {
 public:
  TTreeView();
  TTreeView(const TTreeView&) = delete;
  TTreeView& operator=(const TTreeView&) = delete;
  virtual ~TTreeView();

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

 protected:
  // Called after nodes were added, deleted or expanded, so that a view can
  // repaint; nothing here.
  virtual void TreeChanged() {}

 private:
  static TTreeNode* LastDescendant(TTreeNode* node, bool visible_only);
  static int32_t CountBranch(const TTreeNode& node);
  static void FreeBranch(std::unique_ptr<TTreeNode> branch);
  bool IsAbove(const TTreeNode* above, const TTreeNode* node) const;

  std::unique_ptr<TTreeNode> root_;
  std::vector<TTreeColumn> columns_;
  TTreeNode* selected_ = nullptr;
  int32_t total_ = 0;
};

}  // namespace Platform
