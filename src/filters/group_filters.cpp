// Filters 4 and 9: hits of the combination in user-defined sets of numbers.
#include <array>
#include <bit>
#include <vector>

#include "filters/filter_passes.h"
#include "filters/pass_scan.h"

namespace kombira::filters {

namespace {

constexpr int kPowersOf6[5] = {1, 6, 36, 216, 1296};

uint64_t MaskOf(const NumberFlags& numbers) {
  uint64_t mask = 0;
  for (int n = 1; n <= 50; ++n) {
    if (numbers[n - 1] == 1) mask |= uint64_t{1} << (n - 1);
  }
  return mask;
}

// True when the conditions can each be met by a different subgroup: condition j (of m) by a
// subgroup whose hits it accepts, no subgroup used twice.
bool ConditionsMet(const CountFlags* const* conditions, int m, const int* hits, int k,
                   unsigned used) {
  if (m == 0) return true;
  for (int i = 0; i < k; ++i) {
    if ((used >> i & 1u) == 0 && (*conditions[0])[hits[i]] == 1 &&
        ConditionsMet(conditions + 1, m - 1, hits, k, used | 1u << i)) {
      return true;
    }
  }
  return false;
}

}  // namespace

namespace detail {

std::vector<uint64_t> RowNumberMasks(const FilterRun& run) {
  const auto bit = ByPosition<uint64_t>(run.selected_numbers, [](int n) {
    return n >= 1 && n <= 64 ? uint64_t{1} << (n - 1) : uint64_t{0};
  });
  const int32_t rows = run.candidates.RowCount();
  const int cells = run.candidates.CellCount();
  std::vector<uint64_t> masks(static_cast<std::size_t>(rows));
  const uint8_t* row = run.candidates.Data();
  for (int32_t b = 0; b < rows; ++b, row += cells) {
    masks[b] = bit[row[0]] | bit[row[1]] | bit[row[2]] | bit[row[3]] | bit[row[4]];
  }
  return masks;
}

}  // namespace detail

int32_t RunNumberGroupsFilter(const NumberGroupsSettings& settings, FilterRun& run) {
  std::vector<uint64_t> masks;
  int32_t removed = 0;
  for (const NumberGroup& group : settings.grupos) {
    const uint64_t group_mask = MaskOf(group.numeros);
    if (group_mask == 0) continue;
    if (masks.empty()) masks = detail::RowNumberMasks(run);
    std::array<bool, 6> fails{};
    for (int h = 0; h <= 5; ++h) fails[h] = group.aciertos[h] != 1;
    removed += detail::Scan(run, [&](const uint8_t*, int32_t b) {
      return fails[std::popcount(masks[b] & group_mask)];
    });
  }
  return removed;
}

int32_t RunRelatedGroupsFilter(const RelatedGroupsSettings& settings, FilterRun& run) {
  std::vector<uint64_t> masks;
  int32_t removed = 0;
  for (const RelatedGroup& group : settings.grupos) {
    // Non-empty subgroups come first, so subgroups 1..k are the ones that hold numbers.
    int k = 0;
    for (const NumberFlags& subgroup : group.subgrupos) k += AnyNumber(subgroup);
    if (k == 0) continue;
    const CountFlags* conditions[kSubgroupsPerGroup];
    int m = 0;
    for (const CountFlags& condition : group.condiciones) {
      if (InUse(condition)) conditions[m++] = &condition;
    }
    uint64_t subgroup_masks[kSubgroupsPerGroup] = {};
    for (int i = 0; i < k; ++i) subgroup_masks[i] = MaskOf(group.subgrupos[i]);

    // One verdict per combination of hits in the k subgroups (base-6 digits).
    std::array<bool, 1296> fails{};
    for (int code = 0; code < kPowersOf6[k - 1] * 6; ++code) {
      int hits[kSubgroupsPerGroup];
      for (int i = 0; i < k; ++i) hits[i] = code / kPowersOf6[i] % 6;
      fails[code] = m == 0 || m > k || !ConditionsMet(conditions, m, hits, k, 0);
    }

    if (masks.empty()) masks = detail::RowNumberMasks(run);
    removed += detail::Scan(run, [&](const uint8_t*, int32_t b) {
      const uint64_t mask = masks[b];
      int code = 0;
      for (int i = 0; i < k; ++i) code += std::popcount(mask & subgroup_masks[i]) * kPowersOf6[i];
      return fails[code];
    });
  }
  return removed;
}

}  // namespace kombira::filters
