#pragma once

#include <array>
#include <atomic>
#include <optional>

#include "analysis/guarantees.h"
#include "core/universe.h"
#include "platform/prompter.h"
#include "ui/common/captions.h"
#include "ui/common/kombira_dialog.h"
#include "workflow/working_state.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kombira::ui {

class SavableChartView;

// frmGarantiasTOTAL: what the current bets guarantee on the five numbers of a draw, measured
// over the total, imported or filtered system. The measurement runs on a worker thread while
// the window serves its events, so the progress bar moves and the stop button answers.
class GuaranteesWindow : public KombiraDialog {
  Q_OBJECT
 public:
  GuaranteesWindow(platform::Prompter& prompter, const workflow::WorkingState& state,
                   QWidget* parent = nullptr);

  // The option buttons: Total, Imported, Filtered.
  void SetMode(analysis::GuaranteeMode mode);
  // Measures with the chosen mode and level (cmdCalcularGarantias).
  void Calculate();
  // cmdStop.
  void RequestStop();
  // cmdVerInformeTabulado: writes the report of the table on screen and opens it (with "Todas",
  // the five reports of the levels).
  void ShowReport();
  bool IsRunning() const { return m_running; }
  // Nothing closes the window while it measures.
  bool Busy() const override { return m_running; }

 protected:
  CaptionTable Captions() const override;
  void RetranslateComputed(core::UiLanguage language) override;

 private:
  void BuildTable(QGridLayout* grid);
  analysis::GuaranteeMode Mode() const;
  void ModeChosen();
  void LevelChosen(int index);
  void ShowRowsOfLevel(int level);
  void ClearResults();
  void ShowTable(const analysis::GuaranteeTable& table);
  void ShowTitles();
  void SetRunning(bool running);
  // One level; returns the table (not completed when stopped or refused).
  std::optional<analysis::GuaranteeTable> Measure(analysis::GuaranteeMode mode, int level);
  bool WriteReport(const analysis::GuaranteeTable& table, std::string* path);
  void ShowFileError();
  void Back();

  platform::Prompter& m_prompter;
  const workflow::WorkingState& m_state;
  std::optional<analysis::GuaranteeTable> m_table;
  bool m_running = false;
  std::atomic<bool> m_stop = false;
  bool m_populating = false;

  QButtonGroup* m_modes;
  std::array<QRadioButton*, 3> m_options{};
  std::array<QLabel*, 3> m_titles{};
  QComboBox* m_level;
  QLabel* m_current_bets;
  // By best hit j = 0..5: the case count, the percentage, the cells by hit level h = 0..j.
  std::array<QLabel*, 6> m_counts{};
  std::array<QLabel*, 6> m_percentages{};
  std::array<std::array<QLabel*, 6>, 6> m_cells{};
  QPlainTextEdit* m_summary;
  QFrame* m_progress_panel;
  QLabel* m_progress_title;
  QProgressBar* m_progress;
  QPushButton* m_calculate;
  QPushButton* m_back;
  QToolButton* m_stop_button;
  QToolButton* m_report_button;
  QToolButton* m_save_chart;
  SavableChartView* m_chart;
};

// Opens the guarantees window modally over `parent` for the current bets.
void ShowGuaranteesWindow(platform::Prompter& prompter, const workflow::WorkingState& state,
                          QWidget* parent);

}  // namespace kombira::ui
