// The last guard before the results are written: a value that left the range
// of a double ends the run with a line naming where it is, not a table that
// shows NaN or Infinity.
#include "wall/finite_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "base/run_events.h"

namespace keldan {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const std::string kRangeHint = "     CHECK THE INPUT FOR VALUES OUT OF THE RANGE OF THE WALL MODEL\n";

// Results of an 8-increment wall with one restraint row (stations 2 to 4) and
// two tie-backs, every value finite.
std::unique_ptr<RunState> finiteResults() {
  auto state = std::make_unique<RunState>();
  state->Files.Report.openInMemory();
  state->Input.Geometry.IncrementCount = 8;
  state->Input.Control.TieBackCount = 2;
  state->Wall.RestraintCount = 1;
  state->Wall.Restraints[0].From = 2;
  state->Wall.Restraints[0].To = 4;
  state->Wall.Results.Outcome = ResultsOutcome::Tables;
  return state;
}

struct NonFiniteCase {
  const char* name;
  std::function<void(ResultsState&)> spoil;
  std::string line;  // the report's text; empty when the results pass
};

TEST(FiniteResults, TheFirstValueOutOfRangeIsNamed) {
  const NonFiniteCase cases[] = {
      {"all finite", [](ResultsState&) {}, ""},
      {"moment", [](ResultsState& r) { r.M[3] = kInfinity; },
       "\n\n     ERROR STOP -- RESULTS AT STATION    3 ARE NOT FINITE NUMBERS\n" + kRangeHint},
      {"soil reaction at the tip's fictitious station", [](ResultsState& r) { r.SOILR[9] = -kInfinity; },
       "\n\n     ERROR STOP -- RESULTS AT STATION    9 ARE NOT FINITE NUMBERS\n" + kRangeHint},
      {"restraint moment", [](ResultsState& r) { r.RestraintMoment[0][4] = kNaN; },
       "\n\n     ERROR STOP -- RESTRAINT ROW  1: RESULTS ARE NOT FINITE NUMBERS\n" + kRangeHint},
      {"force per tie-back", [](ResultsState& r) { r.FTB[1] = kNaN; },
       "\n\n     ERROR STOP -- TIE BACK  2: RESULTS ARE NOT FINITE NUMBERS\n" + kRangeHint},
      {"beyond the counted tie-backs", [](ResultsState& r) { r.FTB[2] = kNaN; }, ""},
  };
  for (const NonFiniteCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<RunState> state = finiteResults();
    c.spoil(state->Wall.Results);
    bool ended = false;
    try {
      requireFiniteResults(*state);
    } catch (const RunEndsEarly&) {
      ended = true;
    }
    EXPECT_EQ(ended, !c.line.empty());
    EXPECT_EQ(state->Files.Report.text(), c.line);
    // Refused results are no results: the closing must not write them.
    EXPECT_EQ(state->Wall.Results.Outcome == ResultsOutcome::Tables, c.line.empty());
  }
}

// A wall whose results are replaced by an outcome message writes no table,
// so nothing of the tables is judged.
TEST(FiniteResults, OutcomeWithoutTablesIsNotJudged) {
  const std::unique_ptr<RunState> state = finiteResults();
  state->Wall.Results.Outcome = ResultsOutcome::NotClosed;
  state->Wall.Results.M[3] = kNaN;
  EXPECT_NO_THROW(requireFiniteResults(*state));
}

TEST(FiniteDeflections, ThePassAndTheStationAreNamed) {
  const std::unique_ptr<RunState> state = finiteResults();
  EXPECT_NO_THROW(requireFiniteDeflections(*state, 4));
  state->Wall.Stations.W[6] = kNaN;
  EXPECT_THROW(requireFiniteDeflections(*state, 4), RunEndsEarly);
  EXPECT_EQ(state->Files.Report.text(),
            "\n\n     ERROR STOP -- ITERATION   4: DEFLECTION AT STATION    6 IS NOT A FINITE NUMBER\n" + kRangeHint);
}

}  // namespace
}  // namespace keldan
