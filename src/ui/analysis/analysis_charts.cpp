#include "ui/analysis/analysis_charts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QLocale>
#include <QMenu>
#include <QPixmap>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "files/file_writer.h"
#include "ui/common/ui_common.h"

namespace kombira::ui {

namespace {

const QColor kBarColour(58, 120, 181);
const QColor kAbsentColour(214, 69, 65);
const QColor kHotColour(214, 69, 65);
const QColor kColdColour(21, 170, 191);
const QColor kBalanceColour(47, 158, 68);

// A fresh chart for the view: drawing on a new chart is more reliable than taking the series
// and axes off an old one, whose axis labels can stay on screen.
QChart& NewChart(QChartView& view) {
  auto* chart = new QChart;
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setBackgroundRoundness(0);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  QChart* old = view.chart();
  view.setChart(chart);
  delete old;
  return *chart;
}

// A value axis from 0 with whole-number ticks 1, 2 or 5 times a power of ten apart, reaching at
// least `top`.
void WholeNumberAxis(QValueAxis& axis, double top) {
  double step = 1;
  for (int i = 0; step * 5 < top; ++i) step *= (i % 3 == 1) ? 2.5 : 2;
  const double end = std::max(step, std::ceil(top / step) * step);
  axis.setRange(0, end);
  axis.setTickCount(static_cast<int>(end / step) + 1);
  axis.setLabelFormat(QStringLiteral("%d"));
}

QFont SmallFont(int point_size) {
  QFont font;
  font.setPointSize(point_size);
  return font;
}

// The axis under bars named 1..n: each bar named when they are few (the stars); when there are
// fifty, whose names do not fit, every fifth number is named at its bar.
QAbstractAxis* BarNameAxis(const QStringList& names) {
  QAbstractAxis* axis = nullptr;
  const auto last = static_cast<int>(names.size());
  if (last <= core::kMaxStar) {
    auto* all = new QBarCategoryAxis;
    all->append(names);
    axis = all;
  } else {
    auto* marks = new QCategoryAxis;
    marks->setRange(-0.5, last - 0.5);
    marks->setStartValue(-0.5);
    marks->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    marks->append(QStringLiteral("1"), 0);
    for (int n = 5; n <= last; n += 5) marks->append(QString::number(n), n - 1);
    axis = marks;
  }
  axis->setLabelsFont(SmallFont(8));
  axis->setGridLineVisible(false);
  return axis;
}

// Puts the bars on the chart over their names, with a whole-number axis reaching `top`.
void AddBarSeries(QChart& chart, QAbstractBarSeries* series, const QStringList& names, double top) {
  chart.addSeries(series);
  QAbstractAxis* x_axis = BarNameAxis(names);
  auto* y_axis = new QValueAxis;
  WholeNumberAxis(*y_axis, top);
  y_axis->setLabelsFont(SmallFont(7));
  chart.addAxis(x_axis, Qt::AlignBottom);
  chart.addAxis(y_axis, Qt::AlignLeft);
  series->attachAxis(x_axis);
  series->attachAxis(y_axis);
}

// What a screen reader says for a frequency chart: the five most frequent and those in no bet.
QString FrequencySummary(const std::vector<double>& values, bool stars, bool percent,
                         core::UiLanguage language) {
  std::vector<int> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&values](int a, int b) { return values[a] > values[b]; });
  const QLocale locale;
  QStringList most;
  for (size_t i = 0; i < order.size() && i < 5 && values[order[i]] > 0; ++i) {
    const double value = values[order[i]];
    most << QStringLiteral("%1 (%2)")
                .arg(order[i] + 1)
                .arg(percent ? locale.toString(value, 'f', 2) + QStringLiteral(" %")
                             : locale.toString(static_cast<qlonglong>(value)));
  }
  QStringList none;
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i] <= 0) none << QString::number(i + 1);
  QString summary =
      Tr(language, "Más frecuentes: ", "Most frequent: ") +
      (most.isEmpty() ? Tr(language, "ninguno", "none") : most.join(QStringLiteral(", ")));
  if (!none.isEmpty()) {
    summary += QStringLiteral(". ") +
               (stars ? Tr(language, "Estrellas en ninguna apuesta: ", "Stars in no ticket: ")
                      : Tr(language, "Números en ninguna apuesta: ", "Numbers in no ticket: ")) +
               none.join(QStringLiteral(", "));
  }
  return summary + QLatin1Char('.');
}

}  // namespace

