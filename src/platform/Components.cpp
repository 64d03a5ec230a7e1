/*
 * Implements ownership, free notification, property lookup by name and the process-wide palette. A
 * component joins its owner's list when constructed. Its destructor frees what it owns, then tells
 * each linked component it is going and drops both directions of each link, then leaves its owner.
 * Each property access builds the class's property list afresh and matches names without regard to
 * ASCII case, the last declaration winning. The palette is a static list of pages matched by exact
 * name, each holding distinct class pointers.
 */
#include "platform/Components.h"

#include <algorithm>
#include <memory>

namespace Platform {

namespace {

// Component and property names are identifiers: ASCII case is enough.
bool SameIdentifier(std::u16string_view a, std::u16string_view b) {
  // Only A to Z are folded, by adding 32, so other characters, non-ASCII letters included, must
  // match exactly: "Tag" equals "TAG", but "É" does not equal "é".
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// Life.

TComponent::TComponent(TComponent* AOwner) {
  // This runs in the base constructor, so the owner's Notification(opInsert) sees a component
  // whose derived part is not built yet.
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Set before the owned components are freed, so Destroying() is already true for anything
  // reacting to their removal.
  destroying_ = true;
  DestroyComponents();
  // Tell the others and drop their links back to this one.
  std::vector<TComponent*> notified;
  // The list is swapped out first, so nothing a Notification does can change the vector being
  // walked, and each other component's link back is erased before it is told.
  notified.swap(notified_);
  for (TComponent* other : notified) {
    auto& back = other->notified_;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
    other->Notification(this, TOperation::opRemove);
  }
  // When the owner's DestroyComponents frees this component, owner_ is already nullptr, so this
  // step is skipped.
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
  // Each deletion takes itself out of the list (and may take others with
  // it, such as a container's children), so always free the first left.
  while (!components_.empty()) {
    // The entry is erased and owner_ cleared before delete, so the destructor's RemoveComponent
    // does not search again, and opRemove arrives while the object is still alive.
    TComponent* first = components_.front();
    components_.erase(components_.begin());
    first->owner_ = nullptr;
    Notification(first, TOperation::opRemove);
    delete first;
  }
}

void TComponent::InsertComponent(TComponent* component) {
  components_.push_back(component);
  component->owner_ = this;
  Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  auto it = std::find(components_.begin(), components_.end(), component);
  if (it == components_.end()) return;
  components_.erase(it);
  component->owner_ = nullptr;
  Notification(component, TOperation::opRemove);
}

// Lookup.

TComponent* TComponent::Components(int32_t index) const {
  if (index < 0 || index >= ComponentCount()) return nullptr;
  return components_[static_cast<size_t>(index)];
}

TComponent* TComponent::FindComponent(std::u16string_view name) const {
  // An empty name finds nothing, even if an owned component has an empty name.
  if (name.empty()) return nullptr;
  for (TComponent* c : components_)
    if (SameIdentifier(c->Name(), name)) return c;
  return nullptr;
}

// Free notification.

void TComponent::FreeNotification(TComponent* other) {
  // Null and self are ignored, and both lists skip duplicates, so a second call adds nothing.
  if (other == nullptr || other == this) return;
  if (std::find(notified_.begin(), notified_.end(), other) == notified_.end())
    notified_.push_back(other);
  auto& back = other->notified_;
  if (std::find(back.begin(), back.end(), this) == back.end()) back.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  if (other == nullptr) return;
  // Drops the link in both directions; when there was none, nothing changes.
  notified_.erase(std::remove(notified_.begin(), notified_.end(), other), notified_.end());
  auto& back = other->notified_;
  back.erase(std::remove(back.begin(), back.end(), this), back.end());
}

void TComponent::Notification(TComponent* /*AComponent*/, TOperation /*Operation*/) {}

// Properties.

void TComponent::DeclareProperties(TPropList& list) {
  TPropInfo name;
  name.Name = u"Name";
  name.Kind = TTypeKind::tkString;
  name.Get = [](TComponent& c) { return TPropValue(c.Name()); };
  name.Set = [](TComponent& c, const TPropValue& v) {
    const std::u16string* s = std::get_if<std::u16string>(&v);
    if (s == nullptr) return false;
    c.SetName(*s);
    return true;
  };
  list.push_back(std::move(name));
  TPropInfo tag;
  tag.Name = u"Tag";
  tag.Kind = TTypeKind::tkInteger;
  tag.Get = [](TComponent& c) { return TPropValue(int64_t{c.Tag()}); };
  tag.Set = [](TComponent& c, const TPropValue& v) {
    const int64_t* n = std::get_if<int64_t>(&v);
    // Out-of-range values are refused: 2147483648 returns false and leaves Tag as it was.
    if (n == nullptr || *n < INT32_MIN || *n > INT32_MAX) return false;
    c.SetTag(static_cast<int32_t>(*n));
    return true;
  };
  list.push_back(std::move(tag));
}

const TPropInfo* FindPropInfo(const TPropList& list, std::u16string_view name) {
  // A descendant may declare a property again; its declaration comes last.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (SameIdentifier(it->Name, name)) return &*it;
  return nullptr;
}

std::optional<TPropValue> GetPropValue(TComponent& component, std::u16string_view name) {
  // The list is held in a local because FindPropInfo returns a pointer into it.
  const TPropList list = component.Properties();
  const TPropInfo* info = FindPropInfo(list, name);
  if (info == nullptr || !info->Get) return std::nullopt;
  return info->Get(component);
}

bool SetPropValue(TComponent& component, std::u16string_view name, const TPropValue& value) {
  const TPropList list = component.Properties();
  const TPropInfo* info = FindPropInfo(list, name);
  if (info == nullptr || !info->Set) return false;
  return info->Set(component, value);
}

std::optional<TTypeKind> PropKind(TComponent& component, std::u16string_view name) {
  const TPropList list = component.Properties();
  const TPropInfo* info = FindPropInfo(list, name);
  if (info == nullptr) return std::nullopt;
  return info->Kind;
}

// The palette.

namespace {

struct TPalettePage {
  std::u16string name;
  std::vector<const TComponentClass*> classes;
};

std::vector<TPalettePage>& Palette() {
  // A function-local static, built on first use.
  static std::vector<TPalettePage> pages;
  return pages;
}

}  // namespace

void RegisterComponents(const std::u16string& page,
                        std::initializer_list<const TComponentClass*> classes) {
  auto& pages = Palette();
  auto it = std::find_if(pages.begin(), pages.end(),
                         [&](const TPalettePage& p) { return p.name == page; });
  // New pages go at the end, which gives PalettePages its order of first registration.
  if (it == pages.end()) it = pages.insert(pages.end(), TPalettePage{page, {}});
  // Null entries are skipped; a class is kept once per page but may appear on several pages.
  for (const TComponentClass* c : classes)
    if (c != nullptr && std::find(it->classes.begin(), it->classes.end(), c) == it->classes.end())
      it->classes.push_back(c);
}

std::vector<std::u16string> PalettePages() {
  std::vector<std::u16string> names;
  for (const TPalettePage& p : Palette()) names.push_back(p.name);
  return names;
}

std::vector<const TComponentClass*> PaletteClasses(std::u16string_view page) {
  for (const TPalettePage& p : Palette())
    if (p.name == page) return p.classes;
  return {};
}

const TComponentClass* FindComponentClass(std::u16string_view name) {
  // Pages and classes are searched in registration order, so the first match wins.
  for (const TPalettePage& p : Palette())
    for (const TComponentClass* c : p.classes)
      if (SameIdentifier(c->Name, name)) return c;
  return nullptr;
}

}  // namespace Platform
