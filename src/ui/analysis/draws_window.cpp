#include "ui/analysis/draws_window.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "core/message_catalog.h"
#include "files/draw_files.h"
#include "platform/display_locale.h"
#include "ui/analysis/analysis_charts.h"
#include "ui/analysis/draw_patterns_page.h"
#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"
#include "workflow/bets_file.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"frmSorteos", "SORTEOS", "DRAWS", CaptionKind::Title},
    {"tabSorteos", "Sorteos, estadísticas y prueba en el pasado", "Draws, statistics and back-test",
     CaptionKind::AccessibleName},
    {"grdSorteos", "Sorteos guardados", "Draws held", CaptionKind::AccessibleName},
    {"cmdVolver", "&Volver", "&Back", CaptionKind::Text},
    {"cmdImportar", "&Importar...", "&Import...", CaptionKind::Text},
    {"cmdImportar", "Importa uno o varios ficheros de resultados (CSV)",
     "Import one or more results files (CSV)", CaptionKind::ToolTip},
    {"lblAviso",
     "Los sorteos pasados no dicen nada de los futuros: cada sorteo es independiente y todas las "
     "combinaciones tienen siempre la misma probabilidad. Estas cifras solo describen el pasado.",
     "Past draws say nothing about future ones: every draw is independent and every combination "
     "always has the same chance. These figures only describe the past.",
     CaptionKind::Text},
    {"lblUltimosSorteos", "Últimos sorteos:", "Last draws:", CaptionKind::Text},
    {"lblMarcados",
     "Marcar los más y menos frecuentes:", "Mark the most and least frequent:", CaptionKind::Text},
    {"lblPatrones",
     "Sobre los sorteos elegidos en Estadísticas. Hueco: sorteos seguidos en que un número o una "
     "estrella no salió; el medio cuenta los huecos entre dos de sus sorteos, el más largo también "
     "el que lleva desde el último.",
     "Over the draws chosen in Statistics. Gap: draws in a row without a number or star; the "
     "average counts the gaps between two of its draws, the longest also the one since its last.",
     CaptionKind::Text},
    {"lblApuestasPrueba", "Apuestas:", "Bets:", CaptionKind::Text},
    {"lblUltimosPrueba", "Últimos sorteos:", "Last draws:", CaptionKind::Text},
    {"cmdProbar", "&Probar", "&Test", CaptionKind::Text},
    {"cmdProbar", "Juega las apuestas en cada sorteo pasado", "Play the bets in every past draw",
     CaptionKind::ToolTip},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, [](platform::Prompter& prompter) -> std::unique_ptr<QWidget> {
  static const workflow::WorkingState state;
  return std::make_unique<DrawsWindow>(prompter, state);
});

QString TwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

core::NumberFormat FormatOf(core::UiLanguage language) {
  return platform::LocaleNumberFormat(platform::DisplayLocale(language));
}

QSpinBox* MakeLastSpin(QWidget* parent, const char* name) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(0, 99999);
  spin->setAccelerated(true);
  return spin;
}

}  // namespace

// The draws, newest first, as a table that asks for the rows it shows: thousands of draws cost
// nothing until they are scrolled to.
class DrawsTableModel : public QAbstractTableModel {
 public:
  explicit DrawsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

  void SetDraws(const analysis::DrawHistory* history, core::UiLanguage language) {
    beginResetModel();
    m_history = history;
    m_language = language;
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() || m_history == nullptr ? 0 : static_cast<int>(m_history->draws.size());
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 9; }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || m_history == nullptr) return {};
    const auto& draws = m_history->draws;
    const analysis::PastDraw& past = draws[draws.size() - 1 - static_cast<size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
      return QVariant::fromValue(column == 0   ? Qt::AlignLeft | Qt::AlignVCenter
                                 : column == 8 ? Qt::AlignRight | Qt::AlignVCenter
                                               : Qt::AlignCenter);
    }
    if (role != Qt::DisplayRole) return {};
    if (column == 0) return ToQString(analysis::IsoDate(past.date));
    if (column <= 7) return TwoDigits(past.draw[static_cast<size_t>(column - 1)]);
    return past.has_prizes
               ? ToQString(analysis::EuroText(past.prize_cents[0], FormatOf(m_language)))
               : QStringLiteral("-");
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == 0) return Tr(m_language, "Fecha", "Date");
    if (section <= 5) return Tr(m_language, "N%1", "N%1").arg(section);
    if (section <= 7) return Tr(m_language, "E%1", "S%1").arg(section - 5);
    return Tr(m_language, "Premio 5 + 2", "5 + 2 prize");
  }

 private:
  const analysis::DrawHistory* m_history = nullptr;
  core::UiLanguage m_language = core::kSpanish;
};

