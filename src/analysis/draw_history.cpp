#include "analysis/draw_history.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "core/binomial.h"

namespace kombira::analysis {

namespace {

// Values 1..high ranked by their count; ties go to the lower value.
std::vector<uint8_t> Ranked(const int32_t* counts, int high, int count, Frequency which) {
  std::vector<uint8_t> values;
  for (int v = 1; v <= high; ++v) values.push_back(static_cast<uint8_t>(v));
  std::stable_sort(values.begin(), values.end(), [&](uint8_t a, uint8_t b) {
    return which == Frequency::Most ? counts[a] > counts[b] : counts[a] < counts[b];
  });
  values.resize(static_cast<std::size_t>(std::clamp(count, 0, high)));
  return values;
}

// The gaps of values 1..high as the draws go by, oldest first.
class ValueGaps {
 public:
  explicit ValueGaps(int high)
      : m_last(static_cast<std::size_t>(high) + 1, -1),
        m_gap_sum(m_last.size(), 0),
        m_gaps(m_last.size(), 0),
        m_longest(m_last.size(), 0) {}

  void Drawn(uint8_t value, int32_t draw) {
    const int32_t last = m_last[value];
    if (last >= 0) {
      const int32_t gap = draw - last - 1;
      m_gap_sum[value] += gap;
      ++m_gaps[value];
      m_longest[value] = std::max(m_longest[value], gap);
    }
    m_last[value] = draw;
  }

  // Index 0 of both outputs stays 0.
  void Finish(int32_t draws, double* average, int32_t* longest) const {
    for (std::size_t v = 1; v < m_last.size(); ++v) {
      average[v] = m_gaps[v] == 0 ? -1.0 : static_cast<double>(m_gap_sum[v]) / m_gaps[v];
      const int32_t since = m_last[v] < 0 ? draws : draws - 1 - m_last[v];
      longest[v] = std::max(m_longest[v], since);
    }
  }

 private:
  std::vector<int32_t> m_last;  // the index of its latest draw, -1 before the first
  std::vector<int64_t> m_gap_sum;
  std::vector<int32_t> m_gaps;
  std::vector<int32_t> m_longest;
};

// The `listed` most and least drawn groups of `size` numbers, from their counts by colex rank.
void RankGroups(const std::vector<int32_t>& counts, int size, int listed,
                std::vector<NumberGroup>& most, std::vector<NumberGroup>& least) {
  // Every group in ascending order of its numbers, so stable sorts leave ties that way.
  std::vector<NumberGroup> groups;
  groups.reserve(counts.size());
  std::vector<uint8_t> numbers(static_cast<std::size_t>(size));
  std::function<void(int, uint8_t)> walk = [&](int position, uint8_t from) {
    if (position == size) {
      groups.push_back(
          {numbers, counts[static_cast<std::size_t>(core::ColexRank(numbers.data(), size))]});
      return;
    }
    for (uint8_t n = from; n <= core::kMaxNumber - (size - 1 - position); ++n) {
      numbers[static_cast<std::size_t>(position)] = n;
      walk(position + 1, static_cast<uint8_t>(n + 1));
    }
  };
  walk(0, 1);
  const auto kept =
      static_cast<std::size_t>(std::clamp(listed, 0, static_cast<int>(groups.size())));
  auto pick = [&](bool more) {
    std::vector<int32_t> order(groups.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
      const int32_t x = groups[static_cast<std::size_t>(a)].draws;
      const int32_t y = groups[static_cast<std::size_t>(b)].draws;
      return more ? x > y : x < y;
    });
    std::vector<NumberGroup> picked;
    for (std::size_t i = 0; i < kept; ++i)
      picked.push_back(groups[static_cast<std::size_t>(order[i])]);
    return picked;
  };
  most = pick(true);
  least = pick(false);
}

}  // namespace

std::vector<PastDraw> LastDraws(const DrawHistory& history, int32_t last) {
  const auto size = static_cast<int32_t>(history.draws.size());
  const int32_t keep = last <= 0 ? size : std::min(last, size);
  return {history.draws.end() - keep, history.draws.end()};
}

