#include <algorithm>

#include "filters/filter_passes.h"
#include "filters/pass_scan.h"

namespace kombira::filters {

namespace detail {

int FigureOfShape(int count, int largest) {
  switch (count) {
    case 1:
      return 1;
    case 2:
      return largest == 4 ? 2 : 3;
    case 3:
      return largest == 3 ? 4 : 5;
    case 4:
      return 6;
    case 5:
      return 7;
    default:
      return 0;
  }
}

}  // namespace detail

int FigureOf(const int* parts, int count) {
  if (count <= 0) return 0;
  return detail::FigureOfShape(count, *std::max_element(parts, parts + count));
}

int FigureOf(std::initializer_list<int> parts) {
  return FigureOf(parts.begin(), static_cast<int>(parts.size()));
}

}  // namespace kombira::filters
