#pragma once

#include <array>

#include "reduction/reduction_options.h"
#include "ui/main/panel.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kombira::ui {

class ClickLabel;

// picOpcionesReduccion: the options of the covering reduction.
class OptionsPanel : public Panel {
  Q_OBJECT
 public:
  explicit OptionsPanel(QWidget* parent = nullptr);

  // The star mode is chosen only for a base built from zero; an imported base may keep the stars
  // of each of its bets instead.
  void Show(const workflow::WorkingState& state) override;
  void SetLocked(bool locked) override;
  void Retranslate(core::UiLanguage language) override;

  // The options as the controls hold them, and the controls set from options (no signal).
  void ReadOptions(reduction::ReductionOptions& options) const;
  void ShowOptions(const reduction::ReductionOptions& options);
  // Sets the star mode as the user would (optionsEdited and countsOptionEdited follow).
  void ChooseStarMode(int star_mode);
  // Puts the cursor in the requested-bets box, its text selected.
  void FocusRequestedBets();

 signals:
  // Any option changed.
  void optionsEdited();
  // The reduction type or the stars' joining changed: the counts follow and the last result
  // goes.
  void countsOptionEdited();

 private:
  void ApplyOptionRules();

  QComboBox* m_cbo_tipo = nullptr;
  QComboBox* m_cbo_metodo = nullptr;
  QComboBox* m_cbo_estrellas = nullptr;
  QButtonGroup* m_tipo_group = nullptr;
  std::array<QRadioButton*, 2> m_opt_tipo{};
  ClickLabel* m_tit_napuestas = nullptr;
  ClickLabel* m_tit_porcentaje = nullptr;
  QLineEdit* m_nu_apuestas = nullptr;
  QLineEdit* m_porcentaje = nullptr;
  QPushButton* m_cmd_porcentaje = nullptr;
  QCheckBox* m_chk_exactas = nullptr;
  ClickLabel* m_tit_exactas = nullptr;
  QCheckBox* m_chk_ciclos = nullptr;
  QCheckBox* m_chk_aleatorio = nullptr;
  QCheckBox* m_chk_compactar = nullptr;
  core::UiLanguage m_language = core::kSpanish;
  QCheckBox* m_chk_paciencia = nullptr;
  QCheckBox* m_chk_mantener_estrellas = nullptr;
  ClickLabel* m_tit_mantener_estrellas = nullptr;
  bool m_from_file = false;
  QLineEdit* m_ciclos_paciencia = nullptr;
  QLineEdit* m_segundos_compactar = nullptr;
};

}  // namespace kombira::ui
