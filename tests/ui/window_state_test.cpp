// The main window never shows a state it is not in: the bets list, the base name, the grid of an
// opened base, the groups-of-bets dialog of a reopened base, the program folder, the report
// messages and the restored window place.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <cstdlib>

#include "filter_dialog_fixture.h"
#include "ui/common/window_memory.h"
#include "ui/main/bets_list.h"

namespace kombira::ui::testing {
namespace {

using workflow::BaseMode;

TEST_F(MainWindowTest, BetsList_EmptiesWhenAnOptionResetsTheReducedCount) {
  ClickStar(1);
  ClickStar(2);
  for (const char* option : {"cboTipoReduccion", "cboTipoReduccionEstrellas"}) {
    SCOPED_TRACE(option);
    Click("imgININumeros");
    for (int n = 1; n <= 7; ++n) ClickNumber(n);
    Find<QComboBox>("cboTipoReduccion")->setCurrentIndex(0);
    Find<QComboBox>("cboTipoReduccionEstrellas")->setCurrentIndex(0);
    window->Calculate();
    ASSERT_GT(window->BetsList().RowCount(), 0);

    auto* combo = Find<QComboBox>(option);
    combo->setCurrentIndex(1);
    EXPECT_EQ(Text("txtApuestasReducidas"), "0");
    EXPECT_EQ(window->BetsList().RowCount(), 0);
    EXPECT_EQ(Text("lblTitListaApuestas"), "Apuestas (0)");
  }
}

TEST_F(MainWindowTest, FailedOpen_KeepsTheBaseInUseAndItsName) {
  const QString broken = HomeFile("broken.xml");
  WriteFile(broken, "<XML><BASE>");
  for (const QString& path : {HomeFile("nonexistent.xml"), broken}) {
    SCOPED_TRACE(path.toStdString());
    ClickNumber(8);
    window->State().filters.consecutive.run_lengths[2] = 1;
    window->State().base_saved = true;
    prompter.messages.clear();
    window->Files().OpenDesktopFile(path);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Error);
    EXPECT_NE(LastMessage().find("ERROR AL ABRIR EL FICHERO"), std::string::npos);
    EXPECT_EQ(Text("txtFicheroBASE"), "Sin guardar.xml");
    EXPECT_EQ(window->BaseFile().path, "");
    EXPECT_EQ(window->State().filters.consecutive.run_lengths[2], 1);
    EXPECT_EQ(SelectedNumbers(), std::vector<int>{8});
    ClickNumber(8);
  }
  // The menu's open with a bad file does the same.
  prompter.file_answers = {broken.toStdString()};
  prompter.yes_no_answers = {true};  // the unsaved base may go
  window->findChild<QAction*>("menuAbrirBaseXML")->trigger();
  EXPECT_EQ(Text("txtFicheroBASE"), "Sin guardar.xml");
}

TEST_F(MainWindowTest, OpeningABaseWhileImported_ShowsThatBase) {
  for (int n : {4, 9, 16, 25, 36}) ClickNumber(n);
  ClickStar(5);
  ClickStar(12);
  const QString base = HomeFile("week.xml");
  prompter.file_answers = {base.toStdString()};
  window->Files().SaveBase();

  const QString bets = HomeFile("bets.txt");
  WriteFile(bets, "01020304050607\r\n0102030408 0607\r\n");
  prompter.yes_no_answers = {true};
  window->Files().OpenDesktopFile(bets);
  ASSERT_EQ(window->State().base_mode, BaseMode::FromFile);
  ASSERT_EQ(window->State().imported_count, 2);

  prompter.yes_no_answers = {true};  // the imported base was not saved
  window->Files().OpenDesktopFile(base);
  EXPECT_EQ(window->State().base_mode, BaseMode::FromZero);
  EXPECT_EQ(SelectedNumbers(), (std::vector<int>{4, 9, 16, 25, 36}));
  EXPECT_EQ(window->State().imported_count, 0);
  EXPECT_EQ(Text("txtFicheroBASE"), "week.xml");
  EXPECT_TRUE(Find("txtFicheroASCII")->isHidden());
  EXPECT_TRUE(Find("lblNumero_0")->isEnabled());
  EXPECT_EQ(Text("txtApuestasIniciales"), "1");
}

// A base keeps each group's file name and bounds but not its bets.
TEST_F(MainWindowTest, BetGroupsOfAReopenedBase_WarnTurnOffAndClose) {
  for (int n = 1; n <= 6; ++n) ClickNumber(n);
  filters::BetGroup& group = window->State().filters.bet_groups.groups[1];
  group.file_name = "mine.txt";
  group.hits_minimum = 1;
  group.hits_maximum = 3;
  window->State().filters.SetActive(filters::kBetGroupsFilter, true);
  const QString base = HomeFile("groups.xml");
  prompter.file_answers = {base.toStdString()};
  window->Files().SaveBase();
  window->Files().OpenDesktopFile(base);
  ASSERT_EQ(window->State().filters.bet_groups.groups[1].bet_count, 0);
  ASSERT_EQ(window->State().filters.bet_groups.groups[1].hits_maximum, 3);

  prompter.messages.clear();
  bool closed = false;
  OnNextModal([&](QWidget* dialog) {
    ClickChild(dialog, "cmdVolver");
    closed = !dialog->isVisible();
  });
  Click("lblFiltro_10");
  EXPECT_TRUE(closed);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Warning);
  EXPECT_EQ(LastMessage().rfind("AVISO GRUPO 2: Las Apuestas NO se han cargado", 0), 0u);
  EXPECT_FALSE(window->State().filters.IsActive(filters::kBetGroupsFilter));
}

