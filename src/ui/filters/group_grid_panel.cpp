#include "ui/filters/group_grid_panel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"
#include "ui/filters/number_grid.h"

namespace kombira::ui {

GroupGridPanel MakeGroupGridPanel(QWidget* parent, int index, const QString& grid_name,
                                  const std::array<bool, 51>& selectable) {
  GroupGridPanel panel;
  panel.frame = new QFrame(parent);
  panel.frame->setFrameShape(QFrame::StyledPanel);
  panel.title = MakeHeader(panel.frame, qPrintable(Indexed("lblTitGrupo", index)));
  panel.clear =
      MakeImageButton(panel.frame, qPrintable(Indexed("imgININumeros", index)), "limpiar", 20);
  panel.grid = new NumberGrid(grid_name, 10, panel.frame);
  panel.grid->SetSelectable(selectable);
  auto* head = new QHBoxLayout;
  head->addWidget(panel.title, 1);
  head->addWidget(panel.clear);
  panel.column = new QVBoxLayout(panel.frame);
  panel.column->addLayout(head);
  panel.column->addWidget(panel.grid);
  QObject::connect(panel.clear, &QToolButton::clicked, panel.grid, &NumberGrid::Clear);
  return panel;
}

}  // namespace kombira::ui
