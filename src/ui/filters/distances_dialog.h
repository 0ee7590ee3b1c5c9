#pragma once

#include <array>

#include "filters/dialog_checks.h"
#include "ui/filters/filter_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kombira::ui {

// frmFiltroDISTANCIAS: the ranges of the gaps between neighbouring numbers and of the spread,
// and the ordered-distances switch. The boxes are checked and stored when the dialog closes.
class DistancesDialog : public FilterDialog {
  Q_OBJECT
 public:
  explicit DistancesDialog(const FilterDialogContext& context);

 protected:
  CaptionTable Captions() const override;
  void ReadStores() override;
  std::optional<std::string> CheckSettings() override;
  void StoreSettings() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  filters::DistanceBoxes Boxes() const;
  void ShowWidth(size_t row);

  std::array<QLineEdit*, 5> m_minimum{};
  std::array<QLineEdit*, 5> m_maximum{};
  std::array<QLabel*, 4> m_widths{};
  QCheckBox* m_ordered = nullptr;
};

}  // namespace kombira::ui
