#include "ui/analysis/guarantees_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <thread>

#include "analysis/guarantee_texts.h"
#include "core/message_catalog.h"
#include "files/reports.h"
#include "platform/display_locale.h"
#include "platform/program_paths.h"
#include "ui/analysis/analysis_charts.h"
#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"
#include "ui/common/window_progress.h"

namespace kombira::ui {

namespace {

using analysis::GuaranteeMode;

constexpr CaptionRow kCaptions[] = {
    {"frmGarantiasTOTAL", "Cálculo de Garantías y de Porcentajes sólo sobre Números",
     "Calculation of Guarantees and Percentages only Numbers", CaptionKind::Title},
    {"cmdVolver", "&Volver", "&Back", CaptionKind::Text},
    {"cmdCalcularGarantias", "&Calcular", "&Calculate", CaptionKind::Text},
    {"cmdStop", "Detener el proceso", "Stop", CaptionKind::ToolTip},
    {"lblApuestas", "Apuestas", "Tickets", CaptionKind::Text},
    {"lblPorcentajes", "Porcentajes", "Percentages", CaptionKind::Text},
    {"txtResumen", "Información para copiar y pegar en otro lugar", "Copy/paste this information",
     CaptionKind::ToolTip},
    {"lblDe", "    de 5          de 4           de 3          de 2          de 1          de 0",
     "    of 5           of 4            of 3           of 2           of 1           of 0",
     CaptionKind::Text},
    {"cmdVerInformeTabulado", "Ver informe de garantías en el Bloc de Notas",
     "View summary of guarantees on notepad", CaptionKind::ToolTip},
    {"lblVentanaGarantias", "Calculando garantías y porcentajes ...",
     "Generating guarantees and percentages ...", CaptionKind::Text},
    {"cmdGuardarGrafico", "Guardar el gráfico como imagen PNG", "Save the chart as a PNG picture",
     CaptionKind::ToolTip},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, [](platform::Prompter& prompter) {
  static const workflow::WorkingState state;
  return std::make_unique<GuaranteesWindow>(prompter, state);
});

// How often the progress bar follows the measurement.
constexpr int kProgressIntervalMs = 20;

// The names of the table's controls: row j (best hit) is numbered j + 1, except that row 0's
// count and percentage are numbered 0; a cell takes hit level h + 1.
QString RowName(const char* prefix, int row) {
  return QString::fromLatin1(prefix) + QString::number(row == 0 ? 0 : row + 1);
}
QString CellName(int row, int hit_level) {
  return QStringLiteral("lblde%1_%2").arg(row + 1).arg(hit_level + 1);
}

constexpr int kFirstCellColumn = 2;
int CellColumn(int hit_level) { return kFirstCellColumn + (5 - hit_level); }
int GridRow(int row) { return 1 + (5 - row); }

// The "de 5 ... de 0" heading: its text is the one spaced line of the captions; each of its
// words is drawn centred over its column of the table, whatever the font.
class ColumnHeading : public QLabel {
 public:
  ColumnHeading(QWidget* parent, QGridLayout* grid) : QLabel(parent), m_grid(grid) {
    setObjectName(QStringLiteral("lblDe"));
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    static const QRegularExpression kGap(QStringLiteral("\\s{2,}"));
    const QStringList words = text().trimmed().split(kGap);
    if (words.size() != 6) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < 6; ++i) {
      const QRect cell = m_grid->cellRect(0, kFirstCellColumn + i);
      const QRect local(cell.left() - x(), 0, cell.width(), height());
      painter.drawText(local, Qt::AlignCenter, words[i]);
    }
  }

