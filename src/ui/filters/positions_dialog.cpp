#include "ui/filters/positions_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include "ui/filters/filter_dialogs.h"
#include "ui/filters/number_grid.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"frmFiltroPOSICIONES", "POSICIONES", "POSITIONS", CaptionKind::Title},
    {"lblTitBola_0", "BOLA 1", "BALL 1", CaptionKind::Text},
    {"lblTitBola_1", "BOLA 2", "BALL 2", CaptionKind::Text},
    {"lblTitBola_2", "BOLA 3", "BALL 3", CaptionKind::Text},
    {"lblTitBola_3", "BOLA 4", "BALL 4", CaptionKind::Text},
    {"lblTitBola_4", "BOLA 5", "BALL 5", CaptionKind::Text},
    {"imgININumeros_*", "Borra los números de la posición", "Clear the numbers of the position",
     CaptionKind::ToolTip},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, MakeForCaptionTest<PositionsDialog>);

// The grid of position 1 is lblNumero, the others lblNumero_G2 to lblNumero_G5.
QString GridPrefix(int position) {
  return position == 1 ? QStringLiteral("lblNumero")
                       : QStringLiteral("lblNumero_G%1").arg(position);
}

}  // namespace

PositionsDialog::PositionsDialog(const FilterDialogContext& context)
    : FilterDialog(filters::kPositionsFilter, context) {
  setObjectName(QStringLiteral("frmFiltroPOSICIONES"));
  auto* columns = new QGridLayout;
  columns->setHorizontalSpacing(16);
  for (int p = 0; p < 5; ++p) {
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("lblTitBola_%1").arg(p));
    title->setProperty("role", "header");
    NumberGrid* grid = AddNumberGrid(GridPrefix(p + 1), 5);
    QToolButton* clear = GridClearButton(QStringLiteral("imgININumeros_%1").arg(p), grid);
    columns->addWidget(title, 0, p, Qt::AlignHCenter);
    columns->addWidget(grid, 1, p);
    columns->addWidget(clear, 2, p, Qt::AlignHCenter);
    m_grids[static_cast<size_t>(p)] = grid;
  }
  SetContent(columns);
  Finish();
}

CaptionTable PositionsDialog::Captions() const { return kCaptions; }

void PositionsDialog::ReadStores() {
  for (size_t p = 0; p < m_grids.size(); ++p) m_grids[p]->Show(&Filters().positions.balls[p]);
}

std::unique_ptr<FilterDialog> MakePositionsDialog(const FilterDialogContext& context) {
  return std::make_unique<PositionsDialog>(context);
}

}  // namespace kombira::ui
