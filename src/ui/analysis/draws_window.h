#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/backtest.h"
#include "analysis/draw_history.h"
#include "core/bet_matrix.h"
#include "platform/prompter.h"
#include "ui/common/captions.h"
#include "ui/common/kombira_dialog.h"
#include "workflow/working_state.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;
class QTableWidget;
class QTabWidget;

namespace kombira::ui {

class DrawPatternsPage;
class DrawsTableModel;
class SavableChartView;

// frmSorteos: the past draws. Imports results files into the history, lists the draws (newest
// first), shows how often and how long ago each number and star was drawn, and plays a set of
// bets in every past draw with what it would have won.
class DrawsWindow : public KombiraDialog {
  Q_OBJECT
 public:
  enum class BetSource { Reduced, Filtered, File };

  DrawsWindow(platform::Prompter& prompter, const workflow::WorkingState& state,
              QWidget* parent = nullptr);
  ~DrawsWindow() override;

  // cmdImportar: asks for results files and imports them.
  void ImportFiles();
  void ImportPaths(const std::vector<std::string>& paths);
  // Statistics over the draws the spin box asks for.
  void ShowStatistics();
  // cmdProbar: plays the chosen bets in the past draws (a bets file is asked for first).
  void RunBacktest();
  void SetBetSource(BetSource source);
  void SetLastDraws(int last);  // both spin boxes; 0 for all

  const analysis::DrawHistory& History() const { return m_history; }
  const std::optional<analysis::BacktestResult>& Backtest() const { return m_backtest; }
  QTabWidget* Tabs() const { return m_tabs; }

 protected:
  CaptionTable Captions() const override;
  void RetranslateComputed(core::UiLanguage language) override;

 private:
  void BuildControls();
  QWidget* BuildDrawsPage();
  QWidget* BuildStatisticsPage();
  QWidget* BuildBacktestPage();
  void LoadHistory();
  void ShowHistory();
  void ShowBacktest();
  bool ReadBetsFile();

  platform::Prompter& m_prompter;
  const workflow::WorkingState& m_state;
  analysis::DrawHistory m_history;
  std::optional<analysis::BacktestResult> m_backtest;
  core::BetMatrix m_file_bets;  // a bets file chosen for the back-test
  int32_t m_file_bet_count = 0;
  std::string m_file_name;

  QLabel* m_total = nullptr;
  QTabWidget* m_tabs = nullptr;
  DrawsTableModel* m_model = nullptr;
  QTableView* m_table = nullptr;
  QSpinBox* m_stats_last = nullptr;
  QSpinBox* m_marked = nullptr;
  QLabel* m_hot_cold = nullptr;
  SavableChartView* m_number_counts = nullptr;
  SavableChartView* m_number_since = nullptr;
  SavableChartView* m_star_counts = nullptr;
  SavableChartView* m_star_since = nullptr;
  DrawPatternsPage* m_patterns = nullptr;
  QComboBox* m_source = nullptr;
  QSpinBox* m_test_last = nullptr;
  QTableWidget* m_categories = nullptr;
  QLabel* m_result = nullptr;
  SavableChartView* m_balance = nullptr;
};

// Opens the draws window modally over `parent`.
void ShowDrawsWindow(platform::Prompter& prompter, const workflow::WorkingState& state,
                     QWidget* parent);

}  // namespace kombira::ui
