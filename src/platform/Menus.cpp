/*
 * Keeps menu items in a tree: each item holds an ordered vector of child pointers and a link back
 * to its parent, and Insert, Remove and the destructor update both sides together. A TMenu creates
 * an ownerless root item, marks it with menu_ and frees it with the menu; GetParentMenu climbs
 * parent links to that root.
 */
#include "platform/Menus.h"

#include <algorithm>

namespace Platform {

// TMenuItem.

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  BeginDestroying();
  // Leaving the parent first takes this pointer out of the parent's vector before it is freed.
  if (parent_ != nullptr) parent_->Remove(this);
  // Each deletion takes itself out of items_ (and out of its owner).
  while (!items_.empty()) delete items_.back();
}

TMenuItem* TMenuItem::Items(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int32_t index, TMenuItem* item) {
  if (item == nullptr || item == this) return;
  // An item cannot take one of its own parents under it.
  for (const TMenuItem* p = parent_; p != nullptr; p = p->parent_)
    if (p == item) return;
  // Taken out before the index is clamped, so a move within one parent counts without it: with [A,
  // B, C], Insert(3, A) removes A, clamps 3 to 2 and gives [B, C, A].
  if (item->parent_ != nullptr) item->parent_->Remove(item);
  if (index < 0 || index > Count()) index = Count();
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  // An item that is not a child here is left alone, parent link included.
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
}

void TMenuItem::Delete(int32_t index) {
  if (TMenuItem* item = Items(index)) delete item;
}

void TMenuItem::Clear() {
  while (!items_.empty()) delete items_.back();
}

int32_t TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  // Null when the root reached is not a menu's root item, such as an item not yet added under a
  // menu.
  return root->menu_;
}

void TMenuItem::Click() {
  if (enabled_ && OnClick) OnClick(this);
}

void TMenuItem::DeclareProperties(TPropList& list) {
  TComponent::DeclareProperties(list);
  list.push_back(
      StringProperty<TMenuItem>(u"Caption", &TMenuItem::Caption, &TMenuItem::SetCaption));
  list.push_back(
      IntProperty<TMenuItem>(u"ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex));
  list.push_back(BoolProperty<TMenuItem>(u"Checked", &TMenuItem::Checked, &TMenuItem::SetChecked));
  list.push_back(BoolProperty<TMenuItem>(u"Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled));
  list.push_back(BoolProperty<TMenuItem>(u"Visible", &TMenuItem::Visible, &TMenuItem::SetVisible));
}

// TMenu.

TMenu::TMenu(TComponent* AOwner)
    : TComponent(AOwner), items_(std::make_unique<TMenuItem>(nullptr)) {
  // The root has no owner, so only the unique_ptr frees it; marking it lets any item under it find
  // this menu.
  items_->menu_ = this;
}

TMenu::~TMenu() {
  BeginDestroying();
  // Freeing the root frees every item still under it through the item destructor.
  items_.reset();
}

void TMenu::DeclareProperties(TPropList& list) {
  TComponent::DeclareProperties(list);
  list.push_back(ObjectProperty<TMenu, TImageList>(u"Images", &TMenu::Images, &TMenu::SetImages));
}

}  // namespace Platform
