#include "cli/calc_setup.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <iostream>
#include <limits>

#include "cli/calc_command.h"
#include "cli/terminal_text.h"
#include "core/message_catalog.h"
#include "files/arn_file.h"
#include "files/group_file.h"
#include "files/percentages_file.h"
#include "filters/filter_set.h"
#include "platform/input_guard.h"
#include "workflow/base_import.h"
#include "workflow/counts.h"

namespace kombira::cli {

namespace {

using core::Tr;

bool EndsWithXml(const std::string& path) {
  return QString::fromStdString(path).endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive);
}

// The groups of bets and rating sets the command line loads; they turn their filter on, as
// loading them in the filter dialogs does. Returns an exit code.
int LoadFilterFiles(const CalcOptions& options, workflow::WorkingState& state) {
  const core::UiLanguage lang = state.ui_language;
  for (const auto& [number, path] : options.bet_group_files) {
    if (!InputReadable(path, lang)) return kExitFailure;
    filters::BetGroup& group = state.filters.bet_groups.groups[number - 1];
    const files::FileResult result = EndsWithXml(path) ? files::OpenBetGroupXml(path, group, lang)
                                                       : files::LoadBetGroupText(path, group, lang);
    if (!ReportFileResult(result)) return kExitRefused;
    state.filters.SetActive(filters::kBetGroupsFilter, true);
  }
  for (const auto& [number, path] : options.ratings_files) {
    if (!InputReadable(path, lang)) return kExitFailure;
    auto& set = state.filters.ratings.groups[number - 1];
    files::RatingLists lists{};
    files::EnabledLists enabled{};
    for (int n = 1; n <= 50; ++n) {
      lists[n - 1] = set.ratings[n - 1];
      enabled[n - 1] = state.number_selected[n];
    }
    const files::FileResult result = files::ReadPercentagesFile(path, lists, enabled, lang);
    if (!ReportFileResult(result)) return kExitRefused;
    for (int n = 1; n <= 50; ++n) set.ratings[n - 1] = static_cast<int16_t>(lists[n - 1]);
    state.filters.SetActive(filters::kRatingsFilter, true);
  }
  return kExitOk;
}

int LoadBase(const std::string& path, workflow::WorkingState& state, files::BaseFileState& base) {
  const core::UiLanguage lang = state.ui_language;
  const auto errors = files::LoadBaseFile(path, state, base);
  if (!errors.empty()) {
    std::cerr << core::Message(core::MessageId::kBaseOpenErrors, lang) << '\n';
    for (const auto& line : errors) std::cerr << ForTerminal(line) << '\n';
  }
  // A base imported from a bets file does not bring its bets: the user is told, as on opening it
  // in the window.
  if (base.from_ascii) std::cerr << ForTerminal(files::BaseFromAsciiWarning(base, lang)) << '\n';
  // A base that could not be read at all gives nothing to go on with.
  return base.unreadable ? kExitFailure : kExitOk;
}

// The options that change the set-up, over what the settings and the base file gave.
int ApplyOptions(const CalcOptions& options, workflow::WorkingState& state, core::UiLanguage lang) {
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
  if (options.keep_stars) r.keep_imported_stars = true;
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
  if (options.compact_seconds) r.compact_seconds = *options.compact_seconds;
  if (options.compact_seed) r.compact_seed = static_cast<uint64_t>(*options.compact_seed);
  if (options.patience_cycles) r.patience_cycles = *options.patience_cycles;
  return kExitOk;
}

}  // namespace

int PrepareState(const CalcOptions& options, workflow::WorkingState& state,
                 files::BaseFileState& base, files::Settings& settings, ConsoleCalculationUi& ui) {
  settings = files::LoadSettings(state);
  filters::ResetFilterSet(state.filters);
  if (options.language) state.ui_language = *options.language;
  const core::UiLanguage lang = state.ui_language;

  if (options.base_path) {
    if (const int code = LoadBase(*options.base_path, state, base); code != kExitOk) return code;
    if (options.language) state.ui_language = *options.language;
  }
  if (const int code = ApplyOptions(options, state, lang); code != kExitOk) return code;
  // The import may ask a question: it is asked in the language the settings and base gave.
  ui.SetLanguage(state.ui_language);

  if (options.import_path) {
    if (!InputReadable(*options.import_path, lang)) return kExitFailure;
    state.base_mode = workflow::BaseMode::FromFile;
    // The base keeps the full path of its bets file, for the saved base and the summary.
    base.imported_path =
        QFileInfo(QString::fromStdString(*options.import_path)).absoluteFilePath().toStdString();
    const workflow::ImportResult result =
        files::ImportBaseWithArn(state, ui, *options.import_path, settings.arn_key_word);
    if (result.outcome != workflow::ImportOutcome::Imported) return kExitRefused;
  } else if (state.base_mode == workflow::BaseMode::FromZero) {
    workflow::RefreshInitialCounts(state);
  }
  return LoadFilterFiles(options, state);
}

bool InputReadable(const std::string& path, core::UiLanguage language) {
  QFile file;
  std::string reason;
  if (platform::OpenRegularFile(file, path, std::numeric_limits<qint64>::max(), language, reason))
    return true;
  std::cerr << core::Message(core::MessageId::kOpenFailed, language) << " (" << ForTerminal(reason)
            << ")\n";
  return false;
}

bool SaveSetupFiles(const CalcOptions& options, const workflow::WorkingState& state,
                    files::Settings& settings) {
  const core::UiLanguage lang = state.ui_language;
  bool ok = true;
  if (options.save_settings) {
    // Asked for explicitly, so a failure is reported (the window keeps it silent).
    // Only what this run was given: a key another program saved meanwhile stays.
    const files::SettingsKeys keys{.price = options.price.has_value(),
                                   .language = options.language.has_value(),
                                   .receptor = options.receptor.has_value()};
    ok = ReportFileResult(files::SaveSettings(state, settings, keys, [](const std::string& notice) {
      std::cerr << ForTerminal(notice) << std::endl;
    }));
  }
  for (const auto& [number, path] : options.save_bet_group_files) {
    const filters::BetGroup& group = state.filters.bet_groups.groups[number - 1];
    const auto result =
        files::SaveBetGroupXml(path, group, number, group.file_name,
                               state.filters.IsActive(filters::kBetGroupsFilter), lang);
    ok = ReportFileResult(result) && ok;
  }
  for (const auto& [number, path] : options.save_ratings_files) {
    files::RatingLists lists{};
    const auto& set = state.filters.ratings.groups[number - 1];
    for (int n = 0; n < 50; ++n) lists[n] = set.ratings[n];
    ok = ReportFileResult(files::SavePercentagesFile(path, lists, lang)) && ok;
  }
  return ok;
}

}  // namespace kombira::cli
