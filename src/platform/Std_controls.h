// The standard controls, painted plainly in the colours of the style in
// force: a label, a push button, list boxes (standard, owner-drawn with
// fixed or variable row heights, virtual), combo boxes whose list drops down
// in a popup form, and a colour box.
//
// Item lists: Items() is a string list with an object per string (not
// owned). Editing it directly neither repaints nor resets the selection;
// call Invalidate (and SetItemIndex) after, or use AddItem / Clear. ItemIndex
// is -1 when nothing is selected, and an index outside -1..Count-1 becomes
// -1, also when the items shrink under it.
//
// Owner drawing: DrawItem paints one row on Canvas() with the brush and font
// colour already set for its state (highlight colours when selected); it
// calls OnDrawItem when assigned. Only rows that show are painted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Image_list.h"
#include "platform/String_lists.h"

namespace Platform {

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

// A caption. With AutoSize its size follows its text; "&" marks an access key
// and is not shown while ShowAccelChar is on.
class TLabel : public TGraphicControl {
 public:
  static constexpr std::u16string_view kClassName = u"TLabel";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TLabel(TComponent* AOwner);

  void SetCaption(std::u16string caption) override;
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool ShowAccelChar() const { return show_accel_char_; }
  void SetShowAccelChar(bool value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout value);
  TWinControl* FocusControl = nullptr;

  // The text as shown, and the size AutoSize gives it.
  std::u16string ShownText() const;
  TSize TextSize();

  void Paint(TCanvas& canvas) override;
  void DeclareProperties(TPropList& list) override;

 protected:
  void FontChanged() override;
  void AdjustBounds();

 private:
  bool auto_size_ = true;
  bool transparent_ = false;
  bool show_accel_char_ = true;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
};

// A push button: a caption, optionally an image of Images before it. Space
// and Return click the focused button; Return clicks the Default button and
// Escape the Cancel button of the form when the focused control does not use
// them.
class TButton : public TWinControl {
 public:
  static constexpr std::u16string_view kClassName = u"TButton";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TButton(TComponent* AOwner);

  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  int32_t ImageIndex() const { return image_index_; }
  void SetImageIndex(int32_t index);
  bool Default = false;
  bool Cancel = false;
  int32_t ModalResult = 0;
  bool Pressed() const { return pressed_; }

  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) override;
  void KeyDown(uint16_t& Key, TShiftState shift) override;
  bool WantsKey(uint16_t Key, TShiftState shift) const override;
  bool DialogKey(uint16_t Key, TShiftState shift) override;
  void DeclareProperties(TPropList& list) override;

 private:
  TImageList* images_ = nullptr;
  int32_t image_index_ = -1;
  bool pressed_ = false;
};

// Owner drawing.
enum TOwnerDrawStateItem : uint8_t {
  odSelected,
  odGrayed,
  odDisabled,
  odChecked,
  odFocused,
  odDefault,
  odHotLight,
  odInactive,
  odNoAccel,
  odNoFocusRect,
  odReserved1,
  odReserved2,
  odComboBoxEdit,
};
using TOwnerDrawState = EnumSet<TOwnerDrawStateItem, 2>;
using TDrawItemEvent =
    std::function<void(TWinControl* Control, int32_t Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int32_t Index, int32_t& Height)>;
using TLBGetDataEvent =
    std::function<void(TWinControl* Control, int32_t Index, std::u16string& Data)>;

enum TListBoxStyle : uint8_t {
  lbStandard,
  lbOwnerDrawFixed,
  lbOwnerDrawVariable,
  lbVirtual,
  lbVirtualOwnerDraw,
};

// The vertical scroll bar's width at 96 pixels per inch.
inline constexpr int32_t kScrollBarWidth96 = 17;

// A list of rows, one selected at most. Rows are ItemHeight high (measured
// per row by MeasureItem in lbOwnerDrawVariable). A vertical scroll bar
// shows at the right when the rows do not fit; it is 17 pixels wide at 96
// pixels per inch, scaled by the form's density. Keys Up, Down, Page Up,
// Page Down, Home and End and a click on a row select (and fire OnClick);
// the wheel scrolls three rows per notch.
class TCustomListBox : public TWinControl {
 public:
  static constexpr std::u16string_view kClassName = u"TCustomListBox";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TCustomListBox(TComponent* AOwner);

