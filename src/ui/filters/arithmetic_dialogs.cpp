#include "ui/filters/arithmetic_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "filters/dialog_checks.h"
#include "ui/common/ui_common.h"
#include "ui/filters/count_picker.h"
#include "ui/filters/figure_column.h"
#include "ui/filters/filter_dialogs.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kConsecutiveCaptions[] = {
    {"frmFiltroSEGUIDOS", "SEGUIDOS", "CONSECUTIVE NUMBERS", CaptionKind::Title},
    {"lblSeguidos", "SEGUIDOS", "CONSECUTIVE NUMBERS", CaptionKind::Text},
    {"lblNumeroSeguidos", "Nº :", "Nº :", CaptionKind::Text},
    {"txtNumero", "Números seguidos admitidos", "Consecutive numbers accepted",
     CaptionKind::AccessibleName},
};

constexpr CaptionRow kSumsCaptions[] = {
    {"frmFiltroSUMAS", "SUMAS", "SUMS", CaptionKind::Title},
    {"lblSumaMinima", "Suma Mínima :", "Minimum Sum :", CaptionKind::Text},
    {"lblSumaMaxima", "Suma Máxima :", "Maximum Sum :", CaptionKind::Text},
    {"txtSumaMinima_*", "Suma mínima del intervalo %2", "Minimum sum of interval %2",
     CaptionKind::AccessibleName},
    {"txtSumaMaxima_*", "Suma máxima del intervalo %2", "Maximum sum of interval %2",
     CaptionKind::AccessibleName},
};

constexpr CaptionRow kEndingsCaptions[] = {
    {"frmFiltroTERMINACIONES", "TERMINACIONES", "COMPLETIONS", CaptionKind::Title},
    {"lblTitTerminaciones", "TERMINACIONES", "COMPLETIONS", CaptionKind::Text},
    {"lblTitSumaTerminaciones", "Suma de Terminaciones :          -",
     "     Sums of Completions :          -", CaptionKind::Text},
    {"txtSumaTerminacionesMinimo", "Mínimo valor permitido 0(10,20,30,40,50)",
     "Minimum value 0(10,20,30,40,50)", CaptionKind::ToolTip},
    {"txtSumaTerminacionesMaximo", "Máximo valor permitido 45(09,19,29,39,49)",
     "Maximum value 45(09,19,29,39,49)", CaptionKind::ToolTip},
    {"txtAciertos_*", "Números terminados en %1 admitidos", "Numbers ending in %1 accepted",
     CaptionKind::AccessibleName},
};

KOMBIRA_REGISTER_CAPTIONS(kConsecutiveCaptions, MakeForCaptionTest<ConsecutiveDialog>);
KOMBIRA_REGISTER_CAPTIONS(kSumsCaptions, MakeForCaptionTest<SumsDialog>);
KOMBIRA_REGISTER_CAPTIONS(kEndingsCaptions, MakeForCaptionTest<EndingsDialog>);

constexpr std::array<const char*, 5> kRunExamples = {"01 03 05 07 09->1", "01 02 05 07 09->2",
                                                     "01 02 03 07 09->3", "01 02 03 04 09->4",
                                                     "01 02 03 04 05->5"};

filters::BoxValue BoxValueOf(const QLineEdit* box) { return filters::ReadBox(ToStd(box->text())); }

}  // namespace

ConsecutiveDialog::ConsecutiveDialog(const FilterDialogContext& context)
    : FilterDialog(filters::kConsecutiveFilter, context) {
  setObjectName(QStringLiteral("frmFiltroSEGUIDOS"));
  auto* left = new QGridLayout;
  left->addWidget(HeaderLabel("lblSeguidos"), 0, 0, 1, 3);
  // The longest run: 1 to 5 (0 cannot happen, so the picker leaves it as it is).
  m_lengths = AddCountRow(left, 1, QStringLiteral("lblNumeroSeguidos"), QStringLiteral("txtNumero"),
                          QStringLiteral("cmdModificar"), Filters().consecutive.run_lengths, 1, 5);
  for (size_t i = 0; i < kRunExamples.size(); ++i) {
    auto* example = new QLabel(QString::fromLatin1(kRunExamples[i]), this);
    example->setObjectName(QStringLiteral("lblEjemplo_%1").arg(i));
    example->setProperty("role", "example");
    left->addWidget(example, static_cast<int>(i) + 2, 0, 1, 3);
  }
  left->setRowStretch(7, 1);
  m_figures = new FigureColumn(this);
  connect(m_figures, &FigureColumn::clicked, this, &ConsecutiveDialog::TurnFilterOn);
  auto* content = new QHBoxLayout;
  content->addLayout(left);
  content->addSpacing(18);
  content->addWidget(m_figures);
  SetContent(content);
  Finish();
}

