/*
 * Checks how TTMSStylableForm reacts to screen-density messages, suite style broadcasts and its
 * ini file. AddAFormStyler gathers the resizable controls into ComponentsToResize. Each
 * WM_DPICHANGED then rescales those controls, GlobalImageHeight, GlobalMonitorFontScale and the
 * button image lists. A style broadcast recolours the form and repaints only when the background
 * colour actually changes. A style change that arrives while another is being applied runs after
 * it, not inside it. The ini file is read on Show and written when the form is destroyed.
 */
#include "controls/Tms_stylable_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/Temp_folder.h"
#include "controls/Colour_sharing.h"
#include "controls/Image_dimensions.h"
#include "controls/Styled_listboxes.h"
#include "controls/Suite_broadcasts.h"
#include "controls/Tool_image_lists.h"
#include "controls/Vtadvofficepager.h"
#include "environment/Mykpsmall.h"
#include "painting/Tms_utils.h"
#include "platform/Check_controls.h"
#include "platform/Edit_controls.h"
#include "platform/Ext_controls.h"
#include "platform/Header_control.h"
#include "platform/Std_controls.h"

namespace Tms_stylable_form {
namespace {

using namespace Platform;
using Mytmsstylebase::GlobalTMSStyle;
using Mytmsstylebase::TTMSStyle;

// A form whose ini file a test chooses.
class TIniForm : public TTMSStylableForm {
 public:
  // Lets a test point the form at an ini file inside a temporary folder.
  TIniForm(std::u16string ini) : TTMSStylableForm(nullptr), ini_(std::move(ini)) {}
  std::u16string TheIniName() const override { return ini_; }

 private:
  std::u16string ini_;
};

// The style, the density globals and the yield hook are process-wide.
class StylableFormTest : public ::testing::Test {
 protected:
  // These values are process-wide, so each test would leak into the next without the restore in
  // TearDown. TearDown also clears the yield hook, which may capture a form that no longer exists.
  void SetUp() override {
    style_ = GlobalTMSStyle;
    image_height_ = Image_dimensions::GlobalImageHeight;
    font_scale_ = Image_dimensions::GlobalMonitorFontScale;
  }
  void TearDown() override {
    GlobalTMSStyle = style_;
    Image_dimensions::GlobalImageHeight = image_height_;
    Image_dimensions::GlobalMonitorFontScale = font_scale_;
    Mykpsmall::AYieldProcessProc = nullptr;
  }

  // The form owns the new control and frees it. The name matters: the ini file keys its sections
  // by control name, for example [Edit].
  template <class T>
  T* Add(TCustomForm& form, const char16_t* name) {
    T* c = new T(&form);
    c->SetName(name);
    c->SetParent(&form);
    return c;
  }

  // The message's wparam carries the density in both 16-bit halves, so 144 becomes 0x00900090.
  // lparam is the proposed window rectangle, or null.
  static void SendDensity(TCustomForm& form, int32_t ppi, TRect* proposed = nullptr) {
    form.Perform(WM_DPICHANGED, static_cast<uintptr_t>(ppi) | static_cast<uintptr_t>(ppi) << 16,
                 reinterpret_cast<intptr_t>(proposed));
  }

  // The global is set first, as the broadcast receiver does, so the form reads the new style when
  // the message arrives; lparam also carries it.
  static void SendStyle(TCustomForm& form, uint16_t code, TTMSStyle style) {
    GlobalTMSStyle = style;
    form.Perform(Suite_broadcasts::WM_BROADCAST_BY_SHELL,
                 Suite_broadcasts::MakeSuiteWParam(code, 4), style);
  }

