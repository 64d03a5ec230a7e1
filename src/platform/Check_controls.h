// Controls that are ticked or chosen: a check box, a radio button, a group
// of radio buttons (one item chosen), a group of check boxes (any ticked)
// and a list box whose items carry ticks. Painted plainly in the colours of
// the style in force; a click or Space changes them and fires OnClick
// (after the change).
//
// Item lists: Items() is a string list; editing it directly does not
// repaint. Ticks belong to item positions: a check group or check-list box
// keeps a tick per position, and items added later start unticked.
//
// Threads: the user-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Std_controls.h"
#include "platform/String_lists.h"

namespace Platform {

class TCheckBox : public TWinControl {
 public:
  static constexpr std::u16string_view kClassName = u"TCheckBox";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TCheckBox(TComponent* AOwner);

  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  // The side of the tick box, in pixels (13 at 96 pixels per inch);
  // CorrectImageHeight sets it for an image height of the suite's icons.
  int32_t BoxSize() const { return box_size_; }
  void CorrectImageHeight(int32_t image_height);

  void Paint(TCanvas& canvas) override;
  void Click() override;
  void KeyDown(uint16_t& Key, TShiftState shift) override;
  bool WantsKey(uint16_t Key, TShiftState shift) const override;
  void ChangeScale(int32_t M, int32_t D) override;
  void DeclareProperties(TPropList& list) override;

 private:
  bool checked_ = false;
  int32_t box_size_ = 13;
};

// Checking a radio button unchecks the other radio buttons of its parent.
class TRadioButton : public TWinControl {
 public:
  static constexpr std::u16string_view kClassName = u"TRadioButton";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TRadioButton(TComponent* AOwner);

  bool Checked() const { return checked_; }
  void SetChecked(bool value);

  void Paint(TCanvas& canvas) override;
  void Click() override;
  void KeyDown(uint16_t& Key, TShiftState shift) override;
  bool WantsKey(uint16_t Key, TShiftState shift) const override;
  void DeclareProperties(TPropList& list) override;

 private:
  bool checked_ = false;
};

// Items in a framed box with the caption on its top edge, in Columns
// columns, one row each ItemRowHeight pixels.
class TCustomItemGroup : public TWinControl {
 public:
  static constexpr std::u16string_view kClassName = u"TCustomItemGroup";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TCustomItemGroup(TComponent* AOwner);

  TStringList& Items() { return items_; }
  const TStringList& Items() const { return items_; }
  int32_t Columns() const { return columns_; }
  void SetColumns(int32_t columns);
  // The item under a point (own coordinates), -1 for none.
  int32_t ItemAtPos(TPoint p) const;
  TRect ItemRect(int32_t index) const;

  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) override;
  void DeclareProperties(TPropList& list) override;

 protected:
  // The item clicked, or chosen by the keys.
  virtual void ItemClicked(int32_t index) = 0;
  // Whether item index shows as chosen or ticked.
  virtual bool ItemMarked(int32_t index) const = 0;
  // Round marks for radio items, square ones for check items.
  virtual bool RoundMarks() const = 0;
  int32_t ItemRowHeight() const;

 private:
  TStringList items_;
  int32_t columns_ = 1;
};

class TCustomRadioGroup : public TCustomItemGroup {
 public:
  static constexpr std::u16string_view kClassName = u"TCustomRadioGroup";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  using TCustomItemGroup::TCustomItemGroup;

  // -1 for none; an index outside the items is refused (nothing changes).
  int32_t ItemIndex() const { return item_index_ < Items().Count() ? item_index_ : -1; }
  void SetItemIndex(int32_t index);

  void KeyDown(uint16_t& Key, TShiftState shift) override;
  bool WantsKey(uint16_t Key, TShiftState shift) const override;
  void DeclareProperties(TPropList& list) override;

 protected:
  void ItemClicked(int32_t index) override;
  bool ItemMarked(int32_t index) const override { return index == ItemIndex(); }
  bool RoundMarks() const override { return true; }

 private:
  int32_t item_index_ = -1;
};

class TRadioGroup : public TCustomRadioGroup {
 public:
  static constexpr std::u16string_view kClassName = u"TRadioGroup";
  std::u16string ClassName() const override { return std::u16string(kClassName); }
  using TCustomRadioGroup::TCustomRadioGroup;
};

class TCheckGroup : public TCustomItemGroup {
 public:
  static constexpr std::u16string_view kClassName = u"TCheckGroup";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  using TCustomItemGroup::TCustomItemGroup;

  // False for an index without an item; setting one is ignored.
  bool Checked(int32_t index) const;
  void SetChecked(int32_t index, bool value);

 protected:
  void ItemClicked(int32_t index) override { SetChecked(index, !Checked(index)); }
  bool ItemMarked(int32_t index) const override { return Checked(index); }
  bool RoundMarks() const override { return false; }

 private:
  std::vector<bool> checked_;
};

// A list box with a tick box at the start of each row: a click on the box
// or Space toggles the selected item's tick.
class TCheckListBox : public TCustomListBox {
 public:
  static constexpr std::u16string_view kClassName = u"TCheckListBox";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  using TCustomListBox::TCustomListBox;

  // False for an index without an item; setting one is ignored.
  bool Checked(int32_t index) const;
  void SetChecked(int32_t index, bool value);
  // Unticks every item.
  void ClearChecks();

  void DrawItem(int32_t index, TRect Rect, TOwnerDrawState State) override;
  void MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) override;
  void KeyDown(uint16_t& Key, TShiftState shift) override;

 private:
  std::vector<bool> checked_;
};

}  // namespace Platform
