#include "core/progress.h"

#include <algorithm>

namespace kombira::core {

int PercentOf(int64_t done, int64_t total) {
  if (total <= 0) return 0;
  return static_cast<int>(std::clamp<int64_t>(done * 100 / total, 0, 100));
}

Progress& NoProgress() {
  // Stateless, so one shared instance serves every caller and thread.
  static Progress none;
  return none;
}

}  // namespace kombira::core
