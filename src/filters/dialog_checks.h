#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/universe.h"
#include "filters/filter_set.h"

namespace kombira::filters {

// The value of a numeric box of a filter dialog: nullopt when the box is blank.
using BoxValue = std::optional<int>;

// The number in a box's text (digits only, blanks around it allowed); nullopt when it is blank.
// Text that is not a number reads as 0, as the boxes take only digits.
BoxValue ReadBox(const std::string& text);

// The ten boxes of the distances dialog, row 1..4 the neighbour gaps and row 5 the spread.
struct DistanceBoxes {
  std::array<BoxValue, 5> minimum{};
  std::array<BoxValue, 5> maximum{};
  bool ordered = false;
};

// The first failure of the distances dialog's closing checks, as the text of its error box; nullopt
// when every check passes.
std::optional<std::string> CheckDistanceBoxes(const DistanceBoxes& boxes,
                                              core::UiLanguage language);
// The settings of passing boxes.
DistancesSettings DistancesFromBoxes(const DistanceBoxes& boxes);
DistanceBoxes BoxesFromDistances(const DistancesSettings& settings);

// The six sum intervals of the sums dialog.
struct SumBoxes {
  std::array<BoxValue, kSumIntervalCount> minimum{};
  std::array<BoxValue, kSumIntervalCount> maximum{};
};

std::optional<std::string> CheckSumBoxes(const SumBoxes& boxes, core::UiLanguage language);
SumsSettings SumsFromBoxes(const SumBoxes& boxes);

// The sum-of-endings boxes of the endings dialog.
std::optional<std::string> CheckEndingsSumBoxes(BoxValue minimum, BoxValue maximum,
                                                core::UiLanguage language);

}  // namespace kombira::filters
