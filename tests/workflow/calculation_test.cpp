#include "workflow/calculation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/binomial.h"
#include "core/message_catalog.h"
#include "support/recording_calculation_ui.h"
#include "workflow/combination.h"
#include "workflow/counts.h"

namespace kombira::workflow {
namespace {

WorkingState Selection(int numbers, int stars) {
  WorkingState state;
  for (int n = 1; n <= numbers; ++n) state.number_selected[n] = true;
  for (int s = 1; s <= stars; ++s) state.star_selected[s] = true;
  return state;
}

std::vector<int> RowOf(const core::BetMatrix& m, int32_t row) {
  return std::vector<int>(m.Row(row), m.Row(row) + m.CellCount());
}

TEST(Calculation, SevenNumbersThreeStarsGiveSixtyThreeBetsPairByPair) {
  WorkingState state = Selection(7, 3);
  testing::RecordingCalculationUi ui;
  ASSERT_EQ(RunCalculation(state, ui, ui), CalculationOutcome::Completed);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(state.counts.initial_bets, 21);
  EXPECT_EQ(state.counts.filtered_bets, 21);
  EXPECT_EQ(state.counts.reduced_bets, 21);
  EXPECT_EQ(state.counts.star_factor, 3);
  EXPECT_EQ(state.counts.total_reduced, 63);
  EXPECT_EQ(CombinationCaption(state), "7 Números y 3 Estrellas");
  ASSERT_EQ(state.reduced_system.RowCount(), 63);
  // All 21 combinations in rank order with the pair (1,2), then with (1,3), then with (2,3).
  EXPECT_EQ(RowOf(state.reduced_system, 1), (std::vector<int>{1, 2, 3, 4, 5, 1, 2}));
  EXPECT_EQ(RowOf(state.reduced_system, 21), (std::vector<int>{3, 4, 5, 6, 7, 1, 2}));
  EXPECT_EQ(RowOf(state.reduced_system, 22), (std::vector<int>{1, 2, 3, 4, 5, 1, 3}));
  EXPECT_EQ(RowOf(state.reduced_system, 63), (std::vector<int>{3, 4, 5, 6, 7, 2, 3}));
  for (int32_t r = 2; r <= 21; ++r) {
    EXPECT_LT(core::CombinationRank(state.reduced_system.Row(r - 1)),
              core::CombinationRank(state.reduced_system.Row(r)));
  }
  EXPECT_TRUE(state.full_system_intact);
  EXPECT_FALSE(state.busy);
  EXPECT_FALSE(state.base_saved);
  EXPECT_EQ(ui.locks, 1);
  EXPECT_EQ(ui.unlocks, 1);
  EXPECT_EQ(ui.reduction_windows, 0);
  EXPECT_EQ(state.initial_system.RowCount(), 0);  // temporary stores are freed
  EXPECT_TRUE(state.removal_marks.empty());
}

TEST(Calculation, SmallestCombinationIsOneBet) {
  WorkingState state = Selection(5, 2);
  testing::RecordingCalculationUi ui;
  ASSERT_EQ(RunCalculation(state, ui, ui), CalculationOutcome::Completed);
  EXPECT_EQ(state.counts.initial_bets, 1);
  EXPECT_EQ(state.counts.star_factor, 1);
  EXPECT_EQ(state.counts.total_reduced, 1);
  EXPECT_EQ(RowOf(state.reduced_system, 1), (std::vector<int>{1, 2, 3, 4, 5, 1, 2}));
}

TEST(Calculation, TooFewNumbersOrStarsAreRefusedWithoutChanges) {
  struct Case {
    int numbers;
    int stars;
    int message;
  };
  for (const Case c : {Case{4, 3, 9}, Case{5, 1, 11}, Case{0, 0, 9}}) {
    WorkingState state = Selection(c.numbers, c.stars);
    state.counts.reduced_bets = 7;  // a previous result stays as it was
    testing::RecordingCalculationUi ui;
    EXPECT_EQ(RunCalculation(state, ui, ui), CalculationOutcome::Refused);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], core::Message(c.message, core::kSpanish));
    EXPECT_EQ(ui.kinds[0], MessageKind::Warning);
    EXPECT_EQ(state.counts.reduced_bets, 7);
    EXPECT_EQ(ui.locks, 0);
    EXPECT_TRUE(state.base_saved);
  }
}

