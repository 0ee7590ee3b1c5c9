// The real main window and its dialogs under random clicks, keys and text for a set time. The
// steps run from the event loop, so they go on inside every dialog's own event loop. After every
// step the window must still be there; a modal dialog must close with Escape or its own buttons;
// and now and then the counts panel must agree with the command-line tool for the numbers and stars
// reached. KOMBIRA_MONKEY_SEED and KOMBIRA_MONKEY_SECONDS choose the run; the seed is printed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "ui/ui_fixture.h"

namespace kombira::ui::testing {
namespace {

constexpr uint64_t kDefaultSeed = 20261213;
constexpr int kDefaultSeconds = 20;
// A modal dialog still open after this many steps is asked to close with Escape, and after
// twice as many it is stuck.
constexpr int kModalPatience = 400;

uint64_t EnvNumber(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// The digits of a count box ("1.234" -> 1234).
int64_t Digits(const QString& text) {
  QString digits;
  for (const QChar c : text)
    if (c.isDigit()) digits += c;
  return digits.isEmpty() ? -1 : digits.toLongLong();
}

class Monkey {
 public:
  Monkey(MainWindow& window, const kombira::testing::FakePrompter& prompter, uint64_t seed)
      : m_window(window), m_prompter(prompter), m_random(seed) {}

  int64_t Steps() const { return m_steps; }
  const std::vector<std::string>& Findings() const { return m_findings; }
  void Finish() { m_finishing = true; }
  bool Done() const { return m_done; }

  // Each step first schedules the next one: a timer does not fire again while its own slot runs,
  // so a dialog's event loop entered from a step would otherwise wait forever.
  void Step() {
    if (m_done) return;
    QTimer::singleShot(0, [this] { Step(); });
    ++m_steps;
    if (m_finishing) return CloseEverything();
    // The window may have been closed by its own menu: the user opens the program again.
    if (!m_window.isVisible()) m_window.show();
    if (QWidget* popup = QApplication::activePopupWidget()) return PlayWithPopup(popup);
    QWidget* top = QApplication::activeModalWidget();
    if (top != nullptr && !CheckModal(top)) return;
    if (top == nullptr) top = AnyWindow();
    if (IsPortal(top)) return Press(top, Qt::Key_Escape);  // never talk to a real server
    if (top == &m_window && KeepTheSelectionSmall()) return;
    const int choice = Pick(100);
    if (choice < 45)
      ClickSomething(top);
    else if (choice < 60)
      TriggerAction(top);
    else if (choice < 75)
      Press(QApplication::focusWidget() ? QApplication::focusWidget() : top, RandomKey());
    else if (choice < 88)
      TypeText(top);
    else if (choice < 97)
      ChooseInCombo(top);
    else if (top == &m_window)
      CompareCountsWithTheTool();
  }

 private:
  int Pick(int n) { return static_cast<int>(m_random() % static_cast<uint64_t>(n)); }

  template <typename T>
  std::vector<T*> Usable(QWidget* top) {
    std::vector<T*> found;
    for (T* widget : top->findChildren<T*>()) {
      if (widget->isVisible() && widget->isEnabled() && widget->window() == top &&
          !widget->objectName().contains(QStringLiteral("Sellado")))
        found.push_back(widget);
    }
    return found;
  }

  // A calculation over dozens of numbers runs for minutes: past a dozen, a step takes one away.
  bool KeepTheSelectionSmall() {
    const workflow::WorkingState& state = m_window.State();
    if (state.busy || state.base_mode != workflow::BaseMode::FromZero) return false;
    std::vector<int> selected;
    for (int n = 1; n <= core::kMaxNumber; ++n)
      if (state.number_selected[n]) selected.push_back(n);
    if (selected.size() <= 12) return false;
    const int number = selected[static_cast<std::size_t>(Pick(static_cast<int>(selected.size())))];
    if (auto* label = m_window.findChild<QWidget*>(QStringLiteral("lblNumero_%1").arg(number - 1)))
      QTest::mouseClick(label, Qt::LeftButton);
    return true;
  }

  // The main window or another open window (the reduction's process window, say).
  QWidget* AnyWindow() {
    std::vector<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible() && widget->isWindow() && qobject_cast<QMenu*>(widget) == nullptr)
        windows.push_back(widget);
    if (windows.empty() || Pick(2) == 0) return &m_window;
    return windows[static_cast<std::size_t>(Pick(static_cast<int>(windows.size())))];
  }

  // The stop button of a running reduction, as a user who wants the window back would press it.
  void PressStop() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (!widget->isVisible()) continue;
      if (auto* stop = widget->findChild<QAbstractButton*>(QStringLiteral("cmdDETENER"));
          stop != nullptr && stop->isVisible() && stop->isEnabled())
        QTest::mouseClick(stop, Qt::LeftButton);
    }
  }

