#include "reduction/cover_engine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/binomial.h"
#include "core/universe.h"
#include "reduction/coverage_ball.h"

namespace kombira::reduction {

namespace {

constexpr int32_t kInitYieldEvery = 2500;
constexpr int32_t kPairwiseYieldEvery = 100;

double Factorial(int a) {
  double product = 1.0;
  for (int f = 2; f <= a; ++f) product *= f;
  return product;
}

// C(a, b) from factorials in floating point, 0 when a < b.
double FactorialBinomial(int a, int b) {
  if (a < b) return 0.0;
  return Factorial(a) / (Factorial(a - b) * Factorial(b));
}

uint64_t PositionMask(const uint8_t* bet) {
  uint64_t mask = 0;
  for (int i = 0; i < 5; ++i) mask |= uint64_t{1} << (bet[i] - 1);
  return mask;
}

}  // namespace

CoverEngine::CoverEngine(const core::BetMatrix& filtered, int n, int radius,
                         bool full_system_intact)
    : m_filtered(filtered),
      m_n(n),
      m_radius(radius),
      m_full_system_intact(full_system_intact),
      m_count(filtered.RowCount()) {
  m_row.resize(static_cast<std::size_t>(m_count) + 1);
  for (int32_t c = 0; c <= m_count; ++c) m_row[c] = c;
  m_order.resize(static_cast<std::size_t>(m_count) + 1);
  ResetOrder();
  BuildRanks();
}

void CoverEngine::BuildRanks() {
  m_rank.resize(static_cast<std::size_t>(m_count) + 1);
  m_rank[0] = 0;
  for (int32_t c = 1; c <= m_count; ++c) m_rank[c] = core::CombinationRank(PositionsOf(c));
}

void CoverEngine::ResetOrder() {
  for (int32_t i = 0; i <= m_count; ++i) m_order[i] = i;
}

void CoverEngine::InitFastCounts() {
  m_cover_count.assign(core::kTotalCombinations + 1, 0);
  for (int32_t c = 1; c <= m_count; ++c) m_cover_count[m_rank[c]] = 1;
}

bool CoverEngine::InitOptimusCounts(ReductionView& view) {
  m_cover_count.assign(core::kTotalCombinations + 1, 0);
  if (m_full_system_intact) {
    // Every combination of the selected numbers is a filtered bet: each count is the ball size.
    double size = 1.0 + FactorialBinomial(5, 4) * FactorialBinomial(m_n - 5, 1);
    if (m_radius >= 4) size += FactorialBinomial(5, 3) * FactorialBinomial(m_n - 5, 2);
    const auto count = static_cast<int32_t>(std::lround(size));
    for (int32_t c = 1; c <= m_count; ++c) m_cover_count[m_rank[c]] = count;
    return true;
  }
  m_candidate_member.assign(core::kTotalCombinations + 1, 0);
  for (int32_t c = 1; c <= m_count; ++c) m_candidate_member[m_rank[c]] = 1;
  int32_t* counts = m_cover_count.data();
  for (int32_t j = 1; j <= m_count; ++j) {
    if (j % kInitYieldEvery == 0) {
      view.SetProgress(CoveredPercent(j, m_count));
      view.Yield();
      if (view.StopRequested()) return false;
    }
    detail::ForEachInBall(PositionsOf(j), m_n, m_radius, [counts](int32_t r) { ++counts[r]; });
  }
  return true;
}

int32_t CoverEngine::Snapshot() {
  m_cover_count_backup = m_cover_count;
  return *std::max_element(m_cover_count.begin() + 1, m_cover_count.end());
}

void CoverEngine::Restore() {
  std::copy(m_cover_count_backup.begin(), m_cover_count_backup.end(), m_cover_count.begin());
}

PassResult CoverEngine::RunFastPass(const PassRules& rules, int32_t best_count,
                                    ReductionView& view) {
  PassResult result;
  int32_t* counts = m_cover_count.data();
  int32_t resume = 1;
  int32_t covered = 0;
  int32_t chosen = 0;
  for (;;) {
    int32_t i = resume;
    while (i <= m_count && counts[m_rank[m_order[i]]] <= 0) ++i;
    if (i > m_count) break;  // everything is covered
    resume = i + 1;
    const int32_t pick = m_order[i];
    ++chosen;
    if (chosen >= best_count) {
      result.ending = PassEnding::Abandoned;
      return result;
    }
    int32_t newly = 0;
    detail::ForEachInBall(PositionsOf(pick), m_n, m_radius, [counts, &newly](int32_t r) {
      if (counts[r] > 0) {
        counts[r] = 0;
        ++newly;
      }
    });
    result.chosen.push_back(pick);
    covered += newly;
    const int percent = CoveredPercent(covered, m_count);
    view.SetProgress(percent);
    view.Yield();
    if (view.StopRequested()) {
      result.ending = PassEnding::Stopped;
      return result;
    }
    if (PassTargetReached(rules, percent, chosen)) break;
  }
  result.ending = PassEnding::Finished;
  return result;
}

void CoverEngine::WithdrawBall(const uint8_t* bet) {
  int32_t* counts = m_cover_count.data();
  detail::ForEachInBall(bet, m_n, m_radius, [counts](int32_t r) { --counts[r]; });
}

void CoverEngine::UpdateAfterOptimusPick(int32_t candidate, ReductionView& view) {
  const uint8_t* bet = PositionsOf(candidate);
  const uint8_t* covered = m_covered_by_pick.data();
  // Each filtered bet that this pick covers for the first time leaves the count of every
  // combination of its ball.
  if (!covered[m_rank[candidate]]) WithdrawBall(bet);
  uint8_t outside[core::kMaxNumber];
  const int outside_count = detail::OutsidePositions(bet, m_n, outside);
  detail::ForEachSingleSwapBet(bet, outside, outside_count,
                               [&](int32_t rank, const uint8_t* neighbour) {
                                 if (IsFilteredBet(rank) && !covered[rank]) WithdrawBall(neighbour);
                               });
  if (m_radius >= 4) {
    detail::ForEachDoubleSwapBet(bet, outside, outside_count,
                                 [&](int32_t rank, const uint8_t* neighbour) {
                                   view.Yield();
                                   if (IsFilteredBet(rank) && !covered[rank]) {
                                     WithdrawBall(neighbour);
                                   }
                                 });
  }
  // The ball is symmetric: whatever lies within the radius of this pick is in its ball.
  uint8_t* marks = m_covered_by_pick.data();
  detail::ForEachInBall(bet, m_n, m_radius, [marks](int32_t r) { marks[r] = 1; });
}

PassResult CoverEngine::RunOptimusPass(const PassRules& rules, int32_t best_count,
                                       int32_t threshold, int32_t max_cover_count,
                                       ReductionView& view) {
  PassResult result;
  m_covered_by_pick.assign(core::kTotalCombinations + 1, 0);
  // The scans below run hundreds of times per pass; reading the ranks in order position keeps
  // them on one contiguous array.
  m_order_rank.resize(static_cast<std::size_t>(m_count) + 1);
  m_order_rank[0] = 0;
  for (int32_t i = 1; i <= m_count; ++i) m_order_rank[i] = m_rank[m_order[i]];

  const int32_t* counts = m_cover_count.data();
  const int32_t* order_rank = m_order_rank.data();
  int32_t resume = 1;
  int32_t pick_target = max_cover_count;
  int32_t covered = 0;
  int32_t chosen = 0;
  for (;;) {
    // At most two scans: from the resume position, then once from the start one level lower.
    int32_t best = 0;
    int32_t choice = 0;
    for (;;) {
      bool reached = false;
      for (int32_t i = resume; i <= m_count; ++i) {
        const int32_t k = counts[order_rank[i]];
        if (best >= threshold || k > best) {
          best = k;
          choice = i;
          if (best == pick_target) {
            resume = i + 1;
            reached = true;
            break;
          }
        }
      }
      if (reached || resume == 1) break;
      resume = 1;
      --pick_target;
      --best;
    }
    if (choice == 0) break;  // nothing left to pick
    pick_target = best;
    covered += best;
    const int32_t pick = m_order[choice];
    ++chosen;
    if (chosen >= best_count) {
      result.ending = PassEnding::Abandoned;
      return result;
    }
    result.chosen.push_back(pick);
    const int percent = CoveredPercent(covered, m_count);
    view.SetProgress(percent);
    view.Yield();
    if (view.StopRequested()) {
      result.ending = PassEnding::Stopped;
      return result;
    }
    if (PassTargetReached(rules, percent, chosen)) break;
    UpdateAfterOptimusPick(pick, view);
  }
  result.ending = PassEnding::Finished;
  return result;
}

PassResult CoverEngine::RunPairwisePass(const PassRules& rules, int32_t best_count,
                                        ReductionView& view) {
  PassResult result;
  std::vector<uint64_t> masks(static_cast<std::size_t>(m_count) + 1, 0);
  for (int32_t c = 1; c <= m_count; ++c) masks[c] = PositionMask(PositionsOf(c));
  std::vector<uint8_t> flagged(static_cast<std::size_t>(m_count) + 1, 0);
  // Candidates not yet covered, in index order; covered ones are dropped as they are flagged.
  std::vector<int32_t> open(static_cast<std::size_t>(m_count));
  for (int32_t c = 1; c <= m_count; ++c) open[c - 1] = c;

  const bool by_percent = rules.target_mode == TargetMode::Percentage || rules.exact_count;
  const bool by_count = !by_percent && !rules.cycles_on;
  int32_t covered = 0;
  int32_t chosen = 0;
  int percent = 0;
  int shown = -1;
  for (int32_t i = 1; i <= m_count; ++i) {
    if (percent != shown) {
      view.SetProgress(percent);
      shown = percent;
    }
    if (i % kPairwiseYieldEvery == 0) {
      view.Yield();
      if (view.StopRequested()) {
        result.ending = PassEnding::Stopped;
        return result;
      }
    }
    const int32_t pick = m_order[i];
    if (flagged[pick]) continue;
    flagged[pick] = 1;
    ++covered;
    ++chosen;
    if (chosen > best_count) {
      result.ending = PassEnding::Abandoned;
      return result;
    }
    result.chosen.push_back(pick);
    const uint64_t pick_mask = masks[pick];
    std::size_t kept = 0;
    for (const int32_t j : open) {
      if (flagged[j]) continue;
      // Sharing two numbers covers "2 (n-3)".
      if (std::popcount(masks[j] & pick_mask) >= 2) {
        flagged[j] = 1;
        ++covered;
      } else {
        open[kept++] = j;
      }
    }
    open.resize(kept);
    percent = CoveredPercent(covered, m_count);
    if (by_percent && percent >= rules.target_percent) break;
    if (by_count && chosen == rules.requested_bets) break;
  }
  result.ending = PassEnding::Finished;
  return result;
}

bool CoverEngine::CoversEveryBet(const std::vector<int32_t>& rows) {
  int32_t covered = 0;
  if (m_radius >= 6) {
    std::vector<uint64_t> kept;
    kept.reserve(rows.size());
    for (const int32_t row : rows) kept.push_back(PositionMask(m_filtered.Row(row)));
    for (int32_t row = 1; row <= m_count; ++row) {
      const uint64_t bet = PositionMask(m_filtered.Row(row));
      for (const uint64_t mask : kept) {
        if (std::popcount(bet & mask) >= 2) {
          ++covered;
          break;
        }
      }
    }
    return covered == m_count;
  }
  InitFastCounts();
  int32_t* counts = m_cover_count.data();
  for (const int32_t row : rows) {
    detail::ForEachInBall(m_filtered.Row(row), m_n, m_radius, [counts, &covered](int32_t r) {
      if (counts[r] > 0) {
        counts[r] = 0;
        ++covered;
      }
    });
  }
  return covered == m_count;
}

void CoverEngine::ReorderCandidates(const std::vector<int32_t>& first_rows) {
  std::vector<uint8_t> taken(static_cast<std::size_t>(m_count) + 1, 0);
  std::vector<int32_t> rows;
  rows.reserve(static_cast<std::size_t>(m_count) + 1);
  rows.push_back(0);
  for (const int32_t row : first_rows) {
    rows.push_back(row);
    taken[row] = 1;
  }
  for (int32_t row = 1; row <= m_count; ++row) {
    if (!taken[row]) rows.push_back(row);
  }
  m_row.swap(rows);
  BuildRanks();
}

}  // namespace kombira::reduction
