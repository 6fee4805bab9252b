#include "wall/results.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "output/layout.h"
#include "output/monitor_file.h"
#include "wall/derived_values.h"

namespace keldan {
namespace {

// Depths in the report are in feet for English units; the stations are
// spaced in inches.
double reportDepth(const RunState& state, int station) {
  const double depth = station * state.Input.Geometry.IncrementLength;
  return state.Input.Control.UnitCode == 1 ? depth / kInchesPerFoot : depth;
}

// Derived values exist for the stations -1 .. N+1 only; a restraint row, a
// tie-back or a specified point placed elsewhere has no wall under it and is
// shown with zero values instead of reading outside the station tables.
bool onWallModel(const RunState& state, int station) {
  return station >= -1 && station <= state.Input.Geometry.IncrementCount + 1;
}

void writeHeading(RunState& state) {
  writeLayout(state.Files.Report,
              "(/, /, '     RESULTS', /, '     -------', /, '     NUMBER OF ITERATIONS : ', I3)",
              {state.Wall.Iteration.Iterations});
}

// The failure messages of the iteration replace the tables; the monitoring
// file receives the same lines.
bool writeFailureOutcome(RunState& state) {
  const IterationState& iteration = state.Wall.Iteration;
  if (state.Input.Geometry.MaxIterations == 0) return false;
  if (iteration.Outcome == IterationOutcome::DeflectionExceeded) {
    writeMonitorDeflectionExceeded(state.Files.Report, iteration.StationsOverMax);
    writeMonitorDeflectionExceeded(state.Files.Monitor, iteration.StationsOverMax);
    return true;
  }
  if (iteration.Outcome == IterationOutcome::IterationLimit && iteration.LastOverTolerance > 0) {
    writeMonitorIterationLimit(state.Files.Report);
    writeMonitorIterationLimit(state.Files.Monitor);
    return true;
  }
  return false;
}

void writeStationTable(RunState& state) {
  const UnitLabels& l = state.Labels;
  OutputUnit& report = state.Files.Report;
  writeLayout(report,
              "(/, '   STA I      X         DEFL.       SLOPE     ', ' MOMENT      SHEAR    SOIL_REACT "
              "NET_FORCE/STA ', '   EI')");
  writeLayout(report,
              "(12X, A3, 9X, A3, 10X, 'RAD', 6X, A3, A1, A2, 7X, A4, 3X, 4X, A3, '/', A2, 7X, A4, 6X, A3, A1, "
              "A2, A2, A1, /, '   ------    ----        ----       -----     ', ' ------      ------    "
              "---------   ---------   ', '---------')",
              {l.LabelLongLen8, l.LabelLen3, l.LabelForce3, l.LabelDash, l.LabelLen2, l.LabelForce4,
               l.LabelForce3, l.LabelLen2, l.LabelForce4, l.LabelForce3, l.LabelDash, l.LabelLen2,
               l.LabelPower, l.LabelSquare});
  const WallStation& stations = state.Wall.Stations;
  const ResultsState& results = state.Wall.Results;
  for (int s = 0; s <= state.Input.Geometry.IncrementCount; ++s) {
    writeLayout(report, "(2X, I4, 2X, 1P, E10.3, 1P, 7E12.3)",
                {s, reportDepth(state, s), stations.W[s], results.Slope[s], results.M[s], results.V[s],
                 stations.SOILR[s], results.NET[s], stations.EI[s]});
  }
}

// Each station of a row shows the full input stiffness times its deflection
// or slope, also at the end stations where the model carried half values.
void writeRestraintResults(RunState& state) {
  const int rows = std::clamp(state.Wall.RestraintCount, 0, kMaxRestraintRows);
  if (rows == 0) return;
  const UnitLabels& l = state.Labels;
  OutputUnit& report = state.Files.Report;
  writeLayout(report,
              "(/, /, '     LATERAL AND ROTATIONAL RESTRAINT RESULTS', /, "
              "'     ----------------------------------------', /, /, "
              "'     STA         X             FORCE           MOMENT', /, "
              "'               ', A3, 14X, A3, 11X, A3, '-', A3, /, "
              "'    -----    ---------       ---------       ---------')",
              {l.LabelLongLen8, l.LabelForce3, l.LabelForce3, l.LabelLen3});
  for (int r = 0; r < rows; ++r) {
    const RestraintRow& row = state.Wall.Restraints[static_cast<std::size_t>(r)];
    for (int st = row.From; st <= row.To; ++st) {
      const bool onWall = onWallModel(state, st);
      const double force = onWall ? row.S * state.Wall.Stations.W[st] : 0.0;
      const double moment = onWall ? row.R * state.Wall.Results.Slope[st] : 0.0;
      writeLayout(report, "(3X, I5, 2X, 1P, E12.3, 3(2X, 1P, E15.4))",
                  {st, reportDepth(state, st), force, moment});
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

void computeTieBackForces(RunState& state, int count) {
  ResultsState& results = state.Wall.Results;
  for (int k = 0; k < count; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    const TieBack& tieBack = state.Wall.TieBacks[slot];
    const double deflection = onWallModel(state, tieBack.Station) ? state.Wall.Stations.W[tieBack.Station] : 0.0;
    results.HOR[slot] = tieBack.Qtb - tieBack.Stb * deflection;
    results.FSTA[slot] = results.HOR[slot] / std::cos(tieBack.AngleRadians);
    results.FTB[slot] = forcePerTieBack(state, tieBack, results.FSTA[slot]);
  }
}

void writeTieBackResults(RunState& state) {
  const int count = std::clamp(state.Input.Control.TieBackCount, 0, kMaxTieBacks);
  if (count == 0) return;
  computeTieBackForces(state, count);
  const UnitLabels& l = state.Labels;
  OutputUnit& report = state.Files.Report;
  writeLayout(report,
              "(/, /, '     TIE BACK RESULTS', /, '     ----------------', /, /, "
              "'     N     STA         X       ', ' HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK', /, "
              "'                     ', A3, 12X, A3, 15X, A3, 15X, A3, /, "
              "'   -----  -----    --------    ', ' --------------   --------------   --------------')",
              {l.LabelLongLen8, l.LabelForce3, l.LabelForce3, l.LabelForce3});
  const ResultsState& results = state.Wall.Results;
  for (int k = 0; k < count; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    const TieBack& tieBack = state.Wall.TieBacks[slot];
    writeLayout(report, "(1X, I5, 2X, I5, 2X, 1P, E12.3, 8(2X, 1P, E15.4))",
                {k + 1, tieBack.Station, tieBack.Depth, results.HOR[slot], results.FSTA[slot],
                 results.FTB[slot]});
  }
}

// The force that holds a specified deflection or slope in place is the net
// transverse force at its station.
void writeNodeReactions(RunState& state) {
  const int count = std::clamp(state.Input.Control.SpecPointCount, 0, kMaxSpecifiedPoints);
  if (count == 0) return;
  const UnitLabels& l = state.Labels;
  OutputUnit& report = state.Files.Report;
  writeLayout(report,
              "(/, /, '     NODE REACTIONS', /, '     --------------', /, /, "
              "'     N     STA         X            FORCE    ', /, "
              "'                     ', A3, 12X, A3, /, '   -----  -----    --------    --------------')",
              {l.LabelLongLen8, l.LabelForce3});
  for (int i = 0; i < count; ++i) {
    const int st = state.Input.SpecPoints.Points[static_cast<std::size_t>(i)].Station;
    const double force = onWallModel(state, st) ? state.Wall.Results.NET[st] : 0.0;
    writeLayout(report, "(1X, I5, 2X, I5, 2X, 1P, E12.3, 8(2X, 1P, E15.4))",
                {i + 1, st, reportDepth(state, st), force});
  }
}

}  // namespace

void writeResults(RunState& state) {
  writeHeading(state);
  if (writeFailureOutcome(state)) return;
  deriveStationResults(state.Wall, state.Input.Geometry);
  writeStationTable(state);
  writeRestraintResults(state);
  writeTieBackResults(state);
  writeNodeReactions(state);
  state.Wall.Iteration.ResultsWritten = true;
}

}  // namespace keldan
