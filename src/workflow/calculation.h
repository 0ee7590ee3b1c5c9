#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "reduction/reduction.h"
#include "workflow/working_state.h"

namespace kombira::workflow {

enum class MessageKind { Warning, Error, Question };

// The main window as the calculation sees it. Every message is a modal box titled "KOMBIRA".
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
  virtual void SetProgressCaption(const std::string& /*text*/) {}
  virtual void ShowWaitPanel(bool /*visible*/) {}
  virtual void ShowProgressBar(bool /*visible*/) {}
  virtual void StartCaptionFlashing() {}
  virtual void StopCaptionFlashing() {}
  virtual void LockMainWindow() {}
  virtual void UnlockMainWindow() {}
  // Filter 1..12; no count shows "-".
  virtual void SetEliminatedLabel(int /*filter*/, std::optional<int32_t> /*count*/) {}
  virtual void FocusRequestedBets() {}
  virtual void Yield() {}
  // The counts panel changed; the window shows the counts with their prices.
  virtual void ShowCounts(const CountsPanel& /*counts*/) {}
};

// Recomputes the initial count and the caption from the grids; resets filtered and reduced.
void RefreshInitialCounts(WorkingState& state);
// Recomputes the star factor and the three totals.
void RefreshTotals(WorkingState& state);

// How a calculation ended; the window needs nothing of it (the messages said it all), but scripts
// and tests do.
enum class CalculationOutcome {
  Completed,
  Refused,             // fewer than 5 numbers or 2 stars
  NoFilteredBets,      // the filters removed every bet
  ExactCountTooLarge,  // more exact bets requested than the filters left
  Failed,              // an unexpected failure, reported as "ERROR: " and its description
};

// "Calcular": validation, initial system, filters, reduction, stars, counts.
CalculationOutcome RunCalculation(WorkingState& state, CalculationUi& ui);

}  // namespace kombira::workflow