DrawStatistics ComputeDrawStatistics(const DrawHistory& history, int32_t last, int listed) {
  const std::vector<PastDraw> draws = LastDraws(history, last);
  DrawStatistics stats;
  stats.draws = static_cast<int32_t>(draws.size());
  stats.numbers_since.fill(stats.draws);
  stats.stars_since.fill(stats.draws);
  stats.numbers_since[0] = 0;
  stats.stars_since[0] = 0;
  ValueGaps number_gaps(core::kMaxNumber);
  ValueGaps star_gaps(core::kMaxStar);
  std::vector<int32_t> pairs(static_cast<std::size_t>(core::kBinomial.value[core::kMaxNumber][2]));
  std::vector<int32_t> triplets(
      static_cast<std::size_t>(core::kBinomial.value[core::kMaxNumber][3]));
  // Oldest first: a later draw overwrites when a value was last seen.
  for (int32_t i = 0; i < stats.draws; ++i) {
    const PastDraw& past = draws[static_cast<std::size_t>(i)];
    const int32_t since = stats.draws - 1 - i;
    std::array<uint8_t, 5> numbers{};
    int odd = 0;
    int high = 0;
    int sum = 0;
    for (int c = 0; c < 5; ++c) {
      const uint8_t n = past.draw[static_cast<std::size_t>(c)];
      ++stats.numbers[n];
      stats.numbers_since[n] = since;
      stats.numbers_last_date[n] = past.date;
      number_gaps.Drawn(n, i);
      numbers[static_cast<std::size_t>(c)] = n;
      odd += n % 2;
      high += n >= kHighNumbersFrom ? 1 : 0;
      sum += n;
    }
    for (int c = 5; c < 7; ++c) {
      const uint8_t s = past.draw[static_cast<std::size_t>(c)];
      ++stats.stars[s];
      stats.stars_since[s] = since;
      stats.stars_last_date[s] = past.date;
      star_gaps.Drawn(s, i);
    }
    ++stats.odd_counts[static_cast<std::size_t>(odd)];
    ++stats.high_counts[static_cast<std::size_t>(high)];
    if (sum >= kMinDrawSum && sum <= kMaxDrawSum) ++stats.sum_counts[static_cast<std::size_t>(sum)];
    std::sort(numbers.begin(), numbers.end());
    for (int a = 0; a < 5; ++a) {
      for (int b = a + 1; b < 5; ++b) {
        const uint8_t pair[2] = {numbers[static_cast<std::size_t>(a)],
                                 numbers[static_cast<std::size_t>(b)]};
        ++pairs[static_cast<std::size_t>(core::ColexRank(pair, 2))];
        for (int c = b + 1; c < 5; ++c) {
          const uint8_t triplet[3] = {pair[0], pair[1], numbers[static_cast<std::size_t>(c)]};
          ++triplets[static_cast<std::size_t>(core::ColexRank(triplet, 3))];
        }
      }
    }
  }
  number_gaps.Finish(stats.draws, stats.numbers_average_gap.data(),
                     stats.numbers_longest_gap.data());
  star_gaps.Finish(stats.draws, stats.stars_average_gap.data(), stats.stars_longest_gap.data());
  RankGroups(pairs, 2, listed, stats.pairs_most, stats.pairs_least);
  RankGroups(triplets, 3, listed, stats.triplets_most, stats.triplets_least);
  return stats;
}

std::vector<uint8_t> FrequentNumbers(const DrawStatistics& stats, int count, Frequency which) {
  return Ranked(stats.numbers.data(), core::kMaxNumber, count, which);
}

std::vector<uint8_t> FrequentStars(const DrawStatistics& stats, int count, Frequency which) {
  return Ranked(stats.stars.data(), core::kMaxStar, count, which);
}

void PickFrequentNumbers(workflow::WorkingState& state, const DrawHistory& history, int count,
                         int32_t last, Frequency which) {
  const DrawStatistics stats = ComputeDrawStatistics(history, last);
  state.number_selected.fill(false);
  for (uint8_t n : FrequentNumbers(stats, count, which)) state.number_selected[n] = true;
}

}  // namespace kombira::analysis
