#include "core/combinations.h"

#include "core/binomial.h"

namespace kombira::core {

int32_t GenerateCombinations(int k, int n, BetMatrix& out, Progress& progress) {
  const auto rows = static_cast<int32_t>(BinomialCount(n, k));
  out.Allocate(rows, 5);
  if (rows <= 0 || k < 1 || k > 5) return 0;

  uint8_t* cell = out.Data();
  int32_t written = 0;
  // An odometer over k ascending positions: the last position moves fastest.
  int pos[5];
  for (int i = 0; i < k; ++i) pos[i] = i + 1;
  for (;;) {
    for (int i = 0; i < k; ++i) cell[i] = static_cast<uint8_t>(pos[i]);
    for (int i = k; i < 5; ++i) cell[i] = 99;
    cell += 5;
    ++written;
    if (written % 1000 == 0) progress.Yield();

    int i = k - 1;
    while (i >= 0 && pos[i] == n - (k - 1 - i)) --i;
    if (i < 0) break;
    ++pos[i];
    for (int j = i + 1; j < k; ++j) pos[j] = pos[j - 1] + 1;
  }
  return written;
}

}  // namespace kombira::core
