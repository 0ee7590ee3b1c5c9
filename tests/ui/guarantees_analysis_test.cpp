// The guarantees and frequency-analysis windows, driven through their controls offscreen.

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <vector>

#include "ui/analysis/analysis_window.h"
#include "ui/analysis/guarantees_window.h"
#include "ui_fixture.h"

namespace kombira::ui::testing {
namespace {

using Bet = std::vector<uint8_t>;  // five numbers and two stars

// Current bets as the main window leaves them after a calculation.
workflow::WorkingState StateWithBets(const std::vector<uint8_t>& selected,
                                     const std::vector<Bet>& bets) {
  workflow::WorkingState state;
  state.selected_numbers = selected;
  state.reduced_system.Allocate(static_cast<int32_t>(bets.size()), 7);
  for (size_t b = 0; b < bets.size(); ++b) {
    for (int cell = 1; cell <= 7; ++cell) {
      state.reduced_system.Set(static_cast<int32_t>(b + 1), cell, bets[b][cell - 1]);
    }
  }
  state.counts.total_reduced = static_cast<int32_t>(bets.size());
  state.counts.reduced_bets = static_cast<int32_t>(bets.size());
  return state;
}

std::vector<uint8_t> Range(uint8_t first, uint8_t last) {
  std::vector<uint8_t> numbers;
  for (uint8_t n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// Every five numbers of `selected` once, all with stars 1 and 2: the full system.
std::vector<Bet> FullSystem(const std::vector<uint8_t>& selected) {
  std::vector<Bet> bets;
  const size_t n = selected.size();
  for (size_t a = 0; a < n; ++a)
    for (size_t b = a + 1; b < n; ++b)
      for (size_t c = b + 1; c < n; ++c)
        for (size_t d = c + 1; d < n; ++d)
          for (size_t e = d + 1; e < n; ++e)
            bets.push_back({selected[a], selected[b], selected[c], selected[d], selected[e], 1, 2});
  return bets;
}

QString Text(const QWidget& window, const QString& name) {
  if (auto* label = window.findChild<QLabel*>(name)) return label->text();
  if (auto* button = window.findChild<QAbstractButton*>(name)) return button->text();
  if (auto* box = window.findChild<QPlainTextEdit*>(name)) return box->toPlainText();
  ADD_FAILURE() << "no control " << name.toStdString();
  return {};
}

void ClickIn(QWidget& window, const char* name) {
  auto* widget = window.findChild<QWidget*>(QString::fromLatin1(name));
  ASSERT_NE(widget, nullptr) << name;
  QTest::mouseClick(widget, Qt::LeftButton);
}

bool Shown(const QWidget& window, const char* name) {
  auto* widget = window.findChild<QWidget*>(QString::fromLatin1(name));
  return widget != nullptr && widget->isVisibleTo(&window);
}

class GuaranteesWindowTest : public DialogTest {
 protected:
  void Open(const workflow::WorkingState& bets) {
    state = bets;
    window = std::make_unique<GuaranteesWindow>(prompter, state);
    window->show();
  }
  QComboBox* Levels() { return window->findChild<QComboBox*>(QStringLiteral("cboTipoGarantias")); }

  workflow::WorkingState state;
  std::unique_ptr<GuaranteesWindow> window;
};

TEST_F(GuaranteesWindowTest, FullSystemGuaranteesFiveOfFiveInEveryCase) {
  Open(StateWithBets(Range(1, 8), FullSystem(Range(1, 8))));
  EXPECT_EQ(Text(*window, "lblTituloApuestas"), "Apuestas actuales : 56");
  EXPECT_EQ(Text(*window, "lbltitulo_0"), "Garantías sobre el SISTEMA TOTAL (56 Apuestas)");

  ClickIn(*window, "cmdCalcularGarantias");
  EXPECT_EQ(Text(*window, "lblApu6"), "56");
  EXPECT_EQ(Text(*window, "lblPor6"), "100,000% 5 si 5");
  EXPECT_EQ(Text(*window, "lblPor0"), "100,000% 0 si 5");
  // Each case is hit 5 times by one bet, 4 times by 15 (3 x 5 ways), and never shares nothing.
  EXPECT_EQ(Text(*window, "lblde6_6"), "1-1");
  EXPECT_EQ(Text(*window, "lblde6_5"), "15-15");
  EXPECT_EQ(Text(*window, "lblde5_5"), "");
  EXPECT_TRUE(Text(*window, "txtResumen").startsWith("100,000% 5 si 5  1-1 de 5, 15-15 de 4, "));
  EXPECT_FALSE(Shown(*window, "picVentanaGarantias"));
}

TEST_F(GuaranteesWindowTest, LevelOneShowsOnlyRowsOneAndZero) {
  // One bet of 1..5 over the selected 1..8: the single numbers 1..5 are hit, 6..8 are not.
  Open(StateWithBets(Range(1, 8), {{1, 2, 3, 4, 5, 1, 2}}));
  Levels()->setCurrentIndex(1);  // choosing a level measures at once

  for (const char* hidden : {"lblApu6", "lblApu5", "lblApu4", "lblApu3", "lblde3_1"}) {
    EXPECT_FALSE(Shown(*window, hidden)) << hidden;
  }
  for (const char* shown : {"lblApu2", "lblApu0", "lblde2_2", "lblde1_1"}) {
    EXPECT_TRUE(Shown(*window, shown)) << shown;
  }
  EXPECT_EQ(Text(*window, "lblApu2"), "5");
  EXPECT_EQ(Text(*window, "lblApu0"), "3");
  EXPECT_EQ(Text(*window, "lblPor2"), "062,500% 1 si 1");
  EXPECT_EQ(Text(*window, "lblPor0"), "100,000% 0 si 1");
  EXPECT_EQ(Text(*window, "txtResumen"),
            "062,500% 1 si 1  1-1 de 1, 0-0 de 0\n100,000% 0 si 1  1-1 de 0");
}

TEST_F(GuaranteesWindowTest, AllLevelsWriteFiveReportsAndTheButtonOpensThemAll) {
  Open(StateWithBets(Range(1, 8), FullSystem(Range(1, 7))));
  ClickIn(*window, "cmdVerInformeTabulado");
  EXPECT_EQ(prompter.LastText(), "ERROR: NO SE HAN CALCULADO LAS GARANTIAS NI LOS PORCENTAJES");
  EXPECT_TRUE(prompter.edited.empty());

  Levels()->setCurrentIndex(0);  // "Todas"
  EXPECT_EQ(Levels()->currentIndex(), 0);
  EXPECT_TRUE(Text(*window, "lblPor6").endsWith("% 5 si 5"));
  EXPECT_TRUE(Shown(*window, "lblApu6"));
  std::vector<std::string> expected;
  for (int k = 5; k >= 1; --k) {
    const QString path = HomeFile(QStringLiteral("KOMBIRA_GARANTIAS_si%1.txt").arg(k));
    EXPECT_TRUE(QFile::exists(path)) << k;
    expected.push_back(path.toStdString());
  }

  ClickIn(*window, "cmdVerInformeTabulado");
  EXPECT_EQ(prompter.edited, expected);
  QFile five(HomeFile(QStringLiteral("KOMBIRA_GARANTIAS_si5.txt")));
  ASSERT_TRUE(five.open(QIODevice::ReadOnly));
  EXPECT_TRUE(five.readAll().endsWith("\r\n\r\n"));
}

TEST_F(GuaranteesWindowTest, StopLeavesTheTableEmpty) {
  // 792 cases: the measurement reaches its check point at case 300, where the stop is seen. The
  // stop is pressed as soon as the window shows it is busy.
  Open(StateWithBets(Range(1, 12), FullSystem(Range(1, 12))));
  bool stopped = false;
  QTimer::singleShot(0, window.get(), [&] {
    stopped = true;
    EXPECT_TRUE(window->IsRunning());
    EXPECT_TRUE(Shown(*window, "picVentanaGarantias"));
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("cmdVolver"))->isEnabled());
    ClickIn(*window, "cmdStop");
  });
  ClickIn(*window, "cmdCalcularGarantias");

  EXPECT_TRUE(stopped);
  EXPECT_EQ(prompter.LastText(), "Proceso de cálculo de porcentajes/garantías detenido");
  EXPECT_EQ(Text(*window, "lblApu6"), "");
  EXPECT_EQ(Text(*window, "lblPor0"), "");
  EXPECT_EQ(Text(*window, "txtResumen"), "");
  EXPECT_FALSE(Shown(*window, "picVentanaGarantias"));
  EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("cmdVolver"))->isEnabled());
}

