#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <new>

#include "core/message_catalog.h"
#include "files/settings.h"
#include "ui/main_window.h"
#include "ui/qt_prompter.h"
#include "ui/screenshot_driver.h"

namespace {

// The last resort for an allocation that fails outside the calculation's own recovery: the
// user reads the program's out-of-memory message instead of seeing the program vanish, and the
// program ends with exit code 3.
class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
      // The window saves the language whenever it changes.
      const kombira::core::UiLanguage language = kombira::files::ReadSettingsFile().language;
      QMessageBox::critical(nullptr, QStringLiteral("KOMBIRA"),
                            QString::fromStdString(kombira::core::OutOfMemoryText(language)));
      QCoreApplication::exit(3);
      return false;
    }
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  GuardedApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("KOMBIRAMAX"));
  QApplication::setOrganizationName(QStringLiteral("KOMBIRAMAX"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/logo.svg")));

  // A hidden switch for the documentation: drives the window and saves pictures of it.
  QCommandLineParser parser;
  QCommandLineOption screenshots(QStringLiteral("screenshot-dir"), QString(),
                                 QStringLiteral("folder"));
  screenshots.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOption(screenshots);
  parser.process(app);

  kombira::ui::QtPrompter prompter;
  kombira::ui::FrmPrincipal window(prompter);
  prompter.SetParent(&window);
  window.show();
  if (parser.isSet(screenshots)) {
    return kombira::ui::RunScreenshots(window, parser.value(screenshots));
  }
  return QApplication::exec();
}
