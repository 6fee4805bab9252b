/*
 * Refuses a sand or silt layer before its curve is made. One check compares the excavation slope
 * with the friction angle, and the other looks for resistances that are not finite. Each failure
 * writes one report line naming the soil and the layer number, then throws RunEndsEarly.
 */
#include "pycurves/granular_checks.h"

#include <cmath>

#include "base/constants.h"
#include "base/run_events.h"
#include "output/layout.h"

namespace keldan {
namespace {

constexpr char kSlopeSteeperThanFriction[] =
    "(/, 5X, 'ERROR STOP -- NO P-Y CURVE FOR ', A4, ' LAYER', I3, ': THE EXCAVATION SLOPE OF', F7.2, "
    "' DEGREES', /, 5X, 'IS STEEPER THAN THE FRICTION ANGLE OF', F7.2, ' DEGREES')";
constexpr char kUnboundedResistance[] =
    "(/, 5X, 'ERROR STOP -- NO P-Y CURVE FOR ', A4, ' LAYER', I3, ': THE FRICTION ANGLE OF', F7.2, "
    "' DEGREES', /, 5X, 'GIVES NO FINITE SOIL RESISTANCE')";

}  // namespace

double excavationSlopeAngle(const RunState& state) {
  // BETAE is read in degrees and divided by kDegreesPerRadian, and its sign is dropped.
  return std::abs(state.Input.Soil.BETAE) / kDegreesPerRadian;
}

void refuseSlopeSteeperThanFriction(RunState& state, std::string_view soil, int k, double phi) {
  const double theta = excavationSlopeAngle(state);
  // A level ground passes, and so does a slope exactly equal to phi.
  if (!(theta > 0.0) || !(theta > phi)) return;
  // The slope is reported in degrees as given, and phi is converted back to degrees.
  writeLayout(state.Files.Report, kSlopeSteeperThanFriction,
              {soil, k, std::abs(state.Input.Soil.BETAE), phi * kDegreesPerRadian});
  throw RunEndsEarly{};
}

void refuseUnboundedResistance(RunState& state, std::string_view soil, int k, double phi,
                               std::initializer_list<double> resistances) {
  for (double p : resistances) {
    // An infinity and a NaN both stop the run at the first such value; an empty list passes.
    if (std::isfinite(p)) continue;
    writeLayout(state.Files.Report, kUnboundedResistance, {soil, k, phi * kDegreesPerRadian});
    throw RunEndsEarly{};
  }
}

}  // namespace keldan
