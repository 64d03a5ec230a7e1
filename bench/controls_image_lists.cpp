// Loading the nine icon lists from their files at start (the aim: within
// 100 ms for all nine), and drawing an icon of each through cairo.
#include <benchmark/benchmark.h>

#include "controls/Tool_image_lists.h"
#include "platform/Cairo_canvas.h"

namespace {

void BM_LoadupAllTheImageLists(benchmark::State& state) {
  int32_t loaded = 0;
  for (auto _ : state) loaded = Tool_image_lists::LoadupAllTheImageLists();
  if (loaded != 9) state.SkipWithError("the nine lists are not beside the program");
  state.counters["icons"] = Tool_image_lists::ImageLists[0].Count();
}
BENCHMARK(BM_LoadupAllTheImageLists)->Unit(benchmark::kMillisecond);

void BM_DrawIcons(benchmark::State& state) {
  Tool_image_lists::LoadupAllTheImageLists();
  auto canvas = Platform::TCairoCanvas::CreateImage(200, 200);
  for (auto _ : state) {
    for (const Platform::TImageList& list : Tool_image_lists::ImageLists)
      list.Draw(*canvas, 0, 0, 0);
  }
  state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(BM_DrawIcons)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