DrawsWindow::DrawsWindow(platform::Prompter& prompter, const workflow::WorkingState& state,
                         QWidget* parent)
    : KombiraDialog(parent, ClosePolicy::Anyway, state.ui_language),
      m_prompter(prompter),
      m_state(state) {
  setObjectName(QStringLiteral("frmSorteos"));
  BuildControls();
  LoadHistory();
  Retranslate(Language());
}

DrawsWindow::~DrawsWindow() {
  // The history is destroyed before the dialog's widgets, and hiding a window still on screen
  // lays its table out once more: the table must not read the draws by then.
  if (m_model != nullptr) m_model->SetDraws(nullptr, Language());
}

void DrawsWindow::BuildControls() {
  setStyleSheet(QStringLiteral(
      "#frmSorteos { background: #f8f9fb; }"
      "#lblAviso { background: #fff4e0; border: 1px solid #e6a700; border-radius: 5px;"
      " padding: 6px; color: #5a3a00; }"
      "#lblTotalSorteos { font-weight: bold; color: #0b2e6b; }"
      "#lblResultadoPrueba { background: white; border: 1px solid #c8d0dc; padding: 6px; }"));
  auto* warning = MakeLabel(this, "lblAviso");
  warning->setWordWrap(true);
  auto* import = new QPushButton(this);
  import->setObjectName(QStringLiteral("cmdImportar"));
  import->setAutoDefault(false);
  m_total = new QLabel(this);
  m_total->setObjectName(QStringLiteral("lblTotalSorteos"));
  auto* top = new QHBoxLayout;
  top->addWidget(import);
  top->addWidget(m_total, 1);

  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("tabSorteos"));
  m_tabs->addTab(BuildDrawsPage(), QString());
  m_tabs->addTab(BuildStatisticsPage(), QString());
  m_patterns = new DrawPatternsPage(m_prompter, this);
  m_tabs->addTab(m_patterns, QString());
  m_tabs->addTab(BuildBacktestPage(), QString());

  auto* back = new QPushButton(this);
  back->setObjectName(QStringLiteral("cmdVolver"));
  back->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(back);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(warning);
  layout->addLayout(top);
  layout->addWidget(m_tabs, 1);
  layout->addLayout(buttons);

  connect(import, &QPushButton::clicked, this, &DrawsWindow::ImportFiles);
  connect(back, &QPushButton::clicked, this, [this] { CloseThroughButton(); });
  resize(980, 720);
}

QWidget* DrawsWindow::BuildDrawsPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("pagSorteos"));
  m_model = new DrawsTableModel(this);
  m_table = new QTableView(page);
  m_table->setObjectName(QStringLiteral("grdSorteos"));
  m_table->setModel(m_model);
  m_table->verticalHeader()->hide();
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_table->horizontalHeader()->setStretchLastSection(true);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(m_table);
  return page;
}