 private:
  QGridLayout* m_grid;
};

QLabel* MakeTableLabel(QWidget* parent, const QString& name, const char* role) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setProperty("role", role);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

GuaranteesWindow::GuaranteesWindow(platform::Prompter& prompter,
                                   const workflow::WorkingState& state, QWidget* parent)
    : KombiraDialog(parent, ClosePolicy::ButtonOrEscape, state.ui_language),
      m_prompter(prompter),
      m_state(state) {
  setObjectName(QStringLiteral("frmGarantiasTOTAL"));
  setStyleSheet(QStringLiteral(
      "#frmGarantiasTOTAL { background: #f8f9fb; }"
      "QLabel[role=\"title\"] { color: #00008b; }"
      "QLabel[role=\"title\"][chosen=\"true\"] { color: #0000ff; font-weight: bold; }"
      "#lblTituloApuestas { color: #0b2e6b; font-weight: bold; }"
      "QLabel[role=\"count\"], QLabel[role=\"percentage\"], QLabel[role=\"cell\"] {"
      " background: white; border: 1px solid #c8d0dc; padding: 2px 6px; }"
      "QLabel[role=\"count\"] { qproperty-alignment: 'AlignRight|AlignVCenter'; }"
      "QLabel[role=\"percentage\"] { color: #0000c0; font-weight: bold; }"
      "#picVentanaGarantias { background: white; border: 2px solid #1e5aa8;"
      " border-radius: 8px; }"
      "#lblVentanaGarantias { font-weight: bold; }"));

  m_current_bets = MakeLabel(this, "lblTituloApuestas");

  // The three systems, with the level list beside the total one.
  m_modes = new QButtonGroup(this);
  auto* modes = new QGridLayout;
  for (int i = 0; i < 3; ++i) {
    m_options[i] = new QRadioButton(this);
    m_options[i]->setObjectName(Indexed("optTipoGarantias", i));
    m_modes->addButton(m_options[i], i);
    m_titles[i] = MakeBuddyLabel(this, qPrintable(Indexed("lbltitulo", i)), m_options[i]);
    m_titles[i]->setProperty("role", "title");
    modes->addWidget(m_options[i], i, 0);
    modes->addWidget(m_titles[i], i, 1);
  }
  m_level = new QComboBox(this);
  m_level->setObjectName(QStringLiteral("cboTipoGarantias"));
  modes->addWidget(m_level, 0, 2);
  modes->setColumnStretch(1, 1);
  m_options[0]->setChecked(true);

  // The table: one row per best hit, 5 at the top.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  BuildTable(grid);

  m_chart =
      new SavableChartView(prompter, "grfGarantias", QStringLiteral("KOMBIRA_GARANTIAS.png"), this);
  m_chart->setMinimumSize(330, 240);
  auto* table_row = new QHBoxLayout;
  table_row->addLayout(grid);
  table_row->addWidget(m_chart, 1);

  m_summary = new QPlainTextEdit(this);
  m_summary->setObjectName(QStringLiteral("txtResumen"));
  m_summary->setReadOnly(true);
  m_summary->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_summary->setFixedHeight(m_summary->fontMetrics().lineSpacing() * 6 + 14);

  // Shown while measuring; it keeps its place when hidden so the window does not jump.
  m_progress_panel = new QFrame(this);
  m_progress_panel->setObjectName(QStringLiteral("picVentanaGarantias"));
  m_progress_title = MakeLabel(m_progress_panel, "lblVentanaGarantias");
  m_progress = new QProgressBar(m_progress_panel);
  m_progress->setObjectName(QStringLiteral("prgGarantias"));
  auto* progress_layout = new QHBoxLayout(m_progress_panel);
  progress_layout->addWidget(m_progress_title);
  progress_layout->addWidget(m_progress, 1);
  QSizePolicy keep = m_progress_panel->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  m_progress_panel->setSizePolicy(keep);
  m_progress_panel->hide();

  m_calculate = new QPushButton(this);
  m_calculate->setObjectName(QStringLiteral("cmdCalcularGarantias"));
  m_calculate->setDefault(true);
  m_stop_button = MakeImageButton(this, "cmdStop", "stop", 28);
  m_report_button = MakeImageButton(this, "cmdVerInformeTabulado", "resumen", 28);
  m_save_chart = MakeImageButton(this, "cmdGuardarGrafico", "guardar", 28);
  m_back = new QPushButton(this);
  m_back->setObjectName(QStringLiteral("cmdVolver"));
  for (QPushButton* button : {m_calculate, m_back}) button->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_calculate);
  buttons->addWidget(m_stop_button);
  buttons->addWidget(m_report_button);
  buttons->addWidget(m_save_chart);
  buttons->addStretch(1);
  buttons->addWidget(m_back);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_current_bets);
  layout->addLayout(modes);
  layout->addSpacing(6);
  layout->addLayout(table_row, 1);
  layout->addWidget(m_summary);
  layout->addWidget(m_progress_panel);
  layout->addLayout(buttons);

  connect(m_modes, &QButtonGroup::idClicked, this, [this](int) { ModeChosen(); });
  connect(m_level, &QComboBox::currentIndexChanged, this, &GuaranteesWindow::LevelChosen);
  connect(m_calculate, &QPushButton::clicked, this, &GuaranteesWindow::Calculate);
  connect(m_stop_button, &QToolButton::clicked, this, &GuaranteesWindow::RequestStop);
  connect(m_report_button, &QToolButton::clicked, this, &GuaranteesWindow::ShowReport);
  connect(m_save_chart, &QToolButton::clicked, m_chart, &SavableChartView::SaveAsPng);
  connect(m_back, &QPushButton::clicked, this, &GuaranteesWindow::Back);

  Retranslate(Language());
  m_populating = true;
  m_level->setCurrentIndex(5);
  m_populating = false;
  ModeChosen();
}