CaptionTable ConsecutiveDialog::Captions() const { return kConsecutiveCaptions; }

void ConsecutiveDialog::ReadStores() {
  ShowCountRows();
  m_figures->Show(Filters().consecutive.consecutive_figures);
}

void ConsecutiveDialog::StoreSettings() {
  Filters().consecutive.consecutive_figures = m_figures->Flags();
}

SumsDialog::SumsDialog(const FilterDialogContext& context)
    : FilterDialog(filters::kSumsFilter, context) {
  setObjectName(QStringLiteral("frmFiltroSUMAS"));
  // Columns: the row labels, then the intervals with "OR" between them.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  auto* minimum_label = new QLabel(this);
  minimum_label->setObjectName(QStringLiteral("lblSumaMinima"));
  auto* maximum_label = new QLabel(this);
  maximum_label->setObjectName(QStringLiteral("lblSumaMaxima"));
  grid->addWidget(minimum_label, 1, 0);
  grid->addWidget(maximum_label, 3, 0);
  for (int i = 0; i < filters::kSumIntervalCount; ++i) {
    const int column = 1 + 2 * i;
    auto* heading = new QLabel(QStringLiteral("Int.%1").arg(i + 1), this);
    heading->setObjectName(QStringLiteral("lblInt_%1").arg(i));
    heading->setAlignment(Qt::AlignCenter);
    m_minimum[static_cast<size_t>(i)] = NumberBox(QStringLiteral("txtSumaMinima_%1").arg(i), 3);
    m_maximum[static_cast<size_t>(i)] = NumberBox(QStringLiteral("txtSumaMaxima_%1").arg(i), 3);
    grid->addWidget(heading, 0, column);
    grid->addWidget(m_minimum[static_cast<size_t>(i)], 1, column);
    grid->addWidget(m_maximum[static_cast<size_t>(i)], 3, column);
    if (i + 1 < filters::kSumIntervalCount) {
      auto* either = new QLabel(QStringLiteral("OR"), this);
      either->setObjectName(QStringLiteral("lblOR_%1").arg(i));
      either->setProperty("role", "operator");
      grid->addWidget(either, 2, column + 1, Qt::AlignCenter);
    }
  }
  minimum_label->setBuddy(m_minimum[0]);
  maximum_label->setBuddy(m_maximum[0]);
  // Tab goes down each interval, then to the next one.
  for (size_t i = 0; i < m_minimum.size(); ++i) {
    setTabOrder(m_minimum[i], m_maximum[i]);
    if (i + 1 < m_minimum.size()) setTabOrder(m_maximum[i], m_minimum[i + 1]);
  }
  SetContent(grid);
  Finish();
}

CaptionTable SumsDialog::Captions() const { return kSumsCaptions; }

void SumsDialog::ReadStores() {
  for (size_t i = 0; i < m_minimum.size(); ++i) {
    const filters::Interval16& interval = Filters().sums.intervals[i];
    m_minimum[i]->setText(QString::number(interval.minimum));
    m_maximum[i]->setText(QString::number(interval.maximum));
  }
}

filters::SumBoxes SumsDialog::Boxes() const {
  filters::SumBoxes boxes;
  for (size_t i = 0; i < m_minimum.size(); ++i) {
    boxes.minimum[i] = BoxValueOf(m_minimum[i]);
    boxes.maximum[i] = BoxValueOf(m_maximum[i]);
  }
  return boxes;
}

