#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "base/input_stops.h"
#include "output/layout.h"
#include "pycurves/depth_lookups.h"
#include "pycurves/equivalent_depth.h"
#include "pycurves/soft_clay.h"
#include "pycurves/soil_models.h"
#include "pycurves/stiff_clay.h"

namespace keldan {
namespace {

constexpr double kSurfaceFactor = 3.0;
constexpr double kDepthOverWidthFactor = 0.5;
constexpr double kDeepFactor = 9.0;
constexpr double kDeflectionScaleFactor = static_cast<double>(2.5f);
constexpr double kUltimateDeflections = 16.0;
constexpr double kLastDeflectionFactor = static_cast<double>(1.25f);
constexpr double kCycleStretch = static_cast<double>(9.6f);
constexpr double kCyclicScaleGrowth = static_cast<double>(0.6f);
constexpr double kQuarterPower = static_cast<double>(0.25f);
constexpr double kContinuousWallRatio = static_cast<double>(1.1f);

// Fractions of 16*y50 at which points 2 ... 15 lie.
constexpr std::array<double, 14> kDeflectionFractions = {
    static_cast<double>(1.0e-5f), static_cast<double>(5.0e-5f), static_cast<double>(1.0e-4f),
    static_cast<double>(5.0e-4f), static_cast<double>(0.001f),  static_cast<double>(0.005f),
    static_cast<double>(0.01f),   static_cast<double>(0.025f),  static_cast<double>(0.05f),
    static_cast<double>(0.075f),  static_cast<double>(0.10f),   static_cast<double>(0.25f),
    static_cast<double>(0.50f),   static_cast<double>(1.00f)};

// The heading of the stiff clay with free water, one column further right;
// the unit line ends each unit over its value.
constexpr char kHeading[] =
    "(/, /, 10X, 'DEPTH BELOW GS', 2X, 'DIAM', 1X, 'C', 7X, 'CAVG', 2X, 'GAMMA AVG', 9X, 'E50')";
constexpr char kUnits[] = "(7X, A3, 7X, A3, A4, A1, A2, A2, A1, A4, A1, A2, A2, A1, A4, A1, A2, A2, A1)";
constexpr char kValues[] = "(F10.2, F10.3, 1P, E10.2, E10.2, E10.2, E12.4)";
constexpr char kPointHeads[] = "(/, 38X, 'Y', A3, 12X, 'P', A4, A1, A2)";
constexpr char kTooFewCycles[] =
    "(/, 5X, 'ERROR STOP -- NO P-Y CURVE FOR STIFF CLAY LAYER', I3, ': NUMBER OF CYCLES', 1P, E10.3, "
    "' IS TOO SMALL')";

// Pass-1 lookups of a curve, reused by its backfill half.
struct DryClaySoil {
  double b = 0;      // element width WP (length)
  double c = 0;      // strength at the curve depth (force/length^2)
  double cavg = 0;   // average strength of the layer down to the curve (force/length^2)
  double gamma = 0;  // GAMMA AVG at the curve depth (force/length^3)
  double e50 = 0;    // strain at half the strength
};

// Any loading code other than 0 makes the static curve.
bool cyclicLoading(const RunState& state) { return state.Input.Soil.LoadingCode == 0; }

bool closelySpaced(const RunState& state) { return state.Curves.WidthRatio < kContinuousWallRatio; }

// Fewer than one load cycle shortens the curve (log10 N is negative), which
// the formulas still carry, down to about 0.02 cycles: there the cyclic
// scale 1 + 0.6 log10 N or the last deflection 16 + 9.6 log10 N reaches
// zero, and the curve would divide by zero or take the root of a negative
// deflection. Such a count ends the run with the layer named.
bool cyclesGiveACurve(double cycles) {
  const double decades = std::log10(cycles);
  return 1.0 + kCyclicScaleGrowth * decades > 0.0 && kUltimateDeflections + kCycleStretch * decades > 0.0;
}

double cyclesOfLayer(RunState& state, int k) {
  if (!cyclicLoading(state)) return 1.0;
  const double cycles = state.CurveGeneration.Cycles;
  if (!cyclesGiveACurve(cycles)) stopWithLine(state.Files.Report, kTooFewCycles, {k, cycles});
  return cycles;
}

DryClaySoil lookUpSoil(RunState& state, int k, int curve) {
  const double x = curveDepth(state, curve);
  DryClaySoil soil;
  soil.b = state.Input.Soil.WP;
  soil.c = strengthAt(state, x);
  // A curve above the excavation level (the last curve of a layer above
  // thinner than its offsets) has no soil above it to average.
  soil.cavg = x < 0.0 ? 0.0 : averageStrength(state, k, x);
  soil.gamma = averageUnitWeight(state, x);
  soil.e50 = e50At(state, x);
  CurveWorkingValues& working = state.CurveGeneration.Working;
  working.b = soil.b;
  working.c = soil.c;
  working.CAVG = soil.cavg;
  working.GammaAvg = soil.gamma;
  return soil;
}

// Separated elements: the bearing resistance at depth z (the equivalent
// depth in deeper layers), reduced in front of the wall for excavation
// ground sloping either way, and never above 9*c*b. Closely spaced elements
// resist as a continuous wall face at the working depth.
double ultimateResistance(RunState& state, const CurvePass& pass, const DryClaySoil& soil, double z) {
  const double slope = std::fabs(state.Input.Soil.BETAE);
  const double x = pass.workingDepth;
  if (closelySpaced(state)) {
    if (pass.side == CurveSide::Backfill) return (2.0 * soil.c + overburdenStress(state, x)) * soil.b;
    return reducedForExcavationSlope((2.0 * soil.c + soil.gamma * x) * soil.b, slope);
  }
  double pu = dryClayBearingResistance(soil.cavg, soil.gamma, soil.b, z);
  if (pass.side == CurveSide::Excavation) pu = reducedForExcavationSlope(pu, slope);
  return std::min(pu, kDeepFactor * soil.c * soil.b);
}

void writeHeading(RunState& state, const CurvePass& pass, const DryClaySoil& soil) {
  OutputUnit& report = state.Files.Report;
  const UnitLabels& l = state.Labels;
  writeSideLine(report, pass.side);
  writeLayout(report, kHeading);
  writeLayout(report, kUnits,
              {reportedDepthLabel(state), l.LabelLen3, l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelPower,
               l.LabelSquare, l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelPower, l.LabelSquare,
               l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelPower, l.LabelCube});
  writeLayout(report, kValues,
              {reportedCurveDepth(state, pass.workingDepth), soil.b, soil.c, soil.cavg, soil.gamma, soil.e50});
  writeLayout(report, kPointHeads, {l.LabelLen3, l.LabelForce4, l.LabelSlash, l.LabelLen2});
}

// Makes one half and returns its ultimate resistance.
double makeHalf(RunState& state, int k, const CurvePass& pass, const DryClaySoil& soil, double cycles) {
  const double z = resistanceDepth(state, k, pass.workingDepth);
  const double offset = activePressureOffset(state, pass.wallDepth, 2.0 * soil.c * soil.b, kClayOffsetThreshold);
  const double pu = ultimateResistance(state, pass, soil, z);
  const double y50 = kDeflectionScaleFactor * soil.e50 * elementWidth(state);
  const DryClayCurve curve = dryClayCurve(pu, y50, cycles, cyclicLoading(state));
  writeHeading(state, pass, soil);
  if (pass.side == CurveSide::Excavation) writeCurveHeaderRecord(state.Files.PyHandoff, pass.wallDepth);
  const CurveMultipliers multipliers = curveMultipliers(state, pass.wallDepth);
  const HalfCurvePoints deflections = dryClayDeflections(curve);
  writeShiftedHalf(state, kStiffClayDryPointForms, deflections, multipliers, offset, pass.side,
                   [&](double y) { return dryClayResistance(curve, y); });
  return pu;
}

}  // namespace

double dryClayBearingResistance(double cavg, double gamma, double b, double z) {
  return (kDepthOverWidthFactor * z + kSurfaceFactor * b) * cavg + z * b * gamma;
}

// A deflection scale that is not positive puts every point at zero
// deflection, where the curve has no resistance.
DryClayCurve dryClayCurve(double pu, double y50, double cycles, bool cyclic) {
  DryClayCurve curve;
  curve.pu = pu;
  curve.y50 = y50 > 0.0 ? y50 : 0.0;
  curve.cycles = cyclic ? cycles : 1.0;
  curve.cyclic = cyclic;
  return curve;
}

double dryClayLastDeflection(const DryClayCurve& curve) {
  return kLastDeflectionFactor * curve.y50 * (kUltimateDeflections + kCycleStretch * std::log10(curve.cycles));
}

HalfCurvePoints dryClayDeflections(const DryClayCurve& curve) {
  HalfCurvePoints y{};
  const double ultimate = kUltimateDeflections * curve.y50;
  for (std::size_t n = 1; n < 15; ++n) y[n] = ultimate * kDeflectionFractions[n - 1];
  const double last = dryClayLastDeflection(curve);
  y[15] = (ultimate + last) / 2.0;
  y[16] = last;
  return y;
}

// At no deflection the static curve starts at 0; the cyclic one at the
// lesser of 0 and p_u, which is p_u for a soil whose ultimate resistance is
// negative (a clay lighter than water below the water table).
double dryClayResistance(const DryClayCurve& curve, double y) {
  const double y50 = curve.y50;
  if (!(y50 > 0.0)) return 0.0;
  if (!(y > 0.0)) return curve.cyclic ? std::min(0.0, curve.pu) : 0.0;
  if (!curve.cyclic) {
    if (y <= kUltimateDeflections * y50) return 0.5 * curve.pu * std::pow(y / y50, kQuarterPower);
    return curve.pu;
  }
  const double scale = (1.0 + kCyclicScaleGrowth * std::log10(curve.cycles)) * y50;
  return std::min(0.5 * curve.pu * std::pow(y / scale, kQuarterPower), curve.pu);
}

void stiffClayWithoutFreeWaterCurves(RunState& state, int k) {
  const CurveRange range = layerCurveRange(state, k);
  if (range.first == 0) return;
  const double cycles = cyclesOfLayer(state, k);
  double previousPu = 0.0;
  for (int j = range.first; j <= range.last; ++j) {
    const bool first = j == range.first;
    if (first) pyLayer(state, k).LayerResistanceSum = 0.0;
    const DryClaySoil soil = lookUpSoil(state, k, j);
    if (first && k >= 2) storeSoftClayEquivalentDepth(state, k, false);
    const double pu = makeHalf(state, k, curvePass(state, j, CurveSide::Excavation), soil, cycles);
    if (!first) {
      const double spacing = curveDepth(state, j) - curveDepth(state, j - 1);
      pyLayer(state, k).LayerResistanceSum += (previousPu + pu) / 2.0 * spacing;
    }
    previousPu = pu;
    makeHalf(state, k, curvePass(state, j, CurveSide::Backfill), soil, cycles);
  }
}

}  // namespace keldan