QWidget* DrawsWindow::BuildStatisticsPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("pagEstadisticas"));
  m_stats_last = MakeLastSpin(page, "spnUltimosSorteos");
  m_marked = new QSpinBox(page);
  m_marked->setObjectName(QStringLiteral("spnMarcados"));
  m_marked->setRange(0, 12);
  m_marked->setValue(5);
  auto* controls = new QHBoxLayout;
  controls->addWidget(MakeLabel(page, "lblUltimosSorteos"));
  controls->addWidget(m_stats_last);
  controls->addSpacing(16);
  controls->addWidget(MakeLabel(page, "lblMarcados"));
  controls->addWidget(m_marked);
  controls->addStretch(1);
  m_hot_cold = new QLabel(page);
  m_hot_cold->setObjectName(QStringLiteral("lblCalientesFrios"));
  m_hot_cold->setTextInteractionFlags(Qt::TextSelectableByMouse);

  m_number_counts = new SavableChartView(m_prompter, "grfVecesNumeros",
                                         QStringLiteral("KOMBIRA_SORTEOS_NUMEROS.png"), page);
  m_number_since = new SavableChartView(m_prompter, "grfDesdeNumeros",
                                        QStringLiteral("KOMBIRA_SORTEOS_DESDE.png"), page);
  m_star_counts = new SavableChartView(m_prompter, "grfVecesEstrellas",
                                       QStringLiteral("KOMBIRA_SORTEOS_ESTRELLAS.png"), page);
  m_star_since = new SavableChartView(m_prompter, "grfDesdeEstrellas",
                                      QStringLiteral("KOMBIRA_SORTEOS_DESDE_ESTRELLAS.png"), page);
  auto* charts = new QGridLayout;
  charts->addWidget(m_number_counts, 0, 0);
  charts->addWidget(m_star_counts, 0, 1);
  charts->addWidget(m_number_since, 1, 0);
  charts->addWidget(m_star_since, 1, 1);
  charts->setColumnStretch(0, 3);
  charts->setColumnStretch(1, 2);
  for (SavableChartView* chart : {m_number_counts, m_number_since, m_star_counts, m_star_since}) {
    chart->setMinimumSize(280, 220);
  }

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(controls);
  layout->addWidget(m_hot_cold);
  layout->addLayout(charts, 1);

  connect(m_stats_last, qOverload<int>(&QSpinBox::valueChanged), this,
          &DrawsWindow::ShowStatistics);
  connect(m_marked, qOverload<int>(&QSpinBox::valueChanged), this, &DrawsWindow::ShowStatistics);
  return page;
}

QWidget* DrawsWindow::BuildBacktestPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("pagPrueba"));
  m_source = new QComboBox(page);
  m_source->setObjectName(QStringLiteral("cboApuestasPrueba"));
  for (int i = 0; i < 3; ++i) m_source->addItem(QString());
  m_test_last = MakeLastSpin(page, "spnUltimosPrueba");
  auto* run = new QPushButton(page);
  run->setObjectName(QStringLiteral("cmdProbar"));
  run->setAutoDefault(false);
  auto* controls = new QHBoxLayout;
  controls->addWidget(MakeLabel(page, "lblApuestasPrueba"));
  controls->addWidget(m_source);
  controls->addSpacing(16);
  controls->addWidget(MakeLabel(page, "lblUltimosPrueba"));
  controls->addWidget(m_test_last);
  controls->addWidget(run);
  controls->addStretch(1);

  m_categories = new QTableWidget(analysis::kCategoryCount, 2, page);
  m_categories->setObjectName(QStringLiteral("grdPrueba"));
  m_categories->verticalHeader()->hide();
  m_categories->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_categories->setSelectionMode(QAbstractItemView::NoSelection);
  m_categories->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  m_categories->verticalHeader()->setDefaultSectionSize(m_categories->fontMetrics().height() + 4);
  for (int row = 0; row < analysis::kCategoryCount; ++row) {
    auto* category = new QTableWidgetItem(ToQString(analysis::CategoryText(row)));
    category->setTextAlignment(Qt::AlignCenter);
    if (row < analysis::kPrizeCategoryCount) {
      QFont bold = category->font();
      bold.setBold(true);
      category->setFont(bold);
    }
    m_categories->setItem(row, 0, category);
    auto* count = new QTableWidgetItem;
    count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_categories->setItem(row, 1, count);
  }
  m_categories->setMinimumWidth(230);
  m_result = new QLabel(page);
  m_result->setObjectName(QStringLiteral("lblResultadoPrueba"));
  m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_result->setWordWrap(true);
  m_balance = new SavableChartView(m_prompter, "grfSaldo",
                                   QStringLiteral("KOMBIRA_SORTEOS_SALDO.png"), page);
  m_balance->setMinimumSize(420, 260);

  auto* right = new QVBoxLayout;
  right->addWidget(m_result);
  right->addWidget(m_balance, 1);
  auto* body = new QHBoxLayout;
  body->addWidget(m_categories);
  body->addLayout(right, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(controls);
  layout->addLayout(body, 1);

  connect(run, &QPushButton::clicked, this, &DrawsWindow::RunBacktest);
  return page;
}

