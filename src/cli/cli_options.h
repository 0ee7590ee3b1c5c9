#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/frequency.h"
#include "core/universe.h"
#include "reduction/reduction_options.h"

namespace kombira::cli {

// A command-line mistake: the message is already in the user's language.
struct UsageError {
  std::string message;
};

// What the command line asked for. Settings that may also come from the settings file or a base
// file are optional: only the ones given override those.
struct CalcOptions {
  std::optional<std::vector<int>> numbers;
  std::optional<std::vector<int>> stars;
  std::optional<int> reduction_type;
  std::optional<int> reduction_method;
  std::optional<int> star_mode;
  std::optional<std::string> percent;         // sets the Percentage target
  std::optional<std::string> requested_bets;  // sets the BetCount target
  bool exact = false;
  bool no_cycles = false;
  bool random = false;
  std::optional<int> max_cycles;
  std::optional<int> patience_cycles;  // cycles without a smaller result that end the cycles
  std::optional<double> max_seconds;
  std::optional<int> compact_seconds;  // 0 turns the compaction off
  std::optional<int> compact_seed;     // a compaction that repeats exactly
  std::optional<core::UiLanguage> language;
  std::optional<double> price;
  std::optional<std::string> receptor;
  std::optional<std::string> out_path;  // "-" means standard output
  std::optional<std::string> pdf_path;  // the printed system as a PDF (F.pdf)
  std::optional<std::string> csv_path;  // the reduced bets as CSV (F.csv)
  std::optional<std::string> paper;     // "a4" or "letter"; by default the locale's
  bool json = false;

  std::optional<std::string> base_path;    // set-up from an XML base file
  std::optional<std::string> import_path;  // base from a bets file (.txt/.asc/.ARN)
  bool keep_stars = false;                 // each imported bet keeps its own stars (with --import)
  std::optional<std::string> save_base_path;       // save the set-up as an XML base file
  std::optional<std::string> arn_path;             // save the reduced bets as an ARN file
  std::optional<std::string> check_draw;           // check the reduced bets against a draw
  std::optional<std::string> guarantees;           // total:K | total:all | imported | filtered
  std::optional<analysis::TallyDisplay> analysis;  // counts, or percentages with "percent"
  std::optional<std::string> report;               // summary | eliminated | analysis
  bool backtest = false;                           // play the reduced bets in the past draws
  int32_t last = 0;                                // --last N: the newest N draws (0: all)
  bool send = false;
  bool assume_yes = false;     // --yes: questions are answered Yes without asking
  bool save_settings = false;  // keep language, price and receptor code in the settings file

  // Filter 11 groups (1..5) and filter 12 rating sets (1..10) read from or written to files.
  std::vector<std::pair<int, std::string>> bet_group_files;
  std::vector<std::pair<int, std::string>> save_bet_group_files;
  std::vector<std::pair<int, std::string>> ratings_files;
  std::vector<std::pair<int, std::string>> save_ratings_files;
};

// Options of `check --draw DRAW FILE` and `check --history [--last N] FILE`.
struct CheckOptions {
  std::string draw;
  bool history = false;
  int32_t last = 0;
  std::string path;
  std::optional<core::UiLanguage> language;
  std::optional<double> price;
  std::optional<std::string> pdf_path;  // the check summary as a PDF (F.pdf)
  std::optional<std::string> paper;
  bool json = false;
};

// "3,5,10-14" -> {3, 5, 10, 11, 12, 13, 14}, each value within [low, high], sorted, no repeats.
// Returns nullopt when the text is not such a list.
std::optional<std::vector<int>> ParseValueList(const std::string& text, int low, int high);

// The language asked for with --lang anywhere in the arguments (Spanish by default), so that even
// the first mistake is reported in it.
core::UiLanguage LanguageOf(const std::vector<std::string>& args);

// Parses the arguments after "calc". Throws UsageError.
CalcOptions ParseCalcOptions(const std::vector<std::string>& args);

// Parses the arguments after "check". Throws UsageError.
CheckOptions ParseCheckOptions(const std::vector<std::string>& args);

// `history import FILE...`, `history list|stats [--last N] [--json]`.
struct HistoryOptions {
  std::string action;  // import, list or stats
  std::vector<std::string> paths;
  int32_t last = 0;
  std::optional<core::UiLanguage> language;
  bool json = false;
};

// Parses the arguments after "history". Throws UsageError.
HistoryOptions ParseHistoryOptions(const std::vector<std::string>& args);

std::string UsageText(core::UiLanguage language);

}  // namespace kombira::cli
