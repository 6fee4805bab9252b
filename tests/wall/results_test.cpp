// The results computed after the iteration, the RESULTS section of the
// report and the plot file's results block.
#include "wall/results.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "output/plot_results.h"
#include "support/engine_run.h"
#include "wall/result_values.h"

namespace keldan {
namespace {

using keldan::testing::splitLines;

// Eight increments of 0.5 with uniform EI make W(s) = s^2/256 give a moment of exactly 32000 *
// (2/256) / 0.5^2 = 1000.
constexpr int kIncrements = 8;
constexpr double kH = 0.5;
constexpr double kEi = 3.2e4;

std::string blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// The numbers of a report or plot line, in order.
std::vector<double> numbersOf(const std::string& line) {
  // Every whitespace-separated token goes through strtod, so a word such as a unit label counts as
  // 0 and the numbers keep their positions.
  std::istringstream in(line);
  std::vector<double> values;
  for (std::string token; in >> token;) values.push_back(std::strtod(token.c_str(), nullptr));
  return values;
}

// Index of the first line equal to `text`; lines.size() when there is none.
std::size_t lineIndex(const std::vector<std::string>& lines, const std::string& text) {
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != text) ++i;
  return i;
}

// A uniform SI wall of 8 increments whose deflection line W(s) = s^2/256 gives
// exact values: slope s/64, moment EI/32 = 1000 at stations 0..N, and zero
// shear and net force inside the wall.
struct ResultsTest : ::testing::Test {
  std::unique_ptr<RunState> state = std::make_unique<RunState>();

  // Each test starts from a closed run of 7 iterations in SI units. The iteration is never run:
  // deflections, stiffness and soil reaction are set on the stations directly.
  void SetUp() override {
    state->Files.Report.openInMemory();
    state->Files.Monitor.openInMemory();
    state->Files.Plot.openInMemory();
    setUnits(2, 0.5);
    GeometryControls& g = state->Input.Geometry;
    g.IncrementCount = kIncrements;
    g.WallWidth = 1.2;
    g.MaxIterations = 20;
    WallStation& st = state->Wall.Stations;
    for (int s = 0; s <= kIncrements; ++s) {
      st.EI[s] = kEi;
      // Soil reaction 3 s, so station 4 shows 12.
      st.SOILR[s] = 3.0 * s;
    }
    setDeflections([](int s) { return s * s / 256.0; });
    state->Wall.Iteration.Iterations = 7;
    state->Wall.Iteration.Outcome = IterationOutcome::Closed;
  }
  void setUnits(int unitCode, double h) {
    state->Input.Control.UnitCode = unitCode;
    state->Input.Geometry.IncrementLength = h;
    // The label set follows the unit code: code 1 passes 1, code 2 passes -1 and any other code
    // passes 0.
    SetUnitLabels(state->Labels, unitCode == 1 ? 1 : unitCode == 2 ? -1 : 0);
  }
  template <typename Line>
  void setDeflections(Line line) {
    // Deflections are set from station -1 to N+1 because the slope and moment at stations 0 and N
    // are taken across the neighbouring fictitious stations.
    for (int s = -1; s <= kIncrements + 1; ++s) state->Wall.Stations.W[s] = line(s);
  }
  // The results step, then the report writer, as a problem runs them.
  void computeAndWriteResults() {
    // The report writer reads what computeResults stored, so the results step has to come first.
    computeResults(*state);
    writeResults(*state);
  }
  std::vector<std::string> report() const { return splitLines(state->Files.Report.text()); }
  std::vector<std::string> plot() const { return splitLines(state->Files.Plot.text()); }
  // The lines after the heading "     NUMBER OF ITERATIONS : ...".
  std::vector<std::string> afterHeading() const {
    std::vector<std::string> lines = report();
    // Drops the two empty lines, the heading, its rule and the iteration count line: the five
    // lines HeadingShowsTheNumberOfIterations checks.
    lines.erase(lines.begin(), lines.begin() + 5);
    return lines;
  }
};

TEST_F(ResultsTest, HeadingShowsTheNumberOfIterations) {
  computeAndWriteResults();
  const std::vector<std::string> lines = report();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
            (std::vector<std::string>{"", "", "     RESULTS", "     -------", "     NUMBER OF ITERATIONS :   7"}));
}

// One way the iteration can end, with the counts the results step sees; an empty message means the
// result tables are written instead.
struct OutcomeCase {
  const char* name;
  int maxIterations;
  IterationOutcome outcome;
  int lastOverTolerance;
  int stationsOverMax;
  std::vector<std::string> message;  // empty: the tables follow
};

// Shown by name: the raw bytes of a case record include padding never written.
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class ResultsOutcomeTest : public ResultsTest, public ::testing::WithParamInterface<OutcomeCase> {};

