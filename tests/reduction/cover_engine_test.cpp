#include "reduction/cover_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/binomial.h"
#include "core/random.h"
#include "core/universe.h"
#include "reduction/pass_rules.h"
#include "reduction_fixture.h"

namespace kombira::reduction {
namespace {

using testing::FakeView;
using testing::MakeSystem;
using testing::System;

// The Optimus pass written the slow, literal way: position vectors flipped in place, the ball
// walked in its classic order, earlier picks searched one by one. The engine must pick exactly
// the same bets.
class LiteralOptimus {
 public:
  LiteralOptimus(const core::BetMatrix& filtered, int n, int radius)
      : m_n(n), m_radius(radius), m_count(filtered.RowCount()) {
    m_vectors.assign(m_count + 1, std::vector<uint8_t>(n + 1, 0));
    for (int32_t c = 1; c <= m_count; ++c) {
      for (int cell = 1; cell <= 5; ++cell) m_vectors[c][filtered.Get(c, cell)] = 1;
    }
    m_member.assign(core::kTotalCombinations + 1, 0);
    m_counts.assign(core::kTotalCombinations + 1, 0);
    for (int32_t c = 1; c <= m_count; ++c) m_member[RankOf(m_vectors[c])] = 1;
    for (int32_t c = 1; c <= m_count; ++c) {
      WalkBall(m_vectors[c], [&](const std::vector<uint8_t>& x) { ++m_counts[RankOf(x)]; });
    }
  }

  const std::vector<int32_t>& Counts() const { return m_counts; }

  // The picks of a pass, and whether it was abandoned at `best_count` picks.
  std::pair<std::vector<int32_t>, bool> Pass(const std::vector<int32_t>& order, int32_t threshold,
                                             int32_t max_cover, int32_t best_count) {
    std::vector<int32_t> counts = m_counts;
    std::vector<int32_t> chosen_list;
    int32_t resume = 1;
    int32_t target = max_cover;
    int32_t covered = 0;
    for (;;) {
      int32_t best = 0;
      int32_t choice = 0;
      bool again = true;
      while (again) {
        again = false;
        bool exit = false;
        for (int32_t i = resume; i <= m_count && !exit; ++i) {
          const int32_t k = counts[RankOf(m_vectors[order[i]])];
          if (best >= threshold || k > best) {
            best = k;
            choice = order[i];
            if (best == target) {
              resume = i + 1;
              exit = true;
            }
          }
        }
        if (!exit && resume != 1) {
          resume = 1;
          --target;
          --best;
          again = true;
        }
      }
      target = best;
      covered += best;
      if (static_cast<int32_t>(chosen_list.size()) + 1 >= best_count) return {chosen_list, true};
      chosen_list.push_back(choice);
      if (covered * 100 / m_count >= 100) return {chosen_list, false};
      auto withdraw = [&](const std::vector<uint8_t>& v) {
        WalkBall(v, [&](const std::vector<uint8_t>& x) { --counts[RankOf(x)]; });
      };
      std::vector<uint8_t> pick = m_vectors[choice];
      if (!CoveredByEarlier(pick, chosen_list)) withdraw(pick);
      WalkBall(pick, [&](const std::vector<uint8_t>& x) {
        if (x == m_vectors[choice]) return;
        if (m_member[RankOf(x)] && !CoveredByEarlier(x, chosen_list)) withdraw(x);
      });
    }
  }

 private:
  int32_t RankOf(const std::vector<uint8_t>& v) const {
    uint8_t c[5];
    int w = 0;
    for (int p = 1; p <= m_n; ++p) {
      if (v[p]) c[w++] = static_cast<uint8_t>(p);
    }
    return core::CombinationRank(c);
  }

