#include "ui/main/calculation_adapter.h"

#include <utility>

#include "ui/common/ui_common.h"
#include "ui/main/bets_list.h"
#include "ui/main/combination_panel.h"
#include "ui/main/counts_panel.h"
#include "ui/main/filter_panel.h"
#include "ui/main/options_panel.h"
#include "ui/main/wait_panel.h"
#include "ui/reduction/process_window.h"

namespace kombira::ui {

MainCalculationUi::MainCalculationUi(platform::Prompter& prompter, workflow::WorkingState& state,
                                     QWidget* window, CalculationPanels panels,
                                     std::function<void(bool)> set_locked,
                                     std::function<void(ProcessWindow*)> reduction_window_opened)
    : m_prompter(prompter),
      m_state(state),
      m_window(window),
      m_panels(panels),
      m_set_locked(std::move(set_locked)),
      m_reduction_window_opened(std::move(reduction_window_opened)),
      m_progress(kEventIntervalMs) {
  m_progress.on_caption = [this](const std::string& text) { m_panels.wait->SetCaption(text); };
  m_progress.on_step = [this](int64_t done, int64_t total) {
    m_panels.wait->SetProgress(total > 0 ? static_cast<double>(done) / static_cast<double>(total)
                                         : 0.0);
  };
  QObject::connect(&m_guarantee, &GuaranteeWatch::measured, m_panels.counts,
                   &BetCountsPanel::ShowGuaranteeWarning);
}

workflow::CalculationOutcome MainCalculationUi::Calculate() {
  if (m_state.busy) return workflow::CalculationOutcome::Refused;
  ReadOptionsFromControls();
  // The list reads the stores the calculation rebuilds.
  m_panels.bets->Clear();
  ForgetGuarantee();
  const workflow::CalculationOutcome outcome = workflow::RunCalculation(m_state, *this, m_progress);
  // The reduction corrects what was typed in the two number boxes ("250" becomes "100").
  ShowOptionsInControls();
  ShowCounts(m_state.counts);
  if (outcome == workflow::CalculationOutcome::Completed) {
    m_panels.bets->ShowBets(m_state);
    m_guarantee.Start(m_state);
  }
  return outcome;
}

void MainCalculationUi::ForgetGuarantee() {
  m_guarantee.Cancel();
  m_panels.counts->ShowGuaranteeWarning(QString());
}

void MainCalculationUi::ReadOptionsFromControls() {
  m_panels.options->ReadOptions(m_state.reduction);
}

void MainCalculationUi::ShowOptionsInControls() {
  m_panels.options->ShowOptions(m_state.reduction);
  ReadOptionsFromControls();
}

void MainCalculationUi::SetArnSaving(bool saving) {
  m_state.busy = saving;
  if (saving) {
    m_set_locked(true);
    m_panels.wait->ShowSavingCaption();
    ShowPlainWaitPanel(true, true);
    WindowProgress::KeepAlive();
  } else {
    ShowPlainWaitPanel(false, false);
    m_panels.wait->ShowProgressBar(false);
    UnlockMainWindow();
  }
}

void MainCalculationUi::ShowPlainWaitPanel(bool visible, bool with_bar) {
  if (visible) m_panels.wait->ShowProgressBar(with_bar);
  m_panels.wait->ShowWaiting(visible);
}

bool MainCalculationUi::ShowMessage(const std::string& text, workflow::MessageKind kind) {
  switch (kind) {
    case workflow::MessageKind::Question:
      return m_prompter.AskYesNo(kBoxTitle, text);
    case workflow::MessageKind::Warning:
      m_prompter.ShowMessage(kBoxTitle, text, platform::MessageIcon::Warning);
      return true;
    case workflow::MessageKind::Error:
      m_prompter.ShowMessage(kBoxTitle, text, platform::MessageIcon::Error);
      return true;
  }
  return true;
}

void MainCalculationUi::ShowWaitPanel(bool visible) {
  if (visible) {
    m_panels.wait->StartFlashing();
    m_panels.wait->ShowProgressBar(false);
  } else {
    m_panels.wait->StopFlashing();
  }
  m_panels.wait->ShowWaiting(visible);
}

void MainCalculationUi::LockMainWindow() {
  m_panels.bets->Clear();
  m_set_locked(true);
}

void MainCalculationUi::UnlockMainWindow() { m_set_locked(false); }

void MainCalculationUi::SetEliminatedLabel(int filter, std::optional<int32_t> count) {
  m_panels.filters->SetEliminated(filter, count);
}

void MainCalculationUi::FocusRequestedBets() { m_panels.options->FocusRequestedBets(); }

void MainCalculationUi::ShowCounts(const workflow::CountsPanel& /*counts*/) {
  // The workflow always hands over the state's own counts. A reduced count set back to 0 means
  // the bets listed are no longer the result; outside a calculation, neither are the filters'
  // eliminated counts (a calculation shows them after its counts).
  if (m_state.counts.reduced_bets == 0) {
    m_panels.bets->Clear();
    ForgetGuarantee();
    if (!m_state.busy) {
      m_state.eliminated_by_filter.fill(0);
      for (int f = 1; f <= filters::kFilterCount; ++f)
        m_panels.filters->SetEliminated(f, std::nullopt);
    }
  }
  m_panels.counts->Show(m_state);
  m_panels.combination->Show(m_state);
}

reduction::ReductionResult MainCalculationUi::ShowReductionWindow(
    const std::function<reduction::ReductionResult(reduction::ReductionView&)>& run) {
  ProcessWindow window(m_state.ui_language, m_state.bet_price, m_window);
  QObject::connect(
      &window, &ProcessWindow::reducedCountChanged, m_panels.counts, [this](int32_t count) {
        m_panels.counts->ShowReducedCount(count, m_state.counts.star_factor, m_state.bet_price);
      });
  m_reduction_window_opened(&window);
  return window.Run(run);
}

}  // namespace kombira::ui
