#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "reduction/annealing_chain.h"
#include "reduction/compaction.h"

namespace kombira::reduction {

namespace detail {

namespace {

// The circles of the inversive plane of order 4: the 17 points of the projective line over
// GF(16), and as blocks the images of its subline over GF(4) under every Moebius map
// z -> (az + b) / (cz + d). Any three points lie on exactly one circle, so its 68 blocks hold
// every triple of 17 points, the fewest possible.
std::vector<uint64_t> InversivePlaneOfOrderFour() {
  constexpr int kInfinity = 16;
  // GF(16) as polynomials over GF(2) modulo x^4 + x + 1, multiplied through logarithms of x.
  int power[30];
  int log[16] = {};
  int element = 1;
  for (int e = 0; e < 15; ++e) {
    power[e] = power[e + 15] = element;
    log[element] = e;
    element <<= 1;
    if (element & 16) element ^= 0b10011;
  }
  auto times = [&](int a, int b) { return a == 0 || b == 0 ? 0 : power[log[a] + log[b]]; };
  auto over = [&](int a, int b) { return a == 0 ? 0 : power[log[a] + 15 - log[b]]; };
  // GF(4) is {0, 1, x^5, x^10}.
  const int subline[5] = {0, 1, power[5], power[10], kInfinity};
  std::vector<uint64_t> circles;
  for (int a = 0; a < 16; ++a) {
    for (int b = 0; b < 16; ++b) {
      for (int c = 0; c < 16; ++c) {
        for (int d = 0; d < 16; ++d) {
          if ((times(a, d) ^ times(b, c)) == 0) continue;
          uint64_t circle = 0;
          for (const int z : subline) {
            int image = kInfinity;
            if (z == kInfinity) {
              if (c != 0) image = over(a, c);
            } else {
              const int denominator = times(c, z) ^ d;
              if (denominator != 0) image = over(times(a, z) ^ b, denominator);
            }
            circle |= Bit(image);
          }
          circles.push_back(circle);
        }
      }
    }
  }
  std::sort(circles.begin(), circles.end());
  circles.erase(std::unique(circles.begin(), circles.end()), circles.end());
  return circles;
}

// A fixed xorshift sequence: the constructions come out the same on every run.
class XorShift {
 public:
  explicit XorShift(uint64_t seed) : m_state(seed) {}
  uint64_t operator()() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 7;
    m_state ^= m_state << 17;
    return m_state;
  }

