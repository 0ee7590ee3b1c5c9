#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <map>
#include <vector>

#include "ui/main/bets_list.h"
#include "ui/reduction/process_window.h"
#include "ui_fixture.h"

namespace kombira::ui::testing {
namespace {

// The geometry of every number and star label and of the panels beside the grids.
std::map<QString, QRect> GridGeometry(QWidget& window) {
  std::map<QString, QRect> geometry;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (name.startsWith(QLatin1String("lblNumero_")) ||
        name.startsWith(QLatin1String("lblEstrella_")) || name == QLatin1String("picFiltros") ||
        name == QLatin1String("picOpcionesReduccion"))
      geometry[name] = QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
  }
  return geometry;
}

void Settle() { QTest::qWait(60); }

TEST_F(MainWindowTest, Grid_DoesNotMoveWhenNumbersAndStarsArePickedOrFocused) {
  Settle();
  const std::map<QString, QRect> before = GridGeometry(*window);
  ASSERT_EQ(before.size(), 64u);
  for (int n : {1, 5, 9, 14, 22, 28, 31, 36, 40, 47}) ClickNumber(n);
  for (int s : {3, 9}) ClickStar(s);
  Find("lblNumero_20")->setFocus();
  Settle();
  EXPECT_EQ(GridGeometry(*window), before);
  // Every label of a grid has one size.
  for (const auto& [name, rect] : before) {
    const QString first = name.startsWith(QLatin1String("lblNumero_"))     ? "lblNumero_0"
                          : name.startsWith(QLatin1String("lblEstrella_")) ? "lblEstrella_0"
                                                                           : name;
    EXPECT_EQ(rect.size(), before.at(first).size()) << name.toStdString();
  }
}

TEST_F(MainWindowTest, Language_SwitchesBackAndForthWithoutWideningTheWindow) {
  Settle();
  window->resize(1300, 800);  // the test screen is smaller than the window's own size
  Settle();
  const int width = window->width();
  auto* scroll = Find<QScrollArea>("scrollFondo");
  for (core::UiLanguage language : {core::kEnglish, core::kSpanish, core::kEnglish}) {
    window->SetUiLanguage(language);
    Settle();
    EXPECT_EQ(window->width(), width) << language;
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << language;
  }
}

TEST_F(MainWindowTest, Maximised_TheBetsListTakesTheRoomAndShortBoxesStayShort) {
  Settle();
  window->resize(window->findChild<QWidget*>("picFondo")->sizeHint() + QSize(24, 60));
  Settle();
  const int short_box = Find("txtPorcentaje")->width();
  window->resize(1900, 1000);
  Settle();
  EXPECT_LE(Find("txtPorcentaje")->width(), short_box + 48);
  EXPECT_GT(Find("picListaApuestas")->width(), Find("picOpcionesReduccion")->width() + 600);
  EXPECT_GT(Find("picListaApuestas")->height(), 500);
}

TEST_F(MainWindowTest, Keyboard_ArrowsMoveInTheGridsSpaceTogglesTabLeaves) {
  struct Step {
    int key;
    const char* focused;
  };
  // Each key moves the focus to the named control.
  const auto Follow = [](const auto& steps) {
    for (const Step& step : steps) {
      QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(step.key));
      EXPECT_EQ(QApplication::focusWidget()->objectName(), step.focused) << step.focused;
    }
  };
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  Find("lblNumero_0")->setFocus();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  const Step number_steps[] = {
      {Qt::Key_Right, "lblNumero_9"},      // 1 -> 10: the next column
      {Qt::Key_Down, "lblNumero_10"},      // 10 -> 11
      {Qt::Key_Up, "lblNumero_9"},         // back to 10
      {Qt::Key_Up, "lblNumero_9"},         // the top of a column stays
      {Qt::Key_PageDown, "lblNumero_17"},  // the bottom of the column: 18
      {Qt::Key_End, "lblNumero_49"},       // 50
      {Qt::Key_Right, "lblNumero_49"},     // nothing right of 50
      {Qt::Key_Home, "lblNumero_0"},       // 1
      {Qt::Key_Left, "lblNumero_0"},
  };
  Follow(number_steps);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(SelectedNumbers(), std::vector<int>{1});

  Find("lblEstrella_0")->setFocus();
  const Step star_steps[] = {
      {Qt::Key_Right, "lblEstrella_1"},  // 1 -> 2 along the row
      {Qt::Key_Down, "lblEstrella_7"},   // 2 -> 8 in the second row
      {Qt::Key_End, "lblEstrella_11"},
  };
  Follow(star_steps);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(window->State().star_selected[12]);

  // The column and row toggles: the arrows along their line, Space toggles.
  Find("imgINIColumna_0")->setFocus();
  const Step toggle_steps[] = {
      {Qt::Key_Right, "imgINIColumna_1"},
      {Qt::Key_Down, "imgINIColumna_1"},  // one line only: the focus stays
      {Qt::Key_End, "imgINIColumna_5"},
  };
  Follow(toggle_steps);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(window->State().number_selected[50]);
  Find("imgINIFila_0")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "imgINIFila_1");

  // Tab leaves the number grid at once, and comes back to the label it left.
  Find("lblNumero_22")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_FALSE(QApplication::focusWidget()->objectName().startsWith("lblNumero_"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "lblNumero_22");
}

TEST_F(MainWindowTest, BetsList_FillsAfterACalculationAndEmptiesWhenTheSelectionChanges) {
  const auto& list = window->BetsList();
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(Text("lblTitListaApuestas"), "Apuestas (0)");
  for (int n = 1; n <= 7; ++n) ClickNumber(n);
  for (int s = 1; s <= 3; ++s) ClickStar(s);
  ASSERT_EQ(window->Calculate(), workflow::CalculationOutcome::Completed);
  EXPECT_EQ(list.RowCount(), 63);
  EXPECT_EQ(Text("lblTitListaApuestas"), "Apuestas (63)");

  auto* table = Find<QTableView>("tblApuestas");
  table->selectionModel()->select(
      QItemSelection(table->model()->index(0, 0), table->model()->index(1, 6)),
      QItemSelectionModel::Select);
  table->selectionModel()->select(
      QItemSelection(table->model()->index(62, 0), table->model()->index(62, 6)),
      QItemSelectionModel::Select);
  const QString expected = "01 02 03 04 05 01 02\n01 02 03 04 06 01 02\n03 04 05 06 07 02 03\n";
  EXPECT_EQ(list.SelectedText(), expected);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  table->setFocus();
  QTest::keySequence(table, QKeySequence::Copy);
  EXPECT_EQ(QApplication::clipboard()->text(), expected);

  window->SetUiLanguage(core::kEnglish);
  EXPECT_EQ(Text("lblTitListaApuestas"), "Tickets (63)");
  EXPECT_EQ(table->model()->headerData(5, Qt::Horizontal).toString(), "S1");

  ClickNumber(8);
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(Text("lblTitListaApuestas"), "Tickets (0)");
}

TEST_F(ProgramDirectoryTest, ReductionWindow_IsAFixedModalWindowWithoutMinimiseOrMaximise) {
  ProcessWindow process(core::kSpanish, 2.5);
  process.show();
  QTest::qWait(20);
  EXPECT_EQ(process.minimumSize(), process.maximumSize());
  const Qt::WindowFlags flags = process.windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  EXPECT_EQ(process.windowModality(), Qt::ApplicationModal);
}

}  // namespace
}  // namespace kombira::ui::testing