CaptionTable DrawsWindow::Captions() const { return kCaptions; }

void DrawsWindow::RetranslateComputed(core::UiLanguage language) {
  m_tabs->setTabText(0, Tr(language, "Sorteos", "Draws"));
  m_tabs->setTabText(1, Tr(language, "Estadísticas", "Statistics"));
  m_tabs->setTabText(2, Tr(language, "Patrones", "Patterns"));
  m_tabs->setTabText(3, Tr(language, "Prueba en el pasado", "Back-test"));
  m_source->setItemText(0, Tr(language, "Sistema reducido actual", "Current reduced system"));
  m_source->setItemText(1, Tr(language, "Sistema filtrado completo", "Whole filtered system"));
  m_source->setItemText(2, Tr(language, "Fichero de apuestas...", "Bets file..."));
  for (QSpinBox* spin : {m_stats_last, m_test_last}) {
    spin->setSpecialValueText(Tr(language, "Todos", "All"));
  }
  for (SavableChartView* chart :
       {m_number_counts, m_number_since, m_star_counts, m_star_since, m_balance}) {
    chart->SetLanguage(language);
  }
  ShowHistory();
  ShowBacktest();
}

void DrawsWindow::LoadHistory() {
  const files::FileResult loaded =
      files::LoadDrawHistory(files::DrawHistoryPath(), m_history, Language());
  if (!loaded.ok) m_prompter.ShowMessage(kBoxTitle, loaded.message, platform::MessageIcon::Error);
}

void DrawsWindow::ShowHistory() {
  m_model->SetDraws(&m_history, Language());
  const auto& draws = m_history.draws;
  QString total = Tr(Language(), "Sorteos guardados: %1", "Draws held: %1")
                      .arg(FormatCount(static_cast<int64_t>(draws.size())));
  if (!draws.empty()) {
    total += Tr(Language(), " (del %1 al %2)", " (from %1 to %2)")
                 .arg(ToQString(analysis::IsoDate(draws.front().date)),
                      ToQString(analysis::IsoDate(draws.back().date)));
  }
  m_total->setText(total);
  const int count = static_cast<int>(draws.size());
  for (QSpinBox* spin : {m_stats_last, m_test_last}) spin->setMaximum(std::max(count, 0));
  ShowStatistics();
}

void DrawsWindow::ShowStatistics() {
  const analysis::DrawStatistics stats =
      analysis::ComputeDrawStatistics(m_history, m_stats_last->value());
  const int marked = m_marked->value();
  auto list = [](const std::vector<uint8_t>& values) {
    QStringList texts;
    for (uint8_t v : values) texts << TwoDigits(v);
    return texts.join(QLatin1Char(' '));
  };
  using analysis::Frequency;
  m_hot_cold->setText(
      stats.draws == 0
          ? Tr(Language(), "No hay sorteos: importe un fichero de resultados.",
               "There are no draws: import a results file.")
          : Tr(Language(),
               "Más frecuentes: %1  (estrellas %2)     Menos frecuentes: %3  (estrellas %4)",
               "Most frequent: %1  (stars %2)     Least frequent: %3  (stars %4)")
                .arg(list(analysis::FrequentNumbers(stats, marked, Frequency::Most)),
                     list(analysis::FrequentStars(stats, std::min(marked, 2), Frequency::Most)),
                     list(analysis::FrequentNumbers(stats, marked, Frequency::Least)),
                     list(analysis::FrequentStars(stats, std::min(marked, 2), Frequency::Least))));
  const int marked_stars = std::min(marked, 2);
  ShowDrawStatisticsChart(*m_number_counts, stats, false, false, marked, Language());
  ShowDrawStatisticsChart(*m_number_since, stats, false, true, marked, Language());
  ShowDrawStatisticsChart(*m_star_counts, stats, true, false, marked_stars, Language());
  ShowDrawStatisticsChart(*m_star_since, stats, true, true, marked_stars, Language());
  m_patterns->Show(stats, Language());
}