  static bool IsPortal(QWidget* top) {
    return QString(top->metaObject()->className()).contains(QStringLiteral("Portal"));
  }

  void ClickSomething(QWidget* top) {
    std::vector<QWidget*> widgets = Usable<QWidget>(top);
    if (widgets.empty()) return;
    QWidget* widget = widgets[static_cast<std::size_t>(Pick(static_cast<int>(widgets.size())))];
    const QPoint at(Pick(std::max(1, widget->width())), Pick(std::max(1, widget->height())));
    if (std::getenv("KOMBIRA_MONKEY_LOG") != nullptr) {
      const workflow::WorkingState& state = m_window.State();
      int numbers = 0;
      for (int n = 1; n <= core::kMaxNumber; ++n) numbers += state.number_selected[n];
      std::cerr << "click " << widget->objectName().toStdString() << " numbers " << numbers
                << " type " << state.reduction.reduction_type << " method "
                << state.reduction.reduction_method << " percent "
                << state.reduction.target_percent_text << " bets "
                << state.reduction.requested_bets_text << " exact " << state.reduction.exact_count
                << " random " << state.reduction.random_on << " stars " << state.reduction.star_mode
                << std::endl;
    }
    QTest::mouseClick(widget, Pick(10) == 0 ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier, at);
  }

  void TriggerAction(QWidget* top) {
    std::vector<QAction*> actions;
    for (QAction* action : top->findChildren<QAction*>()) {
      if (action->isEnabled() && action->menu() == nullptr && !action->isSeparator() &&
          !action->objectName().contains(QStringLiteral("Sellado")))
        actions.push_back(action);
    }
    if (!actions.empty())
      actions[static_cast<std::size_t>(Pick(static_cast<int>(actions.size())))]->trigger();
  }

  Qt::Key RandomKey() {
    static const Qt::Key keys[] = {Qt::Key_Escape, Qt::Key_Return,   Qt::Key_Tab,  Qt::Key_Space,
                                   Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Left, Qt::Key_Right,
                                   Qt::Key_1,      Qt::Key_5,        Qt::Key_0,    Qt::Key_A,
                                   Qt::Key_Delete, Qt::Key_Backspace};
    return keys[Pick(static_cast<int>(std::size(keys)))];
  }

  void Press(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }

  void TypeText(QWidget* top) {
    // A user cannot type into a read-only box; insert() below would write into it anyway.
    std::vector<QLineEdit*> edits;
    for (QLineEdit* edit : Usable<QLineEdit>(top))
      if (!edit->isReadOnly()) edits.push_back(edit);
    if (edits.empty()) return;
    static const char* pieces[] = {"1", "12", "50",  "0",  "-3",  "99999999999", "2,5",
                                   "a", " ",  "1-5", "\t", "3.5", "100",         ""};
    QLineEdit* edit = edits[static_cast<std::size_t>(Pick(static_cast<int>(edits.size())))];
    if (Pick(2) == 0) edit->selectAll();
    // Key clicks take ASCII only; other letters arrive as pasted text.
    if (Pick(8) == 0)
      edit->insert(QString::fromUtf8("ñ€ü"));
    else
      QTest::keyClicks(edit,
                       QString::fromLatin1(pieces[Pick(static_cast<int>(std::size(pieces)))]));
    if (Pick(3) == 0) QTest::keyClick(edit, Qt::Key_Return);
  }

  void ChooseInCombo(QWidget* top) {
    std::vector<QComboBox*> combos = Usable<QComboBox>(top);
    if (combos.empty()) return;
    QComboBox* combo = combos[static_cast<std::size_t>(Pick(static_cast<int>(combos.size())))];
    if (combo->count() > 0) combo->setCurrentIndex(Pick(combo->count()));
  }

  void PlayWithPopup(QWidget* popup) {
    if (auto* menu = qobject_cast<QMenu*>(popup); menu != nullptr && Pick(2) == 0) {
      std::vector<QAction*> actions;
      for (QAction* action : menu->actions())
        if (action->isEnabled() && !action->isSeparator()) actions.push_back(action);
      if (!actions.empty()) {
        menu->setActiveAction(
            actions[static_cast<std::size_t>(Pick(static_cast<int>(actions.size())))]);
        QTest::keyClick(menu, Qt::Key_Return);
        return;
      }
    }
    QTest::keyClick(popup, Qt::Key_Escape);
  }

