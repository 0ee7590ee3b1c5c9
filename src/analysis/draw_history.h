#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/checker.h"
#include "core/universe.h"
#include "workflow/working_state.h"

namespace kombira::analysis {

// Prize ranks 1..13 are the checker's first thirteen categories, in its order.
inline constexpr int kPrizeRankCount = kPrizeCategoryCount;

// One past draw. `date` is yyyymmdd; the draw is complete and sorted (numbers, then stars).
struct PastDraw {
  int32_t date = 0;
  Draw draw{};
  bool has_prizes = false;
  std::array<int64_t, kPrizeRankCount> prize_cents{};  // per winner of each rank
};

// The draws held, oldest first, one per date.
struct DrawHistory {
  std::vector<PastDraw> draws;
};

// "2023-04-04".
std::string IsoDate(int32_t date);
// A real calendar day from 1900 to 2999 (leap years included).
bool IsCalendarDate(int year, int month, int day);

// Sorts a draw's numbers and stars; false when it is not 5 distinct numbers 1..50 and 2 distinct
// stars 1..12 (the reason, in the user's language, then goes to `reason`).
bool NormalizePastDraw(Draw& draw, core::UiLanguage language, std::string& reason);

struct MergeOutcome {
  int32_t added = 0;
  int32_t held = 0;  // the same draw already there (prizes may have been filled in)
  int32_t prizes_filled = 0;
  // A date that already holds another draw: nothing of the incoming draws is merged.
  bool refused = false;
  int32_t conflict_date = 0;
};

// Merges draws read from one file: one draw per date; the same draw again adds nothing but fills
// in prizes the held one lacked; a different draw for a held date (or twice in `incoming`)
// refuses them all and leaves `history` as it was.
MergeOutcome MergeDraws(DrawHistory& history, const std::vector<PastDraw>& incoming);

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