  template <class F>
  void WalkBall(std::vector<uint8_t> v, F&& f) const {
    f(v);
    for (int k = 1; k < m_n; ++k) {
      for (int l = k + 1; l <= m_n; ++l) {
        if (v[k] == v[l]) continue;
        std::swap(v[k], v[l]);
        f(v);
        std::swap(v[k], v[l]);
      }
    }
    if (m_radius < 4) return;
    for (int k = 1; k <= m_n; ++k) {
      for (int l = k + 1; l <= m_n; ++l) {
        for (int m = l + 1; m <= m_n; ++m) {
          for (int p = m + 1; p <= m_n; ++p) {
            if (v[k] + v[l] + v[m] + v[p] != 2) continue;
            for (int i : {k, l, m, p}) v[i] ^= 1;
            f(v);
            for (int i : {k, l, m, p}) v[i] ^= 1;
          }
        }
      }
    }
  }

  bool CoveredByEarlier(const std::vector<uint8_t>& v, const std::vector<int32_t>& chosen) const {
    for (std::size_t e = 0; e + 1 < chosen.size(); ++e) {
      int distance = 0;
      const std::vector<uint8_t>& w = m_vectors[chosen[e]];
      for (int p = 1; p <= m_n && distance <= m_radius; ++p) distance += v[p] != w[p] ? 1 : 0;
      if (distance <= m_radius) return true;
    }
    return false;
  }

