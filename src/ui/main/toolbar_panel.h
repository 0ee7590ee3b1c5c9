#pragma once

#include <vector>

#include "ui/main/panel.h"

class QToolButton;

namespace kombira::ui {

// picBarraHerramientas: the images across the top of the main window.
class ToolbarPanel : public Panel {
  Q_OBJECT
 public:
  explicit ToolbarPanel(QWidget* parent = nullptr);

  void SetLocked(bool locked) override;
  void Retranslate(core::UiLanguage language) override;

 signals:
  void calculateRequested();
  void saveArnRequested();
  void guaranteesRequested();
  void analysisRequested();
  void checkerRequested();
  void drawsRequested();
  void sealingRequested();
  void languageRequested(core::UiLanguage language);
  void helpRequested();

 private:
  std::vector<QToolButton*> m_buttons;
  QToolButton* m_espana = nullptr;
  QToolButton* m_inglaterra = nullptr;
};

}  // namespace kombira::ui