TEST_F(MainWindowTest, BetGroupsOpenGroup_ListsGroupFiles) {
  OnNextModal([&](QWidget* dialog) {
    ClickChild(dialog, "cmdAbrirColumnasXML");  // no file chosen
    ClickChild(dialog, "cmdVolver");
  });
  Click("lblFiltro_10");
  ASSERT_FALSE(prompter.dialog_filters.empty());
  EXPECT_EQ(prompter.dialog_titles.back(), "Abrir Grupo en XML");
  EXPECT_EQ(prompter.dialog_filters.back().front().pattern, "*.XML");
  EXPECT_EQ(prompter.dialog_filters.back().front().description, "Ficheros de Grupos (*.XML)");
}

TEST_F(MainWindowTest, ReportWithoutEditor_SaysWhereItWasSaved) {
  prompter.desktop_succeeds = false;
  window->findChild<QAction*>("menuVerResumenFiltros")->trigger();
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Warning);
  EXPECT_EQ(LastMessage(), "El informe se ha guardado en " +
                               HomeFile("KOMBIRA_INFORME.txt").toStdString() +
                               "\r\npero ningún editor de textos ha podido abrirlo.");
  EXPECT_TRUE(QFile::exists(HomeFile("KOMBIRA_INFORME.txt")));
}

TEST_F(MainWindowTest, RestoredPlace_IsKeptOnTheScreen) {
  const QRect screen = window->screen()->availableGeometry();
  window->setGeometry(QRect(screen.topLeft() + QPoint(40, 60), screen.size() + QSize(400, 300)));
  ASSERT_TRUE(window->close());
  window.reset();

  window = std::make_unique<MainWindow>(prompter);
  window->show();
  QApplication::processEvents();
  // The top and the bottom on the screen, as far as the window's own smallest size allows.
  const QRect place = window->frameGeometry();
  const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
  EXPECT_GE(place.left(), screen.left());
  EXPECT_GE(place.top(), screen.top());
  EXPECT_LE(place.height(), std::max(screen.height(), least.height() + 32));
  EXPECT_LT(place.height(), screen.height() + 300);
}

TEST(WindowPlace, FitOnScreenMovesThenShrinks) {
  const QRect screen(0, 0, 1280, 720);
  const QMargins frame(0, 30, 0, 0);
  const struct {
    QRect window;
    QRect fitted;
  } cases[] = {
      {{100, 100, 800, 500}, {100, 100, 800, 500}},  // fits: untouched
      {{100, 100, 1600, 1000}, {0, 30, 1280, 690}},  // larger than the screen
      {{900, 400, 800, 500}, {480, 220, 800, 500}},  // moved back on screen
      {{-50, 0, 800, 500}, {0, 30, 800, 500}},       // title bar below the top
  };
  for (const auto& c : cases) EXPECT_EQ(FitOnScreen(c.window, frame, screen), c.fitted);
}

// Earlier versions kept the window's and the tool's settings in two folders of their own.
class SharedProgramFolderTest : public ProgramDirectoryTest {
 protected:
  void SetUp() override {
    ProgramDirectoryTest::SetUp();
    m_old_home = qgetenv("KOMBIRA_HOME");
    m_old_data = qgetenv("XDG_DATA_HOME");
    qunsetenv("KOMBIRA_HOME");
    qputenv("XDG_DATA_HOME", Home().toUtf8());
  }
  void TearDown() override {
    qputenv("XDG_DATA_HOME", m_old_data);
    qputenv("KOMBIRA_HOME", m_old_home);
    ProgramDirectoryTest::TearDown();
  }
  QByteArray m_old_home;
  QByteArray m_old_data;
};

TEST_F(SharedProgramFolderTest, WindowTakesOverTheSettingsOfAFormerFolderOnce) {
  for (const char* former : {"KOMBIRAMAX/KOMBIRAMAX", "kombiramax-cli"}) {
    SCOPED_TRACE(former);
    QDir(Home()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(QDir(Home()).filePath(former)));
    const QString old_file = QDir(Home()).filePath(QString(former) + "/KOMBIRA_CONFIG.txt");
    WriteFile(old_file, "PRECIOAPUESTA=3\r\nIDIOMA=2\r\n");
    kombira::testing::FakePrompter prompter;
    MainWindow window(prompter);
    EXPECT_EQ(window.State().ui_language, core::kEnglish);
    EXPECT_FALSE(QFile::exists(old_file));
    EXPECT_TRUE(ReadFile(HomeFile("KOMBIRAMAX/KOMBIRA_CONFIG.txt")).contains("IDIOMA=2"));
  }
  // The tool reads and writes the same file.
  const std::string command = "LC_ALL=C XDG_DATA_HOME='" + Home().toStdString() + "' '" +
                              KOMBIRA_CLI_PATH +
                              "' calc --numbers 1,2,3,4,5 --stars 1,2 --lang es --save-settings "
                              ">/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  kombira::testing::FakePrompter prompter;
  MainWindow window(prompter);
  EXPECT_EQ(window.State().ui_language, core::kSpanish);
}

}  // namespace
}  // namespace kombira::ui::testing
