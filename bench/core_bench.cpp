#include <benchmark/benchmark.h>

#include "core/binomial.h"
#include "core/combinations.h"

namespace {

using kombira::core::BetMatrix;

void BM_GenerateCombinationsOf50(benchmark::State& state) {
  BetMatrix rows;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kombira::core::GenerateCombinations(5, 50, rows));
  }
}
BENCHMARK(BM_GenerateCombinationsOf50)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RankEveryCombination(benchmark::State& state) {
  BetMatrix rows;
  kombira::core::GenerateCombinations(5, 50, rows);
  for (auto _ : state) {
    int64_t sum = 0;
    for (int32_t r = 1; r <= rows.RowCount(); ++r)
      sum += kombira::core::CombinationRank(rows.Row(r));
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_RankEveryCombination)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
