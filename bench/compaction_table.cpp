// Ticket counts by method: Fast, Optimus, and Optimus followed by compaction with some time
// budgets, over full systems of n numbers or over filtered bases. Every result's guarantee is
// measured with the guarantees measurement (the filtered bets as cases) and must reach 100 % at
// its level. Each cell is the median of several runs, with the median time to reach that size
// (for compaction: from the start of the reduction until the kept size was first found).
//
//   compaction_table                      the whole table, budgets 10 s and 60 s, three runs
//   compaction_table --budgets 2,5        shorter budgets
//   compaction_table --rows 1:10,3:20     some rows only (type:n)
//   compaction_table --cycles 20          cycles of Fast and Optimus before "stop" (default 20,
//                                         1 for n >= 40, where one Optimus cycle takes seconds)
//   compaction_table --runs 1             one run per cell instead of three
//   compaction_table --filtered 1         four typical filtered bases over 20-30 numbers (sums,
//                                         odd/even, tens, a group) with every guarantee, instead
//                                         of the full systems
//   compaction_table --seed 7             compaction repeatable: one thread, work counted
//   compaction_table --curve 1:50:300     one compaction of 300 s from Optimus (one cycle) for
//                                         "4 (n-1)" over 50 numbers: its size at 10, 60, 300 s
//                                         and the processor time; --start FILE keeps Optimus's
//                                         result in FILE and reads it from there next time
//
// The Optimus column is the cycles' result of the first compaction run (the compaction starts from
// it), so Optimus runs once per budget, not once more on its own.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/guarantees.h"
#include "core/bet_matrix.h"
#include "core/combinations.h"
#include "reduction/compaction.h"
#include "reduction/cover_engine.h"
#include "reduction/reduction.h"

namespace {

using namespace kombira;
using Clock = std::chrono::steady_clock;

// A filtered base: which 5-combinations of the n numbers pass (all of them for a full system).
using BaseFilter = bool (*)(const uint8_t* numbers);

struct Row {
  int type;
  int n;
  const char* base = nullptr;  // name of the filter, none for the full system
  BaseFilter filter = nullptr;
};

const std::vector<Row> kIssueRows = {{1, 10}, {1, 12}, {1, 15}, {1, 20}, {1, 30}, {1, 40},
                                     {1, 50}, {2, 15}, {2, 20}, {2, 25}, {2, 30}, {2, 40},
                                     {2, 50}, {3, 20}, {3, 25}, {3, 30}, {3, 40}, {3, 50}};

int Sum(const uint8_t* c) { return c[0] + c[1] + c[2] + c[3] + c[4]; }
int Odd(const uint8_t* c) {
  int odd = 0;
  for (int i = 0; i < 5; ++i) odd += c[i] % 2;
  return odd;
}
int LargestTen(const uint8_t* c) {
  int tens[6] = {};
  for (int i = 0; i < 5; ++i) ++tens[c[i] / 10];
  return *std::max_element(tens, tens + 6);
}

// Typical filters of a player's base, over the numbers 1..n of the row.
const std::vector<Row> kFilteredRows = [] {
  struct Base {
    const char* name;
    int n;
    BaseFilter filter;
  };
  const Base bases[] = {
      {"sum 50-80", 22, [](const uint8_t* c) { return Sum(c) >= 50 && Sum(c) <= 80; }},
      {"2-3 odd", 25, [](const uint8_t* c) { return Odd(c) == 2 || Odd(c) == 3; }},
      {"at most 2 per ten", 30, [](const uint8_t* c) { return LargestTen(c) <= 2; }},
      {"1-3 of 1..10", 26,
       [](const uint8_t* c) {
         const int low =
             static_cast<int>(std::count_if(c, c + 5, [](uint8_t x) { return x <= 10; }));
         return low >= 1 && low <= 3;
       }},
  };
  std::vector<Row> rows;
  for (const Base& base : bases) {
    for (const int type : {1, 2, 3}) rows.push_back({type, base.n, base.name, base.filter});
  }
  return rows;
}();

// Presses stop after a number of cycles; the compaction then runs to its budget.
class BenchView : public reduction::ReductionView {
 public:
  explicit BenchView(int cycles) : m_cycles(cycles) {}
  void CycleCompleted(int32_t cycle) override { m_done = cycle; }
  void CompactionStarted(int32_t) override {
    m_compacting = true;
    cycles_ended = Clock::now();
  }
  void CompactionProgress(int32_t best_count, double) override {
    if (best_count != m_best) {
      m_best = best_count;
      best_found = Clock::now();
    }
  }
  bool StopRequested() override { return !m_compacting && m_done >= m_cycles; }

