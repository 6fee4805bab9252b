// The powers of ten that a double holds exactly. A whole number below 2^53
// multiplied or divided by one of them is a single correctly rounded
// operation: the number fields and the reader of reals take their fast,
// exact paths through them.
#ifndef KELDAN_BASE_POWERS_OF_TEN_H
#define KELDAN_BASE_POWERS_OF_TEN_H

#include <array>
#include <cstdint>

namespace keldan {

inline constexpr int kMaxExactPowerOfTen = 22;

inline constexpr std::array<double, kMaxExactPowerOfTen + 1> kExactPowersOfTen = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^d as a whole number, for every d that a 64-bit whole number holds.
inline constexpr std::array<std::uint64_t, 20> kWholePowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (auto& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

}  // namespace keldan

#endif
