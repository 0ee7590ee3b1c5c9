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

// The Optimus scans pass over blocks of this many order positions at once.
constexpr int kBlockShift = 6;
constexpr int32_t kBlockMask = (1 << kBlockShift) - 1;

// Yields while a pick updates the counts, every this many neighbours or subsets plus one.
constexpr int32_t kUpdateYieldMask = 1023;
constexpr int32_t kSubsetYieldMask = 255;

// f(rank) for the colex rank of each four of the five ascending positions.
template <class F>
void ForEachFourOfFive(const uint8_t* bet, F&& f) {
  // Dropping position d leaves the ones before it at their index and moves the rest down one.
  int32_t before[6];
  int32_t after[6];
  before[0] = 0;
  for (int i = 0; i < 5; ++i) before[i + 1] = before[i] + core::kBinomial.value[bet[i] - 1][i + 1];
  after[5] = 0;
  for (int i = 4; i >= 0; --i) after[i] = after[i + 1] + core::kBinomial.value[bet[i] - 1][i];
  for (int d = 0; d < 5; ++d) f(before[d] + after[d + 1]);
}

// f(rank, positions) for each three of the five ascending positions.
template <class F>
void ForEachThreeOfFive(const uint8_t* bet, F&& f) {
  for (int a = 0; a < 3; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      for (int c = b + 1; c < 5; ++c) {
        const uint8_t triple[3] = {bet[a], bet[b], bet[c]};
        f(core::ColexRank(triple, 3), static_cast<const uint8_t*>(triple));
      }
    }
  }
}

// f(rank) for the colex rank of the three ascending positions with each outside one added.
template <class F>
void ForEachFourAbove(const uint8_t* triple, const uint8_t* outside, int outside_count, F&& f) {
  int32_t below[4];
  int32_t above[4];
  below[0] = 0;
  for (int m = 0; m < 3; ++m) below[m + 1] = below[m] + core::kBinomial.value[triple[m] - 1][m + 1];
  above[3] = 0;
  for (int m = 2; m >= 0; --m)
    above[m] = above[m + 1] + core::kBinomial.value[triple[m] - 1][m + 2];
  int m = 0;
  for (int o = 0; o < outside_count; ++o) {
    const int q = outside[o];
    while (m < 3 && triple[m] < q) ++m;
    f(below[m] + core::kBinomial.value[q - 1][m + 1] + above[m]);
  }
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
    BuildQuadSums(nullptr);
    return true;
  }
  m_candidate_member.assign(core::kTotalCombinations + 1, 0);
  for (int32_t c = 1; c <= m_count; ++c) m_candidate_member[m_rank[c]] = 1;
  if (!BuildQuadSums(&view)) return false;
  // Every combination of the selected positions, whether filtered or not, gets its count.
  int32_t* counts = m_cover_count.data();
  const int32_t* sums = m_quad_sum_start.data();
  uint8_t c[5];
  for (c[0] = 1; c[0] <= m_n - 4; ++c[0]) {
    for (c[1] = c[0] + 1; c[1] <= m_n - 3; ++c[1]) {
      for (c[2] = c[1] + 1; c[2] <= m_n - 2; ++c[2]) {
        for (c[3] = c[2] + 1; c[3] <= m_n - 1; ++c[3]) {
          for (c[4] = c[3] + 1; c[4] <= m_n; ++c[4]) {
            const int32_t rank = core::CombinationRank(c);
            counts[rank] = CountFromSums(sums, c, m_candidate_member[rank] != 0);
          }
        }
      }
    }
  }
  return true;
}

