#pragma once

#include <array>

#include "ui/filters/filter_dialog.h"

class QLabel;
class QLineEdit;

namespace kombira::ui {

class NumberGrid;
class PageNavigator;

// frmFiltroGRUPOS: the 150 groups of numbers of filter 4, three to a page. Every edit is stored
// at once; closing checks that each group has both numbers and accepted counts, or neither.
class NumberGroupsDialog : public FilterDialog {
  Q_OBJECT
 public:
  explicit NumberGroupsDialog(const FilterDialogContext& context);

  PageNavigator* Pages() const { return m_pages; }

  // "Modificar" of panel 0..2: the count picker on that group's accepted counts.
  void ModifyHits(int panel);

 protected:
  CaptionTable Captions() const override;
  void RetranslateComputed(core::UiLanguage language) override;
  void ReadStores() override;
  std::optional<std::string> CheckSettings() override;

 private:
  static constexpr int kPanels = 3;

  // The group shown in panel 0..2 of the current page.
  int GroupOf(int panel) const;
  void ShowPage();
  void ShowTitle();

  PageNavigator* m_pages = nullptr;
  std::array<QLabel*, kPanels> m_titles{};
  std::array<NumberGrid*, kPanels> m_grids{};
  std::array<QLineEdit*, kPanels> m_summaries{};
};

}  // namespace kombira::ui
