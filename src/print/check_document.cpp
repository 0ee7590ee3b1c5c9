#include "print/check_document.h"

#include <algorithm>
#include <cstdio>

#include "analysis/backtest.h"
#include "core/message_catalog.h"
#include "files/draw_files.h"
#include "files/reports.h"
#include "platform/display_locale.h"

namespace kombira::print {

namespace {

using core::Tr;

std::string DrawText(const analysis::Draw& draw) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d %02d %02d %02d %02d + %02d %02d", draw[0], draw[1],
                draw[2], draw[3], draw[4], draw[5], draw[6]);
  return text;
}

// Euros as the locale writes money: "1.234,50 €" in Spain, "€1,234.50" in the United Kingdom.
std::string Money(int64_t count, int64_t cents, const QLocale& locale) {
  return files::PriceText(count, static_cast<double>(cents) / 100.0, locale);
}

DocumentTable CategoryTable(const CheckPrint& check, core::UiLanguage language,
                            const QLocale& locale) {
  DocumentTable table;
  table.columns = {Tr(language, "Categoría", "Category"), Tr(language, "Aciertos", "Hits"),
                   Tr(language, "Apuestas", "Tickets")};
  table.numeric = {true, false, true};
  if (check.prize_cents) {
    table.columns.push_back(Tr(language, "Premio por apuesta", "Prize per ticket"));
    table.columns.push_back(Tr(language, "Premio", "Prize"));
    table.numeric.insert(table.numeric.end(), {true, true});
  }
  // The paying categories first, set apart from the rest as on the checker's summary.
  table.rule_after = analysis::kPrizeCategoryCount - 1;
  for (int i = 0; i < analysis::kCategoryCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const int32_t count = check.counters.count[index];
    const bool paying = i < analysis::kPrizeCategoryCount;
    std::vector<std::string> row = {
        paying ? std::to_string(i + 1) : std::string("-"), analysis::CategoryText(i),
        count == 0 ? std::string("-") : platform::FormatCount(count, locale)};
    if (check.prize_cents) {
      const int64_t each = paying ? (*check.prize_cents)[index] : 0;
      row.push_back(paying ? Money(1, each, locale) : std::string("-"));
      row.push_back(paying && count > 0 ? Money(count, each, locale) : std::string("-"));
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace

PrintDocument BuildCheckDocument(const CheckPrint& check, const std::string& date,
                                 core::UiLanguage language, const QLocale& locale) {
  PrintDocument document;
  document.language = language;
  document.title =
      Tr(language, "KOMBIRAMAX - Escrutinio - ", "KOMBIRAMAX - Check - ") + check.source;
  document.date = date;
  DocumentSection section{Tr(language, "ESCRUTINIO", "CHECK"), {}, {}};
  section.lines.push_back(Tr(language, "Apuestas de: ", "Tickets from: ") + check.source);
  std::string draw = Tr(language, "Sorteo: ", "Draw: ") + DrawText(check.draw);
  if (check.draw_date != 0) draw += " (" + core::IsoDate(check.draw_date) + ")";
  section.lines.push_back(draw);
  const int32_t bets = std::max(check.bets, 0);
  section.lines.push_back(Tr(language, "Boletos: ", "Tickets/5: ") +
                          platform::FormatCount((int64_t{bets} + 4) / 5, locale));
  section.lines.push_back(Tr(language, "Apuestas: ", "Tickets: ") +
                          platform::FormatCount(bets, locale));
  section.lines.push_back(Tr(language, "Importe: ", "Cost: ") +
                          files::PriceText(bets, check.bet_price, locale));
  if (check.prize_cents) {
    int64_t won = 0;
    for (int i = 0; i < analysis::kPrizeCategoryCount; ++i) {
      const auto index = static_cast<std::size_t>(i);
      won += int64_t{check.counters.count[index]} * (*check.prize_cents)[index];
    }
    section.lines.push_back(Tr(language, "Premios: ", "Prizes won: ") + Money(1, won, locale));
  }
  section.lines.emplace_back();
  section.table = CategoryTable(check, language, locale);
  document.sections.push_back(std::move(section));
  return document;
}

void TakePastDraw(CheckPrint& check, core::UiLanguage language) {
  core::DrawHistory history;
  files::LoadDrawHistory(files::DrawHistoryPath(), history, language);
  for (auto it = history.draws.rbegin(); it != history.draws.rend(); ++it) {
    if (it->draw != check.draw) continue;
    check.draw_date = it->date;
    if (it->has_prizes) check.prize_cents = it->prize_cents;
    return;
  }
}

}  // namespace kombira::print
