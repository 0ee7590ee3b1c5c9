// Filter 10: the numbers accepted as the smallest, second smallest, ... largest number.
#include <array>

#include "filters/filter_passes.h"
#include "filters/pass_scan.h"

namespace kombira::filters {

int32_t RunPositionsFilter(const PositionsSettings& settings, FilterRun& run) {
  bool any_in_use = false;
  std::array<std::array<uint8_t, 256>, 5> accepted{};
  for (int p = 0; p < 5; ++p) {
    const NumberFlags& ball = settings.balls[p];
    const bool in_use = AnyNumber(ball);
    any_in_use |= in_use;
    accepted[p] = detail::ByPosition<uint8_t>(run.selected_numbers, [&](int n) {
      return !in_use || (n >= 1 && n <= 50 && ball[n - 1] == 1);
    });
  }
  if (!any_in_use) return 0;
  return detail::Scan(run, [&](const uint8_t* row, int32_t) {
    return (accepted[0][row[0]] & accepted[1][row[1]] & accepted[2][row[2]] & accepted[3][row[3]] &
            accepted[4][row[4]]) == 0;
  });
}

}  // namespace kombira::filters
