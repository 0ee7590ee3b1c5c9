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
#include <mutex>
#include <thread>
#include <vector>

#include "core/binomial.h"

namespace kombira::reduction {

namespace {

using Clock = std::chrono::steady_clock;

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

int32_t Choose(int a, int k) {
  if (a < 0 || k < 0 || k > 5 || a < k) return 0;
  return core::kBinomial.value[a][k];
}

uint64_t Bit(int point) { return uint64_t{1} << point; }

// Rank of a set of points 0..n-1 among the sets of its size, in colex order: the sum of
// C(p_i, i + 1) over its points in ascending order.
int32_t ColexRank(uint64_t mask) {
  int32_t rank = 0;
  for (int i = 1; mask != 0; ++i, mask &= mask - 1) {
    rank += core::kBinomial.value[std::countr_zero(mask)][i];
  }
  return rank;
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

// The subsets of five slots by size, as 5-bit masks.
struct SlotSubsets {
  std::array<std::vector<uint8_t>, 6> by_size;
  SlotSubsets() {
    for (int s = 0; s < 32; ++s) by_size[std::popcount(static_cast<unsigned>(s))].push_back(s);
  }
};
const SlotSubsets kSlotSubsets;

// The points of a mask, as single-bit masks, ascending.
int Points(uint64_t mask, uint64_t* points) {
  int count = 0;
  for (; mask != 0; mask &= mask - 1) points[count++] = mask & (~mask + 1);
  return count;
}

uint64_t Gather(uint8_t slots, const uint64_t* points) {
  uint64_t mask = 0;
  for (int s = 0; s < 5; ++s) {
    if ((slots >> s) & 1) mask |= points[s];
  }
  return mask;
}

// Blocks are 5-sets of n points; a block covers a target (a set of target_size points) when
// they share at least min_shared points. Targets and candidate blocks may be limited to the
// filtered bets.
struct CoverProblem {
  int n = 0;
  int target_size = 5;
  int min_shared = 4;
  std::vector<uint8_t> members;  // by colex rank of a 5-set; empty when every 5-set counts
  bool targets_are_members = false;

  int32_t TargetSpace() const { return Choose(n, target_size); }
  int32_t BlockSpace() const { return Choose(n, 5); }
  bool IsTarget(int32_t rank) const { return !targets_are_members || members[rank] != 0; }
  bool IsCandidate(int32_t rank) const { return members.empty() || members[rank] != 0; }

  // f(rank, mask) for every target the block covers.
  template <class F>
  void ForEachCovered(uint64_t block, F&& f) const {
    uint64_t inside[5];
    Points(block, inside);
    uint64_t outside[64];
    const uint64_t all = n >= 64 ? ~uint64_t{0} : Bit(n) - 1;
    const int outside_count = Points(all & ~block, outside);
    auto emit = [&](uint64_t target) {
      const int32_t rank = ColexRank(target);
      if (IsTarget(rank)) f(rank, target);
    };
    for (int shared = std::min(5, target_size); shared >= min_shared; --shared) {
      const int rest = target_size - shared;
      if (rest > outside_count) continue;
      for (const uint8_t slots : kSlotSubsets.by_size[shared]) {
        const uint64_t base = Gather(slots, inside);
        switch (rest) {
          case 0:
            emit(base);
            break;
          case 1:
            EachWithOne(base, outside, outside_count, f);
            break;
          case 2:
            EachWithTwo(base, outside, outside_count, f);
            break;
          default:  // 3: a block of five meets the target in at least two points
            for (int a = 0; a < outside_count; ++a) {
              for (int b = a + 1; b < outside_count; ++b) {
                const uint64_t pair = base | outside[a] | outside[b];
                for (int c = b + 1; c < outside_count; ++c) emit(pair | outside[c]);
              }
            }
            break;
        }
      }
    }
  }

 private:
  static int32_t Term(uint64_t point, int index) {
    return core::kBinomial.value[std::countr_zero(point)][index];
  }

  // The targets made of `base` and one outside point. The rank of base + q is the base's
  // points below q at their own index, q, and the points above q one index higher, so each
  // target costs a few additions.
  template <class F>
  void EachWithOne(uint64_t base, const uint64_t* outside, int outside_count, F&& f) const {
    uint64_t points[5];
    const int size = Points(base, points);
    int32_t below[6];
    int32_t above[6];
    below[0] = 0;
    for (int m = 1; m <= size; ++m) below[m] = below[m - 1] + Term(points[m - 1], m);
    above[size] = 0;
    for (int m = size - 1; m >= 0; --m) above[m] = above[m + 1] + Term(points[m], m + 2);
    int m = 0;
    for (int a = 0; a < outside_count; ++a) {
      const uint64_t q = outside[a];
      while (m < size && points[m] < q) ++m;
      const int32_t rank = below[m] + Term(q, m + 1) + above[m];
      if (IsTarget(rank)) f(rank, base | q);
    }
  }

  // The same with two outside points q1 < q2: kept[m1][m2] holds the base's terms when m1 of
  // its points lie below q1 and m2 below q2.
  template <class F>
  void EachWithTwo(uint64_t base, const uint64_t* outside, int outside_count, F&& f) const {
    uint64_t points[5];
    const int size = Points(base, points);
    int32_t kept[6][6] = {};
    for (int m1 = 0; m1 <= size; ++m1) {
      for (int m2 = m1; m2 <= size; ++m2) {
        int32_t sum = 0;
        for (int j = 0; j < size; ++j)
          sum += Term(points[j], j < m1 ? j + 1 : (j < m2 ? j + 2 : j + 3));
        kept[m1][m2] = sum;
      }
    }
    int m1 = 0;
    for (int a = 0; a < outside_count; ++a) {
      const uint64_t q1 = outside[a];
      while (m1 < size && points[m1] < q1) ++m1;
      const int32_t first = Term(q1, m1 + 1);
      int m2 = m1;
      for (int b = a + 1; b < outside_count; ++b) {
        const uint64_t q2 = outside[b];
        while (m2 < size && points[m2] < q2) ++m2;
        const int32_t rank = kept[m1][m2] + first + Term(q2, m2 + 2);
        if (IsTarget(rank)) f(rank, base | q1 | q2);
      }
    }
  }
};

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

  // Drops the block whose loss uncovers the fewest targets (of a sample in large systems).
  void DropBlock() {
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
  }

  // Tries up to `moves` moves at the temperature; returns early when nothing is uncovered or
  // when `stop` says so.
  template <class Stop>
  void Anneal(int64_t moves, double temperature, Stop&& stop) {
    for (int64_t i = 0; i < moves && Uncovered() > 0; ++i) {
      if ((i & 63) == 0 && stop()) return;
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

// The smallest cover any chain has found, and the flag that ends every chain.
struct SharedBest {
  std::mutex mutex;
  std::vector<uint64_t> blocks;
  std::atomic<int32_t> size{0};
  std::atomic<uint64_t> version{0};
  std::atomic<bool> stop{false};

  void Set(std::vector<uint64_t> start) {
    const std::lock_guard<std::mutex> lock(mutex);
    size = static_cast<int32_t>(start.size());
    blocks = std::move(start);
  }
  void Publish(const std::vector<uint64_t>& found) {
    const std::lock_guard<std::mutex> lock(mutex);
    if (found.size() >= blocks.size()) return;
    blocks = found;
    size = static_cast<int32_t>(found.size());
    ++version;
  }
  std::vector<uint64_t> Copy() {
    const std::lock_guard<std::mutex> lock(mutex);
    return blocks;
  }
};

// One chain: from the shared best, drop a block and anneal until the rest covers everything,
// publish, and go on one block lower; a chain that falls behind the others takes their best.
void RunChain(const CoverProblem& problem, SharedBest& shared, uint64_t seed,
              Clock::time_point deadline, const std::atomic<bool>* cancel = nullptr,
              int32_t floor = 1) {
  auto should_stop = [&] {
    return shared.stop.load() || (cancel != nullptr && cancel->load()) || Clock::now() >= deadline;
  };
  CoverChain chain(problem, seed);
  chain.Load(shared.Copy());
  if (chain.Uncovered() > 0 || chain.Size() <= floor) return;
  chain.DropBlock();
  uint64_t heats = seed;
  auto start_temperature = [&heats, &chain] {
    const bool hot = (heats++ % 2) != 0 && chain.Size() < kHotLimit;
    return hot ? kHotStartTemperature : kStartTemperature;
  };
  double temperature = start_temperature();
  while (!should_stop()) {
    chain.Anneal(kMovesPerTemperature, temperature, should_stop);
    if (chain.Uncovered() == 0) {
      shared.Publish(chain.Blocks());
      if (chain.Size() <= floor) return;
      chain.DropBlock();
      continue;
    }
    if (shared.size.load() <= chain.Size()) {
      chain.Load(shared.Copy());
      if (chain.Size() <= floor) return;
      chain.DropBlock();
      temperature = start_temperature();
      continue;
    }
    temperature *= kCooling;
    if (temperature < kFrozenTemperature) temperature = start_temperature();
  }
}

uint64_t MaskOf(const uint8_t* positions) {
  uint64_t mask = 0;
  for (int i = 0; i < 5; ++i) mask |= Bit(positions[i] - 1);
  return mask;
}

// Schönheim's lower bound for covering every t-subset of v points with 5-sets.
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

// Every t-subset of v > 5 points held by a block, found by one chain within the deadline.
std::vector<uint64_t> SearchGroupCover(int v, int t, Clock::time_point deadline,
                                       const std::atomic<bool>& cancel) {
  CoverProblem problem;
  problem.n = v;
  problem.target_size = t;
  problem.min_shared = t;
  CoverChain start(problem, 7);
  start.Load({});
  start.CompleteRandomly();
  SharedBest shared;
  shared.Set(start.Blocks());
  // No cover is smaller than the lower bound: reaching it ends the search early.
  RunChain(problem, shared, 11, deadline, &cancel, std::max(1, CoverLowerBound(v, t)));
  return shared.Copy();
}

std::vector<std::array<uint8_t, 5>> BuildGroupConstruction(int n, int radius, double seconds,
                                                           const std::atomic<bool>& cancel);

}  // namespace

int DefaultCompactionThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 8u));
}

std::vector<std::array<uint8_t, 5>> GroupConstruction(int n, int radius, double seconds) {
  const std::atomic<bool> never{false};
  return BuildGroupConstruction(n, radius, seconds, never);
}

namespace {

std::vector<std::array<uint8_t, 5>> BuildGroupConstruction(int n, int radius, double seconds,
                                                           const std::atomic<bool>& cancel) {
  const int need = 5 - radius / 2;
  const int max_groups = radius >= 6 ? 4 : (radius >= 4 ? 2 : 0);
  if (max_groups == 0 || n < 5 || n > 50) return {};
  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(std::max(0.0, seconds)));

