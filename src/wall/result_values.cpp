#include "wall/result_values.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "wall/derived_values.h"

namespace keldan {
namespace {

// With MaxIterations 0 the single pass always shows its tables; otherwise a
// deflection beyond the allowed maximum, or an iteration limit reached with
// stations still moving by more than the tolerance, replaces them.
ResultsOutcome outcomeOf(const IterationState& iteration, int32_t maxIterations) {
  if (maxIterations == 0) return ResultsOutcome::Tables;
  if (iteration.Outcome == IterationOutcome::DeflectionExceeded) return ResultsOutcome::DeflectionExceeded;
  if (iteration.Outcome == IterationOutcome::IterationLimit && iteration.LastOverTolerance > 0) {
    return ResultsOutcome::NotClosed;
  }
  return ResultsOutcome::Tables;
}

// Derived values (slope, net force) exist for the stations -1 .. N+1 only; a
// restraint row, a tie-back or a specified point placed elsewhere has no
// wall under it and gets zero values instead of reading outside the station
// tables.
bool onWallModel(const RunState& state, int station) {
  return station >= -1 && station <= state.Input.Geometry.IncrementCount + 1;
}

// Deflections reach one station further at each end: W(-2) and W(N+2) are
// extrapolated from the wall, so a spring or tie-back placed there shows the
// force of that deflection.
bool hasDeflection(const RunState& state, int station) {
  return station >= -2 && station <= state.Input.Geometry.IncrementCount + 2;
}

// The stations' deflection, soil reaction and stiffness as the iteration
// left them; later steps of the run do not change what the results show.
void keepStationValues(RunState& state) {
  const int n = state.Input.Geometry.IncrementCount;
  const WallStation& stations = state.Wall.Stations;
  ResultsState& results = state.Wall.Results;
  for (int s = -2; s <= n + 2; ++s) {
    results.W[s] = stations.W[s];
    results.SOILR[s] = stations.SOILR[s];
    results.EI[s] = stations.EI[s];
  }
}

// Each station of a row carries the full input stiffness times its
// deflection or slope, also at the end stations where the model carried
// half values.
void computeRestraintResults(RunState& state) {
  const int rows = std::clamp(state.Wall.RestraintCount, 0, kMaxRestraintRows);
  ResultsState& results = state.Wall.Results;
  results.RestraintRowsWritten = std::max(results.RestraintRowsWritten, rows);
  for (int r = 0; r < rows; ++r) {
    const auto slot = static_cast<std::size_t>(r);
    const RestraintRow& row = state.Wall.Restraints[slot];
    for (int st = row.From; st <= row.To; ++st) {
      results.RestraintForce[slot][st] = hasDeflection(state, st) ? row.S * results.W[st] : 0.0;
      results.RestraintMoment[slot][st] = onWallModel(state, st) ? row.R * results.Slope[st] : 0.0;
    }
  }
}

// The anchor force per tie-back: per station along the tendon, then scaled
// from the modelled width b to one anchor spacing (spacing in feet for
// English units, lengths in inches).
double forcePerTieBack(const RunState& state, const TieBack& tieBack, double forcePerStation) {
  const double width = state.Input.Geometry.WallWidth;
  switch (state.Input.Control.UnitCode) {
    case 1:
      return forcePerStation * tieBack.Spacing * kInchesPerFoot / width;
    case 2:
      return forcePerStation * tieBack.Spacing / width;
    default:
      return forcePerStation;
  }
}

void computeTieBackForces(RunState& state) {
  const int count = std::clamp(state.Input.Control.TieBackCount, 0, kMaxTieBacks);
  ResultsState& results = state.Wall.Results;
  for (int k = 0; k < count; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    const TieBack& tieBack = state.Wall.TieBacks[slot];
    const double deflection = hasDeflection(state, tieBack.Station) ? results.W[tieBack.Station] : 0.0;
    results.HOR[slot] = tieBack.Qtb - tieBack.Stb * deflection;
    results.FSTA[slot] = results.HOR[slot] / std::cos(tieBack.AngleRadians);
    results.FTB[slot] = forcePerTieBack(state, tieBack, results.FSTA[slot]);
  }
}

// The force that holds a specified deflection or slope in place is the net
// transverse force at its station.
void computeNodeReactions(RunState& state) {
  const int count = std::clamp(state.Input.Control.SpecPointCount, 0, kMaxSpecifiedPoints);
  ResultsState& results = state.Wall.Results;
  for (int i = 0; i < count; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    const int st = state.Input.SpecPoints.Points[slot].Station;
    results.NodeReaction[slot] = onWallModel(state, st) ? results.NET[st] : 0.0;
  }
}

}  // namespace

void computeResults(RunState& state) {
  ResultsState& results = state.Wall.Results;
  results.Outcome = outcomeOf(state.Wall.Iteration, state.Input.Geometry.MaxIterations);
  if (results.Outcome != ResultsOutcome::Tables) return;
  deriveStationResults(state.Wall, state.Input.Geometry);
  keepStationValues(state);
  computeRestraintResults(state);
  computeTieBackForces(state);
  computeNodeReactions(state);
}

}  // namespace keldan
