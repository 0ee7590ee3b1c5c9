// Filter 12: the sum of the ratings of the five numbers, one scan per rating set in use.
#include <array>

#include "filters/filter_passes.h"
#include "filters/pass_scan.h"

namespace kombira::filters {

int32_t RunRatingsFilter(const RatingsSettings& settings, FilterRun& run) {
  int32_t removed = 0;
  for (const RatingSet& set : settings.groups) {
    if (!set.InUse()) continue;
    Interval16 intervals[kRatingIntervalCount];
    int in_use = 0;
    for (const Interval16& interval : set.intervals) {
      if (interval.InUse()) intervals[in_use++] = interval;
    }
    const auto rating = detail::ByPosition<int32_t>(
        run.selected_numbers, [&](int n) { return n >= 1 && n <= 50 ? set.ratings[n - 1] : 0; });
    removed += detail::Scan(run, [&](const uint8_t* row, int32_t) {
      const int32_t sum =
          rating[row[0]] + rating[row[1]] + rating[row[2]] + rating[row[3]] + rating[row[4]];
      for (int i = 0; i < in_use; ++i) {
        if (intervals[i].minimum <= sum && sum <= intervals[i].maximum) return false;
      }
      return true;
    });
  }
  return removed;
}

}  // namespace kombira::filters
