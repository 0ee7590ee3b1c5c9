#pragma once

#include "core/progress.h"
#include "workflow/calculation_ui.h"
#include "workflow/working_state.h"

namespace kombira::workflow {

// How a calculation ended; the window needs nothing of it (the messages said it all), but scripts
// and tests do.
enum class CalculationOutcome {
  Completed,
  Refused,             // fewer than 5 numbers or 2 stars
  NoFilteredBets,      // the filters removed every bet
  ExactCountTooLarge,  // more exact bets requested than the filters left
  Failed,              // an unexpected failure, reported as "ERROR: " and its description
};

// "Calcular": validation, initial system, filters, reduction, stars, counts. The generation and
// the filters yield to `progress` and set its caption; the reduction reports to its own window.
CalculationOutcome RunCalculation(WorkingState& state, CalculationUi& ui,
                                  core::Progress& progress = core::NoProgress());

}  // namespace kombira::workflow
