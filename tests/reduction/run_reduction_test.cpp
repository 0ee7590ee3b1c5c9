#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/binomial.h"
#include "core/universe.h"
#include "reduction/reduction.h"
#include "reduction_fixture.h"

namespace kombira::reduction {
namespace {

using testing::FakeView;
using testing::MakeSystem;
using testing::Options;
using testing::System;
using testing::UncoveredBets;

// Numbers a kept bet must share with a filtered bet for each covering type.
int NeededShared(int type) {
  return type == kTypeFourOfFive ? 4 : type == kTypeThreeOfFive ? 3 : 2;
}

using Bet = std::array<uint8_t, 7>;

std::vector<Bet> Rows(const ReductionResult& result) {
  std::vector<Bet> rows(result.reduced_count);
  for (int32_t r = 1; r <= result.reduced_count; ++r) {
    std::copy(result.reduced.Row(r), result.reduced.Row(r) + 7, rows[r - 1].begin());
  }
  return rows;
}

struct Method {
  int type;
  int method;
};

const Method kAllMethods[] = {{kTypeFourOfFive, kMethodFast},
                              {kTypeFourOfFive, kMethodOptimus},
                              {kTypeThreeOfFive, kMethodFast},
                              {kTypeThreeOfFive, kMethodOptimus},
                              {kTypeTwoOfFive, kMethodFast}};

std::string Name(const Method& m) {
  return std::string(ReductionTypeText(m.type)) + " " + ReductionMethodText(m.method);
}

TEST(RunReductionTest, FiveNumbersGiveTheirSingleBet) {
  const System system = MakeSystem(5);
  for (const Method& m : kAllMethods) {
    ReductionOptions options = Options(m.type, m.method, true);
    FakeView view;
    const ReductionResult result = RunReduction(system.Input(), options, view);
    ASSERT_EQ(result.reduced_count, 1) << Name(m);
    EXPECT_EQ(Rows(result)[0], (Bet{3, 5, 7, 9, 11, 0, 0})) << Name(m);
    EXPECT_EQ(result.best_cycle, 1) << Name(m);
    EXPECT_FALSE(result.stopped) << Name(m);
  }
}

TEST(RunReductionTest, SixNumbersFourOfFiveNeedOneBet) {
  const System system = MakeSystem(6);
  for (const int method : {kMethodFast, kMethodOptimus}) {
    ReductionOptions options = Options(kTypeFourOfFive, method, true);
    FakeView view;
    const ReductionResult result = RunReduction(system.Input(), options, view);
    EXPECT_EQ(result.reduced_count, 1) << method;
    EXPECT_EQ(UncoveredBets(system, result.reduced, result.reduced_count, 4), 0);
  }
}

TEST(RunReductionTest, ZeroPercentEndsAfterTheFirstPick) {
  const System system = MakeSystem(10);
  for (const Method& m : kAllMethods) {
    ReductionOptions options = Options(m.type, m.method);
    options.target_percent_text = "0";
    FakeView view;
    EXPECT_EQ(RunReduction(system.Input(), options, view).reduced_count, 1) << Name(m);
  }
}

TEST(RunReductionTest, BetCountWithoutCyclesStopsAtTheRequestedBets) {
  const System system = MakeSystem(15);
  for (const Method& m : kAllMethods) {
    ReductionOptions options = Options(m.type, m.method);
    options.target_mode = TargetMode::BetCount;
    options.requested_bets_text = "2";
    FakeView view;
    const ReductionResult result = RunReduction(system.Input(), options, view);
    EXPECT_EQ(result.reduced_count, 2) << Name(m);
    EXPECT_GT(UncoveredBets(system, result.reduced, 2, NeededShared(m.type)), 0) << Name(m);
    // Asking for more than a full covering needs stops at 100 %.
    options.requested_bets_text = "3000";
    const ReductionResult full = RunReduction(system.Input(), options, view);
    EXPECT_LT(full.reduced_count, 3000) << Name(m);
    EXPECT_EQ(UncoveredBets(system, full.reduced, full.reduced_count, NeededShared(m.type)), 0);
  }
}

TEST(RunReductionTest, BetCountWithCyclesEndsAtTheFirstResultWithinTheCount) {
  const System system = MakeSystem(12);
  for (const Method& m : kAllMethods) {
    ReductionOptions options = Options(m.type, m.method, true);
    options.target_mode = TargetMode::BetCount;
    options.requested_bets_text = "5000";
    FakeView view(50);
    const ReductionResult result = RunReduction(system.Input(), options, view);
    EXPECT_FALSE(result.stopped) << Name(m);
    EXPECT_EQ(result.cycles, 1) << Name(m);
    EXPECT_EQ(UncoveredBets(system, result.reduced, result.reduced_count, NeededShared(m.type)), 0);
  }
}

struct CoverCase {
  int n;
  int drop_every;
  int cycles;  // completed cycles before stop
  bool random_on = false;
};

class EveryResultCoversTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(EveryResultCoversTest, AtTheGuarantee) {
  const CoverCase& c = GetParam();
  const System system = MakeSystem(c.n, c.drop_every);
  std::set<Bet> filtered;
  for (int32_t b = 1; b <= system.filtered.RowCount(); ++b) {
    Bet bet{};
    for (int cell = 1; cell <= 5; ++cell)
      bet[cell - 1] = system.numbers[system.filtered.Get(b, cell) - 1];
    filtered.insert(bet);
  }
  for (const Method& m : kAllMethods) {
    SCOPED_TRACE(Name(m));
    ReductionOptions options = Options(m.type, m.method, c.cycles > 1);
    options.random_on = c.random_on;
    FakeView view(c.cycles);
    const ReductionResult result = RunReduction(system.Input(), options, view);
    ASSERT_GT(result.reduced_count, 0);
    EXPECT_EQ(UncoveredBets(system, result.reduced, result.reduced_count, NeededShared(m.type)), 0);
    const auto rows = Rows(result);
    EXPECT_EQ(std::set<Bet>(rows.begin(), rows.end()).size(), rows.size());
    for (const auto& row : rows) EXPECT_TRUE(filtered.count(row)) << "kept bet is not filtered";
    EXPECT_EQ(view.best_counts.back(), std::make_pair(result.reduced_count, result.best_cycle));
  }
}

INSTANTIATE_TEST_SUITE_P(Systems, EveryResultCoversTest,
                         ::testing::Values(CoverCase{9, 0, 1}, CoverCase{12, 0, 1},
                                           CoverCase{12, 0, 14}, CoverCase{13, 3, 1},
                                           CoverCase{13, 2, 14}, CoverCase{16, 5, 3},
                                           CoverCase{12, 3, 8, true}));

TEST(RunReductionTest, SameInputsWithoutRandomRepeatTheSameCycles) {
  const System system = MakeSystem(13, 4);
  for (const Method& m : kAllMethods) {
    ReductionOptions first_options = Options(m.type, m.method, true);
    ReductionOptions second_options = first_options;
    FakeView first_view(9);
    FakeView second_view(9);
    const ReductionResult first = RunReduction(system.Input(), first_options, first_view);
    const ReductionResult second = RunReduction(system.Input(), second_options, second_view);
    EXPECT_EQ(Rows(first), Rows(second)) << Name(m);
    EXPECT_EQ(first.best_cycle, second.best_cycle) << Name(m);
    EXPECT_EQ(first_view.best_counts, second_view.best_counts) << Name(m);
  }
}

TEST(RunReductionTest, StopKeepsTheBestResultWithItsCycle) {
  const System system = MakeSystem(14);
  for (const Method& m : kAllMethods) {
    ReductionOptions options = Options(m.type, m.method, true);
    FakeView view(6);
    const ReductionResult result = RunReduction(system.Input(), options, view);
    EXPECT_TRUE(result.stopped) << Name(m);
    EXPECT_EQ(result.cycles, 6) << Name(m);
    ASSERT_GE(view.best_counts.size(), 2u);
    EXPECT_EQ(view.best_counts.back(), std::make_pair(result.reduced_count, result.best_cycle));
    // Later improvements are smaller; the first entry is the filtered count with no cycle.
    EXPECT_EQ(view.best_counts.front(), std::make_pair(system.filtered.RowCount(), 0));
    for (std::size_t i = 2; i < view.best_counts.size(); ++i) {
      EXPECT_LT(view.best_counts[i].first, view.best_counts[i - 1].first);
    }
  }
}

// Patience K: the cycles end by themselves K cycles after the last smaller result, keeping it;
// nothing presses stop (the view would stop only after 200 cycles).
TEST(RunReductionTest, PatienceEndsTheCyclesAfterKWithoutASmallerResult) {
  const System system = MakeSystem(14);
  for (const Method& m : kAllMethods) {
    for (int patience : {1, 4}) {
      ReductionOptions options = Options(m.type, m.method, true);
      options.patience_cycles = patience;
      FakeView view(200);
      const ReductionResult result = RunReduction(system.Input(), options, view);
      EXPECT_FALSE(result.stopped) << Name(m) << " " << patience;
      EXPECT_EQ(result.cycles, result.best_cycle + patience) << Name(m) << " " << patience;
      EXPECT_EQ(view.best_counts.back(), std::make_pair(result.reduced_count, result.best_cycle));
    }
  }
  // Off by default: the same run goes on until stop.
  ReductionOptions options = Options(kTypeFourOfFive, kMethodFast, true);
  FakeView view(30);
  EXPECT_EQ(RunReduction(system.Input(), options, view).cycles, 30);
}

TEST(RunReductionTest, StopBeforeTheFirstCycleLeavesNoResultAndNoAdjustment) {
  const System system = MakeSystem(12);
  for (const Method& m : kAllMethods) {
    ReductionOptions options = Options(m.type, m.method, true);
    options.target_mode = TargetMode::BetCount;
    options.exact_count = true;
    options.requested_bets_text = "40";
    FakeView view(0, 1);
    const ReductionResult result = RunReduction(system.Input(), options, view);
    EXPECT_EQ(result.reduced_count, 0) << Name(m);
    EXPECT_FALSE(result.adjusted) << Name(m);
    EXPECT_FALSE(view.stop_button_hidden) << Name(m);
  }
}

TEST(RunReductionTest, StopDuringTheOptimusWalkLeavesNoResult) {
  const System system = MakeSystem(20, 7);
  ReductionOptions options = Options(kTypeFourOfFive, kMethodOptimus, true);
  FakeView view(0, 1);
  const ReductionResult result = RunReduction(system.Input(core::kEnglish), options, view);
  EXPECT_EQ(result.reduced_count, 0);
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(view.cycle_texts, (std::vector<std::string>{"0", "Generating ...", "0"}));
}

TEST(RunReductionTest, ShowsTheWindowTextsInTheUsersLanguage) {
  const System system = MakeSystem(10, 5);
  struct TextCase {
    core::UiLanguage language;
    const char* caption;
    const char* walking;
    const char* adjusting;
  };
  for (const TextCase& t :
       {TextCase{core::kSpanish, "Reduciendo...", "Analizando ...", "Ajustando Apuestas ..."},
        TextCase{core::kEnglish, "Covering...", "Generating ...", "Adding Tickets ..."}}) {
    ReductionOptions options = Options(kTypeThreeOfFive, kMethodOptimus, false);
    options.target_mode = TargetMode::BetCount;
    options.exact_count = true;
    options.requested_bets_text = "30";
    FakeView view;
    const ReductionResult result = RunReduction(system.Input(t.language), options, view);
    EXPECT_EQ(view.captions, (std::vector<std::string>{t.caption, t.adjusting}));
    EXPECT_EQ(view.type_text, "3 (n-2)");
    EXPECT_EQ(view.method_text, "Optimus");
    EXPECT_EQ(view.cycle_texts, (std::vector<std::string>{"0", t.walking, "0", "1"}));
    EXPECT_TRUE(view.stop_button_hidden);
    EXPECT_EQ(result.reduced_count, 30);
    EXPECT_EQ(view.adjusted_count, 30);
    EXPECT_FALSE(view.progress_out_of_range);
  }
}

TEST(RunReductionTest, CorrectsTheNumberBoxesBeforeReading) {
  const System system = MakeSystem(9);
  ReductionOptions options = Options(kTypeFourOfFive, kMethodFast);
  options.target_percent_text = "250";
  options.requested_bets_text = "0";
  FakeView view;
  const ReductionResult result = RunReduction(system.Input(), options, view);
  EXPECT_EQ(options.target_percent_text, "100");
  EXPECT_EQ(options.requested_bets_text, "1");
  EXPECT_EQ(UncoveredBets(system, result.reduced, result.reduced_count, 4), 0);
}

TEST(RunReductionTest, TwoOfFiveShowsThePlainPriceAndEndsWithoutCyclesInPercentage) {
  const System system = MakeSystem(12);
  ReductionOptions options = Options(kTypeTwoOfFive, kMethodOptimus, false);
  FakeView view;
  const ReductionResult result = RunReduction(system.Input(), options, view);
  EXPECT_TRUE(view.plain_price);
  EXPECT_EQ(result.cycles, 1);
  EXPECT_EQ(result.best_cycle, 1);
  EXPECT_TRUE(view.completed_cycles.empty());
}

TEST(RunReductionTest, ExactCountPadsWithTheSameNewBetEveryRun) {
  const System system = MakeSystem(11, 3);
  for (const Method& m : kAllMethods) {
    SCOPED_TRACE(Name(m));
    ReductionOptions plain = Options(m.type, m.method);
    FakeView plain_view;
    const ReductionResult reference = RunReduction(system.Input(), plain, plain_view);
    const auto reference_rows = Rows(reference);

    for (const int32_t wanted : {reference.reduced_count + 1, reference.reduced_count - 1}) {
      if (wanted < 1) continue;
      std::vector<std::vector<Bet>> runs;
      for (int run = 0; run < 2; ++run) {
        ReductionOptions options = Options(m.type, m.method);
        options.target_mode = TargetMode::BetCount;
        options.exact_count = true;
        options.requested_bets_text = std::to_string(wanted);
        // "2 (n-3)" cycles until stopped when the count is exact.
        FakeView view(m.type == kTypeTwoOfFive ? 1 : 0);
        const ReductionResult result = RunReduction(system.Input(), options, view);
        ASSERT_EQ(result.reduced_count, wanted);
        runs.push_back(Rows(result));
      }
      EXPECT_EQ(runs[0], runs[1]);
      const int32_t common = std::min(wanted, reference.reduced_count);
      for (int32_t r = 0; r < common; ++r) EXPECT_EQ(runs[0][r], reference_rows[r]);
      if (wanted > reference.reduced_count) {
        const auto& added = runs[0].back();
        EXPECT_EQ(std::count(reference_rows.begin(), reference_rows.end(), added), 0);
        bool is_filtered = false;
        for (int32_t b = 1; b <= system.filtered.RowCount(); ++b) {
          int same = 0;
          for (int cell = 1; cell <= 5; ++cell) {
            same += system.numbers[system.filtered.Get(b, cell) - 1] == added[cell - 1] ? 1 : 0;
          }
          is_filtered = is_filtered || same == 5;
        }
        EXPECT_TRUE(is_filtered);
      }
    }
  }
}

}  // namespace
}  // namespace kombira::reduction
