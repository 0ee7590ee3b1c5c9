#include <QJsonArray>
#include <QJsonObject>
#include <cstdio>
#include <iostream>

#include "analysis/backtest.h"
#include "analysis/draw_history.h"
#include "cli/calc_command.h"
#include "cli/cli_options.h"
#include "cli/json_output.h"
#include "cli/terminal_text.h"
#include "files/draw_files.h"
#include "files/settings.h"
#include "platform/display_locale.h"

namespace kombira::cli {

namespace {

using core::Tr;

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string DrawLine(const analysis::PastDraw& past) {
  std::string line = analysis::IsoDate(past.date) + " ";
  for (int c = 0; c < 7; ++c) {
    line += c == 5 ? " + " : " ";
    line += TwoDigits(past.draw[static_cast<std::size_t>(c)]);
  }
  return line;
}

QJsonObject DrawJson(const analysis::PastDraw& past) {
  QJsonObject object;
  object["date"] = QString::fromStdString(analysis::IsoDate(past.date));
  QJsonArray numbers;
  QJsonArray stars;
  for (int c = 0; c < 7; ++c)
    (c < 5 ? numbers : stars).append(past.draw[static_cast<std::size_t>(c)]);
  object["numbers"] = numbers;
  object["stars"] = stars;
  if (past.has_prizes) {
    QJsonArray prizes;
    for (int64_t cents : past.prize_cents) prizes.append(static_cast<double>(cents) / 100.0);
    object["prizes"] = prizes;
  } else {
    object["prizes"] = QJsonValue(QJsonValue::Null);
  }
  return object;
}

template <std::size_t N>
QJsonArray ValuesJson(const std::array<int32_t, N>& values) {
  QJsonArray array;
  for (std::size_t i = 1; i < N; ++i) array.append(values[i]);
  return array;
}

template <std::size_t N>
std::string StatisticsRows(const char* heading, const std::array<int32_t, N>& counts,
                           const std::array<int32_t, N>& since,
                           const std::array<int32_t, N>& last_date) {
  std::string text = std::string(heading) + "\r\n";
  for (std::size_t v = 1; v < N; ++v) {
    char line[96];
    std::snprintf(line, sizeof line, "%s  %5d  %-10s  %5d\r\n",
                  TwoDigits(static_cast<int>(v)).c_str(), counts[v],
                  last_date[v] == 0 ? "-" : analysis::IsoDate(last_date[v]).c_str(), since[v]);
    text += line;
  }
  return text;
}

std::string ListText(const std::vector<uint8_t>& values) {
  std::string text;
  for (uint8_t v : values) {
    if (!text.empty()) text += ' ';
    text += TwoDigits(v);
  }
  return text;
}

std::string StatisticsText(const analysis::DrawStatistics& stats, core::UiLanguage lang) {
  using analysis::Frequency;
  std::string text = Tr(lang, "Sorteos: ", "Draws: ") + std::to_string(stats.draws) + "\r\n\r\n";
  text += StatisticsRows(Tr(lang, "Nº   Veces  Último      Desde", "No.  Times  Last        Since"),
                         stats.numbers, stats.numbers_since, stats.numbers_last_date);
  text += "\r\n";
  text += StatisticsRows(Tr(lang, "Est. Veces  Última      Desde", "Star Times  Last        Since"),
                         stats.stars, stats.stars_since, stats.stars_last_date);
  text += "\r\n";
  text += Tr(lang, "Números más frecuentes: ", "Most frequent numbers: ") +
          ListText(analysis::FrequentNumbers(stats, 5, Frequency::Most)) + "\r\n";
  text += Tr(lang, "Números menos frecuentes: ", "Least frequent numbers: ") +
          ListText(analysis::FrequentNumbers(stats, 5, Frequency::Least)) + "\r\n";
  text += Tr(lang, "Estrellas más frecuentes: ", "Most frequent stars: ") +
          ListText(analysis::FrequentStars(stats, 2, Frequency::Most)) + "\r\n";
  text += Tr(lang, "Estrellas menos frecuentes: ", "Least frequent stars: ") +
          ListText(analysis::FrequentStars(stats, 2, Frequency::Least));
  return text;
}

int Import(const HistoryOptions& options, core::UiLanguage lang) {
  const files::DrawImport import = files::ImportDrawFiles(
      options.paths, files::DrawHistoryPath(), lang,
      [](const std::string& notice) { std::cerr << ForTerminal(notice) << std::endl; });
  for (const std::string& problem : import.problems) std::cerr << ForTerminal(problem) << '\n';
  if (!import.saved) {
    std::cerr << ForTerminal(import.save_problem) << '\n';
    return kExitFailure;
  }
  std::cout << ForTerminal(files::DrawImportSummary(import, lang)) << '\n';
  if (!FinishStandardOutput(lang)) return kExitFailure;
  return import.refused_files > 0 ? kExitFailure : kExitOk;
}

}  // namespace

std::optional<analysis::DrawHistory> HistoryForBacktest(core::UiLanguage language) {
  analysis::DrawHistory history;
  const files::FileResult loaded =
      files::LoadDrawHistory(files::DrawHistoryPath(), history, language);
  if (!loaded.ok) {
    std::cerr << ForTerminal(loaded.message) << '\n';
    return std::nullopt;
  }
  if (history.draws.empty()) {
    std::cerr << ForTerminal(Tr(language,
                                "No hay sorteos pasados: importe antes un fichero de resultados "
                                "(kombiramax-cli history import FICHERO)",
                                "There are no past draws: import a results file first "
                                "(kombiramax-cli history import FILE)"))
              << '\n';
    return std::nullopt;
  }
  return history;
}

std::string BacktestText(const analysis::BacktestResult& result, core::UiLanguage language,
                         const core::NumberFormat& format) {
  return std::string(Tr(language, "PRUEBA EN LOS SORTEOS PASADOS:", "BACK-TEST ON PAST DRAWS:")) +
         "\r\n" + analysis::BacktestSummary(result, language, format);
}

int RunHistoryCommand(const std::vector<std::string>& args) {
  HistoryOptions options;
  try {
    options = ParseHistoryOptions(args);
  } catch (const UsageError& error) {
    std::cerr << "kombiramax-cli: " << ForTerminal(error.message) << '\n';
    return kExitUsage;
  }
  const core::UiLanguage lang = options.language.value_or(files::ReadSettingsFile().language);
  if (options.action == "import") return Import(options, lang);

  analysis::DrawHistory history;
  const files::FileResult loaded = files::LoadDrawHistory(files::DrawHistoryPath(), history, lang);
  if (!loaded.ok) {
    std::cerr << ForTerminal(loaded.message) << '\n';
    return kExitFailure;
  }
  if (options.action == "list") {
    const std::vector<analysis::PastDraw> draws = analysis::LastDraws(history, options.last);
    if (options.json) {
      QJsonArray array;
      for (auto it = draws.rbegin(); it != draws.rend(); ++it) array.append(DrawJson(*it));
      QJsonObject object;
      object["draws"] = array;
      std::cout << JsonLine(object) << '\n';
    } else {
      for (auto it = draws.rbegin(); it != draws.rend(); ++it) std::cout << DrawLine(*it) << '\n';
    }
  } else {
    const analysis::DrawStatistics stats = analysis::ComputeDrawStatistics(history, options.last);
    if (options.json) {
      QJsonObject object;
      object["draws"] = stats.draws;
      object["numbers"] = ValuesJson(stats.numbers);
      object["stars"] = ValuesJson(stats.stars);
      object["numbers_since"] = ValuesJson(stats.numbers_since);
      object["stars_since"] = ValuesJson(stats.stars_since);
      std::cout << JsonLine(object) << '\n';
    } else {
      std::cout << ForTerminal(StatisticsText(stats, lang)) << '\n';
    }
  }
  return FinishStandardOutput(lang) ? kExitOk : kExitFailure;
}

}  // namespace kombira::cli
