#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTimer>
#include <iostream>

#include "files/program_version.h"
#include "files/settings.h"
#include "ui/common/qt_prompter.h"
#include "ui/main/main_window.h"
#include "ui/main/start_options.h"

int main(int argc, char* argv[]) {
  QApplication::setApplicationName(QStringLiteral("KOMBIRAMAX"));
  QApplication::setOrganizationName(QStringLiteral("KOMBIRAMAX"));
  // Help and version go to standard output before any window exists.
  switch (kombira::ui::InfoRequestOf(argc, argv)) {
    case kombira::ui::InfoRequest::Help:
      std::cout << kombira::ui::StartHelpText(kombira::files::ReadSettingsFile().language);
      return 0;
    case kombira::ui::InfoRequest::Version:
      std::cout << kombira::files::VersionLine("KOMBIRAMAX") << '\n';
      return 0;
    case kombira::ui::InfoRequest::None:
      break;
  }

  QApplication app(argc, argv);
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
