#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kombira::core {

// How numbers read in the user's regional settings. The engine knows no locale: the desktop
// program and the command-line tool fill this from theirs, tests fix it.
struct NumberFormat {
  // A whole count with thousands separators (the "#,#,0" counts of the windows).
  std::function<std::string(int64_t)> count;
  // The decimal separator of every decimal text (UTF-8).
  std::string decimal_point = ".";
};

// Puts `separator` between every three digits of a digit string, from the right.
std::string GroupDigits(const std::string& digits, const std::string& separator);

// Groups every three digits with `separator`: GroupedCount(1234567, ".") = "1.234.567".
std::string GroupedCount(int64_t value, const std::string& separator);

// A format grouping every three digits, for tests and for callers without a locale.
NumberFormat MakeNumberFormat(const std::string& thousands_separator,
                              const std::string& decimal_point);
// "1.234,50" and "1,234.50" styles.
NumberFormat SpanishSpainFormat();
NumberFormat EnglishUkFormat();

enum class Rounding { HalfAwayFromZero, HalfToEven };

// `value` with exactly `decimals` decimals and at least `integer_digits` integer digits (zeros in
// front), e.g. FixedDecimal(87.5, 3, 3, ",") = "087,500". The value is first taken to 15
// significant digits, so a price such as 3 x 2.35 rounds as the 7.05 it shows, not as the binary
// value just below it.
std::string FixedDecimal(double value, int decimals, int integer_digits,
                         const std::string& decimal_point,
                         Rounding rounding = Rounding::HalfAwayFromZero);

// `value` rounded to `decimals` decimals, written without trailing zeros (and without the
// separator when nothing is left after it): 12.5 -> "12,5", 100 -> "100".
std::string TrimmedDecimal(double value, int decimals, const std::string& decimal_point,
                           Rounding rounding);

// The count text of `format`; plain digits when the caller gave no function.
std::string CountText(const NumberFormat& format, int64_t value);

}  // namespace kombira::core