// A message goes to the report and, line for line, to the monitoring file. When tables are written
// instead, the monitoring file stays empty and the second line after the heading is the station
// column heading.
TEST_P(ResultsOutcomeTest, MessageOnBothFilesOrTables) {
  const OutcomeCase& c = GetParam();
  state->Input.Geometry.MaxIterations = c.maxIterations;
  state->Wall.Iteration.Outcome = c.outcome;
  state->Wall.Iteration.LastOverTolerance = c.lastOverTolerance;
  state->Wall.Iteration.StationsOverMax = c.stationsOverMax;
  computeAndWriteResults();
  const std::vector<std::string> lines = afterHeading();
  if (c.message.empty()) {
    EXPECT_EQ(state->Wall.Results.Outcome, ResultsOutcome::Tables);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(0, 9), "   STA I ");
    EXPECT_EQ(state->Files.Monitor.text(), "");
  } else {
    EXPECT_NE(state->Wall.Results.Outcome, ResultsOutcome::Tables);
    EXPECT_EQ(lines, c.message);
    EXPECT_EQ(splitLines(state->Files.Monitor.text()), c.message);
  }
}

// The station count shown is StationsOverMax, 3 in its case.
const std::vector<std::string> kDeflectionMessage{
    "", "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   3  *** STATIONS *****"};
const std::vector<std::string> kLimitMessage{"", "     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****",
                                             "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE *****"};

// The choice does not rest on the outcome alone. An iteration limit whose last pass left no
// station over tolerance still gives tables. With MaxIterations 0, tables follow even when the
// outcome says the deflection was exceeded.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ResultsOutcomeTest,
    ::testing::Values(OutcomeCase{"Closed", 20, IterationOutcome::Closed, 0, 0, {}},
                      OutcomeCase{"DeflectionExceeded", 20, IterationOutcome::DeflectionExceeded, 5, 3,
                                  kDeflectionMessage},
                      OutcomeCase{"LimitNotClosed", 20, IterationOutcome::IterationLimit, 4, 0, kLimitMessage},
                      OutcomeCase{"LimitLastPassWithinTolerance", 2, IterationOutcome::IterationLimit, 0, 0, {}},
                      OutcomeCase{"SinglePassOverMaxDeflection", 0, IterationOutcome::SinglePass, 6, 2, {}},
                      OutcomeCase{"SinglePassNeverShowsMessages", 0, IterationOutcome::DeflectionExceeded, 6, 2,
                                  {}}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// One unit system: its code, its increment length, the label texts the unit line must show, and
// the X printed for station 4.
struct UnitCase {
  int unitCode;
  double h;
  std::string longLen, len3, force3, len2, force4;  // the label texts as their A fields show them
  double depthOfStation4;                           // feet for English units
};

// Shown by name: the raw bytes of a case record include padding never written.
void PrintTo(const UnitCase& c, std::ostream* out) { *out << "UnitCode " << c.unitCode; }

class ResultsUnitTest : public ResultsTest, public ::testing::WithParamInterface<UnitCase> {};

// Checks the blank line, the column heading, the unit line built from the case's labels, the rule
// line, and the X of station 4.
TEST_P(ResultsUnitTest, TableHeadingUnitLineAndDepths) {
  const UnitCase& c = GetParam();
  setUnits(c.unitCode, c.h);
  computeAndWriteResults();
  const std::vector<std::string> lines = afterHeading();
  ASSERT_GE(lines.size(), 4u + kIncrements + 1);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "   STA I      X         DEFL.       SLOPE      MOMENT      SHEAR    SOIL_REACT NET_FORCE/STA    EI");
  // Each label sits in its column: lengths for X and deflection, RAD for slope, force-length for
  // moment, force for shear, force per length for soil reaction, force for net force and
  // force-length squared for EI.
  EXPECT_EQ(lines[2], blanks(12) + c.longLen + blanks(9) + c.len3 + blanks(10) + "RAD" + blanks(6) + c.force3 + "-" +
                          c.len2 + blanks(7) + c.force4 + blanks(7) + c.force3 + "/" + c.len2 + blanks(7) + c.force4 +
                          blanks(6) + c.force3 + "-" + c.len2 + "**2");
  EXPECT_EQ(lines[3],
            "   ------    ----        ----       -----      ------      ------    ---------   ---------   ---------");
  // Station 4's row is lines[8], after the blank, heading, unit and rule lines; its second number
  // is X. With English units this is 4 * 6 in = 24 in, shown as 2 ft.
  EXPECT_DOUBLE_EQ(numbersOf(lines[4 + 4])[1], c.depthOfStation4);
}

