#include "analysis/backtest.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/guarantees.h"
#include "reduction/reduction.h"

namespace kombira::analysis {

namespace {

// Passes the yields on and never stops: a back-test runs to its end.
class YieldOnly : public core::Progress {
 public:
  explicit YieldOnly(core::Progress& inner) : m_inner(inner) {}
  void Yield() override { m_inner.Yield(); }

 private:
  core::Progress& m_inner;
};

using CategoryCounts = std::array<int64_t, kCategoryCount>;

// Category index of (numbers hit, stars hit) in kPrizeCategories.
int CategoryOf(int numbers_hit, int stars_hit) {
  for (int i = 0; i < kCategoryCount; ++i) {
    const PrizeCategory& c = kPrizeCategories[static_cast<std::size_t>(i)];
    if (c.numbers_hit == numbers_hit && c.stars_hit == stars_hit) return i;
  }
  return kCategoryCount - 1;
}

struct CategoryTable {
  std::array<std::array<int, 3>, 6> index{};
  CategoryTable() {
    for (int h = 0; h <= 5; ++h) {
      for (int e = 0; e <= 2; ++e) index[h][e] = CategoryOf(h, e);
    }
  }
};

const CategoryTable& Categories() {
  static const CategoryTable table;
  return table;
}

int StarsHit(const Draw& draw, uint8_t a, uint8_t b) {
  auto hit = [&](uint8_t s) { return s != 0 && (draw[5] == s || draw[6] == s) ? 1 : 0; };
  return hit(a) + hit(b);
}

int64_t PriceCents(double bet_price) { return std::llround(bet_price * 100.0); }

// Fills in everything but the per-category counts from the counts of each draw.
BacktestResult Summarize(const std::vector<PastDraw>& draws, const BacktestBets& bets,
                         double bet_price, const std::vector<CategoryCounts>& per_draw) {
  BacktestResult result;
  result.draws = static_cast<int32_t>(draws.size());
  result.bets = bets.BetCount();
  result.cost_cents = PriceCents(bet_price) * result.bets * result.draws;
  for (std::size_t d = 0; d < draws.size(); ++d) {
    const CategoryCounts& counts = per_draw[d];
    DrawOutcome outcome;
    outcome.date = draws[d].date;
    outcome.has_prizes = draws[d].has_prizes;
    for (int i = 0; i < kCategoryCount; ++i) {
      const int64_t n = counts[static_cast<std::size_t>(i)];
      result.count[static_cast<std::size_t>(i)] += n;
      if (n == 0) continue;
      if (outcome.best < 0) outcome.best = i;
      if (i < kPrizeCategoryCount) {
        outcome.any_prize = true;
        if (draws[d].has_prizes) {
          outcome.won_cents += n * draws[d].prize_cents[static_cast<std::size_t>(i)];
        }
      }
    }
    if (outcome.any_prize) ++result.draws_with_prize;
    if (outcome.has_prizes) result.won_cents = result.won_cents.value_or(0) + outcome.won_cents;
    // Ties go to the newest draw.
    if (outcome.best >= 0 && (result.best < 0 || outcome.best <= result.best)) {
      result.best = outcome.best;
      result.best_date = outcome.date;
    }
    result.outcomes.push_back(outcome);
  }
  return result;
}

// Adds, for every draw, the bets of one subset table played with a star pair class.
void AddClass(const std::vector<PastDraw>& draws, const BetSubsetCounts& table,
              const std::vector<std::pair<uint8_t, uint8_t>>& pairs,
              std::vector<CategoryCounts>& per_draw, core::Progress& progress) {
  const auto& index = Categories().index;
  for (std::size_t d = 0; d < draws.size(); ++d) {
    const Draw& draw = draws[d].draw;
    const std::array<int64_t, 6> hits = table.HitCounts(draw.data(), 5);
    std::array<int64_t, 3> pairs_by_stars{};
    for (const auto& [a, b] : pairs)
      ++pairs_by_stars[static_cast<std::size_t>(StarsHit(draw, a, b))];
    for (int h = 0; h <= 5; ++h) {
      for (int e = 0; e <= 2; ++e) {
        per_draw[d][static_cast<std::size_t>(index[h][e])] +=
            hits[static_cast<std::size_t>(h)] * pairs_by_stars[static_cast<std::size_t>(e)];
      }
    }
    if (d % 256 == 255) progress.Yield();
  }
}

}  // namespace

int64_t BacktestBets::BetCount() const {
  if (rows == nullptr || rows->CellCount() < 5) return 0;
  const int64_t n = std::clamp(count, 0, rows->RowCount());
  return star_pairs.empty() ? n : n * static_cast<int64_t>(star_pairs.size());
}

BacktestResult RunBacktest(const std::vector<PastDraw>& draws, const BacktestBets& bets,
                           double bet_price, core::Progress& progress) {
  std::vector<CategoryCounts> per_draw(draws.size());
  const int32_t count = bets.BetCount() == 0 ? 0 : std::clamp(bets.count, 0, bets.rows->RowCount());
  // The back-test has no stop: counting the bets only yields.
  YieldOnly callbacks(progress);
  BetSubsetCounts table;
  if (count > 0 && !bets.star_pairs.empty()) {
    table.Build(*bets.rows, count, callbacks);
    AddClass(draws, table, bets.star_pairs, per_draw, progress);
  } else if (count > 0) {
    // Bets carry their own stars: one subset table per pair of stars in use.
    const bool has_stars = bets.rows->CellCount() >= 7;
    auto key_of = [&](int32_t row) -> uint16_t {
      if (!has_stars) return 0;
      const uint8_t* cells = bets.rows->Row(row);
      return static_cast<uint16_t>(std::min(cells[5], cells[6]) << 8 |
                                   std::max(cells[5], cells[6]));
    };
    std::vector<int32_t> class_size(65536, 0);
    for (int32_t i = 1; i <= count; ++i) ++class_size[key_of(i)];
    core::BetMatrix members;
    for (int key = 0; key < 65536; ++key) {
      const int32_t size = class_size[static_cast<std::size_t>(key)];
      if (size == 0) continue;
      members.Allocate(size, 5);
      int32_t next = 1;
      for (int32_t i = 1; i <= count && next <= size; ++i) {
        if (key_of(i) != key) continue;
        std::copy_n(bets.rows->Row(i), 5, members.Row(next++));
      }
      table.Build(members, size, callbacks);
      const std::vector<std::pair<uint8_t, uint8_t>> pair = {
          {static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key & 0xFF)}};
      AddClass(draws, table, pair, per_draw, progress);
    }
  }
  return Summarize(draws, bets, bet_price, per_draw);
}

