#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "support/fake_prompter.h"
#include "support/program_directory.h"
#include "ui/main/main_window.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace kombira::ui::testing {

// One application per test process; Spanish (Spain) number formats so texts are stable.
inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "tests_ui";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

// Whole files of the tests' fixtures.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `open`, which opens Qt's print preview, closes the preview at once and gives its title
// (empty when no preview opened).
inline QString PreviewTitle(const std::function<void()>& open) {
  QString seen;
  QTimer::singleShot(0, [&seen] {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    if (preview == nullptr) return;
    seen = preview->windowTitle();
    preview->reject();
  });
  open();
  return seen;
}

// A program directory of the test's own, with the application the windows need.
class ProgramDirectoryTest : public kombira::testing::ProgramDirectoryTest {
 protected:
  void SetUp() override {
    EnsureApplication();
    kombira::testing::ProgramDirectoryTest::SetUp();
  }
};

// Windows built on their own over a scripted prompter.
class DialogTest : public ProgramDirectoryTest {
 protected:
  kombira::testing::FakePrompter prompter;
};

// A fresh main window over a scripted prompter.
class MainWindowTest : public ProgramDirectoryTest {
 protected:
  void SetUp() override {
    ProgramDirectoryTest::SetUp();
    window = std::make_unique<MainWindow>(prompter);
    window->show();
    // Shortcuts reach only the active window; the window of an earlier test may still hold
    // that place for a moment after it is gone.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override {
    window->State().base_saved = true;  // no question on the way out
    window.reset();
  }

  template <typename T = QWidget>
  T* Find(const QString& name) {
    T* widget = window->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }
  void Click(const QString& name) {
    QWidget* widget = Find(name);
    if (widget != nullptr) QTest::mouseClick(widget, Qt::LeftButton);
  }
  QString Text(const QString& name) {
    if (auto* edit = window->findChild<QLineEdit*>(name)) return edit->text();
    if (auto* label = window->findChild<QLabel*>(name)) return label->text();
    if (auto* button = window->findChild<QAbstractButton*>(name)) return button->text();
    ADD_FAILURE() << "no text control " << name.toStdString();
    return {};
  }
  void ClickNumber(int number) { Click(QStringLiteral("lblNumero_%1").arg(number - 1)); }
  void ClickStar(int star) { Click(QStringLiteral("lblEstrella_%1").arg(star - 1)); }
  // The selected numbers, ascending.
  std::vector<int> SelectedNumbers() const {
    std::vector<int> numbers;
    for (int n = 1; n <= 50; ++n)
      if (window->State().number_selected[static_cast<size_t>(n)]) numbers.push_back(n);
    return numbers;
  }
  std::string LastMessage() const { return prompter.LastText(); }

  kombira::testing::FakePrompter prompter;
  std::unique_ptr<MainWindow> window;
};

}  // namespace kombira::ui::testing
