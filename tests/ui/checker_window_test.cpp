#include "ui/analysis/checker_window.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

#include "ui_fixture.h"

namespace kombira::ui::testing {
namespace {

using platform::MessageIcon;

constexpr char kMessage62[] = "AVISO: HAY QUE SELECCIONAR 5 NUMEROS Y 2 ESTRELLAS PARA ESCRUTAR";

// The summary of `bets` bets that all fall in one category, Spanish, 2.50 a bet.
std::string SummaryOf(int bets, const std::string& tickets, const std::string& amount,
                      const std::string& line_hit) {
  std::string text =
      "Boletos : " + tickets + "\nApuestas : " + std::to_string(bets) + "\nImporte : " + amount;
  const char* labels[] = {
      "De 5 + 2 :  ", "De 5 + 1 :  ", "De 5 + 0 :  ", "De 4 + 2 :  ", "De 4 + 1 :  ",
      "De 3 + 2 :  ", "De 4 + 0 :  ", "De 2 + 2 :  ", "De 3 + 1 :  ", "De 3 + 0 :  ",
      "De 1 + 2 :  ", "De 2 + 1 :  ", "De 2 + 0 :  ", "De 1 + 1 :  ", "De 1 + 0 :  ",
      "De 0 + 2 :  ", "De 0 + 1 :  ", "De 0 + 0 :  "};
  for (int i = 0; i < 18; ++i) {
    if (i == 13) text += "\n----------------";
    const std::string label = labels[i];
    text += "\n" + label + (label == line_hit ? std::to_string(bets) : "-");
  }
  return text;
}

class CheckerWindowTest : public DialogTest {
 protected:
  // `bets` copies of 01 02 03 04 05 + 06 07 as the current combination of 1..5 and stars 6, 7.
  void SetBets(int bets) {
    state.reduced_system.Allocate(bets, 7);
    for (int b = 1; b <= bets; ++b)
      for (int c = 1; c <= 7; ++c) state.reduced_system.Set(b, c, static_cast<uint8_t>(c));
    state.counts.reduced_bets = bets;
    state.counts.total_reduced = bets;
    for (int n = 1; n <= 5; ++n) state.number_selected[static_cast<size_t>(n)] = true;
    state.star_selected[6] = state.star_selected[7] = true;
  }
  void Open() {
    window = std::make_unique<CheckerWindow>(prompter, state);
    window->show();
  }
  template <typename T = QWidget>
  T* Find(const QString& name) {
    T* widget = window->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }
  void Click(const QString& name, Qt::MouseButton button = Qt::LeftButton) {
    if (QWidget* widget = Find(name)) QTest::mouseClick(widget, button);
  }
  void ClickNumber(int n, Qt::MouseButton button = Qt::LeftButton) {
    Click(QStringLiteral("lblNumero_%1").arg(n - 1), button);
  }
  void ClickStar(int s) { Click(QStringLiteral("lblEstrella_%1").arg(s - 1)); }
  std::string Summary() { return Find<QPlainTextEdit>("txtPremios")->toPlainText().toStdString(); }
  QString Box(const char* name) { return Find<QLineEdit>(name)->text(); }
  QString Mark(const QString& name) { return Find(name)->property("mark").toString(); }

