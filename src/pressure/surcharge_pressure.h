// Lateral pressure on the wall from the listed point, line and strip
// surcharges, by the modified elastic solutions whose coefficients depend on
// the load's distance from the wall relative to the free height.
#ifndef KELDAN_PRESSURE_SURCHARGE_PRESSURE_H
#define KELDAN_PRESSURE_SURCHARGE_PRESSURE_H

#include "base/constants.h"
#include "keldan/state/soil_tables.h"

namespace keldan {

// Coefficients of the line and strip solutions. The layer-resultant
// integration uses the rounded literals; the pressure-at-depth lookup uses
// 4/pi and 2/pi with pi as the single-precision 3.1416.
inline constexpr double kLineCoefficientRounded = static_cast<double>(1.273f);
inline constexpr double kStripCoefficientRounded = static_cast<double>(0.6366f);
inline constexpr double kLineCoefficientExact = 4.0 / kEnginePi;
inline constexpr double kStripCoefficientExact = 2.0 / kEnginePi;

// Point load `load` at distance `x` from the wall; `z` is the depth below the
// level of the load (> 0) and `freeHeight` the free height of the wall.
double pointLoadPressure(double load, double x, double z, double freeHeight);

// Line load (force per length); `coefficient` is one of the line coefficients above.
double lineLoadPressure(double load, double x, double z, double freeHeight, double coefficient);

// Strip load (pressure) of `width` centred at distance `x`; `coefficient` is
// one of the strip coefficients above.
double stripLoadPressure(double load, double x, double width, double z, double coefficient);

// Total lateral pressure of the listed surcharges at depth `depth` below the
// top of the wall. Each load is evaluated at the point of a 200-step grid over
// the wall length `wallLength` that lies just above its own load-level depth
// (vertical distance + depth), not interpolated. Zero when the list is empty.
double surchargePressureAt(const SoilTables& soil, double wallLength, double depth);

}  // namespace keldan

#endif
