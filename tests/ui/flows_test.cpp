#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QTimer>

#include "core/message_catalog.h"
#include "ui_fixture.h"

namespace kombira::ui::testing {
namespace {

using workflow::BaseMode;

class SettingsAtStartTest : public ProgramDirectoryTest {};

TEST_F(SettingsAtStartTest, StartsInTheStoredLanguageAndPriceAndWritesChanges) {
  WriteFile(HomeFile("KOMBIRA_CONFIG.txt"), "PRECIOAPUESTA=3,5\r\nIDIOMA=2\r\n");
  kombira::testing::FakePrompter prompter;
  MainWindow window(prompter);
  EXPECT_EQ(window.State().ui_language, core::kEnglish);
  EXPECT_DOUBLE_EQ(window.State().bet_price, 3.5);
  EXPECT_EQ(window.findChild<QLabel*>("lblTitApuestasIniciales")->text(), "Tickets .......:");

  QTest::mouseClick(window.findChild<QWidget*>("imgEspana"), Qt::LeftButton);
  const QByteArray stored = ReadFile(HomeFile("KOMBIRA_CONFIG.txt"));
  EXPECT_TRUE(stored.startsWith("PRECIOAPUESTA=3,5\r\nIDIOMA=1\r\n")) << stored.toStdString();
}

TEST_F(MainWindowTest, Import_MoreThanTwoStarsAsksAndNoLeavesNoBase) {
  const QString path = HomeFile("bets.txt");
  // Lines ended by LF alone are separate bets too.
  WriteFile(path, "01020304050607\n0102030406*0708\n01 02 03 04 05 06 07\n");
  Click("optBase_1");
  ASSERT_EQ(window->State().base_mode, BaseMode::FromFile);

  prompter.file_answers = {path.toStdString()};
  prompter.yes_no_answers = {false};
  Click("cmdDesdeFichero");
  ASSERT_FALSE(prompter.messages.empty());
  EXPECT_NE(LastMessage().find("tiene 3 estrellas diferentes"), std::string::npos) << LastMessage();
  EXPECT_EQ(prompter.dialog_titles.back(), "Abrir Fichero");
  EXPECT_EQ(window->State().imported_count, 0);
  EXPECT_TRUE(SelectedNumbers().empty());
  EXPECT_FALSE(window->State().busy);
  EXPECT_TRUE(Find("cmdDesdeFichero")->isEnabled());

  prompter.file_answers = {path.toStdString()};
  prompter.yes_no_answers = {true};
  Click("cmdDesdeFichero");
  EXPECT_EQ(window->State().imported_count, 2);
  EXPECT_EQ(SelectedNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(workflow::SelectedStarCount(window->State()), 3);
  EXPECT_EQ(Text("txtFicheroASCII"), "bets.txt");
  EXPECT_EQ(Find("txtFicheroASCII")->toolTip(), path);
  EXPECT_EQ(Text("txtApuestasIniciales"), "2");
  EXPECT_EQ(Find<QComboBox>("cboTipoReduccionEstrellas")->currentText(), "Secuential");
  EXPECT_FALSE(Find("lblNumero_0")->isEnabled());

  Click("imgCalcular");
  EXPECT_EQ(Text("txtApuestasReducidas"), "2");
  EXPECT_EQ(window->State().reduced_system.RowCount(), 2);
}

// A file that is no bets file (a picture) says so and changes nothing: not the base, not the
// counts, not the reduced system of the last calculation, from zero or from an imported base.
TEST_F(MainWindowTest, Import_PictureLeavesTheWindowAndItsResultAsTheyWere) {
  const QString picture = HomeFile("picture.png");
  WriteFile(picture, QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0\0\0\x01\0", 24));
  const QString bets = HomeFile("bets.txt");
  WriteFile(bets, "01020304050102\n0102030406 0102\n0102030407 0102\n0102030506 0102\n");
  auto import_picture = [&] {
    const QString reduced = Text("txtApuestasReducidas");
    const QString file_name = Text("txtFicheroASCII");
    const int32_t rows = window->State().reduced_system.RowCount();
    const BaseMode mode = window->State().base_mode;
    prompter.messages.clear();
    prompter.file_answers = {picture.toStdString()};
    window->Files().ImportFromFile();
    ASSERT_EQ(prompter.messages.size(), 1u) << LastMessage();  // the reason, no question first
    EXPECT_EQ(prompter.messages.back().icon, platform::MessageIcon::Error);
    EXPECT_NE(LastMessage().find("no es un fichero de apuestas"), std::string::npos)
        << LastMessage();
    EXPECT_EQ(LastMessage().find("UTF-16"), std::string::npos) << LastMessage();
    EXPECT_EQ(window->State().base_mode, mode);
    EXPECT_EQ(window->State().reduced_system.RowCount(), rows);
    EXPECT_EQ(Text("txtApuestasReducidas"), reduced);
    EXPECT_EQ(Text("txtFicheroASCII"), file_name);
    EXPECT_FALSE(window->State().busy);
    EXPECT_TRUE(Find("imgCalcular")->isEnabled());
  };

  for (int n = 1; n <= 6; ++n) ClickNumber(n);
  ClickStar(1);
  ClickStar(2);
  Click("imgCalcular");
  ASSERT_EQ(window->State().counts.reduced_bets, 6);
  import_picture();
  EXPECT_EQ(SelectedNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

  prompter.yes_no_answers = {true};  // the picked numbers go
  prompter.file_answers = {bets.toStdString()};
  window->Files().ImportFromFile();
  ASSERT_EQ(window->State().imported_count, 4);
  Click("imgCalcular");
  ASSERT_GT(window->State().counts.reduced_bets, 0);
  import_picture();
  EXPECT_EQ(window->State().imported_count, 4);
  EXPECT_EQ(Text("txtApuestasIniciales"), "4");
}

TEST_F(MainWindowTest, BaseFile_SaveThenOpenRestoresTheSetUp) {
  for (int n : {4, 9, 16, 25, 36, 49}) ClickNumber(n);
  ClickStar(5);
  ClickStar(12);
  Find<QCheckBox>("chkFiltros_6")->setChecked(true);
  window->State().filters.sums.intervals[0] = {40, 200};
  Find<QComboBox>("cboTipoReduccion")->setCurrentIndex(2);
  Find<QComboBox>("cboMetodo")->setCurrentIndex(1);
  Click("optTipo_0");
  Find<QLineEdit>("txtNUApuestas")->setText("15");
  Find<QCheckBox>("chkAleatorio")->setChecked(true);

  const QString chosen = HomeFile("week1.txt");
  prompter.file_answers = {chosen.toStdString()};
  Click("cmdGuardarBASE");
  const QString saved = HomeFile("week1.xml");
  ASSERT_TRUE(QFile::exists(saved));
  EXPECT_FALSE(QFile::exists(chosen));
  EXPECT_EQ(Text("txtFicheroBASE"), "week1.xml");
  EXPECT_EQ(Find("txtFicheroBASE")->toolTip(), saved);
  EXPECT_TRUE(window->State().base_saved);

  Click("imgINICombinacion");  // saved: no question
  Find<QComboBox>("cboTipoReduccion")->setCurrentIndex(0);
  Click("optTipo_1");
  EXPECT_TRUE(SelectedNumbers().empty());
  EXPECT_EQ(Text("txtFicheroBASE"), "Sin guardar.xml");

  prompter.file_answers = {saved.toStdString()};
  Click("cmdAbrirBASE");
  EXPECT_EQ(SelectedNumbers(), (std::vector<int>{4, 9, 16, 25, 36, 49}));
  EXPECT_EQ(Text("lblTipoCombinacion"), "6 Números y 2 Estrellas");
  EXPECT_TRUE(Find<QCheckBox>("chkFiltros_6")->isChecked());
  EXPECT_EQ(window->State().filters.sums.intervals[0], (filters::Interval16{40, 200}));
  EXPECT_EQ(Find<QComboBox>("cboTipoReduccion")->currentText(), "3 (n-2)");
  EXPECT_EQ(Find<QComboBox>("cboMetodo")->currentText(), "Optimus");
  EXPECT_TRUE(Find<QRadioButton>("optTipo_0")->isChecked());
  EXPECT_TRUE(Find("txtNUApuestas")->isEnabled());
  EXPECT_EQ(Text("txtNUApuestas"), "15");
  EXPECT_TRUE(Find<QCheckBox>("chkAleatorio")->isChecked());
  EXPECT_EQ(Text("txtFicheroBASE"), "week1.xml");
  EXPECT_TRUE(window->State().base_saved);
  // Only the two dialogs: no question (the base was saved) and no error box.
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(MainWindowTest, ArnFile_SavedBetsComeBackThroughTheImport) {
  for (int n = 1; n <= 6; ++n) ClickNumber(n);
  ClickStar(1);
  ClickStar(2);
  Click("imgCalcular");
  ASSERT_EQ(window->State().counts.reduced_bets, 6);

  prompter.file_answers = {HomeFile("mine.txt").toStdString()};
  Click("lblGuardarARN");
  EXPECT_EQ(prompter.proposed_names.back(), "Sin guardar.ARN");
  const QString arn = HomeFile("mine.ARN");
  ASSERT_TRUE(QFile::exists(arn));
  EXPECT_TRUE(Find("picVentanaEspera")->isHidden());
  EXPECT_TRUE(Find("imgCalcular")->isEnabled());
  EXPECT_FALSE(window->State().busy);

  prompter.yes_no_answers = {true};  // the picked numbers go
  Click("optBase_1");
  prompter.messages.clear();
  prompter.file_answers = {arn.toStdString()};
  Click("cmdDesdeFichero");
  EXPECT_TRUE(prompter.messages.empty()) << LastMessage();
  EXPECT_EQ(window->State().imported_count, 6);
  EXPECT_EQ(Text("txtApuestasIniciales"), "6");
  EXPECT_EQ(Text("txtFicheroASCII"), "mine.ARN");
}

TEST_F(MainWindowTest, Reports_AreWrittenAndHandedToTheTextEditor) {
  ClickNumber(10);
  Click("cmdVerResumenFiltros");
  Find<QAction>("menuInformeApuestasEliminadas")->trigger();
  ASSERT_EQ(prompter.edited.size(), 2u);
  EXPECT_NE(prompter.edited[0].find("KOMBIRA_INFORME.txt"), std::string::npos);
  EXPECT_NE(prompter.edited[1].find("KOMBIRA_RESUMEN.txt"), std::string::npos);
  EXPECT_TRUE(QFile::exists(HomeFile("KOMBIRA_INFORME.txt")));
  EXPECT_TRUE(prompter.messages.empty());
}

}  // namespace
}  // namespace kombira::ui::testing

namespace kombira::ui::testing {
namespace {

TEST_F(MainWindowTest, ReceptorCode_IsKeptInTheSettingsFile) {
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("txtCodigoReceptor")->setText("004711");
    QTest::mouseClick(dialog->findChild<QWidget*>("cmdAceptar"), Qt::LeftButton);
  });
  Find<QAction>("menuCodigoReceptor")->trigger();
  EXPECT_EQ(window->State().receptor_code, "4711");
  EXPECT_TRUE(ReadFile(HomeFile("KOMBIRA_CONFIG.txt")).contains("\r\nRECEPTOR=4711\r\n"));
}

}  // namespace
}  // namespace kombira::ui::testing
