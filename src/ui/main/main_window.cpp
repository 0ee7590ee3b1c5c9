#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/binomial.h"
#include "core/message_catalog.h"
#include "files/arn_file.h"
#include "files/reports.h"
#include "filters/filter_set.h"
#include "filters/filter_texts.h"
#include "reduction/reduction_options.h"
#include "ui/common/qt_translations.h"
#include "ui/common/ui_common.h"
#include "ui/common/window_memory.h"
#include "ui/help/about_dialog.h"
#include "ui/help/help_document.h"
#include "ui/main/desktop_files.h"
#include "ui/reduction/process_window.h"
#include "ui/settings/price_dialog.h"
#include "ui/settings/receptor_dialog.h"

namespace kombira::ui {

namespace {

using workflow::BaseMode;

constexpr int kEventIntervalMs = 30;

QFrame* MakePanel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setProperty("role", "panel");
  return panel;
}

QLabel* MakeHeader(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setProperty("role", "header");
  return label;
}

QLabel* MakeLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QString Indexed(const char* name, int index) {
  return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

QLineEdit* MakeCountBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box->setProperty("role", "count");
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000.000")));
  return box;
}

QAction* MakeAction(QObject* parent, const char* name) {
  auto* action = new QAction(parent);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// A check box or option button whose caption is a separate label named in its own right; the
// label clicks it and names it for screen readers.
ClickLabel* MakeBuddyLabel(QWidget* parent, const char* name, QAbstractButton* buddy) {
  auto* label = new ClickLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFocusPolicy(Qt::NoFocus);
  QObject::connect(label, &ClickLabel::clicked, buddy, [buddy] {
    if (buddy->isEnabled()) buddy->click();
  });
  return label;
}

}  // namespace

FrmPrincipal::FrmPrincipal(files::Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), m_prompter(prompter) {
  setObjectName(QStringLiteral("frmPrincipal"));
  setWindowTitle(QStringLiteral("KOMBIRAMAX ") + QString::fromLatin1(kProgramVersion));
  setWindowIcon(QIcon(QStringLiteral(":/icons/logo.svg")));

  BuildMenus();
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("picFondo"));
  auto* page = new QVBoxLayout(central);
  page->setContentsMargins(10, 6, 10, 10);
  page->setSpacing(8);
  page->addWidget(BuildToolbar());

  // The road of a combination runs left to right: choose, filter, reduce, count.
  auto* columns = new QHBoxLayout;
  columns->setSpacing(10);
  columns->addWidget(BuildCombinationPanel(), 0);
  auto* middle = new QVBoxLayout;
  middle->setSpacing(10);
  middle->addWidget(BuildBasePanel());
  middle->addWidget(BuildFilterPanel(), 1);
  columns->addLayout(middle, 0);
  auto* right = new QVBoxLayout;
  right->setSpacing(10);
  right->addWidget(BuildOptionsPanel());
  right->addWidget(BuildCountsPanel());
  right->addStretch(1);
  columns->addLayout(right, 1);
  page->addLayout(columns, 1);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("scrollFondo"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(central);
  setCentralWidget(scroll);
  BuildWaitPanel(scroll);

  ApplyStyle();

  m_timer1 = new QTimer(this);
  m_timer1->setObjectName(QStringLiteral("Timer1"));
  m_timer1->setInterval(5);
  connect(m_timer1, &QTimer::timeout, this, [this] {
    auto* random = QRandomGenerator::global();
    const QColor colour(random->bounded(256), random->bounded(256), random->bounded(256));
    m_progress_caption->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
  });

  // Start-up, in order: settings (price and language), option lists, winning draw, pick sizes,
  // filter defaults, a saved empty base built from zero.
  LoadSettingsAtStart();
  m_state.reduction = reduction::ReductionOptions{};
  ShowOptionsInControls();
  m_state.winning_draw = {1, 2, 3, 4, 5, 6, 7};
  m_cbo_numeros->setCurrentIndex(4);
  m_cbo_estrellas->setCurrentIndex(1);
  filters::ResetFilterSet(m_state.filters);
  m_state.base_mode = BaseMode::FromZero;
  m_opt_base[0]->setChecked(true);
  ShowBaseModeControls();
  m_base = files::BaseFileState{};
  workflow::RefreshInitialCounts(m_state);
  m_state.base_saved = true;
  RecaptionMainWindow(m_state.ui_language);
  ShowState();
  m_since_events.start();
  // The size and place of the last run, when there is one, replace the first-show sizing.
  m_sized = RestoreWindowPlace(*this);
  setAcceptDrops(true);
}

void FrmPrincipal::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (m_sized) return;
  m_sized = true;
  // Open at the size the styled content asks for, known once every child is shown and
  // polished, within the screen.
  QTimer::singleShot(0, this, [this] {
    QWidget* page = findChild<QWidget*>(QStringLiteral("picFondo"));
    const QSize wanted = page->sizeHint() + QSize(24, menuBar()->sizeHint().height() + 24);
    if (const QScreen* display = screen()) {
      resize(wanted.boundedTo(display->availableGeometry().size() * 0.95));
    }
  });
}

FrmPrincipal::~FrmPrincipal() = default;

// ---------------------------------------------------------------------------------------------
// Building the window

void FrmPrincipal::BuildMenus() {
  m_menu_archivo = menuBar()->addMenu(QString());
  m_menu_archivo->setObjectName(QStringLiteral("menuArchivo"));
  m_act_nueva = MakeAction(this, "menuNuevaBaseXML");
  m_act_nueva->setShortcut(QKeySequence::New);
  m_act_abrir = MakeAction(this, "menuAbrirBaseXML");
  m_act_abrir->setShortcut(QKeySequence::Open);
  m_act_guardar = MakeAction(this, "menuGuardarBaseXML");
  m_act_guardar->setShortcut(QKeySequence::Save);
  m_act_salir = MakeAction(this, "menuSalir");
  m_act_salir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  m_menu_archivo->addAction(m_act_nueva);
  m_menu_archivo->addAction(m_act_abrir);
  m_menu_archivo->addAction(m_act_guardar);
  m_menu_archivo->addSeparator();
  m_menu_archivo->addAction(m_act_salir);

  m_menu_desarrollos = menuBar()->addMenu(QString());
  m_menu_desarrollos->setObjectName(QStringLiteral("menuDesarrollos"));
  m_act_calcular = MakeAction(this, "menuCalcularCombinacion");
  m_act_calcular->setShortcut(QKeySequence(Qt::Key_F5));
  m_act_analisis = MakeAction(this, "menuAnalisis");
  m_act_garantias = MakeAction(this, "menuGarantiasYPremios");
  m_menu_desarrollos->addAction(m_act_calcular);
  m_menu_desarrollos->addSeparator();
  m_menu_desarrollos->addAction(m_act_analisis);
  m_menu_desarrollos->addAction(m_act_garantias);

  m_menu_utilidades = menuBar()->addMenu(QString());
  m_menu_utilidades->setObjectName(QStringLiteral("menuUtilidades"));
  m_act_escrutador = MakeAction(this, "menuEscrutador");
  m_act_resumen = MakeAction(this, "menuVerResumenFiltros");
  m_act_eliminadas = MakeAction(this, "menuInformeApuestasEliminadas");
  m_act_receptor = MakeAction(this, "menuCodigoReceptor");
  m_menu_utilidades->addAction(m_act_escrutador);
  m_menu_utilidades->addSeparator();
  m_menu_utilidades->addAction(m_act_resumen);
  m_menu_utilidades->addAction(m_act_eliminadas);
  m_menu_utilidades->addSeparator();
  m_menu_utilidades->addAction(m_act_receptor);

  m_menu_ayuda = menuBar()->addMenu(QString());
  m_menu_ayuda->setObjectName(QStringLiteral("menuAyuda"));
  m_act_manual = MakeAction(this, "menuManual");
  m_act_manual->setShortcut(QKeySequence::HelpContents);
  m_act_web = MakeAction(this, "menuWeb");
  m_act_precio = MakeAction(this, "menuCambiarPrecioApuesta");
  m_act_acerca = MakeAction(this, "menuAcercade");
  m_menu_ayuda->addAction(m_act_manual);
  m_menu_ayuda->addAction(m_act_web);
  m_menu_ayuda->addSeparator();
  m_menu_ayuda->addAction(m_act_precio);
  m_menu_ayuda->addSeparator();
  m_menu_ayuda->addAction(m_act_acerca);

  connect(m_act_nueva, &QAction::triggered, this, &FrmPrincipal::ClearCombination);
  connect(m_act_abrir, &QAction::triggered, this, &FrmPrincipal::OpenBase);
  connect(m_act_guardar, &QAction::triggered, this, &FrmPrincipal::SaveBase);
  connect(m_act_salir, &QAction::triggered, this, &FrmPrincipal::LeaveProgram);
  connect(m_act_calcular, &QAction::triggered, this, [this] { Calculate(); });
  connect(m_act_analisis, &QAction::triggered, this, &FrmPrincipal::ShowAnalysis);
  connect(m_act_garantias, &QAction::triggered, this, &FrmPrincipal::ShowGuarantees);
  connect(m_act_escrutador, &QAction::triggered, this, &FrmPrincipal::ShowChecker);
  connect(m_act_resumen, &QAction::triggered, this, &FrmPrincipal::ShowSummaryReport);
  connect(m_act_eliminadas, &QAction::triggered, this, &FrmPrincipal::ShowEliminatedReport);
  connect(m_act_receptor, &QAction::triggered, this, &FrmPrincipal::ChangeReceptorCode);
  connect(m_act_manual, &QAction::triggered, this, &FrmPrincipal::OpenHelp);
  connect(m_act_web, &QAction::triggered, this, &FrmPrincipal::OpenMakerWeb);
  connect(m_act_precio, &QAction::triggered, this, &FrmPrincipal::ChangeBetPrice);
  connect(m_act_acerca, &QAction::triggered, this, &FrmPrincipal::ShowAbout);
}

