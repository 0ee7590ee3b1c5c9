#include "filters/apply_filters.h"

namespace kombira::filters {

int32_t RunFilter(int filter, const FilterSet& filters, FilterRun& run) {
  switch (filter) {
    case kLowHighFilter:
      return RunLowHighFilter(filters.altos_bajos, run);
    case kTensFilter:
      return RunTensFilter(filters.decenas, run);
    case kDistancesFilter:
      return RunDistancesFilter(filters.distancias, run);
    case kNumberGroupsFilter:
      return RunNumberGroupsFilter(filters.grupos, run);
    case kOddEvenFilter:
      return RunOddEvenFilter(filters.pares_impares, run);
    case kConsecutiveFilter:
      return RunConsecutiveFilter(filters.seguidos, run);
    case kSumsFilter:
      return RunSumsFilter(filters.sumas, run);
    case kEndingsFilter:
      return RunEndingsFilter(filters.terminaciones, run);
    case kRelatedGroupsFilter:
      return RunRelatedGroupsFilter(filters.grupos_relacionados, run);
    case kPositionsFilter:
      return RunPositionsFilter(filters.posiciones, run);
    case kBetGroupsFilter:
      return RunBetGroupsFilter(filters.grupos_apuestas, run);
    case kRatingsFilter:
      return RunRatingsFilter(filters.valoraciones, run);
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