  // Covers of single groups by size; sizes up to five need one block (or none below `need`).
  std::map<int, std::vector<uint64_t>> covers;
  auto known = [&](int v) { return v <= 5 || covers.count(v) != 0; };
  auto blocks_for = [&](int v) -> int32_t {
    if (v < need) return 0;
    if (v <= 5) return 1;
    const auto found = covers.find(v);
    return found != covers.end() ? static_cast<int32_t>(found->second.size())
                                 : CoverLowerBound(v, need);
  };

  // The partition of n into at most max_groups sizes (ascending) with the fewest blocks, by the
  // covers found so far and the lower bound for the others.
  std::vector<int> best;
  auto choose = [&](bool known_only) {
    best.clear();
    int32_t best_total = std::numeric_limits<int32_t>::max();
    std::vector<int> sizes;
    auto walk = [&](auto&& self, int left, int smallest) -> void {
      if (left == 0) {
        int32_t total = 0;
        for (const int v : sizes) {
          if (known_only && !known(v)) return;
          total += blocks_for(v);
        }
        if (total < best_total) {
          best_total = total;
          best = sizes;
        }
        return;
      }
      if (static_cast<int>(sizes.size()) == max_groups) return;
      for (int v = smallest; v <= left; ++v) {
        sizes.push_back(v);
        self(self, left - v, v);
        sizes.pop_back();
      }
    };
    walk(walk, n, 1);
  };
  for (;;) {
    choose(false);
    std::vector<int> missing;
    for (const int v : best) {
      if (!known(v) && std::find(missing.begin(), missing.end(), v) == missing.end()) {
        missing.push_back(v);
      }
    }
    if (missing.empty()) break;
    if (Clock::now() >= deadline || cancel.load()) {
      choose(true);
      break;
    }
    // Each missing size gets an equal share of what is left, at most a second.
    const auto left = deadline - Clock::now();
    const auto share = std::min<Clock::duration>(left / static_cast<int>(missing.size() + 1),
                                                 std::chrono::seconds(1));
    for (const int v : missing) {
      covers[v] = SearchGroupCover(v, need, Clock::now() + share, cancel);
    }
  }
  if (best.empty()) return {};

