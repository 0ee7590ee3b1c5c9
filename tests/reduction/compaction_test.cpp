#include "reduction/compaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <set>
#include <vector>

#include "core/binomial.h"
#include "core/combinations.h"
#include "reduction/annealing_chain.h"
#include "reduction/cover_engine.h"
#include "reduction/reduction.h"
#include "reduction_fixture.h"

namespace kombira::reduction {
namespace {

using testing::FakeView;
using testing::MakeSystem;
using testing::Options;
using testing::System;
using testing::UncoveredBets;

// A reduction window whose user lets the compaction run (the stop pressed during the cycles does
// not carry over) and may press stop after some progress reports.
class CompactingView : public FakeView {
 public:
  explicit CompactingView(int stop_after_cycles = 0, int stop_after_reports = 0)
      : FakeView(stop_after_cycles), m_stop_after_reports(stop_after_reports) {}
  void CompactionStarted(int32_t seconds) override {
    started_seconds = seconds;
    stop = false;
  }
  void CompactionProgress(int32_t best_count, double seconds_left) override {
    reports.emplace_back(best_count, seconds_left);
    if (m_stop_after_reports > 0 && static_cast<int>(reports.size()) >= m_stop_after_reports) {
      stop = true;
    }
  }

  int32_t started_seconds = -1;
  std::vector<std::pair<int32_t, double>> reports;

