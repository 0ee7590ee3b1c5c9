#pragma once

#include <functional>

#include "platform/prompter.h"
#include "ui/common/window_progress.h"
#include "ui/main/guarantee_watch.h"
#include "workflow/calculation.h"
#include "workflow/working_state.h"

class QWidget;

namespace kombira::ui {

class BetCountsPanel;
class BetsListPanel;
class CombinationPanel;
class FilterPanel;
class ProcessWindow;
class OptionsPanel;
class WaitPanel;

// The panels of the main window a calculation shows itself in.
struct CalculationPanels {
  WaitPanel* wait = nullptr;
  BetCountsPanel* counts = nullptr;
  CombinationPanel* combination = nullptr;
  FilterPanel* filters = nullptr;
  OptionsPanel* options = nullptr;
  BetsListPanel* bets = nullptr;
};

// The main window as the calculation sees it: messages through the prompter, progress on the
// wait panel, counts on the counts panel, the reduction in a process window over the main window.
// The window itself only locks and unlocks, and hears of every process window opened.
class MainCalculationUi : public workflow::CalculationUi {
 public:
  MainCalculationUi(platform::Prompter& prompter, workflow::WorkingState& state, QWidget* window,
                    CalculationPanels panels, std::function<void(bool)> set_locked,
                    std::function<void(ProcessWindow*)> reduction_window_opened);

  // "Calcular" with the options as the controls show them.
  workflow::CalculationOutcome Calculate();
  // Writes the reduction options of the controls into the working state, and back.
  void ReadOptionsFromControls();
  void ShowOptionsInControls();
  // The window's lock while an ARN file is written, with the saving caption and its bar.
  void SetArnSaving(bool saving);
  // The long work's progress on the wait panel: its caption, its bar (a step of a total) and the
  // event loop served at most every 30 ms.
  WindowProgress& Progress() { return m_progress; }
  // The wait panel as its caption stands, with or without its bar and without flashing.
  void ShowPlainWaitPanel(bool visible, bool with_bar);
  // The guarantee measured after the last calculation (tests and screenshots wait for it).
  GuaranteeWatch& Guarantee() { return m_guarantee; }

  bool ShowMessage(const std::string& text, workflow::MessageKind kind) override;
  // The calculation's wait panel: flashing caption, no bar.
  void ShowWaitPanel(bool visible) override;
  void LockMainWindow() override;
  void UnlockMainWindow() override;
  void SetEliminatedLabel(int filter, std::optional<int32_t> count) override;
  void FocusRequestedBets() override;
  void ShowCounts(const workflow::CountsPanel& counts) override;
  reduction::ReductionResult ShowReductionWindow(
      const std::function<reduction::ReductionResult(reduction::ReductionView&)>& run) override;

 private:
  platform::Prompter& m_prompter;
  workflow::WorkingState& m_state;
  QWidget* m_window;
  CalculationPanels m_panels;
  std::function<void(bool)> m_set_locked;
  std::function<void(ProcessWindow*)> m_reduction_window_opened;
  WindowProgress m_progress;
  GuaranteeWatch m_guarantee;

  void ForgetGuarantee();
};

}  // namespace kombira::ui
