#include "analysis/guarantees.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>

#include "core/binomial.h"
#include "core/message_catalog.h"
#include "reduction/pass_rules.h"
#include "reduction/reduction_options.h"

namespace kombira::analysis {

using core::Tr;

namespace {

constexpr int kCheckEveryCases = 300;
constexpr int32_t kCheckEveryBets = 1300;
// Up to this many bets, sorting their ranks beats sweeping every 5-set.
constexpr int64_t kSortedSweepLimit = 100000;

int32_t Binomial(int n, int k) { return core::kBinomial.value[n][k]; }

// Subsets of a set of at most five elements, by bit mask: their sizes and element indexes.
struct MaskTable {
  int size[32];
  int element[32][5];
};

constexpr MaskTable MakeMaskTable() {
  MaskTable table{};
  for (int mask = 0; mask < 32; ++mask) {
    int n = 0;
    for (int e = 0; e < 5; ++e) {
      if ((mask >> e) & 1) table.element[mask][n++] = e;
    }
    table.size[mask] = n;
  }
  return table;
}

constexpr MaskTable kMasks = MakeMaskTable();

bool StrictlyAscendingNumbers(const uint8_t* cells) {
  if (cells[0] < 1 || cells[4] > core::kMaxNumber) return false;
  return cells[0] < cells[1] && cells[1] < cells[2] && cells[2] < cells[3] && cells[3] < cells[4];
}

// The distinct values 1..50 among five cells, ascending; returns how many.
int NormalizedSet(const uint8_t* cells, uint8_t* out) {
  uint64_t mask = 0;
  for (int i = 0; i < 5; ++i) {
    if (cells[i] >= 1 && cells[i] <= core::kMaxNumber) mask |= uint64_t{1} << cells[i];
  }
  // Only the set bits are visited: the case lists of 50 numbers run this two million times.
  int n = 0;
  for (; mask != 0; mask &= mask - 1) out[n++] = static_cast<uint8_t>(std::countr_zero(mask));
  return n;
}

uint64_t NumberMask(const uint8_t* cells) {
  uint64_t mask = 0;
  for (int i = 0; i < 5; ++i) {
    if (cells[i] >= 1 && cells[i] <= core::kMaxNumber) mask |= uint64_t{1} << cells[i];
  }
  return mask;
}

// Runs a check point; true when the measurement must end.
bool CheckPoint(core::Progress& progress) {
  progress.Yield();
  return progress.StopRequested();
}

GuaranteeTable EmptyTable(const CaseList& cases, int level, int64_t bets) {
  GuaranteeTable table;
  table.level = level;
  table.case_count = cases.count;
  table.bet_count = bets;
  for (auto& row : table.rows) {
    row.min.fill(kMinStart);
    row.max.fill(0);
  }
  return table;
}

int CaseSize(const uint8_t* c) {
  int k = 0;
  while (k < 5 && c[k] != 0) ++k;
  return k;
}

void Tally(GuaranteeTable& table, const std::array<int64_t, 6>& hits) {
  int best = 0;
  for (int h = 5; h > 0; --h) {
    if (hits[static_cast<std::size_t>(h)] > 0) {
      best = h;
      break;
    }
  }
  HitRow& row = table.rows[static_cast<std::size_t>(best)];
  ++row.cases;
  for (int h = best; h >= 0; --h) {
    const auto value = static_cast<int32_t>(hits[static_cast<std::size_t>(h)]);
    auto& low = row.min[static_cast<std::size_t>(h)];
    auto& high = row.max[static_cast<std::size_t>(h)];
    if (value < low) low = value;
    if (value > high) high = value;
  }
}
}  // namespace

CaseList TotalCases(const std::vector<uint8_t>& selected_numbers, int k) {
  CaseList cases;
  const int n = static_cast<int>(selected_numbers.size());
  if (k < 1 || k > 5 || n < k || n > core::kMaxNumber) return cases;
  cases.count = Binomial(n, k);
  cases.numbers.assign(static_cast<std::size_t>(cases.count) * 5, 0);
  // An odometer over k ascending positions, the last one moving fastest (lexicographic order).
  int pos[5];
  for (int i = 0; i < k; ++i) pos[i] = i;
  uint8_t* out = cases.numbers.data();
  for (;;) {
    uint8_t sorted[5] = {};
    for (int i = 0; i < k; ++i) sorted[i] = selected_numbers[static_cast<std::size_t>(pos[i])];
    // Positions ascend, so do the numbers when the selection is ascending; NormalizedSet keeps
    // the case a proper set even if it is not.
    NormalizedSet(sorted, out);
    out += 5;
    int i = k - 1;
    while (i >= 0 && pos[i] == n - k + i) --i;
    if (i < 0) break;
    ++pos[i];
    for (int j = i + 1; j < k; ++j) pos[j] = pos[j - 1] + 1;
  }
  return cases;
}

CaseList NumberRowCases(const core::BetMatrix& rows, int32_t count) {
  CaseList cases;
  if (rows.CellCount() < 5) return cases;
  cases.count = std::clamp(count, 0, rows.RowCount());
  cases.numbers.assign(static_cast<std::size_t>(cases.count) * 5, 0);
  for (int32_t i = 0; i < cases.count; ++i) {
    NormalizedSet(rows.Row(i + 1), cases.numbers.data() + static_cast<std::size_t>(i) * 5);
  }
  return cases;
}

CaseList PositionRowCases(const core::BetMatrix& rows, int32_t count,
                          const std::vector<uint8_t>& selected_numbers) {
  CaseList cases;
  if (rows.CellCount() < 5) return cases;
  cases.count = std::clamp(count, 0, rows.RowCount());
  cases.numbers.assign(static_cast<std::size_t>(cases.count) * 5, 0);
  for (int32_t i = 0; i < cases.count; ++i) {
    const uint8_t* positions = rows.Row(i + 1);
    uint8_t numbers[5] = {};
    for (int c = 0; c < 5; ++c) {
      const int p = positions[c];
      if (p >= 1 && p <= static_cast<int>(selected_numbers.size())) {
        numbers[c] = selected_numbers[static_cast<std::size_t>(p - 1)];
      }
    }
    NormalizedSet(numbers, cases.numbers.data() + static_cast<std::size_t>(i) * 5);
  }
  return cases;
}

void BetSubsetCounts::AddSubsets(const uint8_t* set, int size, int32_t weight, int min_size,
                                 int max_size) {
  for (int mask = 1; mask < (1 << size); ++mask) {
    const int m = kMasks.size[mask];
    if (m < min_size || m > max_size) continue;
    uint8_t subset[5];
    for (int p = 0; p < m; ++p) subset[p] = set[kMasks.element[mask][p]];
    m_holding[static_cast<std::size_t>(m)][static_cast<std::size_t>(core::ColexRank(subset, m))] +=
        weight;
  }
}

bool BetSubsetCounts::Build(const core::BetMatrix& bets, int32_t count, core::Progress& progress) {
  m_bets = 0;
  for (int m = 1; m <= 5; ++m) {
    auto& table = m_holding[static_cast<std::size_t>(m)];
    table.resize(static_cast<std::size_t>(Binomial(core::kMaxNumber, m)));
    std::memset(table.data(), 0, table.size() * sizeof(int32_t));  // reused tables start clean
  }
  if (bets.CellCount() < 5) count = 0;
  count = std::clamp(count, 0, bets.RowCount());

  // Bets with the same numbers (star variants) first pile up on their 5-set; each distinct 5-set
  // then feeds its smaller subsets once.
  auto& five = m_holding[5];
  for (int32_t i = 1; i <= count; ++i) {
    const uint8_t* cells = bets.Row(i);
    if (StrictlyAscendingNumbers(cells)) {
      ++five[static_cast<std::size_t>(core::ColexRank(cells, 5))];
    } else {
      uint8_t set[5];
      const int size = NormalizedSet(cells, set);
      if (size == 5) {
        ++five[static_cast<std::size_t>(core::ColexRank(set, 5))];
      } else if (size > 0) {
        AddSubsets(set, size, 1, 1, size);
      }
    }
    ++m_bets;
    if (i % kCheckEveryBets == 0 && CheckPoint(progress)) return false;
  }

  if (m_bets <= kSortedSweepLimit) {
    // Few bets: visit just their distinct 5-sets instead of sweeping all 2,118,760.
    std::vector<std::pair<int32_t, int32_t>> ranks;  // (colex rank, a row holding that set)
    ranks.reserve(static_cast<std::size_t>(m_bets));
    for (int32_t i = 1; i <= count; ++i) {
      uint8_t set[5];
      if (NormalizedSet(bets.Row(i), set) == 5) ranks.emplace_back(core::ColexRank(set, 5), i);
    }
    std::sort(ranks.begin(), ranks.end());
    int32_t previous = -1;
    for (const auto& [rank, row] : ranks) {
      if (rank == previous) continue;
      previous = rank;
      uint8_t set[5];
      NormalizedSet(bets.Row(row), set);
      AddSubsets(set, 5, five[static_cast<std::size_t>(rank)], 1, 4);
    }
    return true;
  }

  // Colex order: the largest number moves slowest, so the rank is a running counter.
  std::size_t rank = 0;
  for (int e = 5; e <= core::kMaxNumber; ++e) {
    for (int d = 4; d < e; ++d) {
      for (int c = 3; c < d; ++c) {
        for (int b = 2; b < c; ++b) {
          for (int a = 1; a < b; ++a, ++rank) {
            const int32_t weight = five[rank];
            if (weight == 0) continue;
            const uint8_t set[5] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b),
                                    static_cast<uint8_t>(c), static_cast<uint8_t>(d),
                                    static_cast<uint8_t>(e)};
            AddSubsets(set, 5, weight, 1, 4);
          }
        }
      }
    }
    progress.Yield();
  }
  return true;
}

