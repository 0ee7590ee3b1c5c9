#pragma once

#include <QLocale>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/checker.h"
#include "core/past_draws.h"
#include "core/universe.h"
#include "print/bets_document.h"

namespace kombira::print {

// What a check printed on paper is about.
struct CheckPrint {
  std::string source;  // the bets file checked, or the current combination
  analysis::Draw draw{};
  int32_t draw_date = 0;  // yyyymmdd of a past draw, 0 for a draw entered by hand
  // Per winner of the thirteen paying categories, when the past draw carries its prizes.
  std::optional<std::array<int64_t, core::kPrizeRankCount>> prize_cents;
  analysis::CheckCounters counters;
  int32_t bets = 0;
  double bet_price = 0.0;
};

// The check as a document: the file, the draw, tickets, bets and their cost, then a table of the
// eighteen categories (number, hits, bets in it and, with prizes, what they won) in the
// language's money and count formats.
PrintDocument BuildCheckDocument(const CheckPrint& check, const std::string& date,
                                 core::UiLanguage language, const QLocale& locale);

// When the check's draw is one of the program's history (the newest such), takes its date and,
// when it carries them, its prizes. A history that cannot be read just adds nothing.
void TakePastDraw(CheckPrint& check, core::UiLanguage language);

}  // namespace kombira::print
