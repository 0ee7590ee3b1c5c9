#pragma once

#include <array>

#include "ui/filters/filter_dialog.h"

class QLabel;
class QLineEdit;

namespace kombira::ui {

class NumberGrid;
class PageNavigator;

// frmFiltroGRURELACIONADOS: the 60 related groups of filter 9, one to a page, each with four
// subgroups of numbers and four conditions. It closes only through cmdVolver, once every group
// has as many non-empty subgroups as conditions in use or more, and then moves each group's
// non-empty subgroups to its first slots.
class RelatedGroupsDialog : public FilterDialog {
  Q_OBJECT
 public:
  explicit RelatedGroupsDialog(const FilterDialogContext& context);

  PageNavigator* Pages() const { return m_pages; }

  // "Modificar" of condition 0..3: the count picker on that condition of the group shown.
  void ModifyCondition(int condition);

 protected:
  CaptionTable Captions() const override;
  void RetranslateComputed(core::UiLanguage language) override;
  void ReadStores() override;
  std::optional<std::string> CheckSettings() override;
  void StoreSettings() override;

 private:
  static constexpr int kSubgroups = filters::kSubgroupsPerGroup;

  filters::RelatedGroup& Shown();
  void ShowPage();
  void ShowTitle();

  PageNavigator* m_pages = nullptr;
  QLabel* m_group_label = nullptr;
  std::array<QLabel*, kSubgroups> m_titles{};
  std::array<NumberGrid*, kSubgroups> m_grids{};
  std::array<QLineEdit*, kSubgroups> m_summaries{};
};

}  // namespace kombira::ui
