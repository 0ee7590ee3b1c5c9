#pragma once

#include <QWidget>

#include "analysis/draw_history.h"
#include "core/universe.h"
#include "platform/prompter.h"

class QLabel;

namespace kombira::ui {

class SavableChartView;

// pagPatrones, a page of the draws window: the pairs and triplets of numbers drawn together most
// and least often, the gaps of every number and star, and how the draws split into odd and high
// numbers and by the sum of their numbers, over the draws the statistics page asks for.
class DrawPatternsPage : public QWidget {
 public:
  DrawPatternsPage(platform::Prompter& prompter, QWidget* parent);

  void Show(const analysis::DrawStatistics& stats, core::UiLanguage language);

 private:
  QLabel* m_groups = nullptr;
  SavableChartView* m_number_gaps = nullptr;
  SavableChartView* m_star_gaps = nullptr;
  SavableChartView* m_odd = nullptr;
  SavableChartView* m_high = nullptr;
  SavableChartView* m_sums = nullptr;
};

}  // namespace kombira::ui
