#include "pressure/layer_resultants.h"

#include "base/run_events.h"
#include "output/layout.h"
#include "pressure/generation_constants.h"
#include "pressure/pressure_layers.h"
#include "pressure/surcharge_pressure.h"

namespace keldan {
namespace {

constexpr char kEarthHeading[] =
    "(/, /, 6X, '**************************************************', /, 6X, '*      ACTIVE EARTH "
    "PRESSURE OF EACH LAYER       *', /, 6X, '**************************************************', /, /, "
    "6X, ' LAYER     PA1     Z1        PA2     Z2        PA3     Z3', '        PA4')";
constexpr char kEarthUnits[] =
    "(6X, '  NO', 4X, A4, A1, A2, 1X, 3X, A3, 4X, A4, A1, A2, 1X, 3X, A3, 4X, A4, A1, A2, 1X, 3X, A3, 4X, "
    "A4, A1, A2)";
constexpr char kEarthRow[] = "(6X, I4, 3(1X, F10.2, 1X, F6.2), 1X, F10.2)";
constexpr char kWaterHeading[] =
    "(/, /, 6X, '**************************************************', /, 6X, '*      ACTIVE WATER "
    "PRESSURE OF EACH LAYER       *', /, 6X, '**************************************************', /, /, "
    "6X, ' LAYER    PW1     Z1       PW2      Z2                ', /, 6X, '  NO', 4X, A4, A1, A2, 1X, 1X, "
    "A3, 5X, A4, A1, A2, 1X, 2X, A3, /)";
constexpr char kWaterRow[] = "(6X, I2, 2(1X, F10.2, 1X, F6.2))";
constexpr char kNegativeNetPressure[] = "(/, /, 5X, 'Net active pressure is negative.', /)";
constexpr char kFreeHeightStop[] =
    "(/, /, '     ERROR STOP -- FREE HEIGHT OF WALL =', 1P, E10.3, /, "
    "'     LEAVES THE POINT AND LINE SURCHARGE PRESSURES WITHOUT A VALUE')";
// A surcharge load at or below this is no load.
constexpr double kLoadThreshold = static_cast<double>(1.0e-4f);
constexpr int kIntegrationPoints = 10;

// Sum of dz * pressure over ten points of a layer, the last one at its bottom.
// The points are taken at their depth below the top of the wall (the depth
// the surcharge solutions are written for), ZTOP + j*t/10, so that every layer
// takes the pressure of its own depth range; measured from the top of the
// layer instead, every layer would repeat the pressure of the top one.
template <typename Pressure>
double tenPointSum(double top, double thickness, Pressure pressureAt) {
  const double dz = thickness / kIntegrationPoints;
  double sum = 0.0;
  for (int j = 1; j <= kIntegrationPoints; ++j) sum += dz * pressureAt(top + j * dz);
  return sum;
}

// The point and line solutions are written in ratios to the free height.
void requireFreeHeight(RunState& state) {
  const double freeHeight = state.PressureGeneration.H;
  if (freeHeight >= kDepthTolerance) return;
  writeLayout(state.Files.Report, kFreeHeightStop, {freeHeight});
  throw RunEndsEarly{};
}

// Resultant over the layer of the current point, line and strip loads; the
// factor of the layer does not apply to them.
double surchargeResultant(RunState& state, const PressureLayer& layer) {
  const PressureGenerationState& gen = state.PressureGeneration;
  const CurrentSurcharge& load = gen.Surcharge;
  const double h = gen.H;
  double total = 0.0;
  if (load.PointLoad > kLoadThreshold) {
    requireFreeHeight(state);
    total += tenPointSum(layer.ZTOP, layer.THK,
                         [&](double z) { return pointLoadPressure(load.PointLoad, load.X, z, h); });
  }
  if (load.LineLoad > kLoadThreshold) {
    requireFreeHeight(state);
    total += tenPointSum(layer.ZTOP, layer.THK, [&](double z) {
      return lineLoadPressure(load.LineLoad, load.X, z, h, kLineCoefficientRounded);
    });
  }
  if (load.StripLoad > kLoadThreshold) {
    total += tenPointSum(layer.ZTOP, layer.THK, [&](double z) {
      return stripLoadPressure(load.StripLoad, load.X, load.StripWidth, z, kStripCoefficientRounded);
    });
  }
  return total;
}

// The net pressure is negative at the top of the layer: only the zone of
// positive net pressure above the bottom (height ZH, found by linear
// interpolation between top and bottom) pushes on the wall. A net pressure
// that does not change through the layer (a cohesive layer whose active
// coefficient is 0 under the apparent-pressure option 5) stays negative
// throughout: there is no positive zone, so ZH is 0 rather than 0/0.
void tensionAtTop(RunState& state, int index, double topNet, double cohesionTerm) {
  PressureGenerationState& gen = state.PressureGeneration;
  PressureLayer& layer = pressureLayer(gen, index);
  const double bottomNet = layer.KA * pressureLayer(gen, index + 1).SIGVP - cohesionTerm;
  layer.ZH = bottomNet == topNet ? 0.0 : layer.THK * bottomNet / (bottomNet - topNet);
  layer.PA1 = 0.0;
  layer.PA2 = 0.0;
  layer.PA3 = 0.0;
  layer.PA4 = bottomNet > 0.0 ? 0.5 * layer.FM * layer.ZH * bottomNet : 0.0;
  layer.Z3 = pressureLayer(gen, index + 1).ZTOP - layer.ZH / 3.0;
}

void computeEarthResultants(RunState& state, int index) {
  PressureGenerationState& gen = state.PressureGeneration;
  PressureLayer& layer = pressureLayer(gen, index);
  const double t = layer.THK;
  const double f = layer.FM;
  const double topActive = layer.SIGVP * layer.KA;
  const double p1 = t * topActive * f + surchargeResultant(state, layer);
  const double unitWeight = layer.BELOWWT && layer.DRAINED ? layer.GAM - gen.GAMW : layer.GAM;
  const double p2 = 0.5 * layer.KA * f * t * t * unitWeight;
  layer.Z1 = layer.ZTOP + 0.5 * t;
  layer.Z2 = layer.ZTOP + 2.0 * t / 3.0;
  const double cohesionTerm = 2.0 * layer.COH * layer.SQKA;
  const double p3 = -(t * cohesionTerm * f);
  if (p1 + p3 >= 0.0) {
    layer.PA1 = p1;
    layer.PA2 = p2;
    layer.PA3 = p3;
  } else {
    tensionAtTop(state, index, topActive - cohesionTerm, cohesionTerm);
  }
}

void writeEarthRow(RunState& state, int index) {
  const PressureLayer& layer = pressureLayer(state.PressureGeneration, index);
  const int32_t unitCode = state.Input.Control.UnitCode;
  writeLayout(state.Files.Report, kEarthRow,
              {index, layer.PA1, reportedDepth(layer.Z1, unitCode), layer.PA2,
               reportedDepth(layer.Z2, unitCode), layer.PA3, reportedDepth(layer.Z3, unitCode),
               layer.PA4});
}

void writeEarthHeading(RunState& state) {
  const UnitLabels& l = state.Labels;
  writeLayout(state.Files.Report, kEarthHeading);
  writeLayout(state.Files.Report, kEarthUnits,
              {l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelLongLen8B, l.LabelForce4, l.LabelSlash,
               l.LabelLen2, l.LabelLongLen8B, l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelLongLen8B,
               l.LabelForce4, l.LabelSlash, l.LabelLen2});
}

void writeWaterHeading(RunState& state) {
  const UnitLabels& l = state.Labels;
  writeLayout(state.Files.Report, kWaterHeading,
              {l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelLongLen8B, l.LabelForce4, l.LabelSlash,
               l.LabelLen2, l.LabelLongLen8B});
}

void clearWater(PressureGenerationState& gen, int from, int to) {
  for (int index = from; index <= to; ++index) {
    pressureLayer(gen, index).PW1 = 0.0;
    pressureLayer(gen, index).PW2 = 0.0;
  }
}

// Water pushes on its own only in drained layers; an undrained layer carries
// it in its total unit weight. Water in a layer above the excavation level
// makes the pressure diagram count it (PressureOption 1).
void computeWaterResultants(RunState& state) {
  PressureGenerationState& gen = state.PressureGeneration;
  const int waterLayer = gen.LWAT;
  if (waterLayer == 0) {
    clearWater(gen, 1, gen.NLAYER);
    return;
  }
  double top = 0.0;
  for (int index = 1; index < waterLayer; ++index) top += pressureLayer(gen, index).THK;
  clearWater(gen, 1, waterLayer - 1);
  if (gen.LEXC > waterLayer) writeWaterHeading(state);
  const int32_t unitCode = state.Input.Control.UnitCode;
  for (int index = waterLayer; index < gen.LEXC; ++index) {
    PressureLayer& layer = pressureLayer(gen, index);
    const double t = layer.THK;
    const double f = layer.FM;
    gen.PressureOption = 1;
    if (!layer.DRAINED) {
      layer.PW1 = 0.0;
      layer.PW2 = 0.0;
    } else if (top >= gen.DWB) {
      layer.PW1 = -((top - gen.DWB) * gen.GAMW * t * f);
      layer.PW2 = -(f * 0.5 * gen.GAMW * t * t);
      writeLayout(state.Files.Report, kWaterRow,
                  {index, -layer.PW1, reportedDepth(layer.Z1, unitCode), -layer.PW2,
                   reportedDepth(layer.Z2, unitCode)});
    }
    top += t;
  }
  clearWater(gen, gen.LEXC, gen.NLAYER);
}

// The warning goes to the console as well, where it shows while the run goes on.
void checkNetForce(RunState& state) {
  const PressureGenerationState& gen = state.PressureGeneration;
  double net = 0.0;
  for (int index = 1; index < gen.LEXC; ++index) {
    const PressureLayer& layer = pressureLayer(gen, index);
    net += layer.PA1 + layer.PA2 + layer.PA3 + layer.PA4 - layer.PW1 - layer.PW2;
  }
  if (net >= kDepthTolerance) return;
  writeLayout(state.Files.Console, kNegativeNetPressure);
  writeLayout(state.Files.Report, kNegativeNetPressure);
}

}  // namespace

void FORCES(RunState& state) {
  writeEarthHeading(state);
  for (int index = 1; index < state.PressureGeneration.LEXC; ++index) {
    computeEarthResultants(state, index);
    writeEarthRow(state, index);
  }
  computeWaterResultants(state);
  checkNetForce(state);
}

}  // namespace keldan
