#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "reduction/reduction.h"
#include "workflow/calculation.h"

namespace kombira::cli {

// The reduction window without a window: it presses "stop" after a number of completed cycles
// or seconds, and draws a one-line progress display on a terminal.
class ConsoleReductionView : public reduction::ReductionView {
 public:
  ConsoleReductionView(std::optional<int> max_cycles, std::optional<double> max_seconds,
                       core::UiLanguage language, bool show_progress);
  ~ConsoleReductionView() override;

  void SetBestCount(int32_t count, int32_t cycle) override;
  void CycleCompleted(int32_t cycle) override;
  void SetStep(int64_t done, int64_t total) override;  // percent of 100
  // The compaction has its own time budget: the cycle and second limits end only the cycles.
  void CompactionStarted(int32_t seconds) override;
  void CompactionProgress(int32_t best_count, double seconds_left) override;
  bool StopRequested() override;

 private:
  void Draw(bool force);

  std::optional<int> m_max_cycles;
  std::optional<double> m_max_seconds;
  core::UiLanguage m_language;
  bool m_show_progress;
  std::chrono::steady_clock::time_point m_start;
  std::chrono::steady_clock::time_point m_last_draw;
  int32_t m_cycles = 0;
  int32_t m_best = 0;
  int m_percent = 0;
  bool m_drawn = false;
  bool m_compacting = false;
  double m_seconds_left = 0.0;
};

// The yes/no questions of the work, on standard error. With --yes they are answered Yes without
// asking. Otherwise, when standard input is a terminal the user answers there and anything but
// yes (an empty line or the end of input too) is No, the default of the window's boxes; with no
// terminal nobody can answer, so the question is shown and taken as No, which stops the command.
class ConsoleQuestions {
 public:
  ConsoleQuestions(bool assume_yes, core::UiLanguage language)
      : m_assume_yes(assume_yes), m_language(language) {}

  void SetLanguage(core::UiLanguage language) { m_language = language; }
  bool Ask(const std::string& text) const;
  // Whether a question of this run was answered No.
  bool Declined() const { return m_declined; }

 private:
  bool AnswerOf(const std::string& text) const;

  bool m_assume_yes;
  core::UiLanguage m_language;
  mutable bool m_declined = false;
};

// The main window without a window: messages go to standard error.
class ConsoleCalculationUi : public workflow::CalculationUi {
 public:
  ConsoleCalculationUi(std::optional<int> max_cycles, std::optional<double> max_seconds,
                       core::UiLanguage language, bool show_progress, bool assume_yes);

  // The language is known only once the settings and the base file are read.
  void SetLanguage(core::UiLanguage language);

  const ConsoleQuestions& Questions() const { return m_questions; }

  bool ShowMessage(const std::string& text, workflow::MessageKind kind) override;
  reduction::ReductionResult ShowReductionWindow(
      const std::function<reduction::ReductionResult(reduction::ReductionView&)>& run) override;

 private:
  std::optional<int> m_max_cycles;
  std::optional<double> m_max_seconds;
  core::UiLanguage m_language;
  bool m_show_progress;
  ConsoleQuestions m_questions;
};

}  // namespace kombira::cli
