// Soil-resistance curves read back from the p-y generation's hand-off file:
// the join of the two halves, the stations, the curves of the table that
// travel through the file first, the console count, the plot curve block,
// and the refusals.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/run_events.h"
#include "input/pressure_curve_tables.h"
#include "support/engine_run.h"
#include "wall/soil_on_stations.h"

namespace keldan {
namespace {

namespace fs = std::filesystem;
using ::keldan::testing::plotRecords;
using ::keldan::testing::splitLines;
using Lines = std::vector<std::string>;
using Records = std::vector<std::vector<double>>;

// One point record in the generator's shape: number in I5, p and y each a
// blank and an exponent field.
std::string pointRecord(int number, double p, double y) {
  char line[64];
  std::snprintf(line, sizeof line, "%5d %10.3E %10.3E\n", number, p, y);
  return line;
}

// A generated curve whose points tell where they came from. Excavation half
// (file points 1..17): y = (n-1)/8, p = 10n. Backfill half (file points
// 18..34, numbered 1..17 again): y = (n-1)/4, p = 1000 + n. All values are
// exact in three decimals.
std::string generatedCurve(double depth, int announced = 34) {
  std::string text = std::to_string(depth) + " " + std::to_string(announced) + "\n";
  for (int n = 1; n <= 17; ++n) text += pointRecord(n, 10.0 * n, (n - 1) / 8.0);
  for (int n = 1; n <= 17; ++n) text += pointRecord(n, 1000.0 + n, (n - 1) / 4.0);
  return text;
}

// A curve of the table as the generator passes it on; its points are not
// the table's, so that a reader that took them would be caught.
std::string tableCurve(int station, int points) {
  std::string text = std::to_string(station) + " " + std::to_string(points) + "\n";
  for (int n = 1; n <= points; ++n) text += pointRecord(n, 999.0, 999.0);
  return text;
}

// SI, h = 0.5 m, ten increments, excavation at 1.0 m, generated curves with
// no curves of the user and no earth pressure.
struct GeneratedCurvesTest : ::testing::Test {
  std::unique_ptr<RunState> state = std::make_unique<RunState>();
  fs::path directory;

