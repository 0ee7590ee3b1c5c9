#include "ui/common/window_progress.h"

#include <QCoreApplication>

namespace kombira::ui {

WindowProgress::WindowProgress(int interval_ms) : m_interval_ms(interval_ms) {
  m_since_events.start();
}

void WindowProgress::SetCaption(const std::string& text) {
  if (on_caption) on_caption(text);
}

void WindowProgress::SetStep(int64_t done, int64_t total) {
  if (on_step) on_step(done, total);
  Yield();
}

void WindowProgress::Yield() {
  if (m_interval_ms > 0 && m_since_events.elapsed() < m_interval_ms) return;
  KeepAlive();
  m_since_events.restart();
}

bool WindowProgress::StopRequested() { return stop_requested && stop_requested(); }

void WindowProgress::KeepAlive() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace kombira::ui
