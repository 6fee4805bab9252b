#include "run/problem_sequence.h"

#include "input/control_tables.h"
#include "input/load_tables.h"
#include "input/pressure_curve_tables.h"
#include "input/section_tables.h"
#include "input/soil_tables.h"
#include "output/layout.h"
#include "run/report_header.h"
#include "base/run_events.h"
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

bool needsCurveGeneration(const ControlParameters& control) {
  return control.PyCurveCode == 2 && control.UserPyCurveCount >= 0;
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

// The earth-pressure and p-y generators are not part of the engine yet: a
// problem that needs them is read and echoed completely, then the run ends
// with a line that says so.
void refuseGeneratedAnalysis(RunState& state) {
  writeLayout(state.Files.Report,
              "(/, /, '     ANALYSIS WITH GENERATED EARTH PRESSURE OR P-Y CURVES IS NOT AVAILABLE')");
  throw RunEndsEarly{};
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
    writeLayout(state.Files.Report, "(/, '                    ')");
  }

  if (needsPressureGeneration(control) || needsCurveGeneration(control)) {
    readUserPyCurves(state);
    refuseGeneratedAnalysis(state);
  }

  attachEarthPressure(state);
  checkDataBeyondTip(state);
  readUserPyCurves(state);
  attachCurves(state);
  runIteration(state);
  computeResults(state);
  writeResults(state);
}

}  // namespace keldan
