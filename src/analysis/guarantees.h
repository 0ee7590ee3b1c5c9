#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/bet_matrix.h"
#include "core/progress.h"
#include "core/universe.h"
#include "workflow/working_state.h"

namespace kombira::analysis {

// Where the cases (the possible draws) come from.
enum class GuaranteeMode { Total, Imported, Filtered };

// Index of the level list: 0 is "Todas" (levels 1..5 one after the other), k = 1..5 measures the
// k-subsets of the selected numbers. Imported and Filtered always use 5.
inline constexpr int kAllLevels = 0;

// Cases of one measurement: each a set of up to five distinct numbers 1..50, ascending, with 0 in
// the places beyond its size; five bytes per case.
struct CaseList {
  int32_t count = 0;
  std::vector<uint8_t> numbers;

  const uint8_t* Case(int32_t i) const { return numbers.data() + static_cast<std::size_t>(i) * 5; }
};

// Every k-subset of the selected numbers in lexicographic order (C(n, k) cases).
CaseList TotalCases(const std::vector<uint8_t>& selected_numbers, int k);
// Rows 1..count of a store of numbers (the imported base).
CaseList NumberRowCases(const core::BetMatrix& rows, int32_t count);
// Rows 1..count of a store of positions (the filtered system), turned into numbers.
CaseList PositionRowCases(const core::BetMatrix& rows, int32_t count,
                          const std::vector<uint8_t>& selected_numbers);

// How a measurement reports (core::Progress). A check point yields, then stops the measurement
// when a stop is requested. Check points: every 300 cases (with the step, cases done of all,
// first), and, when there are at least 1,300 current bets, every 1,300 bets while they are counted
// and once before the first case. So a measurement of fewer than 300 cases over fewer than 1,300
// bets never stops.

// Cases whose best hit is j (the largest h such that some bet shares exactly h numbers with the
// case), and per hit level h <= j the smallest and largest number of bets sharing h numbers.
struct HitRow {
  int32_t cases = 0;
  std::array<int32_t, 6> min{};  // by hit level h; 9,999,999 while no case lowered it
  std::array<int32_t, 6> max{};
};

inline constexpr int32_t kMinStart = 9999999;

struct GuaranteeTable {
  int level = 5;                 // the level the cases were k-subsets of (5 for whole bets)
  int32_t case_count = 0;        // M
  int64_t bet_count = 0;         // B, the current bets compared
  bool completed = false;        // false when stopped: the table then shows nothing
  std::array<HitRow, 6> rows{};  // by best hit j = 0..5
};

// How many of the current bets hold each subset of at most five numbers. Built once, it answers
// every case by a few look-ups: with S_m the sum over the m-subsets of a case of the bets holding
// them, the bets sharing exactly h numbers with the case are
// N_h = sum over m >= h of (-1)^(m-h) C(m, h) S_m.
class BetSubsetCounts {
 public:
  // Counts bets 1..count of `bets` (numbers in cells 1..5). Returns false when stopped.
  bool Build(const core::BetMatrix& bets, int32_t count,
             core::Progress& progress = core::NoProgress());

  int64_t BetCount() const { return m_bets; }
  // Bets holding all of the ascending numbers set[0..size-1] (size 1..5).
  int32_t Holding(const uint8_t* set, int size) const;
  // N_h for h = 0..5 of one case of `size` numbers.
  std::array<int64_t, 6> HitCounts(const uint8_t* set, int size) const;

 private:
  void AddSubsets(const uint8_t* set, int size, int32_t weight, int min_size, int max_size);

  int64_t m_bets = 0;
  std::array<std::vector<int32_t>, 6> m_holding;  // [m][colex rank of an m-subset of 1..50]
};

// Measures the cases against prepared bets; `level` is recorded for the texts.
GuaranteeTable MeasureGuarantees(const CaseList& cases, int level, const BetSubsetCounts& bets,
                                 core::Progress& progress = core::NoProgress());
// The same figures by comparing every case with every bet; for checking the fast way.
GuaranteeTable MeasureGuaranteesDirect(const CaseList& cases, int level,
                                       const core::BetMatrix& bets, int32_t count);

// P5 = cases(5) x 100 / M, Pj = Pj+1 + cases(j) x 100 / M; all 0 when there are no cases.
std::array<double, 6> CumulativePercentages(const GuaranteeTable& table);

// A whole calculation of the window on the current state.
struct GuaranteeRun {
  std::vector<GuaranteeTable> tables;  // levels 1..5 for "Todas", else the one level
  std::string error;                   // why nothing was measured (tables then empty)

  bool Ok() const { return !tables.empty(); }
  // The table left on screen (level 5 after "Todas").
  const GuaranteeTable& Shown() const { return tables.back(); }
};

// The current bets are rows 1..TotalReduced of the reduced system. Refused with kNoBetsGenerated
// when no bets are generated, and for Imported unless the base came from a file.
GuaranteeRun RunGuarantees(const workflow::WorkingState& state, GuaranteeMode mode, int level_index,
                           core::Progress& progress = core::NoProgress());

// The hit level a covering type promises when five of the chosen numbers are drawn: 4 for
// "4 (n-1)", 3 for "3 (n-2)", 2 for "2 (n-3)"; 0 (no promise) for "5 (n)".
int PromisedHitLevel(int reduction_type);
// A requested number of bets or a percentage below 100 may leave a covering short of its
// promise, so the result is measured after the run.
bool GuaranteeMayFallShort(const reduction::ReductionOptions& options);

// "total:K" (K = 1..5), "total:all", "imported" or "filtered".
struct GuaranteeChoice {
  GuaranteeMode mode = GuaranteeMode::Total;
  int level_index = 5;
};
struct GuaranteeChoiceResult {
  std::optional<GuaranteeChoice> choice;
  std::string error;  // in the user's language when choice is nullopt
};
GuaranteeChoiceResult ParseGuaranteeChoice(const std::string& text, core::UiLanguage language);

}  // namespace kombira::analysis
