#include "ui/common/tool_dialog.h"

#include <QCloseEvent>

namespace kombira::ui {

ToolDialog::ToolDialog(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowModality(Qt::ApplicationModal);
}

void ToolDialog::CloseByButton() {
  m_closing = true;
  accept();
  m_closing = false;
}

void ToolDialog::closeEvent(QCloseEvent* event) {
  if (m_closing) {
    QDialog::closeEvent(event);
  } else {
    event->ignore();
  }
}

void ToolDialog::reject() {
  if (m_closing) QDialog::reject();
}

}  // namespace kombira::ui
