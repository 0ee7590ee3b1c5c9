#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/universe.h"
#include "reduction/reduction_options.h"

namespace kombira::cli {

// A command-line mistake: the message is already in the user's language.
struct UsageError {
  std::string message;
};

struct CalcOptions {
  std::vector<int> numbers;
  std::vector<int> stars;
  reduction::ReductionOptions reduction;
  std::optional<int> max_cycles;
  std::optional<double> max_seconds;
  core::UiLanguage language = core::kSpanish;
  double price = 2.5;
  std::optional<std::string> out_path;  // "-" means standard output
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

std::string UsageText(core::UiLanguage language);

}  // namespace kombira::cli
