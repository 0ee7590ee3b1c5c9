#pragma once

#include <cstdint>
#include <vector>

#include "core/bet_matrix.h"

namespace kombira::workflow {

// The rows 1..`rows` of a store of bets in the order of one of its cells (`cell`, 1-based),
// ascending; rows equal in that cell follow the rest of the bet, numbers then stars, and then
// their own order. A cell outside the store gives the rows as they stand.
std::vector<int32_t> RowsSortedByCell(const core::BetMatrix& bets, int32_t rows, int cell);

}  // namespace kombira::workflow
