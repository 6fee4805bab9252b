// The finite-difference pass against closed-form beam solutions and its
// condition codes, pivot rule and pass outputs.
#include "wall/solver.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace keldan {
namespace {

// A wall of n increments of length h with nothing on it yet.
class TestWall {
 public:
  TestWall(int n, double h) {
    state_->Input.Geometry.IncrementCount = n;
    state_->Input.Geometry.IncrementLength = h;
    state_->Input.Geometry.MaxDeflection = 1.0e30;
    state_->Input.Geometry.ClosureTolerance = 1.0e-9;
    stations().Code.fill(1);
  }
  RunState& state() { return *state_; }
  WallStation& stations() { return state_->Wall.Stations; }
  int n() const { return state_->Input.Geometry.IncrementCount; }
  double h() const { return state_->Input.Geometry.IncrementLength; }

  void uniformEi(double ei) {
    for (int s = 0; s <= n(); ++s) stations().EI[s] = ei;
  }
  // Appends a specified point and sets its codes as the station model does.
  void specify(int caseCode, int station, double deflection, double slope) {
    int& count = state_->Input.Control.SpecPointCount;
    state_->Input.SpecPoints.Points[static_cast<std::size_t>(count++)] = {caseCode, station, deflection, slope};
    if (caseCode < 2) {
      stations().Code[station] = 2;
      return;
    }
    stations().Code[station - 1] = 3;
    if (caseCode >= 3) stations().Code[station] = 4;
    stations().Code[station + 1] = 5;
  }
  double solveForW(int station) {
    solvePass(*state_);
    return stations().W[station];
  }

