// The p-y curves of a sand layer: the curve of cohesionless soil from a
// wedge failure near the surface and a flow failure at depth (the smaller
// governs), scaled by empirical coefficients A (ultimate) and B
// (intermediate) against depth over width, with an initial line of slope
// k*z; for closely spaced elements the passive resistance of a continuous
// wall face with wall friction of half the friction angle.
#include <algorithm>
#include <cmath>
#include <cstddef>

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

constexpr double kSmallSlope = static_cast<double>(1.0e-15f);
constexpr double kContinuousWallRatio = static_cast<double>(1.1f);
constexpr std::string_view kSoilName = "SAND";

constexpr char kHeading[] =
    "(/, /, 'DEPTH BELOW GS', 1X, 'DIAM', 1X, 'PHI', 1X, 'GAMMA AVG', 4X, 'A', 4X, 'B', 6X, 'PCT', 6X, 'PCD')";
constexpr char kContinuousWallHeading[] =
    "(/, /, 'DEPTH BELOW GS', 1X, 'DIAM', 1X, 'PHI', 1X, 'GAMMA AVG', 4X, 'A', 4X, 'B', 6X, 'PC ')";
constexpr char kUnits[] = "(7X, A3, 6X, A3, 1X, 'DEG', A4, A1, A2, A2, A1, 12X, A4, A1, A2, 2X, A4, A1, A2)";
constexpr char kContinuousWallUnits[] = "(7X, A3, 6X, A3, 1X, 'DEG', A4, A1, A2, A2, A1, 12X, A4, A1, A2)";
constexpr char kValues[] = "(F10.2, F7.2, F7.2, 1P, E9.2, 0P, F5.2, F5.2, 1P, E9.2, E9.2)";
constexpr char kPointHeads[] = "(/, 38X, 'Y', A3, 12X, 'P', A4, A1, A2)";

// Pass-1 lookups of a curve, reused by its backfill half.
struct SandSoil {
  double b = 0;      // element width WP (length)
  double gamma = 0;  // GAMMA AVG at the curve depth (force/length^3)
  double k = 0;      // KPY of the layer (force/length^3)
  FrictionAngles angles;
};

// What one half shows in its table and adds to the layer sum.
struct SandHalf {
  double wedge = 0;  // p_st (force/length)
  double flow = 0;   // p_sd (force/length)
  double ps = 0;     // the governing theoretical resistance (force/length)
  double A = 0;
  double B = 0;
  double pu = 0;     // ultimate resistance A*p_s (force/length)
  GranularCurve curve;
};

bool closelySpaced(const RunState& state) { return state.Curves.WidthRatio < kContinuousWallRatio; }

SandSoil lookUpSoil(RunState& state, int k, int curve) {
  const double x = curveDepth(state, curve);
  SandSoil soil;
  soil.b = state.Input.Soil.WP;
  const double phi = frictionAngleAt(state, x);
  // Separated elements take any slope through the sloped wedge; only the
  // passive coefficient of a continuous wall has no value for a slope
  // steeper than the friction angle (the root of sin(phi - theta)).
  if (closelySpaced(state)) refuseSlopeSteeperThanFriction(state, kSoilName, k, phi);
  soil.gamma = averageUnitWeight(state, x);
  soil.k = pyLayer(state, k).KPY;
  soil.angles = frictionAngles(phi, kEnginePi);
  CurveWorkingValues& w = state.CurveGeneration.Working;
  w.b = soil.b;
  w.c = 0.0;
  w.GammaAvg = soil.gamma;
  w.phi = phi;
  w.alpha = soil.angles.alpha;
  w.beta = soil.angles.beta;
  w.K0 = soil.angles.K0;
  w.Ka = soil.angles.Ka;
  w.Kp = soil.angles.Kp;
  return soil;
}

// The excavation side sees its sloping ground; the backfill side is level.
double slopeOfPass(const RunState& state, const CurvePass& pass) {
  if (pass.side != CurveSide::Excavation) return 0.0;
  const double theta = excavationSlopeAngle(state);
  return theta > kSmallSlope ? theta : 0.0;
}

// Elements closer than 1.1 widths act as a continuous wall face with wall
// friction phi/2: the passive coefficient times the vertical stress, from the
// averaged weight below the excavation level on the excavation side and from
// the overburden of the input layers (surcharge included) on the backfill side.
double continuousWallResistance(RunState& state, const CurvePass& pass, const SandSoil& soil, double theta) {
  const double phi = soil.angles.phi;
  const double delta = phi / 2.0;
  const double kpc = continuousWallPassiveCoefficient(phi, delta, std::cos(delta), theta);
  if (pass.side == CurveSide::Excavation) return soil.gamma * pass.workingDepth * soil.b * kpc;
  return overburdenStress(state, pass.workingDepth) * soil.b * kpc;
}

