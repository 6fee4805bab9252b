#include "output/shortest_real.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace keldan {
namespace {

std::string shortestOf(double value) {
  char text[kShortestRealRoom];
  return std::string(text, writeShortestReal(text, value));
}

std::string referenceOf(double value) {
  char text[kShortestRealRoom];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Counts the values whose text differs from the library's, and shows the first few.
int mismatches(const std::vector<double>& values) {
  int count = 0;
  for (double value : values) {
    const std::string ours = shortestOf(value);
    const std::string reference = referenceOf(value);
    if (ours != reference && ++count <= 5) {
      ADD_FAILURE() << "value " << reference << " (bits " << std::bit_cast<std::uint64_t>(value) << ") written as "
                    << ours;
    }
  }
  return count;
}

// Both signs of every value.
void addSigned(std::vector<double>& values, double value) {
  values.push_back(value);
  values.push_back(-value);
}

TEST(ShortestReal, ShortDecimalsOfEveryMagnitudeAsTheLibraryWritesThem) {
  // Decimals of 1 to 7 digits from 1e-30 to 1e30: the values a run reads
  // from short fields and writes again, and the layouts' ties between the
  // fixed form and the exponent form (1500000 against 1.5e+06).
  std::vector<double> values;
  std::mt19937_64 random(12345);
  for (int exponent = -30; exponent <= 30; ++exponent) {
    for (int length = 1; length <= 7; ++length) {
      std::uniform_int_distribution<std::int64_t> digits(1, static_cast<std::int64_t>(std::pow(10.0, length)) - 1);
      for (int i = 0; i < 300; ++i) {
        addSigned(values, std::stod(std::to_string(digits(random)) + "e" + std::to_string(exponent)));
      }
    }
  }
  EXPECT_EQ(mismatches(values), 0);
}

TEST(ShortestReal, LongAndSpecialValuesAsTheLibraryWritesThem) {
  std::vector<double> values;
  std::mt19937_64 random(777);
  // Random bit patterns (the full 17 digits, every exponent), and random
  // values of a few orders about 1.
  for (int i = 0; i < 200000; ++i) {
    const double value = std::bit_cast<double>(random());
    if (std::isfinite(value)) values.push_back(value);
  }
  std::uniform_real_distribution<double> near(-1.0e4, 1.0e4);
  for (int i = 0; i < 100000; ++i) values.push_back(near(random));
  // Decimals of 14 to 16 digits, the edge of the short path.
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t digits = 10'000'000'000'000 + random() % 9'990'000'000'000'000;
    addSigned(values, std::stod(std::to_string(digits) + "e" + std::to_string(static_cast<int>(random() % 40) - 20)));
  }
  // Whole numbers about 2^53, powers of two, and the extremes.
  for (double base : {9007199254740992.0, 4503599627370496.0, 1e15, 1e16, 1e22, 1e23}) {
    for (int step = -4; step <= 4; ++step) addSigned(values, base + step);
  }
  for (int exponent = -1074; exponent <= 1023; ++exponent) addSigned(values, std::ldexp(1.0, exponent));
  for (double value : {0.0, std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                       std::numeric_limits<double>::max(), std::numeric_limits<double>::epsilon(), 0.1, 1.0 / 3.0,
                       123456.789, 5e-324, 1e-9, 1.5e-9, 9.999999999999999e-10}) {
    addSigned(values, value);
  }
  EXPECT_EQ(mismatches(values), 0);
}

}  // namespace
}  // namespace keldan
