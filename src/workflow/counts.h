#pragma once

#include "workflow/working_state.h"

namespace kombira::workflow {

// Recomputes the initial count and the caption from the grids; resets filtered and reduced.
void RefreshInitialCounts(WorkingState& state);
// Recomputes the star factor and the three totals.
void RefreshTotals(WorkingState& state);

}  // namespace kombira::workflow
