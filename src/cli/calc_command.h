#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/backtest.h"
#include "analysis/checker.h"
#include "analysis/draw_history.h"
#include "cli/exit_codes.h"
#include "core/number_format.h"
#include "core/universe.h"

namespace kombira::cli {

// `calc`: the whole calculation and what follows it; `send` is `calc` with the portal send.
int RunCalcCommand(const std::vector<std::string>& args, bool send = false);

// `check --draw DRAW FILE`: checks the bets of a bets file against a draw.
int RunCheckCommand(const std::vector<std::string>& args);

// The name a written file takes, as the window's save flows give it: a short extension replaced
// by `extension` (".xml", ".ARN", ".pdf", ".csv"). An empty name stays empty, so the write fails
// and says no name was given.
std::string SaveName(const std::string& given, const std::string& extension);

// `history import|list|stats`: the past draws kept in the program folder.
int RunHistoryCommand(const std::vector<std::string>& args);

// The history for a back-test; why there is none (unreadable or empty) goes to standard error.
std::optional<analysis::DrawHistory> HistoryForBacktest(core::UiLanguage language);
// The back-test block of the text output.
std::string BacktestText(const analysis::BacktestResult& result, core::UiLanguage language,
                         const core::NumberFormat& format);

// A draw as "1,2,3,4,5+6,7", or "random" for one drawn from the clock (printed on standard
// error); a mistake is reported on standard error and gives nothing.
std::optional<analysis::Draw> DrawFromText(const std::string& text, core::UiLanguage language);

}  // namespace kombira::cli