INSTANTIATE_TEST_SUITE_P(Units, ResultsUnitTest,
                         ::testing::Values(UnitCase{2, 0.5, "  M", "  M", " KN", " M", "  KN", 2.0},
                                           UnitCase{1, 6.0, " FT", " IN", "LBS", "IN", " LBS", 2.0},
                                           UnitCase{3, 0.25, "  L", "  L", "  F", " L", "   F", 1.0}),
                         [](const ::testing::TestParamInfo<UnitCase>& info) {
                           return "UnitCode" + std::to_string(info.param.unitCode);
                         });

// Station 4 is checked character for character: X = 4 * 0.5 = 2, W = 16/256 = 0.0625, slope 4/64 =
// 0.0625, moment 1000, shear 0, soil reaction 12, net force 0 and EI 32000.
TEST_F(ResultsTest, StationRowsCarryDeflectionSlopeMomentShearReactionNetForceAndEi) {
  computeAndWriteResults();
  const std::vector<std::string> lines = afterHeading();
  ASSERT_GE(lines.size(), 4u + kIncrements + 1);
  EXPECT_EQ(lines[4 + 4], std::string("     4   2.000E+00   6.250E-02   6.250E-02   1.000E+03   0.000E+00") +
                              "   1.200E+01   0.000E+00   3.200E+04");
  for (int s = 0; s <= kIncrements; ++s) {
    SCOPED_TRACE(s);
    const std::vector<double> v = numbersOf(lines[static_cast<std::size_t>(4 + s)]);
    ASSERT_EQ(v.size(), 9u);
    // Only the end stations see the zero moment of the fictitious stations.
    const double shear = s == 0 ? 1000.0 : s == kIncrements ? -1000.0 : 0.0;
    // The net force per station is (M(s-1) - 2 M(s) + M(s+1)) / h, which gives (0 - 2000 + 1000) /
    // 0.5 = -2000 at either end and 0 inside the wall.
    const double net = (s == 0 || s == kIncrements) ? -2000.0 : 0.0;
    const std::vector<double> expected{1.0 * s, s * kH,      s * s / 256.0, s / 64.0, 1000.0,
                                       shear,   3.0 * s,     net,           kEi};
    // The relative tolerance covers the rounding of the printed digits; an expected 0 must be
    // printed as exactly 0.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(v[i], expected[i], 5e-4 * std::abs(expected[i]));
  }
  // Without restraints, tie-backs or specified points, the report ends with the last station row.
  EXPECT_EQ(lines.size(), 4u + kIncrements + 1) << "no restraint, tie-back or node sections expected";
}

// Each restraint record holds its start and end station, a field set to 1 here, a lateral
// stiffness S and a rotational stiffness R; the first covers stations 3 to 5 and the second covers
// only station 7.
TEST_F(ResultsTest, RestraintRowListsEveryStationWithFullStiffness) {
  state->Wall.RestraintCount = 2;
  state->Wall.Restraints[0] = {3, 5, 1, 1000.0, 640.0};
  state->Wall.Restraints[1] = {7, 7, 1, 256.0, 0.0};
  computeAndWriteResults();
  const std::vector<std::string> lines = report();
  // Rows are found from the section heading, so the test does not depend on how many lines come
  // before it.
  const std::size_t at = lineIndex(lines, "     LATERAL AND ROTATIONAL RESTRAINT RESULTS");
  ASSERT_LE(at + 9, lines.size());
  EXPECT_EQ(lines[at - 1], "");
  EXPECT_EQ(lines[at + 1], "     ----------------------------------------");
  EXPECT_EQ(lines[at + 3], "     STA         X             FORCE           MOMENT");
  EXPECT_EQ(lines[at + 4], blanks(15) + "  M" + blanks(14) + " KN" + blanks(11) + " KN-  M");
  EXPECT_EQ(lines[at + 5], "    -----    ---------       ---------       ---------");
  // Station 3: S*W = 1000*9/256, R*theta = 640*3/64.
  EXPECT_EQ(lines[at + 6], blanks(7) + "3" + blanks(5) + "1.500E+00" + blanks(7) + "3.5156E+01" + blanks(7) +
                               "3.0000E+01  ");
  // One row follows for every station of each range: 4 and 5 from the first restraint, and 7 from
  // the second, whose zero R gives a zero moment.
  const double expected[][3] = {{4, 1000.0 * 16 / 256, 640.0 * 4 / 64},
                                {5, 1000.0 * 25 / 256, 640.0 * 5 / 64},
                                {7, 256.0 * 49 / 256, 0.0}};
  for (std::size_t r = 0; r < 3; ++r) {
    const std::vector<double> v = numbersOf(lines[at + 7 + r]);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], expected[r][0]);
    EXPECT_NEAR(v[2], expected[r][1], 1e-4 * expected[r][1]);
    EXPECT_NEAR(v[3], expected[r][2], 1e-4 * expected[r][2]);
  }
  // The four rows, for stations 3, 4, 5 and 7, end the report.
  EXPECT_EQ(lines.size(), at + 10);
}

