#include "reduction/reduction.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "core/universe.h"
#include "reduction/compaction.h"
#include "reduction/cover_engine.h"
#include "reduction/pass_rules.h"

namespace kombira::reduction {

namespace {

// What the cycles leave behind: the smallest completed result and where it came from.
struct CycleState {
  const ReductionInput& input;
  const PassRules& rules;
  ReductionView& view;
  core::RandomGenerator random;
  int32_t cycle = 0;
  int32_t best_count = 0;
  std::vector<int32_t> best_rows;  // filtered rows, in pick order
  int32_t best_cycle = 0;
  int32_t completed = 0;
  bool stopped = false;
};

void ShowCycle(CycleState& state) {
  state.view.SetCyclesText(std::to_string(state.cycle));
  state.view.CycleCompleted(state.cycle);
}

void KeepImprovement(CycleState& state, const CoverEngine& engine, const PassResult& pass,
                     int32_t cycle) {
  state.best_count = pass.ChosenCount();
  state.best_cycle = cycle;
  state.best_rows.clear();
  state.best_rows.reserve(pass.chosen.size());
  for (const int32_t candidate : pass.chosen) state.best_rows.push_back(engine.RowOf(candidate));
}

// Reseeded before every shuffle, so that without the random option the cycles repeat.
void ShuffleOrder(CycleState& state, std::vector<int32_t>& order, int32_t k) {
  if (state.rules.random_on) {
    state.random.SeedFromClock();
  } else {
    state.random.Restart(static_cast<uint64_t>(state.cycle) + 1234);
  }
  for (int32_t i = 1; i <= k; ++i) std::swap(order[i], order[state.random.NextIndex(k)]);
}

void RunFastCycles(CycleState& state, CoverEngine& engine) {
  const int32_t n = engine.CandidateCount();
  engine.InitFastCounts();
  state.view.SetStep(0, 100);
  state.view.SetCyclesText("0");
  state.best_count = n + 1;
  engine.Snapshot();
  for (;;) {
    const PassResult pass = engine.RunFastPass(state.rules, state.best_count, state.view);
    if (pass.ending == PassEnding::Stopped) {
      state.stopped = true;
      return;
    }
    ++state.cycle;
    state.completed = state.cycle;
    ShowCycle(state);
    if (pass.ending == PassEnding::Finished && pass.ChosenCount() < state.best_count) {
      KeepImprovement(state, engine, pass, state.cycle);
      state.view.SetBestCount(state.best_count, state.cycle);
      if (ResultEndsCycles(state.rules, state.best_count)) return;
    }
    if (!state.rules.cycles_on || PatienceExhausted(state.rules, state.cycle, state.best_cycle))
      return;
    engine.Restore();
    ShuffleOrder(state, engine.Order(), n);
  }
}

int32_t ThresholdStepFor(int32_t max_cover_count) {
  if (max_cover_count > 1000) return 100;
  if (max_cover_count > 500) return 50;
  if (max_cover_count > 200) return 20;
  if (max_cover_count > 50) return 10;
  return 1;
}

void RunOptimusCycles(CycleState& state, CoverEngine& engine, bool full_system_intact) {
  const int32_t n = engine.CandidateCount();
  const core::UiLanguage language = state.input.language;
  if (!full_system_intact) {
    state.view.SetCyclesText(core::Tr(language, "Analizando ...", "Generating ..."));
  }
  if (!engine.InitOptimusCounts(state.view)) {
    state.view.SetCyclesText("0");
    state.stopped = true;
    return;
  }
  state.view.SetStep(0, 100);
  state.view.SetCyclesText("0");
  state.best_count = n + 1;
  const int32_t max_cover_count = engine.Snapshot();
  int32_t threshold = max_cover_count;
  const int32_t threshold_step = ThresholdStepFor(max_cover_count);
  int32_t since_change = 0;
  for (;;) {
    const PassResult pass = engine.RunOptimusPass(state.rules, state.best_count, threshold,
                                                  max_cover_count, state.view);
    if (pass.ending == PassEnding::Stopped) {
      state.stopped = true;
      return;
    }
    ++state.cycle;
    state.completed = state.cycle;
    ShowCycle(state);
    if (pass.ending == PassEnding::Finished && pass.ChosenCount() < state.best_count) {
      KeepImprovement(state, engine, pass, state.cycle);
      state.view.SetBestCount(state.best_count, state.cycle);
      if (ResultEndsCycles(state.rules, state.best_count)) return;
      if (!state.rules.cycles_on) return;
      // Later cycles start by trying the bets of the best result, reshuffled below.
      engine.ReorderCandidates(state.best_rows);
      engine.ResetOrder();
    }
    if (!state.rules.cycles_on || PatienceExhausted(state.rules, state.cycle, state.best_cycle))
      return;
    engine.Restore();
    const int32_t k = threshold + 1 > max_cover_count ? n / 10 - 1 : state.best_count - 1;
    if (++since_change > 5) {
      engine.ResetOrder();
      since_change = 1;
      if (threshold <= 1) {
        threshold = max_cover_count;
      } else {
        threshold -= threshold_step;
        if (threshold < 1) threshold = max_cover_count;
      }
    }
    ShuffleOrder(state, engine.Order(), k);
  }
}

void RunPairwiseCycles(CycleState& state, CoverEngine& engine) {
  const int32_t n = engine.CandidateCount();
  state.best_count = n + 1;
  state.cycle = 0;
  const PassRules& rules = state.rules;
  while (!state.view.StopRequested()) {
    state.view.Yield();
    const PassResult pass = engine.RunPairwisePass(rules, state.best_count, state.view);
    if (pass.ending == PassEnding::Stopped) {
      state.stopped = true;
      return;
    }
    if (pass.ending == PassEnding::Finished && pass.ChosenCount() < state.best_count) {
      KeepImprovement(state, engine, pass, state.cycle + 1);
      state.view.SetBestCountPlainPrice(state.best_count, state.cycle + 1);
      const int32_t chosen = state.best_count;
      if ((rules.target_mode == TargetMode::Percentage && !rules.cycles_on) ||
          ResultEndsCycles(rules, chosen)) {
        state.completed = state.cycle + 1;
        return;
      }
    }
    ++state.cycle;
    state.completed = state.cycle;
    ShowCycle(state);
    if (PatienceExhausted(rules, state.cycle, state.best_cycle)) return;
    state.view.SetStep(0, 100);
    ShuffleOrder(state, engine.Order(), n);
  }
  state.stopped = true;
}

// Radius of a covering type, 0 for "5 (n)".
int RadiusOf(int reduction_type) {
  switch (reduction_type) {
    case kTypeFourOfFive:
      return 2;
    case kTypeThreeOfFive:
      return 4;
    case kTypeTwoOfFive:
      return 6;
    default:
      return 0;
  }
}

// Shrinks the kept result with the same guarantee. Runs only when the kept result covers every
// filtered bet: a result cut at a percentage or a bet count has no guarantee to keep.
bool CompactKeptResult(CycleState& state, int radius, int seconds, std::optional<uint64_t> seed) {
  const ReductionInput& input = state.input;
  const int selected = static_cast<int>(input.selected_numbers->size());
  CoverEngine checker(*input.filtered_system, selected, radius, input.full_system_intact);
  if (!checker.CoversEveryBet(state.best_rows)) return false;
  ReductionView& view = state.view;
  view.CompactionStarted(seconds);
  view.CompactionProgress(static_cast<int32_t>(state.best_rows.size()), seconds);
  CompactionInput compaction{input.filtered_system, selected, radius, input.full_system_intact};
  const CompactionOutcome outcome = CompactSystem(
      compaction, state.best_rows, seconds, DefaultCompactionThreads(),
      [&checker](const std::vector<int32_t>& rows) { return checker.CoversEveryBet(rows); },
      [&view](const CompactionStatus& status) {
        view.CompactionProgress(status.best_count, status.seconds_left);
        view.Yield();
        return !view.StopRequested();
      },
      seed);
  state.best_rows = outcome.rows;
  state.best_count = static_cast<int32_t>(outcome.rows.size());
  return true;
}

}  // namespace

ReductionResult RunReduction(const ReductionInput& input, ReductionOptions& options,
                             ReductionView& view) {
  const core::UiLanguage language = input.language;
  CorrectReductionTexts(options);
  const PassRules rules = ReadPassRules(options);
  const int32_t n = input.filtered_system->RowCount();
  const int selected = static_cast<int>(input.selected_numbers->size());

  view.SetCaption(core::Tr(language, "Reduciendo...", "Covering..."));
  view.SetCyclesText("0");
  view.SetStep(0, 100);
  view.SetTypeText(ReductionTypeText(options.reduction_type));
  view.SetMethodText(ReductionMethodText(options.reduction_method));
  view.SetBestCount(n, 0);

  CycleState state{input, rules, view, {}, 0, n + 1, {}, 0, 0, false};
  state.random.Restart(1234);
  if (n > 0) {
    // The engine and its rank-indexed arrays live only for the cycles.
    switch (options.reduction_type) {
      case kTypeFourOfFive:
      case kTypeThreeOfFive: {
        const int radius = options.reduction_type == kTypeFourOfFive ? 2 : 4;
        CoverEngine engine(*input.filtered_system, selected, radius, input.full_system_intact);
        if (options.reduction_method == kMethodOptimus) {
          RunOptimusCycles(state, engine, input.full_system_intact);
        } else {
          RunFastCycles(state, engine);
        }
        break;
      }
      case kTypeTwoOfFive: {
        CoverEngine engine(*input.filtered_system, selected, 6, input.full_system_intact);
        RunPairwiseCycles(state, engine);
        break;
      }
      default:
        break;
    }
  }
  view.SetStep(0, 100);

  int32_t compacted_from = 0;
  if (options.compact_seconds > 0 && RadiusOf(options.reduction_type) > 0 &&
      !state.best_rows.empty()) {
    const auto before = static_cast<int32_t>(state.best_rows.size());
    if (CompactKeptResult(state, RadiusOf(options.reduction_type),
                          std::min(options.compact_seconds, kMaxCompactSeconds),
                          options.compact_seed)) {
      compacted_from = before;
    }
  }

  ReductionResult result;
  result.compacted_from = compacted_from;
  result.cycles = state.completed;
  result.best_cycle = state.best_cycle;
  result.stopped = state.stopped;
  result.reduced_count = static_cast<int32_t>(state.best_rows.size());
  if (result.reduced_count > 0) {
    result.reduced.Allocate(result.reduced_count, core::kCellsPerBet);
    const std::vector<uint8_t>& numbers = *input.selected_numbers;
    for (int32_t r = 1; r <= result.reduced_count; ++r) {
      const uint8_t* positions = input.filtered_system->Row(state.best_rows[r - 1]);
      uint8_t* row = result.reduced.Row(r);
      for (int cell = 0; cell < core::kNumbersPerBet; ++cell)
        row[cell] = numbers[positions[cell] - 1];
    }
  }
  state.best_rows = {};

  if (options.exact_count && result.reduced_count > 0) {
    view.HideStopButton();
    view.SetStep(0, 100);
    view.SetCaption(core::Tr(language, "Ajustando Apuestas ...", "Adding Tickets ..."));
    result.reduced_count =
        AdjustToExactCount(result.reduced, result.reduced_count, rules.requested_bets, input, view);
    result.adjusted = true;
  }
  return result;
}

}  // namespace kombira::reduction