 private:
  std::unique_ptr<RunState> state_ = std::make_unique<RunState>();
};

// A cantilever fixed at the tip (zero deflection and slope at station N) with
// a load Q at the top; beam theory gives Q*L^3/(3EI) at the top. The passes
// reproduce the moment line M(s) = Q*s*h exactly for s < N, and second
// differences of the cubic deflection line are exact. The tip slope is held
// by a couple at station N that the difference stencil spreads over N-1 and
// N+1, so the tip station carries the mean moment Q*L/2 (the moment jumps from
// Q*L to zero across it). That makes W(N-1) = Q*L*h^2/(4EI) instead of
// Q*L*h^2/(2EI) - Q*h^3/(6EI), and the error grows linearly up the wall: the
// top deflection is short of beam theory by the relative error
// 3/(4N) - 1/(2N^2), which vanishes as N grows.
TEST(SolvePass, CantileverTopDeflectionConvergesToBeamTheory) {
  const double length = 10.0, ei = 2.0e4, load = 3.0;
  const double exact = load * length * length * length / (3.0 * ei);
  double previousError = std::numeric_limits<double>::infinity();
  for (int n : {20, 40, 80}) {
    TestWall wall(n, length / n);
    wall.uniformEi(ei);
    wall.specify(3, n, 0.0, 0.0);
    wall.stations().QT[0] = load;
    const double top = wall.solveForW(0);
    const double relativeError = std::fabs(top - exact) / exact;
    EXPECT_GT(top, 0.0) << "N = " << n;
    EXPECT_LT(relativeError, previousError) << "N = " << n;
    EXPECT_NEAR(relativeError, 0.75 / n - 0.5 / (n * n), 1e-9) << "N = " << n;
    EXPECT_LT(top, exact) << "N = " << n;
    EXPECT_DOUBLE_EQ(wall.stations().W[n], 0.0);
    EXPECT_NEAR(wall.stations().W[n + 1], wall.stations().W[n - 1], 1e-12 * exact);
    previousError = relativeError;
  }
}

// The same cantilever under a couple T at the top instead: the passes give the
// moment T at every station below the top (T/2 at the top itself, where the
// couple acts, and again T/2 at the fixed tip), so the deflection line is the
// exact parabola except for the tip: W(0) = T*L^2/(2EI) * (1 - 1/(2N)).
TEST(SolvePass, CantileverUnderTopCoupleFollowsItsParabola) {
  const double length = 6.0, ei = 1.5e3, couple = 2.0;
  const double exact = couple * length * length / (2.0 * ei);
  for (int n : {10, 40}) {
    TestWall wall(n, length / n);
    wall.uniformEi(ei);
    wall.specify(3, n, 0.0, 0.0);
    wall.stations().T[0] = couple;
    EXPECT_NEAR(wall.solveForW(0), exact * (1.0 - 0.5 / n), 1e-12 * exact) << "N = " << n;
  }
}

// A slope condition is held by a couple at its station that the pass finds
// itself. Applying a couple by hand, reading the slope it makes and then
// asking for that slope without the couple must give the same deflections.
TEST(SolvePass, SlopeConditionActsAsTheCoupleThatMakesThatSlope) {
  const int n = 16, j = 6;
  auto wallWithLoads = [&] {
    auto wall = std::make_unique<TestWall>(n, 0.5);
    wall->uniformEi(300.0);
    for (int s = 0; s <= n; ++s) {
      wall->stations().ST[s] = 25.0 + s;
      wall->stations().QT[s] = s % 2 == 0 ? 1.0 : -0.25;
    }
    return wall;
  };
  auto loaded = wallWithLoads();
  loaded->stations().T[j] = 7.0;
  solvePass(loaded->state());
  const StationArray<double>& expected = loaded->stations().W;
  const double slope = (expected[j + 1] - expected[j - 1]) / (2.0 * loaded->h());

  auto held = wallWithLoads();
  held->specify(2, j, 0.0, slope);
  solvePass(held->state());
  for (int s = -1; s <= n + 1; ++s) {
    EXPECT_NEAR(held->stations().W[s], expected[s], 1e-12) << "station " << s;
  }
}

// A rotational restraint R at station j resists the rotation there with the
// couple R*theta (a positive couple turns the wall towards negative slope):
// the same wall with that couple applied instead of the restraint must bend
// alike.
TEST(SolvePass, RotationalRestraintActsAsCoupleOfItsRotation) {
  const int n = 12, j = 4;
  const double restraint = 40.0;
  TestWall restrained(n, 0.5), coupled(n, 0.5);
  for (TestWall* wall : {&restrained, &coupled}) {
    wall->uniformEi(80.0);
    for (int s = 0; s <= n; ++s) {
      wall->stations().ST[s] = 10.0;
      wall->stations().QT[s] = s < j ? 2.0 : -1.0;
    }
  }
  restrained.stations().R[j] = restraint;
  solvePass(restrained.state());
  const StationArray<double>& w = restrained.stations().W;
  coupled.stations().T[j] = restraint * (w[j + 1] - w[j - 1]) / (2.0 * restrained.h());
  solvePass(coupled.state());
  for (int s = -1; s <= n + 1; ++s) EXPECT_NEAR(coupled.stations().W[s], w[s], 1e-12) << "station " << s;
}

// Axial values are held with the input sign reversed, so a positive P here
// is a tension: the beam obeys EI*w'''' - P*w'' + k*w = 0 away from a point
// load F. With r = a + ib the decaying roots (a^2 + b^2 = sqrt(k/EI),
// a^2 - b^2 = P/(2EI)), the symmetric solution has w'(0) = 0 and
// EI*w'''(0+) = F/2, which gives w(0) = F/(4*EI*a*(a^2 + b^2)). Here
// a = 0.0866 (decay length 11.5, the beam reaches 8.7 of them either side)
// and a*h = 0.043, so 0.5 % covers the discretisation.
TEST(SolvePass, AxialTensionStiffensBeamOnSprings) {
  const int n = 400;
  const double h = 0.5, ei = 1.0e6, kPerLength = 100.0, tension = 1.0e4, load = 50.0;
  TestWall wall(n, h);
  wall.uniformEi(ei);
  for (int s = 0; s <= n; ++s) {
    wall.stations().P[s] = tension;
    wall.stations().ST[s] = kPerLength * h;
  }
  wall.stations().QT[n / 2] = load;
  const double sumOfSquares = std::sqrt(kPerLength / ei);
  const double a = std::sqrt((sumOfSquares + tension / (2.0 * ei)) / 2.0);
  const double exact = load / (4.0 * ei * a * sumOfSquares);
  EXPECT_NEAR(wall.solveForW(n / 2), exact, 5e-3 * exact);
}

// Infinite beam on an elastic foundation under a point load P: the deflection
// under the load is P*beta/(2k), beta = (k/(4EI))^(1/4), k = S/h per unit length.
// With beta*h = 0.035 the discretisation error is of order (beta*h)^2 ~ 1e-3;
// the beam reaches 7/beta on either side, so the finite length costs ~e^-7.
TEST(SolvePass, LongBeamOnSpringsMatchesElasticFoundation) {
  const int n = 400;
  const double h = 0.5, ei = 1.0e6, kPerLength = 100.0, load = 50.0;
  TestWall wall(n, h);
  wall.uniformEi(ei);
  for (int s = 0; s <= n; ++s) wall.stations().ST[s] = kPerLength * h;
  wall.stations().QT[n / 2] = load;
  const double beta = std::pow(kPerLength / (4.0 * ei), 0.25);
  const double exact = load * beta / (2.0 * kPerLength);
  EXPECT_NEAR(wall.solveForW(n / 2), exact, 5e-3 * exact);
  EXPECT_NEAR(wall.stations().W[n / 2 - 20], wall.stations().W[n / 2 + 20], 1e-9 * exact);
}

struct Condition {
  int caseCode;
  int station;
  double deflection;
  double slope;
};

struct ConditionCase {
  const char* name;
  std::vector<Condition> conditions;
};

// Shown by name: the raw bytes of a case record include padding never written.
void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.name; }

