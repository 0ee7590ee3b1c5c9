#pragma once

#include <string>

#include "ui/main/panel.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace kombira::ui {

// picVentanaEspera: the message over the middle of the main window while it works, with a
// progress bar and a caption that can flash in changing colours. It floats over its parent and
// places itself in its middle.
class WaitPanel : public Panel {
  Q_OBJECT
 public:
  explicit WaitPanel(QWidget* parent = nullptr);

  void SetLocked(bool /*locked*/) override {}
  void Retranslate(core::UiLanguage language) override;

  void SetCaption(const std::string& text);
  // Back to the caption of its table ("Guardando por favor espere ...").
  void ShowSavingCaption();
  void ShowWaiting(bool visible);
  void ShowProgressBar(bool visible);
  void SetProgress(double fraction);
  void StartFlashing();
  void StopFlashing();
  // Centres the panel over its parent (after the parent or the panel changed size).
  void Place();

 private:
  core::UiLanguage m_language = core::kSpanish;
  QLabel* m_caption = nullptr;
  QProgressBar* m_bar = nullptr;
  QTimer* m_timer1 = nullptr;
};

}  // namespace kombira::ui
