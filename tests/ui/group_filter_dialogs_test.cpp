#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <optional>

#include "core/message_catalog.h"
#include "filter_dialog_fixture.h"
#include "ui/filters/bet_groups_dialog.h"
#include "ui/filters/number_groups_dialog.h"
#include "ui/filters/page_navigator.h"
#include "ui/filters/ratings_dialog.h"
#include "ui/filters/related_groups_dialog.h"

namespace kombira::ui::testing {
namespace {

void SetCombo(QWidget* dialog, const QString& name, int index) {
  auto* box = dialog->findChild<QComboBox*>(name);
  ASSERT_NE(box, nullptr) << name.toStdString();
  box->setCurrentIndex(index);
}

QString Label(QWidget* dialog, const QString& name) {
  auto* label = dialog->findChild<QLabel*>(name);
  return label != nullptr ? label->text() : QStringLiteral("<no %1>").arg(name);
}

// An edit in each of the four group dialogs, made from the filter panel, turns its filter on;
// the next calculation removes what the command-line tool removes for the base saved from the
// window and the group file saved from the groups-of-bets dialog.
TEST_F(MainWindowTest, GroupDialogs_EditsTurnFiltersOnAndFilterAsTheTool) {
  for (int n : {2, 5, 7, 9, 11, 14, 18, 21, 24, 26, 29, 31, 33, 36, 40, 42, 45, 47, 49, 50})
    ClickNumber(n);
  ClickStar(1);
  ClickStar(2);
  const QString bets = HomeFile("apuestas.txt");
  WriteFile(bets, "0205070911\r\n1418212426\r\n3336404245\r\n");
  const QString group_file = HomeFile("grupo1.xml");
  EditFromFilterPanel(*window,
                      {
                          // Group 1 = {2} accepting 0 hits: no combination with 2.
                          {4,
                           [](QWidget* d) {
                             ClickChild(d, "lblNumero_1");
                             PickCounts(d, "cmdModificar_0", {0});
                           }},
                          // Subgroup {5, 7}, condition: 0 or 1 hits.
                          {9,
                           [](QWidget* d) {
                             ClickChild(d, "lblNumero_4");
                             ClickChild(d, "lblNumero_6");
                             PickCounts(d, "cmdModificar_0", {0, 1});
                           }},
                          // Bets hit with 3 to 5 numbers; none may be hit.
                          {11,
                           [&](QWidget* d) {
                             prompter.file_answers = {bets.toStdString(), group_file.toStdString()};
                             ClickChild(d, "cmdCargarColumnas");
                             SetCombo(d, "cboAciertosMIN", 3);
                             ClickChild(d, "cmdModificar");
                             TypeInto(d, "txtAciertosMAXIMO", "0");
                             ClickChild(d, "cmdGuardarColumnasXML");
                           }},
                          // 9 and 11 rated 10; sums of 0 to 10 only.
                          {12,
                           [](QWidget* d) {
                             QApplication::setActiveWindow(d);
                             for (const char* name : {"cboPorcentaje_8", "cboPorcentaje_10"}) {
                               d->findChild<QWidget*>(name)->setFocus();
                               SetCombo(d, name, 10);
                             }
                             TypeInto(d, "txtValoracionMaxima_0", "10");
                           }},
                      });
  ASSERT_EQ(prompter.messages.size(), 1u) << LastMessage();
  EXPECT_EQ(LastMessage(), "Se han cargado 3 Apuestas (máximo 12000)");
  EXPECT_EQ(prompter.messages.back().icon, platform::MessageIcon::Warning);
  const filters::FilterSet& set = window->State().filters;
  EXPECT_EQ(set.groups.groups[0].hits, (filters::CountFlags{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(set.related_groups.groups[0].subgroups[0][6], 1);
  EXPECT_EQ(set.bet_groups.groups[0].hits[2], (filters::BetHitRange{3, 5}));
  EXPECT_EQ(set.ratings.groups[0].intervals[0], (filters::Interval16{0, 10}));

  window->Calculate();
  for (int f : {4, 9, 11, 12})
    EXPECT_GT(window->State().eliminated_by_filter[static_cast<size_t>(f - 1)], 0) << f;
  const QString base = HomeFile("grupos.xml");
  prompter.file_answers = {base.toStdString()};
  window->Files().SaveBase();
  EXPECT_EQ(CliEliminated(base, HomeFile(""), "--bet-group '1=" + group_file.toStdString() + "'"),
            WindowEliminated(window->State()));
}

// Filter 4: pages of three groups, the title counts the groups with accepted counts, a stored
// number outside the selection is dropped when its page is shown, and closing names the first
// bad group even when it is on another page.
TEST_F(FilterDialogTest, NumberGroups_PagesTitleDroppedNumbersAndClosingCheck) {
  for (int n : {3, 7, 12, 40}) state.number_selected[static_cast<size_t>(n)] = true;
  state.filters.groups.groups[3].numbers[6] = 1;  // group 4: 7, but no accepted count
  filters::NumberGroup& eighth = state.filters.groups.groups[7];
  eighth.numbers[0] = 1;  // 1: not selected
  eighth.numbers[2] = 1;  // 3
  eighth.hits = {0, 1, 0, 0, 0, 0};
  auto dialog = Open<NumberGroupsDialog>();
  EXPECT_EQ(dialog->windowTitle(), "GRUPOS DE NUMEROS (1/150)");
  EXPECT_EQ(eighth.numbers[0], 1);  // not shown yet

  QTest::mouseClick(dialog->findChild<QPushButton*>("cmdMASBloque"), Qt::LeftButton);
  dialog->Pages()->GoTo(3);
  EXPECT_EQ(state.filters.groups.page, 3);
  EXPECT_EQ(Label(dialog.get(), "lblTitGrupo_0"), "GRUPO 7");
  EXPECT_EQ(Label(dialog.get(), "lblTitGrupo_2"), "GRUPO 9");
  EXPECT_EQ(eighth.numbers[0], 0);
  EXPECT_EQ(eighth.numbers[2], 1);
  EXPECT_EQ(dialog->findChild<QLineEdit*>("txtAciertos_1")->text(), "1");
  EXPECT_EQ(dialog->findChild<QLabel*>("lblNumero_G2_2")->property("chosen"), QVariant(true));

  // Clearing a group stores it without turning the filter on.
  ClickChild(dialog.get(), "imgININumeros_1");
  EXPECT_FALSE(filters::AnyNumber(eighth.numbers));
  EXPECT_FALSE(state.filters.IsActive(filters::kNumberGroupsFilter));

  // Group 4 fails first; then group 8, which now has counts but no number.
  EXPECT_EQ(CloseWith(*dialog, {}), "ERROR en GRUPO4 : Debe rellenar al menos un acierto");
  state.filters.groups.groups[3].numbers = {};
  EXPECT_EQ(CloseWith(*dialog, {}),
            "ERROR en GRUPO8 : No ha marcado ningún número y hay aciertos seleccionados");
  eighth.hits = {};
  EXPECT_EQ(CloseWith(*dialog, {}), "");
}

// Filter 9: one group to a page with its subgroups numbered by slot; only cmdVolver closes it,
// after the checks, and the non-empty subgroups move to the first slots.
TEST_F(FilterDialogTest, RelatedGroups_PagesClosingChecksAndCompaction) {
  state.ui_language = core::kEnglish;
  for (int n = 1; n <= 20; ++n) state.number_selected[static_cast<size_t>(n)] = true;
  auto dialog = Open<RelatedGroupsDialog>();
  dialog->Pages()->GoTo(3);
  EXPECT_EQ(Label(dialog.get(), "lblNumeroGrupo"), "GROUP 3");
  EXPECT_EQ(Label(dialog.get(), "lblTitGrupo_0"), "SUBGROUP 9");
  EXPECT_EQ(Label(dialog.get(), "lblTitGrupo_3"), "SUBGROUP 12");
  ClickChild(dialog.get(), "lblNumero_G2_0");   // subgroup 2: 1
  ClickChild(dialog.get(), "lblNumero_G3_10");  // subgroup 3: 11
  EXPECT_TRUE(state.filters.IsActive(filters::kRelatedGroupsFilter));
  EXPECT_EQ(dialog->windowTitle(), "RELATED GROUPS (1/60)");

  dialog->close();
  EXPECT_TRUE(dialog->isVisible());
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_TRUE(dialog->isVisible());

  EXPECT_EQ(CloseWith(*dialog, {}),
            "ERROR GROUP3 : If you select some group then you must select some condition");
  const filters::RelatedGroup& group = state.filters.related_groups.groups[2];
  EXPECT_EQ(group.subgroups[1][0], 1);  // nothing moves while the checks fail
  for (filters::CountFlags& condition : state.filters.related_groups.groups[2].conditions)
    condition[1] = 1;
  EXPECT_EQ(CloseWith(*dialog, {}), "ERROR GROUP3 : Condition selected > subgroups selected");
  state.filters.related_groups.groups[2].conditions[3] = {};
  state.filters.related_groups.groups[2].conditions[2] = {};
  EXPECT_EQ(CloseWith(*dialog, {}), "");
  EXPECT_EQ(group.subgroups[0][0], 1);
  EXPECT_EQ(group.subgroups[1][10], 1);
  EXPECT_FALSE(filters::AnyNumber(group.subgroups[2]));
  EXPECT_FALSE(filters::AnyNumber(group.subgroups[3]));
}

class BetGroupsDialogTest : public FilterDialogTest {
 protected:
  // Group `g` with `count` bets as if loaded, and its bounds.
  void Loaded(int g, int count, int at_least, int at_most) {
    filters::BetGroup& group = state.filters.bet_groups.groups[static_cast<size_t>(g - 1)];
    group.file_name = "g" + std::to_string(g) + ".txt";
    group.bet_count = count;
    group.hits_minimum = at_least;
    group.hits_maximum = at_most;
    for (int k = 0; k < count; ++k) group.bets[static_cast<size_t>(k)] = {1, 2, 3, 4, 5};
  }
  filters::BetGroup& Group(int g) {
    return state.filters.bet_groups.groups[static_cast<size_t>(g - 1)];
  }
};

// Closing stores the boxes of the group shown, names the first group whose bounds do not fit,
// and warns about a named group without bets, turning the filter off.
TEST_F(BetGroupsDialogTest, ClosingChecks) {
  struct Case {
    std::function<void()> setup;
    std::initializer_list<std::pair<const char*, const char*>> boxes;  // group 1's
    std::string message;
    platform::MessageIcon icon;
    bool closes;
  };
  const Case cases[] = {
      {[this] { Loaded(2, 5, 0, 10); },
       {},
       "ERROR en GRUPO 2: El número de aciertos máximo es mayor que el número Total de Apuestas "
       "cargadas (Hay 5 cargadas)",
       platform::MessageIcon::Error,
       false},
      {[this] { Loaded(1, 4, 0, 4); },
       {{"txtAciertosMINIMO", "3"}, {"txtAciertosMAXIMO", "2"}},
       "ERROR en GRUPO 1: El número de aciertos mínimo ha de ser menor que el máximo",
       platform::MessageIcon::Error,
       false},
      {[this] { Loaded(1, 4, 2, 3); },
       {{"txtAciertosMINIMO", ""}, {"txtAciertosMAXIMO", " "}},
       "",
       platform::MessageIcon::Error,
       true},
      {[this] { Group(3).file_name = "perdido.txt"; },
       {},
       "AVISO GRUPO 3: Las Apuestas NO se han cargado, tiene que cargar manualmente el "
       "fichero.\r\nEl filtro será desactivado si no lo hace.",
       platform::MessageIcon::Warning,
       true},
  };
  for (const Case& c : cases) {
    state.filters = filters::FilterSet{};
    state.filters.SetActive(filters::kBetGroupsFilter, true);
    c.setup();
    auto dialog = Open<BetGroupsDialog>();
    for (const auto& [name, text] : c.boxes) dialog->findChild<QLineEdit*>(name)->setText(text);
    prompter.messages.clear();
    ClickChild(dialog.get(), "cmdVolver");
    SCOPED_TRACE(c.message);
    EXPECT_EQ(dialog->isVisible(), !c.closes);
    EXPECT_EQ(prompter.LastText(), c.message);
    if (!c.message.empty()) {
      EXPECT_EQ(prompter.messages.back().icon, c.icon);
    }
    EXPECT_EQ(state.filters.IsActive(filters::kBetGroupsFilter),
              c.icon == platform::MessageIcon::Error);
    if (c.closes && c.message.empty()) {
      // Blank boxes count as 0.
      EXPECT_EQ(Group(1).hits_minimum, 0);
      EXPECT_EQ(Group(1).hits_maximum, 0);
    }
    if (!c.closes) {
      dialog->close();
      EXPECT_TRUE(dialog->isVisible());
    }
  }
}

// Changing page stores the boxes into the group they showed, then shows the next group's own.
TEST_F(BetGroupsDialogTest, PageChangeKeepsEachGroupsNameAndBounds) {
  Loaded(1, 6, 0, 6);
  Loaded(3, 25, 1, 20);
  auto dialog = Open<BetGroupsDialog>();
  dialog->findChild<QLineEdit*>("txtAciertosMAXIMO")->setText("");
  dialog->Pages()->GoTo(3);
  EXPECT_EQ(Group(1).hits_maximum, 0);
  EXPECT_EQ(Group(1).file_name, "g1.txt");
  EXPECT_EQ(Group(3).file_name, "g3.txt");
  EXPECT_EQ(Group(3).hits_minimum, 1);
  EXPECT_EQ(dialog->findChild<QLineEdit*>("txtFichero")->text(), "g3.txt");
  EXPECT_EQ(dialog->findChild<QLineEdit*>("txtAciertosMAXIMO")->text(), "20");
  EXPECT_EQ(dialog->findChild<QListWidget*>("lstColumnas")->count(), 25);
  EXPECT_EQ(Label(dialog.get(), "lblNumeroGrupo"), "GRUPO 3");
  EXPECT_EQ(CloseWith(*dialog, {}), "");
}

// A line that cannot be read stops the loading with message 83 and leaves the group without
// bets or file name.
TEST_F(BetGroupsDialogTest, BadTextFileGivesMessage83AndAnEmptyGroup) {
  const QString good = HomeFile("buenas.txt");
  const QString bad = HomeFile("malas.txt");
  WriteFile(good, "0102030405\r\n0607080910\r\n");
  WriteFile(bad, "0102030405\r\n01 02 03 04 05\r\n");
  auto dialog = Open<BetGroupsDialog>();
  prompter.file_answers = {good.toStdString(), bad.toStdString()};
  ClickChild(dialog.get(), "cmdCargarColumnas");
  auto* list = dialog->findChild<QListWidget*>("lstColumnas");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text(), "    2. 0607080910      0-5");
  EXPECT_EQ(dialog->windowTitle(), "GRUPOS DE APUESTAS (1/5)");

  ClickChild(dialog.get(), "cmdCargarColumnas");
  // The message first, then the file, the reason and the line.
  EXPECT_EQ(prompter.LastText(),
            core::Message(core::MessageId::kSomeBetsNotLoaded, core::kSpanish) + " (" +
                bad.toStdString() + ": no es una apuesta válida, línea 2)");
  EXPECT_EQ(prompter.messages.back().icon, platform::MessageIcon::Error);
  EXPECT_EQ(Group(1).bet_count, 0);
  EXPECT_EQ(Group(1).file_name, "");
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(dialog->findChild<QLineEdit*>("txtFichero")->text(), "");
  EXPECT_EQ(dialog->findChild<QLineEdit*>("txtFichero")->toolTip(), "");
  EXPECT_FALSE(dialog->findChild<QComboBox*>("cboI1")->isEnabled());
  EXPECT_EQ(dialog->windowTitle(), "GRUPOS DE APUESTAS (0/5)");
}

// What is saved as a group file reads back as the same group, on any page.
TEST_F(BetGroupsDialogTest, SavedGroupFileReopensIdentical) {
  const QString bets = HomeFile("semana.txt");
  WriteFile(bets, "0102030405\n1112131415\n2122232425\n");
  auto dialog = Open<BetGroupsDialog>();
  dialog->Pages()->GoTo(2);
  prompter.file_answers = {bets.toStdString()};
  ClickChild(dialog.get(), "cmdCargarColumnas");
  SetCombo(dialog.get(), "cboI1", 1);  // bets 2 to 3
  SetCombo(dialog.get(), "cboAciertosMIN", 2);
  SetCombo(dialog.get(), "cboAciertosMAX", 4);
  ClickChild(dialog.get(), "cmdModificar");
  dialog->findChild<QLineEdit*>("txtAciertosMINIMO")->setText("1");
  dialog->findChild<QLineEdit*>("txtAciertosMAXIMO")->setText("2");

  const QString first = HomeFile("mio.txt");
  prompter.file_answers = {first.toStdString()};
  ClickChild(dialog.get(), "cmdGuardarColumnasXML");
  EXPECT_EQ(prompter.dialog_titles.back(), "Guardar Grupo 2 en formato XML");
  EXPECT_EQ(prompter.proposed_names.back(), "Grupo2.xml");
  const filters::BetGroup saved = Group(2);
  EXPECT_EQ(saved.hits[1], (filters::BetHitRange{2, 4}));
  EXPECT_EQ(saved.hits[0], (filters::BetHitRange{}));

  ClickChild(dialog.get(), "cmdBorrarColumnas");
  EXPECT_EQ(Group(2).bet_count, 0);
  prompter.file_answers = {HomeFile("mio.xml").toStdString()};
  ClickChild(dialog.get(), "cmdAbrirColumnasXML");
  EXPECT_EQ(Group(2), saved);
  auto* list = dialog->findChild<QListWidget*>("lstColumnas");
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(2)->text(), "    3. 2122232425      2-4");
  EXPECT_EQ(dialog->findChild<QLineEdit*>("txtFichero")->text(), "semana.txt");
  EXPECT_EQ(dialog->findChild<QLineEdit*>("txtAciertosMAXIMO")->text(), "2");

  // Opening over loaded bets asks first; "No" keeps them.
  prompter.yes_no_answers = {false};
  ClickChild(dialog.get(), "cmdAbrirColumnasXML");
  EXPECT_EQ(prompter.messages.back().icon, platform::MessageIcon::Question);
  EXPECT_EQ(Group(2), saved);

  // Saved again, the file is the same but for its date and time.
  const QString second = HomeFile("otra.xml");
  prompter.file_answers = {second.toStdString()};
  ClickChild(dialog.get(), "cmdGuardarColumnasXML");
  const auto without_time = [](QByteArray bytes) {
    const qsizetype at = bytes.indexOf("<DatosGeneracionFicheroXML");
    return bytes.remove(at, bytes.indexOf('\n', at) - at);
  };
  EXPECT_EQ(without_time(ReadFile(second)), without_time(ReadFile(HomeFile("mio.xml"))));
}

class RatingsDialogTest : public FilterDialogTest {
 protected:
  void SetUp() override {
    FilterDialogTest::SetUp();
    for (int n = 1; n <= 10; ++n) state.number_selected[static_cast<size_t>(n)] = true;
  }
};

// The set shown is checked before the page changes and before closing; the first failure is
// shown and the dialog stays where it is. The ratings are stored even when the intervals fail.
TEST_F(RatingsDialogTest, PageAndClosingChecks) {
  state.filters.ratings.groups[1].intervals[0] = {5, 6};
  auto dialog = Open<RatingsDialog>();
  SetCombo(dialog.get(), "cboPorcentaje_0", 10);
  dialog->findChild<QLineEdit*>("txtValoracionMinima_1")->setText("50");
  dialog->findChild<QLineEdit*>("txtValoracionMaxima_1")->setText("40");
  ClickChild(dialog.get(), "cmdMASBloque");
  EXPECT_EQ(prompter.LastText(),
            "ERROR en GRUPO 1: " +
                core::Message(core::MessageId::kIntervalMinimumAboveMaximum, core::kSpanish));
  EXPECT_EQ(dialog->Pages()->Page(), 1);
  EXPECT_EQ(Label(dialog.get(), "lblNumeroGrupo"), "GRUPO 1");
  EXPECT_EQ(state.filters.ratings.groups[0], filters::RatingSet{});

  dialog->findChild<QLineEdit*>("txtValoracionMaxima_1")->setText("60");
  QApplication::setActiveWindow(dialog.get());
  QTest::keyClick(dialog.get(), Qt::Key_PageDown);
  EXPECT_EQ(Label(dialog.get(), "lblNumeroGrupo"), "GRUPO 2");
  EXPECT_EQ(state.filters.ratings.groups[0].ratings[0], 10);
  EXPECT_EQ(state.filters.ratings.groups[0].intervals[1], (filters::Interval16{50, 60}));
  EXPECT_EQ(dialog->windowTitle(), "VALORACIONES (2/10)");
  EXPECT_EQ(dialog->findChild<QLineEdit*>("txtValoracionMaxima_0")->text(), "6");

  using core::MessageId;
  struct Case {
    std::initializer_list<std::pair<const char*, const char*>> boxes;
    bool rated;
    std::optional<MessageId> message;  // none: closes
  };
  const Case cases[] = {
      {{{"txtValoracionMinima_2", ""}}, true, MessageId::kEmptyValue},
      // Set 2 has 5-6 but no rating.
      {{{"txtValoracionMinima_2", "0"}}, false, MessageId::kIntervalsWithoutRatings},
      {{{"txtValoracionMinima_0", "0"}, {"txtValoracionMaxima_0", "0"}},
       true,
       MessageId::kRatingsWithoutIntervals},
      {{}, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SetCombo(dialog.get(), "cboPorcentaje_4", c.rated ? 7 : 0);
    const std::string expected =
        c.message ? "ERROR en GRUPO 2: " + core::Message(*c.message, core::kSpanish) : "";
    EXPECT_EQ(CloseWith(*dialog, c.boxes), expected);
    if (c.message == MessageId::kRatingsWithoutIntervals) {
      EXPECT_EQ(state.filters.ratings.groups[1].ratings[4], 7);  // ratings kept
      EXPECT_EQ(state.filters.ratings.groups[1].intervals[0], (filters::Interval16{5, 6}));
      dialog->findChild<QLineEdit*>("txtValoracionMaxima_0")->setText("9");
    }
  }
  EXPECT_EQ(state.filters.ratings.groups[1].intervals[0], (filters::Interval16{0, 9}));
}

// The percentages file holds what the lists show; read back, its zeros leave lists alone. A
// rating stored for a number outside the selection is not shown and is dropped when stored.
TEST_F(RatingsDialogTest, SavedPercentagesReopenIdenticalAndUnselectedRatingsDrop) {
  state.filters.ratings.groups[0].ratings[20] = 30;  // 21: not selected
  state.filters.ratings.groups[0].intervals[0] = {1, 100};
  auto dialog = Open<RatingsDialog>();
  EXPECT_FALSE(dialog->findChild<QComboBox*>("cboPorcentaje_20")->isEnabled());
  EXPECT_EQ(dialog->findChild<QComboBox*>("cboPorcentaje_20")->currentText(), "------");
  SetCombo(dialog.get(), "cboPorcentaje_0", 15);
  SetCombo(dialog.get(), "cboPorcentaje_2", 100);
  EXPECT_EQ(Label(dialog.get(), "lblSumaPorcentajes"), "115");
  EXPECT_EQ(Label(dialog.get(), "lblTitValoracionesSeleccionadas"), "2 Valoraciones Seleccionadas");

  prompter.file_answers = {HomeFile("semana.dat").toStdString()};
  ClickChild(dialog.get(), "cmdGuardarPorcentajes");
  const QByteArray saved = ReadFile(HomeFile("semana.txt"));
  EXPECT_TRUE(saved.startsWith("15 0 100 0 0 ")) << saved.toStdString();
  EXPECT_TRUE(saved.endsWith(" 0\r\n"));
  EXPECT_EQ(saved.count(' '), 49);

  ClickChild(dialog.get(), "imgININumeros");
  SetCombo(dialog.get(), "cboPorcentaje_1", 7);
  prompter.file_answers = {HomeFile("semana.txt").toStdString()};
  ClickChild(dialog.get(), "cmdAbrirPorcentajes");
  EXPECT_TRUE(prompter.messages.empty()) << prompter.LastText();
  EXPECT_EQ(dialog->findChild<QComboBox*>("cboPorcentaje_0")->currentText(), "15");
  EXPECT_EQ(dialog->findChild<QComboBox*>("cboPorcentaje_1")->currentText(), "7");
  EXPECT_EQ(dialog->findChild<QComboBox*>("cboPorcentaje_2")->currentText(), "100");
  EXPECT_EQ(Label(dialog.get(), "lblSumaPorcentajes"), "122");

  SetCombo(dialog.get(), "cboPorcentaje_1", 0);
  prompter.file_answers = {HomeFile("otra.txt").toStdString()};
  ClickChild(dialog.get(), "cmdGuardarPorcentajes");
  EXPECT_EQ(ReadFile(HomeFile("otra.txt")), saved);

  EXPECT_EQ(CloseWith(*dialog, {}), "");
  EXPECT_EQ(state.filters.ratings.groups[0].ratings[20], 0);
  EXPECT_EQ(state.filters.ratings.groups[0].ratings[2], 100);
}

}  // namespace
}  // namespace kombira::ui::testing
