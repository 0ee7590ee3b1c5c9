#pragma once

#include <array>

#include "ui/filters/filter_dialog.h"

namespace kombira::ui {

class NumberGrid;

// frmFiltroPOSICIONES: the numbers accepted at each of the five positions (ascending order).
// Every click stores its column at once; closing checks nothing.
class PositionsDialog : public FilterDialog {
  Q_OBJECT
 public:
  explicit PositionsDialog(const FilterDialogContext& context);

 protected:
  CaptionTable Captions() const override;
  void ReadStores() override;

 private:
  std::array<NumberGrid*, 5> m_grids{};
};

}  // namespace kombira::ui