TEST(Calculation, FiltersRemovingEverythingShowMessageTwelveAndKeepOldBets) {
  WorkingState state = Selection(7, 2);
  testing::RecordingCalculationUi ui;
  ASSERT_EQ(RunCalculation(state, ui, ui), CalculationOutcome::Completed);
  const int32_t old_rows = state.reduced_system.RowCount();

  // Five even numbers are impossible among 1..7.
  state.filters.SetActive(5, true);
  state.filters.odd_even.even_counts[5] = 1;
  testing::RecordingCalculationUi second;
  EXPECT_EQ(RunCalculation(state, second, second), CalculationOutcome::NoFilteredBets);
  ASSERT_EQ(second.messages.size(), 1u);
  EXPECT_EQ(second.messages[0],
            core::Message(core::MessageId::kNoBetsAfterFilters, core::kSpanish));
  EXPECT_EQ(second.kinds[0], MessageKind::Error);
  EXPECT_EQ(state.counts.filtered_bets, 0);
  EXPECT_EQ(state.counts.reduced_bets, 0);
  EXPECT_EQ(state.eliminated_by_filter[4], 21);
  EXPECT_EQ(second.eliminated[5], 21);
  EXPECT_FALSE(second.eliminated[1].has_value());
  EXPECT_EQ(state.reduced_system.RowCount(), old_rows);
  EXPECT_FALSE(state.busy);
  EXPECT_EQ(second.unlocks, 1);
}

TEST(Calculation, ExactCountAboveFilteredIsRefusedAndFocusesTheBox) {
  WorkingState state = Selection(6, 2);
  state.reduction.target_mode = reduction::TargetMode::BetCount;
  state.reduction.exact_count = true;
  state.reduction.requested_bets_text = "7";
  state.ui_language = core::kEnglish;
  testing::RecordingCalculationUi ui;
  EXPECT_EQ(RunCalculation(state, ui, ui), CalculationOutcome::ExactCountTooLarge);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "ERROR: REQUESTED NUMBER OF TICKETS EXCEEDS FILTERING SYSTEM");
  EXPECT_EQ(ui.focus_requests, 1);
  EXPECT_EQ(state.counts.filtered_bets, 6);
  EXPECT_FALSE(state.busy);

  state.reduction.requested_bets_text = "6";  // a second run works at once
  testing::RecordingCalculationUi again;
  EXPECT_EQ(RunCalculation(state, again, again), CalculationOutcome::Completed);
  EXPECT_EQ(state.counts.reduced_bets, 6);
}

TEST(Calculation, UnreadableRequestedCountFailsThroughRecoveryPath) {
  WorkingState state = Selection(6, 2);
  state.reduction.target_mode = reduction::TargetMode::BetCount;
  state.reduction.exact_count = true;
  state.reduction.requested_bets_text = "";
  testing::RecordingCalculationUi ui;
  ui.state = &state;
  EXPECT_EQ(RunCalculation(state, ui, ui), CalculationOutcome::Failed);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].rfind("ERROR: ", 0), 0u);
  EXPECT_EQ(ui.kinds[0], MessageKind::Error);
  EXPECT_EQ(state.counts.filtered_bets, 0);
  EXPECT_EQ(state.counts.reduced_bets, 0);
  EXPECT_TRUE(state.counts.filtered_price_blank);
  EXPECT_FALSE(state.busy);
  EXPECT_TRUE(ui.busy_seen_while_locked);
  EXPECT_EQ(ui.locks, ui.unlocks);
  EXPECT_EQ(state.initial_system.RowCount(), 0);
}

TEST(Calculation, KeepFirstWithBetCountTakesFirstFilteredBets) {
  WorkingState state = Selection(10, 2);
  state.reduction.target_mode = reduction::TargetMode::BetCount;
  state.reduction.requested_bets_text = "10";
  testing::RecordingCalculationUi ui;
  ASSERT_EQ(RunCalculation(state, ui, ui), CalculationOutcome::Completed);
  EXPECT_EQ(state.counts.filtered_bets, 252);
  ASSERT_EQ(state.counts.reduced_bets, 10);
  EXPECT_EQ(RowOf(state.reduced_system, 10), (std::vector<int>{1, 2, 3, 5, 9, 1, 2}));
}

