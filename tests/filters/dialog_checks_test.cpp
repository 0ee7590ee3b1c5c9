#include "filters/dialog_checks.h"

#include <gtest/gtest.h>

namespace kombira::filters {
namespace {

// A box is blank once trimmed; digits read as their number.
TEST(DialogChecks, BoxTextReadsAsBlankOrNumber) {
  struct Case {
    const char* text;
    BoxValue value;
  };
  const Case cases[] = {{"", std::nullopt}, {"   ", std::nullopt}, {"0", 0},
                        {" 07 ", 7},        {"240", 240},          {"99", 99}};
  for (const Case& c : cases) EXPECT_EQ(ReadBox(c.text), c.value) << '"' << c.text << '"';
}

// With ordering off, rows in use need not be complete nor their widths ascending.
TEST(DialogChecks, DistancesUnorderedAcceptPartRowsAndAnyWidths) {
  DistanceBoxes boxes;
  boxes.minimum = {0, 1, 0, 0, 0};
  boxes.maximum = {0, 9, 0, 2, 55};
  EXPECT_EQ(CheckDistanceBoxes(boxes, core::kSpanish), std::nullopt);
  const DistancesSettings stored = DistancesFromBoxes(boxes);
  EXPECT_EQ(stored.gap23_max, 9);
  EXPECT_EQ(stored.span15_max, 55);
  EXPECT_EQ(BoxesFromDistances(stored).maximum, boxes.maximum);
  boxes.ordered = true;
  EXPECT_NE(CheckDistanceBoxes(boxes, core::kSpanish), std::nullopt);
}

}  // namespace
}  // namespace kombira::filters
