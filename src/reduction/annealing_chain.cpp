#include "reduction/annealing_chain.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace kombira::reduction::detail {

namespace {

// Annealing schedule. Costs are counts of uncovered bets, so a rise of 1 is accepted with
// probability exp(-1 / T): about 2 % at the mild start, 19 % at the hot one, practically never
// once the chain has cooled down, when it is heated again. Mild starts suit large systems, hot
// ones get small systems out of deep local minima: below kHotLimit bets chains alternate between
// them, each chain starting with a different one.
constexpr double kStartTemperature = 0.25;
constexpr double kHotStartTemperature = 0.6;
constexpr int32_t kHotLimit = 1000;
constexpr double kCooling = 0.99;
constexpr double kFrozenTemperature = 0.04;
constexpr int64_t kMovesPerTemperature = 2000;
constexpr int kDropSamples = 256;  // blocks weighed before one is dropped from a large system

// Work of the chains per second that a counted budget assumes: about what one core of a
// current desktop walks.
constexpr double kCountedWorkPerSecond = 80e6;

Clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(std::max(0.0, seconds)));
}

}  // namespace

SearchBudget SearchBudget::Timed(double seconds) {
  SearchBudget budget;
  budget.m_deadline = Clock::now() + Seconds(seconds);
  return budget;
}

SearchBudget SearchBudget::Counted(double seconds) {
  SearchBudget budget;
  budget.m_counted = true;
  budget.m_done = std::make_shared<std::atomic<int64_t>>(0);
  budget.m_limit = static_cast<int64_t>(std::max(0.0, seconds) * kCountedWorkPerSecond);
  return budget;
}

SearchBudget SearchBudget::Part(double seconds) const {
  SearchBudget part = *this;
  if (m_counted) {
    const auto work = static_cast<int64_t>(std::max(0.0, seconds) * kCountedWorkPerSecond);
    part.m_limit = std::min(m_limit, m_done->load() + work);
  } else {
    part.m_deadline = std::min(m_deadline, Clock::now() + Seconds(seconds));
  }
  return part;
}

bool SearchBudget::Spent() const {
  return m_counted ? m_done->load() >= m_limit : Clock::now() >= m_deadline;
}

double SearchBudget::SecondsLeft() const {
  if (m_counted) {
    return std::max<double>(0.0, static_cast<double>(m_limit - m_done->load())) /
           kCountedWorkPerSecond;
  }
  return std::max(0.0, std::chrono::duration<double>(m_deadline - Clock::now()).count());
}

void SearchBudget::Spend(int64_t work) const {
  if (m_counted) m_done->fetch_add(work);
}

uint64_t ColexUnrank(int32_t rank, int size) {
  uint64_t mask = 0;
  int top = 50;
  for (int i = size; i >= 1; --i) {
    int p = i - 1;
    while (p + 1 < top && Choose(p + 1, i) <= rank) ++p;
    rank -= Choose(p, i);
    mask |= Bit(p);
    top = p;
  }
  return mask;
}

namespace {

// One annealing chain over systems of a fixed size: the cost is the number of uncovered
// targets, and a move shifts one block one point toward a random uncovered target.
class CoverChain {
 public:
  CoverChain(const CoverProblem& problem, uint64_t seed)
      : m_problem(problem),
        m_random(seed * 0x9E3779B97F4A7C15ULL + 1),
        m_key_size(problem.min_shared - 1),
        m_key_count(static_cast<int>(kSlotSubsets.by_size[problem.min_shared - 1].size())) {
    m_count.assign(static_cast<std::size_t>(problem.TargetSpace()), 0);
    m_uncovered_at.assign(m_count.size(), -1);
    m_in_system.assign(static_cast<std::size_t>(problem.BlockSpace()), 0);
    m_by_key.resize(static_cast<std::size_t>(Choose(problem.n, m_key_size)));
  }

  void Load(const std::vector<uint64_t>& blocks) {
    while (!m_blocks.empty()) RemoveSlot(Size() - 1);
    std::fill(m_count.begin(), m_count.end(), 0);
    std::fill(m_uncovered_at.begin(), m_uncovered_at.end(), -1);
    m_uncovered.clear();
    m_uncovered_mask.clear();
    for (const uint64_t block : blocks) {
      if (!m_in_system[ColexRank(block)]) AddBlock(block);
    }
    for (int32_t rank = 0; rank < static_cast<int32_t>(m_count.size()); ++rank) {
      if (m_count[rank] == 0 && m_problem.IsTarget(rank)) {
        AddUncovered(rank, ColexUnrank(rank, m_problem.target_size));
      }
    }
  }