struct TieBackCase {
  const char* name;
  int unitCode;
  double angleDegrees;
  double spacing;
  double wallWidth;
  double tieBackFactor;  // FORCE/TIE BACK over FORCE/STA.
};

// Shown by name: the raw bytes of a case record include padding never written.
void PrintTo(const TieBackCase& c, std::ostream* out) { *out << c.name; }

class TieBackResultsTest : public ResultsTest, public ::testing::WithParamInterface<TieBackCase> {};

// Tie-back at station 4 (W = 1/16): HOR = Qtb - Stb*W = -40 - 2000/16 = -165.
TEST_P(TieBackResultsTest, ForcesPerStationAlongTendonAndPerTieBack) {
  const TieBackCase& c = GetParam();
  setUnits(c.unitCode, kH);
  state->Input.Geometry.WallWidth = c.wallWidth;
  state->Input.Control.TieBackCount = 1;
  TieBack& t = state->Wall.TieBacks[0];
  t.Depth = 2.0;
  t.Station = 4;
  t.AngleDegrees = c.angleDegrees;
  // Both angle fields are set, the radians from 3.1416 rounded to float. The expected forces are
  // computed from AngleRadians itself, so this constant cannot make them differ.
  t.AngleRadians = c.angleDegrees * static_cast<double>(3.1416f) / 180.0;
  t.Spacing = c.spacing;
  t.Qtb = -40.0;
  t.Stb = 2000.0;
  computeAndWriteResults();

  const double hor = -165.0;
  // The force along the tendon is the horizontal force over the cosine of the tie-back angle.
  const double fsta = hor / std::cos(t.AngleRadians);
  const ResultsState& r = state->Wall.Results;
  EXPECT_DOUBLE_EQ(r.HOR[0], hor);
  EXPECT_DOUBLE_EQ(r.FSTA[0], fsta);
  EXPECT_DOUBLE_EQ(r.FTB[0], fsta * c.tieBackFactor);

  const std::vector<std::string> lines = report();
  const std::size_t at = lineIndex(lines, "     TIE BACK RESULTS");
  ASSERT_LE(at + 7, lines.size());
  EXPECT_EQ(lines[at + 1], "     ----------------");
  EXPECT_EQ(lines[at + 3], "     N     STA         X        HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK");
  EXPECT_EQ(lines[at + 5], "   -----  -----    --------     --------------   --------------   --------------");
  // Six numbers: tie-back number, station, depth, and the three forces.
  const std::vector<double> v = numbersOf(lines[at + 6]);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[1], 4.0);
  EXPECT_EQ(v[2], 2.0);
  EXPECT_NEAR(v[3], hor, 1e-4 * std::abs(hor));
  EXPECT_NEAR(v[4], fsta, 1e-4 * std::abs(fsta));
  EXPECT_NEAR(v[5], fsta * c.tieBackFactor, 1e-4 * std::abs(fsta * c.tieBackFactor));
}

// The factors are spacing over width: 1.2/1.2 = 1 and 2.4/1.2 = 2 in SI, and 8 ft = 96 in over 48
// in = 2 in English units. With generic units the case expects 1 although its spacing is 5 and its
// width 1.
INSTANTIATE_TEST_SUITE_P(
    Units, TieBackResultsTest,
    ::testing::Values(TieBackCase{"HorizontalSpacingEqualsWidthSi", 2, 0.0, 1.2, 1.2, 1.0},
                      TieBackCase{"InclinedSi", 2, 15.0, 2.4, 1.2, 2.0},
                      TieBackCase{"EnglishSpacingInFeet", 1, 30.0, 8.0, 48.0, 2.0},
                      TieBackCase{"GenericUnitsPerStation", 3, 20.0, 5.0, 1.0, 1.0}),
    [](const ::testing::TestParamInfo<TieBackCase>& info) { return std::string(info.param.name); });

// With the angle left at 0 and the spacing equal to the wall width, the horizontal, tendon and
// per-tie-back forces all come to -165.
TEST_F(ResultsTest, HorizontalTieBackLineShowsTheSameForceThreeTimes) {
  state->Input.Control.TieBackCount = 1;
  TieBack& t = state->Wall.TieBacks[0];
  t.Depth = 2.0;
  t.Station = 4;
  t.Spacing = 1.2;
  t.Qtb = -40.0;
  t.Stb = 2000.0;
  computeAndWriteResults();
  const std::vector<std::string> lines = report();
  const std::size_t at = lineIndex(lines, "     TIE BACK RESULTS");
  ASSERT_LE(at + 7, lines.size());
  EXPECT_EQ(lines[at + 4], blanks(21) + "  M" + blanks(12) + " KN" + blanks(15) + " KN" + blanks(15) + " KN");
  EXPECT_EQ(lines[at + 6], "     1      4     2.000E+00      -1.6500E+02      -1.6500E+02      -1.6500E+02  ");
}

