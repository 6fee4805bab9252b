// Table 11 (specified active earth pressure) and table 13 (user p-y curves):
// reading, storage, report echo and the plot curve records written while the
// curves are read.
#include "input/pressure_curve_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/run_events.h"
#include "support/engine_run.h"
#include "support/next_record.h"

namespace keldan {
namespace {

using ::keldan::testing::plotRecords;
using ::keldan::testing::splitLines;
using Lines = std::vector<std::string>;

// Border line of the boxed headings; both tables open their echo with it, above and below the
// title line.
const std::string kStars = "      **************************************************";
// Refusal message for a count too large for the tables; the refusal tests expect two blank lines
// on each side of it.
const std::string kStorage = "     TOO MUCH DATA FOR AVAILABLE STORAGE";

// Builds a run of n spaces, so the expected report lines can be written column by column.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Joins groups of expected lines in the given order, so a heading block and row blocks can be
// compared as one report.
Lines concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Each test gets a fresh RunState; the report and plot files live in memory, so their text can be
// compared exactly.
struct PressureCurveTablesTest : ::testing::Test {
  std::unique_ptr<RunState> state = std::make_unique<RunState>();

  // Runs once per TEST_F, so the table-driven tests below replace state and call SetUp again for
  // each case. The increment length 1.0 and excavation depth 5.0 decide the side flags checked in
  // the curve tests.
  void SetUp() override {
    state->Files.Report.openInMemory();
    state->Files.Plot.openInMemory();
    SetUnitLabels(state->Labels, 1);  // English: " IN", " LBS", "IN"
    ControlParameters& control = state->Input.Control;
    control.UnitCode = 1;
    control.PyCurveCode = 1;
    control.EarthPressureCode = 1;
    state->Input.Geometry.IncrementLength = 1.0;
    state->Input.Geometry.ExcavationDepth = 5.0;
  }
  // Replaces the input with the given text; the readers take their records from this file.
  void input(const std::string& text) { state->Files.Input.openText(text, "input.dat"); }
  // Splits the report into lines, so whole-report equality shows which line differs.
  Lines report() const { return splitLines(state->Files.Report.text()); }
};

// ---------------------------------------------------------------- table 11

const Lines kPressureHeading = {
    "", "", kStars,
    "      *        SPECIFIED ACTIVE EARTH PRESSURE         *",
    kStars, "", "", "",
    "         DEPTH         ACTIVE EARTH PRESSURE",
    blanks(9) + " IN" + blanks(17) + " LBS/IN",
    "        --------       ------------------------"};

// Three depth and pressure pairs are read and the 777 after them is left unread. Each value is
// echoed in E form, for example 1.25E3 as 1.250E+03.
TEST_F(PressureCurveTablesTest, SpecifiedPressureIsStoredAndEchoed) {
  // The assertion below expects 0.0 in this column after the read, so reading the row clears it.
  state->Pressure.Rows[1][kPLOAD] = 9.0;  // left by an earlier problem
  // The first record is the row count; each following record is one depth and pressure pair.
  input("3\n0.0 0.0\n120.0 -5.0\n300 1.25E3\n777\n");
  readSpecifiedPressure(*state);
  const PressureProfile& pressure = state->Pressure;
  ASSERT_EQ(pressure.RowCount, 3);
  EXPECT_EQ(pressure.Rows[1][kZ], 120.0);
  EXPECT_EQ(pressure.Rows[1][kPAW], -5.0);
  EXPECT_EQ(pressure.Rows[2][kPAW], 1250.0);
  EXPECT_EQ(pressure.Rows[1][kPLOAD], 0.0);
  EXPECT_EQ(report(), concat({kPressureHeading,
                              {"       0.000E+00           0.000E+00",
                               "       1.200E+02          -5.000E+00",
                               "       3.000E+02           1.250E+03"}}));
}

// A count of 2000 is refused only after the heading has been written. No row is stored, so row 0
// keeps its zero depth.
TEST_F(PressureCurveTablesTest, SpecifiedPressureCountBeyondTableIsRefusedAfterHeading) {
  input("2000\n1.0 2.0\n");
  EXPECT_THROW(readSpecifiedPressure(*state), RunEndsEarly);
  // The heading lines come first, then the framed storage message, and nothing else.
  EXPECT_EQ(report(), concat({kPressureHeading, {"", "", kStorage, "", ""}}));
  EXPECT_EQ(state->Pressure.Rows[0][kZ], 0.0);
}

// ---------------------------------------------------------------- table 13

const Lines kCurvesTitle = {"", "", kStars,
                            "      *     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *", kStars, ""};

// The echo of one curve: heading, its row, point heading and point rows.
Lines curveEcho(const std::string& row, const Lines& points) {
  return concat({{"", "",
                  "     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER      POINTS     ", row, "",
                  blanks(18) + "    Y    " + blanks(12) + "   P    ",
                  blanks(20) + " IN" + blanks(16) + " LBS/IN",
                  blanks(18) + "---------" + blanks(12) + "--------"},
                 points});
}

// One echoed point: 17 blanks, the Y field, 10 blanks, the P field. Callers pass 10-character
// fields.
std::string pointRow(const std::string& y, const std::string& p) {
  return blanks(17) + y + blanks(10) + p;
}

// Stations 4 (above the excavation at 5.0), 5 and 6 (at and below it), then
// 3 (above again): rows in the full, start, end and end forms.
const std::string kFourCurves =
    "4 2 /\n"             // multipliers left empty: 1.0
    "0.0 0.0\n1.0 100.0\n"
    "5 2 2.0 0.5\n"
    "0.0 0.0\n2.0 50.0\n"
    "6,1,,,\n"            // empty again: those of the curve before
    "4.0 30.0\n"
    "3 1 1.0 1.0\n"
    "-1.0 -7.0\n"
    "777\n";

// The echoed points are the input points times the multipliers. Curve 5 reads (2.0, 50.0) with
// P-multiplier 2.0 and Y-multiplier 0.5, giving 1.0 and 100.0. Curve 6 reads (4.0, 30.0) with the
// same multipliers and shows 2.0 and 60.0. The four rows show, in turn, the full form (station in
// both columns, flag 0), the start form, and then the end form twice.
const Lines kFourCurveEcho = concat(
    {curveEcho("        4   4  0          0.100E+01     0.100E+01           2",
               {pointRow(" 0.000E+00", " 0.000E+00"), pointRow(" 1.000E+00", " 1.000E+02")}),
     curveEcho("        5      1          2.000E+00     5.000E-01            2",
               {pointRow(" 0.000E+00", " 0.000E+00"), pointRow(" 1.000E+00", " 1.000E+02")}),
     curveEcho("            6  1          2.000E+00     5.000E-01            1",
               {pointRow(" 2.000E+00", " 6.000E+01")}),
     curveEcho("            3  0          1.000E+00     1.000E+00            1",
               {pointRow("-1.000E+00", "-7.000E+00")})});

// Four curves are read with p-y code 1. The report, the stored tables, the plot file and the input
// position are all checked.
TEST_F(PressureCurveTablesTest, UserCurvesAloneAreStoredEchoedAndPlotted) {
  state->Input.Control.UserPyCurveCount = 4;
  input(kFourCurves);
  readUserPyCurves(*state);
  EXPECT_EQ(report(), concat({kCurvesTitle, kFourCurveEcho}));

  const CurveState& curves = state->Curves;
  EXPECT_EQ(curves.UserCurveCount, 4);
  EXPECT_EQ(curves.UserStation[0], 4);
  EXPECT_EQ(curves.UserStation[3], 3);
  EXPECT_EQ(curves.UserSideFlag[0], 0);  // 4 * 1.0 above 5.0
  EXPECT_EQ(curves.UserSideFlag[1], 1);  // 5 * 1.0 at 5.0
  // 6 * 1.0 lies below the excavation depth of 5.0.
  EXPECT_EQ(curves.UserSideFlag[2], 1);
  EXPECT_EQ(curves.UserSideFlag[3], 0);
  EXPECT_EQ(curves.UserPMultiplier[0], 1.0);
  EXPECT_EQ(curves.UserYMultiplier[0], 1.0);
  EXPECT_EQ(curves.UserPMultiplier[2], 2.0);
  EXPECT_EQ(curves.UserYMultiplier[2], 0.5);
  // Points keep the multipliers, per unit length (h enters on the stations).
  EXPECT_EQ(curves.Curves[1].PointCount, 2);
  // Stored points carry the multipliers, matching the echo: 2.0 * 0.5 = 1.0 and 50.0 * 2.0 =
  // 100.0.
  EXPECT_EQ(curves.Curves[1].Y[1], 1.0);
  EXPECT_EQ(curves.Curves[1].P[1], 100.0);
  EXPECT_EQ(curves.Curves[2].Y[0], 2.0);
  // 4.0 * 0.5 = 2.0 and 30.0 * 2.0 = 60.0, using the multipliers taken from the curve before.
  EXPECT_EQ(curves.Curves[2].P[0], 60.0);

  // A header record with the curve count as its second value comes first. Each curve then adds a
  // station and point-count record, followed by its multiplied points.
  const std::vector<std::vector<double>> expectedPlot = {
      {1, 4}, {4, 2}, {0, 0}, {1, 100}, {5, 2}, {0, 0}, {1, 100}, {6, 1}, {2, 60}, {3, 1}, {-1, -7}};
  EXPECT_EQ(plotRecords(state->Files.Plot.text()), expectedPlot);

  // The reader consumes exactly the curve records, so the next record read is the 777.
  EXPECT_EQ(keldan::testing::nextRecordInteger(state->Files.Input), 777);
}

// A negative point count reads no points; the plot file keeps the count as
// read, and the next curve follows at once.
TEST_F(PressureCurveTablesTest, NegativePointCountReadsNoPoints) {
  // The first curve states -1 points; the second curve's record follows directly on the next line.
  state->Input.Control.UserPyCurveCount = 2;
  input("4 -1 1.0 1.0\n5 1 1.0 1.0\n2.0 50.0\n777\n");
  readUserPyCurves(*state);
  // The stored count is clamped to zero, while the plot record below keeps the -1 as read.
  EXPECT_EQ(state->Curves.Curves[0].PointCount, 0);
  const std::vector<std::vector<double>> expectedPlot = {{1, 2}, {4, -1}, {5, 1}, {2, 50}};
  EXPECT_EQ(plotRecords(state->Files.Plot.text()), expectedPlot);
  EXPECT_EQ(keldan::testing::nextRecordInteger(state->Files.Input), 777);
}

// With p-y code 2, both rows take the end form, and the flag column shows what the curve slot
// already held. Slot 1 was preset to 1 and shows 1; slot 0 shows 0.
TEST_F(PressureCurveTablesTest, UserCurvesBeforeGeneratedShowEndRowsAndHeldFlags) {
  ControlParameters& control = state->Input.Control;
  control.PyCurveCode = 2;
  control.UserPyCurveCount = 2;
  state->Curves.Curves[1].Continued = 1;  // held from an earlier read-back
  // "9 1 3.0 /" gives a P-multiplier of 3.0 and leaves the Y-multiplier empty; the echo shows
  // 1.000E+00 for it. The point P of 10.0 becomes 30.0.
  input("4 1 /\n1.0 10.0\n9 1 3.0 /\n1.0 10.0\n");
  readUserPyCurves(*state);
  EXPECT_EQ(report(),
            concat({kCurvesTitle,
                    curveEcho("            4  0          1.000E+00     1.000E+00            1",
                              {pointRow(" 1.000E+00", " 1.000E+01")}),
                    curveEcho("            9  1          3.000E+00     1.000E+00            1",
                              {pointRow(" 1.000E+00", " 3.000E+01")})}));
  EXPECT_EQ(state->Curves.UserCurveCount, 2);
  EXPECT_EQ(state->Curves.Curves[1].P[0], 30.0);
  EXPECT_EQ(state->Files.Plot.text(), "");  // the read-back writes that block
}

// One setting of the control codes under which readUserPyCurves reads nothing at all.
struct NothingReadCase {
  const char* name;
  int pyCurveCode;
  int earthPressureCode;
  int userCount;
};

// Each case must leave the report and plot empty and must not move the input. The cases are a zero
// count, negative counts, earth-pressure option 4 with code 2, and p-y code 3.
TEST_F(PressureCurveTablesTest, PathsThatReadNoCurves) {
  const NothingReadCase cases[] = {
      {"no user curves", 1, 1, 0},
      {"negative count", 0, 0, -2},
      {"negative count with generation", 2, 2, -1},
      {"preset curves of option 4", 2, 4, 3},
      {"no curves at all", 3, 1, 3},
  };
  for (const NothingReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh state and a rerun of SetUp make sure no output from the previous case is carried
    // over.
    state = std::make_unique<RunState>();
    SetUp();
    state->Input.Control.PyCurveCode = c.pyCurveCode;
    state->Input.Control.EarthPressureCode = c.earthPressureCode;
    state->Input.Control.UserPyCurveCount = c.userCount;
    input("4 1\n1.0 10.0\n");
    readUserPyCurves(*state);
    EXPECT_EQ(state->Files.Report.text(), "");
    EXPECT_EQ(state->Files.Plot.text(), "");
    // Reading the first integer directly shows the input is still at its first record, the 4.
    int32_t first = 0;
    state->Files.Input.beginRecord();
    state->Files.Input.readInteger(first, "first");
    EXPECT_EQ(first, 4);
  }
}

// One count that the curve tables cannot hold. plot is what the plot file must contain once the
// refusal has ended the run.
struct CurveRefusalCase {
  const char* name;
  int pyCurveCode;
  int userCount;
  std::string text;
  std::vector<std::vector<double>> plot;  // the curve block header precedes the curves
  int presetCurves = 0;                   // curves of earth-pressure option 4 held first
};

// Code 1 refuses 401 curves. Codes 0 and 2 refuse 264 curves, and so do 64 user curves on top of
// 200 preset ones. A curve of 35 points is refused as well. Every case writes the title and then
// the storage message.
TEST_F(PressureCurveTablesTest, CurveCountsBeyondTheTablesAreRefused) {
  const CurveRefusalCase cases[] = {
      {"401 curves", 1, 401, "4 1\n", {}},
      {"264 curves", 0, 264, "4 1\n", {}},
      {"264 curves with generation", 2, 264, "4 1\n", {}},
      {"35 points", 1, 1, "4 35 /\n0 0\n", {{1, 1}}},
      {"64 curves after 200 preset curves", 1, 64, "4 1\n", {}, 200},
  };
  for (const CurveRefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    state = std::make_unique<RunState>();
    SetUp();
    state->Input.Control.PyCurveCode = c.pyCurveCode;
    state->Input.Control.EarthPressureCode = 0;
    state->Input.Control.UserPyCurveCount = c.userCount;
    state->Curves.PresetCurveCount = c.presetCurves;
    input(c.text);
    EXPECT_THROW(readUserPyCurves(*state), RunEndsEarly);
    EXPECT_EQ(report(), concat({kCurvesTitle, {"", "", kStorage, "", ""}}));
    EXPECT_EQ(plotRecords(state->Files.Plot.text()), c.plot);
    // The refusal comes before anything is stored, so the first station and the first point count
    // stay zero.
    EXPECT_EQ(state->Curves.UserStation[0], 0);
    EXPECT_EQ(state->Curves.Curves[0].PointCount, 0);
  }
}

// One station value for a single curve, and whether the reader must refuse it.
struct CurveStationCase {
  const char* name;
  int32_t station;
  bool refused;
};

// A curve may stand beyond the problem's tip (it shapes the interpolation
// above it) but not beyond the stations any wall model has, -3 .. 412; such a
// station is refused before the curve is echoed or stored.
TEST_F(PressureCurveTablesTest, CurveStationsBeyondEveryModelAreRefused) {
  // Stations -3 and 412 are accepted, and their neighbours -4 and 413 are refused. The int32
  // extremes check that the range test cannot wrap around. The lowest value is written as
  // -2147483647 - 1 because the literal 2147483648 does not fit in an int.
  const CurveStationCase cases[] = {
      {"lowest integer", -2147483647 - 1, true},
      {"one above the fictitious stations", -4, true},
      {"first fictitious station", -3, false},
      {"last station of the largest model", 412, false},
      {"one below the largest model", 413, true},
      {"highest integer", 2147483647, true},
  };
  for (const CurveStationCase& c : cases) {
    SCOPED_TRACE(c.name);
    state = std::make_unique<RunState>();
    SetUp();
    state->Input.Control.UserPyCurveCount = 1;
    // One curve at the case's station, with empty multipliers and one point.
    input(std::to_string(c.station) + " 1 /\n1.0 10.0\n");
    if (c.refused) {
      EXPECT_THROW(readUserPyCurves(*state), RunEndsEarly);
      // The title is followed by two blank lines and the stop message, with no trailing blank
      // lines.
      EXPECT_EQ(report(), concat({kCurvesTitle, {"", "", "     ERROR STOP -- STATION OUTSIDE THE WALL MODEL"}}));
      EXPECT_EQ(state->Curves.UserStation[0], 0);
      EXPECT_EQ(state->Curves.UserCurveCount, 0);
    } else {
      EXPECT_NO_THROW(readUserPyCurves(*state));
      EXPECT_EQ(state->Curves.UserStation[0], c.station);
      EXPECT_EQ(state->Curves.UserCurveCount, 1);
    }
  }
}

}  // namespace
}  // namespace keldan
