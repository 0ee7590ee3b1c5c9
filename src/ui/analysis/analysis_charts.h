#pragma once

#include <QChartView>
#include <QString>
#include <QStringList>
#include <vector>

#include "analysis/backtest.h"
#include "analysis/draw_history.h"
#include "analysis/frequency.h"
#include "analysis/guarantees.h"
#include "core/universe.h"
#include "platform/prompter.h"

class QContextMenuEvent;

namespace kombira::ui {

// A chart view whose picture the user can save as a PNG file, from its context menu or from a
// button that calls SaveAsPng. The file is picked through the prompter.
class SavableChartView : public QChartView {
  Q_OBJECT
 public:
  // `proposed_name` is the file name the save dialog offers (without folder).
  SavableChartView(platform::Prompter& prompter, const char* object_name,
                   const QString& proposed_name, QWidget* parent = nullptr);

  void SetLanguage(core::UiLanguage language) { m_language = language; }
  void SetProposedName(const QString& name) { m_proposed_name = name; }

  // Asks for a file and writes the picture there ("Apuestas.png" gets ".png" when the name has
  // no extension). False when cancelled or when the file could not be written (then the failure
  // has been shown).
  bool SaveAsPng();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  platform::Prompter& m_prompter;
  core::UiLanguage m_language = core::kSpanish;
  QString m_proposed_name;
};

// "Guardar imagen..." / "Save picture...": the button and menu text of the charts.
QString SaveChartText(core::UiLanguage language);

// The bars of numbers 1..50 (stars false) or stars 1..12 (stars true) in the tallies, as counts
// or as percentages of the bets. Those in no bet get a short bar of their own colour, so they
// stand out instead of vanishing.
void ShowFrequencyChart(QChartView& view, const analysis::FrequencyTallies& tallies, bool stars,
                        analysis::TallyDisplay display, core::UiLanguage language);

// The cumulative percentage of each visible row of a guarantee table, best hit 5 at the top.
// `table` is null while nothing has been measured; `level` then says which rows are visible.
void ShowGuaranteeChart(QChartView& view, const analysis::GuaranteeTable* table, int level,
                        core::UiLanguage language);

// Past draws: how often each number (or star) was drawn, or (with `since`) how many draws ago it
// was last drawn. The `marked` most frequent are drawn as hot, the `marked` least frequent as cold.
void ShowDrawStatisticsChart(QChartView& view, const analysis::DrawStatistics& stats, bool stars,
                             bool since, int marked, core::UiLanguage language);

// One set of bars of ShowBarChart.
struct BarSetValues {
  QString legend;
  std::vector<double> values;  // one per name
};

// Bars side by side, one group per name, the first set in the charts' blue, the others after it
// in their own colours. More than twelve names are taken for the values 1..n, named every fifth.
void ShowBarChart(QChartView& view, const QString& title, const QStringList& names,
                  const std::vector<BarSetValues>& sets);

// The running balance of a back-test (won minus cost, in euros) draw after draw.
void ShowBalanceChart(QChartView& view, const analysis::BacktestResult& result,
                      core::UiLanguage language);

}  // namespace kombira::ui