// W = s^3/512 gives M = 1500 s at stations 0..N, so NET(0) = 3000 and
// NET(N) = (M(N-1) - 2 M(N)) / h = -3000 (N + 1).
TEST_F(ResultsTest, NodeReactionsAreTheNetForcesAtTheSpecifiedStations) {
  setDeflections([](int s) { return s * s * s / 512.0; });
  state->Input.Control.SpecPointCount = 2;
  // The second field of each point record is its station: 0 for the first point and N for the
  // second.
  state->Input.SpecPoints.Points[0] = {3, 0, 0.0, 0.0};
  state->Input.SpecPoints.Points[1] = {1, kIncrements, 0.0, 0.0};
  computeAndWriteResults();
  // At N this is (M(7) - 2 M(8)) / 0.5 = (10500 - 24000) / 0.5 = -27000.
  EXPECT_DOUBLE_EQ(state->Wall.Results.NET[kIncrements], -3000.0 * (kIncrements + 1));
  const std::vector<std::string> lines = report();
  const std::size_t at = lineIndex(lines, "     NODE REACTIONS");
  // Node reactions are the last section: heading, rule, a line between, column heading, units,
  // rule, and one row per point.
  ASSERT_EQ(at + 8, lines.size());
  EXPECT_EQ(lines[at + 1], "     --------------");
  EXPECT_EQ(lines[at + 3], "     N     STA         X            FORCE    ");
  EXPECT_EQ(lines[at + 4], blanks(21) + "  M" + blanks(12) + " KN");
  EXPECT_EQ(lines[at + 5], "   -----  -----    --------    --------------");
  // The first point is at station 0, where NET(0) = M(1) / 0.5 = 1500 / 0.5 = 3000.
  EXPECT_EQ(lines[at + 6], "     1      0     0.000E+00       3.0000E+03  ");
  EXPECT_EQ(lines[at + 7], "     2      8     4.000E+00      -2.7000E+04  ");
}

// The run controls that decide the first number of the plot block's header line, and the value
// expected there.
struct HeaderCase {
  int stageCode;
  int continuationCode;
  bool anotherProblemFollows;
  int expectedFirstValue;
};

// Shown by name: the raw bytes of a case record include padding never written.
void PrintTo(const HeaderCase& c, std::ostream* out) { *out << "stage code " << c.stageCode; }

class PlotResultsBlockTest : public ResultsTest, public ::testing::WithParamInterface<HeaderCase> {};

// The block is a header line, one row per station from 0 to N, a line with the tie-back count, and
// one row per tie-back.
TEST_P(PlotResultsBlockTest, StationRowsTieBacksAndStagedHeader) {
  const HeaderCase& c = GetParam();
  state->Input.Control.StageCode = c.stageCode;
  state->Run.ContinuationCode = c.continuationCode;
  state->Input.Control.TieBackCount = 2;
  for (int k = 0; k < 2; ++k) {
    TieBack& t = state->Wall.TieBacks[static_cast<std::size_t>(k)];
    t.Depth = 1.0 + k;
    t.Station = 2 + 2 * k;
    t.Spacing = 2.4;
    t.Area = 0.001 * (k + 1);
    t.AngleDegrees = 10.0 * k;
    t.AngleRadians = t.AngleDegrees * static_cast<double>(3.1416f) / 180.0;
    t.Prestress = 100.0 + k;
    t.Qtb = -50.0;
    t.Stb = 1000.0;
  }
  computeAndWriteResults();
  writePlotResultsBlock(*state, c.anotherProblemFollows);

  const std::vector<std::string> lines = plot();
  ASSERT_EQ(lines.size(), 1u + (kIncrements + 1) + 1 + 2);
  EXPECT_EQ(numbersOf(lines[0]), (std::vector<double>{1.0 * c.expectedFirstValue, kIncrements + 1.0, 2.0}));
  // Station rows have seven columns and no slope: X, deflection, moment, shear, net force, EI and
  // soil reaction, shown here for station 4.
  EXPECT_EQ(lines[1 + 4], "    2.0000E+00    6.2500E-02    1.0000E+03    0.0000E+00    0.0000E+00    3.2000E+04"
                          "    1.2000E+01");
  for (int s = 0; s <= kIncrements; ++s) {
    const std::vector<double> v = numbersOf(lines[static_cast<std::size_t>(1 + s)]);
    ASSERT_EQ(v.size(), 7u);
    EXPECT_EQ(v[0], s * kH);
  }
  EXPECT_EQ(numbersOf(lines[kIncrements + 2]), std::vector<double>{2.0});
  const ResultsState& r = state->Wall.Results;
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const TieBack& t = state->Wall.TieBacks[static_cast<std::size_t>(k)];
    // A tie-back row: number, station, depth, spacing, area and angle in degrees, then the three
    // computed forces and the prestress.
    const std::vector<double> expected{k + 1.0,      1.0 * t.Station, t.Depth, t.Spacing,    t.Area,
                                       t.AngleDegrees, r.HOR[k],      r.FSTA[k], r.FTB[k], t.Prestress};
    const std::vector<double> v = numbersOf(lines[static_cast<std::size_t>(kIncrements + 3 + k)]);
    ASSERT_EQ(v.size(), expected.size());
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], expected[i], 1e-4 * std::abs(expected[i]));
  }
  // HOR of the second tie-back: -50 - 1000 * 16/256.
  EXPECT_DOUBLE_EQ(r.HOR[1], -112.5);
  // With an angle of 10 degrees, FSTA = -112.5 / cos 10° ≈ -114.24; spacing 2.4 over width 1.2
  // doubles it to -228.47.
  EXPECT_EQ(lines[kIncrements + 4],
            "     2      4     2.000E+00       2.4000E+00       2.0000E-03       1.0000E+01      -1.1250E+02"
            "      -1.1424E+02      -2.2847E+02       1.0100E+02  ");
}

