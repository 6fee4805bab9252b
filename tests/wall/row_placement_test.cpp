// Load rows, restraint rows and tie-backs placed on the stations as the input
// hands them over: couples, tie-back springs and loads, support depths.
#include "wall/row_placement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/run_events.h"
#include "support/engine_run.h"
#include "wall/station_model.h"

namespace keldan {
namespace {

using keldan::testing::splitLines;

// SI model of 20 increments of 0.5 m, modelled width 1 m.
class RowPlacement : public ::testing::Test {
 protected:
  // Every test starts from a fresh SI model with no tie-backs; tests that need tie-backs call
  // reset again with a count.
  void SetUp() override { reset(); }

  // Replaces the whole RunState and sets the control and geometry inputs before resetStationModel
  // is called. The report is kept in memory so the refusal test can read its lines back.
  void reset(int32_t tieBackCount = 0) {
    state = std::make_unique<RunState>();
    state->Files.Report.openInMemory();
    state->Input.Control.UnitCode = 2;
    state->Input.Control.TieBackCount = tieBackCount;
    state->Input.Geometry.IncrementCount = 20;
    state->Input.Geometry.IncrementLength = 0.5;
    state->Input.Geometry.WallWidth = 1.0;
    resetStationModel(*state);
  }

  // Fills only the input fields of a tie-back. The placement derives Station, Stb, Qtb and
  // AngleRadians itself.
  static TieBack tieBack(double depth, double area, double modulus, double length, double angle, double spacing,
                         double force) {
    TieBack t;
    t.Depth = depth;
    t.Area = area;
    t.Modulus = modulus;
    t.UnbondedLength = length;
    t.AngleDegrees = angle;
    t.Spacing = spacing;
    t.Prestress = force;
    return t;
  }

