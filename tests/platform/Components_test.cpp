/*
 * Tests the component base class. It checks ownership lists that free owned components in creation
 * order, and removal from the owner when an owned component is deleted directly. It checks free
 * notifications that clear a watcher's pointer, and property reads and writes by name through
 * TPropValue. It also checks the palette registry of component classes and their factory. A probe
 * component logs its own destruction and clears its watched pointer when told that component is
 * removed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Components.h"
#include "platform/Std_controls.h"

namespace {

using Platform::TComponent;
using Platform::TOperation;
using Platform::TPropValue;

// Records its destruction and the notifications it receives.
class TProbe : public TComponent {
 public:
  static constexpr std::u16string_view kClassName = u"TProbe";
  TProbe(TComponent* owner, std::u16string name, std::vector<std::u16string>* log)
      : TComponent(owner), log_(log) {
    SetName(std::move(name));
  }
  // The derived destructor body runs before the base destructor frees what the component owns, so
  // the owner's entry is logged ahead of its children's.
  ~TProbe() override {
    if (log_ != nullptr) log_->push_back(u"free " + Name());
  }
  TComponent* watched = nullptr;

 protected:
  // Only a removal of the component being watched clears the pointer; other notifications are
  // ignored.
  void Notification(TComponent* component, TOperation operation) override {
    if (operation == TOperation::opRemove && component == watched) watched = nullptr;
  }

 private:
  std::vector<std::u16string>* log_;
};

TEST(Components, OwnerFreesWhatItOwnsInCreationOrder) {
  std::vector<std::u16string> log;
  auto owner = std::make_unique<TProbe>(nullptr, u"owner", &log);
  new TProbe(owner.get(), u"a", &log);
  auto* b = new TProbe(owner.get(), u"b", &log);
  new TProbe(b, u"b1", &log);  // owned by b: goes with b
  new TProbe(owner.get(), u"c", &log);
  ASSERT_EQ(owner->ComponentCount(), 3);
  EXPECT_EQ(owner->Components(1), b);
  // Index 3 is one past the three owned components and yields null.
  EXPECT_EQ(owner->Components(3), nullptr);
  EXPECT_EQ(owner->FindComponent(u"C"), owner->Components(2));  // names ignore case
  EXPECT_EQ(owner->FindComponent(u""), nullptr);
  owner.reset();
  // b1 comes right after b because freeing b frees what b owns before the owner moves on to c.
  EXPECT_EQ(log, (std::vector<std::u16string>{u"free owner", u"free a", u"free b", u"free b1",
                                              u"free c"}));
}

TEST(Components, DeletingAnOwnedComponentTakesItOutOfItsOwner) {
  TComponent owner(nullptr);
  auto* a = new TProbe(&owner, u"a", nullptr);
  new TProbe(&owner, u"b", nullptr);
  // The owner must drop a from its list here, or its own destructor would free a a second time.
  delete a;
  ASSERT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0)->Name(), u"b");
}

TEST(Components, FreeNotificationClearsTheWatchersPointer) {
  TProbe watcher(nullptr, u"w", nullptr);
  auto watched = std::make_unique<TProbe>(nullptr, u"x", nullptr);
  watcher.watched = watched.get();
  // Asks watched to notify watcher when it is freed; TProbe::Notification then nulls the pointer.
  watched->FreeNotification(&watcher);
  watched.reset();
  EXPECT_EQ(watcher.watched, nullptr);
  // Either side may go first without a dangling link.
  auto other = std::make_unique<TProbe>(nullptr, u"y", nullptr);
  {
    TProbe short_lived(nullptr, u"z", nullptr);
    other->FreeNotification(&short_lived);
  }
  // short_lived is already gone, so freeing other must not notify it; the test passes by reaching
  // the end.
  other.reset();
}

TEST(Components, PublishedPropertiesAreFoundReadAndSetByName) {
  Platform::TListBox box(nullptr);
  box.Items().Add(u"one");
  box.Items().Add(u"two");
  // Property names match without regard to case.
  EXPECT_TRUE(Platform::SetPropValue(box, u"itemindex", TPropValue(int64_t{1})));
  EXPECT_EQ(box.ItemIndex(), 1);
  EXPECT_TRUE(Platform::SetPropValue(box, u"Name", TPropValue(std::u16string(u"Colours"))));
  EXPECT_EQ(box.Name(), u"Colours");
  // The box was never resized, so this reads its default width.
  EXPECT_EQ(std::get<int64_t>(*Platform::GetPropValue(box, u"Width")), 121);
  EXPECT_EQ(Platform::PropKind(box, u"Color"), Platform::TTypeKind::tkColour);
  EXPECT_EQ(Platform::PropKind(box, u"Style"), Platform::TTypeKind::tkEnumeration);
  // Refusals: missing, wrong type, out of range enumeration, bad Boolean.
  struct Case {
    const char16_t* name;
    TPropValue value;
  };
  // Style 5 lies outside the enumeration, Visible is given 2, and Name is given an integer.
  const Case refused[] = {
      {u"NoSuchProperty", TPropValue(int64_t{1})}, {u"Width", TPropValue(std::u16string(u"wide"))},
      {u"Style", TPropValue(int64_t{5})},          {u"Visible", TPropValue(int64_t{2})},
      {u"Name", TPropValue(int64_t{0})},
  };
  for (const Case& c : refused)
    EXPECT_FALSE(Platform::SetPropValue(box, c.name, c.value)) << std::string(c.name, c.name + 4);
  // Refused writes leave the earlier values in place.
  EXPECT_TRUE(box.Visible());
  EXPECT_EQ(box.Style(), Platform::lbStandard);
  EXPECT_FALSE(Platform::GetPropValue(box, u"NoSuchProperty").has_value());
}

TEST(Components, ObjectPropertiesTakeTheirClassOrNothing) {
  Platform::TButton button(nullptr);
  Platform::TImageList images(16, 16);
  TComponent not_images(nullptr);
  EXPECT_TRUE(Platform::SetPropValue(button, u"Images",
                                     TPropValue(static_cast<Platform::TObject*>(&images))));
  EXPECT_EQ(button.Images(), &images);
  // A component that is not an image list is refused, and the image list set before stays.
  EXPECT_FALSE(Platform::SetPropValue(button, u"Images",
                                      TPropValue(static_cast<Platform::TObject*>(&not_images))));
  EXPECT_EQ(button.Images(), &images);
  // Null is accepted and clears the property.
  EXPECT_TRUE(Platform::SetPropValue(button, u"Images",
                                     TPropValue(static_cast<Platform::TObject*>(nullptr))));
  EXPECT_EQ(button.Images(), nullptr);
}

TEST(Components, ThePaletteListsClassesByPage) {
  Platform::RegisterComponents(u"Test page", {&Platform::ClassOf<Platform::TListBox>(),
                                              &Platform::ClassOf<Platform::TButton>()});
  // Registering TListBox again on the same page adds no second entry.
  Platform::RegisterComponents(u"Test page", {&Platform::ClassOf<Platform::TListBox>()});
  Platform::RegisterComponents(u"Other test page", {&Platform::ClassOf<Platform::TLabel>()});
  const auto pages = Platform::PalettePages();
  const auto first = std::find(pages.begin(), pages.end(), u"Test page");
  ASSERT_NE(first, pages.end());
  // The second search starts at the first page, so the other page must come later in the list.
  EXPECT_NE(std::find(first, pages.end(), u"Other test page"), pages.end());
  const auto classes = Platform::PaletteClasses(u"Test page");
  ASSERT_EQ(classes.size(), 2u);  // registered again: listed once
  EXPECT_EQ(classes[0]->Name, u"TListBox");
  EXPECT_TRUE(Platform::PaletteClasses(u"No such page").empty());
  // A class reference builds instances and recognises descendants.
  const Platform::TComponentClass* found = Platform::FindComponentClass(u"tlistbox");
  ASSERT_NE(found, nullptr);
  TComponent owner(nullptr);
  // The new list box is owned by owner, which frees it at the end of the test.
  TComponent* made = found->Create(&owner);
  EXPECT_EQ(made->Owner(), &owner);
  EXPECT_EQ(made->ClassName(), u"TListBox");
  // IsInstance also holds for descendants of the class.
  EXPECT_TRUE(Platform::ClassOf<Platform::TCustomListBox>().IsInstance(made));
  EXPECT_FALSE(Platform::ClassOf<Platform::TButton>().IsInstance(made));
}

}  // namespace