void GuaranteesWindow::BuildTable(QGridLayout* grid) {
  grid->addWidget(MakeTableLabel(this, QStringLiteral("lblApuestas"), "heading"), 0, 0);
  grid->addWidget(MakeTableLabel(this, QStringLiteral("lblPorcentajes"), "heading"), 0, 1);
  grid->addWidget(new ColumnHeading(this, grid), 0, kFirstCellColumn, 1, 6);
  const int cell_width = fontMetrics().horizontalAdvance(QStringLiteral("0000-0000")) + 14;
  for (int h = 0; h <= 5; ++h) grid->setColumnMinimumWidth(CellColumn(h), cell_width);
  grid->setColumnMinimumWidth(
      1, fontMetrics().horizontalAdvance(QStringLiteral("000,000% 5 si 5")) + 24);
  for (int row = 5; row >= 0; --row) {
    const auto j = static_cast<size_t>(row);
    m_counts[j] = MakeTableLabel(this, RowName("lblApu", row), "count");
    m_percentages[j] = MakeTableLabel(this, RowName("lblPor", row), "percentage");
    grid->addWidget(m_counts[j], GridRow(row), 0);
    grid->addWidget(m_percentages[j], GridRow(row), 1);
    for (int h = row; h >= 0; --h) {
      m_cells[j][static_cast<size_t>(h)] = MakeTableLabel(this, CellName(row, h), "cell");
      grid->addWidget(m_cells[j][static_cast<size_t>(h)], GridRow(row), CellColumn(h));
    }
  }
  grid->setRowStretch(GridRow(0) + 1, 1);
}

CaptionTable GuaranteesWindow::Captions() const { return kCaptions; }

void GuaranteesWindow::RetranslateComputed(core::UiLanguage language) {
  m_chart->SetLanguage(language);
  const auto format = platform::LocaleNumberFormat(platform::DisplayLocale(language));
  m_current_bets->setText(
      ToQString(analysis::CurrentBetsText(m_state.counts.total_reduced, language, format)));

  const bool populating = m_populating;
  m_populating = true;
  for (int i = 0; i <= 5; ++i) {
    const QString item = ToQString(analysis::GuaranteeLevelItem(i, language));
    if (m_level->count() <= i) {
      m_level->addItem(item);
    } else {
      m_level->setItemText(i, item);
    }
  }
  m_populating = populating;
  ShowTitles();

  if (m_table) {
    ShowTable(*m_table);
  } else {
    ShowGuaranteeChart(*m_chart, nullptr, m_level->currentIndex(), language);
  }
}

GuaranteeMode GuaranteesWindow::Mode() const {
  switch (m_modes->checkedId()) {
    case 1:
      return GuaranteeMode::Imported;
    case 2:
      return GuaranteeMode::Filtered;
    default:
      return GuaranteeMode::Total;
  }
}

void GuaranteesWindow::SetMode(GuaranteeMode mode) {
  QRadioButton* option = m_options[static_cast<size_t>(mode)];
  if (!option->isEnabled()) return;
  option->setChecked(true);
  ModeChosen();
}

void GuaranteesWindow::ShowTitles() {
  const auto titles = analysis::GuaranteeTitles(
      m_state, Language(), platform::LocaleNumberFormat(platform::DisplayLocale(Language())));
  const bool imported = m_state.base_mode == workflow::BaseMode::FromFile;
  m_options[1]->setEnabled(imported && !m_running);
  m_titles[1]->setEnabled(imported);
  for (size_t i = 0; i < 3; ++i) {
    m_titles[i]->setText(ToQString(titles[i]));
    SetStyleProperty(m_titles[i], "chosen", m_options[i]->isChecked());
  }
}

