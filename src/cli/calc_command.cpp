#include "cli/calc_command.h"

#include <unistd.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QString>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "analysis/checker.h"
#include "analysis/frequency.h"
#include "analysis/guarantees.h"
#include "cli/cli_options.h"
#include "cli/console_ui.h"
#include "core/message_catalog.h"
#include "files/arn_file.h"
#include "files/base_xml.h"
#include "files/display_locale.h"
#include "files/group_file.h"
#include "files/percentages_file.h"
#include "files/reports.h"
#include "files/settings.h"
#include "filters/filter_set.h"
#include "filters/filter_texts.h"
#include "portal/portal_console.h"
#include "workflow/base_import.h"
#include "workflow/calculation.h"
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

namespace {

// A block of text on standard output, set apart by a blank line.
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

// One bet per line: LF on standard output, CR LF in files as every text file the program writes.
bool WriteBets(const workflow::WorkingState& state, const std::string& path,
               core::UiLanguage language) {
  const bool to_stdout = path == "-";
  const char* line_end = to_stdout ? "\n" : "\r\n";
  const int32_t rows = state.counts.total_reduced;
  std::string out;
  out.reserve(static_cast<size_t>(rows) * 22);
  for (int32_t r = 1; r <= rows; ++r) out.append(BetLine(state.reduced_system, r)).append(line_end);
  if (to_stdout) {
    std::fwrite(out.data(), 1, out.size(), stdout);
    return true;
  }
  const files::FileWriteResult written = files::WriteWholeFile(path, out, language);
  if (!written.ok) std::cerr << written.error << '\n';
  return written.ok;
}

void PrintPanel(const workflow::WorkingState& state, const QLocale& locale) {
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

QJsonObject CountsJson(const workflow::WorkingState& state, double seconds) {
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
  return object;
}

}  // namespace

std::optional<analysis::Draw> DrawFromText(const std::string& text, core::UiLanguage language) {
  if (text == "random") {
    // The checker's "Azar": five numbers and two stars drawn from the clock.
    core::RandomGenerator random;
    random.SeedFromClock();
    analysis::DrawGrid grid;
    analysis::RandomDraw(grid, /*numbers=*/true, /*stars=*/true, random);
    const analysis::Draw draw = analysis::DrawFromGrid(grid);
    std::fprintf(stderr, "%s %02d %02d %02d %02d %02d + %02d %02d\n",
                 Tr(language, "Sorteo:", "Draw:"), draw[0], draw[1], draw[2], draw[3], draw[4],
                 draw[5], draw[6]);
    return draw;
  }
  const auto parsed = analysis::ParseDraw(text, language);
  if (!parsed.draw) std::cerr << "kombiramax-cli: " << parsed.error << '\n';
  return parsed.draw;
}

QJsonArray CheckJson(const analysis::CheckCounters& counters) {
  QJsonArray array;
  for (int i = 0; i < analysis::kCategoryCount; ++i) {
    QJsonObject category;
    category["numbers"] = analysis::kPrizeCategories[i].numbers_hit;
    category["stars"] = analysis::kPrizeCategories[i].stars_hit;
    category["count"] = counters.count[i];
    array.append(category);
  }
  return array;
}

namespace {

QJsonArray GuaranteesJson(const analysis::GuaranteeRun& run) {
  QJsonArray tables;
  for (const auto& table : run.tables) {
    const auto percentages = analysis::CumulativePercentages(table);
    QJsonArray rows;
    for (int j = 0; j <= 5; ++j) {
      QJsonObject row;
      row["hits"] = j;
      row["cases"] = table.rows[j].cases;
      row["percentage"] = percentages[j];
      QJsonArray min;
      QJsonArray max;
      for (int h = 0; h <= 5; ++h) {
        min.append(table.rows[j].cases > 0 ? table.rows[j].min[h] : 0);
        max.append(table.rows[j].max[h]);
      }
      row["min"] = min;
      row["max"] = max;
      rows.append(row);
    }
    QJsonObject object;
    object["level"] = table.level;
    object["case_count"] = table.case_count;
    object["rows"] = rows;
    tables.append(object);
  }
  return tables;
}

QJsonObject AnalysisJson(const analysis::FrequencyTallies& tallies) {
  QJsonArray numbers;
  QJsonArray stars;
  for (int n = 1; n <= 50; ++n) numbers.append(static_cast<qint64>(tallies.numbers[n]));
  for (int s = 1; s <= 12; ++s) stars.append(static_cast<qint64>(tallies.stars[s]));
  QJsonObject object;
  object["bets"] = tallies.bets;
  object["numbers"] = numbers;
  object["stars"] = stars;
  return object;
}

bool EndsWithXml(const std::string& path) {
  return QString::fromStdString(path).endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive);
}

// Boxes of the file actions go to standard error, as the dialogs would show them.
bool Report(const files::FileResult& result) {
  if (!result.message.empty()) std::cerr << ForTerminal(result.message) << '\n';
  return result.ok;
}

// The groups of bets and rating sets the command line loads; they turn their filter on, as
// loading them in the filter dialogs does.
bool LoadFilterFiles(const CalcOptions& options, workflow::WorkingState& state) {
  const core::UiLanguage lang = state.ui_language;
  for (const auto& [number, path] : options.bet_group_files) {
    filters::BetGroup& group = state.filters.grupos_apuestas.grupos[number - 1];
    const files::FileResult result = EndsWithXml(path) ? files::OpenBetGroupXml(path, group, lang)
                                                       : files::LoadBetGroupText(path, group, lang);
    if (!Report(result)) return false;
    state.filters.SetActive(filters::kBetGroupsFilter, true);
  }
  for (const auto& [number, path] : options.ratings_files) {
    auto& set = state.filters.valoraciones.grupos[number - 1];
    files::RatingLists lists{};
    files::EnabledLists enabled{};
    for (int n = 1; n <= 50; ++n) {
      lists[n - 1] = set.valoraciones[n - 1];
      enabled[n - 1] = state.number_selected[n];
    }
    const files::FileResult result = files::ReadPercentagesFile(path, lists, enabled, lang);
    if (!Report(result)) return false;
    for (int n = 1; n <= 50; ++n) set.valoraciones[n - 1] = static_cast<int16_t>(lists[n - 1]);
    state.filters.SetActive(filters::kRatingsFilter, true);
  }
  return true;
}

bool SaveFilterFiles(const CalcOptions& options, const workflow::WorkingState& state) {
  const core::UiLanguage lang = state.ui_language;
  bool ok = true;
  for (const auto& [number, path] : options.save_bet_group_files) {
    const filters::BetGroup& group = state.filters.grupos_apuestas.grupos[number - 1];
    const auto result =
        files::SaveBetGroupXml(path, group, number, group.nombre_fichero,
                               state.filters.IsActive(filters::kBetGroupsFilter), lang);
    ok = Report(result) && ok;
  }
  for (const auto& [number, path] : options.save_ratings_files) {
    files::RatingLists lists{};
    const auto& set = state.filters.valoraciones.grupos[number - 1];
    for (int n = 0; n < 50; ++n) lists[n] = set.valoraciones[n];
    ok = Report(files::SavePercentagesFile(path, lists, lang)) && ok;
  }
  return ok;
}

// Settings file first, then the base file, then what the command line says.
int PrepareState(const CalcOptions& options, workflow::WorkingState& state,
                 files::BaseFileState& base, files::Settings& settings, ConsoleCalculationUi& ui) {
  settings = files::LoadSettings(state);
  filters::ResetFilterSet(state.filters);
  if (options.language) state.ui_language = *options.language;
  const core::UiLanguage lang = state.ui_language;

  if (options.base_path) {
    if (!QFileInfo(QString::fromStdString(*options.base_path)).isFile()) {
      std::cerr << core::Message(30, lang) << " (" << *options.base_path << ")\n";
      return kExitFailure;
    }
    const auto errors = files::LoadBaseFile(*options.base_path, state, base);
    if (!errors.empty()) {
      std::cerr << core::Message(31, lang) << '\n';
      for (const auto& line : errors) std::cerr << line << '\n';
    }
    if (options.language) state.ui_language = *options.language;
  }

  if (options.price) state.bet_price = *options.price;
  if (options.receptor) {
    const auto code = files::NormalizeReceptorCode(*options.receptor);
    if (!code) {
      std::cerr << "kombiramax-cli: "
                << Tr(lang, "el código de receptor son cifras de 1 a 999999",
                      "the receptor code is digits from 1 to 999999")
                << '\n';
      return kExitUsage;
    }
    state.receptor_code = *code;
  }
  if (options.numbers) {
    state.number_selected.fill(false);
    for (const int n : *options.numbers) state.number_selected[n] = true;
  }
  if (options.stars) {
    state.star_selected.fill(false);
    for (const int s : *options.stars) state.star_selected[s] = true;
  }
  auto& r = state.reduction;
  if (options.reduction_type) r.reduction_type = *options.reduction_type;
  if (options.reduction_method) r.reduction_method = *options.reduction_method;
  if (options.star_mode) r.star_mode = *options.star_mode;
  if (options.percent) {
    r.target_mode = reduction::TargetMode::Percentage;
    r.target_percent_text = *options.percent;
    r.exact_count = false;
  }
  if (options.requested_bets) {
    r.target_mode = reduction::TargetMode::BetCount;
    r.requested_bets_text = *options.requested_bets;
  }
  if (options.exact) r.exact_count = true;
  if (options.no_cycles) r.cycles_on = false;
  if (options.random) r.random_on = true;

  if (options.save_settings) files::SaveSettings(state, settings);

  if (options.import_path) {
    state.base_mode = workflow::BaseMode::FromFile;
    const workflow::ImportResult result =
        files::ImportBaseWithArn(state, ui, *options.import_path, settings.arn_key_word);
    if (result.outcome != workflow::ImportOutcome::Imported) return kExitRefused;
  } else if (state.base_mode == workflow::BaseMode::FromZero) {
    workflow::RefreshInitialCounts(state);
  }
  if (!LoadFilterFiles(options, state)) return kExitRefused;
  return kExitOk;
}

}  // namespace

