#include "ui/filters/distances_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/common/ui_common.h"
#include "ui/filters/filter_dialogs.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"frmFiltroDISTANCIAS", "DISTANCIAS", "DISTANCES", CaptionKind::Title},
    {"lblTitMinMax", "Min.    Max.", "Min.    Max.", CaptionKind::Text},
    {"lblDistancia12", "Números 1 y 2 :         -", "Numbers 1 and 2 :         - ",
     CaptionKind::Text},
    {"lblDistancia23", "Números 2 y 3 :         -", "Numbers 2 and 3 :         - ",
     CaptionKind::Text},
    {"lblDistancia34", "Números 3 y 4 :         -", "Numbers 3 and 4 :         - ",
     CaptionKind::Text},
    {"lblDistancia45", "Números 4 y 5 :         -", "Numbers 4 and 5 :         - ",
     CaptionKind::Text},
    {"lblDistancia15", "General (números del 1 al 5) :         -",
     "General(numbers from 1 to 5) :       - ", CaptionKind::Text},
    {"lblDistanciasOrdenadas", "Distancias Ordenadas :", "Ordered Distances :", CaptionKind::Text},
    {"txtDistancia12Max", "Distancia máxima entre los números 1 y 2",
     "Maximum distance between numbers 1 and 2", CaptionKind::AccessibleName},
    {"txtDistancia23Max", "Distancia máxima entre los números 2 y 3",
     "Maximum distance between numbers 2 and 3", CaptionKind::AccessibleName},
    {"txtDistancia34Max", "Distancia máxima entre los números 3 y 4",
     "Maximum distance between numbers 3 and 4", CaptionKind::AccessibleName},
    {"txtDistancia45Max", "Distancia máxima entre los números 4 y 5",
     "Maximum distance between numbers 4 and 5", CaptionKind::AccessibleName},
    {"txtDistancia15Max", "Distancia general máxima", "Maximum general distance",
     CaptionKind::AccessibleName},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, MakeForCaptionTest<DistancesDialog>);

constexpr std::array<const char*, 5> kRows = {"12", "23", "34", "45", "15"};

}  // namespace

DistancesDialog::DistancesDialog(const FilterDialogContext& context)
    : FilterDialog(filters::kDistancesFilter, context) {
  setObjectName(QStringLiteral("frmFiltroDISTANCIAS"));
  auto* rows = new QGridLayout;
  auto* heading = new QLabel(this);
  heading->setObjectName(QStringLiteral("lblTitMinMax"));
  rows->addWidget(heading, 0, 1, 1, 2, Qt::AlignCenter);
  for (size_t row = 0; row < kRows.size(); ++row) {
    const QString name = QString::fromLatin1(kRows[row]);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("lblDistancia") + name);
    m_minimum[row] = NumberBox(QStringLiteral("txtDistancia%1Min").arg(name), 2);
    m_maximum[row] = NumberBox(QStringLiteral("txtDistancia%1Max").arg(name), 2);
    label->setBuddy(m_minimum[row]);
    const int line = static_cast<int>(row) + 1;
    rows->addWidget(label, line, 0);
    rows->addWidget(m_minimum[row], line, 1);
    rows->addWidget(m_maximum[row], line, 2);
    m_minimum[row]->installEventFilter(this);
    m_maximum[row]->installEventFilter(this);
  }
  rows->setColumnStretch(3, 1);

  m_ordered = new QCheckBox(this);
  m_ordered->setObjectName(QStringLiteral("chkOrdenadas"));
  auto* ordered_label = new QLabel(this);
  ordered_label->setObjectName(QStringLiteral("lblDistanciasOrdenadas"));
  ordered_label->setBuddy(m_ordered);
  auto* ordered = new QHBoxLayout;
  ordered->addWidget(ordered_label);
  ordered->addWidget(m_ordered);
  ordered->addStretch(1);
  // The widths (maximum minus minimum) of rows 1 to 4, under the headings 1 to 4.
  auto* widths = new QGridLayout;
  widths->setHorizontalSpacing(14);
  for (size_t row = 0; row < m_widths.size(); ++row) {
    auto* number = new QLabel(QString::number(row + 1), this);
    number->setObjectName(QStringLiteral("lblTitDiferencia_%1").arg(row));
    number->setAlignment(Qt::AlignCenter);
    m_widths[row] = new QLabel(this);
    m_widths[row]->setObjectName(QStringLiteral("lblDiferencia_%1").arg(row));
    m_widths[row]->setAlignment(Qt::AlignCenter);
    m_widths[row]->setMinimumWidth(m_widths[row]->fontMetrics().horizontalAdvance("000"));
    widths->addWidget(number, 0, static_cast<int>(row));
    widths->addWidget(m_widths[row], 1, static_cast<int>(row));
  }
  auto* widths_row = new QHBoxLayout;
  widths_row->addLayout(widths);
  widths_row->addStretch(1);

  auto* content = new QVBoxLayout;
  content->addLayout(rows);
  content->addSpacing(8);
  content->addLayout(ordered);
  content->addLayout(widths_row);
  SetContent(content);
  Finish();
}

CaptionTable DistancesDialog::Captions() const { return kCaptions; }

void DistancesDialog::ReadStores() {
  const filters::DistanceBoxes stored = filters::BoxesFromDistances(Filters().distances);
  for (size_t row = 0; row < m_minimum.size(); ++row) {
    m_minimum[row]->setText(QString::number(stored.minimum[row].value_or(0)));
    m_maximum[row]->setText(QString::number(stored.maximum[row].value_or(0)));
  }
  m_ordered->setChecked(stored.ordered);
  for (size_t row = 0; row < m_widths.size(); ++row) ShowWidth(row);
}

filters::DistanceBoxes DistancesDialog::Boxes() const {
  filters::DistanceBoxes boxes;
  for (size_t row = 0; row < m_minimum.size(); ++row) {
    boxes.minimum[row] = filters::ReadBox(ToStd(m_minimum[row]->text()));
    boxes.maximum[row] = filters::ReadBox(ToStd(m_maximum[row]->text()));
  }
  boxes.ordered = m_ordered->isChecked();
  return boxes;
}

void DistancesDialog::ShowWidth(size_t row) {
  const filters::BoxValue minimum = filters::ReadBox(ToStd(m_minimum[row]->text()));
  const filters::BoxValue maximum = filters::ReadBox(ToStd(m_maximum[row]->text()));
  if (minimum && maximum) m_widths[row]->setText(QString::number(*maximum - *minimum));
}

bool DistancesDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    for (size_t row = 0; row < m_widths.size(); ++row) {
      if (watched == m_minimum[row] || watched == m_maximum[row]) ShowWidth(row);
    }
  }
  return FilterDialog::eventFilter(watched, event);
}

std::optional<std::string> DistancesDialog::CheckSettings() {
  for (size_t row = 0; row < m_widths.size(); ++row) ShowWidth(row);
  return filters::CheckDistanceBoxes(Boxes(), Language());
}

void DistancesDialog::StoreSettings() {
  Filters().distances = filters::DistancesFromBoxes(Boxes());
}

std::unique_ptr<FilterDialog> MakeDistancesDialog(const FilterDialogContext& context) {
  return std::make_unique<DistancesDialog>(context);
}

}  // namespace kombira::ui