  // Steps counted on the window itself, so that a dialog opened over it (the count picker over
  // a groups dialog, say) and closed again does not start the window's count afresh.
  static int CountStep(QWidget* top, const char* counter) {
    const int steps = top->property(counter).toInt() + 1;
    top->setProperty(counter, steps);
    return steps;
  }
  // The number of boxes shown when the window first came to this count.
  std::size_t MessagesAtFirst(QWidget* top, const char* mark) {
    if (!top->property(mark).isValid())
      top->setProperty(mark, static_cast<qulonglong>(m_prompter.messages.size()));
    return static_cast<std::size_t>(top->property(mark).toULongLong());
  }

  // A dialog that refuses every way out must have said why; then it is put away.
  void PutAway(QWidget* top, std::size_t messages_before, const std::string& finding) {
    const std::string name = std::string(top->metaObject()->className()) + " \"" +
                             top->windowTitle().toStdString() + "\"";
    if (m_prompter.messages.size() == messages_before)
      m_findings.push_back(finding + name);
    else
      m_put_away.push_back(name + ": " + m_prompter.LastText());
    // done() goes through the dialog's checks; hiding ends its event loop whatever they say.
    if (auto* dialog = qobject_cast<QDialog*>(top)) dialog->done(QDialog::Rejected);
    top->hide();
  }

  // Some dialogs close only with their own button (cmdVolver, cmdSalir, ...): the `turn`-th of
  // them, round the list.
  void PressOwnButton(QWidget* top, int turn) {
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : Usable<QAbstractButton>(top))
      if (button->objectName().startsWith(QStringLiteral("cmd"))) buttons.push_back(button);
    if (!buttons.empty())
      QTest::mouseClick(buttons[static_cast<std::size_t>(turn) % buttons.size()], Qt::LeftButton);
  }

  // False when the step was spent on a dialog open too long: Escape first, then its own
  // buttons, as a user who wants the window back would try.
  bool CheckModal(QWidget* top) {
    const std::size_t messages_before = MessagesAtFirst(top, "monkeyMessagesAtModal");
    const int steps = CountStep(top, "monkeyModalSteps");
    if (steps == kModalPatience || steps == kModalPatience + 50) {
      QTest::keyClick(top, Qt::Key_Escape);
      return false;
    }
    if (steps > kModalPatience + 50 && steps <= kModalPatience + 90) {
      PressOwnButton(top, steps);
      return false;
    }
    if (steps >= 2 * kModalPatience) {
      PutAway(top, messages_before, "a dialog stayed open without a word: ");
      return false;
    }
    return true;
  }

  // Escape on every dialog and menu, its close box if Escape does not close it; then done.
  void CloseEverything() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
      return;
    }
    QWidget* top = QApplication::activeModalWidget();
    // Dialogs that open others on their buttons could go round for ever: past a bound, every
    // dialog is hidden and the run ends with a finding.
    if (top != nullptr && ++m_total_closing_steps > 5000) {
      m_findings.push_back("the dialogs could not all be closed; last: " +
                           std::string(top->metaObject()->className()));
      if (auto* dialog = qobject_cast<QDialog*>(top)) dialog->done(QDialog::Rejected);
      top->hide();
      return;
    }
    if (top == nullptr) {
      if (!m_window.State().busy) {
        m_done = true;
      } else if (++m_busy_steps % 20 == 0) {
        PressStop();
      }
      if (m_busy_steps > 20000) {
        m_findings.push_back("the window stayed busy after the run");
        m_done = true;
      }
      return;
    }
    const std::size_t messages_before = MessagesAtFirst(top, "monkeyMessagesAtClosing");
    const int steps = CountStep(top, "monkeyClosingSteps");
    if (steps < 20) {
      QTest::keyClick(top, Qt::Key_Escape);
    } else if (steps < 40) {
      top->close();
    } else if (steps < 80) {
      PressOwnButton(top, steps);
    } else {
      // A dialog may refuse to close over values it cannot accept (a group of numbers with no
      // accepted counts, say), but it must say why.
      PutAway(top, messages_before, "a dialog would not close and gave no reason: ");
    }
  }

  // The initial count and star factor the window shows for its numbers and stars must be the
  // tool's for the same choice.
  void CompareCountsWithTheTool() {
    const workflow::WorkingState& state = m_window.State();
    if (state.busy || state.base_mode != workflow::BaseMode::FromZero) return;
    std::string numbers, stars;
    int number_count = 0, star_count = 0;
    for (int n = 1; n <= core::kMaxNumber; ++n) {
      if (!state.number_selected[n]) continue;
      if (!numbers.empty()) numbers += ',';
      numbers += std::to_string(n);
      ++number_count;
    }
    for (int s = 1; s <= core::kMaxStar; ++s) {
      if (!state.star_selected[s]) continue;
      if (!stars.empty()) stars += ',';
      stars += std::to_string(s);
      ++star_count;
    }
    // Larger choices are left out only to keep the tool's run short.
    if (number_count < 5 || number_count > 20 || star_count < 2) return;
    const std::string command = std::string("KOMBIRA_HOME='") + std::getenv("KOMBIRA_HOME") +
                                "' '" KOMBIRA_CLI_PATH "' calc --type 0 --numbers " + numbers +
                                " --stars " + stars + " --star-mode " +
                                std::to_string(state.reduction.star_mode) + " --json 2>/dev/null";
    std::string json;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        json.append(buffer, got);
      pclose(pipe);
    }
    std::smatch initial, factor;
    if (!std::regex_search(json, initial, std::regex("\"initial\":(\\d+)")) ||
        !std::regex_search(json, factor, std::regex("\"star_factor\":(\\d+)")))
      return;  // the tool refused the choice (a reduction type it does not take, say)
    ++m_comparisons;
    const int64_t shown = Digits(m_window.findChild<QLineEdit*>("txtApuestasIniciales")->text());
    const int64_t shown_factor =
        Digits(m_window.findChild<QLabel*>("lblEstrellasInicialesAUX")->text());
    if (shown != std::stoll(initial[1]) || shown_factor != std::stoll(factor[1])) {
      m_findings.push_back("counts differ from the tool for numbers " + numbers + " stars " +
                           stars + ": window " + std::to_string(shown) + " x " +
                           std::to_string(shown_factor) + ", tool " + initial[1].str() + " x " +
                           factor[1].str());
    }
  }

 public:
  int Comparisons() const { return m_comparisons; }
  // Dialogs that refused to close, each with its reason.
  const std::vector<std::string>& ForcedClosures() const { return m_put_away; }

 private:
  MainWindow& m_window;
  const kombira::testing::FakePrompter& m_prompter;
  std::mt19937_64 m_random;
  int64_t m_steps = 0;
  bool m_finishing = false;
  bool m_done = false;
  int64_t m_busy_steps = 0;
  int64_t m_total_closing_steps = 0;
  int m_comparisons = 0;
  std::vector<std::string> m_findings;
  std::vector<std::string> m_put_away;
};

