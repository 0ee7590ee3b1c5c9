#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/bet_matrix.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/universe.h"
#include "reduction/reduction_options.h"

namespace kombira::reduction {

// The reduction window as the drivers see it. The caption (the window's), the step (percent of
// 100, the progress bar), the yield and the stop come through core::Progress; the rest is the
// window's own display. The desktop program shows these on its reduction window; the
// command-line tool prints progress and decides when to "press stop".
class ReductionView : public core::Progress {
 public:
  // Everything but the stop flag is display: a view shows what it has controls for.
  virtual void SetTypeText(const std::string& /*text*/) {}    // lblTipo
  virtual void SetMethodText(const std::string& /*text*/) {}  // lblMetodo
  // lblApuestasVP / lblPrecioVP and the main window's reduced count; cycle 0 = no improvement yet.
  virtual void SetBestCount(int32_t /*count*/, int32_t /*cycle*/) {}
  // The same for type "2 (n-3)", whose price label shows the plain decimal price (no thousands
  // separators, no fixed decimals) followed by " Euros".
  virtual void SetBestCountPlainPrice(int32_t count, int32_t cycle) { SetBestCount(count, cycle); }
  // The main window's reduced count after the exact-count adjustment (the window's own labels
  // keep the best count of the cycles).
  virtual void SetAdjustedCount(int32_t /*count*/) {}
  virtual void SetCyclesText(const std::string& /*text*/) {}  // lblCiclos
  virtual void CycleCompleted(int32_t /*cycle*/) {}           // after lblCiclos shows a new cycle
  virtual void HideStopButton() {}
  // The compaction after the cycles begins: the view shows "compacting" and re-arms its stop
  // button (a stop that ended the cycles does not end the compaction).
  virtual void CompactionStarted(int32_t /*seconds*/) {}
  // Smallest verified system so far and the seconds left, a few times a second.
  virtual void CompactionProgress(int32_t /*best_count*/, double /*seconds_left*/) {}
};

// What the calculation prepared for a covering reduction (types 1 to 3).
struct ReductionInput {
  const std::vector<uint8_t>* selected_numbers = nullptr;  // [p - 1] = number at position p
  const core::BetMatrix* filtered_system = nullptr;        // positions, 5 cells, rows 1..N
  bool full_system_intact = false;
  core::UiLanguage language = core::kSpanish;
};

struct ReductionResult {
  core::BetMatrix reduced;     // numbers, 7 cells, stars 0, one row per kept bet in pick order
  int32_t reduced_count = 0;   // 0 when no cycle completed
  int32_t cycles = 0;          // completed cycles (passes, for "2 (n-3)")
  int32_t best_cycle = 0;      // cycle that produced the kept result, 0 if none
  bool stopped = false;        // the user pressed stop
  bool adjusted = false;       // the exact-count adjustment ran
  int32_t compacted_from = 0;  // the cycles' count when compaction ran, else 0
};

// "5 (n)": how many of the N filtered bets are kept; corrects the option texts it reads.
int32_t KeepFirstBets(int32_t n, ReductionOptions& options);

// The whole covering reduction with its cycles (and the exact-count adjustment when asked for).
// Corrects the two option texts first. Throws std::bad_alloc when memory runs out.
ReductionResult RunReduction(const ReductionInput& input, ReductionOptions& options,
                             ReductionView& view);

// Pads or cuts the first `count` number rows of `reduced` to exactly `requested` rows (7 cells,
// stars 0). Missing rows come from the filtered bets not yet present, in a fixed pseudo-random
// order (seed 1), so the same inputs always add the same bets. Returns the new row count.
int32_t AdjustToExactCount(core::BetMatrix& reduced, int32_t count, int32_t requested,
                           const ReductionInput& input, ReductionView& view);

// Star pairs of the selected stars (ascending, 2..12 of them) for a star mode, in joining order.
std::vector<std::pair<uint8_t, uint8_t>> BuildStarPairs(const std::vector<uint8_t>& stars,
                                                        int star_mode);

// Joins star pairs to the first `count` number rows of `reduced` (7 cells) and rebuilds it.
// Returns the new row count. Count 0 changes nothing.
int32_t CombineStars(core::BetMatrix& reduced, int32_t count, const std::vector<uint8_t>& stars,
                     int star_mode, core::RandomGenerator& random);

}  // namespace kombira::reduction