  int m_n;
  int m_radius;
  int32_t m_count;
  std::vector<std::vector<uint8_t>> m_vectors;
  std::vector<uint8_t> m_member;
  std::vector<int32_t> m_counts;
};

PassRules FullCoverage() {
  PassRules rules;
  rules.target_mode = TargetMode::Percentage;
  rules.target_percent = 100;
  return rules;
}

std::vector<int32_t> ShuffledOrder(int32_t count, uint64_t seed) {
  std::vector<int32_t> order(count + 1);
  for (int32_t i = 0; i <= count; ++i) order[i] = i;
  core::RandomGenerator random;
  random.Restart(seed);
  for (int32_t i = 1; i <= count; ++i) std::swap(order[i], order[random.NextIndex(count)]);
  return order;
}

struct EngineCase {
  int n;
  int radius;
  int drop_every;  // 0: the full system
};

class CoverEngineMatchesLiteralRule : public ::testing::TestWithParam<EngineCase> {};

TEST_P(CoverEngineMatchesLiteralRule, SameCountsAndSamePicksForEveryThreshold) {
  const EngineCase& c = GetParam();
  const System system = MakeSystem(c.n, c.drop_every);
  LiteralOptimus literal(system.filtered, c.n, c.radius);
  CoverEngine engine(system.filtered, c.n, c.radius, system.intact);
  FakeView view;
  ASSERT_TRUE(engine.InitOptimusCounts(view));
  ASSERT_EQ(engine.CoverCounts(), literal.Counts());
  const int32_t max_cover = engine.Snapshot();
  EXPECT_EQ(max_cover, *std::max_element(literal.Counts().begin(), literal.Counts().end()));

  const int32_t count = system.filtered.RowCount();
  for (const uint64_t seed : {0, 7}) {
    std::vector<int32_t> order = ShuffledOrder(count, seed);
    if (seed == 0) std::sort(order.begin(), order.end());
    for (const int32_t threshold : {max_cover, max_cover - 1, max_cover / 2, 1}) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << " threshold " << threshold);
      engine.Restore();
      engine.Order() = order;
      const PassResult pass =
          engine.RunOptimusPass(FullCoverage(), count + 1, threshold, max_cover, view);
      const auto [picks, abandoned] = literal.Pass(order, threshold, max_cover, count + 1);
      EXPECT_EQ(pass.ending == PassEnding::Abandoned, abandoned);
      EXPECT_EQ(pass.chosen, picks);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Systems, CoverEngineMatchesLiteralRule,
                         ::testing::Values(EngineCase{9, 2, 0}, EngineCase{11, 2, 4},
                                           EngineCase{10, 4, 0}, EngineCase{11, 4, 3}));

TEST(CoverEngineTest, IntactShortcutGivesTheCountsOfTheFullWalk) {
  for (const int radius : {2, 4}) {
    const System system = MakeSystem(13);
    CoverEngine shortcut(system.filtered, 13, radius, true);
    CoverEngine walked(system.filtered, 13, radius, false);
    FakeView view;
    ASSERT_TRUE(shortcut.InitOptimusCounts(view));
    ASSERT_TRUE(walked.InitOptimusCounts(view));
    EXPECT_EQ(shortcut.CoverCounts(), walked.CoverCounts()) << "radius " << radius;
    EXPECT_EQ(shortcut.Snapshot(), radius == 2 ? 1 + 5 * 8 : 1 + 5 * 8 + 10 * 28);
  }
}

TEST(CoverEngineTest, FastPicksTheFirstUncoveredInOrder) {
  // Over 7 numbers every bet shares 3 numbers with every other, so "3 (n-2)" needs one bet:
  // the first in order, whatever it is.
  const System system = MakeSystem(7);
  CoverEngine engine(system.filtered, 7, 4, true);
  engine.InitFastCounts();
  engine.Snapshot();
  engine.Order() = ShuffledOrder(21, 3);
  FakeView view;
  const PassResult pass = engine.RunFastPass(FullCoverage(), 22, view);
  EXPECT_EQ(pass.ending, PassEnding::Finished);
  EXPECT_EQ(pass.chosen, std::vector<int32_t>{engine.Order()[1]});
}

TEST(CoverEngineTest, PassesThatReachTheBestCountAreAbandoned) {
  const System system = MakeSystem(12);
  const int32_t count = system.filtered.RowCount();
  FakeView view;
  {
    CoverEngine engine(system.filtered, 12, 2, true);
    engine.InitFastCounts();
    // Fast and Optimus give up when they reach the best count, pairwise when it passes it.
    EXPECT_EQ(engine.RunFastPass(FullCoverage(), 3, view).ending, PassEnding::Abandoned);
    ASSERT_TRUE(engine.InitOptimusCounts(view));
    const int32_t max_cover = engine.Snapshot();
    EXPECT_EQ(engine.RunOptimusPass(FullCoverage(), 3, max_cover, max_cover, view).ending,
              PassEnding::Abandoned);
  }
  CoverEngine pairwise(system.filtered, 12, 6, true);
  const PassResult full = pairwise.RunPairwisePass(FullCoverage(), count + 1, view);
  ASSERT_EQ(full.ending, PassEnding::Finished);
  EXPECT_EQ(pairwise.RunPairwisePass(FullCoverage(), full.ChosenCount(), view).ending,
            PassEnding::Finished);
  EXPECT_EQ(pairwise.RunPairwisePass(FullCoverage(), full.ChosenCount() - 1, view).ending,
            PassEnding::Abandoned);
}

TEST(CoverEngineTest, StopEndsThePassAfterThePick) {
  const System system = MakeSystem(12);
  CoverEngine engine(system.filtered, 12, 2, true);
  engine.InitFastCounts();
  FakeView view(0, 2);
  const PassResult pass = engine.RunFastPass(FullCoverage(), 793, view);
  EXPECT_EQ(pass.ending, PassEnding::Stopped);
  EXPECT_EQ(pass.ChosenCount(), 2);
}

TEST(CoverEngineTest, ReorderPutsTheGivenRowsFirstThenTheRestInFilteredOrder) {
  const System system = MakeSystem(7);
  CoverEngine engine(system.filtered, 7, 2, true);
  engine.ReorderCandidates({9, 2, 15});
  std::vector<int32_t> rows;
  for (int32_t c = 1; c <= 21; ++c) rows.push_back(engine.RowOf(c));
  std::vector<int32_t> expected = {9, 2, 15};
  for (int32_t r = 1; r <= 21; ++r) {
    if (r != 9 && r != 2 && r != 15) expected.push_back(r);
  }
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(engine.PositionsOf(1), system.filtered.Row(9));
}

}  // namespace
}  // namespace kombira::reduction
