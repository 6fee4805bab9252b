#include "wall/preset_curves.h"

#include <algorithm>
#include <cmath>

#include "base/input_stops.h"
#include "base/stations.h"

namespace keldan {
namespace {

// Closely spaced elements below this ratio of widths act as a continuous wall.
constexpr double kContinuousWallRatio = static_cast<double>(1.1f);
// The outer points hold the passive and the active pressure on to
// deflections far beyond any the wall reaches.
constexpr double kEnglishOuterDeflection = 40.0;
constexpr double kOuterDeflection = 1.0;
// Slot of KPY among the six layer properties.
constexpr std::size_t kSubgradeModulus = 4;
constexpr int kPresetPoints = 6;

void updateWidthRatio(RunState& state) {
  const SoilTables& soil = state.Input.Soil;
  if (soil.WP > 0.0) state.Curves.WidthRatio = std::max(1.0, soil.WA / soil.WP);
}

// KPY (the layer's top value; it does not vary within a layer) of the input
// layer that holds `depth`, a depth on a layer bottom belonging to the layer
// above. It is taken as a whole number; trunc rather than an integer cast so
// that no input value can overflow. A depth below the last layer has no
// modulus (0).
double subgradeModulusAt(const SoilTables& soil, double depth) {
  const int layers = std::clamp(soil.NL, 0, kMaxSoilLayers);
  for (std::size_t L = 0; L < static_cast<std::size_t>(layers); ++L) {
    const SoilLayer& layer = soil.Layers[L];
    if (depth <= layer.BottomDepth) return std::trunc(layer.Properties[0][kSubgradeModulus]);
  }
  return 0.0;
}

// First record at or below the depth, taken as it stands (not interpolated);
// null when the table ends above it.
const PressureRecord* recordAtOrBelow(const PressureProfile& pressure, int count, double depth) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    if (depth <= pressure.Rows[i][kZ]) return &pressure.Rows[i];
  }
  return nullptr;
}

// Resistance at the small deflection towards the backfill: at-rest pressure
// plus the initial modulus K*x over the deflection b/10667. The same rule
// serves closely spaced elements (width ratio 1.1 or more), where the curve's
// deflections are referred to b as well; the result is brought between
// at-rest and passive by the clamp below.
double thirdPointResistance(const PressureRecord& record, double modulus, double depth,
                            double wallWidth) {
  const double atRest = record[kPREST];
  const double p3 = atRest + modulus * depth * wallWidth / 10667.0;
  if (p3 > record[kPPAS] || p3 <= atRest) return 1.5 * atRest;
  return p3;
}

struct CurveFrame {
  double outerDeflection = 0.0;  // deflection of the two outer points
  double deflectionWidth = 0.0;  // width the inner deflections are referred to
  double wallWidth = 0.0;        // b
};

CurveFrame curveFrameOf(const RunState& state) {
  const SoilTables& soil = state.Input.Soil;
  CurveFrame frame;
  frame.outerDeflection =
      state.Input.Control.UnitCode == 1 ? kEnglishOuterDeflection : kOuterDeflection;
  frame.wallWidth = state.Input.Geometry.WallWidth;
  const bool continuousWall =
      state.Curves.WidthRatio < kContinuousWallRatio && soil.ContinuousWallFlag != 0;
  frame.deflectionWidth = continuousWall ? soil.ContinuousWallWidth : frame.wallWidth;
  return frame;
}

// Deflections towards the backfill are negative: the passive side.
void fillCurve(PyCurve& curve, const PressureRecord& record, const CurveFrame& frame, double p3) {
  const double w = frame.deflectionWidth;
  const double active = record[kPAW] + record[kPSUR];
  curve.PointCount = kPresetPoints;
  curve.Y[0] = -frame.outerDeflection;
  curve.Y[1] = -3.0 * w / 80.0;
  curve.Y[2] = -w / 10667.0;
  curve.Y[3] = 0.0;
  curve.Y[4] = w / 357.0;
  curve.Y[5] = frame.outerDeflection;
  curve.P[0] = record[kPPAS];
  curve.P[1] = record[kPPAS];
  curve.P[2] = p3;
  curve.P[3] = record[kPREST];
  curve.P[4] = active;
  curve.P[5] = active;
}

}  // namespace

int32_t excavationStation(const GeometryControls& geometry) {
  return stationOfDepth(geometry.ExcavationDepth, geometry.IncrementLength);
}

void buildPresetCurves(RunState& state, int recordCount) {
  const int32_t ne = excavationStation(state.Input.Geometry);
  if (ne > kMaxCurves) stopTooMuchData(state.Files.Report);
  updateWidthRatio(state);
  const CurveFrame frame = curveFrameOf(state);
  const double h = state.Input.Geometry.IncrementLength;
  CurveState& curves = state.Curves;
  const int count = std::max(ne, 0);
  for (int s = 1; s <= count; ++s) {
    const auto k = static_cast<std::size_t>(s - 1);
    const double x = s * h;
    PyCurve& curve = curves.Curves[k];
    curve.PointCount = 0;  // a station below the table's last depth has no points
    const PressureRecord* record = recordAtOrBelow(state.Pressure, recordCount, x);
    if (record != nullptr) {
      const double modulus = subgradeModulusAt(state.Input.Soil, x);
      fillCurve(curve, *record, frame, thirdPointResistance(*record, modulus, x, frame.wallWidth));
    }
    curves.UserStation[k] = s;
    curves.UserSideFlag[k] = 1;
    curves.UserPMultiplier[k] = 1.0;
    curves.UserYMultiplier[k] = 1.0;
  }
  curves.PresetCurveCount = count;
  curves.UserCurveCount = count;
}

}  // namespace keldan