// The expected first values fit one rule: 2 when the continuation code is 9 and another problem
// follows, otherwise the stage code.
INSTANTIATE_TEST_SUITE_P(Headers, PlotResultsBlockTest,
                         ::testing::Values(HeaderCase{0, 9, true, 2}, HeaderCase{0, 9, false, 0},
                                           HeaderCase{1, 1, true, 1}, HeaderCase{3, 9, true, 2},
                                           HeaderCase{3, 0, false, 3}),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) {
                           const HeaderCase& c = info.param;
                           return "Stage" + std::to_string(c.stageCode) + "Continuation" +
                                  std::to_string(c.continuationCode) + (c.anotherProblemFollows ? "More" : "Last");
                         });

// Without result tables the block is only the header record 0, 0, 2, with no station rows and no
// tie-back line, although a tie-back is counted.
TEST_F(ResultsTest, PlotBlockWithoutResultsIsTheSingleNoResultsRecord) {
  state->Wall.Iteration.Outcome = IterationOutcome::DeflectionExceeded;
  state->Input.Control.TieBackCount = 1;
  computeAndWriteResults();
  writePlotResultsBlock(*state, true);
  const std::vector<std::string> lines = plot();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(numbersOf(lines[0]), (std::vector<double>{0.0, 0.0, 2.0}));
}


// The plot block shows what the results step stored; whether the report was
// written before it makes no difference. A restraint row, a tie-back and a
// specified point make every stored kind of result part of the comparison.
TEST_F(ResultsTest, PlotBlockIsTheSameWithOrWithoutTheReport) {
  // Adds one of each support the results step stores: a tie-back at station 4, a restraint over
  // stations 6 and 7, and a specified point at station 0.
  auto addSupports = [](RunState& s) {
    s.Input.Control.TieBackCount = 1;
    TieBack& t = s.Wall.TieBacks[0];
    t.Depth = 2.0;
    t.Station = 4;
    t.Spacing = 2.4;
    t.Qtb = -40.0;
    t.Stb = 2000.0;
    s.Wall.RestraintCount = 1;
    s.Wall.Restraints[0] = {6, 7, 1, 100.0, 10.0};
    s.Input.Control.SpecPointCount = 1;
    s.Input.SpecPoints.Points[0] = {1, 0, 0.0, 0.0};
  };
  addSupports(*state);
  computeAndWriteResults();
  writePlotResultsBlock(*state, false);
  const std::string withReport = state->Files.Plot.text();
  ASSERT_NE(state->Files.Report.text(), "");

  // The same problem with the report step skipped.
  std::unique_ptr<RunState> reported = std::move(state);
  state = std::make_unique<RunState>();
  // SetUp fills the fresh state as it did the first, with every file empty.
  SetUp();
  addSupports(*state);
  computeResults(*state);
  writePlotResultsBlock(*state, false);
  EXPECT_EQ(state->Files.Report.text(), "");
  EXPECT_EQ(state->Files.Plot.text(), withReport);
  // HOR = Qtb - Stb*W(4) = -40 - 2000/16; spacing 2.4 over width 1.2 doubles it per tie-back.
  const std::vector<std::string> lines = plot();
  // The header, 9 station rows, the tie-back count line and one tie-back row.
  ASSERT_EQ(lines.size(), 1u + (kIncrements + 1) + 2);
  const std::vector<double> tieBackRow = numbersOf(lines.back());
  ASSERT_EQ(tieBackRow.size(), 10u);
  EXPECT_NEAR(tieBackRow[6], -165.0, 1e-3);
  EXPECT_NEAR(tieBackRow[8], -330.0, 1e-3);
  // Restraint forces and node reactions are stored as well: S*W(7) and the net force at station 0.
  EXPECT_DOUBLE_EQ(state->Wall.Results.RestraintForce[0][7], 100.0 * 49 / 256);
  EXPECT_DOUBLE_EQ(state->Wall.Results.RestraintMoment[0][6], 10.0 * 6 / 64);
  EXPECT_DOUBLE_EQ(state->Wall.Results.NodeReaction[0], state->Wall.Results.NET[0]);
  EXPECT_EQ(reported->Wall.Results.NodeReaction[0], state->Wall.Results.NodeReaction[0]);
}


