// The other standard kinds a form remembers, over the sample corpus: a
// frame of search options (radio buttons, a float spin edit) whose
// controls the frame owns, a check group of the columns a concordance
// shows, a file-name edit holding one of the corpus's texts, a filter combo
// of the corpus's kinds of file, a tab set of the sides of a line and a
// draw grid of the corpus's most frequent words.
#include <string>
#include <vector>

#include "Gallery_corpus.h"
#include "Gallery_pages.h"
#include "platform/Check_controls.h"
#include "platform/Edit_controls.h"
#include "platform/Ext_controls.h"
#include "platform/File_system.h"
#include "platform/Std_controls.h"
#include "platform/Unicode_strings.h"

namespace {

using namespace Platform;

template <class T>
T* Place(TComponent& owner, TWinControl* parent, const std::u16string& name, int32_t left,
         int32_t top, int32_t width, int32_t height) {
  auto* control = new T(&owner);
  control->SetName(name);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

// The grid's rows: the most frequent words, a row each.
std::vector<Gallery_corpus::TWordAndSequences>& TopWords() {
  static std::vector<Gallery_corpus::TWordAndSequences> words;
  return words;
}

void Build(TForm& form) {
  form.SetBounds(0, 0, 560, 340);
  auto* frame = Place<TFrame>(form, &form, u"OptionsFrame", 8, 8, 260, 120);
  auto* whole = Place<TRadioButton>(*frame, frame, u"WholeWords", 8, 8, 200, 20);
  whole->SetCaption(u"Whole words");
  whole->SetChecked(true);
  auto* starts = Place<TRadioButton>(*frame, frame, u"WordStarts", 8, 32, 200, 20);
  starts->SetCaption(u"Word starts");
  auto* horizon_label = Place<TLabel>(*frame, frame, u"HorizonLabel", 8, 64, 120, 17);
  horizon_label->SetCaption(u"Horizon (words):");
  auto* horizon = Place<TSpinEdit>(*frame, frame, u"Horizon", 136, 60, 80, 23);
  horizon->SetSpinType(stFloat);
  horizon->SetMinMax(0, 25);
  horizon->SetIncrement(0.5);
  horizon->SetFloatValue(5);

  auto* columns = Place<TCheckGroup>(form, &form, u"ShownColumns", 276, 8, 276, 120);
  columns->SetCaption(u"Columns shown");
  for (const char16_t* column : {u"File", u"Sentence", u"Paragraph"}) columns->Items().Add(column);
  columns->SetChecked(0, true);
  columns->SetChecked(1, true);

  auto* text_label = Place<TLabel>(form, &form, u"TextLabel", 8, 140, 40, 17);
  text_label->SetCaption(u"Text:");
  auto* text = Place<TFileNameEdit>(form, &form, u"ChosenText", 52, 136, 500, 23);
  for (const std::u16string& path : Gallery_corpus::TextPaths())
    if (ExtractFileName(path) == u"english.txt") text->SetText(path);

  auto* filter = Place<TFilterCombo>(form, &form, u"TextFilter", 8, 168, 260, 22);
  filter->SetFilter(
      u"Plain texts (*.txt)|*.txt|Web pages (*.htm;*.html)|*.htm;*.html|"
      u"Word documents (*.docx)|*.docx|Archives (*.zip)|*.zip|All files (*.*)|*.*");
  filter->BuildList();
  filter->SetItemIndex(0);
  auto* sides = Place<TTabSet>(form, &form, u"Sides", 276, 168, 276, 24);
  for (const char16_t* side : {u"Left", u"Centre", u"Right"}) sides->Tabs().Add(side);
  sides->SetTabIndex(1);

  TopWords() = Gallery_corpus::WordsAndSequences(30);
  auto* grid = Place<TDrawGrid>(form, &form, u"TopWords", 8, 200, 544, 132);
  grid->SetColCount(2);
  grid->SetRowCount(static_cast<int32_t>(TopWords().size()));
  grid->SetDefaultColWidth(270);
  grid->OnDrawCell = [grid](TObject*, int32_t col, int32_t row, TRect rect) {
    if (row < 0 || row >= static_cast<int32_t>(TopWords().size())) return;
    const auto& word = TopWords()[static_cast<size_t>(row)];
    const std::u16string text = col == 0 ? word.word : FromUtf8(std::to_string(word.frequency));
    grid->Canvas().TextRect(rect, rect.Left + 4, rect.Top + 2, text);
  };
}

// The check group's ticks, by item.
void Describe(TComponent& component, Gallery_pages::TReportFields& fields) {
  if (auto* group = dynamic_cast<TCheckGroup*>(&component)) {
    std::string ticks = "[";
    for (int32_t i = 0; i < group->Items().Count(); ++i)
      ticks += std::string(i > 0 ? ", " : "") + (group->Checked(i) ? "true" : "false");
    fields.emplace_back("Ticks", ticks + "]");
  }
}

const bool registered = Gallery_pages::RegisterPage({60, u"Kinds", Build, Describe});

}  // namespace