  workflow::WorkingState state;
  std::unique_ptr<CheckerWindow> window;
};

// "Imprimir" opens Qt's print preview of the check shown.
TEST_F(CheckerWindowTest, PrintShowsThePreviewOfTheCheck) {
  SetBets(3);
  Open();
  EXPECT_EQ(PreviewTitle([this] { Click("cmdImprimir"); }), "KOMBIRA - Imprimir escrutinio");
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(CheckerWindowTest, SingleBetHitsFivePlusTwoAndColoursFollowTheCombination) {
  SetBets(1);
  state.number_selected[5] = false;  // 5 is drawn but not in the combination
  Open();
  EXPECT_EQ(window->CurrentMode(), CheckerWindow::Mode::Current);
  EXPECT_TRUE(Find<QRadioButton>("optModo_0")->isChecked());
  EXPECT_EQ(Box("txtApuCombinacionActual"), "1");
  EXPECT_EQ(Summary(), SummaryOf(1, "1", "2,50", "De 5 + 2 :  "));
  EXPECT_EQ(Mark("lblNumero_0"), "current");
  EXPECT_EQ(Mark("lblNumero_4"), "other");
  EXPECT_EQ(Mark("lblNumero_5"), "");
  EXPECT_EQ(Mark("lblEstrella_5"), "current");
  EXPECT_TRUE(prompter.messages.empty());

  // The summary follows the language.
  window->Retranslate(core::kEnglish);
  EXPECT_EQ(Summary().rfind("Tickets/5 : 1\nTickets : 1\nPrize : 2,50\nDe 5 + 2 :  1\n", 0), 0u);
  EXPECT_EQ(window->windowTitle(), "CHECKER");
  EXPECT_EQ(Find<QAbstractButton>("cmdEscrutar")->text(), "&Check");
}

TEST_F(CheckerWindowTest, FiveBetsMakeOneTicketAndSixMakeTwo) {
  for (const auto& [bets, tickets, amount] :
       {std::tuple{5, "1", "12,50"}, std::tuple{6, "2", "15,00"}}) {
    SetBets(bets);
    Open();
    EXPECT_EQ(Summary(), SummaryOf(bets, tickets, amount, "De 5 + 2 :  ")) << bets;
  }
}

TEST_F(CheckerWindowTest, IncompleteDrawWarnsAndKeepsTheSummary) {
  SetBets(2);
  Open();
  const std::string before = Summary();
  ClickNumber(3);  // 4 numbers + 2 stars
  EXPECT_EQ(state.winning_draw, (std::array<uint8_t, 7>{1, 2, 4, 5, 0, 6, 7}));
  Click("cmdEscrutar");
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].title, "KOMBIRA");
  EXPECT_EQ(prompter.messages[0].text, kMessage62);
  EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(Summary(), before);
}

TEST_F(CheckerWindowTest, EmptyDrawCountsEveryBetAsNoHit) {
  SetBets(3);
  Open();
  Click("imgININumeros");  // stars still drawn: message 62
  EXPECT_EQ(prompter.LastText(), kMessage62);
  ClickStar(6);
  ClickStar(7);
  Click("cmdEscrutar");
  EXPECT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(Summary(), SummaryOf(3, "1", "7,50", "De 0 + 0 :  "));
  EXPECT_EQ(state.winning_draw, (std::array<uint8_t, 7>{}));
}

TEST_F(CheckerWindowTest, RandomDrawKeepsThreeFixedNumbers) {
  SetBets(1);
  state.winning_draw = {10, 20, 30, 40, 50, 1, 12};
  Open();
  for (int n : {10, 30, 50}) ClickNumber(n, Qt::RightButton);
  ClickNumber(20, Qt::RightButton);
  ClickNumber(20, Qt::RightButton);  // a second right click takes the mark off again
  EXPECT_EQ(Find("lblNumero_9")->property("fixed").toBool(), true);
  EXPECT_EQ(Find("lblNumero_19")->property("fixed").toBool(), false);
  for (int round = 0; round < 20; ++round) {
    Click("cmdAlazar");
    const analysis::DrawGrid& grid = window->Grid();
    EXPECT_TRUE(grid.number[10] && grid.number[30] && grid.number[50]);
    EXPECT_TRUE(grid.fixed[10] && grid.fixed[30] && grid.fixed[50]);
    EXPECT_EQ(std::count(grid.number.begin(), grid.number.end(), true), 5);
    EXPECT_EQ(std::count(grid.fixed.begin(), grid.fixed.end(), true), 3);
    EXPECT_EQ(std::count(grid.star.begin(), grid.star.end(), true), 2);
    EXPECT_EQ(state.winning_draw, analysis::DrawFromGrid(grid));
  }
  EXPECT_TRUE(prompter.messages.empty());
  // Without its box ticked, the numbers stay as they are.
  Find<QAbstractButton>("chkNumeros")->click();
  const auto numbers = window->Grid().number;
  Click("cmdAlazar");
  EXPECT_EQ(window->Grid().number, numbers);
  // The menu key toggles the mark from the keyboard.
  QContextMenuEvent menu_key(QContextMenuEvent::Keyboard, QPoint(1, 1), QPoint(1, 1));
  QApplication::sendEvent(Find("lblNumero_29"), &menu_key);
  EXPECT_FALSE(window->Grid().fixed[30]);
  QApplication::sendEvent(Find("lblNumero_29"), &menu_key);
  EXPECT_TRUE(window->Grid().fixed[30]);
  // Deselecting a fixed number drops its mark.
  ClickNumber(10);
  EXPECT_FALSE(window->Grid().fixed[10]);
}

TEST_F(CheckerWindowTest, WithoutBetsOnlyAFileCanBeChecked) {
  Open();
  EXPECT_EQ(window->CurrentMode(), CheckerWindow::Mode::NewFile);
  EXPECT_TRUE(Find<QRadioButton>("optModo_1")->isChecked());
  EXPECT_FALSE(Find("optModo_0")->isEnabled());
  EXPECT_TRUE(Find("cmdDesdeFichero")->isEnabled());
  EXPECT_EQ(Box("txtApuCombinacionNueva"), "0");
  EXPECT_EQ(Summary(), SummaryOf(0, "0", "0,00", ""));
  EXPECT_EQ(Mark("lblNumero_0"), "other");

  // Six bets of a file (one of them twice: repeats count) make two tickets.
  const QString path = HomeFile(QStringLiteral("apuestas.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "01020304050607\r\n01020304050607\r\n01020304060607\r\n01020309101112\r\n"
      "11121314150809\r\n20212223240102\r\n");
  file.close();
  prompter.file_answers.push_back(path.toStdString());
  Click("cmdDesdeFichero");
  EXPECT_EQ(prompter.dialog_titles.back(), "Abrir Fichero");
  EXPECT_EQ(prompter.dialog_filters.back().front().description, "Ficheros de Apuestas (*.TXT)");
  EXPECT_EQ(Box("txtApuCombinacionNueva"), "6");
  EXPECT_EQ(Box("txtFicheroASCII"), "apuestas.txt");
  EXPECT_EQ(Find("txtFicheroASCII")->toolTip(), path);
  const std::string summary = Summary();
  EXPECT_NE(summary.find("Boletos : 2\nApuestas : 6\n"), std::string::npos) << summary;
  EXPECT_NE(summary.find("De 5 + 2 :  2\n"), std::string::npos) << summary;
  EXPECT_NE(summary.find("De 4 + 2 :  1\n"), std::string::npos) << summary;

  // A file that cannot be read: message 1, no bets left.
  prompter.file_answers.push_back(HomeFile(QStringLiteral("missing.txt")).toStdString());
  Click("cmdDesdeFichero");
  ASSERT_FALSE(prompter.messages.empty());
  EXPECT_EQ(prompter.messages.back().icon, MessageIcon::Error);
  EXPECT_EQ(prompter.LastText().rfind("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO (", 0),
            0u)
      << prompter.LastText();
  EXPECT_EQ(Box("txtApuCombinacionNueva"), "0");
  EXPECT_EQ(window->BetsToCheck(), 0);
  EXPECT_NE(Summary().find("Apuestas : 0\n"), std::string::npos);
}

TEST_F(CheckerWindowTest, SwitchingModesChecksTheOtherBets) {
  SetBets(2);
  Open();
  Click("optModo_1");
  EXPECT_EQ(window->BetsToCheck(), 0);
  EXPECT_FALSE(Find("txtApuCombinacionActual")->isEnabled());
  EXPECT_TRUE(Find("txtFicheroASCII")->isEnabled());
  EXPECT_EQ(Mark("lblNumero_0"), "other");
  EXPECT_NE(Summary().find("Apuestas : 0\n"), std::string::npos);
  Click("lblTitCombinacionActual");
  EXPECT_EQ(window->BetsToCheck(), 2);
  EXPECT_FALSE(Find("cmdDesdeFichero")->isEnabled());
  EXPECT_EQ(Mark("lblNumero_0"), "current");
  EXPECT_EQ(Summary(), SummaryOf(2, "1", "5,00", "De 5 + 2 :  "));
}

// "Escrutador" on the main window: the window opens modally, only "Volver" closes it, and its
// draw is there again at the next opening.
TEST_F(CheckerWindowTest, MainWindowOpensTheCheckerAndKeepsItsDraw) {
  MainWindow main_window(prompter);
  main_window.show();
  std::vector<std::string> seen;
  // The window is a child of the main window; a timer reaches it once its loop runs.
  auto inspect = [&seen, &main_window](std::function<void(CheckerWindow&)> act) {
    QTimer::singleShot(0, [&seen, &main_window, act] {
      auto* checker = main_window.findChild<CheckerWindow*>();
      ASSERT_NE(checker, nullptr);
      seen.push_back(checker->windowTitle().toStdString());
      act(*checker);
      QTest::mouseClick(checker->findChild<QWidget*>(QStringLiteral("cmdVolver")), Qt::LeftButton);
    });
  };
  inspect([](CheckerWindow& checker) {
    EXPECT_EQ(checker.CurrentMode(), CheckerWindow::Mode::NewFile);
    EXPECT_FALSE(checker.findChild<QWidget*>(QStringLiteral("optModo_0"))->isEnabled());
    EXPECT_FALSE(checker.close());  // the title bar cannot close it
    checker.LeftClickNumber(5);
    checker.LeftClickNumber(44);
  });
  main_window.Windows().ShowChecker();
  EXPECT_EQ(main_window.State().winning_draw, (std::array<uint8_t, 7>{1, 2, 3, 4, 44, 6, 7}));
  inspect([](CheckerWindow& checker) { EXPECT_TRUE(checker.Grid().number[44]); });
  main_window.Windows().ShowChecker();
  EXPECT_EQ(seen, (std::vector<std::string>{"ESCRUTADOR", "ESCRUTADOR"}));
  main_window.State().base_saved = true;
}

}  // namespace
}  // namespace kombira::ui::testing
