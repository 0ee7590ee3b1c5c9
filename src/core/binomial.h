#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "core/bet_matrix.h"

namespace kombira::core {

// T(i, k) = C(i, k) for i = 0..50 and k = 0..5, in 32-bit integers (row 0 is all zeros for
// k >= 1). Built at compile time, so it is ready before the first rank is asked for.
struct BinomialTable {
  int32_t value[51][6];
};

constexpr BinomialTable MakeBinomialTable() {
  BinomialTable table{};
  for (int i = 0; i <= 50; ++i) {
    table.value[i][0] = 1;
    for (int k = 1; k <= 5; ++k) {
      if (i == 0) {
        table.value[i][k] = 0;
        continue;
      }
      // Product of i - k + 1 .. i divided by k!; the product holds a 0 when i < k.
      int64_t product = 1;
      int64_t factorial = 1;
      for (int f = i - k + 1; f <= i; ++f) product *= (f < 0 ? 0 : f);
      for (int f = 2; f <= k; ++f) factorial *= f;
      table.value[i][k] = static_cast<int32_t>(product / factorial);
    }
  }
  return table;
}

inline constexpr BinomialTable kBinomial = MakeBinomialTable();

// Rank 0..C(50, m) - 1 of the ascending values 1..50 v[0..m-1] (m <= 5) among the m-subsets of
// 1..50, in colexicographic order: the sum of C(v[p] - 1, p + 1).
template <typename Value>
constexpr int32_t ColexRank(const Value* values, int m) {
  int32_t rank = 0;
  for (int p = 0; p < m; ++p) rank += kBinomial.value[values[p] - 1][p + 1];
  return rank;
}

// The same rank for a set of points 0..49 given as bits (point p is the value p + 1).
constexpr int32_t ColexRank(uint64_t points) {
  int32_t rank = 0;
  for (int i = 1; points != 0; ++i, points &= points - 1) {
    rank += kBinomial.value[std::countr_zero(points)][i];
  }
  return rank;
}

// The lexicographic index 1..2,118,760 of five ascending values 1..50 (c[0] < ... < c[4]).
// A table look-up of five values, so it may run millions of times per reduction.
inline int32_t CombinationRank(const uint8_t* c) {
  return 2118760 - kBinomial.value[50 - c[0]][5] - kBinomial.value[50 - c[1]][4] -
         kBinomial.value[50 - c[2]][3] - kBinomial.value[50 - c[3]][2] -
         kBinomial.value[50 - c[4]][1];
}

inline int32_t CombinationRank(int c1, int c2, int c3, int c4, int c5) {
  const uint8_t c[5] = {static_cast<uint8_t>(c1), static_cast<uint8_t>(c2),
                        static_cast<uint8_t>(c3), static_cast<uint8_t>(c4),
                        static_cast<uint8_t>(c5)};
  return CombinationRank(c);
}

// C(n, k) as a double, by integer products; 1 for k = 0 and 0 when n < k.
double BinomialReal(int n, int k);
// C(n, k) as a double for the counts shown on screen; 0 when k > n >= 0.
double BinomialCount(int n, int k);

// Rank 1..C(n, k) of the ascending k-combination c[0..k-1] of 1..n, in lexicographic order.
int32_t RankOf(int k, int n, const uint8_t* c);
// Writes the r-th k-combination of 1..n (lexicographic, r from 1) into out[0..k-1].
void UnrankInto(int32_t r, int k, int n, uint8_t* out);

}  // namespace kombira::core
