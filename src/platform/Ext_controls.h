// Containers and displays: a panel, a frame (a container that owns the
// controls placed on it, so a form can reuse it), a grid whose cells its
// owner draws, a progress bar, a row of tabs, and a combo box of file
// filters. Painted plainly in the colours of the style in force.
//
// Threads: the user-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Controls.h"
#include "platform/Std_controls.h"
#include "platform/String_lists.h"

namespace Platform {

// A raised face with its caption in the middle.
class TPanel : public TWinControl {
 public:
  static constexpr std::u16string_view kClassName = u"TPanel";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TPanel(TComponent* AOwner);

  bool ShowBevel() const { return show_bevel_; }
  void SetShowBevel(bool value);

  void Paint(TCanvas& canvas) override;
  void DeclareProperties(TPropList& list) override;

 private:
  bool show_bevel_ = true;
};

// Controls made with a frame as their owner belong to it: the frame is one
// component of its form, and its controls are its own components.
class TFrame : public TWinControl {
 public:
  static constexpr std::u16string_view kClassName = u"TFrame";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TFrame(TComponent* AOwner);
  void Paint(TCanvas& canvas) override;
};

// Cells of DefaultColWidth by DefaultRowHeight pixels from the top-left;
// OnDrawCell paints each cell that shows (the grid paints the lines).
using TDrawCellEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, TRect Rect)>;

class TDrawGrid : public TWinControl {
 public:
  static constexpr std::u16string_view kClassName = u"TDrawGrid";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TDrawGrid(TComponent* AOwner);

  int32_t ColCount() const { return col_count_; }
  void SetColCount(int32_t count);
  int32_t RowCount() const { return row_count_; }
  void SetRowCount(int32_t count);
  int32_t DefaultColWidth() const { return col_width_; }
  void SetDefaultColWidth(int32_t width);
  int32_t DefaultRowHeight() const { return row_height_; }
  void SetDefaultRowHeight(int32_t height);
  TRect CellRect(int32_t col, int32_t row) const;
  TDrawCellEvent OnDrawCell;

  void Paint(TCanvas& canvas) override;
  void ChangeScale(int32_t M, int32_t D) override;
  void DeclareProperties(TPropList& list) override;

 private:
  int32_t col_count_ = 5;
  int32_t row_count_ = 5;
  int32_t col_width_ = 64;
  int32_t row_height_ = 24;
};

// Position within Min..Max, shown as a filled part of the bar.
class TProgressBar : public TWinControl {
 public:
  static constexpr std::u16string_view kClassName = u"TProgressBar";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TProgressBar(TComponent* AOwner);

  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  void SetRange(int32_t min, int32_t max);
  int32_t Position() const { return position_; }
  void SetPosition(int32_t position);  // clamped to Min..Max

  void Paint(TCanvas& canvas) override;
  void DeclareProperties(TPropList& list) override;

 private:
  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t position_ = 0;
};

// A row of tabs, one chosen; a click chooses and fires OnChange. TabHeight
// is 20 at a font scale of 1 (ScreenResolutionCorrection sets it).
class TTabSet : public TWinControl {
 public:
  static constexpr std::u16string_view kClassName = u"TTabSet";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TTabSet(TComponent* AOwner);

  TStringList& Tabs() { return tabs_; }
  const TStringList& Tabs() const { return tabs_; }
  int32_t TabIndex() const { return tab_index_ < tabs_.Count() ? tab_index_ : -1; }
  void SetTabIndex(int32_t index);  // outside the tabs: ignored
  int32_t TabHeight() const { return tab_height_; }
  void ScreenResolutionCorrection(double font_scale);
  TRect TabRect(int32_t index);

  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) override;
  void DeclareProperties(TPropList& list) override;

 private:
  TStringList tabs_;
  int32_t tab_index_ = -1;
  int32_t tab_height_ = 20;
};

// A combo of file filters. Filter holds them as the platform's file
// dialogs take them: "Text files (*.txt)|*.txt|All files (*.*)|*.*", each
// description followed by its mask; BuildList fills the items with the
// descriptions. EditText is what the user typed into the box, "" until
// then.
class TFilterCombo : public TCustomComboBox {
 public:
  static constexpr std::u16string_view kClassName = u"TFilterCombo";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TFilterCombo(TComponent* AOwner);

  std::u16string Filter() const { return filter_; }
  void SetFilter(std::u16string filter) { filter_ = std::move(filter); }
  void BuildList();
  const std::u16string& EditText() const { return edit_text_; }
  void SetEditText(std::u16string text);

  void KeyPress(char16_t& Key) override;
  void KeyDown(uint16_t& Key, TShiftState shift) override;
  void DeclareProperties(TPropList& list) override;

 private:
  std::u16string filter_;
  std::u16string edit_text_;
};

}  // namespace Platform
