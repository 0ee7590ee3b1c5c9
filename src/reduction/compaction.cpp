#include "reduction/compaction.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "reduction/annealing_chain.h"

namespace kombira::reduction {

using core::ColexRank;
using detail::BuildGroupConstruction;
using detail::ChainThreads;
using detail::Clock;
using detail::CoverProblem;
using detail::MaskOf;
using detail::RunChain;
using detail::SearchBudget;
using detail::SharedBest;

int DefaultCompactionThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 8u));
}

CompactionOutcome CompactSystem(const CompactionInput& input,
                                const std::vector<int32_t>& start_rows, double seconds, int threads,
                                const CoverageCheck& check, const CompactionMonitor& monitor,
                                std::optional<uint64_t> seed) {
  CompactionOutcome outcome;
  outcome.rows = start_rows;
  const core::BetMatrix& filtered = *input.filtered;
  const int n = input.n;
  if (start_rows.size() <= 1 || n < 5 || n > 50 || seconds <= 0.0) return outcome;

  // A seeded run counts its work instead of watching the clock, on one chain, so that it repeats.
  const SearchBudget budget = seed ? SearchBudget::Counted(seconds) : SearchBudget::Timed(seconds);
  auto report = [&] {
    return monitor(
        CompactionStatus{static_cast<int32_t>(outcome.rows.size()), budget.SecondsLeft()});
  };

  CoverProblem problem;
  problem.n = n;
  problem.target_size = 5;
  problem.min_shared = 5 - input.radius / 2;
  problem.targets_are_members = !input.full_system_intact;
  std::vector<int32_t> row_of(static_cast<std::size_t>(problem.BlockSpace()), 0);
  for (int32_t row = 1; row <= filtered.RowCount(); ++row) {
    row_of[ColexRank(MaskOf(filtered.Row(row)))] = row;
  }
  if (!input.full_system_intact) {
    problem.members.assign(row_of.size(), 0);
    for (std::size_t r = 0; r < row_of.size(); ++r) problem.members[r] = row_of[r] != 0;
  }
  auto rows_of = [&](const std::vector<uint64_t>& blocks) {
    std::vector<int32_t> rows;
    rows.reserve(blocks.size());
    for (const uint64_t block : blocks) rows.push_back(row_of[ColexRank(block)]);
    return rows;
  };
  // Accepted only when every block is a filtered bet and the engine's count says it covers all.
  auto accept = [&](const std::vector<int32_t>& rows) {
    if (rows.size() >= outcome.rows.size()) return false;
    if (std::find(rows.begin(), rows.end(), 0) != rows.end()) return false;
    if (!check(rows)) return false;
    outcome.rows = rows;
    return true;
  };

  if (input.full_system_intact) {
    // A share of the budget goes to the group constructions: a small one for up to 30 numbers,
    // more above, where a block saved in the cover of one of two equal groups saves two. For
    // "3 (n-2)" the chains over a whole system of 40-50 numbers hardly move in a minute, so the
    // groups get most of it; for "4 (n-1)" they get half, the chains gaining about as much.
    // It runs beside this thread, which keeps reporting and watching for a stop.
    const double construction_seconds =
        n <= 30 ? std::min(seconds * 0.2, 10.0) : seconds * (input.radius == 4 ? 0.8 : 0.5);
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::vector<std::array<uint8_t, 5>> construction;
    std::exception_ptr construction_failure;
    std::thread builder([&] {
      try {
        construction = BuildGroupConstruction(n, input.radius, budget.Part(construction_seconds),
                                              cancel, seed ? 1 : std::max(1, threads),
                                              static_cast<int32_t>(start_rows.size()));
      } catch (...) {
        construction_failure = std::current_exception();
      }
      done = true;
    });
    bool stopped = false;
    while (!done.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      if (!stopped && !report()) {
        stopped = true;
        cancel = true;
      }
    }
    builder.join();
    if (construction_failure) std::rethrow_exception(construction_failure);
    std::vector<uint64_t> blocks;
    for (const auto& positions : construction) blocks.push_back(MaskOf(positions.data()));
    if (!blocks.empty()) accept(rows_of(blocks));
    if (stopped || !report()) {
      outcome.stopped = true;
      return outcome;
    }
  }

  SharedBest shared;
  {
    std::vector<uint64_t> blocks;
    for (const int32_t row : outcome.rows) blocks.push_back(MaskOf(filtered.Row(row)));
    shared.Set(std::move(blocks));
  }
  const uint64_t first_seed = seed ? *seed : 1234;
  ChainThreads chains(shared);
  for (int i = 0; i < (seed ? 1 : std::max(1, threads)); ++i) {
    chains.Start(
        [&, i] { RunChain(problem, shared, first_seed + static_cast<uint64_t>(i), budget); });
  }

  // The exact check walks the whole system on this thread, which shares the cores with the
  // chains: new bests are taken at most twice a second, and for large systems so rarely that
  // checking takes at most a tenth of the time (and once more at the end).
  uint64_t seen = 0;
  Clock::time_point next_check = Clock::now();
  auto take_new_best = [&] {
    const uint64_t version = shared.version.load();
    if (version == seen) return;
    seen = version;
    const Clock::time_point started = Clock::now();
    accept(rows_of(shared.Copy()));
    const Clock::time_point ended = Clock::now();
    next_check =
        started + std::max<Clock::duration>(std::chrono::milliseconds(500), (ended - started) * 10);
  };
  while (!budget.Spent() && !shared.stop.load() && chains.Running() > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    if (Clock::now() >= next_check) take_new_best();
    if (!report()) {
      outcome.stopped = true;
      break;
    }
  }
  shared.stop = true;
  chains.Join();
  take_new_best();
  report();
  return outcome;
}

}  // namespace kombira::reduction
