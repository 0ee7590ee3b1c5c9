#include "cli/console_ui.h"

#include <cstdio>
#include <iostream>

#include "cli/terminal_text.h"

namespace kombira::cli {

using core::Tr;

ConsoleReductionView::ConsoleReductionView(std::optional<int> max_cycles,
                                           std::optional<double> max_seconds,
                                           core::UiLanguage language, bool show_progress)
    : m_max_cycles(max_cycles),
      m_max_seconds(max_seconds),
      m_language(language),
      m_show_progress(show_progress),
      m_start(std::chrono::steady_clock::now()),
      m_last_draw(m_start) {}

ConsoleReductionView::~ConsoleReductionView() {
  if (m_drawn) std::cerr << '\n';
}

void ConsoleReductionView::SetBestCount(int32_t count, int32_t) {
  m_best = count;
  Draw(false);
}

void ConsoleReductionView::CycleCompleted(int32_t cycle) {
  m_cycles = cycle;
  Draw(true);
}

void ConsoleReductionView::SetProgress(int percent) {
  m_percent = percent;
  Draw(false);
}

void ConsoleReductionView::CompactionStarted(int32_t seconds) {
  m_compacting = true;
  m_seconds_left = seconds;
  Draw(true);
}

void ConsoleReductionView::CompactionProgress(int32_t best_count, double seconds_left) {
  m_best = best_count;
  m_seconds_left = seconds_left;
  Draw(false);
}

bool ConsoleReductionView::StopRequested() {
  if (m_compacting) return false;
  if (m_max_cycles && m_cycles >= *m_max_cycles) return true;
  if (m_max_seconds) {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_start;
    if (elapsed.count() >= *m_max_seconds) return true;
  }
  return false;
}

void ConsoleReductionView::Draw(bool force) {
  if (!m_show_progress) return;
  const auto now = std::chrono::steady_clock::now();
  if (!force && now - m_last_draw < std::chrono::milliseconds(200)) return;
  m_last_draw = now;
  m_drawn = true;
  if (m_compacting) {
    std::fprintf(stderr, "\r%s   %s %d   %s %.0f s   ", Tr(m_language, "Compactando", "Compacting"),
                 Tr(m_language, "Mejor:", "Best:"), static_cast<int>(m_best),
                 Tr(m_language, "quedan", "left"), m_seconds_left);
    std::fflush(stderr);
    return;
  }
  std::fprintf(stderr, "\r%s %d   %s %d   %3d %%   ", Tr(m_language, "Ciclo", "Cycle"),
               static_cast<int>(m_cycles), Tr(m_language, "Mejor:", "Best:"),
               static_cast<int>(m_best), m_percent);
  std::fflush(stderr);
}

ConsoleCalculationUi::ConsoleCalculationUi(std::optional<int> max_cycles,
                                           std::optional<double> max_seconds,
                                           core::UiLanguage language, bool show_progress)
    : m_max_cycles(max_cycles),
      m_max_seconds(max_seconds),
      m_language(language),
      m_show_progress(show_progress) {}

bool ConsoleCalculationUi::ShowMessage(const std::string& text, workflow::MessageKind kind) {
  std::cerr << ForTerminal(text) << '\n';
  if (kind == workflow::MessageKind::Question) {
    std::cerr << Tr(m_language, "(respuesta: Sí)", "(answer: Yes)") << '\n';
  }
  return true;
}

reduction::ReductionResult ConsoleCalculationUi::ShowReductionWindow(
    const std::function<reduction::ReductionResult(reduction::ReductionView&)>& run) {
  ConsoleReductionView view(m_max_cycles, m_max_seconds, m_language, m_show_progress);
  return run(view);
}

}  // namespace kombira::cli