int32_t BetSubsetCounts::Holding(const uint8_t* set, int size) const {
  if (size < 1 || size > 5 || m_holding[static_cast<std::size_t>(size)].empty()) return 0;
  return m_holding[static_cast<std::size_t>(size)]
                  [static_cast<std::size_t>(core::ColexRank(set, size))];
}

std::array<int64_t, 6> BetSubsetCounts::HitCounts(const uint8_t* set, int size) const {
  std::array<int64_t, 6> sums{};
  sums[0] = m_bets;
  if (m_holding[1].empty()) size = 0;
  // term[e][p]: what element e adds to a subset's colex rank when it is the subset's p-th.
  int32_t term[5][5] = {};
  for (int e = 0; e < size; ++e) {
    for (int p = 0; p <= e; ++p) term[e][p] = Binomial(set[e] - 1, p + 1);
  }
  for (int mask = 1; mask < (1 << size); ++mask) {
    const int m = kMasks.size[mask];
    int32_t rank = 0;
    for (int p = 0; p < m; ++p) rank += term[kMasks.element[mask][p]][p];
    sums[static_cast<std::size_t>(m)] +=
        m_holding[static_cast<std::size_t>(m)][static_cast<std::size_t>(rank)];
  }
  std::array<int64_t, 6> hits{};
  for (int h = 0; h <= size; ++h) {
    int64_t n = 0;
    for (int m = h; m <= size; ++m) {
      const int64_t term_m =
          static_cast<int64_t>(Binomial(m, h)) * sums[static_cast<std::size_t>(m)];
      n += ((m - h) % 2 == 0) ? term_m : -term_m;
    }
    hits[static_cast<std::size_t>(h)] = n;
  }
  return hits;
}

