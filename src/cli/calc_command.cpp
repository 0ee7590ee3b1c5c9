#include "cli/calc_command.h"

#include <unistd.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSaveFile>
#include <QString>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "cli/cli_options.h"
#include "cli/console_ui.h"
#include "filters/filter_set.h"
#include "filters/filter_texts.h"
#include "workflow/calculation.h"

namespace kombira::cli {

namespace {

using core::Tr;

// The user's regional settings; a bare "C" locale (scripts, CI) gets the usual one of the
// chosen language instead, so that counts still read with thousands separators.
QLocale DisplayLocale(core::UiLanguage language) {
  const QLocale system = QLocale::system();
  if (system.language() != QLocale::C) return system;
  return core::IsSpanish(language) ? QLocale(QLocale::Spanish, QLocale::Spain)
                                   : QLocale(QLocale::English, QLocale::UnitedKingdom);
}

std::string FormatCount(const QLocale& locale, int64_t value) {
  return locale.toString(static_cast<qlonglong>(value)).toStdString();
}

std::string FormatPrice(const QLocale& locale, double value) {
  return (locale.toString(value, 'f', 2) + QStringLiteral(" Euros")).toStdString();
}

std::string BetLine(const core::BetMatrix& bets, int32_t row) {
  char text[3 * 7];
  const uint8_t* cells = bets.Row(row);
  std::snprintf(text, sizeof text, "%02d %02d %02d %02d %02d %02d %02d", cells[0], cells[1],
                cells[2], cells[3], cells[4], cells[5], cells[6]);
  return text;
}

bool WriteBets(const workflow::WorkingState& state, const std::string& path,
               core::UiLanguage language) {
  const int32_t rows = state.counts.total_reduced;
  if (path == "-") {
    std::string out;
    out.reserve(static_cast<size_t>(rows) * 21);
    for (int32_t r = 1; r <= rows; ++r) out += BetLine(state.reduced_system, r) + '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    return true;
  }
  // Written aside and renamed at the end, so a failure never leaves a half-written file.
  QSaveFile file(QString::fromStdString(path));
  if (file.open(QIODevice::WriteOnly)) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(rows) * 22);
    for (int32_t r = 1; r <= rows; ++r) {
      out += BetLine(state.reduced_system, r).c_str();
      out += "\r\n";
    }
    if (file.write(out) == out.size() && file.commit()) return true;
  }
  std::cerr << Tr(language, "No se pudo escribir el fichero ", "Could not write the file ") << path
            << ": " << file.errorString().toStdString() << '\n';
  return false;
}

void PrintJson(const workflow::WorkingState& state, double seconds) {
  const auto& c = state.counts;
  QJsonArray eliminated;
  for (const int32_t count : state.eliminated_by_filter) eliminated.append(count);
  QJsonObject object;
  object["initial"] = c.initial_bets;
  object["filtered"] = c.filtered_bets;
  object["reduced"] = c.reduced_bets;
  object["star_factor"] = c.star_factor;
  object["total_initial"] = c.total_initial;
  object["total_filtered"] = c.total_filtered;
  object["total_reduced"] = c.total_reduced;
  object["eliminated"] = eliminated;
  object["cycles"] = state.completed_cycles;
  object["best_cycle"] = state.best_cycle;
  object["price_total_reduced"] = c.total_reduced * state.bet_price;
  object["seconds"] = seconds;
  std::cout << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() << '\n';
}

void PrintPanel(const workflow::WorkingState& state) {
  const core::UiLanguage lang = state.ui_language;
  const QLocale locale = DisplayLocale(lang);
  const auto& c = state.counts;
  std::printf("%s\n\n", c.combination_caption.c_str());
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
    // printf pads by bytes, so labels with accents are padded by hand.
    std::string label = row.label;
    label.resize(26, ' ');
    std::printf("%s %12s %10s %12s   %s\n", label.c_str(), FormatCount(locale, row.count).c_str(),
                ("x " + FormatCount(locale, c.star_factor)).c_str(),
                FormatCount(locale, row.total).c_str(),
                FormatPrice(locale, row.total * state.bet_price).c_str());
  }
  bool any_filter = false;
  for (int f = 1; f <= 12; ++f) {
    if (!state.filters.IsActive(f)) continue;
    if (!any_filter) std::printf("\n%s\n", Tr(lang, "Apuestas eliminadas por filtro:",
                                              "Tickets removed by filter:"));
    any_filter = true;
    std::string name = filters::FilterName(f, lang);
    name.resize(26, ' ');
    std::printf("  %s %12s\n", name.c_str(),
                FormatCount(locale, state.eliminated_by_filter[f - 1]).c_str());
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

}  // namespace

int RunCalcCommand(const std::vector<std::string>& args) {
  CalcOptions options;
  try {
    options = ParseCalcOptions(args);
  } catch (const UsageError& error) {
    std::cerr << "kombiramax-cli: " << error.message << '\n';
    return kExitUsage;
  }

  workflow::WorkingState state;
  state.ui_language = options.language;
  state.bet_price = options.price;
  state.reduction = options.reduction;
  for (const int n : options.numbers) state.number_selected[n] = true;
  for (const int s : options.stars) state.star_selected[s] = true;
  filters::ResetFilterSet(state.filters);

  std::optional<int> max_cycles = options.max_cycles;
  if (!max_cycles && !options.max_seconds) max_cycles = 20;
  const bool on_terminal = !options.json && isatty(STDERR_FILENO) != 0;
  ConsoleCalculationUi ui(max_cycles, options.max_seconds, options.language, on_terminal);

  const auto start = std::chrono::steady_clock::now();
  const workflow::CalculationOutcome outcome = workflow::RunCalculation(state, ui);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (outcome != workflow::CalculationOutcome::Completed) return kExitRefused;

  if (options.out_path && !WriteBets(state, *options.out_path, options.language)) {
    return kExitFailure;
  }
  if (options.json) {
    PrintJson(state, elapsed.count());
  } else if (!options.out_path || *options.out_path != "-") {
    PrintPanel(state);
  }
  return kExitOk;
}

}  // namespace kombira::cli
