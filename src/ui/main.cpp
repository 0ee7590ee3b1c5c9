#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include "ui/main_window.h"
#include "ui/qt_prompter.h"
#include "ui/screenshot_driver.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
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
