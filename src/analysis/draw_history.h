#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/checker.h"
#include "core/past_draws.h"
#include "core/universe.h"
#include "workflow/working_state.h"

namespace kombira::analysis {

// The history of past draws is kept in core, where the files floor reads and writes it; the
// analyses below work on it under these names.
using core::DrawHistory;
using core::IsCalendarDate;
using core::IsoDate;
using core::kPrizeRankCount;
using core::MergeDraws;
using core::MergeOutcome;
using core::NormalizePastDraw;
using core::PastDraw;
static_assert(kPrizeRankCount == kPrizeCategoryCount, "prize ranks are the paying categories");

// The last `last` draws (all of them for 0 or more than there are), oldest first.
std::vector<PastDraw> LastDraws(const DrawHistory& history, int32_t last);

// How often each number and star was drawn in a run of draws, when last, and how many draws ago
// (0 when in the newest draw, the number of draws when never).
struct DrawStatistics {
  int32_t draws = 0;
  std::array<int32_t, 51> numbers{};  // index 1..50
  std::array<int32_t, 13> stars{};    // index 1..12
  std::array<int32_t, 51> numbers_since{};
  std::array<int32_t, 13> stars_since{};
  std::array<int32_t, 51> numbers_last_date{};  // 0 when never drawn
  std::array<int32_t, 13> stars_last_date{};
};

// Statistics over the last `last` draws of the history (0: all).
DrawStatistics ComputeDrawStatistics(const DrawHistory& history, int32_t last);

enum class Frequency { Most, Least };
// The `count` most (or least) frequent numbers or stars, the most (least) frequent first; ties go
// to the lower value.
std::vector<uint8_t> FrequentNumbers(const DrawStatistics& stats, int count, Frequency which);
std::vector<uint8_t> FrequentStars(const DrawStatistics& stats, int count, Frequency which);

// The main window's picks from the past: selects exactly the `count` most (or least) frequent
// numbers of the last `last` draws (0: all), as the random pick selects its numbers.
void PickFrequentNumbers(workflow::WorkingState& state, const DrawHistory& history, int count,
                         int32_t last, Frequency which);

}  // namespace kombira::analysis
