#pragma once

#include <string>

#include "core/universe.h"
#include "workflow/working_state.h"

namespace kombira::workflow {

// Editing the combination on the grids: the numbers 1..50 stand in nine rows and six columns
// (column c holds 9c+1 .. 9c+9, the last one 46..50), the stars 1..12 apart. Each function changes
// the selection only; the caller refreshes the counts (RefreshInitialCounts) afterwards.

// Out-of-range values change nothing.
void ToggleNumber(WorkingState& state, int number);
void ToggleStar(WorkingState& state, int star);
// A row (0..8) or column (0..5) of the number grid: its first number decides, selected clears
// the whole row or column, otherwise every number of it is selected.
void ToggleRow(WorkingState& state, int row);
void ToggleColumn(WorkingState& state, int column);
void SelectAllNumbers(WorkingState& state);
void SelectAllStars(WorkingState& state);
// Replaces the selection by `wanted` different numbers (1..50) or stars (1..12) drawn at random
// with the clock-seeded generator of the state.
void PickRandomNumbers(WorkingState& state, int wanted);
void PickRandomStars(WorkingState& state, int wanted);

// The initial count the grids give: the 5-number combinations of the selected numbers when at
// least two stars are selected, otherwise 0.
int32_t InitialBetsOfGrid(const WorkingState& state);
// The initial count as the window shows it after a change of language: from the grids when the
// base is built from zero; an imported base keeps its own count while it has two stars or more.
// The star factor and the totals follow.
void RefreshInitialCount(WorkingState& state);

// Switching the base to `mode` would clear numbers or stars the user picked on the grids (an
// imported base takes its numbers from its file), so the window asks first.
bool SwitchClearsPickedNumbers(const WorkingState& state, BaseMode mode);
std::string PickedNumbersWillBeClearedQuestion(core::UiLanguage language);

// "7 Números y 3 Estrellas" / "7 Numbers and 3 Stars": the selected counts in the state's
// language.
std::string CombinationCaption(const WorkingState& state);

}  // namespace kombira::workflow
