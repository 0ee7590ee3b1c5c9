#pragma once

#include "workflow/calculation_ui.h"
#include "workflow/working_state.h"

namespace kombira::workflow {

// The main window held by a long operation: the busy flag from construction, the lock and the
// wait panel once taken. Whatever is still held is given back when the scope ends, on every
// exit, exceptions included, so no way out leaves the window locked.
class BusyScope {
 public:
  BusyScope(WorkingState& state, CalculationUi& ui);
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

  void Lock();
  void Unlock();
  void ShowWaitPanel();
  void HideWaitPanel();

 private:
  WorkingState& m_state;
  CalculationUi& m_ui;
  bool m_locked = false;
  bool m_waiting = false;
};

}  // namespace kombira::workflow
