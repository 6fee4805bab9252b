/*
 * Writes the RESULTS section of the report from the values that computeResults left in
 * state.Wall.Results, so it computes nothing itself. writeResults always prints the heading with
 * the iteration count. It then prints either the failure message of the iteration or the tables,
 * never both. The tables come in a fixed order: stations, restraints, tie-backs, node reactions.
 * Each of the last three sections is left out entirely when its count is zero, and each clamps its
 * count to the same capacity that computeResults used, so only filled slots are read.
 */
#include "wall/results.h"

#include <algorithm>

#include "base/constants.h"
#include "output/layout.h"
#include "output/monitor_file.h"

namespace keldan {
namespace {

// Depths in the report are in feet for English units; the stations are
// spaced in inches.
double reportDepth(const RunState& state, int station) {
  // The depth is station times h before reportedDepth applies the unit code; for example, station
  // 4 with h of 6 gives 24.
  return reportedDepth(station * state.Input.Geometry.IncrementLength, state.Input.Control.UnitCode);
}

void writeHeading(RunState& state) {
  // The iteration count is printed even when a failure message replaces the tables that follow.
  writeLayout(state.Files.Report,
              "(/, /, '     RESULTS', /, '     -------', /, '     NUMBER OF ITERATIONS : ', I3)",
              {state.Wall.Iteration.Iterations});
}

// The failure messages of the iteration replace the tables; the monitoring
// file receives the same lines.
void writeFailureMessage(RunState& state) {
  const ResultsOutcome outcome = state.Wall.Results.Outcome;
  // Only these two outcomes reach this function, because writeResults calls it only when the
  // outcome is not Tables.
  if (outcome == ResultsOutcome::DeflectionExceeded) {
    const int32_t stations = state.Wall.Iteration.StationsOverMax;
    writeMonitorDeflectionExceeded(state.Files.Report, stations);
    writeMonitorDeflectionExceeded(state.Files.Monitor, stations);
  } else if (outcome == ResultsOutcome::NotClosed) {
    writeMonitorIterationLimit(state.Files.Report);
    writeMonitorIterationLimit(state.Files.Monitor);
  }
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
  const ResultsState& results = state.Wall.Results;
  // Only stations 0 to N are listed, although W, SOILR and EI are also kept for the end stations
  // -2 to N+2.
  for (int s = 0; s <= state.Input.Geometry.IncrementCount; ++s) {
    writeLayout(report, "(2X, I4, 2X, 1P, E10.3, 1P, 7E12.3)",
                {s, reportDepth(state, s), results.W[s], results.Slope[s], results.M[s], results.V[s],
                 results.SOILR[s], results.NET[s], results.EI[s]});
  }
}

void writeRestraintResults(RunState& state) {
  // This clamp matches the one in computeRestraintResults, so no result slot that was never filled
  // is printed.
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
  const ResultsState& results = state.Wall.Results;
  for (int r = 0; r < rows; ++r) {
    const auto slot = static_cast<std::size_t>(r);
    const RestraintRow& row = state.Wall.Restraints[slot];
    // Each row prints one line per station from From to To inclusive. A station named by two rows
    // therefore appears once under each row, with that row's own force and moment.
    for (int st = row.From; st <= row.To; ++st) {
      writeLayout(report, "(3X, I5, 2X, 1P, E12.3, 3(2X, 1P, E15.4))",
                  {st, reportDepth(state, st), results.RestraintForce[slot][st], results.RestraintMoment[slot][st]});
    }
  }
}

void writeTieBackResults(RunState& state) {
  const int count = std::clamp(state.Input.Control.TieBackCount, 0, kMaxTieBacks);
  if (count == 0) return;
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
    // The ordinal k+1 follows input order. The X column is the tie-back's own Depth field rather
    // than reportDepth of its station.
    writeLayout(report, "(1X, I5, 2X, I5, 2X, 1P, E12.3, 8(2X, 1P, E15.4))",
                {k + 1, tieBack.Station, tieBack.Depth, results.HOR[slot], results.FSTA[slot],
                 results.FTB[slot]});
  }
}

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
    const auto slot = static_cast<std::size_t>(i);
    const int st = state.Input.SpecPoints.Points[slot].Station;
    // A station off the wall model still gets a line; its force is the zero that
    // computeNodeReactions stored for it.
    writeLayout(report, "(1X, I5, 2X, I5, 2X, 1P, E12.3, 8(2X, 1P, E15.4))",
                {i + 1, st, reportDepth(state, st), state.Wall.Results.NodeReaction[slot]});
  }
}

}  // namespace

void writeResults(RunState& state) {
  writeHeading(state);
  // This check must come before any table is written, because computeResults returns without
  // filling the tables for any outcome other than Tables.
  if (state.Wall.Results.Outcome != ResultsOutcome::Tables) {
    writeFailureMessage(state);
    return;
  }
  writeStationTable(state);
  writeRestraintResults(state);
  writeTieBackResults(state);
  writeNodeReactions(state);
}

}  // namespace keldan
