#pragma once

#include <array>

#include "ui/filters/filter_dialog.h"

class QCheckBox;

namespace kombira::ui {

class FigureColumn;

// frmFiltroALTOSBAJOS: the accepted counts of low (1-24) and high (25-50) numbers.
class LowHighDialog : public FilterDialog {
  Q_OBJECT
 public:
  explicit LowHighDialog(const FilterDialogContext& context);

 protected:
  CaptionTable Captions() const override;
  void ReadStores() override;
};

// frmFiltroDECENAS: the accepted counts per decade and the figures of the decades.
class TensDialog : public FilterDialog {
  Q_OBJECT
 public:
  explicit TensDialog(const FilterDialogContext& context);

 protected:
  CaptionTable Captions() const override;
  void ReadStores() override;
  void StoreSettings() override;

 private:
  FigureColumn* m_figures;
};

// frmFiltroPARESIMPARES: the accepted counts of even numbers; each box stores at once.
class OddEvenDialog : public FilterDialog {
  Q_OBJECT
 public:
  explicit OddEvenDialog(const FilterDialogContext& context);

 protected:
  CaptionTable Captions() const override;
  void RetranslateComputed(core::UiLanguage language) override;
  void ReadStores() override;

 private:
  std::array<QCheckBox*, 6> m_boxes{};
};

}  // namespace kombira::ui
