#pragma once

#include <QString>
#include <QWidget>
#include <array>

#include "filters/filter_set.h"

namespace kombira::ui {

class ClickLabel;

// The fifty numbers 1 to 50 of one number setting of a filter (a group, a subgroup, a
// position). Only the numbers of the current selection can be chosen. The grid shows one
// setting at a time and stores every change into it at once, all fifty flags together.
class NumberGrid : public QWidget {
  Q_OBJECT
 public:
  // The labels are named `prefix`_0 .. `prefix`_49; `columns` numbers per row.
  NumberGrid(const QString& prefix, int columns, QWidget* parent = nullptr);

  // The numbers that can be chosen: selected[n] for n = 1..50 (the main window's selection).
  void SetSelectable(const std::array<bool, 51>& selected);
  // Shows `setting` and stores into it from now on. A stored number that cannot be chosen is
  // dropped from the setting.
  void Show(filters::NumberFlags* setting);
  const filters::NumberFlags* Setting() const { return m_setting; }

  // A click on an enabled number: toggles it, stores the grid and reports the edit.
  void Toggle(int number);
  // Removes every number and stores the empty grid (reported as cleared, not as an edit).
  void Clear();

 signals:
  void edited();
  void cleared();

 private:
  void ShowFlags();
  void Store();

  std::array<ClickLabel*, 50> m_labels{};
  std::array<bool, 51> m_selectable{};
  filters::NumberFlags m_flags{};
  filters::NumberFlags* m_setting = nullptr;
};

}  // namespace kombira::ui