TEST(Calculation, ImportedBaseUsesItsRowsAndOneStarPairPerBet) {
  WorkingState state = Selection(0, 0);
  state.base_mode = BaseMode::FromFile;
  state.reduction.star_mode = reduction::kStarsSequential;
  // 30 distinct combinations of the numbers 10..17, stars 3, 5 and 9.
  state.imported_base.Allocate(30, 5);
  int32_t row = 0;
  for (int a = 10; a <= 13 && row < 30; ++a)
    for (int b = a + 1; b <= 14 && row < 30; ++b)
      for (int c = b + 1; c <= 15 && row < 30; ++c)
        for (int d = c + 1; d <= 16 && row < 30; ++d)
          for (int e = d + 1; e <= 17 && row < 30; ++e) {
            ++row;
            const int values[5] = {a, b, c, d, e};
            for (int i = 0; i < 5; ++i) state.imported_base.Set(row, i + 1, values[i]);
            for (int v : values) state.number_selected[v] = true;
          }
  state.imported_count = 30;
  for (int s : {3, 5, 9}) state.star_selected[s] = true;
  state.counts.initial_bets = 30;
  testing::RecordingCalculationUi ui;
  ASSERT_EQ(RunCalculation(state, ui, ui), CalculationOutcome::Completed);
  EXPECT_EQ(state.counts.filtered_bets, 30);
  EXPECT_EQ(state.counts.star_factor, 1);
  EXPECT_EQ(state.counts.total_reduced, 30);
  EXPECT_FALSE(state.full_system_intact);
  EXPECT_EQ(RowOf(state.reduced_system, 1), (std::vector<int>{10, 11, 12, 13, 14, 3, 5}));
  EXPECT_EQ(RowOf(state.reduced_system, 2), (std::vector<int>{10, 11, 12, 13, 15, 3, 9}));
  EXPECT_EQ(RowOf(state.reduced_system, 3), (std::vector<int>{10, 11, 12, 13, 16, 5, 9}));
}

TEST(Calculation, CoveringReductionRunsInTheReductionWindow) {
  WorkingState state = Selection(6, 2);
  state.reduction.reduction_type = reduction::kTypeFourOfFive;
  testing::RecordingCalculationUi ui;
  ASSERT_EQ(RunCalculation(state, ui, ui), CalculationOutcome::Completed);
  EXPECT_EQ(ui.reduction_windows, 1);
  EXPECT_EQ(state.counts.reduced_bets, 1);  // one bet shares four numbers with all six
  EXPECT_EQ(state.counts.total_reduced, 1);
  EXPECT_EQ(state.completed_cycles, 1);
  EXPECT_EQ(state.best_cycle, 1);
}

TEST(Calculation, NamedBetGroupWithoutBetsWarnsAndSwitchesFilterElevenOff) {
  WorkingState state = Selection(7, 2);
  state.filters.SetActive(11, true);
  state.filters.bet_groups.groups[1].file_name = "weekly.txt";
  testing::RecordingCalculationUi ui;
  ASSERT_EQ(RunCalculation(state, ui, ui), CalculationOutcome::Completed);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("AVISO: El grupo 2 del filtro"), std::string::npos);
  EXPECT_FALSE(state.filters.IsActive(11));
  EXPECT_EQ(state.counts.filtered_bets, 21);
}

TEST(RefreshInitialCounts, StarModesGiveTheirStarFactor) {
  struct Case {
    int stars;
    int mode;
    int32_t factor;
  };
  const Case cases[] = {{1, reduction::kStarsAllPairs, 0},   {2, reduction::kStarsAllPairs, 1},
                        {12, reduction::kStarsAllPairs, 66}, {5, reduction::kStarsOneLess, 3},
                        {4, reduction::kStarsOneLess, 2},    {9, reduction::kStarsRandom, 1},
                        {9, reduction::kStarsSequential, 1}};
  for (const Case c : cases) {
    WorkingState state = Selection(8, c.stars);
    state.reduction.star_mode = c.mode;
    RefreshInitialCounts(state);
    EXPECT_EQ(state.counts.star_factor, c.factor) << c.stars << " stars, mode " << c.mode;
    EXPECT_EQ(state.counts.initial_bets, c.stars > 1 ? 56 : 0);
    EXPECT_EQ(state.counts.total_initial, c.factor * state.counts.initial_bets);
  }
}

}  // namespace
}  // namespace kombira::workflow
