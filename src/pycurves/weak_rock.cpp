#include <algorithm>
#include <cmath>
#include <cstddef>

#include "base/run_events.h"
#include "output/layout.h"
#include "pycurves/depth_lookups.h"
#include "pycurves/rock_curves.h"
#include "pycurves/soil_models.h"

namespace keldan {
namespace {

constexpr double kPerRqdPercent = static_cast<double>(1.0f / 150.0f);
constexpr double kBelowLayerTop = static_cast<double>(1.0e-8f);
constexpr double kNoStrength = static_cast<double>(1.0e-10f);
constexpr double kGrowthWidths = 3.0;
constexpr double kGrowthRate = static_cast<double>(1.4f);
constexpr double kDeepFactor = static_cast<double>(5.2f);
constexpr double kModulusGrowth = 400.0;
constexpr double kSurfaceModulusFactor = 100.0;
constexpr double kDeepModulusFactor = 500.0;
constexpr double kQuarterPower = 0.25;
constexpr double kInitialLineExponent = 4.0 / 3.0;
constexpr double kContinuousWallRatio = static_cast<double>(1.1f);

constexpr HalfCurvePoints kDeflectionMultiples = {
    static_cast<double>(0.0005f), static_cast<double>(0.001f), static_cast<double>(0.003f),
    static_cast<double>(0.006f),  static_cast<double>(0.009f), static_cast<double>(0.02f),
    static_cast<double>(0.04f),   static_cast<double>(0.06f),  static_cast<double>(0.08f),
    static_cast<double>(0.10f),   static_cast<double>(0.25f),  static_cast<double>(0.50f),
    static_cast<double>(0.75f),   1.0,                         4.0,
    8.0,                          12.0};

constexpr char kHeading[] =
    "(/, /, 5X, 'DEPTH', 6X, 'DIAM', 8X, 'Qu', 6X, ' Eu ', 1X, 'GAMMA AVG', 9X, 'E50')";
constexpr char kUnits[] =
    "(7X, A3, 7X, A3, A4, A1, A2, A2, A1, A4, A1, A2, A2, A1, A4, A1, A2, A2, A1)";
constexpr char kValues[] = "(F10.2, F10.3, 1P, E10.2, E10.2, E10.2, E12.3)";
constexpr char kPointHeads[] = "(/, 38X, 'Y', A3, 12X, 'P', A4, A1, A2)";
constexpr char kZeroStrengthWarning[] =
    "(/, 7X, '--------------------WARNING----------------------', /, 7X, 'THE COHESIVE STRENGTH IS 0 FOR "
    "ROCK ACCORING TO THE INPUT', /, 7X, 'DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')";

// Pass-1 lookups of a curve, reused by its backfill half.
struct WeakRockSoil {
  double b = 0;             // element width WP (length)
  double qur = 0;           // uniaxial strength at the curve depth (force/length^2)
  double rqd = 0;           // rock quality designation (percent)
  double krm = 0;           // strain factor
  double Eir = 0;           // initial rock-mass modulus of the layer (force/length^2)
  double gamma = 0;         // GAMMA AVG at the curve depth (force/length^3)
  double qa = 0;            // strength used for the ultimate value (force/length^2)
};

// The first layer averages its strength from its top down to the curve; a
// deeper layer takes the mean of its top value and the value at the curve.
double ultimateStrength(RunState& state, int k, double x, double qur) {
  if (k == 1) return averageStrength(state, k, x);
  return (strengthAt(state, pyLayer(state, k).Top + kBelowLayerTop) + qur) / 2.0;
}

WeakRockSoil lookUpSoil(RunState& state, int k, int curve, bool firstOfLayer) {
  const double x = curveDepth(state, curve);
  WeakRockSoil soil;
  soil.b = state.Input.Soil.WP;
  soil.qur = strengthAt(state, x);
  soil.rqd = sixthPropertyAt(state, x);
  soil.krm = e50At(state, x);
  soil.Eir = pyLayer(state, k).KPY;
  soil.gamma = averageUnitWeight(state, x);
  soil.qa = ultimateStrength(state, k, x, soil.qur);
  if (!firstOfLayer && soil.qur < kNoStrength) {
    writeLayout(state.Files.Console, kZeroStrengthWarning);
    throw GeneratorStop{0};
  }
  return soil;
}

void writeHeading(RunState& state, const CurvePass& pass, const WeakRockSoil& soil) {
  OutputUnit& report = state.Files.Report;
  const UnitLabels& l = state.Labels;
  writeSideLine(report, pass.side);
  writeLayout(report, kHeading);
  writeLayout(report, kUnits,
              {reportedDepthLabel(state), l.LabelLen3, l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelPower,
               l.LabelSquare, l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelPower, l.LabelSquare,
               l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelPower, l.LabelCube});
  writeLayout(report, kValues,
              {reportedCurveDepth(state, pass.workingDepth), soil.b, soil.qur, soil.Eir, soil.gamma, soil.krm});
  writeLayout(report, kPointHeads, {l.LabelLen3, l.LabelForce4, l.LabelSlash, l.LabelLen2});
}

void makeHalf(RunState& state, int k, const CurvePass& pass, const WeakRockSoil& soil) {
  // Closely spaced elements need the backfill half inside the input layers:
  // the overburden lookup makes that check (with its warning and stop).
  if (pass.side == CurveSide::Backfill && state.Curves.WidthRatio < kContinuousWallRatio) {
    overburdenStress(state, pass.workingDepth);
  }
  const double depthInRock = pass.workingDepth + kBelowLayerTop - pyLayer(state, k).Top;
  const WeakRockCurve curve = weakRockCurve(soil.qa, weakRockStrengthReduction(soil.rqd), soil.Eir, soil.krm,
                                            soil.b, depthInRock);
  writeHeading(state, pass, soil);
  if (pass.side == CurveSide::Excavation) writeCurveHeaderRecord(state.Files.PyHandoff, pass.wallDepth);
  const CurveMultipliers multipliers = curveMultipliers(state, pass.wallDepth);
  const HalfCurvePoints deflections = weakRockDeflections(curve.yrm);
  for (int n = 1; n <= kHalfCurvePoints; ++n) {
    const double modelY = deflections[static_cast<std::size_t>(n - 1)];
    writeCurvePoint(state, kWeakRockPointForms, n, modelY * multipliers.y,
                    weakRockResistance(curve, modelY) * multipliers.p);
  }
}

}  // namespace

double weakRockStrengthReduction(double rqdPercent) { return 1.0 - rqdPercent * kPerRqdPercent; }

// Without a deflection scale or without an initial modulus the initial line
// never meets the quarter-power branch (y_a grows without bound as either
// tends to 0), so the whole curve is the initial line: a zero curve in both
// cases, never 0/0. An ultimate value that is not positive ends the initial
// line at once.
WeakRockCurve weakRockCurve(double qa, double alpha, double Eir, double krm, double b, double depthInRock) {
  WeakRockCurve curve;
  if (depthInRock <= kGrowthWidths * b) {
    curve.ultimate = alpha * qa * (b + kGrowthRate * depthInRock);
    curve.initialModulus = (kSurfaceModulusFactor + kModulusGrowth * depthInRock / (kGrowthWidths * b)) * Eir;
  } else {
    curve.ultimate = kDeepFactor * alpha * qa * b;
    curve.initialModulus = kDeepModulusFactor * Eir;
  }
  curve.yrm = krm * b;
  const double lineScale = curve.yrm > 0.0 ? std::pow(curve.yrm, kQuarterPower) * curve.initialModulus : 0.0;
  if (!(lineScale > 0.0)) {
    curve.initialLineOnly = true;
    return curve;
  }
  curve.ya = std::pow(std::max(0.5 * curve.ultimate / lineScale, 0.0), kInitialLineExponent);
  return curve;
}

HalfCurvePoints weakRockDeflections(double yrm) {
  HalfCurvePoints y{};
  for (std::size_t n = 0; n < y.size(); ++n) y[n] = kDeflectionMultiples[n] * yrm;
  return y;
}

double weakRockResistance(const WeakRockCurve& curve, double y) {
  if (curve.initialLineOnly || y < curve.ya) return curve.initialModulus * y;
  return std::min(0.5 * curve.ultimate * std::pow(y / curve.yrm, kQuarterPower), curve.ultimate);
}

void weakRockCurves(RunState& state, int k) {
  const CurveRange range = layerCurveRange(state, k);
  if (range.first == 0) return;
  // A number of cycles of exactly 0 becomes 1, the input value included: a
  // later problem of the run that leaves the number empty keeps the 1.
  double& cycles = state.CurveGeneration.Cycles;
  if (cycles == 0.0) cycles = state.Input.Soil.Cycles = 1.0;
  pyLayer(state, k).LayerResistanceSum = 0.0;
  for (int j = range.first; j <= range.last; ++j) {
    const WeakRockSoil soil = lookUpSoil(state, k, j, j == range.first);
    makeHalf(state, k, curvePass(state, j, CurveSide::Excavation), soil);
    makeHalf(state, k, curvePass(state, j, CurveSide::Backfill), soil);
  }
}

}  // namespace keldan
