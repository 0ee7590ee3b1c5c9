#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/binomial.h"

// The annealing search behind compaction: sets of points as bit masks, the covering problem and
// the chains that shrink a system of blocks while it keeps covering every target.
namespace kombira::reduction::detail {

using Clock = std::chrono::steady_clock;

inline int32_t Choose(int a, int k) {
  if (a < 0 || k < 0 || k > 5 || a < k) return 0;
  return core::kBinomial.value[a][k];
}

inline uint64_t Bit(int point) { return uint64_t{1} << point; }

// Sets of points 0..n-1 are ranked among the sets of their size in colex order.
using core::ColexRank;

uint64_t ColexUnrank(int32_t rank, int size);

// The subsets of five slots by size, as 5-bit masks.
struct SlotSubsets {
  std::array<std::vector<uint8_t>, 6> by_size;
  SlotSubsets() {
    for (int s = 0; s < 32; ++s) by_size[std::popcount(static_cast<unsigned>(s))].push_back(s);
  }
};
inline const SlotSubsets kSlotSubsets;

// The points of a mask, as single-bit masks, ascending.
inline int Points(uint64_t mask, uint64_t* points) {
  int count = 0;
  for (; mask != 0; mask &= mask - 1) points[count++] = mask & (~mask + 1);
  return count;
}

inline uint64_t Gather(uint8_t slots, const uint64_t* points) {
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
  // Targets a block covers when every target counts: the work of walking one block.
  int64_t TargetsPerBlock() const {
    int64_t targets = 0;
    for (int shared = min_shared; shared <= std::min(5, target_size); ++shared) {
      targets += int64_t{Choose(5, shared)} * Choose(n - 5, target_size - shared);
    }
    return targets;
  }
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

// How long a search may go on: until a deadline, or, for a run that must repeat exactly, for an
// amount of work (targets walked by the chains) that stands for the seconds at a fixed rate,
// whatever the clock says. Parts of a budget spend from the same work.
class SearchBudget {
 public:
  static SearchBudget Timed(double seconds);
  static SearchBudget Counted(double seconds);

  // At most `seconds` of what is left of this budget.
  SearchBudget Part(double seconds) const;
  bool Spent() const;
  double SecondsLeft() const;
  // Counted budgets only: records work done.
  void Spend(int64_t work) const;
  bool Counted() const { return m_counted; }

 private:
  bool m_counted = false;
  Clock::time_point m_deadline;
  std::shared_ptr<std::atomic<int64_t>> m_done;  // work spent, shared by the parts
  int64_t m_limit = 0;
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
// A chain stops at `floor` blocks, at the deadline, or when `cancel` or the shared flag is set.
void RunChain(const CoverProblem& problem, SharedBest& shared, uint64_t seed,
              const SearchBudget& budget, const std::atomic<bool>* cancel = nullptr,
              int32_t floor = 1);

// Chains on threads of their own, sharing one best. A chain that ends (at its floor, the deadline
// or a failure) ends the others through the shared flag; the first failure is rethrown by Join
// once every thread has ended. The destructor stops and joins what still runs.
class ChainThreads {
 public:
  explicit ChainThreads(SharedBest& shared) : m_shared(shared) {}
  ~ChainThreads();
  ChainThreads(const ChainThreads&) = delete;
  ChainThreads& operator=(const ChainThreads&) = delete;

  // Runs `chain` (a RunChain call, say) on a new thread.
  void Start(std::function<void()> chain);
  // Chains still running.
  int Running() const { return m_running.load(); }
  // Waits for every chain to end, then rethrows the first failure.
  void Join();

 private:
  SharedBest& m_shared;
  std::vector<std::thread> m_threads;
  std::atomic<int> m_running{0};
  std::mutex m_failure_mutex;
  std::exception_ptr m_failure;
};

inline uint64_t MaskOf(const uint8_t* positions) {
  uint64_t mask = 0;
  for (int i = 0; i < 5; ++i) mask |= Bit(positions[i] - 1);
  return mask;
}

// Schönheim's lower bound for covering every t-subset of v points with 5-sets.
int32_t CoverLowerBound(int v, int t);

// Every t-subset of v > 5 points held by a block, found within the budget from a random cover or
// from `start` (a cover) when given, by `threads` chains sharing the best (one repeats exactly
// under a counted budget).
std::vector<uint64_t> SearchGroupCover(int v, int t, const SearchBudget& budget,
                                       const std::atomic<bool>& cancel,
                                       const std::vector<uint64_t>& start = {}, int threads = 1);

// A cover of every triple of v points by blocks of five kept from earlier searches (masks over
// points 0..v-1), or none.
std::vector<uint64_t> StoredTripleCover(int v);

// The group constructions of GroupConstruction, ending early when `cancel` is set, the covers
// of single groups searched by `threads` chains. The "4 (n-1)" construction is built only when it
// is expected to have fewer than `smaller_than` blocks (none otherwise).
std::vector<std::array<uint8_t, 5>> BuildGroupConstruction(
    int n, int radius, const SearchBudget& budget, const std::atomic<bool>& cancel, int threads = 1,
    int32_t smaller_than = std::numeric_limits<int32_t>::max());

}  // namespace kombira::reduction::detail
