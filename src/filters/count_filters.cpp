// Filters 1, 2 and 5: how the five numbers spread over fixed classes of numbers.
#include <array>

#include "filters/filter_passes.h"
#include "filters/pass_scan.h"

namespace kombira::filters {

namespace {

// Counts of five numbers over five classes packed as base-6 digits: 6^5 codes.
constexpr int kBase6Codes = 7776;
constexpr int kPowersOf6[5] = {1, 6, 36, 216, 1296};

int DecadeOf(int number) {
  if (number >= 40) return 4;  // 40 to 50: eleven numbers
  return number / 10;
}

// fails[c]: true when a combination with the count c of its numbers in the class is removed.
std::array<bool, 6> FailsByCount(const CountFlags& flags) {
  std::array<bool, 6> fails{};
  if (!InUse(flags)) return fails;
  for (int c = 0; c <= 5; ++c) fails[c] = flags[c] != 1;
  return fails;
}

}  // namespace

int32_t RunLowHighFilter(const LowHighSettings& settings, FilterRun& run) {
  if (!InUse(settings.high) && !InUse(settings.low)) return 0;
  const std::array<bool, 6> high_fails = FailsByCount(settings.high);
  const std::array<bool, 6> low_fails = FailsByCount(settings.low);
  std::array<bool, 6> fails{};
  for (int high = 0; high <= 5; ++high) fails[high] = high_fails[high] || low_fails[5 - high];

  const auto high = detail::ByPosition<uint8_t>(run.selected_numbers, [](int n) { return n > 24; });
  return detail::Scan(run, [&](const uint8_t* row, int32_t) {
    return fails[high[row[0]] + high[row[1]] + high[row[2]] + high[row[3]] + high[row[4]]];
  });
}

int32_t RunTensFilter(const TensSettings& settings, FilterRun& run) {
  const CountFlags* decades[5] = {&settings.tens_01_09, &settings.tens_10_19, &settings.tens_20_29,
                                  &settings.tens_30_39, &settings.tens_40_50};
  const bool figures_in_use = InUse(settings.tens_figures);
  bool any_decade_in_use = false;
  for (const CountFlags* decade : decades) any_decade_in_use |= InUse(*decade);
  if (!figures_in_use && !any_decade_in_use) return 0;

  // One verdict per spread of the five numbers over the decades.
  std::array<bool, kBase6Codes> fails{};
  for (int code = 0; code < kBase6Codes; ++code) {
    int counts[5];
    int total = 0;
    for (int d = 0; d < 5; ++d) {
      counts[d] = code / kPowersOf6[d] % 6;
      total += counts[d];
    }
    if (total != 5) continue;
    if (figures_in_use) {
      int parts[5];
      int k = 0;
      for (int count : counts) {
        if (count > 0) parts[k++] = count;
      }
      if (settings.tens_figures[FigureOf(parts, k) - 1] == 0) {
        fails[code] = true;
        continue;
      }
    }
    for (int d = 0; d < 5; ++d) {
      if (InUse(*decades[d]) && (*decades[d])[counts[d]] != 1) fails[code] = true;
    }
  }

  const auto weight = detail::ByPosition<uint16_t>(run.selected_numbers,
                                                   [](int n) { return kPowersOf6[DecadeOf(n)]; });
  return detail::Scan(run, [&](const uint8_t* row, int32_t) {
    return fails[weight[row[0]] + weight[row[1]] + weight[row[2]] + weight[row[3]] +
                 weight[row[4]]];
  });
}

int32_t RunOddEvenFilter(const OddEvenSettings& settings, FilterRun& run) {
  if (!InUse(settings.even_counts)) return 0;
  const std::array<bool, 6> fails = FailsByCount(settings.even_counts);
  const auto even =
      detail::ByPosition<uint8_t>(run.selected_numbers, [](int n) { return n % 2 == 0; });
  return detail::Scan(run, [&](const uint8_t* row, int32_t) {
    return fails[even[row[0]] + even[row[1]] + even[row[2]] + even[row[3]] + even[row[4]]];
  });
}

}  // namespace kombira::filters
