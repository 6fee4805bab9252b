#include "pycurves/soft_clay.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "base/constants.h"
#include "output/layout.h"
#include "pycurves/depth_lookups.h"
#include "pycurves/equivalent_depth.h"
#include "pycurves/soil_models.h"

namespace keldan {
namespace {

constexpr double kCyclicShare = static_cast<double>(0.72f);
constexpr double kDeflectionScaleFactor = static_cast<double>(2.5f);
constexpr double kCubeRoot = static_cast<double>(1.0f / 3.0f);
constexpr double kTwoThirds = static_cast<double>(2.0f / 3.0f);
constexpr double kSmallTransitionDepth = static_cast<double>(1.0e-6f);
constexpr double kSmallSlope = static_cast<double>(1.0e-20f);
constexpr double kContinuousWallRatio = static_cast<double>(1.1f);

// Fractions of 8*y50 at which points 2 ... 17 lie.
constexpr std::array<double, kHalfCurvePoints - 1> kDeflectionFractions = {
    static_cast<double>(0.00025f), static_cast<double>(0.0025f), static_cast<double>(0.0075f),
    static_cast<double>(0.02f),    static_cast<double>(0.04f),   static_cast<double>(0.06f),
    static_cast<double>(0.10f),    static_cast<double>(0.15f),   static_cast<double>(0.225f),
    static_cast<double>(0.30f),    static_cast<double>(0.40f),   static_cast<double>(0.50f),
    static_cast<double>(0.65f),    static_cast<double>(0.80f),   static_cast<double>(1.00f),
    static_cast<double>(1.20f)};

constexpr char kHeading[] = "(/, 9X, 'DEPTH BELOW GS', 2X, 'DIAM', 11X, 'C', 3X, 'GAMMA AVG', 10X, 'E50')";
constexpr char kUnits[] = "(15X, A3, 8X, A3, 2X, A4, A1, A2, A2, A1, 2X, A4, A1, A2, A2, A1)";
constexpr char kValues[] = "(8X, F10.2, 1X, F10.3, 1X, 1P, E11.4, 1X, E11.4, 1X, E12.4)";
constexpr char kPointHeads[] = "(/, 37X, 'Y,', A3, 11X, 'P,', A4, A1, A2)";
constexpr char kSmallDeflectionWarning[] =
    "(/, 29X, '**** WARNING ****', /, 5X, 'DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM', /, 5X, "
    "'USED A SOIL MODULUS OF ', D12.4)";

// Pass-1 lookups of a curve, reused by its backfill half.
struct SoftClaySoil {
  double b = 0;      // element width WP (length)
  double c = 0;      // strength at the curve depth (force/length^2)
  double gamma = 0;  // GAMMA AVG at the curve depth (force/length^3)
  double e50 = 0;    // strain at half the strength
};

SoftClaySoil lookUpSoil(RunState& state, int curve) {
  const double x = curveDepth(state, curve);
  SoftClaySoil soil;
  soil.b = state.Input.Soil.WP;
  soil.c = strengthAt(state, x);
  soil.gamma = averageUnitWeight(state, x);
  soil.e50 = e50At(state, x);
  CurveWorkingValues& working = state.CurveGeneration.Working;
  working.b = soil.b;
  working.c = soil.c;
  working.GammaAvg = soil.gamma;
  return soil;
}

bool closelySpaced(const RunState& state) { return state.Curves.WidthRatio < kContinuousWallRatio; }

// Elements closer than 1.1 widths act as a continuous wall: the resistance is
// that of a wall face (2c plus the vertical stress), without the cap at 9.
// The excavation side takes its stress from the averaged weight below the
// excavation level, the backfill side from the overburden of the input
// layers (surcharge included).
double continuousWallResistance(RunState& state, const CurvePass& pass, const SoftClaySoil& soil) {
  if (pass.side == CurveSide::Excavation) {
    const double pu = (2.0 * soil.c + soil.gamma * pass.workingDepth) * soil.b;
    return reducedForExcavationSlope(pu, state.Input.Soil.BETAE);
  }
  return (2.0 * soil.c + overburdenStress(state, pass.workingDepth)) * soil.b;
}

double ultimateResistance(RunState& state, const CurvePass& pass, const SoftClaySoil& soil, double z) {
  if (closelySpaced(state)) return continuousWallResistance(state, pass, soil);
  double bearingFactor = softClayBearingFactor(soil.c, soil.gamma, z, soil.b);
  if (pass.side == CurveSide::Excavation) {
    bearingFactor = reducedForExcavationSlope(bearingFactor, state.Input.Soil.BETAE);
  }
  return separatedElementResistance(bearingFactor, soil.c, soil.b);
}

void writeHeading(RunState& state, const CurvePass& pass, const SoftClaySoil& soil) {
  OutputUnit& report = state.Files.Report;
  const UnitLabels& l = state.Labels;
  writeSideLine(report, pass.side);
  writeLayout(report, kHeading);
  writeLayout(report, kUnits,
              {reportedDepthLabel(state), l.LabelLen3, l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelPower,
               l.LabelSquare, l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelPower, l.LabelCube});
  writeLayout(report, kValues,
              {reportedCurveDepth(state, pass.workingDepth), soil.b, soil.c, soil.gamma, soil.e50});
  writeLayout(report, kPointHeads, {l.LabelLen3, l.LabelForce4, l.LabelSlash, l.LabelLen2});
}

SoftClayCurve makeHalf(RunState& state, int k, const CurvePass& pass, const SoftClaySoil& soil) {
  const double z = resistanceDepth(state, k, pass.workingDepth);
  const double offset = activePressureOffset(state, pass.wallDepth, 2.0 * soil.c * soil.b, kClayOffsetThreshold);
  const double pu = ultimateResistance(state, pass, soil, z);
  const double y50 = kDeflectionScaleFactor * soil.e50 * elementWidth(state);
  const SoftClayCurve curve =
      softClayCurve(pu, y50, soil.b, soil.c, soil.gamma, z, state.Input.Soil.LoadingCode != 1);
  writeHeading(state, pass, soil);
  if (pass.side == CurveSide::Excavation) writeCurveHeaderRecord(state.Files.PyHandoff, pass.wallDepth);
  const CurveMultipliers multipliers = curveMultipliers(state, pass.wallDepth);
  const HalfCurvePoints deflections = softClayDeflections(curve.y50);
  for (int n = 1; n <= kHalfCurvePoints; ++n) {
    const double modelY = deflections[static_cast<std::size_t>(n - 1)];
    const double y = modelY * multipliers.y;
    const double p = shiftedResistance(softClayResistance(curve, modelY), multipliers.p, offset, pass.side);
    writeCurvePoint(state, kSoftClayPointForms, n, y, p);
    if (n > 1 && y < kSmallestDeflection) {
      writeLayout(state.Files.Report, kSmallDeflectionWarning, {curve.initialModulus});
    }
  }
  writeMultiplierLine(state.Files.Report, multipliers);
  return curve;
}

// Static loading sums p_u; cyclic loading sums p_cy and, above the
// transition depth, p_cz as well. Other loading codes add nothing.
void addToLayerSum(RunState& state, int k, const SoftClayCurve& curve, double spacing) {
  PyLayer& layer = pyLayer(state, k);
  const int loading = state.Input.Soil.LoadingCode;
  if (loading == 1) {
    layer.LayerResistanceSum += curve.pu * spacing;
  } else if (loading == 0) {
    layer.LayerResistanceSum += curve.cyclicPeak * spacing;
    if (curve.z < curve.transitionDepth) layer.LayerResistanceSum += curve.cyclicResidual * spacing;
  }
}

}  // namespace

double softClayBearingFactor(double c, double gamma, double z, double b) {
  if (c <= 0.0) return 0.0;
  return 3.0 + gamma * z / c + 0.5 * z / b;
}

// Ground at 90 degrees or more is no ground in front of the wall: the factor
// 1/(1 + tan theta) has fallen to 0 on the way there, and beyond it the
// tangent would turn the resistance negative.
double reducedForExcavationSlope(double bearingFactor, double slopeDegrees) {
  if (!(slopeDegrees > 0.0)) return bearingFactor;
  const double theta = slopeDegrees / kDegreesPerRadian;
  if (!(theta > kSmallSlope)) return bearingFactor;
  if (theta >= std::numbers::pi / 2.0) return 0.0;
  return bearingFactor / (1.0 + std::tan(theta));
}

double separatedElementResistance(double bearingFactor, double c, double b) {
  return bearingFactor <= 9.0 ? bearingFactor * c * b : 9.0 * c * b;
}

// A curve without a positive deflection scale (E50 of 0, or a strain that
// cannot be one) has all its points at zero deflection, where the initial
// modulus would divide 0 by 0: such a curve carries no resistance, and its
// modulus is reported as 0. A transition depth that the formula cannot give
// (no strength and no weight) is the width, as for one that is too small.
SoftClayCurve softClayCurve(double pu, double y50, double b, double c, double gamma, double z, bool cyclic) {
  SoftClayCurve curve;
  curve.pu = pu;
  curve.y50 = y50 > 0.0 ? y50 : 0.0;
  curve.z = z;
  curve.cyclic = cyclic;
  const double divisor = 0.5 * c + gamma * b;
  curve.transitionDepth = divisor > 0.0 ? 6.0 * c * b / divisor : 0.0;
  if (!(curve.transitionDepth >= kSmallTransitionDepth)) curve.transitionDepth = b;
  curve.cyclicPeak = kCyclicShare * pu;
  curve.cyclicResidual = curve.transitionDepth > 0.0 ? z * curve.cyclicPeak / curve.transitionDepth : 0.0;
  if (curve.y50 > 0.0) {
    curve.initialModulus = 0.5 * pu * std::pow(curve.y50 / kSmallestDeflection, kTwoThirds) / curve.y50;
  }
  return curve;
}

HalfCurvePoints softClayDeflections(double y50) {
  HalfCurvePoints y{};
  for (std::size_t n = 1; n < y.size(); ++n) y[n] = 8.0 * y50 * kDeflectionFractions[n - 1];
  return y;
}

double softClayResistance(const SoftClayCurve& curve, double y) {
  const double y50 = curve.y50;
  if (y < kSmallestDeflection) return curve.initialModulus * y;
  if (!(y50 > 0.0)) return 0.0;
  if (y <= 3.0 * y50) return 0.5 * curve.pu * std::pow(y / y50, kCubeRoot);
  if (!curve.cyclic) return y <= 8.0 * y50 ? 0.5 * curve.pu * std::pow(y / y50, kCubeRoot) : curve.pu;
  if (curve.z >= curve.transitionDepth) return curve.cyclicPeak;
  if (y <= 15.0 * y50) {
    return curve.cyclicPeak + (y - 3.0 * y50) * (curve.cyclicResidual - curve.cyclicPeak) / (12.0 * y50);
  }
  return curve.cyclicResidual;
}

void softClayCurves(RunState& state, int k) {
  const CurveRange range = layerCurveRange(state, k);
  if (range.first == 0) return;
  const bool cyclicEquivalentDepth = state.Input.Soil.LoadingCode == 0;
  for (int j = range.first; j <= range.last; ++j) {
    if (j == range.first) pyLayer(state, k).LayerResistanceSum = 0.0;
    const SoftClaySoil soil = lookUpSoil(state, j);
    if (j == range.first && k >= 2) storeSoftClayEquivalentDepth(state, k, cyclicEquivalentDepth);
    const SoftClayCurve excavationHalf = makeHalf(state, k, curvePass(state, j, CurveSide::Excavation), soil);
    if (j > range.first) addToLayerSum(state, k, excavationHalf, curveDepth(state, j) - curveDepth(state, j - 1));
    makeHalf(state, k, curvePass(state, j, CurveSide::Backfill), soil);
  }
}

}  // namespace keldan