  std::unique_ptr<RunState> state;
};

// Load rows read as {1, from, to, Q, T, P}. The couple table is indexed by the row's position, so
// the second row, which has no couple, leaves slot 1 absent. A single-station row puts its full
// couple on T, while the 8–9 range gets half of -2 at its end station.
TEST_F(RowPlacement, CouplesAreRegisteredByLoadRowPosition) {
  LoadRowPlacement loads(*state, 3);
  loads.place({1, 3, 3, 0.0, 4.0, 0.0});
  loads.place({1, 6, 6, 1.0, 0.0, 0.0});
  loads.place({1, 8, 9, 0.0, -2.0, 0.0});
  const auto& couples = state->Wall.Couples;
  EXPECT_TRUE(couples[0].Present);
  EXPECT_EQ(couples[0].Station, 3);
  EXPECT_DOUBLE_EQ(couples[0].Value, 4.0);  // T / (2h), h = 0.5
  EXPECT_FALSE(couples[1].Present);
  EXPECT_TRUE(couples[2].Present);
  EXPECT_EQ(couples[2].Station, 8);
  EXPECT_DOUBLE_EQ(couples[2].Value, -2.0);
  EXPECT_DOUBLE_EQ(state->Wall.Stations.T[3], 4.0);
  EXPECT_DOUBLE_EQ(state->Wall.Stations.T[9], -1.0);
  EXPECT_EQ(state->Wall.LoadRowCount, 3);
}

// The transverse value goes to Q unchanged, the axial value goes to P with its sign reversed, and
// the neighbouring stations stay untouched.
TEST_F(RowPlacement, LoadRowAddsTransverseLoadAndReversedAxialLoad) {
  LoadRowPlacement loads(*state, 1);
  loads.place({1, 5, 5, 10.0, 0.0, 100.0});
  EXPECT_DOUBLE_EQ(state->Wall.Stations.Q[5], 10.0);
  EXPECT_DOUBLE_EQ(state->Wall.Stations.P[5], -100.0);
  EXPECT_EQ(state->Wall.Stations.Q[4] + state->Wall.Stations.Q[6], 0.0);
}

// Each tie-back is placed on its own station: the stored record carries the
// derived station, spring and load, and the station arrays receive them.
TEST_F(RowPlacement, TieBackStationSpringAndLoad) {
  // station, stb and qtb are the expected derived station, spring and load.
  struct TieBackCase {
    const char* name;
    int32_t unitCode;
    double h;
    double width;
    TieBack input;
    int32_t station;
    double stb;
    double qtb;
  };
  // Depth over h is rounded to the nearest station: 3.2 / 0.5 = 6.4 gives 6, and 3.3 / 0.5 = 6.6
  // gives 7. With the spacing at twice the width, both the spring 1e-3 · 2e8 / 5 = 4e4 and the
  // load -300 are scaled by b / s = 0.5.
  const std::vector<TieBackCase> cases = {
      // 10.3 ft * 12 / 6 in = 20.6; 12 L (12 s / b) = 120 * 1
      {"English", 1, 6.0, 60.0, tieBack(10.3, 2.0, 3.0e7, 10.0, 0.0, 5.0, 1000.0), 21, 5.0e5, -1000.0},
      // s = b: A E / L and -F
      {"SiSpacingEqualsWidth", 2, 0.5, 2.0, tieBack(3.2, 1.0e-3, 2.0e8, 5.0, 0.0, 2.0, 300.0), 6, 4.0e4, -300.0},
      {"SiSpacingTwiceWidth", 2, 0.5, 2.0, tieBack(3.3, 1.0e-3, 2.0e8, 5.0, 0.0, 4.0, 300.0), 7, 2.0e4, -150.0},
      // cos 60 degrees halves both
      {"SiInclined", 2, 0.5, 2.0, tieBack(3.0, 1.0e-3, 2.0e8, 5.0, 60.0, 2.0, 300.0), 6, 2.0e4, -150.0},
  };
  for (const TieBackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // reset(1) sizes the model for one tie-back. The units and geometry are then overridden, so
    // placement must read them when placeTieBack runs.
    reset(1);
    state->Input.Control.UnitCode = c.unitCode;
    state->Input.Geometry.IncrementLength = c.h;
    state->Input.Geometry.WallWidth = c.width;
    RestraintPlacement placement(*state, 0, 1);
    const TieBack& placed = placement.placeTieBack(c.input);
    // The returned reference is the record stored in the state, not a local copy.
    EXPECT_EQ(&placed, &state->Wall.TieBacks[0]);
    EXPECT_EQ(placed.Station, c.station);
    EXPECT_NEAR(placed.Stb, c.stb, 1.0e-4 * c.stb);
    // The qtb values are negative, so -c.qtb gives a positive relative tolerance.
    EXPECT_NEAR(placed.Qtb, c.qtb, 1.0e-4 * -c.qtb);
    EXPECT_DOUBLE_EQ(placed.Depth, c.input.Depth);
    EXPECT_DOUBLE_EQ(state->Wall.Stations.S[c.station], placed.Stb);
    EXPECT_DOUBLE_EQ(state->Wall.Stations.Q[c.station], placed.Qtb);
    EXPECT_EQ(state->Wall.Stations.R[c.station], 0.0);
    // Exact equality holds because the expected value uses the same float constant widened to
    // double.
    EXPECT_EQ(placed.AngleRadians, c.input.AngleDegrees * static_cast<double>(3.1416f) / 180.0);
  }
}

TEST_F(RowPlacement, RestraintRowsAreKeptForTheResults) {
  RestraintPlacement placement(*state, 2, 0);
  // Restraint rows read as {from, to, 1, S, R}. The 2–4 row gives half S at station 2, full S at 3
  // and half R (3.5) at station 4.
  placement.placeRestraint({2, 4, 1, 100.0, 7.0});
  placement.placeRestraint({6, 6, 1, 50.0, 0.0});
  ASSERT_EQ(state->Wall.RestraintCount, 2);
  EXPECT_EQ(state->Wall.Restraints[0].From, 2);
  EXPECT_EQ(state->Wall.Restraints[0].To, 4);
  EXPECT_DOUBLE_EQ(state->Wall.Restraints[0].R, 7.0);
  EXPECT_EQ(state->Wall.Restraints[1].From, 6);
  // Half values at the ends of a range, full values inside and on a single station.
  EXPECT_DOUBLE_EQ(state->Wall.Stations.S[2], 50.0);
  EXPECT_DOUBLE_EQ(state->Wall.Stations.S[3], 100.0);
  EXPECT_DOUBLE_EQ(state->Wall.Stations.R[4], 3.5);
  EXPECT_DOUBLE_EQ(state->Wall.Stations.S[6], 50.0);
}

// Rows on a single station give the support depths of the apparent-pressure
// diagrams; the load rows form one sequence, the restraint rows followed by
// the tie-backs another, and a later assignment replaces an earlier one.
TEST_F(RowPlacement, SupportDepthsFromSingleStationRows) {
  struct Range {
    int32_t from;
    int32_t to;
  };
  // d1, dn and na are the expected support values. In every case, na equals the total number of
  // load rows, restraint rows and tie-backs.
  struct SupportCase {
    const char* name;
    std::vector<Range> loads;
    std::vector<Range> restraints;
    std::vector<double> tieBackDepths;  // metres
    double d1;
    double dn;
    int32_t na;
  };
  // With h = 0.5, the single-station load rows at 2 and 7 give d1 = 1.0 and dn = 3.5. The
  // restraint rows at 6 and 9 override the loads with 3.0 and 4.5. A tie-back gives d1 only when
  // no restraint row exists, while the last tie-back always gives dn.
  const std::vector<SupportCase> cases = {
      {"LoadRowsOnly", {{2, 2}, {3, 5}, {7, 7}}, {}, {}, 1.0, 3.5, 3},
      {"RestraintsReplaceLoads", {{1, 3}, {4, 4}}, {{6, 6}, {9, 9}}, {}, 3.0, 4.5, 4},
      {"LastTieBackGivesDn", {{2, 2}}, {{3, 5}}, {4.0, 6.0}, 1.0, 6.0, 4},
      {"FirstTieBackGivesD1WithoutRestraints", {}, {}, {4.0, 6.0}, 4.0, 6.0, 2},
      {"NothingQualifiesKeepsEarlierDepths", {{2, 3}}, {}, {}, 111.0, 222.0, 1},
  };
  for (const SupportCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto tieBacks = static_cast<int32_t>(c.tieBackDepths.size());
    reset(tieBacks);
    // These sentinel depths show whether any row overwrote them; a range such as 2–3 leaves both
    // in place.
    state->Wall.Support.d1 = 111.0;
    state->Wall.Support.dn = 222.0;
    LoadRowPlacement loads(*state, static_cast<int32_t>(c.loads.size()));
    // The load values are zero because only the row positions matter for the support depths.
    for (const Range& r : c.loads) loads.place({1, r.from, r.to, 0.0, 0.0, 0.0});
    RestraintPlacement restraints(*state, static_cast<int32_t>(c.restraints.size()), tieBacks);
    for (const Range& r : c.restraints) restraints.placeRestraint({r.from, r.to, 1, 10.0, 0.0});
    for (double depth : c.tieBackDepths) restraints.placeTieBack(tieBack(depth, 0.001, 2e8, 5.0, 0.0, 1.0, 100.0));
    EXPECT_DOUBLE_EQ(state->Wall.Support.d1, c.d1);
    EXPECT_DOUBLE_EQ(state->Wall.Support.dn, c.dn);
    EXPECT_EQ(state->Wall.Support.na, c.na);
    // WL is 10.0 in every case, which equals 20 increments of 0.5 m.
    EXPECT_DOUBLE_EQ(state->Wall.Support.WL, 10.0);
  }
}

// A refused row ends the problem with its report line and leaves the
// stations as the rows before it left them.
TEST_F(RowPlacement, RefusedRowsEndTheProblemUnplaced) {
  struct Refusal {
    const char* name;
    // Captureless lambdas convert to this plain function pointer.
    void (*place)(RunState&);
    std::string message;
  };
  const std::string notInOrder = "     ERROR STOP -- STATIONS NOT IN ORDER";
  const std::string outside = "     ERROR STOP -- STATION OUTSIDE THE WALL MODEL";
  const std::string storage = "     TOO MUCH DATA FOR AVAILABLE STORAGE";
  // Station 24 and a tie-back depth of 20.0 m (station 40) both lie past the 20 increments. The
  // two storage cases are refused by the constructor itself, before any row is placed.
  const std::vector<Refusal> cases = {
      {"LoadRowOutOfOrder", [](RunState& s) { LoadRowPlacement(s, 1).place({1, 5, 3, 1.0, 0.0, 0.0}); },
       notInOrder},
      {"LoadRowBeyondTheModel", [](RunState& s) { LoadRowPlacement(s, 1).place({1, 5, 24, 1.0, 0.0, 0.0}); },
       outside},
      {"RestraintOutOfOrder",
       [](RunState& s) { RestraintPlacement(s, 1, 0).placeRestraint({9, 2, 1, 1.0, 0.0}); }, notInOrder},
      {"TooManyRestraints", [](RunState& s) { RestraintPlacement(s, kMaxRestraintRows + 1, 0); }, storage},
      {"TooManyTieBacks", [](RunState& s) { RestraintPlacement(s, 0, kMaxTieBacks + 1); }, storage},
      {"TieBackBeyondTheModel",
       [](RunState& s) { RestraintPlacement(s, 0, 1).placeTieBack(tieBack(20.0, 0.001, 2e8, 5, 0, 1, 100)); },
       outside},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    // Each refusal must throw RunEndsEarly after writing its message as the third report line.
    EXPECT_THROW(c.place(*state), RunEndsEarly);
    const std::vector<std::string> lines = splitLines(state->Files.Report.text());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], c.message);
    // The station arrays are read from -3 to 23, and every Q and S value there must still be zero.
    for (int s = -3; s <= 23; ++s) {
      EXPECT_EQ(state->Wall.Stations.Q[s], 0.0) << s;
      EXPECT_EQ(state->Wall.Stations.S[s], 0.0) << s;
    }
  }
}

TEST_F(RowPlacement, OnlyCouplesNeedAPositionInTheCorrectionTable) {
  LoadRowPlacement loads(*state, kMaxCoupleCorrections + 2);
  // Each row adds its 1.0 to Q[3], so the accepted rows accumulate. None of them carries a couple.
  for (int k = 1; k <= kMaxCoupleCorrections + 1; ++k) loads.place({1, 3, 3, 1.0, 0.0, 0.0});
  EXPECT_DOUBLE_EQ(state->Wall.Stations.Q[3], kMaxCoupleCorrections + 1.0);
  // This row is at position kMaxCoupleCorrections + 2 and carries a couple, so it is refused and
  // T[3] is left unset.
  EXPECT_THROW(loads.place({1, 3, 3, 0.0, 1.0, 0.0}), RunEndsEarly);
  EXPECT_EQ(state->Wall.Stations.T[3], 0.0);
}

}  // namespace
}  // namespace keldan
