#include <cstddef>

#include "base/run_events.h"
#include "output/layout.h"
#include "pycurves/depth_lookups.h"
#include "pycurves/rock_curves.h"
#include "pycurves/soil_models.h"

namespace keldan {
namespace {

constexpr double kModulusFactor = 2000.0;
constexpr double kStiffLineEnd = static_cast<double>(0.0004f);
constexpr double kSecondSlopeFactor = 100.0;
constexpr double kDeflectionDivisions = 15.0;

constexpr char kExcavationHeading[] = "(/, /, 13X, 'DEPTH-EXCAVATION SIDE', 11X, 'DIAM', 9X, 'C')";
constexpr char kBackfillHeading[] = "(/, /, 13X, 'DEPTH-BACKFILL SIDE  ', 11X, 'DIAM', 9X, 'C')";
constexpr char kUnits[] = "(31X, A3, 12X, A3, A4, A1, A2, A2, A1)";
constexpr char kValues[] = "(24X, F10.2, 5X, F10.3, 1P, E10.1)";
constexpr char kPointHeads[] = "(/, 38X, 'Y', A3, 12X, 'P', A4, A1, A2)";
constexpr char kNoStrength[] =
    "(/, 5X, 'ERROR STOP -- NO P-Y CURVE FOR ROCK LAYER', I3, ': UNIAXIAL STRENGTH', 1P, E10.3, "
    "' IS NOT ABOVE 0')";

struct StrongRockSoil {
  double b = 0;      // element width WP (length)
  double qu = 0;     // uniaxial compressive strength at the curve depth (force/length^2)
  double gamma = 0;  // GAMMA AVG at the curve depth (force/length^3)
};

// The curve divides by the strength and a rock without strength has no
// failure point; the run cannot go on with such a layer, so it ends through
// its normal closing with the layer named in the report.
void refuseRockWithoutStrength(RunState& state, int k, double qu) {
  writeLayout(state.Files.Report, kNoStrength, {k, qu});
  throw RunEndsEarly{};
}

StrongRockSoil lookUpSoil(RunState& state, int k, int curve) {
  const double x = curveDepth(state, curve);
  StrongRockSoil soil;
  soil.b = state.Input.Soil.WP;
  soil.qu = strengthAt(state, x);
  if (!(soil.qu > 0.0)) refuseRockWithoutStrength(state, k, soil.qu);
  soil.gamma = averageUnitWeight(state, x);
  return soil;
}

void writeHeading(RunState& state, const CurvePass& pass, const StrongRockSoil& soil, double su) {
  OutputUnit& report = state.Files.Report;
  const UnitLabels& l = state.Labels;
  writeLayout(report, pass.side == CurveSide::Excavation ? kExcavationHeading : kBackfillHeading);
  writeLayout(report, kUnits, {l.LabelLen3, l.LabelLen3, l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelPower,
                               l.LabelSquare});
  // The rock tables show their depths in the model's own length unit.
  writeLayout(report, kValues, {pass.workingDepth, soil.b, su});
  writeLayout(report, kPointHeads, {l.LabelLen3, l.LabelForce4, l.LabelSlash, l.LabelLen2});
}

void makeHalf(RunState& state, const CurvePass& pass, const StrongRockSoil& soil) {
  const StrongRockCurve curve = strongRockCurve(soil.qu, soil.b);
  // The residual resistance is that of the overburden on the pass's own side.
  const double residual = 0.5 * soil.gamma * soil.b * pass.workingDepth;
  writeHeading(state, pass, soil, curve.su);
  if (pass.side == CurveSide::Excavation) writeCurveHeaderRecord(state.Files.PyHandoff, pass.wallDepth);
  const CurveMultipliers multipliers = curveMultipliers(state, pass.wallDepth);
  const HalfCurvePoints deflections = strongRockDeflections(curve.y2);
  for (int n = 1; n <= kHalfCurvePoints; ++n) {
    const double modelY = deflections[static_cast<std::size_t>(n - 1)];
    writeCurvePoint(state, kRockPointForms, n, modelY * multipliers.y,
                    strongRockResistance(curve, modelY, multipliers.p, residual));
  }
}

}  // namespace

StrongRockCurve strongRockCurve(double uniaxialStrength, double b) {
  StrongRockCurve curve;
  curve.su = uniaxialStrength / 2.0;
  curve.modulus = kModulusFactor * curve.su;
  curve.y1 = kStiffLineEnd * b;
  curve.p1 = curve.modulus * curve.y1;
  curve.y2 = curve.y1 + (b * curve.su - curve.p1) / (kSecondSlopeFactor * curve.su);
  return curve;
}

// The fraction is formed first so that point 16 is y_2 to the last bit and
// lands on the drop rather than just before it.
HalfCurvePoints strongRockDeflections(double y2) {
  HalfCurvePoints y{};
  for (std::size_t n = 0; n < y.size(); ++n) y[n] = y2 * (static_cast<double>(n) / kDeflectionDivisions);
  return y;
}

double strongRockResistance(const StrongRockCurve& curve, double y, double pMultiplier, double residual) {
  if (y < curve.y1) return curve.modulus * y * pMultiplier;
  if (y < curve.y2) return (kSecondSlopeFactor * curve.su * (y - curve.y1) + curve.p1) * pMultiplier;
  return residual;
}

void strongRockCurves(RunState& state, int k) {
  const CurveRange range = layerCurveRange(state, k);
  if (range.first == 0) return;
  pyLayer(state, k).LayerResistanceSum = 0.0;
  for (int j = range.first; j <= range.last; ++j) {
    const StrongRockSoil soil = lookUpSoil(state, k, j);
    makeHalf(state, curvePass(state, j, CurveSide::Excavation), soil);
    makeHalf(state, curvePass(state, j, CurveSide::Backfill), soil);
  }
}

}  // namespace keldan
