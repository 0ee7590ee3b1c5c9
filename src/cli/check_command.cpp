#include <QJsonObject>
#include <cstdio>
#include <iostream>

#include "analysis/checker.h"
#include "cli/calc_command.h"
#include "cli/calc_setup.h"
#include "cli/cli_options.h"
#include "cli/json_output.h"
#include "cli/terminal_text.h"
#include "core/bet_matrix.h"
#include "files/settings.h"
#include "platform/display_locale.h"
#include "print/bets_document.h"
#include "print/pdf_render.h"
#include "workflow/bets_file.h"

namespace kombira::cli {

namespace {

using core::Tr;

// The check summary on paper, headed by the file and the draw it was checked against.
int WriteCheckPdf(const CheckOptions& options, const analysis::Draw& draw,
                  const std::string& summary, core::UiLanguage lang) {
  char drawn[32];
  std::snprintf(drawn, sizeof drawn, "%02d %02d %02d %02d %02d + %02d %02d", draw[0], draw[1],
                draw[2], draw[3], draw[4], draw[5], draw[6]);
  const std::string text = Tr(lang, "Fichero: ", "File: ") + options.path + "\r\n" +
                           Tr(lang, "Sorteo: ", "Draw: ") + drawn + "\r\n\r\n" + summary;
  const QLocale locale = platform::DisplayLocale(lang);
  const print::PrintDocument document = print::BuildReportDocument(
      Tr(lang, "ESCRUTINIO", "CHECK"), text, print::TodayText(locale), lang);
  const auto paper = options.paper ? print::PaperFromName(*options.paper) : std::nullopt;
  const std::string path = SaveName(*options.pdf_path, ".pdf");
  const files::FileResult written =
      print::WritePdf(document, path, paper.value_or(print::DefaultPaper(locale)), lang);
  if (written.ok) return kExitOk;
  std::cerr << ForTerminal(written.message) << '\n';
  return kExitFailure;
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
  if (options.pdf_path) code = WriteCheckPdf(options, *draw, summary, lang);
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
