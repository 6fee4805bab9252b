#include "wall/soil_on_stations.h"

#include <algorithm>

#include "base/stations.h"
#include "output/plot_soil_blocks.h"
#include "pressure/surcharge_pressure.h"
#include "wall/curve_readback.h"
#include "wall/preset_curves.h"
#include "wall/pressure_readback.h"
#include "wall/range_rule.h"

namespace keldan {
namespace {

// Pressure at depth x from the diagram's first `count` records (column 2,
// force per station). The diagram is taken as not acting above its first
// depth: a table that starts below the wall top leaves the stations above it
// unloaded. Below the last depth the value of the station above is kept
// (`above`). Two records at one depth give the lower record's value.
double pressureAtDepth(const PressureProfile& pressure, int count, double x, double above) {
  const auto& rows = pressure.Rows;
  if (x < rows[0][kZ]) return 0.0;
  for (std::size_t i = 1; i < static_cast<std::size_t>(count); ++i) {
    if (rows[i][kZ] < x) continue;
    const double z0 = rows[i - 1][kZ];
    const double z1 = rows[i][kZ];
    const double p0 = rows[i - 1][kPAT];
    const double p1 = rows[i][kPAT];
    // A station on a record takes that record's value itself: the
    // interpolation formula would return it only up to rounding, and a
    // pressure that lies on a printed rounding boundary would then print
    // differently from the record it is.
    if (z1 == z0 || z1 == x) return p1;
    return p0 + (p1 - p0) * (x - z0) / (z1 - z0);
  }
  return above;
}

// Stations 1 .. nearest(Z(NP)/h) receive the diagram; station 0 never does,
// nor do the stations above `firstLoaded` (their values still carry on
// below the last depth). A diagram deeper than the model is cut at the last
// station the model has (N+3); loads at N+1 and N+2 are then caught by the
// check beyond the tip.
void distributePressure(RunState& state, int count, int32_t firstLoaded = 1) {
  if (count <= 0) return;
  const GeometryControls& geometry = state.Input.Geometry;
  const double h = geometry.IncrementLength;
  const PressureProfile& pressure = state.Pressure;
  const int32_t deepest = nearestInteger(pressure.Rows[static_cast<std::size_t>(count - 1)][kZ] / h);
  const int32_t lastStation =
      std::min(deepest, std::min(geometry.IncrementCount, kMaxIncrements) + 3);
  double value = 0.0;
  for (int32_t s = 1; s <= lastStation; ++s) {
    value = pressureAtDepth(pressure, count, static_cast<double>(s) * h, value);
    if (s >= firstLoaded) state.Wall.Stations.Q[s] += value;
  }
}

// Column 2 becomes the pressure per station, with the listed surcharges of
// the last soil table read in the run added over its width for earth
// pressure (a problem without a soil table of its own meets the surcharges
// of an earlier problem, as the input has always been read).
void prepareSpecifiedDiagram(RunState& state, int count) {
  const GeometryControls& geometry = state.Input.Geometry;
  const SoilTables& soil = state.Input.Soil;
  const double h = geometry.IncrementLength;
  const double wallLength = geometry.IncrementCount * h;
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    PressureRecord& record = state.Pressure.Rows[i];
    if (soil.NSUR > 0) {
      record[kPSUR] = surchargePressureAt(soil, wallLength, record[kZ]) * soil.WA;
      record[kPAT] = (record[kPAW] + record[kPSUR]) * h;
    } else {
      record[kPAT] = record[kPAW] * h;
    }
  }
}

void writeSpecifiedPressureBlock(RunState& state, int count) {
  const double h = state.Input.Geometry.IncrementLength;
  writePressureBlockCount(state.Files.Plot, count);
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    PressureRecord& record = state.Pressure.Rows[i];
    record[kPNET] = record[kPAT] / h;
    writePressureBlockRow(state.Files.Plot, record, h);
  }
}

// The specified diagram (table 11). Without wall sections the table is not
// part of the problem, so the diagram is empty rather than an earlier one.
void attachSpecifiedPressure(RunState& state) {
  const int count = state.Input.Control.WallSectionCount > 0 ? state.Pressure.RowCount : 0;
  prepareSpecifiedDiagram(state, count);
  writeSpecifiedPressureBlock(state, count);
  distributePressure(state, count);
}

// The generated diagram (codes 2 and above), which the pressure generation
// has just written. Without wall sections the problem has no soil table, so
// the diagram is empty rather than generated from an earlier problem's soil.
// Under option 4 the soil above the excavation acts through the preset
// curves instead: stations 1 .. NE and the station just below carry no load.
void attachGeneratedPressure(RunState& state) {
  if (state.Input.Control.WallSectionCount <= 0) {
    writePressureBlockCount(state.Files.Plot, 0);
    return;
  }
  const int count = readGeneratedPressure(state);
  int32_t firstLoaded = 1;
  if (state.Input.Control.EarthPressureCode == 4) {
    buildPresetCurves(state, count);
    firstLoaded = std::max(excavationStation(state.Input.Geometry) + 2, 1);
  }
  distributePressure(state, count, firstLoaded);
}

// User curves become curves of the wall model: resistance per station, one
// station each, grouped by the side flag taken when they were read.
void attachUserCurves(RunState& state) {
  CurveState& curves = state.Curves;
  const double h = state.Input.Geometry.IncrementLength;
  for (std::size_t k = 0; k < static_cast<std::size_t>(curves.UserCurveCount); ++k) {
    PyCurve& curve = curves.Curves[k];
    for (std::size_t j = 0; j < static_cast<std::size_t>(curve.PointCount); ++j) curve.P[j] *= h;
    curve.StartStation = curves.UserStation[k];
    curve.EndStation = curves.UserStation[k];
    curve.Continued = curves.UserSideFlag[k];
  }
  curves.CurveCount = curves.UserCurveCount;
}

}  // namespace

// A code of 0 or below means no active pressure.
void attachEarthPressure(RunState& state) {
  const int code = state.Input.Control.EarthPressureCode;
  if (code <= 0) {
    writeNoPressureBlock(state.Files.Plot);
  } else if (code == 1) {
    attachSpecifiedPressure(state);
  } else {
    attachGeneratedPressure(state);
  }
}

bool asksForGeneratedCurves(const ControlParameters& control) {
  return control.PyCurveCode == 2 &&
         (control.UserPyCurveCount >= 0 || control.EarthPressureCode == 4);
}

bool generatesCurves(const ControlParameters& control) {
  return asksForGeneratedCurves(control) && control.WallSectionCount > 0;
}

// Curves generated from the soil layers come back through the hand-off file
// together with the user's curves. Otherwise the stored curves are the whole
// table: the user's (codes below 2) and, under earth-pressure option 4, the
// preset curves ahead of them. Preset curves never appear in the plot file,
// so code 0 still draws an empty block.
void attachCurves(RunState& state) {
  const ControlParameters& control = state.Input.Control;
  CurveState& curves = state.Curves;
  curves.CurveCount = 0;
  if (generatesCurves(control)) {
    readGeneratedCurves(state);
    return;
  }
  if (asksForGeneratedCurves(control)) {
    attachCurvesWithoutGeneration(state);
    return;
  }
  const int tableCurves = curves.UserCurveCount - curves.PresetCurveCount;
  if (control.PyCurveCode == 0 && tableCurves <= 0) {
    writeCurveBlockHeader(state.Files.Plot, control.UnitCode, 0);
  }
  if (control.PyCurveCode != 2 && curves.UserCurveCount > 0) attachUserCurves(state);
}

}  // namespace keldan
