#include "pycurves/curve_generation.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "base/input_stops.h"
#include "base/run_events.h"
#include "output/layout.h"
#include "pycurves/depth_lookups.h"
#include "pycurves/py_handoff.h"
#include "pycurves/py_layers.h"
#include "pycurves/soil_echo.h"
#include "pycurves/soil_models.h"

namespace keldan {
namespace {

constexpr char kWidthNotPositive[] =
    "(/, /, '     ERROR -- WIDTH FOR SOIL RESISTANCE, WP =', 1P, E10.3, ', MUST BE ABOVE ZERO', /, /)";
constexpr char kEarthPressureWidthNotPositive[] =
    "(/, /, '     ERROR -- WIDTH FOR EARTH PRESSURE, WA =', 1P, E10.3, ', MUST BE ABOVE ZERO', /, "
    "'     FOR THE REDUCTION OF CLOSELY-SPACED ELEMENTS', /, /)";

enum SoilModel { kSoftClay, kStiffClayFreeWater, kStiffClayNoFreeWater, kSand, kSilt, kRock, kWeakRock };

SoilModel modelOf(int type) {
  switch (type) {
    case 2: return kStiffClayFreeWater;
    case 3: return kStiffClayNoFreeWater;
    case 4: return kSand;
    case 5: return kSilt;
    case 6: return kRock;
    case 7: return kWeakRock;
    default: return kSoftClay;  // type 1 and every unknown code
  }
}

// Every curve is made on the width WP, and the ratio WA/WP divides the
// active pressure: widths that are not above zero would put infinities into
// the curves, so they are refused with the value named.
void refuseWidthsWithoutMeaning(RunState& state) {
  const SoilTables& soil = state.Input.Soil;
  if (!(soil.WP > 0.0)) {
    writeLayout(state.Files.Report, kWidthNotPositive, {soil.WP});
    throw RunEndsEarly{};
  }
  // The p-multiplier divides WA by WP for the reduction of closely spaced
  // elements, and the models divide the active pressure by that ratio.
  if (closelySpacedReductionApplies(state) && !(soil.WA > 0.0)) {
    writeLayout(state.Files.Report, kEarthPressureWidthNotPositive, {soil.WA});
    throw RunEndsEarly{};
  }
}

// The tables hold ten layers below the excavation level; the user-curve
// count was checked by its reader, and is checked again here because the
// file is written from that table.
void refuseWhatTheTablesCannotHold(RunState& state) {
  if (countLayersBelowExcavation(state.Input.Soil) > kMaxPyLayers) stopTooMuchData(state.Files.Report);
  if (state.Curves.UserCurveCount > kMaxCurves) stopTooMuchData(state.Files.Report);
}

// From here on the run uses the free height as the excavation depth.
void setRunValues(RunState& state) {
  const SoilTables& soil = state.Input.Soil;
  if (soil.WP > 0.0) state.Curves.WidthRatio = std::max(1.0, soil.WA / soil.WP);
  state.Input.Geometry.ExcavationDepth = soil.H;
}

void dispatchLayers(RunState& state) {
  const CurveGenerationState& gen = state.CurveGeneration;
  for (int k = 1; k <= gen.K; ++k) {
    const PyLayer& layer = gen.Layers[static_cast<std::size_t>(k - 1)];
    if (layer.FirstCurve == 0) continue;
    switch (modelOf(layer.Type)) {
      case kRock: strongRockCurves(state, k); break;
      case kWeakRock: weakRockCurves(state, k); break;
      case kSand: sandCurves(state, k); break;
      case kSilt: siltCurves(state, k); break;
      case kSoftClay: softClayCurves(state, k); break;
      case kStiffClayFreeWater: stiffClayWithFreeWaterCurves(state, k); break;
      case kStiffClayNoFreeWater: stiffClayWithoutFreeWaterCurves(state, k); break;
    }
  }
}

}  // namespace

void generatePyCurves(RunState& state) {
  PyHandoffCloser closer(state.Files.PyHandoff);
  openPyHandoff(state.Files.PyHandoff, state.Run.Names.PyHandoffName);
  writeLayout(state.Files.Console, "(' READ SOIL DATA....')");
  refuseWhatTheTablesCannotHold(state);
  CurveGenerationState& gen = state.CurveGeneration;
  setGenerationValues(state, gen);
  // The number of cycles settled here (100 for a cyclic count below 1E-6) is
  // the input value from now on, kept by a later problem that leaves it empty.
  state.Input.Soil.Cycles = gen.Cycles;
  // A problem without soil below the excavation level gets no generated
  // curves: the file then holds the user curves alone (or none), which the
  // reader takes as it stands; the widths matter only when curves are made.
  if (countLayersBelowExcavation(state.Input.Soil) > 0) refuseWidthsWithoutMeaning(state);
  setRunValues(state);
  buildLayerTables(state.Input.Soil, gen);
  assignCurveDepths(gen);
  writeSoilEcho(state);
  writeHandoffFirstPart(state);
  writeCurveDataHeading(state);
  dispatchLayers(state);
  closePyHandoff(state.Files.PyHandoff, state.Run.Names.PyHandoffName);
}

}  // namespace keldan
