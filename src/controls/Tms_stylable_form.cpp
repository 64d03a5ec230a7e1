/*
 * Provides the suite's base form and the styler it attaches. AddAFormStyler gives a form its
 * styler and gathers the controls of the kinds that ResizeClasses names. DoShow reads the ini,
 * applies the current style and rescales; FormActivate and the broadcast handler reapply the
 * global style. Every style change passes through MudancaDeEstilo, whose two flags turn re-entry
 * from the message pump into one more pass. A density change goes from WMDpiChanged into
 * CorrigeFormScreenRes, which sets the global font scale and image height and then calls
 * ReadjustSizeRelevantComponents.
 */
#include "controls/Tms_stylable_form.h"

#include <cmath>

#include "controls/Colour_sharing.h"
#include "controls/Component_utils.h"
#include "controls/Image_dimensions.h"
#include "controls/Readandsaveini.h"
#include "controls/Styled_listboxes.h"
#include "controls/Suite_broadcasts.h"
#include "controls/Tool_image_lists.h"
#include "controls/Vtadvofficepager.h"
#include "environment/My_types_mini.h"
#include "environment/Mykpsmall.h"
#include "painting/Tms_utils.h"
#include "platform/Check_controls.h"
#include "platform/Ext_controls.h"
#include "platform/Std_controls.h"

