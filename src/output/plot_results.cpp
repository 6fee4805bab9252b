#include "output/plot_results.h"

#include <algorithm>

#include "output/free_form.h"
#include "output/layout.h"

namespace keldan {
namespace {

// A continuation code of 9 marks the next problem as a later stage of this
// one; the host reads the 2 as "staged" for the problem just finished.
int blockHeaderCode(const RunState& state, bool anotherProblemFollows) {
  if (state.Run.ContinuationCode == 9 && anotherProblemFollows) return 2;
  return state.Input.Control.StageCode;
}

void writeStationRows(RunState& state) {
  const ResultsState& results = state.Wall.Results;
  for (int s = 0; s <= state.Input.Geometry.IncrementCount; ++s) {
    writeLayout(state.Files.Plot, "(7(1X, 1P, E13.4))",
                {results.X[s], results.W[s], results.M[s], results.V[s], results.NET[s], results.EI[s],
                 results.SOILR[s]});
  }
}

// The count record carries TieBackCount as the control line gave it, a
// negative one too; rows follow for the tie-backs there are.
void writeTieBackRows(RunState& state) {
  const int count = std::clamp(state.Input.Control.TieBackCount, 0, kMaxTieBacks);
  writeFreeFormRecord(state.Files.Plot, {state.Input.Control.TieBackCount});
  const ResultsState& results = state.Wall.Results;
  for (int k = 0; k < count; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    const TieBack& tieBack = state.Wall.TieBacks[slot];
    writeLayout(state.Files.Plot, "(1X, I5, 2X, I5, 2X, 1P, E12.3, 8(2X, 1P, E15.4))",
                {k + 1, tieBack.Station, tieBack.Depth, tieBack.Spacing, tieBack.Area, tieBack.AngleDegrees,
                 results.HOR[slot], results.FSTA[slot], results.FTB[slot], tieBack.Prestress});
  }
}

}  // namespace

void writePlotResultsBlock(RunState& state, bool anotherProblemFollows) {
  const int unitCode = state.Input.Control.UnitCode;
  if (state.Wall.Results.Outcome != ResultsOutcome::Tables) {
    writeFreeFormRecord(state.Files.Plot, {0, 0, unitCode});
    return;
  }
  // K = N + 1 counts the rows of stations 0 .. N that follow.
  const int rowCount = state.Input.Geometry.IncrementCount + 1;
  writeFreeFormRecord(state.Files.Plot, {blockHeaderCode(state, anotherProblemFollows), rowCount, unitCode});
  writeStationRows(state);
  writeTieBackRows(state);
}

}  // namespace keldan
