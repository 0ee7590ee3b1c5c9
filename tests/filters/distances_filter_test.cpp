#include <gtest/gtest.h>

#include <array>

#include "core/bet_matrix.h"
#include "filter_fixture.h"

namespace kombira::filters {
namespace {

using testing::AllOf;
using testing::Combination;
using testing::Keeps;

DistancesSettings Spread(int16_t minimum, int16_t maximum) {
  DistancesSettings settings;
  settings.span15_min = minimum;
  settings.span15_max = maximum;
  return settings;
}

DistancesSettings Gaps(std::array<int16_t, 8> limits, bool ordered) {
  DistancesSettings settings;
  settings.gap12_min = limits[0];
  settings.gap12_max = limits[1];
  settings.gap23_min = limits[2];
  settings.gap23_max = limits[3];
  settings.gap34_min = limits[4];
  settings.gap34_max = limits[5];
  settings.gap45_min = limits[6];
  settings.gap45_max = limits[7];
  settings.sorted_gaps = ordered ? 1 : 0;
  return settings;
}

TEST(Distances, RangesIncludeTheirBounds) {
  const struct {
    DistancesSettings settings;
    Combination numbers;
    bool kept;
  } cases[] = {
      {Spread(10, 20), {1, 2, 3, 4, 15}, true},   // spread 14
      {Spread(10, 20), {1, 2, 3, 4, 30}, false},  // spread 29
      {Spread(10, 20), {1, 2, 3, 4, 11}, true},   // spread 10, the minimum
      {Spread(10, 20), {1, 2, 3, 4, 21}, true},   // spread 20, the maximum
      {Spread(10, 20), {1, 2, 3, 4, 10}, false},  // spread 9
      {Gaps({1, 1, 0, 0, 0, 0, 0, 0}, false), {5, 6, 20, 30, 40}, true},
      {Gaps({1, 1, 0, 0, 0, 0, 0, 0}, false), {5, 7, 20, 30, 40}, false},
      // Only the maximum set: still in use, from 0.
      {Gaps({0, 0, 0, 0, 0, 0, 0, 5}, false), {1, 2, 3, 4, 9}, true},
      {Gaps({0, 0, 0, 0, 0, 0, 0, 5}, false), {1, 2, 3, 4, 10}, false},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Keeps(test.settings, RunDistancesFilter, test.numbers), test.kept)
        << test.numbers[1] << " " << test.numbers[4];
  }
}

TEST(Distances, OrderingComparesTheSortedGaps) {
  // Gaps 2, 1, 22, 10; sorted 1, 2, 10, 22.
  const DistancesSettings unordered = Gaps({1, 1, 1, 30, 1, 30, 1, 30}, false);
  const DistancesSettings ordered = Gaps({1, 1, 1, 30, 1, 30, 1, 30}, true);
  EXPECT_FALSE(Keeps(unordered, RunDistancesFilter, {5, 7, 8, 30, 40}));
  EXPECT_TRUE(Keeps(ordered, RunDistancesFilter, {5, 7, 8, 30, 40}));
}

TEST(Distances, GapsInsideButSpreadOutsideIsRemoved) {
  DistancesSettings settings = Gaps({1, 10, 1, 10, 1, 10, 1, 10}, false);
  settings.span15_min = 5;
  settings.span15_max = 20;
  EXPECT_TRUE(Keeps(settings, RunDistancesFilter, {1, 6, 11, 16, 21}));
  EXPECT_FALSE(Keeps(settings, RunDistancesFilter, {1, 8, 15, 22, 29}));
}

// The sorted gaps must be those of the program's general sort, for every order of four gaps.
TEST(Distances, OrderedGapsMatchTheGeneralSortOverAllCombinations) {
  auto c = AllOf({1, 2, 4, 7, 11, 16, 22, 29, 37, 46, 50});
  // Each gap range admits exactly one value at one rank, so keeping a row pins its sorted gaps.
  for (int32_t b = 1; b <= c.rows.RowCount(); ++b) {
    double gaps[4];
    for (int i = 0; i < 4; ++i) {
      gaps[i] = c.selected[c.rows.Get(b, i + 2) - 1] - c.selected[c.rows.Get(b, i + 1) - 1];
    }
    core::SortAscending(gaps, 0, 3);
    std::array<int16_t, 8> limits{};
    for (int i = 0; i < 4; ++i) {
      limits[2 * i] = limits[2 * i + 1] = static_cast<int16_t>(gaps[i]);
    }
    Combination numbers{};
    for (int i = 0; i < 5; ++i) numbers[i] = c.selected[c.rows.Get(b, i + 1) - 1];
    ASSERT_TRUE(Keeps(Gaps(limits, true), RunDistancesFilter, numbers)) << "row " << b;
  }
}

}  // namespace
}  // namespace kombira::filters
