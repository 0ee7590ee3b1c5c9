#include "core/number_format.h"

#include <gtest/gtest.h>

#include <string>

namespace kombira::core {
namespace {

TEST(NumberFormat, CountsGroupEveryThreeDigits) {
  struct Case {
    int64_t value;
    const char* spanish;
    const char* english;
  };
  const Case cases[] = {
      {0, "0", "0"},
      {999, "999", "999"},
      {1234, "1.234", "1,234"},
      {2118760, "2.118.760", "2,118,760"},
      {-1234567, "-1.234.567", "-1,234,567"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountText(SpanishSpainFormat(), c.value), c.spanish);
    EXPECT_EQ(CountText(EnglishUkFormat(), c.value), c.english);
  }
  EXPECT_EQ(CountText(NumberFormat{}, 1234), "1234") << "no locale: plain digits";
}

TEST(NumberFormat, FixedDecimalRoundsTheShownValue) {
  struct Case {
    double value;
    int decimals;
    int integer_digits;
    const char* expected;
  };
  const Case cases[] = {
      {87.5, 3, 3, "087,500"},
      {100.0, 3, 3, "100,000"},
      {0.0, 3, 3, "000,000"},
      {0.0625, 3, 3, "000,063"},  // an exact binary half goes away from zero
      {3 * 2.35, 2, 1, "7,05"},   // 7.0499999... in binary, 7.05 as shown
      {0.0, 2, 1, "0,00"},
      {5296900.0, 2, 1, "5296900,00"},
      {1234.5, 2, 1, "1234,50"},
      {2.0 / 3.0 * 100, 3, 3, "066,667"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FixedDecimal(c.value, c.decimals, c.integer_digits, ","), c.expected) << c.value;
  }
}

TEST(NumberFormat, TrimmedDecimalDropsTrailingZerosAndRoundsHalfToEven) {
  struct Case {
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {100.0, "100"},  {12.5, "12,5"}, {33.333333, "33,33"}, {3.125, "3,12"},
      {9.375, "9,38"}, {0.004, "0"},   {66.666666, "66,67"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimmedDecimal(c.value, 2, ",", Rounding::HalfToEven), c.expected) << c.value;
  }
}

}  // namespace
}  // namespace kombira::core
