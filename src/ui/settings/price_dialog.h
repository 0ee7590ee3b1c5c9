#pragma once

#include "core/universe.h"
#include "ui/common/captions.h"
#include "ui/common/kombira_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kombira::ui {

// frmCambiarPrecioApuesta: the price of one bet, 0 to 30 euros, in steps of 0.10 with "+"/"-".
class PriceDialog : public KombiraDialog {
  Q_OBJECT
 public:
  PriceDialog(core::UiLanguage language, double price, QWidget* parent = nullptr);

  // The rules of the box text are the settings module's (files/settings.h).
  // The price in the box once its text has been corrected (what closing the dialog keeps).
  double Price();

  void Increase();  // "+"
  void Decrease();  // "-"
  // Leaving the box: not a number becomes 0,00; above 30 becomes 30,00.
  void NormalizeText();

 protected:
  CaptionTable Captions() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Every way of closing corrects the box text first.
  bool BeforeClose() override;

 private:
  QLineEdit* m_box;
};

}  // namespace kombira::ui
