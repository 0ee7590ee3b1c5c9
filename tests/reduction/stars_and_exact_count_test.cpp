#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "core/bet_matrix.h"
#include "core/random.h"
#include "reduction/reduction.h"
#include "reduction_fixture.h"

namespace kombira::reduction {
namespace {

using Pairs = std::vector<std::pair<uint8_t, uint8_t>>;
using testing::FakeView;
using testing::MakeSystem;
using testing::System;

struct PairsCase {
  std::vector<uint8_t> stars;
  int mode;
  Pairs pairs;
};

class BuildStarPairsTest : public ::testing::TestWithParam<PairsCase> {};

TEST_P(BuildStarPairsTest, PairsInJoiningOrder) {
  EXPECT_EQ(BuildStarPairs(GetParam().stars, GetParam().mode), GetParam().pairs);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BuildStarPairsTest,
    ::testing::Values(PairsCase{{4, 9}, kStarsAllPairs, {{4, 9}}},
                      PairsCase{{4, 9}, kStarsOneLess, {{4, 9}}},
                      PairsCase{{4, 9}, kStarsRandom, {{4, 9}}},
                      PairsCase{{4, 9}, kStarsSequential, {{4, 9}}},
                      PairsCase{{1, 3, 5, 7, 12}, kStarsOneLess, {{1, 3}, {5, 7}, {12, 1}}},
                      PairsCase{{2, 3, 8, 11}, kStarsOneLess, {{2, 3}, {8, 11}}},
                      PairsCase{{2, 3, 8}, kStarsAllPairs, {{2, 3}, {2, 8}, {3, 8}}},
                      PairsCase{{2, 3, 8}, kStarsSequential, {{2, 3}, {2, 8}, {3, 8}}}));

TEST(BuildStarPairsTest, TwelveStarsGiveSixtySixPairs) {
  std::vector<uint8_t> stars;
  for (uint8_t s = 1; s <= 12; ++s) stars.push_back(s);
  EXPECT_EQ(BuildStarPairs(stars, kStarsAllPairs).size(), 66u);
  EXPECT_EQ(BuildStarPairs(stars, kStarsOneLess).size(), 6u);
}

// Number rows j = 1..count holding (j, j+1, j+2, j+3, j+4).
core::BetMatrix NumberRows(int32_t count) {
  core::BetMatrix rows(count, 7);
  for (int32_t j = 1; j <= count; ++j) {
    for (int cell = 1; cell <= 5; ++cell) rows.Set(j, cell, static_cast<uint8_t>(j + cell - 1));
  }
  return rows;
}

std::pair<uint8_t, uint8_t> StarsOf(const core::BetMatrix& rows, int32_t r) {
  return {rows.Get(r, 6), rows.Get(r, 7)};
}

TEST(CombineStarsTest, OneLessJoinsEveryPairToAllRowsPairByPair) {
  core::BetMatrix rows = NumberRows(4);
  core::RandomGenerator random;
  ASSERT_EQ(CombineStars(rows, 4, {1, 3, 5, 7, 12}, kStarsOneLess, random), 12);
  const Pairs pairs = {{1, 3}, {5, 7}, {12, 1}};
  for (int32_t r = 1; r <= 12; ++r) {
    EXPECT_EQ(rows.Get(r, 1), (r - 1) % 4 + 1) << r;
    EXPECT_EQ(StarsOf(rows, r), pairs[(r - 1) / 4]) << r;
  }
}

TEST(CombineStarsTest, SequentialCyclesThroughThePairs) {
  core::BetMatrix rows = NumberRows(7);
  core::RandomGenerator random;
  ASSERT_EQ(CombineStars(rows, 7, {2, 3, 8, 11}, kStarsSequential, random), 7);
  const Pairs pairs = {{2, 3}, {2, 8}, {2, 11}, {3, 8}, {3, 11}, {8, 11}, {2, 3}};
  for (int32_t r = 1; r <= 7; ++r) {
    EXPECT_EQ(rows.Get(r, 1), r);
    EXPECT_EQ(StarsOf(rows, r), pairs[r - 1]) << r;
  }
}

TEST(CombineStarsTest, TwoStarsGiveEveryRowTheirPairInEveryMode) {
  for (const int mode : {kStarsAllPairs, kStarsOneLess, kStarsRandom, kStarsSequential}) {
    core::BetMatrix rows = NumberRows(5);
    core::RandomGenerator random;
    ASSERT_EQ(CombineStars(rows, 5, {6, 10}, mode, random), 5) << mode;
    for (int32_t r = 1; r <= 5; ++r) {
      EXPECT_EQ(rows.Get(r, 5), r + 4);
      EXPECT_EQ(StarsOf(rows, r), std::make_pair(uint8_t{6}, uint8_t{10})) << mode;
    }
  }
}

TEST(CombineStarsTest, RandomDrawsOneSelectedPairPerRow) {
  core::BetMatrix rows = NumberRows(40);
  core::RandomGenerator random;
  ASSERT_EQ(CombineStars(rows, 40, {1, 2, 3, 4}, kStarsRandom, random), 40);
  for (int32_t r = 1; r <= 40; ++r) {
    EXPECT_LT(rows.Get(r, 6), rows.Get(r, 7));
    EXPECT_GE(rows.Get(r, 6), 1);
    EXPECT_LE(rows.Get(r, 7), 4);
  }
}

TEST(CombineStarsTest, NoRowsChangeNothing) {
  core::BetMatrix rows = NumberRows(3);
  core::RandomGenerator random;
  EXPECT_EQ(CombineStars(rows, 0, {1, 2, 3}, kStarsAllPairs, random), 0);
  EXPECT_EQ(rows.RowCount(), 3);
  EXPECT_EQ(StarsOf(rows, 1), std::make_pair(uint8_t{0}, uint8_t{0}));
}

// The first rows of a 9-number system as numbers, like a reduction leaves them.
core::BetMatrix ReducedRows(const System& system, int32_t count) {
  core::BetMatrix rows(count, 7);
  for (int32_t r = 1; r <= count; ++r) {
    for (int cell = 1; cell <= 5; ++cell) {
      rows.Set(r, cell, system.numbers[system.filtered.Get(r, cell) - 1]);
    }
  }
  return rows;
}

TEST(AdjustToExactCountTest, EqualCountChangesNothingAndLargerCountKeepsTheFirstRows) {
  const System system = MakeSystem(9);
  FakeView view;
  core::BetMatrix same = ReducedRows(system, 6);
  EXPECT_EQ(AdjustToExactCount(same, 6, 6, system.Input(), view), 6);
  EXPECT_EQ(same.RowCount(), 6);

  core::BetMatrix cut = ReducedRows(system, 6);
  EXPECT_EQ(AdjustToExactCount(cut, 6, 4, system.Input(), view), 4);
  ASSERT_EQ(cut.RowCount(), 4);
  const core::BetMatrix original = ReducedRows(system, 6);
  for (int32_t r = 1; r <= 4; ++r) {
    for (int cell = 1; cell <= 7; ++cell) EXPECT_EQ(cut.Get(r, cell), original.Get(r, cell));
  }
}

TEST(AdjustToExactCountTest, PadsUpToTheWholeFilteredSystemWithoutRepeats) {
  const System system = MakeSystem(9, 4);
  const int32_t filtered = system.filtered.RowCount();
  FakeView view;
  core::BetMatrix rows = ReducedRows(system, 3);
  ASSERT_EQ(AdjustToExactCount(rows, 3, filtered, system.Input(), view), filtered);
  std::set<std::array<uint8_t, 7>> seen;
  for (int32_t r = 1; r <= filtered; ++r) {
    std::array<uint8_t, 7> bet{};
    for (int cell = 1; cell <= 7; ++cell) bet[cell - 1] = rows.Get(r, cell);
    seen.insert(bet);
  }
  std::set<std::array<uint8_t, 7>> expected;
  for (int32_t b = 1; b <= filtered; ++b) {
    std::array<uint8_t, 7> bet{};
    for (int cell = 1; cell <= 5; ++cell)
      bet[cell - 1] = system.numbers[system.filtered.Get(b, cell) - 1];
    expected.insert(bet);
  }
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(view.progress_out_of_range);
}

}  // namespace
}  // namespace kombira::reduction