void DrawsWindow::ImportFiles() {
  const std::vector<std::string> paths = m_prompter.AskOpenFiles(
      ToStd(Tr(Language(), "Importar resultados", "Import results")),
      {{ToStd(Tr(Language(), "Ficheros de resultados (*.csv *.txt *.zip)",
                 "Results files (*.csv *.txt *.zip)")),
        "*.csv *.CSV *.txt *.TXT *.zip *.ZIP"},
       {ToStd(Tr(Language(), "Todos los archivos (*.*)", "All Files (*.*)")), "*.*"}});
  if (!paths.empty()) ImportPaths(paths);
}

void DrawsWindow::ImportPaths(const std::vector<std::string>& paths) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const files::DrawImport import =
      files::ImportDrawFiles(paths, files::DrawHistoryPath(), Language());
  QApplication::restoreOverrideCursor();
  std::string text = files::DrawImportSummary(import, Language());
  for (const std::string& problem : import.problems) text += "\n\n" + problem;
  if (!import.saved) text += "\n\n" + import.save_problem;
  const bool failed = !import.saved || !import.problems.empty();
  m_prompter.ShowMessage(
      kBoxTitle, text,
      failed ? platform::MessageIcon::Warning : platform::MessageIcon::Information);
  LoadHistory();
  ShowHistory();
}

void DrawsWindow::SetBetSource(BetSource source) {
  m_source->setCurrentIndex(static_cast<int>(source));
}

void DrawsWindow::SetLastDraws(int last) {
  m_stats_last->setValue(last);
  m_test_last->setValue(last);
}

bool DrawsWindow::ReadBetsFile() {
  const std::optional<std::string> path = m_prompter.AskOpenFile(
      ToStd(Tr(Language(), "Abrir Fichero", "Open File")),
      {{ToStd(Tr(Language(), "Ficheros de Apuestas (*.TXT)", "Files (*.TXT)")), "*.TXT"},
       {ToStd(Tr(Language(), "Ficheros de Apuestas (*.ASC)", "Files (*.ASC)")), "*.ASC"},
       {ToStd(Tr(Language(), "Todos los archivos (*.*)", "All Files (*.*)")), "*.*"}});
  if (!path) return false;
  workflow::BetsReadUi read_ui;
  read_ui.language = Language();
  read_ui.show_message = [this](const std::string& text, workflow::MessageKind) {
    m_prompter.ShowMessage(kBoxTitle, text, platform::MessageIcon::Error);
  };
  core::Tallies tallies;
  m_file_bets.Free();
  m_file_bet_count = 0;
  try {
    m_file_bet_count = workflow::ImportBetsFile(*path, m_file_bets, tallies, read_ui);
  } catch (const std::exception& error) {
    m_file_bets.Free();
    m_prompter.ShowMessage(
        kBoxTitle,
        core::Message(core::MessageId::kImportFailed, Language()) + " (" + error.what() + ")",
        platform::MessageIcon::Error);
    return false;
  }
  m_file_name = ToStd(QFileInfo(ToQString(*path)).fileName());
  return m_file_bet_count > 0;
}

