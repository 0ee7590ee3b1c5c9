#include "workflow/working_state.h"

namespace kombira::workflow {

std::vector<uint8_t> SelectedStars(const WorkingState& state) {
  std::vector<uint8_t> stars;
  for (int s = 1; s <= core::kMaxStar; ++s)
    if (state.star_selected[s]) stars.push_back(static_cast<uint8_t>(s));
  return stars;
}

int SelectedNumberCount(const WorkingState& state) {
  int count = 0;
  for (int n = 1; n <= 50; ++n) count += state.number_selected[n] ? 1 : 0;
  return count;
}

int SelectedStarCount(const WorkingState& state) {
  int count = 0;
  for (int s = 1; s <= core::kMaxStar; ++s) count += state.star_selected[s] ? 1 : 0;
  return count;
}

}  // namespace kombira::workflow
