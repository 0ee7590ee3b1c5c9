#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <new>
#include <string>

#include "core/message_catalog.h"
#include "files/file_writer.h"
#include "files/settings.h"
#include "platform/input_guard.h"
#include "platform/program_paths.h"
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

// Writes help or version text to standard output: exit code 0 only when all of it arrived.
int PrintInfo(const std::string& text, kombira::core::UiLanguage language) {
  errno = 0;
  std::cout << text << std::flush;
  const bool sent = std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good();
  if (sent) return 0;
  std::cerr << "kombiramax: "
            << kombira::core::Tr(language, "no se pudo escribir en la salida estándar (",
                                 "could not write to standard output (")
            << kombira::platform::ErrnoReason(errno, language) << ")\n";
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  // A file size limit then fails the save with EFBIG and the window says so, instead of the
  // program ending without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  // A stop signal (a desktop logout among them) during a save leaves no temporary file behind.
  kombira::files::RemoveTemporariesOnSignals();
  QApplication::setApplicationName(QStringLiteral("KOMBIRAMAX"));
  QApplication::setOrganizationName(QStringLiteral("KOMBIRAMAX"));
  // Help and version go to standard output before any window exists.
  switch (kombira::ui::InfoRequestOf(argc, argv)) {
    case kombira::ui::InfoRequest::Help: {
      const kombira::core::UiLanguage language = kombira::files::ReadSettingsFile().language;
      return PrintInfo(kombira::ui::StartHelpText(language), language);
    }
    case kombira::ui::InfoRequest::Version:
      return PrintInfo(kombira::platform::VersionLine("KOMBIRAMAX") + '\n',
                       kombira::files::ReadSettingsFile().language);
    case kombira::ui::InfoRequest::None:
      break;
  }

  GuardedApplication app(argc, argv);
  // What a killed run of either program left in the program folder goes now.
  kombira::files::RemoveStaleTemporaries(kombira::platform::ProgramDirectory());
  kombira::ui::KeepLightPalette();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/logo.svg")));
  QGuiApplication::setDesktopFileName(QStringLiteral("es.kombiramax.kombiramax"));

  QCommandLineParser parser;
  parser.addPositionalArgument(QStringLiteral("file"), QString(), QStringLiteral("[FILE]"));
  parser.process(app);

  kombira::ui::QtPrompter prompter;
  kombira::ui::MainWindow window(prompter);
  prompter.SetParent(&window);
  window.show();
  // A file from the file manager opens once the window is up, so its questions show over it.
  if (!parser.positionalArguments().isEmpty()) {
    const QString path = parser.positionalArguments().first();
    QTimer::singleShot(0, &window, [&window, path] { window.Files().OpenDesktopFile(path); });
  }
  return QApplication::exec();
}
