#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "filters/filter_passes.h"
#include "filters/filter_set.h"

namespace kombira::filters {

// Runs the active filters 1 to 12 in order over the candidates; eliminated[i - 1] receives what
// filter i removed among the rows the earlier filters left (0 for an inactive filter). Calls
// on_filter_start(i), when given, before filter i runs so the caller can show its progress
// text. Returns the total removed. The marks must hold one zeroed byte per candidate row.
int32_t ApplyFilters(const FilterSet& filters, FilterRun& run,
                     std::array<int32_t, kFilterCount>& eliminated,
                     const std::function<void(int filter)>& on_filter_start = {});

// Runs the predicate pass of filter 1..12 whether or not it is active.
int32_t RunFilter(int filter, const FilterSet& filters, FilterRun& run);

}  // namespace kombira::filters
