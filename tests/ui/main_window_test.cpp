#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "core/message_catalog.h"
#include "support/small_disk.h"
#include "ui/reduction/process_window.h"
#include "ui_fixture.h"
#include "workflow/combination.h"

namespace kombira::ui::testing {
namespace {

using workflow::BaseMode;

TEST_F(MainWindowTest, StartUp_DefaultsOfAnEmptySavedBase) {
  EXPECT_EQ(window->windowTitle(), "KOMBIRAMAX 5.02G");
  EXPECT_EQ(Find<QComboBox>("cboTipoReduccion")->currentText(), "5 (n)");
  EXPECT_EQ(Find<QComboBox>("cboMetodo")->currentText(), "Fast");
  EXPECT_EQ(Find<QComboBox>("cboTipoReduccionEstrellas")->currentText(), "2 (n)");
  EXPECT_EQ(Find<QComboBox>("cboNumeros")->currentText(), "5");
  EXPECT_EQ(Find<QComboBox>("cboEstrellas")->currentText(), "2");
  EXPECT_TRUE(Find<QRadioButton>("optTipo_1")->isChecked());
  EXPECT_EQ(Text("txtPorcentaje"), "100");
  EXPECT_EQ(Text("txtNUApuestas"), "1");
  EXPECT_FALSE(Find("txtNUApuestas")->isEnabled());
  EXPECT_FALSE(Find("chkApuestasExactas")->isEnabled());
  EXPECT_TRUE(Find<QCheckBox>("chkActivarCiclos")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("chkAleatorio")->isChecked());
  EXPECT_EQ(Text("txtFicheroBASE"), "Sin guardar.xml");
  EXPECT_TRUE(Find("txtFicheroASCII")->isHidden());
  EXPECT_TRUE(Find("cmdDesdeFichero")->isHidden());
  EXPECT_EQ(Text("lblTipoCombinacion"), "0 Números y 0 Estrellas");
  EXPECT_EQ(Text("lblNumeroELiminadas_11"), "-");
  EXPECT_TRUE(window->State().base_saved);
  EXPECT_EQ(window->State().winning_draw, (std::array<uint8_t, 7>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(MainWindowTest, RowToggle_FirstNumberSelectedClearsTheWholeRow) {
  ClickNumber(6);
  ClickNumber(15);
  Click("imgINIFila_5");
  EXPECT_TRUE(SelectedNumbers().empty());
  Click("imgINIFila_5");
  EXPECT_EQ(SelectedNumbers(), (std::vector<int>{6, 15, 24, 33, 42}));
  EXPECT_FALSE(window->State().base_saved);
}

TEST_F(MainWindowTest, RowAndColumnToggles_CoverTheirNumbers) {
  struct Case {
    const char* toggle;
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {"imgINIFila_0", {1, 10, 19, 28, 37, 46}},
      {"imgINIFila_8", {9, 18, 27, 36, 45}},
      {"imgINIColumna_0", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"imgINIColumna_5", {46, 47, 48, 49, 50}},
  };
  for (const Case& c : cases) {
    Click("imgININumeros");
    Click(c.toggle);
    EXPECT_EQ(SelectedNumbers(), c.numbers) << c.toggle;
  }
}

TEST_F(MainWindowTest, RandomPick_UsesTheChosenSizes) {
  Find<QComboBox>("cboNumeros")->setCurrentText("50");
  Click("cmdAlazar");
  EXPECT_EQ(SelectedNumbers().size(), 50u);
  Find<QComboBox>("cboNumeros")->setCurrentText("7");
  Click("cmdAlazar");
  EXPECT_EQ(SelectedNumbers().size(), 7u);
  Find<QComboBox>("cboEstrellas")->setCurrentText("12");
  Click("cmdAlazarEstrellas");
  EXPECT_EQ(workflow::SelectedStarCount(window->State()), 12);
  EXPECT_EQ(Text("lblTipoCombinacion"), "7 Números y 12 Estrellas");
}

TEST_F(MainWindowTest, ReductionOptions_FollowTheTargetMode) {
  auto* exact = Find<QCheckBox>("chkApuestasExactas");
  Click("optTipo_0");
  EXPECT_TRUE(Find("txtNUApuestas")->isEnabled());
  EXPECT_TRUE(exact->isEnabled());
  EXPECT_FALSE(Find("txtPorcentaje")->isEnabled());
  EXPECT_TRUE(Find("cmdPorcentaje")->isEnabled());
  exact->setChecked(true);
  EXPECT_EQ(window->State().reduction.target_mode, reduction::TargetMode::BetCount);
  EXPECT_TRUE(window->State().reduction.exact_count);

  Click("optTipo_1");
  EXPECT_FALSE(exact->isChecked());
  EXPECT_FALSE(exact->isEnabled());
  EXPECT_FALSE(Find("txtNUApuestas")->isEnabled());
  EXPECT_TRUE(Find("txtPorcentaje")->isEnabled());
  EXPECT_FALSE(window->State().reduction.exact_count);

  // Only digits get into the number boxes; "%" puts back 100.
  auto* percent = Find<QLineEdit>("txtPorcentaje");
  percent->clear();
  QTest::keyClicks(percent, "5a-0");
  EXPECT_EQ(percent->text(), "50");
  EXPECT_EQ(window->State().reduction.target_percent_text, "50");
  Click("cmdPorcentaje");
  EXPECT_EQ(percent->text(), "100");
}

TEST_F(MainWindowTest, Calculate_SevenNumbersThreeStarsFillsTheCounts) {
  for (int n = 1; n <= 7; ++n) ClickNumber(n);
  for (int s = 1; s <= 3; ++s) ClickStar(s);
  EXPECT_EQ(Text("txtApuestasIniciales"), "21");
  Click("lblCalcular");

  EXPECT_EQ(Text("txtApuestasIniciales"), "21");
  EXPECT_EQ(Text("txtApuestasCondicionadas"), "21");
  EXPECT_EQ(Text("txtApuestasReducidas"), "21");
  EXPECT_EQ(Text("lblEstrellasReducidasAUX"), "3");
  EXPECT_EQ(Text("txtTOTALInicialesAUX"), "63");
  EXPECT_EQ(Text("txtTOTALCondicionadasAUX"), "63");
  EXPECT_EQ(Text("txtTOTALReducidasAUX"), "63");
  EXPECT_EQ(Find("txtApuestasReducidas")->toolTip(), "52,50 Euros");
  EXPECT_EQ(Find("txtTOTALReducidasAUX")->toolTip(), "157,50 Euros");
  EXPECT_EQ(window->State().reduced_system.RowCount(), 63);
  EXPECT_FALSE(window->State().busy);
  EXPECT_FALSE(window->State().base_saved);
  EXPECT_TRUE(Find("imgCalcular")->isEnabled());
  EXPECT_TRUE(Find("lblNumero_0")->isEnabled());
  EXPECT_TRUE(Find("picVentanaEspera")->isHidden());
}

TEST_F(MainWindowTest, Calculate_RefusesFewerThanFiveNumbers) {
  for (int n = 1; n <= 4; ++n) ClickNumber(n);
  ClickStar(1);
  ClickStar(2);
  Click("imgCalcular");
  EXPECT_EQ(LastMessage(), core::Message(core::MessageId::kTooFewNumbers, core::kSpanish));
  EXPECT_EQ(prompter.messages.back().icon, platform::MessageIcon::Warning);
  EXPECT_EQ(prompter.messages.back().title, "KOMBIRA");
}

TEST_F(MainWindowTest, Calculate_ShowsEliminatedCountsOfActiveFilters) {
  for (int n = 1; n <= 7; ++n) ClickNumber(n);
  ClickStar(1);
  ClickStar(2);
  window->State().filters.odd_even.even_counts = {0, 0, 1, 0, 0, 0};  // two even numbers
  Find<QCheckBox>("chkFiltros_4")->setChecked(true);
  EXPECT_TRUE(window->State().filters.IsActive(5));
  Click("imgCalcular");
  // Of the 21 fives of 1..7 (three even numbers), those with exactly two evens are 3 x 4 = 12.
  EXPECT_EQ(Text("lblNumeroELiminadas_4"), "9");
  EXPECT_EQ(Text("lblNumeroELiminadas_0"), "-");
  EXPECT_EQ(Text("txtApuestasCondicionadas"), "12");

  Click("imgDesactivarFiltros");
  EXPECT_FALSE(Find<QCheckBox>("chkFiltros_4")->isChecked());
  EXPECT_EQ(window->State().filters.odd_even.even_counts[2], 1);
}

// A covering reduction with cycles on and a percentage never ends by itself: the stop button
// ends it and the best result of the completed cycles stays.
TEST_F(MainWindowTest, StopButton_KeepsTheBestResultWhileTheMainWindowWaitsBehind) {
  for (int n = 1; n <= 12; ++n) ClickNumber(n);
  ClickStar(1);
  ClickStar(2);
  Find<QComboBox>("cboTipoReduccion")->setCurrentIndex(reduction::kTypeFourOfFive);

  bool close_refused = false;
  bool process_close_refused = false;
  bool locked = false;
  QString best_text;
  QString best_tip;
  QObject::connect(
      window.get(), &MainWindow::reductionWindowOpened, window.get(), [&](ProcessWindow* process) {
        QObject::connect(process, &ProcessWindow::cycleCompleted, process, [&, process](int cycle) {
          if (cycle < 3) return;
          close_refused = !window->close() && window->isVisible();
          process_close_refused = !process->close() && process->isVisible();
          // The modal window keeps the main window out of reach.
          locked = QApplication::activeModalWidget() == process;
          best_text = process->findChild<QLabel*>("lblApuestasVP")->text();
          best_tip = process->findChild<QLabel*>("lblApuestasVP")->toolTip();
          QTest::mouseClick(process->findChild<QWidget*>("cmdDETENER"), Qt::LeftButton);
        });
      });

  EXPECT_EQ(window->Calculate(), workflow::CalculationOutcome::Completed);
  EXPECT_TRUE(close_refused);
  EXPECT_TRUE(process_close_refused);
  EXPECT_TRUE(locked);
  const workflow::WorkingState& state = window->State();
  EXPECT_GE(state.completed_cycles, 3);
  ASSERT_GT(state.counts.reduced_bets, 0);
  EXPECT_LT(state.counts.reduced_bets, 792);
  EXPECT_EQ(best_text.toStdString(), std::to_string(state.counts.reduced_bets));
  EXPECT_EQ(best_tip, QStringLiteral("Obtenida en el ciclo: %1").arg(state.best_cycle));
  EXPECT_EQ(Text("txtApuestasReducidas").toInt(), state.counts.reduced_bets);
  EXPECT_FALSE(state.busy);
  EXPECT_TRUE(Find("imgCalcular")->isEnabled());
  EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, Language_SwitchKeepsTheCountsAndChangesTheTexts) {
  for (int n = 1; n <= 7; ++n) ClickNumber(n);
  for (int s = 1; s <= 3; ++s) ClickStar(s);
  Click("imgCalcular");

  Click("imgInglaterra");
  EXPECT_EQ(window->State().ui_language, core::kEnglish);
  EXPECT_EQ(Text("lblTipoCombinacion"), "7 Numbers and 3 Stars");
  EXPECT_EQ(Find<QMenu>("menuArchivo")->title(), "&File");
  EXPECT_EQ(Find<QAction>("menuCalcularCombinacion")->text(), "Generate Combination");
  EXPECT_EQ(Text("lblTitApuestasCondicionadas"), "Filtered tickets .......:");
  EXPECT_EQ(Text("lblFiltro_0"), "1.Low && High numbers");
  EXPECT_EQ(Text("lblTitPorcentaje"), "Porcentaje");
  EXPECT_EQ(Text("cmdAlazar"), "Rand");
  EXPECT_EQ(Find("imgGarantias")->toolTip(), "Guarantees");
  EXPECT_EQ(Find("lblNumeroELiminadas_3")->toolTip(), "Filter tickets");
  EXPECT_EQ(Text("txtApuestasReducidas"), "21");
  EXPECT_EQ(Text("txtTOTALReducidasAUX"), "63");
  EXPECT_EQ(Text("txtTOTALCondicionadasAUX"), "63");

  Click("imgEspana");
  EXPECT_EQ(Text("lblTitApuestasCondicionadas"), "Apu.condicionadas :");
  EXPECT_EQ(Text("lblTipoCombinacion"), "7 Números y 3 Estrellas");
  EXPECT_EQ(Text("txtApuestasReducidas"), "21");
  EXPECT_EQ(window->State().reduced_system.RowCount(), 63);
}

TEST_F(MainWindowTest, CommandsNeedingBets_ShowMessageTwoWithoutThem) {
  for (const char* image : {"imgGarantias", "imgAnalisis", "imgSellado", "imgGuardarARN"}) {
    prompter.messages.clear();
    Click(image);
    ASSERT_EQ(prompter.messages.size(), 1u) << image;
    EXPECT_EQ(LastMessage(), core::Message(core::MessageId::kNoBetsGenerated, core::kSpanish))
        << image;
    EXPECT_EQ(prompter.messages.back().icon, platform::MessageIcon::Error);
  }
  prompter.messages.clear();
  Find<QAction>("menuGarantiasYPremios")->trigger();
  EXPECT_EQ(LastMessage(), core::Message(core::MessageId::kNoBetsGenerated, core::kSpanish));
}

TEST_F(MainWindowTest, Closing_AsksWhenTheBaseIsNotSaved) {
  ClickNumber(3);
  prompter.yes_no_answers = {false};
  EXPECT_FALSE(window->close());
  EXPECT_EQ(LastMessage(), core::Message(core::MessageId::kUnsavedBaseExit, core::kSpanish));
  prompter.yes_no_answers = {false};
  Find<QAction>("menuSalir")->trigger();
  EXPECT_TRUE(window->isVisible());
  prompter.yes_no_answers = {true};
  Find<QAction>("menuSalir")->trigger();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(prompter.messages.size(), 3u);
}

TEST_F(MainWindowTest, NewBase_AsksFirstThenClearsCombinationAndFilters) {
  ClickNumber(3);
  ClickStar(4);
  Find<QCheckBox>("chkFiltros_1")->setChecked(true);
  window->State().filters.tens.tens_01_09 = {1, 1, 0, 0, 0, 0};

  prompter.yes_no_answers = {false};
  Find<QAction>("menuNuevaBaseXML")->trigger();
  EXPECT_EQ(LastMessage(), core::Message(core::MessageId::kUnsavedBaseNew, core::kSpanish));
  EXPECT_EQ(SelectedNumbers(), std::vector<int>{3});

  prompter.yes_no_answers = {true};
  Click("imgINICombinacion");
  EXPECT_TRUE(SelectedNumbers().empty());
  EXPECT_EQ(workflow::SelectedStarCount(window->State()), 0);
  EXPECT_FALSE(Find<QCheckBox>("chkFiltros_1")->isChecked());
  EXPECT_EQ(window->State().filters, filters::FilterSet{});
  EXPECT_EQ(Text("txtFicheroBASE"), "Sin guardar.xml");
  EXPECT_TRUE(window->State().base_saved);

  // A saved base is cleared without a question.
  prompter.messages.clear();
  Click("imgINICombinacion");
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(MainWindowTest, BaseMode_FromFileLocksTheGridsAndAsksBeforeDroppingAnImport) {
  ClickNumber(9);
  // The picked number would go: the switch asks first, and "No" keeps it.
  Click("lblTitDesdeFichero");
  EXPECT_EQ(LastMessage(), workflow::PickedNumbersWillBeClearedQuestion(core::kSpanish));
  EXPECT_EQ(window->State().base_mode, BaseMode::FromZero);
  EXPECT_TRUE(Find<QRadioButton>("optBase_0")->isChecked());
  EXPECT_EQ(SelectedNumbers(), std::vector<int>{9});
  prompter.yes_no_answers = {true};
  Click("optBase_1");
  EXPECT_EQ(window->State().base_mode, BaseMode::FromFile);
  EXPECT_TRUE(SelectedNumbers().empty());
  EXPECT_FALSE(Find("cmdDesdeFichero")->isHidden());
  EXPECT_FALSE(Find("lblNumero_0")->isEnabled());
  EXPECT_FALSE(Find("cmdAlazar")->isEnabled());
  EXPECT_TRUE(Find("imgININumeros")->isHidden());
  auto* stars = Find<QComboBox>("cboTipoReduccionEstrellas");
  EXPECT_EQ(stars->currentText(), "Secuential");
  EXPECT_FALSE(stars->isEnabled());

  // Locking and unlocking keeps the grids of an imported base disabled.
  window->Calculation().LockMainWindow();
  EXPECT_FALSE(Find("cmdDesdeFichero")->isEnabled());
  window->Calculation().UnlockMainWindow();
  EXPECT_TRUE(Find("cmdDesdeFichero")->isEnabled());
  EXPECT_FALSE(Find("lblNumero_0")->isEnabled());
  EXPECT_FALSE(Find("imgINIFila_0")->isEnabled());

  Find<QLineEdit>("txtFicheroASCII")->setText("bets.txt");
  prompter.yes_no_answers = {false};
  Click("optBase_0");
  EXPECT_EQ(LastMessage(),
            core::Message(core::MessageId::kImportedFileWillBeCleared, core::kSpanish));
  EXPECT_EQ(window->State().base_mode, BaseMode::FromFile);
  EXPECT_TRUE(Find<QRadioButton>("optBase_1")->isChecked());
  EXPECT_EQ(Text("txtFicheroASCII"), "bets.txt");

  prompter.yes_no_answers = {true};
  Click("optBase_0");
  EXPECT_EQ(window->State().base_mode, BaseMode::FromZero);
  EXPECT_TRUE(Find("txtFicheroASCII")->isHidden());
  EXPECT_EQ(Text("txtFicheroASCII"), "");
  EXPECT_TRUE(Find("lblNumero_0")->isEnabled());
  EXPECT_EQ(stars->currentText(), "2 (n)");
  EXPECT_TRUE(stars->isEnabled());
}

TEST_F(MainWindowTest, FilterLabel_MarksTheBaseUnsavedAndResetsThePage) {
  window->State().filters.groups.page = 7;
  int requested = 0;
  QObject::connect(window.get(), &MainWindow::filterDialogRequested, window.get(),
                   [&](int filter) { requested = filter; });
  // The groups dialog opens modally on its first page; Back closes it.
  QString title;
  QTimer::singleShot(0, [&title] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    title = dialog->findChild<QLabel*>("lblTitGrupo_0")->text();
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdVolver"), Qt::LeftButton);
  });
  Click("lblFiltro_3");
  EXPECT_EQ(requested, 4);
  EXPECT_EQ(title, "GRUPO 1");
  EXPECT_EQ(window->State().filters.groups.page, 1);
  EXPECT_FALSE(window->State().base_saved);
  // The activation box alone does not touch the saved flag.
  window->State().base_saved = true;
  Find<QCheckBox>("chkFiltros_3")->setChecked(true);
  EXPECT_TRUE(window->State().base_saved);
}

TEST_F(MainWindowTest, Help_MissingDocumentGivesMessageFortyInTheCurrentLanguage) {
  Click("imgInglaterra");
  prompter.desktop_succeeds = false;
  Click("imgAyuda");
  EXPECT_EQ(LastMessage(), core::Message(core::MessageId::kHelpFileMissing, core::kEnglish));
  EXPECT_EQ(prompter.messages.back().icon, platform::MessageIcon::Error);
}

// A manual that is there but that no program opens is named, with that reason.
TEST_F(MainWindowTest, Help_WithoutAPdfViewerNamesTheManualAndTheReason) {
  WriteFile(HomeFile(QStringLiteral("helpKOMBIRAMAX.pdf")), "%PDF-1.4\n");
  Click("imgInglaterra");
  prompter.desktop_succeeds = false;
  Click("imgAyuda");
  ASSERT_FALSE(prompter.opened.empty());
  EXPECT_TRUE(QString::fromStdString(prompter.opened.back()).endsWith("helpKOMBIRAMAX.pdf"));
  EXPECT_EQ(LastMessage(), "No program that opens PDF files is installed to show the manual " +
                               prompter.opened.back());
  EXPECT_EQ(prompter.messages.back().icon, platform::MessageIcon::Error);
}

// Each language opens its own manual; with only one manual at hand, that one opens.
TEST_F(MainWindowTest, Help_OpensTheManualOfTheWindowsLanguage) {
  WriteFile(HomeFile(QStringLiteral("ayudaKOMBIRAMAX.pdf")), "%PDF-1.4\n");
  WriteFile(HomeFile(QStringLiteral("helpKOMBIRAMAX.pdf")), "%PDF-1.4\n");
  const struct {
    const char* flag;
    const char* manual;
  } cases[] = {{"imgInglaterra", "/helpKOMBIRAMAX.pdf"}, {"imgEspana", "/ayudaKOMBIRAMAX.pdf"}};
  for (const auto& c : cases) {
    Click(QString::fromLatin1(c.flag));
    Click("imgAyuda");
    ASSERT_FALSE(prompter.opened.empty());
    EXPECT_TRUE(prompter.opened.back().ends_with(c.manual)) << prompter.opened.back();
  }
  QFile::remove(HomeFile(QStringLiteral("ayudaKOMBIRAMAX.pdf")));
  Click("imgAyuda");
  EXPECT_TRUE(prompter.opened.back().ends_with("/helpKOMBIRAMAX.pdf"));
}

TEST_F(MainWindowTest, Lock_DisablesTheListedControlsAndUnlockGivesThemBack) {
  window->Calculation().LockMainWindow();
  for (const char* name :
       {"imgCalcular", "imgGarantias", "imgEspana", "imgAyuda", "lblNumero_49", "lblEstrella_11",
        "imgINIFila_8", "imgINIColumna_5", "chkFiltros_11", "lblFiltro_0", "cmdAlazar",
        "cboNumeros", "picOpcionesReduccion", "picApuestas", "cmdAbrirBASE", "txtFicheroBASE",
        "imgGuardarARN", "lblGuardarARN", "imgDesactivarFiltros"}) {
    EXPECT_FALSE(Find(name)->isEnabled()) << name;
  }
  EXPECT_FALSE(Find<QAction>("menuCalcularCombinacion")->isEnabled());
  window->Calculation().UnlockMainWindow();
  for (const char* name : {"imgCalcular", "lblNumero_49", "cboNumeros", "picApuestas"})
    EXPECT_TRUE(Find(name)->isEnabled()) << name;
  EXPECT_TRUE(Find<QAction>("menuCalcularCombinacion")->isEnabled());
}

// A full disk fails the save with the window's message; the earlier base stays whole and the
// base still counts as unsaved.
TEST_F(MainWindowTest, SaveBase_FullDiskShowsTheErrorAndKeepsTheEarlierFile) {
  kombira::testing::SmallDisk disk(64);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const QString base = QString::fromStdString(disk.Path("week.xml"));
  WriteFile(base, "earlier");
  disk.Fill();
  for (int n : {4, 9, 16, 25, 36}) ClickNumber(n);
  ClickStar(5);
  ClickStar(12);
  prompter.file_answers = {base.toStdString()};
  window->Files().SaveBase();
  ASSERT_FALSE(prompter.messages.empty());
  EXPECT_EQ(prompter.messages.back().icon, platform::MessageIcon::Error);
  EXPECT_EQ(prompter.LastText(), core::Message(core::MessageId::kSaveFailed, core::kSpanish));
  EXPECT_EQ(ReadFile(base), "earlier");
  EXPECT_EQ(disk.Names(), (std::vector<std::string>{"fill", "week.xml"}));
  EXPECT_FALSE(window->State().base_saved);
  EXPECT_EQ(Text("txtFicheroBASE"), "Sin guardar.xml");
}

// The filters' eliminated counts belong to the last calculation: whatever resets its counts
// (the reduction type, the combination) resets them too, in the window and the state.
TEST_F(MainWindowTest, EliminatedCountsGoWithTheCountsOfTheirCalculation) {
  for (int n = 1; n <= 10; ++n) ClickNumber(n);
  ClickStar(1);
  ClickStar(2);
  Find<QCheckBox>("chkFiltros_6")->setChecked(true);
  window->State().filters.sums.intervals[0] = {40, 200};
  auto* type = Find<QComboBox>("cboTipoReduccion");
  const struct {
    const char* name;
    std::function<void()> change;
  } changes[] = {
      {"reduction type", [&] { type->setCurrentIndex(type->currentIndex() == 0 ? 1 : 0); }},
      {"combination", [&] { ClickNumber(11); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    Click("imgCalcular");
    ASSERT_GT(window->State().counts.reduced_bets, 0);
    const QString eliminated = Text("lblNumeroELiminadas_6");
    ASSERT_NE(eliminated, "-");
    ASSERT_NE(Text("txtApuestasCondicionadas"), Text("txtApuestasIniciales"));
    c.change();
    EXPECT_EQ(Text("txtApuestasCondicionadas"), Text("txtApuestasIniciales"));
    EXPECT_EQ(Text("lblNumeroELiminadas_6"), "-");
    EXPECT_EQ(window->State().eliminated_by_filter[6], 0);
  }
}

}  // namespace
}  // namespace kombira::ui::testing
