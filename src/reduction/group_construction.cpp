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

}  // namespace

std::vector<std::array<uint8_t, 5>> BuildGroupConstruction(int n, int radius,
                                                           const SearchBudget& budget,
                                                           const std::atomic<bool>& cancel) {
  const int need = 5 - radius / 2;
  const int max_groups = radius >= 6 ? 4 : (radius >= 4 ? 2 : 0);
  if (max_groups == 0 || n < 5 || n > 50) return {};
  // Covers of single groups by size; sizes up to five need one block (or none below `need`).
  std::map<int, std::vector<uint64_t>> covers;
  if (need == 3 && n >= 17) covers[17] = InversivePlaneOfOrderFour();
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
    if (budget.Spent() || cancel.load()) {
      choose(true);
      break;
    }
    // Each missing size gets an equal share of what is left, at most a second.
    const double share =
        std::min(budget.SecondsLeft() / static_cast<double>(missing.size() + 1), 1.0);
    for (const int v : missing) covers[v] = SearchGroupCover(v, need, budget.Part(share), cancel);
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
      covers[v] = SearchGroupCover(v, need, budget.Part(share), cancel, covers[v]);
    }
    choose(true);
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

}  // namespace detail

std::vector<std::array<uint8_t, 5>> GroupConstruction(int n, int radius, double seconds) {
  const std::atomic<bool> never{false};
  return detail::BuildGroupConstruction(n, radius, detail::SearchBudget::Timed(seconds), never);
}

}  // namespace kombira::reduction
