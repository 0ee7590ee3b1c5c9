#include "cli/json_output.h"

#include <QJsonDocument>
#include <algorithm>

namespace kombira::cli {

QJsonObject CountsJson(const workflow::WorkingState& state, double seconds) {
  const auto& c = state.counts;
  QJsonArray eliminated;
  for (const int32_t count : state.eliminated_by_filter) eliminated.append(count);
  QJsonObject object;
  object["initial"] = c.initial_bets;
  object["filtered"] = c.filtered_bets;
  object["reduced"] = c.reduced_bets;
  object["star_factor"] = c.star_factor;
  object["total_initial"] = c.total_initial;
  object["total_filtered"] = c.total_filtered;
  object["total_reduced"] = c.total_reduced;
  object["eliminated"] = eliminated;
  object["cycles"] = state.completed_cycles;
  object["best_cycle"] = state.best_cycle;
  if (state.compacted_from > 0) object["compacted_from"] = state.compacted_from;
  object["price_total_reduced"] = c.total_reduced * state.bet_price;
  object["seconds"] = seconds;
  return object;
}

QJsonArray CheckJson(const analysis::CheckCounters& counters) {
  std::array<int64_t, analysis::kCategoryCount> counts{};
  std::copy(counters.count.begin(), counters.count.end(), counts.begin());
  return CheckJson(counts);
}

QJsonArray CheckJson(const std::array<int64_t, analysis::kCategoryCount>& counts) {
  QJsonArray array;
  for (int i = 0; i < analysis::kCategoryCount; ++i) {
    QJsonObject category;
    category["numbers"] = analysis::kPrizeCategories[i].numbers_hit;
    category["stars"] = analysis::kPrizeCategories[i].stars_hit;
    category["count"] = static_cast<qint64>(counts[static_cast<std::size_t>(i)]);
    array.append(category);
  }
  return array;
}

QJsonObject BacktestJson(const analysis::BacktestResult& result) {
  QJsonObject object;
  object["draws"] = result.draws;
  object["check"] = CheckJson(result.count);
  object["draws_with_prize"] = result.draws_with_prize;
  object["won"] = result.won_cents ? QJsonValue(static_cast<double>(*result.won_cents) / 100.0)
                                   : QJsonValue(QJsonValue::Null);
  object["cost"] = static_cast<double>(result.cost_cents) / 100.0;
  return object;
}

QJsonArray GuaranteesJson(const analysis::GuaranteeRun& run) {
  QJsonArray tables;
  for (const auto& table : run.tables) {
    const auto percentages = analysis::CumulativePercentages(table);
    QJsonArray rows;
    for (int j = 0; j <= 5; ++j) {
      QJsonObject row;
      row["hits"] = j;
      row["cases"] = table.rows[j].cases;
      row["percentage"] = percentages[j];
      QJsonArray min;
      QJsonArray max;
      for (int h = 0; h <= 5; ++h) {
        min.append(table.rows[j].cases > 0 ? table.rows[j].min[h] : 0);
        max.append(table.rows[j].max[h]);
      }
      row["min"] = min;
      row["max"] = max;
      rows.append(row);
    }
    QJsonObject object;
    object["level"] = table.level;
    object["case_count"] = table.case_count;
    object["rows"] = rows;
    tables.append(object);
  }
  return tables;
}

QJsonObject AnalysisJson(const analysis::FrequencyTallies& tallies) {
  QJsonArray numbers;
  QJsonArray stars;
  for (int n = 1; n <= 50; ++n) numbers.append(static_cast<qint64>(tallies.numbers[n]));
  for (int s = 1; s <= core::kMaxStar; ++s) stars.append(static_cast<qint64>(tallies.stars[s]));
  QJsonArray pairs;
  for (int a = 1; a <= core::kMaxStar; ++a) {
    for (int b = 1; b <= core::kMaxStar; ++b) {
      const int64_t count = tallies.star_pairs[a][b];
      if (count <= 0) continue;
      QJsonObject pair;
      pair["stars"] = QJsonArray{a, b};
      pair["count"] = static_cast<qint64>(count);
      pairs.append(pair);
    }
  }
  QJsonObject object;
  object["bets"] = tallies.bets;
  object["numbers"] = numbers;
  object["stars"] = stars;
  object["star_pairs"] = pairs;
  return object;
}

std::string JsonLine(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace kombira::cli
