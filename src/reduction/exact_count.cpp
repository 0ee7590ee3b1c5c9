#include <cstdint>
#include <utility>
#include <vector>

#include "core/binomial.h"
#include "core/random.h"
#include "core/universe.h"
#include "reduction/reduction.h"

namespace kombira::reduction {

namespace {

constexpr int32_t kShuffleProgressEvery = 50000;
constexpr int32_t kWalkProgressEvery = 10000;

void ShowProgress(ReductionView& view, int32_t step) {
  view.SetStep(static_cast<int>(int64_t{step} * 100 / core::kTotalCombinations), 100);
  view.Yield();
}

// A copy of the first `rows` rows of `from`, numbers only.
core::BetMatrix FirstRows(const core::BetMatrix& from, int32_t rows, int32_t capacity) {
  core::BetMatrix copy(capacity, core::kCellsPerBet);
  for (int32_t r = 1; r <= rows; ++r) {
    for (int cell = 1; cell <= core::kNumbersPerBet; ++cell) copy.Set(r, cell, from.Get(r, cell));
  }
  return copy;
}

}  // namespace

int32_t AdjustToExactCount(core::BetMatrix& reduced, int32_t count, int32_t requested,
                           const ReductionInput& input, ReductionView& view) {
  if (count == requested) return count;
  if (count > requested) {
    // The covering picked its most useful bets first; those stay.
    reduced = FirstRows(reduced, requested, requested);
    view.SetAdjustedCount(requested);
    return requested;
  }

  core::BetMatrix padded = FirstRows(reduced, count, requested);
  int32_t rows = count;
  {
    // 1 = not available: not a filtered bet, or already in the reduced bets.
    std::vector<uint8_t> unavailable(core::kTotalCombinations + 1, 1);
    const std::vector<uint8_t>& numbers = *input.selected_numbers;
    const core::BetMatrix& filtered = *input.filtered_system;
    for (int32_t b = 1; b <= filtered.RowCount(); ++b) {
      const uint8_t* positions = filtered.Row(b);
      uint8_t bet[core::kNumbersPerBet];
      for (int cell = 0; cell < core::kNumbersPerBet; ++cell)
        bet[cell] = numbers[positions[cell] - 1];
      unavailable[core::CombinationRank(bet)] = 0;
    }
    for (int32_t r = 1; r <= count; ++r) unavailable[core::CombinationRank(padded.Row(r))] = 1;

    std::vector<int32_t> order(core::kTotalCombinations + 1);
    for (int32_t i = 0; i <= core::kTotalCombinations; ++i) order[i] = i;
    core::RandomGenerator random;
    random.Restart(1);
    for (int pass = 0; pass < 3; ++pass) {
      for (int32_t j = 1; j <= core::kTotalCombinations; ++j) {
        std::swap(order[j], order[random.NextIndex(core::kTotalCombinations)]);
        if (j % kShuffleProgressEvery == 0) ShowProgress(view, j);
      }
    }
    for (int32_t j = 1; j <= core::kTotalCombinations && rows < requested; ++j) {
      if (j % kWalkProgressEvery == 0) ShowProgress(view, j);
      if (unavailable[order[j]] != 0) continue;
      ++rows;
      core::UnrankInto(order[j], core::kNumbersPerBet, core::kMaxNumber, padded.Row(rows));
    }
  }
  if (rows < requested) padded = FirstRows(padded, rows, rows);
  reduced = std::move(padded);
  view.SetAdjustedCount(rows);
  return rows;
}

}  // namespace kombira::reduction
