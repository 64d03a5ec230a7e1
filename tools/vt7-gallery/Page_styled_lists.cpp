// The styled list boxes: a file list whose long paths are shortened in the
// middle, and the sample corpus's word list as rows of columns under a
// header; a click on a section sorts by that column.
#include <algorithm>
#include <memory>

#include "Gallery_corpus.h"
#include "Gallery_pages.h"
#include "Gallery_report.h"
#include "controls/Styled_listboxes.h"
#include "platform/Std_controls.h"

namespace {

using namespace Platform;
using Styled_listboxes::TStyledColumnListbox;
using Styled_listboxes::TStyledListboxOwnerDrawnFixed;

// The word list's rows, shared with the list box, and the last sort asked.
std::shared_ptr<TStringList>& WordRows() {
  static std::shared_ptr<TStringList> rows;
  return rows;
}
int32_t last_column = -1;
bool last_ascending = false;

// Sorts the rows by a column: the word by code units, the numbers by value.
bool SortRows(TStyledColumnListbox& box, int32_t column, bool ascending) {
  TStringList& rows = *WordRows();
  rows.CustomSort([column, ascending](TStringList& list, int32_t i, int32_t j) {
    const std::u16string a = Gallery_corpus::Field(list.Strings(i), column);
    const std::u16string b = Gallery_corpus::Field(list.Strings(j), column);
    int32_t order = column == 0 ? CompareStr(a, b) : Gallery_corpus::CompareNumbers(a, b);
    if (order == 0) order = CompareStr(list.Strings(i), list.Strings(j));
    return ascending ? order : -order;
  });
  last_column = column;
  last_ascending = ascending;
  box.SetCurrentStringSet(0);
  return true;
}

void Build(TForm& form) {
  form.SetBounds(0, 0, 660, 340);
  auto* files_label = new TLabel(&form);
  files_label->SetName(u"FilesLabel");
  files_label->SetParent(&form);
  files_label->SetCaption(u"Texts of the sample corpus:");
  files_label->SetBounds(8, 8, 260, 17);
  auto* files = new TStyledListboxOwnerDrawnFixed(&form);
  files->SetName(u"FileList");
  files->SetParent(&form);
  files->SetBounds(8, 28, 260, 300);
  for (const std::u16string& path : Gallery_corpus::TextPaths()) files->Items().Add(path);
  files->Items().Add(u"12345");  // a number stands at the right

  auto* header = new THeaderControl(&form);
  header->SetName(u"WordHeader");
  header->SetParent(&form);
  header->SetBounds(280, 8, 372, 20);
  auto* words = new TStyledColumnListbox(&form);
  words->SetName(u"WordList");
  words->SetParent(&form);
  words->SetBounds(280, 28, 372, 300);
  words->SetHeaderControl(header);
  WordRows() = Gallery_corpus::WordRows();
  words->SetStringData({WordRows()}, 3, 0);
  words->DefineHeaders({{u"Word", 50}, {u"Freq.", 25}, {u"Texts", 25}}, false);
  words->OnSortTheColumn = [words](TObject*, int32_t column, bool ascending) {
    return SortRows(*words, column, ascending);
  };
}

void Describe(TComponent& component, Gallery_pages::TReportFields& fields) {
  auto* words = dynamic_cast<TStyledColumnListbox*>(&component);
  if (words == nullptr) return;
  fields.emplace_back("Rows", std::to_string(words->Count()));
  fields.emplace_back("SortColumn", std::to_string(last_column));
  fields.emplace_back("SortedAscending", last_ascending ? "true" : "false");
  fields.emplace_back("FirstRow", Gallery_report::JsonString(words->ItemText(0)));
  fields.emplace_back("LastRow", Gallery_report::JsonString(words->ItemText(words->Count() - 1)));
}

const bool registered = Gallery_pages::RegisterPage({20, u"Lists", Build, Describe});

}  // namespace