  int32_t Size() const { return static_cast<int32_t>(m_blocks.size()); }
  int32_t Uncovered() const { return static_cast<int32_t>(m_uncovered.size()); }
  const std::vector<uint64_t>& Blocks() const { return m_blocks; }
  bool Holds(uint64_t block) const { return m_in_system[ColexRank(block)] != 0; }

  // Greedy completion: a block around a random uncovered target, filled with random points.
  void CompleteRandomly() {
    while (Uncovered() > 0) {
      uint64_t block = m_uncovered_mask[Below(Uncovered())];
      while (std::popcount(block) < 5) block |= Bit(Below(m_problem.n));
      if (!Holds(block)) AddBlock(block);
    }
  }

  // Drops the block whose loss uncovers the fewest targets (of a sample in large systems), and
  // records the blocks walked in the budget's work.
  void DropBlock(const SearchBudget& budget) {
    const int32_t size = Size();
    const bool all = size <= kDropSamples;
    int32_t best_slot = 0;
    int32_t best_loss = std::numeric_limits<int32_t>::max();
    for (int i = 0; i < (all ? size : kDropSamples); ++i) {
      const int32_t slot = all ? i : Below(size);
      int32_t loss = 0;
      m_problem.ForEachCovered(m_blocks[slot], [&](int32_t rank, uint64_t) {
        if (m_count[rank] == 1) ++loss;
      });
      if (loss < best_loss) {
        best_loss = loss;
        best_slot = slot;
      }
    }
    RemoveSlot(best_slot);
    budget.Spend(int64_t{all ? size : kDropSamples} * m_problem.TargetsPerBlock());
  }

  // Load, with the blocks walked recorded in the budget's work.
  void Load(const std::vector<uint64_t>& blocks, const SearchBudget& budget) {
    Load(blocks);
    budget.Spend(static_cast<int64_t>(blocks.size()) * m_problem.TargetsPerBlock());
  }

  // Tries up to `moves` moves at the temperature; returns early when nothing is uncovered or
  // when `stop` says so.
  // Every move tried is recorded in the budget's work, 64 at a time.
  template <class Stop>
  void Anneal(int64_t moves, double temperature, const SearchBudget& budget, Stop&& stop) {
    const int64_t work = 64 * m_problem.TargetsPerBlock();
    for (int64_t i = 0; i < moves && Uncovered() > 0; ++i) {
      if ((i & 63) == 0) {
        if (i > 0) budget.Spend(work);
        if (stop()) return;
      }
      TryMove(temperature);
    }
  }

