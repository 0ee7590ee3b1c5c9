#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/progress.h"
#include "support/stop_after_cycles.h"
#include "workflow/calculation_ui.h"
#include "workflow/working_state.h"

namespace kombira::testing {

// The main window as the calculation and the base import see it, with their progress: records
// what they show. Questions take the scripted answers in order, then `default_answer`; the
// reduction window presses stop after `reduction_cycles` completed cycles (0: no reduction runs,
// an empty result comes back).
class RecordingCalculationUi : public workflow::CalculationUi, public core::Progress {
 public:
  explicit RecordingCalculationUi(int reduction_cycles = 3, bool default_answer = false)
      : default_answer(default_answer), m_reduction_cycles(reduction_cycles) {}

  std::vector<std::string> messages;
  std::vector<workflow::MessageKind> kinds;
  std::deque<bool> answers;
  bool default_answer;
  int locks = 0;
  int unlocks = 0;
  int yields = 0;
  int focus_requests = 0;
  int reduction_windows = 0;
  bool wait_panel = false;
  std::vector<std::string> captions;
  std::optional<int32_t> eliminated[13];
  // When set, a lock taken while the state is not yet busy is noted.
  const workflow::WorkingState* state = nullptr;
  bool busy_seen_while_locked = false;

  bool ShowMessage(const std::string& text, workflow::MessageKind kind) override {
    messages.push_back(text);
    kinds.push_back(kind);
    if (kind != workflow::MessageKind::Question) return true;
    if (answers.empty()) return default_answer;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void LockMainWindow() override {
    ++locks;
    if (state != nullptr && state->busy) busy_seen_while_locked = true;
  }
  void UnlockMainWindow() override { ++unlocks; }
  void ShowWaitPanel(bool visible) override { wait_panel = visible; }
  void SetEliminatedLabel(int filter, std::optional<int32_t> count) override {
    eliminated[filter] = count;
  }
  void FocusRequestedBets() override { ++focus_requests; }
  reduction::ReductionResult ShowReductionWindow(
      const std::function<reduction::ReductionResult(reduction::ReductionView&)>& run) override {
    ++reduction_windows;
    if (m_reduction_cycles == 0) return {};
    StopAfterCycles view(m_reduction_cycles);
    return run(view);
  }

  // core::Progress
  void SetCaption(const std::string& text) override { captions.push_back(text); }
  void Yield() override { ++yields; }

 private:
  int m_reduction_cycles;
};

}  // namespace kombira::testing