  void SetUp() override {
    if (!directory.empty()) fs::remove_all(directory);  // a case table starts each case afresh
    std::string pattern = (fs::temp_directory_path() / "keldan-curves-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory = pattern;
    state->Files.Report.openInMemory();
    state->Files.Plot.openInMemory();
    state->Files.Console.openInMemory();
    SetUnitLabels(state->Labels, -1);
    ControlParameters& control = state->Input.Control;
    control.UnitCode = 2;
    control.WallSectionCount = 1;
    control.EarthPressureCode = 0;
    control.PyCurveCode = 2;
    control.UserPyCurveCount = 0;
    GeometryControls& geometry = state->Input.Geometry;
    geometry.IncrementCount = 10;
    geometry.IncrementLength = 0.5;
    geometry.ExcavationDepth = 1.0;
    state->Run.Names.PyHandoffName = (directory / "py.tmp").string();
  }
  void TearDown() override { fs::remove_all(directory); }

  void handoff(const std::string& text) {
    std::ofstream(state->Run.Names.PyHandoffName, std::ios::binary) << text;
  }
  // Table 13 (second path) from an input text.
  void userCurves(int count, const std::string& input) {
    state->Input.Control.UserPyCurveCount = count;
    state->Files.Input.openText(input, "input.dat");
    readUserPyCurves(*state);
    state->Files.Report.openInMemory();  // only the read-back's lines are looked at
  }
  const PyCurve& curve(int k) const { return state->Curves.Curves[static_cast<std::size_t>(k)]; }
  Lines report() const { return splitLines(state->Files.Report.text()); }
  Lines plotLines() const { return splitLines(state->Files.Plot.text()); }
};

// The backfill half, mirrored, runs from its far end to its y = 0 point;
// the excavation half follows from its second point with p turned negative.
TEST_F(GeneratedCurvesTest, HalvesJoinIntoOneCurveInIncreasingDeflection) {
  handoff("1\n" + generatedCurve(2.0));
  attachCurves(*state);
  ASSERT_EQ(state->Curves.CurveCount, 1);
  const PyCurve& c = curve(0);
  ASSERT_EQ(c.PointCount, 33);
  const struct {
    int j;  // 1-based point of the joined curve
    double y, pPerLength;
  } points[] = {
      {1, -4.0, 1017.0},   // backfill point 17, the farthest
      {2, -3.75, 1016.0},  // backfill point 16
      {17, 0.0, 1001.0},   // backfill point 1: the curve's zero
      {18, 0.125, -20.0},  // excavation point 2
      {33, 2.0, -170.0},   // excavation point 17
  };
  for (const auto& e : points) {
    SCOPED_TRACE(e.j);
    EXPECT_EQ(c.Y[static_cast<std::size_t>(e.j - 1)], e.y);
    EXPECT_EQ(c.P[static_cast<std::size_t>(e.j - 1)], e.pPerLength * 0.5);  // times h
  }
  EXPECT_FALSE(std::signbit(c.Y[16])) << "the zero deflection is a positive zero";
  for (std::size_t j = 1; j < 33; ++j) EXPECT_LT(c.Y[j - 1], c.Y[j]) << j;
  for (std::size_t j = 0; j < 33; ++j) EXPECT_NE(c.P[j], -10.0 * 0.5) << "excavation point 1 is not used";
  EXPECT_EQ(c.StartStation, 4);
  EXPECT_EQ(c.EndStation, 4);
  EXPECT_EQ(c.Continued, 1);
}

// Depth / h rounded half away from zero; a curve below the tip keeps its
// station (the generator goes two increments deeper than the wall).
TEST_F(GeneratedCurvesTest, StationIsTheNearestToDepthOverH) {
  handoff("4\n" + generatedCurve(1.24) + generatedCurve(1.25) + generatedCurve(1.26) +
          generatedCurve(5.9));
  attachCurves(*state);
  ASSERT_EQ(state->Curves.CurveCount, 4);
  const int expected[] = {2, 3, 3, 12};  // 2.48, 2.5, 2.52, 11.8
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(curve(k).StartStation, expected[k]) << k;
    EXPECT_EQ(curve(k).EndStation, expected[k]) << k;
  }
}

// The count goes to the console as the run goes on, also when it is refused.
TEST_F(GeneratedCurvesTest, CountIsWrittenToTheConsole) {
  handoff("2\n" + generatedCurve(2.0) + generatedCurve(3.0));
  attachCurves(*state);
  EXPECT_EQ(splitLines(state->Files.Console.text()), Lines{" 2"});
}

// User curves come first in the file, with their points as the table holds
// them (multipliers applied, then times h); every curve is continued.
TEST_F(GeneratedCurvesTest, UserCurvesComeFirstAndKeepTheirPoints) {
  // Station 1 lies above the excavation: continued all the same.
  userCurves(1, "1 2 2.0 0.5\n-1.0 10.0\n1.0 -10.0\n");
  handoff("2\n" + tableCurve(1, 2) + generatedCurve(2.0));
  attachCurves(*state);
  ASSERT_EQ(state->Curves.CurveCount, 2);
  const PyCurve& user = curve(0);
  ASSERT_EQ(user.PointCount, 2);
  EXPECT_EQ(user.Y[0], -0.5);
  EXPECT_EQ(user.Y[1], 0.5);
  EXPECT_EQ(user.P[0], 20.0 * 0.5);
  EXPECT_EQ(user.P[1], -20.0 * 0.5);
  EXPECT_EQ(user.StartStation, 1);
  EXPECT_EQ(user.EndStation, 1);
  EXPECT_EQ(user.Continued, 1);
  EXPECT_EQ(curve(1).PointCount, 33);
  EXPECT_EQ(curve(1).StartStation, 4);
}

TEST_F(GeneratedCurvesTest, EmptyFileGivesNoCurvesAndABlankReportLine) {
  handoff("0\n");
  state->Curves.CurveCount = 7;  // an earlier problem's
  attachCurves(*state);
  EXPECT_EQ(state->Curves.CurveCount, 0);
  EXPECT_EQ(report(), (Lines{"", "                    "}));
  EXPECT_EQ(plotRecords(state->Files.Plot.text()), (Records{{2, 0}}));
  EXPECT_EQ(splitLines(state->Files.Console.text()), Lines{" 0"});
}

struct RefusedCountCase {
  const char* name;
  int count;
  Lines reportTail;  // last report lines
};

// More curves than the table holds end the run with the storage message; a
// negative count ends it without a line. Nothing reaches the plot file and
// no curve is attached.
TEST_F(GeneratedCurvesTest, CountsTheTableCannotTakeEndTheRun) {
  const RefusedCountCase cases[] = {
      {"one more than the table holds", 264,
       {"", "", "     TOO MUCH DATA FOR AVAILABLE STORAGE", "", ""}},
      {"negative", -1, {}},
  };
  for (const RefusedCountCase& c : cases) {
    SCOPED_TRACE(c.name);
    state = std::make_unique<RunState>();
    SetUp();
    handoff(std::to_string(c.count) + "\n" + generatedCurve(2.0));
    state->Curves.Curves[0].PointCount = 5;  // left by an earlier problem
    EXPECT_THROW(attachCurves(*state), RunEndsEarly);
    EXPECT_EQ(report(), c.reportTail);
    EXPECT_EQ(state->Files.Plot.text(), "");
    EXPECT_EQ(state->Curves.CurveCount, 0);
    EXPECT_EQ(curve(0).PointCount, 5);
    EXPECT_EQ(splitLines(state->Files.Console.text()), Lines{" " + std::to_string(c.count)});
  }
}

// The table's capacity itself is accepted.
TEST_F(GeneratedCurvesTest, AFullTableIsAccepted) {
  std::string text = "263\n";
  for (int k = 0; k < 263; ++k) text += generatedCurve(2.0);
  handoff(text);
  attachCurves(*state);
  EXPECT_EQ(state->Curves.CurveCount, 263);
  EXPECT_EQ(curve(262).PointCount, 33);
}

// ------------------------------------------------------------ plot block

// Without curves of the user the per-curve record has fixed columns:
// depth in F10.2 and 33 in I5; the points are per unit length.
TEST_F(GeneratedCurvesTest, PlotBlockOfGeneratedCurvesAlone) {
  handoff("1\n" + generatedCurve(1.25));
  attachCurves(*state);
  const Lines lines = plotLines();
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines[0], " 2 1");
  EXPECT_EQ(lines[1], "       1.25    33");
  const Records records = plotRecords(state->Files.Plot.text());
  EXPECT_EQ(records[2], (std::vector<double>{-4.0, 1017.0}));
  EXPECT_EQ(records[18], (std::vector<double>{0.0, 1001.0}));
  EXPECT_EQ(records[19], (std::vector<double>{0.125, -20.0}));
  EXPECT_EQ(records[34], (std::vector<double>{2.0, -170.0}));
}

// With curves of the user every curve is drawn, all records free form; the
// user's curve by its station and its points with the multipliers applied.
TEST_F(GeneratedCurvesTest, PlotBlockWithUserCurves) {
  userCurves(1, "6 2 2.0 0.5\n-1.0 10.0\n1.0 -10.0\n");
  handoff("2\n" + tableCurve(6, 2) + generatedCurve(1.25));
  attachCurves(*state);
  const Lines lines = plotLines();
  ASSERT_EQ(lines.size(), 1u + 3u + 34u);
  EXPECT_EQ(lines[4], " 1.25 33");
  const Records records = plotRecords(state->Files.Plot.text());
  EXPECT_EQ(Records(records.begin(), records.begin() + 6),
            (Records{{2, 2}, {6, 2}, {-0.5, 20}, {0.5, -20}, {1.25, 33}, {-4.0, 1017.0}}));
}

// Under earth-pressure option 4 the preset curves travel first but are not
// drawn: the block counts and shows the generated curves only.
TEST_F(GeneratedCurvesTest, PlotBlockOfOptionFourLeavesOutThePresetCurves) {
  state->Input.Control.EarthPressureCode = 4;
  CurveState& curves = state->Curves;
  for (int k = 0; k < 2; ++k) {
    curves.Curves[static_cast<std::size_t>(k)].PointCount = 1;
    curves.Curves[static_cast<std::size_t>(k)].Y[0] = 0.0;
    curves.Curves[static_cast<std::size_t>(k)].P[0] = 8.0;
    curves.UserStation[static_cast<std::size_t>(k)] = k + 1;
  }
  curves.PresetCurveCount = 2;
  curves.UserCurveCount = 2;
  handoff("3\n" + tableCurve(1, 1) + tableCurve(2, 1) + generatedCurve(1.25));
  attachCurves(*state);
  ASSERT_EQ(curves.CurveCount, 3);
  EXPECT_EQ(curves.Curves[1].P[0], 4.0);  // the preset curve, per station
  EXPECT_EQ(curves.Curves[1].StartStation, 2);
  const Lines lines = plotLines();
  ASSERT_EQ(lines.size(), 1u + 34u);
  EXPECT_EQ(lines[0], " 2 1");
  EXPECT_EQ(lines[1], " 1.25 33");
}

// A problem that asks for generated curves without a soil table of its own
// generates none: its user curves take the place of the file.
TEST_F(GeneratedCurvesTest, WithoutWallSectionsTheUserCurvesStandAlone) {
  userCurves(1, "6 2 2.0 0.5\n-1.0 10.0\n1.0 -10.0\n");
  state->Input.Control.WallSectionCount = 0;
  attachCurves(*state);  // no hand-off file exists
  ASSERT_EQ(state->Curves.CurveCount, 1);
  EXPECT_EQ(curve(0).P[0], 10.0);
  EXPECT_EQ(curve(0).Continued, 1);
  EXPECT_EQ(plotRecords(state->Files.Plot.text()), (Records{{2, 1}, {6, 2}, {-0.5, 20}, {0.5, -20}}));
}

// ------------------------------------------------------------ refusals

struct BrokenFileCase {
  const char* name;
  std::string text;
  std::string afterName;  // the message goes on with this after the file name
  std::string ending;     // and ends with this
};

// Nothing in the input can break the generator's file: a file that ends
// early or holds a record of another shape is unreadable, a fatal error
// that names the file and the line.
TEST_F(GeneratedCurvesTest, BrokenFileIsFatalAndNamesFileAndLine) {
  const std::string curve = generatedCurve(2.0);
  const BrokenFileCase cases[] = {
      {"a curve announcing 33 points", "1\n" + generatedCurve(2.0, 33),
       ":2: expected 34 points of a generated curve, found 33", "33"},
      {"ends inside a curve", "1\n" + curve.substr(0, curve.size() / 2), ":", "found end of file"},
      {"ends before the second curve", "2\n" + curve, ":37: ", "found end of file"},
      {"a point that is not a number", "1\n2.0 34\n    1 X 0.0\n", ":3: expected a real number",
       "found \"X\""},
  };
  for (const BrokenFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    state = std::make_unique<RunState>();
    SetUp();
    handoff(c.text);
    const std::string name = state->Run.Names.PyHandoffName;
    try {
      attachCurves(*state);
      FAIL() << "no error";
    } catch (const FatalRunError& error) {
      const std::string& m = error.message;
      EXPECT_EQ(m.rfind(name + c.afterName, 0), 0u) << m;
      EXPECT_TRUE(m.size() >= c.ending.size() && m.compare(m.size() - c.ending.size(), c.ending.size(), c.ending) == 0) << m;
    }
  }
}

TEST_F(GeneratedCurvesTest, MissingFileIsFatalAndNamesTheFile) {
  try {
    attachCurves(*state);
    FAIL() << "no error";
  } catch (const FatalRunError& error) {
    EXPECT_NE(error.message.find("\"" + state->Run.Names.PyHandoffName + "\""), std::string::npos)
        << error.message;
  }
}

// A depth that puts the curve beyond every wall model is refused before
// anything of the curve is drawn.
TEST_F(GeneratedCurvesTest, CurveBeyondEveryWallModelIsRefused) {
  handoff("2\n" + generatedCurve(2.0) + generatedCurve(1000.0));
  EXPECT_THROW(attachCurves(*state), RunEndsEarly);
  const Lines lines = report();
  ASSERT_GE(lines.size(), 1u);
  EXPECT_EQ(lines.back(), "     ERROR STOP -- STATION OUTSIDE THE WALL MODEL");
  EXPECT_EQ(plotLines().size(), 1u + 34u);  // the header and the first curve only
}

}  // namespace
}  // namespace keldan
