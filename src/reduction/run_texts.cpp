#include "reduction/run_texts.h"

#include <cstdio>

namespace kombira::reduction {

std::string ElapsedText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
  }
  return text;
}

std::string BestSoFarText(const std::string& count, int32_t count_value, int32_t cycle,
                          core::UiLanguage language) {
  if (cycle == 0 || cycle < kFoundByCompaction) return {};
  const bool one = count_value == 1;
  const std::string best = core::Tr(language, "Mejor hasta ahora: ", "Best so far: ") + count;
  if (cycle == kFoundByCompaction) {
    return best + core::Tr(language, one ? " apuesta, al compactar" : " apuestas, al compactar",
                           one ? " ticket, found by compaction" : " tickets, found by compaction");
  }
  return best +
         core::Tr(language, one ? " apuesta, en el ciclo " : " apuestas, en el ciclo ",
                  one ? " ticket, found in cycle " : " tickets, found in cycle ") +
         std::to_string(cycle);
}

std::string StopKeepsBestText(core::UiLanguage language) {
  return core::Tr(language, "Detener termina la reducción y conserva el mejor resultado.",
                  "Stop ends the covering and keeps the best result.");
}

}  // namespace kombira::reduction
