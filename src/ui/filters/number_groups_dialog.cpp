#include "ui/filters/number_groups_dialog.h"

#include <QFrame>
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
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, MakeForCaptionTest<FrmFiltroGRUPOS>);

// The grids of the three panels.
constexpr std::array<const char*, 3> kGridNames = {"lblNumero", "lblNumero_G2", "lblNumero_G3"};

}  // namespace

std::unique_ptr<FilterDialog> MakeFrmFiltroGRUPOS(const FilterDialogContext& context) {
  return std::make_unique<FrmFiltroGRUPOS>(context);
}

FrmFiltroGRUPOS::FrmFiltroGRUPOS(const FilterDialogContext& context)
    : FilterDialog(filters::kNumberGroupsFilter, context) {
  setObjectName(QStringLiteral("frmFiltroGRUPOS"));
  m_pages = new PageNavigator(filters::kNumberGroupPages, this);

  auto* panels = new QHBoxLayout;
  for (int i = 0; i < kPanels; ++i) {
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* title = new QLabel(frame);
    title->setObjectName(QStringLiteral("lblTitGrupo_%1").arg(i));
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* grid = new NumberGrid(QString::fromLatin1(kGridNames[static_cast<size_t>(i)]), 10, frame);
    grid->SetSelectable(State().number_selected);
    QToolButton* clear = MakeImageButton(
        frame, QStringLiteral("imgININumeros_%1").arg(i).toLatin1().constData(), "limpiar", 20);
    QLineEdit* summary = SummaryBox(QStringLiteral("txtAciertos_%1").arg(i));
    summary->setParent(frame);
    auto* modify = new QPushButton(frame);
    modify->setObjectName(QStringLiteral("cmdModificar_%1").arg(i));
    modify->setAutoDefault(false);

    auto* hits = new QHBoxLayout;
    hits->addWidget(clear);
    hits->addStretch(1);
    hits->addWidget(summary);
    hits->addWidget(modify);
    auto* column = new QVBoxLayout(frame);
    column->addWidget(title);
    column->addWidget(grid);
    column->addLayout(hits);
    panels->addWidget(frame);

    m_titles[static_cast<size_t>(i)] = title;
    m_grids[static_cast<size_t>(i)] = grid;
    m_summaries[static_cast<size_t>(i)] = summary;
    connect(grid, &NumberGrid::edited, this, [this] {
      TurnFilterOn();
      ShowTitle();
    });
    connect(grid, &NumberGrid::cleared, this, &FrmFiltroGRUPOS::ShowTitle);
    connect(clear, &QToolButton::clicked, grid, &NumberGrid::Clear);
    connect(modify, &QPushButton::clicked, this, [this, i] { ModifyHits(i); });
  }

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(BackButton());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pages);
  layout->addLayout(panels);
  layout->addLayout(bottom);

  connect(m_pages, &PageNavigator::pageChanged, this, [this](int page) {
    Filters().grupos.pagina = page;
    ShowPage();
  });
  Finish();
}

CaptionTable FrmFiltroGRUPOS::Captions() const { return kCaptions; }

int FrmFiltroGRUPOS::GroupOf(int panel) const { return 3 * m_pages->Page() - 2 + panel; }

void FrmFiltroGRUPOS::ReadStores() {
  m_pages->SetPage(Filters().grupos.pagina);
  ShowPage();
}

void FrmFiltroGRUPOS::ShowPage() {
  for (int i = 0; i < kPanels; ++i) {
    filters::NumberGroup& group = Filters().grupos.grupos[static_cast<size_t>(GroupOf(i) - 1)];
    m_grids[static_cast<size_t>(i)]->Show(&group.numeros);
    m_summaries[static_cast<size_t>(i)]->setText(CountSummary(group.aciertos));
  }
  RetranslateComputed(Language());
}

void FrmFiltroGRUPOS::RetranslateComputed(core::UiLanguage language) {
  for (int i = 0; i < kPanels; ++i) {
    m_titles[static_cast<size_t>(i)]->setText(Tr(language, "GRUPO ", "GROUP ") +
                                              QString::number(GroupOf(i)));
  }
  ShowTitle();
}

void FrmFiltroGRUPOS::ShowTitle() { ShowGroupsTitle("GRUPOS DE NUMEROS", "GROUPS OF NUMBERS"); }

void FrmFiltroGRUPOS::ModifyHits(int panel) {
  if (panel < 0 || panel >= kPanels) return;
  filters::NumberGroup& group = Filters().grupos.grupos[static_cast<size_t>(GroupOf(panel) - 1)];
  PickCounts(group.aciertos, m_summaries[static_cast<size_t>(panel)]);
  ShowTitle();
}

std::optional<std::string> FrmFiltroGRUPOS::CheckSettings() {
  const std::string failure = filters::CheckNumberGroups(Filters().grupos, Language());
  if (failure.empty()) return std::nullopt;
  return failure;
}

}  // namespace kombira::ui
