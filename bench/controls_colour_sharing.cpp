// Painting the colour list box through cairo: a box showing 40 rows of the
// shared table with all their texts (the aim: at most 8 ms), and boxes over
// tables of 100 and 1,000,000 colours, which should paint alike since only
// the rows that show are painted (the aim: within 10 %).
#include <benchmark/benchmark.h>

#include "controls/Colour_sharing.h"
#include "platform/Cairo_canvas.h"

namespace {

using Colour_sharing::TColourSharingListbox;

constexpr int32_t kRows = 40;
constexpr int32_t kWidth = 320;

void PaintRepeatedly(benchmark::State& state, TColourSharingListbox& box) {
  auto canvas = Platform::TCairoCanvas::CreateImage(box.Width(), box.Height());
  box.PaintTo(*canvas);  // the first paint settles the row count
  for (auto _ : state) box.PaintTo(*canvas);
  state.counters["rows"] = box.VisibleRowCount();
}

std::unique_ptr<TColourSharingListbox> FortyRowBox() {
  auto box = std::make_unique<TColourSharingListbox>(nullptr);
  box->SetBounds(0, 0, kWidth, kRows * box->ItemHeight());
  box->SetShowText(
      {Colour_sharing::ts_index, Colour_sharing::ts_hex, Colour_sharing::ts_description});
  box->SetItemIndex(3);
  box->SetDefaultColour(box->GetAColour(5));
  return box;
}

void BM_PaintFortyColourRows(benchmark::State& state) {
  Colour_utils::FillMyColourArray();
  auto box = FortyRowBox();
  PaintRepeatedly(state, *box);
}
BENCHMARK(BM_PaintFortyColourRows)->Unit(benchmark::kMillisecond);

// A shared table of state.range(0) made-up colours, the first 100 alike
// whatever the length.
void BM_PaintColourRowsOfALongTable(benchmark::State& state) {
  Colour_utils::MyColourArray.clear();
  for (int64_t i = 0; i < state.range(0); ++i) {
    const auto value = static_cast<Platform::TColor>((i * 2654435761u) & 0xFFFFFF);
    Colour_utils::MyColourArray.push_back({value, u"Colour" + std::u16string(1, u'A' + i % 26)});
  }
  // The same 40 rows (51 to 90) in both: only the table's length differs.
  auto box = FortyRowBox();
  box->SetTopIndex(50);
  PaintRepeatedly(state, *box);
  box.reset();
  Colour_utils::FillMyColourArray();
}
BENCHMARK(BM_PaintColourRowsOfALongTable)->Arg(100)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
