#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "analysis/checker.h"
#include "analysis/frequency.h"
#include "analysis/guarantees.h"

namespace {

using kombira::core::BetMatrix;
namespace analysis = kombira::analysis;

std::vector<uint8_t> AllNumbers() {
  std::vector<uint8_t> numbers;
  for (int m = 1; m <= 50; ++m) numbers.push_back(static_cast<uint8_t>(m));
  return numbers;
}

// Every 5-combination of 1..50 with the stars 3 and 9: the largest number-only system.
const BetMatrix& EveryCombination() {
  static const BetMatrix bets = [] {
    const analysis::CaseList combos = analysis::TotalCases(AllNumbers(), 5);
    BetMatrix out(combos.count, 7);
    for (int32_t i = 0; i < combos.count; ++i) {
      uint8_t* row = out.Row(i + 1);
      std::copy(combos.Case(i), combos.Case(i) + 5, row);
      row[5] = 3;
      row[6] = 9;
    }
    return out;
  }();
  return bets;
}

// 10,000 random bets of 1..50 (fixed seed).
const BetMatrix& TenThousandBets() {
  static const BetMatrix bets = [] {
    std::mt19937 rng(12345);
    std::vector<uint8_t> pool = AllNumbers();
    BetMatrix out(10000, 7);
    for (int32_t r = 1; r <= out.RowCount(); ++r) {
      std::shuffle(pool.begin(), pool.end(), rng);
      std::sort(pool.begin(), pool.begin() + 5);
      std::copy(pool.begin(), pool.begin() + 5, out.Row(r));
      out.Row(r)[5] = 1;
      out.Row(r)[6] = 2;
    }
    return out;
  }();
  return bets;
}

void BM_CheckEveryCombination(benchmark::State& state) {
  const BetMatrix& bets = EveryCombination();
  const analysis::Draw draw = {4, 17, 23, 38, 50, 3, 11};
  int yields = 0;
  for (auto _ : state) {
    const analysis::CheckCounters counters =
        analysis::CheckBets(bets, bets.RowCount(), draw, [&] { ++yields; });
    benchmark::DoNotOptimize(counters);
    if (counters.Of(5, 1) != 1) state.SkipWithError("the draw's own bet was not found");
  }
  state.counters["bets"] = bets.RowCount();
}
BENCHMARK(BM_CheckEveryCombination)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Total mode, level 5, 50 numbers (2,118,760 cases) against 10,000 bets: counting the bets,
// generating the cases and measuring.
void BM_GuaranteesTotalLevel5Of50(benchmark::State& state) {
  const BetMatrix& bets = TenThousandBets();
  for (auto _ : state) {
    analysis::BetSubsetCounts counts;
    counts.Build(bets, bets.RowCount());
    const analysis::CaseList cases = analysis::TotalCases(AllNumbers(), 5);
    const analysis::GuaranteeTable table = analysis::MeasureGuarantees(cases, 5, counts);
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_GuaranteesTotalLevel5Of50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Exactness at full scale: the first 50,000 cases of 50 numbers measured both ways against the
// 10,000 bets must give the same table.
void BM_GuaranteesDirectSampleAgrees(benchmark::State& state) {
  const BetMatrix& bets = TenThousandBets();
  analysis::CaseList all = analysis::TotalCases(AllNumbers(), 5);
  analysis::CaseList sample;
  sample.count = 50000;
  sample.numbers.assign(all.numbers.begin(), all.numbers.begin() + 50000 * 5);
  analysis::BetSubsetCounts counts;
  counts.Build(bets, bets.RowCount());
  for (auto _ : state) {
    const analysis::GuaranteeTable fast = analysis::MeasureGuarantees(sample, 5, counts);
    const analysis::GuaranteeTable direct =
        analysis::MeasureGuaranteesDirect(sample, 5, bets, bets.RowCount());
    for (int j = 0; j <= 5; ++j) {
      const auto& f = fast.rows[static_cast<std::size_t>(j)];
      const auto& d = direct.rows[static_cast<std::size_t>(j)];
      if (f.cases != d.cases || f.min != d.min || f.max != d.max) {
        state.SkipWithError("the fast table differs from the direct comparison");
      }
    }
  }
}
BENCHMARK(BM_GuaranteesDirectSampleAgrees)->Unit(benchmark::kMillisecond)->Iterations(1);

// Counting the subsets of the largest bet system (the sweep over every 5-set).
void BM_GuaranteeBetCountsOfEveryCombination(benchmark::State& state) {
  const BetMatrix& bets = EveryCombination();
  for (auto _ : state) {
    analysis::BetSubsetCounts counts;
    benchmark::DoNotOptimize(counts.Build(bets, bets.RowCount()));
  }
}
BENCHMARK(BM_GuaranteeBetCountsOfEveryCombination)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FrequencyOfEveryCombination(benchmark::State& state) {
  const BetMatrix& bets = EveryCombination();
  for (auto _ : state) {
    benchmark::DoNotOptimize(analysis::TallyFrequencies(bets, bets.RowCount()));
  }
}
BENCHMARK(BM_FrequencyOfEveryCombination)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
