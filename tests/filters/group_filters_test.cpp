#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "filter_fixture.h"

namespace kombira::filters {
namespace {

using testing::AllOf;
using testing::Combination;
using testing::Counts;
using testing::FromNumbers;
using testing::Keeps;
using testing::Numbers;
using testing::Range;

std::vector<uint8_t> FirstNumbers(int n) {
  std::vector<uint8_t> numbers(n);
  for (int i = 0; i < n; ++i) numbers[i] = static_cast<uint8_t>(i + 1);
  return numbers;
}

TEST(NumberGroups, AcceptsTheHitCountsOfTheGroup) {
  NumberGroupsSettings settings;
  settings.groups[0] = {Range(1, 6), Counts({1, 2})};
  EXPECT_TRUE(Keeps(settings, RunNumberGroupsFilter, {1, 10, 20, 30, 40}));
  EXPECT_TRUE(Keeps(settings, RunNumberGroupsFilter, {1, 2, 20, 30, 40}));
  EXPECT_FALSE(Keeps(settings, RunNumberGroupsFilter, {10, 20, 30, 40, 45}));  // 0 hits
  EXPECT_FALSE(Keeps(settings, RunNumberGroupsFilter, {1, 2, 3, 30, 40}));     // 3 hits
}

TEST(NumberGroups, EveryGroupInUseIsRequiredOneScanEach) {
  auto c = AllOf(FirstNumbers(18));  // 8568 rows: two yields per scan
  NumberGroupsSettings settings;
  settings.groups[0] = {Range(1, 9), Counts({2, 3})};
  settings.groups[149] = {Numbers({1, 2}), Counts({0})};
  settings.groups[7] = {NumberFlags{}, Counts({5})};  // no number: ignored
  FilterRun run = c.Run();
  const int32_t removed = RunNumberGroupsFilter(settings, run);

  int32_t expected_removed = 0;
  for (int32_t b = 1; b <= c.rows.RowCount(); ++b) {
    int in_first = 0;
    int in_last = 0;
    for (int i = 1; i <= 5; ++i) {
      const int n = c.rows.Get(b, i);
      in_first += n <= 9;
      in_last += n <= 2;
    }
    const bool kept = (in_first == 2 || in_first == 3) && in_last == 0;
    EXPECT_EQ(c.IsKept(b), kept) << "row " << b;
    expected_removed += !kept;
  }
  EXPECT_EQ(removed, expected_removed);
  EXPECT_EQ(c.yields, 4);
}

TEST(NumberGroups, NumbersWithoutAcceptedCountRemoveEverything) {
  auto c = AllOf(FirstNumbers(8));
  NumberGroupsSettings settings;
  settings.groups[3].numbers = Numbers({49});
  FilterRun run = c.Run();
  EXPECT_EQ(RunNumberGroupsFilter(settings, run), c.rows.RowCount());
}

RelatedGroup TwoSubgroups(CountFlags first, CountFlags second) {
  RelatedGroup group;
  group.subgroups[0] = Range(1, 10);
  group.subgroups[1] = Range(11, 20);
  group.conditions[0] = first;
  group.conditions[1] = second;
  return group;
}

TEST(RelatedGroups, EachConditionNeedsADifferentSubgroup) {
  RelatedGroupsSettings settings;
  settings.groups[0] = TwoSubgroups(Counts({2}), Counts({1}));
  const struct {
    Combination numbers;
    bool kept;
  } cases[] = {
      {{1, 2, 11, 30, 40}, true},   // A 2, B 1
      {{1, 11, 12, 30, 40}, true},  // B meets condition 1, A condition 2
      {{1, 2, 3, 11, 40}, false},   // A 3: B alone cannot meet both
      {{1, 2, 30, 40, 45}, false},  // A 2 but B 0
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Keeps(settings, RunRelatedGroupsFilter, test.numbers), test.kept)
        << test.numbers[1] << " " << test.numbers[2];
  }
}

TEST(RelatedGroups, OneConditionIsMetByAnySubgroup) {
  RelatedGroupsSettings settings;
  settings.groups[0] = TwoSubgroups(Counts({0}), CountFlags{});
  EXPECT_FALSE(Keeps(settings, RunRelatedGroupsFilter, {1, 11, 30, 40, 45}));
  EXPECT_TRUE(Keeps(settings, RunRelatedGroupsFilter, {1, 30, 31, 32, 33}));
  EXPECT_TRUE(Keeps(settings, RunRelatedGroupsFilter, {11, 30, 31, 32, 33}));
}

TEST(RelatedGroups, MoreConditionsThanSubgroupsOrNoneRemovesEverything) {
  RelatedGroupsSettings none;
  none.groups[5] = TwoSubgroups(CountFlags{}, CountFlags{});
  RelatedGroupsSettings too_many;
  too_many.groups[5] = TwoSubgroups(Counts({0, 1, 2, 3, 4, 5}), Counts({0, 1, 2, 3, 4, 5}));
  too_many.groups[5].conditions[3] = Counts({0, 1, 2, 3, 4, 5});
  for (const RelatedGroupsSettings* settings : {&none, &too_many}) {
    auto c = AllOf(FirstNumbers(9));
    FilterRun run = c.Run();
    EXPECT_EQ(RunRelatedGroupsFilter(*settings, run), c.rows.RowCount());
  }
}

TEST(RelatedGroups, GroupWithoutNumbersIsSkipped) {
  auto c = AllOf(FirstNumbers(16));
  RelatedGroupsSettings settings;
  settings.groups[0].conditions[0] = Counts({5});
  FilterRun run = c.Run();
  EXPECT_EQ(RunRelatedGroupsFilter(settings, run), 0);
  EXPECT_EQ(c.yields, 0);
}

// Literal reading of the rule: some choice of m different subgroups, condition j met by the j-th.
bool RelatedGroupKeeps(const RelatedGroup& group, const Combination& numbers) {
  std::vector<int> hits;
  for (const NumberFlags& subgroup : group.subgroups) {
    if (std::none_of(subgroup.begin(), subgroup.end(), [](uint8_t f) { return f == 1; })) break;
    int h = 0;
    for (int n : numbers) h += subgroup[n - 1] == 1;
    hits.push_back(h);
  }
  std::vector<const CountFlags*> conditions;
  for (const CountFlags& condition : group.conditions) {
    if (std::any_of(condition.begin(), condition.end(), [](uint8_t f) { return f == 1; })) {
      conditions.push_back(&condition);
    }
  }
  if (conditions.empty() || conditions.size() > hits.size()) return false;
  std::vector<int> order(hits.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  do {
    bool all = true;
    for (std::size_t j = 0; j < conditions.size(); ++j) {
      all = all && (*conditions[j])[hits[order[j]]] == 1;
    }
    if (all) return true;
  } while (std::next_permutation(order.begin(), order.end()));
  return false;
}

TEST(RelatedGroups, MatchesEveryAssignmentOfConditionsOnRandomGroups) {
  std::mt19937 random(20240611);
  const std::vector<uint8_t> selection = {2, 5, 9, 13, 17, 21, 26, 30, 34, 38, 41, 45, 50};
  for (int trial = 0; trial < 40; ++trial) {
    RelatedGroup group;
    const int k = 1 + static_cast<int>(random() % 4);
    for (int s = 0; s < k; ++s) {
      for (uint8_t n : selection) group.subgroups[s][n - 1] = random() % 3 == 0;
      group.subgroups[s][selection[random() % selection.size()] - 1] = 1;
    }
    // Conditions in use may sit in any slots; the empty ones are passed over.
    int slots[4] = {0, 1, 2, 3};
    std::shuffle(slots, slots + 4, random);
    const int m = 1 + static_cast<int>(random() % k);
    for (int j = 0; j < m; ++j) {
      CountFlags& condition = group.conditions[slots[j]];
      for (int h = 0; h <= 5; ++h) condition[h] = random() % 2;
      condition[random() % 6] = 1;
    }
    RelatedGroupsSettings settings;
    settings.groups[trial % 60] = group;

    auto c = AllOf(selection);
    FilterRun run = c.Run();
    const int32_t removed = RunRelatedGroupsFilter(settings, run);
    int32_t expected_removed = 0;
    for (int32_t b = 1; b <= c.rows.RowCount(); ++b) {
      Combination numbers{};
      for (int i = 0; i < 5; ++i) numbers[i] = c.selected[c.rows.Get(b, i + 1) - 1];
      const bool kept = RelatedGroupKeeps(group, numbers);
      ASSERT_EQ(c.IsKept(b), kept) << "trial " << trial << " row " << b;
      expected_removed += !kept;
    }
    EXPECT_EQ(removed, expected_removed);
  }
}

TEST(Positions, EachPositionInUseMustAcceptItsNumber) {
  PositionsSettings first;
  first.balls[0] = Numbers({1, 2, 3});
  PositionsSettings ends;
  ends.balls[0] = Numbers({1, 7});
  ends.balls[4] = Numbers({7, 11});
  const struct {
    const PositionsSettings* settings;
    Combination numbers;
    bool kept;
  } cases[] = {
      {&first, {3, 10, 20, 30, 40}, true},
      {&first, {4, 10, 20, 30, 40}, false},
      {&ends, {1, 2, 3, 4, 11}, true},
      {&ends, {1, 2, 3, 4, 12}, false},  // position 1 passes, position 5 does not
      {&ends, {7, 8, 9, 10, 11}, true},
      {&ends, {2, 8, 9, 10, 11}, false},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Keeps(*test.settings, RunPositionsFilter, test.numbers), test.kept)
        << test.numbers[0] << " " << test.numbers[4];
  }
}

TEST(Positions, ANumberAcceptedOnlyLastDoesNotHelpAsTheSmallest) {
  PositionsSettings settings;
  settings.balls[0] = Numbers({1});
  settings.balls[4] = Numbers({7});
  EXPECT_FALSE(Keeps(settings, RunPositionsFilter, {7, 8, 9, 10, 11}));
}

TEST(Positions, ReadsNumbersNotPositions) {
  // Position 1 of the selection holds the number 40.
  auto c = AllOf({40, 41, 42, 43, 44, 45});
  PositionsSettings settings;
  settings.balls[0] = Numbers({40});
  FilterRun run = c.Run();
  EXPECT_EQ(RunPositionsFilter(settings, run), 1);  // only 41 42 43 44 45 goes
}

RatingSet TenForOneToFive(std::initializer_list<Interval16> intervals) {
  RatingSet set;
  for (int n = 1; n <= 5; ++n) set.ratings[n - 1] = 10;
  int i = 0;
  for (const Interval16& interval : intervals) set.intervals[i++] = interval;
  return set;
}

TEST(Ratings, KeepsASumInsideAnIntervalOfEverySetInUse) {
  RatingsSettings settings;
  settings.groups[0] = TenForOneToFive({{20, 30}});
  EXPECT_TRUE(Keeps(settings, RunRatingsFilter, {1, 2, 3, 40, 41}));     // 30
  EXPECT_FALSE(Keeps(settings, RunRatingsFilter, {1, 2, 3, 4, 40}));     // 40
  EXPECT_FALSE(Keeps(settings, RunRatingsFilter, {1, 40, 41, 42, 43}));  // 10

  // A second set in use is also required; interval 2 of 0-0 takes no part.
  settings.groups[4].ratings[39] = 7;
  settings.groups[4].intervals[2] = {7, 7};
  EXPECT_TRUE(Keeps(settings, RunRatingsFilter, {1, 2, 3, 40, 41}));
  EXPECT_FALSE(Keeps(settings, RunRatingsFilter, {1, 2, 3, 41, 42}));
}

TEST(Ratings, SetWithRatingsButNoIntervalIsNotInUse) {
  auto c = AllOf(FirstNumbers(16));
  RatingsSettings settings;
  settings.groups[0] = TenForOneToFive({});
  FilterRun run = c.Run();
  EXPECT_EQ(RunRatingsFilter(settings, run), 0);
  EXPECT_EQ(c.yields, 0);
}

}  // namespace
}  // namespace kombira::filters
