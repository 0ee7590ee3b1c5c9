// Filters 4 and 9: hits of the combination in user-defined sets of numbers.
#include <array>
#include <vector>

#include "filters/filter_passes.h"
#include "filters/pass_scan.h"

namespace kombira::filters {

namespace {

constexpr int kPowersOf6[5] = {1, 6, 36, 216, 1296};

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

int32_t RunNumberGroupsFilter(const NumberGroupsSettings& settings, FilterRun& run) {
  int32_t removed = 0;
  for (const NumberGroup& group : settings.groups) {
    if (!AnyNumber(group.numbers)) continue;
    std::array<bool, 6> fails{};
    for (int h = 0; h <= 5; ++h) fails[h] = group.hits[h] != 1;
    const auto member = detail::ByPosition<uint8_t>(run.selected_numbers, [&](int n) {
      return n >= 1 && n <= 50 && group.numbers[n - 1] == 1;
    });
    removed += detail::Scan(run, [&](const uint8_t* row, int32_t) {
      return fails[member[row[0]] + member[row[1]] + member[row[2]] + member[row[3]] +
                   member[row[4]]];
    });
  }
  return removed;
}

int32_t RunRelatedGroupsFilter(const RelatedGroupsSettings& settings, FilterRun& run) {
  int32_t removed = 0;
  for (const RelatedGroup& group : settings.groups) {
    // Non-empty subgroups come first, so subgroups 1..k are the ones that hold numbers.
    int k = 0;
    for (const NumberFlags& subgroup : group.subgroups) k += AnyNumber(subgroup);
    if (k == 0) continue;
    const CountFlags* conditions[kSubgroupsPerGroup];
    int m = 0;
    for (const CountFlags& condition : group.conditions) {
      if (InUse(condition)) conditions[m++] = &condition;
    }

    // One verdict per combination of hits in the k subgroups, as base-6 digits.
    std::array<bool, 1296> fails{};
    for (int code = 0; code < kPowersOf6[k - 1] * 6; ++code) {
      int hits[kSubgroupsPerGroup];
      for (int i = 0; i < k; ++i) hits[i] = code / kPowersOf6[i] % 6;
      fails[code] = m == 0 || m > k || !ConditionsMet(conditions, m, hits, k, 0);
    }
    // A number adds 1 to the digit of every subgroup holding it; no digit exceeds 5, so the
    // sum over the five numbers is the code of their hits.
    const auto weight = detail::ByPosition<uint16_t>(run.selected_numbers, [&](int n) {
      int w = 0;
      for (int i = 0; i < k; ++i) {
        if (n >= 1 && n <= 50 && group.subgroups[i][n - 1] == 1) w += kPowersOf6[i];
      }
      return w;
    });
    removed += detail::Scan(run, [&](const uint8_t* row, int32_t) {
      return fails[weight[row[0]] + weight[row[1]] + weight[row[2]] + weight[row[3]] +
                   weight[row[4]]];
    });
  }
  return removed;
}

}  // namespace kombira::filters
