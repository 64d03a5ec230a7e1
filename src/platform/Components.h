// Components: named objects that own other components, the published
// properties of their classes, class references and the palette registry.
//
// Ownership: a component built with an owner is freed by that owner, which
// frees what it owns in creation order; one built without an owner belongs
// to whoever built it (hold it in a std::unique_ptr). Deleting a component
// takes it out of its owner's list and tells every component that asked for
// a free notification, so nobody keeps a dangling pointer to it.
//
// Published properties: each class declares its own (name, kind, getter,
// setter) in DeclareProperties after its base's, so that generic code can
// find, read and set them by name. Setting never throws: a missing property
// or a value that does not fit is refused with false.
//
// Threads: the user-interface thread only. The palette registry is process-wide.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Object.h"

namespace Platform {

class TComponent;

// Published properties.
enum class TTypeKind : uint8_t {
  tkInteger,
  tkBoolean,
  tkFloat,
  tkString,
  tkColour,
  tkEnumeration,
  tkSet,
  tkClass,
};
// Integers, Booleans (0/1), colours, enumerations (ordinals) and sets (bit
// masks) travel as int64_t; floats as double; strings; objects as TObject*.
using TPropValue = std::variant<std::monostate, int64_t, double, std::u16string, TObject*>;

struct TPropInfo {
  std::u16string Name;
  TTypeKind Kind = TTypeKind::tkInteger;
  std::vector<std::u16string> ValueNames;  // enumeration and set elements, by ordinal
  std::function<TPropValue(TComponent&)> Get;
  std::function<bool(TComponent&, const TPropValue&)> Set;  // false: refused
};
using TPropList = std::vector<TPropInfo>;

enum class TOperation : uint8_t { opInsert, opRemove };

class TComponent : public TObject {
 public:
  static constexpr std::u16string_view kClassName = u"TComponent";

  explicit TComponent(TComponent* AOwner = nullptr);
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  ~TComponent() override;

  virtual std::u16string ClassName() const { return std::u16string(kClassName); }

  // Identity.
  TComponent* Owner() const { return owner_; }
  const std::u16string& Name() const { return name_; }
  virtual void SetName(std::u16string name) { name_ = std::move(name); }
  int32_t Tag() const { return tag_; }
  void SetTag(int32_t tag) { tag_ = tag; }

  // What it owns, in creation order. FindComponent compares names without
  // regard to case; nullptr when none matches or name is empty.
  int32_t ComponentCount() const { return static_cast<int32_t>(components_.size()); }
  TComponent* Components(int32_t index) const;  // nullptr for a bad index
  TComponent* FindComponent(std::u16string_view name) const;
  // Frees everything owned, first created first.
  void DestroyComponents();

  // Free notification: `other` is told (Notification opRemove) when this
  // component is destroyed, and the other way round.
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);

  // Runs once the component has been built and its properties set by a
  // form; the base does nothing.
  virtual void Loaded() {}
  bool Destroying() const { return destroying_; }

  // The published properties of the object's class, base classes first.
  virtual void DeclareProperties(TPropList& list);
  TPropList Properties() {
    TPropList list;
    DeclareProperties(list);
    return list;
  }

 protected:
  // An owned component arrived or left, or a component this one asked
  // about is being freed.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // Marks the component as going, early in a derived destructor, so that
  // nothing reacts to its own teardown.
  void BeginDestroying() { destroying_ = true; }

 private:
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);

  TComponent* owner_ = nullptr;
  std::u16string name_;
  int32_t tag_ = 0;
  std::vector<TComponent*> components_;  // owned
  std::vector<TComponent*> notified_;    // both ways, not owned
  bool destroying_ = false;
};

// Property lookup by name (case-insensitive). GetPropValue is empty for a
// missing property; SetPropValue is false when missing or refused.
const TPropInfo* FindPropInfo(const TPropList& list, std::u16string_view name);
std::optional<TPropValue> GetPropValue(TComponent& component, std::u16string_view name);
bool SetPropValue(TComponent& component, std::u16string_view name, const TPropValue& value);
std::optional<TTypeKind> PropKind(TComponent& component, std::u16string_view name);

// Declaring properties: member getters and setters of class C.
template <class C>
TPropInfo IntProperty(std::u16string name, int32_t (C::*get)() const, void (C::*set)(int32_t),
                      TTypeKind kind = TTypeKind::tkInteger) {
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = kind;
  p.Get = [get](TComponent& c) { return TPropValue(int64_t{(static_cast<C&>(c).*get)()}); };
  if (set != nullptr)
    p.Set = [set](TComponent& c, const TPropValue& v) {
      const int64_t* n = std::get_if<int64_t>(&v);
      if (n == nullptr || *n < INT32_MIN || *n > INT32_MAX) return false;
      (static_cast<C&>(c).*set)(static_cast<int32_t>(*n));
      return true;
    };
  return p;
}

template <class C>
TPropInfo BoolProperty(std::u16string name, bool (C::*get)() const, void (C::*set)(bool)) {
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TTypeKind::tkBoolean;
  p.ValueNames = {u"False", u"True"};
  p.Get = [get](TComponent& c) { return TPropValue(int64_t{(static_cast<C&>(c).*get)() ? 1 : 0}); };
  if (set != nullptr)
    p.Set = [set](TComponent& c, const TPropValue& v) {
      const int64_t* n = std::get_if<int64_t>(&v);
      if (n == nullptr || (*n != 0 && *n != 1)) return false;
      (static_cast<C&>(c).*set)(*n == 1);
      return true;
    };
  return p;
}

