#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/bet_matrix.h"

namespace kombira::reduction {

// The system to shrink: every filtered bet must keep a bet of the system within the radius, and
// the system's bets are themselves filtered bets.
struct CompactionInput {
  const core::BetMatrix* filtered = nullptr;  // positions 1..n, 5 cells, rows 1..N
  int n = 0;                                  // selected numbers
  int radius = 2;                             // 2 "4 (n-1)", 4 "3 (n-2)", 6 "2 (n-3)"
  bool full_system_intact = false;            // every 5-combination of the n numbers is filtered
};

struct CompactionStatus {
  int32_t best_count = 0;     // size of the smallest verified system so far
  double seconds_left = 0.0;  // of the time budget
};

// Called on the caller's thread several times a second and after every verified improvement.
// Returning false stops the search (the smallest verified system is kept).
using CompactionMonitor = std::function<bool(const CompactionStatus&)>;

// Exact check of a candidate system (filtered rows): true when it covers every filtered bet.
using CoverageCheck = std::function<bool(const std::vector<int32_t>& rows)>;

struct CompactionOutcome {
  std::vector<int32_t> rows;  // filtered rows of the smallest verified system
  bool stopped = false;       // the monitor asked to stop before the budget ran out
};

// Local search for a smaller system with the same guarantee, starting from `start_rows` (which
// must cover every filtered bet) and, for the full system, from the group constructions. Runs
// independent annealing chains on `threads` threads for at most `seconds`. A system replaces the
// current best only when `check` accepts it, so the outcome is never larger than the start.
// The chains race each other and the clock, so results vary from run to run. With a seed one
// chain runs, and its budget counts work instead of time (about `seconds` on a current desktop):
// the same inputs and seed give the same system on any machine, unless the monitor stops it.
CompactionOutcome CompactSystem(const CompactionInput& input,
                                const std::vector<int32_t>& start_rows, double seconds, int threads,
                                const CoverageCheck& check, const CompactionMonitor& monitor,
                                std::optional<uint64_t> seed = std::nullopt);

// The worker threads used when the caller does not say: both cores of a two-core machine.
int DefaultCompactionThreads();

// The full system of n numbers covered through groups: the numbers are split so that any five of
// them put at least `5 - radius / 2` into one group, and each group gets blocks holding every such
// subset of it. Radius 6 uses up to four groups, radius 4 up to two. Radius 2 uses two parts with
// every 4-subset inside a part and the 4-sets across them picked by a 0/1 matrix (12 to 50
// numbers, else empty). Blocks are five ascending positions 1..n. The covers of single groups
// are searched within `seconds`.
std::vector<std::array<uint8_t, 5>> GroupConstruction(int n, int radius, double seconds);

}  // namespace kombira::reduction
