#include "analysis/backtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "analysis/analysis_fixture.h"
#include "analysis/draw_history.h"
#include "core/random.h"

namespace kombira::analysis {
namespace {

using testing::Bet;
using testing::Bets;

PastDraw Past(int32_t date, Draw draw) {
  PastDraw past;
  past.date = date;
  past.draw = draw;
  return past;
}

// A history of `count` random draws on consecutive days, some with prizes, oldest first.
DrawHistory GeneratedHistory(int count, uint32_t seed) {
  core::RandomGenerator random;
  random.Restart(seed);
  DrawHistory history;
  for (int i = 0; i < count; ++i) {
    std::vector<uint8_t> numbers(50);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::vector<uint8_t> stars(12);
    std::iota(stars.begin(), stars.end(), 1);
    Draw draw{};
    for (int c = 0; c < 5; ++c) {
      std::swap(numbers[static_cast<std::size_t>(c)],
                numbers[static_cast<std::size_t>(c + random.NextIndex(50 - c) - 1)]);
      draw[static_cast<std::size_t>(c)] = numbers[static_cast<std::size_t>(c)];
    }
    for (int c = 0; c < 2; ++c) {
      std::swap(stars[static_cast<std::size_t>(c)],
                stars[static_cast<std::size_t>(c + random.NextIndex(12 - c) - 1)]);
      draw[static_cast<std::size_t>(5 + c)] = stars[static_cast<std::size_t>(c)];
    }
    std::string reason;
    EXPECT_TRUE(NormalizePastDraw(draw, core::kEnglish, reason));
    PastDraw past = Past(20200101 + i, draw);  // dates need only be ordered here
    if (i % 3 != 0) {
      past.has_prizes = true;
      for (int r = 0; r < kPrizeRankCount; ++r)
        past.prize_cents[static_cast<std::size_t>(r)] = (r + 1) * 1111;
    }
    history.draws.push_back(past);
  }
  return history;
}

// Random bets with their own stars, repeats and every star pair possible.
core::BetMatrix RandomBets(int count, uint32_t seed) {
  core::RandomGenerator random;
  random.Restart(seed);
  std::vector<Bet> bets;
  for (int i = 0; i < count; ++i) {
    Bet bet{};
    std::vector<uint8_t> numbers(50);
    std::iota(numbers.begin(), numbers.end(), 1);
    for (int c = 0; c < 5; ++c) {
      std::swap(numbers[static_cast<std::size_t>(c)],
                numbers[static_cast<std::size_t>(c + random.NextIndex(50 - c) - 1)]);
      bet[static_cast<std::size_t>(c)] = numbers[static_cast<std::size_t>(c)];
    }
    bet[5] = static_cast<uint8_t>(random.NextIndex(12));
    do {
      bet[6] = static_cast<uint8_t>(random.NextIndex(12));
    } while (bet[6] == bet[5]);
    bets.push_back(bet);
  }
  bets.push_back(bets.front());  // a repeated bet counts twice
  return Bets(bets);
}

void ExpectSameResult(const BacktestResult& fast, const BacktestResult& direct) {
  EXPECT_EQ(fast.count, direct.count);
  EXPECT_EQ(fast.draws_with_prize, direct.draws_with_prize);
  EXPECT_EQ(fast.best, direct.best);
  EXPECT_EQ(fast.best_date, direct.best_date);
  EXPECT_EQ(fast.won_cents, direct.won_cents);
  EXPECT_EQ(fast.cost_cents, direct.cost_cents);
  ASSERT_EQ(fast.outcomes.size(), direct.outcomes.size());
  for (std::size_t d = 0; d < fast.outcomes.size(); ++d) {
    EXPECT_EQ(fast.outcomes[d].best, direct.outcomes[d].best) << d;
    EXPECT_EQ(fast.outcomes[d].won_cents, direct.outcomes[d].won_cents) << d;
  }
}

TEST(Backtest, AgreesWithBetByBetCountOverGeneratedHistory) {
  const DrawHistory history = GeneratedHistory(120, 7);
  const core::BetMatrix bets = RandomBets(900, 11);
  for (int32_t last : {0, 1, 37}) {
    SCOPED_TRACE(last);
    const std::vector<PastDraw> draws = LastDraws(history, last);
    const BacktestBets played{&bets, bets.RowCount(), {}};
    const BacktestResult fast = RunBacktest(draws, played, 2.5);
    ExpectSameResult(fast, RunBacktestDirect(draws, played, 2.5));
    EXPECT_EQ(fast.draws, static_cast<int32_t>(draws.size()));
    EXPECT_EQ(std::accumulate(fast.count.begin(), fast.count.end(), int64_t{0}),
              fast.bets * fast.draws);
  }
}

TEST(Backtest, StarPairProductAgreesWithBetByBetCount) {
  const DrawHistory history = GeneratedHistory(60, 3);
  const core::BetMatrix rows = RandomBets(400, 5);
  const BacktestBets played{&rows, rows.RowCount(), {{1, 2}, {1, 3}, {2, 3}, {4, 12}}};
  const BacktestResult fast = RunBacktest(history.draws, played, 2.5);
  ExpectSameResult(fast, RunBacktestDirect(history.draws, played, 2.5));
  EXPECT_EQ(fast.bets, int64_t{401} * 4);
}

TEST(Backtest, MoneyBestResultAndBalanceOfSmallHistory) {
  // One bet 1,2,3,4,5+1,2; the first draw gives it 5+2, the second 2+0, the third nothing.
  const core::BetMatrix bets = Bets({{1, 2, 3, 4, 5, 1, 2}});
  PastDraw jackpot = Past(20230101, {1, 2, 3, 4, 5, 1, 2});
  PastDraw small = Past(20230105, {1, 2, 10, 11, 12, 3, 4});
  small.has_prizes = true;
  small.prize_cents[12] = 450;  // rank 13 is 2 + 0
  const PastDraw nothing = Past(20230110, {20, 21, 22, 23, 24, 5, 6});
  const BacktestResult result =
      RunBacktest({jackpot, small, nothing}, BacktestBets{&bets, 1, {}}, 2.5);
  EXPECT_EQ(result.count[0], 1);   // 5 + 2
  EXPECT_EQ(result.count[12], 1);  // 2 + 0
  EXPECT_EQ(result.draws_with_prize, 2);
  EXPECT_EQ(result.best, 0);
  EXPECT_EQ(result.best_date, 20230101);
  // Only the second draw carries prizes: the jackpot without a known prize adds nothing.
  ASSERT_TRUE(result.won_cents.has_value());
  EXPECT_EQ(*result.won_cents, 450);
  EXPECT_EQ(result.cost_cents, 750);
  EXPECT_EQ(RunningBalance(result), (std::vector<int64_t>{-250, -50, -300}));
}

TEST(Backtest, NoPrizesMeansNoMoneyAndNoBetsPlayNothing) {
  const core::BetMatrix bets = Bets({{1, 2, 3, 4, 5, 1, 2}});
  const std::vector<PastDraw> draws = {Past(20230101, {1, 2, 3, 4, 5, 1, 2})};
  EXPECT_FALSE(RunBacktest(draws, BacktestBets{&bets, 1, {}}, 2.5).won_cents.has_value());
  const BacktestResult empty = RunBacktest(draws, BacktestBets{&bets, 0, {}}, 2.5);
  EXPECT_EQ(empty.bets, 0);
  EXPECT_EQ(empty.best, -1);
  EXPECT_EQ(empty.cost_cents, 0);
}

TEST(DrawStatistics, AgreeWithDirectCountOverGeneratedHistory) {
  const DrawHistory history = GeneratedHistory(200, 19);
  for (int32_t last : {0, 10, 500}) {
    SCOPED_TRACE(last);
    const DrawStatistics stats = ComputeDrawStatistics(history, last);
    const std::vector<PastDraw> draws = LastDraws(history, last);
    ASSERT_EQ(stats.draws, static_cast<int32_t>(draws.size()));
    for (int n = 1; n <= 50; ++n) {
      int count = 0;
      int32_t since = stats.draws;
      int32_t date = 0;
      for (std::size_t d = 0; d < draws.size(); ++d) {
        if (std::count(draws[d].draw.begin(), draws[d].draw.begin() + 5, n) == 0) continue;
        ++count;
        since = stats.draws - 1 - static_cast<int32_t>(d);
        date = draws[d].date;
      }
      EXPECT_EQ(stats.numbers[static_cast<std::size_t>(n)], count) << n;
      EXPECT_EQ(stats.numbers_since[static_cast<std::size_t>(n)], since) << n;
      EXPECT_EQ(stats.numbers_last_date[static_cast<std::size_t>(n)], date) << n;
    }
    EXPECT_EQ(std::accumulate(stats.stars.begin(), stats.stars.end(), 0), 2 * stats.draws);
  }
}

TEST(DrawStatistics, NeverDrawnCountsEveryDrawAndRankingBreaksTiesByValue) {
  DrawHistory history;
  history.draws = {Past(20230101, {1, 2, 3, 4, 5, 1, 2}), Past(20230102, {1, 2, 3, 4, 6, 1, 3})};
  const DrawStatistics stats = ComputeDrawStatistics(history, 0);
  EXPECT_EQ(stats.numbers_since[1], 0);
  EXPECT_EQ(stats.numbers_since[5], 1);
  EXPECT_EQ(stats.numbers_since[50], 2);
  EXPECT_EQ(stats.stars_since[12], 2);
  EXPECT_EQ(FrequentNumbers(stats, 5, Frequency::Most), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(FrequentNumbers(stats, 2, Frequency::Least), (std::vector<uint8_t>{7, 8}));
  EXPECT_EQ(FrequentStars(stats, 1, Frequency::Most), (std::vector<uint8_t>{1}));

  // The main window's pick replaces the selection; the last draw alone makes 6 one of the most.
  workflow::WorkingState state;
  state.number_selected[40] = true;
  PickFrequentNumbers(state, history, 5, 1, Frequency::Most);
  std::vector<int> picked;
  for (int n = 1; n <= 50; ++n) {
    if (state.number_selected[static_cast<std::size_t>(n)]) picked.push_back(n);
  }
  EXPECT_EQ(picked, (std::vector<int>{1, 2, 3, 4, 6}));
}

// Groups of `size` numbers in ascending order of their numbers, each with the draws holding all
// of them, counted draw by draw; the `listed` most (or least) drawn, ties to the lower numbers.
std::vector<NumberGroup> DirectGroups(const std::vector<PastDraw>& draws, int size, int listed,
                                      bool most) {
  std::vector<NumberGroup> groups;
  for (uint8_t a = 1; a <= 50; ++a) {
    for (uint8_t b = a + 1; b <= 50; ++b) {
      for (uint8_t c = size == 3 ? b + 1 : 51; c <= (size == 3 ? 50 : 51); ++c) {
        NumberGroup group;
        group.numbers = size == 3 ? std::vector<uint8_t>{a, b, c} : std::vector<uint8_t>{a, b};
        for (const PastDraw& past : draws) {
          const bool all = std::all_of(group.numbers.begin(), group.numbers.end(), [&](uint8_t n) {
            return std::count(past.draw.begin(), past.draw.begin() + 5, n) > 0;
          });
          group.draws += all ? 1 : 0;
        }
        groups.push_back(group);
      }
    }
  }
  std::stable_sort(groups.begin(), groups.end(), [&](const NumberGroup& x, const NumberGroup& y) {
    return most ? x.draws > y.draws : x.draws < y.draws;
  });
  groups.resize(static_cast<std::size_t>(listed));
  return groups;
}

// The gaps of one value from the draws it is in (indexes, oldest first) as the statistics give
// them: the mean of the gaps between its draws (-1 below two draws), and the longest gap.
std::pair<double, int32_t> DirectGaps(const std::vector<int32_t>& drawn_in, int32_t draws) {
  if (drawn_in.empty()) return {-1.0, draws};
  int32_t longest = draws - 1 - drawn_in.back();
  double sum = 0;
  for (std::size_t i = 1; i < drawn_in.size(); ++i) {
    const int32_t gap = drawn_in[i] - drawn_in[i - 1] - 1;
    sum += gap;
    longest = std::max(longest, gap);
  }
  return {drawn_in.size() < 2 ? -1.0 : sum / static_cast<double>(drawn_in.size() - 1), longest};
}

TEST(DrawStatistics, GroupsGapsSplitsAndSumsAgreeWithDirectCount) {
  const DrawHistory history = GeneratedHistory(150, 23);
  for (int32_t last : {0, 37}) {
    SCOPED_TRACE(last);
    const DrawStatistics stats = ComputeDrawStatistics(history, last, 12);
    const std::vector<PastDraw> draws = LastDraws(history, last);
    EXPECT_EQ(stats.pairs_most, DirectGroups(draws, 2, 12, true));
    EXPECT_EQ(stats.pairs_least, DirectGroups(draws, 2, 12, false));
    EXPECT_EQ(stats.triplets_most, DirectGroups(draws, 3, 12, true));
    EXPECT_EQ(stats.triplets_least, DirectGroups(draws, 3, 12, false));

    for (int v = 1; v <= 50; ++v) {
      for (const bool star : {false, true}) {
        if (star && v > 12) continue;
        std::vector<int32_t> drawn_in;
        for (std::size_t d = 0; d < draws.size(); ++d) {
          const auto begin = draws[d].draw.begin() + (star ? 5 : 0);
          if (std::count(begin, begin + (star ? 2 : 5), v) > 0)
            drawn_in.push_back(static_cast<int32_t>(d));
        }
        const auto [average, longest] = DirectGaps(drawn_in, stats.draws);
        const auto at = static_cast<std::size_t>(v);
        EXPECT_DOUBLE_EQ(star ? stats.stars_average_gap[at] : stats.numbers_average_gap[at],
                         average)
            << v << (star ? " star" : "");
        EXPECT_EQ(star ? stats.stars_longest_gap[at] : stats.numbers_longest_gap[at], longest)
            << v << (star ? " star" : "");
      }
    }

    std::array<int32_t, 6> odd{};
    std::array<int32_t, 6> high{};
    std::array<int32_t, kMaxDrawSum + 1> sums{};
    for (const PastDraw& past : draws) {
      const auto numbers = std::vector<int>(past.draw.begin(), past.draw.begin() + 5);
      ++odd[static_cast<std::size_t>(
          std::count_if(numbers.begin(), numbers.end(), [](int n) { return n % 2 == 1; }))];
      ++high[static_cast<std::size_t>(
          std::count_if(numbers.begin(), numbers.end(), [](int n) { return n > 25; }))];
      ++sums[static_cast<std::size_t>(std::accumulate(numbers.begin(), numbers.end(), 0))];
    }
    EXPECT_EQ(stats.odd_counts, odd);
    EXPECT_EQ(stats.high_counts, high);
    EXPECT_EQ(stats.sum_counts, sums);
  }
}

TEST(DrawStatistics, GapsOfASmallHistory) {
  DrawHistory history;
  history.draws = {Past(20230101, {1, 2, 3, 4, 5, 1, 2}), Past(20230102, {1, 2, 6, 7, 8, 1, 3}),
                   Past(20230103, {9, 10, 11, 12, 13, 2, 3}),
                   Past(20230104, {1, 2, 3, 20, 30, 1, 2})};
  const DrawStatistics stats = ComputeDrawStatistics(history, 0, 2);
  // 1 is in draws 0, 1 and 3: gaps 0 and 1.
  EXPECT_DOUBLE_EQ(stats.numbers_average_gap[1], 0.5);
  EXPECT_EQ(stats.numbers_longest_gap[1], 1);
  // 9 only in draw 2: no gap between draws; one draw since.
  EXPECT_DOUBLE_EQ(stats.numbers_average_gap[9], -1.0);
  EXPECT_EQ(stats.numbers_longest_gap[9], 1);
  // 4 in draw 0 only: the three draws since are its longest gap; 50 was never drawn.
  EXPECT_EQ(stats.numbers_longest_gap[4], 3);
  EXPECT_EQ(stats.numbers_longest_gap[50], 4);
  EXPECT_DOUBLE_EQ(stats.stars_average_gap[3], 0.0);
  EXPECT_EQ(stats.pairs_most, (std::vector<NumberGroup>{{{1, 2}, 3}, {{1, 3}, 2}}));
  EXPECT_EQ(stats.triplets_most, (std::vector<NumberGroup>{{{1, 2, 3}, 2}, {{1, 2, 4}, 1}}));
  EXPECT_EQ(stats.pairs_least, (std::vector<NumberGroup>{{{1, 9}, 0}, {{1, 10}, 0}}));
  EXPECT_EQ(stats.odd_counts, (std::array<int32_t, 6>{0, 0, 2, 2, 0, 0}));
  EXPECT_EQ(stats.high_counts, (std::array<int32_t, 6>{3, 1, 0, 0, 0, 0}));
  EXPECT_EQ(stats.sum_counts[15], 1);
  EXPECT_EQ(stats.sum_counts[56], 1);
}

TEST(DrawHistoryMerge, FollowsOneDrawPerDateRules) {
  DrawHistory history;
  history.draws = {Past(20230101, {1, 2, 3, 4, 5, 1, 2})};
  PastDraw with_prizes = Past(20230101, {1, 2, 3, 4, 5, 1, 2});
  with_prizes.has_prizes = true;
  with_prizes.prize_cents[0] = 100;
  const PastDraw newer = Past(20230104, {6, 7, 8, 9, 10, 3, 4});

  MergeOutcome merged = MergeDraws(history, {newer, with_prizes, newer});
  EXPECT_EQ(merged.added, 1);
  EXPECT_EQ(merged.held, 1);
  EXPECT_EQ(merged.prizes_filled, 1);
  ASSERT_EQ(history.draws.size(), 2u);
  EXPECT_EQ(history.draws.front().date, 20230101);  // oldest first whatever the file order
  EXPECT_TRUE(history.draws.front().has_prizes);

  // A different draw for a held date refuses everything, even the new draws before it.
  const DrawHistory before = history;
  merged = MergeDraws(
      history, {Past(20230110, {1, 2, 3, 4, 5, 6, 7}), Past(20230104, {6, 7, 8, 9, 11, 3, 4})});
  EXPECT_TRUE(merged.refused);
  EXPECT_EQ(merged.conflict_date, 20230104);
  EXPECT_EQ(history.draws.size(), before.draws.size());
}

// Every row of numbers of `numbers` with every pair, as the reduced system holds a system played
// with several stars: pair after pair, or each row with its pairs in turn.
core::BetMatrix ProductBets(const core::BetMatrix& numbers,
                            const std::vector<std::pair<uint8_t, uint8_t>>& pairs,
                            bool pair_major) {
  std::vector<Bet> bets;
  const int32_t rows = numbers.RowCount();
  const int32_t total = rows * static_cast<int32_t>(pairs.size());
  for (int32_t i = 0; i < total; ++i) {
    const int32_t row = pair_major ? i % rows : i / static_cast<int32_t>(pairs.size());
    const auto& [a, b] = pairs[static_cast<std::size_t>(pair_major ? i / rows : i % pairs.size())];
    Bet bet{};
    std::copy_n(numbers.Row(row + 1), 5, bet.begin());
    bet[5] = a;
    bet[6] = b;
    bets.push_back(bet);
  }
  return Bets(bets);
}

std::vector<std::pair<uint8_t, uint8_t>> PairsOf(std::vector<uint8_t> stars) {
  std::vector<std::pair<uint8_t, uint8_t>> pairs;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    for (std::size_t j = i + 1; j < stars.size(); ++j) pairs.emplace_back(stars[i], stars[j]);
  }
  return pairs;
}

TEST(Backtest, NumbersTimesStarPairsAgreesWithBetByBetCount) {
  DrawHistory with_prizes = GeneratedHistory(80, 5);
  DrawHistory without_prizes = with_prizes;
  for (PastDraw& past : without_prizes.draws) past.has_prizes = false;
  const core::BetMatrix numbers = RandomBets(150, 21);  // its first row is there twice
  enum class Change { None, OneRowLess, OneRowOther, PairsReversed };
  struct Case {
    const char* what;
    std::vector<std::pair<uint8_t, uint8_t>> pairs;
    bool pair_major;
    Change change;
  };
  const Case cases[] = {
      {"one pair", PairsOf({3, 9}), true, Change::None},
      {"three stars", PairsOf({1, 5, 12}), true, Change::None},
      {"three stars, row by row", PairsOf({1, 5, 12}), false, Change::None},
      {"twelve stars", PairsOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), false, Change::None},
      {"stars written high first", PairsOf({2, 7, 11}), true, Change::PairsReversed},
      {"a pair short of one row", PairsOf({4, 6, 8}), true, Change::OneRowLess},
      {"a pair with one other row", PairsOf({4, 6, 8, 10}), false, Change::OneRowOther},
      {"a pair with one other row, pair after pair", PairsOf({4, 6, 8}), true, Change::OneRowOther},
      {"no stars at all", {{0, 0}}, true, Change::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::BetMatrix bets = ProductBets(numbers, c.pairs, c.pair_major);
    int32_t count = bets.RowCount();
    if (c.change == Change::OneRowLess) --count;
    if (c.change == Change::OneRowOther) {
      // The same size for every pair, but one of them plays another row of numbers.
      uint8_t* last = bets.Row(count);
      std::copy_n(std::array<uint8_t, 5>{2, 4, 6, 8, 10}.begin(), 5, last);
    }
    if (c.change == Change::PairsReversed) {
      for (int32_t i = 1; i <= count; i += 2) std::swap(bets.Row(i)[5], bets.Row(i)[6]);
    }
    for (const DrawHistory* history : {&with_prizes, &without_prizes}) {
      const BacktestBets played{&bets, count, {}};
      ExpectSameResult(RunBacktest(history->draws, played, 2.5),
                       RunBacktestDirect(history->draws, played, 2.5));
    }
  }
}

}  // namespace
}  // namespace kombira::analysis
