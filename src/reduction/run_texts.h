#pragma once

#include <cstdint>
#include <string>

#include "core/universe.h"

namespace kombira::reduction {

// The time a reduction has run: "0:07", "12:30", "1:02:03".
std::string ElapsedText(int64_t seconds);

// "Mejor hasta ahora: 32 apuestas, en el ciclo 5" / "Best so far: 32 tickets, found in cycle 5";
// `count` as the window shows counts. Cycle 0 (nothing found yet) gives an empty text;
// kFoundByCompaction names the compaction instead of a cycle.
inline constexpr int32_t kFoundByCompaction = -1;
std::string BestSoFarText(const std::string& count, int32_t count_value, int32_t cycle,
                          core::UiLanguage language);

// What the stop button does, said once in the reduction window.
std::string StopKeepsBestText(core::UiLanguage language);

}  // namespace kombira::reduction