GuaranteeTable MeasureGuarantees(const CaseList& cases, int level, const BetSubsetCounts& bets,
                                 core::Progress& progress) {
  GuaranteeTable table = EmptyTable(cases, level, bets.BetCount());
  // Where comparing a case bet by bet would first look at the stop flag.
  if (bets.BetCount() >= kCheckEveryBets && CheckPoint(progress)) return table;
  for (int32_t i = 1; i <= cases.count; ++i) {
    if (i % kCheckEveryCases == 0) {
      progress.SetStep(i, cases.count);
      if (CheckPoint(progress)) return table;
    }
    const uint8_t* c = cases.Case(i - 1);
    Tally(table, bets.HitCounts(c, CaseSize(c)));
  }
  table.completed = true;
  return table;
}

GuaranteeTable MeasureGuaranteesDirect(const CaseList& cases, int level,
                                       const core::BetMatrix& bets, int32_t count) {
  if (bets.CellCount() < 5) count = 0;
  count = std::clamp(count, 0, bets.RowCount());
  std::vector<uint64_t> bet_masks(static_cast<std::size_t>(count));
  for (int32_t b = 0; b < count; ++b)
    bet_masks[static_cast<std::size_t>(b)] = NumberMask(bets.Row(b + 1));
  GuaranteeTable table = EmptyTable(cases, level, count);
  for (int32_t i = 0; i < cases.count; ++i) {
    const uint64_t case_mask = NumberMask(cases.Case(i));
    std::array<int64_t, 6> hits{};
    for (uint64_t bet : bet_masks) ++hits[static_cast<std::size_t>(std::popcount(case_mask & bet))];
    Tally(table, hits);
  }
  table.completed = true;
  return table;
}

