// The compaction option of the reduction panel and what the reduction window shows of it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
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

// Cycles that never end by themselves are stopped; the compaction starts, shows itself with the
// time left, and the next stop ends it keeping the smaller system it had verified.
TEST_F(MainWindowTest, Compaction_RunsAfterTheCyclesAndStopKeepsTheBest) {
  for (int n = 1; n <= 10; ++n) ClickNumber(n);
  ClickStar(1);
  ClickStar(2);
  Find<QComboBox>("cboTipoReduccion")->setCurrentIndex(reduction::kTypeFourOfFive);
  Find<QCheckBox>("chkCompactar")->setChecked(true);
  Find<QLineEdit>("txtSegundosCompactar")->setText("30");

  bool compacting_shown = false;
  QString time_left;
  QString title;
  QObject::connect(
      window.get(), &FrmPrincipal::reductionWindowOpened, window.get(),
      [&](FrmVentanaProceso* process) {
        QObject::connect(
            process, &FrmVentanaProceso::cycleCompleted, process, [process](int cycle) {
              if (cycle == 2) {
                QTest::mouseClick(process->findChild<QWidget*>("cmdDETENER"), Qt::LeftButton);
              }
            });
        QObject::connect(
            process, &FrmVentanaProceso::reducedCountChanged, process, [&, process](int32_t) {
              const auto* label = process->findChild<QLabel*>("lblTitCompactando");
              if (label == nullptr || !label->isVisible() || compacting_shown) return;
              compacting_shown = true;
              time_left = process->findChild<QLabel*>("lblTiempoRestante")->text();
              title = process->windowTitle();
              QTest::mouseClick(process->findChild<QWidget*>("cmdDETENER"), Qt::LeftButton);
            });
      });

  EXPECT_EQ(window->Calculate(), workflow::CalculationOutcome::Completed);
  const workflow::WorkingState& state = window->State();
  ASSERT_TRUE(compacting_shown);
  EXPECT_EQ(title, "Compactando...");
  EXPECT_TRUE(time_left.endsWith(" s")) << time_left.toStdString();
  EXPECT_GT(time_left.chopped(2).toInt(), 0);
  EXPECT_EQ(state.completed_cycles, 2);
  ASSERT_GT(state.compacted_from, 0);
  EXPECT_LT(state.counts.reduced_bets, state.compacted_from);
  EXPECT_EQ(Text("txtApuestasReducidas").toInt(), state.counts.reduced_bets);
  EXPECT_FALSE(state.busy);
}

}  // namespace
}  // namespace kombira::ui
