#include "ui/main/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <initializer_list>

#include "analysis/draw_history.h"
#include "core/message_catalog.h"
#include "files/draw_files.h"
#include "filters/filter_set.h"
#include "platform/program_version.h"
#include "reduction/reduction_options.h"
#include "ui/common/qt_translations.h"
#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"
#include "ui/common/window_memory.h"
#include "ui/filters/filter_dialogs.h"
#include "ui/main/base_panel.h"
#include "ui/main/bets_list.h"
#include "ui/main/combination_panel.h"
#include "ui/main/counts_panel.h"
#include "ui/main/desktop_files.h"
#include "ui/main/filter_panel.h"
#include "ui/main/options_panel.h"
#include "ui/main/print_commands.h"
#include "ui/main/toolbar_panel.h"
#include "ui/main/wait_panel.h"
#include "ui/reduction/process_window.h"
#include "workflow/combination.h"
#include "workflow/counts.h"

namespace kombira::ui {

namespace {

using workflow::BaseMode;

// The menus and their entries; the panels caption their own controls.
constexpr CaptionRow kCaptions[] = {
    {"menuArchivo", "&Archivo", "&File", CaptionKind::Title},
    {"menuNuevaBaseXML", "Nueva Base en XML", "New XML File", CaptionKind::Text},
    {"menuAbrirBaseXML", "Abrir Base en XML", "Open XML File", CaptionKind::Text},
    {"menuGuardarBaseXML", "Guardar Base en XML", "Save XML File", CaptionKind::Text},
    {"menuImportarApuestas", "Importar apuestas...", "Import tickets...", CaptionKind::Text},
    {"menuImprimirApuestas", "Imprimir apuestas...", "Print tickets...", CaptionKind::Text},
    {"menuExportarPdf", "Exportar a PDF...", "Export to PDF...", CaptionKind::Text},
    {"menuExportarCsv", "Exportar a CSV...", "Export to CSV...", CaptionKind::Text},
    {"menuImprimirInformes", "Imprimir informes...", "Print reports...", CaptionKind::Text},
    {"menuSalir", "Salir", "Exit", CaptionKind::Text},
    {"menuDesarrollos", "&Desarrollos", "&Developments", CaptionKind::Title},
    {"menuCalcularCombinacion", "Calcular Combinación", "Generate Combination", CaptionKind::Text},
    {"menuAnalisis", "Análisis", "Analysis", CaptionKind::Text},
    {"menuGarantiasYPremios", "Garantías y Premios", "Guarantees and Percentages",
     CaptionKind::Text},
    {"menuUtilidades", "&Utilidades", "&Tools", CaptionKind::Title},
    {"menuEscrutador", "Escrutador", "Checker", CaptionKind::Text},
    {"menuSorteos", "Sorteos pasados", "Past draws", CaptionKind::Text},
    {"menuVerResumenFiltros", "Ver Resumen de Filtros",
     "View Summary of Numbers, Stars and Filters", CaptionKind::Text},
    {"menuInformeApuestasEliminadas", "Ver Informe de Apuestas Eliminadas",
     "View Summary Eliminated Tickets", CaptionKind::Text},
    {"menuCodigoReceptor", "Código de Receptor ...", "Receptor Code ...", CaptionKind::Text},
    {"menuAyuda", "A&yuda", "&Help", CaptionKind::Title},
    {"menuManual", "Manual", "Help file", CaptionKind::Text},
    {"menuCambiarPrecioApuesta", "Cambiar Precio de la Apuesta", "Change Ticket Prize",
     CaptionKind::Text},
    {"menuAcercade", "Acerca de ...", "About ...", CaptionKind::Text},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, [](platform::Prompter& prompter) {
  return std::make_unique<MainWindow>(prompter);
});

QString StyleSheet() {
  QFile file(QStringLiteral(":/common/main_window.qss"));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

MainWindow::MainWindow(platform::Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), m_prompter(prompter) {
  setObjectName(QStringLiteral("frmPrincipal"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/logo.svg")));

  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("picFondo"));
  auto* page = new QVBoxLayout(central);
  page->setContentsMargins(10, 6, 10, 10);
  page->setSpacing(8);
  m_toolbar = new ToolbarPanel(central);
  page->addWidget(m_toolbar);

  // The road of a combination runs left to right: choose, filter, reduce, count; the bets of the
  // last calculation fill the rest, and take whatever room a larger window gives.
  m_combination = new CombinationPanel(central);
  m_base_panel = new BasePanel(central);
  m_filters = new FilterPanel(central);
  m_options = new OptionsPanel(central);
  m_counts = new BetCountsPanel(central);
  m_bets = new BetsListPanel(central);
  auto* columns = new QHBoxLayout;
  columns->setSpacing(10);
  columns->addWidget(m_combination, 0);
  auto* middle = new QVBoxLayout;
  middle->setSpacing(10);
  middle->addWidget(m_base_panel);
  middle->addWidget(m_filters, 1);
  columns->addLayout(middle, 0);
  // Options and counts keep about the width they need (their boxes hold a few characters); the
  // list below them takes the rest of a larger window.
  auto* settings = new QWidget(central);
  settings->setObjectName(QStringLiteral("picOpcionesYApuestas"));
  auto* settings_layout = new QVBoxLayout(settings);
  settings_layout->setContentsMargins(0, 0, 0, 0);
  settings_layout->setSpacing(10);
  settings_layout->addWidget(m_options);
  settings_layout->addWidget(m_counts);
  auto* right = new QVBoxLayout;
  right->setSpacing(10);
  right->addWidget(settings);
  m_settings_column = settings;
  right->addWidget(m_bets, 1);
  columns->addLayout(right, 1);
  page->addLayout(columns, 1);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("scrollFondo"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Tab goes to the controls, never to the page around them (which scrolls to the focused one).
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidget(central);
  setCentralWidget(scroll);
  m_wait = new WaitPanel(scroll);
  m_panels = {m_toolbar, m_combination, m_base_panel, m_filters,
              m_options, m_counts,      m_bets,       m_wait};
  setStyleSheet(StyleSheet());
  BuildCommands();
  BuildMenus();
  ConnectPanels();

  connect(this, &MainWindow::filterDialogRequested, this, [this](int filter) {
    ShowFilterDialog(filter, {m_state, m_prompter, this});
  });

  // Start-up, in order: settings (price and language), option lists, winning draw, pick sizes,
  // filter defaults, a saved empty base built from zero.
  m_settings = files::LoadSettings(m_state);
  m_state.reduction = reduction::ReductionOptions{};
  m_calculation->ShowOptionsInControls();
  m_state.winning_draw = {1, 2, 3, 4, 5, 6, 7};
  m_combination->SetRandomCounts(5, 2);
  filters::ResetFilterSet(m_state.filters);
  m_state.base_mode = BaseMode::FromZero;
  m_base = files::BaseFileState{};
  workflow::RefreshInitialCounts(m_state);
  m_state.base_saved = true;
  Retranslate(m_state.ui_language);
  ShowState();
  // The size and place of the last run, when there is one, replace the first-show sizing.
  m_sized = RestoreWindowPlace(*this);
  setAcceptDrops(true);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (m_sized) return;
  m_sized = true;
  // Open at the size the styled content asks for, known once every child is shown and
  // polished, within the screen.
  QTimer::singleShot(0, this, [this] {
    // From now on options and counts fill their column up to a little more than they need in
    // this language, enough for the other one.
    m_settings_column->setMaximumWidth(m_settings_column->sizeHint().width() + 48);
    QWidget* page = findChild<QWidget*>(QStringLiteral("picFondo"));
    const QSize wanted = page->sizeHint() + QSize(24, menuBar()->sizeHint().height() + 24);
    if (const QScreen* display = screen()) {
      resize(wanted.boundedTo(display->availableGeometry().size() * 0.95));
    }
  });
}

MainWindow::~MainWindow() = default;

// ---------------------------------------------------------------------------------------------
// Building the window

void MainWindow::BuildCommands() {
  m_calculation = std::make_unique<MainCalculationUi>(
      m_prompter, m_state, this,
      CalculationPanels{m_wait, m_counts, m_combination, m_filters, m_options, m_bets},
      [this](bool locked) { SetLocked(locked); },
      [this](ProcessWindow* window) { emit reductionWindowOpened(window); });
  FileCommandsView view;
  view.show_opened_base = [this] {
    // The options of the file arrive as if the user had chosen them.
    m_calculation->ShowOptionsInControls();
    ShowState();
  };
  view.show_file_names = [this] { ShowBaseFile(); };
  view.switch_mode = [this](BaseMode mode) { return SwitchBaseMode(mode); };
  view.edit_combination = [this](const std::function<void(workflow::WorkingState&)>& edit) {
    EditCombination(edit);
    m_combination->Show(m_state);
  };
  view.show_imported = [this] {
    m_calculation->ShowOptionsInControls();
    m_combination->Show(m_state);
    m_counts->Show(m_state);
  };
  m_files = std::make_unique<FileCommands>(m_prompter, m_state, m_base, m_settings, *m_calculation,
                                           std::move(view));
  m_windows =
      std::make_unique<WindowCommands>(this, m_prompter, m_state, m_settings, *m_calculation);
}

void MainWindow::BuildMenus() {
  struct Entry {
    const char* name;
    std::function<void()> command;
    QKeySequence shortcut;
  };
  auto menu = [this](const char* name, std::initializer_list<Entry> entries) {
    QMenu* added = menuBar()->addMenu(QString());
    added->setObjectName(QString::fromLatin1(name));
    m_menus.push_back(added);
    for (const Entry& entry : entries) {
      if (entry.name == nullptr) {
        added->addSeparator();
        continue;
      }
      QAction* action = MakeAction(this, entry.name);
      action->setShortcut(entry.shortcut);
      added->addAction(action);
      m_actions.push_back(action);
      connect(action, &QAction::triggered, this, entry.command);
    }
  };
  const Entry separator{nullptr, {}, {}};
  FileCommands* files = m_files.get();
  auto file = [files](void (FileCommands::*command)()) { return std::bind_front(command, files); };
  auto own = [this](void (MainWindow::*command)()) { return std::bind_front(command, this); };
  WindowCommands* windows = m_windows.get();
  auto opens = [windows](void (WindowCommands::*command)()) {
    return std::bind_front(command, windows);
  };
  auto calculate = [this] { Calculate(); };
  menu("menuArchivo",
       {{"menuNuevaBaseXML", own(&MainWindow::ClearCombination), QKeySequence::New},
        {"menuAbrirBaseXML", file(&FileCommands::OpenBase), QKeySequence::Open},
        {"menuGuardarBaseXML", file(&FileCommands::SaveBase), QKeySequence::Save},
        {"menuImportarApuestas", file(&FileCommands::ImportFromFile), {}},
        separator,
        {"menuImprimirApuestas", own(&MainWindow::PrintBets), QKeySequence::Print},
        {"menuExportarPdf", own(&MainWindow::ExportPdf), {}},
        {"menuExportarCsv", own(&MainWindow::ExportCsv), {}},
        {"menuImprimirInformes", own(&MainWindow::PrintReports), {}},
        separator,
        {"menuSalir", own(&MainWindow::LeaveProgram), QKeySequence(Qt::CTRL | Qt::Key_Q)}});
  menu("menuDesarrollos", {{"menuCalcularCombinacion", calculate, QKeySequence(Qt::Key_F5)},
                           separator,
                           {"menuAnalisis", opens(&WindowCommands::ShowAnalysis), {}},
                           {"menuGarantiasYPremios", opens(&WindowCommands::ShowGuarantees), {}}});
  menu("menuUtilidades",
       {{"menuEscrutador", opens(&WindowCommands::ShowChecker), {}},
        {"menuSorteos", opens(&WindowCommands::ShowDraws), {}},
        separator,
        {"menuVerResumenFiltros", file(&FileCommands::ShowSummaryReport), {}},
        {"menuInformeApuestasEliminadas", file(&FileCommands::ShowEliminatedReport), {}},
        separator,
        {"menuCodigoReceptor", opens(&WindowCommands::ChangeReceptorCode), {}}});
  menu("menuAyuda", {{"menuManual", opens(&WindowCommands::OpenHelp), QKeySequence::HelpContents},
                     {"menuWeb", opens(&WindowCommands::OpenMakerWeb), {}},
                     separator,
                     {"menuCambiarPrecioApuesta", opens(&WindowCommands::ChangeBetPrice), {}},
                     separator,
                     {"menuAcercade", opens(&WindowCommands::ShowAbout), {}}});
}

void MainWindow::ConnectPanels() {
  FileCommands* files = m_files.get();
  WindowCommands* windows = m_windows.get();
  auto calculate = [this] { Calculate(); };
  connect(m_toolbar, &ToolbarPanel::calculateRequested, this, calculate);
  connect(m_toolbar, &ToolbarPanel::saveArnRequested, this,
          std::bind_front(&FileCommands::SaveArn, files));
  connect(m_toolbar, &ToolbarPanel::guaranteesRequested, this,
          std::bind_front(&WindowCommands::ShowGuarantees, windows));
  connect(m_toolbar, &ToolbarPanel::analysisRequested, this,
          std::bind_front(&WindowCommands::ShowAnalysis, windows));
  connect(m_toolbar, &ToolbarPanel::checkerRequested, this,
          std::bind_front(&WindowCommands::ShowChecker, windows));
  connect(m_toolbar, &ToolbarPanel::drawsRequested, this,
          std::bind_front(&WindowCommands::ShowDraws, windows));
  connect(m_toolbar, &ToolbarPanel::sealingRequested, this,
          std::bind_front(&WindowCommands::ShowSealing, windows));
  connect(m_toolbar, &ToolbarPanel::languageRequested, this, &MainWindow::SetUiLanguage);
  connect(m_toolbar, &ToolbarPanel::helpRequested, this,
          std::bind_front(&WindowCommands::OpenHelp, windows));

  connect(m_combination, &CombinationPanel::numberClicked, this, &MainWindow::ToggleNumber);
  connect(m_combination, &CombinationPanel::starClicked, this, &MainWindow::ToggleStar);
  connect(m_combination, &CombinationPanel::rowClicked, this, &MainWindow::ToggleRow);
  connect(m_combination, &CombinationPanel::columnClicked, this, &MainWindow::ToggleColumn);
  connect(m_combination, &CombinationPanel::clearCombinationRequested, this,
          &MainWindow::ClearCombination);
  connect(m_combination, &CombinationPanel::clearNumbersRequested, this, &MainWindow::ClearNumbers);
  connect(m_combination, &CombinationPanel::clearStarsRequested, this, &MainWindow::ClearStars);
  connect(m_combination, &CombinationPanel::allNumbersRequested, this,
          &MainWindow::SelectAllNumbers);
  connect(m_combination, &CombinationPanel::allStarsRequested, this, &MainWindow::SelectAllStars);
  connect(m_combination, &CombinationPanel::randomNumbersRequested, this,
          &MainWindow::PickRandomNumbers);
  connect(m_combination, &CombinationPanel::randomStarsRequested, this,
          &MainWindow::PickRandomStars);
  connect(m_combination, &CombinationPanel::frequentNumbersRequested, this,
          &MainWindow::PickFrequentNumbers);
  connect(m_combination, &CombinationPanel::creditsRequested, this,
          std::bind_front(&WindowCommands::ShowAuthor, windows));

  connect(m_base_panel, &BasePanel::modeRequested, this, [this](BaseMode mode) {
    if (mode != m_state.base_mode) SwitchBaseMode(mode);
  });
  connect(m_base_panel, &BasePanel::importRequested, this,
          std::bind_front(&FileCommands::ImportFromFile, files));
  connect(m_base_panel, &BasePanel::openRequested, this,
          std::bind_front(&FileCommands::OpenBase, files));
  connect(m_base_panel, &BasePanel::saveRequested, this,
          std::bind_front(&FileCommands::SaveBase, files));

  connect(m_filters, &FilterPanel::filterToggled, this,
          [this](int filter, bool on) { m_state.filters.SetActive(filter, on); });
  connect(m_filters, &FilterPanel::filterClicked, this, &MainWindow::OpenFilterDialog);
  connect(m_filters, &FilterPanel::deactivateAllRequested, this, &MainWindow::DeactivateAllFilters);
  connect(m_filters, &FilterPanel::summaryRequested, this,
          std::bind_front(&FileCommands::ShowSummaryReport, files));
  connect(m_filters, &FilterPanel::eliminatedReportRequested, this,
          std::bind_front(&FileCommands::ShowEliminatedReport, files));

  connect(m_options, &OptionsPanel::optionsEdited, this,
          [this] { m_calculation->ReadOptionsFromControls(); });
  connect(m_options, &OptionsPanel::countsOptionEdited, this, [this] {
    if (m_state.base_mode == BaseMode::FromZero) {
      workflow::RefreshInitialCounts(m_state);
    } else {
      // The imported base stays; the bets of its last calculation go.
      m_state.counts.filtered_bets = m_state.counts.initial_bets;
      m_state.counts.reduced_bets = 0;
      workflow::RefreshTotals(m_state);
    }
    m_calculation->ShowCounts(m_state.counts);
  });

  connect(m_counts, &BetCountsPanel::calculateRequested, this, calculate);
  connect(m_counts, &BetCountsPanel::saveArnRequested, this,
          std::bind_front(&FileCommands::SaveArn, files));
}

// ---------------------------------------------------------------------------------------------
// Showing the state

void MainWindow::ShowState() {
  for (Panel* panel : m_panels) panel->Show(m_state);
  for (int f = 1; f <= filters::kFilterCount; ++f) m_filters->SetEliminated(f, std::nullopt);
  m_bets->Clear();
  m_calculation->ShowCounts(m_state.counts);
  ShowBaseFile();
}

void MainWindow::ShowBaseFile() { m_base_panel->ShowFiles(m_base); }

// ---------------------------------------------------------------------------------------------
// Combination editor

void MainWindow::EditCombination(const std::function<void(workflow::WorkingState&)>& edit) {
  edit(m_state);
  m_state.base_saved = false;
  workflow::RefreshInitialCounts(m_state);
  m_calculation->ShowCounts(m_state.counts);  // the reduced count is 0: the list empties
}

// The workflow's editors ignore values outside the grids.
void MainWindow::ToggleNumber(int number) {
  EditCombination([number](auto& state) { workflow::ToggleNumber(state, number); });
}

void MainWindow::ToggleStar(int star) {
  EditCombination([star](auto& state) { workflow::ToggleStar(state, star); });
}

void MainWindow::ToggleRow(int row) {
  EditCombination([row](auto& state) { workflow::ToggleRow(state, row); });
}

void MainWindow::ToggleColumn(int column) {
  EditCombination([column](auto& state) { workflow::ToggleColumn(state, column); });
}

void MainWindow::ClearNumbers() {
  EditCombination([](auto& state) { state.number_selected.fill(false); });
}

void MainWindow::ClearStars() {
  EditCombination([](auto& state) { state.star_selected.fill(false); });
}

void MainWindow::SelectAllNumbers() { EditCombination(workflow::SelectAllNumbers); }

void MainWindow::SelectAllStars() { EditCombination(workflow::SelectAllStars); }

void MainWindow::PickRandomNumbers() {
  const int count = m_combination->RandomNumberCount();
  EditCombination([count](auto& state) { workflow::PickRandomNumbers(state, count); });
}

void MainWindow::PickFrequentNumbers(bool most, int last) {
  analysis::DrawHistory history;
  const files::FileResult loaded =
      files::LoadDrawHistory(files::DrawHistoryPath(), history, m_state.ui_language);
  if (!loaded.ok || history.draws.empty()) {
    m_prompter.ShowMessage(kBoxTitle,
                           loaded.ok ? ToStd(Tr(m_state.ui_language,
                                                "No hay sorteos pasados: impórtelos en la "
                                                "ventana Sorteos.",
                                                "There are no past draws: import them in the "
                                                "Draws window."))
                                     : loaded.message,
                           platform::MessageIcon::Warning);
    return;
  }
  const int count = m_combination->RandomNumberCount();
  EditCombination([&](auto& state) {
    analysis::PickFrequentNumbers(state, history, count, last,
                                  most ? analysis::Frequency::Most : analysis::Frequency::Least);
  });
}

void MainWindow::PickRandomStars() {
  const int count = m_combination->RandomStarCount();
  EditCombination([count](auto& state) { workflow::PickRandomStars(state, count); });
}

void MainWindow::ClearCombination() {
  if (!files::NewBase(m_state, m_base, m_prompter)) return;
  ShowState();
}

bool MainWindow::SwitchBaseMode(BaseMode mode) {
  const BaseMode previous = m_state.base_mode;
  if (mode == previous) return true;
  // Leaving an import clears it, going to one clears the picked numbers: either asks first.
  const std::string question =
      m_base_panel->HasImportedFile()
          ? core::Message(core::MessageId::kImportedFileWillBeCleared, m_state.ui_language)
      : workflow::SwitchClearsPickedNumbers(m_state, mode)
          ? workflow::PickedNumbersWillBeClearedQuestion(m_state.ui_language)
          : std::string();
  if (!question.empty() && !m_prompter.AskYesNo(kBoxTitle, question)) {
    m_base_panel->Show(m_state);  // the option goes back
    return false;
  }
  m_state.number_selected.fill(false);
  m_state.star_selected.fill(false);
  m_state.eliminated_by_filter.fill(0);
  for (int f = 1; f <= filters::kFilterCount; ++f) m_filters->SetEliminated(f, std::nullopt);
  m_base.imported_path.clear();
  ShowBaseFile();
  m_state.base_mode = mode;
  for (Panel* panel : {static_cast<Panel*>(m_base_panel), static_cast<Panel*>(m_options)})
    panel->Show(m_state);
  // The star mode follows the base: every pair from zero, one pair in turn for an imported base.
  m_options->ChooseStarMode(mode == BaseMode::FromZero ? reduction::kStarsAllPairs
                                                       : reduction::kStarsSequential);
  EditCombination([](auto&) {});
  return true;
}

// ---------------------------------------------------------------------------------------------
// Filters and options

void MainWindow::OpenFilterDialog(int filter) {
  if (filter < 1 || filter > filters::kFilterCount) return;
  m_state.base_saved = false;
  if (filter == filters::kNumberGroupsFilter) m_state.filters.groups.page = 1;
  if (filter == filters::kRelatedGroupsFilter) m_state.filters.related_groups.page = 1;
  emit filterDialogRequested(filter);
  m_filters->Show(m_state);
}

void MainWindow::DeactivateAllFilters() {
  filters::DeactivateAllFilters(m_state.filters);
  m_filters->Show(m_state);
}

// ---------------------------------------------------------------------------------------------
// Calculation

workflow::CalculationOutcome MainWindow::Calculate() { return m_calculation->Calculate(); }

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  m_wait->Place();
}

// Locked, nothing takes input but the wait panel; menu shortcuts work with the menus closed, so
// the entries are switched off too.
void MainWindow::SetLocked(bool locked) {
  for (QMenu* menu : m_menus) menu->menuAction()->setEnabled(!locked);
  for (QAction* action : m_actions) action->setEnabled(!locked);
  for (Panel* panel : m_panels) panel->SetLocked(locked);
}

// ---------------------------------------------------------------------------------------------
// Other commands

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!m_state.busy && !DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  // The flows may ask questions: they run once the drop itself has finished.
  QTimer::singleShot(0, this, [this, path] { m_files->OpenDesktopFile(path); });
}

void MainWindow::PrintBets() { PrintCommands(this, m_prompter).PrintBets(m_state, m_base); }

void MainWindow::PrintReports() { PrintCommands(this, m_prompter).PrintReports(m_state, m_base); }

void MainWindow::ExportPdf() { PrintCommands(this, m_prompter).ExportPdf(m_state, m_base); }

void MainWindow::ExportCsv() { PrintCommands(this, m_prompter).ExportCsv(m_state, m_base); }

void MainWindow::SetUiLanguage(core::UiLanguage language) {
  m_state.ui_language = language;
  Retranslate(language);
  RetranslateOpenWindows(this, language);
  SaveSettingsNow({.language = true});
}

// Failures are silent: the settings stay in memory for this run.
void MainWindow::SaveSettingsNow(files::SettingsKeys keys) {
  files::SaveSettings(m_state, m_settings, keys);
}

void MainWindow::LeaveProgram() {
  if (m_state.busy) return;
  if (!files::ConfirmLeave(m_state, m_prompter)) return;
  m_leaving = true;
  close();
  m_leaving = false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (m_state.busy) {
    event->ignore();
    return;
  }
  if (!m_leaving && !files::ConfirmLeave(m_state, m_prompter)) {
    event->ignore();
    return;
  }
  m_state.filtered_system.Free();
  m_state.initial_system.Free();
  m_state.FreeImportedBase();
  m_state.reduced_system.Free();
  SaveWindowPlace(*this);
  event->accept();
}

// ---------------------------------------------------------------------------------------------
// Texts

void MainWindow::Retranslate(core::UiLanguage language) {
  if (language != core::kSpanish && language != core::kEnglish) return;
  UseQtTranslations(language);
  ApplyCaptions(this, kCaptions, language);
  // The program's name and version, and the maker's address, read the same in both languages.
  setWindowTitle(QStringLiteral("KOMBIRAMAX ") + QString::fromLatin1(platform::kProgramVersion));
  findChild<QAction*>(QStringLiteral("menuWeb"))
      ->setText(QStringLiteral("Web: ") + QString::fromLatin1(kMakerWebAddress));
  for (Panel* panel : m_panels) panel->Retranslate(language);
  // The counts stay; the caption and the initial count are shown again from the grids.
  workflow::RefreshInitialCount(m_state);
  m_calculation->ShowCounts(m_state.counts);
}

}  // namespace kombira::ui