  Clock::time_point cycles_ended;
  Clock::time_point best_found;  // when the compaction's last smaller system was found

 private:
  int32_t m_best = 0;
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
                    const core::BetMatrix& reduced, int32_t count, int level) {
  const analysis::CaseList cases =
      analysis::PositionRowCases(filtered, filtered.RowCount(), numbers);
  analysis::BetSubsetCounts bets;
  bets.Build(reduced, count);
  const analysis::GuaranteeTable table = analysis::MeasureGuarantees(cases, 5, bets);
  return table.completed && analysis::CumulativePercentages(table)[level] >= 100.0 - 1e-9;
}

std::vector<uint8_t> NumbersOf(const Row& row) {
  std::vector<uint8_t> numbers;
  for (int p = 1; p <= row.n; ++p) numbers.push_back(static_cast<uint8_t>(p));
  return numbers;
}

// The row's filtered bets, as positions.
core::BetMatrix FilteredBets(const Row& row) {
  core::BetMatrix all;
  const int32_t total = core::GenerateCombinations(5, row.n, all);
  if (row.filter == nullptr) return all;
  std::vector<int32_t> kept;
  for (int32_t r = 1; r <= total; ++r) {
    if (row.filter(all.Row(r))) kept.push_back(r);
  }
  core::BetMatrix filtered;
  filtered.Allocate(static_cast<int32_t>(kept.size()), 5);
  for (std::size_t k = 0; k < kept.size(); ++k) {
    std::copy(all.Row(kept[k]), all.Row(kept[k]) + 5, filtered.Row(static_cast<int32_t>(k) + 1));
  }
  return filtered;
}

// The reduction of the row's filtered bets by a method, with compaction when `compact_seconds`.
reduction::ReductionResult Reduce(const Row& row, const std::vector<uint8_t>& numbers,
                                  const core::BetMatrix& filtered, int method, int compact_seconds,
                                  std::optional<uint64_t> seed, BenchView& view) {
  reduction::ReductionInput input;
  input.selected_numbers = &numbers;
  input.filtered_system = &filtered;
  input.full_system_intact = row.filter == nullptr;
  reduction::ReductionOptions options;
  options.reduction_type = row.type;
  options.reduction_method = method;
  options.cycles_on = true;
  options.compact_seconds = compact_seconds;
  options.compact_seed = seed;
  return reduction::RunReduction(input, options, view);
}

Outcome Run(const Row& row, int method, int compact_seconds, int cycles,
            std::optional<uint64_t> seed) {
  const std::vector<uint8_t> numbers = NumbersOf(row);
  const core::BetMatrix filtered = FilteredBets(row);
  BenchView view(cycles);
  const Clock::time_point start = Clock::now();
  const reduction::ReductionResult result =
      Reduce(row, numbers, filtered, method, compact_seconds, seed, view);
  Outcome outcome;
  outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  outcome.count = result.reduced_count;
  outcome.verified =
      GuaranteeHolds(filtered, numbers, result.reduced, result.reduced_count, 5 - row.type);
  outcome.cycles_count = result.compacted_from > 0 ? result.compacted_from : result.reduced_count;
  outcome.cycles_checked = result.compacted_from > 0 || compact_seconds == 0;
  outcome.cycles_seconds = result.compacted_from > 0
                               ? std::chrono::duration<double>(view.cycles_ended - start).count()
                               : outcome.seconds;
  if (result.compacted_from > 0 && result.reduced_count < result.compacted_from) {
    outcome.seconds = std::chrono::duration<double>(view.best_found - start).count();
  } else if (result.compacted_from > 0) {
    outcome.seconds = outcome.cycles_seconds;
  }
  return outcome;
}

// The run of median size among several (the median time among those of that size), verified
// only when every run was.
Outcome Median(std::vector<Outcome> runs) {
  std::sort(runs.begin(), runs.end(), [](const Outcome& a, const Outcome& b) {
    return a.count != b.count ? a.count < b.count : a.seconds < b.seconds;
  });
  Outcome median = runs[runs.size() / 2];
  for (const Outcome& run : runs) {
    median.verified = median.verified && run.verified;
    median.cycles_checked = median.cycles_checked && run.cycles_checked;
  }
  std::vector<Outcome> by_cycles = runs;
  std::sort(by_cycles.begin(), by_cycles.end(), [](const Outcome& a, const Outcome& b) {
    return a.cycles_count != b.cycles_count ? a.cycles_count < b.cycles_count
                                            : a.cycles_seconds < b.cycles_seconds;
  });
  median.cycles_count = by_cycles[by_cycles.size() / 2].cycles_count;
  median.cycles_seconds = by_cycles[by_cycles.size() / 2].cycles_seconds;
  return median;
}

std::string Cell(const Outcome& outcome) {
  char text[64];
  std::snprintf(text, sizeof text, "%d%s (%.1f s)", static_cast<int>(outcome.count),
                outcome.verified ? "" : " NOT VERIFIED", outcome.seconds);
  return text;
}

// One compaction from Optimus's result (one cycle, kept in `start_file` when named), with the
// size it had reached at 10, 60 and 300 s (and at its end), in wall-clock and processor seconds.
bool Curve(const Row& row, double seconds, int threads, std::optional<uint64_t> seed,
           const std::string& start_file) {
  const std::vector<uint8_t> numbers = NumbersOf(row);
  const core::BetMatrix filtered = FilteredBets(row);
  const int radius = 2 * row.type;
  std::vector<int32_t> start_rows;
  if (!start_file.empty()) {
    std::ifstream in(start_file);
    for (int32_t r = 0; in >> r;) start_rows.push_back(r);
  }
  if (start_rows.empty()) {
    auto key = [](const uint8_t* bet) {
      uint64_t mask = 0;
      for (int i = 0; i < 5; ++i) mask |= uint64_t{1} << bet[i];
      return mask;
    };
    std::map<uint64_t, int32_t> row_of;
    for (int32_t r = 1; r <= filtered.RowCount(); ++r) row_of[key(filtered.Row(r))] = r;
    BenchView view(1);
    const reduction::ReductionResult result =
        Reduce(row, numbers, filtered, reduction::kMethodOptimus, 0, std::nullopt, view);
    for (int32_t r = 1; r <= result.reduced_count; ++r) {
      // Positions and numbers agree: the numbers are 1..n.
      start_rows.push_back(row_of[key(result.reduced.Row(r))]);
    }
    if (!start_file.empty()) {
      std::ofstream out(start_file);
      for (const int32_t r : start_rows) out << r << '\n';
    }
  }
  reduction::CoverEngine checker(filtered, row.n, radius, row.filter == nullptr);
  const reduction::CompactionInput input{&filtered, row.n, radius, row.filter == nullptr};
  struct Point {
    double wall;
    double processor;
    int32_t count;
  };
  std::vector<Point> points = {{0.0, 0.0, static_cast<int32_t>(start_rows.size())}};
  const Clock::time_point start = Clock::now();
  const std::clock_t processor_start = std::clock();
  const reduction::CompactionOutcome outcome = reduction::CompactSystem(
      input, start_rows, seconds, threads,
      [&checker](const std::vector<int32_t>& rows) { return checker.CoversEveryBet(rows); },
      [&](const reduction::CompactionStatus& status) {
        if (status.best_count != points.back().count) {
          points.push_back({std::chrono::duration<double>(Clock::now() - start).count(),
                            static_cast<double>(std::clock() - processor_start) / CLOCKS_PER_SEC,
                            status.best_count});
        }
        return true;
      },
      seed);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double processor = static_cast<double>(std::clock() - processor_start) / CLOCKS_PER_SEC;
  core::BetMatrix reduced(static_cast<int32_t>(outcome.rows.size()), 5);
  for (std::size_t i = 0; i < outcome.rows.size(); ++i) {
    std::copy(filtered.Row(outcome.rows[i]), filtered.Row(outcome.rows[i]) + 5,
              reduced.Row(static_cast<int32_t>(i) + 1));
  }
  const bool verified = GuaranteeHolds(filtered, numbers, reduced,
                                       static_cast<int32_t>(outcome.rows.size()), 5 - row.type);
  std::printf("\"%s\", %d: start %d\n", reduction::ReductionTypeText(row.type), row.n,
              points.front().count);
  for (const double mark : {1.0, 3.0, 10.0, 30.0, 60.0, 120.0, 300.0, 600.0}) {
    if (mark > seconds) break;
    const Point* reached = &points.front();
    for (const Point& point : points) {
      if (point.wall <= mark) reached = &point;
    }
    std::printf("  at %4.0f s: %d (found at %.1f s wall, %.1f s processor)\n", mark, reached->count,
                reached->wall, reached->processor);
  }
  std::printf("  end: %d%s after %.1f s wall, %.1f s processor, %d threads%s\n",
              static_cast<int>(outcome.rows.size()), verified ? " verified" : " NOT VERIFIED", wall,
              processor, seed ? 1 : threads, seed ? " (seeded)" : "");
  return verified;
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
  int runs = 3;
  std::optional<uint64_t> seed;
  std::optional<Row> curve;
  double curve_seconds = 0.0;
  int threads = reduction::DefaultCompactionThreads();
  std::string start_file;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const std::string value = argv[i + 1];
    if (option == "--budgets") {
      budgets = ParseInts(value);
    } else if (option == "--runs") {
      runs = std::max(1, std::atoi(value.c_str()));
    } else if (option == "--filtered") {
      if (std::atoi(value.c_str()) != 0) rows = kFilteredRows;
    } else if (option == "--seed") {
      seed = static_cast<uint64_t>(std::atoll(value.c_str()));
    } else if (option == "--curve") {
      const std::vector<int> parts = ParseInts([&] {
        std::string text = value;
        std::replace(text.begin(), text.end(), ':', ',');
        return text;
      }());
      if (parts.size() != 3) {
        std::fprintf(stderr, "--curve type:n:seconds\n");
        return 2;
      }
      curve = Row{parts[0], parts[1]};
      curve_seconds = parts[2];
    } else if (option == "--threads") {
      threads = std::max(1, std::atoi(value.c_str()));
    } else if (option == "--start") {
      start_file = value;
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

  if (curve) return Curve(*curve, curve_seconds, threads, seed, start_file) ? 0 : 1;

  std::printf("| guarantee, n%s | Fast | Optimus |", rows.front().base != nullptr ? ", base" : "");
  for (const int b : budgets) std::printf(" Optimus + compaction %d s |", b);
  std::printf("\n|---|---|---|");
  for (std::size_t b = 0; b < budgets.size(); ++b) std::printf("---|");
  std::printf("\n");
  std::fflush(stdout);
  bool all_verified = true;
  for (const Row& row : rows) {
    if (row.base != nullptr) {
      std::printf("| \"%s\", %d, %s | ", reduction::ReductionTypeText(row.type), row.n, row.base);
    } else {
      std::printf("| \"%s\", %d | ", reduction::ReductionTypeText(row.type), row.n);
    }
    std::fflush(stdout);
    const int row_cycles = cycles > 0 ? cycles : (row.n >= 40 ? 1 : 20);
    auto median_of_runs = [&](int method, int seconds) {
      std::vector<Outcome> all;
      for (int r = 0; r < runs; ++r) all.push_back(Run(row, method, seconds, row_cycles, seed));
      return Median(all);
    };
    std::vector<Outcome> outcomes;
    outcomes.push_back(median_of_runs(reduction::kMethodFast, 0));
    for (const int b : budgets) outcomes.push_back(median_of_runs(reduction::kMethodOptimus, b));
    if (outcomes.size() == 1) outcomes.push_back(median_of_runs(reduction::kMethodOptimus, 0));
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
      "passes). Median of %d runs; compaction times are from the start of the reduction, "
      "cycles included, until the kept size was found.\n",
      cycles > 0 ? std::to_string(cycles).c_str() : "20, 1 for n >= 40", runs);
  return all_verified ? 0 : 1;
}