bool CoverEngine::BuildQuadSums(ReductionView* view) {
  m_triple_delta.assign(static_cast<std::size_t>(core::kBinomial.value[m_n][3]), 0);
  m_quad_sum_start.assign(static_cast<std::size_t>(core::kBinomial.value[m_n][4]), 0);
  int32_t* sums = m_quad_sum_start.data();
  int32_t* held = m_triple_delta.data();
  const bool triples = m_radius >= 4;
  for (int32_t c = 1; c <= m_count; ++c) {
    if (view != nullptr && c % kInitYieldEvery == 0) {
      view->SetStep(CoveredPercent(c, m_count), 100);
      view->Yield();
      if (view->StopRequested()) return false;
    }
    const uint8_t* bet = PositionsOf(c);
    if (!triples) {
      ForEachFourOfFive(bet, [sums](int32_t q) { ++sums[q]; });
      continue;
    }
    ForEachFourOfFive(bet, [sums](int32_t q) { sums[q] -= 6; });
    ForEachThreeOfFive(bet, [held](int32_t t, const uint8_t*) { ++held[t]; });
  }
  if (!triples) return true;
  // The filtered bets holding each triple, added to every quadruple above the triple.
  uint8_t triple[3];
  uint8_t rest[core::kMaxNumber];
  for (triple[0] = 1; triple[0] <= m_n - 2; ++triple[0]) {
    for (triple[1] = triple[0] + 1; triple[1] <= m_n - 1; ++triple[1]) {
      for (triple[2] = triple[1] + 1; triple[2] <= m_n; ++triple[2]) {
        const int32_t t = core::ColexRank(triple, 3);
        const int32_t bets = held[t];
        if (bets == 0) continue;
        held[t] = 0;
        const int rest_count = detail::OutsidePositions(triple, 3, m_n, rest);
        ForEachFourAbove(triple, rest, rest_count, [sums, bets](int32_t q) { sums[q] += bets; });
      }
    }
  }
  return true;
}

