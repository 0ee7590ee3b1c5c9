// Filter 3: the gaps between neighbouring numbers and the spread of the combination.
#include <utility>

#include "filters/filter_passes.h"
#include "filters/pass_scan.h"

namespace kombira::filters {

namespace {

struct Range {
  bool in_use;
  int minimum;
  int maximum;
  bool Fails(int value) const { return in_use && (value < minimum || value > maximum); }
};

Range MakeRange(int16_t minimum, int16_t maximum) {
  return {minimum != 0 || maximum != 0, minimum, maximum};
}

void Order(int& a, int& b) {
  if (b < a) std::swap(a, b);
}

}  // namespace

int32_t RunDistancesFilter(const DistancesSettings& settings, FilterRun& run) {
  const Range gap_ranges[4] = {MakeRange(settings.gap12_min, settings.gap12_max),
                               MakeRange(settings.gap23_min, settings.gap23_max),
                               MakeRange(settings.gap34_min, settings.gap34_max),
                               MakeRange(settings.gap45_min, settings.gap45_max)};
  const Range spread = MakeRange(settings.span15_min, settings.span15_max);
  bool any_in_use = spread.in_use;
  for (const Range& range : gap_ranges) any_in_use |= range.in_use;
  if (!any_in_use) return 0;
  const bool ordered = settings.sorted_gaps == 1;

  const auto number = detail::ByPosition<uint8_t>(run.selected_numbers, [](int n) { return n; });
  return detail::Scan(run, [&](const uint8_t* row, int32_t) {
    const int a = number[row[0]];
    const int b = number[row[1]];
    const int c = number[row[2]];
    const int d = number[row[3]];
    const int e = number[row[4]];
    if (spread.Fails(e - a)) return true;
    int g[4] = {b - a, c - b, d - c, e - d};
    if (ordered) {
      // A sorting network for four values: the same order as a general sort of whole numbers.
      Order(g[0], g[1]);
      Order(g[2], g[3]);
      Order(g[0], g[2]);
      Order(g[1], g[3]);
      Order(g[1], g[2]);
    }
    return gap_ranges[0].Fails(g[0]) || gap_ranges[1].Fails(g[1]) || gap_ranges[2].Fails(g[2]) ||
           gap_ranges[3].Fails(g[3]);
  });
}

}  // namespace kombira::filters
