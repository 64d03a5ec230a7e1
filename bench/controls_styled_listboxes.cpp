// The column list box and the tree export at the sizes the suite shows:
// painting the visible rows of a 5-column word list through cairo (the aim:
// at most 10 ms, and a list of 1,000,000 items within 10 % of a list of
// 100), copying 1,000,000 lines in with SetStringData (at most 100 ms), and
// exporting a tree of 100,000 nodes as text (at most 100 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "controls/Styled_listboxes.h"
#include "controls/Styled_listboxes_tree.h"
#include "platform/Cairo_canvas.h"
#include "platform/Forms.h"

namespace {

using Styled_listboxes::TStringSets;
using Styled_listboxes::TStyledColumnListbox;

std::u16string Utf16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Word-list rows: rank, word, frequency, percentage, texts; numbers of
// seven digits, so that the rows in view are as long in a list of 100 as in
// one of a million.
std::shared_ptr<Platform::TStringList> WordRows(int32_t count) {
  auto rows = std::make_shared<Platform::TStringList>();
  rows->SetCapacity(count);
  char row[96];
  for (int32_t i = 0; i < count; ++i) {
    std::snprintf(row, sizeof row, "%07d\tword%07d\t%07d\t0.%02d\t%07d", i + 1, i, count - i,
                  i % 100, i % 500);
    rows->Add(Utf16(row));
  }
  return rows;
}

// A 600 x 400 list of five columns under its header, scrolled to the middle.
struct WordListForm {
  Platform::TForm form{nullptr};
  Platform::THeaderControl* header;
  TStyledColumnListbox* box;

  explicit WordListForm(int32_t count) {
    form.SetBounds(0, 0, 600, 420);
    header = new Platform::THeaderControl(&form);
    header->SetParent(&form);
    header->SetBounds(0, 0, 600, 20);
    box = new TStyledColumnListbox(&form);
    box->SetParent(&form);
    box->SetBounds(0, 20, 600, 400);
    box->SetHeaderControl(header);
    box->SetStringData(TStringSets{WordRows(count)}, 5, 0);
    box->DefineHeaders({{u"N", 10}, {u"Word", 40}, {u"Freq.", 20}, {u"%", 15}, {u"Texts", 15}},
                       false);
    box->SetTopIndex(count / 2);
  }
};

void BM_PaintVisibleRows(benchmark::State& state) {
  WordListForm f(static_cast<int32_t>(state.range(0)));
  auto canvas = Platform::TCairoCanvas::CreateImage(600, 400);
  for (auto _ : state) f.box->PaintTo(*canvas);
  state.counters["rows"] = f.box->VisibleRowCount();
}
BENCHMARK(BM_PaintVisibleRows)->Arg(100)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SetStringData(benchmark::State& state) {
  WordListForm f(0);
  const TStringSets sets{WordRows(static_cast<int32_t>(state.range(0)))};
  for (auto _ : state) f.box->SetStringData(sets, 5, 0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetStringData)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_AllStringsOfTreeview(benchmark::State& state) {
  // Words with their 2-grams beneath: 10,000 first-level nodes of 9 each.
  Platform::TTreeView tree(nullptr);
  tree.AddColumn(u"Word");
  tree.AddColumn(u"Freq");
  for (int32_t i = 0; i < state.range(0) / 10; ++i) {
    Platform::TTreeNode* word = tree.AddChild(nullptr, {Utf16("word" + std::to_string(i)), u"90"});
    for (int32_t j = 0; j < 9; ++j) {
      tree.AddChild(word, {Utf16("word" + std::to_string(i) + " next" + std::to_string(j)), u"10"});
    }
  }
  size_t length = 0;
  for (auto _ : state) {
    length = Styled_listboxes::AllStringsOfTreeview(tree, nullptr).size();
    benchmark::DoNotOptimize(length);
  }
  state.counters["nodes"] = tree.TotalCount();
}
BENCHMARK(BM_AllStringsOfTreeview)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
