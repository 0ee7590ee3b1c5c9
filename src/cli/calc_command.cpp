#include "cli/calc_command.h"

#include <unistd.h>

#include <QLocale>
#include <QString>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>

#include "analysis/checker.h"
#include "analysis/frequency.h"
#include "analysis/guarantee_texts.h"
#include "cli/calc_setup.h"
#include "cli/cli_options.h"
#include "cli/console_ui.h"
#include "cli/json_output.h"
#include "cli/output_files.h"
#include "cli/portal_console.h"
#include "cli/terminal_text.h"
#include "core/message_catalog.h"
#include "files/arn_file.h"
#include "files/base_xml.h"
#include "files/file_writer.h"
#include "files/group_file.h"
#include "files/reports.h"
#include "files/settings.h"
#include "platform/display_locale.h"
#include "portal/portal_exchange.h"
#include "print/bets_document.h"
#include "print/csv_export.h"
#include "print/pdf_render.h"
#include "workflow/calculation.h"

namespace kombira::cli {

using core::Tr;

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
  if (!parsed.draw) std::cerr << "kombiramax-cli: " << ForTerminal(parsed.error) << '\n';
  return parsed.draw;
}

// --out alone writes the path as given; an empty name is never turned into a hidden ".ARN".
std::string SaveName(const std::string& given, const std::string& extension) {
  return given.empty() ? given : files::ReplaceShortExtension(given, extension);
}

namespace {

// The exit code of a run of steps: the last step that went wrong gives it.
class ExitStatus {
 public:
  void Note(int code) {
    if (code != kExitOk) m_code = code;
  }
  int Code() const { return m_code; }

