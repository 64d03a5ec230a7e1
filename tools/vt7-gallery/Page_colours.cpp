// The first page: the colour-sharing pickers. Two list boxes show the
// shared named-colour table (sorting either reorders both), a third shows a
// private copy; the colour combo with its caption label; buttons sort the
// shared table by name or hue and the private copy by value.
#include <functional>
#include <string>

#include "Gallery_pages.h"
#include "Gallery_report.h"
#include "controls/Colour_sharing.h"
#include "platform/Std_controls.h"

namespace {

using namespace Platform;
using Colour_sharing::TColourSharingCombo;
using Colour_sharing::TColourSharingListbox;

TColourSharingListbox* ColourList(TForm& form, const std::u16string& name, int32_t left) {
  auto* list = new TColourSharingListbox(&form);
  list->SetName(name);
  list->SetParent(&form);
  list->SetBounds(left, 8, 200, 260);
  return list;
}

void SortButton(TForm& form, const std::u16string& name, const std::u16string& caption,
                int32_t left, std::function<void()> sort) {
  auto* button = new TButton(&form);
  button->SetName(name);
  button->SetParent(&form);
  button->SetCaption(caption);
  button->SetBounds(left, 307, 112, 25);
  button->OnClick = [sort = std::move(sort)](TObject*) { sort(); };
}

void Build(TForm& form) {
  form.SetBounds(0, 0, 632, 340);
  TColourSharingListbox* shared = ColourList(form, u"SharedList1", 8);
  TColourSharingListbox* numbered = ColourList(form, u"SharedList2", 216);
  numbered->SetShowText({Colour_sharing::ts_index, Colour_sharing::ts_description});
  numbered->SetDefaultColour(Colour_utils::NameToWebColour(u"Aqua"));  // marked with a dot
  TColourSharingListbox* own = ColourList(form, u"PrivateList", 424);
  own->SetUseSharedArray(false);
  own->SetShowText({Colour_sharing::ts_hex, Colour_sharing::ts_description});

  auto* combo = new TColourSharingCombo(&form);
  combo->SetName(u"ColourCombo");
  combo->SetParent(&form);
  combo->SetBounds(84, 278, 200, 22);
  combo->SetLabelCaption(u"&Hit colour:");
  combo->SetLabelPosition(Colour_sharing::lpLeftCenter);

  SortButton(form, u"SortSharedByName", u"Shared by &name", 272,
             [shared] { shared->SortTheColours(Colour_utils::stName); });
  SortButton(form, u"SortSharedByHue", u"Shared by &hue", 392,
             [shared] { shared->SortTheColours(Colour_utils::stHue); });
  SortButton(form, u"SortOwnByValue", u"&Own by value", 512,
             [own] { own->SortTheColours(Colour_utils::stValue); });
}

// The chosen colour of each picker, by value and by name.
void Describe(TComponent& component, Gallery_pages::TReportFields& fields) {
  auto add = [&fields](TColor colour, const std::u16string& name) {
    fields.emplace_back("SelectedColour", std::to_string(colour));
    fields.emplace_back("SelectedName", Gallery_report::JsonString(name));
  };
  if (auto* list = dynamic_cast<TColourSharingListbox*>(&component))
    add(list->GetASelected(), list->SelectedColourName());
  else if (auto* combo = dynamic_cast<TColourSharingCombo*>(&component))
    add(combo->GetSelected(), combo->SelectedColourName());
}

const bool registered = Gallery_pages::RegisterPage({10, u"Colours", Build, Describe});

}  // namespace
