#include "cli/console_ui.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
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

void ConsoleReductionView::SetStep(int64_t done, int64_t total) {
  m_percent = total == 100 ? static_cast<int>(done) : core::PercentOf(done, total);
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
                                           core::UiLanguage language, bool show_progress,
                                           bool assume_yes)
    : m_max_cycles(max_cycles),
      m_max_seconds(max_seconds),
      m_language(language),
      m_show_progress(show_progress),
      m_questions(assume_yes, language) {}

void ConsoleCalculationUi::SetLanguage(core::UiLanguage language) {
  m_language = language;
  m_questions.SetLanguage(language);
}

bool ConsoleCalculationUi::ShowMessage(const std::string& text, workflow::MessageKind kind) {
  if (kind == workflow::MessageKind::Question) return m_questions.Ask(text);
  std::cerr << ForTerminal(text) << '\n';
  return true;
}

namespace {

// "s", "si", "sí", "y" or "yes" in any letter case, blanks around allowed.
bool IsYesAnswer(const std::string& answer) {
  const size_t first = answer.find_first_not_of(" \t\r");
  if (first == std::string::npos) return false;
  std::string word = answer.substr(first, answer.find_last_not_of(" \t\r") - first + 1);
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // "SÍ" keeps its capital accented letter after the ASCII lowering.
  for (const char* yes : {"s", "si", "sí", "sÍ", "y", "yes"}) {
    if (word == yes) return true;
  }
  return false;
}

}  // namespace

bool ConsoleQuestions::Ask(const std::string& text) const {
  const bool yes = AnswerOf(text);
  if (!yes) m_declined = true;
  return yes;
}

bool ConsoleQuestions::AnswerOf(const std::string& text) const {
  std::cerr << ForTerminal(text);
  if (m_assume_yes) {
    std::cerr << '\n' << Tr(m_language, "(respuesta: Sí)", "(answer: Yes)") << '\n';
    return true;
  }
  if (isatty(STDIN_FILENO) == 0) {
    std::cerr << '\n'
              << "kombiramax-cli: "
              << Tr(m_language,
                    "no hay un terminal para contestar la pregunta: use --yes para responder Sí",
                    "no terminal to answer the question: use --yes to answer Yes")
              << '\n';
    return false;
  }
  std::cerr << Tr(m_language, " [s/N] ", " [y/N] ") << std::flush;
  std::string answer;
  if (!std::getline(std::cin, answer)) {
    std::cerr << '\n';
    return false;
  }
  return IsYesAnswer(answer);
}

reduction::ReductionResult ConsoleCalculationUi::ShowReductionWindow(
    const std::function<reduction::ReductionResult(reduction::ReductionView&)>& run) {
  ConsoleReductionView view(m_max_cycles, m_max_seconds, m_language, m_show_progress);
  return run(view);
}

}  // namespace kombira::cli
