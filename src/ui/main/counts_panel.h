#pragma once

#include <array>
#include <cstdint>

#include "ui/main/panel.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace kombira::ui {

class ClickLabel;

// picApuestas: the initial, filtered and reduced counts, each times the star factor, the prices
// as tool tips and the price of each whole system beside it, and the "Calcular" and "Guardar"
// actions.
class BetCountsPanel : public Panel {
  Q_OBJECT
 public:
  explicit BetCountsPanel(QWidget* parent = nullptr);

  // The counts of the state at the state's bet price.
  void Show(const workflow::WorkingState& state) override;
  // The reduced count, its total with the stars and their prices while a reduction improves it.
  void ShowReducedCount(int32_t count, int32_t star_factor, double bet_price);
  // "4 si 5 no garantizado: 32,8 %" under the counts; empty hides it.
  void ShowGuaranteeWarning(const QString& text);
  QString GuaranteeWarning() const;
  void SetLocked(bool locked) override;
  void Retranslate(core::UiLanguage language) override;

 signals:
  void calculateRequested();
  void saveArnRequested();

 private:
  std::array<QLineEdit*, 3> m_counts{};
  std::array<QLabel*, 3> m_star_factor{};
  std::array<QLineEdit*, 3> m_totals{};
  std::array<QLabel*, 3> m_prices{};
  QLabel* m_guarantee = nullptr;
};

}  // namespace kombira::ui