TEST_F(GuaranteesWindowTest, ChartIsSavedAsPngWhereTheUserChose) {
  Open(StateWithBets(Range(1, 8), FullSystem(Range(1, 8))));
  ClickIn(*window, "cmdCalcularGarantias");
  prompter.file_answers.push_back(HomeFile(QStringLiteral("garantias")).toStdString());
  ClickIn(*window, "cmdGuardarGrafico");

  EXPECT_EQ(prompter.proposed_names, std::vector<std::string>{"KOMBIRA_GARANTIAS.png"});
  const QImage picture(HomeFile(QStringLiteral("garantias.png")), "PNG");
  EXPECT_FALSE(picture.isNull());
  EXPECT_GT(picture.width(), 100);
}

class AnalysisWindowTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Numbers 1-3 in all three bets, 4 in two, 5-8 in one, 9-50 in none; stars 1 and 2 always.
    state = StateWithBets(Range(1, 8),
                          {{1, 2, 3, 4, 5, 1, 2}, {1, 2, 3, 4, 6, 1, 2}, {1, 2, 3, 7, 8, 1, 2}});
    window = std::make_unique<AnalysisWindow>(prompter, state);
    window->show();
  }

  // The background colour inside the label's border.
  QColor Background(const char* name) {
    auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
    if (label == nullptr) return {};
    return label->grab().toImage().pixelColor(3, label->height() / 2);
  }

  // Bar `index` of bar set 0 (the tallies) or 1 (the markers of numbers in no bet).
  double NumberBar(int set, int index) {
    auto* view = window->findChild<QChartView*>(QStringLiteral("grfNumeros"));
    if (view == nullptr || view->chart()->series().isEmpty()) return -1;
    auto* bars = qobject_cast<QAbstractBarSeries*>(view->chart()->series().first());
    return bars == nullptr ? -1 : bars->barSets().at(set)->at(index);
  }

  workflow::WorkingState state;
  std::unique_ptr<AnalysisWindow> window;
};