void GuaranteesWindow::ModeChosen() {
  const bool total = Mode() == GuaranteeMode::Total;
  m_level->setVisible(total);
  if (!total) {
    m_populating = true;
    m_level->setCurrentIndex(5);
    m_populating = false;
  }
  ShowRowsOfLevel(m_level->currentIndex());
  ShowTitles();
  ClearResults();
}

void GuaranteesWindow::LevelChosen(int index) {
  ShowRowsOfLevel(index);
  if (!m_populating) Calculate();
}

void GuaranteesWindow::ShowRowsOfLevel(int level) {
  const int top = level == analysis::kAllLevels ? 5 : level;
  for (int row = 0; row <= 5; ++row) {
    const auto j = static_cast<size_t>(row);
    const bool visible = row <= top;
    m_counts[j]->setVisible(visible);
    m_percentages[j]->setVisible(visible);
    for (int h = 0; h <= row; ++h) m_cells[j][static_cast<size_t>(h)]->setVisible(visible);
  }
  if (!m_table) ShowGuaranteeChart(*m_chart, nullptr, top, Language());
}

void GuaranteesWindow::ClearResults() {
  m_table.reset();
  for (int row = 0; row <= 5; ++row) {
    const auto j = static_cast<size_t>(row);
    m_counts[j]->clear();
    m_percentages[j]->clear();
    for (int h = 0; h <= row; ++h) {
      m_cells[j][static_cast<size_t>(h)]->clear();
      m_cells[j][static_cast<size_t>(h)]->setToolTip(QString());
    }
  }
  m_summary->clear();
  const int level = m_level->currentIndex();
  ShowGuaranteeChart(*m_chart, nullptr, level == analysis::kAllLevels ? 5 : level, Language());
}

void GuaranteesWindow::ShowTable(const analysis::GuaranteeTable& table) {
  // A measurement ended by the stop button fills nothing.
  if (!table.completed) return;
  m_table = table;
  const auto format = platform::LocaleNumberFormat(platform::DisplayLocale(Language()));
  for (int row = 0; row <= 5; ++row) {
    const auto j = static_cast<size_t>(row);
    m_counts[j]->setText(ToQString(analysis::CaseCountText(table, row)));
    m_percentages[j]->setText(ToQString(analysis::PercentageText(table, row, Language(), format)));
    for (int h = 0; h <= row; ++h) {
      const QString cell = ToQString(analysis::CellText(table, row, h));
      m_cells[j][static_cast<size_t>(h)]->setText(cell);
      m_cells[j][static_cast<size_t>(h)]->setToolTip(cell);
    }
  }
  m_summary->setPlainText(
      ToQString(analysis::GuaranteeSummary(table, Language(), format)).remove(QLatin1Char('\r')));
  ShowGuaranteeChart(*m_chart, &table, table.level, Language());
}

void GuaranteesWindow::SetRunning(bool running) {
  m_running = running;
  m_progress->setValue(0);
  m_progress_panel->setVisible(running);
  for (QWidget* control : std::initializer_list<QWidget*>{
           m_summary, m_calculate, m_back, m_level, m_report_button, m_save_chart, m_options[0],
           m_options[2], m_titles[0], m_titles[2]}) {
    control->setEnabled(!running);
  }
  ShowTitles();
  if (running) WindowProgress::KeepAlive();
}

