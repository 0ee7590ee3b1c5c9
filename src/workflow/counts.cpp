#include "workflow/counts.h"

#include "reduction/reduction.h"
#include "workflow/combination.h"

namespace kombira::workflow {

namespace {

int32_t StarFactorFor(const WorkingState& state) {
  if (state.base_mode == BaseMode::FromFile) return 1;
  const int s = SelectedStarCount(state);
  if (s <= 1) return 0;
  const int mode = state.reduction.star_mode;
  if (mode != reduction::kStarsAllPairs && mode != reduction::kStarsOneLess) return 1;
  // Every pair joined to each combination: C(s, 2), or s / 2 rounded up for "1 (n-1)".
  return static_cast<int32_t>(reduction::BuildStarPairs(SelectedStars(state), mode).size());
}

}  // namespace

void RefreshTotals(WorkingState& state) {
  CountsPanel& counts = state.counts;
  counts.star_factor = StarFactorFor(state);
  counts.total_initial = counts.star_factor * counts.initial_bets;
  counts.total_filtered = counts.star_factor * counts.filtered_bets;
  counts.total_reduced = counts.star_factor * counts.reduced_bets;
}

void RefreshInitialCounts(WorkingState& state) {
  CountsPanel& counts = state.counts;
  counts.initial_bets = InitialBetsOfGrid(state);
  counts.filtered_bets = counts.initial_bets;
  counts.reduced_bets = 0;
  counts.filtered_price_blank = false;
  counts.reduced_price_blank = false;
  RefreshTotals(state);
}

}  // namespace kombira::workflow
