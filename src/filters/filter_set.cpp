#include "filters/filter_set.h"

#include <algorithm>
#include <string>

namespace kombira::filters {

namespace {

template <typename Flags>
bool AnyFlagIsOne(const Flags& flags) {
  return std::any_of(flags.begin(), flags.end(), [](uint8_t flag) { return flag == 1; });
}

bool BlankName(const std::string& name) { return name.find_first_not_of(' ') == std::string::npos; }

}  // namespace

bool InUse(const CountFlags& flags) { return AnyFlagIsOne(flags); }
bool InUse(const FigureFlags& flags) { return AnyFlagIsOne(flags); }

bool AnyNumber(const NumberFlags& flags) { return AnyFlagIsOne(flags); }

bool RatingSet::InUse() const {
  return std::any_of(intervals.begin(), intervals.end(),
                     [](const Interval16& interval) { return interval.InUse(); });
}

void ResetFilterSet(FilterSet& filters) {
  filters.low_high = LowHighSettings{};
  filters.tens = TensSettings{};
  filters.distances = DistancesSettings{};
  filters.groups = NumberGroupsSettings{};
  filters.odd_even = OddEvenSettings{};
  filters.consecutive = ConsecutiveSettings{};
  filters.sums = SumsSettings{};
  filters.endings = EndingsSettings{};
  filters.related_groups = RelatedGroupsSettings{};
  filters.positions = PositionsSettings{};
  // The bet slots are left alone: copying 5 x 12,000 rows for nothing would only cost time.
  for (BetGroup& group : filters.bet_groups.groups) {
    group.file_name.clear();
    group.bet_count = 0;
    group.hits_minimum = 0;
    group.hits_maximum = 0;
  }
  filters.bet_groups.page = 1;
  filters.ratings = RatingsSettings{};
}

void DeactivateAllFilters(FilterSet& filters) { filters.active.fill(0); }

std::string GroupsInUseText(const FilterSet& filters, int filter) {
  int in_use = 0;
  int total = 0;
  switch (filter) {
    case kNumberGroupsFilter:
      total = kNumberGroupCount;
      for (const NumberGroup& group : filters.groups.groups) in_use += InUse(group.hits);
      break;
    case kRelatedGroupsFilter:
      total = kRelatedGroupCount;
      for (const RelatedGroup& group : filters.related_groups.groups) {
        in_use += std::any_of(group.subgroups.begin(), group.subgroups.end(), AnyNumber);
      }
      break;
    case kBetGroupsFilter:
      total = kBetGroupCount;
      for (const BetGroup& group : filters.bet_groups.groups) {
        in_use += !group.file_name.empty();
      }
      break;
    case kRatingsFilter:
      total = kRatingSetCount;
      for (const RatingSet& set : filters.ratings.groups) in_use += set.InUse();
      break;
    default:
      return {};
  }
  return std::to_string(in_use) + "/" + std::to_string(total);
}

int CheckBetGroupsLoaded(FilterSet& filters) {
  if (!filters.IsActive(kBetGroupsFilter)) return 0;
  for (int g = 1; g <= kBetGroupCount; ++g) {
    const BetGroup& group = filters.bet_groups.groups[g - 1];
    if (group.bet_count <= 0 && !BlankName(group.file_name)) {
      filters.SetActive(kBetGroupsFilter, false);
      return g;
    }
  }
  return 0;
}

}  // namespace kombira::filters
