#include "core/past_draws.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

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

int PrizeRankIndex(int32_t date, int rank) {
  // Each era's ranks are ordered by the odds of its star count, so the rarer of 4+0 and 3+2 (and
  // of 3+1 and 2+2) came first.
  static constexpr std::array<int8_t, kPrizeRankCount> kUntil2011 = {0, 1, 2, 3,  4,  6, 5,
                                                                     8, 7, 9, 10, 11, -1};
  static constexpr std::array<int8_t, kPrizeRankCount> kUntil2016 = {0, 1, 2, 3,  4,  6, 5,
                                                                     7, 8, 9, 10, 11, 12};
  if (rank < 1 || rank > kPrizeRankCount) return -1;
  const std::size_t at = static_cast<std::size_t>(rank - 1);
  if (date < 20110510) return kUntil2011[at];
  if (date < 20160927) return kUntil2016[at];
  return rank - 1;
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
  std::set<int32_t> differing;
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
    if (!draw.has_prizes) continue;
    if (!it->second.has_prizes) {
      it->second.has_prizes = true;
      it->second.prize_cents = draw.prize_cents;
      ++outcome.prizes_filled;
    } else if (it->second.prize_cents != draw.prize_cents) {
      differing.insert(draw.date);
    }
  }
  outcome.prizes_differ = static_cast<int32_t>(differing.size());
  history.draws.clear();
  for (auto& [date, draw] : by_date) history.draws.push_back(draw);
  return outcome;
}

}  // namespace kombira::core
