// A tool bar of buttons showing images of the bar's image list, and a
// status bar of text panels, each panel optionally with an image of the
// bar's image list.
//
// Ownership: tool buttons are controls like any other (their owner frees
// them); a button belongs to the bar it is parented to, which lines its
// buttons up from the left in child order. Status panels belong to their bar.
// Image lists are not owned.
#pragma once

#include <memory>
#include <vector>

#include "platform/Controls.h"
#include "platform/Image_list.h"
#include "platform/Std_controls.h"

namespace Platform {

class TToolBar;

enum TToolButtonStyle : uint8_t { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

// A button of a tool bar: image ImageIndex of the bar's Images, and the
// caption under it when the bar shows captions. A check button stays down
// after a click until clicked again; grouped check buttons next to each
// other let one of them down at a time.
class TToolButton : public TGraphicControl {
 public:
  static constexpr std::u16string_view kClassName = u"TToolButton";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TToolButton(TComponent* AOwner);

  TToolBar* ToolBar() const;  // the bar it is parented to, or nullptr
  int32_t Index() const;      // among the bar's buttons, -1 without a bar
  int32_t ImageIndex() const { return image_index_; }
  void SetImageIndex(int32_t index);
  TToolButtonStyle Style() const { return style_; }
  void SetStyle(TToolButtonStyle style);
  bool Down() const { return down_; }
  void SetDown(bool down);
  bool Grouped = false;
  bool AllowAllUp = false;

  void SetParent(TWinControl* parent) override;
  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) override;
  void Click() override;
  void DeclareProperties(TPropList& list) override;

 private:
  int32_t image_index_ = -1;
  TToolButtonStyle style_ = tbsButton;
  bool down_ = false;
  bool pressed_ = false;
};

class TToolBar : public TWinControl {
 public:
  static constexpr std::u16string_view kClassName = u"TToolBar";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TToolBar(TComponent* AOwner);

  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  int32_t ButtonWidth() const { return button_width_; }
  void SetButtonWidth(int32_t width);
  int32_t ButtonHeight() const { return button_height_; }
  void SetButtonHeight(int32_t height);
  bool ShowCaptions() const { return show_captions_; }
  void SetShowCaptions(bool value);
  // The width of separators and dividers: 8 pixels at first, scaled.
  int32_t SeparatorWidth() const { return separator_width_; }

  int32_t ButtonCount() const;
  TToolButton* Buttons(int32_t index) const;  // nullptr for a bad index

  void Paint(TCanvas& canvas) override;
  void ChangeScale(int32_t M, int32_t D) override;
  void DeclareProperties(TPropList& list) override;

 protected:
  // Buttons in a row from the left, one pixel from the top.
  void AlignControls(TRect& rect) override;

 private:
  TImageList* images_ = nullptr;
  int32_t button_width_ = 23;
  int32_t button_height_ = 22;
  int32_t separator_width_ = 8;
  bool show_captions_ = false;
};

enum TStatusPanelStyle : uint8_t { psText, psOwnerDraw };

struct TStatusPanel {
  std::u16string Text;
  int32_t Width = 50;
  TAlignment Alignment = taLeftJustify;
  TStatusPanelStyle Style = psText;
  int32_t ImageIndex = -1;  // of the bar's Images; -1: none
};

class TStatusBar;
using TDrawPanelEvent =
    std::function<void(TStatusBar* StatusBar, TStatusPanel& Panel, const TRect& Rect)>;

// Panels side by side from the left, the last one reaching the right edge;
// with SimplePanel one text across the whole bar instead.
class TStatusBar : public TWinControl {
 public:
  static constexpr std::u16string_view kClassName = u"TStatusBar";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TStatusBar(TComponent* AOwner);

  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);

  // Panels. Changes to a panel show at the next repaint (Invalidate).
  TStatusPanel& AddPanel();
  int32_t PanelCount() const { return static_cast<int32_t>(panels_.size()); }
  TStatusPanel* Panels(int32_t index);  // nullptr for a bad index
  void DeletePanel(int32_t index);      // a bad index does nothing
  void ClearPanels();
  TRect PanelRect(int32_t index) const;  // empty for a bad index

  bool SimplePanel() const { return simple_panel_; }
  void SetSimplePanel(bool value);
  std::u16string SimpleText() const { return simple_text_; }
  void SetSimpleText(std::u16string text);
  TDrawPanelEvent OnDrawPanel;

  void Paint(TCanvas& canvas) override;
  void ChangeScale(int32_t M, int32_t D) override;
  void DeclareProperties(TPropList& list) override;

 private:
  TImageList* images_ = nullptr;
  std::vector<std::unique_ptr<TStatusPanel>> panels_;
  bool simple_panel_ = false;
  std::u16string simple_text_;
};

}  // namespace Platform