std::optional<analysis::GuaranteeTable> GuaranteesWindow::Measure(GuaranteeMode mode, int level) {
  // The measurement runs on a worker thread while this thread serves the event loop, so the
  // window repaints, the progress bar moves and the stop button answers in every phase of the
  // work (also while the cases are generated, where the measurement has no check point). The
  // worker only reads the current bets, which nothing changes while the window is busy.
  // What the worker reports; the timer below reads it on this thread.
  class MeasureProgress : public core::Progress {
   public:
    explicit MeasureProgress(const std::atomic_bool& stop) : m_stop(stop) {}
    void SetStep(int64_t cases_done, int64_t cases) override {
      total.store(static_cast<int32_t>(cases));
      done.store(static_cast<int32_t>(cases_done));
    }
    bool StopRequested() override { return m_stop.load(); }

    std::atomic<int32_t> done{0};
    std::atomic<int32_t> total{0};

   private:
    const std::atomic_bool& m_stop;
  } progress(m_stop);
  std::atomic<int32_t>& done = progress.done;
  std::atomic<int32_t>& total = progress.total;

  analysis::GuaranteeRun run;
  QEventLoop loop;
  auto show_progress = [&] {
    m_progress->setMaximum(std::max(total.load(), 1));
    m_progress->setValue(done.load());
  };
  QTimer poll;
  connect(&poll, &QTimer::timeout, this, show_progress);
  poll.start(kProgressIntervalMs);
  std::thread worker([&] {
    run = analysis::RunGuarantees(m_state, mode, level, progress);
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  poll.stop();
  show_progress();

  if (!run.Ok()) {
    m_prompter.ShowMessage(kBoxTitle, run.error, platform::MessageIcon::Error);
    return std::nullopt;
  }
  return run.Shown();
}

void GuaranteesWindow::Calculate() {
  if (m_running) return;
  const GuaranteeMode mode = Mode();
  const int level = mode == GuaranteeMode::Total ? m_level->currentIndex() : 5;
  m_stop = false;
  SetRunning(true);
  if (level == analysis::kAllLevels) {
    // Each level in turn, with its rows on screen, and its report written; the stop flag stays
    // set, so after a stop the remaining levels end at their first check point.
    m_populating = true;
    for (int k = 1; k <= 5; ++k) {
      m_level->setCurrentIndex(k);
      ClearResults();
      const auto table = Measure(mode, k);
      if (!table) break;
      ShowTable(*table);
      if (!WriteReport(*table, nullptr)) {
        ShowFileError();
        break;
      }
    }
    m_level->setCurrentIndex(analysis::kAllLevels);
    m_populating = false;
  } else {
    ClearResults();
    if (const auto table = Measure(mode, level)) ShowTable(*table);
  }
  SetRunning(false);
}

void GuaranteesWindow::RequestStop() {
  m_stop = true;
  if (m_summary->toPlainText().isEmpty()) {
    m_prompter.ShowMessage(kBoxTitle, analysis::GuaranteeStoppedText(Language()),
                           platform::MessageIcon::Information);
  }
}

bool GuaranteesWindow::WriteReport(const analysis::GuaranteeTable& table, std::string* path) {
  const auto format = platform::LocaleNumberFormat(platform::DisplayLocale(Language()));
  const files::FileResult written =
      files::WriteReportFile(analysis::GuaranteeReportFileName(table),
                             analysis::GuaranteeReport(table, Language(), format), Language());
  if (written.ok && path != nullptr) *path = written.path;
  return written.ok;
}

void GuaranteesWindow::ShowFileError() {
  m_prompter.ShowMessage(kBoxTitle, core::Message(core::MessageId::kTextEditorFailed, Language()),
                         platform::MessageIcon::Error);
}

void GuaranteesWindow::ShowReport() {
  if (m_counts[5]->text().isEmpty() || !m_table) {
    m_prompter.ShowMessage(kBoxTitle,
                           core::Message(core::MessageId::kGuaranteesNotCalculated, Language()),
                           platform::MessageIcon::Error);
    return;
  }
  std::string path;
  if (!WriteReport(*m_table, &path)) {
    ShowFileError();
    return;
  }
  std::vector<std::string> paths;
  if (Mode() == GuaranteeMode::Total && m_level->currentIndex() == analysis::kAllLevels) {
    // The reports of every level, written by the calculation, best level first.
    for (int k = 5; k >= 1; --k) {
      analysis::GuaranteeTable level;
      level.level = k;
      paths.push_back(platform::ProgramFile(analysis::GuaranteeReportFileName(level)));
    }
  } else {
    paths.push_back(path);
  }
  for (const std::string& file : paths) {
    if (!m_prompter.OpenInTextEditor(file)) {
      m_prompter.ShowMessage(kBoxTitle, files::ReportSavedWithoutEditorMessage(file, Language()),
                             platform::MessageIcon::Warning);
      return;
    }
  }
}

void GuaranteesWindow::Back() { CloseThroughButton(); }

void ShowGuaranteesWindow(platform::Prompter& prompter, const workflow::WorkingState& state,
                          QWidget* parent) {
  GuaranteesWindow window(prompter, state, parent);
  window.exec();
}

}  // namespace kombira::ui
