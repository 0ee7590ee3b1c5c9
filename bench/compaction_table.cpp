// Ticket counts of the full system of n numbers without filters, by method: Fast, Optimus, and
// Optimus followed by compaction with two time budgets. Every result's guarantee is measured with
// the guarantees measurement (the filtered bets as cases) and must reach 100 % at its level.
//
//   compaction_table                      the whole table, budgets 10 s and 60 s
//   compaction_table --budgets 2,5        shorter budgets
//   compaction_table --rows 1:10,3:20     some rows only (type:n)
//   compaction_table --cycles 20          cycles of Fast and Optimus before "stop" (default 20,
//                                         1 for n = 50, where one Optimus cycle takes seconds)
//
// The Optimus column is the cycles' result of the first compaction run (the compaction starts from
// it), so Optimus runs once per budget, not once more on its own.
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
    cycles_ended = Clock::now();
  }
  bool StopRequested() override { return !m_compacting && m_done >= m_cycles; }

  Clock::time_point cycles_ended;

 private:
  int m_cycles;
  int32_t m_done = 0;
  bool m_compacting = false;
};

struct Outcome {
  int32_t count = 0;
  double seconds = 0.0;
  bool verified = false;
  int32_t cycles_count = 0;     // before the compaction
  double cycles_seconds = 0.0;  // until the compaction started
  bool cycles_checked = false;  // the compaction ran, so the exact count found it complete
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
  outcome.cycles_count = result.compacted_from > 0 ? result.compacted_from : result.reduced_count;
  outcome.cycles_checked = result.compacted_from > 0 || compact_seconds == 0;
  outcome.cycles_seconds = result.compacted_from > 0
                               ? std::chrono::duration<double>(view.cycles_ended - start).count()
                               : outcome.seconds;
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
  int cycles = 0;  // by row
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
    const int row_cycles = cycles > 0 ? cycles : (row.n >= 50 ? 1 : 20);
    std::vector<Outcome> outcomes;
    outcomes.push_back(Run(row, reduction::kMethodFast, 0, row_cycles));
    for (const int b : budgets) {
      outcomes.push_back(Run(row, reduction::kMethodOptimus, b, row_cycles));
    }
    if (outcomes.size() == 1)
      outcomes.push_back(Run(row, reduction::kMethodOptimus, 0, row_cycles));
    // The cycles' result of the first compaction run: checked by the exact count before the
    // compaction started, shown with the time the cycles took.
    Outcome optimus = outcomes[1];
    optimus.count = optimus.cycles_count;
    optimus.seconds = optimus.cycles_seconds;
    optimus.verified = optimus.verified && optimus.cycles_checked;
    std::printf("%s | %s | ", Cell(outcomes[0]).c_str(), Cell(optimus).c_str());
    for (std::size_t i = 1; i < outcomes.size() && !budgets.empty(); ++i) {
      std::printf("%s | ", Cell(outcomes[i]).c_str());
    }
    for (const Outcome& outcome : outcomes) all_verified = all_verified && outcome.verified;
    std::printf("\n");
    std::fflush(stdout);
  }
  std::printf(
      "\nCycles of Fast and Optimus before stop: %s (the \"2 (n-3)\" method runs as many "
      "passes). Compaction times are whole reductions, cycles included.\n",
      cycles > 0 ? std::to_string(cycles).c_str() : "20, 1 for n = 50");
  return all_verified ? 0 : 1;
}
