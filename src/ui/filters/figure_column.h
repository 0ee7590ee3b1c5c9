#pragma once

#include <QWidget>
#include <array>

#include "core/universe.h"
#include "filters/filter_set.h"
#include "ui/common/captions.h"

class QCheckBox;

namespace kombira::ui {

// The figures column of the tens, consecutive and endings dialogs: the heading lblTitFiguras,
// seven rows "1." to "7." with the figure names and the check boxes chkFigura_0 .. chkFigura_6.
class FigureColumn : public QWidget, public Retranslatable {
  Q_OBJECT
 public:
  explicit FigureColumn(QWidget* parent = nullptr);

  void Show(const filters::FigureFlags& flags);
  filters::FigureFlags Flags() const;

  void Retranslate(core::UiLanguage language) override;

 signals:
  // The user clicked a box.
  void clicked();

 private:
  std::array<QCheckBox*, 7> m_boxes{};
};

}  // namespace kombira::ui
