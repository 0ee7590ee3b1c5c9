#pragma once

#include <cstdint>

#include "core/binomial.h"
#include "core/universe.h"

// Walks the coverage ball of a bet given as five ascending positions. The neighbours at distance
// 2 replace one position of the bet by an outside one, those at distance 4 replace two. Members
// are produced by their CombinationRank, built from the table terms of the positions that stay,
// so a walk costs a few additions per member; the order of the walk is not the order of the
// classic in-place flipping, which no caller depends on.
namespace kombira::reduction::detail {

inline int32_t Term(int value, int k) { return core::kBinomial.value[50 - value][k]; }

// Positions 1..n that are not among the `size` ascending ones, ascending. Returns how many.
inline int OutsidePositions(const uint8_t* set, int size, int n, uint8_t* outside) {
  int count = 0;
  int next = 0;
  for (int p = 1; p <= n; ++p) {
    if (next < size && set[next] == p) {
      ++next;
      continue;
    }
    outside[count++] = static_cast<uint8_t>(p);
  }
  return count;
}

// Positions 1..n that are not in the bet, ascending. Returns how many (n - 5).
inline int OutsidePositions(const uint8_t* bet, int n, uint8_t* outside) {
  return OutsidePositions(bet, 5, n, outside);
}

// The four positions left when bet[skip] is dropped.
inline void DropOne(const uint8_t* bet, int skip, uint8_t* rest) {
  for (int i = 0, o = 0; i < 5; ++i) {
    if (i != skip) rest[o++] = bet[i];
  }
}

// f(rank) for every bet made of four ascending positions and one of `outside` (ascending, none
// of the four).
template <class F>
inline void ForEachWithOneMore(const uint8_t* rest, const uint8_t* outside, int outside_count,
                               F&& f) {
  // With q inserted after the first m kept positions, the kept ones before it keep their index
  // and the ones after it move up by one.
  int32_t before[5];
  int32_t after[5];
  before[0] = 0;
  for (int m = 1; m <= 4; ++m) before[m] = before[m - 1] + Term(rest[m - 1], 5 - (m - 1));
  after[4] = 0;
  for (int m = 3; m >= 0; --m) after[m] = after[m + 1] + Term(rest[m], 4 - m);
  int m = 0;
  for (int o = 0; o < outside_count; ++o) {
    const int q = outside[o];
    while (m < 4 && rest[m] < q) ++m;
    f(core::kTotalCombinations - before[m] - after[m] - Term(q, 5 - m));
  }
}

// f(rank) for every single swap of the bet.
template <class F>
inline void ForEachSingleSwap(const uint8_t* bet, const uint8_t* outside, int outside_count,
                              F&& f) {
  for (int drop = 0; drop < 5; ++drop) {
    uint8_t rest[4];
    DropOne(bet, drop, rest);
    ForEachWithOneMore(rest, outside, outside_count, f);
  }
}

// f(rank) for every bet made of three ascending positions and two of `outside` (ascending, none
// of the three).
template <class F>
inline void ForEachWithTwoMore(const uint8_t* rest, const uint8_t* outside, int outside_count,
                               F&& f) {
  // kept[m1][m2]: the terms of the three kept positions when m1 of them precede the first
  // inserted position and m2 precede the second.
  int32_t kept[4][4] = {};
  for (int m1 = 0; m1 <= 3; ++m1) {
    for (int m2 = m1; m2 <= 3; ++m2) {
      int32_t sum = 0;
      for (int i = 0; i < 3; ++i) {
        const int index = i < m1 ? i : (i < m2 ? i + 1 : i + 2);
        sum += Term(rest[i], 5 - index);
      }
      kept[m1][m2] = sum;
    }
  }
  int m1 = 0;
  for (int o1 = 0; o1 < outside_count; ++o1) {
    const int q1 = outside[o1];
    while (m1 < 3 && rest[m1] < q1) ++m1;
    const int32_t base = core::kTotalCombinations - Term(q1, 5 - m1);
    const int32_t* kept_row = kept[m1];
    int m2 = m1;
    for (int o2 = o1 + 1; o2 < outside_count; ++o2) {
      const int q2 = outside[o2];
      while (m2 < 3 && rest[m2] < q2) ++m2;
      f(base - kept_row[m2] - Term(q2, 4 - m2));
    }
  }
}

// f(rank) for every double swap of the bet.
template <class F>
inline void ForEachDoubleSwap(const uint8_t* bet, const uint8_t* outside, int outside_count,
                              F&& f) {
  for (int drop1 = 0; drop1 < 4; ++drop1) {
    for (int drop2 = drop1 + 1; drop2 < 5; ++drop2) {
      uint8_t rest[3];
      for (int i = 0, o = 0; i < 5; ++i) {
        if (i != drop1 && i != drop2) rest[o++] = bet[i];
      }
      ForEachWithTwoMore(rest, outside, outside_count, f);
    }
  }
}

// f(rank) for every member of the ball of radius 2 or 4, the bet itself included.
template <class F>
inline void ForEachInBall(const uint8_t* bet, int n, int radius, F&& f) {
  uint8_t outside[core::kMaxNumber];
  const int outside_count = OutsidePositions(bet, n, outside);
  f(core::CombinationRank(bet));
  ForEachSingleSwap(bet, outside, outside_count, f);
  if (radius >= 4) ForEachDoubleSwap(bet, outside, outside_count, f);
}

// Like the swaps above, but f(rank, positions) also receives the neighbour's five ascending
// positions, for callers that walk the neighbour's own ball.
template <class F>
inline void ForEachSingleSwapBet(const uint8_t* bet, const uint8_t* outside, int outside_count,
                                 F&& f) {
  for (int drop = 0; drop < 5; ++drop) {
    uint8_t rest[4];
    DropOne(bet, drop, rest);
    for (int o = 0; o < outside_count; ++o) {
      const uint8_t q = outside[o];
      uint8_t neighbour[5];
      int r = 0;
      int w = 0;
      while (r < 4 && rest[r] < q) neighbour[w++] = rest[r++];
      neighbour[w++] = q;
      while (r < 4) neighbour[w++] = rest[r++];
      f(core::CombinationRank(neighbour), static_cast<const uint8_t*>(neighbour));
    }
  }
}

template <class F>
inline void ForEachDoubleSwapBet(const uint8_t* bet, const uint8_t* outside, int outside_count,
                                 F&& f) {
  for (int drop1 = 0; drop1 < 4; ++drop1) {
    for (int drop2 = drop1 + 1; drop2 < 5; ++drop2) {
      uint8_t rest[3];
      for (int i = 0, o = 0; i < 5; ++i) {
        if (i != drop1 && i != drop2) rest[o++] = bet[i];
      }
      for (int o1 = 0; o1 < outside_count; ++o1) {
        for (int o2 = o1 + 1; o2 < outside_count; ++o2) {
          const uint8_t q1 = outside[o1];
          const uint8_t q2 = outside[o2];
          uint8_t neighbour[5];
          int r = 0;
          int w = 0;
          while (r < 3 && rest[r] < q1) neighbour[w++] = rest[r++];
          neighbour[w++] = q1;
          while (r < 3 && rest[r] < q2) neighbour[w++] = rest[r++];
          neighbour[w++] = q2;
          while (r < 3) neighbour[w++] = rest[r++];
          f(core::CombinationRank(neighbour), static_cast<const uint8_t*>(neighbour));
        }
      }
    }
  }
}

// Members of a ball: 1 + 5(n - 5) for radius 2, plus 10 C(n - 5, 2) for radius 4.
inline int32_t BallSize(int n, int radius) {
  const int32_t outside = n - 5;
  int32_t size = 1 + 5 * outside;
  if (radius >= 4) size += 10 * (outside * (outside - 1) / 2);
  return size;
}

}  // namespace kombira::reduction::detail
