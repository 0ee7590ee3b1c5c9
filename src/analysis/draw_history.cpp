#include "analysis/draw_history.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace kombira::analysis {

using core::Tr;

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

std::string IsoDate(int32_t date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
  return text;
}

bool IsCalendarDate(int year, int month, int day) {
  if (year < 1900 || year > 2999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool NormalizePastDraw(Draw& draw, core::UiLanguage language, std::string& reason) {
  for (int i = 0; i < 5; ++i) {
    if (draw[static_cast<std::size_t>(i)] < 1 || draw[static_cast<std::size_t>(i)] > 50) {
      reason = Tr(language, "número fuera de 1..50", "number outside 1..50");
      return false;
    }
  }
  for (int i = 5; i < 7; ++i) {
    if (draw[static_cast<std::size_t>(i)] < 1 ||
        draw[static_cast<std::size_t>(i)] > core::kMaxStar) {
      reason = Tr(language, "estrella fuera de 1..12", "star outside 1..12");
      return false;
    }
  }
  std::sort(draw.begin(), draw.begin() + 5);
  std::sort(draw.begin() + 5, draw.end());
  if (std::adjacent_find(draw.begin(), draw.begin() + 5) != draw.begin() + 5) {
    reason = Tr(language, "número repetido", "repeated number");
    return false;
  }
  if (draw[5] == draw[6]) {
    reason = Tr(language, "estrella repetida", "repeated star");
    return false;
  }
  return true;
}

MergeOutcome MergeDraws(DrawHistory& history, const std::vector<PastDraw>& incoming) {
  MergeOutcome outcome;
  std::map<int32_t, PastDraw> by_date;
  for (const PastDraw& held : history.draws) by_date.emplace(held.date, held);
  std::map<int32_t, bool> seen_in_file;
  for (const PastDraw& draw : incoming) {
    auto [it, inserted] = by_date.emplace(draw.date, draw);
    if (inserted) {
      ++outcome.added;
      seen_in_file[draw.date] = true;
      continue;
    }
    if (it->second.draw != draw.draw) {
      outcome = MergeOutcome{};
      outcome.refused = true;
      outcome.conflict_date = draw.date;
      return outcome;  // `history` untouched: the merged copy is dropped
    }
    if (!seen_in_file.count(draw.date)) ++outcome.held;
    seen_in_file[draw.date] = true;
    if (!it->second.has_prizes && draw.has_prizes) {
      it->second.has_prizes = true;
      it->second.prize_cents = draw.prize_cents;
      ++outcome.prizes_filled;
    }
  }
  history.draws.clear();
  for (auto& [date, draw] : by_date) history.draws.push_back(draw);
  return outcome;
}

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
