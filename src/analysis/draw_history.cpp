#include "analysis/draw_history.h"

#include <algorithm>

namespace kombira::analysis {

namespace {

// Values 1..high ranked by their count; ties go to the lower value.
std::vector<uint8_t> Ranked(const int32_t* counts, int high, int count, Frequency which) {
  std::vector<uint8_t> values;
  for (int v = 1; v <= high; ++v) values.push_back(static_cast<uint8_t>(v));
  std::stable_sort(values.begin(), values.end(), [&](uint8_t a, uint8_t b) {
    return which == Frequency::Most ? counts[a] > counts[b] : counts[a] < counts[b];
  });
  values.resize(static_cast<std::size_t>(std::clamp(count, 0, high)));
  return values;
}

}  // namespace

std::vector<PastDraw> LastDraws(const DrawHistory& history, int32_t last) {
  const auto size = static_cast<int32_t>(history.draws.size());
  const int32_t keep = last <= 0 ? size : std::min(last, size);
  return {history.draws.end() - keep, history.draws.end()};
}

DrawStatistics ComputeDrawStatistics(const DrawHistory& history, int32_t last) {
  const std::vector<PastDraw> draws = LastDraws(history, last);
  DrawStatistics stats;
  stats.draws = static_cast<int32_t>(draws.size());
  stats.numbers_since.fill(stats.draws);
  stats.stars_since.fill(stats.draws);
  stats.numbers_since[0] = 0;
  stats.stars_since[0] = 0;
  // Oldest first: a later draw overwrites when a value was last seen.
  for (int32_t i = 0; i < stats.draws; ++i) {
    const PastDraw& past = draws[static_cast<std::size_t>(i)];
    const int32_t since = stats.draws - 1 - i;
    for (int c = 0; c < 5; ++c) {
      const uint8_t n = past.draw[static_cast<std::size_t>(c)];
      ++stats.numbers[n];
      stats.numbers_since[n] = since;
      stats.numbers_last_date[n] = past.date;
    }
    for (int c = 5; c < 7; ++c) {
      const uint8_t s = past.draw[static_cast<std::size_t>(c)];
      ++stats.stars[s];
      stats.stars_since[s] = since;
      stats.stars_last_date[s] = past.date;
    }
  }
  return stats;
}

std::vector<uint8_t> FrequentNumbers(const DrawStatistics& stats, int count, Frequency which) {
  return Ranked(stats.numbers.data(), core::kMaxNumber, count, which);
}

std::vector<uint8_t> FrequentStars(const DrawStatistics& stats, int count, Frequency which) {
  return Ranked(stats.stars.data(), core::kMaxStar, count, which);
}

void PickFrequentNumbers(workflow::WorkingState& state, const DrawHistory& history, int count,
                         int32_t last, Frequency which) {
  const DrawStatistics stats = ComputeDrawStatistics(history, last);
  state.number_selected.fill(false);
  for (uint8_t n : FrequentNumbers(stats, count, which)) state.number_selected[n] = true;
}

}  // namespace kombira::analysis
