#pragma once

// Helpers of the filter dialog tests: driving the modal dialogs and the count picker, and
// comparing a calculation of the window with the command-line tool's.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "ui/filters/filter_dialog.h"
#include "ui_fixture.h"

namespace kombira::ui::testing {

// Runs `steps` on the modal window that opens next (a filter dialog or the count picker).
inline void OnNextModal(std::function<void(QWidget*)> steps) {
  QTimer::singleShot(0, [steps = std::move(steps)] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    steps(modal);
  });
}

inline void ClickChild(QWidget* window, const QString& name) {
  auto* widget = window->findChild<QWidget*>(name);
  ASSERT_NE(widget, nullptr) << name.toStdString();
  QTest::mouseClick(widget, Qt::LeftButton);
}

// Clicks the "M" button `button` and, in the picker it opens, the counts given.
inline void PickCounts(QWidget* dialog, const QString& button, std::initializer_list<int> counts) {
  OnNextModal([counts](QWidget* picker) {
    ASSERT_EQ(picker->objectName(), "frmAciertos");
    for (int c : counts) ClickChild(picker, QStringLiteral("lblAciertos_%1").arg(c));
    ClickChild(picker, "cmdVolver");
  });
  ClickChild(dialog, button);
}

inline void TypeInto(QWidget* dialog, const QString& box_name, const QString& text) {
  auto* box = dialog->findChild<QLineEdit*>(box_name);
  ASSERT_NE(box, nullptr) << box_name.toStdString();
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
}

// An edit made in the dialog of one filter.
struct DialogEdit {
  int filter;
  std::function<void(QWidget*)> steps;
};

// Makes each edit as a user would: a click on the filter's name in the filter panel opens its
// dialog, the steps run in it and cmdVolver closes it. Each dialog must close, mark the base as
// not saved and turn its filter on.
inline void EditFromFilterPanel(MainWindow& window, std::initializer_list<DialogEdit> edits) {
  for (const DialogEdit& edit : edits) {
    SCOPED_TRACE(edit.filter);
    window.State().base_saved = true;
    bool closed = false;
    OnNextModal([&](QWidget* dialog) {
      edit.steps(dialog);
      ClickChild(dialog, "cmdVolver");
      closed = !dialog->isVisible();
    });
    ClickChild(&window, QStringLiteral("lblFiltro_%1").arg(edit.filter - 1));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(window.State().base_saved);
    EXPECT_TRUE(window.State().filters.IsActive(edit.filter));
    auto* check =
        window.findChild<QCheckBox*>(QStringLiteral("chkFiltros_%1").arg(edit.filter - 1));
    EXPECT_TRUE(check != nullptr && check->isChecked());
  }
}

// The tool's removal counts per filter for a base file ("eliminated":[...] of its JSON);
// `more` adds options (such as the group files of filter 11, which a base file does not hold).
inline std::string CliEliminated(const QString& base, const QString& home,
                                 const std::string& more = "") {
  const std::string command = std::string("LC_ALL=C KOMBIRA_HOME='") + home.toStdString() + "' '" +
                              KOMBIRA_CLI_PATH + "' calc --base '" + base.toStdString() + "' " +
                              more + " --json 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  pclose(pipe);
  const size_t at = out.find("\"eliminated\":");
  if (at == std::string::npos) return out;
  return out.substr(at, out.find(']', at) - at + 1);
}

inline std::string WindowEliminated(const workflow::WorkingState& state) {
  std::string text = "\"eliminated\":[";
  for (size_t f = 0; f < state.eliminated_by_filter.size(); ++f) {
    if (f > 0) text += ',';
    text += std::to_string(state.eliminated_by_filter[f]);
  }
  return text + "]";
}

class FilterDialogTest : public ProgramDirectoryTest {
 protected:
  template <typename T>
  std::unique_ptr<T> Open() {
    auto dialog = std::make_unique<T>(FilterDialogContext{state, prompter, nullptr});
    dialog->show();
    return dialog;
  }
  // Fills the boxes, closes through cmdVolver and returns the error shown ("" when it closed).
  std::string CloseWith(FilterDialog& dialog,
                        std::initializer_list<std::pair<const char*, const char*>> boxes) {
    for (const auto& [name, text] : boxes) dialog.findChild<QLineEdit*>(name)->setText(text);
    prompter.messages.clear();
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdVolver"), Qt::LeftButton);
    if (prompter.messages.empty()) {
      EXPECT_FALSE(dialog.isVisible());
      return "";
    }
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages.back().title, "KOMBIRA");
    EXPECT_EQ(prompter.messages.back().icon, platform::MessageIcon::Error);
    EXPECT_TRUE(dialog.isVisible());
    return prompter.LastText();
  }

  workflow::WorkingState state;
  kombira::testing::FakePrompter prompter;
};

}  // namespace kombira::ui::testing
