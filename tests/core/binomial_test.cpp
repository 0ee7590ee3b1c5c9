#include "core/binomial.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/combinations.h"

namespace kombira::core {
namespace {

struct RankCase {
  int c[5];
  int32_t rank;
};

TEST(CombinationRank, KnownCombinationsHaveTheirLexicographicIndex) {
  const RankCase cases[] = {
      {{1, 2, 3, 4, 5}, 1},
      {{1, 2, 3, 4, 6}, 2},
      {{1, 2, 3, 4, 50}, 46},
      {{1, 2, 3, 5, 6}, 47},
      {{10, 20, 30, 40, 50}, 1432162},
      {{46, 47, 48, 49, 50}, 2118760},
      {{6, 19, 30, 33, 39}, 1000000},
  };
  for (const auto& t : cases) {
    EXPECT_EQ(CombinationRank(t.c[0], t.c[1], t.c[2], t.c[3], t.c[4]), t.rank) << t.rank;
    uint8_t c[5];
    for (int i = 0; i < 5; ++i) c[i] = static_cast<uint8_t>(t.c[i]);
    EXPECT_EQ(RankOf(5, 50, c), t.rank);
    uint8_t out[5] = {};
    UnrankInto(t.rank, 5, 50, out);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(out[i], t.c[i]) << "rank " << t.rank;
  }
}

TEST(CombinationRank, EveryRankUnranksToItselfAndAgreesWithGeneralRank) {
  // Walk the whole universe: generation order is rank order, and rank/unrank are inverse.
  BetMatrix all;
  ASSERT_EQ(GenerateCombinations(5, 50, all), 2118760);
  for (int32_t r = 1; r <= all.RowCount(); r += 997) {
    const uint8_t* row = all.Row(r);
    ASSERT_EQ(CombinationRank(row), r);
    ASSERT_EQ(RankOf(5, 50, row), r);
    uint8_t out[5];
    UnrankInto(r, 5, 50, out);
    ASSERT_TRUE(std::equal(out, out + 5, row)) << r;
  }
  EXPECT_EQ(CombinationRank(all.Row(all.RowCount())), 2118760);
}

TEST(RankOf, SmallUniversesRoundTrip) {
  for (int n = 2; n <= 12; ++n) {
    for (int k = 1; k <= 5 && k <= n; ++k) {
      const auto total = static_cast<int32_t>(BinomialCount(n, k));
      for (int32_t r = 1; r <= total; ++r) {
        uint8_t out[5];
        UnrankInto(r, k, n, out);
        ASSERT_EQ(RankOf(k, n, out), r) << "n=" << n << " k=" << k;
      }
    }
  }
}

TEST(Binomial, CountsAndEdges) {
  EXPECT_EQ(BinomialCount(4, 5), 0.0);
  EXPECT_EQ(BinomialCount(50, 5), 2118760.0);
  EXPECT_EQ(BinomialCount(12, 2), 66.0);
  EXPECT_EQ(BinomialReal(7, 0), 1.0);
  EXPECT_EQ(BinomialReal(3, 4), 0.0);
  EXPECT_EQ(kBinomial.value[4][5], 0);
  EXPECT_EQ(kBinomial.value[0][1], 0);
  EXPECT_EQ(kBinomial.value[50][5], 2118760);
}

TEST(GenerateCombinations, FiveNumbersGiveOneRow) {
  BetMatrix m;
  ASSERT_EQ(GenerateCombinations(5, 5, m), 1);
  const std::vector<uint8_t> row(m.Row(1), m.Row(1) + 5);
  EXPECT_EQ(row, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}

TEST(GenerateCombinations, PairsOfFourPadWith99) {
  BetMatrix m;
  ASSERT_EQ(GenerateCombinations(2, 4, m), 6);
  const int expected[6][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
  for (int r = 1; r <= 6; ++r) {
    EXPECT_EQ(m.Get(r, 1), expected[r - 1][0]);
    EXPECT_EQ(m.Get(r, 2), expected[r - 1][1]);
    for (int cell = 3; cell <= 5; ++cell) EXPECT_EQ(m.Get(r, cell), 99);
  }
}

TEST(GenerateCombinations, YieldsEveryThousandRows) {
  BetMatrix m;
  struct CountYields : Progress {
    int yields = 0;
    void Yield() override { ++yields; }
  } counter;
  GenerateCombinations(5, 15, m, counter);  // 3003 rows
  EXPECT_EQ(counter.yields, 3);
}

// Every m-subset of 1..50 (m = 1..3 here, 5 at its ends) gets its own rank 0..C(50, m) - 1, and
// the bit form of the same set agrees with the value form.
TEST(ColexRank, IsABijectionOntoZeroToCountMinusOne) {
  for (int m = 1; m <= 3; ++m) {
    const int32_t count = kBinomial.value[50][m];
    std::vector<bool> seen(static_cast<size_t>(count), false);
    BetMatrix sets;
    ASSERT_EQ(GenerateCombinations(m, 50, sets), count);
    for (int32_t r = 1; r <= count; ++r) {
      uint8_t values[5] = {};
      uint64_t points = 0;
      for (int p = 0; p < m; ++p) {
        values[p] = sets.Get(r, p + 1);
        points |= uint64_t{1} << (values[p] - 1);
      }
      const int32_t rank = ColexRank(values, m);
      ASSERT_GE(rank, 0);
      ASSERT_LT(rank, count);
      EXPECT_FALSE(seen[static_cast<size_t>(rank)]) << "m " << m << " row " << r;
      seen[static_cast<size_t>(rank)] = true;
      EXPECT_EQ(ColexRank(points), rank);
    }
  }
  const uint8_t first[5] = {1, 2, 3, 4, 5};
  const uint8_t last[5] = {46, 47, 48, 49, 50};
  EXPECT_EQ(ColexRank(first, 5), 0);
  EXPECT_EQ(ColexRank(last, 5), 2118759);
}

}  // namespace
}  // namespace kombira::core
