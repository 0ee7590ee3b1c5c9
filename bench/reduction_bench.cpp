// Covering reduction speed over full systems, and the bet counts reached in 1 and 20 cycles.
//
// The BM_Counts benchmarks run once each and report the kept bets as the counter "bets".

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/bet_matrix.h"
#include "core/combinations.h"
#include "reduction/reduction.h"

namespace {

using kombira::core::BetMatrix;
using namespace kombira::reduction;

// A window that shows nothing and presses stop after a number of completed cycles (0: never).
class BenchView : public ReductionView {
 public:
  explicit BenchView(int stop_after_cycles) : m_stop_after(stop_after_cycles) {}
  void CycleCompleted(int32_t cycle) override {
    if (m_stop_after > 0 && cycle >= m_stop_after) m_stop = true;
  }
  bool StopRequested() override { return m_stop; }

 private:
  int m_stop_after;
  bool m_stop = false;
};

struct FullSystem {
  std::vector<uint8_t> numbers;
  BetMatrix bets;
};

const FullSystem& SystemOf(int n) {
  static std::map<int, FullSystem> systems;
  FullSystem& system = systems[n];
  if (system.numbers.empty()) {
    for (int p = 1; p <= n; ++p) system.numbers.push_back(static_cast<uint8_t>(p));
    kombira::core::GenerateCombinations(5, n, system.bets);
  }
  return system;
}

ReductionResult Reduce(int n, int type, int method, int cycles) {
  const FullSystem& system = SystemOf(n);
  ReductionInput input;
  input.selected_numbers = &system.numbers;
  input.filtered_system = &system.bets;
  input.full_system_intact = true;
  ReductionOptions options;
  options.reduction_type = type;
  options.reduction_method = method;
  options.target_mode = TargetMode::Percentage;
  options.target_percent_text = "100";
  options.cycles_on = cycles > 1;
  options.random_on = false;
  BenchView view(cycles);
  return RunReduction(input, options, view);
}

// One cycle (one pass for "2 (n-3)"): args are numbers, type, method.
void BM_OneCycle(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int type = static_cast<int>(state.range(1));
  const int method = static_cast<int>(state.range(2));
  SystemOf(n);
  int32_t bets = 0;
  for (auto _ : state) {
    const ReductionResult result = Reduce(n, type, method, 1);
    bets = result.reduced_count;
    benchmark::DoNotOptimize(bets);
  }
  state.counters["bets"] = bets;
}

BENCHMARK(BM_OneCycle)
    ->ArgNames({"numbers", "type", "method"})
    ->Args({50, kTypeFourOfFive, kMethodFast})
    ->Args({50, kTypeFourOfFive, kMethodOptimus})
    ->Args({30, kTypeThreeOfFive, kMethodOptimus})
    ->Args({40, kTypeThreeOfFive, kMethodOptimus})
    ->Args({50, kTypeThreeOfFive, kMethodOptimus})
    ->Args({30, kTypeTwoOfFive, kMethodFast})
    ->Args({50, kTypeTwoOfFive, kMethodFast})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Bets kept after 1 or 20 cycles: args are numbers, type, method, cycles.
void BM_Counts(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int type = static_cast<int>(state.range(1));
  const int method = static_cast<int>(state.range(2));
  const int cycles = static_cast<int>(state.range(3));
  SystemOf(n);
  int32_t bets = 0;
  int32_t best_cycle = 0;
  for (auto _ : state) {
    const ReductionResult result = Reduce(n, type, method, cycles);
    bets = result.reduced_count;
    best_cycle = result.best_cycle;
  }
  state.counters["bets"] = bets;
  state.counters["best_cycle"] = best_cycle;
}

void CountArgs(benchmark::internal::Benchmark* b) {
  for (const int cycles : {1, 20}) {
    for (const int method : {kMethodFast, kMethodOptimus}) {
      b->Args({10, kTypeFourOfFive, method, cycles});
      b->Args({15, kTypeThreeOfFive, method, cycles});
      b->Args({20, kTypeThreeOfFive, method, cycles});
    }
    b->Args({25, kTypeTwoOfFive, kMethodFast, cycles});
  }
}

BENCHMARK(BM_Counts)
    ->ArgNames({"numbers", "type", "method", "cycles"})
    ->Apply(CountArgs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
