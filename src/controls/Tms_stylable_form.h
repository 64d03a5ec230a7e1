// TTMSStylableForm: the base of the suite's forms. A form restores its
// component states from its ini file when shown and saves them when it
// goes (Readandsaveini), follows the suite's colour style and changes with
// it when a program broadcasts a style change, and rescales a chosen set of
// its controls to the screen's density and font scale, again whenever the
// window moves to a monitor of another density.
//
// Messages: WM_DPICHANGED (736): the new density in the low 16 bits of
// wParam (0 or less is ignored), lParam the address of the proposed window
// rectangle (TRect) or 0. WM_BROADCAST_BY_SHELL (1256): a suite message
// (Component_utils); code 703 is a style change, other codes are ignored.
// A style change that arrives while one is being applied (the message
// pump runs in it) is applied once afterwards, never nested.
//
// Density: the form scales by the new density over the old, and its font
// (its parent font, the desktop's, which is sized for the screen) with it,
// handed down to the controls that take their parent's font. Then
// GlobalMonitorFontScale becomes pixels per inch / 96 and
// GlobalImageHeight the standard image height nearest round(ppi / 5)
// (halves to even); once either differs from 96 ppi and 1.0 the form's
// ComponentsToResize are readjusted at every change (see
// ReadjustSizeRelevantComponents).
//
// The ini file: TheIniName (empty in this class: nothing is read or
// saved). A destructor cannot ask a descendant, so the name given when the
// form was shown is the one saved to when it goes.
//
// Threads: the user-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "painting/Mytmsstylebase.h"
#include "platform/Components.h"
#include "platform/Forms.h"

namespace Tms_stylable_form {

// Applies a style to a whole form: each control that takes a style of its
// own gets it (SetComponentStyle) and every control is repainted. A change
// of style fires OnChange.
class TFormStyler : public Platform::TComponent {
 public:
  static constexpr std::u16string_view kClassName = u"TFormStyler";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  // Styles the form that owns it (nothing without one).
  explicit TFormStyler(Platform::TComponent* AOwner);

  Mytmsstylebase::TTMSStyle Style() const { return style_; }
  void SetStyle(Mytmsstylebase::TTMSStyle style);
  Platform::TNotifyEvent OnChange;

 private:
  void Apply();

  Mytmsstylebase::TTMSStyle style_ = Mytmsstylebase::GlobalTMSStyle;
};

class TTMSStylableForm : public Platform::TForm {
 public:
  static constexpr std::u16string_view kClassName = u"TTMSStylableForm";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TTMSStylableForm(Platform::TComponent* AOwner);
  // Saves the component states (never raises; a failure is logged).
  ~TTMSStylableForm() override;

  virtual std::u16string TheIniName() const { return u""; }

  // The styler, nullptr until AddAFormStyler.
  TFormStyler* GetFormStyler() const { return styler_; }
  // Makes a styler owned by form, binds its change to MudancaDeEstilo and
  // collects form's controls of the kinds that rescale.
  void AddAFormStyler(Platform::TCustomForm& form);

  // The controls that take part in rescaling (not owned).
  std::vector<Platform::TComponent*> ComponentsToResize;
  bool needs_size_adjust() const { return needs_size_adjust_; }
  const Platform::TRect& Win_recommended_size() const { return win_recommended_size_; }

  // Handlers.
  void FormActivate();
  void MudancaDeEstilo();
  void WMBroadcastByShell(Platform::TMessage& message);
  void WMDpiChanged(Platform::TMessage& message);
  void CorrigeFormScreenRes();
  // Each of ComponentsToResize in turn: an "Images" list set becomes the
  // suite's list of that image dimension; then the first rule of its kind:
  //   colour-sharing list box: CorrectForScreenResolucao(font scale)
  //   column list box: CorrectForScreenResolucao(font scale)
  //   list box or check-list box: item height round(0.8 x image height),
  //     parent font; other list boxes: nothing
  //   check box: CorrectImageHeight(image height)
  //   tab set: ScreenResolutionCorrection(font scale)
  //   pager: nothing more (its tab strip scales with the form)
  //   colour-sharing combo: item height round(0.8 x image height)
  //   other combos: item height round(16 x font scale)
  //   draw grid: default row height round(0.8 x image height)
  void ReadjustSizeRelevantComponents(int32_t Dimension);

 protected:
  void DoShow() override;

 private:
  void ApplyStyleChange();

  TFormStyler* styler_ = nullptr;  // owned by the form it styles
  bool needs_size_adjust_ = false;
  Platform::TRect win_recommended_size_{};
  std::u16string shown_ini_name_;
  bool shown_ = false;
  bool changing_style_ = false;
  bool style_change_pending_ = false;
};

}  // namespace Tms_stylable_form
