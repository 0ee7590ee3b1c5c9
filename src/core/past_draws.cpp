#include "core/past_draws.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace kombira::core {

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

bool NormalizePastDraw(std::array<uint8_t, kCellsPerBet>& draw, UiLanguage language,
                       std::string& reason) {
  for (int i = 0; i < 5; ++i) {
    if (draw[static_cast<std::size_t>(i)] < 1 || draw[static_cast<std::size_t>(i)] > 50) {
      reason = Tr(language, "número fuera de 1..50", "number outside 1..50");
      return false;
    }
  }
  for (int i = 5; i < 7; ++i) {
    if (draw[static_cast<std::size_t>(i)] < 1 || draw[static_cast<std::size_t>(i)] > kMaxStar) {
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

}  // namespace kombira::core