QWidget* FrmPrincipal::BuildToolbar() {
  auto* bar = new QFrame(this);
  bar->setObjectName(QStringLiteral("picBarraHerramientas"));
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(2);
  auto tool = [&](QToolButton*& button, const char* name, const char* icon) {
    button = MakeImageButton(bar, name, icon, 30);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setProperty("role", "toolbar");
    layout->addWidget(button);
  };
  tool(m_img_calcular, "imgCalcular", "calcular");
  tool(m_img_guardar_arn, "imgGuardarARN", "guardar_arn");
  auto* separator = new QFrame(bar);
  separator->setFrameShape(QFrame::VLine);
  separator->setProperty("role", "separator");
  layout->addWidget(separator);
  tool(m_img_garantias, "imgGarantias", "garantias");
  tool(m_img_analisis, "imgAnalisis", "analisis");
  tool(m_img_escrutador, "imgEscrutador", "escrutador");
  tool(m_img_sellado, "imgSellado", "sellado");
  layout->addStretch(1);
  m_img_espana = MakeImageButton(bar, "imgEspana", "espana", 30);
  m_img_inglaterra = MakeImageButton(bar, "imgInglaterra", "inglaterra", 30);
  m_img_espana->setProperty("role", "flag");
  m_img_inglaterra->setProperty("role", "flag");
  layout->addWidget(m_img_espana);
  layout->addWidget(m_img_inglaterra);
  layout->addSpacing(6);
  tool(m_img_ayuda, "imgAyuda", "ayuda");

  connect(m_img_calcular, &QToolButton::clicked, this, [this] { Calculate(); });
  connect(m_img_guardar_arn, &QToolButton::clicked, this, &FrmPrincipal::SaveArn);
  connect(m_img_garantias, &QToolButton::clicked, this, &FrmPrincipal::ShowGuarantees);
  connect(m_img_analisis, &QToolButton::clicked, this, &FrmPrincipal::ShowAnalysis);
  connect(m_img_escrutador, &QToolButton::clicked, this, &FrmPrincipal::ShowChecker);
  connect(m_img_sellado, &QToolButton::clicked, this, &FrmPrincipal::ShowSealing);
  connect(m_img_espana, &QToolButton::clicked, this, [this] { SetUiLanguage(core::kSpanish); });
  connect(m_img_inglaterra, &QToolButton::clicked, this, [this] { SetUiLanguage(core::kEnglish); });
  connect(m_img_ayuda, &QToolButton::clicked, this, &FrmPrincipal::OpenHelp);
  return bar;
}

QWidget* FrmPrincipal::BuildCombinationPanel() {
  QFrame* panel = MakePanel(this, "picCombinacion");
  auto* layout = new QVBoxLayout(panel);
  layout->setSpacing(6);

  auto* header = new QHBoxLayout;
  m_tit_numeros = MakeHeader(panel, "lblTitNumeros");
  header->addWidget(m_tit_numeros);
  header->addStretch(1);
  m_ini_combinacion = MakeImageButton(panel, "imgINICombinacion", "nueva", 22);
  header->addWidget(m_ini_combinacion);
  layout->addLayout(header);

  auto* grid = new QGridLayout;
  grid->setSpacing(4);
  for (int c = 0; c < 6; ++c) {
    QToolButton* toggle = MakeImageButton(panel, "", "columna", 14);
    toggle->setObjectName(Indexed("imgINIColumna", c));
    grid->addWidget(toggle, 0, c + 1, Qt::AlignCenter);
    m_column_toggles[static_cast<size_t>(c)] = toggle;
    connect(toggle, &QToolButton::clicked, this, [this, c] { ToggleColumn(c); });
  }
  for (int r = 0; r < 9; ++r) {
    QToolButton* toggle = MakeImageButton(panel, "", "fila", 14);
    toggle->setObjectName(Indexed("imgINIFila", r));
    grid->addWidget(toggle, r + 1, 0, Qt::AlignCenter);
    m_row_toggles[static_cast<size_t>(r)] = toggle;
    connect(toggle, &QToolButton::clicked, this, [this, r] { ToggleRow(r); });
  }
  // Six columns of nine, top to bottom: 1-9, 10-18, ... 46-50. Keyboard order follows the
  // reading order of the columns.
  for (int i = 0; i < 50; ++i) {
    auto* label = new ClickLabel(panel);
    label->setObjectName(Indexed("lblNumero", i));
    label->setProperty("role", "number");
    label->setText(QString::number(i + 1));
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(QString::number(i + 1));
    grid->addWidget(label, i % 9 + 1, i / 9 + 1);
    m_numbers[static_cast<size_t>(i)] = label;
    connect(label, &ClickLabel::clicked, this, [this, i] { ToggleNumber(i + 1); });
  }
  layout->addLayout(grid);

  auto* number_tools = new QHBoxLayout;
  m_ini_numeros = MakeImageButton(panel, "imgININumeros", "limpiar", 20);
  m_all_numeros = MakeImageButton(panel, "imgALLNumeros", "todos", 20);
  m_cbo_numeros = new QComboBox(panel);
  m_cbo_numeros->setObjectName(QStringLiteral("cboNumeros"));
  for (int n = 1; n <= 50; ++n) m_cbo_numeros->addItem(QString::number(n));
  m_azar = new QPushButton(panel);
  m_azar->setObjectName(QStringLiteral("cmdAlazar"));
  m_azar->installEventFilter(this);
  number_tools->addWidget(m_ini_numeros);
  number_tools->addWidget(m_all_numeros);
  number_tools->addStretch(1);
  number_tools->addWidget(m_cbo_numeros);
  number_tools->addWidget(m_azar);
  layout->addLayout(number_tools);

  auto* line = new QFrame(panel);
  line->setFrameShape(QFrame::HLine);
  line->setProperty("role", "separator");
  layout->addWidget(line);

  m_tit_estrellas = MakeHeader(panel, "lblTitEstrellas");
  layout->addWidget(m_tit_estrellas);
  auto* star_grid = new QGridLayout;
  star_grid->setSpacing(4);
  for (int i = 0; i < 12; ++i) {
    auto* label = new ClickLabel(panel);
    label->setObjectName(Indexed("lblEstrella", i));
    label->setProperty("role", "star");
    label->setText(QString::number(i + 1));
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(QString::number(i + 1));
    star_grid->addWidget(label, i / 6, i % 6 + 1);
    m_stars[static_cast<size_t>(i)] = label;
    connect(label, &ClickLabel::clicked, this, [this, i] { ToggleStar(i + 1); });
  }
  star_grid->setColumnMinimumWidth(0, 22);
  layout->addLayout(star_grid);

  auto* star_tools = new QHBoxLayout;
  m_ini_estrellas = MakeImageButton(panel, "imgINIEstrellas", "limpiar", 20);
  m_all_estrellas = MakeImageButton(panel, "imgALLEstrellas", "todos", 20);
  m_cbo_estrellas = new QComboBox(panel);
  m_cbo_estrellas->setObjectName(QStringLiteral("cboEstrellas"));
  for (int n = 1; n <= 12; ++n) m_cbo_estrellas->addItem(QString::number(n));
  m_azar_estrellas = new QPushButton(panel);
  m_azar_estrellas->setObjectName(QStringLiteral("cmdAlazarEstrellas"));
  star_tools->addWidget(m_ini_estrellas);
  star_tools->addWidget(m_all_estrellas);
  star_tools->addStretch(1);
  star_tools->addWidget(m_cbo_estrellas);
  star_tools->addWidget(m_azar_estrellas);
  layout->addLayout(star_tools);

  m_tipo_combinacion = MakeLabel(panel, "lblTipoCombinacion");
  m_tipo_combinacion->setAlignment(Qt::AlignCenter);
  layout->addWidget(m_tipo_combinacion);
  layout->addStretch(1);

  connect(m_ini_combinacion, &QToolButton::clicked, this, &FrmPrincipal::ClearCombination);
  connect(m_ini_numeros, &QToolButton::clicked, this, &FrmPrincipal::ClearNumbers);
  connect(m_all_numeros, &QToolButton::clicked, this, &FrmPrincipal::SelectAllNumbers);
  connect(m_ini_estrellas, &QToolButton::clicked, this, &FrmPrincipal::ClearStars);
  connect(m_all_estrellas, &QToolButton::clicked, this, &FrmPrincipal::SelectAllStars);
  connect(m_azar, &QPushButton::clicked, this, &FrmPrincipal::PickRandomNumbers);
  connect(m_azar_estrellas, &QPushButton::clicked, this, &FrmPrincipal::PickRandomStars);
  return panel;
}

