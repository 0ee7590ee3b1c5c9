#pragma once

#include <array>

#include "analysis/frequency.h"
#include "core/universe.h"
#include "platform/prompter.h"
#include "ui/common/captions.h"
#include "ui/common/kombira_dialog.h"
#include "workflow/working_state.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kombira::ui {

class SavableChartView;

// frmAnalisis: how often each number and star occurs in the current bets, as counts or as
// percentages of the bets, the star pairs, and the same frequencies as bar charts.
class AnalysisWindow : public KombiraDialog {
  Q_OBJECT
 public:
  // Tallies the current bets (rows 1..TotalReduced of the reduced system) at once.
  AnalysisWindow(platform::Prompter& prompter, const workflow::WorkingState& state,
                 QWidget* parent = nullptr);

  // cmdSwitch: counts <-> percentages.
  void ToggleDisplay();
  // cmdVerParejas / cmdCerrar.
  void ShowStarPairs();
  void HideStarPairs();
  // cmdVerAnalisis: writes the report from the texts on screen and opens it.
  void ShowReport();
  analysis::TallyDisplay Display() const { return m_display; }

 protected:
  CaptionTable Captions() const override;
  void RetranslateComputed(core::UiLanguage language) override;

 private:
  void ShowTallies();
  void Back();

  platform::Prompter& m_prompter;
  analysis::FrequencyTallies m_tallies;
  analysis::TallyDisplay m_display = analysis::TallyDisplay::Counts;

  std::array<QLabel*, 50> m_numbers{};
  std::array<QLabel*, core::kMaxStar> m_stars{};
  QPushButton* m_switch;
  QFrame* m_pairs_panel;
  QPlainTextEdit* m_pairs;
  SavableChartView* m_number_chart;
  SavableChartView* m_star_chart;
};

// Opens the analysis window modally over `parent` for the current bets.
void ShowAnalysisWindow(platform::Prompter& prompter, const workflow::WorkingState& state,
                        QWidget* parent);

}  // namespace kombira::ui