  // Items and rows. In the virtual styles the row count is set with SetCount
  // and the texts come from OnData; otherwise Count is the item count.
  TStringList& Items() { return items_; }
  const TStringList& Items() const { return items_; }
  void AddItem(std::u16string item, TObject* object);
  void Clear();
  int32_t Count() const;
  void SetCount(int32_t count);
  std::u16string ItemText(int32_t index);  // "" for a bad index

  int32_t ItemIndex() const;
  virtual void SetItemIndex(int32_t index);
  int32_t TopIndex() const { return top_index_; }
  void SetTopIndex(int32_t index);
  int32_t ItemHeight() const { return item_height_; }
  virtual void SetItemHeight(int32_t height);
  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle style);
  bool IsOwnerDrawn() const;

  // Geometry, in own coordinates. ItemRect is empty above the top row;
  // ItemAtPos gives -1 outside the rows when Existing, else Count.
  TRect ItemRect(int32_t index);
  int32_t ItemAtPos(TPoint p, bool Existing);
  int32_t RowHeight(int32_t index);
  bool ScrollBarVisible();
  int32_t ScrollBarWidth() const;  // the width it takes when it shows
  TRect ScrollBarRect();           // empty when hidden
  TRect ClientRect() const override;
  void MakeVisible(int32_t index);
  // How many rows show, wholly or in part, from TopIndex.
  int32_t VisibleRowCount();

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;
  TLBGetDataEvent OnData;

  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) override;
  bool DoMouseWheel(TShiftState shift, int32_t wheel_delta, TPoint mouse_pos) override;
  bool ClicksOnMouseUp() const override { return false; }
  void KeyDown(uint16_t& Key, TShiftState shift) override;
  bool WantsKey(uint16_t Key, TShiftState shift) const override;
  void ChangeScale(int32_t M, int32_t D) override;
  void DeclareProperties(TPropList& list) override;

  // Paints row index in Rect with State: the standard drawing, or OnDrawItem
  // for the owner-drawn styles.
  virtual void DrawItem(int32_t index, TRect Rect, TOwnerDrawState State);
  virtual void MeasureItem(int32_t index, int32_t& Height);

 protected:
  // Selection by the user (mouse or keys): select, show, OnClick.
  void SelectByUser(int32_t index);
  int32_t MaxTopIndex();
  int32_t TotalRowsHeight();

 private:
  void ScrollBarMouseDown(int32_t Y);

  TStringList items_;
  int32_t count_ = 0;  // virtual styles
  int32_t item_index_ = -1;
  int32_t top_index_ = 0;
  int32_t item_height_ = 16;
  TListBoxStyle style_ = lbStandard;
  bool dragging_thumb_ = false;
  int32_t drag_offset_ = 0;
};

class TListBox : public TCustomListBox {
 public:
  static constexpr std::u16string_view kClassName = u"TListBox";
  std::u16string ClassName() const override { return std::u16string(kClassName); }
  using TCustomListBox::TCustomListBox;
};

enum TComboBoxStyle : uint8_t {
  csDropDown,
  csSimple,
  csDropDownList,
  csOwnerDrawFixed,
  csOwnerDrawVariable,
};

class TCustomComboBox;

// The list inside a combo box's popup: it paints the combo's items with the
// combo's DrawItem and hands the choice back.
class TComboPopupList : public TCustomListBox {
 public:
  static constexpr std::u16string_view kClassName = u"TComboPopupList";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  TComboPopupList(TComponent* AOwner, TCustomComboBox& combo);

  void DrawItem(int32_t index, TRect Rect, TOwnerDrawState State) override;
  void MeasureItem(int32_t index, int32_t& Height) override;
  void MouseUp(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) override;
  void KeyDown(uint16_t& Key, TShiftState shift) override;

 private:
  TCustomComboBox& combo_;
};

// A combo box: the chosen item in a box with a drop button; a click or
// Alt+Down / F4 drops the list in a popup form (TFormHost::ShowPopup), where
// a click or Return chooses and Escape closes. Up and Down on the closed box
// step the choice. A choice by the user fires OnClick, then OnSelect (or
// OnChange when OnSelect is not assigned).
class TCustomComboBox : public TWinControl {
 public:
  static constexpr std::u16string_view kClassName = u"TCustomComboBox";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TCustomComboBox(TComponent* AOwner);
  ~TCustomComboBox() override;

