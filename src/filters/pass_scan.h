#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "filters/filter_passes.h"

// Shared machinery of the predicate passes; not part of the library's interface.
namespace kombira::filters::detail {

inline constexpr int32_t kRowsPerYield = 3000;

// A table indexed by a cell's position byte holding `property(number at that position)`;
// bytes that are no position of the selection hold T{}.
template <typename T, typename Property>
std::array<T, 256> ByPosition(const std::vector<uint8_t>& selected_numbers, Property property) {
  std::array<T, 256> table{};
  for (std::size_t p = 1; p <= selected_numbers.size() && p < table.size(); ++p) {
    table[p] = static_cast<T>(property(selected_numbers[p - 1]));
  }
  return table;
}

// One scan over the candidates: yields at every 3000th row, skips marked rows and marks the
// rows for which fails(row cells, zero-based row index) is true. Returns how many it marked.
template <typename Fails>
int32_t Scan(FilterRun& run, Fails&& fails) {
  const int32_t rows = run.candidates.RowCount();
  const int cells = run.candidates.CellCount();
  const uint8_t* row = run.candidates.Data();
  uint8_t* marks = run.removal_marks.data();
  int32_t removed = 0;
  int32_t until_yield = kRowsPerYield;
  for (int32_t b = 0; b < rows; ++b, row += cells) {
    if (--until_yield == 0) {
      until_yield = kRowsPerYield;
      run.progress.Yield();
    }
    if (marks[b] == 1) continue;
    if (fails(row, b)) {
      marks[b] = 1;
      ++removed;
    }
  }
  return removed;
}

// With five numbers in all, the number of parts and the largest part fix the figure (1..7;
// 0 when count is not 1..5).
int FigureOfShape(int count, int largest);

}  // namespace kombira::filters::detail
