#include "workflow/busy_scope.h"

namespace kombira::workflow {

BusyScope::BusyScope(WorkingState& state, CalculationUi& ui) : m_state(state), m_ui(ui) {
  m_state.busy = true;
}

BusyScope::~BusyScope() {
  HideWaitPanel();
  Unlock();
  m_state.busy = false;
}

void BusyScope::Lock() {
  if (m_locked) return;
  m_ui.LockMainWindow();
  m_locked = true;
}

void BusyScope::Unlock() {
  if (!m_locked) return;
  m_locked = false;
  m_ui.UnlockMainWindow();
}

void BusyScope::ShowWaitPanel() {
  if (m_waiting) return;
  m_ui.ShowWaitPanel(true);
  m_waiting = true;
}

void BusyScope::HideWaitPanel() {
  if (!m_waiting) return;
  m_waiting = false;
  m_ui.ShowWaitPanel(false);
}

}  // namespace kombira::workflow