namespace Tms_stylable_form {

using namespace Platform;

namespace {

int32_t Round(double value) { return static_cast<int32_t>(std::lround(value)); }

TColor BaseBackground() {
  return Tms_utils::GetABaseTMSBackgroundColour(Mytmsstylebase::GlobalTMSStyle);
}

// The kinds that rescale, in the order the collector takes them.
const Component_utils::TComponentClasses& ResizeClasses() {
  // ReadjustSizeRelevantComponents tests kinds in its own order, so this list decides which
  // controls are gathered, not which rule each one gets.
  static const Component_utils::TComponentClasses kClasses = {
      &ClassOf<TCheckBox>(),
      &ClassOf<TCustomListBox>(),
      &ClassOf<Vtadvofficepager::TVTAdvOfficePager>(),
      &ClassOf<TTabSet>(),
      &ClassOf<TCustomComboBox>(),
      &ClassOf<Colour_sharing::TColourSharingCombo>(),
      &ClassOf<Colour_sharing::TColourSharingListbox>(),
      &ClassOf<TDrawGrid>(),
      &ClassOf<Styled_listboxes::TStyledColumnListbox>(),
      &ClassOf<TProgressBar>(),
  };
  return kClasses;
}

}  // namespace

// TFormStyler

TFormStyler::TFormStyler(TComponent* AOwner) : TComponent(AOwner) {}

void TFormStyler::SetStyle(Mytmsstylebase::TTMSStyle style) {
  // changed is taken before the assignment. Apply runs even when the style is the same, so a
  // repeated SetStyle still repaints but fires no OnChange.
  const bool changed = style != style_;
  style_ = style;
  Apply();
  if (changed && OnChange) OnChange(this);
}

void TFormStyler::Apply() {
  if (Owner() == nullptr) return;
  // Only the owner's components of kind TControl are visited, and the static_cast to TControl
  // below relies on that filter.
  Component_utils::SetAllOfThisComponentsToDoThis(
      *Owner(),
      [this](TComponent& c) {
        if (auto* sharing = dynamic_cast<Colour_sharing::TColourSharingListbox*>(&c))
          sharing->SetComponentStyle(style_);
        static_cast<TControl&>(c).Invalidate();
      },
      ClassOf<TControl>());
}

// TTMSStylableForm

TTMSStylableForm::TTMSStylableForm(TComponent* AOwner) : TForm(AOwner) {
  SetParentFont(true);
  OnActivate = [this](TObject*) { FormActivate(); };
  SetMessageHandler(WM_DPICHANGED, [this](TMessage& m) { WMDpiChanged(m); });
  SetMessageHandler(Suite_broadcasts::WM_BROADCAST_BY_SHELL,
                    [this](TMessage& m) { WMBroadcastByShell(m); });
}

TTMSStylableForm::~TTMSStylableForm() {
  // The owned components are still alive: they go with TComponent.
  if (shown_) Readandsaveini::SaveIni(*this, shown_ini_name_);
}

void TTMSStylableForm::AddAFormStyler(TCustomForm& form) {
  styler_ = new TFormStyler(&form);
  // SetStyle runs before OnChange is bound, so this first apply repaints without calling
  // MudancaDeEstilo.
  styler_->SetStyle(Mytmsstylebase::GlobalTMSStyle);
  styler_->OnChange = [this](TObject*) { MudancaDeEstilo(); };
  Component_utils::LoadAllRelevantComponentsOfForm(form, ResizeClasses(), ComponentsToResize);
}

void TTMSStylableForm::DoShow() {
  shown_ini_name_ = TheIniName();
  shown_ = true;
  Readandsaveini::ReadIni(*this, shown_ini_name_);
  if (styler_ != nullptr) styler_->SetStyle(Mytmsstylebase::GlobalTMSStyle);
  CorrigeFormScreenRes();
  TForm::DoShow();
}

void TTMSStylableForm::FormActivate() {
  if (styler_ != nullptr) styler_->SetStyle(Mytmsstylebase::GlobalTMSStyle);
  SetColor(BaseBackground());
}

// Style changes

void TTMSStylableForm::MudancaDeEstilo() {
  // Re-entry comes from MyYieldProcess pumping messages inside ApplyStyleChange. A nested call
  // only sets the flag, and the loop makes one more pass, so two changes that arrive during one
  // pass still cost a single extra pass.
  if (changing_style_) {
    style_change_pending_ = true;
    return;
  }
  changing_style_ = true;
  do {
    style_change_pending_ = false;
    ApplyStyleChange();
  } while (style_change_pending_);
  changing_style_ = false;
}

void TTMSStylableForm::ApplyStyleChange() {
  // Pumps pending messages first, which can deliver another broadcast and re-enter
  // MudancaDeEstilo.
  Mykpsmall::MyYieldProcess();
  // When the form already has the style's background, the pass stops here: the styler is not
  // reapplied, so a style with the same background colour repaints nothing.
  if (BaseBackground() == Color()) return;
  SetColor(BaseBackground());
  if (styler_ != nullptr) styler_->SetStyle(Mytmsstylebase::GlobalTMSStyle);
  Invalidate();
}

void TTMSStylableForm::WMBroadcastByShell(TMessage& message) {
  My_types_mini::my_message_type msg{};
  // MessageFromCallingProgram splits wParam into code and tool; only the code is tested, and the
  // tool plays no part.
  Component_utils::MessageFromCallingProgram(message, msg);
  if (msg.code_and_tool.code == Suite_broadcasts::kStyleChangeCode) MudancaDeEstilo();
}

// Density

void TTMSStylableForm::WMDpiChanged(TMessage& message) {
  // DefaultHandler runs first, so the platform handles the message before this scaling does.
  DefaultHandler(message);
  const int32_t ppi = static_cast<int32_t>(message.WParam & 0xFFFF);
  // The rectangle is copied before the density check, so it is kept even when the density is
  // rejected.
  if (message.LParam != 0) win_recommended_size_ = *reinterpret_cast<const TRect*>(message.LParam);
  // The density is the low 16 bits, so 0 and values from 0x8000 to 0xFFFF return without touching
  // PixelsPerInch.
  if (ppi <= 0 || ppi > 0x7FFF) return;
  if (ppi != PixelsPerInch()) {
    const int32_t old_ppi = PixelsPerInch();
    ScaleBy(ppi, old_ppi);
    // The form's parent font is the desktop's default, which is sized for
    // the screen: it follows the density, and its children with it.
    if (ParentFont()) {
      TFont font = Font();
      // MulDiv scales by new over old: a height of -12 at 96 ppi moving to 144 ppi becomes -18.
      font.Height = MulDiv(font.Height, ppi, old_ppi);
      ApplyFont(font);
    }
  }
  // Set even when unchanged, so CorrigeFormScreenRes reads the density that was just confirmed.
  SetPixelsPerInch(ppi);
  CorrigeFormScreenRes();
}

void TTMSStylableForm::CorrigeFormScreenRes() {
  SetParentFont(true);
  const int32_t ppi = PixelsPerInch();
  // At 144 ppi the scale is 1.5.
  Image_dimensions::GlobalMonitorFontScale = ppi / 96.0;
  // Halves to even, as the platform rounds.
  const int32_t pixels = static_cast<int32_t>(std::nearbyint(ppi / 5.0));
  Image_dimensions::GlobalImageHeight = Tool_image_lists::IntegerToNearestImageHeight(pixels);
  // This class sets the flag and never clears it, so after one density other than 96 every later
  // change readjusts, a return to 96 included.
  if (Image_dimensions::GlobalMonitorFontScale != 1.0 || ppi != 96) needs_size_adjust_ = true;
  if (needs_size_adjust_)
    ReadjustSizeRelevantComponents(
        Tool_image_lists::IntegerToNearestImageDimension(Image_dimensions::GlobalImageHeight));
}

void TTMSStylableForm::ReadjustSizeRelevantComponents(int32_t Dimension) {
  const double scale = Image_dimensions::GlobalMonitorFontScale;
  // An image height of 24 gives round(19.2) = 19.
  const int32_t item_height = Round(0.8 * Image_dimensions::GlobalImageHeight);
  for (TComponent* c : ComponentsToResize) {
    const std::optional<TPropValue> images = GetPropValue(*c, u"Images");
    // Only a control whose Images property holds a non-null object gets the new list; a control
    // with no list set keeps none, and the bounds check guards the array index.
    const auto* set = images ? std::get_if<TObject*>(&*images) : nullptr;
    if (set != nullptr && *set != nullptr && Dimension >= 0 &&
        Dimension < Image_dimensions::kImageDimensionCount)
      SetPropValue(*c, u"Images", TPropValue(&Tool_image_lists::ImageLists[Dimension]));

    if (auto* sharing = dynamic_cast<Colour_sharing::TColourSharingListbox*>(c)) {
      sharing->CorrectForScreenResolucao(scale);
    } else if (auto* columns = dynamic_cast<Styled_listboxes::TStyledColumnListbox*>(c)) {
      columns->CorrectForScreenResolucao(scale);
    } else if (dynamic_cast<TListBox*>(c) || dynamic_cast<TCheckListBox*>(c)) {
      auto* list = static_cast<TCustomListBox*>(c);
      list->SetItemHeight(item_height);
      list->SetParentFont(true);
    } else if (dynamic_cast<TCustomListBox*>(c)) {
      // Other list boxes size their rows themselves.
    } else if (auto* box = dynamic_cast<TCheckBox*>(c)) {
      box->CorrectImageHeight(Image_dimensions::GlobalImageHeight);
    } else if (auto* tabs = dynamic_cast<TTabSet*>(c)) {
      tabs->ScreenResolutionCorrection(scale);
    } else if (auto* colours = dynamic_cast<Colour_sharing::TColourSharingCombo*>(c)) {
      colours->SetItemHeight(item_height);
    } else if (auto* combo = dynamic_cast<TCustomComboBox*>(c)) {
      // At scale 1.5 this is 24.
      combo->SetItemHeight(Round(16 * scale));
    } else if (auto* grid = dynamic_cast<TDrawGrid*>(c)) {
      grid->SetDefaultRowHeight(item_height);
    }
  }
}

}  // namespace Tms_stylable_form
