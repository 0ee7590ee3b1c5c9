// What the main window adds for the player: prices in sight, a lost guarantee said aloud, the
// import in the menu, and a bets list that sorts.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include "filter_dialog_fixture.h"
#include "ui/main/bets_list.h"

namespace kombira::ui::testing {
namespace {

using workflow::BaseMode;

TEST_F(MainWindowTest, Prices_ShowBesideTheCountsInBothLanguages) {
  for (int n = 1; n <= 7; ++n) ClickNumber(n);
  for (int s = 1; s <= 3; ++s) ClickStar(s);
  EXPECT_EQ(Text("lblPrecioIniciales"), "157,50 €");  // 21 x 3 bets at 2,50
  window->Calculate();
  EXPECT_EQ(Text("lblPrecioReducidas"), "157,50 €");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  window->SetUiLanguage(core::kEnglish);
  EXPECT_EQ(Text("lblPrecioReducidas"), "€157.50");
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

TEST_F(MainWindowTest, LostGuarantee_IsSaidBesideTheCountsAndGoesWithTheResult) {
  for (int n = 1; n <= 10; ++n) ClickNumber(n);
  ClickStar(1);
  ClickStar(2);
  Find<QComboBox>("cboTipoReduccion")->setCurrentIndex(reduction::kTypeFourOfFive);
  Click("optTipo_0");
  Find<QLineEdit>("txtNUApuestas")->setText("3");
  Find<QCheckBox>("chkActivarCiclos")->setChecked(false);
  window->Calculate();
  window->Calculation().Guarantee().Wait();
  QApplication::processEvents();
  auto* warning = Find<QLabel>("lblGarantiaPerdida");
  EXPECT_TRUE(warning->isVisible());
  EXPECT_TRUE(warning->text().startsWith("4 si 5 no garantizado: "))
      << warning->text().toStdString();

  // The whole guarantee: nothing is said.
  Click("optTipo_1");
  window->Calculate();
  window->Calculation().Guarantee().Wait();
  QApplication::processEvents();
  EXPECT_TRUE(warning->isHidden());

  Click("optTipo_0");
  window->Calculate();
  window->Calculation().Guarantee().Wait();
  QApplication::processEvents();
  ASSERT_TRUE(warning->isVisible());
  ClickNumber(10);  // a stale result says nothing
  EXPECT_TRUE(warning->isHidden());
}

TEST_F(MainWindowTest, ImportMenu_RunsTheFromFileFlow) {
  const QString bets = HomeFile("bets.txt");
  WriteFile(bets, "01020304050607\r\n0102030408 0607\r\n");
  ClickNumber(20);
  prompter.file_answers = {bets.toStdString()};
  prompter.yes_no_answers = {true};
  auto* import = window->findChild<QAction*>("menuImportarApuestas");
  ASSERT_NE(import, nullptr);
  EXPECT_EQ(import->text(), "Importar apuestas...");
  import->trigger();
  EXPECT_EQ(prompter.dialog_titles.back(), "Abrir Fichero");
  EXPECT_EQ(window->State().base_mode, BaseMode::FromFile);
  EXPECT_EQ(window->State().imported_count, 2);
  EXPECT_EQ(Text("txtFicheroASCII"), "bets.txt");
}

// The option sits beside the star mode and can be set before the import, from zero, without
// dropping that result; the list shows each bet with the stars it had in the file; toggling it
// for an imported base drops the last result.
TEST_F(MainWindowTest, KeepStars_ImportedBetsKeepTheirStarsInTheList) {
  auto* keep = Find<QCheckBox>("chkMantenerEstrellas");
  EXPECT_EQ(Text("lblTitMantenerEstrellas"), "Mantener las estrellas de cada apuesta");
  EXPECT_TRUE(keep->isEnabled());
  EXPECT_EQ(keep->toolTip(),
            "Para el próximo fichero de apuestas importado: cada apuesta llevará sus propias "
            "estrellas");
  for (int n = 1; n <= 6; ++n) ClickNumber(n);
  ClickStar(1);
  ClickStar(2);
  Click("imgCalcular");
  ASSERT_EQ(Text("txtApuestasReducidas"), "6");
  Click("lblTitMantenerEstrellas");
  EXPECT_TRUE(window->State().reduction.keep_imported_stars);
  EXPECT_EQ(Text("txtApuestasReducidas"), "6");

  const QString bets = HomeFile("own.txt");
  WriteFile(bets, "10 20 30 40 50 11 05\r\n01 02 03 04 05 03 04\r\n01 02 03 04 06 01 02\r\n");
  // Six stars, but none is joined in sequence: only the picked numbers are asked about.
  prompter.yes_no_answers = {true};
  prompter.file_answers = {bets.toStdString()};
  window->findChild<QAction*>("menuImportarApuestas")->trigger();
  ASSERT_EQ(window->State().imported_count, 3);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_NE(LastMessage().find("se borrarán"), std::string::npos) << LastMessage();
  // The dialog offers the exported CSV files beside the bets files.
  std::vector<std::string> filters;
  for (const platform::FileFilter& filter : prompter.dialog_filters.back())
    filters.push_back(filter.description);
  EXPECT_EQ(filters, (std::vector<std::string>{
                         "Ficheros de Apuestas (*.TXT)", "Ficheros de Apuestas (*.ASC)",
                         "Ficheros de Apuestas (*.ARN)", "Ficheros CSV (*.CSV)",
                         "Todos los archivos (*.*)"}));
  window->Calculate();
  auto* view = Find<QTableView>("tblApuestas");
  view->selectAll();
  EXPECT_EQ(window->BetsList().SelectedText(),
            "01 02 03 04 05 03 04\n01 02 03 04 06 01 02\n10 20 30 40 50 05 11\n");
  EXPECT_EQ(Text("txtApuestasReducidas"), "3");

  keep->click();  // the pairs in sequence again: the result shown is no longer this one
  EXPECT_EQ(window->BetsList().RowCount(), 0);
  EXPECT_EQ(Text("txtApuestasReducidas"), "0");
}

TEST_F(MainWindowTest, BetsList_SortsByAColumnAndCopiesInTheOrderShown) {
  for (int n = 1; n <= 6; ++n) ClickNumber(n);
  ClickStar(1);
  ClickStar(2);
  window->Calculate();
  const BetsListPanel& list = window->BetsList();
  ASSERT_EQ(list.RowCount(), 6);
  auto* view = Find<QTableView>("tblApuestas");
  view->horizontalHeader()->sectionClicked(4);  // N5: 5, 6, 6, 6, 6, 6
  view->selectAll();
  EXPECT_EQ(list.SelectedText(),
            "01 02 03 04 05 01 02\n01 02 03 04 06 01 02\n01 02 03 05 06 01 02\n"
            "01 02 04 05 06 01 02\n01 03 04 05 06 01 02\n02 03 04 05 06 01 02\n");
  view->horizontalHeader()->sectionClicked(0);  // N1 first
  view->selectAll();
  EXPECT_TRUE(list.SelectedText().endsWith("02 03 04 05 06 01 02\n"));
  EXPECT_TRUE(view->horizontalHeader()->isSortIndicatorShown());
}

// The terse controls explain themselves: the "M" button names its row, the picker its filter, a
// figure reads as words, and a disabled option says why.
TEST_F(MainWindowTest, TerseControls_HaveToolTipsThatExplainThem) {
  for (int n = 1; n <= 10; ++n) ClickNumber(n);
  QString button_tip;
  QString picker_title;
  OnNextModal([&](QWidget* dialog) {
    button_tip = dialog->findChild<QWidget*>("cmdModificar0124")->toolTip();
    OnNextModal([&](QWidget* picker) {
      picker_title = picker->windowTitle();
      ClickChild(picker, "cmdVolver");
    });
    ClickChild(dialog, "cmdModificar0124");
    ClickChild(dialog, "cmdVolver");
  });
  Click("lblFiltro_0");
  EXPECT_EQ(button_tip, "Elige los aciertos aceptados de 01 al 24");
  EXPECT_EQ(picker_title, "ACIERTOS - BAJOS Y ALTOS");

  QString figure_tip;
  OnNextModal([&](QWidget* dialog) {
    figure_tip = dialog->findChild<QWidget*>("chkFigura_2")->toolTip();
    ClickChild(dialog, "cmdVolver");
  });
  Click("lblFiltro_1");
  EXPECT_EQ(figure_tip, "3 números en un grupo y 2 en otro");

  Click("optTipo_1");
  EXPECT_FALSE(Find("chkApuestasExactas")->isEnabled());
  EXPECT_EQ(Find("lblTitGenerarApuestasExactas")->toolTip(),
            "Sólo al pedir un número de apuestas (NºApues.)");
  Click("optTipo_0");
  EXPECT_EQ(Find("lblTitGenerarApuestasExactas")->toolTip(), "");
}

}  // namespace
}  // namespace kombira::ui::testing
