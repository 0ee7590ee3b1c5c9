// Saves pictures of the program's windows for the documentation:
//   kombiramax-screenshots FOLDER
// It opens the main window as the program does and drives it through a short session.
#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "ui/common/qt_prompter.h"
#include "ui/main/main_window.h"
#include "ui/tools/screenshot_driver.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("KOMBIRAMAX"));
  QApplication::setOrganizationName(QStringLiteral("KOMBIRAMAX"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/logo.svg")));
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() != 2) {
    std::fprintf(stderr, "usage: kombiramax-screenshots FOLDER\n");
    return 2;
  }

  kombira::ui::QtPrompter prompter;
  kombira::ui::FrmPrincipal window(prompter);
  prompter.SetParent(&window);
  window.show();
  return kombira::ui::RunScreenshots(window, arguments.at(1));
}
