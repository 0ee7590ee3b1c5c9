#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "filter_fixture.h"

namespace kombira::filters {
namespace {

using testing::AllOf;
using testing::Combination;
using testing::FromNumbers;
using testing::Keeps;

BetGroup GroupOf(std::initializer_list<LoadedBet> bets, BetHitRange range, int32_t at_least,
                 int32_t at_most) {
  BetGroup group;
  group.file_name = "grupo.txt";
  for (const LoadedBet& bet : bets) {
    group.bets[group.bet_count] = bet;
    group.hits[group.bet_count] = range;
    ++group.bet_count;
  }
  group.hits_minimum = at_least;
  group.hits_maximum = at_most;
  return group;
}

int Shared(const LoadedBet& bet, const Combination& numbers) {
  int h = 0;
  for (uint8_t value : bet) h += std::count(numbers.begin(), numbers.end(), value) > 0;
  return h;
}

// The rule read literally: compare with every bet in turn, stopping once above the maximum.
bool DirectKeeps(const BetGroup& group, const Combination& numbers) {
  int32_t hit = 0;
  for (int32_t k = 0; k < group.bet_count; ++k) {
    const int h = Shared(group.bets[k], numbers);
    if (group.hits[k].minimum <= h && h <= group.hits[k].maximum) ++hit;
    if (hit > group.hits_maximum) break;
  }
  return hit >= group.hits_minimum && hit <= group.hits_maximum;
}

TEST(BetGroups, HitRangeAndBoundsOfOneBet) {
  BetGroupsSettings settings;
  settings.groups[0] = GroupOf({{1, 2, 3, 4, 5}}, {3, 5}, 1, 1);
  const struct {
    Combination numbers;
    bool kept;
  } cases[] = {
      {{1, 2, 3, 40, 41}, true},  // 3 shared
      {{1, 2, 3, 4, 41}, true},      {{1, 2, 3, 4, 5}, true},
      {{1, 2, 30, 40, 41}, false},  // 2 shared
      {{10, 20, 30, 40, 41}, false},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Keeps(settings, RunBetGroupsFilter, test.numbers), test.kept) << test.numbers[2];
  }
}

TEST(BetGroups, LoadedDefaultsRemoveNothing) {
  auto c = AllOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  BetGroupsSettings settings;
  settings.groups[2] =
      GroupOf({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {3, 4, 11, 12, 1}}, {0, 5}, 0, 3);
  FilterRun run = c.Run();
  EXPECT_EQ(RunBetGroupsFilter(settings, run), 0);
}

TEST(BetGroups, AtMostZeroRemovesEveryCandidateSharingTwoWithAnyBet) {
  auto c = AllOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  BetGroupsSettings settings;
  settings.groups[0] = GroupOf({{1, 2, 3, 4, 5}, {8, 9, 10, 11, 12}}, {2, 5}, 0, 0);
  FilterRun run = c.Run();
  RunBetGroupsFilter(settings, run);
  // Survivors take at most one number of each bet and the rest from 6, 7, 13 and 14:
  // 5 x 5 x C(4, 3) with one of each, 5 + 5 with one of either and all four others.
  const std::vector<Combination> kept = c.Kept();
  EXPECT_EQ(kept.size(), 110u);
  for (const Combination& numbers : kept) {
    EXPECT_LT(Shared({1, 2, 3, 4, 5}, numbers), 2);
    EXPECT_LT(Shared({8, 9, 10, 11, 12}, numbers), 2);
  }
}

TEST(BetGroups, NamedGroupWithoutBetsHitsNothing) {
  auto keeps_all = [](int32_t at_least, int32_t at_most) {
    auto c = AllOf({1, 2, 3, 4, 5, 6, 7});
    BetGroupsSettings settings;
    settings.groups[1] = GroupOf({}, {0, 5}, at_least, at_most);
    FilterRun run = c.Run();
    return RunBetGroupsFilter(settings, run) == 0;
  };
  EXPECT_TRUE(keeps_all(0, 0));
  EXPECT_FALSE(keeps_all(1, 5));
}

TEST(BetGroups, UnnamedGroupsAreNotInUse) {
  auto c = AllOf({1, 2, 3, 4, 5, 6, 7});
  BetGroupsSettings settings;
  settings.groups[0] = GroupOf({{1, 2, 3, 4, 5}}, {0, 5}, 5, 5);
  settings.groups[0].file_name.clear();
  FilterRun run = c.Run();
  EXPECT_EQ(RunBetGroupsFilter(settings, run), 0);
}

uint8_t RandomValue(std::mt19937& random, const std::vector<uint8_t>& selection) {
  const unsigned pick = random() % 20;
  if (pick < 13) return selection[random() % selection.size()];
  if (pick < 17) return static_cast<uint8_t>(1 + random() % 50);
  const uint8_t outside[] = {0, 51, 99, 255};
  return outside[random() % 4];
}

TEST(BetGroups, SubsetCountingMatchesDirectComparison) {
  std::mt19937 random(7);
  const BetHitRange odd_ranges[] = {{0, 0}, {5, 5}, {4, 2}, {0, 5}, {1, 3}, {3, 5}, {2, 2}};
  for (int trial = 0; trial < 60; ++trial) {
    // A dozen numbers always including the top ones, so the largest subset ranks occur.
    std::vector<uint8_t> selection = {46, 47, 48, 49, 50};
    while (selection.size() < 12) {
      const auto n = static_cast<uint8_t>(1 + random() % 45);
      if (std::find(selection.begin(), selection.end(), n) == selection.end()) {
        selection.push_back(n);
      }
    }
    std::sort(selection.begin(), selection.end());

    BetGroupsSettings settings;
    for (BetGroup& group : settings.groups) {
      if (random() % 4 == 0) continue;  // left unnamed
      group.file_name = "g.txt";
      group.bet_count = static_cast<int32_t>(random() % 40);
      for (int32_t k = 0; k < group.bet_count; ++k) {
        LoadedBet& bet = group.bets[k];
        for (uint8_t& value : bet) value = RandomValue(random, selection);
        if (random() % 6 == 0) bet[random() % 5] = bet[random() % 5];  // a repeated value
        if (random() % 2 == 0) {
          group.hits[k] = odd_ranges[random() % std::size(odd_ranges)];
        } else {
          group.hits[k] = {static_cast<uint8_t>(random() % 6), static_cast<uint8_t>(random() % 6)};
        }
      }
      group.hits_minimum = static_cast<int32_t>(random() % 8) - 1;
      group.hits_maximum = group.hits_minimum + static_cast<int32_t>(random() % 12) - 2;
    }

    auto c = AllOf(selection);
    for (std::size_t b = 0; b < c.marks.size(); b += 7) c.marks[b] = 1;  // removed earlier
    std::vector<uint8_t> expected = c.marks;
    FilterRun run = c.Run();
    const int32_t removed = RunBetGroupsFilter(settings, run);

    int32_t expected_removed = 0;
    for (const BetGroup& group : settings.groups) {
      if (group.file_name.empty()) continue;
      for (int32_t b = 1; b <= c.rows.RowCount(); ++b) {
        if (expected[b - 1] == 1) continue;
        Combination numbers{};
        for (int i = 0; i < 5; ++i) numbers[i] = c.selected[c.rows.Get(b, i + 1) - 1];
        if (!DirectKeeps(group, numbers)) {
          expected[b - 1] = 1;
          ++expected_removed;
        }
      }
    }
    ASSERT_EQ(c.marks, expected) << "trial " << trial;
    EXPECT_EQ(removed, expected_removed);
  }
}

}  // namespace
}  // namespace kombira::filters
