#include "platform/Tree_view.h"

#include <utility>

namespace Platform {

namespace {

const std::u16string kNoText;

}  // namespace

// Node.

const std::u16string& TTreeNode::Text(int32_t column) const {
  if (column < 0 || column >= static_cast<int32_t>(texts_.size())) return kNoText;
  return texts_[static_cast<size_t>(column)];
}

void TTreeNode::SetText(int32_t column, std::u16string text) {
  if (column < 0) return;
  if (column >= static_cast<int32_t>(texts_.size())) texts_.resize(static_cast<size_t>(column) + 1);
  texts_[static_cast<size_t>(column)] = std::move(text);
}

int32_t TTreeNode::Level() const {
  int32_t level = -1;
  for (const TTreeNode* n = parent_; n != nullptr; n = n->parent_) ++level;
  return level;
}

TTreeNode* TTreeNode::Child(int32_t index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

// Tree: columns.

TTreeView::TTreeView() : root_(new TTreeNode()) { root_->expanded_ = true; }

TTreeView::~TTreeView() { Clear(); }

void TTreeView::AddColumn(std::u16string text, int32_t width) {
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
  node->index_ = parent->ChildCount();
  parent->children_.push_back(std::move(node));
  ++total_;
  TreeChanged();
  return parent->children_.back().get();
}

void TTreeView::DeleteNode(TTreeNode* node) {
  if (node == nullptr || node == root_.get()) return;
  if (IsAbove(node, selected_)) selected_ = nullptr;
  total_ -= CountBranch(*node);
  TTreeNode* parent = node->parent_;
  auto& siblings = parent->children_;
  std::unique_ptr<TTreeNode> owned = std::move(siblings[static_cast<size_t>(node->index_)]);
  siblings.erase(siblings.begin() + node->index_);
  for (size_t i = static_cast<size_t>(node->index_); i < siblings.size(); ++i) {
    siblings[i]->index_ = static_cast<int32_t>(i);
  }
  FreeBranch(std::move(owned));
  TreeChanged();
}

void TTreeView::Clear() {
  selected_ = nullptr;
  for (auto& child : root_->children_) FreeBranch(std::move(child));
  root_->children_.clear();
  total_ = 0;
  TreeChanged();
}

int32_t TTreeView::CountBranch(const TTreeNode& node) {
  int32_t count = 0;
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
  for (const TTreeNode* n = node; n != nullptr; n = n->parent_) {
    if (n == above) return true;
  }
  return false;
}

// Tree: node order.

TTreeNode* TTreeView::GetNext(const TTreeNode* node) const {
  if (node == nullptr) return nullptr;
  if (node->HasChildren()) return node->children_.front().get();
  for (const TTreeNode* n = node; n->parent_ != nullptr; n = n->parent_) {
    TTreeNode* sibling = n->parent_->Child(n->index_ + 1);
    if (sibling != nullptr) return sibling;
  }
  return nullptr;
}

TTreeNode* TTreeView::LastDescendant(TTreeNode* node, bool visible_only) {
  while (node->HasChildren() && (!visible_only || node->expanded_)) {
    node = node->children_.back().get();
  }
  return node;
}

TTreeNode* TTreeView::GetLast() const {
  TTreeNode* last = LastDescendant(root_.get(), false);
  return last == root_.get() ? nullptr : last;
}

// Tree: visible order.

TTreeNode* TTreeView::GetNextVisible(const TTreeNode* node) const {
  if (node == nullptr) return nullptr;
  if (node->HasChildren() && node->expanded_) return node->children_.front().get();
  for (const TTreeNode* n = node; n->parent_ != nullptr; n = n->parent_) {
    TTreeNode* sibling = n->parent_->Child(n->index_ + 1);
    if (sibling != nullptr) return sibling;
  }
  return nullptr;
}

TTreeNode* TTreeView::GetPreviousVisible(const TTreeNode* node) const {
  if (node == nullptr || node->parent_ == nullptr) return nullptr;
  if (node->index_ == 0) return node->parent_ == root_.get() ? nullptr : node->parent_;
  return LastDescendant(node->parent_->Child(node->index_ - 1), true);
}

TTreeNode* TTreeView::GetLastVisible() const {
  TTreeNode* last = LastDescendant(root_.get(), true);
  return last == root_.get() ? nullptr : last;
}

int32_t TTreeView::VisibleCount() const {
  int32_t count = 0;
  for (TTreeNode* n = GetFirstVisible(); n != nullptr; n = GetNextVisible(n)) ++count;
  return count;
}

TTreeNode* TTreeView::VisibleNodeAt(int32_t row) const {
  if (row < 0) return nullptr;
  TTreeNode* n = GetFirstVisible();
  for (; n != nullptr && row > 0; --row) n = GetNextVisible(n);
  return n;
}

int32_t TTreeView::VisibleRowOf(const TTreeNode* node) const {
  if (node == nullptr) return -1;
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
  if (node == nullptr || node == root_.get() || node->expanded_ == expanded) return;
  node->expanded_ = expanded;
  if (!expanded && selected_ != nullptr && selected_ != node && IsAbove(node, selected_)) {
    SetSelected(node);
  }
  TreeChanged();
}

void TTreeView::FullExpand() {
  for (TTreeNode* n = GetFirst(); n != nullptr; n = GetNext(n)) n->expanded_ = true;
  TreeChanged();
}

void TTreeView::FullCollapse() {
  for (TTreeNode* n = GetFirst(); n != nullptr; n = GetNext(n)) n->expanded_ = false;
  if (selected_ != nullptr) {
    TTreeNode* top = selected_;
    while (top->parent_ != root_.get()) top = top->parent_;
    if (top != selected_) SetSelected(top);
  }
  TreeChanged();
}

void TTreeView::SetSelected(TTreeNode* node) {
  if (node == root_.get()) node = nullptr;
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
    std::unique_ptr<TTreeNode> node = std::move(pending.back());
    pending.pop_back();
    for (auto& child : node->children_) pending.push_back(std::move(child));
  }
}

}  // namespace Platform
