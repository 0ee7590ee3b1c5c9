#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "reduction/reduction_options.h"

namespace kombira::reduction {

// Integer value of a number box, or nothing when the text is empty or not a whole number.
std::optional<int64_t> ParseBoxValue(const std::string& text);

// Percentage box empty or above 100 -> "100"; bet box empty or below 1 -> "1".
void CorrectReductionTexts(ReductionOptions& options);

// The options a pass needs, read once after the texts were corrected.
struct PassRules {
  TargetMode target_mode = TargetMode::Percentage;
  int target_percent = 100;  // 100 whenever exact_count is set
  int32_t requested_bets = 1;
  bool exact_count = false;
  bool cycles_on = true;
  bool random_on = false;
  int32_t patience_cycles = 0;  // 0: cycles run until an end rule or a stop
};

PassRules ReadPassRules(const ReductionOptions& options);

// covered x 100 / total, cut toward zero.
inline int CoveredPercent(int64_t covered, int64_t total) {
  return static_cast<int>(static_cast<double>(covered) * 100.0 / static_cast<double>(total));
}

// The stop rule applied after each Fast or Optimus pick.
inline bool PassTargetReached(const PassRules& rules, int percent, int32_t chosen) {
  if (rules.target_mode == TargetMode::Percentage || rules.exact_count) {
    return percent >= rules.target_percent;
  }
  if (rules.cycles_on) return percent >= 100;
  return percent >= 100 || chosen == rules.requested_bets;
}

// A new best result ends the cycles when a single bet is enough or the user's bet count is met.
inline bool ResultEndsCycles(const PassRules& rules, int32_t chosen) {
  return chosen == 1 || (rules.target_mode == TargetMode::BetCount && !rules.exact_count &&
                         chosen <= rules.requested_bets);
}

// With a patience of K cycles, K completed cycles in a row without a smaller result end the
// cycles, as a stop would, keeping the best result. `best_cycle` is 0 before any result.
inline bool PatienceExhausted(const PassRules& rules, int32_t cycle, int32_t best_cycle) {
  return rules.patience_cycles > 0 && cycle - best_cycle >= rules.patience_cycles;
}

}  // namespace kombira::reduction