SandHalf sandHalf(RunState& state, int k, const CurvePass& pass, const SandSoil& soil) {
  const double z = resistanceDepth(state, k, pass.workingDepth);
  const double theta = slopeOfPass(state, pass);
  SandHalf half;
  half.wedge = theta > 0.0 ? slopedWedgeResistance(soil.angles, soil.gamma, z, soil.b, theta)
                           : wedgeResistance(soil.angles, soil.gamma, z, soil.b);
  half.flow = flowResistance(soil.angles, soil.gamma, z, soil.b);
  half.ps = std::min(half.wedge, half.flow);
  if (closelySpaced(state)) {
    half.ps = continuousWallResistance(state, pass, soil, theta);
  } else {
    refuseUnboundedResistance(state, kSoilName, k, soil.angles.phi, {half.wedge, half.flow});
  }
  const CoefficientTables tables = coefficientTables(state.Input.Soil.LoadingCode);
  half.A = coefficientFromTable(state, pass.workingDepth, *tables.A);
  half.B = coefficientFromTable(state, pass.workingDepth, *tables.B);
  half.pu = half.A * half.ps;
  const double pm = half.B * half.ps;
  refuseUnboundedResistance(state, kSoilName, k, soil.angles.phi, {half.pu, pm});
  const double width = elementWidth(state);
  half.curve = sandCurve(half.pu, pm, 3.0 * width / 80.0, width / 60.0, soil.k * z);
  return half;
}

void writeHeading(RunState& state, const CurvePass& pass, const SandSoil& soil, const SandHalf& half) {
  OutputUnit& report = state.Files.Report;
  const UnitLabels& l = state.Labels;
  const double depth = reportedCurveDepth(state, pass.workingDepth);
  const double phiDegrees = soil.angles.phi * kDegreesPerRadian;
  writeSideLine(report, pass.side);
  if (closelySpaced(state)) {
    writeLayout(report, kContinuousWallHeading);
    writeLayout(report, kContinuousWallUnits,
                {reportedDepthLabel(state), l.LabelLen3, l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelPower,
                 l.LabelCube, l.LabelForce4, l.LabelSlash, l.LabelLen2});
    writeLayout(report, kValues, {depth, soil.b, phiDegrees, soil.gamma, half.A, half.B, half.ps});
  } else {
    writeLayout(report, kHeading);
    writeLayout(report, kUnits,
                {reportedDepthLabel(state), l.LabelLen3, l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelPower,
                 l.LabelCube, l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelForce4, l.LabelSlash, l.LabelLen2});
    writeLayout(report, kValues, {depth, soil.b, phiDegrees, soil.gamma, half.A, half.B, half.wedge, half.flow});
  }
  writeLayout(report, kPointHeads, {l.LabelLen3, l.LabelForce4, l.LabelSlash, l.LabelLen2});
}

SandHalf makeHalf(RunState& state, int k, const CurvePass& pass, const SandSoil& soil) {
  const double offset = activePressureOffset(state, pass.wallDepth, 0.0, kGranularOffsetThreshold);
  const SandHalf half = sandHalf(state, k, pass, soil);
  writeHeading(state, pass, soil, half);
  if (pass.side == CurveSide::Excavation) writeCurveHeaderRecord(state.Files.PyHandoff, pass.wallDepth);
  const CurveMultipliers multipliers = curveMultipliers(state, pass.wallDepth);
  const HalfCurvePoints deflections = granularDeflections(half.curve);
  writeShiftedHalf(state, kSoftClayPointForms, deflections, multipliers, offset, pass.side,
                   [&](double y) { return granularResistance(half.curve, y); });
  return half;
}

}  // namespace

// The layer sum integrates the excavation side's p_u over the layer by the
// trapezoid rule between curves and carries the last curve's value down to
// the layer's bottom.
void sandCurves(RunState& state, int k) {
  const CurveRange range = layerCurveRange(state, k);
  if (range.first == 0) return;
  PyLayer& layer = pyLayer(state, k);
  layer.LayerResistanceSum = 0.0;
  double previousPu = 0.0;
  for (int j = range.first; j <= range.last; ++j) {
    const SandSoil soil = lookUpSoil(state, k, j);
    if (j == range.first && k >= 2) storeSandEquivalentDepth(state, k, curveDepth(state, j));
    const SandHalf excavation = makeHalf(state, k, curvePass(state, j, CurveSide::Excavation), soil);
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
