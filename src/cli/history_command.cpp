#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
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

// Average gaps with two decimals; null for a value drawn fewer than twice.
template <std::size_t N>
QJsonArray GapsJson(const std::array<double, N>& gaps) {
  QJsonArray array;
  for (std::size_t i = 1; i < N; ++i) {
    array.append(gaps[i] < 0 ? QJsonValue(QJsonValue::Null)
                             : QJsonValue(std::round(gaps[i] * 100.0) / 100.0));
  }
  return array;
}

QJsonArray GroupsJson(const std::vector<analysis::NumberGroup>& groups) {
  QJsonArray array;
  for (const analysis::NumberGroup& group : groups) {
    QJsonArray numbers;
    for (uint8_t n : group.numbers) numbers.append(n);
    QJsonObject object;
    object["numbers"] = numbers;
    object["draws"] = group.draws;
    array.append(object);
  }
  return array;
}

QJsonArray SplitJson(const std::array<int32_t, 6>& counts) {
  QJsonArray array;
  for (int32_t count : counts) array.append(count);
  return array;
}

// The sums that occur, lowest first.
QJsonArray SumsJson(const analysis::DrawStatistics& stats) {
  QJsonArray array;
  for (int sum = analysis::kMinDrawSum; sum <= analysis::kMaxDrawSum; ++sum) {
    const int32_t draws = stats.sum_counts[static_cast<std::size_t>(sum)];
    if (draws == 0) continue;
    QJsonObject object;
    object["sum"] = sum;
    object["draws"] = draws;
    array.append(object);
  }
  return array;
}

std::string GroupsText(const std::vector<analysis::NumberGroup>& groups) {
  std::string text;
  for (const analysis::NumberGroup& group : groups) {
    if (!text.empty()) text += ", ";
    for (std::size_t i = 0; i < group.numbers.size(); ++i) {
      if (i > 0) text += '-';
      text += TwoDigits(group.numbers[i]);
    }
    text += " (" + std::to_string(group.draws) + ")";
  }
  return text;
}

std::string SplitText(const std::array<int32_t, 6>& counts) {
  std::string text;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (i > 0) text += "  ";
    text += std::to_string(i) + ": " + std::to_string(counts[i]);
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
          ListText(analysis::FrequentStars(stats, 2, Frequency::Least)) + "\r\n\r\n";
  text += Tr(lang, "Parejas más frecuentes: ", "Most frequent pairs: ") +
          GroupsText(stats.pairs_most) + "\r\n";
  text += Tr(lang, "Parejas menos frecuentes: ", "Least frequent pairs: ") +
          GroupsText(stats.pairs_least) + "\r\n";
  text += Tr(lang, "Tríos más frecuentes: ", "Most frequent triplets: ") +
          GroupsText(stats.triplets_most) + "\r\n";
  text += Tr(lang, "Tríos menos frecuentes: ", "Least frequent triplets: ") +
          GroupsText(stats.triplets_least) + "\r\n";
  text += Tr(lang, "Sorteos por números impares: ", "Draws by odd numbers: ") +
          SplitText(stats.odd_counts) + "\r\n";
  text += Tr(lang, "Sorteos por números altos (26-50): ", "Draws by high numbers (26-50): ") +
          SplitText(stats.high_counts);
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
      object["numbers_average_gap"] = GapsJson(stats.numbers_average_gap);
      object["numbers_longest_gap"] = ValuesJson(stats.numbers_longest_gap);
      object["stars_average_gap"] = GapsJson(stats.stars_average_gap);
      object["stars_longest_gap"] = ValuesJson(stats.stars_longest_gap);
      object["pairs_most"] = GroupsJson(stats.pairs_most);
      object["pairs_least"] = GroupsJson(stats.pairs_least);
      object["triplets_most"] = GroupsJson(stats.triplets_most);
      object["triplets_least"] = GroupsJson(stats.triplets_least);
      object["odd_counts"] = SplitJson(stats.odd_counts);
      object["high_counts"] = SplitJson(stats.high_counts);
      object["sums"] = SumsJson(stats);
      std::cout << JsonLine(object) << '\n';
    } else {
      std::cout << ForTerminal(StatisticsText(stats, lang)) << '\n';
    }
  }
  return FinishStandardOutput(lang) ? kExitOk : kExitFailure;
}

}  // namespace kombira::cli
