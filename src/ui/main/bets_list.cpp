#include "ui/main/bets_list.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"
#include "workflow/bets_order.h"

namespace kombira::ui {

namespace {

constexpr int kCells = 7;

constexpr CaptionRow kCaptions[] = {
    {"actCopiarApuestas", "Copiar", "Copy", CaptionKind::Text},
    {"tblApuestas",
     "Apuestas del sistema reducido; un clic en una columna las ordena por ella; Ctrl+C copia "
     "las seleccionadas en el orden mostrado",
     "Tickets of the covered system; a click on a column sorts them by it; Ctrl+C copies the "
     "selected ones in the order shown",
     CaptionKind::ToolTip},
    {"tblApuestas", "Apuestas", "Tickets", CaptionKind::AccessibleName},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions,
                          [](platform::Prompter&) { return std::make_unique<BetsListPanel>(); });

}  // namespace

BetsModel::BetsModel(QObject* parent) : QAbstractTableModel(parent) {}

void BetsModel::SetBets(const core::BetMatrix* bets, int32_t rows) {
  beginResetModel();
  const bool usable = bets != nullptr && bets->CellCount() == kCells;
  m_bets = usable ? bets : nullptr;
  m_rows = usable ? std::clamp(rows, 0, bets->RowCount()) : 0;
  m_order.clear();
  endResetModel();
}

void BetsModel::sort(int column, Qt::SortOrder /*order*/) {
  if (m_bets == nullptr) return;
  emit layoutAboutToBeChanged();
  m_order = workflow::RowsSortedByCell(*m_bets, m_rows, column + 1);
  emit layoutChanged();
}

int32_t BetsModel::StoreRow(int32_t row) const {
  return m_order.empty() ? row + 1 : m_order[static_cast<size_t>(row)];
}

void BetsModel::SetLanguage(core::UiLanguage language) {
  m_language = language;
  emit headerDataChanged(Qt::Horizontal, 0, kCells - 1);
}

int BetsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows);
}

int BetsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kCells;
}

QVariant BetsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || m_bets == nullptr || index.row() >= m_rows) return {};
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  const int value = m_bets->Get(StoreRow(index.row()), index.column() + 1);
  // A screen reader says "apuesta 3, estrella 7" rather than a bare "07".
  if (role == Qt::AccessibleTextRole) {
    if (value == 0) return QString();
    return Tr(m_language, "apuesta %1, %2 %3", "ticket %1, %2 %3")
        .arg(index.row() + 1)
        .arg(index.column() < 5 ? Tr(m_language, "número", "number")
                                : Tr(m_language, "estrella", "star"))
        .arg(value);
  }
  if (role != Qt::DisplayRole) return {};
  if (value == 0) return QString();
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QVariant BetsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Vertical) return QString::number(section + 1);
  // N1..N5 for the numbers, E1 E2 (Spanish "Estrella") or S1 S2 for the stars.
  if (section < 5) return QStringLiteral("N%1").arg(section + 1);
  return Tr(m_language, "E", "S") + QString::number(section - 4);
}

QString BetsModel::BetLine(int32_t row) const {
  if (m_bets == nullptr || row < 0 || row >= m_rows) return {};
  const uint8_t* cells = m_bets->Row(StoreRow(row));
  QString line;
  for (int c = 0; c < kCells; ++c) {
    if (cells[c] == 0) continue;
    if (!line.isEmpty()) line += QLatin1Char(' ');
    line += QStringLiteral("%1").arg(cells[c], 2, 10, QLatin1Char('0'));
  }
  return line;
}

BetsListPanel::BetsListPanel(QWidget* parent) : Panel(parent) {
  setObjectName(QStringLiteral("picListaApuestas"));
  setProperty("role", "panel");
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(4);
  m_title = MakeHeader(this, "lblTitListaApuestas");
  layout->addWidget(m_title);

  m_model = new BetsModel(this);
  m_view = new QTableView(this);
  m_view->setObjectName(QStringLiteral("tblApuestas"));
  m_view->setModel(m_model);
  m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_view->setAlternatingRowColors(true);
  m_view->setWordWrap(false);
  m_view->setCornerButtonEnabled(true);
  // Fixed row heights and column widths: the view never measures the rows, so millions of them
  // scroll at once.
  QHeaderView* rows = m_view->verticalHeader();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
  rows->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QHeaderView* columns = m_view->horizontalHeader();
  columns->setMinimumSectionSize(m_view->fontMetrics().horizontalAdvance(QStringLiteral("000")) +
                                 16);
  columns->setSectionResizeMode(QHeaderView::Stretch);
  // A click on a column header sorts the list by that column; the list opens in pick order.
  columns->setSectionsClickable(true);
  columns->setSortIndicatorShown(false);
  connect(columns, &QHeaderView::sectionClicked, this, [this, columns](int column) {
    m_model->sort(column, Qt::AscendingOrder);
    columns->setSortIndicatorShown(true);
    columns->setSortIndicator(column, Qt::AscendingOrder);
  });
  m_view->setMinimumHeight(rows->defaultSectionSize() * 4);
  layout->addWidget(m_view, 1);

  auto* copy = new QAction(m_view);
  copy->setObjectName(QStringLiteral("actCopiarApuestas"));
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  m_view->addAction(copy);
  m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(copy, &QAction::triggered, this, &BetsListPanel::CopySelection);
  ShowTitle();
}

void BetsListPanel::ShowBets(const workflow::WorkingState& state) {
  // Every row of the reduced system is one bet with its stars.
  m_model->SetBets(&state.reduced_system,
                   state.counts.reduced_bets > 0 ? state.reduced_system.RowCount() : 0);
  m_view->horizontalHeader()->setSortIndicatorShown(false);
  ShowTitle();
}

void BetsListPanel::Clear() {
  m_model->SetBets(nullptr, 0);
  m_view->horizontalHeader()->setSortIndicatorShown(false);
  ShowTitle();
}

void BetsListPanel::SetLocked(bool locked) { m_view->setEnabled(!locked); }

void BetsListPanel::Retranslate(core::UiLanguage language) {
  m_language = language;
  ApplyCaptions(this, kCaptions, language);
  m_model->SetLanguage(language);
  ShowTitle();
}

// "Apuestas (63)": the title carries the row count.
void BetsListPanel::ShowTitle() {
  m_title->setText(Tr(m_language, "Apuestas", "Tickets") + QStringLiteral(" (") +
                   FormatCount(m_model->rowCount()) + QLatin1Char(')'));
}

int32_t BetsListPanel::RowCount() const { return m_model->rowCount(); }

QString BetsListPanel::SelectedText() const {
  std::vector<int> rows;
  for (const QItemSelectionRange& range : m_view->selectionModel()->selection())
    for (int r = range.top(); r <= range.bottom(); ++r) rows.push_back(r);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  QString text;
  text.reserve(static_cast<qsizetype>(rows.size()) * 21);
  for (int r : rows) text += m_model->BetLine(r) + QLatin1Char('\n');
  return text;
}

void BetsListPanel::CopySelection() const {
  const QString text = SelectedText();
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

}  // namespace kombira::ui