SavableChartView::SavableChartView(platform::Prompter& prompter, const char* object_name,
                                   const QString& proposed_name, QWidget* parent)
    : QChartView(new QChart, parent), m_prompter(prompter), m_proposed_name(proposed_name) {
  setObjectName(QString::fromLatin1(object_name));
  setRenderHint(QPainter::Antialiasing);
  setContextMenuPolicy(Qt::DefaultContextMenu);
}

QString SaveChartText(core::UiLanguage language) {
  return Tr(language, "Guardar imagen...", "Save picture...");
}

bool SavableChartView::SaveAsPng() {
  const auto chosen = m_prompter.AskSaveFile(
      ToStd(SaveChartText(m_language)), ToStd(m_proposed_name),
      {{ToStd(Tr(m_language, "Imágenes PNG (*.png)", "PNG pictures (*.png)")), "*.png"}});
  if (!chosen) return false;
  QString path = ToQString(*chosen);
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");

  // Drawn in memory and written through the program's file writer, so a failed save (a full
  // disk among them) says why and leaves an earlier picture as it was.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  const files::FileResult written =
      grab().save(&buffer, "PNG")
          ? files::WriteWholeFile(ToStd(path), std::string_view(png.constData(), png.size()),
                                  m_language)
          : files::FileResult{};
  const bool saved = written.ok;
  if (!saved) {
    const std::string reason = written.reason.empty()
                                   ? ToStd(Tr(m_language, "no se pudo dibujar la imagen",
                                              "the picture could not be drawn"))
                                   : written.reason;
    m_prompter.ShowMessage(
        kBoxTitle,
        ToStd(Tr(m_language, "No se pudo guardar la imagen (", "Could not save the picture (")) +
            reason + ")",
        platform::MessageIcon::Error);
  }
  return saved;
}

void SavableChartView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(SaveChartText(m_language), this, [this] { SaveAsPng(); });
  menu.exec(event->globalPos());
}

void ShowFrequencyChart(QChartView& view, const analysis::FrequencyTallies& tallies, bool stars,
                        analysis::TallyDisplay display, core::UiLanguage language) {
  QChart& chart = NewChart(view);
  const int last = stars ? core::kMaxStar : core::kMaxNumber;
  const bool percent = display == analysis::TallyDisplay::Percentages;
  auto value_of = [&](int i) {
    const int64_t counter =
        stars ? tallies.stars[static_cast<size_t>(i)] : tallies.numbers[static_cast<size_t>(i)];
    if (!percent) return static_cast<double>(counter);
    return tallies.bets > 0 ? static_cast<double>(counter) * 100.0 / tallies.bets : 0.0;
  };
  double top = 0;
  for (int i = 1; i <= last; ++i) top = std::max(top, value_of(i));
  if (top <= 0) top = 1;

  auto* present = new QBarSet(percent ? Tr(language, "% de las apuestas", "% of the tickets")
                                      : Tr(language, "Apuestas", "Tickets"));
  auto* absent = new QBarSet(Tr(language, "En ninguna apuesta", "In no ticket"));
  present->setColor(kBarColour);
  present->setBorderColor(kBarColour);
  absent->setColor(kAbsentColour);
  absent->setBorderColor(kAbsentColour);
  QStringList categories;
  std::vector<double> values;
  for (int i = 1; i <= last; ++i) {
    const double value = value_of(i);
    values.push_back(value);
    present->append(value);
    absent->append(value > 0 ? 0.0 : top * 0.04);
    categories << QString::number(i);
  }
  auto* series = new QStackedBarSeries;
  series->setBarWidth(0.75);
  series->append(present);
  series->append(absent);
  chart.addSeries(series);

  QAbstractAxis* x_axis = BarNameAxis(categories);
  auto* y_axis = new QValueAxis;
  // Percentages of the bets run to 100 at most: a fixed scale keeps "in every bet" at the top.
  WholeNumberAxis(*y_axis, percent ? 100.0 : top);
  y_axis->setLabelsFont(SmallFont(7));
  y_axis->setTitleText(percent ? QStringLiteral("%") : Tr(language, "Apuestas", "Tickets"));
  y_axis->setTitleFont(SmallFont(7));
  chart.addAxis(x_axis, Qt::AlignBottom);
  chart.addAxis(y_axis, Qt::AlignLeft);
  series->attachAxis(x_axis);
  series->attachAxis(y_axis);

  chart.setTitle(stars ? Tr(language, "Estrellas", "Stars") : Tr(language, "Números", "Numbers"));
  view.setAccessibleName(stars ? Tr(language, "Gráfico de estrellas", "Chart of stars")
                               : Tr(language, "Gráfico de números", "Chart of numbers"));
  view.setAccessibleDescription(FrequencySummary(values, stars, percent, language));
  view.viewport()->setAccessibleName(view.accessibleName());
  chart.legend()->setAlignment(Qt::AlignBottom);
  chart.legend()->setFont(SmallFont(7));
}

