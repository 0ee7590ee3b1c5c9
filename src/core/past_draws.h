#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/universe.h"

namespace kombira::core {

// Prize ranks 1..13, the checker's first thirteen categories, in its order: 5+2, 5+1, 5+0, 4+2,
// 4+1, 3+2, 4+0, 2+2, 3+1, 3+0, 1+2, 2+1, 2+0. That is the prize table in force since
// 27 September 2016; a history always stores prizes in this order.
inline constexpr int kPrizeRankCount = 13;

// Where rank `rank` (1-based) of the prize table in force on `date` (yyyymmdd) goes in the order
// above (0-based); -1 when that table had no such rank. The tables changed twice: until
// 9 May 2011 (nine stars) ranks 6..12 were 4+0, 3+2, 3+1, 2+2, 3+0, 1+2, 2+1 and 2+0 paid
// nothing; from 10 May 2011 (eleven stars) ranks 6..9 were 4+0, 3+2, 2+2, 3+1.
int PrizeRankIndex(int32_t date, int rank);

// One past draw. `date` is yyyymmdd; `draw` holds the five numbers ascending, then the two stars
// ascending (the layout of a winning draw).
struct PastDraw {
  int32_t date = 0;
  std::array<uint8_t, kCellsPerBet> draw{};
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
bool NormalizePastDraw(std::array<uint8_t, kCellsPerBet>& draw, UiLanguage language,
                       std::string& reason);

struct MergeOutcome {
  int32_t added = 0;
  int32_t held = 0;  // the same draw already there (prizes may have been filled in)
  int32_t prizes_filled = 0;
  // Held draws that came again with other prizes; the held prizes are kept.
  int32_t prizes_differ = 0;
  // A date that already holds another draw: nothing of the incoming draws is merged.
  bool refused = false;
  int32_t conflict_date = 0;
};

// Merges draws read from one file: one draw per date; the same draw again adds nothing but fills
// in prizes the held one lacked (other prizes are counted and left out); a different draw for a
// held date (or twice in `incoming`) refuses them all and leaves `history` as it was.
MergeOutcome MergeDraws(DrawHistory& history, const std::vector<PastDraw>& incoming);

}  // namespace kombira::core
