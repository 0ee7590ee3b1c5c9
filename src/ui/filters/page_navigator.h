#pragma once

#include <QString>
#include <QWidget>

#include "core/universe.h"
#include "ui/common/captions.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kombira::ui {

// Page n of N for the paged filter dialogs: cmdMENOSBloque "-" and cmdMASBloque "+" (dimmed on
// the first and last page), Page Up / Page Down anywhere in the dialog, and a box txtPagina
// where the user types a page number (Enter or leaving the box goes there; a number out of
// range is corrected to the nearest page).
class PageNavigator : public QWidget, public Retranslatable {
  Q_OBJECT
 public:
  PageNavigator(int page_count, QWidget* parent = nullptr);

  int Page() const { return m_page; }
  int PageCount() const { return m_page_count; }
  // Shows `page` without reporting it (the dialog's own page on opening).
  void SetPage(int page);
  // Goes to `page` (limited to 1..N) and reports the change when there is one.
  void GoTo(int page);
  void Previous() { GoTo(m_page - 1); }
  void Next() { GoTo(m_page + 1); }

  // Puts `widget` between "-" and "+" (for example the label of the group shown).
  void AddBetweenButtons(QWidget* widget);

  void Retranslate(core::UiLanguage language) override;

 signals:
  void pageChanged(int page);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPage();
  void GoToTypedPage();

  int m_page_count;
  int m_page = 1;
  core::UiLanguage m_language = core::kSpanish;
  QPushButton* m_previous = nullptr;
  QPushButton* m_next = nullptr;
  QHBoxLayout* m_buttons = nullptr;
  QLineEdit* m_box = nullptr;
  QLabel* m_of = nullptr;
};

}  // namespace kombira::ui
