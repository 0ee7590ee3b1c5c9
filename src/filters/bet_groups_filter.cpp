// Filter 11: how many bets of each loaded group a combination hits.
//
// Comparing a candidate with up to 12,000 bets one by one is too slow for two million
// candidates, so the count of hit bets is computed exactly another way. For a bet b with hit
// range low..high let f_b(h) = 1 when low <= h <= high (h = 0..5). Every such function is
// f_b(h) = sum over m of a_{b,m} C(h, m) (finite differences), and C(|b ∩ c|, m) is the number
// of m-subsets T of the candidate c that lie inside b. Hence the number of hit bets is
//   j(c) = sum over m, and over the m-subsets T of c, of W_m[T],  W_m[T] = sum_{b ⊇ T} a_{b,m},
// so once the tables W_1..W_5 are built (each bet adds to its 31 subsets) a candidate costs 31
// look-ups. Values outside 1..50 never match, so they are dropped from the bet. A bet holding
// the same valid value twice counts it twice, which the subset sums cannot express; such bets
// are rare and are compared one by one.
#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "core/binomial.h"
#include "filters/filter_passes.h"
#include "filters/pass_scan.h"

namespace kombira::filters {

namespace {

constexpr int32_t kSubsetCount[6] = {1, 50, 1225, 19600, 230300, 2118760};  // C(50, m)

std::array<int32_t, 6> HitWeights(int low, int high) {
  std::array<int32_t, 6> weights{};
  for (int m = 0; m <= 5; ++m) {
    for (int h = 0; h <= m; ++h) {
      if (h < low || h > high) continue;
      const int32_t sign = (m - h) % 2 == 0 ? 1 : -1;
      weights[m] += sign * core::kBinomial.value[m][h];
    }
  }
  return weights;
}

struct IrregularBet {
  LoadedBet values;
  BetHitRange range;
};

class HitCounter {
 public:
  // Builds the tables for one group; the storage is kept for the next group.
  void Load(const BetGroup& group) {
    m_constant = 0;
    m_level_used.fill(false);
    m_irregular.clear();
    for (auto& table : m_weights) std::fill(table.begin(), table.end(), 0);

    const auto stored = static_cast<int32_t>(std::min(group.bets.size(), group.hits.size()));
    const int32_t count = std::clamp(group.bet_count, 0, std::min(kMaxBetsPerGroup, stored));
    for (int32_t k = 0; k < count; ++k) {
      const LoadedBet& bet = group.bets[k];
      const BetHitRange range = group.hits[k];
      // The valid values, ascending (insertion, as there are at most five).
      int values[5];
      int size = 0;
      for (uint8_t value : bet) {
        if (value < 1 || value > 50) continue;
        int i = size++;
        for (; i > 0 && values[i - 1] > value; --i) values[i] = values[i - 1];
        values[i] = value;
      }
      if (std::adjacent_find(values, values + size) != values + size) {
        m_irregular.push_back({bet, range});
        continue;
      }
      const std::array<int32_t, 6> weights = HitWeights(range.minimum, range.maximum);
      m_constant += weights[0];
      for (unsigned subset = 1; subset < (1u << size); ++subset) {
        const int m = std::popcount(subset);
        if (weights[m] == 0) continue;
        int members[5];
        int taken = 0;
        for (int i = 0; i < size; ++i) {
          if (subset >> i & 1u) members[taken++] = values[i];
        }
        std::vector<int32_t>& table = m_weights[m];
        if (table.empty()) table.assign(static_cast<std::size_t>(kSubsetCount[m]), 0);
        table[core::ColexRank(members, m)] += weights[m];
        m_level_used[m] = true;
      }
    }
  }

  // colex[i][p]: C(number at position p - 1, i), so that a subset's rank is a sum of look-ups.
  int32_t HitBets(const std::array<std::array<int32_t, 256>, 6>& colex, const uint8_t* row,
                  uint64_t mask) const {
    int32_t hit = m_constant;
    if (m_level_used[1]) {
      const int32_t* w = m_weights[1].data();
      for (int a = 0; a < 5; ++a) hit += w[colex[1][row[a]]];
    }
    if (m_level_used[2]) {
      const int32_t* w = m_weights[2].data();
      for (int b = 1; b < 5; ++b) {
        for (int a = 0; a < b; ++a) hit += w[colex[1][row[a]] + colex[2][row[b]]];
      }
    }
    if (m_level_used[3]) {
      const int32_t* w = m_weights[3].data();
      for (int c = 2; c < 5; ++c) {
        for (int b = 1; b < c; ++b) {
          for (int a = 0; a < b; ++a) {
            hit += w[colex[1][row[a]] + colex[2][row[b]] + colex[3][row[c]]];
          }
        }
      }
    }
    if (m_level_used[4]) {
      const int32_t* w = m_weights[4].data();
      for (int left_out = 0; left_out < 5; ++left_out) {
        int32_t rank = 0;
        int i = 1;
        for (int a = 0; a < 5; ++a) {
          if (a != left_out) rank += colex[i++][row[a]];
        }
        hit += w[rank];
      }
    }
    if (m_level_used[5]) {
      hit += m_weights[5][colex[1][row[0]] + colex[2][row[1]] + colex[3][row[2]] +
                          colex[4][row[3]] + colex[5][row[4]]];
    }
    for (const IrregularBet& bet : m_irregular) {
      int h = 0;
      for (uint8_t value : bet.values) {
        if (value >= 1 && value <= 50) h += static_cast<int>(mask >> (value - 1) & 1u);
      }
      hit += bet.range.minimum <= h && h <= bet.range.maximum;
    }
    return hit;
  }

  bool HasIrregular() const { return !m_irregular.empty(); }

 private:
  int32_t m_constant = 0;
  std::array<bool, 6> m_level_used{};
  std::array<std::vector<int32_t>, 6> m_weights;
  std::vector<IrregularBet> m_irregular;
};

}  // namespace

int32_t RunBetGroupsFilter(const BetGroupsSettings& settings, FilterRun& run) {
  const auto in_use = [](const BetGroup& group) { return !group.file_name.empty(); };
  if (std::none_of(settings.groups.begin(), settings.groups.end(), in_use)) return 0;

  std::array<std::array<int32_t, 256>, 6> colex{};
  for (int i = 1; i <= 5; ++i) {
    colex[i] = detail::ByPosition<int32_t>(run.selected_numbers, [i](int n) {
      return n >= 1 && n <= 50 ? core::kBinomial.value[n - 1][i] : 0;
    });
  }
  const auto bit = detail::ByPosition<uint64_t>(run.selected_numbers, [](int n) {
    return n >= 1 && n <= 50 ? uint64_t{1} << (n - 1) : uint64_t{0};
  });

  HitCounter counter;
  int32_t removed = 0;
  for (const BetGroup& group : settings.groups) {
    if (!in_use(group)) continue;
    counter.Load(group);
    const bool need_mask = counter.HasIrregular();
    const int32_t at_least = group.hits_minimum;
    const int32_t at_most = group.hits_maximum;
    removed += detail::Scan(run, [&](const uint8_t* row, int32_t) {
      const uint64_t mask =
          need_mask ? bit[row[0]] | bit[row[1]] | bit[row[2]] | bit[row[3]] | bit[row[4]] : 0;
      const int32_t hit = counter.HitBets(colex, row, mask);
      return hit < at_least || hit > at_most;
    });
  }
  return removed;
}

}  // namespace kombira::filters
