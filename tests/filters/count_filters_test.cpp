#include <gtest/gtest.h>

#include <algorithm>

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

int LowCount(const Combination& c) {
  return static_cast<int>(std::count_if(c.begin(), c.end(), [](int n) { return n <= 24; }));
}

TEST(LowHigh, KeepsExactlyTheAcceptedLowCountsAcrossTheBoundary) {
  // 20..29 straddles 24/25, so every low count 0..5 occurs.
  auto c = AllOf({20, 21, 22, 23, 24, 25, 26, 27, 28, 29});
  LowHighSettings settings;
  settings.low = Counts({2, 3});
  FilterRun run = c.Run();
  const int32_t removed = RunLowHighFilter(settings, run);

  int32_t expected_removed = 0;
  for (int32_t b = 1; b <= c.rows.RowCount(); ++b) {
    Combination numbers{};
    for (int i = 0; i < 5; ++i) numbers[i] = c.selected[c.rows.Get(b, i + 1) - 1];
    const int low = LowCount(numbers);
    EXPECT_EQ(c.IsKept(b), low == 2 || low == 3) << "row " << b;
    expected_removed += !(low == 2 || low == 3);
  }
  EXPECT_EQ(removed, expected_removed);
}

TEST(LowHigh, SameCountForLowAndHighRemovesEverything) {
  auto c = AllOf({1, 2, 3, 24, 25, 26, 49, 50});
  LowHighSettings settings;
  settings.low = Counts({3});
  settings.high = Counts({3});
  FilterRun run = c.Run();
  EXPECT_EQ(RunLowHighFilter(settings, run), c.rows.RowCount());
}

TEST(LowHigh, ClassifiesTheNumbersNotTheirPositions) {
  // Positions 1..10 hold only high numbers.
  auto c = AllOf({25, 26, 27, 28, 29, 30, 31, 32, 33, 34});
  LowHighSettings settings;
  settings.high = Counts({5});
  settings.low = Counts({0});
  FilterRun run = c.Run();
  EXPECT_EQ(RunLowHighFilter(settings, run), 0);
}

int TensFigure(const Combination& combination) {
  return AcceptedFigure(&TensSettings::tens_figures, RunTensFilter, combination);
}

TEST(Tens, FigureOfTheDecadeSpread) {
  const struct {
    Combination numbers;
    int figure;
  } cases[] = {
      {{1, 2, 3, 4, 5}, 1},       // 5-0
      {{40, 41, 45, 49, 50}, 1},  // 40 and 50 share the last decade
      {{1, 2, 3, 9, 10}, 2},      // 9 is in the first decade, 10 in the second
      {{1, 2, 3, 10, 11}, 3},     // 3-2
      {{1, 2, 3, 20, 30}, 4},     // 3-1-1
      {{1, 2, 10, 11, 40}, 5},    // 2-2-1
      {{10, 11, 20, 30, 45}, 6},  // 2-1-1-1
      {{3, 15, 22, 38, 41}, 7},   // 1-1-1-1-1
      {{9, 19, 29, 39, 50}, 7},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(TensFigure(test.numbers), test.figure)
        << test.numbers[0] << " " << test.numbers[1] << " " << test.numbers[2] << " "
        << test.numbers[3] << " " << test.numbers[4];
  }
}

TEST(Tens, OneOfEachDecadeKeepsOnlyThoseCombinations) {
  // Two numbers per decade, at its edges: 2^5 combinations have one in each.
  auto c = AllOf({1, 9, 10, 19, 20, 29, 30, 39, 40, 50});
  TensSettings settings;
  settings.tens_figures = Figures({7});
  FilterRun run = c.Run();
  EXPECT_EQ(RunTensFilter(settings, run), 252 - 32);
  EXPECT_EQ(c.Kept().size(), 32u);
}

TEST(Tens, FigureAcceptedButDecadeListRejects) {
  TensSettings settings;
  settings.tens_figures = Figures({4});  // 3-1-1
  settings.tens_01_09 = Counts({0});
  EXPECT_FALSE(Keeps(settings, RunTensFilter, {1, 2, 3, 20, 30}));
  settings.tens_01_09 = Counts({3});
  EXPECT_TRUE(Keeps(settings, RunTensFilter, {1, 2, 3, 20, 30}));
  // Every decade list in use must accept; the eleven-number decade holds 50.
  settings.tens_40_50 = Counts({1});
  EXPECT_FALSE(Keeps(settings, RunTensFilter, {1, 2, 3, 20, 30}));
  EXPECT_TRUE(Keeps(settings, RunTensFilter, {1, 2, 3, 20, 50}));
}

TEST(Tens, FigureRejectedRemovesOnceWhateverTheDecades) {
  auto c = FromNumbers({{1, 2, 3, 4, 5}, {1, 11, 21, 31, 41}});
  TensSettings settings;
  settings.tens_figures = Figures({7});
  settings.tens_01_09 = Counts({1});
  FilterRun run = c.Run();
  EXPECT_EQ(RunTensFilter(settings, run), 1);
  EXPECT_FALSE(c.IsKept(1));
  EXPECT_TRUE(c.IsKept(2));
}

TEST(OddEven, AcceptsByCountOfEvenNumbers) {
  const struct {
    CountFlags accepted;
    Combination numbers;
    bool kept;
  } cases[] = {
      {Counts({5}), {2, 4, 6, 8, 50}, true},   {Counts({5}), {2, 4, 6, 8, 49}, false},
      {Counts({0}), {1, 3, 5, 7, 49}, true},   {Counts({0}), {1, 3, 5, 7, 50}, false},
      {Counts({2, 3}), {1, 2, 3, 4, 5}, true}, {Counts({2, 3}), {1, 2, 4, 6, 8}, false},
  };
  for (const auto& test : cases) {
    OddEvenSettings settings;
    settings.even_counts = test.accepted;
    EXPECT_EQ(Keeps(settings, RunOddEvenFilter, test.numbers), test.kept) << test.numbers[4];
  }
}

}  // namespace
}  // namespace kombira::filters
