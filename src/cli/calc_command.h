#pragma once

#include <string>
#include <vector>

namespace kombira::cli {

// Exit codes of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;   // a file could not be written
inline constexpr int kExitUsage = 2;     // bad options
inline constexpr int kExitRefused = 3;   // the calculation showed an error or warning and stopped

int RunCalcCommand(const std::vector<std::string>& args);

}  // namespace kombira::cli
