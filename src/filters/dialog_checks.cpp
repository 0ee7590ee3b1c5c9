#include "filters/dialog_checks.h"

#include <cctype>

#include "core/message_catalog.h"

namespace kombira::filters {

namespace {

constexpr std::array<std::array<const char*, 2>, 5> kDistanceRowNames = {{
    {"(números 1 y 2)", "(numbers 1 and 2)"},
    {"(números 2 y 3)", "(numbers 2 and 3)"},
    {"(números 3 y 4)", "(numbers 3 and 4)"},
    {"(números 4 y 5)", "(numbers 4 and 5)"},
    {"(números del 1 al 5)", "(numbers from 1 to 5)"},
}};

int16_t Stored(const BoxValue& value) { return static_cast<int16_t>(value.value_or(0)); }

}  // namespace

BoxValue ReadBox(const std::string& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first])) != 0) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])) != 0) --last;
  if (first == last) return std::nullopt;
  int value = 0;
  for (size_t i = first; i < last; ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) return 0;
    value = value * 10 + (text[i] - '0');
    if (value > 99999) return 0;  // the boxes hold at most three digits
  }
  return value;
}

std::optional<std::string> CheckDistanceBoxes(const DistanceBoxes& boxes,
                                              core::UiLanguage language) {
  for (const BoxValue& value : boxes.minimum) {
    if (!value) return core::Message(core::MessageId::kMinimumDistanceEmpty, language);
  }
  for (const BoxValue& value : boxes.maximum) {
    if (!value) return core::Message(core::MessageId::kMaximumDistanceEmpty, language);
  }
  for (size_t row = 0; row < 5; ++row) {
    if (*boxes.maximum[row] < *boxes.minimum[row]) {
      return core::Message(core::MessageId::kDistanceMinimumAboveMaximum, language) +
             core::Tr(language, kDistanceRowNames[row][0], kDistanceRowNames[row][1]);
    }
  }
  if (boxes.ordered) {
    int rows_in_use = 0;
    for (size_t row = 0; row < 4; ++row) {
      if (*boxes.minimum[row] + *boxes.maximum[row] > 0) ++rows_in_use;
    }
    if (rows_in_use > 0 && rows_in_use < 4)
      return core::Message(core::MessageId::kDistanceIntervalsNeedValues, language);
    for (size_t row = 1; row < 4; ++row) {
      const int width = *boxes.maximum[row] - *boxes.minimum[row];
      const int previous = *boxes.maximum[row - 1] - *boxes.minimum[row - 1];
      if (width < previous)
        return core::Message(core::MessageId::kOrderedDistancesNotAscending, language);
    }
  }
  return std::nullopt;
}

DistancesSettings DistancesFromBoxes(const DistanceBoxes& boxes) {
  DistancesSettings d;
  d.gap12_min = Stored(boxes.minimum[0]);
  d.gap12_max = Stored(boxes.maximum[0]);
  d.gap23_min = Stored(boxes.minimum[1]);
  d.gap23_max = Stored(boxes.maximum[1]);
  d.gap34_min = Stored(boxes.minimum[2]);
  d.gap34_max = Stored(boxes.maximum[2]);
  d.gap45_min = Stored(boxes.minimum[3]);
  d.gap45_max = Stored(boxes.maximum[3]);
  d.span15_min = Stored(boxes.minimum[4]);
  d.span15_max = Stored(boxes.maximum[4]);
  d.sorted_gaps = boxes.ordered ? 1 : 0;
  return d;
}

DistanceBoxes BoxesFromDistances(const DistancesSettings& d) {
  DistanceBoxes boxes;
  boxes.minimum = {d.gap12_min, d.gap23_min, d.gap34_min, d.gap45_min, d.span15_min};
  boxes.maximum = {d.gap12_max, d.gap23_max, d.gap34_max, d.gap45_max, d.span15_max};
  boxes.ordered = d.sorted_gaps == 1;
  return boxes;
}

std::optional<std::string> CheckSumBoxes(const SumBoxes& boxes, core::UiLanguage language) {
  for (size_t i = 0; i < boxes.minimum.size(); ++i) {
    if (!boxes.minimum[i] || !boxes.maximum[i])
      return core::Message(core::MessageId::kEmptyValue, language);
    const int minimum = *boxes.minimum[i];
    const int maximum = *boxes.maximum[i];
    if (minimum == 0 && maximum == 0) continue;
    // 15 (1+2+3+4+5) and 240 (46+47+48+49+50) are the smallest and largest sums.
    if (minimum < 15) return core::Message(core::MessageId::kMinimumSumTooLow, language);
    if (maximum > 240) return core::Message(core::MessageId::kMaximumSumTooHigh, language);
    if (maximum < minimum) return core::Message(core::MessageId::kMinimumSumAboveMaximum, language);
  }
  return std::nullopt;
}

SumsSettings SumsFromBoxes(const SumBoxes& boxes) {
  SumsSettings sums;
  for (size_t i = 0; i < boxes.minimum.size(); ++i) {
    sums.intervals[i] = Interval16{Stored(boxes.minimum[i]), Stored(boxes.maximum[i])};
  }
  return sums;
}

std::optional<std::string> CheckEndingsSumBoxes(BoxValue minimum, BoxValue maximum,
                                                core::UiLanguage language) {
  if (!minimum) return core::Message(core::MessageId::kMinimumEndingSumEmpty, language);
  if (!maximum) return core::Message(core::MessageId::kMaximumEndingSumEmpty, language);
  if (*maximum < *minimum)
    return core::Message(core::MessageId::kEndingSumMinimumAboveMaximum, language);
  return std::nullopt;
}

}  // namespace kombira::filters
