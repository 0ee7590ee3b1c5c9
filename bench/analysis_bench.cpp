#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "analysis/backtest.h"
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
  // The window's yields cost a call each, as they do here.
  struct CountYields : kombira::core::Progress {
    int yields = 0;
    void Yield() override { ++yields; }
  } progress;
  for (auto _ : state) {
    const analysis::CheckCounters counters =
        analysis::CheckBets(bets, bets.RowCount(), draw, progress);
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

// 2,000 random past draws (fixed seed), oldest first.
const std::vector<analysis::PastDraw>& TwoThousandDraws() {
  static const std::vector<analysis::PastDraw> draws = [] {
    std::mt19937 random(2004);
    std::vector<analysis::PastDraw> out;
    for (int i = 0; i < 2000; ++i) {
      std::vector<uint8_t> numbers = AllNumbers();
      std::shuffle(numbers.begin(), numbers.end(), random);
      std::vector<uint8_t> stars = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
      std::shuffle(stars.begin(), stars.end(), random);
      analysis::PastDraw past;
      past.date = 20040213 + i;
      std::copy_n(numbers.begin(), 5, past.draw.begin());
      std::copy_n(stars.begin(), 2, past.draw.begin() + 5);
      std::sort(past.draw.begin(), past.draw.begin() + 5);
      std::sort(past.draw.begin() + 5, past.draw.end());
      past.has_prizes = true;
      past.prize_cents.fill(1000);
      out.push_back(past);
    }
    return out;
  }();
  return draws;
}

// The full 2,118,760-combination system (one pair of stars) against 2,000 draws.
void BM_BacktestEveryCombinationTwoThousandDraws(benchmark::State& state) {
  const BetMatrix& bets = EveryCombination();
  const analysis::BacktestBets played{&bets, bets.RowCount(), {}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(analysis::RunBacktest(TwoThousandDraws(), played, 2.5));
  }
}
BENCHMARK(BM_BacktestEveryCombinationTwoThousandDraws)->Unit(benchmark::kMillisecond);

// The same combinations spread over all 66 pairs of stars, one table per pair.
void BM_BacktestEveryCombinationAllStarPairs(benchmark::State& state) {
  static const BetMatrix bets = [] {
    BetMatrix out = EveryCombination();
    int pair = 0;
    for (int32_t i = 1; i <= out.RowCount(); ++i, pair = (pair + 1) % 66) {
      int a = 1;
      int left = pair;
      while (left >= 12 - a) left -= 12 - a++;
      out.Row(i)[5] = static_cast<uint8_t>(a);
      out.Row(i)[6] = static_cast<uint8_t>(a + 1 + left);
    }
    return out;
  }();
  const analysis::BacktestBets played{&bets, bets.RowCount(), {}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(analysis::RunBacktest(TwoThousandDraws(), played, 2.5));
  }
}
BENCHMARK(BM_BacktestEveryCombinationAllStarPairs)->Unit(benchmark::kMillisecond);

// The whole filtered system of 50 numbers and 12 stars: 2,118,760 x 66 bets in every draw.
void BM_BacktestFullSystemEveryStarPair(benchmark::State& state) {
  std::vector<std::pair<uint8_t, uint8_t>> pairs;
  for (uint8_t a = 1; a <= 12; ++a) {
    for (uint8_t b = static_cast<uint8_t>(a + 1); b <= 12; ++b) pairs.emplace_back(a, b);
  }
  const BetMatrix& bets = EveryCombination();
  const analysis::BacktestBets played{&bets, bets.RowCount(), pairs};
  for (auto _ : state) {
    benchmark::DoNotOptimize(analysis::RunBacktest(TwoThousandDraws(), played, 2.5));
  }
}
BENCHMARK(BM_BacktestFullSystemEveryStarPair)->Unit(benchmark::kMillisecond);

// A reduced system as the calculation leaves it with several stars: every 5-combination of 1..32
// (201,376 rows) played with each of the first `pairs` pairs of stars 1..12, each row carrying
// its pair. With `product` false the last row plays other numbers, so the system is no longer a
// product and takes the general way (one table per pair).
void BM_BacktestReducedSystemStarPairs(benchmark::State& state) {
  const auto pairs = static_cast<int32_t>(state.range(0));
  const bool product = state.range(1) != 0;
  std::vector<uint8_t> numbers = AllNumbers();
  numbers.resize(32);
  const analysis::CaseList combos = analysis::TotalCases(numbers, 5);
  BetMatrix bets(combos.count * pairs, 7);
  int32_t row = 1;
  int pair = 0;
  for (uint8_t a = 1; a <= 12 && pair < pairs; ++a) {
    for (uint8_t b = static_cast<uint8_t>(a + 1); b <= 12 && pair < pairs; ++b, ++pair) {
      for (int32_t i = 0; i < combos.count; ++i, ++row) {
        std::copy(combos.Case(i), combos.Case(i) + 5, bets.Row(row));
        bets.Row(row)[5] = a;
        bets.Row(row)[6] = b;
      }
    }
  }
  if (!product) bets.Row(bets.RowCount())[4] = 50;
  const analysis::BacktestBets played{&bets, bets.RowCount(), {}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(analysis::RunBacktest(TwoThousandDraws(), played, 2.5));
  }
}
BENCHMARK(BM_BacktestReducedSystemStarPairs)
    ->ArgNames({"pairs", "product"})
    ->Args({1, 1})
    ->Args({66, 1})
    ->Args({66, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
