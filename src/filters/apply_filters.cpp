#include "filters/apply_filters.h"

namespace kombira::filters {

int32_t RunFilter(int filter, const FilterSet& filters, FilterRun& run) {
  switch (filter) {
    case kLowHighFilter:
      return RunLowHighFilter(filters.low_high, run);
    case kTensFilter:
      return RunTensFilter(filters.tens, run);
    case kDistancesFilter:
      return RunDistancesFilter(filters.distances, run);
    case kNumberGroupsFilter:
      return RunNumberGroupsFilter(filters.groups, run);
    case kOddEvenFilter:
      return RunOddEvenFilter(filters.odd_even, run);
    case kConsecutiveFilter:
      return RunConsecutiveFilter(filters.consecutive, run);
    case kSumsFilter:
      return RunSumsFilter(filters.sums, run);
    case kEndingsFilter:
      return RunEndingsFilter(filters.endings, run);
    case kRelatedGroupsFilter:
      return RunRelatedGroupsFilter(filters.related_groups, run);
    case kPositionsFilter:
      return RunPositionsFilter(filters.positions, run);
    case kBetGroupsFilter:
      return RunBetGroupsFilter(filters.bet_groups, run);
    case kRatingsFilter:
      return RunRatingsFilter(filters.ratings, run);
    default:
      return 0;
  }
}

int32_t ApplyFilters(const FilterSet& filters, FilterRun& run,
                     std::array<int32_t, kFilterCount>& eliminated,
                     const std::function<void(int filter)>& on_filter_start) {
  eliminated.fill(0);
  int32_t total = 0;
  for (int filter = 1; filter <= kFilterCount; ++filter) {
    if (!filters.IsActive(filter)) continue;
    if (on_filter_start) on_filter_start(filter);
    eliminated[filter - 1] = RunFilter(filter, filters, run);
    total += eliminated[filter - 1];
  }
  return total;
}

}  // namespace kombira::filters
