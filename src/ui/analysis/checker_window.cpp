#include "ui/analysis/checker_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <exception>

#include "analysis/draw_history.h"
#include "core/message_catalog.h"
#include "files/draw_files.h"
#include "platform/display_locale.h"
#include "ui/common/accessible_names.h"
#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"
#include "ui/common/window_progress.h"
#include "ui/main/print_commands.h"
#include "workflow/bets_file.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"frmEscrutar", "ESCRUTADOR", "CHECKER", CaptionKind::Title},
    {"cmdVolver", "&Volver", "&Back", CaptionKind::Text},
    {"cmdEscrutar", "&Escrutar", "&Check", CaptionKind::Text},
    {"cmdEscrutar", "Escruta la combinación", "Check tickets", CaptionKind::ToolTip},
    {"cmdAlazar", "&Al azar", "&Random", CaptionKind::Text},
    {"cmdImprimir", "&Imprimir", "&Print", CaptionKind::Text},
    {"cmdImprimir", "Imprime el escrutinio", "Print the check", CaptionKind::ToolTip},
    {"cmdAlazar", "Genera automáticamente una combinación ganadora",
     "Generate random winning numbers and lucky stars", CaptionKind::ToolTip},
    {"lblTitNumerosGanadores", "Números Ganadores", "Winning Numbers", CaptionKind::Text},
    {"lblTitEstrellasGanadoras", "Estrellas Ganadoras", "Lucky Stars", CaptionKind::Text},
    {"lblTitResumenPremios", "Resumen de Premios", "Summary of Prizes", CaptionKind::Text},
    {"lblTitCombinacionActual",
     "Combinación actual : ", "Current Combination : ", CaptionKind::Text},
    {"lblTitCombinacionNueva", "Combinación nueva : ", "New Combination : ", CaptionKind::Text},
    {"imgININumeros", "Inicializa todos los números", "Ini all numbers", CaptionKind::ToolTip},
    {"cmdDesdeFichero", "Ascii", "Ascii", CaptionKind::Text},
    {"cmdDesdeFichero", "Abrir una combinación en ASCII", "Open ASCII File", CaptionKind::ToolTip},
    // The two boxes say which half of the draw "Al azar" renews.
    {"chkNumeros", "Números al azar", "Random numbers", CaptionKind::ToolTip},
    {"chkEstrellas", "Estrellas al azar", "Random stars", CaptionKind::ToolTip},
    {"lblTitSorteosPasados", "Sorteos pasados", "Past draws", CaptionKind::Text},
    {"lstSorteosPasados", "Un clic pone el sorteo en las cuadrículas y lo escruta",
     "One click puts the draw on the grids and checks it", CaptionKind::ToolTip},
    {"txtApuCombinacionActual", "Apuestas de la combinación actual",
     "Tickets of the current combination", CaptionKind::AccessibleName},
    {"txtApuCombinacionNueva", "Apuestas de la combinación nueva", "Tickets of the new combination",
     CaptionKind::AccessibleName},
    {"txtFicheroASCII", "Fichero de apuestas", "Tickets file", CaptionKind::AccessibleName},
    {"txtPremios", "Resumen de premios", "Summary of prizes", CaptionKind::AccessibleName},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, [](platform::Prompter& prompter) -> std::unique_ptr<QWidget> {
  // The window works on the state it is given; the test only needs the controls.
  static workflow::WorkingState state;
  return std::make_unique<CheckerWindow>(prompter, state);
});

ClickLabel* MakeCell(QWidget* parent, const QString& name, const char* role, int value) {
  auto* label = new ClickLabel(parent);
  label->setObjectName(name);
  label->setProperty("role", role);
  label->setText(QString::number(value));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// A panel of the draw: the "Al azar" check box and the title over a grid.
struct DrawPanel {
  QFrame* panel;
  QHBoxLayout* header;
  QGridLayout* grid;
  QCheckBox* random;
};

DrawPanel MakeDrawPanel(QWidget* parent, const char* name, const char* check_name,
                        const char* title_name) {
  DrawPanel made{};
  made.panel = MakePanelFrame(parent, name);
  auto* layout = new QVBoxLayout(made.panel);
  made.header = new QHBoxLayout;
  made.random = new QCheckBox(made.panel);
  made.random->setObjectName(QString::fromLatin1(check_name));
  made.header->addWidget(made.random);
  made.header->addWidget(MakeHeader(made.panel, title_name));
  made.header->addStretch(1);
  layout->addLayout(made.header);
  made.grid = new QGridLayout;
  made.grid->setSpacing(4);
  layout->addLayout(made.grid);
  return made;
}

platform::MessageIcon IconOf(workflow::MessageKind kind) {
  switch (kind) {
    case workflow::MessageKind::Question:
      return platform::MessageIcon::Question;
    case workflow::MessageKind::Warning:
      return platform::MessageIcon::Warning;
    case workflow::MessageKind::Error:
      break;
  }
  return platform::MessageIcon::Error;
}

}  // namespace