QWidget* FrmPrincipal::BuildBasePanel() {
  m_base_panel = MakePanel(this, "picBase");
  auto* layout = new QGridLayout(m_base_panel);
  layout->setHorizontalSpacing(6);
  layout->setVerticalSpacing(4);

  m_base_group = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(m_base_panel);
    option->setObjectName(Indexed("optBase", i));
    m_base_group->addButton(option, i);
    m_opt_base[static_cast<size_t>(i)] = option;
  }
  m_tit_desde_cero = MakeBuddyLabel(m_base_panel, "lblTitDesdeCero", m_opt_base[0]);
  m_tit_desde_fichero = MakeBuddyLabel(m_base_panel, "lblTitDesdeFichero", m_opt_base[1]);
  auto* modes = new QHBoxLayout;
  modes->addWidget(m_opt_base[0]);
  modes->addWidget(m_tit_desde_cero);
  modes->addSpacing(16);
  modes->addWidget(m_opt_base[1]);
  modes->addWidget(m_tit_desde_fichero);
  modes->addStretch(1);
  layout->addLayout(modes, 0, 0, 1, 4);

  m_tit_fichero = MakeLabel(m_base_panel, "lblTitFichero");
  m_fichero_ascii = new QLineEdit(m_base_panel);
  m_fichero_ascii->setObjectName(QStringLiteral("txtFicheroASCII"));
  m_fichero_ascii->setReadOnly(true);
  m_desde_fichero = new QPushButton(m_base_panel);
  m_desde_fichero->setObjectName(QStringLiteral("cmdDesdeFichero"));
  m_desde_fichero->setIcon(QIcon(QStringLiteral(":/icons/fichero.svg")));
  m_desde_fichero->setText(QStringLiteral("Ascii"));
  layout->addWidget(m_tit_fichero, 1, 0);
  layout->addWidget(m_fichero_ascii, 1, 1, 1, 2);
  layout->addWidget(m_desde_fichero, 1, 3);

  m_fichero_base = new QLineEdit(m_base_panel);
  m_fichero_base->setObjectName(QStringLiteral("txtFicheroBASE"));
  m_fichero_base->setReadOnly(true);
  m_abrir_base = MakeImageButton(m_base_panel, "cmdAbrirBASE", "abrir", 20);
  m_guardar_base = MakeImageButton(m_base_panel, "cmdGuardarBASE", "guardar", 20);
  auto* base_icon = new QLabel(m_base_panel);
  base_icon->setPixmap(QIcon(QStringLiteral(":/icons/resumen.svg")).pixmap(18, 18));
  layout->addWidget(base_icon, 2, 0, Qt::AlignRight);
  layout->addWidget(m_fichero_base, 2, 1);
  layout->addWidget(m_abrir_base, 2, 2);
  layout->addWidget(m_guardar_base, 2, 3);
  layout->setColumnStretch(1, 1);

  connect(m_base_group, &QButtonGroup::idClicked, this, [this](int id) {
    const BaseMode wanted = id == 0 ? BaseMode::FromZero : BaseMode::FromFile;
    if (wanted != m_state.base_mode) SwitchBaseMode(wanted);
  });
  connect(m_desde_fichero, &QPushButton::clicked, this, &FrmPrincipal::ImportFromFile);
  connect(m_abrir_base, &QToolButton::clicked, this, &FrmPrincipal::OpenBase);
  connect(m_guardar_base, &QToolButton::clicked, this, &FrmPrincipal::SaveBase);
  return m_base_panel;
}

QWidget* FrmPrincipal::BuildFilterPanel() {
  QFrame* panel = MakePanel(this, "picFiltros");
  auto* layout = new QVBoxLayout(panel);
  layout->setSpacing(4);
  auto* header = new QHBoxLayout;
  m_tit_filtros = MakeHeader(panel, "lblTitFiltros");
  header->addWidget(m_tit_filtros);
  header->addStretch(1);
  m_desactivar_filtros = MakeImageButton(panel, "imgDesactivarFiltros", "desactivar_filtros", 20);
  m_ver_resumen = MakeImageButton(panel, "cmdVerResumenFiltros", "resumen", 20);
  m_ver_eliminadas = MakeImageButton(panel, "cmdVerInformeEliminadas", "eliminadas", 20);
  header->addWidget(m_desactivar_filtros);
  header->addWidget(m_ver_resumen);
  header->addWidget(m_ver_eliminadas);
  layout->addLayout(header);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(7);
  for (int i = 0; i < 12; ++i) {
    auto* check = new QCheckBox(panel);
    check->setObjectName(Indexed("chkFiltros", i));
    auto* label = new ClickLabel(panel);
    label->setObjectName(Indexed("lblFiltro", i));
    label->setProperty("role", "filter");
    // With a buddy the label draws "&&" as one ampersand, as the English captions need.
    label->setBuddy(check);
    auto* eliminated = new QLabel(QStringLiteral("-"), panel);
    eliminated->setObjectName(Indexed("lblNumeroELiminadas", i));
    eliminated->setProperty("role", "eliminated");
    eliminated->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    eliminated->setMinimumWidth(
        eliminated->fontMetrics().horizontalAdvance(QStringLiteral("0.000.000")));
    grid->addWidget(check, i, 0);
    grid->addWidget(label, i, 1);
    grid->addWidget(eliminated, i, 2);
    m_chk_filtros[static_cast<size_t>(i)] = check;
    m_lbl_filtros[static_cast<size_t>(i)] = label;
    m_lbl_eliminadas[static_cast<size_t>(i)] = eliminated;
    connect(check, &QCheckBox::toggled, this,
            [this, i](bool on) { m_state.filters.SetActive(i + 1, on); });
    connect(label, &ClickLabel::clicked, this, [this, i] { OpenFilterDialog(i + 1); });
    connect(label, &ClickLabel::hovered, this,
            [this, i](bool inside) { SetFilterHover(inside ? i : -1); });
  }
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  layout->addStretch(1);

  connect(m_desactivar_filtros, &QToolButton::clicked, this, &FrmPrincipal::DeactivateAllFilters);
  connect(m_ver_resumen, &QToolButton::clicked, this, &FrmPrincipal::ShowSummaryReport);
  connect(m_ver_eliminadas, &QToolButton::clicked, this, &FrmPrincipal::ShowEliminatedReport);
  return panel;
}

QWidget* FrmPrincipal::BuildOptionsPanel() {
  m_options_panel = MakePanel(this, "picOpcionesReduccion");
  auto* layout = new QGridLayout(m_options_panel);
  layout->setHorizontalSpacing(8);
  layout->setVerticalSpacing(5);
  m_tit_opciones = MakeHeader(m_options_panel, "lblTitOpcionesReduccion");
  layout->addWidget(m_tit_opciones, 0, 0, 1, 4);

  auto combo = [&](QComboBox*& box, const char* name, const char* (*text)(int)) {
    box = new QComboBox(m_options_panel);
    box->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < 4 && text(i)[0] != '\0'; ++i) box->addItem(QString::fromUtf8(text(i)));
  };
  m_tit_tipo = MakeLabel(m_options_panel, "lblTitTipo");
  m_tit_metodo = MakeLabel(m_options_panel, "lblTitMetodo");
  m_tit_estrellas_reduccion = MakeLabel(m_options_panel, "lblTitEstrellasReduccion");
  combo(m_cbo_tipo, "cboTipoReduccion", reduction::ReductionTypeText);
  combo(m_cbo_metodo, "cboMetodo", reduction::ReductionMethodText);
  combo(m_cbo_estrellas_reduccion, "cboTipoReduccionEstrellas", reduction::StarModeText);
  m_tit_tipo->setBuddy(m_cbo_tipo);
  m_tit_metodo->setBuddy(m_cbo_metodo);
  m_tit_estrellas_reduccion->setBuddy(m_cbo_estrellas_reduccion);
  layout->addWidget(m_tit_tipo, 1, 0);
  layout->addWidget(m_cbo_tipo, 1, 1);
  layout->addWidget(m_tit_metodo, 1, 2);
  layout->addWidget(m_cbo_metodo, 1, 3);
  layout->addWidget(m_tit_estrellas_reduccion, 2, 0);
  layout->addWidget(m_cbo_estrellas_reduccion, 2, 1);

  m_tipo_group = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(m_options_panel);
    option->setObjectName(Indexed("optTipo", i));
    m_tipo_group->addButton(option, i);
    m_opt_tipo[static_cast<size_t>(i)] = option;
  }
  m_tit_napuestas = MakeBuddyLabel(m_options_panel, "lblTitNApuestas", m_opt_tipo[0]);
  // The percentage option keeps its designed caption in both languages.
  m_tit_porcentaje = MakeBuddyLabel(m_options_panel, "lblTitPorcentaje", m_opt_tipo[1]);
  m_tit_porcentaje->setText(QStringLiteral("Porcentaje"));
  m_opt_tipo[1]->setAccessibleName(m_tit_porcentaje->text());
  m_nu_apuestas = new QLineEdit(m_options_panel);
  m_nu_apuestas->setObjectName(QStringLiteral("txtNUApuestas"));
  m_nu_apuestas->setMaxLength(7);
  m_nu_apuestas->setAlignment(Qt::AlignRight);
  InstallDigitKeyFilter(m_nu_apuestas);
  m_porcentaje = new QLineEdit(m_options_panel);
  m_porcentaje->setObjectName(QStringLiteral("txtPorcentaje"));
  m_porcentaje->setMaxLength(3);
  m_porcentaje->setAlignment(Qt::AlignRight);
  InstallDigitKeyFilter(m_porcentaje);
  m_cmd_porcentaje = new QPushButton(QStringLiteral("%"), m_options_panel);
  m_cmd_porcentaje->setObjectName(QStringLiteral("cmdPorcentaje"));
  m_cmd_porcentaje->setFixedWidth(m_cmd_porcentaje->fontMetrics().horizontalAdvance("%%%%") + 8);

  auto* by_count = new QHBoxLayout;
  by_count->addWidget(m_opt_tipo[0]);
  by_count->addWidget(m_tit_napuestas);
  by_count->addWidget(m_nu_apuestas, 1);
  layout->addLayout(by_count, 3, 0, 1, 2);
  auto* by_percent = new QHBoxLayout;
  by_percent->addWidget(m_opt_tipo[1]);
  by_percent->addWidget(m_tit_porcentaje);
  by_percent->addWidget(m_porcentaje, 1);
  by_percent->addWidget(m_cmd_porcentaje);
  layout->addLayout(by_percent, 3, 2, 1, 2);

  auto check = [&](QCheckBox*& box, ClickLabel*& label, const char* name, const char* label_name,
                   int row, int column) {
    box = new QCheckBox(m_options_panel);
    box->setObjectName(QString::fromLatin1(name));
    label = MakeBuddyLabel(m_options_panel, label_name, box);
    auto* pair = new QHBoxLayout;
    pair->addWidget(box);
    pair->addWidget(label, 1);
    layout->addLayout(pair, row, column, 1, 2);
  };
  check(m_chk_exactas, m_tit_exactas, "chkApuestasExactas", "lblTitGenerarApuestasExactas", 4, 0);
  check(m_chk_ciclos, m_tit_ciclos, "chkActivarCiclos", "lblTitActivarCiclos", 5, 0);
  check(m_chk_aleatorio, m_tit_aleatorio, "chkAleatorio", "lblTitAleatorio", 5, 2);
  layout->setColumnStretch(1, 1);
  layout->setColumnStretch(3, 1);

  connect(m_cbo_tipo, &QComboBox::currentIndexChanged, this, [this] {
    ReadOptionsFromControls();
    if (m_state.base_mode == BaseMode::FromZero) {
      workflow::RefreshInitialCounts(m_state);
      ShowCounts(m_state.counts);
    }
  });
  connect(m_cbo_estrellas_reduccion, &QComboBox::currentIndexChanged, this, [this] {
    ReadOptionsFromControls();
    if (m_state.base_mode == BaseMode::FromZero) {
      workflow::RefreshInitialCounts(m_state);
      ShowCounts(m_state.counts);
    }
  });
  connect(m_cbo_metodo, &QComboBox::currentIndexChanged, this,
          &FrmPrincipal::ReadOptionsFromControls);
  connect(m_tipo_group, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (!on) return;
    ApplyOptionRules();
    ReadOptionsFromControls();
  });
  connect(m_cmd_porcentaje, &QPushButton::clicked, this,
          [this] { m_porcentaje->setText(QStringLiteral("100")); });
  for (QLineEdit* box : {m_nu_apuestas, m_porcentaje})
    connect(box, &QLineEdit::textChanged, this, &FrmPrincipal::ReadOptionsFromControls);
  for (QCheckBox* box : {m_chk_exactas, m_chk_ciclos, m_chk_aleatorio})
    connect(box, &QCheckBox::toggled, this, &FrmPrincipal::ReadOptionsFromControls);
  return m_options_panel;
}

