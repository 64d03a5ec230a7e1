// Menus: a tree of menu items under a menu (the form's main menu or a popup
// menu), each item with a caption ("-" makes a separator line), an image of
// the menu's Images, a check mark, a shortcut and a click event.
//
// Ownership: items are components (their owner frees them); an item also
// frees the sub-items still under it when it goes, and leaves its parent
// item. A menu owns its root item. Image lists are not owned.
#pragma once

#include <memory>
#include <vector>

#include "platform/Components.h"
#include "platform/Controls.h"
#include "platform/Image_list.h"

namespace Platform {

class TMenu;

class TMenuItem : public TComponent {
 public:
  static constexpr std::u16string_view kClassName = u"TMenuItem";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  std::u16string Caption() const { return caption_; }
  void SetCaption(std::u16string caption) { caption_ = std::move(caption); }
  bool IsLine() const { return caption_ == u"-"; }
  int32_t ImageIndex() const { return image_index_; }
  void SetImageIndex(int32_t index) { image_index_ = index; }
  bool Checked() const { return checked_; }
  void SetChecked(bool value) { checked_ = value; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  bool Visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }
  uint16_t ShortCut = 0;  // a virtual key with the shift bits of the platform (0: none)
  std::u16string Hint;
  TNotifyEvent OnClick;

  // Sub-items. Add and Insert take an item out of any other parent first;
  // an index out of range appends. Remove hands the item back unfreed;
  // Delete and Clear free.
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TMenuItem* Items(int32_t index) const;  // nullptr for a bad index
  void Add(TMenuItem* item);
  void Insert(int32_t index, TMenuItem* item);
  void Remove(TMenuItem* item);
  void Delete(int32_t index);
  void Clear();
  int32_t IndexOf(const TMenuItem* item) const;
  TMenuItem* Parent() const { return parent_; }
  TMenu* GetParentMenu() const;

  // Fires OnClick when enabled.
  virtual void Click();

  void DeclareProperties(TPropList& list) override;

 private:
  friend class TMenu;
  std::u16string caption_;
  int32_t image_index_ = -1;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  std::vector<TMenuItem*> items_;  // freed with this item when still here
  TMenuItem* parent_ = nullptr;
  TMenu* menu_ = nullptr;  // set on the root item only
};

class TMenu : public TComponent {
 public:
  static constexpr std::u16string_view kClassName = u"TMenu";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;

  TMenuItem& Items() { return *items_; }
  const TMenuItem& Items() const { return *items_; }
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images) { images_ = images; }

  void DeclareProperties(TPropList& list) override;

 private:
  std::unique_ptr<TMenuItem> items_;
  TImageList* images_ = nullptr;
};

class TMainMenu : public TMenu {
 public:
  static constexpr std::u16string_view kClassName = u"TMainMenu";
  std::u16string ClassName() const override { return std::u16string(kClassName); }
  using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
 public:
  static constexpr std::u16string_view kClassName = u"TPopupMenu";
  std::u16string ClassName() const override { return std::u16string(kClassName); }
  using TMenu::TMenu;
};

}  // namespace Platform