CheckerWindow::CheckerWindow(platform::Prompter& prompter, workflow::WorkingState& state,
                             QWidget* parent)
    : KombiraDialog(parent, ClosePolicy::ButtonOnly, state.ui_language),
      m_prompter(prompter),
      m_state(state) {
  setObjectName(QStringLiteral("frmEscrutar"));
  setWindowModality(Qt::ApplicationModal);
  BuildControls();
  Retranslate(Language());

  m_grid = analysis::GridFromDraw(m_state.winning_draw);
  m_chk_numeros->setChecked(true);
  m_chk_estrellas->setChecked(true);
  m_bet_count = analysis::CurrentBetCount(m_state);
  m_apu_actual->setText(FormatCount(m_bet_count));
  m_apu_nueva->setText(QStringLiteral("0"));
  if (m_bet_count >= 1) {
    SetMode(Mode::Current);
  } else {
    // Nothing has been calculated: only a bets file can be checked.
    SetMode(Mode::NewFile);
    m_opt_modo[0]->setEnabled(false);
    m_tit_actual->setEnabled(false);
  }
}

CheckerWindow::~CheckerWindow() = default;

void CheckerWindow::BuildControls() {
  setStyleSheet(QStringLiteral(R"(
#frmEscrutar { background: #eef2f7; }
QFrame[role="panel"] { background: #ffffff; border: 1px solid #d3dbe6; border-radius: 10px; }
QFrame[role="panel"] QLabel { background: transparent; border: none; }
QLabel[role="header"] { color: #0b2e6b; font-weight: bold; font-size: 11pt; }
#picNumeros QLabel[role="drawnumber"], #picEstrellas QLabel[role="drawstar"] {
  background: #ffffff; border: 1px solid #dde3ec; border-radius: 7px; font-weight: bold;
  font-size: 11pt; min-width: 30px; min-height: 26px; }
#picNumeros QLabel[role="drawnumber"] { color: rgb(0,0,192); }
#picEstrellas QLabel[role="drawstar"] { color: rgb(255,0,0); border-radius: 14px;
  min-width: 28px; max-width: 28px; min-height: 28px; max-height: 28px; }
#picNumeros QLabel[mark="current"], #picEstrellas QLabel[mark="current"] {
  background: rgb(128,255,128); border: 1px solid #2f9e44; }
#picNumeros QLabel[mark="other"], #picEstrellas QLabel[mark="other"] {
  background: rgb(255,192,203); border: 1px solid #e64980; }
#picNumeros QLabel[fixed="true"] { border: 3px solid #0b2e6b; }
#picNumeros QLabel[role="drawnumber"]:focus, #picEstrellas QLabel[role="drawstar"]:focus {
  border: 2px dotted #1e5aa8; }
#picNumeros QLabel:disabled, #picEstrellas QLabel:disabled { color: #9aa3b5; }
#txtPremios { background: #fffbe0; border: 1px solid #e6c700; border-radius: 5px;
  color: #0b2e6b; }
QLineEdit { padding: 2px 6px; }
QPushButton { padding: 4px 14px; }
QPushButton#cmdEscrutar { font-weight: bold; }
)"));

  // Numbers: five rows of ten, like the ticket.
  const DrawPanel numbers =
      MakeDrawPanel(this, "picNumeros", "chkNumeros", "lblTitNumerosGanadores");
  m_chk_numeros = numbers.random;
  m_ini_numeros = MakeImageButton(numbers.panel, "imgININumeros", "limpiar", 20);
  numbers.header->addWidget(m_ini_numeros);
  for (int i = 0; i < 50; ++i) {
    ClickLabel* cell = MakeCell(numbers.panel, Indexed("lblNumero", i), "drawnumber", i + 1);
    numbers.grid->addWidget(cell, i / 10, i % 10);
    cell->installEventFilter(this);
    connect(cell, &ClickLabel::clicked, this, [this, i] { LeftClickNumber(i + 1); });
    m_numbers[static_cast<std::size_t>(i)] = cell;
  }

  const DrawPanel stars =
      MakeDrawPanel(this, "picEstrellas", "chkEstrellas", "lblTitEstrellasGanadoras");
  m_chk_estrellas = stars.random;
  stars.grid->setSpacing(6);
  for (int i = 0; i < core::kMaxStar; ++i) {
    ClickLabel* cell = MakeCell(stars.panel, Indexed("lblEstrella", i), "drawstar", i + 1);
    stars.grid->addWidget(cell, i / 6, i % 6, Qt::AlignCenter);
    connect(cell, &ClickLabel::clicked, this, [this, i] { ClickStar(i + 1); });
    m_stars[static_cast<std::size_t>(i)] = cell;
  }

  // The bets: the current combination or a file.
  QFrame* bets_panel = MakePanelFrame(this, "picApuestas");
  auto* bets_layout = new QGridLayout(bets_panel);
  auto* mode_group = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(bets_panel);
    option->setObjectName(Indexed("optModo", i));
    mode_group->addButton(option, i);
    m_opt_modo[static_cast<std::size_t>(i)] = option;
    bets_layout->addWidget(option, i, 0);
  }
  m_tit_actual = MakeBuddyLabel(bets_panel, "lblTitCombinacionActual", m_opt_modo[0]);
  m_tit_nueva = MakeBuddyLabel(bets_panel, "lblTitCombinacionNueva", m_opt_modo[1]);
  m_apu_actual = MakeCountBox(bets_panel, "txtApuCombinacionActual");
  m_apu_nueva = MakeCountBox(bets_panel, "txtApuCombinacionNueva");
  bets_layout->addWidget(m_tit_actual, 0, 1);
  bets_layout->addWidget(m_apu_actual, 0, 2);
  bets_layout->addWidget(m_tit_nueva, 1, 1);
  bets_layout->addWidget(m_apu_nueva, 1, 2);
  m_desde_fichero = new QPushButton(bets_panel);
  m_desde_fichero->setObjectName(QStringLiteral("cmdDesdeFichero"));
  m_desde_fichero->setAutoDefault(false);
  m_fichero = new QLineEdit(bets_panel);
  m_fichero->setObjectName(QStringLiteral("txtFicheroASCII"));
  m_fichero->setReadOnly(true);
  auto* file_row = new QHBoxLayout;
  file_row->addWidget(m_desde_fichero);
  file_row->addWidget(m_fichero, 1);
  bets_layout->addLayout(file_row, 2, 0, 1, 3);
  bets_layout->setColumnStretch(1, 1);

  connect(mode_group, &QButtonGroup::idClicked, this,
          [this](int id) { PickMode(id == 0 ? Mode::Current : Mode::NewFile); });
  connect(m_desde_fichero, &QPushButton::clicked, this, &CheckerWindow::LoadBetsFile);

  // The prize summary, in a fixed-width font so the counts line up; it can be selected and
  // copied.
  QFrame* prizes_panel = MakePanelFrame(this, "picPremios");
  auto* prizes_layout = new QVBoxLayout(prizes_panel);
  prizes_layout->addWidget(MakeHeader(prizes_panel, "lblTitResumenPremios"));
  m_premios = new QPlainTextEdit(prizes_panel);
  m_premios->setObjectName(QStringLiteral("txtPremios"));
  m_premios->setReadOnly(true);
  m_premios->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(std::max(fixed.pointSize(), 10));
  m_premios->setFont(fixed);
  const QFontMetrics metrics(fixed);
  m_premios->setMinimumSize(
      metrics.horizontalAdvance(QStringLiteral("Tickets/5 : 000.000.000")) + 30,
      metrics.lineSpacing() * 25 + 12);
  prizes_layout->addWidget(m_premios, 1);

  m_alazar = new QPushButton(this);
  m_alazar->setObjectName(QStringLiteral("cmdAlazar"));
  m_alazar->setAutoDefault(false);
  m_escrutar = new QPushButton(this);
  m_escrutar->setObjectName(QStringLiteral("cmdEscrutar"));
  m_escrutar->setAutoDefault(false);
  m_imprimir = new QPushButton(this);
  m_imprimir->setObjectName(QStringLiteral("cmdImprimir"));
  m_imprimir->setAutoDefault(false);
  m_volver = new QPushButton(this);
  m_volver->setObjectName(QStringLiteral("cmdVolver"));
  m_volver->setAutoDefault(false);
  connect(m_ini_numeros, &QToolButton::clicked, this, &CheckerWindow::ClearNumbers);
  connect(m_alazar, &QPushButton::clicked, this, &CheckerWindow::RandomDraw);
  connect(m_escrutar, &QPushButton::clicked, this, &CheckerWindow::RunCheck);
  connect(m_imprimir, &QPushButton::clicked, this, &CheckerWindow::PrintCheck);
  connect(m_volver, &QPushButton::clicked, this, [this] { CloseThroughButton(); });

  auto* left = new QVBoxLayout;
  left->addWidget(numbers.panel);
  left->addWidget(stars.panel);
  left->addWidget(bets_panel);
  left->addWidget(BuildPastDraws());
  left->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(left);
  top->addWidget(prizes_panel, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_alazar);
  buttons->addWidget(m_escrutar);
  buttons->addWidget(m_imprimir);
  buttons->addStretch(1);
  buttons->addWidget(m_volver);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);
}