 private:
  uint64_t Next() {
    // xorshift64*
    m_random ^= m_random >> 12;
    m_random ^= m_random << 25;
    m_random ^= m_random >> 27;
    return m_random * 0x2545F4914F6CDD1DULL;
  }
  int32_t Below(int32_t k) {
    return static_cast<int32_t>((Next() >> 32) % static_cast<uint64_t>(k));
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  uint64_t RandomPoint(uint64_t mask) {
    int skip = Below(std::popcount(mask));
    for (; skip > 0; --skip) mask &= mask - 1;
    return mask & (~mask + 1);
  }

  void AddUncovered(int32_t rank, uint64_t mask) {
    m_uncovered_at[rank] = Uncovered();
    m_uncovered.push_back(rank);
    m_uncovered_mask.push_back(mask);
  }
  void RemoveUncovered(int32_t rank) {
    const int32_t at = m_uncovered_at[rank];
    if (at < 0) return;
    const int32_t last = m_uncovered.back();
    m_uncovered[at] = last;
    m_uncovered_mask[at] = m_uncovered_mask.back();
    m_uncovered_at[last] = at;
    m_uncovered.pop_back();
    m_uncovered_mask.pop_back();
    m_uncovered_at[rank] = -1;
  }

  void Cover(uint64_t block) {
    m_problem.ForEachCovered(block, [&](int32_t rank, uint64_t) {
      if (m_count[rank]++ == 0) RemoveUncovered(rank);
    });
  }
  void Uncover(uint64_t block) {
    m_problem.ForEachCovered(block, [&](int32_t rank, uint64_t mask) {
      if (--m_count[rank] == 0) AddUncovered(rank, mask);
    });
  }

  // Blocks are listed under each of their (min_shared - 1)-subsets, so the blocks one point
  // short of a target are found through the target's own subsets of that size.
  void IndexAdd(int32_t slot) {
    uint64_t points[5];
    Points(m_blocks[slot], points);
    int k = 0;
    for (const uint8_t slots : kSlotSubsets.by_size[m_key_size]) {
      const int32_t key = ColexRank(Gather(slots, points));
      std::vector<int32_t>& list = m_by_key[key];
      m_key_of[slot][k] = key;
      m_key_at[slot][k] = static_cast<int32_t>(list.size());
      list.push_back(slot);
      ++k;
    }
  }
  void IndexRemove(int32_t slot) {
    for (int k = 0; k < m_key_count; ++k) {
      const int32_t key = m_key_of[slot][k];
      std::vector<int32_t>& list = m_by_key[key];
      const int32_t at = m_key_at[slot][k];
      const int32_t moved = list.back();
      list[at] = moved;
      for (int j = 0; j < m_key_count; ++j) {
        if (m_key_of[moved][j] == key) m_key_at[moved][j] = at;
      }
      list.pop_back();
    }
  }

  void AddBlock(uint64_t block) {
    m_blocks.push_back(block);
    m_key_of.emplace_back();
    m_key_at.emplace_back();
    m_in_system[ColexRank(block)] = 1;
    Cover(block);
    IndexAdd(Size() - 1);
  }
  void RemoveSlot(int32_t slot) {
    const int32_t last = Size() - 1;
    IndexRemove(slot);
    Uncover(m_blocks[slot]);
    m_in_system[ColexRank(m_blocks[slot])] = 0;
    if (slot != last) {
      IndexRemove(last);
      m_blocks[slot] = m_blocks[last];
      IndexAdd(slot);
    }
    m_blocks.pop_back();
    m_key_of.pop_back();
    m_key_at.pop_back();
  }
  void ReplaceSlot(int32_t slot, uint64_t block) {
    const uint64_t old = m_blocks[slot];
    IndexRemove(slot);
    // Covering first keeps the targets both blocks cover off the uncovered list.
    Cover(block);
    Uncover(old);
    m_in_system[ColexRank(old)] = 0;
    m_in_system[ColexRank(block)] = 1;
    m_blocks[slot] = block;
    IndexAdd(slot);
  }

  // A block that meets the target in min_shared - 1 points, or -1 when there is none.
  int32_t BlockOneShort(uint64_t target) {
    uint64_t points[5];
    const int size = Points(target, points);
    int32_t keys[10];
    int key_count = 0;
    int64_t total = 0;
    for (const uint8_t slots : kSlotSubsets.by_size[m_key_size]) {
      if (slots >> size) continue;  // targets smaller than five use their own slots only
      const int32_t key = ColexRank(Gather(slots, points));
      keys[key_count++] = key;
      total += static_cast<int64_t>(m_by_key[key].size());
    }
    if (total == 0) return -1;
    auto pick = static_cast<int64_t>(Next() % static_cast<uint64_t>(total));
    for (int k = 0; k < key_count; ++k) {
      const std::vector<int32_t>& list = m_by_key[keys[k]];
      if (pick < static_cast<int64_t>(list.size())) return list[pick];
      pick -= static_cast<int64_t>(list.size());
    }
    return -1;
  }

  void TryMove(double temperature) {
    const uint64_t target = m_uncovered_mask[Below(Uncovered())];
    const int need = m_problem.min_shared;
    int32_t slot = BlockOneShort(target);
    if (slot < 0) slot = Below(Size());
    const uint64_t block = m_blocks[slot];
    uint64_t moved = block;
    while (std::popcount(moved & target) < need) {
      moved ^= RandomPoint(moved & ~target) | RandomPoint(target & ~moved);
    }
    const int32_t moved_rank = ColexRank(moved);
    if (!m_problem.IsCandidate(moved_rank) || m_in_system[moved_rank]) return;
    // The largest cost rise this move may bring and still be taken.
    const double u = Uniform();
    const double allowed =
        u > 0.0 ? -temperature * std::log(u) : std::numeric_limits<double>::infinity();
    int32_t gained = 0;
    m_problem.ForEachCovered(moved, [&](int32_t rank, uint64_t) {
      if (m_count[rank] == 0) ++gained;
    });
    int32_t lost = 0;
    m_problem.ForEachCovered(block, [&](int32_t rank, uint64_t mask) {
      if (m_count[rank] == 1 && std::popcount(mask & moved) < need) ++lost;
    });
    if (static_cast<double>(lost - gained) > allowed) return;
    ReplaceSlot(slot, moved);
  }

  const CoverProblem& m_problem;
  uint64_t m_random;
  int m_key_size;
  int m_key_count;
  std::vector<uint64_t> m_blocks;
  std::vector<int32_t> m_count;      // by target rank: blocks covering it
  std::vector<int32_t> m_uncovered;  // target ranks
  std::vector<uint64_t> m_uncovered_mask;
  std::vector<int32_t> m_uncovered_at;  // by target rank: index in m_uncovered, -1 if covered
  std::vector<uint8_t> m_in_system;     // by block rank
  std::vector<std::vector<int32_t>> m_by_key;
  std::vector<std::array<int32_t, 10>> m_key_of;  // by slot: its keys
  std::vector<std::array<int32_t, 10>> m_key_at;  // by slot: its place in each key's list
};

}  // namespace

void RunChain(const CoverProblem& problem, SharedBest& shared, uint64_t seed,
              const SearchBudget& budget, const std::atomic<bool>* cancel, int32_t floor) {
  auto should_stop = [&] {
    return shared.stop.load() || (cancel != nullptr && cancel->load()) || budget.Spent();
  };
  CoverChain chain(problem, seed);
  chain.Load(shared.Copy(), budget);
  if (chain.Uncovered() > 0 || chain.Size() <= floor) return;
  chain.DropBlock(budget);
  uint64_t heats = seed;
  auto start_temperature = [&heats, &chain] {
    const bool hot = (heats++ % 2) != 0 && chain.Size() < kHotLimit;
    return hot ? kHotStartTemperature : kStartTemperature;
  };
  double temperature = start_temperature();
  while (!should_stop()) {
    chain.Anneal(kMovesPerTemperature, temperature, budget, should_stop);
    if (chain.Uncovered() == 0) {
      shared.Publish(chain.Blocks());
      if (chain.Size() <= floor) return;
      chain.DropBlock(budget);
      continue;
    }
    if (shared.size.load() <= chain.Size()) {
      chain.Load(shared.Copy(), budget);
      if (chain.Size() <= floor) return;
      chain.DropBlock(budget);
      temperature = start_temperature();
      continue;
    }
    temperature *= kCooling;
    if (temperature < kFrozenTemperature) temperature = start_temperature();
  }
}

int32_t CoverLowerBound(int v, int t) {
  if (t <= 0) return 1;
  if (v < t) return 0;
  int64_t bound = 1;
  for (int i = 0; i < t; ++i) {
    const int points = v - t + 1 + i;
    const int block = 5 - t + 1 + i;
    bound = (points * bound + block - 1) / block;
  }
  return static_cast<int32_t>(bound);
}

ChainThreads::~ChainThreads() {
  if (m_threads.empty()) return;
  m_shared.stop = true;
  for (std::thread& thread : m_threads)
    if (thread.joinable()) thread.join();
}

void ChainThreads::Start(std::function<void()> chain) {
  ++m_running;
  m_threads.emplace_back([this, chain = std::move(chain)] {
    try {
      chain();
    } catch (...) {
      const std::lock_guard<std::mutex> lock(m_failure_mutex);
      if (!m_failure) m_failure = std::current_exception();
    }
    m_shared.stop = true;
    --m_running;
  });
}

void ChainThreads::Join() {
  for (std::thread& thread : m_threads) thread.join();
  m_threads.clear();
  if (m_failure) std::rethrow_exception(m_failure);
}

std::vector<uint64_t> SearchGroupCover(int v, int t, const SearchBudget& budget,
                                       const std::atomic<bool>& cancel,
                                       const std::vector<uint64_t>& start, int threads) {
  CoverProblem problem;
  problem.n = v;
  problem.target_size = t;
  problem.min_shared = t;
  SharedBest shared;
  if (start.empty()) {
    CoverChain random_start(problem, 7);
    random_start.Load({});
    random_start.CompleteRandomly();
    shared.Set(random_start.Blocks());
  } else {
    shared.Set(start);
  }
  // No cover is smaller than the lower bound: reaching it ends the search early.
  const int32_t floor = std::max(1, CoverLowerBound(v, t));
  const uint64_t seed = start.empty() ? 11 : 13;
  ChainThreads chains(shared);
  for (int i = 0; i < std::max(1, threads); ++i) {
    chains.Start([&, i] {
      RunChain(problem, shared, seed + 100 * static_cast<uint64_t>(i), budget, &cancel, floor);
    });
  }
  chains.Join();
  return shared.Copy();
}

}  // namespace kombira::reduction::detail
