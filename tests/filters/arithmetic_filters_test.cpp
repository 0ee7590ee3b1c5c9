#include <gtest/gtest.h>

#include "filter_fixture.h"

namespace kombira::filters {
namespace {

using testing::AcceptedFigure;
using testing::AllOf;
using testing::Combination;
using testing::Counts;
using testing::Figures;
using testing::FromNumbers;
using testing::Keeps;

// The longest run and the run figure of a combination, read back through the filter.
int LongestRun(const Combination& numbers) {
  for (int length = 1; length <= 5; ++length) {
    ConsecutiveSettings settings;
    settings.run_lengths = Counts({length});
    if (Keeps(settings, RunConsecutiveFilter, numbers)) return length;
  }
  return 0;
}

int RunFigure(const Combination& numbers) {
  return AcceptedFigure(&ConsecutiveSettings::consecutive_figures, RunConsecutiveFilter, numbers);
}

TEST(Consecutive, LongestRunAndRunFigure) {
  const struct {
    Combination numbers;
    int longest;
    int figure;
  } cases[] = {
      {{1, 3, 5, 7, 9}, 1, 7},       // 1-1-1-1-1
      {{1, 2, 5, 7, 9}, 2, 6},       // 2-1-1-1
      {{1, 2, 3, 7, 8}, 3, 3},       // 3-2
      {{1, 2, 3, 4, 5}, 5, 1},       // 5-0
      {{1, 2, 3, 4, 9}, 4, 2},       // 4-1
      {{1, 2, 3, 7, 9}, 3, 4},       // 3-1-1
      {{1, 2, 7, 8, 20}, 2, 5},      // 2-2-1
      {{10, 20, 30, 49, 50}, 2, 6},  // the run may end the combination
  };
  for (const auto& test : cases) {
    EXPECT_EQ(LongestRun(test.numbers), test.longest) << test.numbers[1];
    EXPECT_EQ(RunFigure(test.numbers), test.figure) << test.numbers[1];
  }
}

TEST(Consecutive, OnlyLengthOneKeepsCombinationsWithoutNeighbours) {
  auto c = AllOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  ConsecutiveSettings settings;
  settings.run_lengths = Counts({1});
  FilterRun run = c.Run();
  RunConsecutiveFilter(settings, run);
  // Five of twelve with no two adjacent: C(12 - 4, 5) = 56.
  EXPECT_EQ(c.Kept().size(), 56u);
}

TEST(Consecutive, FigureAcceptedStillNeedsTheLongestRun) {
  auto c = FromNumbers({{1, 2, 5, 7, 9}, {1, 2, 3, 7, 8}, {1, 3, 5, 7, 9}});
  ConsecutiveSettings settings;
  settings.consecutive_figures = Figures({6, 3});  // 2-1-1-1 and 3-2
  settings.run_lengths = Counts({2});
  FilterRun run = c.Run();
  // Row 2 passes its figure but not the length; row 3 fails its figure and counts once.
  EXPECT_EQ(RunConsecutiveFilter(settings, run), 2);
  EXPECT_TRUE(c.IsKept(1));
  EXPECT_FALSE(c.IsKept(2));
  EXPECT_FALSE(c.IsKept(3));
}

TEST(Sums, KeepsASumInsideAnyIntervalInUse) {
  SumsSettings settings;
  settings.intervals[0] = {100, 120};
  settings.intervals[2] = {150, 160};  // interval 2 stays 0-0 and takes no part
  const struct {
    Combination numbers;
    bool kept;
  } cases[] = {
      {{11, 20, 30, 44, 50}, true},   // 155
      {{6, 20, 30, 34, 40}, false},   // 130
      {{10, 20, 21, 24, 25}, true},   // 100, a bound
      {{10, 20, 30, 41, 49}, true},   // 150, a bound
      {{10, 20, 21, 24, 46}, false},  // 121
      {{1, 2, 3, 4, 5}, false},       // 15: the 0-0 interval does not hold it
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Keeps(settings, RunSumsFilter, test.numbers), test.kept) << test.numbers[4];
  }
}

TEST(Sums, AllIntervalsZeroRemovesNothing) {
  auto c = AllOf({1, 2, 3, 4, 5, 6, 7});
  FilterRun run = c.Run();
  EXPECT_EQ(RunSumsFilter(SumsSettings{}, run), 0);
  EXPECT_EQ(c.yields, 0);
}

EndingsSettings EndingsSum(uint8_t minimum, uint8_t maximum) {
  EndingsSettings settings;
  settings.endings_sum = {minimum, maximum};
  return settings;
}

EndingsSettings EndingsFigure(int figure) {
  EndingsSettings settings;
  settings.endings_figures = Figures({figure});
  return settings;
}

EndingsSettings Ending(int digit, CountFlags accepted) {
  EndingsSettings settings;
  settings.ending_in[digit] = accepted;
  return settings;
}

TEST(Endings, SumFigureAndDigitLists) {
  const struct {
    EndingsSettings settings;
    Combination numbers;
    bool kept;
  } cases[] = {
      {EndingsSum(10, 20), {10, 20, 30, 40, 50}, false},  // T = 0
      {EndingsSum(10, 20), {1, 2, 3, 4, 10}, true},       // T = 10
      {EndingsSum(0, 45), {9, 19, 29, 39, 49}, true},     // T = 45
      {EndingsSum(0, 44), {9, 19, 29, 39, 49}, false},
      {EndingsSum(5, 5), {1, 11, 21, 31, 41}, true},  // T = 5
      {EndingsFigure(1), {1, 11, 21, 31, 41}, true},  // five ending in 1: 5-0
      {EndingsFigure(1), {1, 11, 21, 31, 42}, false},
      {EndingsFigure(2), {1, 11, 21, 31, 42}, true},  // 4-1
      {EndingsFigure(3), {5, 6, 15, 16, 25}, true},   // 3-2
      {EndingsFigure(4), {9, 19, 29, 30, 48}, true},  // 3-1-1
      {EndingsFigure(5), {4, 14, 25, 35, 50}, true},  // 2-2-1
      {EndingsFigure(6), {7, 17, 20, 33, 49}, true},  // 2-1-1-1
      {EndingsFigure(7), {1, 2, 3, 4, 5}, true},      // 1-1-1-1-1
      {EndingsFigure(7), {1, 2, 3, 4, 11}, false},
      {Ending(0, Counts({0})), {1, 2, 3, 4, 10}, false},  // holds 10
      {Ending(0, Counts({0})), {1, 2, 3, 4, 11}, true},
      {Ending(0, Counts({0})), {11, 22, 33, 44, 49}, true},
      {Ending(9, Counts({1})), {1, 2, 3, 4, 5}, false},  // no 9: count 0 not accepted
      {Ending(9, Counts({1})), {1, 2, 3, 4, 49}, true},
      {Ending(7, Counts({2})), {7, 17, 20, 33, 49}, true},
  };
  int i = 0;
  for (const auto& test : cases) {
    EXPECT_EQ(Keeps(test.settings, RunEndingsFilter, test.numbers), test.kept) << "case " << i;
    ++i;
  }
}

TEST(Endings, AlwaysScansButDefaultsRemoveNothing) {
  auto c = AllOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});  // 4368 rows
  FilterRun run = c.Run();
  EXPECT_EQ(RunEndingsFilter(EndingsSettings{}, run), 0);
  EXPECT_EQ(c.yields, 1);
}

TEST(Endings, EveryDigitListInUseMustAccept) {
  EndingsSettings settings;
  settings.ending_in[1] = Counts({1});
  settings.ending_in[2] = Counts({0});
  EXPECT_TRUE(Keeps(settings, RunEndingsFilter, {1, 3, 4, 5, 6}));
  EXPECT_FALSE(Keeps(settings, RunEndingsFilter, {1, 2, 4, 5, 6}));
  EXPECT_FALSE(Keeps(settings, RunEndingsFilter, {1, 4, 5, 6, 11}));
}

}  // namespace
}  // namespace kombira::filters