QWidget* FrmPrincipal::BuildCountsPanel() {
  m_counts_panel = MakePanel(this, "picApuestas");
  auto* layout = new QGridLayout(m_counts_panel);
  layout->setHorizontalSpacing(6);
  layout->setVerticalSpacing(6);
  m_tit_iniciales = MakeLabel(m_counts_panel, "lblTitApuestasIniciales");
  m_tit_condicionadas = MakeLabel(m_counts_panel, "lblTitApuestasCondicionadas");
  m_tit_reducidas = MakeLabel(m_counts_panel, "lblTitApuestasReducidas");
  m_txt_iniciales = MakeCountBox(m_counts_panel, "txtApuestasIniciales");
  m_txt_condicionadas = MakeCountBox(m_counts_panel, "txtApuestasCondicionadas");
  m_txt_reducidas = MakeCountBox(m_counts_panel, "txtApuestasReducidas");
  m_txt_reducidas->setProperty("role", "result");
  const char* factor_names[3] = {"lblEstrellasInicialesAUX", "lblEstrellasCondicionadasAUX",
                                 "lblEstrellasReducidasAUX"};
  const char* total_names[3] = {"txtTOTALInicialesAUX", "txtTOTALCondicionadasAUX",
                                "txtTOTALReducidasAUX"};
  QLabel* titles[3] = {m_tit_iniciales, m_tit_condicionadas, m_tit_reducidas};
  QLineEdit* counts[3] = {m_txt_iniciales, m_txt_condicionadas, m_txt_reducidas};
  for (int r = 0; r < 3; ++r) {
    m_star_factor[static_cast<size_t>(r)] = MakeLabel(m_counts_panel, factor_names[r]);
    m_star_factor[static_cast<size_t>(r)]->setAlignment(Qt::AlignCenter);
    m_star_factor[static_cast<size_t>(r)]->setProperty("role", "factor");
    m_totals[static_cast<size_t>(r)] = MakeCountBox(m_counts_panel, total_names[r]);
    auto* times = new QLabel(QStringLiteral("×"), m_counts_panel);
    auto* equals = new QLabel(QStringLiteral("="), m_counts_panel);
    times->setProperty("role", "operator");
    equals->setProperty("role", "operator");
    layout->addWidget(titles[r], r, 0);
    layout->addWidget(counts[r], r, 1);
    layout->addWidget(times, r, 2);
    layout->addWidget(m_star_factor[static_cast<size_t>(r)], r, 3);
    layout->addWidget(equals, r, 4);
    layout->addWidget(m_totals[static_cast<size_t>(r)], r, 5);
  }
  m_totals[2]->setProperty("role", "result");
  layout->setColumnStretch(1, 1);
  layout->setColumnStretch(5, 1);

  auto* actions = new QHBoxLayout;
  actions->setSpacing(10);
  auto action = [&](QToolButton*& icon, ClickLabel*& label, const char* icon_name,
                    const char* label_name, const char* svg) {
    auto* frame = new QFrame(m_counts_panel);
    frame->setProperty("role", "action");
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 4, 12, 4);
    icon = MakeImageButton(frame, icon_name, svg, 28);
    icon->setFocusPolicy(Qt::NoFocus);
    label = new ClickLabel(frame);
    label->setObjectName(QString::fromLatin1(label_name));
    label->setProperty("role", "action");
    row->addWidget(icon);
    row->addWidget(label, 1);
    actions->addWidget(frame, 1);
  };
  action(m_ico_calcular, m_lbl_calcular, "imgIcoCalcular", "lblCalcular", "calcular");
  action(m_ico_guardar_arn, m_lbl_guardar_arn, "imgIcoGuardarARN", "lblGuardarARN", "guardar_arn");
  m_lbl_calcular->setProperty("role", "primary");
  layout->addLayout(actions, 3, 0, 1, 6);
  layout->setRowStretch(4, 1);

  connect(m_ico_calcular, &QToolButton::clicked, this, [this] { Calculate(); });
  connect(m_lbl_calcular, &ClickLabel::clicked, this, [this] { Calculate(); });
  connect(m_ico_guardar_arn, &QToolButton::clicked, this, &FrmPrincipal::SaveArn);
  connect(m_lbl_guardar_arn, &ClickLabel::clicked, this, &FrmPrincipal::SaveArn);
  return m_counts_panel;
}

void FrmPrincipal::BuildWaitPanel(QWidget* parent) {
  m_wait_panel = new QFrame(parent);
  m_wait_panel->setObjectName(QStringLiteral("picVentanaEspera"));
  auto* layout = new QVBoxLayout(m_wait_panel);
  layout->setContentsMargins(28, 18, 28, 18);
  m_progress_caption = MakeLabel(m_wait_panel, "lbltituloProgress");
  m_progress_caption->setAlignment(Qt::AlignCenter);
  m_progress_bar = new QProgressBar(m_wait_panel);
  m_progress_bar->setObjectName(QStringLiteral("picFondoProgressBar"));
  m_progress_bar->setRange(0, 100);
  m_progress_bar->setTextVisible(false);
  m_progress_bar->setMinimumWidth(260);
  layout->addWidget(m_progress_caption);
  layout->addWidget(m_progress_bar);
  m_wait_panel->hide();
}

