#include "ui/filters/filter_dialogs.h"

#include <sys/wait.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "core/message_catalog.h"
#include "filter_dialog_fixture.h"
#include "ui/filters/arithmetic_dialogs.h"
#include "ui/filters/count_dialogs.h"
#include "ui/filters/count_picker.h"
#include "ui/filters/distances_dialog.h"
#include "ui/filters/positions_dialog.h"

namespace kombira::ui::testing {
namespace {

// One edit in each dialog, made as a user would from the filter panel, turns its filter on;
// the next calculation removes exactly what the command-line tool removes for the base saved
// from the window.
TEST_F(MainWindowTest, FilterDialogs_EditsTurnFiltersOnAndFilterAsTheTool) {
  for (int n : {2, 5, 7, 9, 11, 14, 18, 21, 24, 26, 29, 31, 33, 36, 40, 42, 45, 47, 49, 50})
    ClickNumber(n);
  ClickStar(1);
  ClickStar(2);
  EditFromFilterPanel(
      *window, {
                   {1,
                    [](QWidget* d) {
                      PickCounts(d, "cmdModificar0124", {2, 3});
                    }},
                   {2, [](QWidget* d) { ClickChild(d, "chkFigura_4"); }},  // "2-2-1"
                   {3,
                    [](QWidget* d) {
                      TypeInto(d, "txtDistancia15Min", "20");
                      TypeInto(d, "txtDistancia15Max", "47");
                    }},
                   {5, [](QWidget* d) { ClickChild(d, "chkParesImpares_2"); }},
                   {6, [](QWidget* d) { PickCounts(d, "cmdModificar", {1}); }},
                   {7,
                    [](QWidget* d) {
                      TypeInto(d, "txtSumaMinima_2", "100");
                      TypeInto(d, "txtSumaMaxima_2", "180");
                    }},
                   {8, [](QWidget* d) { PickCounts(d, "cmdModificar_0", {0}); }},
                   {10, [](QWidget* d) { ClickChild(d, "lblNumero_G5_48"); }},  // 49 the largest
               });
  EXPECT_TRUE(prompter.messages.empty()) << LastMessage();
  const filters::FilterSet& set = window->State().filters;
  EXPECT_EQ(set.low_high.low, (filters::CountFlags{0, 0, 1, 1, 0, 0}));
  EXPECT_EQ(set.distances.span15_max, 47);
  EXPECT_EQ(set.sums.intervals[2], (filters::Interval16{100, 180}));
  EXPECT_EQ(set.positions.balls[4][48], 1);

  window->Calculate();
  for (int f : {1, 2, 3, 5, 6, 7, 8, 10})
    EXPECT_GT(window->State().eliminated_by_filter[static_cast<size_t>(f - 1)], 0) << f;
  const QString base = HomeFile("filtros.xml");
  prompter.file_answers = {base.toStdString()};
  window->Files().SaveBase();
  EXPECT_EQ(CliEliminated(base, HomeFile("")), WindowEliminated(window->State()));
}

// Opening a dialog and leaving it without edits turns nothing on.
TEST_F(MainWindowTest, FilterDialogs_OpenedAndLeftChangeNoFlag) {
  for (int filter : {1, 2, 3, 5, 6, 7, 8, 10}) {
    OnNextModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    window->OpenFilterDialog(filter);
    EXPECT_FALSE(window->State().filters.IsActive(filter)) << filter;
  }
  // The group dialogs (three of them close only through cmdVolver).
  for (int filter : {4, 9, 11, 12}) {
    OnNextModal([](QWidget* dialog) { ClickChild(dialog, "cmdVolver"); });
    window->OpenFilterDialog(filter);
    EXPECT_FALSE(window->State().filters.IsActive(filter)) << filter;
  }
  EXPECT_EQ(window->State().filters, filters::FilterSet{});
  EXPECT_TRUE(prompter.messages.empty());
}

// Each box of the even/odd dialog says what ticking it means, in the window's language.
TEST_F(FilterDialogTest, OddEven_BoxesSayWhatTickedMeans) {
  for (const auto& [language, tip] :
       {std::pair{core::kSpanish, "Marcada: se conservan las apuestas con 2 pares y 3 impares"},
        std::pair{core::kEnglish, "Ticked: tickets with 2 even and 3 odd numbers are kept"}}) {
    state.ui_language = language;
    auto dialog = Open<OddEvenDialog>();
    EXPECT_EQ(dialog->findChild<QCheckBox*>("chkParesImpares_2")->toolTip(), tip);
  }
}

TEST_F(FilterDialogTest, Distances_ClosingChecksShowTheFirstFailure) {
  struct Case {
    std::initializer_list<std::pair<const char*, const char*>> boxes;
    bool ordered;
    std::string error;
  };
  const std::string es_52 =
      core::Message(core::MessageId::kDistanceMinimumAboveMaximum, core::kSpanish);
  const Case cases[] = {
      // An empty minimum comes before an empty maximum and before a wrong range.
      {{{"txtDistancia45Max", " "}, {"txtDistancia34Min", ""}, {"txtDistancia12Min", "9"}},
       false,
       core::Message(core::MessageId::kMinimumDistanceEmpty, core::kSpanish)},
      {{{"txtDistancia15Max", ""}, {"txtDistancia12Min", "9"}},
       false,
       core::Message(core::MessageId::kMaximumDistanceEmpty, core::kSpanish)},
      {{{"txtDistancia23Min", "3"}, {"txtDistancia23Max", "0"}}, false, es_52 + "(números 2 y 3)"},
      {{{"txtDistancia15Min", "30"}, {"txtDistancia15Max", "20"}},
       false,
       es_52 + "(números del 1 al 5)"},
      // Ordered: some rows but not all of rows 1 to 4 in use, then widths not ascending.
      {{{"txtDistancia12Min", "1"}, {"txtDistancia12Max", "1"}},
       true,
       core::Message(core::MessageId::kDistanceIntervalsNeedValues, core::kSpanish)},
      {{{"txtDistancia12Min", "1"},
        {"txtDistancia12Max", "4"},
        {"txtDistancia23Min", "1"},
        {"txtDistancia23Max", "3"},
        {"txtDistancia34Min", "1"},
        {"txtDistancia34Max", "5"},
        {"txtDistancia45Min", "1"},
        {"txtDistancia45Max", "6"}},
       true,
       core::Message(core::MessageId::kOrderedDistancesNotAscending, core::kSpanish)},
      // Widths 0, 2, 2, 5 ascend; two-digit limits up to 99 are kept.
      {{{"txtDistancia12Min", "1"},
        {"txtDistancia12Max", "1"},
        {"txtDistancia23Min", "1"},
        {"txtDistancia23Max", "3"},
        {"txtDistancia34Min", "2"},
        {"txtDistancia34Max", "4"},
        {"txtDistancia45Min", "5"},
        {"txtDistancia45Max", "10"},
        {"txtDistancia15Min", "20"},
        {"txtDistancia15Max", "99"}},
       true,
       ""},
  };
  for (const Case& c : cases) {
    state.filters = filters::FilterSet{};
    auto dialog = Open<DistancesDialog>();
    dialog->findChild<QCheckBox*>("chkOrdenadas")->setChecked(c.ordered);
    EXPECT_EQ(CloseWith(*dialog, c.boxes), c.error);
    if (c.error.empty()) {
      EXPECT_EQ(state.filters.distances.span15_max, 99);
      EXPECT_EQ(state.filters.distances.gap45_min, 5);
      EXPECT_EQ(state.filters.distances.sorted_gaps, 1);
    } else {
      EXPECT_EQ(state.filters.distances, filters::DistancesSettings{});  // nothing stored
    }
    EXPECT_FALSE(state.filters.IsActive(filters::kDistancesFilter));  // set, not typed
  }
}

TEST_F(FilterDialogTest, Distances_WidthsFollowTheBoxesWhenTheyLoseTheFocus) {
  state.filters.distances.gap23_min = 2;
  state.filters.distances.gap23_max = 9;
  auto dialog = Open<DistancesDialog>();
  QApplication::setActiveWindow(dialog.get());
  EXPECT_EQ(dialog->findChild<QLabel*>("lblDiferencia_1")->text(), "7");
  TypeInto(dialog.get(), "txtDistancia23Max", "12");
  dialog->findChild<QLineEdit*>("txtDistancia34Min")->setFocus();
  EXPECT_EQ(dialog->findChild<QLabel*>("lblDiferencia_1")->text(), "10");
  EXPECT_TRUE(state.filters.IsActive(filters::kDistancesFilter));  // a typed key
}

TEST_F(FilterDialogTest, SumsAndEndings_ClosingChecksShowTheFirstFailure) {
  state.ui_language = core::kEnglish;
  struct Case {
    std::initializer_list<std::pair<const char*, const char*>> boxes;
    std::optional<core::MessageId> message;  // nullopt: the dialog closes
  };
  using enum core::MessageId;
  const auto shown = [](const Case& c) {
    return c.message ? core::Message(*c.message, core::kEnglish) : "";
  };
  const Case sums[] = {
      {{{"txtSumaMinima_0", "14"}, {"txtSumaMaxima_0", "100"}}, kMinimumSumTooLow},
      {{{"txtSumaMinima_0", "15"}, {"txtSumaMaxima_0", "240"}}, std::nullopt},
      {{{"txtSumaMinima_1", "100"}, {"txtSumaMaxima_1", "241"}}, kMaximumSumTooHigh},
      {{{"txtSumaMinima_2", "120"}, {"txtSumaMaxima_2", "110"}}, kMinimumSumAboveMaximum},
      // A blank box of a later interval comes after a failure of an earlier one.
      {{{"txtSumaMinima_0", "0"}, {"txtSumaMaxima_0", "9"}, {"txtSumaMaxima_4", ""}},
       kMinimumSumTooLow},
      {{{"txtSumaMaxima_4", " "}}, kEmptyValue},
  };
  for (const Case& c : sums) {
    state.filters = filters::FilterSet{};
    auto dialog = Open<SumsDialog>();
    EXPECT_EQ(CloseWith(*dialog, c.boxes), shown(c));
    if (!c.message) {
      EXPECT_EQ(state.filters.sums.intervals[0], (filters::Interval16{15, 240}));
    }
  }
  const Case endings[] = {
      {{{"txtSumaTerminacionesMinimo", ""}, {"txtSumaTerminacionesMaximo", ""}},
       kMinimumEndingSumEmpty},
      {{{"txtSumaTerminacionesMaximo", ""}}, kMaximumEndingSumEmpty},
      {{{"txtSumaTerminacionesMinimo", "20"}, {"txtSumaTerminacionesMaximo", "19"}},
       kEndingSumMinimumAboveMaximum},
      {{{"txtSumaTerminacionesMinimo", "10"}, {"txtSumaTerminacionesMaximo", "20"}}, std::nullopt},
  };
  for (const Case& c : endings) {
    state.filters = filters::FilterSet{};
    auto dialog = Open<EndingsDialog>();
    EXPECT_EQ(CloseWith(*dialog, c.boxes), shown(c));
    const filters::EndingsRange stored = state.filters.endings.endings_sum;
    EXPECT_EQ(stored, (c.message ? filters::EndingsRange{} : filters::EndingsRange{10, 20}));
  }
}

// A stored number that is not in the selection any more is dropped from the setting when the
// dialog shows it; a selected one stays.
TEST_F(FilterDialogTest, Positions_DropStoredNumbersOutsideTheSelection) {
  for (int n : {4, 9, 33}) state.number_selected[static_cast<size_t>(n)] = true;
  state.filters.positions.balls[0][3] = 1;   // 4
  state.filters.positions.balls[0][4] = 1;   // 5: not selected
  state.filters.positions.balls[4][49] = 1;  // 50: not selected
  auto dialog = Open<PositionsDialog>();
  filters::PositionsSettings expected{};
  expected.balls[0][3] = 1;
  EXPECT_EQ(state.filters.positions, expected);
  EXPECT_FALSE(dialog->findChild<QLabel*>("lblNumero_4")->isEnabled());
  EXPECT_EQ(dialog->findChild<QLabel*>("lblNumero_3")->property("chosen"), QVariant(true));
  // Clearing a column stores it but does not turn the filter on.
  QTest::mouseClick(dialog->findChild<QWidget*>("imgININumeros_0"), Qt::LeftButton);
  EXPECT_EQ(state.filters.positions, filters::PositionsSettings{});
  EXPECT_FALSE(state.filters.IsActive(filters::kPositionsFilter));
}

TEST_F(FilterDialogTest, Dialogs_FollowTheLanguage) {
  auto endings = Open<EndingsDialog>();
  EXPECT_EQ(endings->windowTitle(), "TERMINACIONES");
  EXPECT_EQ(endings->findChild<QLabel*>("lblTitTerminados_7")->text(), "Terminados en 7 :");
  EXPECT_EQ(endings->findChild<QPushButton*>("cmdVolver")->text(), "&Volver");
  endings->Retranslate(core::kEnglish);
  EXPECT_EQ(endings->windowTitle(), "COMPLETIONS");
  EXPECT_EQ(endings->findChild<QLabel*>("lblTitTerminados_7")->text(), "Completions to 7 :");
  EXPECT_EQ(endings->findChild<QLabel*>("lblTitFiguras")->text(), "FIGURES");
  EXPECT_EQ(endings->findChild<QPushButton*>("cmdVolver")->text(), "&Back");
}

}  // namespace
}  // namespace kombira::ui::testing
