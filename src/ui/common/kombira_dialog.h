#pragma once

// The base of every dialog of the program.
//
// It owns what all of them share, so a new window gets it by deriving:
//   - the close policy: how the window may be closed (its own button always; Escape and the
//     title bar's close box only where the policy allows), and the window flags that go with it:
//     a window that refuses the close box shows none;
//   - Busy(): while it is true every way of closing is refused, the own button included;
//   - the caption table and Retranslate: Retranslate applies Captions() and then calls
//     RetranslateComputed for the texts computed from the state (see captions.h).
//
// A window closes through its own button with CloseThroughButton(); a direct accept() or done()
// counts as the own button too. Every allowed close passes through BeforeClose(), where a
// window checks and stores its settings and may stay open.

#include <QDialog>

#include "core/universe.h"
#include "ui/common/captions.h"

class QCloseEvent;

namespace kombira::ui {

enum class ClosePolicy {
  Anyway,          // its own button, Escape and the close box
  ButtonOrEscape,  // its own button or Escape; no close box
  ButtonOnly,      // only its own button; no close box
};

// The ways a user closes a window.
enum class CloseRoute { OwnButton, Escape, CloseBox };

class KombiraDialog : public QDialog, public Retranslatable {
  Q_OBJECT
 public:
  KombiraDialog(QWidget* parent, ClosePolicy policy, core::UiLanguage language);

  ClosePolicy Policy() const { return m_policy; }
  core::UiLanguage Language() const { return m_language; }
  // True when `route` would close the window now (its policy, and not busy).
  bool Allows(CloseRoute route) const;
  // Work is running: nothing closes the window.
  virtual bool Busy() const { return false; }

  // Applies the caption table, then the computed texts, in `language`.
  void Retranslate(core::UiLanguage language) override;

 protected:
  // The window's fixed texts.
  virtual CaptionTable Captions() const = 0;
  // Texts computed from the state, after the table was applied.
  virtual void RetranslateComputed(core::UiLanguage language);
  // Runs once a close is allowed; false keeps the window open (a check failed).
  virtual bool BeforeClose();

  // Closes the window as its own button does. False when it stayed open.
  bool CloseThroughButton(int result = QDialog::Accepted);

  void done(int result) override;
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  ClosePolicy m_policy;
  core::UiLanguage m_language;
  // How the close being handled started; OwnButton when none was noted (accept() from code).
  CloseRoute m_route = CloseRoute::OwnButton;
  bool m_route_noted = false;
  bool m_closed = false;  // the last done() closed the window
};

}  // namespace kombira::ui
