#include "ui/analysis/draws_window.h"

#include <QChartView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include "files/draw_files.h"
#include "ui/analysis/checker_window.h"
#include "ui_fixture.h"

namespace kombira::ui::testing {
namespace {

// Three draws, oldest 2023-04-04; the newest carries a prize of 4.50 for 2 + 0.
constexpr char kResults[] =
    "date,n1,n2,n3,n4,n5,s1,s2,p13\r\n"
    "2023-04-04,1,2,3,4,5,2,11,\r\n"
    "2023-04-07,3,9,17,22,50,1,12,\r\n"
    "2023-04-11,1,2,8,9,10,3,4,4.50\r\n";

class DrawsWindowTest : public DialogTest {
 protected:
  std::string PutResults(const char* name, const char* text) {
    const QString path = HomeFile(QString::fromLatin1(name));
    WriteFile(path, text);
    return path.toStdString();
  }
  void Open() {
    window = std::make_unique<DrawsWindow>(prompter, state);
    window->show();
  }
  // The current combination: one bet 1-5 + 2,11.
  void SetOneBet() {
    state.reduced_system.Allocate(1, 7);
    const uint8_t bet[7] = {1, 2, 3, 4, 5, 2, 11};
    for (int c = 1; c <= 7; ++c) state.reduced_system.Set(1, c, bet[c - 1]);
    state.counts.reduced_bets = 1;
    state.counts.total_reduced = 1;
  }

  workflow::WorkingState state;
  std::unique_ptr<DrawsWindow> window;
};

TEST_F(DrawsWindowTest, ImportFillsTableStatisticsAndRefusesBadFileWhole) {
  Open();
  window->ImportPaths(
      {PutResults("good.csv", kResults),
       PutResults("bad.csv", "Fecha;N1;N2;N3;N4;N5;E1;E2\n11/04/2023;1;2;3;4;5;2\n")});
  EXPECT_NE(prompter.LastText().find("Sorteos añadidos: 3"), std::string::npos)
      << prompter.LastText();
  EXPECT_NE(prompter.LastText().find("bad.csv: línea 2: faltan columnas"), std::string::npos);
  EXPECT_EQ(prompter.messages.back().icon, platform::MessageIcon::Warning);

  auto* table = window->findChild<QTableView*>("grdSorteos");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->model()->rowCount(), 3);
  EXPECT_EQ(table->model()->index(0, 0).data().toString(), "2023-04-11");  // newest first
  EXPECT_EQ(table->model()->index(0, 6).data().toString(), "03");
  EXPECT_NE(window->findChild<QLabel*>("lblTotalSorteos")->text().indexOf("3"), -1);
  EXPECT_FALSE(window->findChild<QLabel*>("lblAviso")->text().isEmpty());

  window->SetLastDraws(2);
  EXPECT_NE(window->findChild<QLabel*>("lblCalientesFrios")->text().indexOf("09"), -1);

