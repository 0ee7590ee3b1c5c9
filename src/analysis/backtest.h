#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/draw_history.h"
#include "core/bet_matrix.h"
#include "core/number_format.h"
#include "core/progress.h"
#include "core/random.h"
#include "workflow/working_state.h"

namespace kombira::analysis {

// The bets a back-test plays in every draw: rows 1..count of `rows` (numbers in cells 1..5).
// Without `star_pairs` each row carries its own stars in cells 6 and 7; with them, every row is
// played once with each pair (the whole filtered system).
struct BacktestBets {
  const core::BetMatrix* rows = nullptr;
  int32_t count = 0;
  std::vector<std::pair<uint8_t, uint8_t>> star_pairs;

  int64_t BetCount() const;
};

// What one draw gave.
struct DrawOutcome {
  int32_t date = 0;
  int best = -1;  // the best category with a bet in it (kPrizeCategories index), -1 for none
  bool has_prizes = false;
  int64_t won_cents = 0;  // 0 when the draw carries no prizes
  bool any_prize = false;
};

struct BacktestResult {
  int32_t draws = 0;
  int64_t bets = 0;
  std::array<int64_t, kCategoryCount> count{};  // summed over the draws, checker order
  int32_t draws_with_prize = 0;
  int best = -1;          // over all draws; -1 when no draw was played
  int32_t best_date = 0;  // the newest draw that gave the best result
  // Money won in the draws that carry prizes; nullopt when none of them does.
  std::optional<int64_t> won_cents;
  int64_t cost_cents = 0;             // price per bet x bets x draws
  std::vector<DrawOutcome> outcomes;  // oldest first
};

// Plays the bets in every draw of `draws` (oldest first). The numbers are counted through the
// shared-subset tables of the guarantees measurement, one table per pair of stars the bets use,
// so a draw costs a few look-ups however many bets there are. `progress` is yielded to between
// draws.
BacktestResult RunBacktest(const std::vector<PastDraw>& draws, const BacktestBets& bets,
                           double bet_price, core::Progress& progress = core::NoProgress());

// The same by checking every bet against every draw, for testing the fast way.
BacktestResult RunBacktestDirect(const std::vector<PastDraw>& draws, const BacktestBets& bets,
                                 double bet_price);

// Running balance after each draw, in cents: won so far minus cost so far (draws without prizes
// only cost).
std::vector<int64_t> RunningBalance(const BacktestResult& result);

// "1.234,50 €" in the format's separators (a minus in front when below zero).
std::string EuroText(int64_t cents, const core::NumberFormat& format);
// "5 + 2" for a category index; "-" for none.
std::string CategoryText(int category);

// The back-test as text, lines joined by CR LF: draws and bets, the eighteen categories as the
// checker lists them, the draws with a prize, the best result and the money.
std::string BacktestSummary(const BacktestResult& result, core::UiLanguage language,
                            const core::NumberFormat& format);

// The bets the current combination plays: the reduced system (rows 1..TotalReduced).
BacktestBets ReducedSystemBets(const workflow::WorkingState& state);
// The whole filtered system with every star pair of the selected stars; `numbers` receives the
// filtered rows as numbers and must outlive the result.
BacktestBets FilteredSystemBets(const workflow::WorkingState& state, core::BetMatrix& numbers);

}  // namespace kombira::analysis