BacktestResult RunBacktestDirect(const std::vector<PastDraw>& draws, const BacktestBets& bets,
                                 double bet_price) {
  std::vector<CategoryCounts> per_draw(draws.size());
  const int32_t count = bets.BetCount() == 0 ? 0 : std::clamp(bets.count, 0, bets.rows->RowCount());
  const bool has_stars = bets.rows != nullptr && bets.rows->CellCount() >= 7;
  const auto& index = Categories().index;
  for (std::size_t d = 0; d < draws.size(); ++d) {
    const Draw& draw = draws[d].draw;
    for (int32_t i = 1; i <= count; ++i) {
      const uint8_t* cells = bets.rows->Row(i);
      int h = 0;
      for (int c = 0; c < 5; ++c) h += std::count(draw.begin(), draw.begin() + 5, cells[c]) > 0;
      if (bets.star_pairs.empty()) {
        const int e = has_stars ? StarsHit(draw, cells[5], cells[6]) : 0;
        ++per_draw[d][static_cast<std::size_t>(index[h][e])];
      } else {
        for (const auto& [a, b] : bets.star_pairs) {
          ++per_draw[d][static_cast<std::size_t>(index[h][StarsHit(draw, a, b)])];
        }
      }
    }
  }
  return Summarize(draws, bets, bet_price, per_draw);
}

