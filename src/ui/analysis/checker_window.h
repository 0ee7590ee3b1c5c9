#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/checker.h"
#include "core/bet_matrix.h"
#include "platform/prompter.h"
#include "ui/common/captions.h"
#include "ui/common/kombira_dialog.h"
#include "workflow/working_state.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kombira::ui {

class ClickLabel;

// frmEscrutar: checks the current combination's bets, or the bets of a file, against a winning
// draw picked on two grids and shows how many bets fall in each prize category. The draw is the
// working state's winning draw, so it is there again at the next opening and in the base file.
class CheckerWindow : public KombiraDialog {
  Q_OBJECT
 public:
  enum class Mode { Current, NewFile };

  CheckerWindow(platform::Prompter& prompter, workflow::WorkingState& state,
                QWidget* parent = nullptr);
  ~CheckerWindow() override;

  // Grid clicks (numbers 1..50, stars 1..12).
  void LeftClickNumber(int number);
  void RightClickNumber(int number);
  void ClickStar(int star);
  void ClearNumbers();  // the clear image
  // "Al azar": a new draw keeping the fixed numbers, then a check.
  void RandomDraw();
  // "Escrutar".
  void RunCheck();
  // "Imprimir": the print preview of the last check.
  void PrintCheck();
  // A past draw of the history's list (0 the newest) fills the grids and is checked.
  void PickPastDraw(int row);
  // Switches the bets under test and checks them.
  void SetMode(Mode mode);
  void PickMode(Mode mode);
  // "Ascii": reads a bets file and checks it (mode "new" only).
  void LoadBetsFile();

  Mode CurrentMode() const { return m_mode; }
  int32_t BetsToCheck() const { return m_bet_count; }
  const analysis::DrawGrid& Grid() const { return m_grid; }

 protected:
  CaptionTable Captions() const override;
  void RetranslateComputed(core::UiLanguage language) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildPastDraws();
  void ShowGrid();
  void StoreDraw();
  void SetLocked(bool locked);
  bool CopyCurrentBets();
  void ShowSummary();

  platform::Prompter& m_prompter;
  workflow::WorkingState& m_state;
  analysis::DrawGrid m_grid;
  std::vector<analysis::Draw> m_past_draws;  // newest first
  Mode m_mode = Mode::Current;
  // The bets under test: a copy, so that checking never touches the reduced system.
  core::BetMatrix m_store;
  int32_t m_bet_count = 0;  // ApuestasATRATAR
  std::optional<analysis::CheckCounters> m_counters;
  analysis::Draw m_checked_draw{};
  int32_t m_counted_bets = 0;
  bool m_broken = false;  // the bets could not be copied: only "Volver" works

  std::array<ClickLabel*, 50> m_numbers{};
  std::array<ClickLabel*, core::kMaxStar> m_stars{};
  QToolButton* m_ini_numeros = nullptr;
  QCheckBox* m_chk_numeros = nullptr;
  QCheckBox* m_chk_estrellas = nullptr;
  std::array<QRadioButton*, 2> m_opt_modo{};
  ClickLabel* m_tit_actual = nullptr;
  ClickLabel* m_tit_nueva = nullptr;
  QLineEdit* m_apu_actual = nullptr;
  QLineEdit* m_apu_nueva = nullptr;
  QPushButton* m_desde_fichero = nullptr;
  QLineEdit* m_fichero = nullptr;
  QPlainTextEdit* m_premios = nullptr;
  QPushButton* m_alazar = nullptr;
  QPushButton* m_escrutar = nullptr;
  QPushButton* m_imprimir = nullptr;
  QPushButton* m_volver = nullptr;
};

// "Escrutador" of the main window: opens the checker modally over `parent`.
void ShowCheckerWindow(platform::Prompter& prompter, workflow::WorkingState& state,
                       QWidget* parent);

}  // namespace kombira::ui