std::array<double, 6> CumulativePercentages(const GuaranteeTable& table) {
  std::array<double, 6> percent{};
  // No cases would be 0/0; show 0 rather than a text that is not a number.
  if (table.case_count <= 0) return percent;
  double running = 0.0;
  for (int j = 5; j >= 0; --j) {
    const int64_t scaled =
        static_cast<int64_t>(table.rows[static_cast<std::size_t>(j)].cases) * 100;
    running += static_cast<double>(scaled) / static_cast<double>(table.case_count);
    percent[static_cast<std::size_t>(j)] = running;
  }
  return percent;
}

GuaranteeRun RunGuarantees(const workflow::WorkingState& state, GuaranteeMode mode, int level_index,
                           core::Progress& progress) {
  GuaranteeRun run;
  const core::UiLanguage language = state.ui_language;
  if (state.counts.reduced_bets == 0) {
    run.error = core::Message(core::MessageId::kNoBetsGenerated, language);
    return run;
  }
  if (mode == GuaranteeMode::Imported && state.base_mode != workflow::BaseMode::FromFile) {
    run.error = Tr(language, "El sistema importado sólo existe con una base desde fichero",
                   "The import system needs a base from file");
    return run;
  }
  if (mode != GuaranteeMode::Total) level_index = 5;
  if (level_index < kAllLevels || level_index > 5) {
    run.error = Tr(language, "Nivel de garantías no válido", "Invalid guarantee level");
    return run;
  }

  const int32_t bet_count =
      std::clamp(state.counts.total_reduced, 0, state.reduced_system.RowCount());
  BetSubsetCounts bets;
  const bool built = bets.Build(state.reduced_system, bet_count, progress);

  const int first = level_index == kAllLevels ? 1 : level_index;
  for (int k = first; k <= (level_index == kAllLevels ? 5 : level_index); ++k) {
    CaseList cases;
    switch (mode) {
      case GuaranteeMode::Total:
        cases = TotalCases(state.selected_numbers, k);
        break;
      case GuaranteeMode::Imported:
        cases = NumberRowCases(state.imported_base, state.imported_count);
        break;
      case GuaranteeMode::Filtered:
        cases = PositionRowCases(state.filtered_system, state.counts.filtered_bets,
                                 state.selected_numbers);
        break;
    }
    if (built) {
      run.tables.push_back(MeasureGuarantees(cases, k, bets, progress));
    } else {
      // Stopped while the bets were counted: every level ends without figures.
      GuaranteeTable table;
      table.level = k;
      table.case_count = cases.count;
      table.bet_count = bet_count;
      run.tables.push_back(table);
    }
  }
  return run;
}

int PromisedHitLevel(int reduction_type) {
  switch (reduction_type) {
    case reduction::kTypeFourOfFive:
      return 4;
    case reduction::kTypeThreeOfFive:
      return 3;
    case reduction::kTypeTwoOfFive:
      return 2;
    default:
      return 0;
  }
}

bool GuaranteeMayFallShort(const reduction::ReductionOptions& options) {
  if (PromisedHitLevel(options.reduction_type) == 0) return false;
  if (options.target_mode == reduction::TargetMode::BetCount) return true;
  const std::optional<int64_t> percent = reduction::ParseBoxValue(options.target_percent_text);
  return percent && *percent < 100;
}

GuaranteeChoiceResult ParseGuaranteeChoice(const std::string& text, core::UiLanguage language) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  GuaranteeChoiceResult result;
  if (lower == "imported") {
    result.choice = GuaranteeChoice{GuaranteeMode::Imported, 5};
  } else if (lower == "filtered") {
    result.choice = GuaranteeChoice{GuaranteeMode::Filtered, 5};
  } else if (lower == "total:all") {
    result.choice = GuaranteeChoice{GuaranteeMode::Total, kAllLevels};
  } else if (lower.size() == 7 && lower.compare(0, 6, "total:") == 0 && lower[6] >= '1' &&
             lower[6] <= '5') {
    result.choice = GuaranteeChoice{GuaranteeMode::Total, lower[6] - '0'};
  } else {
    result.error = Tr(language,
                      "Sistema de garantías no válido: use total:1 a total:5, total:all, "
                      "imported o filtered",
                      "Invalid guarantee system: use total:1 to total:5, total:all, imported or "
                      "filtered");
  }
  return result;
}

}  // namespace kombira::analysis
