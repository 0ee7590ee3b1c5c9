#include "core/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kombira::core {

namespace {

// |value| as mantissa x 10^exponent, the mantissa holding 15 significant digits.
struct Decimal15 {
  uint64_t mantissa = 0;
  int exponent = 0;
};

Decimal15 ToDecimal15(double value) {
  Decimal15 d;
  if (!std::isfinite(value) || value == 0.0) return d;
  char text[48];
  std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
  const char* p = text;
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.mantissa = d.mantissa * 10 + static_cast<uint64_t>(*p - '0');
  }
  if (*p == 'e') d.exponent = std::atoi(p + 1) - 14;
  return d;
}

// round(|value| x 10^decimals) by the 15-digit decimal form.
uint64_t ScaledRounded(double value, int decimals, Rounding rounding) {
  const Decimal15 d = ToDecimal15(value);
  int shift = d.exponent + decimals;
  uint64_t m = d.mantissa;
  if (shift >= 0) {
    // Far beyond any count or price of the program; saturate rather than wrap.
    while (shift-- > 0) m = m > UINT64_MAX / 10 ? UINT64_MAX : m * 10;
    return m;
  }
  const int drop = -shift;
  if (drop > 18) return 0;  // below 10^-3 of the last kept place: rounds to 0
  uint64_t divisor = 1;
  for (int i = 0; i < drop; ++i) divisor *= 10;
  uint64_t q = m / divisor;
  const uint64_t twice_rest = (m % divisor) * 2;
  if (twice_rest > divisor) {
    ++q;
  } else if (twice_rest == divisor) {
    if (rounding == Rounding::HalfAwayFromZero || (q & 1U) != 0) ++q;
  }
  return q;
}

std::string Digits(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

std::string GroupDigits(const std::string& digits, const std::string& separator) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string GroupedCount(int64_t value, const std::string& separator) {
  const bool negative = value < 0;
  const uint64_t magnitude =
      negative ? static_cast<uint64_t>(-(value + 1)) + 1 : static_cast<uint64_t>(value);
  return (negative ? "-" : "") + GroupDigits(Digits(magnitude), separator);
}

NumberFormat MakeNumberFormat(const std::string& thousands_separator,
                              const std::string& decimal_point) {
  NumberFormat format;
  format.count = [thousands_separator](int64_t value) {
    return GroupedCount(value, thousands_separator);
  };
  format.decimal_point = decimal_point;
  return format;
}

NumberFormat SpanishSpainFormat() { return MakeNumberFormat(".", ","); }
NumberFormat EnglishUkFormat() { return MakeNumberFormat(",", "."); }

std::string FixedDecimal(double value, int decimals, int integer_digits,
                         const std::string& decimal_point, Rounding rounding) {
  if (decimals < 0) decimals = 0;
  if (integer_digits < 1) integer_digits = 1;
  const uint64_t scaled = ScaledRounded(value, decimals, rounding);
  std::string digits = Digits(scaled);
  const std::size_t wanted = static_cast<std::size_t>(decimals + integer_digits);
  if (digits.size() < wanted) digits.insert(0, wanted - digits.size(), '0');
  std::string out;
  if (value < 0 && scaled != 0) out += '-';
  out.append(digits, 0, digits.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) {
    out += decimal_point;
    out.append(digits, digits.size() - static_cast<std::size_t>(decimals), std::string::npos);
  }
  return out;
}

std::string TrimmedDecimal(double value, int decimals, const std::string& decimal_point,
                           Rounding rounding) {
  std::string text = FixedDecimal(value, decimals, 1, ".", rounding);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text;
  std::size_t end = text.size();
  while (end > point + 1 && text[end - 1] == '0') --end;
  if (end == point + 1) return text.substr(0, point);
  return text.substr(0, point) + decimal_point + text.substr(point + 1, end - point - 1);
}

std::string CountText(const NumberFormat& format, int64_t value) {
  return format.count ? format.count(value) : GroupedCount(value, "");
}

}  // namespace kombira::core
