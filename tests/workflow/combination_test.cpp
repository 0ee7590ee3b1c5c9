#include "workflow/combination.h"

#include <gtest/gtest.h>

#include <vector>

#include "workflow/calculation.h"

namespace kombira::workflow {
namespace {

std::vector<int> Numbers(const WorkingState& state) {
  std::vector<int> numbers;
  for (int n = 1; n <= 50; ++n)
    if (state.number_selected[static_cast<size_t>(n)]) numbers.push_back(n);
  return numbers;
}

TEST(CombinationEditor, RowsAndColumnsFollowTheirFirstNumber) {
  struct Case {
    const char* what;
    std::vector<int> before;
    bool row;
    int index;
    std::vector<int> after;
  };
  const Case cases[] = {
      {"empty row fills", {}, true, 0, {1, 10, 19, 28, 37, 46}},
      {"last row has five", {}, true, 8, {9, 18, 27, 36, 45}},
      {"first selected clears the row", {1, 19}, true, 0, {}},
      {"first unselected fills the row", {10, 19}, true, 0, {1, 10, 19, 28, 37, 46}},
      {"empty column fills", {}, false, 1, {10, 11, 12, 13, 14, 15, 16, 17, 18}},
      {"last column has five", {}, false, 5, {46, 47, 48, 49, 50}},
      {"first selected clears the column", {46, 50, 3}, false, 5, {3}},
      {"out of range changes nothing", {7}, true, 9, {7}},
      {"negative column changes nothing", {7}, false, -1, {7}},
  };
  for (const Case& c : cases) {
    WorkingState state;
    for (int n : c.before) state.number_selected[static_cast<size_t>(n)] = true;
    if (c.row) {
      ToggleRow(state, c.index);
    } else {
      ToggleColumn(state, c.index);
    }
    EXPECT_EQ(Numbers(state), c.after) << c.what;
  }
}

TEST(CombinationEditor, SingleTogglesIgnoreValuesOutsideTheGrids) {
  WorkingState state;
  ToggleNumber(state, 0);
  ToggleNumber(state, 51);
  ToggleStar(state, 13);
  EXPECT_EQ(SelectedNumberCount(state), 0);
  EXPECT_EQ(SelectedStarCount(state), 0);
  ToggleNumber(state, 50);
  ToggleStar(state, 12);
  EXPECT_EQ(Numbers(state), std::vector<int>{50});
  EXPECT_EQ(SelectedStars(state), std::vector<uint8_t>{12});
  ToggleNumber(state, 50);
  EXPECT_EQ(SelectedNumberCount(state), 0);
}

TEST(CombinationEditor, RandomPicksReplaceTheSelectionWithDifferentValues) {
  for (int wanted : {1, 5, 12, 49, 50}) {
    WorkingState state;
    SelectAllNumbers(state);
    PickRandomNumbers(state, wanted);
    EXPECT_EQ(SelectedNumberCount(state), wanted);
    EXPECT_FALSE(state.number_selected[0]);
  }
  for (int wanted : {1, 2, 11, 12}) {
    WorkingState state;
    state.star_selected[3] = true;
    PickRandomStars(state, wanted);
    EXPECT_EQ(SelectedStarCount(state), wanted);
    EXPECT_FALSE(state.star_selected[0]);
  }
  // More than the grid holds takes the whole grid.
  WorkingState state;
  PickRandomStars(state, 20);
  EXPECT_EQ(SelectedStarCount(state), 12);
}

TEST(CombinationEditor, CaptionAndInitialCountComeFromTheGrids) {
  WorkingState state;
  for (int n = 1; n <= 7; ++n) ToggleNumber(state, n);
  ToggleStar(state, 1);
  EXPECT_EQ(InitialBetsOfGrid(state), 0);  // one star is not a bet
  EXPECT_EQ(CombinationCaption(state), "7 Números y 1 Estrellas");
  ToggleStar(state, 2);
  ToggleStar(state, 3);
  EXPECT_EQ(InitialBetsOfGrid(state), 21);
  state.ui_language = core::kEnglish;
  EXPECT_EQ(CombinationCaption(state), "7 Numbers and 3 Stars");

  // An imported base keeps its own count while it has two stars; with fewer it shows 0.
  state.base_mode = BaseMode::FromFile;
  state.counts.initial_bets = 5;
  RefreshInitialCount(state);
  EXPECT_EQ(state.counts.initial_bets, 5);
  EXPECT_EQ(state.counts.total_initial, 5);
  ToggleStar(state, 2);
  ToggleStar(state, 3);
  RefreshInitialCount(state);
  EXPECT_EQ(state.counts.initial_bets, 0);
  state.base_mode = BaseMode::FromZero;
  ToggleStar(state, 2);
  RefreshInitialCount(state);
  EXPECT_EQ(state.counts.initial_bets, 21);
}

TEST(CombinationEditor, OnlyASwitchToAnImportWithPicksAsksFirst) {
  const struct {
    BaseMode from;
    BaseMode to;
    int number;
    int star;
    bool asks;
  } cases[] = {
      {BaseMode::FromZero, BaseMode::FromFile, 0, 0, false},
      {BaseMode::FromZero, BaseMode::FromFile, 9, 0, true},
      {BaseMode::FromZero, BaseMode::FromFile, 0, 3, true},
      {BaseMode::FromFile, BaseMode::FromZero, 9, 3, false},  // asked about the import instead
      {BaseMode::FromFile, BaseMode::FromFile, 9, 3, false},
  };
  for (const auto& c : cases) {
    WorkingState state;
    state.base_mode = c.from;
    state.number_selected[static_cast<size_t>(c.number)] = c.number > 0;
    state.star_selected[static_cast<size_t>(c.star)] = c.star > 0;
    EXPECT_EQ(SwitchClearsPickedNumbers(state, c.to), c.asks) << c.number << " " << c.star;
  }
}

}  // namespace
}  // namespace kombira::workflow