// The draws of the history, newest first; hidden when there are none, so the window is then as
// it always was.
QWidget* CheckerWindow::BuildPastDraws() {
  analysis::DrawHistory history;
  files::LoadDrawHistory(files::DrawHistoryPath(), history, Language());
  QFrame* panel = MakePanelFrame(this, "picSorteosPasados");
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(MakeHeader(panel, "lblTitSorteosPasados"));
  auto* list = new QListWidget(panel);
  list->setObjectName(QStringLiteral("lstSorteosPasados"));
  list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  for (auto it = history.draws.rbegin(); it != history.draws.rend(); ++it) {
    QString text = ToQString(analysis::IsoDate(it->date)) + QStringLiteral("  ");
    for (int c = 0; c < 7; ++c) {
      text +=
          (c == 5 ? QStringLiteral(" + ") : QStringLiteral(" ")) +
          QStringLiteral("%1").arg(it->draw[static_cast<std::size_t>(c)], 2, 10, QLatin1Char('0'));
    }
    list->addItem(text);
    m_past_draws.push_back(it->draw);
  }
  list->setMaximumHeight(list->fontMetrics().lineSpacing() * 6 + 12);
  layout->addWidget(list);
  // A click on the row already current (after the grids were changed by hand) picks it again.
  connect(list, &QListWidget::currentRowChanged, this, &CheckerWindow::PickPastDraw);
  connect(list, &QListWidget::itemClicked, this,
          [this, list](QListWidgetItem* item) { PickPastDraw(list->row(item)); });
  panel->setVisible(!m_past_draws.empty());
  return panel;
}

