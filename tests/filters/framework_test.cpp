#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filter_fixture.h"
#include "filters/apply_filters.h"
#include "filters/filter_set.h"
#include "filters/filter_texts.h"

namespace kombira::filters {
namespace {

using testing::AllOf;
using testing::Counts;
using testing::Figures;
using testing::FromNumbers;
using testing::Numbers;

// A set with something changed in every filter and every page moved.
std::unique_ptr<FilterSet> Dirtied() {
  auto filters = std::make_unique<FilterSet>();
  filters->active.fill(1);
  filters->low_high.low = Counts({2});
  filters->tens.tens_figures = Figures({3});
  filters->distances.span15_max = 30;
  filters->distances.sorted_gaps = 1;
  filters->groups.groups[149] = {Numbers({1}), Counts({1})};
  filters->groups.page = 50;
  filters->odd_even.even_counts = Counts({0});
  filters->consecutive.run_lengths = Counts({1});
  filters->sums.intervals[5] = {100, 200};
  filters->endings.endings_sum = {3, 9};
  filters->endings.ending_in[9] = Counts({5});
  filters->related_groups.groups[59].subgroups[3] = Numbers({50});
  filters->related_groups.page = 60;
  filters->positions.balls[4] = Numbers({50});
  BetGroup& bets = filters->bet_groups.groups[4];
  bets.file_name = "semana.txt";
  bets.bet_count = 2;
  bets.hits_minimum = 1;
  bets.hits_maximum = 2;
  bets.bets[1] = {1, 2, 3, 4, 5};
  bets.hits[1] = {2, 3};
  filters->bet_groups.page = 5;
  filters->ratings.groups[9].ratings[0] = 100;
  filters->ratings.groups[9].intervals[3] = {1, 2};
  filters->ratings.page = 10;
  return filters;
}

TEST(FilterSet, ResetRestoresDefaultsButKeepsActivationAndLoadedBetSlots) {
  auto filters = Dirtied();
  ResetFilterSet(*filters);

  auto expected = std::make_unique<FilterSet>();
  expected->active.fill(1);
  expected->bet_groups.groups[4].bets[1] = {1, 2, 3, 4, 5};
  expected->bet_groups.groups[4].hits[1] = {2, 3};
  EXPECT_TRUE(*filters == *expected);

  EXPECT_EQ(filters->endings.endings_sum.minimum, 0);
  EXPECT_EQ(filters->endings.endings_sum.maximum, 45);
  EXPECT_EQ(filters->groups.page, 1);
  EXPECT_EQ(filters->bet_groups.groups[0].hits[11999].maximum, 5);
  EXPECT_EQ(filters->bet_groups.groups[4].bet_count, 0);
}

TEST(FilterSet, DeactivatingAllKeepsSettingsSoOneFilterComesBackAsItWas) {
  auto filters = Dirtied();
  const auto before = std::make_unique<FilterSet>(*filters);
  DeactivateAllFilters(*filters);
  for (int i = 1; i <= kFilterCount; ++i) EXPECT_FALSE(filters->IsActive(i));
  filters->SetActive(kSumsFilter, true);
  auto only_sums = std::make_unique<FilterSet>(*before);
  DeactivateAllFilters(*only_sums);
  only_sums->SetActive(kSumsFilter, true);
  EXPECT_TRUE(*filters == *only_sums);
  EXPECT_EQ(filters->sums, before->sums);
}

TEST(FilterSet, FigureOfPartSizes) {
  EXPECT_EQ(FigureOf({5}), 1);
  EXPECT_EQ(FigureOf({4, 1}), 2);
  EXPECT_EQ(FigureOf({1, 4}), 2);
  EXPECT_EQ(FigureOf({2, 3}), 3);
  EXPECT_EQ(FigureOf({1, 3, 1}), 4);
  EXPECT_EQ(FigureOf({2, 1, 2}), 5);
  EXPECT_EQ(FigureOf({1, 1, 2, 1}), 6);
  EXPECT_EQ(FigureOf({1, 1, 1, 1, 1}), 7);
}

TEST(FilterSet, GroupsInUseTextCountsByEachFiltersRule) {
  auto filters = std::make_unique<FilterSet>();
  EXPECT_EQ(GroupsInUseText(*filters, kNumberGroupsFilter), "0/150");
  // Filter 4 counts groups with accepted counts, numbers or not.
  filters->groups.groups[0].hits = Counts({1});
  filters->groups.groups[1].numbers = Numbers({1});
  filters->groups.groups[149].hits = Counts({0});
  EXPECT_EQ(GroupsInUseText(*filters, kNumberGroupsFilter), "2/150");
  // Filter 9 counts groups with a number in some subgroup.
  filters->related_groups.groups[3].subgroups[2] = Numbers({7});
  filters->related_groups.groups[4].conditions[0] = Counts({1});
  EXPECT_EQ(GroupsInUseText(*filters, kRelatedGroupsFilter), "1/60");
  filters->bet_groups.groups[2].file_name = "a.txt";
  EXPECT_EQ(GroupsInUseText(*filters, kBetGroupsFilter), "1/5");
  // Filter 12 counts sets with an interval in use; ratings alone do not count.
  filters->ratings.groups[0].ratings[4] = 50;
  filters->ratings.groups[1].intervals[3] = {0, 9};
  EXPECT_EQ(GroupsInUseText(*filters, kRatingsFilter), "1/10");
  EXPECT_EQ(GroupsInUseText(*filters, kSumsFilter), "");
}

TEST(FilterSet, BetGroupsCheckNamesTheFirstNamedGroupWithoutBets) {
  auto filters = std::make_unique<FilterSet>();
  filters->SetActive(kBetGroupsFilter, true);
  filters->bet_groups.groups[0].file_name = "   ";  // blank: not named
  filters->bet_groups.groups[1].file_name = "semana.txt";
  filters->bet_groups.groups[2].file_name = "mes.txt";
  EXPECT_EQ(CheckBetGroupsLoaded(*filters), 2);
  EXPECT_FALSE(filters->IsActive(kBetGroupsFilter));
  // Once off, nothing more is said.
  EXPECT_EQ(CheckBetGroupsLoaded(*filters), 0);

  filters->SetActive(kBetGroupsFilter, true);
  filters->bet_groups.groups[1].bet_count = 3;
  filters->bet_groups.groups[2].bet_count = 1;
  EXPECT_EQ(CheckBetGroupsLoaded(*filters), 0);
  EXPECT_TRUE(filters->IsActive(kBetGroupsFilter));
}

TEST(FilterTexts, BetGroupsWarningInBothLanguages) {
  EXPECT_EQ(BetGroupsNotLoadedWarning(2, core::kSpanish),
            "AVISO: El grupo 2 del filtro (GRUPOS de APUESTAS) no tiene cargadas las Apuestas, "
            "tiene que cargarlas manualmente entrando en la pantalla del filtro.\r\n"
            "El filtro no será tenido en cuenta al condicionar.");
  EXPECT_EQ(BetGroupsNotLoadedWarning(2, core::kEnglish),
            "WARNING: Group 2 filter (GROUPS OF TICKETS) haven't tickets, the file must be loaded "
            "in the form of the filter.\r\nThe filter will be deactivated.");
}

TEST(FilterTexts, NamesAndProgressTitles) {
  EXPECT_STREQ(FilterProgressText(4, core::kSpanish), "Filtrando ... Grupos de Números");
  EXPECT_STREQ(FilterProgressText(1, core::kEnglish), "Filtering ... Low & High numbers");
  EXPECT_STREQ(FilterProgressText(12, core::kEnglish), "Filtering ... Percentages");
  EXPECT_STREQ(FilterName(4, core::kSpanish), "4.Grupos de números");
  EXPECT_STREQ(FilterName(9, core::kSpanish), "9.Gru. Relacionados");
  EXPECT_STREQ(FilterName(11, core::kEnglish), "11.Groups of tickets");
  EXPECT_STREQ(FilterXmlName(1), "ALTOSBAJOS");
  EXPECT_STREQ(FilterXmlName(11), "GRUPOSDEAPUESTAS");
  EXPECT_STREQ(FilterXmlName(13), "");
}

std::vector<uint8_t> FirstNumbers(int n) {
  std::vector<uint8_t> numbers(n);
  for (int i = 0; i < n; ++i) numbers[i] = static_cast<uint8_t>(i + 1);
  return numbers;
}

TEST(ApplyFilters, NothingActiveRemovesNothing) {
  auto c = AllOf(FirstNumbers(10));
  auto filters = Dirtied();
  DeactivateAllFilters(*filters);
  std::array<int32_t, kFilterCount> eliminated;
  eliminated.fill(-1);
  std::vector<int> started;
  FilterRun run = c.Run();
  EXPECT_EQ(ApplyFilters(*filters, run, eliminated, [&](int f) { started.push_back(f); }), 0);
  EXPECT_EQ(eliminated, (std::array<int32_t, kFilterCount>{}));
  EXPECT_TRUE(started.empty());
}

TEST(ApplyFilters, NeutralActiveFiltersRunAndRemoveNothing) {
  auto c = AllOf(FirstNumbers(10));
  auto filters = std::make_unique<FilterSet>();
  filters->active.fill(1);
  std::array<int32_t, kFilterCount> eliminated;
  std::vector<int> started;
  FilterRun run = c.Run();
  EXPECT_EQ(ApplyFilters(*filters, run, eliminated, [&](int f) { started.push_back(f); }), 0);
  EXPECT_EQ(started, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(ApplyFilters, EarlierFilterTakesTheCountAndCountsAddUp) {
  // Row 1 fails tens and odd/even, row 2 only odd/even, row 3 only sums, row 4 passes.
  auto c =
      FromNumbers({{1, 2, 3, 4, 6}, {1, 11, 21, 31, 43}, {2, 13, 24, 35, 47}, {1, 12, 23, 34, 45}});
  auto filters = std::make_unique<FilterSet>();
  filters->tens.tens_figures = Figures({7});
  filters->odd_even.even_counts = Counts({2});
  filters->sums.intervals[0] = {100, 120};
  filters->consecutive.run_lengths = Counts({5});  // would remove all, but it is off
  for (int f : {kTensFilter, kOddEvenFilter, kSumsFilter}) filters->SetActive(f, true);

  std::array<int32_t, kFilterCount> eliminated;
  std::vector<int> started;
  FilterRun run = c.Run();
  const int32_t total =
      ApplyFilters(*filters, run, eliminated, [&](int f) { started.push_back(f); });

  std::array<int32_t, kFilterCount> expected{};
  expected[kTensFilter - 1] = 1;
  expected[kOddEvenFilter - 1] = 1;
  expected[kSumsFilter - 1] = 1;
  EXPECT_EQ(eliminated, expected);
  EXPECT_EQ(total, 3);
  EXPECT_EQ(started, (std::vector<int>{kTensFilter, kOddEvenFilter, kSumsFilter}));
  EXPECT_EQ(c.marks, (std::vector<uint8_t>{1, 1, 1, 0}));
}

TEST(ApplyFilters, FiltersThatRemoveEverythingLeaveNoRow) {
  auto c = AllOf(FirstNumbers(9));
  auto filters = std::make_unique<FilterSet>();
  filters->low_high.high = Counts({1});  // 1..9 are all low
  filters->SetActive(kLowHighFilter, true);
  filters->SetActive(kSumsFilter, true);
  filters->sums.intervals[0] = {15, 240};
  std::array<int32_t, kFilterCount> eliminated;
  FilterRun run = c.Run();
  EXPECT_EQ(ApplyFilters(*filters, run, eliminated, {}), 126);
  EXPECT_EQ(eliminated[0], 126);
  EXPECT_EQ(eliminated[kSumsFilter - 1], 0);
}

TEST(ApplyFilters, PassesYieldEveryThreeThousandRows) {
  auto c = AllOf(FirstNumbers(18));  // 8568 rows
  auto filters = std::make_unique<FilterSet>();
  filters->SetActive(kLowHighFilter, true);
  filters->low_high.low = Counts({5});
  filters->SetActive(kEndingsFilter, true);  // always scans, even with its defaults
  filters->SetActive(kSumsFilter, true);     // neutral: no scan
  std::array<int32_t, kFilterCount> eliminated;
  FilterRun run = c.Run();
  ApplyFilters(*filters, run, eliminated);
  EXPECT_EQ(c.yields, 4);
}

}  // namespace
}  // namespace kombira::filters
