#include "pressure/surcharge_pressure.h"

#include <algorithm>
#include <cmath>

namespace keldan {
namespace {

// Literal constants of the solutions are single-precision values.
constexpr double kNearLoadRatio = static_cast<double>(0.4f);
constexpr double kNearLoadTerm = static_cast<double>(0.16f);
constexpr double kPointNear = static_cast<double>(0.28f);
constexpr double kPointFar = static_cast<double>(1.77f);
constexpr double kLineNear = static_cast<double>(0.203f);
constexpr double kSmallHeight = static_cast<double>(1.0e-6f);
constexpr int kGridSteps = 200;

double square(double v) { return v * v; }
double cube(double v) { return v * v * v; }

// Depth of the grid point just above `depth` (largest j*dz < depth, j in
// 1..kGridSteps); a negative result means no grid point lies above it.
// The products j*dz grow with j, so the points above form a run from j = 1:
// the quotient gives its end to within one, and the same comparisons as a
// walk over the whole grid settle it.
double gridDepthAbove(double depth, double step) {
  const auto isAbove = [&](int j) { return static_cast<double>(j) * step < depth; };
  const double quotient = depth / step;
  int above = quotient >= 0.0 ? static_cast<int>(std::min(quotient, static_cast<double>(kGridSteps))) : 0;
  while (above < kGridSteps && isAbove(above + 1)) ++above;
  while (above > 0 && !isAbove(above)) --above;
  return above == 0 ? -1.0 : static_cast<double>(above) * step;
}

double listedLoadPressure(const Surcharge& load, double z, double freeHeight) {
  const double magnitude = load.Magnitude * load.Factor;
  switch (load.Type) {
    case 2:
      return lineLoadPressure(magnitude, load.HorizontalDistance, z, freeHeight,
                              kLineCoefficientExact);
    case 3:
      return stripLoadPressure(magnitude, load.HorizontalDistance, load.StripWidth, z,
                               kStripCoefficientExact);
    default:  // every other code acts as a point load
      return pointLoadPressure(magnitude, load.HorizontalDistance, z, freeHeight);
  }
}

}  // namespace

double pointLoadPressure(double load, double x, double z, double freeHeight) {
  const double m = x / freeHeight;
  const double n = z / freeHeight;
  if (m <= kNearLoadRatio) {
    return kPointNear * load * square(n) / (square(freeHeight) * cube(kNearLoadTerm + square(n)));
  }
  return kPointFar * load * square(m) * square(n) /
         (square(freeHeight) * cube(square(m) + square(n)));
}

double lineLoadPressure(double load, double x, double z, double freeHeight, double coefficient) {
  const double m = x / freeHeight;
  const double n = z / freeHeight;
  if (m <= kNearLoadRatio) {
    return kLineNear * load * n / (freeHeight * square(kNearLoadTerm + square(n)));
  }
  return coefficient * load * square(m) * n / (freeHeight * square(square(m) + square(n)));
}

double stripLoadPressure(double load, double x, double width, double z, double coefficient) {
  const double alpha1 = std::atan((x + width / 2.0) / z);
  const double alpha2 = std::atan((x - width / 2.0) / z);
  const double beta = alpha1 - alpha2;
  return coefficient * load * (beta - std::sin(beta) * std::cos(alpha1 + alpha2));
}

double surchargePressureAt(const SoilTables& soil, double wallLength, double depth) {
  if (soil.NSUR <= 0 || wallLength <= 0.0) return 0.0;
  // Without a free height the ratios m and n are undefined; the wall length
  // stands in for it here only, so that the other users of the free height
  // (the curve generation, the pressure layers) still see the input value.
  const double freeHeight = soil.H < kSmallHeight ? wallLength : soil.H;
  const double step = wallLength / kGridSteps;
  double total = 0.0;
  const int count = soil.NSUR < kMaxSurcharges ? soil.NSUR : kMaxSurcharges;
  for (int i = 0; i < count; ++i) {
    const Surcharge& load = soil.Surcharges[static_cast<std::size_t>(i)];
    const double z = gridDepthAbove(load.VerticalDistance + depth, step);
    if (z > 0.0) total += listedLoadPressure(load, z, freeHeight);
  }
  return total;
}

}  // namespace keldan
