#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/bet_matrix.h"
#include "core/number_format.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/universe.h"
#include "workflow/working_state.h"

namespace kombira::analysis {

// A winning draw: [0..4] the drawn numbers ascending, [5..6] the stars ascending, 0 for an empty
// place (the layout of WorkingState::winning_draw).
using Draw = std::array<uint8_t, 7>;

struct PrizeCategory {
  int numbers_hit;
  int stars_hit;
  const char* label;  // the summary line label, two blanks at its end
};

inline constexpr int kCategoryCount = 18;
// Categories 1..13 (indexes 0..12) pay a prize; a dashed line separates them from the rest.
inline constexpr int kPrizeCategoryCount = 13;
// In the order the summary lists them.
extern const std::array<PrizeCategory, kCategoryCount> kPrizeCategories;

// How many checked bets fall in each category, in kPrizeCategories order.
struct CheckCounters {
  std::array<int32_t, kCategoryCount> count{};

  int32_t Of(int numbers_hit, int stars_hit) const;
};

// 5 distinct numbers 1..50 and 2 distinct stars 1..12, or no number and no star at all (which
// counts every bet as 0 + 0). Anything else gets kDrawNeedsFiveAndTwo and no check.
bool IsValidDraw(const Draw& draw);
bool IsEmptyDraw(const Draw& draw);
// kDrawNeedsFiveAndTwo for a draw that cannot be checked, empty for a valid one.
std::string DrawWarning(const Draw& draw, core::UiLanguage language);

struct DrawParseResult {
  std::optional<Draw> draw;  // sorted; nullopt on a mistake
  std::string error;         // in the user's language when draw is nullopt
};

// "1,2,3,4,5+6,7" (blanks and leading zeros allowed, any order) -> a complete draw; "+" alone ->
// the empty draw, which counts every bet as 0 + 0.
DrawParseResult ParseDraw(const std::string& text, core::UiLanguage language);

// Counts bets 1..n of `store` (7 cells) by numbers and stars hit. Empty draw places match
// nothing. Yields to `progress` after every 8,000th bet. n is limited to the rows of the store.
CheckCounters CheckBets(const core::BetMatrix& store, int32_t n, const Draw& draw,
                        core::Progress& progress = core::NoProgress());

// The prize summary, lines joined by CR LF, the last one without. Counts are plain, the amount
// n x bet_price has two decimals with the format's decimal separator.
std::string CheckSummary(const CheckCounters& counters, int32_t n, double bet_price,
                         core::UiLanguage language, const core::NumberFormat& format);

// The bets the checker takes from the current combination: TotalReduced when ReducedBets is not
// 0, else 0 (never more than the reduced store holds).
int32_t CurrentBetCount(const workflow::WorkingState& state);
// CheckBets over the current combination's bets.
CheckCounters CheckCurrentBets(const workflow::WorkingState& state, const Draw& draw,
                               core::Progress& progress = core::NoProgress());

// The checker's draw grids. Fixed numbers are always selected ones.
struct DrawGrid {
  std::array<bool, 51> number{};  // index 1..50
  std::array<bool, 51> fixed{};
  std::array<bool, 13> star{};  // index 1..12
};

// Toggles a number; selecting needs fewer than 5 selected; deselecting drops its fixed mark.
void LeftClickNumber(DrawGrid& grid, int number);
// Toggles the fixed mark of a selected number; adding one needs fewer than 5 fixed.
void RightClickNumber(DrawGrid& grid, int number);
// Toggles a star; selecting needs fewer than 2 selected.
void ClickStar(DrawGrid& grid, int star);
// Deselects every number and drops every fixed mark (stars stay).
void ClearNumbers(DrawGrid& grid);

// The draw the grids show: selected numbers then selected stars, ascending, 0 where missing.
Draw DrawFromGrid(const DrawGrid& grid);
// The grids of a stored draw (places outside 1..50 / 1..12 are ignored).
DrawGrid GridFromDraw(const Draw& draw);

// "Al azar": with `numbers`, a new draw of 5 numbers keeping the fixed ones; with `stars`, two new
// stars. The window seeds `random` from the clock first.
void RandomDraw(DrawGrid& grid, bool numbers, bool stars, core::RandomGenerator& random);

}  // namespace kombira::analysis
