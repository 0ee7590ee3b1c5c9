#include <QJsonObject>
#include <cstdio>
#include <iostream>

#include "analysis/checker.h"
#include "cli/calc_command.h"
#include "cli/calc_setup.h"
#include "cli/cli_options.h"
#include "cli/json_output.h"
#include "cli/output_files.h"
#include "cli/terminal_text.h"
#include "core/bet_matrix.h"
#include "files/settings.h"
#include "platform/display_locale.h"
#include "print/check_document.h"
#include "print/pdf_render.h"
#include "workflow/bets_file.h"

namespace kombira::cli {

namespace {

using core::Tr;

// The check on paper: the file, the draw (with its date and prizes when it is a past draw of the
// history), and the table of categories.
int WriteCheckPdf(const CheckOptions& options, const analysis::Draw& draw,
                  const analysis::CheckCounters& counters, int32_t bets, double price,
                  core::UiLanguage lang) {
  print::CheckPrint check;
  check.source = options.path;
  check.draw = draw;
  check.counters = counters;
  check.bets = bets;
  check.bet_price = price;
  print::TakePastDraw(check, lang);
  const QLocale locale = platform::DisplayLocale(lang);
  const print::PrintDocument document =
      print::BuildCheckDocument(check, print::TodayText(locale), lang, locale);
  const auto paper = options.paper ? print::PaperFromName(*options.paper) : std::nullopt;
  const print::Paper chosen = paper.value_or(print::DefaultPaper(locale));
  return WriteOutput(OutputName(*options.pdf_path, ".pdf"), lang, [&](const print::ByteSink& sink) {
    return print::WritePdfTo(document, chosen, sink);
  });
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args) {
  CheckOptions options;
  try {
    options = ParseCheckOptions(args);
  } catch (const UsageError& error) {
    std::cerr << "kombiramax-cli: " << ForTerminal(error.message) << '\n';
    return kExitUsage;
  }
  const files::Settings settings = files::ReadSettingsFile();
  const core::UiLanguage lang = options.language.value_or(settings.language);
  if (options.json && IsStandardOutput(options.pdf_path)) {
    std::cerr << "kombiramax-cli: "
              << Tr(lang, "--json y --pdf escriben las dos en la salida estándar",
                    "--json and --pdf both write to standard output")
              << '\n';
    return kExitUsage;
  }
  const double price = options.price.value_or(settings.bet_price);

  std::optional<analysis::Draw> draw;
  std::optional<analysis::DrawHistory> history;
  if (options.history) {
    history = HistoryForBacktest(lang);
    if (!history) return kExitRefused;
  } else {
    draw = DrawFromText(options.draw, lang);
    if (!draw) return kExitUsage;
  }

  // Every bet of the file counts, repeats included.
  core::BetMatrix bets;
  core::Tallies tallies;
  workflow::BetsReadUi read_ui;
  read_ui.language = lang;
  read_ui.show_message = [](const std::string& text, workflow::MessageKind) {
    std::cerr << ForTerminal(text) << '\n';
  };
  // A file that cannot be read at all is a file failure, not a refusal of its contents.
  if (!InputReadable(options.path, lang)) return kExitFailure;
  const int32_t count = workflow::ImportBetsFile(options.path, bets, tallies, read_ui);
  if (count <= 0) return kExitRefused;

  const auto format = platform::LocaleNumberFormat(platform::DisplayLocale(lang));
  if (history) {
    const analysis::BacktestResult result =
        analysis::RunBacktest(analysis::LastDraws(*history, options.last),
                              analysis::BacktestBets{&bets, count, {}}, price);
    if (options.json) {
      QJsonObject object;
      object["bets"] = count;
      object["backtest"] = BacktestJson(result);
      std::cout << JsonLine(object) << '\n';
    } else {
      std::cout << ForTerminal(BacktestText(result, lang, format)) << '\n';
    }
    return FinishStandardOutput(lang) ? kExitOk : kExitFailure;
  }
  const auto counters = analysis::CheckBets(bets, count, *draw);
  const std::string summary = analysis::CheckSummary(counters, count, price, lang, format);
  int code = kExitOk;
  if (options.pdf_path) code = WriteCheckPdf(options, *draw, counters, count, price, lang);
  // A PDF on standard output is the whole output.
  if (IsStandardOutput(options.pdf_path)) return code;
  if (options.json) {
    QJsonObject object;
    object["bets"] = count;
    object["check"] = CheckJson(counters);
    std::cout << JsonLine(object) << '\n';
  } else {
    std::cout << ForTerminal(summary) << '\n';
  }
  return FinishStandardOutput(lang) ? code : kExitFailure;
}

}  // namespace kombira::cli
