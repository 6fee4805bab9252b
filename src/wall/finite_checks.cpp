/*
 * Stops the run at the first deflection or result that is not a finite number, with a report line
 * that names its pass and station, restraint row or tie-back. requireFiniteDeflections checks one
 * solution pass at a time. requireFiniteResults runs only when the results outcome is Tables, and
 * checks stations, then restraint rows, then tie-backs. So the first failing value in that order
 * is the one reported.
 */
#include "wall/finite_checks.h"

#include <algorithm>
#include <cmath>

#include "base/finite_values.h"
#include "base/input_stops.h"
#include "base/run_events.h"

namespace keldan {
namespace {

// The I3 field takes the pass number, 0 for a single pass, and the I4 field takes the station.
constexpr char kDeflectionNotFinite[] =
    "(/, /, '     ERROR STOP -- ITERATION ', I3, ': DEFLECTION AT STATION ', I4, ' IS NOT A FINITE NUMBER', /, "
    "'     CHECK THE INPUT FOR VALUES OUT OF THE RANGE OF THE WALL MODEL')";
constexpr char kStationResultsNotFinite[] =
    "(/, /, '     ERROR STOP -- RESULTS AT STATION ', I4, ' ARE NOT FINITE NUMBERS', /, "
    "'     CHECK THE INPUT FOR VALUES OUT OF THE RANGE OF THE WALL MODEL')";
constexpr char kRestraintResultsNotFinite[] =
    "(/, /, '     ERROR STOP -- RESTRAINT ROW ', I2, ': RESULTS ARE NOT FINITE NUMBERS', /, "
    "'     CHECK THE INPUT FOR VALUES OUT OF THE RANGE OF THE WALL MODEL')";
constexpr char kTieBackResultsNotFinite[] =
    "(/, /, '     ERROR STOP -- TIE BACK ', I2, ': RESULTS ARE NOT FINITE NUMBERS', /, "
    "'     CHECK THE INPUT FOR VALUES OUT OF THE RANGE OF THE WALL MODEL')";

void checkStations(RunState& state) {
  const ResultsState& r = state.Wall.Results;
  for (int s = -1; s <= state.Input.Geometry.IncrementCount + 1; ++s) {
    // These eight values are checked together, so the line names the station and not the quantity
    // that failed.
    if (!allFinite({r.X[s], r.W[s], r.Slope[s], r.M[s], r.V[s], r.NET[s], r.SOILR[s], r.EI[s]})) {
      stopWithLine(state.Files.Report, kStationResultsNotFinite, {s});
    }
  }
}

void checkRestraintRows(RunState& state) {
  const ResultsState& r = state.Wall.Results;
  // Clamping keeps the row index inside the table; a negative count checks no rows.
  const int rows = std::clamp(state.Wall.RestraintCount, 0, kMaxRestraintRows);
  for (int k = 0; k < rows; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    const RestraintRow& row = state.Wall.Restraints[slot];
    // The range From..To is inclusive; a row with From above To checks nothing.
    for (int st = row.From; st <= row.To; ++st) {
      if (!allFinite({r.RestraintForce[slot][st], r.RestraintMoment[slot][st]})) {
        // Rows are numbered from one in the report, so k+1 is shown.
        stopWithLine(state.Files.Report, kRestraintResultsNotFinite, {k + 1});
      }
    }
  }
}

void checkTieBacks(RunState& state) {
  const ResultsState& r = state.Wall.Results;
  const int count = std::clamp(state.Input.Control.TieBackCount, 0, kMaxTieBacks);
  for (int k = 0; k < count; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    if (!allFinite({r.HOR[slot], r.FSTA[slot], r.FTB[slot]})) {
      stopWithLine(state.Files.Report, kTieBackResultsNotFinite, {k + 1});
    }
  }
}

}  // namespace

void requireFiniteDeflections(RunState& state, int pass) {
  const StationArray<double>& w = state.Wall.Stations.W;
  for (int s = -1; s <= state.Input.Geometry.IncrementCount + 1; ++s) {
    if (!std::isfinite(w[s])) stopWithLine(state.Files.Report, kDeflectionNotFinite, {pass, s});
  }
}

// A refusal here leaves the problem without results, so that the closing
// writes the plot file's no-results record and not the refused values.
void requireFiniteResults(RunState& state) {
  // Any other outcome has no result tables to check.
  if (state.Wall.Results.Outcome != ResultsOutcome::Tables) return;
  try {
    checkStations(state);
    checkRestraintRows(state);
    checkTieBacks(state);
  } catch (const RunEndsEarly&) {
    state.Wall.Results.Outcome = ResultsOutcome::NotReached;
    // Rethrowing after NotReached is set keeps the early end of the run.
    throw;
  }
}

}  // namespace keldan
