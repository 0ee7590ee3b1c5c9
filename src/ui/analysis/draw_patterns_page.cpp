#include "ui/analysis/draw_patterns_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/analysis/analysis_charts.h"
#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"

namespace kombira::ui {

namespace {

// The sums are shown in twelve bins of this width from kSumBinStart (covering 15..240), each
// named by its lowest sum.
constexpr int kSumBinWidth = 20;
constexpr int kSumBinStart = 10;
constexpr int kSumBins = 12;

QString GroupsText(const std::vector<analysis::NumberGroup>& groups) {
  QStringList texts;
  for (const analysis::NumberGroup& group : groups) {
    QStringList numbers;
    for (uint8_t n : group.numbers) numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    texts << QStringLiteral("%1 (%2)").arg(numbers.join(QLatin1Char('-'))).arg(group.draws);
  }
  return texts.join(QStringLiteral(", "));
}

QStringList ValueNames(int last) {
  QStringList names;
  for (int v = 1; v <= last; ++v) names << QString::number(v);
  return names;
}

// Average gaps (0 for a value drawn fewer than twice) and longest gaps of values 1..N-1.
template <std::size_t N>
void ShowGaps(SavableChartView& view, const QString& title, const std::array<double, N>& average,
              const std::array<int32_t, N>& longest, core::UiLanguage language) {
  BarSetValues mean{Tr(language, "Hueco medio", "Average gap"), {}};
  BarSetValues most{Tr(language, "Hueco más largo", "Longest gap"), {}};
  for (std::size_t v = 1; v < N; ++v) {
    mean.values.push_back(std::max(average[v], 0.0));
    most.values.push_back(longest[v]);
  }
  ShowBarChart(view, title, ValueNames(static_cast<int>(N) - 1), {mean, most});
}

void ShowSplit(SavableChartView& view, const QString& title, const std::array<int32_t, 6>& counts,
               core::UiLanguage language) {
  BarSetValues draws{Tr(language, "Sorteos", "Draws"), {}};
  QStringList names;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    names << QString::number(i);
    draws.values.push_back(counts[i]);
  }
  ShowBarChart(view, title, names, {draws});
}

}  // namespace

DrawPatternsPage::DrawPatternsPage(platform::Prompter& prompter, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("pagPatrones"));
  auto* help = MakeLabel(this, "lblPatrones");
  help->setWordWrap(true);
  m_groups = new QLabel(this);
  m_groups->setObjectName(QStringLiteral("lblParejasTrios"));
  m_groups->setWordWrap(true);
  m_groups->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto chart = [&](const char* name, const char* file) {
    auto* view = new SavableChartView(prompter, name, QString::fromLatin1(file), this);
    view->setMinimumSize(220, 190);
    return view;
  };
  m_number_gaps = chart("grfHuecosNumeros", "KOMBIRA_SORTEOS_HUECOS.png");
  m_star_gaps = chart("grfHuecosEstrellas", "KOMBIRA_SORTEOS_HUECOS_ESTRELLAS.png");
  m_odd = chart("grfImpares", "KOMBIRA_SORTEOS_IMPARES.png");
  m_high = chart("grfAltos", "KOMBIRA_SORTEOS_ALTOS.png");
  m_sums = chart("grfSumas", "KOMBIRA_SORTEOS_SUMAS.png");
  // The stars and the sums get room enough to name each of their twelve bars.
  auto* gaps = new QHBoxLayout;
  gaps->addWidget(m_number_gaps, 3);
  gaps->addWidget(m_star_gaps, 2);
  auto* splits = new QHBoxLayout;
  splits->addWidget(m_odd, 1);
  splits->addWidget(m_high, 1);
  splits->addWidget(m_sums, 2);
  auto* charts = new QVBoxLayout;
  charts->addLayout(gaps, 1);
  charts->addLayout(splits, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(help);
  layout->addWidget(m_groups);
  layout->addLayout(charts, 1);
}

void DrawPatternsPage::Show(const analysis::DrawStatistics& stats, core::UiLanguage language) {
  for (SavableChartView* view : {m_number_gaps, m_star_gaps, m_odd, m_high, m_sums})
    view->SetLanguage(language);
  m_groups->setText(stats.draws == 0
                        ? QString()
                        : Tr(language,
                             "Parejas más frecuentes: %1\nParejas menos frecuentes: %2\n"
                             "Tríos más frecuentes: %3\nTríos menos frecuentes: %4",
                             "Most frequent pairs: %1\nLeast frequent pairs: %2\n"
                             "Most frequent triplets: %3\nLeast frequent triplets: %4")
                              .arg(GroupsText(stats.pairs_most), GroupsText(stats.pairs_least),
                                   GroupsText(stats.triplets_most),
                                   GroupsText(stats.triplets_least)));
  ShowGaps(*m_number_gaps, Tr(language, "Números: huecos", "Numbers: gaps"),
           stats.numbers_average_gap, stats.numbers_longest_gap, language);
  ShowGaps(*m_star_gaps, Tr(language, "Estrellas: huecos", "Stars: gaps"), stats.stars_average_gap,
           stats.stars_longest_gap, language);
  ShowSplit(*m_odd, Tr(language, "Números impares por sorteo", "Odd numbers per draw"),
            stats.odd_counts, language);
  ShowSplit(*m_high,
            Tr(language, "Números altos (26-50) por sorteo", "High numbers (26-50) per draw"),
            stats.high_counts, language);

  BarSetValues sums{Tr(language, "Sorteos", "Draws"), std::vector<double>(kSumBins, 0.0)};
  QStringList names;
  for (int bin = 0; bin < kSumBins; ++bin) {
    const int low = kSumBinStart + bin * kSumBinWidth;
    names << QString::number(low);
  }
  for (int sum = analysis::kMinDrawSum; sum <= analysis::kMaxDrawSum; ++sum) {
    const int bin = (sum - kSumBinStart) / kSumBinWidth;
    sums.values[static_cast<std::size_t>(bin)] += stats.sum_counts[static_cast<std::size_t>(sum)];
  }
  ShowBarChart(*m_sums,
               Tr(language, "Suma de los cinco números (tramos de 20)",
                  "Sum of the five numbers (steps of 20)"),
               names, {sums});
}

}  // namespace kombira::ui