 private:
  uint64_t m_state;
};

// `block` with fewer than five of the points 0..n-1 filled up with the lowest points outside it.
uint64_t FilledUp(uint64_t block, int n) {
  for (uint64_t rest = (Bit(n) - 1) & ~block; std::popcount(block) < 5; rest &= rest - 1) {
    block |= rest & (~rest + 1);
  }
  return block;
}

// Blocks as five ascending positions 1..n.
std::vector<std::array<uint8_t, 5>> PositionsOf(const std::vector<uint64_t>& blocks) {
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

// Every pair of v points held by a triple (masks over points 0..v-1), greedily: the triple with
// the most pairs not yet held first, ties at random, the smallest cover of several tries. Two
// points get their pair alone, three their triple.
std::vector<uint32_t> PairCoverByTriples(int v) {
  if (v < 2) return {};
  if (v <= 3) return {(1u << v) - 1};
  struct Triple {
    uint32_t mask;
    int pairs[3];
  };
  std::vector<Triple> triples;
  for (int x = 0; x < v; ++x) {
    for (int y = x + 1; y < v; ++y) {
      for (int z = y + 1; z < v; ++z) {
        triples.push_back({(1u << x) | (1u << y) | (1u << z), {x * v + y, x * v + z, y * v + z}});
      }
    }
  }
  XorShift next(0x9E3779B97F4A7C15ULL * static_cast<uint64_t>(v));
  std::vector<uint32_t> best;
  const int tries = v <= 16 ? 60 : 20;
  for (int attempt = 0; attempt < tries; ++attempt) {
    std::vector<uint8_t> held(static_cast<std::size_t>(v * v), 0);
    int left = v * (v - 1) / 2;
    std::vector<uint32_t> cover;
    while (left > 0) {
      int best_gain = 0;
      const Triple* pick = nullptr;
      uint64_t ties = 0;
      for (const Triple& triple : triples) {
        const int gain = 3 - held[triple.pairs[0]] - held[triple.pairs[1]] - held[triple.pairs[2]];
        if (gain > best_gain) {
          best_gain = gain;
          pick = &triple;
          ties = 1;
        } else if (gain == best_gain && gain > 0 && next() % ++ties == 0) {
          pick = &triple;
        }
      }
      for (const int pair : pick->pairs) held[pair] = 1;
      left -= best_gain;
      cover.push_back(pick->mask);
    }
    if (best.empty() || cover.size() < best.size()) best = std::move(cover);
  }
  return best;
}

// "4 (n-1)" over the whole system from two parts, P (the first p numbers) and Q, and a 0/1
// matrix M with a row for each number of P and a column for each number of Q. The blocks hold
// every 4-subset inside a part, and every 4-set {x, y} + {u, w} (x, y in P, u, w in Q) with
// M[x][u] + M[x][w] + M[y][u] + M[y][w] even. Any five numbers share four with a block: split
// 5-0 or 4-1 they hold four of one part; split 3-2, with r(x) = M[x][u] + M[x][w] for the pair
// u, w in Q, two of the three numbers in P have r of the same parity, and their sum with u and
// w is even (2-3 alike, by rows). For each pair u, w the numbers of P fall into two classes by
// M[x][u] == M[x][w], the even 4-sets are the pairs inside a class, and triples covering those
// pairs make the blocks {x, y, z, u, w}. M is chosen to make the classes cheap to cover.
class TwoPartsFourOfFive {
 public:
  explicit TwoPartsFourOfFive(int n)
      : m_n(n), m_triples(static_cast<std::size_t>(n + 1)), m_known(m_triples.size(), false) {}

  // Blocks of the cross part with P of size p (the points 0..p-1) and Q the rest.
  int32_t CrossSize(int p) {
    Choose(p);
    return m_cross;
  }
  // Estimated size of the whole construction, with the lower bounds for the parts' covers.
  int32_t Estimate(int p) {
    const auto part = [](int v) {
      return v < 4 ? 0 : (v <= 5 ? 1 : static_cast<int32_t>(CoverLowerBound(v, 4) * 1.08));
    };
    return CrossSize(p) + part(p) + part(m_n - p);
  }
  // The split with the smallest estimate (the triples' part first).
  int BestSplit() {
    int best = m_n / 2;
    int32_t best_estimate = std::numeric_limits<int32_t>::max();
    for (int p = std::max(4, m_n / 2 - 4); p <= std::min(m_n - 4, m_n / 2 + 4); ++p) {
      const int32_t estimate = Estimate(p);
      if (estimate < best_estimate) {
        best_estimate = estimate;
        best = p;
      }
    }
    return best;
  }

  std::vector<uint64_t> Build(int p, const SearchBudget& budget, const std::atomic<bool>& cancel,
                              int threads) {
    Choose(p);
    const int q = m_n - p;
    std::vector<uint64_t> blocks;
    // The classes of every pair of Q.
    for (int u = 0; u < q; ++u) {
      for (int w = u + 1; w < q; ++w) {
        const uint64_t pair = Bit(p + u) | Bit(p + w);
        const uint64_t same = ~(m_columns[u] ^ m_columns[w]) & (Bit(p) - 1);
        for (const uint64_t part_class : {same, ~same & (Bit(p) - 1)}) {
          uint64_t points[64];
          const int size = Points(part_class, points);
          for (const uint32_t triple : Triples(size)) {
            uint64_t block = pair;
            for (uint32_t rest = triple; rest != 0; rest &= rest - 1) {
              block |= points[std::countr_zero(rest)];
            }
            blocks.push_back(FilledUp(block, m_n));
          }
        }
      }
    }
    // Every 4-subset inside each part; parts of equal size share one cover.
    std::map<int, std::vector<uint64_t>> covers;
    int first = 0;
    for (const int v : {p, q}) {
      if (v >= 4) {
        const int searches = p == q ? 1 : 2;
        if (v <= 5) {
          covers[v] = {Bit(v) - 1};
        } else if (covers.count(v) == 0) {
          covers[v] = SearchGroupCover(v, 4, budget.Part(budget.SecondsLeft() / searches), cancel,
                                       {}, threads);
        }
        for (const uint64_t local : covers[v]) blocks.push_back(FilledUp(local << first, m_n));
      }
      first += v;
    }
    std::sort(blocks.begin(), blocks.end());
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
    return blocks;
  }

 private:
  const std::vector<uint32_t>& Triples(int v) {
    if (!m_known[v]) {
      m_triples[v] = PairCoverByTriples(v);
      m_known[v] = true;
    }
    return m_triples[v];
  }
  int32_t ClassCost(int p, uint64_t column_a, uint64_t column_b) {
    const int different = std::popcount(column_a ^ column_b);
    return static_cast<int32_t>(Triples(p - different).size() + Triples(different).size());
  }

  // M's columns (masks over P) by local search from random columns: a bit flips when the
  // triples over every pair of columns do not grow.
  void Choose(int p) {
    if (p == m_p) return;
    m_p = p;
    const int q = m_n - p;
    XorShift next(0x2545F4914F6CDD1DULL + static_cast<uint64_t>(p));
    m_columns.assign(static_cast<std::size_t>(q), 0);
    for (uint64_t& column : m_columns) column = next() & (Bit(p) - 1);
    auto cost_of = [&](int j, uint64_t column) {
      int32_t cost = 0;
      for (int other = 0; other < q; ++other) {
        if (other != j) cost += ClassCost(p, column, m_columns[other]);
      }
      return cost;
    };
    for (int step = 0; step < 40 * p * q; ++step) {
      const int j = static_cast<int>(next() % static_cast<uint64_t>(q));
      const uint64_t flipped =
          m_columns[j] ^ Bit(static_cast<int>(next() % static_cast<uint64_t>(p)));
      if (cost_of(j, flipped) <= cost_of(j, m_columns[j])) m_columns[j] = flipped;
    }
    m_cross = 0;
    for (int u = 0; u < q; ++u) {
      for (int w = u + 1; w < q; ++w) m_cross += ClassCost(p, m_columns[u], m_columns[w]);
    }
  }

  int m_n;
  int m_p = -1;
  int32_t m_cross = 0;
  std::vector<uint64_t> m_columns;
  std::vector<std::vector<uint32_t>> m_triples;  // pair covers by number of points
  std::vector<bool> m_known;
};

// Blocks a cover of the triples of v points not searched yet is expected to need: the smallest
// known for 13 to 25 points, a share above the lower bound beyond them, the bound below.
int32_t ExpectedTripleCover(int v) {
  static constexpr int32_t kSmallestKnown[] = {34,  43,  57,  67,  68,  101, 120,
                                               139, 165, 191, 220, 251, 282};
  if (v >= 13 && v <= 25) return kSmallestKnown[v - 13];
  const int32_t bound = CoverLowerBound(v, 3);
  return v > 25 ? bound + bound / 5 : bound;
}

}  // namespace

std::vector<std::array<uint8_t, 5>> BuildGroupConstruction(int n, int radius,
                                                           const SearchBudget& budget,
                                                           const std::atomic<bool>& cancel,
                                                           int threads, int32_t smaller_than) {
  if (radius == 2) {
    if (n < 12 || n > 50) return {};
    TwoPartsFourOfFive construction(n);
    const int split = construction.BestSplit();
    if (construction.Estimate(split) >= smaller_than) return {};
    return PositionsOf(construction.Build(split, budget, cancel, threads));
  }
  const int need = 5 - radius / 2;
  const int max_groups = radius >= 6 ? 4 : (radius >= 4 ? 2 : 0);
  if (max_groups == 0 || n < 5 || n > 50) return {};
  // Covers of single groups by size; sizes up to five need one block (or none below `need`).
  std::map<int, std::vector<uint64_t>> covers;
  if (need == 3 && n >= 17) covers[17] = InversivePlaneOfOrderFour();
  if (need == 3) {
    for (int v = 6; v <= n; ++v) {
      std::vector<uint64_t> stored = StoredTripleCover(v);
      if (!stored.empty()) covers[v] = std::move(stored);
    }
  }
  auto known = [&](int v) { return v <= 5 || covers.count(v) != 0; };
  auto blocks_for = [&](int v) -> int32_t {
    if (v < need) return 0;
    if (v <= 5) return 1;
    const auto found = covers.find(v);
    if (found != covers.end()) return static_cast<int32_t>(found->second.size());
    return need == 3 ? ExpectedTripleCover(v) : CoverLowerBound(v, need);
  };

  // The partition of n into at most max_groups sizes (ascending) with the fewest blocks, by the
  // covers found so far and what the others are expected to need.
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
    if (budget.Spent() || cancel.load()) {
      choose(true);
      break;
    }
    // Each missing size gets an equal share of what is left, at most a second.
    const double share =
        std::min(budget.SecondsLeft() / static_cast<double>(missing.size() + 1), 1.0);
    for (const int v : missing)
      covers[v] = SearchGroupCover(v, need, budget.Part(share), cancel, {}, threads);
  }
  // The rest of the budget improves the covers of the chosen groups that may still shrink, and
  // the split is chosen again among the covers known.
  std::vector<int> open;
  for (const int v : best) {
    const bool design = need == 3 && v == 17;
    if (v > 5 && !design && std::find(open.begin(), open.end(), v) == open.end() &&
        static_cast<int32_t>(covers[v].size()) > CoverLowerBound(v, need)) {
      open.push_back(v);
    }
  }
  if (!open.empty() && !budget.Spent() && !cancel.load()) {
    const double share = budget.SecondsLeft() / static_cast<double>(open.size());
    for (const int v : open) {
      covers[v] = SearchGroupCover(v, need, budget.Part(share), cancel, covers[v], threads);
    }
    choose(true);
  }
  if (best.empty()) return {};

  std::vector<uint64_t> blocks;
  int first = 0;
  for (const int v : best) {
    if (v >= need && v <= 5) {
      blocks.push_back(FilledUp((Bit(v) - 1) << first, n));  // the group itself
    } else if (v > 5) {
      for (const uint64_t local : covers[v]) blocks.push_back(local << first);
    }
    first += v;
  }
  std::sort(blocks.begin(), blocks.end());
  blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
  return PositionsOf(blocks);
}

}  // namespace detail

std::vector<std::array<uint8_t, 5>> GroupConstruction(int n, int radius, double seconds) {
  const std::atomic<bool> never{false};
  return detail::BuildGroupConstruction(n, radius, detail::SearchBudget::Timed(seconds), never);
}

}  // namespace kombira::reduction