class SpecifiedConditions : public ::testing::TestWithParam<ConditionCase> {};

// Each condition must hold after one pass on a loaded beam that also rests on
// springs (so that the conditions are not the only support).
TEST_P(SpecifiedConditions, AreReproducedByThePass) {
  const int n = 20;
  TestWall wall(n, 0.25);
  wall.uniformEi(500.0);
  for (int s = 0; s <= n; ++s) {
    wall.stations().ST[s] = 40.0;
    wall.stations().QT[s] = 1.0 + 0.1 * s;
  }
  for (const Condition& c : GetParam().conditions) wall.specify(c.caseCode, c.station, c.deflection, c.slope);
  solvePass(wall.state());
  const StationArray<double>& w = wall.stations().W;
  for (const Condition& c : GetParam().conditions) {
    const int j = c.station;
    if (c.caseCode != 2) {
      EXPECT_DOUBLE_EQ(w[j], c.deflection) << "station " << j;
    }
    if (c.caseCode >= 2) {
      EXPECT_NEAR((w[j + 1] - w[j - 1]) / (2.0 * wall.h()), c.slope, 1e-12) << "station " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    SolvePass, SpecifiedConditions,
    ::testing::Values(ConditionCase{"Deflection", {{1, 7, 0.02, 0.0}}},
                      ConditionCase{"Slope", {{2, 10, 0.0, 0.01}}},
                      ConditionCase{"DeflectionAndSlope", {{3, 12, -0.05, 0.004}}},
                      ConditionCase{"PinnedTipAndFixedTop", {{3, 0, 0.0, 0.0}, {1, 20, 0.0, 0.0}}},
                      ConditionCase{"TwoSlopesAndDeflections", {{2, 3, 0.0, -0.02}, {1, 9, 0.1, 0.0}, {3, 15, 0.0, 0.0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A slope entry at station -1 or N+1 would need a station the sweep never
// visits; it holds nothing, and the entries after it keep their meaning: the
// pass gives what the list without it gives.
TEST(SolvePass, SlopeEntryAtAFictitiousEndHoldsNothing) {
  const int n = 10;
  const std::vector<std::vector<Condition>> withEdgeSlope = {
      {{2, -1, 0.0, 0.3}, {1, 5, 0.05, 0.0}},
      {{1, 5, 0.05, 0.0}, {2, n + 1, 0.0, 0.3}},
  };
  for (const std::vector<Condition>& conditions : withEdgeSlope) {
    TestWall edge(n, 0.5), plain(n, 0.5);
    for (TestWall* wall : {&edge, &plain}) {
      wall->uniformEi(60.0);
      for (int s = 0; s <= n; ++s) {
        wall->stations().ST[s] = 8.0;
        wall->stations().QT[s] = 1.0;
      }
    }
    for (const Condition& c : conditions) edge.specify(c.caseCode, c.station, c.deflection, c.slope);
    // What an earlier problem's slope condition left behind must not leak in.
    SolverState& solver = edge.state().Wall.Solver;
    solver.SavedA = 0.3;
    solver.SavedB = 0.2;
    solver.SavedC = 0.1;
    solver.SavedG = -0.5;
    plain.specify(1, 5, 0.05, 0.0);
    solvePass(edge.state());
    solvePass(plain.state());
    for (int s = -1; s <= n + 1; ++s) EXPECT_EQ(edge.stations().W[s], plain.stations().W[s]) << "station " << s;
  }
}

// A slope entry at N+2 opens its condition on N+1, the last station swept:
// W(N+1) = W(N+3) - 2h*theta, with W(N+3) = 0.
TEST(SolvePass, SlopeEntryBeyondTheTipSetsTheLastFictitiousStation) {
  const int n = 10;
  const double h = 0.5;
  TestWall wall(n, h);
  wall.uniformEi(60.0);
  for (int s = 0; s <= n; ++s) {
    wall.stations().ST[s] = 8.0;
    wall.stations().QT[s] = 1.0;
  }
  wall.specify(1, 5, 0.05, 0.0);
  wall.specify(2, n + 2, 0.0, 0.3);
  solvePass(wall.state());
  EXPECT_DOUBLE_EQ(wall.stations().W[n + 1], -2.0 * h * 0.3);
  EXPECT_DOUBLE_EQ(wall.stations().W[5], 0.05);
}

// Without stiffness every station stands on its own spring: W = QT/ST.
// Station 3 has neither spring nor stiffness, so its pivot is exactly zero.
TEST(SolvePass, ZeroPivotStationGetsZeroDeflectionAndPassFinishes) {
  TestWall wall(6, 1.0);
  for (int s = 0; s <= 6; ++s) {
    wall.stations().ST[s] = s == 3 ? 0.0 : 4.0;
    wall.stations().QT[s] = 2.0 * (s + 1);
  }
  solvePass(wall.state());
  for (int s = 0; s <= 6; ++s) {
    const double expected = s == 3 ? 0.0 : 2.0 * (s + 1) / 4.0;
    EXPECT_DOUBLE_EQ(wall.stations().W[s], expected) << "station " << s;
  }
  EXPECT_EQ(wall.state().Wall.Solver.A[3], 0.0);
  EXPECT_EQ(wall.state().Wall.Solver.B[3], 0.0);
  EXPECT_EQ(wall.state().Wall.Solver.C[3], 0.0);
}

// Independent unit springs (W = QT exactly) against chosen old deflections:
// change equal to the tolerance does not count, a NaN change does, |W| equal
// to the maximum does not count, and the fictitious stations -1 and N+1 are
// in none of the outputs.
TEST(SolvePass, PassOutputsCountStrictlyAndOnlyRealStations) {
  TestWall wall(4, 1.0);
  RunState& state = wall.state();
  state.Input.Geometry.ClosureTolerance = 0.5;
  state.Input.Geometry.MaxDeflection = 4.0;
  WallStation& st = wall.stations();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double oldW[] = {1.0, 1.5, nan, 3.0, 5.0};
  for (int s = -1; s <= 5; ++s) st.ST[s] = 1.0;
  for (int s = 0; s <= 4; ++s) {
    st.QT[s] = s + 1.0;
    st.W[s] = oldW[s];
  }
  st.QT[-1] = st.QT[5] = 100.0;
  st.W[-1] = st.W[5] = -100.0;
  solvePass(state);
  EXPECT_EQ(st.W[-1], 100.0);
  EXPECT_EQ(st.W[5], 100.0);
  EXPECT_EQ(state.Wall.Solver.MaxChange, 1.0);
  EXPECT_EQ(state.Wall.Solver.OverTolerance, 2);
  EXPECT_EQ(state.Wall.Solver.OverMaxDeflection, 1);
}

// A malformed pattern (a deflection code with an empty list) must neither read
// past the list nor disturb the station: it stays an ordinary one.
TEST(SolvePass, ConditionCodeBeyondTheListIsIgnored) {
  TestWall wall(4, 1.0);
  for (int s = 0; s <= 4; ++s) {
    wall.stations().ST[s] = 2.0;
    wall.stations().QT[s] = 1.0;
  }
  wall.stations().Code[2] = 2;
  EXPECT_DOUBLE_EQ(wall.solveForW(2), 0.5);
}

}  // namespace
}  // namespace keldan