std::optional<std::string> SumsDialog::CheckSettings() {
  return filters::CheckSumBoxes(Boxes(), Language());
}

void SumsDialog::StoreSettings() { Filters().sums = filters::SumsFromBoxes(Boxes()); }

EndingsDialog::EndingsDialog(const FilterDialogContext& context)
    : FilterDialog(filters::kEndingsFilter, context) {
  setObjectName(QStringLiteral("frmFiltroTERMINACIONES"));
  auto* rows = new QGridLayout;
  rows->setVerticalSpacing(3);
  rows->addWidget(HeaderLabel("lblTitTerminaciones"), 0, 0, 1, 3);
  for (int d = 0; d < 10; ++d) {
    AddCountRow(rows, d + 1, QStringLiteral("lblTitTerminados_%1").arg(d),
                QStringLiteral("txtAciertos_%1").arg(d), QStringLiteral("cmdModificar_%1").arg(d),
                Filters().endings.ending_in[static_cast<size_t>(d)]);
  }
  m_figures = new FigureColumn(this);
  connect(m_figures, &FigureColumn::clicked, this, &EndingsDialog::TurnFilterOn);
  auto* sum_label = new QLabel(this);
  sum_label->setObjectName(QStringLiteral("lblTitSumaTerminaciones"));
  m_sum_minimum = NumberBox(QStringLiteral("txtSumaTerminacionesMinimo"), 2);
  m_sum_maximum = NumberBox(QStringLiteral("txtSumaTerminacionesMaximo"), 2);
  sum_label->setBuddy(m_sum_minimum);
  auto* sum = new QHBoxLayout;
  sum->addWidget(sum_label);
  sum->addWidget(m_sum_minimum);
  sum->addWidget(m_sum_maximum);
  sum->addStretch(1);

  auto* right = new QVBoxLayout;
  right->addWidget(m_figures);
  right->addStretch(1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(rows);
  columns->addSpacing(18);
  columns->addLayout(right);
  auto* content = new QVBoxLayout;
  content->addLayout(columns);
  content->addSpacing(8);
  content->addLayout(sum);
  SetContent(content);
  Finish();
}

CaptionTable EndingsDialog::Captions() const { return kEndingsCaptions; }

void EndingsDialog::RetranslateComputed(core::UiLanguage language) {
  for (int d = 0; d < 10; ++d) {
    findChild<QLabel*>(QStringLiteral("lblTitTerminados_%1").arg(d))
        ->setText(Tr(language, "Terminados en ", "Completions to ") + QString::number(d) +
                  QStringLiteral(" :"));
  }
}

void EndingsDialog::ReadStores() {
  const filters::EndingsSettings& settings = Filters().endings;
  ShowCountRows();
  m_figures->Show(settings.endings_figures);
  m_sum_minimum->setText(QString::number(settings.endings_sum.minimum));
  m_sum_maximum->setText(QString::number(settings.endings_sum.maximum));
}

std::optional<std::string> EndingsDialog::CheckSettings() {
  return filters::CheckEndingsSumBoxes(BoxValueOf(m_sum_minimum), BoxValueOf(m_sum_maximum),
                                       Language());
}

void EndingsDialog::StoreSettings() {
  filters::EndingsSettings& settings = Filters().endings;
  settings.endings_figures = m_figures->Flags();
  settings.endings_sum.minimum = static_cast<uint8_t>(BoxValueOf(m_sum_minimum).value_or(0));
  settings.endings_sum.maximum = static_cast<uint8_t>(BoxValueOf(m_sum_maximum).value_or(0));
}

std::unique_ptr<FilterDialog> MakeConsecutiveDialog(const FilterDialogContext& context) {
  return std::make_unique<ConsecutiveDialog>(context);
}

std::unique_ptr<FilterDialog> MakeSumsDialog(const FilterDialogContext& context) {
  return std::make_unique<SumsDialog>(context);
}

std::unique_ptr<FilterDialog> MakeEndingsDialog(const FilterDialogContext& context) {
  return std::make_unique<EndingsDialog>(context);
}

}  // namespace kombira::ui
