#include "wall/station_model.h"

#include <algorithm>

#include "output/layout.h"
#include "base/finite_values.h"
#include "base/input_stops.h"
#include "base/run_events.h"
#include "wall/range_rule.h"
#include "wall/wall_section_rows.h"

namespace keldan {
namespace {

void zeroStationData(WallStation& stations) {
  stations.EI.fill(0.0);
  stations.Q.fill(0.0);
  stations.S.fill(0.0);
  stations.T.fill(0.0);
  stations.R.fill(0.0);
  stations.P.fill(0.0);
}

void markCode(RunState& state, int32_t station, int32_t code) {
  if (!isModelStation(state.Input.Geometry.IncrementCount, station)) {
    stopStationOutsideModel(state.Files.Report);
  }
  state.Wall.Stations.Code[station] = code;
}

// A deflection fixes its own station; a slope is stated by the stations on
// either side of it; both together use all three. Later entries overwrite.
void setConditionCodes(RunState& state) {
  state.Wall.Stations.Code.fill(1);
  const int count = std::clamp(state.Input.Control.SpecPointCount, 0, kMaxSpecifiedPoints);
  for (int i = 0; i < count; ++i) {
    const SpecifiedPoint& point = state.Input.SpecPoints.Points[static_cast<std::size_t>(i)];
    const int32_t j = point.Station;
    if (point.CaseCode < 2) {
      markCode(state, j, 2);
    } else if (point.CaseCode == 2) {
      markCode(state, j - 1, 3);
      markCode(state, j + 1, 5);
    } else {
      markCode(state, j - 1, 3);
      markCode(state, j, 4);
      markCode(state, j + 1, 5);
    }
  }
}

void resetSolverEdge(SolverState& solver) {
  for (int station : {-3, -2}) {
    solver.A[station] = 0.0;
    solver.B[station] = 0.0;
    solver.C[station] = 0.0;
  }
}

// The tie-back results list as many tie-backs as the control line counts,
// also for a problem without wall tables, which reads none: those must show
// empty tie-backs, never the ones an earlier problem of the run read.
void resetRowTables(WallState& wall) {
  wall.RestraintCount = 0;
  wall.LoadRowCount = 0;
  for (CoupleCorrection& couple : wall.Couples) couple = CoupleCorrection{};
  wall.TieBacks.fill(TieBack{});
}

void checkCrossSectionNumber(RunState& state, int32_t number) {
  const int32_t defined = std::min(state.Input.Control.CrossSectionCount, kMaxCrossSections);
  if (number >= 1 && number <= defined) return;
  writeLayout(state.Files.Report, "(/, /, '     ERROR STOP -- CROSS SECTION NUMBER OUT OF RANGE')");
  throw RunEndsEarly{};
}

// E*I of a cross section whose moment of inertia and modulus are each
// representable but whose product is not (1E300 times 2E8) would give the
// wall infinite stiffness: the wall section is refused before its rows.
void requireFiniteStiffness(RunState& state, int section, const WallSectionRows& rows) {
  if (allFinite({rows.Top.Values[0], rows.Bottom.Values[0]})) return;
  stopWithLine(state.Files.Report,
               "(/, /, '     ERROR STOP -- WALL SECTION ', I2, ': EI IS NOT A FINITE NUMBER', /, "
               "'     CHECK THE MOMENT OF INERTIA AND THE MODULUS OF ITS CROSS SECTION FOR VALUES OUT OF RANGE')",
               {section});
}

void checkRowStations(RunState& state, const RangeRow& row) {
  const int32_t n = state.Input.Geometry.IncrementCount;
  if (!isModelStation(n, row.From) || !isModelStation(n, row.To)) {
    stopStationOutsideModel(state.Files.Report);
  }
}

bool nonZeroAt(const StationArray<double>& values, int32_t station) { return values[station] != 0.0; }

}  // namespace

void resetStationModel(RunState& state) {
  zeroStationData(state.Wall.Stations);
  setConditionCodes(state);
  resetSolverEdge(state.Wall.Solver);
  resetRowTables(state.Wall);
  const GeometryControls& geometry = state.Input.Geometry;
  state.Wall.Support.WL = geometry.IncrementCount * geometry.IncrementLength;
  state.Wall.Support.na = 0;
  // d1 and dn are left as the problem before set them (see noteSupportRow).
}

void placeWallSections(RunState& state) {
  RangeSequence sections({&state.Wall.Stations.EI, nullptr, nullptr});
  const int count = std::clamp(state.Input.Control.WallSectionCount, 0, kMaxWallSections);
  for (int i = 0; i < count; ++i) {
    checkCrossSectionNumber(state, state.Input.Sections.WallSections[static_cast<std::size_t>(i)].CrossSection);
    const WallSectionRows rows = wallSectionRows(state, i);
    requireFiniteStiffness(state, i + 1, rows);
    checkRowStations(state, rows.Top);
    checkRowStations(state, rows.Bottom);
    sections.place(rows.Top);
    if (sections.place(rows.Bottom) != RangeOutcome::Placed) stopStationsNotInOrder(state.Files.Report);
  }
}

// Data at the stations beyond the tip would enter the difference equations of
// the tip as if the wall went on. Any single non-zero value is refused: a sum
// of the values could cancel and let such data through.
void checkDataBeyondTip(RunState& state) {
  const int32_t n = state.Input.Geometry.IncrementCount;
  if (!isModelStation(n, n + 2)) return;
  const WallStation& s = state.Wall.Stations;
  const int32_t first = n + 1;
  const int32_t second = n + 2;
  const bool firstLoaded = nonZeroAt(s.EI, first) || nonZeroAt(s.Q, first) || nonZeroAt(s.S, first) ||
                           nonZeroAt(s.T, first) || nonZeroAt(s.R, first) || nonZeroAt(s.P, first);
  const bool secondLoaded =
      nonZeroAt(s.EI, second) || nonZeroAt(s.T, second) || nonZeroAt(s.R, second) || nonZeroAt(s.P, second);
  if (!firstLoaded && !secondLoaded) return;
  writeLayout(state.Files.Report, "(/, /, '     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END')");
  throw RunEndsEarly{};
}

}  // namespace keldan