  // The patterns page follows the same draws: no pair is in both of the last two, so the lowest
  // pairs of them lead.
  const QString groups = window->findChild<QLabel*>("lblParejasTrios")->text();
  EXPECT_TRUE(groups.startsWith("Parejas más frecuentes: 01-02 (1), 01-08 (1)"))
      << groups.toStdString();
  for (const char* chart :
       {"grfHuecosNumeros", "grfHuecosEstrellas", "grfImpares", "grfAltos", "grfSumas"}) {
    auto* view = window->findChild<QChartView*>(chart);
    ASSERT_NE(view, nullptr) << chart;
    EXPECT_EQ(view->chart()->series().size(), 1) << chart;
  }
  EXPECT_EQ(window->findChild<QChartView*>("grfSumas")->chart()->title(),
            "Suma de los cinco números (tramos de 20)");
}

TEST_F(DrawsWindowTest, BacktestOfCurrentBetsShowsCategoriesMoneyAndNeedsBets) {
  analysis::DrawHistory history;
  analysis::MergeDraws(history, files::ParseDrawText(kResults, "x", core::kSpanish).draws);
  ASSERT_TRUE(files::SaveDrawHistory(files::DrawHistoryPath(), history, core::kSpanish).ok);

  Open();
  window->SetBetSource(DrawsWindow::BetSource::Reduced);
  window->RunBacktest();  // no bets yet
  EXPECT_FALSE(window->Backtest().has_value());
  EXPECT_EQ(prompter.messages.back().icon, platform::MessageIcon::Error);

  SetOneBet();
  window->RunBacktest();
  ASSERT_TRUE(window->Backtest().has_value());
  EXPECT_EQ(window->Backtest()->draws, 3);
  auto* categories = window->findChild<QTableWidget*>("grdPrueba");
  EXPECT_EQ(categories->item(0, 0)->text(), "5 + 2");
  EXPECT_EQ(categories->item(0, 1)->text(), "1");
  EXPECT_EQ(categories->item(12, 1)->text(), "1");  // 2 + 0 in the newest draw
  const QString result = window->findChild<QLabel*>("lblResultadoPrueba")->text();
  EXPECT_NE(result.indexOf(QString::fromUtf8("Coste: 7,50 €")), -1) << result.toStdString();
  EXPECT_NE(result.indexOf(QString::fromUtf8("Ganado: 4,50 €")), -1) << result.toStdString();
}

TEST_F(DrawsWindowTest, CheckerListFillsTheGridsWithOnePastDraw) {
  analysis::DrawHistory history;
  analysis::MergeDraws(history, files::ParseDrawText(kResults, "x", core::kSpanish).draws);
  ASSERT_TRUE(files::SaveDrawHistory(files::DrawHistoryPath(), history, core::kSpanish).ok);
  CheckerWindow checker(prompter, state);
  checker.show();
  auto* list = checker.findChild<QListWidget*>("lstSorteosPasados");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible());
  ASSERT_EQ(list->count(), 3);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(state.winning_draw, (std::array<uint8_t, 7>{3, 9, 17, 22, 50, 1, 12}));
}

TEST_F(DrawsWindowTest, CheckerWithoutHistoryHidesTheList) {
  CheckerWindow checker(prompter, state);
  checker.show();
  auto* list = checker.findChild<QListWidget*>("lstSorteosPasados");
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->isVisible());
}

class DrawsMainWindowTest : public MainWindowTest {};

TEST_F(DrawsMainWindowTest, FrequentPicksSelectTheMostAndLeastDrawnNumbers) {
  analysis::DrawHistory history;
  analysis::MergeDraws(history, files::ParseDrawText(kResults, "x", core::kSpanish).draws);
  ASSERT_TRUE(files::SaveDrawHistory(files::DrawHistoryPath(), history, core::kSpanish).ok);
  window->PickFrequentNumbers(/*most=*/true, 0);  // five numbers, the random pick's default
  EXPECT_EQ(SelectedNumbers(), (std::vector<int>{1, 2, 3, 4, 9}));
  window->PickFrequentNumbers(/*most=*/false, 1);
  EXPECT_EQ(SelectedNumbers(), (std::vector<int>{3, 4, 5, 6, 7}));

  // The menu beside "Azar" offers both picks.
  auto* button = Find<QToolButton>("cmdAlazarSorteos");
  ASSERT_NE(button, nullptr);
  emit button->menu()->aboutToShow();
  ASSERT_EQ(button->menu()->actions().size(), 2);
  EXPECT_NE(button->menu()->actions()[0]->text().indexOf(QString::fromUtf8("más frecuentes")), -1);
}

TEST_F(DrawsMainWindowTest, FrequentPickWithoutHistorySaysSo) {
  window->PickFrequentNumbers(true, 0);
  EXPECT_NE(LastMessage().find("No hay sorteos pasados"), std::string::npos);
  EXPECT_TRUE(SelectedNumbers().empty());
}

}  // namespace
}  // namespace kombira::ui::testing
