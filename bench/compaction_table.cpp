// Ticket counts of the full system of n numbers without filters, by method: Fast, Optimus, and
// Optimus followed by compaction with two time budgets. Every result's guarantee is measured with
// the guarantees measurement (the filtered bets as cases) and must reach 100 % at its level.
//
//   compaction_table                      the whole table, budgets 10 s and 60 s
//   compaction_table --budgets 2,5        shorter budgets
//   compaction_table --rows 1:10,3:20     some rows only (type:n)
//   compaction_table --cycles 20          cycles of Fast and Optimus before "stop" (default 20)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/guarantees.h"
#include "core/bet_matrix.h"
#include "core/combinations.h"
#include "reduction/reduction.h"

namespace {

using namespace kombira;
using Clock = std::chrono::steady_clock;

struct Row {
  int type;
  int n;
};

const std::vector<Row> kIssueRows = {{1, 10}, {1, 12}, {1, 15}, {1, 20}, {1, 30}, {1, 50},
                                     {2, 15}, {2, 20}, {2, 25}, {3, 20}, {3, 25}, {3, 30}};

// Presses stop after a number of cycles; the compaction then runs to its budget.
class BenchView : public reduction::ReductionView {
 public:
  explicit BenchView(int cycles) : m_cycles(cycles) {}
  void CycleCompleted(int32_t cycle) override { m_done = cycle; }
  void CompactionStarted(int32_t) override {
    m_compacting = true;
    m_started = Clock::now();
  }
  bool StopRequested() override { return !m_compacting && m_done >= m_cycles; }

 private:
  int m_cycles;
  int32_t m_done = 0;
  bool m_compacting = false;
  Clock::time_point m_started;
};

struct Outcome {
  int32_t count = 0;
  double seconds = 0.0;
  bool verified = false;
};

// Percentage of filtered bets sharing at least `level` numbers with a reduced bet, measured by
// the guarantees window's own counting.
bool GuaranteeHolds(const core::BetMatrix& filtered, const std::vector<uint8_t>& numbers,
                    const reduction::ReductionResult& result, int level) {
  const analysis::CaseList cases =
      analysis::PositionRowCases(filtered, filtered.RowCount(), numbers);
  analysis::BetSubsetCounts bets;
  bets.Build(result.reduced, result.reduced_count);
  const analysis::GuaranteeTable table = analysis::MeasureGuarantees(cases, 5, bets);
  return table.completed && analysis::CumulativePercentages(table)[level] >= 100.0 - 1e-9;
}

Outcome Run(const Row& row, int method, int compact_seconds, int cycles) {
  std::vector<uint8_t> numbers;
  for (int p = 1; p <= row.n; ++p) numbers.push_back(static_cast<uint8_t>(p));
  core::BetMatrix filtered;
  core::GenerateCombinations(5, row.n, filtered);
  reduction::ReductionInput input;
  input.selected_numbers = &numbers;
  input.filtered_system = &filtered;
  input.full_system_intact = true;
  reduction::ReductionOptions options;
  options.reduction_type = row.type;
  options.reduction_method = method;
  options.cycles_on = true;
  options.compact_seconds = compact_seconds;
  BenchView view(cycles);
  const Clock::time_point start = Clock::now();
  const reduction::ReductionResult result = reduction::RunReduction(input, options, view);
  Outcome outcome;
  outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  outcome.count = result.reduced_count;
  outcome.verified = GuaranteeHolds(filtered, numbers, result, 5 - row.type);
  return outcome;
}

std::string Cell(const Outcome& outcome) {
  char text[64];
  std::snprintf(text, sizeof text, "%d%s (%.1f s)", static_cast<int>(outcome.count),
                outcome.verified ? "" : " NOT VERIFIED", outcome.seconds);
  return text;
}

std::vector<int> ParseInts(const std::string& text) {
  std::vector<int> values;
  std::stringstream stream(text);
  std::string item;
  while (std::getline(stream, item, ',')) values.push_back(std::atoi(item.c_str()));
  return values;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> budgets = {10, 60};
  std::vector<Row> rows = kIssueRows;
  int cycles = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const std::string value = argv[i + 1];
    if (option == "--budgets") {
      budgets = ParseInts(value);
    } else if (option == "--cycles") {
      cycles = std::atoi(value.c_str());
    } else if (option == "--rows") {
      rows.clear();
      std::stringstream stream(value);
      std::string item;
      while (std::getline(stream, item, ',')) {
        const auto colon = item.find(':');
        if (colon == std::string::npos) continue;
        rows.push_back(
            {std::atoi(item.substr(0, colon).c_str()), std::atoi(item.substr(colon + 1).c_str())});
      }
    } else {
      std::fprintf(stderr, "unknown option %s\n", option.c_str());
      return 2;
    }
  }

  std::printf("| guarantee, n | Fast | Optimus |");
  for (const int b : budgets) std::printf(" Optimus + compaction %d s |", b);
  std::printf("\n|---|---|---|");
  for (std::size_t b = 0; b < budgets.size(); ++b) std::printf("---|");
  std::printf("\n");
  std::fflush(stdout);
  bool all_verified = true;
  for (const Row& row : rows) {
    std::printf("| \"%s\", %d | ", reduction::ReductionTypeText(row.type), row.n);
    std::fflush(stdout);
    std::vector<Outcome> outcomes;
    outcomes.push_back(Run(row, reduction::kMethodFast, 0, cycles));
    outcomes.push_back(Run(row, reduction::kMethodOptimus, 0, cycles));
    for (const int b : budgets) outcomes.push_back(Run(row, reduction::kMethodOptimus, b, cycles));
    for (const Outcome& outcome : outcomes) {
      std::printf("%s | ", Cell(outcome).c_str());
      all_verified = all_verified && outcome.verified;
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  std::printf(
      "\nCycles of Fast and Optimus: %d (the \"2 (n-3)\" method runs the same number of "
      "passes). Times are whole reductions, compaction included.\n",
      cycles);
  return all_verified ? 0 : 1;
}
