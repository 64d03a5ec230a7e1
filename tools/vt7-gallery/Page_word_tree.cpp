// The styled tree view: the sample corpus's most frequent words, each with
// the 2-word sequences it begins, and a button that exports the whole tree
// as tab-separated rows (as a spreadsheet takes them) to a file beside the
// gallery's working folder, "word_tree.tsv".
#include <fstream>
#include <string>

#include "Gallery_corpus.h"
#include "Gallery_pages.h"
#include "controls/Styled_listboxes_tree.h"
#include "platform/Std_controls.h"
#include "platform/Unicode_strings.h"

namespace {

using namespace Platform;
using Styled_listboxes::TMyAdvTreeView;

int32_t exported_lines = -1;  // -1: not exported

std::u16string Number(int64_t n) { return FromUtf8(std::to_string(n)); }

void Build(TForm& form) {
  form.SetBounds(0, 0, 560, 340);
  auto* tree = new TMyAdvTreeView(&form);
  tree->SetName(u"WordTree");
  tree->SetParent(&form);
  tree->SetBounds(8, 8, 420, 324);
  tree->AddColumn(u"Word", 300);
  tree->AddColumn(u"Freq.", 100);
  for (const auto& word : Gallery_corpus::WordsAndSequences(40)) {
    TTreeNode* node = tree->AddChild(nullptr, {word.word, Number(word.frequency)});
    for (const auto& [sequence, frequency] : word.sequences) {
      tree->AddChild(node, {sequence, Number(frequency)});
    }
  }
  tree->SetExpanded(tree->GetFirst(), true);

  auto* status = new TLabel(&form);
  status->SetName(u"ExportStatus");
  status->SetParent(&form);
  status->SetBounds(436, 40, 120, 17);
  auto* button = new TButton(&form);
  button->SetName(u"ExportButton");
  button->SetParent(&form);
  button->SetCaption(u"&Export");
  button->SetBounds(436, 8, 100, 25);
  button->OnClick = [tree, status](TObject*) {
    const std::u16string text = Styled_listboxes::AllStringsOfTreeview(*tree, nullptr);
    std::ofstream("word_tree.tsv", std::ios::binary) << ToUtf8(text);
    exported_lines = 0;
    for (char16_t c : text) exported_lines += c == u'\n';
    status->SetCaption(Number(exported_lines) + u" lines");
  };
}

void Describe(TComponent& component, Gallery_pages::TReportFields& fields) {
  if (auto* tree = dynamic_cast<TMyAdvTreeView*>(&component)) {
    fields.emplace_back("Nodes", std::to_string(tree->TotalCount()));
    fields.emplace_back("VisibleRows", std::to_string(tree->VisibleCount()));
  } else if (component.Name() == u"ExportButton") {
    fields.emplace_back("ExportedLines", std::to_string(exported_lines));
  }
}

const bool registered = Gallery_pages::RegisterPage({30, u"Tree", Build, Describe});

}  // namespace
