#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/bet_matrix.h"
#include "core/combinations.h"
#include "reduction/reduction.h"

namespace kombira::reduction::testing {

// Records what the drivers show and presses stop after a number of completed cycles (0: never)
// or after a number of yields (0: never).
class FakeView : public ReductionView {
 public:
  explicit FakeView(int stop_after_cycles = 0, int64_t stop_after_yields = 0)
      : m_stop_after_cycles(stop_after_cycles), m_stop_after_yields(stop_after_yields) {}

  void SetCaption(const std::string& text) override { captions.push_back(text); }
  void SetTypeText(const std::string& text) override { type_text = text; }
  void SetMethodText(const std::string& text) override { method_text = text; }
  void SetBestCount(int32_t count, int32_t cycle) override {
    best_counts.emplace_back(count, cycle);
  }
  void SetBestCountPlainPrice(int32_t count, int32_t cycle) override {
    plain_price = true;
    best_counts.emplace_back(count, cycle);
  }
  void SetAdjustedCount(int32_t count) override { adjusted_count = count; }
  void SetCyclesText(const std::string& text) override { cycle_texts.push_back(text); }
  void CycleCompleted(int32_t cycle) override {
    completed_cycles.push_back(cycle);
    if (m_stop_after_cycles > 0 &&
        static_cast<int>(completed_cycles.size()) >= m_stop_after_cycles) {
      stop = true;
    }
  }
  void SetStep(int64_t percent, int64_t total) override {
    if (total != 100 || percent < 0 || percent > 100) progress_out_of_range = true;
  }
  void HideStopButton() override { stop_button_hidden = true; }
  void Yield() override {
    ++yields;
    if (m_stop_after_yields > 0 && yields >= m_stop_after_yields) stop = true;
  }
  bool StopRequested() override { return stop; }

  std::vector<std::string> captions;
  std::vector<std::string> cycle_texts;
  std::string type_text;
  std::string method_text;
  std::vector<std::pair<int32_t, int32_t>> best_counts;  // (count, cycle)
  std::vector<int32_t> completed_cycles;
  bool plain_price = false;
  int32_t adjusted_count = -1;
  bool stop_button_hidden = false;
  bool progress_out_of_range = false;
  bool stop = false;
  int64_t yields = 0;

 private:
  int m_stop_after_cycles;
  int64_t m_stop_after_yields;
};

// A combination of n numbers (not 1..n, so that positions and numbers differ) and its full
// system, or that system with every `drop_every`-th bet filtered out.
struct System {
  std::vector<uint8_t> numbers;
  core::BetMatrix filtered;
  bool intact = true;

  ReductionInput Input(core::UiLanguage language = core::kSpanish) const {
    ReductionInput input;
    input.selected_numbers = &numbers;
    input.filtered_system = &filtered;
    input.full_system_intact = intact;
    input.language = language;
    return input;
  }
};

inline System MakeSystem(int n, int drop_every = 0) {
  System system;
  for (int p = 1; p <= n; ++p) system.numbers.push_back(static_cast<uint8_t>(2 * p + 1));
  core::BetMatrix full;
  const int32_t rows = core::GenerateCombinations(5, n, full);
  if (drop_every <= 0) {
    system.filtered = std::move(full);
    return system;
  }
  std::vector<int32_t> kept;
  for (int32_t r = 1; r <= rows; ++r) {
    if (r % drop_every != 0) kept.push_back(r);
  }
  system.filtered.Allocate(static_cast<int32_t>(kept.size()), 5);
  for (int32_t r = 1; r <= static_cast<int32_t>(kept.size()); ++r) {
    for (int cell = 1; cell <= 5; ++cell) system.filtered.Set(r, cell, full.Get(kept[r - 1], cell));
  }
  system.intact = false;
  return system;
}

inline ReductionOptions Options(int type, int method, bool cycles_on = false) {
  ReductionOptions options;
  options.reduction_type = type;
  options.reduction_method = method;
  options.target_mode = TargetMode::Percentage;
  options.target_percent_text = "100";
  options.cycles_on = cycles_on;
  return options;
}

inline int SharedNumbers(const uint8_t* a, const uint8_t* b) {
  int shared = 0;
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) shared += a[i] == b[j] ? 1 : 0;
  }
  return shared;
}

// Filtered bets (as numbers) that share fewer than `needed` numbers with every reduced row.
inline int32_t UncoveredBets(const System& system, const core::BetMatrix& reduced, int32_t count,
                             int needed) {
  int32_t uncovered = 0;
  for (int32_t b = 1; b <= system.filtered.RowCount(); ++b) {
    uint8_t bet[5];
    for (int cell = 0; cell < 5; ++cell)
      bet[cell] = system.numbers[system.filtered.Get(b, cell + 1) - 1];
    bool covered = false;
    for (int32_t r = 1; r <= count && !covered; ++r)
      covered = SharedNumbers(bet, reduced.Row(r)) >= needed;
    if (!covered) ++uncovered;
  }
  return uncovered;
}

}  // namespace kombira::reduction::testing
