#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "filters/filter_set.h"
#include "ui/main/panel.h"

class QCheckBox;
class QLabel;
class QToolButton;

namespace kombira::ui {

class ClickLabel;

// picFiltros: the twelve filters, each with its on/off box, its name (a click opens its dialog)
// and the count of bets it removed in the last calculation.
class FilterPanel : public Panel {
  Q_OBJECT
 public:
  explicit FilterPanel(QWidget* parent = nullptr);

  // The on/off boxes.
  void Show(const workflow::WorkingState& state) override;
  // Filter 1..12; no count shows "-".
  void SetEliminated(int filter, std::optional<int32_t> count);
  void SetLocked(bool locked) override;
  void Retranslate(core::UiLanguage language) override;

 signals:
  void filterToggled(int filter, bool on);
  void filterClicked(int filter);
  void deactivateAllRequested();
  void summaryRequested();
  void eliminatedReportRequested();

 private:
  void SetHover(int hovered);  // -1 for none
  // Names a filter's box and label for screen readers: its name and what it removed.
  void NameFilter(int index);

  core::UiLanguage m_language = core::kSpanish;

  std::array<QCheckBox*, filters::kFilterCount> m_checks{};
  std::array<ClickLabel*, filters::kFilterCount> m_names{};
  std::array<QLabel*, filters::kFilterCount> m_eliminated{};
  std::array<QToolButton*, 3> m_tools{};
};

}  // namespace kombira::ui