void ShowGuaranteeChart(QChartView& view, const analysis::GuaranteeTable* table, int level,
                        core::UiLanguage language) {
  QChart& chart = NewChart(view);
  const bool measured = table != nullptr && table->completed;
  const int top_row = measured ? table->level : level;
  const auto percentages =
      measured ? analysis::CumulativePercentages(*table) : std::array<double, 6>{};

  auto* bars = new QBarSet(Tr(language, "Porcentaje acumulado", "Cumulative percentage"));
  bars->setColor(kBarColour);
  bars->setBorderColor(kBarColour);
  QStringList categories;
  QStringList spoken;
  // Category axes run upwards: row 0 first puts the best hit at the top, as in the table.
  for (int row = 0; row <= top_row; ++row) {
    bars->append(measured ? percentages[static_cast<size_t>(row)] : 0.0);
    categories << Tr(language, "%1 si %2", "%1 if %2").arg(row).arg(top_row);
    if (measured) {
      spoken.prepend(categories.back() + QStringLiteral(": ") +
                     QLocale().toString(percentages[static_cast<size_t>(row)], 'f', 2) +
                     QStringLiteral(" %"));
    }
  }
  auto* series = new QHorizontalBarSeries;
  series->append(bars);
  series->setBarWidth(0.7);
  chart.addSeries(series);

  auto* y_axis = new QBarCategoryAxis;
  y_axis->append(categories);
  y_axis->setLabelsFont(SmallFont(8));
  y_axis->setGridLineVisible(false);
  auto* x_axis = new QValueAxis;
  x_axis->setRange(0, 100);
  x_axis->setTickCount(6);
  x_axis->setLabelFormat(QStringLiteral("%d"));
  x_axis->setLabelsFont(SmallFont(7));
  chart.addAxis(y_axis, Qt::AlignLeft);
  chart.addAxis(x_axis, Qt::AlignBottom);
  series->attachAxis(y_axis);
  series->attachAxis(x_axis);

  chart.setTitle(Tr(language, "Porcentaje acumulado", "Cumulative percentage"));
  chart.legend()->hide();
  view.setAccessibleName(
      Tr(language, "Gráfico del porcentaje acumulado", "Chart of the cumulative percentage"));
  view.setAccessibleDescription(measured ? spoken.join(QStringLiteral("; ")) + QLatin1Char('.')
                                         : Tr(language, "Sin medir.", "Not measured."));
  view.viewport()->setAccessibleName(view.accessibleName());
}

void ShowDrawStatisticsChart(QChartView& view, const analysis::DrawStatistics& stats, bool stars,
                             bool since, int marked, core::UiLanguage language) {
  QChart& chart = NewChart(view);
  const int last = stars ? core::kMaxStar : core::kMaxNumber;
  const analysis::Frequency most = analysis::Frequency::Most;
  const analysis::Frequency least = analysis::Frequency::Least;
  const std::vector<uint8_t> hot = stars ? analysis::FrequentStars(stats, marked, most)
                                         : analysis::FrequentNumbers(stats, marked, most);
  const std::vector<uint8_t> cold = stars ? analysis::FrequentStars(stats, marked, least)
                                          : analysis::FrequentNumbers(stats, marked, least);
  auto value_of = [&](int i) {
    const auto at = static_cast<size_t>(i);
    if (stars) return since ? stats.stars_since[at] : stats.stars[at];
    return since ? stats.numbers_since[at] : stats.numbers[at];
  };
  auto* plain = new QBarSet(since ? Tr(language, "Sorteos desde la última vez", "Draws since last")
                                  : Tr(language, "Veces", "Times"));
  auto* hot_set = new QBarSet(Tr(language, "Más frecuentes", "Most frequent"));
  auto* cold_set = new QBarSet(Tr(language, "Menos frecuentes", "Least frequent"));
  plain->setColor(kBarColour);
  hot_set->setColor(kHotColour);
  cold_set->setColor(kColdColour);
  double top = 1;
  QStringList categories;
  for (int i = 1; i <= last; ++i) {
    const double value = value_of(i);
    top = std::max(top, value);
    const bool is_hot = std::find(hot.begin(), hot.end(), i) != hot.end();
    const bool is_cold = !is_hot && std::find(cold.begin(), cold.end(), i) != cold.end();
    plain->append(is_hot || is_cold ? 0.0 : value);
    hot_set->append(is_hot ? value : 0.0);
    cold_set->append(is_cold ? value : 0.0);
    categories << QString::number(i);
  }
  for (QBarSet* set : {plain, hot_set, cold_set}) set->setBorderColor(set->color());
  auto* series = new QStackedBarSeries;
  series->setBarWidth(0.75);
  series->append(plain);
  series->append(hot_set);
  series->append(cold_set);
  AddBarSeries(chart, series, categories, top);

  const QString what =
      stars ? Tr(language, "Estrellas", "Stars") : Tr(language, "Números", "Numbers");
  chart.setTitle(since ? what + Tr(language, ": sorteos desde la última vez", ": draws since last")
                       : what + Tr(language, ": veces que han salido", ": times drawn"));
  chart.legend()->setAlignment(Qt::AlignBottom);
  chart.legend()->setFont(SmallFont(7));
}

