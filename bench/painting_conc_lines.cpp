// Painting concordance lines and plain cells, as a grid does for every row
// it shows: on the fixed-metrics canvas (the layout work alone) and through
// cairo and pango into an image (layout, shaping and rasterising).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "painting/Rtl_and_ltr_painting.h"
#include "platform/Cairo_canvas.h"
#include "platform/Fixed_canvas.h"

namespace {

using Rtl_and_ltr_painting::TMyTextDrawer;
using Rtl_and_ltr_painting::TRect;

const std::u16string kEnglish =
    u"It was the best of times, it was the worst of times, it was the age of wisdom, it was "
    u"the age of foolishness, it was the epoch of belief, it was the epoch of incredulity";
// The arabic capture's text is given as escapes and also carries a run of Latin letters and
// digits, so the line is not in one script alone.
const std::u16string kArabic =
    u"\u0630\u0647\u0628 \u0627\u0644\u0648\u0644\u062F \u0625\u0644\u0649 "
    u"\u0627\u0644\u0645\u062F\u0631\u0633\u0629 \u0641\u064A \u0627\u0644\u0635\u0628\u0627\u062D "
    u"\u0627\u0644\u0628\u0627\u0643\u0631 \u0645\u0639 \u0623\u0635\u062F\u0642\u0627\u0626\u0647 "
    u"Microsoft Office 365 \u0648\u0627\u0644\u0643\u062A\u0628";

// This is the shared timed body. One drawer serves every pass, and the midpoint passed is
// line.size() / 2 rounded down, so a 5-unit line would pass 2.
void Paint(benchmark::State& state, Platform::TCanvas& canvas, const std::u16string& line,
           uint32_t lcid) {
  TMyTextDrawer drawer;
  const int32_t midpoint = static_cast<int32_t>(line.size() / 2);
  for (auto _ : state) {
    // r is rebuilt on every pass, so each call starts from the same 900 by 24 rectangle.
    TRect r{0, 0, 900, 24};
    drawer.DrawConcText(line, midpoint, 5, canvas, lcid, r, nullptr, false, true,
                        Wdef::TVToutput::pra_screen);
  }
  // Each iteration counts as one painted row.
  state.SetItemsProcessed(state.iterations());
}

void BM_ConcLineFixed(benchmark::State& state, const std::u16string* line, uint32_t lcid) {
  Platform::TFixedCanvas canvas;
  Paint(state, canvas, *line, lcid);
  // The size of canvas.ops is read after timing and passed to DoNotOptimize, so the drawing into
  // it is kept.
  benchmark::DoNotOptimize(canvas.ops.size());
}

void BM_ConcLineCairo(benchmark::State& state, const std::u16string* line, uint32_t lcid) {
  // The image has the row rectangle's size, 900 by 24, so the cairo path draws into memory with
  // nothing on screen.
  auto canvas = Platform::TCairoCanvas::CreateImage(900, 24);
  Paint(state, *canvas, *line, lcid);
}

void BM_PlainCellWithSearchWordsCairo(benchmark::State& state) {
  auto canvas = Platform::TCairoCanvas::CreateImage(300, 60);
  TMyTextDrawer drawer;
  // Both requests are added once, before timing, so each iteration only paints the 300 by 60 cell
  // with them in force.
  drawer.AddASearchRequest(u"times");
  drawer.AddASearchRequest(u"age");
  for (auto _ : state) {
    benchmark::DoNotOptimize(drawer.DrawAChunkofText(kEnglish, *canvas, 0x0409,
                                                     TRect{0, 0, 300, 60}, false, true, false,
                                                     false, Wdef::TVTAlignment::default_aligned));
  }
  state.SetItemsProcessed(state.iterations());
}

// Each text runs on both canvases, so the fixed and cairo times for one line can be set side by
// side.
BENCHMARK_CAPTURE(BM_ConcLineFixed, english, &kEnglish, 0x0409);
BENCHMARK_CAPTURE(BM_ConcLineFixed, arabic, &kArabic, 0x0401);
BENCHMARK_CAPTURE(BM_ConcLineCairo, english, &kEnglish, 0x0409);
BENCHMARK_CAPTURE(BM_ConcLineCairo, arabic, &kArabic, 0x0401);
BENCHMARK(BM_PlainCellWithSearchWordsCairo);

}  // namespace

BENCHMARK_MAIN();
