#pragma once

#include <array>

#include "files/percentages_file.h"
#include "ui/filters/filter_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kombira::ui {

class PageNavigator;

// frmFiltroVALORACIONES: the ten rating sets of filter 12, one to a page: a rating 1..100 for
// each selected number and four accepted intervals of the rating sum. The set shown is checked
// and stored before the page changes and before the dialog closes (only through cmdVolver).
class RatingsDialog : public FilterDialog {
  Q_OBJECT
 public:
  explicit RatingsDialog(const FilterDialogContext& context);

  PageNavigator* Pages() const { return m_pages; }

  void ClearRatings();     // imgININumeros: every list to "------" (stored on the next check)
  void SavePercentages();  // cmdGuardarPorcentajes
  void OpenPercentages();  // cmdAbrirPorcentajes

 protected:
  CaptionTable Captions() const override;
  void RetranslateComputed(core::UiLanguage language) override;
  void ReadStores() override;
  std::optional<std::string> CheckSettings() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The values the fifty lists show (0 for "------").
  files::RatingLists ShownLists() const;
  void ShowLists(const files::RatingLists& lists);
  // Checks the set shown and stores it (the ratings even when the intervals do not fit them);
  // the failure's text, or an empty text.
  std::string CheckAndStoreShownSet();
  void ShowSet(int set);
  void ShowSum();
  void ShowSelectedCount();
  void ShowTitle();

  PageNavigator* m_pages = nullptr;
  QLabel* m_group_label = nullptr;
  QLabel* m_sum = nullptr;
  QLabel* m_selected_count = nullptr;
  std::array<QComboBox*, 50> m_lists{};
  std::array<QLineEdit*, filters::kRatingIntervalCount> m_minimum{};
  std::array<QLineEdit*, filters::kRatingIntervalCount> m_maximum{};
  int m_shown = 1;  // the set the controls show
};

}  // namespace kombira::ui
