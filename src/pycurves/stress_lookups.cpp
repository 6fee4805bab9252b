// Vertical stress from the input layers and the active pressure from the
// problem's pressure table, both at depths below the top of the backfill.
#include <algorithm>
#include <cstddef>

#include "base/run_events.h"
#include "output/layout.h"
#include "pycurves/curve_generation_constants.h"
#include "pycurves/depth_lookups.h"

namespace keldan {
namespace {

// One line, the slash included, as the warning has always read.
constexpr char kStressBeyondLayers[] =
    "(/, 29X, '**** WARNING ****', /, 5X, 'THE VALUE OF X =', E9.2, "
    "'IS BEYOND THE EXTENT OF/', 5X, 'THE INPUT CURVE FOR UNIT WEIGHT')";

constexpr int kSandType = 4;

// Water is taken out of sand layers only: the clays carry their total weight.
class SandWater {
 public:
  SandWater(double waterDepth, double gammaWater) : waterDepth_(waterDepth), gammaWater_(gammaWater) {}

  // Water of a whole sand layer from `top` to `bottom`: below the water
  // table for the first submerged sand layer, its full thickness after it.
  double wholeLayer(double top, double bottom) {
    if (!(bottom > waterDepth_)) return 0.0;
    const double length = submergedBefore_ ? bottom - top : bottom - waterDepth_;
    submergedBefore_ = true;
    return gammaWater_ * length;
  }

  // Water of the sand layer that contains x, from its top (or the water
  // table) down to x.
  double partOfLayer(double top, double x) const {
    if (!(x > waterDepth_)) return 0.0;
    return gammaWater_ * (submergedBefore_ ? x - top : x - waterDepth_);
  }

 private:
  double waterDepth_;
  double gammaWater_;
  bool submergedBefore_ = false;
};

double waterUnitWeight(const RunState& state) {
  return state.Input.Control.UnitCode == 2 ? kWaterUnitWeightSi : kWaterUnitWeightEnglish;
}

}  // namespace

double overburdenStress(RunState& state, double xa) {
  const SoilTables& soil = state.Input.Soil;
  SandWater water(soil.DWB, waterUnitWeight(state));
  double stress = soil.QUNI;
  double top = 0.0;
  const int layers = std::clamp(soil.NL, 0, kMaxSoilLayers);
  for (int i = 0; i < layers; ++i) {
    const SoilLayer& layer = soil.Layers[static_cast<std::size_t>(i)];
    const double gamma = layer.Properties[0][0];
    const double bottom = top + layer.Thickness;
    const bool sand = layer.Type == kSandType;
    if (bottom <= xa) {
      stress += gamma * layer.Thickness;
      if (sand) stress -= water.wholeLayer(top, bottom);
    } else {
      stress += gamma * (xa - top);
      if (sand) stress -= water.partOfLayer(top, xa);
      return stress;
    }
    top = bottom;
  }
  if (xa > top || layers == 0) {
    writeLayout(state.Files.Report, kStressBeyondLayers, {xa});
    throw GeneratorStop{4};
  }
  return stress;
}

// Without a pressure diagram in this problem the pressure is 0, whatever an
// earlier problem left in the table. At a depth given twice the upper of the
// two values holds.
double activePressureAt(const RunState& state, double xa) {
  if (state.Input.Control.EarthPressureCode <= 0) return 0.0;
  const PressureProfile& pressure = state.Pressure;
  const int count = std::min(pressure.RowCount, kMaxPressurePoints);
  if (count < 1) return 0.0;
  auto Z = [&pressure](int i) { return pressure.Rows[static_cast<std::size_t>(i - 1)][kZ]; };
  auto P = [&pressure](int i) { return pressure.Rows[static_cast<std::size_t>(i - 1)][kPAT]; };
  if (xa <= Z(1)) return P(1);
  if (xa >= Z(count)) return P(count);
  for (int i = 2; i <= count; ++i) {
    if (xa == Z(i)) return P(i);
    if (xa < Z(i)) {
      if (Z(i) == Z(i - 1)) return P(i);
      return P(i - 1) + (P(i) - P(i - 1)) * (xa - Z(i - 1)) / (Z(i) - Z(i - 1));
    }
  }
  return P(count);
}

}  // namespace keldan
