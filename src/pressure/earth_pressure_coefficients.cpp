#include "pressure/earth_pressure_coefficients.h"

#include <cmath>

#include "base/finite_values.h"
#include "base/input_stops.h"
#include "output/layout.h"
#include "pressure/generation_constants.h"
#include "pressure/pressure_layers.h"

namespace keldan {
namespace {

constexpr char kCoefficientHeading[] =
    "(/, /, 6X, '**************************************************', /, 6X, '* ACTIVE AND PASSIVE "
    "EARTH PRESSURE COEFFICIENT  *', /, 6X, '**************************************************', /, "
    "/, 6X, '  LAYER         ACTIVE EARTH     PASSIVE EARTH(*)', '  OPTIONAL EARTH(**)', /, 6X, '   "
    "NO.          COEFFICIENT       COEFFICIENT    ', '   COEFFICIENT  ')";
constexpr char kCoefficientRow[] = "(10X, I2, 9X, 1P, E10.3, 8X, 1P, E10.3, 8X, 1P, E10.3)";
constexpr char kCoefficientNotes[] =
    "(/, 6X, 'NOTES:', /, 6X, '(*)  PASSIVE EARTH COEFFICIENT IS PRINTED ONLY FOR ', 'REFERENCE, ', "
    "/, 6X, '     IT IS NOT USED FOR ANALYSIS', /, 6X, '(**) OPTIONAL EARTH COEFFICIENT IS USED TO "
    "ESTIMATE', ' ACTIVE PRESSURE ', /, 6X, '     IF IT IS DIFFERENT THAN ZERO')";
// The apostrophe before INTERNAL belongs to the message as it has always read.
constexpr char kSlopeWarning[] =
    "(/, /, '**** WARNING ******', /, 'THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE "
    "''INTERNAL FRICTION ANGLE OF SAND.')";
constexpr char kFrictionAngleStop[] =
    "(/, /, '     ERROR STOP -- FRICTION ANGLE OF LAYER', I3, ' =', 1P, E10.3, ' DEG.', /, "
    "'     LEAVES THE EARTH PRESSURE COEFFICIENTS WITHOUT A VALUE')";

constexpr int kOptionFromOptionalCoefficient = 5;  // EarthPressureCode that takes KOPT as KA

double radians(double degrees) { return degrees / kDegreesPerRadian; }

// The coefficients the formulas give a friction angle under the backfill
// slope, before any optional coefficient replaces the active one.
struct LayerCoefficients {
  double KA = 0.0;    // active
  double SQKA = 0.0;  // multiplier of the cohesion term
  double KP = 0.0;    // passive
  double SQKP = 0.0;  // its root
  double K0 = 0.0;    // at rest
};

LayerCoefficients coefficientsOf(double phi, double beta) {
  LayerCoefficients c;
  c.KA = activeCoefficient(phi, beta, c.SQKA);
  c.SQKP = std::tan(radians(45.0 + phi / 2.0));
  c.KP = c.SQKP * c.SQKP;
  c.K0 = 1.0 - std::sin(radians(phi));
  return c;
}

// The formulas give every friction angle a value, however far from a soil
// (90 degrees gives a passive coefficient near 3E12, as the tangents are
// taken with the rounded 57.2958), except where a sloping backfill meets a
// friction angle beyond 90 degrees whose cosine outweighs the slope's: the
// root of the sloping-backfill coefficient has no value there. Such a layer
// is refused before the table is begun, so that no row shows a non-number.
void checkFrictionAngles(RunState& state) {
  const PressureGenerationState& gen = state.PressureGeneration;
  const double beta = state.Input.Soil.BETA;
  for (int index = 1; index <= gen.NLAYER; ++index) {
    const double phi = pressureLayer(gen, index).PHI;
    const LayerCoefficients c = coefficientsOf(phi, beta);
    if (!allFinite({c.KA, c.SQKA, c.KP, c.K0})) stopWithLine(state.Files.Report, kFrictionAngleStop, {index, phi});
  }
}

// Monitoring file first, then the report.
void writeSlopeWarning(RunState& state) {
  writeLayout(state.Files.Monitor, kSlopeWarning);
  writeLayout(state.Files.Report, kSlopeWarning);
}

bool slopeNotBelowFriction(double phi, double beta) {
  return std::abs(beta) > 0.0 && phi <= std::abs(beta);
}

// The optional coefficient replaces the active one and, being a measured
// value, carries no cohesion reduction. Option 5 takes it for every layer,
// given or not.
void applyOptionalCoefficient(PressureLayer& layer, int earthPressureCode) {
  const bool given = layer.KOPT > kOptionalCoefficientThreshold;
  if (earthPressureCode == kOptionFromOptionalCoefficient || given) layer.KA = layer.KOPT;
  if (given) layer.SQKA = 0.0;
}

void computeLayer(RunState& state, int index) {
  PressureGenerationState& gen = state.PressureGeneration;
  PressureLayer& layer = pressureLayer(gen, index);
  const double beta = state.Input.Soil.BETA;
  const LayerCoefficients c = coefficientsOf(layer.PHI, beta);
  layer.KA = c.KA;
  layer.SQKA = c.SQKA;
  layer.SQKP = c.SQKP;
  layer.KP = c.KP;
  layer.K0 = c.K0;
  if (slopeNotBelowFriction(layer.PHI, beta) && layer.ZTOP < gen.H) writeSlopeWarning(state);
  writeLayout(state.Files.Report, kCoefficientRow, {index, layer.KA, layer.KP, layer.KOPT});
  applyOptionalCoefficient(layer, state.Input.Control.EarthPressureCode);
}

}  // namespace

double activeCoefficient(double phi, double beta, double& rootOfActive) {
  const double t = std::tan(radians(45.0 - phi / 2.0));
  if (std::abs(beta) == 0.0 || phi <= std::abs(beta)) {
    rootOfActive = t;
    return t * t;
  }
  const double cb = std::cos(radians(beta));
  const double cf = std::cos(radians(phi));
  const double r = std::sqrt(cb * cb - cf * cf);
  const double ka = cb * (cb - r) / (cb + r);
  rootOfActive = std::sqrt(ka);
  return ka;
}

void computeEarthPressureCoefficients(RunState& state) {
  checkFrictionAngles(state);
  writeLayout(state.Files.Report, kCoefficientHeading);
  for (int index = 1; index <= state.PressureGeneration.NLAYER; ++index) computeLayer(state, index);
  writeLayout(state.Files.Report, kCoefficientNotes);
}

}  // namespace keldan
