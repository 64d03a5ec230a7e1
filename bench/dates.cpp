// Day numbers encoded from true dates and decoded back, over 1 M dates spread
// across the years -4499 to 5499 (result files and time lines convert one
// per text and per period). Target: at least 50 M conversions a second each
// way; items_per_second is the rate.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "environment/Juliandateroutines.h"

namespace {

using Juliandateroutines::TYearMonthDay;

constexpr size_t kDates = 1 << 20;

std::vector<TYearMonthDay> Dates() {
  std::mt19937 rng(19);
  std::vector<TYearMonthDay> dates(kDates);
  for (TYearMonthDay& d : dates)
    d = {static_cast<int32_t>(rng() % 9999) - 4499, static_cast<int32_t>(rng() % 12) + 1,
         static_cast<int32_t>(rng() % 28) + 1};
  return dates;
}

void BM_Encode(benchmark::State& state) {
  const std::vector<TYearMonthDay> dates = Dates();
  for (auto _ : state) {
    double sum = 0;
    for (const TYearMonthDay& d : dates)
      sum += Juliandateroutines::YearMonthDayToJulianAddingConst(d);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDates));
}
BENCHMARK(BM_Encode);

void BM_Decode(benchmark::State& state) {
  std::vector<double> numbers;
  for (const TYearMonthDay& d : Dates())
    numbers.push_back(Juliandateroutines::YearMonthDayToJulianAddingConst(d));
  for (auto _ : state) {
    int64_t sum = 0;
    for (const double x : numbers) {
      const TYearMonthDay d = Juliandateroutines::JulianDateToYearMonthDayRemovingConst(x);
      sum += d.year + d.month + d.day;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDates));
}
BENCHMARK(BM_Decode);

}  // namespace

BENCHMARK_MAIN();
