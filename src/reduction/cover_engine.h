#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/bet_matrix.h"
#include "reduction/pass_rules.h"
#include "reduction/reduction.h"

namespace kombira::reduction {

namespace detail {
// Three ascending positions touched by the bets one Optimus pick covers, by colex rank.
struct TouchedSubset {
  int32_t rank;
  uint8_t positions[3];
};
}  // namespace detail

enum class PassEnding { Finished, Abandoned, Stopped };

struct PassResult {
  PassEnding ending = PassEnding::Finished;
  std::vector<int32_t> chosen;  // candidate indices in pick order

  int32_t ChosenCount() const { return static_cast<int32_t>(chosen.size()); }
};

// The covering passes over the filtered bets of one reduction. Candidates are numbered 1..N;
// each stands for a row of the filtered system (the numbering changes only through
// ReorderCandidates). The rank-indexed arrays are allocated when first needed and freed with
// the engine, so a reduction releases them as soon as its drivers return.
class CoverEngine {
 public:
  // `filtered` holds positions 1..n in 5 cells; `radius` is 2 ("4 (n-1)"), 4 ("3 (n-2)") or 6
  // ("2 (n-3)", pairwise pass only). The matrix must outlive the engine.
  CoverEngine(const core::BetMatrix& filtered, int n, int radius, bool full_system_intact);

  int32_t CandidateCount() const { return m_count; }
  int Radius() const { return m_radius; }

  // CandidateOrder: order positions 1..N hold candidate indices (entry 0 unused).
  std::vector<int32_t>& Order() { return m_order; }
  void ResetOrder();

  int32_t RowOf(int32_t candidate) const { return m_row[candidate]; }
  const uint8_t* PositionsOf(int32_t candidate) const { return m_filtered.Row(m_row[candidate]); }

  // CoverCount = 1 at every candidate's rank.
  void InitFastCounts();
  // CoverCount[r] = how many filtered bets have r in their ball. Returns false when stopped.
  bool InitOptimusCounts(ReductionView& view);
  // Copies the counts aside and returns the largest one (MaxCoverCount).
  int32_t Snapshot();
  void Restore();
  // Indexed by rank, 1..2,118,760.
  const std::vector<int32_t>& CoverCounts() const { return m_cover_count; }

  PassResult RunFastPass(const PassRules& rules, int32_t best_count, ReductionView& view);
  PassResult RunOptimusPass(const PassRules& rules, int32_t best_count, int32_t threshold,
                            int32_t max_cover_count, ReductionView& view);
  PassResult RunPairwisePass(const PassRules& rules, int32_t best_count, ReductionView& view);

  // True when every filtered bet lies within the radius of one of the given filtered rows,
  // counted as the passes count their coverage. Uses the rank-indexed counts as scratch.
  bool CoversEveryBet(const std::vector<int32_t>& rows);

  // Renumbers the candidates: the given filtered rows first (in that order), then every other
  // filtered row in filtered order. The caller resets the order afterwards.
  void ReorderCandidates(const std::vector<int32_t>& first_rows);

 private:
  bool IsFilteredBet(int32_t rank) const {
    return m_full_system_intact || m_candidate_member[rank] != 0;
  }
  void UpdateAfterOptimusPick(int32_t candidate, ReductionView& view);
  void WithdrawNewlyCovered(ReductionView& view);
  // Fills the quadruple sums of the filtered bets; a view gets progress and may stop it (false).
  bool BuildQuadSums(ReductionView* view);
  int32_t CountFromSums(const int32_t* sums, const uint8_t* positions, bool uncovered_bet) const;
  void BuildRanks();

  const core::BetMatrix& m_filtered;
  int m_n;
  int m_radius;
  bool m_full_system_intact;
  int32_t m_count;

  std::vector<int32_t> m_row;   // candidate -> filtered row
  std::vector<int32_t> m_rank;  // candidate -> CombinationRank of its positions
  std::vector<int32_t> m_order;

  std::vector<int32_t> m_cover_count;         // by rank
  std::vector<int32_t> m_cover_count_backup;  // by rank
  std::vector<uint8_t> m_candidate_member;    // by rank; Optimus over a filtered system only
  std::vector<uint8_t> m_covered_by_pick;     // by rank: inside the ball of an earlier pick
  std::vector<int32_t> m_order_rank;          // order position -> rank, for the Optimus scans
  std::vector<int32_t> m_block_bound;  // by block of order positions: no count in it is larger
  std::vector<std::array<uint8_t, 5>> m_order_positions;  // order position -> positions

  // The Optimus counts during a pass, kept by quadruples of positions. A combination r shares
  // j positions with a bet; over the triples of r such a bet is counted C(j, 3) times, over its
  // quadruples C(j, 4) times, and
  //   j >= 3  is  C(j, 3) - 3 C(j, 4) + 6 C(j, 5)   (radius 4),
  //   j >= 4  is  C(j, 4) - 4 C(j, 5)                (radius 2).
  // So with U3, U4 the uncovered filtered bets holding a triple or quadruple, a quadruple keeps
  // (sum of U3 over its four triples) - 6 U4 (radius 4, where each triple of r lies in two of
  // its quadruples) or U4 (radius 2), and r's count is half the sum over its five quadruples
  // plus 6 (radius 4), or that sum minus 4 (radius 2), the constant only when r itself is an
  // uncovered filtered bet. A covered bet changes a few hundred sums instead of every count of
  // its ball.
  std::vector<int32_t> m_quad_sum_start;  // by colex rank of four positions, before any pick
  std::vector<int32_t> m_quad_sum;
  std::vector<int32_t> m_triple_delta;                  // by colex rank of three positions
  std::vector<std::array<uint8_t, 5>> m_newly_covered;  // filtered bets the last pick covered
  std::vector<detail::TouchedSubset> m_touched_triples;
};

}  // namespace kombira::reduction
