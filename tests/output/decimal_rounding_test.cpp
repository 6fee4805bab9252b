// The digits of F and E fields against the C library's printf, which rounds
// the exact binary value (exact ties to even): many values of every
// magnitude, values that sit next to a rounding tie, exact ties and values
// that carry into a new digit, at every digit count a report uses and more.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "output/number_fields.h"

namespace keldan {
namespace {

std::string printed(const char* format, int precision, double value) {
  std::array<char, 512> text{};
  std::snprintf(text.data(), text.size(), format, precision, value);
  return text.data();
}

std::string rightJustified(const std::string& text, int width) {
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// Fw.d with room for the zero before the point: printf's %.*f, right-justified
// (F keeps the point when no decimal follows it).
void expectFixedAsPrintf(double value, int decimals) {
  const std::string text = printed("%.*f", decimals, value) + (decimals == 0 ? "." : "");
  const int width = static_cast<int>(text.size()) + 2;
  FieldBuffer buffer;
  EXPECT_EQ(renderFixedField(buffer, value, width, decimals, 0), rightJustified(text, width))
      << "F" << width << "." << decimals << " of " << printed("%.*e", 17, value);
}

// 1PEw.d shows d + 1 significant digits, one before the point: printf's %.*E
// while the exponent has two digits.
void expectScaledExponentAsPrintf(double value, int digits) {
  const std::string text = printed("%.*E", digits, value);
  const int width = static_cast<int>(text.size()) + 1;
  FieldBuffer buffer;
  EXPECT_EQ(renderExponentField(buffer, value, width, digits, 0, 1, 'E'), rightJustified(text, width))
      << "1PE" << width << "." << digits << " of " << printed("%.*e", 17, value);
}

// Ew.d shows "0." and d significant digits, the exponent one above printf's.
void expectExponentAsPrintf(double value, int digits) {
  const std::string text = printed("%.*E", digits - 1, value);
  const std::size_t letter = text.find('E');
  const bool negative = text[0] == '-';
  std::string mantissa = text.substr(negative ? 1 : 0, letter - (negative ? 1 : 0));
  mantissa.erase(mantissa.find('.') == std::string::npos ? mantissa.size() : mantissa.find('.'), 1);
  const int exponent = std::atoi(text.c_str() + letter + 1) + 1;
  std::array<char, 16> exponentText{};
  std::snprintf(exponentText.data(), exponentText.size(), "E%+03d", exponent);
  const std::string expected = (negative ? "-0." : "0.") + mantissa + exponentText.data();
  const int width = static_cast<int>(expected.size()) + 1;
  FieldBuffer buffer;
  EXPECT_EQ(renderExponentField(buffer, value, width, digits, 0, 0, 'E'), rightJustified(expected, width))
      << "E" << width << "." << digits << " of " << printed("%.*e", 17, value);
}

// Values of all magnitudes a report shows (two-digit exponents), with
// random bits in the mantissa.
std::vector<double> randomValues(std::mt19937_64& random, int count) {
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-90, 90);
  std::bernoulli_distribution negative(0.3);
  std::vector<double> values;
  for (int i = 0; i < count; ++i) {
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    values.push_back(negative(random) ? -value : value);
  }
  return values;
}

// Decimal texts that end in 5 (read to the nearest double, which lies just
// above or below the tie), exact binary ties, and runs of nines.
std::vector<double> valuesNearTies(std::mt19937_64& random, int count) {
  std::vector<double> values = {0.5,    1.5,     2.5,        0.125,      0.375,    1.0625,
                                2.675,  1.005,   0.045,      1234.5,     99.95,    9.995,
                                0.0996, 9.99999, 999999.5,   0.00049999, 1.0e15,   123456789012345.5,
                                0.3,    1.0e-5,  0.1 + 0.2,  1.0 / 3.0,  2.0 / 3.0, 8.0e-1};
  std::uniform_int_distribution<int> length(1, 16);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> point(-6, 12);
  for (int i = 0; i < count; ++i) {
    std::string text = "0.";
    const int n = length(random);
    for (int k = 0; k < n; ++k) text += static_cast<char>(digit(random) == 0 ? '9' : '0' + digit(random));
    text += "5e" + std::to_string(point(random));
    values.push_back(std::strtod(text.c_str(), nullptr));
  }
  return values;
}

TEST(DecimalRounding, FixedFieldsRoundLikePrintf) {
  std::mt19937_64 random(20261214);
  std::vector<double> values = valuesNearTies(random, 4000);
  for (double value : randomValues(random, 4000)) values.push_back(value * 1.0e-80);  // |value| < 1e11
  for (double value : values) {
    if (std::fabs(value) >= 1.0e16) continue;
    for (int decimals = 0; decimals <= 18; ++decimals) expectFixedAsPrintf(value, decimals);
  }
}

TEST(DecimalRounding, ExponentFieldsRoundLikePrintf) {
  std::mt19937_64 random(1406);
  std::vector<double> values = randomValues(random, 6000);
  const std::vector<double> nearTies = valuesNearTies(random, 6000);
  values.insert(values.end(), nearTies.begin(), nearTies.end());
  for (double value : values) {
    for (int digits = 1; digits <= 17; ++digits) {
      expectScaledExponentAsPrintf(value, digits);
      expectExponentAsPrintf(value, digits);
    }
  }
}

// Below the smallest normal double the values are spaced more coarsely than
// their shortest digits suggest: 4.9e-324 is shown with its exact digits.
TEST(DecimalRounding, SubnormalValuesShowTheirExactDigits) {
  const double smallest = std::numeric_limits<double>::denorm_min();
  FieldBuffer buffer;
  EXPECT_EQ(renderExponentField(buffer, smallest, 12, 3, 0, 1, 'E'), "   4.941-324");
  EXPECT_EQ(renderExponentField(buffer, 3 * smallest, 12, 3, 0, 1, 'E'), "   1.482-323");
}

}  // namespace
}  // namespace keldan
