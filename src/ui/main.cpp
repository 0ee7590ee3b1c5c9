#include <QApplication>
#include <QIcon>

#include "ui/common/qt_prompter.h"
#include "ui/main/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("KOMBIRAMAX"));
  QApplication::setOrganizationName(QStringLiteral("KOMBIRAMAX"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/logo.svg")));

  kombira::ui::QtPrompter prompter;
  kombira::ui::FrmPrincipal window(prompter);
  prompter.SetParent(&window);
  window.show();
  return QApplication::exec();
}
