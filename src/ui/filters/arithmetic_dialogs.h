#pragma once

#include <array>

#include "filters/dialog_checks.h"
#include "filters/filter_set.h"
#include "ui/filters/filter_dialog.h"

class QLineEdit;

namespace kombira::ui {

class FigureColumn;

// frmFiltroSEGUIDOS: the accepted lengths of the longest run and the figures of the runs.
class ConsecutiveDialog : public FilterDialog {
  Q_OBJECT
 public:
  explicit ConsecutiveDialog(const FilterDialogContext& context);

 protected:
  CaptionTable Captions() const override;
  void ReadStores() override;
  void StoreSettings() override;

 private:
  QLineEdit* m_lengths = nullptr;
  FigureColumn* m_figures = nullptr;
};

// frmFiltroSUMAS: six intervals of the sum, checked and stored when the dialog closes.
class SumsDialog : public FilterDialog {
  Q_OBJECT
 public:
  explicit SumsDialog(const FilterDialogContext& context);

 protected:
  CaptionTable Captions() const override;
  void ReadStores() override;
  std::optional<std::string> CheckSettings() override;
  void StoreSettings() override;

 private:
  filters::SumBoxes Boxes() const;

  std::array<QLineEdit*, filters::kSumIntervalCount> m_minimum{};
  std::array<QLineEdit*, filters::kSumIntervalCount> m_maximum{};
};

// frmFiltroTERMINACIONES: the accepted counts per last digit, the figures of those counts and
// the range of the sum of the last digits.
class EndingsDialog : public FilterDialog {
  Q_OBJECT
 public:
  explicit EndingsDialog(const FilterDialogContext& context);

 protected:
  CaptionTable Captions() const override;
  void ReadStores() override;
  void RetranslateComputed(core::UiLanguage language) override;
  std::optional<std::string> CheckSettings() override;
  void StoreSettings() override;

 private:
  FigureColumn* m_figures = nullptr;
  QLineEdit* m_sum_minimum = nullptr;
  QLineEdit* m_sum_maximum = nullptr;
};

}  // namespace kombira::ui