int RunCalcCommand(const std::vector<std::string>& args, bool send) {
  CalcOptions options;
  try {
    options = ParseCalcOptions(args);
  } catch (const UsageError& error) {
    std::cerr << "kombiramax-cli: " << error.message << '\n';
    return kExitUsage;
  }
  options.send = options.send || send;

  std::optional<int> max_cycles = options.max_cycles;
  if (!max_cycles && !options.max_seconds) max_cycles = 20;
  const bool on_terminal = !options.json && isatty(STDERR_FILENO) != 0;

  workflow::WorkingState state;
  files::BaseFileState base;
  files::Settings settings;
  ConsoleCalculationUi ui(max_cycles, options.max_seconds,
                          options.language.value_or(core::kSpanish), on_terminal);
  if (const int code = PrepareState(options, state, base, settings, ui); code != kExitOk) {
    return code;
  }
  const core::UiLanguage lang = state.ui_language;
  ui.SetLanguage(lang);
  const QLocale locale = files::DisplayLocale(lang);
  const analysis::NumberFormat format = files::LocaleNumberFormat(locale);

  // Choices of the analysis options are checked before the long work starts.
  std::optional<analysis::Draw> draw;
  if (options.check_draw) {
    draw = DrawFromText(*options.check_draw, lang);
    if (!draw) return kExitUsage;
  }
  std::optional<analysis::GuaranteeChoice> guarantee_choice;
  if (options.guarantees) {
    const auto parsed = analysis::ParseGuaranteeChoice(*options.guarantees, lang);
    if (!parsed.choice) {
      std::cerr << "kombiramax-cli: " << parsed.error << '\n';
      return kExitUsage;
    }
    guarantee_choice = parsed.choice;
  }

  // Filter files are written from the set-up, whatever the calculation does with it.
  int exit_code = SaveFilterFiles(options, state) ? kExitOk : kExitFailure;

  const auto start = std::chrono::steady_clock::now();
  const workflow::CalculationOutcome outcome = workflow::RunCalculation(state, ui);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (outcome != workflow::CalculationOutcome::Completed) return kExitRefused;

  if (options.out_path && !WriteBets(state, *options.out_path, lang)) exit_code = kExitFailure;
  if (options.save_base_path) {
    const auto saved = files::SaveBaseFile(*options.save_base_path, state, base);
    if (!saved.ok) {
      std::cerr << saved.error << '\n';
      exit_code = kExitFailure;
    }
  }
  if (options.arn_path) {
    const auto written =
        files::WriteReducedSystemArn(state, *options.arn_path, settings.arn_key_word);
    if (!written.ok) {
      std::cerr << ForTerminal(written.message) << '\n';
      exit_code = kExitFailure;
    }
  }

  QJsonObject json = CountsJson(state, elapsed.count());
  std::string text;  // what follows the counts panel on standard output
  if (draw) {
    const auto counters = analysis::CheckCurrentBets(state, *draw);
    json["check"] = CheckJson(counters);
    AppendBlock(text, analysis::CheckSummary(counters, analysis::CurrentBetCount(state),
                                             state.bet_price, lang, format));
  }
  if (guarantee_choice) {
    const auto run =
        analysis::RunGuarantees(state, guarantee_choice->mode, guarantee_choice->level_index);
    if (!run.Ok()) {
      std::cerr << ForTerminal(run.error) << '\n';
      exit_code = kExitRefused;
    } else {
      json["guarantees"] = GuaranteesJson(run);
      AppendBlock(text, analysis::GuaranteeSummary(run.Shown(), lang, format));
      if (guarantee_choice->level_index == analysis::kAllLevels) {
        for (const auto& file : analysis::GuaranteeReportFiles(run, lang, format)) {
          const auto written = files::WriteReportFile(file.name, file.text, lang);
          if (!written.ok) {
            std::cerr << written.error << '\n';
            exit_code = kExitFailure;
          } else if (!options.json) {
            text.append(written.path).push_back('\n');
          }
        }
      }
    }
  }
  if (options.analysis) {
    const auto tallies = analysis::TallyFrequencies(state);
    json["analysis"] = AnalysisJson(tallies);
    AppendBlock(text,
                analysis::FrequencyReport(
                    analysis::NumberTexts(tallies, analysis::TallyDisplay::Counts, format),
                    analysis::StarTexts(tallies, analysis::TallyDisplay::Counts, format), lang));
  }
  if (options.report) {
    const auto kind =
        *options.report == "summary" ? files::ReportKind::Summary : files::ReportKind::Eliminated;
    const auto written = files::WriteReport(kind, state, base);
    if (!written.ok) {
      std::cerr << written.error << '\n';
      exit_code = kExitFailure;
    } else {
      json["report"] = QString::fromStdString(written.path);
      AppendBlock(text, written.path);
    }
  }

  const bool bets_on_stdout = options.out_path && *options.out_path == "-";
  if (options.json) {
    std::cout << QJsonDocument(json).toJson(QJsonDocument::Compact).toStdString() << '\n';
  } else if (!bets_on_stdout) {
    PrintPanel(state, locale);
    std::cout << text;
  }
  std::cout.flush();

  if (options.send) {
    portal::PortalSendOptions send_options;
    send_options.receptor_code = state.receptor_code;
    send_options.server_address = settings.portal_server;
    send_options.language = lang;
    const auto result = portal::SendFromConsole(state, send_options, /*assume_yes=*/true,
                                                /*open_browser=*/true, std::cout, std::cerr);
    if (result.outcome != portal::PortalOutcome::Sent) exit_code = kExitRefused;
  }
  return exit_code;
}

}  // namespace kombira::cli
