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

// Numbers drawn together (a pair or a triplet, ascending) and in how many draws.
struct NumberGroup {
  std::vector<uint8_t> numbers;
  int32_t draws = 0;
  bool operator==(const NumberGroup&) const = default;
};

// The sums of five different numbers 1..50 run from 15 to 240.
inline constexpr int kMinDrawSum = 15;
inline constexpr int kMaxDrawSum = 240;
// Numbers above this are "high", the others "low".
inline constexpr int kHighNumbersFrom = 26;

// How often each number and star was drawn in a run of draws, when last, and how many draws ago
// (0 when in the newest draw, the number of draws when never).
//
// Gaps are the draws a value missed in a row. The average gap is the mean of the gaps between two
// of its draws (-1 when drawn fewer than twice); the longest gap is the longest of those and of
// the gap since its last draw (all the draws when never drawn). The gap before its first draw is
// left out: the history does not say how long it was.
struct DrawStatistics {
  int32_t draws = 0;
  std::array<int32_t, 51> numbers{};  // index 1..50
  std::array<int32_t, 13> stars{};    // index 1..12
  std::array<int32_t, 51> numbers_since{};
  std::array<int32_t, 13> stars_since{};
  std::array<int32_t, 51> numbers_last_date{};  // 0 when never drawn
  std::array<int32_t, 13> stars_last_date{};
  std::array<double, 51> numbers_average_gap{};
  std::array<double, 13> stars_average_gap{};
  std::array<int32_t, 51> numbers_longest_gap{};
  std::array<int32_t, 13> stars_longest_gap{};
  // The `listed` pairs and triplets of numbers drawn together most (least) often, the most (least)
  // frequent first; ties go to the lower numbers.
  std::vector<NumberGroup> pairs_most, pairs_least, triplets_most, triplets_least;
  // Draws by how many of their five numbers are odd (index 0..5), by how many are high (26..50,
  // index 0..5), and by the sum of their numbers (index kMinDrawSum..kMaxDrawSum).
  std::array<int32_t, 6> odd_counts{};
  std::array<int32_t, 6> high_counts{};
  std::array<int32_t, kMaxDrawSum + 1> sum_counts{};
};

// Statistics over the last `last` draws of the history (0: all), `listed` groups of each kind.
DrawStatistics ComputeDrawStatistics(const DrawHistory& history, int32_t last, int listed = 10);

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
