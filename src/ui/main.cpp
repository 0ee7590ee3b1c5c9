#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <iostream>
#include <new>

#include "core/message_catalog.h"
#include "files/settings.h"
#include "platform/program_version.h"
#include "ui/common/light_palette.h"
#include "ui/common/qt_prompter.h"
#include "ui/main/main_window.h"
#include "ui/main/start_options.h"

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
  QApplication::setApplicationName(QStringLiteral("KOMBIRAMAX"));
  QApplication::setOrganizationName(QStringLiteral("KOMBIRAMAX"));
  // Help and version go to standard output before any window exists.
  switch (kombira::ui::InfoRequestOf(argc, argv)) {
    case kombira::ui::InfoRequest::Help:
      std::cout << kombira::ui::StartHelpText(kombira::files::ReadSettingsFile().language);
      return 0;
    case kombira::ui::InfoRequest::Version:
      std::cout << kombira::platform::VersionLine("KOMBIRAMAX") << '\n';
      return 0;
    case kombira::ui::InfoRequest::None:
      break;
  }

  GuardedApplication app(argc, argv);
  kombira::ui::KeepLightPalette();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/logo.svg")));
  QGuiApplication::setDesktopFileName(QStringLiteral("es.kombiramax.kombiramax"));

  QCommandLineParser parser;
  parser.addPositionalArgument(QStringLiteral("file"), QString(), QStringLiteral("[FILE]"));
  parser.process(app);

  kombira::ui::QtPrompter prompter;
  kombira::ui::FrmPrincipal window(prompter);
  prompter.SetParent(&window);
  window.show();
  // A file from the file manager opens once the window is up, so its questions show over it.
  if (!parser.positionalArguments().isEmpty()) {
    const QString path = parser.positionalArguments().first();
    QTimer::singleShot(0, &window, [&window, path] { window.OpenDesktopFile(path); });
  }
  return QApplication::exec();
}