// The plot file carries the tie-back count as the control line gave it; a
// negative count has no rows.
TEST_F(ResultsTest, PlotBlockKeepsANegativeTieBackCount) {
  state->Input.Control.TieBackCount = -1;
  computeResults(*state);
  writePlotResultsBlock(*state, false);
  const std::vector<std::string> lines = plot();
  // The header, the station rows and the count line, written as -1 with no tie-back row after it.
  ASSERT_EQ(lines.size(), 1u + (kIncrements + 1) + 1);
  EXPECT_EQ(lines.back(), " -1");
}

// Springs and tie-backs one station beyond either end of the wall act on the
// extrapolated deflections W(-2) = 2W(-1) - W(0) = 2/256 and W(N+2) =
// 2W(N+1) - W(N) = 98/256 (not the parabola's 4/256 and 100/256); their
// moments have no slope there, and a station further out has no deflection.
TEST_F(ResultsTest, SupportsBeyondTheEndsUseTheExtrapolatedDeflections) {
  // Each restraint has S = 256, so its force is 256 W: 2 at station -2 and 98 at N+2, while
  // station N+3 is expected to get 0.
  state->Wall.RestraintCount = 3;
  state->Wall.Restraints[0] = {-2, -2, 1, 256.0, 10.0};
  state->Wall.Restraints[1] = {kIncrements + 2, kIncrements + 2, 1, 256.0, 10.0};
  state->Wall.Restraints[2] = {kIncrements + 3, kIncrements + 3, 1, 256.0, 10.0};
  state->Input.Control.TieBackCount = 2;
  state->Wall.TieBacks[0].Station = kIncrements + 2;
  state->Wall.TieBacks[1].Station = -2;
  // Stb is 256 as well, so HOR = -40 - 256 W: -138 at N+2 and -42 at -2.
  for (TieBack* t : {&state->Wall.TieBacks[0], &state->Wall.TieBacks[1]}) {
    t->Qtb = -40.0;
    t->Stb = 256.0;
  }
  computeResults(*state);
  const ResultsState& results = state->Wall.Results;
  EXPECT_DOUBLE_EQ(results.RestraintForce[0][-2], 2.0);
  EXPECT_DOUBLE_EQ(results.RestraintForce[1][kIncrements + 2], 98.0);
  EXPECT_EQ(results.RestraintForce[2][kIncrements + 3], 0.0);
  EXPECT_EQ(results.RestraintMoment[0][-2], 0.0);
  EXPECT_EQ(results.RestraintMoment[1][kIncrements + 2], 0.0);
  EXPECT_DOUBLE_EQ(results.HOR[0], -40.0 - 98.0);
  EXPECT_DOUBLE_EQ(results.HOR[1], -40.0 - 2.0);
}

// A cantilever sheet-pile wall in sand with four user p-y curves; the
// geometry line is given by each test.
std::string cantileverProblem(const std::string& geometryLine, int continuationCode) {
  // The problem is a title, a control line, the given geometry line, the section lines with the
  // shared sheet-pile records, the remaining input lines and four curves of five points each; the
  // continuation code is the last line.
  return "CANTILEVER SHEET-PILE WALL\n"
         "1 0 1 1 0 1 1 4 0 0 0 0\n" +
         geometryLine +
         "\n0.0 30.0 1\n"
         "1 1 6 0\n"
         "'PZ 27 SHEET PILING'\n" +
         keldan::testing::kSheetPileSectionRecords +
         "0 0\n0\n0\n3\n0.0 0.0\n180.0 49.5\n360.0 49.5\n"
         "30 5 1.0 1.0\n-1.0 15.0\n-0.1 15.0\n0.0 0.0\n0.1 -15.0\n1.0 -15.0\n"
         "40 5 1.0 1.0\n-1.0 150.0\n-0.1 150.0\n0.0 0.0\n0.1 -150.0\n1.0 -150.0\n"
         "50 5 1.0 1.0\n-1.0 300.0\n-0.1 300.0\n0.0 0.0\n0.1 -300.0\n1.0 -300.0\n"
         "60 5 1.0 1.0\n-1.0 450.0\n-0.1 450.0\n0.0 0.0\n0.1 -450.0\n1.0 -450.0\n" +
         std::to_string(continuationCode) + "\n";
}

