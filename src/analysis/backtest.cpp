#include "analysis/backtest.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "analysis/guarantees.h"
#include "core/binomial.h"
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

uint16_t StarKey(const core::BetMatrix& bets, int32_t row) {
  if (bets.CellCount() < 7) return 0;
  const uint8_t* cells = bets.Row(row);
  return static_cast<uint16_t>(std::min(cells[5], cells[6]) << 8 | std::max(cells[5], cells[6]));
}

std::pair<uint8_t, uint8_t> PairOf(uint16_t key) {
  return {static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key & 0xFF)};
}

// Bets laid out as the calculation writes a system with several stars: pair after pair, each
// pair's block playing the numbers of the first block row by row.
struct PairBlocks {
  int32_t rows_per_pair = 0;
  std::vector<std::pair<uint8_t, uint8_t>> pairs;  // one per block, in order
};

// The blocks of bets 1..count when they are laid out so (a single pair is one block); nullopt
// otherwise. One pass over the rows, comparing each with its twin in the first block.
std::optional<PairBlocks> PairBlocksOf(const core::BetMatrix& bets, int32_t count) {
  if (count <= 0) return std::nullopt;
  const uint16_t first = StarKey(bets, 1);
  int32_t size = 1;
  while (size < count && StarKey(bets, size + 1) == first) ++size;
  if (count % size != 0) return std::nullopt;
  PairBlocks blocks;
  blocks.rows_per_pair = size;
  for (int32_t start = 1; start <= count; start += size) {
    const uint16_t key = StarKey(bets, start);
    for (int32_t i = 0; i < size; ++i) {
      if (StarKey(bets, start + i) != key) return std::nullopt;
      if (start > 1 && !std::equal(bets.Row(start + i), bets.Row(start + i) + 5, bets.Row(1 + i)))
        return std::nullopt;
    }
    blocks.pairs.push_back(PairOf(key));
  }
  return blocks;
}

// The rows of bets that carry their own stars, grouped by their pair of stars (smaller star in
// the high byte; 0 for bets without stars), keys ascending, rows in bet order.
struct StarClasses {
  std::vector<uint16_t> keys;
  std::vector<std::vector<int32_t>> rows;
};

StarClasses GroupByStars(const core::BetMatrix& bets, int32_t count) {
  std::vector<int32_t> class_of(65536, -1);
  StarClasses classes;
  for (int32_t i = 1; i <= count; ++i) {
    const uint16_t key = StarKey(bets, i);
    if (class_of[key] < 0) {
      class_of[key] = 0;
      classes.keys.push_back(key);
    }
  }
  std::sort(classes.keys.begin(), classes.keys.end());
  for (std::size_t k = 0; k < classes.keys.size(); ++k)
    class_of[classes.keys[k]] = static_cast<int32_t>(k);
  classes.rows.resize(classes.keys.size());
  for (int32_t i = 1; i <= count; ++i)
    classes.rows[static_cast<std::size_t>(class_of[StarKey(bets, i)])].push_back(i);
  return classes;
}

void CopyRows(const core::BetMatrix& bets, const std::vector<int32_t>& rows,
              core::BetMatrix& members) {
  members.Allocate(static_cast<int32_t>(rows.size()), 5);
  int32_t next = 1;
  for (const int32_t row : rows) std::copy_n(bets.Row(row), 5, members.Row(next++));
}

// True when every pair of stars plays exactly the same rows of numbers (as a multiset), so the
// system is those rows times the pairs and the counts factorise. Only rows of five ascending
// numbers 1..50 are compared; anything else keeps the general way.
bool IsProduct(const core::BetMatrix& bets, const StarClasses& classes) {
  if (classes.keys.size() < 2) return false;
  const std::size_t size = classes.rows.front().size();
  for (const auto& rows : classes.rows)
    if (rows.size() != size) return false;
  auto rank_of = [&](int32_t row) -> int32_t {
    const uint8_t* cells = bets.Row(row);
    if (cells[0] < 1 || cells[4] > core::kMaxNumber) return -1;
    for (int c = 1; c < 5; ++c)
      if (cells[c] <= cells[c - 1]) return -1;
    return core::ColexRank(cells, 5);
  };
  // The first pair's rows counted by rank; each other pair must use up exactly those counts.
  std::vector<int32_t> tally(static_cast<std::size_t>(core::kBinomial.value[core::kMaxNumber][5]));
  for (const int32_t row : classes.rows.front()) {
    const int32_t rank = rank_of(row);
    if (rank < 0) return false;
    ++tally[static_cast<std::size_t>(rank)];
  }
  for (std::size_t k = 1; k < classes.rows.size(); ++k) {
    const std::vector<int32_t>& rows = classes.rows[k];
    std::size_t used = 0;
    bool same = true;
    for (; used < rows.size(); ++used) {
      const int32_t rank = rank_of(rows[used]);
      if (rank < 0 || tally[static_cast<std::size_t>(rank)] == 0) {
        same = false;
        break;
      }
      --tally[static_cast<std::size_t>(rank)];
    }
    // Equal sizes and nothing taken twice: the same multiset. Put the counts back either way.
    for (std::size_t i = 0; i < used; ++i) ++tally[static_cast<std::size_t>(rank_of(rows[i]))];
    if (!same) return false;
  }
  return true;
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
  } else if (const std::optional<PairBlocks> blocks = PairBlocksOf(*bets.rows, count)) {
    // Every pair plays the first block's rows: one table, the pairs counted apart.
    table.Build(*bets.rows, blocks->rows_per_pair, callbacks);
    AddClass(draws, table, blocks->pairs, per_draw, progress);
  } else if (count > 0) {
    const StarClasses classes = GroupByStars(*bets.rows, count);
    core::BetMatrix members;
    if (IsProduct(*bets.rows, classes)) {
      // Every pair plays the same numbers: one table, the pairs counted apart.
      CopyRows(*bets.rows, classes.rows.front(), members);
      table.Build(members, members.RowCount(), callbacks);
      std::vector<std::pair<uint8_t, uint8_t>> pairs;
      for (const uint16_t key : classes.keys) pairs.push_back(PairOf(key));
      AddClass(draws, table, pairs, per_draw, progress);
    } else {
      // One subset table per pair of stars in use.
      for (std::size_t k = 0; k < classes.keys.size(); ++k) {
        CopyRows(*bets.rows, classes.rows[k], members);
        table.Build(members, members.RowCount(), callbacks);
        AddClass(draws, table, {PairOf(classes.keys[k])}, per_draw, progress);
      }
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
