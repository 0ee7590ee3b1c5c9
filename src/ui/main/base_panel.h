#pragma once

#include <array>

#include "files/base_xml.h"
#include "ui/main/panel.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kombira::ui {

class ClickLabel;

// picBase: where the base comes from (built from zero or read from a bets file), the bets file
// read and the XML base file with its open and save images.
class BasePanel : public Panel {
  Q_OBJECT
 public:
  explicit BasePanel(QWidget* parent = nullptr);

  // The base mode.
  void Show(const workflow::WorkingState& state) override;
  // The names of the XML base file and of the bets file read (their paths as tool tips).
  void ShowFiles(const files::BaseFileState& base);
  // A bets file has been read into the base (its name is in the box).
  bool HasImportedFile() const;
  void SetLocked(bool locked) override;
  void Retranslate(core::UiLanguage language) override;

 signals:
  // The user picked the other option (the window asks and may put the option back).
  void modeRequested(workflow::BaseMode mode);
  void importRequested();
  void openRequested();
  void saveRequested();

 private:
  QButtonGroup* m_group = nullptr;
  std::array<QRadioButton*, 2> m_options{};
  ClickLabel* m_tit_desde_cero = nullptr;
  ClickLabel* m_tit_desde_fichero = nullptr;
  QLabel* m_tit_fichero = nullptr;
  QLineEdit* m_fichero_ascii = nullptr;
  QPushButton* m_desde_fichero = nullptr;
  QLineEdit* m_fichero_base = nullptr;
};

}  // namespace kombira::ui