std::vector<int64_t> RunningBalance(const BacktestResult& result) {
  std::vector<int64_t> balance;
  const int64_t cost_per_draw = result.draws == 0 ? 0 : result.cost_cents / result.draws;
  int64_t running = 0;
  for (const DrawOutcome& outcome : result.outcomes) {
    running += outcome.won_cents - cost_per_draw;
    balance.push_back(running);
  }
  return balance;
}

std::string EuroText(int64_t cents, const core::NumberFormat& format) {
  const int64_t magnitude = cents < 0 ? -cents : cents;
  const int64_t fraction = magnitude % 100;
  std::string text = cents < 0 ? "-" : "";
  text += core::CountText(format, magnitude / 100);
  text += format.decimal_point;
  text += static_cast<char>('0' + fraction / 10);
  text += static_cast<char>('0' + fraction % 10);
  return text + " €";
}

std::string CategoryText(int category) {
  if (category < 0 || category >= kCategoryCount) return "-";
  const PrizeCategory& c = kPrizeCategories[static_cast<std::size_t>(category)];
  return std::to_string(c.numbers_hit) + " + " + std::to_string(c.stars_hit);
}

std::string BacktestSummary(const BacktestResult& result, core::UiLanguage language,
                            const core::NumberFormat& format) {
  using core::Tr;
  std::string text;
  text += Tr(language, "Sorteos : ", "Draws : ") + core::CountText(format, result.draws) + "\r\n";
  text += Tr(language, "Apuestas por sorteo : ", "Bets per draw : ") +
          core::CountText(format, result.bets) + "\r\n";
  for (int i = 0; i < kCategoryCount; ++i) {
    if (i == kPrizeCategoryCount) text += "----------------\r\n";
    const int64_t count = result.count[static_cast<std::size_t>(i)];
    text += kPrizeCategories[static_cast<std::size_t>(i)].label;
    text += count == 0 ? std::string("-") : core::CountText(format, count);
    text += "\r\n";
  }
  text += Tr(language, "Sorteos con premio : ", "Draws with a prize : ") +
          core::CountText(format, result.draws_with_prize) + "\r\n";
  text += Tr(language, "Mejor resultado : ", "Best result : ") + CategoryText(result.best);
  if (result.best >= 0) text += " (" + IsoDate(result.best_date) + ")";
  text += "\r\n";
  text += Tr(language, "Coste : ", "Cost : ") + EuroText(result.cost_cents, format) + "\r\n";
  text += Tr(language, "Ganado : ", "Won : ");
  text += result.won_cents
              ? EuroText(*result.won_cents, format)
              : Tr(language, "los sorteos no traen premios", "the draws carry no prizes");
  return text;
}

BacktestBets ReducedSystemBets(const workflow::WorkingState& state) {
  BacktestBets bets;
  bets.rows = &state.reduced_system;
  bets.count = CurrentBetCount(state);
  return bets;
}

BacktestBets FilteredSystemBets(const workflow::WorkingState& state, core::BetMatrix& numbers) {
  const CaseList cases =
      PositionRowCases(state.filtered_system, state.counts.filtered_bets, state.selected_numbers);
  numbers.Allocate(cases.count, 5);
  if (cases.count > 0) std::copy(cases.numbers.begin(), cases.numbers.end(), numbers.Data());
  BacktestBets bets;
  bets.rows = &numbers;
  bets.count = cases.count;
  const int mode = state.reduction.star_mode == reduction::kStarsOneLess
                       ? reduction::kStarsOneLess
                       : reduction::kStarsAllPairs;
  bets.star_pairs = reduction::BuildStarPairs(workflow::SelectedStars(state), mode);
  return bets;
}

}  // namespace kombira::analysis
