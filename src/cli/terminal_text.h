#pragma once

#include <string>

#include "core/bet_matrix.h"
#include "files/group_file.h"
#include "workflow/calculation.h"

class QLocale;

namespace kombira::cli {

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);

// Terminals need no CR before their line feeds.
std::string ForTerminal(const std::string& text);

// Appends a block of text for standard output, set apart by a blank line.
void AppendBlock(std::string& out, const std::string& block);

// One bet as "01 02 03 04 05 06 07".
std::string BetLine(const core::BetMatrix& bets, int32_t row);

// The counts panel of the main window as text on standard output: counts, prices, the bets each
// active filter removed and the cycles of the reduction.
void PrintCountsPanel(const workflow::WorkingState& state, const QLocale& locale);

// Shows the box of a file action on standard error, as the dialog would show it; returns whether
// the action succeeded.
bool ReportFileResult(const files::FileResult& result);

}  // namespace kombira::cli