 private:
  int m_code = kExitOk;
};

// What the analyses add to the output: the JSON object, or the text after the counts panel.
struct CalcOutput {
  QJsonObject json;
  std::string text;
};

// The analysis choices, checked before the long work starts.
struct AnalysisChoices {
  std::optional<analysis::Draw> draw;
  std::optional<analysis::DrawHistory> history;  // for --backtest
  std::optional<analysis::GuaranteeChoice> guarantees;
};

std::optional<CalcOptions> ParseOptions(const std::vector<std::string>& args, bool send) {
  try {
    CalcOptions options = ParseCalcOptions(args);
    options.send = options.send || send;
    return options;
  } catch (const UsageError& error) {
    std::cerr << "kombiramax-cli: " << ForTerminal(error.message) << '\n';
    return std::nullopt;
  }
}

// The reduction stops after 20 cycles unless the command line gives cycles or seconds; progress
// is drawn only on a terminal and never under --json.
ConsoleCalculationUi ConsoleUiFor(const CalcOptions& options) {
  std::optional<int> max_cycles = options.max_cycles;
  if (!max_cycles && !options.max_seconds) max_cycles = 20;
  const bool on_terminal = !options.json && isatty(STDERR_FILENO) != 0;
  return ConsoleCalculationUi(max_cycles, options.max_seconds,
                              options.language.value_or(core::kSpanish), on_terminal,
                              options.assume_yes);
}

std::optional<AnalysisChoices> ReadAnalysisChoices(const CalcOptions& options,
                                                   core::UiLanguage lang) {
  AnalysisChoices choices;
  if (options.check_draw) {
    choices.draw = DrawFromText(*options.check_draw, lang);
    if (!choices.draw) return std::nullopt;
  }
  if (options.guarantees) {
    const auto parsed = analysis::ParseGuaranteeChoice(*options.guarantees, lang);
    if (!parsed.choice) {
      std::cerr << "kombiramax-cli: " << ForTerminal(parsed.error) << '\n';
      return std::nullopt;
    }
    choices.guarantees = parsed.choice;
  }
  return choices;
}

// Runs the calculation; gives the seconds it took, or nothing when it did not complete.
std::optional<double> Calculate(workflow::WorkingState& state, ConsoleCalculationUi& ui) {
  const auto start = std::chrono::steady_clock::now();
  const workflow::CalculationOutcome outcome = workflow::RunCalculation(state, ui);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (outcome != workflow::CalculationOutcome::Completed) return std::nullopt;
  return elapsed.count();
}

// One bet per line: LF on standard output, CR LF in files as every text file the program writes.
// The text goes out in pieces, so that the largest system (3 GB of text) is never held whole; a
// file is replaced only once complete.
bool WriteBets(const workflow::WorkingState& state, const std::string& path,
               core::UiLanguage language) {
  OutputTarget target(path, language);
  const char* line_end = target.ToStandardOutput() ? "\n" : "\r\n";
  const int32_t rows = state.counts.total_reduced;
  constexpr std::size_t kPieceBytes = 1 << 20;
  std::string piece;
  piece.reserve(kPieceBytes + 64);
  bool ok = true;
  for (int32_t r = 1; ok && r <= rows; ++r) {
    piece.append(BetLine(state.reduced_system, r)).append(line_end);
    if (piece.size() >= kPieceBytes) {
      ok = target.Write(piece);
      piece.clear();
    }
  }
  if (ok) target.Write(piece);
  return target.Finish();
}

// The paper asked for, or the usual one of the user's region.
print::Paper PaperOf(const std::optional<std::string>& name, core::UiLanguage language) {
  const auto asked = name ? print::PaperFromName(*name) : std::nullopt;
  return asked.value_or(print::DefaultPaper(platform::DisplayLocale(language)));
}

// A PDF of more bets than this takes hundreds of pages: it is written only once confirmed.
constexpr int32_t kLargePdfBets = 100000;

// The questions of the writes and the send, all asked before anything is written, so that a No
// leaves no file behind. False when one was answered No.
bool ConfirmOutputs(const CalcOptions& options, const workflow::WorkingState& state,
                    const files::BaseFileState& base, const ConsoleQuestions& questions) {
  const core::UiLanguage lang = state.ui_language;
  const QLocale locale = platform::DisplayLocale(lang);
  const print::BetTable bets = print::CurrentBetTable(state);
  if (options.pdf_path && bets.count > kLargePdfBets) {
    // Counting the pages needs no guarantee measurement.
    const print::PrintDocument document =
        print::BuildBetsDocument(state, base, print::TodayText(locale), locale, std::nullopt);
    const int pages = print::PdfPageCount(document, PaperOf(options.paper, lang));
    const std::string question =
        Tr(lang, "El PDF de ", "The PDF of ") + platform::FormatCount(bets.count, locale) +
        Tr(lang, " apuestas ocupa ", " tickets takes ") + platform::FormatCount(pages, locale) +
        Tr(lang, " páginas. ¿Escribirlo?", " pages. Write it?");
    if (!questions.Ask(question)) return false;
  }
  if (options.send && state.counts.reduced_bets != 0 &&
      state.counts.total_reduced > portal::kPortalLargeSend) {
    return questions.Ask(std::string(portal::kLargeSendQuestion));
  }
  return true;
}

int WritePdfFile(const CalcOptions& options, const workflow::WorkingState& state,
                 const files::BaseFileState& base) {
  const core::UiLanguage lang = state.ui_language;
  const QLocale locale = platform::DisplayLocale(lang);
  const print::PrintDocument document = print::BuildBetsDocument(
      state, base, print::TodayText(locale), locale, print::MeasureReachedGuarantee(state));
  return WriteOutput(OutputName(*options.pdf_path, ".pdf"), lang, [&](const print::ByteSink& sink) {
    return print::WritePdfTo(document, PaperOf(options.paper, lang), sink);
  });
}

int WriteCsvFile(const CalcOptions& options, const workflow::WorkingState& state) {
  const core::UiLanguage lang = state.ui_language;
  const char separator = print::CsvSeparator(platform::DisplayLocale(lang));
  return WriteOutput(OutputName(*options.csv_path, ".csv"), lang, [&](const print::ByteSink& sink) {
    return print::WriteBetsCsvTo(print::CurrentBetTable(state), separator, sink);
  });
}

int WriteResultFiles(const CalcOptions& options, workflow::WorkingState& state,
                     files::BaseFileState& base, const files::Settings& settings) {
  ExitStatus status;
  if (options.out_path && !WriteBets(state, *options.out_path, state.ui_language)) {
    status.Note(kExitFailure);
  }
  if (options.save_base_path) {
    const auto saved = files::SaveBaseFile(SaveName(*options.save_base_path, ".xml"), state, base);
    if (!saved.ok) {
      std::cerr << ForTerminal(saved.message) << '\n';
      status.Note(kExitFailure);
    }
  }
  if (options.arn_path) {
    const auto written = files::WriteReducedSystemArn(state, SaveName(*options.arn_path, ".ARN"),
                                                      settings.arn_key_word);
    if (!written.ok) {
      std::cerr << ForTerminal(written.message) << '\n';
      status.Note(kExitFailure);
    }
  }
  if (options.csv_path) status.Note(WriteCsvFile(options, state));
  if (options.pdf_path) status.Note(WritePdfFile(options, state, base));
  return status.Code();
}

void AddCheck(const workflow::WorkingState& state, const analysis::Draw& draw,
              const core::NumberFormat& format, CalcOutput& output) {
  const auto counters = analysis::CheckCurrentBets(state, draw);
  output.json["check"] = CheckJson(counters);
  AppendBlock(output.text, analysis::CheckSummary(counters, analysis::CurrentBetCount(state),
                                                  state.bet_price, state.ui_language, format));
}

void AddBacktest(const workflow::WorkingState& state, const analysis::DrawHistory& history,
                 int32_t last, const core::NumberFormat& format, CalcOutput& output) {
  const analysis::BacktestResult result = analysis::RunBacktest(
      analysis::LastDraws(history, last), analysis::ReducedSystemBets(state), state.bet_price);
  output.json["backtest"] = BacktestJson(result);
  AppendBlock(output.text, BacktestText(result, state.ui_language, format));
}

// The guarantee tables; measuring every level also writes one report file per level.
int AddGuarantees(const workflow::WorkingState& state, const analysis::GuaranteeChoice& choice,
                  bool list_files, const core::NumberFormat& format, CalcOutput& output) {
  const core::UiLanguage lang = state.ui_language;
  const auto run = analysis::RunGuarantees(state, choice.mode, choice.level_index);
  if (!run.Ok()) {
    std::cerr << ForTerminal(run.error) << '\n';
    return kExitRefused;
  }
  output.json["guarantees"] = GuaranteesJson(run);
  AppendBlock(output.text, analysis::GuaranteeSummary(run.Shown(), lang, format));
  if (choice.level_index != analysis::kAllLevels) return kExitOk;
  ExitStatus status;
  for (const auto& file : analysis::GuaranteeReportFiles(run, lang, format)) {
    const auto written = files::WriteReportFile(file.name, file.text, lang);
    if (!written.ok) {
      std::cerr << ForTerminal(written.message) << '\n';
      status.Note(kExitFailure);
    } else if (list_files) {
      output.text.append(written.path).push_back('\n');
    }
  }
  return status.Code();
}

// The number and star table of the analysis window, as counts or percentages.
std::string FrequencyText(const analysis::FrequencyTallies& tallies, analysis::TallyDisplay display,
                          const core::NumberFormat& format, core::UiLanguage lang) {
  return analysis::FrequencyReport(analysis::NumberTexts(tallies, display, format),
                                   analysis::StarTexts(tallies, display, format), lang);
}

// The frequency table and the star pairs of the current bets.
void AddFrequencies(const workflow::WorkingState& state, analysis::TallyDisplay display,
                    const core::NumberFormat& format, CalcOutput& output) {
  const core::UiLanguage lang = state.ui_language;
  const auto tallies = analysis::TallyFrequencies(state);
  output.json["analysis"] = AnalysisJson(tallies);
  AppendBlock(output.text, FrequencyText(tallies, display, format, lang));
  AppendBlock(output.text, std::string(Tr(lang, "PAREJAS DE ESTRELLAS:", "PAIRS OF STARS:")) +
                               "\r\n\r\n" + analysis::StarPairsText(tallies));
}

// Writes the summary, eliminated-bets or analysis report into the program directory.
files::FileResult WriteNamedReport(const std::string& name, const workflow::WorkingState& state,
                                   const files::BaseFileState& base, analysis::TallyDisplay display,
                                   const core::NumberFormat& format) {
  if (name == "analysis") {
    const std::string text =
        FrequencyText(analysis::TallyFrequencies(state), display, format, state.ui_language);
    return files::WriteReportFile(analysis::kFrequencyReportFileName, text, state.ui_language);
  }
  const auto kind = name == "summary" ? files::ReportKind::Summary : files::ReportKind::Eliminated;
  return files::WriteReport(kind, state, base);
}

int AddReport(const std::string& name, const workflow::WorkingState& state,
              const files::BaseFileState& base, analysis::TallyDisplay display,
              const core::NumberFormat& format, CalcOutput& output) {
  const auto written = WriteNamedReport(name, state, base, display, format);
  if (!written.ok) {
    std::cerr << ForTerminal(written.message) << '\n';
    return kExitFailure;
  }
  output.json["report"] = QString::fromStdString(written.path);
  AppendBlock(output.text, written.path);
  return kExitOk;
}

// The JSON object, or the counts panel and the analyses' text; nothing when the bets themselves
// (as text, CSV or PDF) go to standard output. False when standard output did not take it all.
bool PrintOutput(const CalcOptions& options, const workflow::WorkingState& state,
                 const CalcOutput& output) {
  const bool bets_on_stdout = IsStandardOutput(options.out_path) ||
                              IsStandardOutput(options.csv_path) ||
                              IsStandardOutput(options.pdf_path);
  if (options.json) {
    std::cout << JsonLine(output.json) << '\n';
  } else if (!bets_on_stdout) {
    PrintCountsPanel(state, platform::DisplayLocale(state.ui_language));
    std::cout << output.text;
  }
  return FinishStandardOutput(state.ui_language);
}

// The send; its question about a large send was answered Yes before the writes.
int SendToPortal(const workflow::WorkingState& state, const files::Settings& settings,
                 const ConsoleQuestions& questions) {
  portal::PortalSendOptions send_options;
  send_options.receptor_code = state.receptor_code;
  send_options.server_address = settings.portal_server;
  send_options.language = state.ui_language;
  const auto answer = [&questions](const std::string& question) {
    return question == portal::kLargeSendQuestion || questions.Ask(question);
  };
  const auto result = SendFromConsole(state, send_options, answer,
                                      /*open_browser=*/true, std::cout, std::cerr);
  return result.outcome == portal::PortalOutcome::Sent ? kExitOk : kExitRefused;
}

}  // namespace