void FrmPrincipal::ApplyStyle() {
  setStyleSheet(QStringLiteral(R"(
#scrollFondo, #picFondo { background: #eef2f7; }
QFrame[role="panel"] { background: #ffffff; border: 1px solid #d3dbe6; border-radius: 10px; }
QFrame[role="panel"] QLabel { background: transparent; border: none; }
QFrame[role="separator"] { color: #d3dbe6; }
#picBarraHerramientas { background: #ffffff; border: 1px solid #d3dbe6; border-radius: 10px; }
QToolButton { border: 1px solid transparent; border-radius: 6px; padding: 2px; }
QToolButton:hover { background: #e7f0fb; border: 1px solid #9ec1ea; }
QToolButton:pressed { background: #cfe2f8; }
QToolButton:focus { border: 1px dotted #1e5aa8; }
QToolButton[role="toolbar"] { color: #213547; padding: 3px 8px; min-width: 58px; }
QLabel[role="header"] { color: #0b2e6b; font-weight: bold; font-size: 11pt; }
QLabel[role="number"] {
  color: rgb(0,0,192); background: transparent; border: 1px solid #dde3ec; border-radius: 7px;
  font-weight: bold; font-size: 11pt; min-width: 34px; min-height: 26px; }
QLabel[role="number"][selected="true"] { background: rgb(255,255,128); border: 1px solid #d4c200; }
QLabel[role="number"]:hover { border: 1px solid #1e5aa8; }
QLabel[role="number"]:focus { border: 2px solid #1e5aa8; }
QLabel[role="number"]:disabled { color: #7f88b8; }
QLabel[role="star"] {
  color: rgb(255,128,128); background: transparent; border: 1px solid #f2d0d0;
  border-radius: 15px; font-weight: bold; font-size: 11pt; min-width: 30px; max-width: 30px;
  min-height: 30px; max-height: 30px; }
QLabel[role="star"][selected="true"] { color: rgb(255,0,0); background: rgb(255,255,128);
  border: 1px solid #e0b000; }
QLabel[role="star"]:hover { border: 1px solid #e03131; }
QLabel[role="star"]:focus { border: 2px solid #e03131; }
QLabel[role="filter"] { color: rgb(0,0,128); font-size: 10pt; min-height: 20px; }
QLabel[role="filter"][hot="true"] { color: rgb(0,0,192); text-decoration: underline; }
QLabel[role="filter"]:focus { text-decoration: underline; }
QLabel[role="eliminated"] { color: #c92a2a; font-weight: bold; }
#lblTipoCombinacion { color: #0b2e6b; font-weight: bold; font-size: 11pt; padding: 4px;
  background: #f3f7fc; border: 1px solid #d3dbe6; border-radius: 6px; }
QLineEdit[role="count"] { background: #f6f8fb; border: 1px solid #d3dbe6; border-radius: 5px;
  padding: 3px 6px; font-weight: bold; color: #213547; }
QLineEdit[role="result"] { background: #fffbe0; border: 1px solid #e6c700; border-radius: 5px;
  padding: 3px 6px; font-weight: bold; color: #0000c0; }
QLabel[role="factor"] { color: #c92a2a; font-weight: bold; min-width: 26px; }
QLabel[role="operator"] { color: #868e96; }
QFrame[role="action"] { background: #f3f7fc; border: 1px solid #c5d5ea; border-radius: 8px; }
QFrame[role="action"]:hover { background: #dbe9fa; border: 1px solid #1e5aa8; }
QFrame[role="action"] QLabel { font-weight: bold; font-size: 11pt; color: #0b2e6b; }
QFrame[role="action"] QToolButton:hover { background: transparent; border: 1px solid transparent; }
#picVentanaEspera { background: #ffffff; border: 2px solid #1e5aa8; border-radius: 12px; }
#lbltituloProgress { font-weight: bold; font-size: 12pt; }
#picFondoProgressBar { border: 1px solid #adb5bd; border-radius: 4px; background: white;
  max-height: 12px; }
#picFondoProgressBar::chunk { background: #1e5aa8; border-radius: 3px; }
QPushButton#cmdAlazar, QPushButton#cmdAlazarEstrellas { font-weight: bold; padding: 3px 12px; }
)"));
}

// ---------------------------------------------------------------------------------------------
// Showing the state

void FrmPrincipal::ShowState() {
  ShowGrids();
  ShowFilterChecks();
  for (int f = 1; f <= 12; ++f) SetEliminatedLabel(f, std::nullopt);
  ShowCounts(m_state.counts);
  ShowBaseFile();
}

void FrmPrincipal::ShowBaseFile() {
  m_fichero_base->setText(ToQString(m_base.name));
  m_fichero_base->setToolTip(ToQString(m_base.path));
  m_fichero_ascii->setText(ToQString(files::FileNameOf(m_base.imported_path)));
  m_fichero_ascii->setToolTip(ToQString(m_base.imported_path));
}

void FrmPrincipal::ShowGrids() {
  for (int n = 1; n <= 50; ++n)
    SetStyleProperty(m_numbers[static_cast<size_t>(n - 1)], "selected",
                     m_state.number_selected[static_cast<size_t>(n)]);
  for (int s = 1; s <= 12; ++s)
    SetStyleProperty(m_stars[static_cast<size_t>(s - 1)], "selected",
                     m_state.star_selected[static_cast<size_t>(s)]);
}

void FrmPrincipal::ShowFilterChecks() {
  for (int i = 0; i < 12; ++i) {
    QCheckBox* check = m_chk_filtros[static_cast<size_t>(i)];
    const QSignalBlocker blocker(check);
    check->setChecked(m_state.filters.IsActive(i + 1));
  }
}

void FrmPrincipal::ShowCounts(const workflow::CountsPanel& counts) {
  const double price = m_state.bet_price;
  auto show = [price](QLineEdit* box, int32_t value, bool blank_price) {
    box->setText(FormatCount(value));
    box->setToolTip(blank_price ? QString() : FormatPrice(value * price));
  };
  show(m_txt_iniciales, counts.initial_bets, false);
  show(m_txt_condicionadas, counts.filtered_bets, counts.filtered_price_blank);
  show(m_txt_reducidas, counts.reduced_bets, counts.reduced_price_blank);
  for (QLabel* factor : m_star_factor) factor->setText(FormatCount(counts.star_factor));
  show(m_totals[0], counts.total_initial, false);
  show(m_totals[1], counts.total_filtered, counts.filtered_price_blank);
  show(m_totals[2], counts.total_reduced, counts.reduced_price_blank);
  m_tipo_combinacion->setText(ToQString(counts.combination_caption));
}

void FrmPrincipal::SetEliminatedLabel(int filter, std::optional<int32_t> count) {
  if (filter < 1 || filter > 12) return;
  m_lbl_eliminadas[static_cast<size_t>(filter - 1)]->setText(count ? FormatCount(*count)
                                                                   : QStringLiteral("-"));
}

void FrmPrincipal::SetFilterHover(int hovered) {
  for (int i = 0; i < 12; ++i)
    SetStyleProperty(m_lbl_filtros[static_cast<size_t>(i)], "hot", i == hovered);
}

// ---------------------------------------------------------------------------------------------
// Combination editor

void FrmPrincipal::CombinationEdited() {
  m_state.base_saved = false;
  workflow::RefreshInitialCounts(m_state);
  ShowGrids();
  ShowCounts(m_state.counts);
}

void FrmPrincipal::ToggleNumber(int number) {
  if (number < 1 || number > 50) return;
  auto& selected = m_state.number_selected[static_cast<size_t>(number)];
  selected = !selected;
  CombinationEdited();
}

void FrmPrincipal::ToggleStar(int star) {
  if (star < 1 || star > 12) return;
  auto& selected = m_state.star_selected[static_cast<size_t>(star)];
  selected = !selected;
  CombinationEdited();
}

void FrmPrincipal::ToggleRow(int row) {
  if (row < 0 || row > 8) return;
  // The row's first number decides: selected clears the whole row, otherwise it fills it.
  const bool select = !m_state.number_selected[static_cast<size_t>(row + 1)];
  for (int n = row + 1; n <= 50; n += 9) m_state.number_selected[static_cast<size_t>(n)] = select;
  CombinationEdited();
}

void FrmPrincipal::ToggleColumn(int column) {
  if (column < 0 || column > 5) return;
  const int first = 9 * column + 1;
  const bool select = !m_state.number_selected[static_cast<size_t>(first)];
  for (int n = first; n <= std::min(first + 8, 50); ++n)
    m_state.number_selected[static_cast<size_t>(n)] = select;
  CombinationEdited();
}

void FrmPrincipal::ClearNumbers() {
  m_state.number_selected.fill(false);
  CombinationEdited();
}

void FrmPrincipal::ClearStars() {
  m_state.star_selected.fill(false);
  CombinationEdited();
}

void FrmPrincipal::SelectAllNumbers() {
  for (int n = 1; n <= 50; ++n) m_state.number_selected[static_cast<size_t>(n)] = true;
  CombinationEdited();
}

void FrmPrincipal::SelectAllStars() {
  for (int s = 1; s <= 12; ++s) m_state.star_selected[static_cast<size_t>(s)] = true;
  CombinationEdited();
}

void FrmPrincipal::PickRandomNumbers() {
  m_state.number_selected.fill(false);
  std::array<int, 51> list{};
  for (int i = 1; i <= 50; ++i) list[static_cast<size_t>(i)] = i;
  m_state.random.SeedFromClock();
  const int wanted = m_cbo_numeros->currentIndex() + 1;
  for (int c = 1; c <= wanted; ++c)
    std::swap(list[static_cast<size_t>(c)],
              list[static_cast<size_t>(m_state.random.NextIndex(50))]);
  for (int c = 1; c <= wanted; ++c)
    m_state.number_selected[static_cast<size_t>(list[static_cast<size_t>(c)])] = true;
  CombinationEdited();
}

void FrmPrincipal::PickRandomStars() {
  m_state.star_selected.fill(false);
  std::array<int, 13> list{};
  for (int i = 1; i <= 12; ++i) list[static_cast<size_t>(i)] = i;
  m_state.random.SeedFromClock();
  const int wanted = m_cbo_estrellas->currentIndex() + 1;
  for (int c = 1; c <= wanted; ++c)
    std::swap(list[static_cast<size_t>(c)],
              list[static_cast<size_t>(m_state.random.NextIndex(12))]);
  for (int c = 1; c <= wanted; ++c)
    m_state.star_selected[static_cast<size_t>(list[static_cast<size_t>(c)])] = true;
  CombinationEdited();
}

void FrmPrincipal::ClearCombination() {
  if (!files::NewBase(m_state, m_base, m_prompter)) return;
  ShowState();
}

bool FrmPrincipal::SwitchBaseMode(BaseMode mode) {
  const BaseMode previous = m_state.base_mode;
  if (mode == previous) return true;
  if (!m_fichero_ascii->text().isEmpty() &&
      !m_prompter.AskYesNo(kBoxTitle, core::Message(16, m_state.ui_language))) {
    const QSignalBlocker blocker(m_base_group);
    m_opt_base[previous == BaseMode::FromZero ? 0 : 1]->setChecked(true);
    return false;
  }
  m_state.number_selected.fill(false);
  m_state.star_selected.fill(false);
  m_state.eliminated_by_filter.fill(0);
  for (int f = 1; f <= 12; ++f) SetEliminatedLabel(f, std::nullopt);
  m_base.imported_path.clear();
  ShowBaseFile();
  m_state.base_mode = mode;
  {
    const QSignalBlocker blocker(m_base_group);
    m_opt_base[mode == BaseMode::FromZero ? 0 : 1]->setChecked(true);
  }
  // The star mode follows the base: every pair from zero, one pair in turn for an imported base.
  m_cbo_estrellas_reduccion->setCurrentIndex(
      mode == BaseMode::FromZero ? reduction::kStarsAllPairs : reduction::kStarsSequential);
  ShowBaseModeControls();
  CombinationEdited();
  return true;
}

void FrmPrincipal::ShowBaseModeControls() {
  const bool from_zero = m_state.base_mode == BaseMode::FromZero;
  m_tit_fichero->setVisible(!from_zero);
  m_fichero_ascii->setVisible(!from_zero);
  m_desde_fichero->setVisible(!from_zero);
  for (QWidget* widget :
       std::initializer_list<QWidget*>{m_azar, m_azar_estrellas, m_cbo_numeros, m_cbo_estrellas})
    widget->setEnabled(from_zero);
  for (QWidget* widget : std::initializer_list<QWidget*>{
           m_ini_numeros, m_ini_estrellas, m_all_numeros, m_all_estrellas, m_ini_combinacion})
    widget->setVisible(from_zero);
  for (ClickLabel* label : m_numbers) label->setEnabled(from_zero);
  for (ClickLabel* label : m_stars) label->setEnabled(from_zero);
  for (QToolButton* toggle : m_row_toggles) toggle->setEnabled(from_zero);
  for (QToolButton* toggle : m_column_toggles) toggle->setEnabled(from_zero);
  m_cbo_estrellas_reduccion->setEnabled(from_zero);
  m_tit_desde_cero->setEnabled(from_zero);
  m_tit_desde_fichero->setEnabled(!from_zero);
}

// ---------------------------------------------------------------------------------------------
// Filters and options

void FrmPrincipal::OpenFilterDialog(int filter) {
  if (filter < 1 || filter > 12) return;
  m_state.base_saved = false;
  if (filter == filters::kNumberGroupsFilter) m_state.filters.grupos.pagina = 1;
  if (filter == filters::kRelatedGroupsFilter) m_state.filters.grupos_relacionados.pagina = 1;
  emit filterDialogRequested(filter);
  ShowFilterChecks();
}

void FrmPrincipal::DeactivateAllFilters() {
  filters::DeactivateAllFilters(m_state.filters);
  ShowFilterChecks();
}

void FrmPrincipal::ApplyOptionRules() {
  const bool by_count = m_opt_tipo[0]->isChecked();
  m_nu_apuestas->setEnabled(by_count);
  m_chk_exactas->setEnabled(by_count);
  m_tit_exactas->setEnabled(by_count);
  m_porcentaje->setEnabled(!by_count);
  if (!by_count) m_chk_exactas->setChecked(false);
}

void FrmPrincipal::ReadOptionsFromControls() {
  reduction::ReductionOptions& options = m_state.reduction;
  options.reduction_type = std::max(0, m_cbo_tipo->currentIndex());
  options.reduction_method = std::max(0, m_cbo_metodo->currentIndex());
  options.star_mode = std::max(0, m_cbo_estrellas_reduccion->currentIndex());
  options.target_mode = m_opt_tipo[0]->isChecked() ? reduction::TargetMode::BetCount
                                                   : reduction::TargetMode::Percentage;
  options.target_percent_text = ToStd(m_porcentaje->text());
  options.requested_bets_text = ToStd(m_nu_apuestas->text());
  options.exact_count = m_chk_exactas->isChecked();
  options.cycles_on = m_chk_ciclos->isChecked();
  options.random_on = m_chk_aleatorio->isChecked();
}

void FrmPrincipal::ShowOptionsInControls() {
  const reduction::ReductionOptions options = m_state.reduction;
  {
    const QSignalBlocker b1(m_cbo_tipo), b2(m_cbo_metodo), b3(m_cbo_estrellas_reduccion),
        b4(m_tipo_group), b5(m_porcentaje), b6(m_nu_apuestas), b7(m_chk_exactas), b8(m_chk_ciclos),
        b9(m_chk_aleatorio);
    m_cbo_tipo->setCurrentIndex(std::clamp(options.reduction_type, 0, 3));
    m_cbo_metodo->setCurrentIndex(std::clamp(options.reduction_method, 0, 1));
    m_cbo_estrellas_reduccion->setCurrentIndex(std::clamp(options.star_mode, 0, 3));
    const bool by_count = options.target_mode == reduction::TargetMode::BetCount;
    m_opt_tipo[by_count ? 0 : 1]->setChecked(true);
    m_porcentaje->setText(ToQString(options.target_percent_text));
    m_nu_apuestas->setText(ToQString(options.requested_bets_text));
    m_chk_exactas->setChecked(options.exact_count);
    m_chk_ciclos->setChecked(options.cycles_on);
    m_chk_aleatorio->setChecked(options.random_on);
    ApplyOptionRules();
  }
  ReadOptionsFromControls();
}

// ---------------------------------------------------------------------------------------------
// Calculation

workflow::CalculationOutcome FrmPrincipal::Calculate() {
  if (m_state.busy) return workflow::CalculationOutcome::Refused;
  ReadOptionsFromControls();
  const workflow::CalculationOutcome outcome = workflow::RunCalculation(m_state, *this);
  // The reduction corrects what was typed in the two number boxes ("250" becomes "100").
  ShowOptionsInControls();
  ShowCounts(m_state.counts);
  return outcome;
}

bool FrmPrincipal::ShowMessage(const std::string& text, workflow::MessageKind kind) {
  switch (kind) {
    case workflow::MessageKind::Question:
      return m_prompter.AskYesNo(kBoxTitle, text);
    case workflow::MessageKind::Warning:
      m_prompter.ShowMessage(kBoxTitle, text, files::MessageIcon::Warning);
      return true;
    case workflow::MessageKind::Error:
      m_prompter.ShowMessage(kBoxTitle, text, files::MessageIcon::Error);
      return true;
  }
  return true;
}

void FrmPrincipal::ShowError(const QString& text) {
  m_prompter.ShowMessage(kBoxTitle, ToStd(text), files::MessageIcon::Error);
}

void FrmPrincipal::SetProgressCaption(const std::string& text) {
  m_progress_caption->setText(ToQString(text));
  PlaceWaitPanel();
}

void FrmPrincipal::ShowWaitPanel(bool visible) {
  if (visible) {
    PlaceWaitPanel();
    m_wait_panel->show();
    m_wait_panel->raise();
  } else {
    m_wait_panel->hide();
  }
}

void FrmPrincipal::ShowProgressBar(bool visible) {
  m_progress_bar->setValue(0);
  m_progress_bar->setVisible(visible);
  PlaceWaitPanel();
}

void FrmPrincipal::PlaceWaitPanel() {
  if (m_wait_panel == nullptr) return;
  QWidget* host = m_wait_panel->parentWidget();
  const QSize size = m_wait_panel->sizeHint().expandedTo(QSize(340, 0));
  m_wait_panel->setGeometry((host->width() - size.width()) / 2,
                            (host->height() - size.height()) / 2, size.width(), size.height());
}

void FrmPrincipal::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  PlaceWaitPanel();
}

void FrmPrincipal::StartCaptionFlashing() { m_timer1->start(); }

void FrmPrincipal::StopCaptionFlashing() {
  m_timer1->stop();
  m_progress_caption->setStyleSheet(QString());
}

void FrmPrincipal::SetLocked(bool locked) {
  m_locked = locked;
  const bool enabled = !locked;
  for (QMenu* menu : {m_menu_archivo, m_menu_desarrollos, m_menu_utilidades, m_menu_ayuda})
    menu->menuAction()->setEnabled(enabled);
  // Menu shortcuts work even with the menu closed: switch the entries themselves too.
  for (QAction* action :
       {m_act_nueva, m_act_abrir, m_act_guardar, m_act_salir, m_act_calcular, m_act_analisis,
        m_act_garantias, m_act_escrutador, m_act_resumen, m_act_eliminadas, m_act_receptor,
        m_act_manual, m_act_web, m_act_precio, m_act_acerca})
    action->setEnabled(enabled);
  for (QWidget* widget : std::initializer_list<QWidget*>{
           m_img_calcular,    m_img_garantias,  m_img_escrutador, m_img_analisis,
           m_img_sellado,     m_img_espana,     m_img_inglaterra, m_img_ayuda,
           m_ini_combinacion, m_ini_numeros,    m_ini_estrellas,  m_all_numeros,
           m_all_estrellas,   m_azar,           m_azar_estrellas, m_cbo_numeros,
           m_cbo_estrellas,   m_ver_eliminadas, m_ver_resumen,    m_desactivar_filtros,
           m_options_panel,   m_counts_panel,   m_base_panel,     m_abrir_base,
           m_guardar_base,    m_fichero_base,   m_desde_fichero,  m_fichero_ascii,
           m_img_guardar_arn, m_lbl_guardar_arn})
    widget->setEnabled(enabled);
  for (ClickLabel* label : m_numbers) label->setEnabled(enabled);
  for (ClickLabel* label : m_stars) label->setEnabled(enabled);
  for (QToolButton* toggle : m_row_toggles) toggle->setEnabled(enabled);
  for (QToolButton* toggle : m_column_toggles) toggle->setEnabled(enabled);
  for (QCheckBox* check : m_chk_filtros) check->setEnabled(enabled);
  for (ClickLabel* label : m_lbl_filtros) label->setEnabled(enabled);
}

void FrmPrincipal::LockMainWindow() { SetLocked(true); }

void FrmPrincipal::UnlockMainWindow() {
  SetLocked(false);
  if (m_state.base_mode == BaseMode::FromFile) {
    for (ClickLabel* label : m_numbers) label->setEnabled(false);
    for (ClickLabel* label : m_stars) label->setEnabled(false);
    for (QToolButton* toggle : m_row_toggles) toggle->setEnabled(false);
    for (QToolButton* toggle : m_column_toggles) toggle->setEnabled(false);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_azar, m_azar_estrellas, m_cbo_numeros, m_cbo_estrellas})
      widget->setEnabled(false);
  }
}

void FrmPrincipal::FocusRequestedBets() {
  m_nu_apuestas->setFocus();
  m_nu_apuestas->selectAll();
}

void FrmPrincipal::Yield() {
  // Generation yields every 1,000 rows; the event loop is served at most every 30 ms.
  if (m_since_events.elapsed() < kEventIntervalMs) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  m_since_events.restart();
}

reduction::ReductionResult FrmPrincipal::ShowReductionWindow(
    const std::function<reduction::ReductionResult(reduction::ReductionView&)>& run) {
  FrmVentanaProceso window(m_state.ui_language, m_state.bet_price, this);
  connect(&window, &FrmVentanaProceso::reducedCountChanged, this, [this](int32_t count) {
    m_txt_reducidas->setText(FormatCount(count));
    m_txt_reducidas->setToolTip(FormatPrice(count * m_state.bet_price));
  });
  emit reductionWindowOpened(&window);
  return window.Run(run);
}

// ---------------------------------------------------------------------------------------------
// Other commands

bool FrmPrincipal::RequireBets() {
  if (m_state.counts.reduced_bets != 0) return true;
  m_prompter.ShowMessage(kBoxTitle, core::Message(2, m_state.ui_language),
                         files::MessageIcon::Error);
  return false;
}

void FrmPrincipal::ShowGuarantees() { RequireBets(); }

void FrmPrincipal::ShowAnalysis() { RequireBets(); }

// The checker also works without generated bets (it then checks a file), so it asks nothing.
void FrmPrincipal::ShowChecker() {}

void FrmPrincipal::ShowSealing() { RequireBets(); }

void FrmPrincipal::SetArnSaving(bool saving) {
  m_state.busy = saving;
  if (saving) {
    LockMainWindow();
    m_progress_caption->setText(
        Tr(m_state.ui_language, "Guardando por favor espere ...", "Saving please wait ..."));
    ShowProgressBar(true);
    ShowWaitPanel(true);
    QCoreApplication::processEvents();
  } else {
    ShowWaitPanel(false);
    ShowProgressBar(false);
    UnlockMainWindow();
  }
}

void FrmPrincipal::SaveArn() {
  files::ArnSaveView view;
  view.set_busy = [this](bool busy) { SetArnSaving(busy); };
  view.progress = [this](double fraction) {
    m_progress_bar->setValue(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100));
    Yield();
  };
  files::SaveArnFile(m_state, m_prompter, m_settings.arn_key_word, ToStd(m_fichero_base->text()),
                     view);
}

void FrmPrincipal::OpenBase() {
  if (!files::OpenBaseXml(m_state, m_base, m_prompter)) return;
  // The options of the file arrive as if the user had chosen them.
  ShowOptionsInControls();
  ShowState();
}

void FrmPrincipal::OpenBaseFile(const std::string& path) {
  if (!files::OpenBaseXmlFile(path, m_state, m_base, m_prompter)) return;
  ShowOptionsInControls();
  ShowState();
}

void FrmPrincipal::SaveBase() {
  if (files::SaveBaseXml(m_state, m_base, m_prompter)) ShowBaseFile();
}

void FrmPrincipal::ImportFromFile() {
  const core::UiLanguage language = m_state.ui_language;
  const std::optional<std::string> path = m_prompter.AskOpenFile(
      ToStd(Tr(language, "Abrir Fichero", "Open File")),
      {{ToStd(Tr(language, "Ficheros de Apuestas (*.TXT)", "Files (*.TXT)")), "*.TXT"},
       {ToStd(Tr(language, "Ficheros de Apuestas (*.ASC)", "Files (*.ASC)")), "*.ASC"},
       {ToStd(Tr(language, "Ficheros de Apuestas (*.ARN)", "Files (*.ARN)")), "*.ARN"},
       {ToStd(Tr(language, "Todos los archivos (*.*)", "All Files (*.*)")), "*.*"}});
  if (path) ImportBetsFile(*path);
}

void FrmPrincipal::ImportBetsFile(const std::string& path) {
  if (!SwitchBaseMode(BaseMode::FromFile)) return;
  m_base.imported_path = path;
  ShowBaseFile();
  files::ImportBaseWithArn(m_state, *this, path, m_settings.arn_key_word);
  // An import with more than two stars switches the stars to "Secuential".
  ShowOptionsInControls();
  ShowGrids();
  ShowCounts(m_state.counts);
}

void FrmPrincipal::OpenDesktopFile(const QString& path) {
  if (m_state.busy || m_locked) return;
  const std::string full_path = ToStd(QFileInfo(path).absoluteFilePath());
  switch (KindOfDesktopFile(path)) {
    case DesktopFileKind::BaseXml:
      OpenBaseFile(full_path);
      return;
    case DesktopFileKind::BetsFile:
      ImportBetsFile(full_path);
      return;
    case DesktopFileKind::Unknown:
      break;
  }
  m_prompter.ShowMessage(kBoxTitle, UnknownFileMessage(path, m_state.ui_language),
                         files::MessageIcon::Error);
}

void FrmPrincipal::dragEnterEvent(QDragEnterEvent* event) {
  if (!m_state.busy && !m_locked && !DroppedFile(event->mimeData()).isEmpty())
    event->acceptProposedAction();
}

void FrmPrincipal::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  // The flows may ask questions: they run once the drop itself has finished.
  QTimer::singleShot(0, this, [this, path] { OpenDesktopFile(path); });
}

void FrmPrincipal::ShowSummaryReport() { files::WriteSummaryReport(m_state, m_base, m_prompter); }

void FrmPrincipal::ShowEliminatedReport() { files::WriteEliminatedReport(m_state, m_prompter); }

void FrmPrincipal::OpenHelp() {
  const std::string path = FindHelpDocument();
  if (path.empty() || !m_prompter.OpenWithDesktop(path)) {
    m_prompter.ShowMessage(kBoxTitle, core::Message(40, m_state.ui_language),
                           files::MessageIcon::Error);
  }
}

void FrmPrincipal::OpenMakerWeb() { m_prompter.OpenWithDesktop(kMakerWebAddress); }

void FrmPrincipal::ShowAbout() {
  FrmAcercaDe about(m_prompter, m_state.ui_language, this);
  about.exec();
}

void FrmPrincipal::ShowAuthor() {
  FrmAutor author(this);
  author.exec();
}

void FrmPrincipal::ChangeBetPrice() {
  FrmCambiarPrecioApuesta dialog(m_state.ui_language, m_state.bet_price, this);
  dialog.exec();
  m_state.bet_price = dialog.Price();
  // Only the cost tool tips change; the counts stay as they are.
  ShowCounts(m_state.counts);
  SaveSettingsNow();
}

void FrmPrincipal::ChangeReceptorCode() {
  FrmCodigoReceptor dialog(m_prompter, m_state.ui_language, ToQString(m_state.receptor_code), this);
  if (dialog.exec() != QDialog::Accepted) return;
  m_state.receptor_code = ToStd(dialog.Code());
  SaveSettingsNow();
}

void FrmPrincipal::SetUiLanguage(core::UiLanguage language) {
  m_state.ui_language = language;
  Retranslate(language);
  RetranslateOpenWindows(this, language);
  SaveSettingsNow();
}

void FrmPrincipal::LoadSettingsAtStart() { m_settings = files::LoadSettings(m_state); }

// Failures are silent: the settings stay in memory for this run.
void FrmPrincipal::SaveSettingsNow() { files::SaveSettings(m_state, m_settings); }

void FrmPrincipal::LeaveProgram() {
  if (m_state.busy) return;
  if (!files::ConfirmLeave(m_state, m_prompter)) return;
  m_leaving = true;
  close();
  m_leaving = false;
}

void FrmPrincipal::closeEvent(QCloseEvent* event) {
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
  m_state.imported_base.Free();
  m_state.reduced_system.Free();
  SaveWindowPlace(*this);
  event->accept();
}

bool FrmPrincipal::eventFilter(QObject* watched, QEvent* event) {
  // Right button with Alt on the numbers' "Azar" opens the credits.
  if (watched == m_azar && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton && (mouse->modifiers() & Qt::AltModifier)) {
      ShowAuthor();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Texts

void FrmPrincipal::Retranslate(core::UiLanguage language) { RecaptionMainWindow(language); }

void FrmPrincipal::RecaptionMainWindow(core::UiLanguage language) {
  if (language != core::kSpanish && language != core::kEnglish) return;
  UseQtTranslations(language);
  const auto t = [language](const char* spanish, const char* english) {
    return Tr(language, spanish, english);
  };
  m_menu_archivo->setTitle(t("&Archivo", "&File"));
  m_act_nueva->setText(t("Nueva Base en XML", "New XML File"));
  m_act_abrir->setText(t("Abrir Base en XML", "Open XML File"));
  m_act_guardar->setText(t("Guardar Base en XML", "Save XML File"));
  m_act_salir->setText(t("Salir", "Exit"));
  m_menu_desarrollos->setTitle(t("&Desarrollos", "&Developments"));
  m_act_calcular->setText(t("Calcular Combinación", "Generate Combination"));
  m_act_analisis->setText(t("Análisis", "Analysis"));
  m_act_garantias->setText(t("Garantías y Premios", "Guarantees and Percentages"));
  m_menu_utilidades->setTitle(t("&Utilidades", "&Tools"));
  m_act_escrutador->setText(t("Escrutador", "Checker"));
  m_act_resumen->setText(t("Ver Resumen de Filtros", "View Summary of Numbers, Stars and Filters"));
  m_act_eliminadas->setText(
      t("Ver Informe de Apuestas Eliminadas", "View Summary Eliminated Tickets"));
  m_act_receptor->setText(t("Código de Receptor ...", "Receptor Code ..."));
  m_menu_ayuda->setTitle(t("A&yuda", "&Help"));
  m_act_manual->setText(t("Manual", "Help file"));
  m_act_web->setText(QStringLiteral("Web: ") + QString::fromLatin1(kMakerWebAddress));
  m_act_precio->setText(t("Cambiar Precio de la Apuesta", "Change Ticket Prize"));
  m_act_acerca->setText(t("Acerca de ...", "About ..."));

  m_tit_numeros->setText(t("Números", "Numbers"));
  m_tit_estrellas->setText(t("Estrellas", "Stars"));
  m_tit_filtros->setText(t("Filtros", "Filters"));
  m_tit_opciones->setText(t("Opciones de reducción", "Options of Coverage"));
  m_tit_desde_cero->setText(t("Desde cero ...", "From zero ....."));
  m_tit_desde_fichero->setText(t("Desde fichero", "From file ......."));
  m_tit_fichero->setText(t("Fichero :", "File :"));
  m_tit_metodo->setText(t("Método :", "Mode :"));
  m_tit_tipo->setText(t("Tipo :", "Type :"));
  m_tit_estrellas_reduccion->setText(t("Estrellas :", "Stars :"));
  m_tit_napuestas->setText(t("NºApues.", "Tickets ..."));
  m_tit_exactas->setText(t("Generar Nº Apuestas Exactas", "Generate accurate tickets"));
  m_chk_exactas->setToolTip(
      t("Genera número exacto de apuestas al reducir", "Generate accurate tickets"));
  m_tit_ciclos->setText(t("Ciclos", "Cycles"));
  m_chk_ciclos->setToolTip(t("Activa y desactiva los ciclos en la reducción", "Cycles on/off"));
  m_tit_aleatorio->setText(t("Aleatorio", "Random"));
  m_chk_aleatorio->setToolTip(t("Activa y desactiva el modo Aleatorio", "Random on/off"));
  m_tit_iniciales->setText(t("Apu. Iniciales :", "Tickets .......:"));
  m_tit_condicionadas->setText(t("Apu.condicionadas :", "Filtered tickets .......:"));
  m_tit_reducidas->setText(t("Apu. reducidas :", "Covered tickets ...:"));
  m_lbl_calcular->setText(t("    Calcular", "    Generate"));
  m_lbl_calcular->setToolTip(t("Calcular", "Generate Combination"));
  m_ico_calcular->setToolTip(m_lbl_calcular->toolTip());
  m_lbl_guardar_arn->setText(t("    Guardar", "    Save"));
  m_lbl_guardar_arn->setToolTip(t("Guardar en formato ARN", "Save in format ARN"));
  m_progress_caption->setText(t("Guardando por favor espere ...", "Saving please wait ..."));
  for (QLabel* label : m_lbl_eliminadas)
    label->setToolTip(t("Número de apuestas eliminadas por el filtro", "Filter tickets"));

  m_ini_combinacion->setToolTip(t("Inicializa toda la combinación (filtros, números y estrellas)",
                                  "Ini all (filters, numbers and stars)"));
  m_ini_numeros->setToolTip(t("Inicializa todos los números", "Ini all numbers"));
  m_ini_estrellas->setToolTip(t("Inicializa todas las estrellas", "Ini all stars"));
  m_all_numeros->setToolTip(t("Selecciona todos los números", "Select all numbers"));
  m_all_estrellas->setToolTip(t("Selecciona todas las estrellas", "Select all stars"));
  for (QToolButton* toggle : m_column_toggles)
    toggle->setToolTip(t("Marca/Desmarca esta columna", "Unmark/Mark this column"));
  for (QToolButton* toggle : m_row_toggles)
    toggle->setToolTip(t("Marca/Desmarca esta fila", "Unmark/Mark this row"));
  m_ver_resumen->setToolTip(
      t("Muestra en el Bloc de Notas un resumen de la combinación BASE y sus filtros activos",
        "View summary of numbers, stars and filters on notepad"));
  m_ver_eliminadas->setToolTip(t("Ver informe de apuestas eliminadas en el Bloc de Notas",
                                 "View summary of eliminated tickets on notepad"));
  m_desactivar_filtros->setToolTip(
      t("Desactiva todos los filtros sin borrarlos", "Off all filters"));
  m_desde_fichero->setToolTip(t("Abrir una combinación en ASCII", "Open ASCII file"));
  m_abrir_base->setToolTip(t("Abrir una BASE y filtros en XML", "Open XML file and filters"));
  m_guardar_base->setToolTip(t("Guardar una BASE y filtros en XML", "Save XML file and filters"));
  m_azar->setText(t("Azar", "Rand"));
  m_azar_estrellas->setText(t("Azar", "Rand"));
  m_azar->setToolTip(t("Genera X números al azar", "Generate X random numbers"));
  m_azar_estrellas->setToolTip(t("Genera X estrellas al azar", "Generate X random stars"));
  m_cmd_porcentaje->setToolTip(t("Inicializa a 100 el %", "Ini to 100"));
  m_opt_tipo[0]->setAccessibleName(m_tit_napuestas->text());
  m_opt_base[0]->setAccessibleName(m_tit_desde_cero->text());
  m_opt_base[1]->setAccessibleName(m_tit_desde_fichero->text());

  const auto toolbar = [](QToolButton* button, const QString& text) {
    button->setToolTip(text);
    button->setText(text);
  };
  toolbar(m_img_calcular, t("Calcular", "Generate"));
  toolbar(m_img_garantias, t("Garantías", "Guarantees"));
  toolbar(m_img_escrutador, t("Escrutador", "Checker"));
  toolbar(m_img_analisis, t("Análisis", "Analysis"));
  toolbar(m_img_sellado, t("Sellar", "Validate"));
  toolbar(m_img_ayuda, t("Ayuda", "Help"));
  m_img_guardar_arn->setText(QStringLiteral("ARN"));
  m_img_guardar_arn->setToolTip(QStringLiteral("Guardar en formato .ARN"));
  m_ico_guardar_arn->setToolTip(QStringLiteral("Guardar en formato ARN"));
  m_img_espana->setToolTip(QString::fromUtf8("Español"));
  m_img_inglaterra->setToolTip(QStringLiteral("English"));
  m_img_espana->setAccessibleName(m_img_espana->toolTip());
  m_img_inglaterra->setAccessibleName(m_img_inglaterra->toolTip());

  for (int i = 0; i < 12; ++i)
    m_lbl_filtros[static_cast<size_t>(i)]->setText(
        QString::fromUtf8(filters::FilterName(i + 1, language)));
  for (int i = 0; i < 12; ++i)
    m_chk_filtros[static_cast<size_t>(i)]->setAccessibleName(
        m_lbl_filtros[static_cast<size_t>(i)]->text().replace(QStringLiteral("&&"),
                                                              QStringLiteral("&")));

  // The counts stay; only the caption and the star products follow the new language.
  const int numbers = workflow::SelectedNumberCount(m_state);
  const int stars = workflow::SelectedStarCount(m_state);
  m_state.counts.combination_caption =
      std::to_string(numbers) + core::Tr(language, " Números y ", " Numbers and ") +
      std::to_string(stars) + core::Tr(language, " Estrellas", " Stars");
  // An imported base keeps its own count while it has at least two stars.
  if (stars < 2) {
    m_state.counts.initial_bets = 0;
  } else if (m_state.base_mode == BaseMode::FromZero) {
    m_state.counts.initial_bets = static_cast<int32_t>(core::BinomialCount(numbers, 5));
  }
  workflow::RefreshTotals(m_state);
  ShowCounts(m_state.counts);
}

}  // namespace kombira::ui
