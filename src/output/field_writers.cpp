#include "output/field_writers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "output/layout.h"

namespace keldan {

namespace {

// 10 raised to an integer power in single precision, as the bounds of the
// number writer are computed; repeated products of 10 are exact up to 10^10.
float singlePrecisionPowerOfTen(int exponent) {
  float power = 1.0f;
  for (int i = 0; i < std::abs(exponent) && power < 1.0e38f; ++i) power *= 10.0f;
  return exponent < 0 ? 1.0f / power : power;
}

struct NumberForm {
  bool fixed = true;  // Fw.count, else 1PEw.count
  int count = 0;      // decimals (fixed) or digits after the point (exponent)
};

NumberForm chooseNumberForm(int digits, double magnitude) {
  const NumberForm exponentForm{false, digits};
  const double lo = singlePrecisionPowerOfTen(1 - digits);
  const double hi = singlePrecisionPowerOfTen(digits);
  if (!std::isfinite(magnitude) || magnitude <= lo || magnitude >= hi) return exponentForm;
  const auto truncated = static_cast<int>(std::trunc(std::log10(magnitude)));
  const int leadingExponent = truncated < 0 ? truncated - 1 : truncated;
  const int decimals = digits - leadingExponent;
  if (decimals > digits + 2) return exponentForm;
  return {true, decimals};
}

// Writes `value` as two digits at `at`, as %02d does for 0..99.
void putTwoDigits(char* at, int value) {
  at[0] = static_cast<char>('0' + value / 10);
  at[1] = static_cast<char>('0' + value % 10);
}

bool isTwoDigit(int value) { return value >= 0 && value <= 99; }

// The layout of one number field, e.g. "(1P,1E13.05,\)" or "(   1F13.02,\)".
// Widths and digit counts of two digits (all the engine uses) are filled in
// by hand into a template, as this runs for every number of a table; others
// take snprintf, whose text for a bad count the layout parser then refuses.
std::string_view numberLayout(std::array<char, 50>& layout, const NumberForm& form, int width) {
  if (isTwoDigit(width) && isTwoDigit(form.count)) {
    constexpr std::string_view kFixed = "(   1F13.02,\\)";
    constexpr std::string_view kExponent = "(1P,1E13.05,\\)";
    const std::string_view pattern = form.fixed ? kFixed : kExponent;
    std::copy(pattern.begin(), pattern.end(), layout.begin());
    putTwoDigits(layout.data() + 6, width);
    putTwoDigits(layout.data() + 9, form.count);
    return {layout.data(), pattern.size()};
  }
  const int length = std::snprintf(layout.data(), layout.size(),
                                   form.fixed ? "(   1F%02d.%02d,\\)" : "(1P,1E%02d.%02d,\\)",
                                   width, form.count);
  return {layout.data(), static_cast<std::size_t>(length)};
}

}  // namespace

void writeNumber(OutputUnit& unit, int width, int digits, double value) {
  // Values this small are noise of the arithmetic; they print as a plain zero.
  const bool zero = value == 0.0 || std::fabs(value) < 1.0e-50;
  const double shown = zero ? 0.0 : value;
  const NumberForm form = zero ? NumberForm{true, digits} : chooseNumberForm(digits, std::fabs(value));
  // The layout text is built as a fixed-width text, e.g. "(1P,1E13.05,\)" or
  // "(   1F13.02,\)"; an invalid width or digit count makes it malformed and
  // the layout parser reports it.
  std::array<char, 50> layout;  // filled by numberLayout
  writeLayout(unit, numberLayout(layout, form, width), {shown});
}

void writeInteger(OutputUnit& unit, int width, int value) {
  std::array<char, 50> layout{};
  if (isTwoDigit(width)) {
    constexpr std::string_view kInteger = "(    I05,\\)";
    std::copy(kInteger.begin(), kInteger.end(), layout.begin());
    putTwoDigits(layout.data() + 6, width);
    return writeLayout(unit, std::string_view(layout.data(), kInteger.size()), {value});
  }
  const int length = std::snprintf(layout.data(), layout.size(), "(    I%02d,\\)", width);
  writeLayout(unit, std::string_view(layout.data(), static_cast<std::size_t>(length)), {value});
}

void writeBlanks(OutputUnit& unit, int count) {
  // Same text as one "(1H ,\)" statement per blank, in a single call.
  if (count < 1) return;
  unit.put(' ', count);
}

void writeText1(OutputUnit& unit, std::string_view text) { writeLayout(unit, "(A1 ,\\)", {text}); }
void writeText2(OutputUnit& unit, std::string_view text) { writeLayout(unit, "(A2 ,\\)", {text}); }
void writeText3(OutputUnit& unit, std::string_view text) { writeLayout(unit, "(A3 ,\\)", {text}); }

void writeEndLine(OutputUnit& unit) { writeLayout(unit, "(1H )"); }

}  // namespace keldan
