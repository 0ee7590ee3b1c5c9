// Each filter over the 2,118,760 combinations of 50 numbers, with settings that keep most rows
// so that every scan visits nearly all of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "core/bet_matrix.h"
#include "core/combinations.h"
#include "filters/apply_filters.h"
#include "filters/filter_passes.h"
#include "filters/filter_set.h"

namespace {

using namespace kombira;
using filters::FilterSet;

struct FullSystem {
  core::BetMatrix rows;
  std::vector<uint8_t> selected;
  FullSystem() {
    core::GenerateCombinations(5, 50, rows);
    selected.resize(50);
    std::iota(selected.begin(), selected.end(), uint8_t{1});
  }
};

const FullSystem& System() {
  static const FullSystem system;
  return system;
}

filters::CountFlags AllCounts() { return {1, 1, 1, 1, 1, 1}; }

void RunOne(benchmark::State& state, int filter, const FilterSet& settings) {
  const FullSystem& system = System();
  std::vector<uint8_t> marks(static_cast<std::size_t>(system.rows.RowCount()));
  int32_t removed = 0;
  for (auto _ : state) {
    std::fill(marks.begin(), marks.end(), 0);
    filters::FilterRun run{system.rows, system.selected, marks};
    removed = filters::RunFilter(filter, settings, run);
    benchmark::DoNotOptimize(removed);
  }
  state.counters["removed"] = removed;
}

void BM_LowHigh(benchmark::State& state) {
  FilterSet settings;
  settings.low_high.low = {0, 1, 1, 1, 1, 0};
  settings.low_high.high = {0, 1, 1, 1, 0, 0};
  RunOne(state, filters::kLowHighFilter, settings);
}

void BM_Tens(benchmark::State& state) {
  FilterSet settings;
  settings.tens.tens_figures = {0, 1, 1, 1, 1, 1, 1};
  settings.tens.tens_01_09 = {1, 1, 1, 0, 0, 0};
  settings.tens.tens_40_50 = {1, 1, 1, 1, 0, 0};
  RunOne(state, filters::kTensFilter, settings);
}

void BM_Distances(benchmark::State& state) {
  FilterSet settings;
  settings.distances = {1, 20, 1, 25, 1, 30, 1, 35, 6, 48, 1};
  RunOne(state, filters::kDistancesFilter, settings);
}

void BM_NumberGroups150(benchmark::State& state) {
  FilterSet settings;
  std::mt19937 random(1);
  for (filters::NumberGroup& group : settings.groups.groups) {
    for (uint8_t& flag : group.numbers) flag = random() % 4 == 0;
    group.numbers[random() % 50] = 1;
    group.hits = AllCounts();
  }
  RunOne(state, filters::kNumberGroupsFilter, settings);
}

void BM_OddEven(benchmark::State& state) {
  FilterSet settings;
  settings.odd_even.even_counts = {0, 1, 1, 1, 1, 0};
  RunOne(state, filters::kOddEvenFilter, settings);
}

void BM_Consecutive(benchmark::State& state) {
  FilterSet settings;
  settings.consecutive.run_lengths = {0, 1, 1, 1, 0, 0};
  settings.consecutive.consecutive_figures = {0, 0, 1, 1, 1, 1, 1};
  RunOne(state, filters::kConsecutiveFilter, settings);
}

void BM_Sums(benchmark::State& state) {
  FilterSet settings;
  settings.sums.intervals[0] = {80, 120};
  settings.sums.intervals[3] = {130, 170};
  RunOne(state, filters::kSumsFilter, settings);
}

void BM_Endings(benchmark::State& state) {
  FilterSet settings;
  settings.endings.endings_figures = {0, 1, 1, 1, 1, 1, 1};
  settings.endings.ending_in[0] = {1, 1, 1, 0, 0, 0};
  settings.endings.ending_in[7] = {1, 1, 1, 1, 0, 0};
  settings.endings.endings_sum = {5, 40};
  RunOne(state, filters::kEndingsFilter, settings);
}

void BM_RelatedGroups60(benchmark::State& state) {
  FilterSet settings;
  std::mt19937 random(2);
  for (filters::RelatedGroup& group : settings.related_groups.groups) {
    for (filters::NumberFlags& subgroup : group.subgroups) {
      for (uint8_t& flag : subgroup) flag = random() % 5 == 0;
      subgroup[random() % 50] = 1;
    }
    for (filters::CountFlags& condition : group.conditions) condition = AllCounts();
  }
  RunOne(state, filters::kRelatedGroupsFilter, settings);
}

void BM_Positions(benchmark::State& state) {
  FilterSet settings;
  for (int p = 0; p < 5; ++p) {
    for (int n = 1 + 5 * p; n <= 26 + 5 * p; ++n) settings.positions.balls[p][n - 1] = 1;
  }
  RunOne(state, filters::kPositionsFilter, settings);
}

void BM_BetGroups5x12000(benchmark::State& state) {
  auto settings = std::make_unique<FilterSet>();
  std::mt19937 random(3);
  for (filters::BetGroup& group : settings->bet_groups.groups) {
    group.file_name = "bench.txt";
    group.bet_count = filters::kMaxBetsPerGroup;
    group.hits_minimum = 0;
    group.hits_maximum = filters::kMaxBetsPerGroup;
    for (int k = 0; k < filters::kMaxBetsPerGroup; ++k) {
      // Five different numbers, so every subset table is in play.
      std::vector<uint8_t> pool(50);
      std::iota(pool.begin(), pool.end(), uint8_t{1});
      std::shuffle(pool.begin(), pool.end(), random);
      for (int i = 0; i < 5; ++i) group.bets[k][i] = pool[i];
      const auto low = static_cast<uint8_t>(random() % 6);
      group.hits[k] = {low, static_cast<uint8_t>(low + random() % (6 - low))};
    }
  }
  RunOne(state, filters::kBetGroupsFilter, *settings);
}

void BM_Ratings(benchmark::State& state) {
  FilterSet settings;
  std::mt19937 random(4);
  filters::RatingSet& set = settings.ratings.groups[0];
  for (int16_t& rating : set.ratings) rating = static_cast<int16_t>(1 + random() % 100);
  set.intervals[0] = {50, 300};
  set.intervals[2] = {320, 400};
  RunOne(state, filters::kRatingsFilter, settings);
}

}  // namespace

BENCHMARK(BM_LowHigh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Distances)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberGroups150)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OddEven)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Consecutive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sums)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Endings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelatedGroups60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Positions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BetGroups5x12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratings)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
