#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "core/universe.h"
#include "filters/filter_set.h"
#include "ui/common/captions.h"
#include "ui/common/kombira_dialog.h"

class QLabel;

namespace kombira::ui {

class ClickLabel;

// frmAciertos: picks the accepted counts 0 to 5 of a count list. Only the counts from
// PickerMin to PickerMax can change; the others keep what they held. It closes only through
// cmdVolver.
class CountPicker : public KombiraDialog {
  Q_OBJECT
 public:
  // `selection` is PickerSelection: entry c is 1 when the count c is selected.
  CountPicker(core::UiLanguage language, int picker_min, int picker_max,
              const std::array<uint8_t, 6>& selection, QWidget* parent = nullptr);

  const std::array<uint8_t, 6>& Selection() const { return m_selection; }

  void Toggle(int count);  // a click on lblAciertos(count); ignored outside the range
  void SelectAll();        // imgTodos
  void SelectNone();       // imgNinguno

 protected:
  CaptionTable Captions() const override;

 private:
  void ShowSelection();
  bool InRange(int count) const { return count >= m_min && count <= m_max; }

  int m_min;
  int m_max;
  std::array<uint8_t, 6> m_selection;
  std::array<ClickLabel*, 6> m_labels{};
};

// The accepted counts of `flags`, ascending, joined by "," ("0,2,5"; empty when none).
QString CountSummary(const filters::CountFlags& flags);

// Shows the picker modally over `parent` on `flags` and copies its result back (1 stays 1,
// anything else becomes 0).
void EditCountsWithPicker(QWidget* parent, core::UiLanguage language, int picker_min,
                          int picker_max, filters::CountFlags& flags);

}  // namespace kombira::ui
