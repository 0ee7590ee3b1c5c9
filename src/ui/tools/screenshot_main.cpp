// Saves pictures of the program's windows for the documentation:
//   kombiramax-screenshots [--dark] FOLDER
// It opens the main window as the program does and drives it through a short session. With
// --dark it starts as under a dark desktop theme (the Fusion style with a dark palette), to
// show what the program makes of one.
#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "ui/common/light_palette.h"
#include "ui/common/qt_prompter.h"
#include "ui/main/main_window.h"
#include "ui/tools/screenshot_driver.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("KOMBIRAMAX"));
  QApplication::setOrganizationName(QStringLiteral("KOMBIRAMAX"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/logo.svg")));
  QStringList arguments = QApplication::arguments().mid(1);
  const bool dark = arguments.removeAll(QStringLiteral("--dark")) > 0;
  if (arguments.size() != 1) {
    std::fprintf(stderr, "usage: kombiramax-screenshots [--dark] FOLDER\n");
    return 2;
  }
  if (dark) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(kombira::ui::DarkThemePalette());
  }
  kombira::ui::KeepLightPalette();

  kombira::ui::QtPrompter prompter;
  kombira::ui::MainWindow window(prompter);
  prompter.SetParent(&window);
  window.show();
  return kombira::ui::RunScreenshots(window, arguments.at(0));
}
