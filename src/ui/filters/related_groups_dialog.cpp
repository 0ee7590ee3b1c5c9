#include "ui/filters/related_groups_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "filters/group_dialog_rules.h"
#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"
#include "ui/filters/count_picker.h"
#include "ui/filters/filter_dialogs.h"
#include "ui/filters/group_grid_panel.h"
#include "ui/filters/number_grid.h"
#include "ui/filters/page_navigator.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"lblTitAciertos", "ACIERTOS EN CUALQUIERA DE LOS SUBGRUPOS",
     "SUCCESSES IN ANYONE OF THE SUBGROUPS", CaptionKind::Text},
    {"cmdModificar_*", "Modificar", "Modify", CaptionKind::Text},
    {"cmdModificar_*", "Elige los aciertos de la condición",
     "Choose the successes of the condition", CaptionKind::ToolTip},
    {"imgININumeros_*", "Borra todos los números del subgrupo",
     "Clear every number of the subgroup", CaptionKind::ToolTip},
    {"txtAciertos_*", "Aciertos de la condición %2", "Successes of condition %2",
     CaptionKind::AccessibleName},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, MakeForCaptionTest<RelatedGroupsDialog>);

constexpr std::array<const char*, 4> kGridNames = {"lblNumero", "lblNumero_G2", "lblNumero_G3",
                                                   "lblNumero_G4"};

}  // namespace

std::unique_ptr<FilterDialog> MakeRelatedGroupsDialog(const FilterDialogContext& context) {
  return std::make_unique<RelatedGroupsDialog>(context);
}

RelatedGroupsDialog::RelatedGroupsDialog(const FilterDialogContext& context)
    : FilterDialog(filters::kRelatedGroupsFilter, context, ClosePolicy::ButtonOnly) {
  setObjectName(QStringLiteral("frmFiltroGRURELACIONADOS"));
  m_pages = new PageNavigator(filters::kRelatedGroupCount, this);
  m_group_label = m_pages->AddLabelBetweenButtons("lblNumeroGrupo", QStringLiteral("GROUP 00"));

  auto* subgroups = new QGridLayout;
  for (int s = 0; s < kSubgroups; ++s) {
    const GroupGridPanel panel = MakeGroupGridPanel(
        this, s, QString::fromLatin1(kGridNames[static_cast<size_t>(s)]), State().number_selected);
    subgroups->addWidget(panel.frame, s / 2, s % 2);
    m_titles[static_cast<size_t>(s)] = panel.title;
    m_grids[static_cast<size_t>(s)] = panel.grid;
    connect(panel.grid, &NumberGrid::edited, this, [this] {
      TurnFilterOn();
      ShowTitle();
    });
    connect(panel.grid, &NumberGrid::cleared, this, &RelatedGroupsDialog::ShowTitle);
  }

  auto* conditions_frame = new QFrame(this);
  conditions_frame->setFrameShape(QFrame::StyledPanel);
  QLabel* heading = MakeHeader(conditions_frame, "lblTitAciertos");
  heading->setAlignment(Qt::AlignCenter);
  auto* conditions = new QHBoxLayout;
  for (int c = 0; c < kSubgroups; ++c) {
    QLineEdit* summary = SummaryBox(QStringLiteral("txtAciertos_%1").arg(c));
    summary->setParent(conditions_frame);
    auto* modify = new QPushButton(conditions_frame);
    modify->setObjectName(QStringLiteral("cmdModificar_%1").arg(c));
    modify->setAutoDefault(false);
    if (c > 0) conditions->addSpacing(12);
    conditions->addWidget(summary, 1);
    conditions->addWidget(modify);
    m_summaries[static_cast<size_t>(c)] = summary;
    connect(modify, &QPushButton::clicked, this, [this, c] { ModifyCondition(c); });
  }
  auto* conditions_column = new QVBoxLayout(conditions_frame);
  conditions_column->addWidget(heading);
  conditions_column->addLayout(conditions);

  auto* content = new QVBoxLayout;
  content->addWidget(m_pages);
  content->addLayout(subgroups);
  content->addWidget(conditions_frame);
  SetContent(content);

  connect(m_pages, &PageNavigator::pageChanged, this, [this](int page) {
    Filters().related_groups.page = page;
    ShowPage();
  });
  Finish();
}

CaptionTable RelatedGroupsDialog::Captions() const { return kCaptions; }

filters::RelatedGroup& RelatedGroupsDialog::Shown() {
  return Filters().related_groups.groups[static_cast<size_t>(m_pages->Page() - 1)];
}

void RelatedGroupsDialog::ReadStores() {
  m_pages->SetPage(Filters().related_groups.page);
  ShowPage();
}

void RelatedGroupsDialog::ShowPage() {
  filters::RelatedGroup& group = Shown();
  for (int s = 0; s < kSubgroups; ++s) {
    m_grids[static_cast<size_t>(s)]->Show(&group.subgroups[static_cast<size_t>(s)]);
    m_summaries[static_cast<size_t>(s)]->setText(
        CountSummary(group.conditions[static_cast<size_t>(s)]));
  }
  RetranslateComputed(Language());
}

void RelatedGroupsDialog::RetranslateComputed(core::UiLanguage language) {
  const int page = m_pages->Page();
  m_group_label->setText(Tr(language, "GRUPO ", "GROUP ") + QString::number(page));
  for (int s = 0; s < kSubgroups; ++s) {
    // Subgroups are numbered by their slot among all 240.
    m_titles[static_cast<size_t>(s)]->setText(Tr(language, "SUBGRUPO ", "SUBGROUP ") +
                                              QString::number((page - 1) * kSubgroups + s + 1));
  }
  ShowTitle();
}

void RelatedGroupsDialog::ShowTitle() { ShowGroupsTitle("GRUPOS RELACIONADOS", "RELATED GROUPS"); }

void RelatedGroupsDialog::ModifyCondition(int condition) {
  if (condition < 0 || condition >= kSubgroups) return;
  PickCounts(Shown().conditions[static_cast<size_t>(condition)],
             m_summaries[static_cast<size_t>(condition)]);
}

std::optional<std::string> RelatedGroupsDialog::CheckSettings() {
  const std::string failure = filters::CheckRelatedGroups(Filters().related_groups, Language());
  if (failure.empty()) return std::nullopt;
  return failure;
}

void RelatedGroupsDialog::StoreSettings() {
  filters::CompactRelatedGroups(Filters().related_groups);
}

}  // namespace kombira::ui