TEST_F(AnalysisWindowTest, CountsAndPercentagesWithEmptyWhiteZeros) {
  const QColor yellow(255, 255, 128);
  const QColor white(255, 255, 255);
  EXPECT_EQ(Text(*window, "cmdSwitch"), "%");
  EXPECT_EQ(Text(*window, "lblN_0"), "3");
  EXPECT_EQ(Text(*window, "lblN_3"), "2");
  EXPECT_EQ(Text(*window, "lblN_8"), "");
  EXPECT_EQ(Text(*window, "lblE_1"), "3");
  EXPECT_EQ(Text(*window, "lblE_2"), "");
  EXPECT_EQ(Background("lblN_0"), yellow);
  EXPECT_EQ(Background("lblN_8"), white);
  // The chart: the counts, and a marker of its own for the numbers in no bet.
  EXPECT_EQ(NumberBar(0, 0), 3.0);
  EXPECT_EQ(NumberBar(1, 0), 0.0);
  EXPECT_GT(NumberBar(1, 8), 0.0);

  ClickIn(*window, "cmdSwitch");
  EXPECT_EQ(Text(*window, "cmdSwitch"), QString::fromUtf8("Nº"));
  EXPECT_EQ(Text(*window, "lblN_0"), "100 %");
  EXPECT_EQ(Text(*window, "lblN_3"), "66,67 %");
  EXPECT_EQ(Text(*window, "lblN_4"), "33,33 %");
  EXPECT_EQ(Text(*window, "lblN_8"), "");
  EXPECT_EQ(Text(*window, "lblE_0"), "100 %");
  EXPECT_EQ(Background("lblN_4"), yellow);
  EXPECT_EQ(Background("lblN_49"), white);
  EXPECT_EQ(NumberBar(0, 0), 100.0);

  ClickIn(*window, "cmdSwitch");
  EXPECT_EQ(Text(*window, "cmdSwitch"), "%");
  EXPECT_EQ(Text(*window, "lblN_3"), "2");
}

TEST_F(AnalysisWindowTest, SingleStarPairListsOneLine) {
  EXPECT_FALSE(Shown(*window, "picParejasEstrellas"));
  ClickIn(*window, "cmdVerParejas");
  EXPECT_TRUE(Shown(*window, "picParejasEstrellas"));
  EXPECT_EQ(Text(*window, "txtParejas"), "01. 01 - 02: 3\n");
  ClickIn(*window, "cmdCerrar");
  EXPECT_FALSE(Shown(*window, "picParejasEstrellas"));
}

TEST_F(AnalysisWindowTest, ReportHoldsThePercentagesOnScreen) {
  ClickIn(*window, "cmdSwitch");
  ClickIn(*window, "cmdVerAnalisis");

  const QString path = HomeFile(QStringLiteral("KOMBIRA_ANALISIS.txt"));
  EXPECT_EQ(prompter.edited, std::vector<std::string>{path.toStdString()});
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString report = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(report.startsWith("KOMBIRA ANALISIS:\r\n\r\nNUMEROS:\r\n\r\n1 100 %     10 --"));
  EXPECT_TRUE(report.contains("4 66,67 %   13 --")) << report.toStdString();
  EXPECT_TRUE(report.contains("ESTRELLAS:\r\n\r\n 1 100 %      5 --"));
  EXPECT_TRUE(report.endsWith("\r\n\r\n"));
}

// The toolbar buttons open the windows over the current bets (and close them with "Volver").
TEST_F(MainWindowTest, ToolbarOpensGuaranteesAndAnalysis) {
  workflow::WorkingState& current = window->State();
  current.selected_numbers = Range(1, 7);
  current.reduced_system = StateWithBets({}, FullSystem(Range(1, 7))).reduced_system;
  current.counts.total_reduced = 21;
  current.counts.reduced_bets = 21;

  const struct {
    void (WindowCommands::*open)();
    const char* window_name;
  } cases[] = {{&WindowCommands::ShowGuarantees, "frmGarantiasTOTAL"},
               {&WindowCommands::ShowAnalysis, "frmAnalisis"}};
  for (const auto& c : cases) {
    QString opened;
    QTimer::singleShot(0, window.get(), [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      opened = modal->objectName();
      ClickIn(*modal, "cmdVolver");
    });
    (window->Windows().*c.open)();
    EXPECT_EQ(opened, c.window_name);
  }
}

}  // namespace
}  // namespace kombira::ui::testing
