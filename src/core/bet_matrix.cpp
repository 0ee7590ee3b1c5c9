#include "core/bet_matrix.h"

#include <cmath>
#include <cstdint>

namespace kombira::core {

void BetMatrix::Allocate(int32_t rows, int cells) {
  Free();
  const std::size_t size =
      static_cast<std::size_t>(rows < 0 ? 0 : rows) * static_cast<std::size_t>(cells);
  m_data.assign(size, 0);
  m_rows = rows < 0 ? 0 : rows;
  m_cells = cells;
}

void BetMatrix::Free() {
  std::vector<uint8_t>().swap(m_data);
  m_rows = 0;
  m_cells = 0;
}

void Tallies::Clear() {
  for (auto& count : numbers) count = 0;
  for (auto& count : stars) count = 0;
}

void SortAscending(double* values, int low, int high) {
  // Quicksort with the middle element as pivot; (low + high) / 2 rounds a half to the even index.
  const int middle = static_cast<int>(std::nearbyint((low + high) / 2.0));
  const double pivot = values[middle];
  int i = low;
  int j = high;
  while (i <= j) {
    while (i < high && values[i] < pivot) ++i;
    while (j > low && values[j] > pivot) --j;
    if (i <= j) {
      const auto moving = static_cast<int32_t>(std::nearbyint(values[i]));
      values[i] = values[j];
      values[j] = moving;
      ++i;
      --j;
    }
  }
  if (low < j) SortAscending(values, low, j);
  if (i < high) SortAscending(values, i, high);
}

}  // namespace kombira::core