TEST_F(ProgramDirectoryTest, Monkey_RandomUseKeepsTheWindowAliveAndItsCountsRight) {
  const uint64_t seed = EnvNumber("KOMBIRA_MONKEY_SEED", kDefaultSeed);
  const auto seconds = static_cast<int>(EnvNumber("KOMBIRA_MONKEY_SECONDS", kDefaultSeconds));
  std::cout << "monkey seed " << seed << ", " << seconds << " s" << std::endl;
  // Any bets sent would go to a closed local port, never to a real server.
  WriteFile(HomeFile("KOMBIRA_CONFIG.txt"),
            "PRECIOAPUESTA=2.5\r\nIDIOMA=1\r\nRECEPTOR=\r\nSERVIDORPORTAL=http://127.0.0.1:9\r\n");

  // File boxes in Qt's own dialogs (print to a file, say) start from the working folder and the
  // monkey edits them: keep whatever they write inside this test's folder, a few levels down.
  const QString working = Home() + QStringLiteral("/monkey/working");
  ASSERT_TRUE(QDir().mkpath(working));
  const QString previous_working = QDir::currentPath();
  QDir::setCurrent(working);

  kombira::testing::FakePrompter prompter;
  auto window = std::make_unique<MainWindow>(prompter);
  window->show();
  Monkey monkey(*window, prompter, seed);
  QTimer::singleShot(0, [&] { monkey.Step(); });
  QTimer::singleShot(seconds * 1000, [&] { monkey.Finish(); });
  QEventLoop loop;
  QTimer done_check;
  QObject::connect(&done_check, &QTimer::timeout, [&] {
    if (monkey.Done()) loop.quit();
  });
  done_check.start(50);
  loop.exec();

  std::cout << "monkey: " << monkey.Steps() << " steps, " << monkey.Comparisons()
            << " count comparisons, " << prompter.messages.size() << " messages" << std::endl;
  for (const std::string& refusal : monkey.ForcedClosures())
    std::cout << "closed by force after it said why not: " << refusal << std::endl;
  for (const std::string& finding : monkey.Findings())
    ADD_FAILURE() << finding << " (seed " << seed << ")";
  window->State().base_saved = true;
  window.reset();
  QDir::setCurrent(previous_working);
}

}  // namespace
}  // namespace kombira::ui::testing