// Only the maximum deflection and the iteration limit vary between cases; std::to_string writes
// both with six decimals.
std::string geometryLine(double maxDeflection, int maxIterations) {
  return "60 6.0 " + std::to_string(maxDeflection) + " 0.001 180.0 12.0 360.0 " + std::to_string(maxIterations) +
         " 0 0";
}

struct RunCase {
  const char* name;
  double maxDeflection;
  int maxIterations;
  bool tables;
};

// Shown by name: the raw bytes of a case record include padding never written.
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class ResultsRunTest : public ::testing::TestWithParam<RunCase> {};

// The top of this wall deflects by about 2 in after the first pass and 4 in
// at closure.
TEST_P(ResultsRunTest, TablesOrDeflectionMessageAfterTheIteration) {
  const RunCase& c = GetParam();
  const keldan::testing::EngineRun run =
      keldan::testing::runEngine(cantileverProblem(geometryLine(c.maxDeflection, c.maxIterations), 0));
  ASSERT_EQ(run.result, KELDAN_RESULT_COMPLETED) << run.errors;
  const std::vector<std::string> report = splitLines(run.report);
  const std::vector<std::string> monitor = splitLines(run.monitor);
  const std::vector<std::string> plot = splitLines(run.plot);
  const std::size_t results = lineIndex(report, "     RESULTS");
  ASSERT_LT(results + 4, report.size());
  // When written, the message is four lines below the RESULTS heading, after the rule, the
  // iteration count and a blank line.
  const bool messageOnReport = report[results + 4].find("MAX ALLOWABLE DEFLECTION EXCEEDED") != std::string::npos;
  // On the monitoring file the message must appear exactly once.
  const std::size_t messageOnMonitor = std::count_if(monitor.begin(), monitor.end(), [](const std::string& line) {
    return line.find("MAX ALLOWABLE DEFLECTION EXCEEDED") != std::string::npos;
  });
  EXPECT_EQ(messageOnReport, !c.tables);
  EXPECT_EQ(messageOnMonitor, c.tables ? 0u : 1u);
  EXPECT_EQ(lineIndex(report, "   STA I      X         DEFL.       SLOPE      MOMENT      SHEAR    SOIL_REACT "
                              "NET_FORCE/STA    EI") < report.size(),
            c.tables);
  // The plot file ends with the problem's results block: 61 station rows and
  // no tie-backs, or the no-results record.
  ASSERT_FALSE(plot.empty());
  if (c.tables) {
    ASSERT_GE(plot.size(), 63u);
    // The block is the last 63 lines: the header 0, 61, 1, then 61 station rows, then a final
    // tie-back count of 0.
    EXPECT_EQ(numbersOf(plot[plot.size() - 63]), (std::vector<double>{0.0, 61.0, 1.0}));
    EXPECT_EQ(numbersOf(plot.back()), std::vector<double>{0.0});
  } else {
    // Without tables, the file ends with the no-results record.
    EXPECT_EQ(numbersOf(plot.back()), (std::vector<double>{0.0, 0.0, 1.0}));
  }
}

// With MaxIterations 0, the single pass gives tables even against a 0.5 limit. Only the iterated
// run, whose wall deflects past 0.5, ends with the message.
INSTANTIATE_TEST_SUITE_P(Runs, ResultsRunTest,
                         ::testing::Values(RunCase{"SinglePassWithinLimit", 10.0, 0, true},
                                           RunCase{"SinglePassOverMaxDeflection", 0.5, 0, true},
                                           RunCase{"IterationOverMaxDeflection", 0.5, 100, false},
                                           RunCase{"IterationClosed", 10.0, 100, true}),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// A continuation code of 9 between two problems marks the first problem's
// results block with 2; the second problem ends the run with its own code.
TEST(ResultsRun, StagedContinuationMarksTheFirstResultsBlock) {
  // The first problem allows 10 and ends with continuation code 9. The second allows only 0.5 and
  // ends with code 0, so only the second gives the no-results record.
  const keldan::testing::EngineRun run = keldan::testing::runEngine(
      cantileverProblem(geometryLine(10.0, 100), 9) + cantileverProblem(geometryLine(0.5, 100), 0));
  ASSERT_EQ(run.result, KELDAN_RESULT_COMPLETED) << run.errors;
  std::vector<std::vector<double>> headers;
  for (const std::string& line : splitLines(run.plot)) {
    const std::vector<double> values = numbersOf(line);
    // Header lines are taken to be the lines of exactly three numbers; station rows have seven
    // numbers and the count lines one.
    if (values.size() == 3) headers.push_back(values);
  }
  EXPECT_EQ(headers, (std::vector<std::vector<double>>{{2.0, 61.0, 1.0}, {0.0, 0.0, 1.0}}));
}

}  // namespace
}  // namespace keldan
