#include <cstdint>
#include <utility>
#include <vector>

#include "core/bet_matrix.h"
#include "core/random.h"
#include "core/universe.h"
#include "reduction/reduction.h"

namespace kombira::reduction {

std::vector<std::pair<uint8_t, uint8_t>> BuildStarPairs(const std::vector<uint8_t>& stars,
                                                        int star_mode) {
  std::vector<std::pair<uint8_t, uint8_t>> pairs;
  const std::size_t count = stars.size();
  if (count < 2) return pairs;
  if (star_mode == kStarsOneLess) {
    // Consecutive pairs; an odd last star pairs with the first, so every star is played.
    for (std::size_t i = 0; i + 1 < count; i += 2) pairs.emplace_back(stars[i], stars[i + 1]);
    if (count % 2 == 1) pairs.emplace_back(stars[count - 1], stars[0]);
    return pairs;
  }
  for (std::size_t i = 0; i + 1 < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) pairs.emplace_back(stars[i], stars[j]);
  }
  return pairs;
}

int32_t CombineStars(core::BetMatrix& reduced, int32_t count, const std::vector<uint8_t>& stars,
                     int star_mode, core::RandomGenerator& random) {
  if (count <= 0) return 0;
  const auto pairs = BuildStarPairs(stars, star_mode);
  const auto pair_count = static_cast<int32_t>(pairs.size());
  if (pair_count == 0) return count;

  const bool every_pair = star_mode == kStarsAllPairs || star_mode == kStarsOneLess;
  const int32_t rows = every_pair ? count * pair_count : count;
  auto set_pair = [&](uint8_t* out, int32_t pair) {
    out[5] = pairs[pair - 1].first;
    out[6] = pairs[pair - 1].second;
  };
  if (rows == count && reduced.RowCount() == count) {
    // One pair per number row: the stars go straight into the rows, no copy needed.
    for (int32_t j = 1; j <= count; ++j) {
      int32_t pair = 1;
      if (star_mode == kStarsRandom) {
        random.SeedFromClock();
        pair = random.NextIndex(pair_count);
      } else if (star_mode == kStarsSequential) {
        pair = (j - 1) % pair_count + 1;
      }
      set_pair(reduced.Row(j), pair);
    }
    return rows;
  }

  core::BetMatrix joined(rows, core::kCellsPerBet);
  auto write = [&](int32_t row, int32_t j, int32_t pair) {
    uint8_t* out = joined.Row(row);
    const uint8_t* in = reduced.Row(j);
    for (int cell = 0; cell < core::kNumbersPerBet; ++cell) out[cell] = in[cell];
    set_pair(out, pair);
  };
  if (every_pair) {
    // All number rows with the first pair, then all with the second, and so on.
    int32_t row = 0;
    for (int32_t p = 1; p <= pair_count; ++p) {
      for (int32_t j = 1; j <= count; ++j) write(++row, j, p);
    }
  } else if (star_mode == kStarsRandom) {
    for (int32_t j = 1; j <= count; ++j) {
      random.SeedFromClock();
      write(j, j, random.NextIndex(pair_count));
    }
  } else {
    for (int32_t j = 1; j <= count; ++j) write(j, j, (j - 1) % pair_count + 1);
  }
  reduced = std::move(joined);
  return rows;
}

}  // namespace kombira::reduction
