#pragma once

namespace kombira::cli {

// Exit codes of the tool; scripts depend on them.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // a file could not be read or written
inline constexpr int kExitUsage = 2;    // bad options
inline constexpr int kExitRefused = 3;  // the work showed an error or warning and stopped

}  // namespace kombira::cli
