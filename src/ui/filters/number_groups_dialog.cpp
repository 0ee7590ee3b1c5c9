#include "ui/filters/number_groups_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "filters/group_dialog_rules.h"
#include "ui/common/ui_common.h"
#include "ui/filters/count_picker.h"
#include "ui/filters/filter_dialogs.h"
#include "ui/filters/group_grid_panel.h"
#include "ui/filters/number_grid.h"
#include "ui/filters/page_navigator.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"cmdModificar_*", "Modificar", "Modify", CaptionKind::Text},
    {"cmdModificar_*", "Elige los aciertos admitidos en el grupo",
     "Choose the successes accepted in the group", CaptionKind::ToolTip},
    {"imgININumeros_*", "Borra todos los números del grupo", "Clear every number of the group",
     CaptionKind::ToolTip},
    {"txtAciertos_*", "Aciertos admitidos en el grupo de la columna %2",
     "Successes accepted in the group of column %2", CaptionKind::AccessibleName},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, MakeForCaptionTest<NumberGroupsDialog>);

// The grids of the three panels.
constexpr std::array<const char*, 3> kGridNames = {"lblNumero", "lblNumero_G2", "lblNumero_G3"};

}  // namespace

std::unique_ptr<FilterDialog> MakeNumberGroupsDialog(const FilterDialogContext& context) {
  return std::make_unique<NumberGroupsDialog>(context);
}

NumberGroupsDialog::NumberGroupsDialog(const FilterDialogContext& context)
    : FilterDialog(filters::kNumberGroupsFilter, context) {
  setObjectName(QStringLiteral("frmFiltroGRUPOS"));
  m_pages = new PageNavigator(filters::kNumberGroupPages, this);

  auto* panels = new QHBoxLayout;
  for (int i = 0; i < kPanels; ++i) {
    const GroupGridPanel panel = MakeGroupGridPanel(
        this, i, QString::fromLatin1(kGridNames[static_cast<size_t>(i)]), State().number_selected);
    QLineEdit* summary = SummaryBox(QStringLiteral("txtAciertos_%1").arg(i));
    summary->setParent(panel.frame);
    auto* modify = new QPushButton(panel.frame);
    modify->setObjectName(QStringLiteral("cmdModificar_%1").arg(i));
    modify->setAutoDefault(false);
    auto* hits = new QHBoxLayout;
    hits->addWidget(summary, 1);
    hits->addWidget(modify);
    panel.column->addLayout(hits);
    panels->addWidget(panel.frame);

    m_titles[static_cast<size_t>(i)] = panel.title;
    m_grids[static_cast<size_t>(i)] = panel.grid;
    m_summaries[static_cast<size_t>(i)] = summary;
    connect(panel.grid, &NumberGrid::edited, this, [this] {
      TurnFilterOn();
      ShowTitle();
    });
    connect(panel.grid, &NumberGrid::cleared, this, &NumberGroupsDialog::ShowTitle);
    connect(modify, &QPushButton::clicked, this, [this, i] { ModifyHits(i); });
  }

  auto* content = new QVBoxLayout;
  content->addWidget(m_pages);
  content->addLayout(panels);
  SetContent(content);

  connect(m_pages, &PageNavigator::pageChanged, this, [this](int page) {
    Filters().groups.page = page;
    ShowPage();
  });
  Finish();
}

CaptionTable NumberGroupsDialog::Captions() const { return kCaptions; }

int NumberGroupsDialog::GroupOf(int panel) const { return 3 * m_pages->Page() - 2 + panel; }

void NumberGroupsDialog::ReadStores() {
  m_pages->SetPage(Filters().groups.page);
  ShowPage();
}

void NumberGroupsDialog::ShowPage() {
  for (int i = 0; i < kPanels; ++i) {
    filters::NumberGroup& group = Filters().groups.groups[static_cast<size_t>(GroupOf(i) - 1)];
    m_grids[static_cast<size_t>(i)]->Show(&group.numbers);
    m_summaries[static_cast<size_t>(i)]->setText(CountSummary(group.hits));
  }
  RetranslateComputed(Language());
}

void NumberGroupsDialog::RetranslateComputed(core::UiLanguage language) {
  for (int i = 0; i < kPanels; ++i) {
    m_titles[static_cast<size_t>(i)]->setText(Tr(language, "GRUPO ", "GROUP ") +
                                              QString::number(GroupOf(i)));
  }
  ShowTitle();
}

void NumberGroupsDialog::ShowTitle() { ShowGroupsTitle("GRUPOS DE NUMEROS", "GROUPS OF NUMBERS"); }

void NumberGroupsDialog::ModifyHits(int panel) {
  if (panel < 0 || panel >= kPanels) return;
  filters::NumberGroup& group = Filters().groups.groups[static_cast<size_t>(GroupOf(panel) - 1)];
  PickCounts(group.hits, m_summaries[static_cast<size_t>(panel)]);
  ShowTitle();
}

std::optional<std::string> NumberGroupsDialog::CheckSettings() {
  const std::string failure = filters::CheckNumberGroups(Filters().groups, Language());
  if (failure.empty()) return std::nullopt;
  return failure;
}

}  // namespace kombira::ui
