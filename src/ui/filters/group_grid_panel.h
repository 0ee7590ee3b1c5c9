#pragma once

#include <QString>
#include <array>

class QFrame;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace kombira::ui {

class NumberGrid;

// One group of numbers in the groups and related-groups dialogs: a framed panel with its title
// (lblTitGrupo_i), the image that clears it (imgININumeros_i) and its grid of fifty numbers, of
// which only the selected ones can be chosen. The dialog adds what else the panel holds to
// `column`.
struct GroupGridPanel {
  QFrame* frame = nullptr;
  QLabel* title = nullptr;
  QToolButton* clear = nullptr;
  NumberGrid* grid = nullptr;
  QVBoxLayout* column = nullptr;
};

GroupGridPanel MakeGroupGridPanel(QWidget* parent, int index, const QString& grid_name,
                                  const std::array<bool, 51>& selectable);

}  // namespace kombira::ui
