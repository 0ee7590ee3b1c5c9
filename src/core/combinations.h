#pragma once

#include <cstdint>

#include "core/bet_matrix.h"
#include "core/progress.h"

namespace kombira::core {

// Fills `out` (5 cells) with every k-combination of the positions 1..n in lexicographic order:
// cells 1..k hold the positions, cells k+1..5 hold 99. Yields after every 1,000th row.
// Returns the number of rows. For k = 5 the rows are the combinations of ranks 1..C(n, 5).
int32_t GenerateCombinations(int k, int n, BetMatrix& out, Progress& progress = NoProgress());

}  // namespace kombira::core
