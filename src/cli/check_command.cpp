#include <QJsonObject>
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
#include "workflow/bets_file.h"

namespace kombira::cli {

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

  const auto draw = DrawFromText(options.draw, lang);
  if (!draw) return kExitUsage;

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

  const auto counters = analysis::CheckBets(bets, count, *draw);
  if (options.json) {
    QJsonObject object;
    object["bets"] = count;
    object["check"] = CheckJson(counters);
    std::cout << JsonLine(object) << '\n';
  } else {
    const auto format = platform::LocaleNumberFormat(platform::DisplayLocale(lang));
    std::cout << ForTerminal(analysis::CheckSummary(counters, count, price, lang, format)) << '\n';
  }
  return FinishStandardOutput(lang) ? kExitOk : kExitFailure;
}

}  // namespace kombira::cli
