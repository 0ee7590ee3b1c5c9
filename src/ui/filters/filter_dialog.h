#pragma once

// The base of the twelve filter dialogs.
//
// A filter dialog shows the settings of one filter of the working state's FilterSet. It is
// modal, reads its stores when it opens, and writes them back while the user edits (grids,
// pickers, check boxes that store at once) or when it closes (text boxes). Every edit the user
// makes turns its filter on; opening it or closing it without edits changes no flag.
//
// How a dialog plugs in (each dialog is one .h/.cpp pair in src/ui/filters, listed in
// ui_filters_sources of src/ui/CMakeLists.txt):
//   1. Derive from FilterDialog, passing the filter number (1..12) and the context, and the
//      ClosePolicy (ButtonOnly for the dialogs that close only through cmdVolver).
//   2. In the constructor build the controls with layouts, add BackButton() where it belongs,
//      and end with Finish(), which calls ReadStores() and Retranslate().
//   3. Override Captions() with the dialog's caption table (the window title row names the
//      dialog's objectName; cmdVolver is captioned by this base), RetranslateComputed() for the
//      texts computed from the state (GroupsTitle for the paged dialogs), ReadStores(), and,
//      when the dialog checks or stores on closing, CheckSettings() and StoreSettings().
//   4. Register the caption table in the .cpp with KOMBIRA_REGISTER_CAPTIONS, building the
//      dialog over a default WorkingState (see MakeForCaptionTest).
//   5. Define the dialog's factory declared in filter_dialogs.h, e.g.
//        std::unique_ptr<FilterDialog> MakeNumberGroupsDialog(const FilterDialogContext& context) {
//          return std::make_unique<NumberGroupsDialog>(context);
//        }
//      and put it into the dispatch table of filter_dialogs.cpp (one line: the filter's
//      nullptr entry becomes the factory's name).
// Helpers for the shared pieces: SetContent (the layout with cmdVolver at the bottom right),
// HeaderLabel, AddCountRow/ShowCountRows (label, read-only summary box and "M" button that opens
// the count picker), PickCounts (the picker behind any button), NumberBox (a numeric box with
// the digit key filter that turns the filter on when typed in), AddNumberGrid/GridClearButton
// (a fifty-number grid over the main window's selection, number_grid.h), FigureColumn
// (figure_column.h), PageNavigator (page_navigator.h: "-", "+", Page Up/Down and a typed page;
// AddBetweenButtons puts a label such as lblNumeroGrupo between "-" and "+") and GroupsTitle /
// ShowGroupsTitle for the titles "NAME (k/T)" of the paged dialogs. The page of filters 4 and 9
// is set to 1 by the main window before the dialog is built; the dialogs of filters 11 and 12 set
// theirs themselves.

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/universe.h"
#include "filters/filter_set.h"
#include "platform/prompter.h"
#include "ui/common/captions.h"
#include "ui/common/kombira_dialog.h"
#include "workflow/working_state.h"

class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kombira::ui {

class NumberGrid;

// What a filter dialog works on: the main window's working state (filters, selected numbers,
// language), the prompter for its boxes, and the window it is modal over.
struct FilterDialogContext {
  workflow::WorkingState& state;
  platform::Prompter& prompter;
  QWidget* parent = nullptr;
};

class FilterDialog : public KombiraDialog {
  Q_OBJECT
 public:
  FilterDialog(int filter, const FilterDialogContext& context,
               ClosePolicy policy = ClosePolicy::Anyway);

  int Filter() const { return m_filter; }

  // Captions the dialog (the base's rows, the dialog's table, the computed texts and the panels
  // inside it) in `language`.
  void Retranslate(core::UiLanguage language) final;

  // Closes the dialog as cmdVolver does: checks, stores, closes. False when a check failed (its
  // message was shown and the dialog stays open).
  bool CloseThroughBack();

 protected:
  filters::FilterSet& Filters() { return m_state.filters; }
  workflow::WorkingState& State() { return m_state; }
  platform::Prompter& Prompter() { return m_prompter; }

  // Builds and fills the dialog: call at the end of the derived constructor.
  void Finish();
  // The edit of a control turned the filter on.
  void TurnFilterOn();
  // Shows `text` in the "KOMBIRA" error box.
  void ShowError(const std::string& text);

  // "NAME (k/T)" for the paged dialogs, with the groups in use of this filter.
  QString GroupsTitle(const char* spanish, const char* english) const;
  // Sets the window title computed by GroupsTitle.
  void ShowGroupsTitle(const char* spanish, const char* english);

  // The "&Volver" button; a click closes the dialog through the checks.
  QPushButton* BackButton();

  // A bold heading label named `object_name` (its text comes from the caption table).
  QLabel* HeaderLabel(const char* object_name);
  // Lays the dialog out: `content` above, cmdVolver at the bottom right.
  void SetContent(QLayout* content);

  // A read-only box that lists accepted counts ("0,2,5"); it changes only through the picker.
  QLineEdit* SummaryBox(const QString& object_name);
  // Opens the count picker on `flags`, stores its result at once, rewrites `summary` and turns
  // the filter on.
  void PickCounts(filters::CountFlags& flags, QLineEdit* summary, int picker_min = 0,
                  int picker_max = 5);
  // A row of `grid`: the label `label_name`, the summary box `box_name` and the button
  // `button_name` "M", which picks the counts of `flags` (which must outlive the dialog).
  QLineEdit* AddCountRow(QGridLayout* grid, int row, const QString& label_name,
                         const QString& box_name, const QString& button_name,
                         filters::CountFlags& flags, int picker_min = 0, int picker_max = 5);
  // Shows the flags of every count row in its summary box.
  void ShowCountRows();

  // A grid of the fifty numbers whose selectable numbers are the main window's selection; a
  // click in it turns the filter on. Show it a setting with NumberGrid::Show.
  NumberGrid* AddNumberGrid(const QString& prefix, int columns);
  // The image (imgININumeros_i) that removes every number of `grid`.
  QToolButton* GridClearButton(const QString& object_name, NumberGrid* grid);

  // A numeric box of at most `max_length` digits with the digit key filter; a key typed in it
  // turns the filter on.
  QLineEdit* NumberBox(const QString& object_name, int max_length);

  // Fills the controls from the stores (once, when the dialog opens).
  virtual void ReadStores() = 0;
  // The first failure of the settings shown, as the text of the error box; nullopt when they
  // pass.
  virtual std::optional<std::string> CheckSettings();
  // Writes what the controls hold back to the stores, once the checks passed.
  virtual void StoreSettings();

  // Checks, then stores; a failed check is shown and keeps the dialog open.
  bool BeforeClose() final;

 private:
  struct CountRow {
    QLineEdit* box;
    filters::CountFlags* flags;
    QLabel* label;
    QPushButton* button;
  };
  std::vector<CountRow> m_count_rows;

  int m_filter;
  workflow::WorkingState& m_state;
  platform::Prompter& m_prompter;
  QPushButton* m_back = nullptr;
};

// Keeps a working state alive for as long as the dialog it is parented to.
class FilterStateHolder : public QObject {
 public:
  workflow::WorkingState state;
};

// Builds dialog T over a default working state of its own (for KOMBIRA_REGISTER_CAPTIONS and
// the screenshots).
template <typename T>
std::unique_ptr<QWidget> MakeForCaptionTest(platform::Prompter& prompter) {
  auto* holder = new FilterStateHolder;
  auto dialog = std::make_unique<T>(FilterDialogContext{holder->state, prompter, nullptr});
  holder->setParent(dialog.get());
  return dialog;
}

}  // namespace kombira::ui
