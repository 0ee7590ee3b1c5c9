#pragma once

#include <QString>
#include <array>

#include "ui/filters/filter_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace kombira::ui {

class PageNavigator;

// frmFiltroGRUPOSApuestas: the five groups of bets of filter 11, one to a page. A group's bets
// come from a text file or from a group file; each bet has a hit range, and the group says how
// many of its bets a combination must hit at least and at most. It closes only through
// cmdVolver, once every group's bounds fit its bets.
class BetGroupsDialog : public FilterDialog {
  Q_OBJECT
 public:
  explicit BetGroupsDialog(const FilterDialogContext& context);

  PageNavigator* Pages() const { return m_pages; }

  void LoadTextFile();     // cmdCargarColumnas
  void OpenGroupFile();    // cmdAbrirColumnasXML
  void SaveGroupFile();    // cmdGuardarColumnasXML
  void ClearGroup();       // cmdBorrarColumnas
  void ModifyHitRanges();  // cmdModificar

 protected:
  CaptionTable Captions() const override;
  void RetranslateComputed(core::UiLanguage language) override;
  void ReadStores() override;
  std::optional<std::string> CheckSettings() override;
  void StoreSettings() override;

 private:
  filters::BetGroup& Shown();
  // The group number shown, 1..5.
  int Page() const { return m_shown; }
  void ShowGroup();
  void ShowBets();
  void ShowClearedControls();
  // Writes the file name and bound boxes of the group shown into its store (blank boxes are 0).
  void StoreBoxes();
  void ShowTitle();
  void ShowFileResult(const std::string& message, platform::MessageIcon icon);

  PageNavigator* m_pages = nullptr;
  QLabel* m_group_label = nullptr;
  QLineEdit* m_file = nullptr;
  QListWidget* m_list = nullptr;
  QComboBox* m_from = nullptr;
  QComboBox* m_to = nullptr;
  QComboBox* m_hits_min = nullptr;
  QComboBox* m_hits_max = nullptr;
  QLineEdit* m_at_least = nullptr;
  QLineEdit* m_at_most = nullptr;
  int m_shown = 1;  // the group the controls show
  // The full path of the file each group was loaded from, for the file box's tool tip.
  std::array<QString, filters::kBetGroupCount> m_paths;
};

}  // namespace kombira::ui
