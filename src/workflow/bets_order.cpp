#include "workflow/bets_order.h"

#include <algorithm>
#include <numeric>

namespace kombira::workflow {

std::vector<int32_t> RowsSortedByCell(const core::BetMatrix& bets, int32_t rows, int cell) {
  rows = std::clamp(rows, 0, bets.RowCount());
  std::vector<int32_t> order(static_cast<size_t>(rows));
  std::iota(order.begin(), order.end(), 1);
  const int cells = bets.CellCount();
  if (cell < 1 || cell > cells) return order;
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    const uint8_t* x = bets.Row(a);
    const uint8_t* y = bets.Row(b);
    if (x[cell - 1] != y[cell - 1]) return x[cell - 1] < y[cell - 1];
    return std::lexicographical_compare(x, x + cells, y, y + cells);
  });
  return order;
}

}  // namespace kombira::workflow