void DrawsWindow::RunBacktest() {
  if (m_history.draws.empty()) {
    m_prompter.ShowMessage(kBoxTitle,
                           ToStd(Tr(Language(),
                                    "No hay sorteos pasados: importe antes un fichero de "
                                    "resultados.",
                                    "There are no past draws: import a results file first.")),
                           platform::MessageIcon::Warning);
    return;
  }
  const auto source = static_cast<BetSource>(m_source->currentIndex());
  if (source == BetSource::File && !ReadBetsFile()) return;
  core::BetMatrix filtered_numbers;
  analysis::BacktestBets bets;
  try {
    if (source == BetSource::Reduced) bets = analysis::ReducedSystemBets(m_state);
    if (source == BetSource::Filtered)
      bets = analysis::FilteredSystemBets(m_state, filtered_numbers);
    if (source == BetSource::File)
      bets = analysis::BacktestBets{&m_file_bets, m_file_bet_count, {}};
  } catch (const std::bad_alloc&) {
    m_prompter.ShowMessage(kBoxTitle, core::OutOfMemoryText(Language()),
                           platform::MessageIcon::Error);
    return;
  }
  if (bets.BetCount() == 0) {
    m_prompter.ShowMessage(kBoxTitle, core::Message(core::MessageId::kNoBetsGenerated, Language()),
                           platform::MessageIcon::Error);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Under a second even for the whole system of fifty numbers: no events are let in meanwhile.
  m_backtest = analysis::RunBacktest(analysis::LastDraws(m_history, m_test_last->value()), bets,
                                     m_state.bet_price);
  QApplication::restoreOverrideCursor();
  ShowBacktest();
}

void DrawsWindow::ShowBacktest() {
  const core::NumberFormat format = FormatOf(Language());
  m_categories->setHorizontalHeaderLabels(
      {Tr(Language(), "Aciertos", "Hits"), Tr(Language(), "Apuestas", "Bets")});
  for (int row = 0; row < analysis::kCategoryCount; ++row) {
    const int64_t count = m_backtest ? m_backtest->count[static_cast<size_t>(row)] : 0;
    m_categories->item(row, 1)->setText(!m_backtest  ? QString()
                                        : count == 0 ? QStringLiteral("-")
                                                     : FormatCount(count));
  }
  if (!m_backtest) {
    m_result->setText(Tr(Language(),
                         "Elija las apuestas y pulse Probar para jugarlas en cada sorteo pasado.",
                         "Choose the bets and press Test to play them in every past draw."));
    ShowBalanceChart(*m_balance, analysis::BacktestResult{}, Language());
    return;
  }
  const analysis::BacktestResult& r = *m_backtest;
  QString text = Tr(Language(), "Sorteos jugados: %1, con %2 apuestas en cada uno.",
                    "Draws played: %1, with %2 bets in each.")
                     .arg(FormatCount(r.draws), FormatCount(r.bets));
  text +=
      QLatin1Char('\n') + Tr(Language(), "Sorteos con algún premio: %1", "Draws with a prize: %1")
                              .arg(FormatCount(r.draws_with_prize));
  text += QLatin1Char('\n') + Tr(Language(), "Mejor resultado: %1", "Best result: %1")
                                  .arg(ToQString(analysis::CategoryText(r.best)));
  if (r.best >= 0) text += QStringLiteral(" (%1)").arg(ToQString(analysis::IsoDate(r.best_date)));
  text += QLatin1Char('\n') + Tr(Language(), "Coste: %1", "Cost: %1")
                                  .arg(ToQString(analysis::EuroText(r.cost_cents, format)));
  if (r.won_cents) {
    text += QLatin1Char('\n') +
            Tr(Language(), "Ganado: %1     Saldo: %2", "Won: %1     Balance: %2")
                .arg(ToQString(analysis::EuroText(*r.won_cents, format)),
                     ToQString(analysis::EuroText(*r.won_cents - r.cost_cents, format)));
  } else {
    text += QLatin1Char('\n') + Tr(Language(),
                                   "Ganado: los sorteos importados no traen premios, no se puede "
                                   "calcular.",
                                   "Won: the imported draws carry no prizes, it cannot be worked "
                                   "out.");
  }
  m_result->setText(text);
  ShowBalanceChart(*m_balance, r, Language());
}

void ShowDrawsWindow(platform::Prompter& prompter, const workflow::WorkingState& state,
                     QWidget* parent) {
  DrawsWindow window(prompter, state, parent);
  window.exec();
}

}  // namespace kombira::ui
