#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <new>

#include "core/message_catalog.h"
#include "files/settings.h"
#include "ui/common/qt_prompter.h"
#include "ui/main/main_window.h"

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

  kombira::ui::QtPrompter prompter;
  kombira::ui::FrmPrincipal window(prompter);
  prompter.SetParent(&window);
  window.show();
  return QApplication::exec();
}
