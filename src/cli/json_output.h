#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <string>

#include "analysis/backtest.h"
#include "analysis/checker.h"
#include "analysis/frequency.h"
#include "analysis/guarantees.h"
#include "workflow/calculation.h"

namespace kombira::cli {

// The counts of a finished calculation: bets at each stage, the star factor, the bets each filter
// removed, the cycles, the price of the reduced bets and the time it took.
QJsonObject CountsJson(const workflow::WorkingState& state, double seconds);

// The 18 prize categories of a check as JSON objects {numbers, stars, count}.
QJsonArray CheckJson(const analysis::CheckCounters& counters);
QJsonArray CheckJson(const std::array<int64_t, analysis::kCategoryCount>& counts);
// {draws, check, draws_with_prize, won (euros, null when the draws carry no prizes), cost}.
QJsonObject BacktestJson(const analysis::BacktestResult& result);

// Each measured level: its cases and, per number of hits, the cases, the cumulative percentage
// and the fewest and most prizes of each kind.
QJsonArray GuaranteesJson(const analysis::GuaranteeRun& run);

// How often each number and star appears in the bets, and each pair of stars that occurs as
// {stars: [a, b], count} (first star, then second star ascending).
QJsonObject AnalysisJson(const analysis::FrequencyTallies& tallies);

// One JSON object on one line, as the tool prints it.
std::string JsonLine(const QJsonObject& object);

}  // namespace kombira::cli
