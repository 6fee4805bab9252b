#include "run/problem_sequence.h"

#include "input/control_tables.h"
#include "input/load_tables.h"
#include "input/pressure_curve_tables.h"
#include "input/section_tables.h"
#include "input/soil_tables.h"
#include "output/layout.h"
#include "pressure/earth_pressure_generation.h"
#include "pycurves/curve_generation.h"
#include "run/report_header.h"
#include "base/input_stops.h"
#include "base/run_events.h"
#include "wall/finite_checks.h"
#include "wall/iteration.h"
#include "wall/result_values.h"
#include "wall/results.h"
#include "wall/soil_on_stations.h"
#include "wall/station_model.h"

namespace keldan {
namespace {

void resetProblemState(RunState& state) {
  state.Curves.DefaultPMultiplier = 1.0;
  state.Curves.DefaultYMultiplier = 1.0;
  state.Curves.PresetCurveCount = 0;  // only earth-pressure option 4 builds them
  state.Curves.UserCurveCount = 0;    // no curve of an earlier problem is handed on
  state.Wall.Iteration = IterationState{};
  state.Wall.Results.Outcome = ResultsOutcome::NotReached;
  state.Run.ContinuationCode = 0;
}

// Unit labels follow UnitCode 1 and 2; any other code keeps the labels that
// are in force (the generic set in a run's first problem).
void chooseUnitLabels(RunState& state) {
  const int unitCode = state.Input.Control.UnitCode;
  if (unitCode == 1) SetUnitLabels(state.Labels, 1);
  if (unitCode == 2) SetUnitLabels(state.Labels, -1);
}

bool needsPressureGeneration(const ControlParameters& control) {
  return control.EarthPressureCode >= 2;
}

// Without wall sections tables 5 to 12 are not in the file, yet the results
// still list the tie-backs that the control line counts, from a table with
// room for kMaxTieBacks: a larger count is refused with the storage message,
// as reading table 9 would refuse it.
void passOverWallTables(RunState& state) {
  writeLayout(state.Files.Report, "(/, '                    ')");
  if (state.Input.Control.TieBackCount > kMaxTieBacks) stopTooMuchData(state.Files.Report);
}

// Tables 5 to 12, present when the wall has sections.
void readWallTables(RunState& state) {
  const ControlParameters& control = state.Input.Control;
  readWallSections(state);
  if (control.CrossSectionCount > 0) readCrossSections(state);
  readNonlinearEiTables(state);
  placeWallSections(state);
  readStiffnessAndLoadData(state);
  readRestraintsAndTieBacks(state);
  if (control.NPYMOD > 0) readPyModificationFactors(state);
  if (control.EarthPressureCode == 1) {
    readSpecifiedPressure(state);
    if (control.PyCurveCode == 2) readSoilData(state);
  } else if (control.EarthPressureCode >= 2 || control.PyCurveCode == 2) {
    readSoilData(state);
  }
}

// A generated diagram is built from the soil table of this problem, which
// only a wall with sections has; the read-back takes the hand-off file the
// generation has just written.
void attachActivePressure(RunState& state) {
  const ControlParameters& control = state.Input.Control;
  if (needsPressureGeneration(control) && control.WallSectionCount > 0) START(state);
  attachEarthPressure(state);
}

}  // namespace

void analyseProblem(RunState& state) {
  resetProblemState(state);
  readControlLine(state);
  writeReportHeader(state);
  chooseUnitLabels(state);
  writeControlParameterEcho(state);
  readGeometryLine(state);
  readSpecifiedPoints(state);
  resetStationModel(state);

  const ControlParameters& control = state.Input.Control;
  if (control.WallSectionCount > 0) {
    readWallTables(state);
  } else {
    passOverWallTables(state);
  }

  attachActivePressure(state);
  checkDataBeyondTip(state);
  readUserPyCurves(state);
  if (generatesCurves(control)) generatePyCurves(state);
  attachCurves(state);
  runIteration(state);
  computeResults(state);
  requireFiniteResults(state);
  writeResults(state);
}

}  // namespace keldan
