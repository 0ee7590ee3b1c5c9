#pragma once

#include <QDialog>

class QCloseEvent;

namespace kombira::ui {

// A modal tool window that closes only with its own button: it has no close box, and the close
// command of the title bar and the Escape key do nothing.
class ToolDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ToolDialog(QWidget* parent = nullptr);

 protected:
  // The window's own closing button ("Volver", "Salir").
  void CloseByButton();

  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  bool m_closing = false;
};

}  // namespace kombira::ui