template <class C>
TPropInfo FloatProperty(std::u16string name, double (C::*get)() const, void (C::*set)(double)) {
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TTypeKind::tkFloat;
  p.Get = [get](TComponent& c) { return TPropValue((static_cast<C&>(c).*get)()); };
  if (set != nullptr)
    p.Set = [set](TComponent& c, const TPropValue& v) {
      if (const double* d = std::get_if<double>(&v)) {
        (static_cast<C&>(c).*set)(*d);
        return true;
      }
      if (const int64_t* n = std::get_if<int64_t>(&v)) {
        (static_cast<C&>(c).*set)(static_cast<double>(*n));
        return true;
      }
      return false;
    };
  return p;
}

template <class C>
TPropInfo StringProperty(std::u16string name, std::u16string (C::*get)() const,
                         void (C::*set)(std::u16string)) {
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TTypeKind::tkString;
  p.Get = [get](TComponent& c) { return TPropValue((static_cast<C&>(c).*get)()); };
  if (set != nullptr)
    p.Set = [set](TComponent& c, const TPropValue& v) {
      const std::u16string* s = std::get_if<std::u16string>(&v);
      if (s == nullptr) return false;
      (static_cast<C&>(c).*set)(*s);
      return true;
    };
  return p;
}

// An enumeration E of ValueNames.size() values, or a set of E held as a bit
// mask of type S (with S::Mask() / S::FromMask()).
template <class C, class E>
TPropInfo EnumProperty(std::u16string name, std::vector<std::u16string> names, E (C::*get)() const,
                       void (C::*set)(E)) {
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TTypeKind::tkEnumeration;
  p.ValueNames = std::move(names);
  const int64_t count = static_cast<int64_t>(p.ValueNames.size());
  p.Get = [get](TComponent& c) {
    return TPropValue(static_cast<int64_t>((static_cast<C&>(c).*get)()));
  };
  if (set != nullptr)
    p.Set = [set, count](TComponent& c, const TPropValue& v) {
      const int64_t* n = std::get_if<int64_t>(&v);
      if (n == nullptr || *n < 0 || *n >= count) return false;
      (static_cast<C&>(c).*set)(static_cast<E>(*n));
      return true;
    };
  return p;
}

template <class C, class S>
TPropInfo SetProperty(std::u16string name, std::vector<std::u16string> names, S (C::*get)() const,
                      void (C::*set)(S)) {
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TTypeKind::tkSet;
  p.ValueNames = std::move(names);
  const size_t count = p.ValueNames.size();
  p.Get = [get](TComponent& c) {
    return TPropValue(static_cast<int64_t>((static_cast<C&>(c).*get)().Mask()));
  };
  if (set != nullptr)
    p.Set = [set, count](TComponent& c, const TPropValue& v) {
      const int64_t* n = std::get_if<int64_t>(&v);
      if (n == nullptr || *n < 0 || (count < 63 && (*n >> count) != 0)) return false;
      (static_cast<C&>(c).*set)(S::FromMask(static_cast<uint64_t>(*n)));
      return true;
    };
  return p;
}

// An object property of type T* (T derived from TObject); a value of
// another class, other than nullptr, is refused.
template <class C, class T>
TPropInfo ObjectProperty(std::u16string name, T* (C::*get)() const, void (C::*set)(T*)) {
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TTypeKind::tkClass;
  p.Get = [get](TComponent& c) {
    return TPropValue(static_cast<TObject*>((static_cast<C&>(c).*get)()));
  };
  if (set != nullptr)
    p.Set = [set](TComponent& c, const TPropValue& v) {
      TObject* const* o = std::get_if<TObject*>(&v);
      if (o == nullptr) return false;
      T* typed = dynamic_cast<T*>(*o);
      if (*o != nullptr && typed == nullptr) return false;
      (static_cast<C&>(c).*set)(typed);
      return true;
    };
  return p;
}

// Class references: a class's name, a test for its instances (descendants
// included) and, for classes built from an owner alone, a factory.
struct TComponentClass {
  std::u16string Name;
  std::function<bool(const TComponent*)> IsInstance;
  std::function<TComponent*(TComponent* owner)> Create;  // empty for abstract classes
};

// The reference of class T, which declares kClassName.
template <class T>
const TComponentClass& ClassOf() {
  static const TComponentClass kClass = [] {
    TComponentClass c;
    c.Name = std::u16string(T::kClassName);
    c.IsInstance = [](const TComponent* x) { return dynamic_cast<const T*>(x) != nullptr; };
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TComponent*>)
      c.Create = [](TComponent* owner) -> TComponent* { return new T(owner); };
    return c;
  }();
  return kClass;
}

// The palette: classes registered by page, for programs that list them.
// Registering a class a second time on a page does nothing.
void RegisterComponents(const std::u16string& page,
                        std::initializer_list<const TComponentClass*> classes);
std::vector<std::u16string> PalettePages();  // in order of first registration
std::vector<const TComponentClass*> PaletteClasses(std::u16string_view page);
const TComponentClass* FindComponentClass(std::u16string_view name);  // any page

}  // namespace Platform