  // These are placeholders; SetUp overwrites them before each test.
  TTMSStyle style_ = GlobalTMSStyle;
  int32_t image_height_ = 0;
  double font_scale_ = 1;
};

// At 96 pixels per inch the image height is 20 and the font scale 1, the same values as after
// returning to 96.
TEST_F(StylableFormTest, At96PixelsPerInchNothingIsRescaled) {
  TTMSStylableForm form(nullptr);
  auto* list = Add<TListBox>(form, u"List");
  list->SetItemHeight(20);
  form.AddAFormStyler(form);
  form.Show();
  EXPECT_FALSE(form.needs_size_adjust());
  EXPECT_EQ(list->ItemHeight(), 20);
  EXPECT_EQ(Image_dimensions::GlobalImageHeight, 20);
  EXPECT_EQ(Image_dimensions::GlobalMonitorFontScale, 1.0);
}

TEST_F(StylableFormTest, DensityChangesRescaleTheChosenControls) {
  TTMSStylableForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  auto* list = Add<TListBox>(form, u"List");
  auto* checks = Add<TCheckListBox>(form, u"Checks");
  auto* colours = Add<Colour_sharing::TColourSharingCombo>(form, u"Colours");
  auto* sharing = Add<Colour_sharing::TColourSharingListbox>(form, u"Sharing");
  auto* combo = Add<TComboBox>(form, u"Combo");
  auto* grid = Add<TDrawGrid>(form, u"Grid");
  auto* tabs = Add<TTabSet>(form, u"Tabs");
  auto* pager = Add<Vtadvofficepager::TVTAdvOfficePager>(form, u"Pager");
  auto* box = Add<TCheckBox>(form, u"Box");
  auto* button = Add<TButton>(form, u"Button");
  TImageList own(16, 16);
  button->SetImages(&own);
  auto* edit = Add<TEdit>(form, u"Edit");  // takes no part
  form.AddAFormStyler(form);
  // Ten of the eleven controls are collected; the TEdit has no resize rule of its own.
  EXPECT_EQ(form.ComponentsToResize.size(), 10u);
  form.Show();

  TRect proposed{10, 20, 610, 470};
  // The proposed rectangle is kept as Win_recommended_size, and needs_size_adjust is set.
  SendDensity(form, 144, &proposed);
  EXPECT_EQ(form.PixelsPerInch(), 144);
  EXPECT_EQ(form.Win_recommended_size(), proposed);
  EXPECT_TRUE(form.needs_size_adjust());
  EXPECT_EQ(Image_dimensions::GlobalImageHeight, 32);  // round(144 / 5) = 29: nearest 32
  EXPECT_EQ(Image_dimensions::GlobalMonitorFontScale, 1.5);
  // The list box rule is 0.8 x image height: 0.8 x 32 = 25.6, rounded to 26.
  EXPECT_EQ(list->ItemHeight(), 26);
  EXPECT_EQ(checks->ItemHeight(), 26);
  EXPECT_EQ(colours->ItemHeight(), 26);
  EXPECT_EQ(sharing->ItemHeight(), 24);  // its own correction: round(16 x 1.5)
  EXPECT_EQ(combo->ItemHeight(), 24);
  EXPECT_EQ(grid->DefaultRowHeight(), 26);
  EXPECT_EQ(tabs->TabHeight(), 30);
  EXPECT_EQ(pager->TabHeight(), 39);  // once, with the form
  EXPECT_EQ(box->BoxSize(), 21);
  // 144 pixels per inch selects image list 3; back at 96 it is list 1.
  EXPECT_EQ(button->Images(), &Tool_image_lists::ImageLists[3]);
  EXPECT_EQ(edit->Height(), 35);  // scaled with the form, no rule of its own

  // A density of zero leaves everything at 144.
  SendDensity(form, 0);  // ignored
  EXPECT_EQ(form.PixelsPerInch(), 144);

  SendDensity(form, 96);
  EXPECT_EQ(Image_dimensions::GlobalImageHeight, 20);
  // 0.8 x 20 = 16.
  EXPECT_EQ(list->ItemHeight(), 16);
  EXPECT_EQ(colours->ItemHeight(), 16);
  EXPECT_EQ(sharing->ItemHeight(), 16);
  EXPECT_EQ(combo->ItemHeight(), 16);
  EXPECT_EQ(grid->DefaultRowHeight(), 16);
  EXPECT_EQ(button->Images(), &Tool_image_lists::ImageLists[1]);
  EXPECT_TRUE(form.needs_size_adjust());  // once set, it stays

  // The image height becomes 40, so the rows are 0.8 x 40 = 32.
  SendDensity(form, 192);  // a screen scaled by 2
  EXPECT_EQ(Image_dimensions::GlobalImageHeight, 40);
  EXPECT_EQ(list->ItemHeight(), 32);
}

TEST_F(StylableFormTest, AColumnListBoxsRowsFollowItsFontAndItsColumnsItsWidth) {
  TTMSStylableForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  auto* header = Add<THeaderControl>(form, u"Header");
  header->SetBounds(0, 200, 300, 20);
  auto* columns = Add<Styled_listboxes::TStyledColumnListbox>(form, u"Columns");
  columns->SetBounds(0, 0, 300, 100);
  columns->SetHeaderControl(header);
  columns->SetColumns(3);
  header->Sections().Items(0)->SetWidth(10);
  columns->SetItemHeight(7);
  form.AddAFormStyler(form);
  // The column list box is also a list box, yet it is collected only once.
  ASSERT_EQ(form.ComponentsToResize.size(), 1u);  // once, though also a list box
  form.Show();
  EXPECT_EQ(columns->ItemHeight(), 7);  // 96 pixels per inch: left alone
  // This records the font height at 96 so both density changes can be checked against it.
  const int32_t font_96 = form.Font().Height;

  SendDensity(form, 144);
  // Its own rule, not the list boxes' 0.8 x image height (26): rows 5/4 of
  // its font's "gh" (16 on the test's canvas), and its columns sized anew.
  EXPECT_EQ(columns->ItemHeight(), 20);
  EXPECT_TRUE(columns->ParentFont());
  // The columns were autosized again: each of the three is a third of the client width.
  EXPECT_EQ(header->Sections().Items(0)->Width(), columns->ClientWidth() / 3);
  // The form's font is the desktop's, sized for the screen: it follows the
  // density, and the list box's with it.
  EXPECT_EQ(form.Font().Height, MulDiv(font_96, 144, 96));
  EXPECT_EQ(columns->Font(), form.Font());

  SendDensity(form, 96);
  EXPECT_EQ(form.Font().Height, font_96);
  EXPECT_EQ(columns->Font(), form.Font());
}

TEST_F(StylableFormTest, StyleBroadcastsRecolourOnlyWhenTheBackgroundChanges) {
  TTMSStylableForm form(nullptr);
  Add<TListBox>(form, u"List");
  form.AddAFormStyler(form);
  GlobalTMSStyle = Mytmsstylebase::tms_style_silver_and_yellow;
  // Activation applies the global style; silver and yellow gives a white background.
  form.HandleActivate(true);
  EXPECT_EQ(form.Color(), 0xFFFFFF);

  // InvalidateCount counts repaint requests. A change of background must raise it.
  int32_t before = form.InvalidateCount();
  SendStyle(form, Suite_broadcasts::kStyleChangeCode, Mytmsstylebase::tms_style_very_light_blue);
  EXPECT_EQ(form.Color(), 0xFFF8F0);
  EXPECT_EQ(form.GetFormStyler()->Style(), Mytmsstylebase::tms_style_very_light_blue);
  EXPECT_GT(form.InvalidateCount(), before);

  before = form.InvalidateCount();
  SendStyle(form, 704, Mytmsstylebase::tms_style_olive);  // another code: ignored
  EXPECT_EQ(form.Color(), 0xFFF8F0);
  // Style 6 has the same background as style 3: nothing to repaint.
  SendStyle(form, Suite_broadcasts::kStyleChangeCode, Mytmsstylebase::tms_style_blue_and_yellow);
  // Neither the ignored code nor a style with the same background asked for a repaint.
  EXPECT_EQ(form.InvalidateCount(), before);
}

TEST_F(StylableFormTest, AStyleChangeArrivingWhileOneIsAppliedComesAfterNeverNested) {
  TTMSStylableForm form(nullptr);
  form.AddAFormStyler(form);
  int depth = 0, deepest = 0, calls = 0;
  // The hook runs while the form applies a style. On its first call it sends a second style
  // change.
  Mykpsmall::AYieldProcessProc = [&] {
    ++calls;
    deepest = std::max(deepest, ++depth);
    if (calls == 1)
      SendStyle(form, Suite_broadcasts::kStyleChangeCode, Mytmsstylebase::tms_style_olive);
    --depth;
  };
  SendStyle(form, Suite_broadcasts::kStyleChangeCode, Mytmsstylebase::tms_style_pink);
  // A depth of 1 shows the second change did not run inside the first one's yield.
  EXPECT_EQ(deepest, 1);
  // The form ends on olive, so the later change was applied after pink, not lost.
  EXPECT_EQ(form.Color(), Tms_utils::GetABaseTMSBackgroundColour(Mytmsstylebase::tms_style_olive));
}

TEST_F(StylableFormTest, ShownItReadsItsIniAndGoneItSavesIt) {
  vt7_test::TempFolder tree;
  // The test writes the ini file as plain ASCII, and the form reads it on Show.
  tree.Write("form.ini", "[Edit]\r\ntext=restored\r\n");
  {
    auto form = std::make_unique<TIniForm>(tree.Path16("form.ini"));
    auto* edit = Add<TEdit>(*form, u"Edit");
    form->Show();
    EXPECT_EQ(edit->Text(), u"restored");
    edit->SetText(u"changed");
  }
  // Destroying the form saved the edit's new text. It is looked for as UTF-16 little-endian, each
  // character followed by a zero byte: 14 bytes for "changed".
  EXPECT_NE(tree.Read("form.ini").find("c\0h\0a\0n\0g\0e\0d\0", 0, 14), std::string::npos);
  // With no ini name, Show reads no file, and destruction saves none.
  TTMSStylableForm nameless(nullptr);  // no ini name: nothing read, nothing saved
  nameless.Show();
}

}  // namespace
}  // namespace Tms_stylable_form
