#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "reduction/pass_rules.h"
#include "reduction/reduction.h"
#include "reduction/reduction_options.h"

namespace kombira::reduction {

namespace {

int32_t ClampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Through a temporary: g++ 12 warns falsely (-Wrestrict) on assigning a literal in place.
void SetText(std::string& text, const char* value) { text = std::string(value); }

}  // namespace

const char* ReductionTypeText(int type) {
  switch (type) {
    case kTypeKeepFirst:
      return "5 (n)";
    case kTypeFourOfFive:
      return "4 (n-1)";
    case kTypeThreeOfFive:
      return "3 (n-2)";
    case kTypeTwoOfFive:
      return "2 (n-3)";
    default:
      return "";
  }
}

const char* ReductionMethodText(int method) {
  switch (method) {
    case kMethodFast:
      return "Fast";
    case kMethodOptimus:
      return "Optimus";
    default:
      return "";
  }
}

const char* StarModeText(int mode) {
  switch (mode) {
    case kStarsAllPairs:
      return "2 (n)";
    case kStarsOneLess:
      return "1 (n-1)";
    case kStarsRandom:
      return "Random";
    case kStarsSequential:
      return "Secuential";
    default:
      return "";
  }
}

std::optional<int64_t> ParseBoxValue(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return std::nullopt;
  const std::size_t end = text.find_last_not_of(" \t") + 1;
  bool negative = false;
  if (text[begin] == '-' || text[begin] == '+') {
    negative = text[begin] == '-';
    ++begin;
  }
  if (begin == end) return std::nullopt;
  int64_t value = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    // Saturate: anything this large is corrected or clamped by the callers anyway.
    if (value < (int64_t{1} << 40)) value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

void CorrectReductionTexts(ReductionOptions& options) {
  const auto percent = ParseBoxValue(options.target_percent_text);
  if (!percent || *percent > 100) SetText(options.target_percent_text, "100");
  const auto requested = ParseBoxValue(options.requested_bets_text);
  if (!requested || *requested < 1) SetText(options.requested_bets_text, "1");
}

PassRules ReadPassRules(const ReductionOptions& options) {
  PassRules rules;
  rules.target_mode = options.target_mode;
  rules.exact_count = options.exact_count;
  rules.cycles_on = options.cycles_on;
  rules.patience_cycles = std::max(0, options.patience_cycles);
  rules.random_on = options.random_on;
  rules.target_percent =
      options.exact_count ? 100
                          : ClampToInt32(ParseBoxValue(options.target_percent_text).value_or(100));
  rules.requested_bets = ClampToInt32(ParseBoxValue(options.requested_bets_text).value_or(1));
  return rules;
}

int32_t KeepFirstBets(int32_t n, ReductionOptions& options) {
  if (options.target_mode == TargetMode::BetCount) {
    const auto requested = ParseBoxValue(options.requested_bets_text);
    if (!requested || *requested < 1) SetText(options.requested_bets_text, "1");
    const int32_t wanted = ClampToInt32(ParseBoxValue(options.requested_bets_text).value_or(1));
    return wanted < n ? wanted : n;
  }
  const auto percent = ParseBoxValue(options.target_percent_text);
  if (!percent || *percent >= 101) {
    SetText(options.target_percent_text, "100");
  } else if (*percent < 1) {
    SetText(options.target_percent_text, "1");
  }
  const int64_t value = ParseBoxValue(options.target_percent_text).value_or(100);
  if (value == 100) return n;
  // Nearest integer, a half to the even neighbour (the default rounding mode).
  const double kept = std::nearbyint(static_cast<double>(value * n) / 100.0);
  return static_cast<int32_t>(kept);
}

}  // namespace kombira::reduction