int32_t CoverEngine::CountFromSums(const int32_t* sums, const uint8_t* positions,
                                   bool uncovered_bet) const {
  int32_t sum = 0;
  ForEachFourOfFive(positions, [sums, &sum](int32_t q) { sum += sums[q]; });
  if (m_radius >= 4) return sum / 2 + (uncovered_bet ? 6 : 0);
  return sum - (uncovered_bet ? 4 : 0);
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
    view.SetStep(percent, 100);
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

void CoverEngine::UpdateAfterOptimusPick(int32_t candidate, ReductionView& view) {
  const uint8_t* bet = PositionsOf(candidate);
  const uint8_t* covered = m_covered_by_pick.data();
  // The filtered bets this pick covers for the first time leave the count of every combination
  // within their radius.
  m_newly_covered.clear();
  auto take = [this](const uint8_t* positions) {
    std::array<uint8_t, 5>& kept = m_newly_covered.emplace_back();
    std::copy(positions, positions + 5, kept.begin());
  };
  if (!covered[m_rank[candidate]]) take(bet);
  uint8_t outside[core::kMaxNumber];
  const int outside_count = detail::OutsidePositions(bet, m_n, outside);
  detail::ForEachSingleSwapBet(bet, outside, outside_count,
                               [&](int32_t rank, const uint8_t* neighbour) {
                                 if (IsFilteredBet(rank) && !covered[rank]) take(neighbour);
                               });
  if (m_radius >= 4) {
    int32_t walked = 0;
    detail::ForEachDoubleSwapBet(bet, outside, outside_count,
                                 [&](int32_t rank, const uint8_t* neighbour) {
                                   if ((++walked & kUpdateYieldMask) == 0) view.Yield();
                                   if (IsFilteredBet(rank) && !covered[rank]) take(neighbour);
                                 });
  }
  WithdrawNewlyCovered(view);
  // The ball is symmetric: whatever lies within the radius of this pick is in its ball.
  uint8_t* marks = m_covered_by_pick.data();
  detail::ForEachInBall(bet, m_n, m_radius, [marks](int32_t r) { marks[r] = 1; });
}

void CoverEngine::WithdrawNewlyCovered(ReductionView& view) {
  int32_t* sums = m_quad_sum.data();
  if (m_radius < 4) {
    for (const std::array<uint8_t, 5>& bet : m_newly_covered) {
      ForEachFourOfFive(bet.data(), [sums](int32_t q) { --sums[q]; });
    }
    return;
  }
  // Each bet leaves the sums of the quadruples above its ten triples once and those of its own
  // five quadruples -6 times; bets sharing a triple are taken together.
  m_touched_triples.clear();
  for (const std::array<uint8_t, 5>& bet : m_newly_covered) {
    ForEachFourOfFive(bet.data(), [sums](int32_t q) { sums[q] += 6; });
    ForEachThreeOfFive(bet.data(), [this](int32_t rank, const uint8_t* triple) {
      if (m_triple_delta[rank]++ == 0) {
        detail::TouchedSubset& touched = m_touched_triples.emplace_back();
        touched.rank = rank;
        std::copy(triple, triple + 3, touched.positions);
      }
    });
  }
  uint8_t rest[core::kMaxNumber];
  int32_t walked = 0;
  for (const detail::TouchedSubset& triple : m_touched_triples) {
    const int32_t held = m_triple_delta[triple.rank];
    m_triple_delta[triple.rank] = 0;
    const int rest_count = detail::OutsidePositions(triple.positions, 3, m_n, rest);
    ForEachFourAbove(triple.positions, rest, rest_count,
                     [sums, held](int32_t q) { sums[q] -= held; });
    if ((++walked & kSubsetYieldMask) == 0) view.Yield();
  }
}

PassResult CoverEngine::RunOptimusPass(const PassRules& rules, int32_t best_count,
                                       int32_t threshold, int32_t max_cover_count,
                                       ReductionView& view) {
  PassResult result;
  m_covered_by_pick.assign(core::kTotalCombinations + 1, 0);
  m_quad_sum = m_quad_sum_start;
  // The scans below run hundreds of times per pass; reading the ranks and positions in order
  // position keeps them on contiguous arrays.
  m_order_rank.resize(static_cast<std::size_t>(m_count) + 1);
  m_order_positions.resize(static_cast<std::size_t>(m_count) + 1);
  m_order_rank[0] = 0;
  for (int32_t i = 1; i <= m_count; ++i) {
    m_order_rank[i] = m_rank[m_order[i]];
    std::copy(PositionsOf(m_order[i]), PositionsOf(m_order[i]) + 5, m_order_positions[i].begin());
  }
  // Counts only fall during a pass, so the largest count of a block of order positions, taken
  // now, bounds it until the scan walks the block again.
  m_block_bound.assign(static_cast<std::size_t>(m_count >> kBlockShift) + 1, 0);
  int32_t* bounds = m_block_bound.data();
  for (int32_t i = 1; i <= m_count; ++i) {
    int32_t& bound = bounds[i >> kBlockShift];
    bound = std::max(bound, m_cover_count[m_order_rank[i]]);
  }

  const int32_t* order_rank = m_order_rank.data();
  const uint8_t* covered_bets = m_covered_by_pick.data();
  // The count of the candidate at order position i, from the quadruple sums.
  auto count_at = [this, order_rank, covered_bets](int32_t i) {
    return CountFromSums(m_quad_sum.data(), m_order_positions[i].data(),
                         covered_bets[order_rank[i]] == 0);
  };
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
      // Takes position i when the rule says so; true when the pick is found.
      auto consider = [&](int32_t i, int32_t k) {
        if (best >= threshold || k > best) {
          best = k;
          choice = i;
          if (best == pick_target) {
            resume = i + 1;
            reached = true;
          }
        }
        return reached;
      };
      int32_t i = resume;
      while (i <= m_count && !reached) {
        if ((i & kBlockMask) != 0 || best >= threshold) {
          consider(i, count_at(i));
          ++i;
          continue;
        }
        // A whole block: below the threshold, positions whose count is not above the best
        // change nothing, so a block whose bound is not above it is passed over.
        int32_t& bound = bounds[i >> kBlockShift];
        const int32_t end = std::min(i + kBlockMask, m_count);
        if (bound <= best) {
          i = end + 1;
          continue;
        }
        int32_t block_max = 0;
        for (; i <= end; ++i) {
          const int32_t k = count_at(i);
          block_max = std::max(block_max, k);
          if (consider(i, k)) break;
        }
        if (!reached) bound = block_max;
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
    view.SetStep(percent, 100);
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
      view.SetStep(percent, 100);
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
