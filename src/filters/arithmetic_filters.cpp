// Filters 6, 7 and 8: runs of consecutive numbers, the sum and the last digits.
#include <algorithm>
#include <array>

#include "filters/filter_passes.h"
#include "filters/pass_scan.h"

namespace kombira::filters {

namespace {

constexpr int kPowersOf6[5] = {1, 6, 36, 216, 1296};
constexpr int kHalfCodes = 7776;  // counts of five digits as base-6 digits

// Verdict of filter 6 for the runs given by which neighbours follow each other by 1 (bit i:
// number i + 2 is number i + 1 plus 1).
bool ConsecutiveFails(const ConsecutiveSettings& settings, unsigned neighbours) {
  int runs[5];
  int k = 0;
  int length = 1;
  for (int i = 0; i < 4; ++i) {
    if (neighbours >> i & 1u) {
      ++length;
    } else {
      runs[k++] = length;
      length = 1;
    }
  }
  runs[k++] = length;
  if (InUse(settings.consecutive_figures) &&
      settings.consecutive_figures[FigureOf(runs, k) - 1] == 0) {
    return true;
  }
  const int longest = *std::max_element(runs, runs + k);
  return InUse(settings.run_lengths) && settings.run_lengths[longest] != 1;
}

}  // namespace

int32_t RunConsecutiveFilter(const ConsecutiveSettings& settings, FilterRun& run) {
  if (!InUse(settings.run_lengths) && !InUse(settings.consecutive_figures)) return 0;
  std::array<bool, 16> fails{};
  for (unsigned neighbours = 0; neighbours < 16; ++neighbours) {
    fails[neighbours] = ConsecutiveFails(settings, neighbours);
  }
  const auto number = detail::ByPosition<uint8_t>(run.selected_numbers, [](int n) { return n; });
  return detail::Scan(run, [&](const uint8_t* row, int32_t) {
    const int a = number[row[0]];
    const int b = number[row[1]];
    const int c = number[row[2]];
    const int d = number[row[3]];
    const int e = number[row[4]];
    const unsigned neighbours = (b - a == 1) | (c - b == 1) << 1 | (d - c == 1) << 2 |
                                static_cast<unsigned>(e - d == 1) << 3;
    return fails[neighbours];
  });
}

int32_t RunSumsFilter(const SumsSettings& settings, FilterRun& run) {
  if (std::none_of(settings.intervals.begin(), settings.intervals.end(),
                   [](const Interval16& interval) { return interval.InUse(); })) {
    return 0;
  }
  // Five numbers of at most 255 add up to less than 1280.
  std::array<bool, 1280> fails{};
  for (int sum = 0; sum < static_cast<int>(fails.size()); ++sum) {
    fails[sum] = std::none_of(
        settings.intervals.begin(), settings.intervals.end(), [sum](const Interval16& interval) {
          return interval.InUse() && interval.minimum <= sum && sum <= interval.maximum;
        });
  }
  const auto number = detail::ByPosition<uint8_t>(run.selected_numbers, [](int n) { return n; });
  return detail::Scan(run, [&](const uint8_t* row, int32_t) {
    return fails[number[row[0]] + number[row[1]] + number[row[2]] + number[row[3]] +
                 number[row[4]]];
  });
}

// The ten counts per last digit are split in two halves (digits 0-4 and 5-9), each packed as
// base-6 digits; with the sum of the digits the three fields fit one 32-bit word per row:
// bits 0-12 the low half, 13-25 the high half, 26-31 the sum (at most 45).
int32_t RunEndingsFilter(const EndingsSettings& settings, FilterRun& run) {
  const bool figures_in_use = InUse(settings.endings_figures);

  // Per half: whether its digit lists accept its counts, its number of digits present and its
  // largest count, as pass << 6 | present << 3 | largest.
  std::array<std::array<uint8_t, kHalfCodes>, 2> half_summary{};
  for (int half = 0; half < 2; ++half) {
    for (int code = 0; code < kHalfCodes; ++code) {
      int present = 0;
      int largest = 0;
      int total = 0;
      bool pass = true;
      for (int i = 0; i < 5; ++i) {
        const int count = code / kPowersOf6[i] % 6;
        const CountFlags& list = settings.ending_in[half * 5 + i];
        total += count;
        present += count > 0;
        largest = std::max(largest, count);
        if (InUse(list) && list[count] != 1) pass = false;
      }
      if (total > 5) continue;
      half_summary[half][code] = static_cast<uint8_t>(pass << 6 | present << 3 | largest);
    }
  }
  // Verdict of a pair of half summaries; the figure of the counts depends only on how many
  // digits are present and on the largest count.
  std::array<std::array<bool, 128>, 128> pair_fails{};
  for (int low = 0; low < 128; ++low) {
    for (int high = 0; high < 128; ++high) {
      const int present = (low >> 3 & 7) + (high >> 3 & 7);
      const int largest = std::max(low & 7, high & 7);
      bool fails = !(low >> 6 & 1) || !(high >> 6 & 1);
      if (figures_in_use && present >= 1 && present <= 5) {
        fails |= settings.endings_figures[detail::FigureOfShape(present, largest) - 1] == 0;
      }
      pair_fails[low][high] = fails;
    }
  }
  std::array<bool, 64> sum_fails{};
  for (int sum = 0; sum < 64; ++sum) {
    sum_fails[sum] = sum < settings.endings_sum.minimum || sum > settings.endings_sum.maximum;
  }

  const auto packed = detail::ByPosition<uint32_t>(run.selected_numbers, [](int n) {
    const int digit = n % 10;
    const uint32_t half_code =
        digit < 5 ? kPowersOf6[digit] : static_cast<uint32_t>(kPowersOf6[digit - 5]) << 13;
    return half_code | static_cast<uint32_t>(digit) << 26;
  });
  return detail::Scan(run, [&](const uint8_t* row, int32_t) {
    const uint32_t code =
        packed[row[0]] + packed[row[1]] + packed[row[2]] + packed[row[3]] + packed[row[4]];
    return sum_fails[code >> 26] ||
           pair_fails[half_summary[0][code & 0x1FFF]][half_summary[1][code >> 13 & 0x1FFF]];
  });
}

}  // namespace kombira::filters
