#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <optional>
#include <vector>

#include "files/base_xml.h"
#include "files/settings.h"
#include "platform/prompter.h"
#include "ui/common/captions.h"
#include "workflow/calculation.h"
#include "workflow/working_state.h"

class QAction;
class QMenu;

namespace kombira::ui {

class BasePanel;
class BetsListPanel;
class CombinationPanel;
class BetCountsPanel;
class FilterPanel;
class FrmVentanaProceso;
class OptionsPanel;
class Panel;
class ToolbarPanel;
class WaitPanel;

// frmPrincipal: the main window. It owns the working state, the menus and the commands, and
// composes the panels that show the state (toolbar, combination, base, filters, reduction
// options, counts, bets list, wait panel). It runs the calculation through the workflow
// functions (it is the calculation's CalculationUi).
class FrmPrincipal : public QMainWindow, public workflow::CalculationUi, public Retranslatable {
  Q_OBJECT
 public:
  explicit FrmPrincipal(platform::Prompter& prompter, QWidget* parent = nullptr);
  ~FrmPrincipal() override;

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
  void OpenHelp();
  void OpenMakerWeb();
  void ShowAbout();
  void ShowAuthor();
  void ChangeBetPrice();
  void ChangeReceptorCode();
  void ShowGuarantees();
  void ShowAnalysis();
  void ShowChecker();
  void ShowSealing();
  void SaveArn();
  void OpenBase();
  void SaveBase();
  void ImportFromFile();
  // The flows of "Abrir Base en XML" and of the import button without their file dialog.
  void OpenBaseFile(const std::string& path);
  void ImportBetsFile(const std::string& path);  // switches to the imported base first
  // A file from the desktop (the command line, a drop): a base is opened, a bets file imported.
  void OpenDesktopFile(const QString& path);
  void ShowSummaryReport();
  void ShowEliminatedReport();
  // "Salir": asks first when the base is not saved.
  void LeaveProgram();

  // Writes the reduction options of the controls into the working state, and back.
  void ReadOptionsFromControls();
  void ShowOptionsInControls();
  // Shows the grids, the filter boxes and the counts as the working state holds them, every
  // eliminated count as "-" and the file name boxes.
  void ShowState();

  // The list of the bets of the last calculation (empty until one completes).
  const BetsListPanel& BetsList() const { return *m_bets; }

  // workflow::CalculationUi
  bool ShowMessage(const std::string& text, workflow::MessageKind kind) override;
  void SetProgressCaption(const std::string& text) override;
  void ShowWaitPanel(bool visible) override;
  void ShowProgressBar(bool visible) override;
  void StartCaptionFlashing() override;
  void StopCaptionFlashing() override;
  void LockMainWindow() override;
  void UnlockMainWindow() override;
  void SetEliminatedLabel(int filter, std::optional<int32_t> count) override;
  void FocusRequestedBets() override;
  void Yield() override;
  void ShowCounts(const workflow::CountsPanel& counts) override;
  reduction::ReductionResult ShowReductionWindow(
      const std::function<reduction::ReductionResult(reduction::ReductionView&)>& run) override;

 signals:
  // The reduction window is about to run (tests and the screenshot driver watch it).
  void reductionWindowOpened(kombira::ui::FrmVentanaProceso* window);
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
  void CalculateCommand();

  void CombinationEdited();
  void ShowBaseFile();
  void SetLocked(bool locked);
  bool RequireBets();
  void LoadSettingsAtStart();
  void SaveSettingsNow();
  void SetArnSaving(bool saving);

  platform::Prompter& m_prompter;
  workflow::WorkingState m_state;
  files::BaseFileState m_base;
  files::Settings m_settings;
  bool m_leaving = false;
  bool m_sized = false;
  QElapsedTimer m_since_events;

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