 private:
  int m_stop_after_reports;
};

int NeededShared(int type) { return 5 - type; }

// Every kept bet is one of the filtered bets (as numbers).
bool KeptBetsAreFiltered(const System& system, const ReductionResult& result) {
  std::set<std::array<uint8_t, 5>> filtered;
  for (int32_t b = 1; b <= system.filtered.RowCount(); ++b) {
    std::array<uint8_t, 5> bet{};
    for (int cell = 0; cell < 5; ++cell) {
      bet[cell] = system.numbers[system.filtered.Get(b, cell + 1) - 1];
    }
    filtered.insert(bet);
  }
  for (int32_t r = 1; r <= result.reduced_count; ++r) {
    std::array<uint8_t, 5> bet{};
    for (int cell = 0; cell < 5; ++cell) bet[cell] = result.reduced.Row(r)[cell];
    if (filtered.count(bet) == 0) return false;
  }
  return true;
}

// Sizes reached within a time budget are checked in the optimised build; the sanitizer build runs
// the same searches many times slower, so there only the coverage and the rules are checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kTimedSizesChecked = false;
#else
constexpr bool kTimedSizesChecked = true;
#endif

struct CompactCase {
  int type;
  int n;
  int drop_every;  // 0: the full system; above the row count: every bet, but not "intact"
  int seconds;
  int32_t at_most;  // largest acceptable compacted count
};

class CompactionShrinks : public ::testing::TestWithParam<CompactCase> {};

// The compacted system keeps the guarantee over every filtered bet, uses filtered bets only and
// is smaller than what the cycles kept.
TEST_P(CompactionShrinks, KeepsGuaranteeWithFewerBets) {
  const CompactCase c = GetParam();
  const System system = MakeSystem(c.n, c.drop_every);
  ReductionOptions plain = Options(c.type, kMethodOptimus);
  FakeView plain_view;
  const ReductionResult before = RunReduction(system.Input(), plain, plain_view);

  ReductionOptions options = Options(c.type, kMethodOptimus);
  options.compact_seconds = c.seconds;
  CompactingView view;
  const ReductionResult result = RunReduction(system.Input(), options, view);

  EXPECT_EQ(result.compacted_from, before.reduced_count);
  if (kTimedSizesChecked) {
    EXPECT_LT(result.reduced_count, before.reduced_count);
    EXPECT_LE(result.reduced_count, c.at_most);
  }
  EXPECT_EQ(UncoveredBets(system, result.reduced, result.reduced_count, NeededShared(c.type)), 0);
  EXPECT_TRUE(KeptBetsAreFiltered(system, result));
  EXPECT_EQ(view.started_seconds, c.seconds);
  ASSERT_FALSE(view.reports.empty());
  EXPECT_EQ(view.reports.back().first, result.reduced_count);
  EXPECT_DOUBLE_EQ(view.reports.back().second, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Types, CompactionShrinks,
    ::testing::Values(CompactCase{kTypeFourOfFive, 10, 0, 2, 15},
                      CompactCase{kTypeFourOfFive, 11, 6, 1, 1000},
                      CompactCase{kTypeThreeOfFive, 15, 7, 2, 1000},
                      // Every combination of 18 numbers, but reached through filters: no group
                      // constructions, the chains alone shrink Optimus's 34 bets.
                      CompactCase{kTypeThreeOfFive, 18, 1 << 30, 2, 32},
                      // The group constructions: four groups of five, two halves of ten.
                      CompactCase{kTypeTwoOfFive, 20, 0, 1, 4},
                      CompactCase{kTypeThreeOfFive, 20, 0, 2, 34},
                      // Two parts of ten and the 4-sets across them: below Optimus's 475.
                      CompactCase{kTypeFourOfFive, 20, 0, 2, 470}));

// Without the option nothing changes; with a result that covers only part of the filtered bets
// there is no guarantee to keep, so the compaction does not run.
TEST(Compaction, RunsOnlyWhenOnAndTheResultCoversEverything) {
  const System system = MakeSystem(11);
  FakeView plain_view;
  ReductionOptions plain = Options(kTypeFourOfFive, kMethodFast);
  const ReductionResult reference = RunReduction(system.Input(), plain, plain_view);
  EXPECT_EQ(reference.compacted_from, 0);

  ReductionOptions half = Options(kTypeFourOfFive, kMethodFast);
  half.target_percent_text = "50";
  FakeView half_plain_view;
  const ReductionResult half_reference = RunReduction(system.Input(), half, half_plain_view);
  half.compact_seconds = 5;
  CompactingView view;
  const ReductionResult result = RunReduction(system.Input(), half, view);
  EXPECT_EQ(result.compacted_from, 0);
  EXPECT_EQ(result.reduced_count, half_reference.reduced_count);
  EXPECT_EQ(view.started_seconds, -1);
  EXPECT_TRUE(view.reports.empty());
}

// A stop keeps a system that still covers everything, at most as large as the cycles' one.
TEST(Compaction, StopKeepsAVerifiedSystem) {
  const System system = MakeSystem(14);
  ReductionOptions options = Options(kTypeFourOfFive, kMethodOptimus);
  options.compact_seconds = 600;
  CompactingView view(0, 3);
  const ReductionResult result = RunReduction(system.Input(), options, view);
  ASSERT_GT(result.compacted_from, 0);
  EXPECT_LE(result.reduced_count, result.compacted_from);
  EXPECT_EQ(UncoveredBets(system, result.reduced, result.reduced_count, 4), 0);
  EXPECT_LE(view.reports.size(), 4u);  // the last one shows what was kept
  EXPECT_GT(view.reports.back().second, 500.0);
}

// The exact count and the stars apply to the compacted system as to any other result.
TEST(Compaction, ExactCountPadsTheCompactedSystem) {
  const System system = MakeSystem(10);
  ReductionOptions options = Options(kTypeFourOfFive, kMethodOptimus);
  options.target_mode = TargetMode::BetCount;
  options.requested_bets_text = "25";
  options.exact_count = true;
  options.compact_seconds = 1;
  CompactingView view;
  const ReductionResult result = RunReduction(system.Input(), options, view);
  ASSERT_GT(result.compacted_from, 0);
  EXPECT_TRUE(result.adjusted);
  EXPECT_EQ(result.reduced_count, 25);
  EXPECT_EQ(UncoveredBets(system, result.reduced, result.reduced_count, 4), 0);
}

// With a seed the search counts its work instead of racing the clock on several threads: the
// same seed gives the same system, whatever the load, and it still covers everything.
TEST(Compaction, SeedRepeatsTheSameSystem) {
  struct SeedCase {
    int radius;
    int n;
    int drop_every;
  };
  for (const SeedCase c : {SeedCase{4, 16, 5}, SeedCase{2, 12, 0}, SeedCase{4, 14, 0}}) {
    const System system = MakeSystem(c.n, c.drop_every);
    CoverEngine checker(system.filtered, c.n, c.radius, system.intact);
    auto check = [&checker](const std::vector<int32_t>& rows) {
      return checker.CoversEveryBet(rows);
    };
    std::vector<int32_t> start(static_cast<std::size_t>(system.filtered.RowCount()));
    for (std::size_t r = 0; r < start.size(); ++r) start[r] = static_cast<int32_t>(r) + 1;
    const CompactionInput input{&system.filtered, c.n, c.radius, system.intact};
    auto run = [&](uint64_t seed) {
      return CompactSystem(
          input, start, 0.05, 2, check, [](const CompactionStatus&) { return true; }, seed);
    };
    const CompactionOutcome first = run(9);
    EXPECT_LT(first.rows.size(), start.size()) << c.n;
    EXPECT_TRUE(check(first.rows)) << c.n;
    EXPECT_EQ(run(9).rows, first.rows) << c.n;
  }
}

int SharedPoints(const std::array<uint8_t, 5>& block, const uint8_t* bet) {
  uint64_t a = 0;
  uint64_t b = 0;
  for (int i = 0; i < 5; ++i) {
    a |= uint64_t{1} << block[i];
    b |= uint64_t{1} << bet[i];
  }
  return std::popcount(a & b);
}

struct ConstructionCase {
  int n;
  int radius;
  std::size_t at_most;
};

class GroupConstructionCovers : public ::testing::TestWithParam<ConstructionCase> {};

// Checked bet by bet against every 5-combination of the n numbers.
TEST_P(GroupConstructionCovers, EveryCombinationOfTheNumbers) {
  const ConstructionCase c = GetParam();
  const std::vector<std::array<uint8_t, 5>> blocks = GroupConstruction(c.n, c.radius, 1.0);
  ASSERT_FALSE(blocks.empty());
  if (kTimedSizesChecked) {
    EXPECT_LE(blocks.size(), c.at_most);
  }
  core::BetMatrix all;
  const int32_t count = core::GenerateCombinations(5, c.n, all);
  const int need = 5 - c.radius / 2;
  for (const auto& block : blocks) {
    for (int i = 0; i < 5; ++i) {
      ASSERT_GE(block[i], 1);
      ASSERT_LE(block[i], c.n);
      if (i > 0) {
        ASSERT_LT(block[i - 1], block[i]);
      }
    }
  }
  for (int32_t r = 1; r <= count; ++r) {
    bool covered = false;
    for (const auto& block : blocks) covered = covered || SharedPoints(block, all.Row(r)) >= need;
    ASSERT_TRUE(covered) << "combination " << r;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GroupConstructionCovers,
                         ::testing::Values(ConstructionCase{20, 6, 4}, ConstructionCase{25, 6, 9},
                                           ConstructionCase{30, 6, 14}, ConstructionCase{9, 6, 5},
                                           ConstructionCase{15, 4, 14}, ConstructionCase{20, 4, 34},
                                           ConstructionCase{30, 4, 110},
                                           // Two groups of 17 numbers: twice the 68 circles of the
                                           // inversive plane of order 4, whatever the time.
                                           ConstructionCase{34, 4, 136},
                                           // Two groups of 20 from the kept cover of their triples.
                                           ConstructionCase{40, 4, 278},
                                           // Two parts and the 4-sets across them.
                                           ConstructionCase{12, 2, 60},
                                           ConstructionCase{21, 2, 620},
                                           ConstructionCase{26, 2, 1480}));

// The covers kept in the program for the groups of 40 and 50 numbers.
TEST(GroupConstruction, StoredCoversHoldEveryTriple) {
  for (const int v : {20, 25}) {
    const std::vector<uint64_t> cover = detail::StoredTripleCover(v);
    ASSERT_FALSE(cover.empty()) << v;
    EXPECT_LE(cover.size(), v == 20 ? 139u : 282u);
    for (const uint64_t block : cover) {
      ASSERT_EQ(std::popcount(block), 5);
      ASSERT_EQ(block >> v, 0u);
    }
    for (int a = 0; a < v; ++a) {
      for (int b = a + 1; b < v; ++b) {
        for (int c = b + 1; c < v; ++c) {
          const uint64_t triple = (uint64_t{1} << a) | (uint64_t{1} << b) | (uint64_t{1} << c);
          ASSERT_TRUE(std::any_of(cover.begin(), cover.end(),
                                  [triple](uint64_t block) { return (block & triple) == triple; }))
              << v << ": " << a << " " << b << " " << c;
        }
      }
    }
  }
}

TEST(GroupConstruction, NoneForTheFourOfFiveGuaranteeOnFewNumbers) {
  EXPECT_TRUE(GroupConstruction(11, 2, 1.0).empty());
}

}  // namespace
}  // namespace kombira::reduction
