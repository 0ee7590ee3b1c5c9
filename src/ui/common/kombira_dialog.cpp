#include "ui/common/kombira_dialog.h"

#include <QCloseEvent>

namespace kombira::ui {

namespace {

// Notes the route of a close for as long as it is handled.
class RouteScope {
 public:
  RouteScope(CloseRoute& route, bool& noted, CloseRoute now)
      : m_route(route), m_noted(noted), m_was_noted(noted), m_before(route) {
    if (!m_was_noted) {
      m_route = now;
      m_noted = true;
    }
  }
  ~RouteScope() {
    m_route = m_before;
    m_noted = m_was_noted;
  }
  RouteScope(const RouteScope&) = delete;
  RouteScope& operator=(const RouteScope&) = delete;

 private:
  CloseRoute& m_route;
  bool& m_noted;
  bool m_was_noted;
  CloseRoute m_before;
};

}  // namespace

KombiraDialog::KombiraDialog(QWidget* parent, ClosePolicy policy, core::UiLanguage language)
    : QDialog(parent), m_policy(policy), m_language(language) {
  if (policy == ClosePolicy::Anyway) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  } else {
    // A close box that does nothing reads as broken: the window shows none.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  }
}

bool KombiraDialog::Allows(CloseRoute route) const {
  if (Busy()) return false;
  switch (m_policy) {
    case ClosePolicy::Anyway:
      return true;
    case ClosePolicy::ButtonOrEscape:
      return route != CloseRoute::CloseBox;
    case ClosePolicy::ButtonOnly:
      return route == CloseRoute::OwnButton;
  }
  return false;
}

void KombiraDialog::Retranslate(core::UiLanguage language) {
  m_language = language;
  ApplyCaptions(this, Captions(), language);
  RetranslateComputed(language);
}

void KombiraDialog::RetranslateComputed(core::UiLanguage) {}

bool KombiraDialog::BeforeClose() { return true; }

bool KombiraDialog::CloseThroughButton(int result) {
  RouteScope scope(m_route, m_route_noted, CloseRoute::OwnButton);
  m_closed = false;
  done(result);
  return m_closed;
}

void KombiraDialog::done(int result) {
  if (!Allows(m_route_noted ? m_route : CloseRoute::OwnButton)) return;
  if (!BeforeClose()) return;
  QDialog::done(result);
  m_closed = true;
}

void KombiraDialog::reject() {
  // Escape, or the close box through QDialog::closeEvent.
  RouteScope scope(m_route, m_route_noted, CloseRoute::Escape);
  if (!Allows(m_route)) return;
  QDialog::reject();
}

void KombiraDialog::closeEvent(QCloseEvent* event) {
  RouteScope scope(m_route, m_route_noted, CloseRoute::CloseBox);
  if (!Allows(m_route)) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace kombira::ui
