#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "output/layout.h"
#include "pycurves/depth_lookups.h"
#include "pycurves/equivalent_depth.h"
#include "pycurves/soft_clay.h"
#include "pycurves/soil_models.h"
#include "pycurves/stiff_clay.h"

namespace keldan {
namespace {

constexpr double kStaticStep = 0.5;
constexpr double kSofteningFactor = static_cast<double>(0.055f);
constexpr double kSofteningPower = 1.25;
constexpr double kStaticDrop = static_cast<double>(0.411f);
constexpr double kStaticDecline = 0.0625;
constexpr double kStaticResidualSlope = 0.75;
constexpr double kCyclicPeakDeflection = static_cast<double>(4.1f);
constexpr double kCyclicStep = static_cast<double>(0.05f);
constexpr double kCyclicCentre = static_cast<double>(0.45f);
constexpr double kCyclicPower = 2.5;
constexpr double kCyclicRoundEnd = static_cast<double>(0.6f);
constexpr double kCyclicDeclineEnd = static_cast<double>(1.8f);
constexpr double kCyclicPeakShare = static_cast<double>(0.936f);
constexpr double kCyclicDecline = static_cast<double>(0.085f);
constexpr double kCyclicResidualDrop = static_cast<double>(0.102f);
constexpr double kContinuousWallRatio = static_cast<double>(1.1f);

// Multiples of A_s*y50 (static) and of y_p (cyclic) of points 14 ... 17.
constexpr std::array<double, 4> kStaticTail = {10.0, 14.0, 18.0, 200.0};
constexpr std::array<double, 4> kCyclicTail = {1.0, static_cast<double>(1.4f), static_cast<double>(1.8f), 20.0};

// Column titles end over their values, except where the depth title, which
// stands at column 10, leaves no room.
constexpr char kHeading[] =
    "(/, /, 9X, 'DEPTH BELOW GS', 2X, 'DIAM', 1X, 'C', 7X, 'CAVG', 2X, 'GAMMA AVG', 9X, 'E50')";
constexpr char kUnits[] =
    "(7X, A3, 7X, A3, 1X, A4, A1, A2, A2, A1, 1X, A4, A1, A2, A2, A1, 1X, A4, A1, A2, A2, A1)";
constexpr char kValues[] = "(F10.2, F10.3, 1P, 1X, E10.2, 1X, E10.2, 1X, E10.2, E12.4)";

// Pass-1 lookups of a curve, reused by its backfill half.
struct CurveSoil {
  FreeWaterClaySoil soil;
  double e50 = 0;  // strain at half the strength
  double k = 0;    // KPY of the layer (force/length^3)
};

// Only loading code 0 is cyclic here: any other code makes the static
// curve, as the soil echo, which says "CYCLIC MODEL" for code 0 alone,
// tells the reader of the report.
bool cyclicLoading(const RunState& state) { return state.Input.Soil.LoadingCode == 0; }

bool closelySpaced(const RunState& state) { return state.Curves.WidthRatio < kContinuousWallRatio; }

// CAVG of deeper layers is a running trapezoidal mean over the layer's own
// curves, starting from the first curve's strength.
struct RunningAverage {
  double sum = 0;         // integral of c from the first curve (force/length)
  double firstDepth = 0;  // depth of the layer's first curve (length)
  double lastDepth = 0;   // depth of the previous curve (length)
  double lastStrength = 0;
};

// A curve that lies no deeper than the layer's first (a layer thinner than
// twice the curve offset) has no length to average over: the mean over a
// vanishing length is the strength there.
double runningAverage(RunningAverage& running, bool first, double x, double c) {
  if (first) {
    running = RunningAverage{0.0, x, x, c};
    return c;
  }
  running.sum += (running.lastStrength + c) / 2.0 * (x - running.lastDepth);
  running.lastDepth = x;
  running.lastStrength = c;
  const double length = x - running.firstDepth;
  return length != 0.0 ? running.sum / length : c;
}

CurveSoil lookUpSoil(RunState& state, int k, int curve, bool first, RunningAverage& running) {
  const double x = curveDepth(state, curve);
  CurveSoil values;
  FreeWaterClaySoil& soil = values.soil;
  soil.b = state.Input.Soil.WP;
  soil.c = strengthAt(state, x);
  soil.gamma = averageUnitWeight(state, x);
  soil.cavg = k == 1 ? averageStrength(state, k, x) : runningAverage(running, first, x, soil.c);
  values.e50 = e50At(state, x);
  values.k = pyLayer(state, k).KPY;
  CurveWorkingValues& working = state.CurveGeneration.Working;
  working.b = soil.b;
  working.c = soil.c;
  working.CAVG = soil.cavg;
  working.GammaAvg = soil.gamma;
  return values;
}

// The ultimate resistance at the working depth x (the depth below that
// side's ground surface, also in layers below the first).
double ultimateResistance(RunState& state, const CurvePass& pass, const FreeWaterClaySoil& soil) {
  const double x = pass.workingDepth;
  const double slope = std::fabs(state.Input.Soil.BETAE);
  if (closelySpaced(state)) {
    if (pass.side == CurveSide::Backfill) return (2.0 * soil.c + overburdenStress(state, x)) * soil.b;
    return reducedForExcavationSlope((2.0 * soil.c + soil.gamma * x) * soil.b, slope);
  }
  double wedge = freeWaterClayWedgeResistance(soil.cavg, soil.gamma, soil.b, x);
  if (pass.side == CurveSide::Excavation) wedge = reducedForExcavationSlope(wedge, slope);
  return std::min(wedge, freeWaterClayFlowResistance(soil.c, soil.b));
}

void writeHeading(RunState& state, const CurvePass& pass, const CurveSoil& values) {
  OutputUnit& report = state.Files.Report;
  const UnitLabels& l = state.Labels;
  const FreeWaterClaySoil& soil = values.soil;
  writeSideLine(report, pass.side);
  writeLayout(report, kHeading);
  writeLayout(report, kUnits,
              {reportedDepthLabel(state), l.LabelLen3, l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelPower,
               l.LabelSquare, l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelPower, l.LabelSquare,
               l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelPower, l.LabelCube});
  writeLayout(report, kValues,
              {reportedCurveDepth(state, pass.workingDepth), soil.b, soil.c, soil.cavg, soil.gamma, values.e50});
}

// Makes one half and returns the values that shaped it.
FreeWaterClayCurve makeHalf(RunState& state, const CurvePass& pass, const CurveSoil& values) {
  const FreeWaterClaySoil& soil = values.soil;
  const double x = pass.workingDepth;
  const double offset = activePressureOffset(state, pass.wallDepth, 2.0 * soil.c * soil.b, kClayOffsetThreshold);
  const double pc = ultimateResistance(state, pass, soil);
  // Only the deflection scale of a continuous wall takes the one-foot width;
  // the coefficient tables are read at x over the element width WP.
  const double y50 = values.e50 * elementWidth(state);
  const double ratio = x / soil.b;
  const FreeWaterClayCurve curve = freeWaterClayCurve(pc, y50, staticSofteningCoefficient(ratio),
                                                      cyclicPeakCoefficient(ratio), values.k * x, cyclicLoading(state));
  writeHeading(state, pass, values);
  if (pass.side == CurveSide::Excavation) writeCurveHeaderRecord(state.Files.PyHandoff, pass.wallDepth);
  const CurveMultipliers multipliers = curveMultipliers(state, pass.wallDepth);
  const HalfCurvePoints deflections = freeWaterClayDeflections(curve);
  writeShiftedHalf(state, kSoftClayPointForms, deflections, multipliers, offset, pass.side,
                   [&](double y) { return freeWaterClayResistance(curve, y); });
  return curve;
}

// The mean of the previous and this curve's ultimate resistance over their
// spacing, times the residual share at this curve.
void addToLayerSum(RunState& state, int k, const FreeWaterClayCurve& curve, double previousPc, double spacing) {
  const double share = residualShare(curve.As, curve.Ac, curve.cyclic);
  pyLayer(state, k).LayerResistanceSum += (previousPc + curve.pc) / 2.0 * share * spacing;
}

// The equivalent depth of a deeper layer is found and stored as for every
// other clay, but this model's own formulas keep the depth below the ground
// surface: the wedge already carries the weight of all the soil above it
// through the unit weight averaged from the excavation level, and its
// strength is the layer's own average, so an equivalent depth on top of that
// would count the soil above twice.
void storeEquivalentDepth(RunState& state, int k, const FreeWaterClaySoil& soil) {
  pyLayer(state, k).XEQ = freeWaterClayEquivalentDepth(resistanceAboveLayer(state, k), soil, soil.b,
                                                       cyclicLoading(state));
}

}  // namespace

// A deflection scale that is not positive (E50 of 0, or a strain that cannot
// be one) puts every point at zero deflection, where the curve has no
// resistance.
FreeWaterClayCurve freeWaterClayCurve(double pc, double y50, double As, double Ac, double initialSlope,
                                      bool cyclic) {
  FreeWaterClayCurve curve;
  curve.pc = pc;
  curve.y50 = y50 > 0.0 ? y50 : 0.0;
  curve.As = As;
  curve.Ac = Ac;
  curve.initialSlope = initialSlope;
  curve.cyclic = cyclic;
  return curve;
}

HalfCurvePoints freeWaterClayDeflections(const FreeWaterClayCurve& curve) {
  HalfCurvePoints y{};
  const double scale = curve.cyclic ? kCyclicPeakDeflection * curve.As * curve.y50 : curve.As * curve.y50;
  const double step = curve.cyclic ? kCyclicStep * scale : kStaticStep * scale;
  const std::array<double, 4>& tail = curve.cyclic ? kCyclicTail : kStaticTail;
  for (std::size_t n = 1; n < 13; ++n) y[n] = static_cast<double>(n) * step;
  for (std::size_t n = 13; n < y.size(); ++n) y[n] = tail[n - 13] * scale;
  return y;
}

namespace {

double staticResistance(const FreeWaterClayCurve& curve, double y) {
  const double pc = curve.pc;
  const double y50 = curve.y50;
  const double ys = curve.As * y50;
  const double peak = 0.5 * pc * std::sqrt(y / y50);
  if (y <= ys) return peak;
  if (y <= 6.0 * ys) return peak - kSofteningFactor * pc * std::pow((y - ys) / ys, kSofteningPower);
  const double plateau = 0.5 * pc * std::sqrt(6.0 * curve.As) - kStaticDrop * pc;
  if (y <= 18.0 * ys) return plateau - kStaticDecline * pc * (y - 6.0 * ys) / y50;
  return plateau - kStaticResidualSlope * curve.As * pc;
}

double cyclicResistance(const FreeWaterClayCurve& curve, double y) {
  const double pc = curve.pc;
  const double y50 = curve.y50;
  const double yp = kCyclicPeakDeflection * curve.As * y50;
  if (y <= kCyclicRoundEnd * yp) {
    const double centre = kCyclicCentre * yp;
    return curve.Ac * pc * (1.0 - std::pow(std::fabs((y - centre) / centre), kCyclicPower));
  }
  if (y <= kCyclicDeclineEnd * yp) {
    return kCyclicPeakShare * curve.Ac * pc - kCyclicDecline * pc * (y - kCyclicRoundEnd * yp) / y50;
  }
  return kCyclicPeakShare * curve.Ac * pc - kCyclicResidualDrop * pc * yp / y50;
}

}  // namespace

// At y = 0 both curves start from zero resistance; the formulas would give
// 0 there too, but divide by y50, which is 0 for a curve without a
// deflection scale.
double freeWaterClayResistance(const FreeWaterClayCurve& curve, double y) {
  if (!(y > 0.0) || !(curve.y50 > 0.0) || !(curve.As > 0.0)) return 0.0;
  const double p = curve.cyclic ? cyclicResistance(curve, y) : staticResistance(curve, y);
  return std::min(p, curve.initialSlope * y);
}

void stiffClayWithFreeWaterCurves(RunState& state, int k) {
  const CurveRange range = layerCurveRange(state, k);
  if (range.first == 0) return;
  RunningAverage running;
  double previousPc = 0.0;
  for (int j = range.first; j <= range.last; ++j) {
    const bool first = j == range.first;
    if (first) pyLayer(state, k).LayerResistanceSum = 0.0;
    const CurveSoil values = lookUpSoil(state, k, j, first, running);
    if (first && k >= 2) storeEquivalentDepth(state, k, values.soil);
    const FreeWaterClayCurve excavationHalf = makeHalf(state, curvePass(state, j, CurveSide::Excavation), values);
    if (!first) addToLayerSum(state, k, excavationHalf, previousPc, curveDepth(state, j) - curveDepth(state, j - 1));
    previousPc = excavationHalf.pc;
    makeHalf(state, curvePass(state, j, CurveSide::Backfill), values);
  }
}

}  // namespace keldan
