// The nonlinear iteration: pass sequence, outcomes, monitoring lines, hinges
// and the relaxation of two-pass oscillations.
#include "wall/iteration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/engine_run.h"
#include "wall/relaxation.h"
#include "wall/solver.h"

namespace keldan {
namespace {

using keldan::testing::splitLines;

constexpr int kHeadingLines = 8;  // two empty lines, title, rule, empty line, three heading lines

// A wall of n unit increments on one elastic section of stiffness `ei`
// (E = ei, I = 1); EI is also placed on the stations directly so that the
// passes see it whichever way the stations get their stiffness.
std::unique_ptr<RunState> makeWall(int n, double ei, int maxIterations) {
  auto state = std::make_unique<RunState>();
  state->Files.Report.openInMemory();
  state->Files.Monitor.openInMemory();
  state->Run.ProblemNumber = 1;
  const std::string title = "ITERATION TEST WALL";
  std::fill(state->Run.Title.begin(), state->Run.Title.end(), ' ');
  std::copy(title.begin(), title.end(), state->Run.Title.begin());
  state->Run.FirstTitle = state->Run.Title;
  ControlParameters& control = state->Input.Control;
  control.UnitCode = 2;
  control.WallSectionCount = 1;
  control.CrossSectionCount = 1;
  GeometryControls& geometry = state->Input.Geometry;
  geometry.IncrementCount = n;
  geometry.IncrementLength = 1.0;
  geometry.ClosureTolerance = 0.01;
  geometry.MaxDeflection = 100.0;
  geometry.MaxIterations = maxIterations;
  state->Input.Sections.WallSections[0] = {0.0, static_cast<double>(n), 1};
  CrossSection& section = state->Input.Sections.CrossSections[0];
  section.NonlinearFlag = 0;
  section.ITop = section.IBottom = 1.0;
  section.ETop = section.EBottom = ei;
  WallStation& st = state->Wall.Stations;
  st.Code.fill(1);
  for (int s = 0; s <= n; ++s) st.EI[s] = ei;
  return state;
}

// Stations 0..5 on unit springs without bending stiffness: W(s) = Q(s) = s in
// every pass, so pass 1 changes stations 1..5 (largest change 5) and every
// later pass changes nothing.
std::unique_ptr<RunState> makeSpringWall(int maxIterations) {
  auto state = makeWall(5, 0.0, maxIterations);
  for (int s = 0; s <= 5; ++s) {
    state->Wall.Stations.S[s] = 1.0;
    state->Wall.Stations.Q[s] = s;
  }
  return state;
}

// Lines of the monitoring file after the iteration heading.
std::vector<std::string> passLines(const RunState& state) {
  const std::vector<std::string> lines = splitLines(state.Files.Monitor.text());
  return std::vector<std::string>(lines.begin() + std::min<std::ptrdiff_t>(kHeadingLines, lines.size()), lines.end());
}

const std::string kFirstPass = "      1         5         5.000E+00   1.000E+00   2.000E+00   3.000E+00   4.000E+00";
std::string quietPass(int pass) {
  return "      " + std::to_string(pass) + "         0         0.000E+00   1.000E+00   2.000E+00   3.000E+00   4.000E+00";
}

struct OutcomeCase {
  const char* name;
  int maxIterations;
  double maxDeflection;
  IterationOutcome outcome;
  int iterations;
  int lastOverTolerance;
  int stationsOverMax;
  std::vector<std::string> monitorPassLines;
};

// Shown by name: gtest's fallback prints the raw bytes of the case, the
// padding between its fields included, which is never written.
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class IterationOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(IterationOutcomes, EndAsTheControlsSay) {
  const OutcomeCase& c = GetParam();
  auto state = makeSpringWall(c.maxIterations);
  state->Input.Geometry.MaxDeflection = c.maxDeflection;
  runIteration(*state);
  const IterationState& it = state->Wall.Iteration;
  EXPECT_EQ(it.Outcome, c.outcome);
  EXPECT_EQ(it.Iterations, c.iterations);
  if (c.outcome == IterationOutcome::IterationLimit) {
    EXPECT_EQ(it.LastOverTolerance, c.lastOverTolerance);
  }
  if (c.outcome == IterationOutcome::DeflectionExceeded) {
    EXPECT_EQ(it.StationsOverMax, c.stationsOverMax);
  }
  EXPECT_EQ(passLines(*state), c.monitorPassLines);
  for (int s = 0; s <= 5; ++s) EXPECT_DOUBLE_EQ(state->Wall.Stations.W[s], s);
}

INSTANTIATE_TEST_SUITE_P(
    Iteration, IterationOutcomes,
    ::testing::Values(
        OutcomeCase{"LinearWallClosesAtPassThree", 10, 100.0, IterationOutcome::Closed, 3, 0, 0,
                    {kFirstPass, quietPass(2), quietPass(3)}},
        OutcomeCase{"TwoIterationsEndByLimitWithNothingOver", 2, 100.0, IterationOutcome::IterationLimit, 2, 0, 0,
                    {kFirstPass, quietPass(2)}},
        OutcomeCase{"OneIterationEndsByLimitStillOver", 1, 100.0, IterationOutcome::IterationLimit, 1, 5, 0,
                    {kFirstPass}},
        OutcomeCase{"DeflectionOverMaximumStopsAtOnce", 10, 3.5, IterationOutcome::DeflectionExceeded, 1, 0, 2,
                    {kFirstPass}},
        OutcomeCase{"SinglePassWritesNoPassLine", 0, 3.5, IterationOutcome::SinglePass, 0, 0, 0,
                    {"", "                    "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IterationOpening, WritesTitleLineAndMonitoringHeading) {
  auto state = makeSpringWall(10);
  runIteration(*state);
  const std::vector<std::string> report = splitLines(state->Files.Report.text());
  ASSERT_GE(report.size(), 2u);
  EXPECT_EQ(report[0], "");
  EXPECT_EQ(report[1], "      ITERATION TEST WALL" + std::string(70 - 19, ' '));
  const std::vector<std::string> monitor = splitLines(state->Files.Monitor.text());
  ASSERT_GT(monitor.size(), static_cast<std::size_t>(kHeadingLines));
  const std::vector<std::string> heading(monitor.begin(), monitor.begin() + kHeadingLines + 1);
  const std::vector<std::string> expected = {
      "",
      "",
      "     ITERATION MONITORING",
      "     --------------------",
      "",
      "    ITER     NODES      MAX. CHANGE     DEF.        DEF.        DEF.        DEF. ",
      "            EXC. TOL.    DEFLECTION    NODE 0      NODE 1      NODE 2      NODE 3",
      "    ----    ---------   -----------    ------      ------      ------      ------",
      kFirstPass};
  EXPECT_EQ(heading, expected);
}

// A nonlinear section whose moment-curvature table starts flat, through
// (0, 0), (1, 0), (3, 12): the first pass runs on zero stiffness, so the
// stations stand on their unit springs with W(s) = s^2, a curvature of 2 at
// every inner station. Between passes the stiffness is reassigned from that
// curvature: secant (0 + (2 - 1)*(12 - 0)/(3 - 1)) / 2 = 3.
TEST(IterationStiffness, IsReassignedFromTheDeflectionsOfEachPass) {
  auto state = makeWall(5, 0.0, 1);
  CrossSection& section = state->Input.Sections.CrossSections[0];
  section.NonlinearFlag = 1;
  section.EiTable.PointCount = 3;
  section.EiTable.Curvature[1] = 1.0;
  section.EiTable.Curvature[2] = 3.0;
  section.EiTable.Moment[2] = 12.0;
  for (int s = 0; s <= 5; ++s) {
    state->Wall.Stations.S[s] = 1.0;
    state->Wall.Stations.Q[s] = s * s;
  }
  runIteration(*state);
  for (int s = 0; s <= 5; ++s) EXPECT_DOUBLE_EQ(state->Wall.Stations.W[s], s * s) << "station " << s;
  for (int s = 1; s <= 4; ++s) EXPECT_DOUBLE_EQ(state->Wall.Stations.EI[s], 3.0) << "station " << s;
}

// With two increments the DEF. NODE columns run past the tip: they show the
// deflections as the stations hold them, the fictitious station N+1 as
// solved and zero beyond it.
TEST(IterationMonitor, ShortWallShowsStationsPastTheTipAsHeld) {
  auto state = makeWall(2, 10.0, 10);
  for (int s = 0; s <= 2; ++s) state->Wall.Stations.S[s] = 1.0;
  state->Wall.Stations.Q[0] = 1.0;
  runIteration(*state);
  const StationArray<double>& w = state->Wall.Stations.W;
  ASSERT_NE(w[3], 0.0);
  char expected[64];
  std::snprintf(expected, sizeof expected, "%12.3E%12.3E%12.3E%12.3E", w[1], w[2], w[3], 0.0);
  const std::string line = passLines(*state).back();
  ASSERT_GE(line.size(), 48u);
  EXPECT_EQ(line.substr(line.size() - 48), expected);
}

// Three tie-backs at stations 2, 5 and 8 on a wall resting on unit springs.
// With the hinge option the second and third carry no moment in every pass:
// the passes must reproduce a single solve with EI = 0 there.
TEST(IterationHinges, ZeroStiffnessAtEveryTieBackButTheTop) {
  for (int hinge : {0, 1}) {
    auto state = makeWall(10, 50.0, 3);
    state->Input.Control.HingeOption = hinge;
    state->Input.Control.TieBackCount = 3;
    const int tieBackStations[] = {2, 5, 8};
    for (int k = 0; k < 3; ++k) state->Wall.TieBacks[static_cast<std::size_t>(k)].Station = tieBackStations[k];
    WallStation& st = state->Wall.Stations;
    for (int s = 0; s <= 10; ++s) {
      st.S[s] = 1.0;
      st.Q[s] = s % 3 == 0 ? 1.0 : -0.5;
    }
    auto reference = makeWall(10, 50.0, 3);
    WallStation& ref = reference->Wall.Stations;
    for (int s = 0; s <= 10; ++s) {
      ref.ST[s] = 1.0;
      ref.QT[s] = st.Q[s];
    }
    if (hinge == 1) ref.EI[5] = ref.EI[8] = 0.0;
    solvePass(*reference);

    runIteration(*state);
    EXPECT_EQ(st.EI[2], 50.0) << "hinge " << hinge;
    EXPECT_EQ(st.EI[5], hinge == 1 ? 0.0 : 50.0) << "hinge " << hinge;
    EXPECT_EQ(st.EI[8], hinge == 1 ? 0.0 : 50.0) << "hinge " << hinge;
    for (int s = 0; s <= 10; ++s) EXPECT_NEAR(st.W[s], ref.W[s], 1e-12) << "hinge " << hinge << " station " << s;
  }
}

// One station on a unit spring with a curve whose tangent flips the
// deflection between 1 (flat segment, y <= 0.5) and 0 (segment of modulus -2
// through (0.5, 1)): passes alternate 1, 0, 1, ... (nothing else moves).
// Pass 41 finds the two-pass oscillation and relaxes with 0.5 to 0.5; pass 42
// follows the flat segment back to 1; the next detection comes in pass 45
// (W = 0 after W = 1, with W2 = 0 and W1 = W3 = 1) and relaxes with 0.25 to
// 0.25*0 + 0.75*1.
struct OscillationCase {
  int maxIterations;
  double deflection;
  int relaxations;
  double soilReaction;  // of the last pass: 1 on the flat segment, 1 + 2*(y - 0.5) above it
  std::string lastPassLine;
};

TEST(IterationOscillation, IsRelaxedFromPassFortyOne) {
  const std::vector<OscillationCase> cases = {
      {40, 0.0, 0, 2.0, "     40         1         1.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00"},
      {41, 0.5, 1, 1.0, "     41         1         1.000E+00   1.000E+00   0.000E+00   0.000E+00   0.000E+00"},
      {42, 1.0, 1, 1.0, "     42         1         5.000E-01   1.000E+00   0.000E+00   0.000E+00   0.000E+00"},
      {45, 0.75, 2, 2.0, "     45         1         1.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00"},
  };
  for (const OscillationCase& c : cases) {
    auto state = makeWall(4, 0.0, c.maxIterations);
    state->Wall.Stations.S[1] = 1.0;
    PyCurve& curve = state->Curves.Curves[0];
    curve.PointCount = 3;
    curve.Y = {-1.0, 0.5, 1.5};
    curve.P = {1.0, 1.0, 3.0};
    curve.StartStation = curve.EndStation = 1;
    state->Curves.CurveCount = 1;
    runIteration(*state);
    EXPECT_EQ(state->Wall.Iteration.Outcome, IterationOutcome::IterationLimit) << c.maxIterations;
    EXPECT_EQ(state->Wall.Stations.W[1], c.deflection) << c.maxIterations;
    EXPECT_EQ(state->Wall.Iteration.OscillationCount, c.relaxations) << c.maxIterations;
    EXPECT_EQ(state->Wall.Stations.SOILR[1], c.soilReaction) << c.maxIterations;
    EXPECT_EQ(passLines(*state).back(), c.lastPassLine) << c.maxIterations;
  }
}

TEST(Relaxation, WeightsSweepTheIntervalEverFiner) {
  struct Step {
    int count;
    double alpha;
    int divisor;
  };
  const Step steps[] = {{0, 0.5, 0},       {1, 0.25, 2},        {2, 0.75, 2},       {3, 0.125, 4},
                        {4, 0.375, 4},     {5, 0.625, 4},       {6, 0.875, 4},      {7, 0.0625, 8},
                        {14, 0.9375, 8},   {15, 1.0 / 32, 16},  {63, 0.5 / 64, 64}, {126, 63.5 / 64, 64},
                        {127, 64.5 / 64, 64}};
  for (const Step& step : steps) {
    const RelaxationStep r = relaxationStep(step.count, 0);
    EXPECT_EQ(r.alpha, step.alpha) << "c = " << step.count;
    EXPECT_EQ(r.divisor, step.divisor) << "c = " << step.count;
  }
}

}  // namespace
}  // namespace keldan
