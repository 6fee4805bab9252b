// The p-y curves of a silt layer, a soil with both cohesion and friction: the
// frictional resistance of sand (wedge near the surface, flow at depth, the
// smaller governing) and a cohesive resistance growing from 3cb to 9cb. The
// ultimate value is A times the frictional part; the intermediate value is
// 1.5 times the frictional part plus the cohesive part. The curve takes one of
// three shapes depending on where its initial line of slope k*z meets the rest
// of it. Closely spaced elements act as a continuous wall face with a wall
// friction of 10 degrees.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "base/constants.h"
#include "output/layout.h"
#include "pycurves/depth_lookups.h"
#include "pycurves/frictional_soil.h"
#include "pycurves/granular_checks.h"
#include "pycurves/granular_curves.h"
#include "pycurves/granular_equivalent_depth.h"
#include "pycurves/soil_models.h"

namespace keldan {
namespace {

constexpr double kKaSlopeThreshold = static_cast<double>(1.0e-10f);
constexpr double kWedgeSlopeThreshold = static_cast<double>(1.0e-14f);
constexpr double kCohesionSlopeThreshold = static_cast<double>(1.0e-20f);
constexpr double kContinuousWallRatio = static_cast<double>(1.1f);
constexpr double kIntermediateFactor = static_cast<double>(1.5f);
constexpr double kCohesiveCap = 9.0;
// Wall friction of the continuous wall face, 10 degrees, with its cosine as
// the engine has always held it.
constexpr double kWallFriction = static_cast<double>(0.1745333f);
constexpr double kCosWallFriction = 0.9848076840296858;
constexpr std::string_view kSoilName = "SILT";

// The last heading is "Pu" and the phi sign of the report's code page.
constexpr char kHeading[] =
    "(/, /, 5X, 'DEPTH', 6X, 'DIAM', 7X, 'PHI', 1X, 'GAMMA AVG', 9X, 'A', 9X, 'B', 7X, 'Puc', 7X, 'Pu"
    "\xED"
    "')";
constexpr char kUnits[] = "(7X, A3, 7X, A3, 7X, 'DEG', A4, A1, A2, A2, A1, 23X, A4, A1, A2, 3X, A4, A1, A2)";
constexpr char kValues[] = "(F10.2, F10.2, F10.1, 1P, E10.3, 0P, F10.2, F10.2, 1P, E10.3, E10.3)";
constexpr char kPointHeads[] = "(/, 38X, 'Y', A3, 12X, 'P', A4, A1, A2)";

// Pass-1 lookups of a curve, reused by its backfill half.
struct SiltSoil {
  double b = 0;      // element width WP (length)
  double c = 0;      // cohesion at the curve depth (force/length^2)
  double gamma = 0;  // GAMMA AVG at the curve depth (force/length^3)
  double k = 0;      // KPY of the layer (force/length^3)
  FrictionAngles angles;       // with the plain active coefficient (flow, offset)
  FrictionAngles wedgeAngles;  // with the active coefficient of the sloping ground (wedge, equivalent depth)
};

struct SiltHalf {
  double cohesive = 0;    // p_c (force/length)
  double frictional = 0;  // p_phi (force/length)
  double A = 0;
  double B = 0;           // shown, not used
  double pu = 0;          // ultimate resistance A*p_phi (force/length)
  GranularCurve curve;
};

bool closelySpaced(const RunState& state) { return state.Curves.WidthRatio < kContinuousWallRatio; }

// Active coefficient behind a ground sloping at theta (the slope no steeper
// than phi, which the lookup has checked).
double slopedActiveCoefficient(double theta, double phi) {
  const double cosTheta = std::cos(theta);
  const double root = std::sqrt(cosTheta * cosTheta - std::cos(phi) * std::cos(phi));
  return cosTheta * (cosTheta - root) / (cosTheta + root);
}

SiltSoil lookUpSoil(RunState& state, int k, int curve) {
  const double x = curveDepth(state, curve);
  SiltSoil soil;
  soil.b = state.Input.Soil.WP;
  soil.c = strengthAt(state, x);
  const double phi = frictionAngleAt(state, x);
  refuseSlopeSteeperThanFriction(state, kSoilName, k, phi);
  soil.gamma = averageUnitWeight(state, x);
  soil.k = pyLayer(state, k).KPY;
  soil.angles = frictionAngles(phi, std::numbers::pi);
  soil.wedgeAngles = soil.angles;
  const double theta = excavationSlopeAngle(state);
  if (theta > kKaSlopeThreshold) soil.wedgeAngles.Ka = slopedActiveCoefficient(theta, phi);
  CurveWorkingValues& w = state.CurveGeneration.Working;
  w.b = soil.b;
  w.c = soil.c;
  w.GammaAvg = soil.gamma;
  w.phi = phi;
  w.alpha = soil.angles.alpha;
  w.beta = soil.angles.beta;
  w.K0 = soil.angles.K0;
  w.Ka = soil.wedgeAngles.Ka;
  w.Kp = soil.angles.Kp;
  return soil;
}

// Only a ground falling away from the wall reshapes the wedge, and only on
// the excavation side.
double frictionalResistance(const RunState& state, const CurvePass& pass, const SiltSoil& soil, double z) {
  const double theta = state.Input.Soil.BETAE / kDegreesPerRadian;
  const double wedge = pass.side == CurveSide::Excavation && theta > kWedgeSlopeThreshold
                           ? slopedWedgeResistance(soil.wedgeAngles, soil.gamma, z, soil.b, theta)
                           : wedgeResistance(soil.wedgeAngles, soil.gamma, z, soil.b);
  return std::min(wedge, flowResistance(soil.angles, soil.gamma, z, soil.b));
}

// The cohesive resistance is reduced on the excavation side by 1 + tan(theta)
// for either sign of slope.
double withSlopeReduction(const RunState& state, const CurvePass& pass, double value) {
  const double theta = excavationSlopeAngle(state);
  if (pass.side != CurveSide::Excavation || !(theta > kCohesionSlopeThreshold)) return value;
  return value / (1.0 + std::tan(theta));
}

// N = 3 + gamma*z/c + 0.5*z/b, capped at 9. Without cohesion there is no
// cohesive resistance (the factor would divide by 0).
double cohesiveResistance(const RunState& state, const CurvePass& pass, const SiltSoil& soil, double z) {
  if (!(soil.c > 0.0)) return 0.0;
  const double N = withSlopeReduction(state, pass, 3.0 + soil.gamma * z / soil.c + 0.5 * z / soil.b);
  return N < kCohesiveCap ? N * soil.c * soil.b : kCohesiveCap * soil.c * soil.b;
}

// A continuous wall face: the passive coefficient with 10 degrees of wall
// friction times the vertical stress (averaged weight below the excavation
// level on the excavation side, overburden of the input layers on the
// backfill side), and a cohesive part 2c*sqrt(K_pc)*b.
void continuousWallResistance(RunState& state, const CurvePass& pass, const SiltSoil& soil, SiltHalf& half) {
  const bool excavation = pass.side == CurveSide::Excavation;
  const double theta = excavation ? excavationSlopeAngle(state) : 0.0;
  const double phi = soil.angles.phi;
  const double kpc = continuousWallPassiveCoefficient(phi, kWallFriction, kCosWallFriction, theta);
  half.frictional = excavation ? soil.b * pass.workingDepth * soil.gamma * kpc
                               : overburdenStress(state, pass.workingDepth) * kpc * soil.b;
  const double cohesive = 2.0 * soil.c * std::sqrt(kpc) * soil.b;
  half.cohesive = withSlopeReduction(state, pass, cohesive);
}

SiltHalf siltHalf(RunState& state, int k, const CurvePass& pass, const SiltSoil& soil) {
  const double z = resistanceDepth(state, k, pass.workingDepth);
  SiltHalf half;
  if (closelySpaced(state)) {
    continuousWallResistance(state, pass, soil, half);
  } else {
    half.frictional = frictionalResistance(state, pass, soil, z);
    half.cohesive = cohesiveResistance(state, pass, soil, z);
  }
  const CoefficientTables tables = coefficientTables(state.Input.Soil.LoadingCode);
  half.A = coefficientFromTable(state, z, *tables.A);
  half.B = coefficientFromTable(state, z, *tables.B);
  half.pu = half.A * half.frictional;
  const double pm = kIntermediateFactor * half.frictional + half.cohesive;
  refuseUnboundedResistance(state, kSoilName, k, soil.angles.phi, {half.frictional, half.cohesive, half.pu, pm});
  const double width = elementWidth(state);
  half.curve = siltCurve(half.pu, pm, 3.0 * width / 80.0, width / 60.0, soil.k * z);
  return half;
}

void writeHeading(RunState& state, const CurvePass& pass, const SiltSoil& soil, const SiltHalf& half) {
  OutputUnit& report = state.Files.Report;
  const UnitLabels& l = state.Labels;
  writeSideLine(report, pass.side);
  writeLayout(report, kHeading);
  writeLayout(report, kUnits,
              {reportedDepthLabel(state), l.LabelLen3, l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelPower,
               l.LabelCube, l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelForce4, l.LabelSlash, l.LabelLen2});
  writeLayout(report, kValues,
              {reportedCurveDepth(state, pass.workingDepth), soil.b, soil.angles.phi * kDegreesPerRadian,
               soil.gamma, half.A, half.B, half.cohesive, half.frictional});
  writeLayout(report, kPointHeads, {l.LabelLen3, l.LabelForce4, l.LabelSlash, l.LabelLen2});
}

SiltHalf makeHalf(RunState& state, int k, const CurvePass& pass, const SiltSoil& soil) {
  const double cohesionTerm = 2.0 * soil.c * std::sqrt(soil.angles.Ka) * soil.b;
  const double offset = activePressureOffset(state, pass.wallDepth, cohesionTerm, kGranularOffsetThreshold);
  const SiltHalf half = siltHalf(state, k, pass, soil);
  writeHeading(state, pass, soil, half);
  if (pass.side == CurveSide::Excavation) writeCurveHeaderRecord(state.Files.PyHandoff, pass.wallDepth);
  const CurveMultipliers multipliers = curveMultipliers(state, pass.wallDepth);
  const HalfCurvePoints deflections = granularDeflections(half.curve);
  writeShiftedHalf(state, kSiltPointForms, deflections, multipliers, offset, pass.side,
                   [&](double y) { return granularResistance(half.curve, y); });
  return half;
}

}  // namespace

// Every layer, the first included, takes its equivalent depth at its first
// curve (0 for the first layer, which has nothing above it). The layer sum
// integrates the excavation side's p_u = A*p_phi by the trapezoid rule and
// carries the last curve's value down to the layer's bottom.
void siltCurves(RunState& state, int k) {
  const CurveRange range = layerCurveRange(state, k);
  if (range.first == 0) return;
  PyLayer& layer = pyLayer(state, k);
  layer.LayerResistanceSum = 0.0;
  double previousPu = 0.0;
  for (int j = range.first; j <= range.last; ++j) {
    const SiltSoil soil = lookUpSoil(state, k, j);
    if (j == range.first) storeSiltEquivalentDepth(state, k, curveDepth(state, j));
    const SiltHalf excavation = makeHalf(state, k, curvePass(state, j, CurveSide::Excavation), soil);
    if (j > range.first) {
      layer.LayerResistanceSum +=
          (previousPu + excavation.pu) / 2.0 * (curveDepth(state, j) - curveDepth(state, j - 1));
    }
    previousPu = excavation.pu;
    makeHalf(state, k, curvePass(state, j, CurveSide::Backfill), soil);
  }
  layer.LayerResistanceSum += previousPu * (layer.Bottom - curveDepth(state, range.last));
}

}  // namespace keldan