void CheckerWindow::PickPastDraw(int row) {
  if (row < 0 || row >= static_cast<int>(m_past_draws.size())) return;
  const analysis::Draw& draw = m_past_draws[static_cast<std::size_t>(row)];
  if (analysis::DrawFromGrid(m_grid) == draw && m_counters) return;
  m_grid = analysis::GridFromDraw(draw);
  StoreDraw();
  ShowGrid();
  RunCheck();
}

CaptionTable CheckerWindow::Captions() const { return kCaptions; }

void CheckerWindow::RetranslateComputed(core::UiLanguage) {
  ShowSummary();
  ShowGrid();
}

// ---------------------------------------------------------------------------------------------
// The grids

void CheckerWindow::ShowGrid() {
  const bool current = m_mode == Mode::Current;
  for (int n = 1; n <= 50; ++n) {
    const auto index = static_cast<std::size_t>(n);
    QString mark;
    if (m_grid.number[index]) {
      mark = current && m_state.number_selected[index] ? QStringLiteral("current")
                                                       : QStringLiteral("other");
    }
    ClickLabel* cell = m_numbers[index - 1];
    SetStyleProperty(cell, "mark", mark);
    SetStyleProperty(cell, "fixed", m_grid.fixed[index]);
    if (mark.isEmpty()) {
      cell->setAccessibleName(PickName(Language(), PickKind::Number, n, {}));
    } else {
      cell->setAccessibleName(
          m_grid.fixed[index]
              ? PickName(Language(), PickKind::Number, n, {PickState::Winning, PickState::Fixed})
              : PickName(Language(), PickKind::Number, n, {PickState::Winning}));
    }
  }
  for (int s = 1; s <= core::kMaxStar; ++s) {
    const auto index = static_cast<std::size_t>(s);
    QString mark;
    if (m_grid.star[index]) {
      mark = current && m_state.star_selected[index] ? QStringLiteral("current")
                                                     : QStringLiteral("other");
    }
    SetStyleProperty(m_stars[index - 1], "mark", mark);
    m_stars[index - 1]->setAccessibleName(
        mark.isEmpty() ? PickName(Language(), PickKind::Star, s, {})
                       : PickName(Language(), PickKind::Star, s, {PickState::Winning}));
  }
}

