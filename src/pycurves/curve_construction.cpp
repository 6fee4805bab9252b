#include "pycurves/curve_construction.h"

#include <cstddef>

#include "base/constants.h"
#include "base/finite_values.h"
#include "base/input_stops.h"
#include "output/free_form.h"
#include "output/layout.h"
#include "pycurves/depth_lookups.h"

namespace keldan {

const PointForms kSoftClayPointForms{"(21X, F20.3, F20.3)", "(I5, 1X, 1P, E10.3, 1X, 1P, E10.3)"};
const PointForms kStiffClayDryPointForms{"(21X, F20.5, F20.5)", "(I5, 1X, 1P, E10.3, 1X, 1P, E10.3)"};
const PointForms kSiltPointForms{"(21X, E20.3, E20.3)", "(I5, 2X, E10.3, 2X, E10.3)"};
const PointForms kRockPointForms{"(21X, D20.3, D20.3)", "(I5, 1X, 1P, E10.3, E10.3)"};
const PointForms kWeakRockPointForms{"(21X, E20.3, E20.3)", "(I5, 2X, E10.3, 2X, E10.3)"};

namespace {

constexpr char kExcavationSideLine[] = "(/, /, 9X, 'AT THE EXCAVATION SIDE')";
constexpr char kBackfillSideLine[] = "(/, /, 9X, 'AT THE BACKFILL SIDE')";
constexpr char kMultiplierLine[] = "(/, 21X, ' P-Multiplier = ', 1P, E10.3, ' Y-Multiplier = ', 1P, E10.3)";

constexpr int kPointsPerGeneratedCurve = 2 * kHalfCurvePoints;

constexpr char kPointNotFinite[] =
    "(/, /, '     ERROR STOP -- P-Y CURVE POINT ', I2, ' IS NOT A FINITE NUMBER', /, "
    "'     CHECK THE SOIL DATA FOR VALUES OUT OF THE RANGE OF THE CURVE')";

}  // namespace

double curveDepth(const RunState& state, int curve) {
  return state.CurveGeneration.CurveDepth[static_cast<std::size_t>(curve - 1)];
}

CurvePass curvePass(const RunState& state, int curve, CurveSide side) {
  const double x = curveDepth(state, curve);
  const double H = state.Input.Soil.H;
  CurvePass pass;
  pass.side = side;
  pass.curve = curve;
  pass.workingDepth = side == CurveSide::Excavation ? x : x + H;
  pass.wallDepth = x + H;
  return pass;
}

PyLayer& pyLayer(RunState& state, int k) {
  return state.CurveGeneration.Layers[static_cast<std::size_t>(k - 1)];
}

// A layer's curves run from its own first curve to the last curve before the
// next layer; the last layer that gets curves ends with the last curve made.
// Numbers outside the curve table leave the range empty rather than reach
// beyond it.
CurveRange layerCurveRange(const RunState& state, int k) {
  const CurveGenerationState& gen = state.CurveGeneration;
  CurveRange range;
  if (k < 1 || k > kMaxPyLayers || k > gen.K) return range;
  const int first = gen.Layers[static_cast<std::size_t>(k - 1)].FirstCurve;
  if (first < 1) return range;
  const int last = k < gen.K ? gen.Layers[static_cast<std::size_t>(k)].LastCurveBefore : gen.GeneratedCurveCount;
  const int capacity = static_cast<int>(gen.CurveDepth.size());
  if (last > capacity || first > last) return range;
  range.first = first;
  range.last = last;
  return range;
}

double resistanceDepth(const RunState& state, int k, double workingDepth) {
  if (k <= 1) return workingDepth;
  const PyLayer& layer = state.CurveGeneration.Layers[static_cast<std::size_t>(k - 1)];
  return workingDepth - layer.Top + layer.XEQ;
}

// The width ratio is stored as WA/WP by the p-multiplier; a ratio that is not
// positive (no earth-pressure width) cannot divide the pressure, and is taken
// as the 1 that the generator itself starts from when WA does not exceed WP.
// Without a positive increment length the wall has no pressure per length to
// offset. A result that is not above the threshold (NaN included) is none.
double offsetAboveThreshold(double pressure, double incrementLength, double widthRatio,
                            double cohesionTerm, double threshold) {
  if (!(incrementLength > 0.0)) return 0.0;
  const double ratio = widthRatio > 0.0 ? widthRatio : 1.0;
  const double offset = pressure / incrementLength / ratio - cohesionTerm;
  return offset > threshold ? offset : 0.0;
}

double activePressureOffset(const RunState& state, double wallDepth, double cohesionTerm,
                            double threshold) {
  return offsetAboveThreshold(activePressureAt(state, wallDepth), state.Input.Geometry.IncrementLength,
                              state.Curves.WidthRatio, cohesionTerm, threshold);
}

CurveMultipliers curveMultipliers(RunState& state, double wallDepth) {
  CurveMultipliers multipliers;
  multipliers.p = PMultiplier(state, wallDepth);
  multipliers.y = YMultiplier(state, wallDepth);
  return multipliers;
}

double shiftedResistance(double modelResistance, double pMultiplier, double offset, CurveSide side) {
  const double multiplied = modelResistance * pMultiplier;
  return side == CurveSide::Excavation ? multiplied - offset : multiplied + offset;
}

void writeSideLine(OutputUnit& report, CurveSide side) {
  writeLayout(report, side == CurveSide::Excavation ? kExcavationSideLine : kBackfillSideLine);
}

void writeCurveHeaderRecord(OutputUnit& file, double wallDepth) {
  writeFreeFormRecord(file, {wallDepth, kPointsPerGeneratedCurve});
}

// Soil values far beyond any soil (a strain E50 of 1E299, a unit weight of
// 1E306) pass the models' own checks, yet the curve formulas overflow with
// them and Infinity times zero is no number: such a point is never written.
// The run ends through its normal closing, the curve's heading above the line
// showing the values it was made from.
void writeCurvePoint(RunState& state, const PointForms& forms, int n, double y, double p) {
  if (!allFinite({y, p})) stopWithLine(state.Files.Report, kPointNotFinite, {n});
  writeLayout(state.Files.Report, forms.reportLine, {y, p});
  writeLayout(state.Files.PyHandoff, forms.fileRecord, {n, p, y});
}

void writeMultiplierLine(OutputUnit& report, const CurveMultipliers& multipliers) {
  writeLayout(report, kMultiplierLine, {multipliers.p, multipliers.y});
}

double reportedCurveDepth(const RunState& state, double depth) {
  return state.Input.Control.UnitCode == 1 ? depth / kInchesPerFoot : depth;
}

std::string_view reportedDepthLabel(const RunState& state) {
  return state.Input.Control.UnitCode == 1 ? state.Labels.LabelLongLen8 : state.Labels.LabelLen3;
}

}  // namespace keldan
