#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <functional>
#include <string>

#include "core/progress.h"

namespace kombira::ui {

// How often long work on the user-interface thread serves the event loop at most: often enough
// for a smooth repaint and a prompt stop button, rarely enough not to slow the work down.
inline constexpr int kEventIntervalMs = 30;

// Long work on the user-interface thread reports here: the caption and the step go to the
// window's controls through the hooks, and the yields serve the event loop, so the windows
// repaint and their stop buttons answer. This is the only place that keeps the windows alive
// during work; moving the work to a worker thread changes this class only.
class WindowProgress : public core::Progress {
 public:
  // The event loop is served at most every `interval_ms` (0: at every yield).
  explicit WindowProgress(int interval_ms = 0);

  // What the caption and the step show, and whether the user asked to stop; each may be empty.
  std::function<void(const std::string& text)> on_caption;
  std::function<void(int64_t done, int64_t total)> on_step;
  std::function<bool()> stop_requested;

  void SetCaption(const std::string& text) override;
  // Shows the step, then yields.
  void SetStep(int64_t done, int64_t total) override;
  void Yield() override;
  bool StopRequested() override;

  // Serves the pending events now, whatever the interval (a window just changed its state).
  static void KeepAlive();

 private:
  int m_interval_ms;
  QElapsedTimer m_since_events;
};

}  // namespace kombira::ui
