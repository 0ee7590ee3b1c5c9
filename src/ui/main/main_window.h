#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <array>
#include <optional>

#include "files/base_xml.h"
#include "files/prompter.h"
#include "files/settings.h"
#include "ui/common/captions.h"
#include "workflow/calculation.h"
#include "workflow/working_state.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace kombira::ui {

class ClickLabel;
class FrmVentanaProceso;

// frmPrincipal: the main window. It owns the working state, shows the combination, the filter
// panel, the reduction options and the counts, and runs the calculation through the workflow
// functions (it is the calculation's CalculationUi).
class FrmPrincipal : public QMainWindow, public workflow::CalculationUi, public Retranslatable {
  Q_OBJECT
 public:
  explicit FrmPrincipal(files::Prompter& prompter, QWidget* parent = nullptr);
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
  void RecaptionMainWindow(core::UiLanguage language);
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
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenus();
  QWidget* BuildToolbar();
  QWidget* BuildCombinationPanel();
  QWidget* BuildBasePanel();
  QWidget* BuildFilterPanel();
  QWidget* BuildOptionsPanel();
  QWidget* BuildCountsPanel();
  void BuildWaitPanel(QWidget* parent);
  void ApplyStyle();

  void CombinationEdited();
  void ShowGrids();
  void ShowFilterChecks();
  void ShowBaseModeControls();
  void ApplyOptionRules();
  void SetFilterHover(int hovered);  // -1 for none
  void PlaceWaitPanel();
  void SetLocked(bool locked);
  bool RequireBets();
  void ShowError(const QString& text);
  void LoadSettingsAtStart();
  void SaveSettingsNow();
  void ShowBaseFile();
  void SetArnSaving(bool saving);

  files::Prompter& m_prompter;
  workflow::WorkingState m_state;
  files::BaseFileState m_base;
  files::Settings m_settings;
  bool m_locked = false;
  bool m_leaving = false;
  bool m_sized = false;
  QElapsedTimer m_since_events;

  // Menus and their entries.
  QMenu* m_menu_archivo = nullptr;
  QMenu* m_menu_desarrollos = nullptr;
  QMenu* m_menu_utilidades = nullptr;
  QMenu* m_menu_ayuda = nullptr;
  QAction* m_act_nueva = nullptr;
  QAction* m_act_abrir = nullptr;
  QAction* m_act_guardar = nullptr;
  QAction* m_act_salir = nullptr;
  QAction* m_act_calcular = nullptr;
  QAction* m_act_analisis = nullptr;
  QAction* m_act_garantias = nullptr;
  QAction* m_act_escrutador = nullptr;
  QAction* m_act_resumen = nullptr;
  QAction* m_act_eliminadas = nullptr;
  QAction* m_act_receptor = nullptr;
  QAction* m_act_manual = nullptr;
  QAction* m_act_web = nullptr;
  QAction* m_act_precio = nullptr;
  QAction* m_act_acerca = nullptr;

  // Toolbar images.
  QToolButton* m_img_calcular = nullptr;
  QToolButton* m_img_garantias = nullptr;
  QToolButton* m_img_escrutador = nullptr;
  QToolButton* m_img_analisis = nullptr;
  QToolButton* m_img_sellado = nullptr;
  QToolButton* m_img_guardar_arn = nullptr;
  QToolButton* m_img_espana = nullptr;
  QToolButton* m_img_inglaterra = nullptr;
  QToolButton* m_img_ayuda = nullptr;

  // Combination.
  QLabel* m_tit_numeros = nullptr;
  QLabel* m_tit_estrellas = nullptr;
  std::array<ClickLabel*, 50> m_numbers{};
  std::array<ClickLabel*, 12> m_stars{};
  std::array<QToolButton*, 9> m_row_toggles{};
  std::array<QToolButton*, 6> m_column_toggles{};
  QToolButton* m_ini_combinacion = nullptr;
  QToolButton* m_ini_numeros = nullptr;
  QToolButton* m_ini_estrellas = nullptr;
  QToolButton* m_all_numeros = nullptr;
  QToolButton* m_all_estrellas = nullptr;
  QPushButton* m_azar = nullptr;
  QPushButton* m_azar_estrellas = nullptr;
  QComboBox* m_cbo_numeros = nullptr;
  QComboBox* m_cbo_estrellas = nullptr;
  QLabel* m_tipo_combinacion = nullptr;

  // Base.
  QFrame* m_base_panel = nullptr;
  QButtonGroup* m_base_group = nullptr;
  std::array<QRadioButton*, 2> m_opt_base{};
  ClickLabel* m_tit_desde_cero = nullptr;
  ClickLabel* m_tit_desde_fichero = nullptr;
  QLabel* m_tit_fichero = nullptr;
  QLineEdit* m_fichero_ascii = nullptr;
  QPushButton* m_desde_fichero = nullptr;
  QLineEdit* m_fichero_base = nullptr;
  QToolButton* m_abrir_base = nullptr;
  QToolButton* m_guardar_base = nullptr;

  // Filters.
  QLabel* m_tit_filtros = nullptr;
  std::array<QCheckBox*, 12> m_chk_filtros{};
  std::array<ClickLabel*, 12> m_lbl_filtros{};
  std::array<QLabel*, 12> m_lbl_eliminadas{};
  QToolButton* m_desactivar_filtros = nullptr;
  QToolButton* m_ver_resumen = nullptr;
  QToolButton* m_ver_eliminadas = nullptr;

  // Reduction options.
  QFrame* m_options_panel = nullptr;
  QLabel* m_tit_opciones = nullptr;
  QLabel* m_tit_tipo = nullptr;
  QLabel* m_tit_metodo = nullptr;
  QLabel* m_tit_estrellas_reduccion = nullptr;
  QComboBox* m_cbo_tipo = nullptr;
  QComboBox* m_cbo_metodo = nullptr;
  QComboBox* m_cbo_estrellas_reduccion = nullptr;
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
  ClickLabel* m_tit_ciclos = nullptr;
  QCheckBox* m_chk_aleatorio = nullptr;
  ClickLabel* m_tit_aleatorio = nullptr;

  // Counts.
  QFrame* m_counts_panel = nullptr;
  QLabel* m_tit_iniciales = nullptr;
  QLabel* m_tit_condicionadas = nullptr;
  QLabel* m_tit_reducidas = nullptr;
  QLineEdit* m_txt_iniciales = nullptr;
  QLineEdit* m_txt_condicionadas = nullptr;
  QLineEdit* m_txt_reducidas = nullptr;
  std::array<QLabel*, 3> m_star_factor{};
  std::array<QLineEdit*, 3> m_totals{};
  QToolButton* m_ico_calcular = nullptr;
  ClickLabel* m_lbl_calcular = nullptr;
  QToolButton* m_ico_guardar_arn = nullptr;
  ClickLabel* m_lbl_guardar_arn = nullptr;

  // Wait panel.
  QFrame* m_wait_panel = nullptr;
  QLabel* m_progress_caption = nullptr;
  QProgressBar* m_progress_bar = nullptr;
  QTimer* m_timer1 = nullptr;
};

}  // namespace kombira::ui
