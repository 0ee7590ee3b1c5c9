#include "cli/terminal_text.h"

#include <QLocale>
#include <cstdio>
#include <iostream>

#include "core/message_catalog.h"
#include "files/reports.h"
#include "filters/filter_texts.h"
#include "workflow/combination.h"

namespace kombira::cli {

namespace {

using core::Tr;

// Grouped in code: Qt's Spanish locale leaves the first group of large numbers ungrouped.
std::string FormatPrice(const QLocale& locale, double value) {
  return files::FormatAmount(value, locale) + " Euros";
}

}  // namespace

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  for (size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size()) {
    out.append(text, start, at - start);
    out.append(to);
  }
  out.append(text, start, std::string::npos);
  return out;
}

std::string ForTerminal(const std::string& text) { return ReplaceAll(text, "\r\n", "\n"); }

void AppendBlock(std::string& out, const std::string& block) {
  out.push_back('\n');
  out.append(ForTerminal(block));
  if (!block.empty() && block.back() != '\n') out.push_back('\n');
}

std::string BetLine(const core::BetMatrix& bets, int32_t row) {
  char text[32];
  const uint8_t* cells = bets.Row(row);
  std::snprintf(text, sizeof text, "%02d %02d %02d %02d %02d %02d %02d", cells[0], cells[1],
                cells[2], cells[3], cells[4], cells[5], cells[6]);
  return text;
}

void PrintCountsPanel(const workflow::WorkingState& state, const QLocale& locale) {
  const core::UiLanguage lang = state.ui_language;
  const auto& c = state.counts;
  std::printf("%s\n\n", workflow::CombinationCaption(state).c_str());
  std::printf("%-26s %12s %10s %12s   %s\n", "", Tr(lang, "Apuestas", "Tickets"),
              Tr(lang, "Estrellas", "Stars"), "Total", Tr(lang, "Precio", "Price"));
  const struct {
    const char* label;
    int32_t count;
    int32_t total;
  } rows[] = {
      {Tr(lang, "Apu. Iniciales :", "Tickets .......:"), c.initial_bets, c.total_initial},
      {Tr(lang, "Apu.condicionadas :", "Filtered tickets .......:"), c.filtered_bets,
       c.total_filtered},
      {Tr(lang, "Apu. reducidas :", "Covered tickets ...:"), c.reduced_bets, c.total_reduced},
  };
  for (const auto& row : rows) {
    // printf pads by bytes, so labels are padded by hand.
    std::string label = row.label;
    label.resize(26, ' ');
    std::printf("%s %12s %10s %12s   %s\n", label.c_str(),
                files::FormatCount(row.count, locale).c_str(),
                ("x " + files::FormatCount(c.star_factor, locale)).c_str(),
                files::FormatCount(row.total, locale).c_str(),
                FormatPrice(locale, row.total * state.bet_price).c_str());
  }
  bool any_filter = false;
  for (int f = 1; f <= 12; ++f) {
    if (!state.filters.IsActive(f)) continue;
    if (!any_filter) {
      std::printf("\n%s\n",
                  Tr(lang, "Apuestas eliminadas por filtro:", "Tickets removed by filter:"));
    }
    any_filter = true;
    std::string name = ReplaceAll(filters::FilterName(f, lang), "&&", "&");
    name.resize(26, ' ');
    std::printf("  %s %12s\n", name.c_str(),
                files::FormatCount(state.eliminated_by_filter[f - 1], locale).c_str());
  }
  if (state.reduction.reduction_type != reduction::kTypeKeepFirst) {
    std::printf("\n%s %d", Tr(lang, "Ciclos completados:", "Completed cycles:"),
                static_cast<int>(state.completed_cycles));
    if (state.best_cycle > 0) {
      std::printf(Tr(lang, " (resultado obtenido en el ciclo %d)", " (result from cycle %d)"),
                  static_cast<int>(state.best_cycle));
    }
    std::printf("\n");
  }
}

bool ReportFileResult(const files::FileResult& result) {
  if (!result.message.empty()) std::cerr << ForTerminal(result.message) << '\n';
  return result.ok;
}

}  // namespace kombira::cli
