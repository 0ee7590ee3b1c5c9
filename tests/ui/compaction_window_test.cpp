// The compaction option of the reduction panel and what the reduction window shows of it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "ui/reduction/process_window.h"
#include "ui_fixture.h"

namespace kombira::ui {
namespace {

using testing::MainWindowTest;

TEST_F(MainWindowTest, CompactOption_SecondsFollowTheBoxAndTheBase) {
  auto* compact = Find<QCheckBox>("chkCompactar");
  auto* seconds = Find<QLineEdit>("txtSegundosCompactar");
  EXPECT_FALSE(compact->isChecked());
  EXPECT_FALSE(seconds->isEnabled());
  EXPECT_EQ(window->State().reduction.compact_seconds, 0);

  compact->setChecked(true);
  EXPECT_TRUE(seconds->isEnabled());
  EXPECT_EQ(window->State().reduction.compact_seconds, 60);
  seconds->clear();
  QTest::keyClicks(seconds, "9x0");
  EXPECT_EQ(seconds->text(), "90");
  EXPECT_EQ(window->State().reduction.compact_seconds, 90);
  seconds->setText("99999");
  EXPECT_EQ(window->State().reduction.compact_seconds, reduction::kMaxCompactSeconds);
  seconds->clear();  // ticked with an empty box: the default time
  EXPECT_EQ(window->State().reduction.compact_seconds, 60);
  compact->setChecked(false);
  EXPECT_EQ(window->State().reduction.compact_seconds, 0);
}

// Ten numbers, a "4 (n-1)" covering and 30 s of compaction.
class CompactionTest : public MainWindowTest {
 protected:
  void PickTenNumbersToCompact() {
    for (int n = 1; n <= 10; ++n) ClickNumber(n);
    ClickStar(1);
    ClickStar(2);
    Find<QComboBox>("cboTipoReduccion")->setCurrentIndex(reduction::kTypeFourOfFive);
    Find<QCheckBox>("chkCompactar")->setChecked(true);
    Find<QLineEdit>("txtSegundosCompactar")->setText("30");
  }
};

// Cycles that end by themselves (here after two cycles without a smaller result) go on to the
// compaction, which shows itself with the time left; one stop ends it keeping the smaller
// system it had verified.
TEST_F(CompactionTest, RunsAfterTheCyclesAndStopKeepsTheBest) {
  PickTenNumbersToCompact();
  Find<QCheckBox>("chkPaciencia")->setChecked(true);
  Find<QLineEdit>("txtCiclosPaciencia")->setText("2");
  ASSERT_EQ(window->State().reduction.patience_cycles, 2);

  bool compacting_shown = false;
  QString time_left;
  QString title;
  QString big_count;
  QString best;
  QString main_count;
  QString main_total;
  QString main_price;
  QObject::connect(
      window.get(), &MainWindow::reductionWindowOpened, window.get(), [&](ProcessWindow* process) {
        QObject::connect(
            process, &ProcessWindow::reducedCountChanged, process, [&, process](int32_t) {
              const auto* label = process->findChild<QLabel*>("lblTitCompactando");
              if (label == nullptr || !label->isVisible() || compacting_shown) return;
              compacting_shown = true;
              time_left = process->findChild<QLabel*>("lblTiempoRestante")->text();
              title = process->windowTitle();
              big_count = process->findChild<QLabel*>("lblApuestasVP")->text();
              best = process->findChild<QLabel*>("lblMejorHastaAhora")->text();
              main_count = Text("txtApuestasReducidas");
              main_total = Text("txtTOTALReducidasAUX");
              main_price = Find<QLabel>("lblPrecioReducidas")->text();
              QTest::mouseClick(process->findChild<QWidget*>("cmdDETENER"), Qt::LeftButton);
            });
      });

  EXPECT_EQ(window->Calculate(), workflow::CalculationOutcome::Completed);
  const workflow::WorkingState& state = window->State();
  ASSERT_TRUE(compacting_shown);
  EXPECT_EQ(title, "Compactando...");
  EXPECT_TRUE(time_left.endsWith(" s")) << time_left.toStdString();
  EXPECT_GT(time_left.chopped(2).toInt(), 0);
  EXPECT_EQ(state.completed_cycles, state.best_cycle + 2);
  ASSERT_GT(state.compacted_from, 0);
  EXPECT_LT(state.counts.reduced_bets, state.compacted_from);
  EXPECT_EQ(Text("txtApuestasReducidas").toInt(), state.counts.reduced_bets);
  EXPECT_FALSE(state.busy);
  // While it compacted, the run agreed with itself: one best count in the big box, in the line
  // under it and in the main window, whose total and price were current (two stars: factor 1).
  EXPECT_EQ(best, QStringLiteral("Mejor hasta ahora: %1 apuestas, al compactar").arg(big_count));
  EXPECT_EQ(main_count, big_count);
  EXPECT_EQ(main_total, big_count);
  EXPECT_FALSE(main_price.isEmpty());
}

// With cycles that never end by themselves, one press of Detener ends the whole run: the
// window says so, shows the time and the best result so far, and keeps that result.
TEST_F(CompactionTest, OneStopEndsTheWholeRun) {
  PickTenNumbersToCompact();
  QString best;
  QString note;
  QString elapsed;
  QObject::connect(
      window.get(), &MainWindow::reductionWindowOpened, window.get(), [&](ProcessWindow* process) {
        QObject::connect(process, &ProcessWindow::cycleCompleted, process, [&, process](int cycle) {
          if (cycle != 3) return;
          best = process->findChild<QLabel*>("lblMejorHastaAhora")->text();
          note = process->findChild<QLabel*>("lblNotaDetener")->text();
          elapsed = process->findChild<QLabel*>("lblTiempo")->text();
          QTest::mouseClick(process->findChild<QWidget*>("cmdDETENER"), Qt::LeftButton);
        });
      });
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(window->Calculate(), workflow::CalculationOutcome::Completed);
  EXPECT_LT(clock.elapsed(), 20000);  // far from the 30 s of compaction
  const workflow::WorkingState& state = window->State();
  EXPECT_EQ(state.completed_cycles, 3);
  EXPECT_GT(state.counts.reduced_bets, 0);
  EXPECT_TRUE(best.startsWith("Mejor hasta ahora: ")) << best.toStdString();
  EXPECT_TRUE(best.endsWith(QStringLiteral(", en el ciclo %1").arg(state.best_cycle)))
      << best.toStdString();
  EXPECT_EQ(note, "Detener termina la reducción y conserva el mejor resultado.");
  EXPECT_TRUE(elapsed.contains(':')) << elapsed.toStdString();
  EXPECT_FALSE(state.busy);
}

}  // namespace
}  // namespace kombira::ui