  TStringList& Items() { return items_; }
  const TStringList& Items() const { return items_; }
  void AddItem(std::u16string item, TObject* object);
  void Clear();
  int32_t Count() const { return items_.Count(); }
  int32_t ItemIndex() const;
  virtual void SetItemIndex(int32_t index);
  // The chosen item's text ("" when none).
  std::u16string Text() const;
  int32_t ItemHeight() const { return item_height_; }
  virtual void SetItemHeight(int32_t height);
  int32_t DropDownCount() const { return drop_down_count_; }
  void SetDropDownCount(int32_t count) { drop_down_count_ = count > 0 ? count : 1; }
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);
  bool IsOwnerDrawn() const { return style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable; }

  // The popup: open while DroppedDown; Popup and PopupList are nullptr
  // while closed.
  bool DroppedDown() const { return dropped_down_; }
  void SetDroppedDown(bool value);
  TCustomForm* Popup() const { return dropped_down_ ? popup_.get() : nullptr; }
  TComboPopupList* PopupList() const { return dropped_down_ ? popup_list_ : nullptr; }
  TRect ButtonRect() const;  // the drop button
  TRect EditRect() const;    // where the chosen item shows

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

  // Paints item index (also the chosen item in the box, with odComboBoxEdit).
  virtual void DrawItem(int32_t index, TRect Rect, TOwnerDrawState State);
  virtual void MeasureItem(int32_t index, int32_t& Height);
  // A choice by the user, from the popup or the keys.
  void ChooseByUser(int32_t index);

  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) override;
  bool ClicksOnMouseUp() const override { return false; }
  bool DoMouseWheel(TShiftState shift, int32_t wheel_delta, TPoint mouse_pos) override;
  void KeyDown(uint16_t& Key, TShiftState shift) override;
  bool WantsKey(uint16_t Key, TShiftState shift) const override;
  void ChangeScale(int32_t M, int32_t D) override;
  void DeclareProperties(TPropList& list) override;

 protected:
  virtual void Select();
  virtual void DropDown();
  virtual void CloseUp();
  int32_t ButtonWidth() const;

 private:
  void PaintItemIn(TCanvas& canvas, int32_t index, TRect rect, TOwnerDrawState state);

  TStringList items_;
  int32_t item_index_ = -1;
  int32_t item_height_ = 16;
  int32_t drop_down_count_ = 8;
  TComboBoxStyle style_ = csDropDown;
  bool dropped_down_ = false;
  std::unique_ptr<TCustomForm> popup_;
  TComboPopupList* popup_list_ = nullptr;  // owned by popup_
};

class TComboBox : public TCustomComboBox {
 public:
  static constexpr std::u16string_view kClassName = u"TComboBox";
  std::u16string ClassName() const override { return std::u16string(kClassName); }
  using TCustomComboBox::TCustomComboBox;
};

// A combo box of colours: each item carries its colour as its integer object.
enum TColorBoxStyleItem : uint8_t {
  cbStandardColors,
  cbExtendedColors,
  cbSystemColors,
  cbIncludeNone,
  cbIncludeDefault,
  cbCustomColor,
  cbPrettyNames,
  cbCustomColors,
};
using TColorBoxStyle = EnumSet<TColorBoxStyleItem, 1>;
class TCustomColorBox;
using TGetColorsEvent = std::function<void(TCustomColorBox* Sender, TStringList& Items)>;

class TCustomColorBox : public TCustomComboBox {
 public:
  static constexpr std::u16string_view kClassName = u"TCustomColorBox";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TCustomColorBox(TComponent* AOwner);

  // Setting the style fills the list again.
  TColorBoxStyle ColorBoxStyle() const { return color_box_style_; }
  void SetColorBoxStyle(TColorBoxStyle style);
  // Fills the items: a custom entry, none, default, the standard, extended
  // and system colours as the style asks, then, with cbCustomColors,
  // whatever OnGetColors adds.
  virtual void PopulateList();
  TGetColorsEvent OnGetColors;

  TColor Colors(int32_t index) const;  // clBlack (0) for a bad index
  std::u16string ColorNames(int32_t index) const;
  TColor Selected() const;  // the chosen colour, clBlack when none
  void SetSelected(TColor colour);

  // A swatch square at the left (shrunk by 1, framed black), the name after it.
  void DrawItem(int32_t index, TRect Rect, TOwnerDrawState State) override;
  void DeclareProperties(TPropList& list) override;

 private:
  TColorBoxStyle color_box_style_{cbStandardColors, cbExtendedColors, cbSystemColors};
};

class TColorBox : public TCustomColorBox {
 public:
  static constexpr std::u16string_view kClassName = u"TColorBox";
  std::u16string ClassName() const override { return std::u16string(kClassName); }
  using TCustomColorBox::TCustomColorBox;
};

}  // namespace Platform