  std::vector<uint64_t> blocks;
  int first = 0;
  const uint64_t all = Bit(n) - 1;
  for (const int v : best) {
    const uint64_t group = (Bit(v) - 1) << first;
    if (v >= need && v <= 5) {
      // The group itself, filled up with the lowest numbers outside it.
      uint64_t block = group;
      for (uint64_t rest = all & ~group; std::popcount(block) < 5; rest &= rest - 1) {
        block |= rest & (~rest + 1);
      }
      blocks.push_back(block);
    } else if (v > 5) {
      for (const uint64_t local : covers[v]) blocks.push_back(local << first);
    }
    first += v;
  }
  std::sort(blocks.begin(), blocks.end());
  blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());

  std::vector<std::array<uint8_t, 5>> result;
  result.reserve(blocks.size());
  for (const uint64_t block : blocks) {
    std::array<uint8_t, 5> positions{};
    int i = 0;
    for (uint64_t rest = block; rest != 0; rest &= rest - 1) {
      positions[i++] = static_cast<uint8_t>(std::countr_zero(rest) + 1);
    }
    result.push_back(positions);
  }
  return result;
}

}  // namespace

CompactionOutcome CompactSystem(const CompactionInput& input,
                                const std::vector<int32_t>& start_rows, double seconds, int threads,
                                const CoverageCheck& check, const CompactionMonitor& monitor) {
  CompactionOutcome outcome;
  outcome.rows = start_rows;
  const core::BetMatrix& filtered = *input.filtered;
  const int n = input.n;
  if (start_rows.size() <= 1 || n < 5 || n > 50 || seconds <= 0.0) return outcome;

  const Clock::time_point start_time = Clock::now();
  const Clock::time_point deadline = start_time + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(seconds));
  auto seconds_left = [&] {
    return std::max(0.0, std::chrono::duration<double>(deadline - Clock::now()).count());
  };
  auto report = [&] {
    return monitor(CompactionStatus{static_cast<int32_t>(outcome.rows.size()), seconds_left()});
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

  if (input.full_system_intact && input.radius >= 4) {
    // A small share of the budget goes to the group constructions.
    // It runs beside this thread, which keeps reporting and watching for a stop.
    const double construction_seconds = std::min(seconds * 0.2, 10.0);
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::vector<std::array<uint8_t, 5>> construction;
    std::exception_ptr construction_failure;
    std::thread builder([&] {
      try {
        construction = BuildGroupConstruction(n, input.radius, construction_seconds, cancel);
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
  std::exception_ptr failure;
  std::mutex failure_mutex;
  std::vector<std::thread> workers;
  const int chains = std::max(1, threads);
  for (int i = 0; i < chains; ++i) {
    workers.emplace_back([&, i] {
      try {
        RunChain(problem, shared, 1234 + static_cast<uint64_t>(i), deadline);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failure_mutex);
        if (!failure) failure = std::current_exception();
        shared.stop = true;
      }
    });
  }

  // The exact check walks the whole system, so new bests are taken at most twice a second
  // (and once more at the end); the chains go on meanwhile.
  uint64_t seen = 0;
  Clock::time_point last_check = start_time;
  auto take_new_best = [&] {
    const uint64_t version = shared.version.load();
    if (version == seen) return;
    seen = version;
    last_check = Clock::now();
    accept(rows_of(shared.Copy()));
  };
  while (Clock::now() < deadline && !shared.stop.load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    if (Clock::now() - last_check >= std::chrono::milliseconds(500)) take_new_best();
    if (!report()) {
      outcome.stopped = true;
      break;
    }
  }
  shared.stop = true;
  for (std::thread& worker : workers) worker.join();
  if (failure) std::rethrow_exception(failure);
  take_new_best();
  report();
  return outcome;
}

}  // namespace kombira::reduction