void ShowBarChart(QChartView& view, const QString& title, const QStringList& names,
                  const std::vector<BarSetValues>& sets) {
  QChart& chart = NewChart(view);
  const QColor colours[] = {kBarColour, kColdColour, kHotColour, kBalanceColour};
  auto* series = new QBarSeries;
  series->setBarWidth(0.8);
  double top = 1;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    auto* set = new QBarSet(sets[i].legend);
    set->setColor(colours[i % std::size(colours)]);
    set->setBorderColor(set->color());
    for (const double value : sets[i].values) {
      set->append(value);
      top = std::max(top, value);
    }
    series->append(set);
  }
  AddBarSeries(chart, series, names, top);
  chart.setTitle(title);
  chart.legend()->setVisible(sets.size() > 1);
  chart.legend()->setAlignment(Qt::AlignBottom);
  chart.legend()->setFont(SmallFont(7));
}

void ShowBalanceChart(QChartView& view, const analysis::BacktestResult& result,
                      core::UiLanguage language) {
  QChart& chart = NewChart(view);
  auto* series = new QLineSeries;
  series->setName(Tr(language, "Saldo (ganado - coste)", "Balance (won - cost)"));
  series->setColor(kBalanceColour);
  const std::vector<int64_t> balance = analysis::RunningBalance(result);
  double low = 0;
  double high = 0;
  qint64 first = 0;
  qint64 end = 0;
  for (size_t i = 0; i < balance.size(); ++i) {
    const int32_t date = result.outcomes[i].date;
    const QDateTime when(QDate(date / 10000, date / 100 % 100, date % 100), QTime(12, 0));
    const double euros = static_cast<double>(balance[i]) / 100.0;
    series->append(static_cast<qreal>(when.toMSecsSinceEpoch()), euros);
    low = std::min(low, euros);
    high = std::max(high, euros);
    if (i == 0) first = when.toMSecsSinceEpoch();
    end = when.toMSecsSinceEpoch();
  }
  chart.addSeries(series);
  auto* x_axis = new QDateTimeAxis;
  x_axis->setFormat(QStringLiteral("MM/yyyy"));
  x_axis->setTickCount(5);
  x_axis->setLabelsFont(SmallFont(7));
  if (end > first)
    x_axis->setRange(QDateTime::fromMSecsSinceEpoch(first), QDateTime::fromMSecsSinceEpoch(end));
  auto* y_axis = new QValueAxis;
  const double margin = std::max(1.0, (high - low) * 0.05);
  y_axis->setRange(low - margin, high + margin);
  y_axis->applyNiceNumbers();
  y_axis->setLabelFormat(QStringLiteral("%.0f"));
  y_axis->setLabelsFont(SmallFont(7));
  y_axis->setTitleText(QString::fromUtf8("€"));
  y_axis->setTitleFont(SmallFont(7));
  chart.addAxis(x_axis, Qt::AlignBottom);
  chart.addAxis(y_axis, Qt::AlignLeft);
  series->attachAxis(x_axis);
  series->attachAxis(y_axis);
  chart.setTitle(Tr(language, "Saldo acumulado sorteo a sorteo", "Running balance draw by draw"));
  chart.legend()->hide();
}

}  // namespace kombira::ui
