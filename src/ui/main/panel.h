#pragma once

#include <QFrame>

#include "ui/common/captions.h"
#include "workflow/working_state.h"

namespace kombira::ui {

// One group of controls of the main window. A panel owns its controls: it shows the part of the
// working state it is about, locks its controls while the window works, sets its texts from its
// caption table, and tells the window by signals what the user asked for. It never changes the
// working state itself.
class Panel : public QFrame, public Retranslatable {
  Q_OBJECT
 public:
  using QFrame::QFrame;

  // Shows the state; the default shows nothing (a panel of commands only).
  virtual void Show(const workflow::WorkingState& /*state*/) {}
  // Locked, no control takes input (the window is calculating, importing or saving).
  virtual void SetLocked(bool locked) = 0;
};

}  // namespace kombira::ui
