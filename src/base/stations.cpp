/*
 * Turns depths into wall-model stations by dividing by the increment length and rounding halves
 * away from zero, scaling feet to inches first for table depths.
 */
#include "base/stations.h"

#include <cmath>

#include "base/constants.h"
#include "keldan/capacities.h"

namespace keldan {

int32_t nearestInteger(double value) {
  constexpr double kLargest = 1.0e9;
  // The negated test also catches NaN, whose comparisons are all false.
  if (!(std::fabs(value) <= kLargest)) return value < 0.0 ? -2000000000 : 2000000000;
  // Truncation after shifting by a half rounds away from zero: -2.5 becomes -3.0, then -3.
  const double shifted = value >= 0.0 ? value + 0.5 : value - 0.5;
  return static_cast<int32_t>(shifted);
}

int32_t stationOfDepth(double depth, double h) { return nearestInteger(depth / h); }

int32_t stationOfTableDepth(int32_t unitCode, double depth, double h) {
  if (unitCode == 1) return nearestInteger(kInchesPerFoot * depth / h);
  return nearestInteger(depth / h);
}

bool isStationOfAnyModel(int32_t station) { return station >= -3 && station <= kMaxIncrements + 3; }

}  // namespace keldan
