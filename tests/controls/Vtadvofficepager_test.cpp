/*
 * Tests the pager control in three ways. Painted in the grey style, it should draw each tab in
 * that style's colours. It should take the main image list and page icon numbers from
 * SetImagesAndNumberForAdvOfficePager, and Register should put it on the Samples palette. Painting
 * goes into a TFixedCanvas that records operations, and the test matches shapes to tabs by their
 * rectangles.
 */
#include "controls/Vtadvofficepager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/Image_dimensions.h"
#include "controls/Tool_image_lists.h"
#include "painting/Tms_utils.h"
#include "platform/Fixed_canvas.h"
#include "platform/Forms.h"

namespace {

using namespace Platform;
using Vtadvofficepager::TVTAdvOfficePager;

TEST(VTAdvOfficePager, TabsInTheStylesColours) {
  TForm form{nullptr};
  form.SetBounds(0, 0, 400, 300);
  auto* pager = new TVTAdvOfficePager(&form);
  pager->SetParent(&form);
  pager->SetBounds(0, 0, 300, 200);
  pager->AddPage(u"One");
  pager->AddPage(u"Two");
  pager->SetComponentStyle(Mytmsstylebase::tms_style_grey);
  TFixedCanvas canvas;
  form.PaintForm(canvas);
  // Style 12: the active tab in the dark button colour 0x363636 with white
  // text, the other in the light gradient colour 0xC0C0C0 with black text.
  std::vector<TShape> tabs;
  // Only shapes whose rectangle equals a tab rectangle count, in painting order, so exactly one
  // shape per tab is expected and tab 0 must be painted first.
  for (const TCanvasOp& op : canvas.ops) {
    if (op.kind == TCanvasOp::Kind::kShape && op.shape.rect == pager->TabRect(0)) {
      tabs.push_back(op.shape);
    }
    if (op.kind == TCanvasOp::Kind::kShape && op.shape.rect == pager->TabRect(1)) {
      tabs.push_back(op.shape);
    }
  }
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_EQ(tabs[0].brush, 0x363636);
  EXPECT_EQ(tabs[1].brush, 0xC0C0C0);
  const std::vector<TTextRun> texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].font.Color, 0xFFFFFF);
  EXPECT_EQ(texts[1].font.Color, 0x000000);
}

TEST(VTAdvOfficePager, PagesTakeIconsOfTheMainList) {
  TForm form{nullptr};
  auto* pager = new TVTAdvOfficePager(&form);
  TPagerPage* page = pager->AddPage(u"One");
  Tool_image_lists::SetImagesAndNumberForAdvOfficePager(pager, page, 5);
  EXPECT_EQ(pager->Images(), &Tool_image_lists::ImageListMain());
  // The expected index comes from ImageListMainNum at the current height, so it holds whatever
  // that height is.
  EXPECT_EQ(page->ImageIndex(),
            Image_dimensions::ImageListMainNum(5, Image_dimensions::GlobalImageHeight));
  Tool_image_lists::SetImagesAndNumberForAdvOfficePager(pager, nullptr, 6);  // no page: images only
  // A null pager leaves the page's index as the first call set it.
  Tool_image_lists::SetImagesAndNumberForAdvOfficePager(nullptr, page, 6);
  EXPECT_EQ(page->ImageIndex(),
            Image_dimensions::ImageListMainNum(5, Image_dimensions::GlobalImageHeight));
}

TEST(VTAdvOfficePager, RegisteredOnSamples) {
  Vtadvofficepager::Register();
  std::vector<std::u16string> names;
  for (const TComponentClass* c : PaletteClasses(u"Samples")) names.push_back(c->Name);
  EXPECT_NE(std::find(names.begin(), names.end(), u"TVTAdvOfficePager"), names.end());
}

}  // namespace
