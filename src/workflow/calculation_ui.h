#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "reduction/reduction.h"
#include "workflow/working_state.h"

namespace kombira::workflow {

enum class MessageKind { Warning, Error, Question };

// The main window as the calculation and the base import see it, apart from their progress
// (core::Progress, handed over beside it). Every message is a modal box titled "KOMBIRA".
class CalculationUi {
 public:
  virtual ~CalculationUi() = default;

  // Returns the answer for questions (true = yes); true otherwise.
  virtual bool ShowMessage(const std::string& text, MessageKind kind) = 0;
  // Shows the reduction window modally; `run` performs the reduction with that window as its view
  // and the window closes when it returns.
  virtual reduction::ReductionResult ShowReductionWindow(
      const std::function<reduction::ReductionResult(reduction::ReductionView&)>& run) = 0;

  // Display only: a window shows what it has controls for, a script or test may ignore them.
  // The lock and the wait panel are taken and given back by a BusyScope.
  virtual void LockMainWindow() {}
  virtual void UnlockMainWindow() {}
  // The wait panel with its flashing caption and no progress bar, or hidden.
  virtual void ShowWaitPanel(bool /*visible*/) {}
  // Filter 1..12; no count shows "-".
  virtual void SetEliminatedLabel(int /*filter*/, std::optional<int32_t> /*count*/) {}
  virtual void FocusRequestedBets() {}
  // The counts panel changed; the window shows the counts with their prices.
  virtual void ShowCounts(const CountsPanel& /*counts*/) {}
};

}  // namespace kombira::workflow
