#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/bet_matrix.h"
#include "core/progress.h"
#include "filters/filter_set.h"

namespace kombira::filters {

// What a predicate pass works on. Rows hold ascending positions into selected_numbers, so the
// numbers of a row ascend too.
struct FilterRun {
  const core::BetMatrix& candidates;              // position rows, 5 cells, rows 1..N, ascending
  const std::vector<uint8_t>& selected_numbers;   // selected_numbers[p - 1] = number at position p
  std::vector<uint8_t>& removal_marks;            // removal_marks[b - 1] for row b; 1 = removed
  core::Progress& progress = core::NoProgress();  // yielded to every 3000 rows
};

// Figure 1..7 ("5-0", "4-1", "3-2", "3-1-1", "2-2-1", "2-1-1-1", "1-1-1-1-1") of the sizes of
// the non-empty parts into which a filter splits the five numbers; the sizes add up to 5.
int FigureOf(std::initializer_list<int> parts);
int FigureOf(const int* parts, int count);

// The twelve predicate passes. Each marks the rows it removes (never looking at a row already
// marked), yields every 3000 rows and returns how many rows it removed. A pass whose settings
// are not in use returns 0 at once (filter 8 always scans).
int32_t RunLowHighFilter(const LowHighSettings& settings, FilterRun& run);
int32_t RunTensFilter(const TensSettings& settings, FilterRun& run);
int32_t RunDistancesFilter(const DistancesSettings& settings, FilterRun& run);
int32_t RunNumberGroupsFilter(const NumberGroupsSettings& settings, FilterRun& run);
int32_t RunOddEvenFilter(const OddEvenSettings& settings, FilterRun& run);
int32_t RunConsecutiveFilter(const ConsecutiveSettings& settings, FilterRun& run);
int32_t RunSumsFilter(const SumsSettings& settings, FilterRun& run);
int32_t RunEndingsFilter(const EndingsSettings& settings, FilterRun& run);
int32_t RunRelatedGroupsFilter(const RelatedGroupsSettings& settings, FilterRun& run);
int32_t RunPositionsFilter(const PositionsSettings& settings, FilterRun& run);
int32_t RunBetGroupsFilter(const BetGroupsSettings& settings, FilterRun& run);
int32_t RunRatingsFilter(const RatingsSettings& settings, FilterRun& run);

}  // namespace kombira::filters