void CheckerWindow::StoreDraw() { m_state.winning_draw = analysis::DrawFromGrid(m_grid); }

void CheckerWindow::LeftClickNumber(int number) {
  analysis::LeftClickNumber(m_grid, number);
  StoreDraw();
  ShowGrid();
}

void CheckerWindow::RightClickNumber(int number) {
  analysis::RightClickNumber(m_grid, number);
  ShowGrid();
}

void CheckerWindow::ClickStar(int star) {
  analysis::ClickStar(m_grid, star);
  StoreDraw();
  ShowGrid();
}

void CheckerWindow::ClearNumbers() {
  analysis::ClearNumbers(m_grid);
  ShowGrid();
  RunCheck();
}

void CheckerWindow::RandomDraw() {
  core::RandomGenerator random;
  random.SeedFromClock();
  analysis::RandomDraw(m_grid, m_chk_numeros->isChecked(), m_chk_estrellas->isChecked(), random);
  ShowGrid();
  RunCheck();
}

// A right click (or the context-menu key) on a number toggles its fixed mark.
bool CheckerWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto found = std::find(m_numbers.begin(), m_numbers.end(), watched);
  if (found != m_numbers.end()) {
    const int number = static_cast<int>(found - m_numbers.begin()) + 1;
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton && (*found)->isEnabled()) {
        RightClickNumber(number);
        return true;
      }
    } else if (event->type() == QEvent::ContextMenu) {
      // The mouse already toggled on release; only the keyboard's menu key acts here.
      if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
        RightClickNumber(number);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Checking

void CheckerWindow::SetLocked(bool locked) {
  const bool on = !locked && !m_broken;
  for (QWidget* control : std::initializer_list<QWidget*>{m_chk_numeros, m_chk_estrellas, m_alazar,
                                                          m_escrutar, m_imprimir, m_ini_numeros,
                                                          m_premios, m_tit_nueva, m_opt_modo[1]}) {
    control->setEnabled(on);
  }
  const bool new_file = m_mode == Mode::NewFile;
  for (QWidget* control : std::initializer_list<QWidget*>{m_desde_fichero, m_fichero, m_apu_nueva})
    control->setEnabled(on && new_file);
  m_apu_actual->setEnabled(on && !new_file);
  // Without current bets the option of the current combination stays off.
  const bool has_current = analysis::CurrentBetCount(m_state) >= 1;
  m_opt_modo[0]->setEnabled(on && has_current);
  m_tit_actual->setEnabled(on && has_current);
  m_volver->setEnabled(!locked || m_broken);
}

void CheckerWindow::RunCheck() {
  StoreDraw();
  const analysis::Draw draw = m_state.winning_draw;
  if (!analysis::IsValidDraw(draw)) {
    m_prompter.ShowMessage(kBoxTitle, analysis::DrawWarning(draw, Language()),
                           platform::MessageIcon::Warning);
    return;
  }
  SetLocked(true);
  // The count yields after every 8,000th bet, so the window keeps repainting.
  WindowProgress progress;
  m_counters = analysis::CheckBets(m_store, m_bet_count, draw, progress);
  m_checked_draw = draw;
  m_counted_bets = m_bet_count;
  ShowSummary();
  SetLocked(false);
}

void CheckerWindow::ShowSummary() {
  if (!m_counters) {
    m_premios->clear();
    return;
  }
  const std::string summary =
      analysis::CheckSummary(*m_counters, m_counted_bets, m_state.bet_price, Language(),
                             platform::LocaleNumberFormat(QLocale()));
  m_premios->setPlainText(ToQString(summary).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The summary shown, on paper: nothing before a check.
void CheckerWindow::PrintCheck() {
  if (!m_counters) return;
  const QString source = m_mode == Mode::Current
                             ? Tr(Language(), "Combinación actual", "Current combination")
                             : m_fichero->toolTip();
  PrintCommands(this, m_prompter)
      .PrintCheck({ToStd(source), m_checked_draw, 0, std::nullopt, *m_counters, m_counted_bets,
                   m_state.bet_price},
                  Language());
}

// ---------------------------------------------------------------------------------------------
// The bets

bool CheckerWindow::CopyCurrentBets() {
  try {
    m_bet_count = analysis::CurrentBetCount(m_state);
    m_store.Free();
    if (m_bet_count > 0) {
      m_store.Allocate(m_bet_count, core::kCellsPerBet);
      std::memcpy(m_store.Data(), m_state.reduced_system.Data(),
                  static_cast<std::size_t>(m_bet_count) * core::kCellsPerBet);
    }
    return true;
  } catch (const std::exception& error) {
    m_store.Free();
    m_bet_count = 0;
    m_broken = true;
    SetLocked(true);
    m_prompter.ShowMessage(kBoxTitle, std::string("ERROR: ") + error.what(),
                           platform::MessageIcon::Error);
    return false;
  }
}

void CheckerWindow::SetMode(Mode mode) {
  m_mode = mode;
  m_opt_modo[mode == Mode::Current ? 0 : 1]->setChecked(true);
  m_apu_nueva->setText(QStringLiteral("0"));
  if (mode == Mode::Current) {
    m_fichero->clear();
    m_fichero->setToolTip(QString());
    m_apu_actual->setText(FormatCount(analysis::CurrentBetCount(m_state)));
    ShowGrid();
    if (!CopyCurrentBets()) return;
  } else {
    m_bet_count = 0;
    m_store.Free();
    ShowGrid();
  }
  SetLocked(false);
  RunCheck();
}

// A click on an option or its caption: only a change of mode does something (picking "new"
// again must not drop the file just read).
void CheckerWindow::PickMode(Mode mode) {
  QRadioButton* option = m_opt_modo[mode == Mode::Current ? 0 : 1];
  if (mode == m_mode || !option->isEnabled()) {
    m_opt_modo[m_mode == Mode::Current ? 0 : 1]->setChecked(true);
    return;
  }
  SetMode(mode);
}

void CheckerWindow::LoadBetsFile() {
  if (m_mode != Mode::NewFile) return;
  const core::UiLanguage language = Language();
  const std::optional<std::string> path = m_prompter.AskOpenFile(
      ToStd(Tr(language, "Abrir Fichero", "Open File")),
      {{ToStd(Tr(language, "Ficheros de Apuestas (*.TXT)", "Files (*.TXT)")), "*.TXT"},
       {ToStd(Tr(language, "Ficheros de Apuestas (*.ASC)", "Files (*.ASC)")), "*.ASC"},
       {ToStd(Tr(language, "Todos los archivos (*.*)", "All Files (*.*)")), "*.*"}});
  if (!path) return;

  SetLocked(true);
  m_apu_nueva->setText(QStringLiteral("0"));
  const QString qpath = ToQString(*path);
  m_fichero->setText(QFileInfo(qpath).fileName());
  m_fichero->setToolTip(qpath);

  workflow::BetsReadUi read_ui;
  read_ui.language = language;
  read_ui.show_message = [this](const std::string& text, workflow::MessageKind kind) {
    m_prompter.ShowMessage(kBoxTitle, text, IconOf(kind));
  };
  WindowProgress progress;
  progress.on_step = [this](int64_t bets, int64_t /*total*/) {
    m_apu_nueva->setText(FormatCount(static_cast<int32_t>(bets)));
  };
  read_ui.progress = &progress;
  m_store.Free();
  m_bet_count = 0;
  try {
    core::BetMatrix file_store;
    core::Tallies tallies;
    const int32_t count = workflow::ImportBetsFile(*path, file_store, tallies, read_ui);
    // Every bet of the file counts, repeats included.
    if (count > 0 && count <= file_store.RowCount() &&
        file_store.CellCount() == core::kCellsPerBet) {
      m_store = std::move(file_store);
      m_bet_count = count;
    }
  } catch (const std::exception& error) {
    m_store.Free();
    m_prompter.ShowMessage(
        kBoxTitle,
        core::Message(core::MessageId::kImportFailed, language) + " (" + error.what() + ")",
        platform::MessageIcon::Error);
  }
  m_apu_nueva->setText(FormatCount(m_bet_count));
  ShowGrid();
  RunCheck();
  SetLocked(false);
}

// ---------------------------------------------------------------------------------------------
// Closing: only "Volver" closes the window.

void ShowCheckerWindow(platform::Prompter& prompter, workflow::WorkingState& state,
                       QWidget* parent) {
  CheckerWindow checker(prompter, state, parent);
  checker.exec();
}

}  // namespace kombira::ui
