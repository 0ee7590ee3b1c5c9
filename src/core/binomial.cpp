#include "core/binomial.h"

#include <cmath>

namespace kombira::core {

namespace {

int32_t RoundToInt(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

double BinomialReal(int n, int k) {
  if (k == 0) return 1.0;
  int64_t product = 1;
  int64_t factorial = 1;
  for (int f = n - k + 1; f <= n; ++f) product *= (f < 0 ? 0 : f);
  for (int f = 2; f <= k; ++f) factorial *= f;
  if (product <= 0) return 0.0;
  return static_cast<double>(product) / static_cast<double>(factorial);
}

double BinomialCount(int n, int k) {
  if (k == 0) return 1.0;
  if (k > n && n >= 0) return 0.0;
  // n * (falling product of n - 1 with one factor fewer), divided by k! at the end.
  double falling = 1.0;
  for (int f = 0; f < k; ++f) falling *= (n - f);
  double factorial = 1.0;
  for (int f = 2; f <= k; ++f) factorial *= f;
  return falling / factorial;
}

int32_t RankOf(int k, int n, const uint8_t* c) {
  int32_t s = 0;
  int previous = 0;
  for (int i = 1; i <= k - 1; ++i) {
    for (int v = previous + 1; v <= c[i - 1] - 1; ++v) s += RoundToInt(BinomialReal(n - v, k - i));
    previous = c[i - 1];
  }
  const int before_last = k >= 2 ? c[k - 2] : 0;
  return s + c[k - 1] - before_last;
}

void UnrankInto(int32_t r, int k, int n, uint8_t* out) {
  int32_t a = 0;
  int previous = 0;
  for (int i = 1; i <= k - 1; ++i) {
    int value = previous + 1;
    for (;;) {
      const int32_t e = a + RoundToInt(BinomialReal(n - value, k - i));
      if (e >= r) break;
      a = e;
      ++value;
    }
    out[i - 1] = static_cast<uint8_t>(value);
    previous = value;
  }
  out[k - 1] = static_cast<uint8_t>(previous + r - a);
}

}  // namespace kombira::core
