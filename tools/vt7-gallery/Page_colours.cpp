// The first page: colour pickers over the suite's named-colour table. Two
// list boxes show the shared table, a third a private copy; a colour combo
// with its caption; buttons sort the shared table and the private copy.
#include <memory>

#include "Gallery_pages.h"
#include "Gallery_report.h"
#include "painting/Colour_utils.h"
#include "platform/Std_controls.h"

namespace {

using namespace Platform;
using Colour_utils::TColorArray;

TColorArray& PrivateColours() {
  static TColorArray colours;
  return colours;
}

const TColorArray& ArrayOf(TComponent& component) {
  return component.Name() == u"PrivateList" ? PrivateColours() : Colour_utils::MyColourArray;
}

TCustomListBox* ColourList(TForm& form, const std::u16string& name, int32_t left) {
  auto* list = new TListBox(&form);
  list->SetName(name);
  list->SetParent(&form);
  list->SetBounds(left, 8, 176, 260);
  list->SetStyle(lbVirtualOwnerDraw);
  list->SetItemHeight(16);
  list->SetCount(static_cast<int32_t>(ArrayOf(*list).size()));
  list->OnDrawItem = [list](TWinControl*, int32_t index, TRect rect, TOwnerDrawState state) {
    const TColorArray& array = ArrayOf(*list);
    if (index < 0 || index >= static_cast<int32_t>(array.size())) return;
    TCanvas& canvas = list->Canvas();
    const bool selected = state.Contains(odSelected) || state.Contains(odFocused);
    canvas.SetBrushColor(selected ? 0x000000 : 0xFFFFFF);
    canvas.FillRect(rect);
    const int32_t m = canvas.TextWidth(u"M");
    TRect swatch{rect.Left + m + 1, rect.Top + 1, rect.Left + m + 1 + 32, rect.Bottom - 1};
    canvas.SetBrushColor(array[static_cast<size_t>(index)].Value);
    canvas.FillRect(swatch);
    canvas.SetBrushStyle(TBrushStyle::bsClear);
    canvas.SetFontColor(selected ? 0xFFFFFF : 0x000000);
    canvas.ExtTextOut(swatch.Right + m, swatch.Top + 1, 0, nullptr,
                      array[static_cast<size_t>(index)].Name);
  };
  return list;
}

void Build(TForm& form) {
  PrivateColours() = Colour_utils::MyColourArray;
  form.SetBounds(0, 0, 560, 340);
  ColourList(form, u"SharedList1", 8);
  ColourList(form, u"SharedList2", 192);
  ColourList(form, u"PrivateList", 376);

  auto* label = new TLabel(&form);
  label->SetName(u"ComboLabel");
  label->SetParent(&form);
  label->SetCaption(u"&Hit colour:");
  label->SetBounds(8, 284, 70, 17);
  auto* combo = new TColorBox(&form);
  combo->SetName(u"ColourCombo");
  combo->SetParent(&form);
  combo->SetBounds(84, 280, 176, 22);

  auto sort_button = [&form](const std::u16string& name, const std::u16string& caption,
                             int32_t left, std::function<void()> sort) {
    auto* button = new TButton(&form);
    button->SetName(name);
    button->SetParent(&form);
    button->SetCaption(caption);
    button->SetBounds(left, 308, 88, 25);
    button->OnClick = [sort, &form](TObject*) {
      sort();
      form.Invalidate();
    };
  };
  sort_button(u"SortByName", u"By &name", 280, [] {
    Colour_utils::SortColorArray(Colour_utils::MyColourArray, 0,
                                 static_cast<int32_t>(Colour_utils::MyColourArray.size()) - 1,
                                 Colour_utils::stName);
  });
  sort_button(u"SortByHue", u"By &hue", 372, [] {
    Colour_utils::SortColorArray(Colour_utils::MyColourArray, 0,
                                 static_cast<int32_t>(Colour_utils::MyColourArray.size()) - 1,
                                 Colour_utils::stHue);
  });
  sort_button(u"SortPrivate", u"&Own by value", 464, [] {
    Colour_utils::SortColorArray(PrivateColours(), 0,
                                 static_cast<int32_t>(PrivateColours().size()) - 1,
                                 Colour_utils::stValue);
  });
}

void Describe(TComponent& component, Gallery_pages::TReportFields& fields) {
  auto* list = dynamic_cast<TCustomListBox*>(&component);
  if (list == nullptr) return;
  const TColorArray& array = ArrayOf(component);
  const int32_t index = list->ItemIndex();
  const bool inside = index >= 0 && index < static_cast<int32_t>(array.size());
  fields.emplace_back("SelectedColour",
                      std::to_string(inside ? array[static_cast<size_t>(index)].Value : 0));
  fields.emplace_back("SelectedName", Gallery_report::JsonString(
                                          inside ? array[static_cast<size_t>(index)].Name : u""));
}

const bool registered = Gallery_pages::RegisterPage({10, u"Colours", Build, Describe});

}  // namespace
