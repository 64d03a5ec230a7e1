// The containers in the styled pager: a transparent group whose labels sit
// on the page's own colour, a box with padding round a list aligned to
// fill it, and the column list's page; each tab with its icon.
#include "Gallery_pages.h"
#include "controls/Styled_listboxes.h"
#include "controls/Styled_listboxes_containers.h"
#include "controls/Tool_image_lists.h"
#include "controls/Vtadvofficepager.h"
#include "platform/Std_controls.h"

namespace {

using namespace Platform;
using Styled_listboxes::TContainBox;
using Styled_listboxes::TStyledListboxOwnerDrawnFixed;
using Styled_listboxes::TTransparentContainingGroup;
using Vtadvofficepager::TVTAdvOfficePager;

// Builds a label that the form owns, so it is freed with the form, but that is drawn inside
// parent; being transparent, it shows whatever parent paints behind its text. Only its top varies:
// left 8, width 280 and height 17 are fixed.
TLabel* Caption(TForm& form, TWinControl* parent, const std::u16string& text, int32_t top) {
  auto* label = new TLabel(&form);
  label->SetParent(parent);
  label->SetTransparent(true);
  label->SetCaption(text);
  label->SetBounds(8, top, 280, 17);
  return label;
}

void Build(TForm& form) {
  form.SetBounds(0, 0, 520, 340);
  // The image lists are loaded only while the main one is empty, so building the page again does
  // not load them a second time.
  if (Tool_image_lists::ImageListMain().Count() == 0) Tool_image_lists::LoadupAllTheImageLists();
  auto* pager = new TVTAdvOfficePager(&form);
  pager->SetName(u"Pager");
  pager->SetParent(&form);
  pager->SetBounds(8, 8, 504, 324);

  TPagerPage* group_page = pager->AddPage(u"&Group");
  // The page stops taking its parent's colour so that its own colour, set next, is what the group
  // and its transparent captions show.
  group_page->SetParentColor(false);
  group_page->SetColor(0xE0F0FF);
  auto* group = new TTransparentContainingGroup(&form);
  group->SetName(u"Group");
  group->SetParent(group_page);
  group->SetBounds(16, 16, 300, 120);
  Caption(form, group, u"A transparent group:", 8);
  Caption(form, group, u"the page shows through round us.", 32);

  TPagerPage* box_page = pager->AddPage(u"&Box");
  auto* box = new TContainBox(&form);
  box->SetName(u"Box");
  box->SetParent(box_page);
  box->SetAlign(alClient);
  // Box and list both fill their parents, so the padding of 12 on each side is the only gap
  // between the box's edge and the list.
  box->SetPadding(TPadding{12, 12, 12, 12});
  auto* list = new TStyledListboxOwnerDrawnFixed(&form);
  list->SetName(u"BoxList");
  list->SetParent(box);
  list->SetAlign(alClient);
  for (const char16_t* line : {u"inside the box's padding", u"12 pixels each side", u"42"}) {
    list->Items().Add(line);
  }

  TPagerPage* style_page = pager->AddPage(u"&Styles");
  Caption(form, style_page, u"Ctrl+Tab goes round the pages.", 8);
  // The three calls number the pages 1, 2 and 3 in the order they were added to the pager.
  Tool_image_lists::SetImagesAndNumberForAdvOfficePager(pager, group_page, 1);
  Tool_image_lists::SetImagesAndNumberForAdvOfficePager(pager, box_page, 2);
  Tool_image_lists::SetImagesAndNumberForAdvOfficePager(pager, style_page, 3);
}

void Describe(TComponent& component, Gallery_pages::TReportFields& fields) {
  // Only the pager reports a field, its active page index; every other component adds nothing.
  if (auto* pager = dynamic_cast<TVTAdvOfficePager*>(&component)) {
    fields.emplace_back("ActivePage", std::to_string(pager->ActivePageIndex()));
  }
}

const bool registered = Gallery_pages::RegisterPage({40, u"Containers", Build, Describe});

}  // namespace