int RunCalcCommand(const std::vector<std::string>& args, bool send) {
  const std::optional<CalcOptions> parsed = ParseOptions(args, send);
  if (!parsed) return kExitUsage;
  const CalcOptions& options = *parsed;
  if (const auto clash = SameTargetError(options, options.language.value_or(LanguageOf(args)))) {
    std::cerr << "kombiramax-cli: " << ForTerminal(*clash) << '\n';
    return kExitUsage;
  }

  workflow::WorkingState state;
  files::BaseFileState base;
  files::Settings settings;
  ConsoleCalculationUi ui = ConsoleUiFor(options);
  if (const int code = PrepareState(options, state, base, settings, ui); code != kExitOk) {
    return code;
  }
  std::optional<AnalysisChoices> choices = ReadAnalysisChoices(options, state.ui_language);
  if (!choices) return kExitUsage;
  if (options.backtest) {
    // Read before the long work, so that a missing history stops the command at once.
    choices->history = HistoryForBacktest(state.ui_language);
    if (!choices->history) return kExitRefused;
  }

  const std::optional<double> seconds = Calculate(state, ui);
  // The set-up files are written whatever the calculation makes of the set-up, but nothing is
  // written once a question was answered No.
  if (!seconds) {
    if (!ui.Questions().Declined()) SaveSetupFiles(options, state, settings);
    return kExitRefused;
  }
  if (!ConfirmOutputs(options, state, base, ui.Questions())) return kExitRefused;
  ExitStatus status;
  if (!SaveSetupFiles(options, state, settings)) status.Note(kExitFailure);
  status.Note(WriteResultFiles(options, state, base, settings));

  const core::NumberFormat format =
      platform::LocaleNumberFormat(platform::DisplayLocale(state.ui_language));
  CalcOutput output{CountsJson(state, *seconds), {}};
  if (choices->draw) AddCheck(state, *choices->draw, format, output);
  if (choices->history) AddBacktest(state, *choices->history, options.last, format, output);
  if (choices->guarantees) {
    status.Note(AddGuarantees(state, *choices->guarantees, !options.json, format, output));
  }
  const analysis::TallyDisplay display = options.analysis.value_or(analysis::TallyDisplay::Counts);
  if (options.analysis) AddFrequencies(state, display, format, output);
  if (options.report) {
    status.Note(AddReport(*options.report, state, base, display, format, output));
  }
  if (!PrintOutput(options, state, output)) status.Note(kExitFailure);

  if (options.send) status.Note(SendToPortal(state, settings, ui.Questions()));
  return status.Code();
}

}  // namespace kombira::cli
