#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/checker.h"
#include "cli/exit_codes.h"
#include "core/universe.h"

namespace kombira::cli {

// `calc`: the whole calculation and what follows it; `send` is `calc` with the portal send.
int RunCalcCommand(const std::vector<std::string>& args, bool send = false);

// `check --draw DRAW FILE`: checks the bets of a bets file against a draw.
int RunCheckCommand(const std::vector<std::string>& args);

// A draw as "1,2,3,4,5+6,7", or "random" for one drawn from the clock (printed on standard
// error); a mistake is reported on standard error and gives nothing.
std::optional<analysis::Draw> DrawFromText(const std::string& text, core::UiLanguage language);

}  // namespace kombira::cli
