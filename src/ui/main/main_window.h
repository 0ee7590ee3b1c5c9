#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

#include "files/base_xml.h"
#include "files/settings.h"
#include "platform/prompter.h"
#include "ui/common/captions.h"
#include "ui/main/calculation_adapter.h"
#include "ui/main/file_commands.h"
#include "ui/main/window_commands.h"
#include "workflow/working_state.h"

class QAction;
class QMenu;

namespace kombira::ui {

class BasePanel;
class BetsListPanel;
class CombinationPanel;
class BetCountsPanel;
class FilterPanel;
class ProcessWindow;
class OptionsPanel;
class Panel;
class ToolbarPanel;
class WaitPanel;

// frmPrincipal: the main window. It owns the working state, the menus and the commands, and
// composes the panels that show the state (toolbar, combination, base, filters, reduction
// options, counts, bets list, wait panel). The calculation sees it through its calculation
// adapter; the file commands and the commands that open other windows live apart.
class MainWindow : public QMainWindow, public Retranslatable {
  Q_OBJECT
 public:
  explicit MainWindow(platform::Prompter& prompter, QWidget* parent = nullptr);
  ~MainWindow() override;

  workflow::WorkingState& State() { return m_state; }
  const workflow::WorkingState& State() const { return m_state; }
  const files::BaseFileState& BaseFile() const { return m_base; }
  const files::Settings& Settings() const { return m_settings; }

  // Combination editor.
  void ToggleNumber(int number);
  void ToggleStar(int star);
  void ToggleRow(int row);        // 0..8
  void ToggleColumn(int column);  // 0..5
  void ClearNumbers();
  void ClearStars();
  void SelectAllNumbers();
  void SelectAllStars();
  void PickRandomNumbers();
  void PickRandomStars();
  // "Nueva Base en XML": asks first when the base is not saved.
  void ClearCombination();
  // Picking the other base option; returns false when the user kept the current mode.
  bool SwitchBaseMode(workflow::BaseMode mode);

  // Filter panel.
  void OpenFilterDialog(int filter);  // 1..12
  void DeactivateAllFilters();

  // Commands.
  workflow::CalculationOutcome Calculate();
  // Switches the language of the main window and of every window it has open, and keeps it.
  void SetUiLanguage(core::UiLanguage language);
  void Retranslate(core::UiLanguage language) override;
  void PickFrequentNumbers(bool most, int last);
  // The window as the calculation sees it, the file commands and the commands that open the
  // other windows and dialogs.
  MainCalculationUi& Calculation() { return *m_calculation; }
  FileCommands& Files() { return *m_files; }
  WindowCommands& Windows() { return *m_windows; }
  // File menu: print preview of the bets or of the reports, and the bets as PDF or CSV.
  void PrintBets();
  void PrintReports();
  void ExportPdf();
  void ExportCsv();
  // "Salir": asks first when the base is not saved.
  void LeaveProgram();

  // Shows the grids, the filter boxes and the counts as the working state holds them, every
  // eliminated count as "-" and the file name boxes.
  void ShowState();

  // The list of the bets of the last calculation (empty until one completes).
  const BetsListPanel& BetsList() const { return *m_bets; }

 signals:
  // The reduction window is about to run (tests and the screenshot driver watch it).
  void reductionWindowOpened(kombira::ui::ProcessWindow* window);
  // A filter label was clicked; the filter dialogs attach here.
  void filterDialogRequested(int filter);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenus();
  void ConnectPanels();
  void BuildCommands();

  void EditCombination(const std::function<void(workflow::WorkingState&)>& edit);
  void ShowBaseFile();
  void SetLocked(bool locked);
  // Writes only the settings this change touched, over what the file holds now.
  void SaveSettingsNow(files::SettingsKeys keys);

  platform::Prompter& m_prompter;
  workflow::WorkingState m_state;
  files::BaseFileState m_base;
  files::Settings m_settings;
  bool m_leaving = false;
  bool m_sized = false;
  std::unique_ptr<MainCalculationUi> m_calculation;
  std::unique_ptr<FileCommands> m_files;
  std::unique_ptr<WindowCommands> m_windows;

  std::vector<QMenu*> m_menus;
  std::vector<QAction*> m_actions;

  ToolbarPanel* m_toolbar = nullptr;
  CombinationPanel* m_combination = nullptr;
  BasePanel* m_base_panel = nullptr;
  FilterPanel* m_filters = nullptr;
  OptionsPanel* m_options = nullptr;
  BetCountsPanel* m_counts = nullptr;
  BetsListPanel* m_bets = nullptr;
  WaitPanel* m_wait = nullptr;
  QWidget* m_settings_column = nullptr;
  // Every panel, for locking and captions.
  std::vector<Panel*> m_panels;
};

}  // namespace kombira::ui
