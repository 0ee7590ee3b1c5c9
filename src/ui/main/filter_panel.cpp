#include "ui/main/filter_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "filters/filter_texts.h"
#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"lblTitFiltros", "Filtros", "Filters", CaptionKind::Text},
    {"lblNumeroELiminadas_*", "Número de apuestas eliminadas por el filtro", "Filter tickets",
     CaptionKind::ToolTip},
    {"cmdVerResumenFiltros",
     "Muestra en el Bloc de Notas un resumen de la combinación BASE y sus filtros activos",
     "View summary of numbers, stars and filters on notepad", CaptionKind::ToolTip},
    {"cmdVerInformeEliminadas", "Ver informe de apuestas eliminadas en el Bloc de Notas",
     "View summary of eliminated tickets on notepad", CaptionKind::ToolTip},
    {"imgDesactivarFiltros", "Desactiva todos los filtros sin borrarlos", "Off all filters",
     CaptionKind::ToolTip},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions,
                          [](platform::Prompter&) { return std::make_unique<FilterPanel>(); });

}  // namespace

FilterPanel::FilterPanel(QWidget* parent) : Panel(parent) {
  setObjectName(QStringLiteral("picFiltros"));
  setProperty("role", "panel");
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(4);
  auto* header = new QHBoxLayout;
  header->addWidget(MakeHeader(this, "lblTitFiltros"));
  header->addStretch(1);
  m_tools = {MakeImageButton(this, "imgDesactivarFiltros", "desactivar_filtros", 20),
             MakeImageButton(this, "cmdVerResumenFiltros", "resumen", 20),
             MakeImageButton(this, "cmdVerInformeEliminadas", "eliminadas", 20)};
  for (QToolButton* tool : m_tools) header->addWidget(tool);
  layout->addLayout(header);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(7);
  for (int i = 0; i < filters::kFilterCount; ++i) {
    auto* check = new QCheckBox(this);
    check->setObjectName(Indexed("chkFiltros", i));
    auto* label = new ClickLabel(this);
    label->setObjectName(Indexed("lblFiltro", i));
    label->setProperty("role", "filter");
    // With a buddy the label draws "&&" as one ampersand, as the English captions need.
    label->setBuddy(check);
    auto* eliminated = new QLabel(QStringLiteral("-"), this);
    eliminated->setObjectName(Indexed("lblNumeroELiminadas", i));
    eliminated->setProperty("role", "eliminated");
    eliminated->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    eliminated->setMinimumWidth(
        eliminated->fontMetrics().horizontalAdvance(QStringLiteral("0.000.000")));
    grid->addWidget(check, i, 0);
    grid->addWidget(label, i, 1);
    grid->addWidget(eliminated, i, 2);
    m_checks[static_cast<size_t>(i)] = check;
    m_names[static_cast<size_t>(i)] = label;
    m_eliminated[static_cast<size_t>(i)] = eliminated;
    connect(check, &QCheckBox::toggled, this,
            [this, i](bool on) { emit filterToggled(i + 1, on); });
    connect(label, &ClickLabel::clicked, this, [this, i] { emit filterClicked(i + 1); });
    connect(label, &ClickLabel::hovered, this,
            [this, i](bool inside) { SetHover(inside ? i : -1); });
  }
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  layout->addStretch(1);

  connect(m_tools[0], &QToolButton::clicked, this, &FilterPanel::deactivateAllRequested);
  connect(m_tools[1], &QToolButton::clicked, this, &FilterPanel::summaryRequested);
  connect(m_tools[2], &QToolButton::clicked, this, &FilterPanel::eliminatedReportRequested);
}

void FilterPanel::Show(const workflow::WorkingState& state) {
  for (int i = 0; i < filters::kFilterCount; ++i) {
    QCheckBox* check = m_checks[static_cast<size_t>(i)];
    const QSignalBlocker blocker(check);
    check->setChecked(state.filters.IsActive(i + 1));
  }
}

void FilterPanel::SetEliminated(int filter, std::optional<int32_t> count) {
  if (filter < 1 || filter > filters::kFilterCount) return;
  m_eliminated[static_cast<size_t>(filter - 1)]->setText(count ? FormatCount(*count)
                                                               : QStringLiteral("-"));
  NameFilter(filter - 1);
}

void FilterPanel::NameFilter(int index) {
  const QString name = m_names[static_cast<size_t>(index)]->text().replace(QStringLiteral("&&"),
                                                                           QStringLiteral("&"));
  const QString eliminated = m_eliminated[static_cast<size_t>(index)]->text();
  const QString spoken =
      eliminated == QStringLiteral("-")
          ? name
          : name + QStringLiteral(", ") +
                Tr(m_language, "apuestas eliminadas: %1", "tickets eliminated: %1").arg(eliminated);
  m_checks[static_cast<size_t>(index)]->setAccessibleName(spoken);
  m_names[static_cast<size_t>(index)]->setAccessibleName(spoken);
}

void FilterPanel::SetLocked(bool locked) {
  for (QToolButton* tool : m_tools) tool->setEnabled(!locked);
  for (QCheckBox* check : m_checks) check->setEnabled(!locked);
  for (ClickLabel* label : m_names) label->setEnabled(!locked);
}

void FilterPanel::SetHover(int hovered) {
  for (int i = 0; i < filters::kFilterCount; ++i)
    SetStyleProperty(m_names[static_cast<size_t>(i)], "hot", i == hovered);
}

// The filter names come from the engine's own list, in both languages.
void FilterPanel::Retranslate(core::UiLanguage language) {
  m_language = language;
  ApplyCaptions(this, kCaptions, language);
  for (int i = 0; i < filters::kFilterCount; ++i) {
    m_names[static_cast<size_t>(i)]->setText(
        QString::fromUtf8(filters::FilterName(i + 1, language)));
    NameFilter(i);
  }
}

}  // namespace kombira::ui
